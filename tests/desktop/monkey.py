# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""A monkey: random input into the real program for a bounded time.

Starts an X server, a session bus and the accessibility bus of its own, then
the program with its accessibility bridge on, and sends it random actions
through the X server's XTest extension, as a user's keyboard and mouse would:
keys with and without modifiers, typed text (numbers, exponents, huge and tiny
numbers, Unicode), pastes of any length from a clipboard the monkey offers,
clicks, double clicks, drags, wheel turns and pointer moves inside whatever
top-level window of the program is mapped (menus, boxes and dialogs included,
found on the display, not by name), clicks on the accessible objects of its
windows, resizes of its windows from 1 x 1 to 8000 x 8000, closes as a window
manager would ask them, requests for its selections from another client, and
AT-SPI questions and actions to its accessible objects.

After every action the program's main window is pinged (_NET_WM_PING): the
program answers it from its event loop, after the action's own events, so the
answer's delay is the time the action held the program. The run fails when the
program ends other than with status 0 (a crash, a sanitizer's abort), prints a
sanitizer report, leaves no answer to the ping or to a selection request it owns
within 2 s, does not end once its windows are closed at the end, or writes into
its working folder. An end with status 0 (its menu's "Esci", its main window
closed) is no failure: the program is started again and the run goes on.

The actions are drawn from a seed alone, never from what the program shows, so
that a seed replays the same sequence of actions; where an action needs a
window or an object, it picks it by a drawn fraction of those there are then.
The seed is printed first; on a failure the seed, the number of actions and the
last ones are printed, with the program's standard error.

Usage: monkey.py <tervalon binary> [<seconds>]

Environment:
  TERVALON_MONKEY_SECONDS  how long to run (default: the argument, else 150)
  TERVALON_MONKEY_SEED     the seed (default: today's date, YYYYMMDD, in UTC)
  TERVALON_MONKEY_ACTIONS  stop after this many actions, to replay a failure
  TERVALON_MONKEY_WM       a window manager's command, run on the display
                           before the program (default: none)
  TERVALON_MONKEY_LOG      a file that gets every action, with what it met
  TERVALON_MONKEY_INJECT   "STOP:N" or "ABRT:N": that signal to the program
                           after N actions, to see the monkey notice it

The seed also chooses the locale the program runs under, among the four of
the window tests.
"""

import collections
import datetime
import importlib.util
import os
import random
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import assistive_technology
from assistive_technology import MAIN_TITLE, SKIP, Failure, stop

# The longest the program may take to answer, in seconds.
ANSWER_LIMIT = 2.0
# The start, the splash's 3 s included, under a sanitizer on a busy machine.
START_LIMIT = 60
# Actions printed on a failure.
HISTORY = 40
LOCALES = ["C", "it_IT.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"]
# The first line of a report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
REPORT = re.compile(r"==\d+==ERROR: \w+Sanitizer|runtime error:|^SUMMARY: \w+Sanitizer", re.M)


# --- What the monkey types and pastes ----------------------------------------------------------

UNICODE = (
    "αβγΩµπ°±×÷€£¥§¶ÀÉÎÕÜçñßøæ"
    "٠١٢٣٤٥٦٧٨٩٫"
    "０１２３４５６７８９．"
    "−‐–—"
    "\u202e\u202d\u2066\u2067\u2068\u2069\u200b\u200c\u200d\u2060\ufeff"
    "\u00a0\u2007\u202f\u3000"
    "中文漢字한국어"
    "\u0301\u0308"
    "😀🔥⚡𝟘𝟙\ufffd"
)
SPECIAL_TEXTS = [
    "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "-Infinity", "0x10", "0x1p3", "1_000",
    "1 000", " 50 ", "", "0", "-0", "+0", "1e5.5", "..", "1..2", "e5", "1e", "1e+", "+-1", "--1",
    "0,001", "1,5e3", "∞", "²", "½",
]
HUGE_TEXTS = [
    "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "-1e308", "1e-308",
    "4.9e-324", "2.4e-324", "1e-400", "1e99999", "1e-99999", "1e2147483648", "2e14", "1e15",
    "1e6", "1e7", "1e-15", "3e-16", "1e300", "-1e300",
]


def digits(rng, count):
    return "".join(rng.choice("0123456789") for _ in range(count))


def a_number(rng):
    sign = rng.choice(["", "", "", "-", "+", "−"])
    whole = digits(rng, rng.choice([0, 1, 1, 1, 2, 3, 5, 20]))
    fraction = rng.choice(["", "", "." + digits(rng, rng.randint(1, 6)), ".", ",5"])
    exponent = rng.choice(
        ["", "", "", "e" + str(rng.randint(-330, 330)), "E+" + digits(rng, rng.randint(1, 4)),
         "e-" + digits(rng, rng.randint(1, 4))]
    )
    return sign + (whole or "1") + fraction + exponent


def a_text(rng):
    """A text as a user might type it into a field, hostile or not."""
    kind = rng.random()
    if kind < 0.40:
        return a_number(rng)
    if kind < 0.55:
        choice = rng.choice(HUGE_TEXTS + ["9" * 400, "1" + "0" * 320, "0." + "0" * 330 + "1"])
        return choice
    if kind < 0.70:
        return rng.choice(SPECIAL_TEXTS)
    if kind < 0.85:
        return "".join(
            rng.choice(UNICODE) if rng.random() < 0.6 else rng.choice("0123456789.e-")
            for _ in range(rng.randint(1, 12))
        )
    return "".join(chr(rng.randint(0x20, 0x7E)) for _ in range(rng.randint(1, 30)))


def a_paste(rng):
    """What the monkey offers on a selection: a text of any length."""
    kind = rng.random()
    if kind < 0.40:
        return a_text(rng)
    if kind < 0.65:
        # About the fields' limit of 4096 characters.
        return "0." + "0" * (rng.randint(4085, 4100) - 3) + "1"
    if kind < 0.75:
        rows = rng.randint(1, 8)
        return "".join(
            rng.choice(["V_eff", "f", "R", "L", "phi", "Picco"]) + "\t" + a_number(rng)
            + rng.choice(["\n", "\r\n", "\t", "\x00", ""])
            for _ in range(rows)
        )
    size = rng.choice([5000, 65536, 1 << 20, 1 << 20, 4 << 20, 16 << 20])
    block = "".join(rng.choice("0123456789.e-+ ") for _ in range(1024))
    return (block * (size // len(block) + 1))[:size]


def shown(text, longest=60):
    """A text for the log: quoted with escapes, cut when long."""
    if len(text) <= longest:
        return repr(text)
    return f"{repr(text[:longest])}... ({len(text)} characters)"


# --- The vocabulary ----------------------------------------------------------------------------

MODIFIERS = ["", "", "", "", "shift", "ctrl", "ctrl", "alt", "ctrl+shift"]
BASE_KEYS = (
    list("abcdefghijklmnopqrstuvwxyz0123456789")
    + ["F%d" % n for n in range(1, 13)]
    + ["Tab", "Escape", "Return", "KP_Enter", "space", "BackSpace", "Delete", "Insert", "Menu",
       "Home", "End", "Left", "Right", "Up", "Down", "Prior", "Next", "plus", "minus", "equal",
       "period", "comma", "slash", "asterisk", "KP_Add", "KP_Subtract", "KP_0", "KP_Decimal"]
)
# The keys that open, close and drive the windows, drawn more often.
USUAL_KEYS = [
    "Tab", "Tab", "shift+Tab", "Escape", "Escape", "Return", "KP_Enter", "space", "Menu",
    "shift+F10", "ctrl+d", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z", "BackSpace",
    "Delete", "Home", "End", "Left", "Right", "Up", "Down", "Prior", "Next", "plus", "minus",
    "0", "shift+Left", "shift+Right", "ctrl+Left", "ctrl+Right", "F1", "i", "m", "r", "f", "n",
    "p",
]
TARGETS = [
    "TARGETS", "UTF8_STRING", "STRING", "TEXT", "text/plain", "text/plain;charset=utf-8",
    "text/tab-separated-values", "image/png", "image/svg+xml", "image/bmp", "TIMESTAMP",
    "SAVE_TARGETS", "MULTIPLE", "TERVALON_MONKEY_NOTHING",
]
OFFSETS = [-(2**31), -2, -1, 0, 0, 1, 2, 3, 5, 10, 100, 4096, 2**28, 2**31 - 1]
# AT-SPI questions, and the few actions, asked of one accessible object.
QUESTIONS = [
    "describe", "describe", "states", "extents", "children", "at-point", "text", "text",
    "text-at", "character-extents", "range-extents", "caret", "selection", "value", "actions",
    "set-text", "insert-text", "do-action",
]

KINDS = [
    ("key", 30), ("type", 10), ("paste", 4), ("click", 14), ("point", 10), ("drag", 4),
    ("wheel", 5), ("move", 4), ("resize", 4), ("peer", 3), ("ask", 6), ("pause", 1), ("close", 1),
]


class Action:
    """One action as drawn: its kind, what was drawn for it and how it is written."""

    def __init__(self, kind, line, **drawn):
        self.kind = kind
        self.line = line
        self.drawn = drawn


def a_size(rng):
    if rng.random() < 0.7:
        return rng.randint(40, 2000), rng.randint(30, 1600)
    return rng.choice(
        [(1, 1), (2, 2), (1, 8000), (8000, 1), (8000, 8000), (100, 30), (30, 100), (1280, 1024),
         (4000, 3000)]
    )


def draw(rng):
    """The next action, from the seed's sequence alone."""
    kind = rng.choices([k for k, _ in KINDS], [w for _, w in KINDS])[0]
    if kind == "key":
        if rng.random() < 0.4:
            combo = rng.choice(USUAL_KEYS)
        else:
            modifier, base = rng.choice(MODIFIERS), rng.choice(BASE_KEYS)
            combo = f"{modifier}+{base}" if modifier else base
        return Action(kind, f"key {combo}", combo=combo)
    if kind == "type":
        text = a_text(rng)
        return Action(kind, f"type {shown(text)}", text=text)
    if kind == "paste":
        selection = "clipboard" if rng.random() < 0.8 else "primary"
        keys = rng.choice(["ctrl+v", "ctrl+v", "shift+Insert"])
        where = (rng.random(), rng.random(), rng.random())
        text = a_paste(rng)
        how = keys if selection == "clipboard" else "a middle click"
        return Action(kind, f"paste {shown(text)} with {how}", selection=selection, keys=keys,
                      where=where, text=text)
    if kind == "click":
        where = (rng.random(), rng.random(), rng.random())
        button = rng.choices([1, 3, 2], [70, 25, 5])[0]
        count = 2 if rng.random() < 0.15 else 1
        return Action(kind, f"click {button} x{count} at {fractions(where)}", where=where,
                      button=button, count=count)
    if kind == "point":
        choice = (rng.random(), rng.random())
        button = 1 if rng.random() < 0.85 else 3
        count = 2 if rng.random() < 0.1 else 1
        return Action(kind, f"click {button} x{count} on object {fractions(choice)}",
                      choice=choice, button=button, count=count)
    if kind == "drag":
        start = (rng.random(), rng.random(), rng.random())
        end = (rng.random(), rng.random())
        button = 1 if rng.random() < 0.8 else 3
        steps = rng.randint(2, 12)
        return Action(kind, f"drag {button} from {fractions(start)} to {fractions(end)}",
                      where=start, end=end, button=button, steps=steps)
    if kind == "wheel":
        where = (rng.random(), rng.random(), rng.random())
        button = rng.choices([4, 5, 6, 7], [40, 40, 10, 10])[0]
        notches = rng.choice([1, 1, 2, 3, 5, 10, 30])
        modifier = rng.choice(["", "", "", "ctrl", "shift"])
        return Action(kind, f"wheel {button} x{notches} {modifier} at {fractions(where)}",
                      where=where, button=button, notches=notches, modifier=modifier)
    if kind == "move":
        where = (rng.random(), rng.random(), rng.random())
        return Action(kind, f"move to {fractions(where)}", where=where)
    if kind == "resize":
        which = rng.random()
        size = a_size(rng)
        whose = "the main window" if which < 0.8 else f"window {which:.2f}"
        return Action(kind, f"resize {whose} to {size[0]}x{size[1]}", which=which, size=size)
    if kind == "peer":
        selection = "CLIPBOARD" if rng.random() < 0.7 else "PRIMARY"
        target = rng.choice(TARGETS)
        return Action(kind, f"ask {selection} for {target}", selection=selection, target=target)
    if kind == "ask":
        choice = (rng.random(), rng.random())
        question = rng.choice(QUESTIONS)
        numbers = (rng.choice(OFFSETS), rng.choice(OFFSETS), rng.randint(0, 6))
        text = a_text(rng)
        return Action(kind, f"AT-SPI {question} {numbers} of object {fractions(choice)}",
                      choice=choice, question=question, numbers=numbers, text=text)
    if kind == "pause":
        # Long enough, at times, for a tooltip to show.
        seconds = rng.choice([0.05, 0.1, 0.2, 0.8])
        return Action(kind, f"pause {seconds} s", seconds=seconds)
    which = rng.random()
    return Action(kind, f"close window {which:.2f}", which=which)


def fractions(values):
    return "(" + ", ".join(f"{v:.3f}" for v in values) + ")"


# --- The X side: finding windows, XTest input, pings, selections -------------------------------


class Display:
    """The monkey's own connection to the X server."""

    def __init__(self, name, work, log):
        from Xlib import X, XK, display

        self.X, self.XK = X, XK
        self.d = display.Display(name)
        if not self.d.has_extension("XTEST"):
            raise Failure("the X server has no XTest extension")
        self.errors = []
        # A window may go between finding it and acting on it.
        self.d.set_error_handler(lambda error, request: self.errors.append(error))
        self.root = self.d.screen().root
        self.size = (self.d.screen().width_in_pixels, self.d.screen().height_in_pixels)
        self.atoms = {}
        # The program's answers to pings go to the root window.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.peer = self.root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent,
            event_mask=X.PropertyChangeMask,
        )
        self.serial = 0
        self.work, self.log = work, log
        self.offered = []
        self.offers = 0
        # The window of xclip's that took each selection.
        self.offered_by = {}
        self.read_keyboard()

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.d.intern_atom(name)
        return self.atoms[name]

    def read_keyboard(self):
        info = self.d.display.info
        first, count = info.min_keycode, info.max_keycode - info.min_keycode + 1
        self.keys = {}
        self.scratch = []
        for offset, keysyms in enumerate(self.d.get_keyboard_mapping(first, count)):
            keycode = first + offset
            if not any(keysyms):
                # Keycode 8 is where some clients look for nothing.
                if keycode > 8:
                    self.scratch.append(keycode)
                continue
            for index, keysym in enumerate(keysyms[:2]):
                if keysym and keysym not in self.keys:
                    self.keys[keysym] = (keycode, index)
        self.shift = self.keys[self.XK.string_to_keysym("Shift_L")][0]
        self.modifier_keys = {
            "shift": self.shift,
            "ctrl": self.keys[self.XK.string_to_keysym("Control_L")][0],
            "alt": self.keys[self.XK.string_to_keysym("Alt_L")][0],
        }

    # Windows.

    def property(self, window, name, kind=None):
        from Xlib import error

        try:
            reply = window.get_full_property(self.atom(name), kind or self.X.AnyPropertyType)
        except error.XError:
            return None
        return reply.value if reply else None

    def windows_of(self, pid):
        """The program's mapped top-level windows, the topmost first, each as
        (window, title, x, y, width, height) on the root window."""
        from Xlib import error

        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        for child in reversed(children):
            candidates = [child]
            owner = self.property(child, "_NET_WM_PID")
            if not owner:
                # A window manager's frame: the client is inside it.
                try:
                    candidates = child.query_tree().children
                except error.XError:
                    continue
            for window in candidates:
                owner = self.property(window, "_NET_WM_PID")
                if not owner or owner[0] != pid:
                    continue
                try:
                    if window.get_attributes().map_state != self.X.IsViewable:
                        continue
                    geometry = window.get_geometry()
                    origin = self.root.translate_coords(window, 0, 0)
                except error.XError:
                    continue
                title = self.property(window, "_NET_WM_NAME") or self.property(window, "WM_NAME")
                title = title.decode("utf-8", "replace") if isinstance(title, bytes) else ""
                found.append((window, title, origin.x, origin.y, geometry.width, geometry.height))
        return found

    # Input through XTest.

    def fake(self, kind, detail=0, x=0, y=0):
        self.d.xtest_fake_input(kind, detail, x=x, y=y)

    def keysym_of(self, name):
        keysym = self.XK.string_to_keysym(name)
        if not keysym and len(name) == 1:
            keysym = self.keysym_of_character(name)
        return keysym

    @staticmethod
    def keysym_of_character(character):
        code = ord(character)
        if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
            return code
        return 0x01000000 + code

    def key(self, combo):
        """Presses a combination such as "ctrl+shift+F10"."""
        *modifiers, name = combo.split("+")
        keycode, index = self.keys.get(self.keysym_of(name), (None, 0))
        if keycode is None:
            return
        held = [self.modifier_keys[m] for m in modifiers]
        if index == 1 and self.shift not in held:
            held.append(self.shift)
        for modifier in held:
            self.fake(self.X.KeyPress, modifier)
        self.fake(self.X.KeyPress, keycode)
        self.fake(self.X.KeyRelease, keycode)
        for modifier in reversed(held):
            self.fake(self.X.KeyRelease, modifier)
        self.d.flush()

    def type(self, text, settle):
        """Types `text` key by key. Characters the keyboard has no key for are
        put on spare keycodes first, a few at a time; `settle()` waits until the
        program has taken what was typed before the spare keys change again."""
        special = {"\n": "Return", "\t": "Tab", "\r": "Return"}
        chunk, spare = [], {}
        for character in text:
            keysym = self.keysym_of(special.get(character, character))
            if keysym not in self.keys and keysym not in spare:
                if len(spare) == len(self.scratch):
                    self.type_keys(chunk, spare)
                    settle()
                    chunk, spare = [], {}
                spare[keysym] = self.scratch[len(spare)]
            chunk.append(keysym)
        self.type_keys(chunk, spare)

    def type_keys(self, keysyms, spare):
        for keysym, keycode in spare.items():
            self.d.change_keyboard_mapping(keycode, [(keysym, keysym)])
        self.d.sync()
        for keysym in keysyms:
            if keysym in spare:
                keycode, index = spare[keysym], 0
            else:
                keycode, index = self.keys[keysym]
            if index == 1:
                self.fake(self.X.KeyPress, self.shift)
            self.fake(self.X.KeyPress, keycode)
            self.fake(self.X.KeyRelease, keycode)
            if index == 1:
                self.fake(self.X.KeyRelease, self.shift)
        self.d.flush()

    def move(self, x, y):
        self.fake(self.X.MotionNotify, x=x, y=y)
        self.d.flush()

    def click(self, x, y, button, count=1):
        self.move(x, y)
        for _ in range(count):
            self.fake(self.X.ButtonPress, button)
            self.fake(self.X.ButtonRelease, button)
        self.d.flush()

    def drag(self, start, end, button, steps):
        self.move(*start)
        self.fake(self.X.ButtonPress, button)
        self.d.flush()
        for step in range(1, steps + 1):
            time.sleep(0.01)
            self.move(
                start[0] + (end[0] - start[0]) * step // steps,
                start[1] + (end[1] - start[1]) * step // steps,
            )
        self.fake(self.X.ButtonRelease, button)
        self.d.flush()

    def wheel(self, x, y, button, notches, modifier):
        self.move(x, y)
        held = self.modifier_keys.get(modifier)
        if held:
            self.fake(self.X.KeyPress, held)
        for _ in range(notches):
            self.fake(self.X.ButtonPress, button)
            self.fake(self.X.ButtonRelease, button)
        if held:
            self.fake(self.X.KeyRelease, held)
        self.d.flush()

    # What a window manager would do.

    def resize(self, window, width, height):
        window.configure(width=width, height=height)
        self.d.flush()

    def protocol_message(self, window, *data):
        from Xlib import protocol

        event = protocol.event.ClientMessage(
            window=window,
            client_type=self.atom("WM_PROTOCOLS"),
            data=(32, list(data) + [0] * (5 - len(data))),
        )
        window.send_event(event, event_mask=0)
        self.d.flush()

    def close(self, window):
        self.protocol_message(window, self.atom("WM_DELETE_WINDOW"), self.X.CurrentTime)

    def next_event(self, match, seconds):
        """The first event that `match` accepts within `seconds`, or None;
        the others are dropped."""
        deadline = time.monotonic() + seconds
        while True:
            while self.d.pending_events():
                event = self.d.next_event()
                if match(event):
                    return event
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.d], [], [], left)

    def ping(self, window, seconds):
        """The seconds the program took to answer a _NET_WM_PING sent to
        `window`, or None without an answer within `seconds`."""
        self.serial += 1
        serial, ping = self.serial, self.atom("_NET_WM_PING")
        started = time.monotonic()
        self.protocol_message(window, ping, serial, window.id)
        answer = self.next_event(
            lambda e: (e.type & 0x7F) == self.X.ClientMessage
            and e.client_type == self.atom("WM_PROTOCOLS")
            and list(e.data[1][:2]) == [ping, serial],
            seconds,
        )
        return None if answer is None else time.monotonic() - started

    # Selections.

    def owner(self, selection):
        """The id of the window that owns `selection`, or 0."""
        owner = self.d.get_selection_owner(self.atom(selection))
        return getattr(owner, "id", owner)

    def offer(self, selection, text):
        """Puts `text` on a selection ("clipboard" or "primary") through xclip,
        which serves it, in pieces when large, until another client takes it."""
        # The xclip before leaves by itself once the new one has the selection.
        # Killed instead, it would leave Qt 6.4 waiting 5 s for an answer at the
        # next paste, as any Qt program there.
        self.offered = [process for process in self.offered if process.poll() is None]
        self.offers += 1
        path = os.path.join(self.work, f"offered-{self.offers}")
        with open(path, "w", encoding="utf-8", newline="") as offered:
            offered.write(text)
        before = self.owner(selection.upper())
        self.offered.append(subprocess.Popen(
            ["xclip", "-selection", selection, "-quiet", "-i", path],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, start_new_session=True,
        ))
        deadline = time.monotonic() + 5
        while self.owner(selection.upper()) == before and time.monotonic() < deadline:
            time.sleep(0.01)
        self.offered_by[selection.upper()] = self.owner(selection.upper())

    def request(self, selection, target, seconds):
        """Asks the owner of `selection` to convert it to `target`, as another
        client would, and reads the answer, in pieces when it comes so. Returns
        what came, or None when an answer or a piece did not come in `seconds`."""
        X = self.X
        prop = self.atom("TERVALON_MONKEY")
        self.peer.delete_property(prop)
        if target == "MULTIPLE":
            pairs = [self.atom("UTF8_STRING"), self.atom("TERVALON_MONKEY_A"),
                     self.atom("TARGETS"), self.atom("TERVALON_MONKEY_B")]
            self.peer.change_property(prop, self.atom("ATOM_PAIR"), 32, pairs)
        self.peer.convert_selection(self.atom(selection), self.atom(target), prop, X.CurrentTime)
        self.d.flush()
        notify = self.next_event(
            lambda e: (e.type & 0x7F) == X.SelectionNotify and e.requestor.id == self.peer.id,
            seconds,
        )
        if notify is None:
            return None
        if notify.property == X.NONE:
            return "refused"
        reply = self.peer.get_full_property(prop, X.AnyPropertyType)
        self.peer.delete_property(prop)
        self.d.flush()
        if reply is None:
            return "an empty answer"
        if reply.property_type != self.atom("INCR"):
            return f"{len(reply.value)} items"
        size = 0
        while True:
            piece = self.next_event(
                lambda e: (e.type & 0x7F) == X.PropertyNotify and e.atom == prop
                and e.state == X.PropertyNewValue,
                seconds,
            )
            if piece is None:
                return None
            reply = self.peer.get_full_property(prop, X.AnyPropertyType)
            self.peer.delete_property(prop)
            self.d.flush()
            if reply is None or not len(reply.value):
                return f"{size} items in pieces"
            size += len(reply.value)

    def stop_offers(self):
        for process in self.offered:
            stop(process)
        self.offered.clear()


# --- The program ------------------------------------------------------------------------------


class Program:
    """The program under test: started again after each end with status 0."""

    def __init__(self, binary, env, work):
        self.binary, self.env, self.work = binary, env, work
        self.folder = os.path.join(work, "cwd")
        os.mkdir(self.folder)
        self.starts = 0
        self.process = None

    def start(self):
        self.starts += 1
        self.stderr_path = os.path.join(self.work, f"program-{self.starts}.log")
        self.process = subprocess.Popen(
            [self.binary],
            env=self.env,
            cwd=self.folder,
            stdin=subprocess.DEVNULL,
            stdout=open(self.stderr_path, "w"),
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )

    @property
    def pid(self):
        return self.process.pid

    def status(self):
        return self.process.poll()

    def output(self):
        with open(self.stderr_path, errors="replace") as output:
            return output.read()

    def reported(self):
        """Whether a sanitizer reported something in what the program printed."""
        return bool(REPORT.search(self.output()))


class Monkey:
    def __init__(self, binary, env, work, log, seed, seconds, limit):
        import pyatspi

        self.pyatspi = pyatspi
        self.program = Program(binary, env, work)
        self.name = os.path.basename(binary)
        self.x = Display(env["DISPLAY"], work, log)
        self.rng = random.Random(seed)
        self.seed, self.seconds, self.limit = seed, seconds, limit
        self.history = collections.deque(maxlen=HISTORY)
        self.count = 0
        self.kinds = collections.Counter()
        self.titles = collections.Counter()
        self.slowest = (0.0, "")
        self.main = None
        self.atspi_errors = 0
        self.spent = collections.Counter()
        # A fault put in on purpose, to see the monkey notice it: "STOP:N" stops
        # the program after N actions, "ABRT:N" aborts it.
        injected = os.environ.get("TERVALON_MONKEY_INJECT", ":0").split(":")
        self.injected = getattr(signal, "SIG" + injected[0], None)
        self.injected_at = int(injected[1])
        every = os.environ.get("TERVALON_MONKEY_LOG")
        self.every = open(every, "w") if every else None

    # Reporting.

    def stack(self):
        """The program's main thread's stack, read with gdb where it is installed."""
        if not shutil.which("gdb") or self.program.status() is not None:
            return []
        try:
            traced = subprocess.run(
                ["gdb", "-p", str(self.program.pid), "-batch", "-ex", "thread 1", "-ex", "bt"],
                capture_output=True, text=True, timeout=60,
            ).stdout
        except subprocess.TimeoutExpired:
            return []
        frames = [line for line in traced.splitlines() if line.startswith("#")]
        return ["the program's main thread:"] + ["  " + line[:200] for line in frames[:40]]

    def fail(self, why, stack=False):
        lines = [
            why,
            f"seed {self.seed}, after {self.count} actions, start {self.program.starts} of the"
            " program; to replay: TERVALON_MONKEY_SEED="
            f"{self.seed} TERVALON_MONKEY_ACTIONS={self.count} {' '.join(sys.argv)}",
            f"the last {len(self.history)} actions:",
        ] + ["  " + line for line in self.history]
        if stack:
            lines += self.stack()
        output = self.program.output().splitlines()
        # A sanitizer's report from its first line, else the end of what was printed.
        first = next((k for k, line in enumerate(output) if REPORT.search(line)), None)
        shown_lines = output[first:first + 150] if first is not None else output[-80:]
        if shown_lines:
            lines += ["the program printed:"] + ["  " + line for line in shown_lines]
        raise Failure("\n".join(lines))

    # The program's life.

    def start(self):
        self.program.start()
        self.main = None
        self.application = None
        deadline = time.monotonic() + START_LIMIT
        while self.main is None:
            self.check_running()
            if time.monotonic() > deadline:
                self.fail(f"no window \"{MAIN_TITLE}\" within {START_LIMIT} s of the start")
            for window, title, *_ in self.x.windows_of(self.program.pid):
                if title == MAIN_TITLE:
                    self.main = window
            time.sleep(0.1)

    def check_running(self):
        """Starts the program again after an end with status 0; fails on any other end."""
        status = self.program.status()
        if status is None:
            return True
        report = self.program.reported()
        if report:
            self.fail(f"a sanitizer report, the program ended with status {status}")
        if status != 0:
            self.fail(f"the program ended with status {status}")
        self.history.append("   the program ended with status 0: started again")
        self.start()
        return False

    def answer(self, after):
        """Fails unless the program answers a ping within the limit."""
        if self.check_running():
            delay = self.x.ping(self.main, ANSWER_LIMIT)
            if delay is None:
                if not self.check_running():
                    return
                self.fail(f"the program did not answer a ping within {ANSWER_LIMIT} s", True)
            if delay > self.slowest[0]:
                self.slowest = (delay, after)

    # Targets.

    def window(self, fraction):
        """A window of the program picked by a drawn fraction: the topmost for
        half of them, any of them for the others."""
        windows = self.x.windows_of(self.program.pid)
        if not windows:
            return None
        if fraction < 0.5:
            chosen = windows[0]
        else:
            chosen = windows[min(int((fraction - 0.5) * 2 * len(windows)), len(windows) - 1)]
        self.titles[chosen[1] or "(untitled)"] += 1
        return chosen

    def point_in(self, where):
        """A point of a window, both picked by drawn fractions, kept on the screen."""
        chosen = self.window(where[0])
        if chosen is None:
            return None
        _, title, x, y, width, height = chosen
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + width, self.x.size[0]), min(y + height, self.x.size[1])
        if right <= left or bottom <= top:
            return None
        point = (left + int(where[1] * (right - left - 1)),
                 top + int(where[2] * (bottom - top - 1)))
        return point, title

    def accessible(self, choice):
        """An accessible object of a showing window of the program, picked by
        drawn fractions, or None."""
        pyatspi = self.pyatspi
        showing = pyatspi.STATE_SHOWING
        if self.application is None:
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.name == self.name:
                    self.application = application
            if self.application is None:
                return None
        self.application.clearCache()
        windows = [w for w in self.application if w is not None and w.getState().contains(showing)]
        if not windows:
            return None
        window = windows[min(int(choice[0] * len(windows)), len(windows) - 1)]
        objects = [window] + pyatspi.findAllDescendants(
            window, lambda a: a is not None and a.getState().contains(showing)
        )
        self.titles[window.name or "(untitled)"] += 1
        return objects[min(int(choice[1] * len(objects)), len(objects) - 1)]

    # Actions.

    def perform(self, action):
        """Carries out an action; returns what it met, for the log."""
        drawn = action.drawn
        kind = action.kind
        if kind == "key":
            self.x.key(drawn["combo"])
        elif kind == "type":
            self.x.type(drawn["text"], lambda: self.answer(action.line))
        elif kind == "paste":
            self.x.offer(drawn["selection"], drawn["text"])
            if drawn["selection"] == "clipboard":
                self.x.key(drawn["keys"])
            else:
                target = self.point_in(drawn["where"])
                if target:
                    self.x.click(*target[0], 2)
                    return f"in \"{target[1]}\" at {target[0]}"
        elif kind in ("click", "move", "wheel", "drag"):
            target = self.point_in(drawn["where"])
            if target is None:
                return "no window"
            point, title = target
            if kind == "click":
                self.x.click(*point, drawn["button"], drawn["count"])
            elif kind == "move":
                self.x.move(*point)
            elif kind == "wheel":
                self.x.wheel(*point, drawn["button"], drawn["notches"], drawn["modifier"])
            else:
                windows = [w for w in self.x.windows_of(self.program.pid) if w[1] == title]
                end = point
                if windows:
                    _, _, x, y, width, height = windows[0]
                    end = (
                        min(max(x + int(drawn["end"][0] * width), 0), self.x.size[0] - 1),
                        min(max(y + int(drawn["end"][1] * height), 0), self.x.size[1] - 1),
                    )
                self.x.drag(point, end, drawn["button"], drawn["steps"])
                return f"in \"{title}\" from {point} to {end}"
            return f"in \"{title}\" at {point}"
        elif kind == "point":
            return self.click_object(drawn)
        elif kind == "resize":
            if drawn["which"] < 0.8:
                window, title = self.main, MAIN_TITLE
            else:
                chosen = self.window((drawn["which"] - 0.8) * 5)
                if chosen is None:
                    return "no window"
                window, title = chosen[0], chosen[1]
            self.x.resize(window, *drawn["size"])
            return f"\"{title}\""
        elif kind == "peer":
            return self.ask_selection(drawn)
        elif kind == "ask":
            return self.ask_object(drawn)
        elif kind == "pause":
            time.sleep(drawn["seconds"])
        elif kind == "close":
            # The main window, which ends the program, for one close in ten.
            windows = self.x.windows_of(self.program.pid)
            if drawn["which"] >= 0.1:
                windows = [w for w in windows if w[0].id != self.main.id]
            if windows:
                self.x.close(windows[0][0])
                return f"\"{windows[0][1]}\""
        return ""

    def click_object(self, drawn):
        from gi.repository import GLib

        try:
            target = self.accessible(drawn["choice"])
            if target is None:
                return "no object"
            box = target.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            what = f"{target.getRoleName()} \"{target.name}\""
        except NotImplementedError:
            return "not offered by the object"
        except (GLib.GError, LookupError, AttributeError) as error:
            self.atspi_errors += 1
            return f"no answer ({type(error).__name__}: {error})"
        x, y = box.x + box.width // 2, box.y + box.height // 2
        if not (0 <= x < self.x.size[0] and 0 <= y < self.x.size[1]):
            return f"{what}, off the screen"
        self.x.click(x, y, drawn["button"], drawn["count"])
        return f"{what} at ({x}, {y})"

    def ask_selection(self, drawn):
        owner = self.x.owner(drawn["selection"])
        if not owner:
            return "no owner"
        # Any owner but the monkey's xclip is the program's clipboard window.
        # xclip is not asked: it serves one client at a time, and a large text
        # in pieces to the monkey would hold the program's own reading of the
        # clipboard (Qt waits up to 5 s for an owner's answer).
        if owner == self.x.offered_by.get(drawn["selection"]):
            return "xclip's, not asked"
        answer = self.x.request(drawn["selection"], drawn["target"], ANSWER_LIMIT)
        if answer is None and self.program.status() is None:
            self.fail(
                f"the program did not answer a request for {drawn['selection']} as"
                f" {drawn['target']} within {ANSWER_LIMIT} s",
                True,
            )
        return f"the program: {answer}"

    def ask_object(self, drawn):
        from gi.repository import GLib

        pyatspi = self.pyatspi
        first, second, small = drawn["numbers"]
        question = drawn["question"]
        try:
            target = self.accessible(drawn["choice"])
            if target is None:
                return "no object"
            what = f"{target.getRoleName()} \"{target.name}\""
            if question == "describe":
                answer = (target.description, target.getAttributes(),
                          len(target.getRelationSet()), target.getIndexInParent())
            elif question == "states":
                answer = target.getState().getStates()
            elif question == "extents":
                box = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                answer = (box.x, box.y, box.width, box.height)
            elif question == "children":
                count = target.childCount
                child = target.getChildAtIndex(first % count) if count else None
                answer = (count, child.name if child else None)
            elif question == "at-point":
                found = target.queryComponent().getAccessibleAtPoint(
                    first % 2000, second % 2000, pyatspi.DESKTOP_COORDS)
                answer = found.name if found else None
            elif question == "text":
                answer = shown(target.queryText().getText(first, second))
            elif question == "text-at":
                answer = target.queryText().getTextAtOffset(first, small)
            elif question == "character-extents":
                answer = target.queryText().getCharacterExtents(first, pyatspi.DESKTOP_COORDS)
            elif question == "range-extents":
                answer = target.queryText().getRangeExtents(first, second,
                                                            pyatspi.DESKTOP_COORDS)
            elif question == "caret":
                answer = target.queryText().setCaretOffset(first)
            elif question == "selection":
                answer = target.queryText().addSelection(first, second)
            elif question == "value":
                value = target.queryValue()
                answer = (value.currentValue, value.minimumValue, value.maximumValue)
            elif question == "actions":
                action = target.queryAction()
                answer = [action.getName(k) for k in range(action.nActions)]
            elif question == "set-text":
                answer = target.queryEditableText().setTextContents(drawn["text"])
            elif question == "insert-text":
                answer = target.queryEditableText().insertText(first, drawn["text"],
                                                               len(drawn["text"]))
            else:
                action = target.queryAction()
                if not action.nActions:
                    return f"{what}: no action"
                k = small % action.nActions
                answer = (action.getName(k), action.doAction(k))
        except NotImplementedError:
            return "not offered by the object"
        except (GLib.GError, LookupError, AttributeError) as error:
            self.atspi_errors += 1
            return f"no answer ({type(error).__name__}: {error})"
        return f"{what}: {str(answer)[:100]}"

    # The run.

    def run(self):
        print(f"monkey: seed {self.seed}, {self.seconds} s"
              + (f", at most {self.limit} actions" if self.limit else "")
              + f"; replay with TERVALON_MONKEY_SEED={self.seed}", flush=True)
        started = time.monotonic()
        self.start()
        end = started + self.seconds
        while time.monotonic() < end and (self.limit is None or self.count < self.limit):
            action = draw(self.rng)
            self.count += 1
            self.kinds[action.kind] += 1
            self.history.append(f"#{self.count} {action.line}")
            began = time.monotonic()
            if self.check_running():
                met = self.perform(action)
                if met:
                    self.history[-1] += f" -> {met}"
            if self.count == self.injected_at:
                os.kill(self.program.pid, self.injected)
                self.history.append(f"   signal {self.injected.name} sent to the program")
            self.answer(action.line)
            self.spent[action.kind] += time.monotonic() - began
            if self.every:
                print(self.history[-1], file=self.every, flush=True)
        self.finish()
        spent = time.monotonic() - started
        kinds = ", ".join(f"{kind} {count} ({self.spent[kind]:.0f} s)"
                          for kind, count in self.kinds.most_common())
        titles = ", ".join(f"\"{title}\" {count}" for title, count in self.titles.most_common())
        print(f"{self.count} actions in {spent:.0f} s ({kinds}); {self.program.starts} starts"
              f" of the program; slowest answer {self.slowest[0] * 1000:.0f} ms, after"
              f" \"{self.slowest[1]}\"; {self.atspi_errors} AT-SPI requests unanswered")
        print(f"windows met: {titles}")

    def finish(self):
        """Closes the program's windows as a window manager would, the topmost
        first, and expects an end with status 0 and no report."""
        self.history.append("   the end: Escape, then each window closed")
        for _ in range(20):
            if self.program.status() is not None:
                break
            self.x.key("Escape")
            windows = self.x.windows_of(self.program.pid)
            others = [w for w in windows if w[0].id != self.main.id]
            for window, *_ in others or windows:
                self.x.close(window)
            deadline = time.monotonic() + 1
            while self.program.status() is None and time.monotonic() < deadline:
                time.sleep(0.05)
        else:
            self.fail("the program did not end once its windows were closed")
        status = self.program.status()
        if self.program.reported():
            self.fail(f"a sanitizer report, the program ended with status {status}")
        if status != 0:
            self.fail(f"the program ended with status {status} once its windows were closed")
        written = os.listdir(self.program.folder)
        if written:
            self.fail(f"the program wrote into its working folder: {written}")
        self.x.stop_offers()


def settings():
    """The seed, the seconds and the number of actions, from the environment
    or the command line."""
    seconds = float(os.environ.get("TERVALON_MONKEY_SECONDS") or
                    (sys.argv[2] if len(sys.argv) > 2 else 150))
    seed = os.environ.get("TERVALON_MONKEY_SEED")
    seed = int(seed) if seed else int(datetime.datetime.now(datetime.timezone.utc)
                                      .strftime("%Y%m%d"))
    limit = os.environ.get("TERVALON_MONKEY_ACTIONS")
    return seed, seconds, int(limit) if limit else None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    seed, seconds, limit = settings()
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "xclip") if not shutil.which(tool)]
    if not os.access(assistive_technology.LAUNCHER, os.X_OK):
        missing.append(assistive_technology.LAUNCHER)
    for module, package in (("pyatspi", "python3-pyatspi"), ("Xlib", "python3-xlib")):
        if importlib.util.find_spec(module) is None:
            missing.append(f"{module} ({package})")
    if missing:
        print("SKIP: needs " + ", ".join(missing))
        return SKIP

    # Whatever stops the run, the helpers it started must go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    work = tempfile.mkdtemp()
    helpers = []
    monkey = None
    try:
        log = open(os.path.join(work, "helpers.log"), "w")
        display, address, runtime = assistive_technology.start_session(work, log, helpers)
        for name in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                          XDG_RUNTIME_DIR=runtime)
        assistive_technology.start_accessibility_bus(log, helpers)
        window_manager = os.environ.get("TERVALON_MONKEY_WM")
        if window_manager:
            helpers.append(subprocess.Popen(shlex.split(window_manager), stdout=log, stderr=log,
                                            start_new_session=True))
            time.sleep(1)
        # Numbers must read and show the same under each locale the tests use.
        locale = LOCALES[seed % len(LOCALES)]
        print(f"monkey: the program runs under LC_ALL={locale}")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL=locale)
        monkey = Monkey(binary, env, work, log, seed, seconds, limit)
        # A hang of the monkey itself ends the run too, with its last actions.
        signal.signal(signal.SIGALRM, lambda *_: monkey.fail("the run itself hung"))
        signal.alarm(int(seconds) + START_LIMIT * 2)
        monkey.run()
        print("PASS: the monkey found no crash, hang or sanitizer report")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        signal.alarm(0)
        if monkey:
            monkey.x.stop_offers()
            if monkey.program.process:
                if monkey.program.status() is None:
                    os.kill(monkey.program.pid, signal.SIGCONT)
                helpers.insert(0, monkey.program.process)
        for process in helpers:
            stop(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
