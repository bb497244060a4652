#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Builds the .deb twice with `cmake --workflow --preset package`, from two
# copies of the sources in different folders whose files carry different
# times, and requires the two packages to be the same byte for byte. Then
# checks the package as a distribution would: lintian without an error or a
# warning, the dependencies computed from the binary, the files in their
# places, the icons at every size, the copyright in Debian's machine-readable
# form and true to the sources, the changelog, the metainfo, the manual page
# and the package naming one version, the menu entry and the description valid
# without a hint and naming each other, the manual page's list of files, what
# a plain `cmake --install` gives instead, and the program started the way its
# menu entry starts it.
#
# Usage: package.sh <application id> <source tree>
set -eu

app_id=$1
source_tree=$2

# The shared test helpers: fail, need, and the scratch folder $work, removed at
# the end with every process in $pids.
. "$(dirname "$0")/../support/xserver.sh"
need cmake ninja dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate \
    appstreamcli appstream-util rsvg-convert readelf lintian man

# The files a clone of the sources has, as they are now in the source tree.
copy_sources() {
    mkdir -p "$1"
    if git -C "$source_tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_tree" && git ls-files -z --cached --others --exclude-standard \
            | tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$1"
    else
        (cd "$source_tree" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$1"
    fi
}
first=$work/one/tervalon
second=$work/two/elsewhere/tervalon-copy
copy_sources "$first"
copy_sources "$second"
# rcc would store these times in the program if nothing set them aside.
find "$first" -exec touch -h -d '2001-02-03 04:05:06' {} +
find "$second" -exec touch -h -d '2011-12-13 14:15:16' {} +

# The preset dates the build by the changelog's newest entry.
changelog_time=$(dpkg-parsechangelog -l "$source_tree/packaging/changelog" -S Timestamp)
preset_time=$(/usr/bin/python3 -c '
import json, sys
presets = json.load(open(sys.argv[1]))["configurePresets"]
print([p for p in presets if p["name"] == "run"][0]["environment"]["SOURCE_DATE_EPOCH"])
' "$source_tree/CMakePresets.json")
[ "$preset_time" = "$changelog_time" ] \
    || fail "the preset run sets SOURCE_DATE_EPOCH=$preset_time, the changelog's date is $changelog_time"

# Side by side, each with half of what the test may take of the machine; the
# time stamps come from the preset alone, whatever the caller's environment.
build() {
    (cd "$1" && env -u SOURCE_DATE_EPOCH CMAKE_BUILD_PARALLEL_LEVEL=4 \
        cmake --workflow --preset package >"$1.log" 2>&1) || { cat "$1.log"; exit 1; }
}
build "$first" &
first_build=$!
build "$second" || fail "the package did not build in $second"
wait "$first_build" || fail "the package did not build in $first"
set -- "$first"/build/run/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb, found: $*"
deb=$1
other=$second/build/run/$(basename "$deb")
[ -f "$other" ] || fail "the second build made no $(basename "$deb")"
echo "package: $(basename "$deb")"
if ! cmp -s "$deb" "$other"; then
    for package in "$deb" "$other"; do
        mkdir "$package.files"
        dpkg-deb -R "$package" "$package.files"
    done
    diff -r "$deb.files" "$other.files" || true
    fail "two builds of the same sources gave different packages"
fi
echo "the same package from two folders: $(sha256sum "$deb" | cut -d' ' -f1)"

# Debian's own checks of a package. Tags that stay have an override with its
# reason in the package (packaging/lintian-overrides); those are shown too.
lintian --fail-on error,warning --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian reports an error or a warning"; }
grep -v '^N:   ' "$work/lintian.log" || true

# Listed in a field: the package name at the start of an entry, alone or with a version.
names() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | grep -q "^ *$2\( \|\$\)"; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
# Qt SVG is linked (the copied chart's SVG), so its package, with the icon
# engine in it, is a dependency.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libstdc++6; do
    names Depends "$package" || fail "Depends does not name $package"
done
# Opened at run time, so no library search finds it: Qt's Italian texts.
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for package in qt6-translations-l10n; do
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

# The icon drawn at every size a panel asks for, each of that size: a PNG's
# header holds its width and height at bytes 16 to 23.
for size in 16 22 32 48 64 128; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || fail "no icon of $size px"
    /usr/bin/python3 -c '
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "no PNG"
assert struct.unpack(">II", head[16:24]) == (int(sys.argv[2]),) * 2, struct.unpack(">II", head[16:24])
' "$png" "$size" || fail "the icon of $size px is not a PNG of $size x $size"
done

# The manual page's list of files, as man shows it on 80 columns, names every
# file of the package, each path whole (never hyphenated at a line's end), and
# nothing that neither the package nor this system has.
zcat "$manual" >"$work/tervalon.1"
MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$work/tervalon.1" 2>"$work/man.log" | col -bx \
    | sed -n '/^FILE$/,/^[^ ]/p' >"$work/files-section"
[ -s "$work/files-section" ] || { cat "$work/man.log"; fail "man shows no section FILE"; }
if grep -qE '/[^ ]*[-‐]$' "$work/files-section"; then
    grep -E '/[^ ]*[-‐]$' "$work/files-section"
    fail "a path in the list of files is hyphenated at the end of a line"
fi
grep -oE '/[^ ,]+' "$work/files-section" | sort -u >"$work/named"
(cd "$root" && find . -type f | sed 's|^\.||' | sort) >"$work/packaged"
unnamed=$(comm -13 "$work/named" "$work/packaged")
[ -z "$unnamed" ] || fail "the manual page does not name:" $unnamed
for file in $(comm -23 "$work/named" "$work/packaged"); do
    [ -e "$file" ] || fail "the manual page names $file, which neither the package nor the system has"
done
grep -q "^\.TH TERVALON 1 [^ ]* \"Tervalon $(dpkg-deb -f "$deb" Version)\" " "$work/tervalon.1" \
    || fail "the manual page's title line does not name version $(dpkg-deb -f "$deb" Version)"

# One version and one maintainer, in the package, its changelog and its metainfo.
zcat "$doc/changelog.gz" >"$work/changelog"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] \
    || fail "the changelog's newest entry is not signed by the Maintainer"
grep -q "<release version=\"$version\"" "$metainfo" \
    || fail "the metainfo has no release $version"
maintainer_name=$(dpkg-deb -f "$deb" Maintainer | sed 's/ *<.*//')
grep -q "<developer_name>$maintainer_name</developer_name>" "$metainfo" \
    || fail "the metainfo's developer is not the Maintainer, $maintainer_name"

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

# Every remark of desktop-file-validate fails, hints (such as a second main
# category) included; so does any of appstream-util, and appstreamcli's
# pedantic checks print their notes but refuse only for a warning or worse.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
if [ -s "$work/desktop.log" ]; then
    cat "$work/desktop.log"
    fail "desktop-file-validate has remarks on the menu entry"
fi
appstream-util validate --nonet "$metainfo" || fail "appstream-util refuses the metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
/usr/bin/python3 - "$desktop" "$metainfo" <<'PYTHON' || fail "the menu entry or the metainfo is not English with Italian translations"
# A software centre shows the untranslated texts by default: they are English,
# and each has its Italian translation beside it.
import re
import sys
import xml.etree.ElementTree as ElementTree

desktop_file, metainfo_file = sys.argv[1:]
entry = dict(line.split("=", 1) for line in open(desktop_file, encoding="utf-8").read().splitlines()
             if "=" in line and not line.startswith("#"))
for key in ("GenericName", "Comment", "Keywords"):
    assert key in entry and key + "[it]" in entry, f"{key} and {key}[it]"
    assert entry[key] != entry[key + "[it]"], f"{key} is the Italian text"
assert re.search(r"\bcircuit\b", entry["Comment"]), entry["Comment"]

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
component = ElementTree.parse(metainfo_file).getroot()
for path in ("summary", "description/p", "screenshots/screenshot/caption",
             "releases/release/description/p"):
    texts = component.findall(path)
    default = [t for t in texts if t.get(LANG) is None]
    italian = [t for t in texts if t.get(LANG) == "it"]
    assert default and len(default) == len(italian), f"{path}: {len(default)} and {len(italian)}"
    for english, translation in zip(default, italian):
        assert english.text.strip() != translation.text.strip(), f"{path}: {english.text.strip()}"
for tag in ("url[@type='homepage']", "update_contact", "screenshots/screenshot/image"):
    assert component.find(tag) is not None and component.find(tag).text, f"no {tag}"
PYTHON
/usr/bin/python3 - "$icon" <<'PYTHON' || fail "the icon is not a well-formed square SVG"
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

# A plain installation has the program's files and a plain licence file, but
# none of Debian's own, which only the component debian installs.
cmake --install "$first/build/run" --prefix "$work/plain" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
(cd "$work/plain" && find . -type f | sed 's|^\./|/usr/|' | sort) >"$work/installed"
grep -vxE '/usr/share/doc/tervalon/(copyright|changelog\.gz)|/usr/share/lintian/overrides/tervalon' \
    "$work/packaged" | { cat; echo /usr/share/doc/tervalon/LICENSE; } | sort >"$work/expected"
if ! cmp -s "$work/installed" "$work/expected"; then
    diff "$work/expected" "$work/installed" || true
    fail "a plain install does not give the package's files with a plain licence file"
fi
cmp -s "$work/plain/share/doc/tervalon/LICENSE" "$source_tree/LICENSE" \
    || fail "the installed LICENSE is not the sources' one"
cmake --install "$first/build/run" --prefix "$work/debian" --component debian >/dev/null
(cd "$work/debian" && find . -type f | sed 's|^\./|/usr/|' | sort | tr '\n' ' ') >"$work/debian-files"
[ "$(cat "$work/debian-files")" = "/usr/share/doc/tervalon/changelog.gz /usr/share/doc/tervalon/copyright /usr/share/lintian/overrides/tervalon " ] \
    || fail "the component debian installs: $(cat "$work/debian-files")"

# As a launcher does: the Exec line run with the package's bin on PATH. The
# main window comes 3 s after the start; running past that means it was built.
runtime=$work/runtime
mkdir -m 700 "$runtime"
env PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    LC_ALL=C sh -c "exec $command" >"$work/app.log" 2>&1 &
app_pid=$!
pids="$pids $app_pid"
sleep 4.5
if ! kill -0 "$app_pid" 2>/dev/null; then
    cat "$work/app.log"
    fail "the program from the package ended by itself"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
# The offscreen platform says what it cannot do with windows; anything else,
# such as a missing library or catalogue, is a fault.
if grep -v '^This plugin does not support ' "$work/app.log" | grep -q .; then
    cat "$work/app.log"
    fail "the program from the package complained"
fi
echo "the packaged program ran past its splash from its menu entry"
