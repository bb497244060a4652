#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Builds the Debian source package twice with `dpkg-buildpackage -us -uc` on
# a fresh clone of the sources (no upstream tarball beside it), in folders of
# different names and depths, the files given different times: one cloned and
# built under umask 002 with the build-time tests, one under umask 077 without
# them (DEB_BUILD_OPTIONS=nocheck). The two upstream
# tarballs and the two .deb must be the same byte for byte. Then checks the
# package as a distribution would: lintian --pedantic on the .changes without
# a tag that has no override, the dependencies computed from the binary, the
# files in their places, the icons at every size, the copyright in Debian's
# machine-readable form and true to the sources, the changelog, the metainfo,
# the manual pages and the package naming one version, the menu entry and the
# description valid and naming each other, the manual pages' lists of files,
# what a plain `cmake --install` gives instead, and the program started the
# way its menu entry starts it.
#
# Usage: package.sh <application id> <source tree>
set -eu

app_id=$1
source_tree=$2

# The shared test helpers: fail, need, and the scratch folder $work, removed at
# the end with every process in $pids.
. "$(dirname "$0")/../support/xserver.sh"
need git dpkg-buildpackage dh dpkg-deb dpkg-parsechangelog po4a desktop-file-validate \
    appstreamcli appstream-util rsvg-convert readelf lintian man xz cmake

# The files of the sources as they are now in the source tree, committed or
# not, in a repository of their own; each build then starts from a clone of
# it made under its umask, as a fresh clone of the project is.
repository=$work/repository
mkdir -p "$repository"
if git -C "$source_tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_tree" && git ls-files -z --cached --others --exclude-standard \
        | tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$repository"
else
    (cd "$source_tree" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$repository"
fi
(cd "$repository" && git init -q && git add -A \
    && git -c user.name=Tervalon -c user.email=devel@tervalon.org commit -q -m sources) \
    || fail "cannot commit the sources to a scratch repository"
first=$work/one/tervalon
second=$work/two/elsewhere/tervalon-copy
(umask 002 && mkdir -p "$work/one" && git clone -q "$repository" "$first")
(umask 077 && mkdir -p "$work/two/elsewhere" && git clone -q "$repository" "$second")
# rcc would store these times in the program if nothing set them aside.
find "$first" -exec touch -h -d '2001-02-03 04:05:06' {} +
find "$second" -exec touch -h -d '2011-12-13 14:15:16' {} +

# Side by side, each with half of what the test may take of the machine;
# dpkg-buildpackage dates the build by the changelog's newest entry, whatever
# the caller's environment says.
build() {
    (cd "$1" && umask "$2" && env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS="$3 parallel=4" \
        dpkg-buildpackage -us -uc >"$1.log" 2>&1) || { tail -100 "$1.log"; exit 1; }
}
build "$first" 002 "" &
first_build=$!
build "$second" 077 nocheck || fail "the package did not build in $second under umask 077"
wait "$first_build" || fail "the package did not build in $first under umask 002"
grep -q '^dpkg-source: info: building tervalon using existing \./tervalon_.*\.orig\.tar\.xz$' "$first.log" \
    || fail "dpkg-source did not find the upstream tarball that debian/rules clean makes"

# Every translation unit of the program is compiled with the flags of
# Debian's hardening (dpkg-buildflags), fortification included.
grep -E ' -o [^ ]+\.o -c ' "$second.log" >"$work/compile-lines" || fail "the build log shows no compile lines"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -O2; do
    if grep -v -e " $flag " "$work/compile-lines"; then
        fail "a translation unit is compiled without $flag"
    fi
done
echo "$(wc -l <"$work/compile-lines") translation units, each with Debian's hardening flags"

version=$(dpkg-parsechangelog -l "$source_tree/debian/changelog" -S Version)
upstream=${version%-*}
[ "$upstream" != "$version" ] || fail "the version $version has no Debian revision"
architecture=$(dpkg --print-architecture)
deb=$work/one/tervalon_${version}_$architecture.deb
changes=$work/one/tervalon_${version}_$architecture.changes
for file in "$deb" "$changes" "$work/one/tervalon_$version.dsc" "$work/one/tervalon_$upstream.orig.tar.xz"; do
    [ -f "$file" ] || fail "the build made no $(basename "$file"): $(ls "$work/one")"
done
echo "package: $(basename "$deb")"
for file in "$(basename "$deb")" "tervalon_$upstream.orig.tar.xz"; do
    if ! cmp -s "$work/one/$file" "$work/two/elsewhere/$file"; then
        case "$file" in
            *.deb)
                for package in "$work/one/$file" "$work/two/elsewhere/$file"; do
                    mkdir "$package.files"
                    dpkg-deb -R "$package" "$package.files"
                done
                diff -r "$work/one/$file.files" "$work/two/elsewhere/$file.files" || true ;;
        esac
        fail "two builds of the same sources gave two different $file"
    fi
    echo "the same $file from two folders, umasks and times: $(sha256sum "$work/one/$file" | cut -d' ' -f1)"
done
if dpkg-deb -c "$deb" | grep -v '^drwxr-xr-x root/root \|^-rw-r--r-- root/root \|^-rwxr-xr-x root/root '; then
    fail "the package has entries of other modes or owners"
fi

# Debian's own checks of the source package, the packages and the changes.
# Every tag, pedantic and informational ones included, fails unless it has an
# override with its reason (debian/*lintian-overrides); those are shown after,
# as lintian counts an override that it shows as a tag.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports a tag"; }
lintian --pedantic --display-info --show-overrides "$changes" 2>&1 | grep -v '^running with root' || true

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
[ -x "$binary" ] || fail "no executable /usr/bin/tervalon"
for file in "$desktop" "$icon" "$metainfo" "$doc/copyright" "$doc/changelog.Debian.gz" "$doc/guida.md" \
    "$root/usr/share/man/man1/tervalon.1.gz" "$root/usr/share/man/it/man1/tervalon.1.gz" \
    "$root/usr/share/lintian/overrides/tervalon"; do
    [ -f "$file" ] || fail "${file#"$root"} is missing"
done
[ ! -e "$doc/LICENSE" ] || fail "the package has the plain licence file beside its copyright file"

# The icon drawn at every size a panel asks for, each of that size: a PNG's
# header holds its width and height at bytes 16 to 23.
for size in 16 22 24 32 48 64 128; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || fail "no icon of $size px"
    /usr/bin/python3 -c '
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "no PNG"
assert struct.unpack(">II", head[16:24]) == (int(sys.argv[2]),) * 2, struct.unpack(">II", head[16:24])
' "$png" "$size" || fail "the icon of $size px is not a PNG of $size x $size"
done

# Each manual page's list of files, as man shows it on 80 columns, names every
# file of the package, each path whole (never hyphenated at a line's end), and
# nothing that neither the package nor this system has; its title line names
# the version.
(cd "$root" && find . -type f | sed 's|^\.||' | sort) >"$work/packaged"
for page in man1:FILES it/man1:FILE; do
    folder=${page%:*}
    heading=${page#*:}
    zcat "$root/usr/share/man/$folder/tervalon.1.gz" >"$work/tervalon.1"
    MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$work/tervalon.1" 2>"$work/man.log" | col -bx \
        | sed -n "/^$heading\$/,/^[^ ]/p" >"$work/files-section"
    [ -s "$work/files-section" ] || { cat "$work/man.log"; fail "man shows no section $heading in $folder"; }
    if grep -qE '/[^ ]*[-‐]$' "$work/files-section"; then
        grep -E '/[^ ]*[-‐]$' "$work/files-section"
        fail "a path in the list of files of $folder is hyphenated at the end of a line"
    fi
    grep -oE '/[^ ,]+' "$work/files-section" | sort -u >"$work/named"
    unnamed=$(comm -13 "$work/named" "$work/packaged")
    [ -z "$unnamed" ] || fail "the manual page in $folder does not name:" $unnamed
    for file in $(comm -23 "$work/named" "$work/packaged"); do
        [ -e "$file" ] || fail "the manual page in $folder names $file, which neither the package nor the system has"
    done
    grep -q "^\.TH TERVALON 1 [^ ]* \"Tervalon $upstream\" " "$work/tervalon.1" \
        || fail "the title line of the manual page in $folder does not name version $upstream"
done

# One version and one maintainer, in the package, its changelog and its
# metainfo; the metainfo's addresses of this release's guide and screenshot
# are at its tag.
zcat "$doc/changelog.Debian.gz" >"$work/changelog"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] \
    || fail "the changelog's newest entry is not signed by the Maintainer"
grep -q "<release version=\"$upstream\"" "$metainfo" \
    || fail "the metainfo has no release $upstream"
for address in "<url type=\"help\">https://github.com/tervalon/tervalon/blob/v$upstream/docs/guida.md</url>" \
    "<image>https://raw.githubusercontent.com/tervalon/tervalon/v$upstream/docs/main-window.png</image>"; do
    grep -qF "$address" "$metainfo" || fail "the metainfo lacks $address"
done
[ -f "$source_tree/docs/main-window.png" ] || fail "the screenshot docs/main-window.png is not in the sources"
maintainer_name=$(dpkg-deb -f "$deb" Maintainer | sed 's/ *<.*//')
grep -q "<developer_name>$maintainer_name</developer_name>" "$metainfo" \
    || fail "the metainfo's developer is not the Maintainer, $maintainer_name"
homepage=$(dpkg-deb -f "$deb" Homepage)
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" \
    || fail "the metainfo's homepage is not the package's, $homepage"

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
# category) included; so does any of appstream-util's strict checks, and
# appstreamcli's pedantic checks print their notes but refuse only for a
# warning or worse.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
if [ -s "$work/desktop.log" ]; then
    cat "$work/desktop.log"
    fail "desktop-file-validate has remarks on the menu entry"
fi
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
appstream-util validate --nonet "$metainfo" || fail "appstream-util refuses the metainfo"
appstream-util validate-strict --nonet "$metainfo" || fail "appstream-util validate-strict refuses the metainfo"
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
for tag in ("url[@type='homepage']", "url[@type='bugtracker']", "url[@type='help']", "update_contact",
            "screenshots/screenshot/image"):
    assert component.find(tag) is not None and component.find(tag).text, f"no {tag}"
# The name is the same in both languages, and said so.
assert [n.get(LANG) for n in component.findall("name")] == [None, "it"], "<name> and <name xml:lang=it>"
assert [lang.text for lang in component.findall("languages/lang")] == ["it"], "<languages>: Italian alone"
controls = [c.text for c in component.findall("requires/control")]
assert controls == ["keyboard"], f"<requires>: {controls}"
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

# A plain installation of the package's build tree has the package's files,
# with the sources' licence in place of Debian's own; --strip leaves the
# program without its symbols and debugging data.
build_tree=$first/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
cmake --install "$build_tree" --prefix "$work/plain" --strip >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install --strip failed"; }
(cd "$work/plain" && find . -type f | sed 's|^\./|/usr/|' | sort) >"$work/installed"
grep -vxE '/usr/share/doc/tervalon/(copyright|changelog\.Debian\.gz)|/usr/share/lintian/overrides/tervalon' \
    "$work/packaged" | { cat; echo /usr/share/doc/tervalon/LICENSE; } | sort >"$work/expected"
if ! cmp -s "$work/installed" "$work/expected"; then
    diff "$work/expected" "$work/installed" || true
    fail "a plain install does not give the package's files with a plain licence file"
fi
cmp -s "$work/plain/share/doc/tervalon/LICENSE" "$source_tree/LICENSE" \
    || fail "the installed LICENSE is not the sources' one"
sections=$(readelf -S -W "$work/plain/bin/tervalon")
for section in .symtab .debug_info; do
    if echo "$sections" | grep -qF " $section "; then
        fail "cmake --install --strip left the section $section in the program"
    fi
done
readelf -S -W "$build_tree/app/tervalon" | grep -qF " .debug_info " \
    || fail "the package's build tree has a program without debugging data: --strip proves nothing"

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
