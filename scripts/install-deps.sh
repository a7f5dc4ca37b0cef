#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Tavon need, if any are
# missing. Usage: scripts/install-deps.sh [run|test|fuzz|package]   (default test)
set -euo pipefail

purpose=${1:-test}
packages=(g++ cmake ninja-build qt6-base-dev libqt6svg6 libgif-dev
          qt6-tools-dev qt6-l10n-tools  # lupdate and lrelease, for the English translation
          qt6-charts-dev qt6-svg-dev libqt6opengl6-dev  # tavon-batch --plot (Qt Charts needs OpenGL's)
          libfftw3-dev pkg-config  # the momentum distribution
          liblapacke-dev  # the levels and stationary states
          libgsl-dev  # the sine and cosine integrals of the split operator's theory
          nlohmann-json3-dev  # the experiment's schema written out as JSON
          libfmt-dev libfast-float-dev  # doubles as text where the standard library has no conversion (WebAssembly)
          libeigen3-dev  # Crank-Nicolson's solver where LAPACK does not build (WebAssembly)
          libavcodec-dev libavformat-dev libswscale-dev  # videos: H.264 in MP4, VP9 in WebM
          pybind11-dev python3-dev python3-numpy)  # the Python module, import tavon
if [ "$purpose" = test ] || [ "$purpose" = fuzz ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "$purpose" = test ] || [ "$purpose" = package ]; then
    # The package: its icons, its manual page from --help, dpkg-shlibdeps; and its checks.
    packages+=(librsvg2-bin help2man dpkg-dev file lintian desktop-file-utils appstream
               man-db bash-completion)
fi
if [ "$purpose" = test ]; then
    packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev python3 locales
               xvfb xdotool x11-apps g++-aarch64-linux-gnu  # x11-apps: xwd, the smoke test's screenshots
               tesseract-ocr  # reads the large type's numbers off a quarter-size picture
               ffmpeg  # ffprobe counts a video's frames, ffmpeg decodes one to compare
               python3-pytest python3-nbconvert python3-ipykernel python3-matplotlib  # the module's tests, the notebook
               parallel slurm-wlm munge  # the recipes for many machines of docs/BATCH.md, run for real
               emscripten)  # the engine in WebAssembly, and Node to run it
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "These Debian packages are missing and will be installed with apt-get:"
    echo "    ${missing[*]}"
    # Someone at a terminal who is not root is asked before sudo is used on their behalf.
    if [ "$(id -u)" -ne 0 ] && [ -t 0 ]; then
        read -r -p "Install them now with sudo? [Y/n] " answer
        case "$answer" in
            ""|[Yy]*) ;;
            *) echo "Nothing installed; install them yourself and run this again." >&2; exit 1 ;;
        esac
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# The tests read and write numbers under a Polish locale, whose decimal separator is a comma,
# and start the programs under a British one, in English.
if [ "$purpose" = test ]; then
    generate=false
    for name in pl_PL en_GB; do
        locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" && continue
        as_root sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen ||
            echo "$name.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        generate=true
    done
    if $generate; then as_root locale-gen >/dev/null; fi
fi
