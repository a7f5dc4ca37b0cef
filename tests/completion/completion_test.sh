#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Completes tavon-batch command lines with the bash completion the package installs: options,
# their fixed values, file names, and exactly the options that tavon-batch --help lists.
# Usage: completion_test.sh COMPLETION-SCRIPT PATH-TO-TAVON-BATCH
set -uo pipefail

completion=$(realpath "$1")
batch=$(realpath "$2")
source /usr/share/bash-completion/bash_completion || { echo "no bash-completion" >&2; exit 1; }
source "$completion"
compopt() { :; }  # outside a real completion there are no options to set
# The completion asks the program it completes for its options, as the shell would find it.
PATH="$(dirname "$batch"):$PATH"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/well.pot" "$scratch/picture.png" "$scratch/notes.txt" "$scratch/tunnel.tavon-lesson"
cd "$scratch"

failures=0
# What Tab offers at the end of LINE, sorted, one line.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tavon_batch tavon-batch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
    local got
    got=$(complete_line "$1")
    if [ "$got" != "$2" ]; then
        echo "FAILED: '$1' offers '$got', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}

expect "tavon-batch --pot" "--potential"
expect "tavon-batch --potential " "barrier file oscillator"
expect "tavon-batch --potential os" "oscillator"
expect "tavon-batch --boundary " "fixed periodic"
expect "tavon-batch --boundary p" "periodic"
expect "tavon-batch --direction " "left right"
expect "tavon-batch --first-step " "euler exact"
expect "tavon-batch --method " "crank-nicolson leapfrog split-operator split-operator-4"
expect "tavon-batch --method s" "split-operator split-operator-4"
expect "tavon-batch --potential file --file w" "well.pot"
expect "tavon-batch --potential file --file " "- notes.txt picture.png tunnel.tavon-lesson well.pot"
expect "tavon-batch --lesson " "- tunnel.tavon-lesson"
expect "tavon-batch --save-lesson t" "tunnel.tavon-lesson"
expect "tavon-batch --png " "picture.png"
expect "tavon-batch --sweep en" "energy="
expect "tavon-batch --points " ""
expect "tavon-batch --report --s" "--save-lesson --schema --seed --series --shard --size --start --states --steps --strength --sweep"
expect "tavon-batch --measure " "energy position"
expect "tavon-batch --units " "box physical"
expect "tavon-batch --box-length " ""
expect "tavon-batch --initial " "packet state: superposition:"
expect "tavon-batch --states 3 p" "picture.png"
expect "tavon-batch --levels " ""

# The options offered for "--" are the ones the program knows.
offered=$(complete_line "tavon-batch --" | tr ' ' '\n' | sort)
known=$("$batch" --help | grep -o -- '^  \(-[a-z], \)\?--[a-z-]*' | grep -o -- '--[a-z-]*' | sort)
if [ "$offered" != "$known" ]; then
    echo "FAILED: the completion offers other options than tavon-batch --help lists:" >&2
    diff <(echo "$offered") <(echo "$known") >&2
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] || exit 1
echo "ok: options, values, file names, and the options of --help"
