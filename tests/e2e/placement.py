#!/usr/bin/env python3
"""Where the editor's windows go on a small screen, under Xvfb and openbox.

On an 800x600 screen, the main window kept at a size larger than the screen
opens whole on it; the Basic Tags strip, with no place kept, opens clear of the
main window's title bar; Marquee opens whole; Table Tags, grown by its "More
options" button, is brought whole onto the screen again; help opens centred on
its real frame; a file window opens over the main window; and a timed autosave
notice naming a long path leaves the main window as wide as it was.

Usage: placement.py PROGRAM   (exit 77 = skipped: Xvfb, openbox or xdotool missing)
"""

import os
import sys
import time

import session as e2e

SCREEN = (800, 600)
TWIPS = 15
MARQUEE = "Marquee"
TABLE_TAGS = "Table Tags"


def write_ini(home):
    ini = ("[Close Mode]\r\nClosedByUser=True\r\n"
           "[Display]\r\nWindowState=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
           f"WindowWidth={1000 * TWIPS}\r\nWindowHeight={900 * TWIPS}\r\n"
           "BasicToolsVisible=True\r\nToolTips=False\r\n"
           "[Auto File Save]\r\nSaveEveryFive=True\r\nSaveOnClose=False\r\n"
           "[Publish Options]\r\nWebRoot=" + home + "/WebRoot/\r\nWebRootQuery=Done\r\n")
    with open(os.path.join(home, "Quire97.ini"), "w", newline="") as f:
        f.write(ini)


def inside(what, frame):
    e2e.whole_on_screen(what, frame)
    return frame


def whole_after_settling(what, wid):
    """The frame once the window manager and the program have done placing it."""
    return inside(what, e2e.wait_for(f"{what} whole on the screen", lambda: on_screen_frame(wid)))


def on_screen_frame(wid):
    frame = e2e.settled_frame(wid)
    x, y, w, h = frame
    sw, sh = e2e.root_size()
    return frame if x >= 0 and y >= 0 and x + w <= sw and y + h <= sh else None


def centre(frame):
    x, y, w, h = frame
    return x + w // 2, y + h // 2


def main_window_fits(main):
    frame = whole_after_settling("the main window kept larger than the screen", main)
    e2e.log(f"main window {frame}: whole on the {SCREEN[0]}x{SCREEN[1]} screen")
    return frame


def strip_clear_of_the_title_bar(main):
    strip = e2e.find_window(e2e.PALETTE)
    e2e.check_palette_shown(strip, "with no place kept")
    sx, sy, sw, sh = e2e.settled_geometry(strip)
    _, client_y, _, _ = e2e.geometry(main)
    fx, fy, fw, fh = e2e.frame_geometry(main)
    if sy < client_y and sx < fx + fw and fx < sx + sw:
        raise e2e.Failure(f"the Basic Tags strip {sw}x{sh}+{sx}+{sy} is over the main window's title bar "
                          f"(client area from y={client_y})")
    inside("the Basic Tags strip", (sx, sy, sw, sh))
    e2e.log(f"Basic Tags strip at {sx},{sy}: clear of the title bar")


def shot_and_close(title, wid):
    """Keeps a picture of the drawn window, then closes it with Esc."""
    e2e.wait_for(f"{title} drawn", lambda: e2e.painted(wid))
    e2e.shot(title.lower().replace(" ", "-"))
    e2e.activate(wid)
    e2e.keys("Escape")
    e2e.wait_for(f"{title} closed", lambda: not e2e.search(title))


def marquee_fits(main):
    e2e.activate(main)
    e2e.keys("ctrl+shift+F7")
    marquee = e2e.find_window(MARQUEE)
    frame = whole_after_settling("Marquee with its frame", marquee)
    shot_and_close(MARQUEE, marquee)
    e2e.log(f"Marquee {frame}: whole on the screen")


def table_tags_grown_fits(main):
    e2e.activate(main)
    e2e.menu(main, "alt+s", "Down", "Down", "Down", "Right", "Return")  # Table components > Table...
    table = e2e.find_window(TABLE_TAGS)
    e2e.wait_active("Table Tags", table)
    compact = whole_after_settling("Table Tags with its frame", table)
    # "More options" is the arrow at the right end of the button row on top.
    _, _, w, _ = e2e.geometry(table)
    e2e.click(table, w - 22, 24)
    e2e.wait_for("Table Tags grown", lambda: e2e.geometry(table)[3] > compact[3])
    frame = whole_after_settling("Table Tags after More options", table)
    shot_and_close(TABLE_TAGS, table)
    e2e.log(f"Table Tags {compact} grew to {frame}: whole on the screen")


def help_centred(main):
    e2e.activate(main)
    e2e.keys("F1")
    help_window = e2e.find_window(e2e.HELP)
    x, y, w, h = whole_after_settling("the help window", help_window)
    sw, sh = e2e.root_size()
    # Where a window of no place of its own goes: across the middle, a little above it.
    want = ((sw - w) // 2, int(0.85 * (sh - h) / 2))
    if abs(x - want[0]) > 1 or abs(y - want[1]) > 1:
        raise e2e.Failure(f"help {w}x{h}+{x}+{y} is not centred on its frame (wanted at {want})")
    e2e.keys("Escape")
    e2e.wait_for("help closed", lambda: not e2e.search(e2e.HELP))
    e2e.log("help centred on its frame")


def file_window_over_the_main_window(main):
    main_frame = e2e.frame_geometry(main)
    e2e.menu(main, "alt+f", "o")
    dialog = e2e.wait_for("the open dialog", lambda: (e2e.search(".*Open.*") or [None])[0])
    frame = whole_after_settling("the open dialog", dialog)
    (cx, cy), (mx, my) = centre(frame), centre(main_frame)
    x, y, w, h = frame
    sw, sh = e2e.root_size()
    # Centred over the main window, as far as the screen allows.
    mx = min(max(mx, w // 2), sw - w + w // 2)
    my = min(max(my, h // 2), sh - h + h // 2)
    if abs(cx - mx) > 30 or abs(cy - my) > 30:
        raise e2e.Failure(f"the open dialog {frame} is not over the main window {main_frame}")
    e2e.keys("Escape")
    e2e.wait_for("the open dialog closed", lambda: not e2e.search(".*Open.*"))
    e2e.log(f"the open dialog {frame}: over the main window {main_frame}")


def status_rows(main):
    """The pixels of the bottom of the main window, where the status line is."""
    _, height, rows = e2e.grab(main)
    return rows[max(0, height - 24):]


def long_notice_keeps_the_width(main, page):
    before = e2e.frame_geometry(main)
    e2e.activate(main)
    e2e.keys("ctrl+End")
    e2e.type_text("x")
    shown = status_rows(main)
    # Changed on disk since it was opened: the timed save leaves the page and names
    # its long path on the status line, round after round.
    with open(page, "wb") as f:
        f.write(b"<P>changed elsewhere</P>\r\n")
    later = time.time() + 5
    os.utime(page, (later, later))
    e2e.wait_for("the autosave notice", lambda: status_rows(main) != shown)
    time.sleep(1.0)  # a few more rounds of the timed save
    after = whole_after_settling("the main window after a long notice", main)
    if after[2] != before[2]:
        raise e2e.Failure(f"the notice changed the main window's width: {before} became {after}")
    e2e.log(f"main window {after} after a long autosave notice: as wide as before")


def run_all(program, home):
    try:
        folder = os.path.join(home, "a folder whose name is long enough to fill the status line " * 2)
        os.makedirs(folder)
        page = os.path.join(folder, "the page of the long notice.html")
        with open(page, "wb") as f:
            f.write(b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")
        write_ini(home)
        e2e.env["QUIRE97_AUTOSAVE_TICK_MS"] = "50"  # an autosave every half second
        with e2e.running(e2e.start_program(program, home, page), home):
            main = e2e.find_window(e2e.TITLE)
            main_window_fits(main)
            strip_clear_of_the_title_bar(main)
            marquee_fits(main)
            table_tags_grown_fits(main)
            help_centred(main)
            file_window_over_the_main_window(main)
            long_notice_keeps_the_width(main, page)
    finally:
        e2e.env.pop("QUIRE97_AUTOSAVE_TICK_MS", None)


def main():
    return e2e.script_main(__doc__, run_all, "quire97-e2e-placement-", size="x".join(str(n) for n in SCREEN))


if __name__ == "__main__":
    sys.exit(main())
