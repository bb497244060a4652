# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""Asks every text object of the real program every AT-SPI text request at
every offset, as a hostile client would, and times each answer.

Starts an X server, a session bus and the accessibility bus of its own, then
the program, and opens each of its windows that holds text as a user does,
from the focused chart: "Studio del metodo numerico" with M, "Rinomina curva"
with N after a run pinned with F, the box "Confronto con la IEC 60909" with I,
"Guida di Tervalon" with F1 and "Dati di rete" with Ctrl+D. Every object of the
main window and of each of these that offers the text interface is found in
the accessibility tree: the line edits (the fields of the dialog's groups and
the line edits of its editable combo boxes included) and the read-only texts
(the study's note, the box's text, the guide). An empty field is given a value.

Then, at every offset of the text, at the offsets just outside it, at -2 and
-1, at 2^28 and at the ends of int: the three boundary queries with each
boundary type, the character, its extents, the attribute run, the text and the
extents of a range to every other such offset and to the offsets 1 and 80
after it; and the moves and edits named by offsets outside the text (caret,
selection, deletion, insertion with a length of its own), which must change
nothing, and on a read-only text that offers edits, the edits inside it too.
Each request must be answered within a second, and its answer must lie within
the text and be about the offset asked: an item at an offset holds it, one
before it ends there at the latest, one after it starts past it; an offset
outside the text has no item, character or attribute run, and a range of no
character no extents. The program must write nothing to its console, and still
run at the end.

A text longer than a field may hold (4096 characters: the guide alone, some
80,000) is asked at a named sample of its offsets (see sample_offsets), about
1,500, and at the offsets outside it; a range from a sampled offset ends at
the offsets outside the text or just after it, and one to the text's end is
asked from the offsets outside it and from 0 alone.

Usage: text_requests_at_any_offset.py <tervalon binary>
"""

import re
import subprocess
import sys
import time

from assistive_technology import (
    CHART,
    MAIN_TITLE,
    Failure,
    run_over_atspi,
    showing_window,
    wait_for,
)

INT_MAX = 2**31 - 1
INT_MIN = -(2**31)
# Every answer within this, in seconds.
LONGEST = 1.0
# A value for the fields left empty: the one that hung the dialog.
VALUE = "0.4"
# The longest text asked at every offset: a field's limit.
WHOLE = 4096

# The windows, in the order they are opened: the keys that open each on the
# focused chart, and the key that closes it again. Each holds text.
WINDOWS = [
    ("Studio del metodo numerico", ["m"], "Escape"),
    ("Rinomina curva", ["f", "n"], "Escape"),
    ("Confronto con la IEC 60909", ["i"], "Escape"),
    ("Guida di Tervalon", ["F1"], "Escape"),
    ("Dati di rete", ["ctrl+d"], "Escape"),
]


class Timer:
    """Runs requests and keeps the slowest."""

    def __init__(self):
        self.count = 0
        self.slowest = (0.0, "")

    def ask(self, what, request, *arguments):
        from gi.repository import GLib

        start = time.monotonic()
        try:
            answer = request(*arguments)
        except GLib.GError as error:
            raise Failure(f"{what}: no answer ({error.message})")
        spent = time.monotonic() - start
        self.count += 1
        if spent > self.slowest[0]:
            self.slowest = (spent, what)
        if spent > LONGEST:
            raise Failure(f"{what}: answered after {spent:.2f} s")
        return answer


def outside_offsets(length):
    """The offsets outside a text of `length` characters, -2 and -1 included."""
    return [INT_MIN, INT_MIN + 1, -2, -1, length + 1, 2**28, INT_MAX - 1, INT_MAX]


def sample_offsets(text):
    """The named sample of a long text's offsets, each with its neighbours: the
    first and last 64, each picture and tab, every tenth line break (a table's
    cells each start a line), the first place of each character beyond Latin-1
    and every 257th offset."""
    length = len(text)
    places = set(range(64)) | set(range(length - 64, length + 1))
    places |= {k for k, c in enumerate(text) if c in "\ufffc\t"}
    places |= set([k for k, c in enumerate(text) if c == "\n"][9::10])
    firsts = {}
    for k, c in enumerate(text):
        if ord(c) > 0xFF and c != "\ufffc":
            firsts.setdefault(c, k)
    places |= set(firsts.values())
    places |= set(range(0, length, 257))
    near = {p + d for p in places for d in (-1, 0, 1)}
    return sorted(k for k in near if 0 <= k <= length)


def check_item(what, text, offset, which, answer):
    """A boundary query's answer: a piece of the text between the offsets given,
    or nothing with -1 for both; about the offset asked."""
    item, start, end = answer
    if (start, end) == (-1, -1) and item == "":
        return
    if not (0 <= start <= end <= len(text)) or item != text[start:end]:
        raise Failure(f"{what}: \"{item}\" from {start} to {end} in \"{text[:80]}\"")
    if not item or offset in (-2, -1):
        # -2 and -1 name the caret and the end, by one convention or another.
        return
    if not 0 <= offset <= len(text):
        raise Failure(f"{what}: \"{item}\" from {start} to {end}, for an offset outside")
    if (
        (which == "at" and not start <= offset <= end)
        or (which == "before" and end > offset)
        or (which == "after" and start <= offset)
    ):
        raise Failure(f"{what}: \"{item}\" from {start} to {end}, not {which} {offset}")


def check_character(what, text, offset, character):
    """The character at an offset: none outside the text. The bridge gives the
    first byte of the character's UTF-8 form, the character itself in ASCII."""
    if offset in (-2, -1):
        return
    if not 0 <= offset < len(text):
        right = character == 0
    elif ord(text[offset]) < 0x80:
        right = character == ord(text[offset])
    else:
        right = character != 0
    if not right:
        raise Failure(f"{what}: {character}, in \"{text[:80]}\"")


def check_run(what, length, offset, run):
    """An attribute run lies within the text and holds its offset; an offset
    outside the text has none."""
    _, start, end = run
    if (start, end) == (-1, -1):
        return
    if (
        not 0 <= start <= end <= length
        or (0 <= offset <= length and not start <= offset <= end)
        or offset < -2
        or offset > length
    ):
        raise Failure(f"{what}: from {start} to {end} in {length} characters")


def check_piece(what, text, offset, end, piece):
    """A range's text: the text's own between its ends, -1 meaning the end."""
    length = len(text)
    last = length if end == -1 else min(end, length)
    if piece not in text or (0 <= offset <= last and piece != text[offset:last]):
        raise Failure(f"{what}: \"{piece[:80]}\", not the text there")


def check_range_box(what, length, offset, end, box):
    """The extents of a range holding no character of the text are empty."""
    last = length if end == -1 else min(end, length)
    if max(offset, 0) >= last and (box[2], box[3]) != (0, 0):
        raise Failure(f"{what}: {box}, for a range of no character")


def read_everything(pyatspi, timer, where, field):
    text_interface = field.queryText()
    text = text_interface.getText(0, -1)
    length = len(text)
    if length != text_interface.characterCount:
        count = text_interface.characterCount
        raise Failure(f"{where}: {length} characters read, {count} counted")
    outside = outside_offsets(length)
    inside = list(range(length + 1)) if length <= WHOLE else sample_offsets(text)
    far = [-1, length, length + 1, 2**28, INT_MAX]
    boundaries = [
        pyatspi.TEXT_BOUNDARY_CHAR,
        pyatspi.TEXT_BOUNDARY_WORD_START,
        pyatspi.TEXT_BOUNDARY_WORD_END,
        pyatspi.TEXT_BOUNDARY_SENTENCE_START,
        pyatspi.TEXT_BOUNDARY_SENTENCE_END,
        pyatspi.TEXT_BOUNDARY_LINE_START,
        pyatspi.TEXT_BOUNDARY_LINE_END,
    ]
    queries = [
        ("before", text_interface.getTextBeforeOffset),
        ("at", text_interface.getTextAtOffset),
        ("after", text_interface.getTextAfterOffset),
    ]
    for offset in sorted(inside + outside):
        for name, query in queries:
            for boundary in boundaries:
                what = f"{where}: text {name} {offset}, boundary {boundary}"
                check_item(what, text, offset, name, timer.ask(what, query, offset, boundary))
        what = f"{where}: character at {offset}"
        character = timer.ask(what, text_interface.getCharacterAtOffset, offset)
        check_character(what, text, offset, character)
        for coordinates in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
            what = f"{where}: extents of {offset}"
            box = timer.ask(what, text_interface.getCharacterExtents, offset, coordinates)
            if not 0 <= offset < length and (box[2], box[3]) != (0, 0):
                raise Failure(f"{what}: {box}, outside the text")
        what = f"{where}: attribute run at {offset}"
        run = timer.ask(what, text_interface.getAttributeRun, offset, False)
        check_run(what, length, offset, run)
        # A range to the end of a long text from each of its offsets would take
        # minutes; it is asked from the offsets outside it and from 0.
        ends = [INT_MIN, 0, min(offset + 1, INT_MAX), min(offset + 80, INT_MAX)]
        if length <= WHOLE or offset in outside or offset == 0:
            ends += far
        for end in sorted(set(ends)):
            what = f"{where}: text {offset} to {end}"
            piece = timer.ask(what, text_interface.getText, offset, end)
            check_piece(what, text, offset, end, piece)
            what = f"{where}: extents of {offset} to {end}"
            box = timer.ask(
                what, text_interface.getRangeExtents, offset, end, pyatspi.DESKTOP_COORDS
            )
            check_range_box(what, length, offset, end, box)
    return text


def edit_outside(pyatspi, timer, where, field, text):
    """Moves and edits named by offsets outside the text: nothing changes; on a
    read-only text, edits inside it change nothing either."""
    text_interface = field.queryText()
    interfaces = field.get_interfaces()
    editable = field.queryEditableText() if "EditableText" in interfaces else None
    read_only = not field.getState().contains(pyatspi.STATE_EDITABLE)
    outside = [INT_MIN, INT_MIN + 1, -2, len(text) + 1, 2**28, INT_MAX]
    caret = text_interface.caretOffset
    for offset in outside:
        timer.ask(f"{where}: caret to {offset}", text_interface.setCaretOffset, offset)
        for other in (0, len(text), INT_MAX, INT_MIN):
            timer.ask(
                f"{where}: select {offset} to {other}", text_interface.setSelection, 0, offset, other
            )
            if editable:
                what = f"{where}: delete {offset} to {other}"
                timer.ask(what, editable.deleteText, offset, other)
        if editable:
            timer.ask(f"{where}: insert at {offset}", editable.insertText, offset, "1", 1)
    if editable:
        # A length of the request's own, beyond the text it gives.
        for length in (INT_MAX, 2**28, -1, INT_MIN):
            timer.ask(f"{where}: insert of length {length}", editable.insertText, 0, "", length)
    for selection in (INT_MIN, -1, 1, INT_MAX):
        timer.ask(f"{where}: selection {selection}", text_interface.getSelection, selection)
        what = f"{where}: drop selection {selection}"
        timer.ask(what, text_interface.removeSelection, selection)
    now = text_interface.getText(0, -1)
    if now != text:
        raise Failure(f"{where}: edits outside the text made \"{text[:80]}\" \"{now[:80]}\"")
    if text_interface.caretOffset != caret:
        raise Failure(f"{where}: moves outside the text took the caret from {caret}")
    if read_only and editable:
        timer.ask(f"{where}: delete all", editable.deleteText, 0, len(text))
        timer.ask(f"{where}: insert at 0", editable.insertText, 0, "1", 1)
        timer.ask(f"{where}: set the text", editable.setTextContents, "1")
        now = text_interface.getText(0, -1)
        if now != text:
            raise Failure(f"{where}: read-only, edits made \"{text[:80]}\" \"{now[:80]}\"")


def check_requests(binary, pyatspi, app_process, app_log, work, log):
    pyatspi.setTimeout(3000, 3000)

    def window(title):
        return wait_for(
            lambda: showing_window(pyatspi, binary, app_process, app_log, title),
            f"no showing window \"{title}\"",
            20,
        )

    def quiet(after):
        # Every request answered, and nothing said about it on the console.
        if app_process.poll() is not None:
            raise Failure(f"the program ended:\n{open(app_log).read()}")
        written = open(app_log).read()
        if written:
            raise Failure(f"the program wrote after {after}:\n{written[:2000]}")

    main = window(MAIN_TITLE)
    main.clearCache()
    charts = pyatspi.findAllDescendants(
        main, lambda a: a.name == CHART and a.getRole() == pyatspi.ROLE_CHART
    )
    if len(charts) != 1:
        raise Failure(f"{len(charts)} charts \"{CHART}\"")

    def open_from_chart(title, keys):
        # No window manager gives the main window the keys back once a window
        # has closed: it takes the input focus as a click would give it, and
        # the chart the focus over AT-SPI.
        subprocess.run(
            ["xdotool", "search", "--pid", str(app_process.pid), "--name"]
            + [f"^{re.escape(MAIN_TITLE)}$", "windowfocus", "--sync"],
            check=True,
            timeout=10,
            stdout=subprocess.DEVNULL,
        )
        if not charts[0].queryComponent().grabFocus():
            raise Failure(f"the chart refused the focus before \"{title}\"")
        time.sleep(0.3)
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
            time.sleep(0.3)
        return window(title)

    def close(title, key):
        subprocess.run(["xdotool", "key", key], check=True)
        wait_for(
            lambda: showing_window(pyatspi, binary, app_process, app_log, title) is None,
            f"\"{title}\" still shows after {key}",
        )

    timer = Timer()
    started = time.monotonic()
    asked = []
    for title, keys, closing in [(MAIN_TITLE, [], None)] + WINDOWS:
        top = open_from_chart(title, keys) if keys else main
        top.clearCache()
        texts = pyatspi.findAllDescendants(top, lambda a: "Text" in a.get_interfaces())
        if not texts:
            raise Failure(f"no text found in \"{title}\"")
        for field in texts:
            where = f"\"{title}\", \"{field.name}\""
            state = field.getState()
            if not field.queryText().getText(0, -1) and state.contains(pyatspi.STATE_EDITABLE):
                field.queryEditableText().setTextContents(VALUE)
                wait_for(lambda: field.queryText().getText(0, -1) == VALUE, f"{where}: not set")
            text = read_everything(pyatspi, timer, where, field)
            edit_outside(pyatspi, timer, where, field, text)
            quiet(where)
        asked.append(f"\"{title}\" {len(texts)}")
        if closing:
            close(title, closing)
        quiet(f"\"{title}\"")
    spent = time.monotonic() - started
    print("text objects asked: " + ", ".join(asked))
    print(
        f"{timer.count} requests in {spent:.1f} s; the slowest {timer.slowest[0] * 1000:.1f} ms"
        f" ({timer.slowest[1]})"
    )


def main():
    return run_over_atspi(
        check_requests, ("xdotool",), 280, "every text request was answered within a second"
    )


if __name__ == "__main__":
    sys.exit(main())
