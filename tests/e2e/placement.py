#!/usr/bin/env python3
"""Where the editor's windows go on a small screen, under Xvfb and openbox.

On an 800x600 screen, the main window kept at a size larger than the screen
opens whole on it; the Basic Tags strip, with no place kept, opens clear of the
main window's title bar; Marquee opens whole; Table Tags, grown by its "More
options" button, is brought whole onto the screen again; help opens centred on
its real frame, and dragged wider by the user from past the screen's edge it
stays where the user has it; a file window opens over the main window; and a
timed autosave notice naming a long path leaves the main window as wide as it
was. Then the palettes, counted with the frames the window manager gives them,
lie clear of each other: opened one by one on fresh settings, and at the start
with their places kept off the screen, at 0, missing or past an edge (right and
bottom, left and top).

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
# The palettes by title, with their settings' names.
PALETTES = {e2e.PALETTE: "BasicTools", "Table Aidlet": "TableAidlet", "Form Aidlet": "FormTools",
            "User Tools": "UserTools"}


def write_ini(home, display=""):
    ini = ("[Close Mode]\r\nClosedByUser=True\r\n"
           "[Display]\r\nWindowState=0\r\nWindowLeft=0\r\nWindowTop=0\r\n"
           f"WindowWidth={1000 * TWIPS}\r\nWindowHeight={900 * TWIPS}\r\n"
           "BasicToolsVisible=True\r\nToolTips=False\r\n" + display +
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


def help_dragged_wider_stays(main):
    """Help opened again (placed when it first opened), moved by the user partly
    past the screen's right edge, its left border dragged further left as a user
    widens a window (openbox: Alt and the right button): it grows to the left
    and stays where the user has it."""
    e2e.activate(main)
    e2e.keys("F1")
    wid = e2e.find_window(e2e.HELP)
    sw, _ = e2e.root_size()
    _, y, w, _ = e2e.settled_frame(wid)

    def moved_past_the_edge():
        frame = e2e.settled_frame(wid)
        if frame[0] + frame[2] > sw:
            return frame
        e2e.run("xdotool", "windowmove", "--sync", str(wid), str(sw - w // 2), str(y), timeout=e2e.STEP)
        return None
    moved = e2e.wait_for("help moved past the right edge", moved_past_the_edge)
    if e2e.settled_frame(wid) != moved:
        raise e2e.Failure(f"help moved to {moved} by the user did not stay there")
    x, y, w, h = moved
    # Grabbed left of the middle: the left border follows the pointer. Looked at
    # after each step of the drag: its right edge stays where it was.
    gx, gy = x + 30, y + h // 2
    seen = []
    e2e.run("xdotool", "mousemove", str(gx), str(gy), "keydown", "alt", "mousedown", "3")
    try:
        for step in range(1, 9):
            e2e.run("xdotool", "mousemove", str(gx - 20 * step), str(gy))
            time.sleep(0.1)  # the drag's pace
            seen.append(e2e.frame_geometry(wid))
    finally:
        e2e.run("xdotool", "mouseup", "3", "keyup", "alt")
    after = e2e.wait_for("help resized by the drag", lambda: (lambda f: f if f[2] > w else None)(
        e2e.settled_frame(wid)))
    seen.append(after)
    moved_edge = [f for f in seen if f[0] + f[2] != x + w]
    if moved_edge:
        raise e2e.Failure(f"help dragged wider from {moved} moved while the user dragged its border: {moved_edge}")
    e2e.activate(wid)
    e2e.keys("Escape")
    e2e.wait_for("help closed", lambda: not e2e.search(e2e.HELP))
    e2e.log(f"help dragged wider from {moved} to {after}: left where the user has it")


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
    # Changed on disk since it was opened: the timed save leaves the page and names
    # its long path on the status line, round after round. The file changes before
    # the page does, so no timed save can come between the two.
    with open(page, "wb") as f:
        f.write(b"<P>changed elsewhere</P>\r\n")
    later = time.time() + 5
    os.utime(page, (later, later))
    e2e.activate(main)
    e2e.keys("ctrl+End")
    shown = status_rows(main)
    e2e.type_text("x")
    e2e.wait_for("the autosave notice", lambda: status_rows(main) != shown)
    time.sleep(1.0)  # a few more rounds of the timed save
    after = whole_after_settling("the main window after a long notice", main)
    if after[2] != before[2]:
        raise e2e.Failure(f"the notice changed the main window's width: {before} became {after}")
    e2e.log(f"main window {after} after a long autosave notice: as wide as before")


def palette_frames(names):
    """The palettes' frames once each is framed and none moved between two looks."""
    wids = {name: e2e.find_window(name) for name in names}
    last = [None]

    def settled():
        frames = {}
        for name, wid in wids.items():
            if not e2e.viewable(wid):
                return None
            if "=" not in e2e.run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False):
                return None
            frames[name] = e2e.frame_geometry(wid)
        same, last[0] = frames == last[0], frames
        if not same:
            time.sleep(0.2)
        return frames if same else None
    return e2e.wait_for("the palettes framed and still", settled)


def overlaps(frames):
    found = []
    items = list(frames.items())
    for i, (a, (ax, ay, aw, ah)) in enumerate(items):
        for b, (bx, by, bw, bh) in items[i + 1:]:
            if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                found.append(f"{a} {aw}x{ah}+{ax}+{ay} on {b} {bw}x{bh}+{bx}+{by}")
    return found


def palettes_apart(what, names):
    """Waits for the palettes to lie clear of each other, frames counted; fails
    with where they are should they still cover each other."""
    seen = [None]

    def apart():
        frames = palette_frames(names)
        seen[0] = frames
        return frames if not overlaps(frames) else None
    try:
        frames = e2e.wait_for(f"the palettes clear of each other ({what})", apart, timeout=20)
    except e2e.Failure:
        raise e2e.Failure(f"{what}: " + "; ".join(overlaps(seen[0]) if seen[0] else ["no frames seen"]))
    for name, frame in frames.items():
        inside(f"{name} ({what})", frame)
    e2e.log(f"palettes clear of each other ({what}): {frames}")


def opened_one_by_one(program, home, page):
    """Fresh settings: the Table and Form Aidlets opened from the keys, then the
    Basic Tags strip (loaded hidden at the start) shown from the Options menu."""
    with open(os.path.join(home, "Quire97.ini"), "w", newline="") as f:
        f.write("[Close Mode]\r\nClosedByUser=True\r\n[Display]\r\nToolTips=False\r\n"
                "[Publish Options]\r\nWebRoot=" + home + "/WebRoot/\r\nWebRootQuery=Done\r\n")
    with e2e.running(e2e.start_program(program, home, page), home):
        main = e2e.find_window(e2e.TITLE)
        opened = []
        for name, key in (("Table Aidlet", ("F11",)), ("Form Aidlet", ("F8",)), (e2e.PALETTE, None)):
            if key:
                e2e.activate(main)
                e2e.keys(*key)
            else:
                e2e.menu(main, "alt+o", "h")
            opened.append(name)
            palette_frames(opened)
        palettes_apart("fresh settings, opened one by one", opened)


def kept_places(program, home, page, what, places):
    """All four palettes open at the start, their places kept as `places` gives
    them (name -> (left, top) in pixels, None: no place kept)."""
    display = "".join(f"{key}Visible=True\r\n" for key in PALETTES.values())
    for key, place in places.items():
        if place is not None:
            display += f"{key}Left={place[0] * TWIPS}\r\n{key}Top={place[1] * TWIPS}\r\n"
    write_ini(home, display)
    with e2e.running(e2e.start_program(program, home, page), home):
        e2e.find_window(e2e.TITLE)
        palettes_apart(what, list(PALETTES))


def palettes_clear_of_each_other(program, home, page):
    opened_one_by_one(program, home, page)
    sw, sh = SCREEN
    cases = [
        ("places missing", {key: None for key in PALETTES.values()}),
        ("places at 0", {key: (0, 0) for key in PALETTES.values()}),
        ("places off the screen", {key: (40000, 40000) for key in PALETTES.values()}),
        # Each partly past the right edge, a little below the one before: pulled in, they meet.
        ("places past the right edge", {key: (sw - 60, 200 + 12 * i) for i, key in enumerate(PALETTES.values())}),
        # Past the left and the top edges: pulled in too, unless onto another palette or
        # the main window's menus, never onto 0 one over another.
        ("places past the left and top edges", {"BasicTools": (-100, 560), "TableAidlet": (-60, 200),
                                                "FormTools": (300, -20), "UserTools": (-60, 212)}),
    ]
    for what, places in cases:
        kept_places(program, home, page, what, places)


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
            help_dragged_wider_stays(main)
            file_window_over_the_main_window(main)
            long_notice_keeps_the_width(main, page)
        palettes_clear_of_each_other(program, home, page)
    finally:
        e2e.env.pop("QUIRE97_AUTOSAVE_TICK_MS", None)


def main():
    return e2e.script_main(__doc__, run_all, "quire97-e2e-placement-", size="x".join(str(n) for n in SCREEN))


if __name__ == "__main__":
    sys.exit(main())
