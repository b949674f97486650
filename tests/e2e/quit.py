#!/usr/bin/python3
"""A quit while the Site Aidlet is busy ends the program.

Starts the program under Xvfb and openbox beside the loopback FTP server of
the publishing tests, opens the Site Aidlet from the Publish menu and connects
to a site whose folder lists slowly. While the listing comes, Alt+F4 on the
main window: the program must end within seconds (the listing cancelled, the
settings written as at any end, the INI saying the run was closed by the
user), and a new start must open its main window.

SIGTERM, which a logout sends, during the listing ends it the same way.
Then both publishing windows at once: the Site Aidlet listing the slow folder
and Quick Publish uploading a large page beside it; Alt+F4 on the main window
ends the program the same way.

Last, a dead network: a server that stops answering at Connect's change of
folder, a new connection included; Alt+F4 ends the program without trying
another connection.

Usage: quit.py PROGRAM   (exit 77 = skipped: the display tools or pyftpdlib missing)
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as e2e  # noqa: E402  (the display, the keys and the program's start)
from session import Failure, log  # noqa: E402

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "publish", "ftpserver.py")
PASSWORD = b"secret-pw"
# The sites file's password scramble (see modSiteDefs).
FACTORS = [167, 29, 91, 213, 55, 133, 245, 17, 77, 181, 39, 223, 101, 9, 147, 63, 199, 115, 231, 3]
ENTRIES = 3000   # at RATE bytes a second, the listing takes well over a minute
RATE = 2000


def field(text, size):
    return text.ljust(size, b" ")[:size]


def site_record(address, user=b"slow"):
    password = bytes((b * FACTORS[i % 20] + 0x20) & 0xFF for i, b in enumerate(field(PASSWORD, 20)))
    return (field(b"Loopback", 30) + field(address.encode(), 40) + field(user, 20) + password
            + (-1).to_bytes(2, "little", signed=True) + field(b"www", 40))


def start_server(root, commands, *extra):
    server = subprocess.Popen(["/usr/bin/python3", SERVER, "--root", root, "--rate", str(RATE), "--log", commands, *extra],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              start_new_session=True)
    e2e.procs.append(server)
    line = server.stdout.readline()
    if not line.strip():
        if server.wait(timeout=e2e.STEP) == e2e.SKIP:
            raise SystemExit(e2e.SKIP)
        raise Failure(f"the FTP server did not start: {server.stderr.read().decode(errors='replace')}")
    return int(line)


def commands_received(path):
    try:
        with open(path) as f:
            return f.read().split()
    except OSError:
        return []


def connect_in_aidlet(main):
    e2e.menu(main, "alt+p", "a")
    aidlet = e2e.find_window("Site Aidlet")
    e2e.activate(aidlet)
    e2e.keys("space")  # Connect has the keyboard when the window opens


def quit_while_listing(program, home, page, commands, how="alt+F4"):
    open(commands, "w").close()
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        connect_in_aidlet(main)
        e2e.wait_for("the slow listing to start", lambda: "LIST" in commands_received(commands))
        log("listing under way")
        if how == "SIGTERM":  # a logout or a shutdown
            os.kill(p.pid, signal.SIGTERM)
        else:
            e2e.activate(main)
            e2e.keys(how)
        e2e.wait_exit(p, f"{how} during a slow listing")
        log("the program ended")
    ini = e2e.read_ini(home)
    e2e.check_ini(ini, {("Close Mode", "ClosedByUser"): "True"})


def quit_while_both_busy(program, home, page, commands):
    open(commands, "w").close()
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        # Both windows open first: the Site Aidlet's Connect runs the listing
        # inside its own event pump, and Publish is pressed under it.
        e2e.menu(main, "alt+p", "p")  # the page's Publish menu: Quick Publish
        quick = e2e.find_window("Quick Publish")
        connect_in_aidlet(main)
        e2e.wait_for("the slow listing to start", lambda: "LIST" in commands_received(commands))
        e2e.activate(quick)
        e2e.keys("alt+p")  # Publish: the page shown in the main window
        e2e.wait_for("the slow upload to start", lambda: "STOR" in commands_received(commands))
        log("listing and upload under way")
        e2e.activate(main)
        e2e.keys("alt+F4")
        e2e.wait_exit(p, "Alt+F4 while both publishing windows were busy")
        log("the program ended")
    e2e.check_ini(e2e.read_ini(home), {("Close Mode", "ClosedByUser"): "True"})


def write_site(home, record):
    with open(os.path.join(home, "sites.def"), "wb") as f:
        f.write(record)
    os.chmod(os.path.join(home, "sites.def"), 0o600)


def quit_on_dead_network(program, home, page):
    # Once it holds Connect's CWD the server answers nothing more, and a new
    # connection gets no greeting, as a network that dropped looks.
    root = os.path.join(home, "dead")
    os.makedirs(os.path.join(root, "www"))
    commands = os.path.join(home, "dead.log")
    open(commands, "w").close()
    port = start_server(root, commands, "--dead")
    write_site(home, site_record(f"127.0.0.1:{port}", b"holdcwd"))
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        connect_in_aidlet(main)
        e2e.wait_for("the server to hold its reply", lambda: "HELD" in commands_received(commands))
        e2e.activate(main)
        e2e.keys("alt+F4")
        e2e.wait_exit(p, "Alt+F4 while the network was dead")
        log("the program ended")
    received = commands_received(commands)
    if "CONNECT" in received[received.index("HELD"):]:
        raise Failure(f"a new connection was tried after the server stopped answering: {received}")
    e2e.check_ini(e2e.read_ini(home), {("Close Mode", "ClosedByUser"): "True"})


def start_again(program, home, page):
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        log("started again")
        e2e.menu(main, "alt+f", "x")
        e2e.wait_exit(p, "File > Exit")


def run(program, home):
    root = os.path.join(home, "server")
    os.makedirs(os.path.join(root, "www"))
    for k in range(ENTRIES):
        open(os.path.join(root, "www", f"entry{k:05d}.html"), "wb").close()
    commands = os.path.join(home, "commands.log")
    port = start_server(root, commands)
    page = os.path.join(home, "page.html")
    with open(page, "wb") as f:
        f.write(b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")
    os.makedirs(os.path.join(home, "WebRoot"))
    e2e.write_ini(home, page)
    write_site(home, site_record(f"127.0.0.1:{port}"))
    quit_while_listing(program, home, page, commands)
    start_again(program, home, page)
    quit_while_listing(program, home, page, commands, how="SIGTERM")
    # Large enough that the upload lasts well beyond the quit.
    big = os.path.join(home, "big.html")
    with open(big, "wb") as f:
        f.write(b"<HTML>\r\n<BODY>\r\n" + b"words words words words words words words words words words words\r\n" * 4500 + b"</BODY>\r\n</HTML>\r\n")
    quit_while_both_busy(program, home, big, commands)
    quit_on_dead_network(program, home, page)


def main():
    return e2e.script_main(__doc__, run, "quire97-quit-", timeout=300)


if __name__ == "__main__":
    sys.exit(main())
