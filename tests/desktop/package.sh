#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Builds the .deb from a built tree, unpacks it into a scratch root and checks
# it as a distribution would: the dependencies computed from the binary, the
# files in their places, the menu entry and the description valid and naming
# each other, and the program started the way its menu entry starts it.
#
# Usage: package.sh <cpack> <CPackConfig.cmake> <application id>
set -eu

cpack=$1
config=$2
app_id=$3

for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli readelf; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is needed (scripts/install-deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Its own output folder, so that nothing is shared with a build or another run.
"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack did not build the package"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb, found: $*"
deb=$1
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libstdc++6 \
    qt6-translations-l10n; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|\$\)" \
        || fail "Depends does not name $package"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
binary=$root/usr/bin/tervalon
desktop=$root/usr/share/applications/$app_id.desktop
icon=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ -x "$binary" ] || fail "no executable /usr/bin/tervalon"
for file in "$desktop" "$icon" "$metainfo" "$root/usr/share/doc/tervalon/copyright"; do
    [ -f "$file" ] || fail "${file#"$root"} is missing"
done

# A path of the build machine in the binary would find libraries that the
# package does not bring.
if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
    readelf -d "$binary" | grep -E 'RPATH|RUNPATH'
    fail "the installed binary has a library search path of its own"
fi

# Hints are advice (such as the two main categories); errors and warnings fail.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
cat "$work/desktop.log"
if grep -qE '(error|warning):' "$work/desktop.log"; then
    fail "desktop-file-validate refuses the menu entry"
fi
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
/usr/bin/python3 - "$icon" <<'PYTHON' || fail "the icon is no well-formed square SVG"
import sys
import xml.etree.ElementTree as ElementTree

svg = ElementTree.parse(sys.argv[1]).getroot()
assert svg.tag == "{http://www.w3.org/2000/svg}svg", svg.tag
_, _, width, height = svg.get("viewBox").split()
assert width == height, svg.get("viewBox")
PYTHON

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Tervalon" ] || fail "the entry's name is \"$(entry Name)\""
[ "$(entry Icon)" = "$app_id" ] || fail "the entry's icon is \"$(entry Icon)\", not $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"
command=$(entry Exec)
case "$command" in
    */* | *%*) fail "Exec=$command: a menu entry names the program on PATH, with no arguments" ;;
esac

# As a launcher does: the Exec line run with the package's bin on PATH. The
# main window comes 3 s after the start; running past that means it was built.
runtime=$work/runtime
mkdir -m 700 "$runtime"
env PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    LC_ALL=C sh -c "exec $command" >"$work/app.log" 2>&1 &
app_pid=$!
sleep 4.5
if ! kill -0 "$app_pid" 2>/dev/null; then
    cat "$work/app.log"
    fail "the program from the package ended by itself"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
# The offscreen platform says what it cannot do with windows; anything else,
# such as a missing library or catalogue, is a fault.
if grep -v '^This plugin does not support ' "$work/app.log" | grep -q .; then
    cat "$work/app.log"
    fail "the program from the package complained"
fi
echo "the packaged program ran past its splash from its menu entry"
