#!/usr/bin/env python3
"""A window shown while the window manager is slow to frame it opens whole on
the screen, under Xvfb and a window manager (slowwm) that puts each window into
a frame of 1x1 pixel at once and sizes that frame only seconds later: the
program judges the window by its real frame, never by the one not sized yet.
Help, opened by F1 in the main window, is centred on the screen on its frame.

Usage: slow_frame.py PROGRAM SLOWWM   (exit 77 = skipped: Xvfb or xdotool missing)
"""

import os
import sys

import session as e2e

FRAMING_MS = 3000  # how long the window manager takes to size a frame


def focused(wid):
    return e2e.run("xdotool", "getwindowfocus", check=False).strip() == str(wid)


def steps(program, home):
    page = os.path.join(home, "page.html")
    with open(page, "wb") as f:
        f.write(b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")
    e2e.write_ini(home, page)
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        e2e.wait_for("the main window framed", lambda: "=" in e2e.run("xprop", "-id", str(main), "_NET_FRAME_EXTENTS",
                                                                    check=False))
        # No window manager here activates a window: the keyboard is given to it.
        e2e.run("xdotool", "windowfocus", "--sync", str(main), timeout=e2e.STEP, check=False)
        e2e.wait_for("the keyboard in the main window", lambda: focused(main))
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


if __name__ == "__main__":
    wm = (sys.argv[2], str(FRAMING_MS)) if len(sys.argv) > 2 else ("slowwm",)
    sys.exit(e2e.script_main(__doc__, steps, "quire97-e2e-slow-", wm=wm))
