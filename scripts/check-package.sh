#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh built: its file list, lintian, the desktop
# entry, the AppStream data and both manual pages; then, when run as root on a machine where
# Tavon is not installed, installs it with apt-get, runs both programs from /usr/bin and
# removes it again, checking that nothing is left behind.
# The Python module's package, python3-tavon, beside it is checked the same way and installed
# with it (import tavon from Debian's Python).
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
for library in libqt6core6 libqt6widgets6 libgif7 libfftw3-double3 libc6; do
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

if [ "$(id -u)" -ne 0 ] || dpkg-query -W tavon >/dev/null 2>&1; then
    echo "== installing skipped (needs root and a machine without Tavon installed)"
    exit 0
fi
echo "== apt-get install, run, remove"
apt-get install -y -qq --no-install-recommends "$(realpath "$package")" \
    "$(realpath "$python_package")" >"$scratch/apt" 2>&1 || { cat "$scratch/apt"; fail "apt-get install"; }
trap 'apt-get purge -y -qq tavon python3-tavon >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
report=$(cd "$scratch" && LC_ALL=C.UTF-8 /usr/bin/tavon-batch --potential oscillator --steps 10 --report 2>/dev/null)
[[ $report == "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:"* ]] ||
    fail "the installed tavon-batch reports: $report"
man -w tavon-batch >/dev/null || fail "man does not find tavon-batch(1)"
lesson=$(cd "$scratch" && /usr/bin/tavon-batch --lesson /usr/share/tavon/lessons/01-tunnelling.tavon-lesson \
         --report 2>/dev/null)
[[ -n $lesson ]] || fail "the installed tavon-batch does not run the installed lesson"
tests/smoke/window_smoke.sh /usr/bin/tavon || fail "the installed tavon"
# Debian's Python finds the module without help, and its first steps are tavon-batch's.
imported=$(cd "$scratch" && env -u PYTHONPATH /usr/bin/python3 -W ignore -c '
import tavon
session = tavon.Session(tavon.Experiment(potential="oscillator", steps=10))
session.run()
print(session.step, session.picture(size=(64, 48)).shape)' 2>&1)
[ "$imported" = "10 (48, 64, 3)" ] || fail "the installed module: $imported"
python_files=$(grep -v '^/$' <<<"$python_contents" || true)
apt-get purge -y -qq tavon python3-tavon >"$scratch/apt" 2>&1 ||
    { cat "$scratch/apt"; fail "apt-get purge"; }
left=()
for file in $(cat "$scratch/contents") $python_files; do
    [ "$file" = / ] && continue
    case $file in
        */) [ -d "$file" ] && [ -z "$(dpkg -S "$file" 2>/dev/null)" ] && [[ $file == *tavon* ]] &&
                left+=("$file") ;;
        *) [ -e "$file" ] && left+=("$file") ;;
    esac
done
[ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]}"
echo "ok: installed, ran from /usr/bin (tavon-batch and the window) and import tavon, removed without a trace"
