#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Builds the .deb from a built tree, unpacks it into a scratch root and checks
# it as a distribution would: lintian without an error or a warning, the
# dependencies computed from the binary, the files in their places, the
# copyright in Debian's machine-readable form and true to the sources, the
# changelog, the metainfo and the package naming one version, the menu entry
# and the description valid and naming each other, and the program started the
# way its menu entry starts it.
#
# Usage: package.sh <cpack> <CPackConfig.cmake> <application id> <source tree>
set -eu

cpack=$1
config=$2
app_id=$3
source_tree=$4

for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli \
    readelf lintian; do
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

# Debian's own checks of a package. Tags that stay have an override with its
# reason in the package (packaging/lintian-overrides); those are shown too.
lintian --fail-on error,warning --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian reports an error or a warning"; }
grep -v '^N:   ' "$work/lintian.log" || true

# Listed in a field: the package name at the start of an entry, alone or with a version.
names() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | grep -q "^ *$2\( \|\$\)"; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    names Depends "$package" || fail "Depends does not name $package"
done
# Opened at run time, so no library search finds them: Qt's Italian texts and
# the SVG icon engine that draws the window icon.
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for package in qt6-translations-l10n libqt6svg6; do
    names Recommends "$package" || fail "Recommends does not name $package"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
binary=$root/usr/bin/tervalon
desktop=$root/usr/share/applications/$app_id.desktop
icon=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
doc=$root/usr/share/doc/tervalon
manual=$root/usr/share/man/man1/tervalon.1.gz
[ -x "$binary" ] || fail "no executable /usr/bin/tervalon"
for file in "$desktop" "$icon" "$metainfo" "$manual" "$doc/copyright" "$doc/changelog.gz" "$doc/guida.md" \
    "$root/usr/share/lintian/overrides/tervalon"; do
    [ -f "$file" ] || fail "${file#"$root"} is missing"
done

# The manual page's list of files names every file of the package.
zcat "$manual" >"$work/tervalon.1"
for file in $(cd "$root" && find . -type f | sed 's|^\.||'); do
    grep -qF "$file" "$work/tervalon.1" || fail "the manual page does not name $file"
done

# One version and one maintainer, in the package, its changelog and its metainfo.
zcat "$doc/changelog.gz" >"$work/changelog"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] \
    || fail "the changelog's newest entry is not signed by the Maintainer"
grep -q "<release version=\"$version\"" "$metainfo" \
    || fail "the metainfo has no release $version"

# strip keeps the compilers' notes; the package has no use for them.
sections=$(readelf -S -W "$binary")
for section in .comment .GCC.command.line; do
    if echo "$sections" | grep -qF " $section "; then
        fail "the installed binary still has its $section section"
    fi
done

/usr/bin/python3 - "$doc/copyright" "$source_tree" <<'PYTHON' || fail "the copyright file is wrong"
# Debian's machine-readable copyright format: a header, then Files paragraphs
# whose last match decides a file's licence, and a text for every licence named.
import fnmatch
import os
import re
import sys

copyright_file, source_tree = sys.argv[1:]
paragraphs = []
for block in open(copyright_file, encoding="utf-8").read().split("\n\n"):
    fields = {}
    for line in block.strip("\n").split("\n"):
        if line.startswith(" "):
            fields[name] += "\n" + line[1:]
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    paragraphs.append(fields)
header, *rest = paragraphs
assert header["Format"] == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
files = [p for p in rest if "Files" in p]
texts = {p["License"].split("\n")[0]: p["License"] for p in rest if "Files" not in p}
assert files and files[0]["Files"] == "*", "the first Files paragraph covers everything"
for paragraph in files:
    assert paragraph["Copyright"], paragraph
    assert paragraph["License"] in texts, f"no text for the licence {paragraph['License']}"

# Every file that names its licence gets that licence from the copyright file.
checked = 0
for folder, subfolders, names in os.walk(source_tree):
    subfolders[:] = [d for d in subfolders if d not in (".git", "build")]
    for file_name in names:
        path = os.path.relpath(os.path.join(folder, file_name), source_tree)
        head = open(os.path.join(folder, file_name), "rb").read(400).decode("utf-8", "replace")
        stated = re.search(r"SPDX-License-Identifier: ([\w.-]+)", head)
        if not stated:
            continue
        licence = [p["License"] for p in files
                   if any(fnmatch.fnmatchcase(path, glob) for glob in p["Files"].split())][-1]
        assert licence == stated.group(1), f"{path} is {stated.group(1)}, the copyright says {licence}"
        checked += 1
assert checked > 50, f"only {checked} files name their licence"

# The MIT text is the one of the repository's LICENSE.
licence = open(os.path.join(source_tree, "LICENSE"), encoding="utf-8").read()
permission = licence[licence.index("Permission is hereby granted"):].strip()
assert texts["MIT"].split("\n", 1)[1].replace("\n.\n", "\n\n") == permission
print(f"copyright: {len(files)} Files paragraphs, {checked} files agree with their SPDX line")
PYTHON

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
