#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/package/tavon_<version>_<arch>.deb: a release build with
# Debian's hardening flags, installed into the package by CPack, its dependencies found by
# dpkg-shlibdeps. Install it with: sudo apt-get install ./build/package/tavon_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
# Debian's flags (hardening, reproducible paths); the build adds its own rules for numbers
# (-ffp-contract=off) after them. CMake reads no CPPFLAGS: they go with the compiler flags.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake --preset package
cmake --build --preset package
rm -f build/package/tavon_*.deb
(cd build/package && cpack -G DEB)
ls build/package/tavon_*.deb
