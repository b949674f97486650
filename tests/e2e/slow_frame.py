#!/usr/bin/env python3
"""Windows shown while the window manager is slow to frame them open whole on
the screen, under Xvfb (800x600) and a window manager (slowwm) that puts each
window into a frame of 1x1 pixel at once and sizes that frame only seconds
later: the program judges a window by its real frame, never by the one not
sized yet, and a place taken from another window's frame waits for that frame.
Four palettes open at the start lie whole on the screen, clear of each other,
and the main window too;
the File menu's question about the backup folder opens centred over the main
window; help, opened by F1 in the main window, is centred on the screen on its
frame.

Usage: slow_frame.py PROGRAM SLOWWM   (exit 77 = skipped: Xvfb or xdotool missing)
"""

import os
import sys
import time

import session as e2e
from placement import overlaps, palette_frames

FRAMING_MS = 3000  # how long the window manager takes to size a frame
SCREEN = "800x600"
PALETTES = {e2e.PALETTE: "BasicTools", "Table Aidlet": "TableAidlet", "Form Aidlet": "FormTools",
            "User Tools": "UserTools"}


def focused(wid):
    return e2e.run("xdotool", "getwindowfocus", check=False).strip() == str(wid)


def give_keyboard(wid):
    # No window manager here activates a window: the keyboard is given to it.
    e2e.run("xdotool", "windowfocus", "--sync", str(wid), timeout=e2e.STEP, check=False)
    e2e.wait_for(f"the keyboard in window {wid}", lambda: focused(wid))


def main_window():
    main = e2e.find_window(e2e.TITLE)
    e2e.wait_for("the main window framed", lambda: "=" in e2e.run("xprop", "-id", str(main), "_NET_FRAME_EXTENTS",
                                                                check=False))
    return main


def on_screen(frame):
    x, y, w, h = frame
    sw, sh = e2e.root_size()
    return x >= 0 and y >= 0 and x + w <= sw and y + h <= sh


def palettes_at_start(main):
    """Each palette's frame whole on the screen and clear of the others, once
    every frame is made and none moves any more."""
    seen = [None]

    def placed():
        frames = palette_frames(list(PALETTES))
        seen[0] = frames
        return frames if not overlaps(frames) and all(on_screen(f) for f in frames.values()) else None
    try:
        frames = e2e.wait_for("the palettes whole and apart", placed, timeout=4 * FRAMING_MS / 1000 + 20)
    except e2e.Failure:
        frames = seen[0] or {}
        faults = overlaps(frames) + [f"{name} {f[2]}x{f[3]}+{f[0]}+{f[1]} is not whole on the screen"
                                     for name, f in frames.items() if not on_screen(f)]
        raise e2e.Failure("palettes at start: " + ("; ".join(faults) or "no frames seen"))
    e2e.log(f"palettes at start whole on the screen and apart: {frames}")


def backup_question_over_the_main_window(main):
    """File > Clear backup directory...: the question is centred over the main
    window (as far as the screen allows), whole on the screen."""
    give_keyboard(main)
    e2e.keys("alt+f")
    time.sleep(0.3)  # the popup must be up before its keys are typed
    # The page's File menu, from New: Open, the two imports, Insert file, Close, Save,
    # Save as, Delete file, Clear backup directory.
    for _ in range(9):
        e2e.keys("Down")
    e2e.keys("Return")
    box = e2e.other_window(e2e.TITLE, main)
    x, y, w, h = frame = e2e.settled_frame(box)
    e2e.whole_on_screen("the backup folder question with its frame", frame)
    mx, my, mw, mh = e2e.frame_geometry(main)
    sw, sh = e2e.root_size()
    want_x = min(max(mx + (mw - w) // 2, 0), sw - w)
    want_y = min(max(my + (mh - h) // 2, 0), sh - h)
    if abs(x - want_x) > 30 or abs(y - want_y) > 40:
        raise e2e.Failure(f"the backup folder question {w}x{h}+{x}+{y} is not centred over the main window "
                          f"{mw}x{mh}+{mx}+{my}")
    e2e.log(f"backup folder question {w}x{h}+{x}+{y}: over the main window {mw}x{mh}+{mx}+{my}")
    give_keyboard(box)
    e2e.keys("Escape")
    e2e.wait_for("the question closed", lambda: box not in e2e.search(e2e.TITLE))


def help_centred(main):
    give_keyboard(main)
    e2e.keys("F1")
    help_window = e2e.find_window(e2e.HELP)
    x, y, w, h = frame = e2e.settled_frame(help_window)
    e2e.whole_on_screen("the help window with its frame", frame)
    sw, sh = e2e.root_size()
    if abs(x + w // 2 - sw // 2) > 2:
        raise e2e.Failure(f"the help window {w}x{h}+{x}+{y} is not centred across the {sw}x{sh} screen")
    e2e.log(f"help opened whole and centred on its frame {w}x{h}+{x}+{y}")
    e2e.keys("Escape")
    e2e.wait_for("help closed", lambda: not e2e.search(e2e.HELP))


def steps(program, home):
    page = os.path.join(home, "page.html")
    with open(page, "wb") as f:
        f.write(b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")
    backups = os.path.join(home, "backups")
    os.makedirs(backups)
    with open(os.path.join(home, "Quire97.ini"), "w", newline="") as f:
        f.write("[Close Mode]\r\nClosedByUser=True\r\n[Display]\r\nWindowState=0\r\nToolTips=False\r\n"
                + "".join(f"{key}Visible=True\r\n" for key in PALETTES.values())
                + f"[Directories]\r\nBackupDirectory={backups}/\r\n"
                "[Publish Options]\r\nWebRoot=" + home + "/WebRoot/\r\nWebRootQuery=Done\r\n")
    with e2e.running(e2e.start_program(program, home, page), home):
        main = main_window()
        palettes_at_start(main)
        e2e.whole_on_screen("the main window with its frame", e2e.settled_frame(main))
        backup_question_over_the_main_window(main)
        help_centred(main)


if __name__ == "__main__":
    wm = (sys.argv[2], str(FRAMING_MS)) if len(sys.argv) > 2 else ("slowwm",)
    sys.exit(e2e.script_main(__doc__, steps, "quire97-e2e-slow-", wm=wm, size=SCREEN))
