#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every picture of docs/ from the current program: the animations and plots with the
# guides' own tavon-batch commands, in English as the guides are; the window's pictures
# (window.png, the dialogs, the original and teaching views, in English and Polish) by
# tavon_docs_shots, the window itself on Qt's offscreen platform.
#
#   scripts/docs-pictures.sh [TAVON-BATCH [DOCS-SHOTS]]           writes them into docs/
#   scripts/docs-pictures.sh --check [TAVON-BATCH [DOCS-SHOTS]]   makes them in a scratch
#                                     folder and fails unless each equals docs/'s, byte for byte
#
# TAVON-BATCH defaults to build/quick/cli/tavon-batch, DOCS-SHOTS to
# build/quick/tests/tavon_docs_shots (cmake --preset quick && cmake --build --preset quick).
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
batch=$(realpath "${1:-build/quick/cli/tavon-batch}")
shots=$(realpath "${2:-build/quick/tests/tavon_docs_shots}")
docs=$PWD/docs
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8
unset LANGUAGE

"$batch" --potential barrier --points 2000 --absorb 0.1 --steps 10000 --every 200 \
    --gif tunnelling.gif --fps 12 --size 480x240
"$batch" --potential barrier --points 2000 --absorb 0.1 --steps 10000 --every 250 \
    --gif teaching.gif --fps 10 --size 640x400 --view teaching --momentum-panel
"$batch" --potential file --file "$docs/square-well.pot" --time-step 5e-8 \
    --initial superposition:0,1 --steps 198000 --every 4950 --gif superposition.gif \
    --fps 10 --size 640x400 --view teaching --energy-levels
"$batch" --potential barrier --points 5000 --absorb 0.1 --time auto --theory \
    --sweep strength=0.2:2:0.1 --plot transmission-height.png >/dev/null
awk 'BEGIN { for (i = 0; i < 4000; i++) print ((i >= 2000) ? 0.5 : 0) }' > step.pot
"$batch" --potential file --file step.pot --time-step 1e-8 --absorb 0.1 --time auto \
    --theory --sweep energy=0.7:2:0.1 --plot step.png >/dev/null
awk 'BEGIN { for (i = 0; i < 4000; i++)
    print (((i >= 2000 && i < 2012) || (i >= 2092 && i < 2104)) ? 3 : 0) }' > double.pot
"$batch" --potential file --file double.pot --time-step 1e-8 --absorb 0.1 --time auto \
    --theory --sweep energy=0.8:1.2:0.025 --plot double-barrier.png >/dev/null
"$batch" --potential barrier --absorb 0.1 --time 0.00045 --view teaching --size 640x400 \
    --png scheme-leapfrog.png 2>/dev/null
"$batch" --potential barrier --absorb 0.1 --time 0.00045 --view teaching --size 640x400 \
    --png scheme-split-operator.png --method split-operator
"$batch" --potential barrier --points 2000 --strength 1.2 --absorb 0.1 --time 0.00045 \
    --view teaching --log-density --size 960x540 --png log-density.png
"$batch" --potential oscillator --points 2000 --initial superposition:0,1 --steps 3000 \
    --view teaching --well-levels --size 960x540 --png well-levels.png

# The window's pictures; a sanitizer build's leak report of Qt's own at exit is no failure here.
for language in en pl; do
    locale=$([ "$language" = en ] && echo en_GB.UTF-8 || echo pl_PL.UTF-8)
    LANG=$locale LC_ALL=$locale ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
        "$shots" . "$language" "$docs" 2>/dev/null
done

pictures=(tunnelling.gif teaching.gif superposition.gif transmission-height.png step.png
          double-barrier.png scheme-leapfrog.png scheme-split-operator.png log-density.png well-levels.png
          window.png
          dialogs-en.png)
for language in en pl; do
    for lesson in 01-tunnelling 02-over-a-barrier 03-resonance 04-step 05-coherent-packet \
        06-square-well 07-superposition 08-free-packet; do
        pictures+=("lesson-$lesson-$language.png")
    done
    pictures+=("initial-state-$language.png" "method-$language.png"
               "teaching-parts-$language-1280x720.png" "units-$language.png"
               "large-type-$language-1280x720.png" "large-type-$language-quarter.png"
               "physical-units-$language-1280x720.png")
    for size in 1280x720 1920x1080; do
        pictures+=("original-$language-$size.png" "teaching-$language-$size.png"
                   "levels-$language-$size.png")
    done
done
if ! $check; then
    cp "${pictures[@]}" "$docs/"
    echo "made: ${pictures[*]}"
    exit 0
fi
stale=()
for picture in "${pictures[@]}"; do
    cmp -s "$picture" "$docs/$picture" || stale+=("$picture")
done
if [ ${#stale[@]} -gt 0 ]; then
    echo "docs/ differs from what the program makes: ${stale[*]} (scripts/docs-pictures.sh)" >&2
    exit 1
fi
echo "docs/'s ${#pictures[@]} pictures are the program's own"
