#!/usr/bin/env python3
"""Where the keyboard goes, in the real program under Xvfb and openbox.

Quick taps (press and release at once, as a touchpad gives them) on the basic
tags palette and on the table palette, each followed at once by typing: every
key reaches the page, in order, and the palettes stay above the main window,
move when dragged and keep their places. A click in the help window leaves
the keyboard there: what is typed next never reaches the page, and Esc closes
help. The box that tells a sound-only clip has no picture gives the keyboard
back to the Video Clip dialog, every time. Alt and a letter the Find window
doesn't show opens no menu of the page behind it: Ctrl+F, Alt+E, Enter leave
the page as it was (no Undo), and so do Alt and the E key on a Russian layout.
The page's own keys do nothing from Find: with Match Case pressed (it then has
the keyboard), Ctrl+A and Ctrl+X leave the page its text. The ISO list opens an inch below the main
window's top, its right edge a tenth of an inch inside the main window's.

Usage: keyboard.py PROGRAM   (exit 77 = skipped: Xvfb, openbox or xdotool missing)
"""

import os
import re
import sys
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as e2e  # noqa: E402  (the display, the keys and the program's start)
from session import Failure, log  # noqa: E402

TIMEOUT = 300          # the whole script, seconds
TAPS = 200             # taps on each palette
BR_BUTTON = (71, 9)    # "<BR>" on the basic tags palette
DATA_BUTTON = (21 + 3 * 43, 20)  # "Data" on the table palette, left button: <TD></TD>
HELP = "Markwell Quire 97 Help"
VIDEO = "Video Clip"
FIND = "Find"
ISO = "ISO"
PREVIEWS = 6


def stripped(data):
    """The page's text without its tags and line ends: what was typed, in order."""
    return re.sub(rb"<[^>]*>|\s", b"", data)


def tap_and_type(main, home, page, palette, button, tag, prefix, before):
    """TAPS taps on the palette's button, each followed at once by a marker typed."""
    e2e.activate(main)
    e2e.keys("ctrl+End")
    markers = [f"{prefix}{i:03d}q" for i in range(TAPS)]
    # One xdotool script, a command a line ("type" takes the rest of its line).
    script = os.path.join(home, f"taps-{prefix}.xdo")
    with open(script, "w") as f:
        f.write(f"mousemove --window {palette} {button[0]} {button[1]}\n")
        for marker in markers:
            f.write(f"click 1\ntype --delay 6 {marker}\n")
    e2e.run("xdotool", script, timeout=120)
    if e2e.active_window() != str(main):
        raise Failure(f"the keyboard left the main window for {e2e.active_window()} after the taps")
    if not e2e.above(palette, main):
        raise Failure("the palette went under the main window after the taps")
    end = f"{prefix}end".encode()
    e2e.type_text(end.decode())
    data = e2e.saved_text(main, page, end)
    want = before + "".join(markers).encode() + end
    got = stripped(data)
    if got != want:
        lost = [m for m in markers if m.encode() not in got]
        raise Failure(f"keys typed after taps on the palette were lost: {len(lost)} markers "
                      f"not whole ({lost[:5]}); page text {got[-300:]!r}")
    if data.upper().count(tag) != TAPS:
        raise Failure(f"{data.upper().count(tag)} {tag!r} inserted by {TAPS} taps")
    log(f"{TAPS} taps, each typed after at once: every key in the page ({tag.decode()})")
    return got


def drag(wid, frm, to):
    """Drags with the left button from one point of the screen to another, in steps."""
    (x0, y0), (x1, y1) = frm, to
    args = ["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"]
    for step in range(1, 6):
        args += ["mousemove", str(x0 + (x1 - x0) * step // 5), str(y0 + (y1 - y0) * step // 5), "sleep", "0.05"]
    args += ["mouseup", "1"]
    e2e.run(*args, timeout=e2e.STEP)


def moved_frame(wid, before):
    return e2e.wait_for("the palette moved", lambda: (lambda f: f if f[:2] != before[:2] else None)(
        e2e.frame_geometry(wid)))


def palettes_move(main, basic, table):
    """The title bar the window manager draws moves the table palette; the basic
    tags palette, which has no title bar, moves by its own grip."""
    x, y, w, h = e2e.settled_frame(table)
    cx, cy = e2e.geometry(table)[:2]
    title = (x + w // 2, y + max(2, (cy - y) // 2))
    drag(table, title, (title[0] - 60, title[1] + 50))
    table_frame = moved_frame(table, (x, y, w, h))
    bx, by = e2e.geometry(basic)[:2]
    drag(basic, (bx + 4, by + 14), (bx + 4 + 50, by + 14 - 40))
    basic_frame = moved_frame(basic, (bx, by))
    for name, wid in (("table palette", table), ("basic tags palette", basic)):
        e2e.wait_for(f"the {name} above the main window after its move", lambda: e2e.above(wid, main))
    if e2e.active_window() != str(main):
        raise Failure("dragging a palette took the keyboard from the main window")
    log(f"palettes dragged to {table_frame[:2]} and {basic_frame[:2]}")
    return table_frame, basic_frame


def help_keeps_the_keyboard(main, page, before):
    e2e.activate(main)
    e2e.keys("F1")
    help_window = e2e.find_window(HELP)
    e2e.wait_active("the help window", help_window)
    x, y, w, h = e2e.geometry(help_window)
    e2e.run("xdotool", "mousemove", "--window", str(help_window), str(w // 2), str(h - 12),
            "click", "1", "type", "--delay", "6", "zq x")
    if e2e.active_window() != str(help_window):
        raise Failure(f"a click in help gave the keyboard to {e2e.active_window()}")
    e2e.keys("Escape")
    e2e.wait_for("help closed by the Esc typed after a click in it", lambda: not e2e.search(HELP))
    e2e.wait_active("the main window after help", main)
    e2e.type_text("hlpend")
    data = e2e.saved_text(main, page, b"hlpend")
    if stripped(data) != before + b"hlpend":
        raise Failure(f"keys typed into help after a click in it reached the page: {stripped(data)[-80:]!r}")
    log("a click in help kept the keyboard there; Esc closed it")


def open_iso_list(main):
    # ISO > Show ISO Characters list; the ISO menu stands left of Command (Alt+I is also Filters).
    e2e.menu(main, "alt+c", "Left", "i")
    iso = e2e.find_window(ISO)
    e2e.settled_frame(iso)
    return iso


def iso_list_placed(main, iso):
    """Checked once other work has run since it opened: where it stays, not where it passed."""
    x, y, w, h = e2e.frame_geometry(iso)
    mx, my, mw, mh = e2e.frame_geometry(main)
    want = (mx + mw - 144 // 15, my + 1440 // 15)
    if abs(x + w - want[0]) > 1 or abs(y - want[1]) > 1:
        raise Failure(f"the ISO list's frame is at {x},{y} {w}x{h}, its right edge and top "
                      f"{x + w},{y} instead of {want} (main window frame {mx},{my} {mw}x{mh})")
    e2e.menu(main, "alt+c", "Left", "i")
    e2e.wait_for("the ISO list hidden", lambda: not e2e.viewable(iso))
    log(f"the ISO list opened at its place, right edge and top {x + w},{y}")


def keys_in_find(main, page, before, press, what, marker):
    """Opens Find from the page, runs press() there (Find must keep the keyboard),
    closes Find, then types marker at the page's end and saves: the page must hold
    only what it held before and the marker."""
    e2e.activate(main)
    e2e.keys("ctrl+f")
    find = e2e.find_window(FIND)
    e2e.wait_active(FIND, find)
    press()
    if e2e.active_window() != str(find):
        raise Failure(f"{what} in Find gave the keyboard to {e2e.active_window()}")
    e2e.keys("Escape")
    e2e.wait_for("Find closed by Esc", lambda: not e2e.search(FIND))
    e2e.wait_active("the main window after Find", main)
    e2e.keys("ctrl+End")
    e2e.type_text(marker.decode())
    data = e2e.saved_text(main, page, marker)
    if stripped(data) != before + marker:
        raise Failure(f"{what} in Find changed the page: {stripped(data)[-80:]!r}")
    log(f"{what} in Find left the page as it was")
    return before + marker


def letter_find_does_not_show(main, page, before):
    """Alt+E in Find (which shows no E) opens no Edit menu: the Enter after it undoes nothing."""
    return keys_in_find(main, page, before, lambda: e2e.keys("alt+e", "Return"), "Alt+E and Enter", b"altend")


def page_keys_stay_in_the_page(main, page, before):
    """Find, Match Case pressed by its letter (a press gives it the keyboard, as
    a click does), then Ctrl+A and Ctrl+X: the page's Select All and Cut don't
    act from Find, so the page keeps its text."""
    return keys_in_find(main, page, before, lambda: e2e.keys("alt+c", "ctrl+a", "ctrl+x"),
                        "Ctrl+A and Ctrl+X on Match Case", b"cutend")


def letter_of_another_layout(main, page, before):
    """Layouts Russian and US, Russian in use: Alt and the E key in Find (a
    Cyrillic letter no control of Find shows) open no menu of the page, so the
    Enter after it undoes nothing."""
    def press():
        e2e.run("setxkbmap", "-layout", "ru,us")
        try:
            # The keysym of the E key in the Russian group, the group in use: the key itself.
            e2e.keys("alt+Cyrillic_u", "Return")
        finally:
            e2e.run("setxkbmap", "-layout", "us")
    return keys_in_find(main, page, before, press, "Alt and the E key on a Russian layout, then Enter", b"ruend")


def write_sound(path):
    """A quarter second of 8-bit mono silence: a clip with sound and no picture."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        w.writeframes(b"\x80" * 2000)


def box_gives_video_clip_the_keyboard(main, home):
    sound = os.path.join(home, "tune.wav")
    write_sound(sound)
    e2e.menu(main, "alt+s", "Up", "Return")  # Special > Video clip, the menu's last item
    video = e2e.find_window(VIDEO)
    e2e.wait_active(VIDEO, video)
    e2e.keys("alt+b")
    e2e.wait_for("the clip chooser", lambda: e2e.active_window() not in ("", str(video), str(main)))
    e2e.type_text(sound)
    e2e.keys("Return")
    e2e.wait_active(f"{VIDEO} after the chooser", video)
    for round_ in range(1, PREVIEWS + 1):
        e2e.keys("alt+p")  # "&Preview": the clip has no picture, a box says so
        box = e2e.other_window(e2e.TITLE, main)
        e2e.wait_active(f"the box of preview {round_}", box)
        e2e.keys("Return")
        e2e.wait_for("the box closed", lambda: not e2e.viewable(box))
        e2e.wait_active(f"{VIDEO} after the box of preview {round_}", video)
    e2e.keys("Escape")
    e2e.wait_for(f"{VIDEO} closed", lambda: not e2e.search(VIDEO))
    e2e.wait_active("the main window after Video Clip", main)
    log(f"the box after {PREVIEWS} previews of a sound gave the keyboard back to {VIDEO} each time")


def run_program(program, home):
    page = os.path.join(home, "keys.html")
    with open(page, "wb") as f:
        f.write(b"<P>base</P>\r\n")
    e2e.write_ini(home, page)
    ini = e2e.read_ini(home).replace("[Display]\r\n", "[Display]\r\nTableAidletVisible=True\r\n")
    with open(os.path.join(home, "Quire97.ini"), "w", newline="") as f:
        f.write(ini)
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        basic = e2e.find_window(e2e.PALETTE)
        table = e2e.find_window(e2e.TABLE_AIDLET)
        for name, wid in ((e2e.PALETTE, basic), (e2e.TABLE_AIDLET, table)):
            e2e.check_palette_shown(wid, name)
            e2e.wait_for(f"{name} above the main window", lambda: e2e.above(wid, main))
        text = tap_and_type(main, home, page, basic, BR_BUTTON, b"<BR>", "b", b"base")
        text = tap_and_type(main, home, page, table, DATA_BUTTON, b"<TD>", "t", text)
        table_frame, basic_frame = palettes_move(main, basic, table)
        help_keeps_the_keyboard(main, page, text)
        iso = open_iso_list(main)
        text = letter_find_does_not_show(main, page, stripped(e2e.saved_text(main, page, b"hlpend")))
        text = page_keys_stay_in_the_page(main, page, text)
        text = letter_of_another_layout(main, page, text)
        iso_list_placed(main, iso)
        if os.environ.get("QUIRE97_SANITIZED"):
            # The preview loads the display's GL driver, which is unloaded before the
            # leak check: what it keeps is then reported without a module to pass it over by.
            log("under the sanitizers: the preview's box is left to the plain build's run")
        else:
            box_gives_video_clip_the_keyboard(main, home)
        e2e.menu(main, "alt+f", "x")
        e2e.wait_exit(p, "File > Exit")
    ini = e2e.read_ini(home)
    for key, frame in (("TableAidlet", table_frame), ("BasicTools", basic_frame)):
        kept = (e2e.ini_value(ini, "Display", key + "Left"), e2e.ini_value(ini, "Display", key + "Top"))
        if None in kept or any(abs(int(v) / 15 - at) > 1 for v, at in zip(kept, frame[:2])):
            raise Failure(f"{key} kept at {kept} twips, dragged to {frame[:2]}")
    log("the dragged palettes' places kept")


def main():
    return e2e.script_main(__doc__, run_program, "quire97-keys-", timeout=TIMEOUT)


if __name__ == "__main__":
    sys.exit(main())
