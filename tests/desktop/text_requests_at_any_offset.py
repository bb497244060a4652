# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""Asks every line edit of the real program every AT-SPI text request at every
offset, as a hostile client would, and times each answer.

Starts an X server, a session bus and the accessibility bus of its own, then
the program, and opens the dialog "Dati di rete" over the main window with
Ctrl+D. Every text object of both windows is found in the accessibility tree
(the fields of the dialog's groups and the line edits of its editable combo
boxes included) and given a value. Then, at every offset of its text, at the
offsets just outside it, at -2 and -1, at 2^28 and at the ends of int: the
three boundary queries with each boundary type, the character, its extents,
the attribute run, the text and the extents of a range to every other such
offset; and the moves and edits named by offsets outside the text (caret,
selection, deletion, insertion with a length of its own), which must change
nothing. Each request must be answered within a second and its answer must lie
within the text; the program must still run at the end.

Usage: text_requests_at_any_offset.py <tervalon binary>
"""

import sys
import time

from assistive_technology import (
    MAIN_TITLE,
    Failure,
    run_over_atspi,
    showing_window,
    wait_for,
)

DIALOG = "Dati di rete"
INT_MAX = 2**31 - 1
INT_MIN = -(2**31)
# Every answer within this, in seconds.
LONGEST = 1.0
# A value for the fields left empty: the one that hung the dialog.
VALUE = "0.4"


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


def offsets_for(length):
    """The offsets asked of a text of `length` characters."""
    return [INT_MIN, INT_MIN + 1, -2, -1] + list(range(length + 2)) + [2**28, INT_MAX - 1, INT_MAX]


def check_item(what, text, answer):
    """A boundary query's answer: a piece of the text between the offsets given,
    or nothing with -1 for both."""
    item, start, end = answer
    if (start, end) == (-1, -1) and item == "":
        return
    if not (0 <= start <= end <= len(text)) or item != text[start:end]:
        raise Failure(f"{what}: \"{item}\" from {start} to {end} in \"{text}\"")


def read_everything(pyatspi, timer, where, field):
    text_interface = field.queryText()
    text = text_interface.getText(0, -1)
    offsets = offsets_for(len(text))
    ends = [INT_MIN, -1, 0, len(text), len(text) + 1, 2**28, INT_MAX]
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
    for offset in offsets:
        for name, query in queries:
            for boundary in boundaries:
                what = f"{where}: text {name} {offset}, boundary {boundary}"
                check_item(what, text, timer.ask(what, query, offset, boundary))
        timer.ask(f"{where}: character at {offset}", text_interface.getCharacterAtOffset, offset)
        for coordinates in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
            box = timer.ask(
                f"{where}: extents of {offset}",
                text_interface.getCharacterExtents,
                offset,
                coordinates,
            )
            if not 0 <= offset < len(text) and (box[2], box[3]) != (0, 0):
                raise Failure(f"{where}: offset {offset}, outside the text, has extents {box}")
        timer.ask(
            f"{where}: attribute run at {offset}", text_interface.getAttributeRun, offset, False
        )
        for end in ends:
            piece = timer.ask(f"{where}: text {offset} to {end}", text_interface.getText, offset, end)
            if piece not in text:
                raise Failure(f"{where}: text {offset} to {end} is \"{piece}\", not in \"{text}\"")
            timer.ask(
                f"{where}: extents of {offset} to {end}",
                text_interface.getRangeExtents,
                offset,
                end,
                pyatspi.DESKTOP_COORDS,
            )
    return text


def edit_outside(pyatspi, timer, where, field, text):
    """Moves and edits named by offsets outside the text: nothing changes."""
    text_interface = field.queryText()
    editable = field.queryEditableText()
    outside = [INT_MIN, INT_MIN + 1, -2, len(text) + 1, 2**28, INT_MAX]
    caret = text_interface.caretOffset
    for offset in outside:
        timer.ask(f"{where}: caret to {offset}", text_interface.setCaretOffset, offset)
        for other in (0, len(text), INT_MAX, INT_MIN):
            timer.ask(
                f"{where}: select {offset} to {other}", text_interface.setSelection, 0, offset, other
            )
            timer.ask(f"{where}: delete {offset} to {other}", editable.deleteText, offset, other)
        timer.ask(f"{where}: insert at {offset}", editable.insertText, offset, "1", 1)
    # A length of the request's own, beyond the text it gives.
    for length in (INT_MAX, 2**28, -1, INT_MIN):
        timer.ask(f"{where}: insert of length {length}", editable.insertText, 0, "", length)
    for selection in (INT_MIN, -1, 1, INT_MAX):
        timer.ask(f"{where}: selection {selection}", text_interface.getSelection, selection)
        timer.ask(f"{where}: drop selection {selection}", text_interface.removeSelection, selection)
    now = text_interface.getText(0, -1)
    if now != text:
        raise Failure(f"{where}: edits outside the text made \"{text}\" \"{now}\"")
    if text_interface.caretOffset != caret:
        raise Failure(f"{where}: moves outside the text took the caret from {caret}")


def check_requests(binary, pyatspi, app_process, app_log, work, log):
    import subprocess

    pyatspi.setTimeout(3000, 3000)

    def window(title, role):
        return wait_for(
            lambda: showing_window(pyatspi, binary, app_process, app_log, title, role),
            f"no showing window \"{title}\"",
            20,
        )

    main = window(MAIN_TITLE, pyatspi.ROLE_FRAME)
    # The focus is in the first field once the main window shows.
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "ctrl+d"], check=True)
    dialog = window(DIALOG, pyatspi.ROLE_DIALOG)

    timer = Timer()
    started = time.monotonic()
    for title, top in ((MAIN_TITLE, main), (DIALOG, dialog)):
        top.clearCache()
        fields = pyatspi.findAllDescendants(
            top, lambda a: a.getRole() == pyatspi.ROLE_TEXT and "EditableText" in a.get_interfaces()
        )
        if not fields:
            raise Failure(f"no line edit found in \"{title}\"")
        for field in fields:
            where = f"\"{title}\", \"{field.name}\""
            if not field.queryText().getText(0, -1):
                field.queryEditableText().setTextContents(VALUE)
                wait_for(lambda: field.queryText().getText(0, -1) == VALUE, f"{where}: not set")
            text = read_everything(pyatspi, timer, where, field)
            edit_outside(pyatspi, timer, where, field, text)
        print(f"\"{title}\": {len(fields)} line edits asked")
        if app_process.poll() is not None:
            raise Failure(f"the program ended:\n{open(app_log).read()}")
    spent = time.monotonic() - started
    print(
        f"{timer.count} requests in {spent:.1f} s; the slowest {timer.slowest[0] * 1000:.1f} ms"
        f" ({timer.slowest[1]})"
    )


def main():
    return run_over_atspi(
        check_requests, ("xdotool",), 150, "every text request was answered within a second"
    )


if __name__ == "__main__":
    sys.exit(main())
