#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh built: its file list, lintian, the desktop
# entry, the AppStream data and both manual pages; then that apt resolves its dependencies (a
# simulation) and that both programs run from its files unpacked into a scratch folder. It
# installs and removes nothing: the system's packages stay as they were.
# The Python module's package, python3-tavon, beside it is checked the same way (import tavon
# from Debian's Python, out of the unpacked package).
# Usage: scripts/check-package.sh [PACKAGE.deb]   (default build/package/tavon_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."

package=${1:-$(ls build/package/tavon_*_*.deb)}
python_package=$(ls "$(dirname "$package")"/python3-tavon_*_*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
id=org.tavon.tavon

echo "== the files of $package"
dpkg-deb --contents "$package" | awk '{ print $6 }' | sed 's|^\./|/|' >"$scratch/contents"
expected=(/usr/bin/tavon /usr/bin/tavon-batch
          "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavon/libtavon-video.so"
          /usr/share/applications/$id.desktop
          /usr/share/metainfo/$id.metainfo.xml
          /usr/share/icons/hicolor/scalable/apps/$id.svg
          /usr/share/man/man1/tavon.1.gz /usr/share/man/man1/tavon-batch.1.gz
          /usr/share/bash-completion/completions/tavon-batch
          /usr/share/doc/tavon/copyright /usr/share/doc/tavon/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
    expected+=(/usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
expected+=(/usr/share/mime/packages/org.tavon.tavon-lesson.xml)
for lesson in lessons/*.tavon-lesson; do
    expected+=("/usr/share/tavon/lessons/$(basename "$lesson")")
done
for file in "${expected[@]}"; do
    grep -qx "$file" "$scratch/contents" || fail "the package has no $file"
done
name=$(basename "$package")
[[ $name =~ ^tavon_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "the file name $name is not tavon_<version>_<arch>.deb"
depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6core6 libqt6widgets6 libgif7 libfftw3-double3 libavcodec59 libc6; do
    [[ $depends == *"$library ("* ]] || fail "Depends does not name $library with a version: $depends"
done
echo "ok: ${#expected[@]} files, named $name, depends on $depends"

echo "== the files of $python_package"
python_contents=$(dpkg-deb --contents "$python_package" | awk '{ print $6 }' | sed 's|^\./|/|')
for file in "/usr/lib/python3/dist-packages/tavon.cpython-311-$(uname -m)-linux-gnu.so" \
            /usr/share/doc/python3-tavon/copyright /usr/share/doc/python3-tavon/changelog.gz; do
    grep -qx "$file" <<<"$python_contents" || fail "python3-tavon has no $file"
done
python_depends=$(dpkg-deb --field "$python_package" Depends)
for dependency in python3-numpy "python3 (>= 3.11)" "python3 (<< 3.12)"; do
    [[ $python_depends == *"$dependency"* ]] || fail "python3-tavon does not depend on $dependency"
done
echo "ok: the module, its copyright and changelog; depends on $python_depends"

echo "== lintian"
status=0
lintian --fail-on error,warning "$package" "$python_package" >"$scratch/lintian" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian" || true
[ $status -eq 0 ] || fail "lintian reports errors or warnings"
echo "ok: no errors or warnings"

echo "== the desktop entry, AppStream, the manual pages"
dpkg-deb -x "$package" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop" >"$scratch/desktop" 2>&1 || true
[ ! -s "$scratch/desktop" ] || { cat "$scratch/desktop"; fail "desktop-file-validate complains"; }
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
for page in tavon tavon-batch; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
           "$scratch/root/usr/share/man/man1/$page.1.gz" 2>"$scratch/warnings")
    [ ! -s "$scratch/warnings" ] || { cat "$scratch/warnings"; fail "man warns about $page(1)"; }
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "POTENTIAL FILES" "EXIT STATUS" \
                   ENVIRONMENT EXAMPLES "SEE ALSO"; do
        grep -q "^$section\$" <<<"$text" || fail "$page(1) has no section $section"
    done
done
# tavon-batch(1) is made from --help: every option of the program is on the page.
options=$("$scratch/root/usr/bin/tavon-batch" --help | grep -o -- '--[a-z-]*' | sort -u)
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$scratch/root/usr/share/man/man1/tavon-batch.1.gz" 2>/dev/null)
for option in $options; do
    grep -q -- "$option" <<<"$page" || fail "tavon-batch(1) does not name $option"
done
echo "ok: the desktop entry, the AppStream data and both pages are valid"

# The packages are tried without installing them: the system's packages stay exactly as they
# were (a user who has Tavon installed keeps it, one who has not gets nothing). apt resolves
# their dependencies in a simulation, and their files, unpacked into a scratch root, run from
# there: the programs from its /usr/bin find the lessons in its /usr/share, and Debian's Python
# imports the module from its dist-packages.
echo "== the dependencies resolve (apt-get --simulate), the programs run from the unpacked packages"
apt-get install --simulate --no-install-recommends "$(realpath "$package")" \
    "$(realpath "$python_package")" >"$scratch/apt" 2>&1 || { cat "$scratch/apt"; fail "apt-get --simulate install"; }
root=$scratch/root
dpkg-deb -x "$python_package" "$root"
report=$(cd "$scratch" && LC_ALL=C.UTF-8 "$root/usr/bin/tavon-batch" --potential oscillator --steps 10 --report 2>/dev/null)
[[ $report == "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:"* ]] ||
    fail "the packaged tavon-batch reports: $report"
lesson=$(cd "$scratch" && "$root/usr/bin/tavon-batch" --lesson "$root/usr/share/tavon/lessons/01-tunnelling.tavon-lesson" \
         --report 2>/dev/null)
[[ -n $lesson ]] || fail "the packaged tavon-batch does not run the packaged lesson"
# FFmpeg's libraries come with the video module, which the programs find beside them.
(cd "$scratch" && "$root/usr/bin/tavon-batch" --potential barrier --steps 200 --video video.mp4 \
     2>/dev/null) && [ -s "$scratch/video.mp4" ] || fail "the packaged tavon-batch writes no video"
tests/smoke/window_smoke.sh "$root/usr/bin/tavon" || fail "the packaged tavon"
# Debian's Python finds the module in the package's folder, and its first steps are tavon-batch's.
imported=$(cd "$scratch" && env PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -W ignore -c '
import tavon
session = tavon.Session(tavon.Experiment(potential="oscillator", steps=10))
session.run()
print(session.step, session.picture(size=(64, 48)).shape)' 2>&1)
[ "$imported" = "10 (48, 64, 3)" ] || fail "the packaged module: $imported"
echo "ok: the dependencies resolve; tavon-batch, the window and import tavon ran from the packages' files"
