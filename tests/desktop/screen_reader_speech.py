# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
"""Uses the real program with a real screen reader, Orca, and checks what it says.

Starts an X server, a session bus and the accessibility bus of its own, then
Orca with a settings file of its own and its debug log, then the program with
no switch to expose its accessibility tree: Orca's presence must be enough.
Keys go through the X server as a user's do (xdotool). Nothing is spoken
aloud: Orca is given no speech server, and writes what it would say to its
log, line by line; the test reads the lines "SPEECH OUTPUT" from there.

What is checked is a table of steps, each a key and what must be heard after
it: Tab through the fields, each field's whole value heard as it takes the
focus; a value typed into each field, then End, Ctrl+Left and Ctrl+Right in
it, each answered; the button pressed with Space, the new peak and X/R heard
while the focus stays on it; error boxes dismissed, and the focus heard
landing in the field each box names, its text selected; on the chart the
readout walked, its ends and the crests' heard, a zoom and a pan with the times
shown, a pin and an overlay with what the chart shows then, its menu opened
from the keyboard with the state of its checkable entries; the IEC box read
again line by line; an unstable run heard with the note on its step; the
dialog "Dati di rete", each field and box heard by its caption with its whole
value, a refused value, the derived values, the table of fault points by row
and cell, and "Applica" heard; the user's guide opened with F1, its headings
reached with Ctrl+Down and Ctrl+Up and from its index, its lines read as the
caret moves, and Esc back where F1 was pressed;
"Studio del metodo numerico", its fields, a new step and a refusal heard at
once, its note read line by line and its first figure read like the main
chart, and Esc back on the chart; "Rinomina curva", its field heard by its
caption, a name too long refused, and the name given announced and heard in
the chart's legend; R and Ctrl+C heard copying the report and the data. A
check of another part of the window is one more row of steps(): a key, and
the patterns of the lines it must make Orca say.

Usage: screen_reader_speech.py <tervalon binary>
"""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import assistive_technology
from assistive_technology import (
    BUTTON,
    LAUNCHER,
    SKIP,
    Failure,
    start_accessibility_bus,
    start_session,
    stop,
)

# The fields' captions in row order, and the texts they start with.
FIELDS = [caption for caption, _ in assistive_technology.FIELDS]
DEFAULTS = [text for _, text in assistive_technology.FIELDS]


def field_focused(caption, value):
    """What Orca says as a field takes the focus: its caption, then its whole value."""
    return [
        rf"{re.escape(caption)} text\.",
        rf"{re.escape(value)}( selected)?\.",
    ]


def results(peak, ratio):
    said = f"Corrente di Picco Ip (kA): {peak}, Rapporto X/R: {ratio}."
    return [rf"notification {re.escape(said)}"]


def word(text):
    return [re.escape(text)]


def moves(start, end):
    """Tab or Shift+Tab from the field `start` to the field `end` (the button after
    the last field), hearing where the focus lands."""
    rows = []
    step = 1 if end > start else -1
    for at in range(start + step, end + step, step):
        key = "Tab" if step > 0 else "shift+Tab"
        if at == len(FIELDS):
            rows.append((f"{key} to the button", key, [rf"{BUTTON} push button\."]))
        else:
            rows.append((f"{key} to {FIELDS[at]}", key, [rf"{re.escape(FIELDS[at])} text\."]))
    return rows


def steps():
    """(what, key, lines heard after it in this order, as regular expressions)
    and, in a fourth place, lines that must not be heard after it.

    A key is an xdotool key name; "type:TEXT" types TEXT. None as the key: what
    is heard with no key, as the program starts."""
    rows = [("start", None, field_focused(FIELDS[0], DEFAULTS[0]))]
    # Each field's whole value as Tab brings the focus to it.
    for caption, value in zip(FIELDS[1:], DEFAULTS[1:]):
        rows.append((f"Tab to {caption}", "Tab", field_focused(caption, value)))
    rows += moves(len(FIELDS) - 1, len(FIELDS))
    rows += moves(len(FIELDS), 0)

    # A value typed over the selected one in each field; then the keys that
    # walk it by words. Ctrl+Left from the end goes back over the last word
    # (the line edit stops after a decimal point), Ctrl+Right over it again.
    typed = [("20000", "20000"), ("50", "50"), ("0.1", "1"), ("0.001", "001"), ("0", "0")]
    for index, (caption, (value, last_word)) in enumerate(zip(FIELDS, typed)):
        rows += moves(index - 1, index) if index > 0 else []
        rows.append((f"type {value} into {caption}", f"type:{value}", []))
        rows.append((f"End in {caption}", "End", []))
        rows.append((f"Ctrl+Left in {caption}", "ctrl+Left", word(last_word)))
        rows.append((f"Ctrl+Right in {caption}", "ctrl+Right", word(last_word)))
    rows += moves(len(FIELDS) - 1, len(FIELDS))

    # The new results, heard with the focus kept on the button: pressed twice,
    # the same results are heard twice.
    rows.append(("Space on the button", "space", results("119.84", "3.14")))
    rows.append(("Space on the button again", "space", results("119.84", "3.14")))

    # Error boxes: each dismissed with Return on its button OK, and the focus
    # heard in the field the message names, its text selected.
    model = r"R e L devono essere maggiori di zero\."
    reading = r"Si è verificato un errore: .*Frequenza \(f\) \[Hz\].*"
    boxes = [
        (2, "0", "Errore di Input", model, "0.1"),
        (3, "0", "Errore di Input", model, "0.001"),
        (1, "x", "Errore di Calcolo", reading, "50"),
    ]
    at = len(FIELDS)  # the button; the fields before it by their index
    for index, text, title, message, repair in boxes:
        rows += moves(at, index)
        rows.append((f"type {text} into {FIELDS[index]}", f"type:{text}", []))
        rows += moves(index, len(FIELDS))
        heard = [rf"alert {title}\.", message]
        rows.append((f"Space with {text} in {FIELDS[index]}", "space", heard))
        rows.append(
            (
                f"Return on OK of \"{title}\"",
                "Return",
                [rf"{re.escape(FIELDS[index])} text\.", rf"{re.escape(text)} selected\."],
            )
        )
        # Typed over the selection, the value is right again for the next box.
        rows.append((f"type {repair} back into {FIELDS[index]}", f"type:{repair}", []))
        at = index
    rows += chart_rows(at)
    rows += changes_on_the_chart_rows()
    rows += iec_box_rows()
    rows += guide_rows()
    rows += study_rows()
    rows += rename_rows()
    rows += unstable_run_rows()
    rows += dialog_rows()
    return rows


def notification(text):
    """What Orca says of a text the program announces, which ends with a full
    stop: one of the text's, or Orca's own after a text without one."""
    return [rf"notification {re.escape(text)}"]


# The chart, as Orca names it: its title.
CHART = re.escape("Corrente di Corto Circuito Icc(t) (Metodo di Eulero)")
# A step of the readout as Orca speaks it.
READOUT = r"t = -?\d+\.\d+ ms, i = -?\d+\.\d+(×10\^-?\d+)? kA"


def chart_rows(at):
    """From the field `at` to the chart, past the button and the two results;
    then the readout walked with the keys, each step heard."""
    rows = moves(at, len(FIELDS))
    rows.append(("Tab to the peak", "Tab", [r"Corrente di Picco Ip \(kA\): 119\.84.*"]))
    rows.append(("Tab to X/R", "Tab", [r"Rapporto X/R: 3\.14.*"]))
    rows.append(("Tab to the chart", "Tab", [rf"{CHART}.*"]))
    # The last run computed is the fault at the zero crossing: its peak of
    # 119.84 kA at 8.65 ms, the first sample at 0 ms.
    rows.append(("Right on the chart", "Right", [r"t = 0\.00 ms, i = 0\.00 kA.*"]))
    rows.append(("Right again", "Right", [r"t = 0\.05 ms, i = -?\d+\.\d+ kA.*"]))
    rows.append(("P on the chart", "P", [r"t = 8\.65 ms, i = 119\.84 kA.*"]))
    rows.append(("Right after P", "Right", [r"t = 8\.70 ms, i = 119\.8\d* kA.*"]))
    rows.append(("Page Down", "Next", [rf"{READOUT}.*"]))
    rows.append(("Home", "Home", [r"t = 0\.00 ms, i = 0\.00 kA.*"]))
    rows.append(("End", "End", [r"t = 99\.95 ms, .*"]))
    # The readout gone, the focus back on the chart.
    rows.append(("Escape", "Escape", [rf"{CHART}.*"]))
    return rows


def changes_on_the_chart_rows():
    """On the chart, the readout hidden: a key at an end of the readout or of
    the crests heard; a zoom, a pan and the fitted view heard with the times
    shown; a pin with what the chart shows then; the context menu opened from
    the keyboard at its first entry, its checkable entries heard with their
    state, an overlay and the IEC reference lines switched from it, and their
    states heard again."""
    shown = "; nel grafico: corrente di Eulero, 1 curva fissata"
    rows = [
        ("Home to the start", "Home", [r"t = 0\.00 ms, i = 0\.00 kA.*"]),
        ("Home at the start", "Home", notification("Inizio della curva.")),
        ("Ctrl+Left before the first crest", "ctrl+Left",
         notification("Nessuna cresta più indietro.")),
        ("End to the end", "End", [r"t = 99\.95 ms, .*"]),
        ("End at the end", "End", notification("Fine della curva.")),
        ("Ctrl+Right past the last crest", "ctrl+Right",
         notification("Nessuna cresta più avanti.")),
        ("Escape from the readout", "Escape", [rf"{CHART}.*"]),
        # The x axis runs from 0 to 100 ms: + keeps 80 % of it around the middle.
        ("+ on the chart", "plus", notification("Vista da 10.00 a 90.00 ms.")),
        ("Shift+Right in the zoomed view", "shift+Right",
         notification("Vista da 18.00 a 98.00 ms.")),
        ("0 on the chart", "0", notification("Vista intera, da 0.00 a 99.95 ms.")),
        ("F on the chart", "f", notification("Curva fissata" + shown + ".")),
        ("Shift+F10 on the chart", "shift+F10", [r"Copia dati\."]),
        ("Down to Copia immagine", "Down", [r"Copia immagine\."]),
        ("Down past Ripristina vista, off", "Down", [r"Fissa per il confronto\."]),
        ("Down to Togli le curve fissate", "Down", [r"Togli le curve fissate\."]),
        ("Down to Rinomina curva", "Down", [r"Rinomina curva\.\.\..*"]),
        ("Down to Soluzione esatta", "Down", [r"Soluzione esatta check box not checked\."]),
        ("Down to Componenti", "Down", [r"Componenti check box not checked\."]),
        ("Down to the IEC reference lines", "Down",
         [r"Linee di riferimento IEC check box not checked\."]),
        ("Up to Componenti", "Up", [r"Componenti check box not checked\."]),
        ("Up to Soluzione esatta", "Up", [r"Soluzione esatta check box not checked\."]),
        ("Return on Soluzione esatta", "Return",
         notification("Soluzione esatta mostrata" + shown + ", soluzione esatta.")),
        ("Shift+F10 again", "shift+F10", [r"Copia dati\."]),
    ]
    rows += [(f"Down in the menu, {k + 2}", "Down", []) for k in range(4)]
    rows.append(("Down to Soluzione esatta, on", "Down", [r"Soluzione esatta check box checked\."]))
    rows.append(("Down to Componenti, off", "Down", [r"Componenti check box not checked\."]))
    rows.append(("Down to the IEC reference lines, off", "Down",
                 [r"Linee di riferimento IEC check box not checked\."]))
    rows.append(("Return on the IEC reference lines", "Return",
                 notification("Linee di riferimento IEC mostrate" + shown
                              + ", soluzione esatta, linee di riferimento IEC.")))
    rows.append(("Shift+F10 once more", "shift+F10", [r"Copia dati\."]))
    rows += [(f"Down in the menu again, {k + 2}", "Down", []) for k in range(6)]
    rows.append(("Down to the IEC reference lines, on", "Down",
                 [r"Linee di riferimento IEC check box checked\."]))
    rows.append(("Escape from the menu", "Escape", [rf"{CHART}.*"]))
    return rows


def iec_box_rows():
    """I on the chart opens the IEC box with the caret at the start of its text:
    its first line heard, then each line as the caret moves, OK after Tab, the
    text again after Shift+Tab; Return closes it, back on the chart."""
    opened = [
        r"Confronto con la IEC 60909 dialog\.",
        r"Testo del confronto read only text\.",
        re.escape("Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 0.1 Ω, L = 0.001 H,"
                  " phi_g = 0°"),
    ]
    impedance = re.escape("Impedenza del ramo |Z| = √(R² + X²): 0.3297 Ω")
    return [
        ("I on the chart", "i", opened),
        ("Down to the blank line", "Down", [r"blank"]),
        ("Down to the impedance", "Down", [impedance]),
        ("Down to the time constant", "Down", [re.escape("Costante di tempo L/R: 10.00 ms")]),
        ("Up to the impedance again", "Up", [impedance]),
        ("Tab to OK", "Tab", [r"OK push button\."]),
        ("Shift+Tab to the text", "shift+Tab",
         [r"Testo del confronto read only text\.", impedance + r"\.?"]),
        ("Return in the text", "Return", [rf"{CHART}.*"]),
    ]


def unstable_run_rows():
    """From the chart back to R, 100 ohm typed, and the button pressed: the
    results heard with the note on the unstable step at their end."""
    rows = [
        ("Shift+Tab to X/R", "shift+Tab", [r"Rapporto X/R: 3\.14.*"]),
        ("Shift+Tab to the peak", "shift+Tab", [r"Corrente di Picco Ip \(kA\): 119\.84.*"]),
        ("Shift+Tab to the button", "shift+Tab", [rf"{BUTTON} push button\."]),
    ]
    rows += moves(len(FIELDS), 2)
    rows.append(("type 100 into R", "type:100", []))
    rows += moves(2, len(FIELDS))
    heard = ("Corrente di Picco Ip (kA): nan, Rapporto X/R: 0.00, R·dt/L = 5.000 ≥ 2: passo"
             " instabile, risultati non attendibili")
    rows.append(("Space with R 100", "space", notification(heard + ".")))
    return rows


def dialog_rows():
    """"Dati di rete" opened with Ctrl+D: each field heard by its caption with
    its whole value, a word in a typed value answered, a unit, the row of the
    standard's voltage factors, the factors it gives, c_Q and the network's
    datum by their captions with their values; a value that is no number heard
    as the field's description when the focus comes back to it, and what
    "Applica" says of it; the values derived from the study, each a label the
    focus reaches; the table of fault points read by row and by cell; "Applica"
    heard in the main window."""
    rows = [
        (
            "Ctrl+D",
            "ctrl+d",
            [r"Dati di rete dialog.*", re.escape("Tensione nominale U_n [kV] text.")],
        )
    ]
    # The word query that never returned in the dialog's fields.
    rows.append(("type 0.4 into U_n", "type:0.4", []))
    rows.append(("End in U_n", "End", []))
    rows.append(("Ctrl+Left in U_n", "ctrl+Left", word("4")))
    rows.append(("Ctrl+Right in U_n", "ctrl+Right", word("4")))
    unit = "Unità di Tensione nominale U_n: kV combo box."
    rows.append(("Tab to U_n's unit", "Tab", [re.escape(unit)]))
    factors = "Fattori di tensione (IEC 60909-0): BT con tolleranza +6 % combo box."
    rows.append(("Tab to the voltage factors", "Tab", [re.escape(factors)]))
    # The factors of a row of the standard's table are shown, not typed.
    rows.append(("Tab to c_max", "Tab", read_only_field("Fattore di tensione c_max", "1.05")))
    rows.append(("Tab to c_min", "Tab", read_only_field("Fattore di tensione c_min", "0.95")))
    rows.append(("Tab to f", "Tab", field_focused("Frequenza f [Hz]", "50")))
    rows.append(("Tab to U_nQ", "Tab", [re.escape("Tensione nominale U_nQ [kV] text.")]))
    rows.append(("type 0.4 into U_nQ", "type:0.4", []))
    rows.append(("Tab to U_nQ's unit", "Tab", []))
    rows.append(
        ("Tab to c_Q", "Tab", [r"Fattore di tensione c_Q editable combo box\.", r"1\.10\."])
    )
    datum = "Dato della rete a monte: Potenza di cortocircuito S''kQ [MVA] combo box."
    rows.append(("Tab to the network's datum", "Tab", [re.escape(datum)]))
    power = "Potenza di cortocircuito S''kQ [MVA]"
    rows.append(("Tab to S''kQ", "Tab", [re.escape(f"{power} text.")]))
    rows.append(("type x into S''kQ", "type:x", []))
    least = "Valore minimo S''kQmin [MVA], se diverso text."
    rows.append(("Tab to S''kQmin", "Tab", [re.escape(least)]))
    # The value typed shows between marks that keep its direction whatever it holds.
    refused = f"il campo «{power}» contiene «\u2068x\u2069», che non è un numero."
    rows.append(("Shift+Tab back to S''kQ", "shift+Tab",
                 field_focused(power, "x") + [re.escape(refused)]))
    rows.append(("Return on the refused value", "Return", notification(refused)))
    # The study now fills the table: the reader stays in the field.
    rows.append(("type 500 into S''kQ", "type:500", [], [r".*table.*", r"Punto di .*"]))
    rows.append(("Tab to S''kQmin again", "Tab", [re.escape(least)]))
    ratio = "Rapporto della rete a monte: Rapporto X_Q/R_Q combo box."
    rows.append(("Tab to the ratio's datum", "Tab", [re.escape(ratio)]))
    rows.append(("Tab to X_Q/R_Q", "Tab", field_focused("Rapporto X_Q/R_Q", "10")))
    rows.append(("Tab to the transformer", "Tab", [r"Trasformatore check box not checked\."]))
    rows += [(f"Tab over the sections' units, {k + 1}", "Tab", []) for k in range(3)]
    rows.append(("Tab to Aggiungi sezione", "Tab", [r"Aggiungi sezione push button\."]))
    rows.append(("Tab to T_k", "Tab", field_focused("Durata del guasto T_k, per I_th [s]", "1")))
    rows.append(("Tab to T_k's unit", "Tab", []))
    rows.append(("Tab to t_min", "Tab",
                 field_focused("Ritardo minimo t_min, per i_DC [s]", "0.02")))
    rows.append(("Tab to t_min's unit", "Tab", []))
    rows.append(("Tab to the impedances", "Tab",
                 [re.escape("Impedenze riferite alla tensione del guasto."),
                  r"table with 1 row 2 columns\."]))
    derived = [
        "Nessun trasformatore",
        "Punto di connessione Q, caso massimo",
        "V_eff = c·U_n/√3 = 242.49 V",
        "R = 3.5025e-05 Ohm",
        "L = X/(2π·f) = 1.1149e-06 H",
        "I''k = c·U_n/(√3·|Z|) = 688.88 kA",
    ]
    rows += [(f"Tab to \"{label}\"", "Tab", [re.escape(f"{label} label.")]) for label in derived]
    rows.append(("Tab to the fault points", "Tab",
                 [re.escape("Punti di guasto, caso massimo e minimo."),
                  r"table with 2 rows 15 columns\."]))
    # Up and Down read a row, Left and Right a cell after its column's header.
    rows.append(("Down in the table", "Down",
                 [r"Punto di connessione Q\.", r"minimo\.", r"0\.95\."]))
    rows.append(("Right in the table", "Right", [r"Caso column header minimo\."]))
    rows.append(("Right again in the table", "Right", [r"c column header 0\.95\."]))
    rows.append(("Up in the table", "Up",
                 [r"Punto di connessione Q\.", r"massimo\.", r"1\.05\."]))
    rows.append(("Home in the table", "Home",
                 [r"Punto di guasto column header Punto di connessione Q\."]))
    rows.append(("Tab to Copia caso", "Tab", [r"Copia caso push button\."]))
    rows.append(("Tab to Incolla caso", "Tab", [r"Incolla caso push button\."]))
    rows.append(("Tab to Applica", "Tab", [r"Applica push button\."]))
    rows.append(("Space on Applica", "space",
                 notification("campi aggiornati; premere CALCOLA E TRACCIA CORRENTE.")))
    return rows


def read_only_field(caption, value):
    """A field that shows a value it does not take: its caption, then its value."""
    return [rf"{re.escape(caption)} read only text\.", rf"{re.escape(value)}( selected)?\."]


STUDY = re.escape("Studio del metodo numerico")
STUDY_CHART = re.escape("Corrente i(t): soluzione esatta e metodi numerici")


def study_rows():
    """"Studio del metodo numerico" opened with M on the chart of the last run
    (the fault at the zero crossing): each field heard by its caption with its
    value, a new r heard at once with the step it gives, a refused r with the
    reason, the boxes of the methods, the note read again line by line with
    the arrows, and the first figure read like the main chart; Escape closes
    the window."""
    rows = [
        (
            "M on the chart",
            "m",
            [rf"{STUDY}.*", re.escape("Passo dt [ms] text."), r"0\.05( selected)?\."],
        )
    ]
    rows.append(("Tab to r", "Tab", field_focused("Rapporto r = R·dt/L", "0.005000")))
    rows.append(("type 1.25 into r", "type:1.25", []))
    rows.append(
        ("Return in r", "Return", notification("Passo dt = 12.50 ms, r = R·dt/L = 1.250."))
    )
    rows.append(("End in r", "End", []))
    rows.append(("Ctrl+Left in r", "ctrl+Left", word("25")))
    rows.append(("Ctrl+A in r", "ctrl+a", []))
    rows.append(("type 5 into r", "type:5", []))
    rows.append(
        (
            "Return with r 5",
            "Return",
            notification("R·dt/L deve essere un numero finito da 1e-15 a 3."),
        )
    )
    rows.append(("Ctrl+A in r again", "ctrl+a", []))
    rows.append(("type 1.25 back into r", "type:1.25", []))
    rows.append(
        ("Return with r 1.25", "Return", notification("Passo dt = 12.50 ms, r = R·dt/L = 1.250."))
    )
    rows.append(("Tab to the span", "Tab", field_focused("Intervallo [ms]", "100")))
    rows.append(("Tab to explicit Euler", "Tab", [r"Eulero esplicito check box.*"]))
    rows.append(("Tab to implicit Euler", "Tab", [r"Eulero implicito check box.*"]))
    rows.append(("Tab to the trapezoidal rule", "Tab", [r"Regola dei trapezi check box.*"]))
    # The note, line by line as it is wrapped: its first sentence takes two.
    rows.append(
        ("Tab to the note", "Tab", [r"Nota sul passo read only text\.", r"Passo dt = 12\.50 ms.*"])
    )
    rows.append(("Down in the note", "Down", [r"1\.250\."]))
    rows.append(("Down again in the note", "Down", [r"Eulero esplicito: il fattore .*"]))
    rows.append(("Up in the note", "Up", [r"1\.250\."]))
    rows.append(("Tab to the first figure", "Tab", [rf"{STUDY_CHART}.*"]))
    rows.append(("Right on the figure", "Right", [r"t = 0\.00 ms, i = 0\.00 kA.*"]))
    rows.append(("Right again on the figure", "Right", [r"t = 12\.50 ms, i = -?\d+\.\d+ kA.*"]))
    rows.append(("Escape on the figure", "Escape", [rf"{STUDY_CHART}.*"]))
    # Escape again closes the window, and the main window's chart has the focus back.
    rows.append(("Escape in the study", "Escape", [rf"{CHART}.*"]))
    return rows


GUIDE_OPENS = [r"Guida di Tervalon\.", r"Testo della guida read only text\."]


def guide_rows():
    """From the chart, F1 opens the guide with the caret at its title; the
    headings reached by the keys and from the index, each heard; Esc back on
    the chart."""
    return [
        ("F1 on the chart", "F1", GUIDE_OPENS + [r"Guida all'uso di Tervalon\."]),
        ("Ctrl+Down in the guide", "ctrl+Down", [r"notification Il modello\."]),
        ("Down in the guide", "Down", [r"La rete guasta è rappresentata .*"]),
        ("Ctrl+Down again", "ctrl+Down", [r"notification I campi e i risultati\."]),
        ("Ctrl+Up back", "ctrl+Up", [r"notification Il modello\."]),
        ("F6 to the index", "F6", [r"Indice tree\.?", r"Il modello expanded\."]),
        ("Down in the index", "Down", [r"I campi e i risultati expanded\."]),
        ("Return in the index", "Return",
         [r"Testo della guida read only text\.", r"I campi e i risultati\."]),
        ("Escape from the guide", "Escape", [r"Tervalon \(Metodo di Eulero\) frame\.", rf"{CHART}.*"]),
    ]


def rename_rows():
    """On the chart: a run pinned with F, "Rinomina curva" opened with N, its
    field heard by its caption, a name too long heard refused, a name typed and
    taken with Return, the chart heard again with the name in its legend and
    the new name announced; then R and Ctrl+C, the report and the data
    copied, heard."""
    shown = ("; nel grafico: corrente di Eulero, 2 curve fissate, soluzione esatta,"
             " linee di riferimento IEC.")
    return [
        ("F on the chart", "f", notification("Curva fissata" + shown)),
        ("N on the chart", "n", [r"Rinomina curva dialog.*", re.escape("Nome: text.")]),
        ("type a name too long", "type:" + "x" * 41,
         notification("Il nome ha 41 caratteri: ne può avere al più 40.")),
        ("Ctrl+A in the name", "ctrl+a", []),
        ("type a name", "type:Quadro <b>BT</b>", []),
        # The new name is said before the main window is active again.
        ("Return", "Return",
         notification("Curva rinominata «Quadro <b>BT</b>»" + shown)
         + [rf"{CHART}.*", r".*Legenda: .*Quadro <b>BT</b>; Corrente Totale.*"]),
        ("R on the chart", "r", notification("Relazione copiata negli appunti.")),
        ("Ctrl+C on the chart", "ctrl+c", notification("Dati copiati negli appunti.")),
    ]


SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(?:\{.*\}|None)?$")


class Speech:
    """What Orca said, read from its debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self.position = 0
        self.partial = ""
        self.heard = []
        self.skipped = []

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.position)
            data = log.read()
            self.position = log.tell()
        lines = (self.partial + data).split("\n")
        self.partial = lines.pop()
        for line in lines:
            match = SPOKEN.search(line)
            if match:
                self.heard.append(match.group(1))

    def expect(self, patterns, what, seconds):
        """Waits until lines matching `patterns` are heard in order, and returns
        them; drops what came before each of them."""
        deadline = time.monotonic() + seconds
        matched = []
        for pattern in patterns:
            compiled = re.compile(pattern)
            while True:
                self.poll()
                while self.heard and not compiled.fullmatch(self.heard[0]):
                    self.skipped.append(self.heard.pop(0))
                if self.heard:
                    matched.append(self.heard.pop(0))
                    break
                if time.monotonic() > deadline:
                    raise Failure(
                        f"after {what}: \"{pattern}\" not heard within {seconds} s; heard "
                        + (" | ".join(self.skipped[-8:]) or "nothing")
                    )
                time.sleep(0.05)
        return matched

    def quiet(self, seconds=0.3, longest=5):
        """Waits until Orca has written nothing for `seconds`: it logs every event
        it handles, so it has caught up with the keys so far. A key pressed while
        it still handles the events of the last one is taken for their cause."""
        deadline = time.monotonic() + longest
        size = -1
        while time.monotonic() < deadline:
            now = os.path.getsize(self.path) if os.path.exists(self.path) else 0
            if now == size:
                return
            size = now
            time.sleep(seconds)

    def refuse(self, patterns, what):
        """Waits until Orca is quiet, and fails if it said a line that matches
        one of `patterns` since the last line expected."""
        self.quiet()
        self.poll()
        for line in self.heard:
            for pattern in patterns:
                if re.fullmatch(pattern, line):
                    raise Failure(f"after {what}: \"{line}\" heard")

    def forget(self):
        self.poll()
        self.skipped += self.heard
        self.heard.clear()


# Typed as keys of the server's own keyboard map: "xdotool type" maps spare
# key codes to the characters it types, and Orca takes them for other keys.
KEY_NAMES = {
    ".": "period",
    "-": "minus",
    "+": "plus",
    " ": "space",
    "<": "less",
    ">": "greater",
    "/": "slash",
}


def press(key):
    if key.startswith("type:"):
        keys = [KEY_NAMES.get(character, character) for character in key[len("type:"):]]
        command = ["key", "--delay", "30"] + keys
    elif "+" in key:
        # The modifier held a while, as a hand holds it: Orca tells Ctrl+Right
        # from Right by the last key it has seen when the caret's move reaches it.
        modifier, key = key.split("+")
        command = ["keydown", modifier, "key", key, "sleep", "0.3", "keyup", modifier]
    else:
        command = ["key", key]
    subprocess.run(["xdotool"] + command, check=True, timeout=10)


def settings_files(prefs):
    os.makedirs(prefs)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
        # No sounds, braille or tutorial hints; keys not echoed, so that each
        # key is followed only by what the program made Orca say.
        settings.write(
            '{"general": {"enableSound": false, "enableBraille": false,'
            ' "enableTutorialMessages": false, "enableKeyEcho": false,'
            ' "enableEchoByWord": false, "enableEchoBySentence": false},'
            ' "pronunciations": {}, "keybindings": {},'
            ' "profiles": {"default": {"profile": ["Default", "default"]}}}\n'
        )
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
        # Orca's log is buffered; the test reads it as it grows.
        customizations.write(
            "import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n"
        )


def other_orca():
    """Whether an Orca of this user runs: a second one refuses to start."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True)
    return found.returncode == 0


def take_turn(seconds):
    """Waits, up to `seconds`, until no other run of this test and no other Orca
    of this user runs; returns the lock that keeps other runs waiting, or None."""
    lock = open(os.path.join(tempfile.gettempdir(), f"tervalon-orca-{os.getuid()}.lock"), "w")
    deadline = time.monotonic() + seconds
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            if not other_orca():
                return lock
            fcntl.flock(lock, fcntl.LOCK_UN)
        except BlockingIOError:
            pass
        if time.monotonic() > deadline:
            lock.close()
            return None
        time.sleep(0.5)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "xdotool") if shutil.which(tool) is None]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    if not os.access("/usr/bin/orca", os.X_OK):
        missing.append("orca")
    if missing:
        print("SKIP: needs " + ", ".join(missing))
        return SKIP

    turn = take_turn(60)
    if turn is None:
        print("SKIP: another Orca of this user kept running for 60 s")
        return SKIP

    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    signal.signal(signal.SIGALRM, lambda *_: sys.exit("FAIL: no result within 300 s"))
    signal.alarm(300)

    work = tempfile.mkdtemp()
    helpers = []
    started = time.monotonic()
    try:
        log = open(os.path.join(work, "helpers.log"), "w")
        display, address, runtime = start_session(work, log, helpers)
        home = os.path.join(work, "home")
        os.mkdir(home)
        env = {
            name: value
            for name, value in os.environ.items()
            if name not in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        }
        env.update(
            DISPLAY=display,
            DBUS_SESSION_BUS_ADDRESS=address,
            XDG_RUNTIME_DIR=runtime,
            HOME=home,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            LC_ALL="C",
        )
        os.environ.update(DISPLAY=env["DISPLAY"])
        start_accessibility_bus(log, helpers, env)

        prefs = os.path.join(work, "orca")
        settings_files(prefs)
        speech_log = os.path.join(work, "orca-debug.log")
        # The speech client's command to start a speech server fails: Orca goes
        # on without one, and only logs what it would say.
        orca = subprocess.Popen(
            ["/usr/bin/orca", "--user-prefs", prefs, "--debug-file", speech_log],
            env=dict(env, SPEECHD_CMD="/bin/false"),
            stdout=log, stderr=log, start_new_session=True,
        )
        helpers.append(orca)
        speech = Speech(speech_log)
        speech.expect([r"Screen reader on\."], "starting Orca", 30)
        print(f"Orca up after {time.monotonic() - started:.1f} s")

        app_log = os.path.join(work, "app.log")
        app = subprocess.Popen(
            [binary], env=env, stdout=open(app_log, "w"), stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        helpers.insert(0, app)

        for what, key, heard, *unheard in steps():
            if app.poll() is not None:
                raise Failure(f"the program ended before {what}:\n{open(app_log).read()}")
            if key is not None:
                speech.quiet()
                speech.forget()
                press(key)
            if heard:
                said = speech.expect(heard, what, 20 if key is None else 10)
                print(f"{what}: \"" + "\" \"".join(said) + "\"")
            if unheard:
                speech.refuse(unheard[0], what)
        print(f"PASS: Orca said what the user needs to hear ({time.monotonic() - started:.1f} s)")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        log.flush()
        print(open(log.name).read()[-4000:])
        # Orca's whole log, for a look at what it did, where the caller asks for it.
        keep = os.environ.get("TERVALON_KEEP_ORCA_LOG")
        if keep:
            shutil.copy(os.path.join(work, "orca-debug.log"), keep)
        return 1
    finally:
        signal.alarm(0)
        for process in helpers:
            stop(process)
        shutil.rmtree(work, ignore_errors=True)
        turn.close()


if __name__ == "__main__":
    sys.exit(main())
