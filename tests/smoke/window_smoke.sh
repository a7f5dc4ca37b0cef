#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real tavon binary on a virtual X display, finds its window by the caption, runs
# the oscillator for a moment, asks for "Wynik" and ends the program through the menu item
# "Zakoncz" (a sanitizer build reports leaks at that exit); then that Ctrl+K steps a stopped
# run; that a file on the command line that cannot be opened gives a message and ends the
# program without a window; that the first ready-made lesson runs in two actions and ends;
# last, the same run under an English locale, in English.
# Usage: window_smoke.sh PATH-TO-TAVON
set -euo pipefail

tavon=$1
caption='Tavon 1.1 - Ewolucja w czasie jedno wymiarowej paczki Gaussowskiej'

# A display of our own.
if [ -z "${TAVON_SMOKE_ON_XVFB:-}" ]; then
    exec env TAVON_SMOKE_ON_XVFB=1 "$(dirname "$0")/../../scripts/with-xvfb.sh" "$0" "$@"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"
# The program's own, Polish texts: the C locale, whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits until a window with exactly this name exists and prints its id.
find_window() {
    for _ in $(seq 150); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits for the program (a child of this shell) to end; its exit status goes to $status.
wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        kill "$1"
        fail "the program did not end"
    fi
    status=0
    wait "$1" || status=$?
}

# Chooses a menu item by keys: the menu's Alt key, then the keys that lead to the item.
choose() {
    xdotool windowfocus --sync "$window"
    xdotool key "$1"
    shift
    for key in "$@"; do
        sleep 0.6   # time for the menu to open, also in a slow sanitizer build
        xdotool key "$key"
    done
}

# With the program (pid) just started: finds its window by the caption, starts the example
# oscillator through the first menu's key (Plik/File > Przykladowy potencjal/Example
# potential > first item), confirms its dialog, opens the result box through the third menu
# (Up wraps round to its last item) and ends the program through the first menu's last item.
oscillator_session() {
    local caption=$1 file_key=$2 dialog_caption=$3 box_caption=$4
    window=$(find_window "$caption") || fail "no window captioned '$caption'"
    choose "$file_key" Return Return
    dialog=$(find_window "$dialog_caption") || fail "no dialog '$dialog_caption'"
    xdotool windowfocus --sync "$dialog"
    xdotool key Return                 # OK with the values shown: the run starts
    sleep 1
    choose alt+o Up Return
    box=$(find_window "$box_caption") || fail "no box '$box_caption'"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.5
    choose "$file_key" Up Return
    wait_for_exit "$pid"
    [ "$status" = 0 ] || fail "exit status $status after the last item of the first menu"
}

"$tavon" &
pid=$!
oscillator_session "$caption" alt+p "Oscylator harmoniczny" Wynik
echo "ok: window found by its caption, oscillator run, Wynik shown, closed through Zakoncz"

# Ctrl+K while stopped draws the next frame, also after a menu was used from the keyboard
# (the menu bar keeps the focus then): the window's picture changes once per press and
# stays still between presses; Qt never finds the key ambiguous.
"$tavon" 2>"$scratch/stderr" &
pid=$!
window=$(find_window "$caption") || fail "no window for Ctrl+K: $(cat "$scratch/stderr")"
choose alt+p Return Return
dialog=$(find_window "Oscylator harmoniczny") || fail "no oscillator dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Return
sleep 1
xdotool windowfocus --sync "$window"
xdotool key space                      # stop
sleep 0.5
picture() { xwd -silent -id "$window" >"$scratch/$1.xwd"; }
# Waits until the picture holds still (two shots half a second apart agree), as $1.xwd; for
# ten seconds, or for $2 half seconds.
still() {
    picture "$1"
    for _ in $(seq "${2:-20}"); do
        sleep 0.5
        picture again
        cmp -s "$scratch/$1.xwd" "$scratch/again.xwd" && return 0
        mv "$scratch/again.xwd" "$scratch/$1.xwd"
    done
    return 1
}
still stopped || fail "the picture moves while stopped"
for press in 1 2; do
    xdotool key ctrl+k
    still "step$press" || fail "the picture moves after Ctrl+K: the run did not stay stopped"
done
cmp -s "$scratch/stopped.xwd" "$scratch/step1.xwd" && fail "Ctrl+K drew no new frame"
cmp -s "$scratch/step1.xwd" "$scratch/step2.xwd" && fail "the second Ctrl+K drew no new frame"
choose alt+p Up Return
wait_for_exit "$pid"
grep -q "Ambiguous" "$scratch/stderr" && fail "Qt found Ctrl+K ambiguous: $(cat "$scratch/stderr")"
echo "ok: Ctrl+K while stopped draws one new frame a press, its key never ambiguous"

# A lesson from a fresh start in two actions, "Plik > Lekcje > Tunelowanie przez bariere": it
# runs at once at a speed a class can follow (the packet moves between two pictures a second
# apart and is not over in fifteen seconds) and, at the normal speed, has crossed the barrier
# and left the box within thirty (the run ends by itself there, and the picture holds still).
"$tavon" 2>"$scratch/stderr" &
pid=$!
window=$(find_window "$caption") || fail "no window for the lesson: $(cat "$scratch/stderr")"
choose alt+p l Return
started=$(date +%s)
sleep 1
picture lesson1
sleep 1
picture lesson2
cmp -s "$scratch/lesson1.xwd" "$scratch/lesson2.xwd" && fail "the lesson's packet does not move"
sleep 10
picture lesson-running
cmp -s "$scratch/lesson2.xwd" "$scratch/lesson-running.xwd" && fail "the lesson is over within twelve seconds"
still lesson-end 40 || fail "the lesson still runs after thirty seconds"
[ $(($(date +%s) - started)) -ge 15 ] || fail "the lesson was over within fifteen seconds"
[ $(($(date +%s) - started)) -le 32 ] || fail "the lesson took longer than thirty seconds"
xdotool windowfocus --sync "$window"
choose alt+p Up Return
wait_for_exit "$pid"
echo "ok: Plik > Lekcje > the first lesson runs at once, visibly, for a class to follow, and ends within thirty seconds"

"$tavon" "$scratch/no such file.txt" &
pid=$!
box=$(find_window "Tavon_1_1") || fail "no message box for a file that cannot be opened"
xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1 && fail "a main window appeared"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_exit "$pid"
[ "$status" != 0 ] || fail "exit status 0 after a failed start"
echo "ok: a file that cannot be opened ends the program with status $status and no window"

env -u LC_ALL LANGUAGE=en_GB:en LANG=en_GB.UTF-8 "$tavon" &
pid=$!
oscillator_session 'Tavon 1.1 - Time evolution of a one-dimensional Gaussian wave packet' alt+f \
    "Harmonic oscillator" Result
echo "ok: under en_GB the window, the oscillator dialog and the Result box are English"
echo "5 passed, 0 failed"
