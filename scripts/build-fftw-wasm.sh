#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds FFTW for WebAssembly from Debian's own source package, once: fetched with apt-get
# source through a list file of this build's own (the system's apt configuration is left as
# it is), configured with emconfigure as a cross build (so that configure runs none of its test
# programs) and installed into PREFIX. Usage: scripts/build-fftw-wasm.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: scripts/build-fftw-wasm.sh PREFIX}")
[ -f "$prefix/lib/libfftw3.a" ] && exit 0
work="$prefix.build"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
cd "$work"
echo 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main' \
    > sources.list
apt=(apt-get -q -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoDropPrivs=true)
"${apt[@]}" update > apt.log
"${apt[@]}" source --download-only fftw3 >> apt.log 2>&1
tar -xzf fftw3_*.orig.tar.gz
cd fftw-*/
# Emscripten's JavaScript optimiser needs Debian's acorn, whatever Node is on the PATH.
export NODE_PATH=/usr/share/nodejs
# The arithmetic as the engine's: no contraction into fused multiply-adds, no fast math.
emconfigure ./configure --host=i686-pc-linux-gnu --build=x86_64-pc-linux-gnu --prefix="$prefix" \
    --disable-fortran --disable-threads --disable-shared --enable-static --disable-doc \
    --enable-generic-simd128 \
    CFLAGS="-O2 -msimd128 -ffp-contract=off -fno-fast-math" > "$work/configure.log"
emmake make -j"$(nproc)" > "$work/make.log"
emmake make install > "$work/install.log"
cd /
rm -rf "$work"
