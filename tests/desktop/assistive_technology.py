# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""Drives the real program as a screen reader would, over AT-SPI.

Starts an X server, a session bus and the accessibility bus of its own, then
the program, and talks to it only through the accessibility tree: the five
fields found by their names, Tab walking them in row order, a value typed into
one, the button pressed through its action and then with Space, and the
result read back from the labels.

Usage: assistive_technology.py <tervalon binary>
"""

import importlib.util
import os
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
PEAK = "Corrente di Picco Ip (kA): "
RATIO = "Rapporto X/R: "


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


def check_program(binary, pyatspi, app_process, app_log):
    from gi.repository import GLib

    def wait_for(condition, what, seconds=10):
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

    desktop = pyatspi.Registry.getDesktop(0)

    def main_window():
        if app_process.poll() is not None:
            raise Failure(f"the program ended early:\n{open(app_log).read()}")
        for application in desktop:
            if application is None or application.name != os.path.basename(binary):
                continue
            application.clearCache()
            for window in application:
                if (
                    window is not None
                    and window.getRole() == pyatspi.ROLE_FRAME
                    and window.name == MAIN_TITLE
                    and window.getState().contains(pyatspi.STATE_SHOWING)
                ):
                    return window
        return None

    # The splash holds the main window back for 3 s.
    window = wait_for(main_window, f"no showing frame \"{MAIN_TITLE}\"", 20)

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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("Xvfb", "dbus-daemon") if shutil.which(tool) is None]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    if missing:
        print("SKIP: needs " + ", ".join(missing))
        return SKIP

    # Whatever stops the test, the helpers it started must go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    signal.signal(signal.SIGALRM, lambda *_: sys.exit("FAIL: no result within 90 s"))
    signal.alarm(90)

    work = tempfile.mkdtemp()
    helpers = []
    try:
        log = open(os.path.join(work, "helpers.log"), "w")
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
        for name in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        os.environ.update(
            DISPLAY=":" + display, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime
        )
        helpers.append(
            subprocess.Popen(
                [LAUNCHER, "--launch-immediately"],
                stdout=log,
                stderr=log,
                start_new_session=True,
            )
        )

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

        check_program(binary, pyatspi, app, app_log)
        print("PASS: the program was read and driven over AT-SPI")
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


if __name__ == "__main__":
    sys.exit(main())
