#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# The two manual pages as the build made them: the Italian one, written in
# packaging/tervalon.1, and the English one that po4a makes from it and
# packaging/po/en.po. Both render on 80 columns without a warning from man or
# groff. The translation is whole for the Italian page as it is now: brought up
# to date by po4a in a scratch copy, it has no new, changed or untranslated
# paragraph, and no entry left in Italian under an English name. The English
# page has the Italian one's sections, in its order.
#
# Usage: manual_pages.sh <packaging source folder> <packaging build folder>
set -eu

sources=$1
built=$2

# The shared test helpers: fail, need, and the scratch folder $work.
. "$(dirname "$0")/../support/xserver.sh"
need man po4a msgfmt

for language in en it; do
    page=$built/$language/tervalon.1.gz
    [ -f "$page" ] || fail "the build made no $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/$language.txt" \
        2>"$work/$language.log" || { cat "$work/$language.log"; fail "man cannot show $page"; }
    if [ -s "$work/$language.log" ]; then
        cat "$work/$language.log"
        fail "man or groff warns about the $language page"
    fi
done

# The sections, one line per .SH and .SS, and the count of tagged paragraphs.
outline() { zcat "$1" | grep -E '^\.(SH|SS|TP|TQ)( |$)' | sed -E 's/^(\.T[PQ]).*/\1/; s/^(\.S[HS]).*/\1/'; }
outline "$built/it/tervalon.1.gz" >"$work/it.outline"
outline "$built/en/tervalon.1.gz" >"$work/en.outline"
cmp -s "$work/it.outline" "$work/en.outline" \
    || fail "the English page's outline is not the Italian one's"
headings() { sed -n 's/^\([A-Z][A-Z ]*[A-Z]\)$/\1/p' "$work/$1.txt" | tr '\n' ' '; }
[ "$(headings en)" = "NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES EXIT STATUS SEE ALSO " ] \
    || fail "the English page's headings are: $(headings en)"

# po4a merges the Italian page as it is into a copy of the translation: a
# paragraph added or changed since po/en.po was last brought up to date comes
# out untranslated or fuzzy.
mkdir -p "$work/packaging/po"
cp "$sources/po4a.cfg" "$sources/tervalon.1" "$work/packaging/"
cp "$sources/po/en.po" "$work/packaging/po/"
(cd "$work/packaging" && po4a --no-translations po4a.cfg >"$work/po4a.log" 2>&1) \
    || { cat "$work/po4a.log"; fail "po4a cannot bring the translation up to date"; }
statistics=$(LC_ALL=C msgfmt --statistics -o /dev/null "$work/packaging/po/en.po" 2>&1)
case "$statistics" in
    *fuzzy* | *untranslated*)
        fail "po/en.po lacks the English of paragraphs of tervalon.1 ($statistics):" \
            "run po4a --no-translations po4a.cfg in packaging/ and translate them" ;;
    *" translated messages.") echo "English page: $statistics" ;;
    *) fail "msgfmt says: $statistics" ;;
esac

# An entry may keep its Italian text only when it has no word to translate:
# the markup's own words, paths, the program's name and numbers stay.
/usr/bin/python3 - "$work/packaging/po/en.po" <<'PYTHON' || fail "po/en.po keeps Italian text"
import re
import sys

entries = re.findall(r'^msgid ((?:".*"\n)+)msgstr ((?:".*"\n)+)', open(sys.argv[1], encoding="utf-8").read(),
                     re.M)
def text(quoted):
    return "".join(re.findall(r'"(.*)"', quoted))
kept = []
for msgid, msgstr in entries:
    original = text(msgid)
    if original and original == text(msgstr):
        words = re.sub(r"[BI]<[^>]*>|\\\\\S+|Tervalon", " ", original)
        if re.search(r"[a-zà-ú]{1,}", words):
            kept.append(original)
for original in kept:
    print("untranslated:", original)
sys.exit(1 if kept else 0)
PYTHON
