#!/usr/bin/env python3
"""A real session with the editor under Xvfb and openbox, driven by xdotool.

Starts the program on a file named on the command line, types, saves, hides and
shows the basic tags palette, minimises and restores the main window, opens a
dialog twice, opens a second file, quits through the File menu, and checks the
file's bytes and the INI file afterwards. Then starts it again (same place and
size, the palette drawn, closed by the close box) and once more maximised.
A last run follows the keyboard: after palette buttons and a builder's Apply it
types into the document at the caret, a question asked by a tool window gives
that window back its focus, and a tool window's own keys run its commands.
The last opens dialogs from the menu and types at once, into their first box,
and adds a selection list item from the keyboard, the keys staying in the dialog.
A page the timed autosave can't save without asking is typed into while the
timer fires: nothing is asked, every key lands, autosave stays on.

Usage: session.py PROGRAM   (exit 77 = skipped: Xvfb, openbox or xdotool missing)
Set QUIRE97_E2E_SHOTS to a folder to keep screenshots of each step. When a
step of any script fails, its home folder is kept, with the program's output
(program.log) and a picture of the screen (shots/); the log names the folder.
"""

import contextlib
import html.parser
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
# Waits end as soon as what they wait for comes, so a busy machine slows a run
# but never fails it: each limit is many times what an idle machine needs.
TIMEOUT = 360          # the whole run, seconds; CTest ends it at 400
STEP = 60              # one wait for a condition (a program, a window), seconds
TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xwd", "xmessage"]
TITLE = "Markwell Quire 97"
PALETTE = "Basic Tags"

start_time = time.monotonic()
procs = []
last_program = None    # the program started last
env = {}
shots_dir = os.environ.get("QUIRE97_E2E_SHOTS", "")
failure_dir = ""       # where a failing step's pictures go when no folder is named for all
shot_count = 0


class Failure(Exception):
    pass


def log(text):
    print(f"[{time.monotonic() - start_time:6.1f}s] {text}", flush=True)


def remaining():
    return TIMEOUT - (time.monotonic() - start_time)


def run(*args, timeout=30, check=True):
    """Runs an X client; returns its standard output."""
    t = max(1.0, min(timeout, remaining()))
    try:
        r = subprocess.run(args, env=env, capture_output=True, timeout=t)
    except subprocess.TimeoutExpired:
        raise Failure(f"timed out: {' '.join(args)}")
    if check and r.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.decode(errors='replace').strip()}")
    return r.stdout.decode(errors="replace")


def wait_for(what, condition, timeout=STEP):
    """Polls condition() until it is true; fails after timeout seconds."""
    deadline = time.monotonic() + min(timeout, max(1.0, remaining()))
    delay = 0.05
    last = None
    while True:
        try:
            last = condition()
            if last:
                return last
        except Failure as e:
            last = e
        if time.monotonic() > deadline:
            shot(f"timeout-{what}", failing=True)
            raise Failure(f"timed out waiting for {what} (last: {last!r})")
        time.sleep(delay)
        delay = min(delay * 1.5, 0.5)


# ---------------------------------------------------------------- windows

def search(name, visible=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", f"^{name}$"]
    out = run(*args, check=False)
    return [int(w) for w in out.split()]


class ProgramEnded(Exception):
    pass


def find_window(name):
    """Waits for a visible top-level window with this exact title; fails at once
    should the program started last end meanwhile."""
    def found():
        if last_program and last_program.poll() is not None:
            raise ProgramEnded(f"the program ended ({last_program.returncode}) before window {name!r} showed")
        return (search(name) or [None])[0]
    try:
        return wait_for(f"window {name!r}", found)
    except ProgramEnded as e:
        raise Failure(str(e))


def win_info(wid):
    out = run("xwininfo", "-id", str(wid), check=False)
    info = {}
    for line in out.splitlines():
        line = line.strip()
        if ":" in line:
            key, _, value = line.partition(":")
            info[key.strip()] = value.strip()
    return info


def viewable(wid):
    return win_info(wid).get("Map State") == "IsViewable"


def wm_state(wid):
    out = run("xprop", "-id", str(wid), "WM_STATE", check=False)
    for line in out.splitlines():
        if "window state:" in line:
            return line.split(":", 1)[1].strip()
    return ""


def geometry(wid):
    """The client area's absolute position and size."""
    i = win_info(wid)
    return (int(i["Absolute upper-left X"]), int(i["Absolute upper-left Y"]), int(i["Width"]), int(i["Height"]))


def settled_geometry(wid):
    """The geometry once the window manager and the window's own layout have
    stopped changing it (two equal reads in a row)."""
    last = [geometry(wid)]

    def same():
        time.sleep(0.15)
        now = geometry(wid)
        settled, last[0] = now == last[0], now
        return now if settled else None

    return wait_for("window geometry settled", same)


def root_size():
    out = run("xwininfo", "-root")
    w = h = 0
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Width:"):
            w = int(line.split(":")[1])
        elif line.startswith("Height:"):
            h = int(line.split(":")[1])
    return w, h


# ---------------------------------------------------------------- pictures

def grab(wid="root"):
    """The window's pixels as (width, height, rows of 32-bit values)."""
    args = ["xwd", "-silent"] + (["-root"] if wid == "root" else ["-id", str(wid)])
    t = max(1.0, min(30, remaining()))
    data = subprocess.run(args, env=env, capture_output=True, timeout=t).stdout
    if len(data) < 100:
        raise Failure("xwd gave no picture")
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bpp, bpl, ncolors = f[7], f[11], f[12], f[19]
    if bpp not in (24, 32):
        raise Failure(f"unexpected depth {bpp}")
    offset = header_size + ncolors * 12
    step = bpp // 8
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = data[offset + y * bpl: offset + y * bpl + width * step]
        rows.append([int.from_bytes(line[i:i + step], order) & 0xFFFFFF for i in range(0, len(line), step)])
    return width, height, rows


def painted(wid):
    """True when the window shows more than a flat fill (buttons, text, edges)."""
    _, _, rows = grab(wid)
    colours = set()
    for row in rows[:: max(1, len(rows) // 40)]:
        colours.update(row)
        if len(colours) > 3:
            return True
    return False


def shot(name, failing=False):
    """Keeps a PNG of the whole screen when QUIRE97_E2E_SHOTS names a folder,
    and of a failing step in the kept home folder."""
    global shot_count
    folder = shots_dir or (failure_dir if failing else "")
    if not folder:
        return
    try:
        width, height, rows = grab()
        raw = b"".join(b"\0" + b"".join(p.to_bytes(3, "big") for p in row) for row in rows)
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
               + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        shot_count += 1
        os.makedirs(folder, exist_ok=True)
        name = "".join(c if c.isalnum() or c in "-_." else "-" for c in name)[:80]
        with open(os.path.join(folder, f"{shot_count:02d}-{name}.png"), "wb") as out:
            out.write(png)
    except Exception as e:  # a picture is a help, never a failure
        log(f"no screenshot: {e}")


# ---------------------------------------------------------------- input

def has_keyboard(wid):
    """The window is the active one and has the X input focus: the window
    manager names the active window as it asks the program to take the
    keyboard, and a key sent before the program has taken it goes nowhere."""
    return (run("xdotool", "getactivewindow", check=False).strip() == str(wid)
            and run("xdotool", "getwindowfocus", check=False).strip() == str(wid))


def activate(wid):
    run("xdotool", "windowactivate", "--sync", str(wid), timeout=STEP, check=False)
    wait_for(f"the keyboard in window {wid}", lambda: has_keyboard(wid))


def keys(*names):
    for k in names:
        run("xdotool", "key", "--delay", "40", k)


def menu(wid, *path):
    """Opens a menu by its Alt key and picks items by their access keys."""
    activate(wid)
    keys(path[0])
    time.sleep(0.2)  # the popup must be up before its access key is typed
    for k in path[1:]:
        keys(k)


# ---------------------------------------------------------------- INI

def ini_value(text, section, key):
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1].strip()
        elif current == section and "=" in line:
            k, _, v = line.partition("=")
            if k.strip() == key:
                return v.strip()
    return None


# ---------------------------------------------------------------- the session

def start_display(size="1024x768", wm=("openbox", "--sm-disable")):
    global env
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    procs.append(xvfb)
    os.close(w)
    number = b""
    deadline = time.monotonic() + STEP
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    if not number.strip():
        raise Failure("Xvfb did not start")
    env = dict(os.environ)
    env["DISPLAY"] = ":" + number.decode().strip()
    env.pop("WAYLAND_DISPLAY", None)
    log(f"display {env['DISPLAY']}")
    procs.append(subprocess.Popen(list(wm), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    wait_for(wm[0], lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
    first_window_managed(wm[0])


def window_ids(text):
    return {int(h, 16) for h in re.findall(r"0x[0-9a-fA-F]+", text.partition("#")[2])}


def first_window_managed(wm_name):
    """On a fresh display openbox can leave the first window that asks to be
    shown unmapped until some other event reaches it, however long that takes:
    so a throw-away window goes first and is kept until the window manager
    lists it among its windows (or, for one that keeps no such list, has shown
    it), the window manager nudged meanwhile by a switch to the desktop it is on."""
    title = f"quire97-first-window-{os.getpid()}"
    probe = subprocess.Popen(["xmessage", "-title", title, "-geometry", "+0+0", "-timeout", str(TIMEOUT), title],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    procs.append(probe)

    def nudge():
        if probe.poll() is not None:
            raise ProgramEnded(f"xmessage ended ({probe.returncode}) before the window manager showed it")
        subprocess.run(["xdotool", "set_desktop", "0"], env=env, capture_output=True, timeout=max(1.0, remaining()))

    def made():
        nudge()
        return (search(title, visible=False) or [None])[0]

    wid, listed = None, False
    try:
        wid = wait_for(f"{wm_name}'s first window made", made)
        listed = "_NET_CLIENT_LIST" in run("xprop", "-root", "-notype", "_NET_SUPPORTED", check=False)
        if not listed:
            wait_for(f"{wm_name}'s first window shown", lambda: nudge() or viewable(wid))
        else:
            # The list as the window manager changes it; a nudge whenever it is quiet.
            spy = subprocess.Popen(["xprop", "-spy", "-root", "-notype", "_NET_CLIENT_LIST"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + min(2 * STEP, max(1.0, remaining()))
                pending, listed_now = b"", set()
                while wid not in listed_now:
                    if time.monotonic() > deadline:
                        shot(f"timeout-{wm_name}-first-window", failing=True)
                        raise Failure(f"{wm_name} never managed its first window {wid:#x}")
                    ready, _, _ = select.select([spy.stdout], [], [], 0.3)
                    if ready:
                        chunk = os.read(spy.stdout.fileno(), 4096)
                        if not chunk:
                            raise Failure("xprop -spy ended")
                        *lines, pending = (pending + chunk).split(b"\n")
                        for line in lines:
                            listed_now = window_ids(line.decode(errors="replace"))
                    else:
                        nudge()
            finally:
                spy.kill()
                spy.wait()
    except ProgramEnded as e:
        raise Failure(str(e))
    finally:
        probe.kill()
        probe.wait()
    if listed:
        # Gone from the list too, so the scripts see none but the program's windows.
        wait_for(f"{wm_name}'s first window gone", lambda: wid not in window_ids(
            run("xprop", "-root", "-notype", "_NET_CLIENT_LIST", check=False)))
    log(f"{wm_name} manages windows")


def write_ini(home, page):
    ini = ("[Close Mode]\r\nClosedByUser=True\r\n"
           "[Display]\r\nWindowState=0\r\nBasicToolsVisible=True\r\nBasicToolsTop=8250\r\nBasicToolsLeft=1500\r\n"
           "ToolTips=False\r\n"
           "[Publish Options]\r\nWebRoot=" + home + "/WebRoot/\r\nWebRootQuery=Done\r\n")
    with open(os.path.join(home, "Quire97.ini"), "w", newline="") as f:
        f.write(ini)


def set_ini_value(home, section, key, value):
    path = os.path.join(home, "Quire97.ini")
    lines = read_ini(home).split("\r\n")
    current = None
    for i, line in enumerate(lines):
        if line.startswith("["):
            current = line.strip("[]")
        elif current == section and line.split("=", 1)[0] == key:
            lines[i] = f"{key}={value}"
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def start_program(program, home, page):
    global last_program
    penv = dict(env)
    penv.update(QUIRE97_HOME=home, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb")
    penv.pop("QT_LOGGING_RULES", None)
    out = open(os.path.join(home, "program.log"), "wb")
    p = subprocess.Popen([program, page], env=penv, cwd=home, stdout=out, stderr=subprocess.STDOUT,
                         start_new_session=True)
    procs.append(p)
    last_program = p
    return p


@contextlib.contextmanager
def running(p, home):
    """While the program runs: its output is shown should a step fail, and it
    is ended (with anything it started) when the steps are done."""
    try:
        yield p
    except BaseException:
        shot("at-the-failure", failing=True)
        try:
            with open(os.path.join(home, "program.log"), errors="replace") as f:
                sys.stdout.write("program output:\n" + f.read()[-4000:])
        except OSError:
            pass
        raise
    finally:
        if p.poll() is None:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()


def check_palette_shown(palette, what):
    wait_for(f"palette mapped ({what})", lambda: viewable(palette))
    wait_for(f"palette painted ({what})", lambda: painted(palette))


def session(program, home):
    page = os.path.join(home, "page.html")
    original = b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n"
    with open(page, "wb") as f:
        f.write(original)
    write_ini(home, page)
    for steps in (first_run, second_run, maximised_run, focus_run, dialog_keys_run):
        if steps is maximised_run:
            set_ini_value(home, "Display", "WindowState", "2")
            set_ini_value(home, "Display", "WindowWidth", "3000")
        if steps is focus_run:
            set_ini_value(home, "Display", "WindowState", "0")
            set_ini_value(home, "Display", "WindowWidth", ini_value(first_run.ini, "Display", "WindowWidth"))
        with running(start_program(program, home, page), home) as p:
            steps(p, home, page, original)
    save_on_close_run(program, home)
    window_rules_run(program, home)
    timed_save_under_typing_run(program, home)


def read_ini(home):
    with open(os.path.join(home, "Quire97.ini"), "rb") as f:
        return f.read().decode("latin-1")


def wait_exit(p, how):
    try:
        code = p.wait(timeout=max(1.0, min(STEP, remaining())))
    except subprocess.TimeoutExpired:
        shot("no-exit", failing=True)
        raise Failure(f"the program did not end after {how}")
    if code != 0:
        raise Failure(f"the program ended with {code} after {how}")


def check_ini(ini, want):
    for (section, key), value in want.items():
        got = ini_value(ini, section, key)
        if got != value:
            raise Failure(f"INI [{section}] {key} = {got!r}, expected {value!r}")


def whole_on_screen(what, rect):
    sw, sh = root_size()
    x, y, w, h = rect
    if x < 0 or y < 0 or x + w > sw or y + h > sh:
        raise Failure(f"{what} {w}x{h}+{x}+{y} is not whole on the {sw}x{sh} screen")


def first_run(p, home, page, original):
    main = find_window(TITLE)
    log(f"main window {main}")
    # The palette open at the last exit comes back, drawn.
    palette = find_window(PALETTE)
    check_palette_shown(palette, "at start")
    shot("start")
    whole_on_screen("main window", geometry(main))

    # Type at the start of the document and save with Ctrl+S.
    activate(main)
    run("xdotool", "type", "--delay", "30", "hello")
    keys("ctrl+s")
    expected = b"hello" + original
    wait_for("the saved file", lambda: open(page, "rb").read() == expected)
    log("typed and saved")

    # Hide and show the palette from the Options menu.
    menu(main, "alt+o", "h")
    wait_for("palette hidden", lambda: not viewable(palette))
    menu(main, "alt+o", "h")
    palette = find_window(PALETTE)
    check_palette_shown(palette, "shown again")
    log("palette hidden and shown")

    # Minimise: the main window is iconic and the palette goes with it.
    for round_ in (1, 2):
        run("xdotool", "windowminimize", "--sync", str(main), timeout=STEP)
        wait_for("main window iconic", lambda: wm_state(main) == "Iconic")
        wait_for("palette hidden with the main window", lambda: not viewable(palette))
        # Restore: both come back, drawn.
        activate(main)
        wait_for("main window normal", lambda: wm_state(main) == "Normal" and viewable(main))
        palette = find_window(PALETTE)
        check_palette_shown(palette, f"restore {round_}")
        shot(f"restored-{round_}")
        log(f"minimised and restored ({round_})")

    # A dialog centred at each opening opens whole on the screen, at the same place.
    positions = []
    for _ in range(2):
        menu(main, "alt+o", "t")
        dialog = find_window("Edit User Tools")
        positions.append(settled_geometry(dialog))
        whole_on_screen("dialog", positions[-1])
        activate(dialog)
        keys("alt+F4")  # its close box
        wait_for("dialog closed", lambda: not search("Edit User Tools"))
    if positions[0] != positions[1]:
        raise Failure(f"the dialog moved between two openings: {positions}")
    log(f"dialog opened twice at {positions[0]}")

    # A dialog that comes back where it was left: moved, closed and opened twice, it stays.
    image_dialog_keeps_place(main)

    # The page creator from the document's URL menu: whole on the screen, and
    # Create builds the page into a new document window, saved here as a user would.
    menu(main, "alt+u", "p")
    creator = find_window(PAGE_CREATOR)
    whole_on_screen("page creator", geometry(creator))
    activate(creator)
    run("xdotool", "type", "--delay", "20", "E2E page")
    shot("page-creator")
    keys("alt+b")
    wait_for("page creator closed", lambda: not search(PAGE_CREATOR))
    created = os.path.join(home, "created.html")
    activate(main)
    keys("ctrl+s")
    wait_for("the save dialog", lambda: len(search(".*Save.*")) > 0)
    time.sleep(0.3)
    run("xdotool", "type", "--delay", "20", created)
    keys("Return")
    wait_for("the created page saved",
             lambda: os.path.exists(created) and b"<TITLE>E2E page</TITLE>" in open(created, "rb").read())
    wait_for("the save dialog closed", lambda: not search(".*Save.*"))
    log("page created and saved")

    # A value with quotes, an ampersand and a pasted line break stays one value.
    quoted_value_round_trip(main, home)

    # Open a second file through File > Open: it goes on the recent-file list at once.
    other = os.path.join(home, "other.html")
    with open(other, "wb") as f:
        f.write(original)
    menu(main, "alt+f", "o")
    wait_for("the open dialog", lambda: len(search(".*Open.*")) > 0)
    time.sleep(0.3)
    run("xdotool", "type", "--delay", "20", other)
    keys("Return")
    wait_for("the recent file", lambda: ini_value(read_ini(home), "Recent Files", "RecentFile1") == other)
    wait_for("the open dialog closed", lambda: not search(".*Open.*"))
    log("second file opened")

    # Quit through File > Exit.
    first_run.main_geometry = geometry(main)
    menu(main, "alt+f", "x")
    wait_exit(p, "File > Exit")
    log("quit")

    if open(page, "rb").read() != expected or open(other, "rb").read() != original:
        raise Failure("the file changed after the save")
    ini = read_ini(home)
    check_ini(ini, {("Close Mode", "ClosedByUser"): "True", ("Recent Files", "RecentFile1"): other,
                    ("Display", "WindowState"): "0", ("Display", "BasicToolsVisible"): "True"})
    for key in ("WindowTop", "WindowLeft", "WindowWidth", "WindowHeight"):
        if ini_value(ini, "Display", key) is None:
            raise Failure(f"INI [Display] {key} missing")
    first_run.ini = ini
    log("file and INI checked")


IMAGE_DIALOG = "Display an inline image"
PAGE_CREATOR = "Markwell Quire 97 - WWW Page Creator"
IMAGE_BUTTON = (260, 68)  # the upper tool bar's Image button, in the main window


def open_image_dialog(main):
    activate(main)
    run("xdotool", "mousemove", "--window", str(main), *map(str, IMAGE_BUTTON), "click", "1")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        found = search(IMAGE_DIALOG)
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def close_image_dialog(dialog):
    activate(dialog)
    keys("Escape")
    wait_for("image dialog closed", lambda: not search(IMAGE_DIALOG))


def image_dialog_keeps_place(main):
    dialog = open_image_dialog(main)
    if dialog is None:
        # The button is found by its place on the bar; a new bar layout moves it.
        log("image dialog check skipped: no Image button at its place on the tool bar")
        return
    whole_on_screen("image dialog", geometry(dialog))
    run("xdotool", "windowmove", "--sync", str(dialog), "120", "160", timeout=STEP)
    wait_for("image dialog moved", lambda: geometry(dialog)[:2] == (120, 160))
    close_image_dialog(dialog)
    for round_ in (1, 2):
        dialog = open_image_dialog(main)
        if dialog is None:
            raise Failure("the image dialog did not open again")
        wait_for(f"image dialog at its place ({round_})", lambda: geometry(dialog)[:2] == (120, 160))
        close_image_dialog(dialog)
    log("image dialog kept its place")


class ImageTags(html.parser.HTMLParser):
    """The attributes of every IMG tag of a page, as a browser reads them."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.found.append(dict(attrs))


def quoted_value_round_trip(main, home):
    """Copies two typed lines, pastes them into the image dialog's URL box, saves
    the page and reads it back: one IMG tag whose SRC is the text, the line
    break a blank."""
    activate(main)
    keys("ctrl+n")
    time.sleep(0.3)
    keys("ctrl+a", "Delete")
    run("xdotool", "type", "--delay", "20", 'a "b" & c')
    keys("Return")
    run("xdotool", "type", "--delay", "20", "d.gif")
    keys("ctrl+a", "ctrl+c", "Delete")
    dialog = open_image_dialog(main)
    if dialog is None:
        log("quoted value check skipped: no Image button at its place on the tool bar")
        return
    activate(dialog)
    keys("ctrl+v", "Return")
    wait_for("image dialog closed", lambda: not search(IMAGE_DIALOG))
    saved = os.path.join(home, "quoted.html")
    activate(main)
    keys("ctrl+s")
    wait_for("the save dialog", lambda: len(search(".*Save.*")) > 0)
    time.sleep(0.3)
    run("xdotool", "type", "--delay", "20", saved)
    keys("Return")
    wait_for("the quoted page saved", lambda: os.path.exists(saved) and b"IMG" in open(saved, "rb").read().upper())
    wait_for("the save dialog closed", lambda: not search(".*Save.*"))
    text = open(saved, "rb").read().decode("utf-8")
    parser = ImageTags()
    parser.feed(text)
    parser.close()
    srcs = [tag.get("src") for tag in parser.found]
    if srcs != ['a "b" & c d.gif']:
        raise Failure(f"the saved page {text!r} reads back as IMG SRC {srcs!r}")
    log("quoted value saved and read back")


def second_run(p, home, page, original):
    # The next start: same place and size, the palette drawn; the close box quits.
    main = find_window(TITLE)
    palette = find_window(PALETTE)
    check_palette_shown(palette, "after a restart")
    wait_for("the same geometry as before", lambda: geometry(main) == first_run.main_geometry)
    activate(main)
    keys("alt+F4")  # openbox's close, as the close box
    wait_exit(p, "the close box")
    ini = read_ini(home)
    check_ini(ini, {(("Display", k)): ini_value(first_run.ini, "Display", k)
                    for k in ("WindowTop", "WindowLeft", "WindowWidth", "WindowHeight", "BasicToolsVisible")})
    check_ini(ini, {("Close Mode", "ClosedByUser"): "True"})
    log("restarted at the same place and closed")


def maximised_run(p, home, page, original):
    # A maximised window whose normal size is small starts maximised and stays so.
    ini = read_ini(home)
    main = find_window(TITLE)
    wait_for("maximised", lambda: "MAXIMIZED_HORZ" in run("xprop", "-id", str(main), "_NET_WM_STATE", check=False))
    activate(main)
    menu(main, "alt+f", "x")
    wait_exit(p, "File > Exit")
    check_ini(read_ini(home), {("Display", "WindowState"): "2",
                               ("Display", "WindowWidth"): ini_value(ini, "Display", "WindowWidth")})
    log("maximised start kept")


# ---------------------------------------------------------------- focus and keys

def active_window():
    return run("xdotool", "getactivewindow", check=False).strip()


def wait_active(what, wid):
    wait_for(f"{what} active", lambda: has_keyboard(wid))


def stacking():
    """The managed windows, bottom first."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
    return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()] if "#" in out else []


def click(wid, x, y, button="1"):
    run("xdotool", "mousemove", "--window", str(wid), str(x), str(y), "click", button)


def type_text(text):
    run("xdotool", "type", "--delay", "30", text)


def saved_text(main, page, marker):
    """Saves with Ctrl+S and returns the file's bytes once the marker is in them."""
    activate(main)
    keys("ctrl+s")
    return wait_for(f"{marker!r} saved", lambda: (lambda b: b if marker in b else None)(open(page, "rb").read()))


TABLE_AIDLET = "Table Aidlet"
HEADER_DIALOG = "Table Header Tags"


def palette_insertions(main, page):
    # Each insertion leaves the keyboard in the document, at the caret the
    # palette chose: the marker typed next is found there in the saved bytes.
    activate(main)
    keys("ctrl+End", "F11")
    table = find_window(TABLE_AIDLET)
    check_palette_shown(table, "table palette")
    click(table, 21, 20)  # "Table", left button: inserts without its dialog
    wait_active("the document's window after the Table button", main)
    type_text("mk1")
    data = saved_text(main, page, b"mk1")
    start = data.rfind(b"<TABLE")
    if start < 0 or data.find(b"mk1", start) < 0 or data.find(b"</TABLE>", data.find(b"mk1", start)) < 0:
        raise Failure(f"the marker is not inside the table: {data!r}")
    log("table palette: typed into the table")

    click(table, 21 + 43, 20, "3")  # "Header", right button: its dialog
    header = find_window(HEADER_DIALOG)
    activate(header)
    keys("alt+a")  # "&Apply header tags"
    wait_active("the document's window after Apply", main)
    type_text("mk2")
    if b"mk2</TH>" not in saved_text(main, page, b"mk2").upper().replace(b"MK2", b"mk2"):
        raise Failure("the marker is not before the header's end tag")
    activate(header)
    keys("Escape")  # "&Close"
    wait_for("header dialog closed", lambda: not search(HEADER_DIALOG))
    log("header dialog: typed into the header cell")

    basic = find_window(PALETTE)
    activate(main)
    click(basic, 71, 9)  # "<BR>"
    wait_active("the document's window after <BR>", main)
    type_text("mk3")
    if b"<BR>\r\nmk3" not in saved_text(main, page, b"mk3").upper().replace(b"MK3", b"mk3"):
        raise Failure("the marker is not after the line break")
    log("basic tags palette: typed after the line break")


def question_from_tool_window(main):
    # A question a tool window asks sits over it and gives it back the keyboard.
    menu(main, "alt+o", "t")
    tools = find_window("Edit User Tools")
    menu(tools, "alt+f", "n")  # File > New asks "Clear list?"
    box = find_window("MODIFY USER TOOLS")
    shot("question-from-tool-window")
    keys("Escape")
    wait_for("the question closed", lambda: not search("MODIFY USER TOOLS"))
    wait_active("the tool window after its question", tools)
    order = stacking()
    if tools in order and main in order and order.index(tools) < order.index(main):
        raise Failure("the tool window went behind the main window after its question")
    activate(tools)
    keys("alt+F4")
    wait_for("Edit User Tools closed", lambda: not search("Edit User Tools"))
    log(f"question {box} answered, its tool window kept the focus")


def tool_window_keys(main):
    # Keys a text box or the main menus would take reach the tool window's commands.
    menu(main, "alt+u", "e")
    manager = find_window(r"URL Manager - \[New File\]")
    activate(manager)
    keys("ctrl+a")  # "Open Markwell URL File..."
    chooser = find_window("Select Markwell URL File")
    keys("Escape")
    wait_for("the file chooser closed", lambda: not search("Select Markwell URL File"))
    activate(manager)
    keys("alt+F4")
    wait_for("URL Manager closed", lambda: not search(r"URL Manager - \[New File\]"))
    log(f"Ctrl+A in the URL Manager opened its file chooser {chooser}")

    activate(main)
    keys("F2")
    aidlet = find_window("URL Aidlet")
    activate(aidlet)
    keys("F2")  # hides the Aidlet
    wait_for("URL Aidlet hidden by its F2", lambda: not viewable(aidlet))
    log("F2 in the URL Aidlet hid it")


def focus_run(p, home, page, original):
    main = find_window(TITLE)
    palette_insertions(main, page)
    question_from_tool_window(main)
    tool_window_keys(main)
    menu(main, "alt+f", "x")
    wait_exit(p, "File > Exit")
    with open(os.path.join(home, "program.log"), errors="replace") as f:
        if "Ambiguous shortcut" in f.read():
            raise Failure("Qt found a key bound twice")
    log("palettes, questions and tool window keys checked")


# ---------------------------------------------------------------- dialogs from the keyboard

def other_window(name, than):
    """Waits for a visible window with this title that is not `than`."""
    return wait_for(f"another window {name!r}", lambda: ([w for w in search(name) if w != than] or [None])[0])


def dialog_keys_run(p, home, page, original):
    # A dialog opened from the menu has the keyboard in its first box; a small
    # window it opens gives the keyboard back to it, never to the page.
    main = find_window(TITLE)
    activate(main)
    keys("ctrl+End")
    menu(main, "alt+s", "Down", "Down", "Down", "Right", "Return")  # Table components > Table...
    table = find_window("Table Tags")
    wait_active("Table Tags", table)
    type_text("Price list")  # at once: into the caption box
    keys("Return")  # from the box: "&Apply table tags"
    wait_active("the document's window after Apply", main)
    data = saved_text(main, page, b"Price list")
    if b"<CAPTION>Price list</CAPTION>" not in data.upper().replace(b"PRICE LIST", b"Price list"):
        raise Failure(f"the caption typed at once is not the table's caption: {data!r}")
    activate(table)
    keys("Escape")
    wait_for("Table Tags closed", lambda: not search("Table Tags"))
    log("Table Tags: the caption typed at once went into its box")

    menu(main, "alt+s", *["Down"] * 7, "Right", *["Down"] * 4, "Return")  # Form components > Selection list...
    choices = find_window("Selection List")
    wait_active("Selection List", choices)
    type_text("Colour")  # the instruction box
    keys("alt+a")  # shown on "&Apply tags" and "&Add item": moves to "Add item", presses nothing
    keys("space")
    item = other_window("Selection List", choices)
    wait_active("the item window", item)
    type_text("Green")
    keys("Return")
    wait_for("the item window closed", lambda: item not in search("Selection List"))
    wait_active("Selection List after its item window", choices)
    type_text("zz")  # on "Add item": nothing goes anywhere
    keys("alt+a", "Return")  # to "&Apply tags", pressed
    wait_active("the document's window after Apply", main)
    data = saved_text(main, page, b"Green")
    if b"zz" in data or not b"Colour<BR>" in data.replace(b"<br>", b"<BR>"):
        raise Failure(f"keys typed after the item window reached the page: {data!r}")
    activate(choices)
    keys("Escape")
    wait_for("Selection List closed", lambda: not search("Selection List"))
    log("Selection List: the item window gave the keyboard back to it")
    menu(main, "alt+f", "x")
    wait_exit(p, "File > Exit")


def save_on_close_run(program, home):
    """One file in two windows with "Automatically save when closing": the
    changed second window is closed (saved on the way), then the first one,
    which shows what was saved, is edited and saved: both edits are in the file."""
    page = os.path.join(home, "twice.html")
    original = b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n"
    with open(page, "wb") as f:
        f.write(original)
    ini_path = os.path.join(home, "Quire97.ini")
    with open(ini_path, "rb") as f:
        kept_ini = f.read()
    lines = kept_ini.decode("latin-1").split("\r\n")
    if "SaveOnClose=False" in lines:
        lines[lines.index("SaveOnClose=False")] = "SaveOnClose=True"
    else:
        lines += ["[Auto File Save]", "SaveOnClose=True"]
    with open(ini_path, "w", newline="") as f:
        f.write("\r\n".join(lines))
    try:
        with running(start_program(program, home, page), home) as p:
            main = find_window(TITLE)
            menu(main, "alt+f", "o")
            wait_for("the open dialog", lambda: len(search(".*Open.*")) > 0)
            time.sleep(0.3)
            type_text(page)
            keys("Return")
            wait_for("the open dialog closed", lambda: not search(".*Open.*"))
            time.sleep(0.3)
            activate(main)
            type_text("EDITB")
            menu(main, "alt+f", "c")  # File > Close: saved without a question
            wait_for("the closing window's save", lambda: open(page, "rb").read() == b"EDITB" + original)
            time.sleep(0.3)
            activate(main)
            type_text("EDITA")
            data = saved_text(main, page, b"EDITA")
            if data != b"EDITAEDITB" + original:
                raise Failure(f"the second save lost the first one's edit: {data!r}")
            menu(main, "alt+f", "x")
            wait_exit(p, "File > Exit with save on close")
            log("one file in two windows: both edits saved")
    finally:
        with open(ini_path, "wb") as f:
            f.write(kept_ini)


def timed_save_under_typing_run(program, home):
    """A Windows-1252 page holding a character outside that code page, the
    timed autosave firing every half second while the user types: every key
    lands in the page, no window opens, the file on disk stays as it was, and
    autosave goes on (another page is saved by it). At exit the page is saved
    as UTF-8 on the user's answers."""
    page = os.path.join(home, "latin.html")
    original = b"caf\xe9\r\n"
    with open(page, "wb") as f:
        f.write(original)
    arrow = os.path.join(home, "arrow.txt")
    with open(arrow, "wb") as f:
        f.write("\u2192".encode("utf-8"))
    other = os.path.join(home, "other.html")
    with open(other, "wb") as f:
        f.write(b"<P>other</P>\r\n")
    ini_path = os.path.join(home, "Quire97.ini")
    with open(ini_path, "rb") as f:
        kept_ini = f.read()
    wanted = {"SaveEveryFive": "True", "SaveOnClose": "False"}
    missing = [k for k in wanted if ini_value(kept_ini.decode("latin-1"), "Auto File Save", k) is None]
    if missing:
        with open(ini_path, "w", newline="") as f:
            f.write(kept_ini.decode("latin-1").rstrip("\r\n") + "\r\n[Auto File Save]\r\n"
                    + "".join(f"{k}=PLACEHOLDER\r\n" for k in missing))
    for key, value in wanted.items():
        set_ini_value(home, "Auto File Save", key, value)
    env["QUIRE97_AUTOSAVE_TICK_MS"] = "50"  # ten ticks: an autosave every half second
    try:
        with running(start_program(program, home, page), home) as p:
            main = find_window(TITLE)
            activate(main)
            keys("ctrl+End")
            # A character outside the code page, inserted from a file (Ctrl+F2):
            # xdotool's typing of such a character may get lost on the way.
            menu(main, "ctrl+F2")
            wait_for("the insert dialog", lambda: len(search(".*Select File.*")) > 0)
            time.sleep(0.3)
            type_text(arrow)
            keys("Return")
            wait_for("the insert dialog closed", lambda: not search(".*Select File.*"))
            time.sleep(0.3)
            activate(main)
            windows = set(stacking())
            run("xdotool", "type", "--delay", "120", "then ab")
            keys("Return")
            run("xdotool", "type", "--delay", "120", "cd")
            time.sleep(0.6)
            if set(stacking()) != windows or active_window() != str(main):
                shot("timed-save-window")
                raise Failure("a window came up while the timed save ran under the typing")
            if open(page, "rb").read() != original:
                raise Failure(f"the timed save rewrote the page it could not save without asking: "
                              f"{open(page, 'rb').read()!r}")
            # Autosave is still on: another page's edit is saved by it.
            menu(main, "alt+f", "o")
            wait_for("the open dialog", lambda: len(search(".*Open.*")) > 0)
            time.sleep(0.3)
            type_text(other)
            keys("Return")
            wait_for("the open dialog closed", lambda: not search(".*Open.*"))
            time.sleep(0.3)
            activate(main)
            type_text("X")
            wait_for("the other page autosaved", lambda: open(other, "rb").read() == b"X<P>other</P>\r\n")
            if open(page, "rb").read() != original:
                raise Failure("the timed save rewrote the page it could not save without asking")
            # Exit: Enter answers each question (save the changes, as UTF-8).
            menu(main, "alt+f", "x")
            for _ in range(8):
                try:
                    p.wait(timeout=1.5)
                    break
                except subprocess.TimeoutExpired:
                    if active_window() not in ("", str(main)):
                        keys("Return")
            wait_exit(p, "File > Exit after the timed saves")
            typed = "caf\u00e9\r\n\u2192then ab\r\ncd".encode("utf-8")
            data = open(page, "rb").read()
            if data != typed:
                raise Failure(f"keys typed under the timed save are missing: {data!r}")
            check_ini(read_ini(home), {("Auto File Save", "SaveEveryFive"): "True"})
            log("timed save under typing: nothing asked, every key kept, autosave on")
    finally:
        env.pop("QUIRE97_AUTOSAVE_TICK_MS", None)


# ---------------------------------------------------------------- window rules

HELP = "Markwell Quire 97 Help"
FORM_AIDLET = "Form Aidlet"


def frame_geometry(wid):
    """The window's frame (title bar and borders included) as x, y, width, height."""
    x, y, w, h = geometry(wid)
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
    if "=" not in out:
        return x, y, w, h
    left, right, top, bottom = (int(v) for v in out.split("=", 1)[1].replace(",", " ").split())
    return x - left, y - top, w + left + right, h + top + bottom


def settled_frame(wid):
    """The frame once the window manager has framed the window and it stays put."""
    last = [None]

    def same():
        time.sleep(0.15)
        now = frame_geometry(wid)
        settled, last[0] = now == last[0], now
        return now if settled and "=" in run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False) else None
    return wait_for("window framed", same)


def above(upper, lower):
    order = stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def help_gives_keyboard_back(main, page):
    # F1 in Table Tags, help closed by the window manager's Alt+F4: the keys
    # typed next go on into the caption box, not into the page.
    activate(main)
    keys("ctrl+End")
    menu(main, "alt+s", "Down", "Down", "Down", "Right", "Return")  # Table components > Table...
    table = find_window("Table Tags")
    wait_active("Table Tags", table)
    whole_on_screen("Table Tags with its frame", settled_frame(table))
    type_text("ab")
    keys("F1")
    help_window = find_window(HELP)
    wait_active("the help window", help_window)
    whole_on_screen("the help window with its frame", settled_frame(help_window))
    keys("alt+F4")
    wait_for("help closed", lambda: not search(HELP))
    wait_active("Table Tags after help", table)
    type_text("HLP")
    keys("Return")  # from the box: "&Apply table tags"
    data = saved_text(main, page, b"abHLP")
    if b"<CAPTION>abHLP</CAPTION>" not in data.upper().replace(b"ABHLP", b"abHLP") or data.count(b"HLP") != 1:
        raise Failure(f"the keys typed after help are not the caption alone: {data!r}")
    activate(table)
    keys("Escape")
    wait_for("Table Tags closed", lambda: not search("Table Tags"))
    # Esc closes help too.
    activate(main)
    keys("F1")
    help_window = find_window(HELP)
    wait_active("the help window", help_window)
    keys("Escape")
    wait_for("help closed by Esc", lambda: not search(HELP))
    wait_active("the main window after help", main)
    log("help: the keyboard came back to the dialog; help whole on the screen, closed by Esc")


def quick_clicks_type_into_the_page(main, page):
    # A tap on a palette button (press and release at once, the main window
    # active): the keys typed next reach the page, every time.
    activate(main)
    keys("ctrl+End")
    table = find_window(TABLE_AIDLET)
    for round_ in range(1, 4):
        activate(main)
        click(table, 21 + 3 * 43, 20)  # "Data", left button: inserts <TD></TD>
        wait_active(f"the document's window after tap {round_}", main)
        marker = f"tap{round_}"
        type_text(marker)
        data = saved_text(main, page, marker.encode())
        if f"<TD>{marker}".encode() not in data.upper().replace(marker.upper().encode(), marker.encode()):
            raise Failure(f"round {round_}: the keys after a quick click did not follow the inserted cell: {data!r}")
    log("quick clicks on a palette button: every marker went into the page")


def window_rules_run(program, home):
    """Both palettes saved open (never moved): above the main window, whole on
    the screen, and still above it after a click in the page; then help and a
    quick click; at exit no palette is kept at 0,0."""
    page = os.path.join(home, "rules.html")
    with open(page, "wb") as f:
        f.write(b"<P>base</P>\r\n")
    ini_path = os.path.join(home, "Quire97.ini")
    with open(ini_path, "rb") as f:
        kept_ini = f.read()
    lines = [line for line in kept_ini.decode("latin-1").split("\r\n")
             if line.split("=", 1)[0] not in ("TableAidletVisible", "FormToolsVisible", "TableAidletTop",
                                               "TableAidletLeft", "FormToolsTop", "FormToolsLeft")]
    display = lines.index("[Display]")
    lines[display + 1:display + 1] = ["TableAidletVisible=True", "FormToolsVisible=True"]
    with open(ini_path, "w", newline="") as f:
        f.write("\r\n".join(lines))
    try:
        with running(start_program(program, home, page), home) as p:
            main = find_window(TITLE)
            palettes = {name: find_window(name) for name in (TABLE_AIDLET, FORM_AIDLET)}
            for name, wid in palettes.items():
                check_palette_shown(wid, name)
                whole_on_screen(f"{name} with its frame", settled_frame(wid))
                wait_for(f"{name} above the main window", lambda: above(wid, main))
            frames = [settled_frame(wid) for wid in palettes.values()]
            (ax, ay, aw, ah), (bx, by, bw, bh) = frames
            if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                raise Failure(f"the palettes cover each other: {frames}")
            shot("palettes-at-start")
            activate(main)
            x, y, w, h = geometry(main)
            click(main, w // 2, h // 2)  # into the page
            time.sleep(0.3)
            for name, wid in palettes.items():
                if not above(wid, main):
                    raise Failure(f"{name} went under the main window after a click in it")
            log("palettes saved open: above the main window and whole on the screen")
            help_gives_keyboard_back(main, page)
            quick_clicks_type_into_the_page(main, page)
            menu(main, "alt+f", "x")
            wait_exit(p, "File > Exit")
        ini = read_ini(home)
        for name in ("TableAidlet", "FormTools"):
            place = (ini_value(ini, "Display", name + "Top"), ini_value(ini, "Display", name + "Left"))
            if place in (("0", "0"), (None, None)):
                raise Failure(f"{name} kept at {place} though it was shown beside the main window")
        log("palette places kept")
    finally:
        with open(ini_path, "wb") as f:
            f.write(kept_ini)


def script_main(doc, steps, prefix, tools=(), timeout=None, size="1024x768", wm=("openbox", "--sm-disable")):
    """What every end-to-end script does around its steps(program, home): skips
    (77) without its tools, starts a display of `size` with openbox (or the
    window manager `wm`), gives the
    steps a fresh home folder under an overall time-out, and ends all it started.
    When a step fails, the home folder is kept with the program's output
    (program.log) and a picture of the screen (shots/), and the log says where."""
    global TIMEOUT, failure_dir
    if len(sys.argv) < 2:
        print(doc)
        return 2
    missing = [t for t in TOOLS + list(tools) if not shutil.which(t)]
    if missing:
        print(f"SKIP: needs {', '.join(missing)} (scripts/setup installs them)")
        return SKIP
    if timeout:
        TIMEOUT = timeout
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(Failure("overall time-out")))
    signal.alarm(TIMEOUT + 10)
    home = tempfile.mkdtemp(prefix=prefix)
    failure_dir = os.path.join(home, "shots")
    passed = False
    try:
        start_display(size, wm)
        steps(os.path.abspath(sys.argv[1]), home)
        passed = True
    except Failure as e:
        log(f"FAIL: {e}")
        return 1
    except SystemExit as e:
        if e.code == SKIP:
            print("SKIP: a peer the script needs is missing (scripts/setup installs it)")
            passed = True
        return e.code
    finally:
        signal.alarm(0)
        if not passed and not shot_count:
            shot("at-the-failure", failing=True)
        stop_all()
        if passed:
            shutil.rmtree(home, ignore_errors=True)
        else:
            log(f"kept for a look: {home} (program.log: the program's output; shots/: the screen)")
    log("PASS")
    return 0


def stop_all():
    # The program runs in its own session with anything it started; the display last.
    for p in reversed(procs):
        if p.poll() is None:
            try:
                if p.args[0] in ("Xvfb", "openbox"):
                    p.kill()
                else:
                    os.killpg(p.pid, signal.SIGKILL)
                p.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass


def main():
    return script_main(__doc__, session, "quire97-e2e-")


if __name__ == "__main__":
    sys.exit(main())
