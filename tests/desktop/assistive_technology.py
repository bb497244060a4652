# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""Drives the real program as a screen reader would, over AT-SPI.

Starts an X server, a session bus and the accessibility bus of its own, then
the program, and talks to it only through the accessibility tree: the five
fields found by their names, Tab walking them in row order, the chart found by
its title with its one-line summary, a key on it followed by the change of its
description, a value typed into one field, the button pressed through its
action and then with Space, and the result read back from the labels.

Then it attacks, as a hostile user would: while the box "Errore di Input" is
open it presses the button and the menu entries through their actions (no
second box may open, and the program must not quit); it pastes 16 MiB into a
field through the X clipboard (xclip, xdotool), sets 4 MiB through AT-SPI and
types one character beyond the limit of 4096: each is refused whole with the
box "Testo troppo lungo", and the field keeps what it had.

Usage: assistive_technology.py <tervalon binary>
"""

import importlib.util
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MAIN_TITLE = "Tervalon (Metodo di Eulero)"
BUTTON = "CALCOLA E TRACCIA CORRENTE"
# Caption and first text of each field, in row order.
FIELDS = [
    ("V_eff (Tensione Efficace di Linea) [V]", "20000"),
    ("Frequenza (f) [Hz]", "50"),
    ("Resistenza (R) [Ohm]", "0.1"),
    ("Induttanza (L) [H]", "0.001"),
    ("Angolo di Guasto (phi_g) [gradi]", "90"),
]
TAB = 0xFF09  # X keysyms
SPACE = 0x0020
KEY_P = 0x0070
CHART = "Corrente di Corto Circuito Icc(t) (Metodo di Eulero)"
SUMMARY = "Picco: -92.25 kA a 13.95 ms"
PEAK_READOUT = "t = 13.95 ms, i = -92.25 kA"
PEAK = "Corrente di Picco Ip (kA): "
RATIO = "Rapporto X/R: "
BOXES = ("Errore di Input", "Errore di Calcolo", "Informazioni sul Software", "Testo troppo lungo")
LIMIT = 4096
MEBIBYTE = 1 << 20


class Failure(Exception):
    pass


def read_line(fd, seconds, what):
    """The first line written to `fd`, by a helper that reports how to reach it."""
    deadline = time.monotonic() + seconds
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(f"{what} did not start")
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure(f"{what} ended before it started")
        data += chunk
    return data.decode().strip()


def start_reporting(command, what, log):
    """Starts a helper that writes its address to a descriptor given on its command line."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        [part.replace("{fd}", str(write_end)) for part in command],
        pass_fds=(write_end,),
        stdout=log,
        stderr=log,
        start_new_session=True,
    )
    os.close(write_end)
    try:
        return process, read_line(read_end, 10, what)
    finally:
        os.close(read_end)


def start_session(work, log, helpers):
    """Starts an X server and a session bus of the test's own, each added to
    `helpers`, and makes a private XDG_RUNTIME_DIR in `work`. Returns the
    display (":N"), the bus address and the runtime folder."""
    # -displayfd lets the server pick a free display, so parallel runs do not
    # collide. -noreset: the accessibility bus launcher connects and leaves
    # before the program comes, and a server that resets when its last client
    # leaves refuses connections for that moment.
    xvfb, display = start_reporting(
        ["Xvfb", "-displayfd", "{fd}", "-noreset", "-screen", "0", "1280x1024x24"]
        + ["-nolisten", "tcp"],
        "Xvfb",
        log,
    )
    helpers.append(xvfb)
    bus, address = start_reporting(
        ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus-daemon", log
    )
    helpers.append(bus)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    return ":" + display, address, runtime


def start_accessibility_bus(log, helpers, env=None):
    """Starts the accessibility bus launcher on the session bus of `env` (the
    process's own environment by default), added to `helpers`."""
    helpers.append(
        subprocess.Popen(
            [LAUNCHER, "--launch-immediately"],
            env=env,
            stdout=log,
            stderr=log,
            start_new_session=True,
        )
    )


def stop(process):
    """Ends a helper and whatever it started in its own process group."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def cpu_seconds(pid):
    """User and system time of a process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_for(condition, what, seconds=10):
    """The first true value of `condition()`, asked every 0.1 s for `seconds`."""
    from gi.repository import GLib

    deadline = time.monotonic() + seconds
    while True:
        # An object can go between finding it and asking it (the splash
        # does, at 3 s); the next round finds the tree as it is then.
        try:
            value = condition()
            error = ""
        except GLib.GError as gone:
            value = None
            error = f" ({gone.message})"
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {seconds} s{error}")
        time.sleep(0.1)


def showing_window(pyatspi, binary, app_process, app_log, title, role=None):
    """The program's showing window of that title and role (any, for None), or
    None; fails once the program has ended."""
    if app_process.poll() is not None:
        raise Failure(f"the program ended early:\n{open(app_log).read()}")
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != os.path.basename(binary):
            continue
        application.clearCache()
        for window in application:
            if (
                window is not None
                and role in (None, window.getRole())
                and window.name == title
                and window.getState().contains(pyatspi.STATE_SHOWING)
            ):
                return window
    return None


def check_program(binary, pyatspi, app_process, app_log, work, log):
    from gi.repository import GLib

    desktop = pyatspi.Registry.getDesktop(0)

    # The splash holds the main window back for 3 s.
    window = wait_for(
        lambda: showing_window(
            pyatspi, binary, app_process, app_log, MAIN_TITLE, pyatspi.ROLE_FRAME
        ),
        f"no showing frame \"{MAIN_TITLE}\"",
        20,
    )

    def one(what, predicate):
        window.clearCache()
        found = pyatspi.findAllDescendants(window, predicate)
        if len(found) != 1:
            raise Failure(f"{len(found)} accessible objects for {what}")
        return found[0]

    def text_of(accessible):
        return accessible.queryText().getText(0, -1)

    fields = []
    for caption, first_text in FIELDS:
        field = one(
            f"the field \"{caption}\"",
            lambda a, caption=caption: a.name == caption
            and a.getState().contains(pyatspi.STATE_EDITABLE),
        )
        if text_of(field) != first_text:
            raise Failure(f"\"{caption}\" reads \"{text_of(field)}\", not \"{first_text}\"")
        fields.append(field)
    button = one("the button", lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if button.name != BUTTON:
        raise Failure(f"the button is named \"{button.name}\"")

    def label(prefix):
        return one(
            f"the label \"{prefix}...\"",
            lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith(prefix),
        )

    def focused():
        window.clearCache()
        names = [
            a.name
            for a in pyatspi.findAllDescendants(
                window, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED)
            )
        ]
        return names[0] if len(names) == 1 else None

    def key(keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def wait_for_peak(value, after):
        wait_for(
            lambda: label(PEAK).name == PEAK + value,
            f"after {after} the peak label still reads \"{label(PEAK).name}\", not {value}",
        )

    # Keyboard events go through the X server to the focused window, as a user's do.
    order = [caption for caption, _ in FIELDS] + [BUTTON]
    wait_for(lambda: focused() == order[0], f"the focus is on {focused()}, not the first field")
    for expected in order[1:]:
        before = focused()
        key(TAB)
        wait_for(
            lambda: focused() == expected,
            f"Tab from \"{before}\" went to \"{focused()}\", not \"{expected}\"",
            5,
        )
    print("Tab walks: " + " -> ".join(order))

    if label(PEAK).name != PEAK + "92.25" or label(RATIO).name != RATIO + "3.14":
        raise Failure(f"the first results read \"{label(PEAK).name}\", \"{label(RATIO).name}\"")

    # The chart: named by its title, described by its peak; P on it moves the
    # readout to the peak, and the program says so with a change of description.
    chart = one(f"the chart \"{CHART}\"", lambda a: a.name == CHART)
    if chart.description != SUMMARY:
        raise Failure(f"the chart is described as \"{chart.description}\", not \"{SUMMARY}\"")
    changes = []
    listener = lambda event: changes.append(event.source.name)
    pyatspi.Registry.registerEventListener(
        listener, "object:property-change:accessible-description"
    )
    if not chart.queryComponent().grabFocus():
        raise Failure("the chart refused the focus")

    def chart_focused():
        # The chart's viewport, a nameless child, shares the focus state.
        window.clearCache()
        found = pyatspi.findAllDescendants(
            window, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED) and a.name
        )
        return [a.name for a in found] == [CHART]

    wait_for(chart_focused, "the chart did not take the focus")
    key(KEY_P)
    context = GLib.MainContext.default()

    def announced():
        while context.iteration(False):
            pass
        return CHART in changes

    wait_for(announced, "after P on the chart no change of its description was announced")
    chart.clearCache()
    if chart.description != PEAK_READOUT:
        raise Failure(f"after P the chart is described as \"{chart.description}\"")
    pyatspi.Registry.deregisterEventListener(
        listener, "object:property-change:accessible-description"
    )
    print(f"chart: \"{SUMMARY}\"; after P: \"{PEAK_READOUT}\"")

    # A chart, not a filler; the readout's sample a child of it that has the
    # focus and the readout for its name, which a screen reader speaks.
    if chart.getRoleName() != "chart":
        raise Failure(f"the chart's role is \"{chart.getRoleName()}\", not \"chart\"")

    def children(parent):
        parent.clearCache()
        return [child for child in parent if child is not None]

    wait_for(
        lambda: [
            c.name for c in children(chart) if c.getState().contains(pyatspi.STATE_FOCUSED)
        ] == [PEAK_READOUT],
        "after P the readout's sample is no focused child of the chart",
    )
    # The context menu, opened from the keyboard, in the tree with its entries
    # while it is open.
    entries = ["Copia dati", "Copia immagine", "Ripristina vista"]

    def menu_entries():
        for menu in children(chart):
            if menu.getRoleName() == "popup menu":
                return [entry.name for entry in children(menu) if entry.name]
        return []

    subprocess.run(["xdotool", "key", "shift+F10"], check=True)
    wait_for(
        lambda: all(entry in menu_entries() for entry in entries),
        f"the open context menu is not in the chart's children: {menu_entries()}",
    )
    print(f"chart role \"chart\"; its open menu: {menu_entries()}")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_for(lambda: not menu_entries(), "the closed context menu is still in the tree")

    # A fault at the voltage's zero crossing, typed into the angle field.
    angle = fields[4]
    if not angle.queryComponent().grabFocus():
        raise Failure("the angle field refused the focus")
    wait_for(lambda: focused() == FIELDS[4][0], "the angle field did not take the focus")
    angle.queryEditableText().deleteText(0, angle.queryText().characterCount)
    pyatspi.Registry.generateKeyboardEvent(0, "0", pyatspi.KEY_STRING)
    wait_for(lambda: text_of(angle) == "0", f"the angle field reads \"{text_of(angle)}\"")
    if label(PEAK).name != PEAK + "92.25":
        raise Failure("typing alone updated the results")

    action = button.queryAction()
    press = [k for k in range(action.nActions) if action.getName(k) == "Press"]
    if not press:
        raise Failure("the button offers no Press action")
    action.doAction(press[0])
    wait_for_peak("119.84", "the Press action")
    if label(RATIO).name != RATIO + "3.14":
        raise Failure(f"the ratio label reads \"{label(RATIO).name}\"")
    print("after typing 0 and Press: " + label(PEAK).name)

    # No voltage, then Space on the focused button.
    voltage = fields[0]
    voltage.queryEditableText().setTextContents("0")
    if not button.queryComponent().grabFocus():
        raise Failure("the button refused the focus")
    wait_for(lambda: focused() == BUTTON, "the button did not take the focus")
    key(SPACE)
    wait_for_peak("0.00", "Space on the button")
    print("after V_eff 0 and Space: " + label(PEAK).name)

    def program():
        for application in desktop:
            if application is not None and application.name == os.path.basename(binary):
                application.clearCache()
                return application
        raise Failure("the program is gone from the accessibility tree")

    def boxes():
        """The titles of the program's boxes that are showing."""
        return sorted(
            w.name
            for w in program()
            if w is not None
            and w.name in BOXES
            and w.getState().contains(pyatspi.STATE_SHOWING)
        )

    def dismiss(title):
        box = [w for w in program() if w is not None and w.name == title][0]
        ok = pyatspi.findAllDescendants(
            box, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK"
        )
        if len(ok) != 1:
            raise Failure(f"the box \"{title}\" has {len(ok)} buttons OK")
        ok[0].queryAction().doAction(0)
        wait_for(lambda: not boxes(), f"the box \"{title}\" did not close")

    def do(accessible, action_name):
        action = accessible.queryAction()
        names = [action.getName(k) for k in range(action.nActions)]
        if action_name not in names:
            raise Failure(f"\"{accessible.name}\" offers {names}, no {action_name}")
        try:
            action.doAction(names.index(action_name))
        except GLib.GError as error:
            # An action that opens a box inside itself answers only once it is closed.
            raise Failure(f"{action_name} on \"{accessible.name}\" did not return: {error.message}")

    # Re-entry: while a box is open, the button and the menu entries must do
    # nothing, although their actions are still reachable over AT-SPI.
    resistance = fields[2]
    resistance.queryEditableText().setTextContents("0")
    do(button, "Press")
    wait_for(lambda: boxes() == ["Errore di Input"], f"the boxes showing are {boxes()}")
    menu_bar = one("the menu bar", lambda a: a.getRole() == pyatspi.ROLE_MENU_BAR)
    for entry in ("Informazioni", "Esci"):
        found = pyatspi.findAllDescendants(menu_bar, lambda a, entry=entry: a.name == entry)
        if len(found) != 1:
            raise Failure(f"{len(found)} menu entries \"{entry}\"")
        do(found[0], "Press")
    do(button, "Press")
    # A press clicks 100 ms later; give a nested box time to show.
    time.sleep(1.5)
    if app_process.poll() is not None:
        raise Failure("\"Esci\" ended the program under an open box")
    if boxes() != ["Errore di Input"]:
        raise Failure(f"under \"Errore di Input\" the boxes showing are {boxes()}")
    dismiss("Errore di Input")
    print("under an open box: button, Informazioni and Esci pressed, nothing happened")
    resistance.queryEditableText().setTextContents("0.1")

    def click_into(field, caption):
        """A click in the middle of a field, through the X server, as a user's."""
        box = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(
            ["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)]
            + ["click", "1"],
            check=True,
        )
        wait_for(lambda: focused() == caption, f"a click did not give \"{caption}\" the focus")

    def refused(what, field, before):
        wait_for(
            lambda: boxes() == ["Testo troppo lungo"],
            f"after {what} the boxes showing are {boxes()}",
            20,
        )
        text = text_of(field)
        if text != before:
            raise Failure(f"after {what} the field holds {len(text)} characters, not its own")
        dismiss("Testo troppo lungo")

    # 16 MiB through the X clipboard, pasted with the keyboard.
    pasted = os.path.join(work, "pasted")
    with open(pasted, "w") as text:
        text.write("0." + "0" * (16 * MEBIBYTE - 3) + "1")
    with open(pasted) as text:
        clip = subprocess.Popen(
            ["xclip", "-selection", "clipboard", "-quiet", "-i"],
            stdin=text,
            stdout=log,
            stderr=log,
            start_new_session=True,
        )
    try:
        time.sleep(0.5)
        click_into(voltage, FIELDS[0][0])
        before = text_of(voltage)
        busy = cpu_seconds(app_process.pid)
        subprocess.run(["xdotool", "key", "ctrl+a", "ctrl+v"], check=True)
        refused("a paste of 16 MiB", voltage, before)
        # Not asserted: timing is for the figures in docs/reliability.md.
        used = cpu_seconds(app_process.pid) - busy
        print(f"16 MiB pasted: refused, CPU {used:.2f} s until dismissed")
        busy = cpu_seconds(app_process.pid)
        time.sleep(1)
        print(f"then, the field focused: CPU {cpu_seconds(app_process.pid) - busy:.2f} s in 1 s")
    finally:
        stop(clip)

    # 4 MiB set through AT-SPI, as a screen reader's user might paste it.
    frequency = fields[1]
    frequency.queryEditableText().setTextContents("0." + "0" * (4 * MEBIBYTE - 3) + "1")
    refused("4 MiB set over AT-SPI", frequency, "50")
    print("4 MiB set over AT-SPI: refused")

    # Typing stops at the limit the same way.
    inductance = fields[3]
    full = "".join(random.choice("0123456789") for _ in range(LIMIT))
    inductance.queryEditableText().setTextContents(full)
    wait_for(lambda: text_of(inductance) == full, "a text of 4096 characters was not taken")
    click_into(inductance, FIELDS[3][0])
    subprocess.run(["xdotool", "key", "End"], check=True)
    pyatspi.Registry.generateKeyboardEvent(0, "7", pyatspi.KEY_STRING)
    refused("typing the 4097th character", inductance, full)
    print("typing beyond 4096 characters: refused")


def run_over_atspi(check, tools, seconds, passed):
    """Runs `check(binary, pyatspi, app_process, app_log, work, log)` against the
    program named on the command line, on an X server, a session bus and an
    accessibility bus of the test's own, with `tools` on the PATH besides; prints
    `passed` when it returns. Returns the exit status of the test."""
    if len(sys.argv) != 2:
        sys.exit(__import__("__main__").__doc__)
    binary = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("Xvfb", "dbus-daemon") + tools if shutil.which(tool) is None]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    if missing:
        print("SKIP: needs " + ", ".join(missing))
        return SKIP

    # Whatever stops the test, the helpers it started must go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(f"FAIL: no result within {seconds} s"))
    signal.alarm(seconds)

    work = tempfile.mkdtemp()
    helpers = []
    try:
        log = open(os.path.join(work, "helpers.log"), "w")
        display, address, runtime = start_session(work, log, helpers)
        for name in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        os.environ.update(
            DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime
        )
        start_accessibility_bus(log, helpers)

        # Qt asks the session bus whether a screen reader is on; none is, so it
        # is told to expose its tree all the same.
        app_log = os.path.join(work, "app.log")
        app = subprocess.Popen(
            [binary],
            env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C"),
            stdout=open(app_log, "w"),
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        helpers.insert(0, app)

        import pyatspi  # only now: it connects to the buses of this environment

        check(binary, pyatspi, app, app_log, work, log)
        print("PASS: " + passed)
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        log.flush()
        print(open(log.name).read())
        return 1
    finally:
        signal.alarm(0)
        for process in helpers:
            stop(process)
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_over_atspi(
        check_program, ("xclip", "xdotool"), 90, "the program was read and driven over AT-SPI"
    )


if __name__ == "__main__":
    sys.exit(main())
