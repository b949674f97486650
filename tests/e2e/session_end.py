#!/usr/bin/python3
"""The session's end closes the program as File > Exit does.

A logout or a shutdown sends SIGTERM; a terminal closed under the program
SIGHUP, Ctrl+C in it SIGINT. Under Xvfb and openbox:
1. Nothing changed: SIGTERM (SIGHUP, SIGINT) ends the program, the INI saying
   that the user closed it.
2. A changed page: SIGTERM brings the question about it; Cancel keeps the
   program running; File > Exit asks again, and the page is saved on Enter.
3. The Open dialog up: SIGTERM waits for it; once it is closed with Esc, the
   program ends as above.

Usage: session_end.py PROGRAM   (exit 77 = skipped: the display tools missing)
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as e2e  # noqa: E402  (the display, the keys and the program's start)
from session import Failure, log  # noqa: E402

ORIGINAL = b"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n"


def wait_run_open(home):
    # The last step of start-up marks the run open.
    e2e.wait_for("the run marked open", lambda: e2e.ini_value(e2e.read_ini(home), "Close Mode", "ClosedByUser") == "False")


def nothing_changed(program, home, page, sent=signal.SIGTERM):
    name = signal.Signals(sent).name
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        e2e.find_window(e2e.TITLE)
        wait_run_open(home)
        os.kill(p.pid, sent)
        e2e.wait_exit(p, f"{name} with nothing changed")
    e2e.check_ini(e2e.read_ini(home), {("Close Mode", "ClosedByUser"): "True"})
    log(f"{name}, nothing changed: ended as by File > Exit")


def open_dialog(main):
    e2e.menu(main, "alt+f", "o")
    dialog = e2e.wait_for("the Open dialog", lambda: (e2e.search(".*Open.*") or [None])[0])
    e2e.wait_active("the Open dialog", dialog)
    return dialog


def answer_question(main, key, what):
    question = e2e.other_window(e2e.TITLE, main)
    e2e.wait_active(what, question)
    e2e.shot(what.replace(" ", "-"))
    e2e.keys(key)
    return question


def changed_page(program, home, page):
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        wait_run_open(home)
        e2e.activate(main)
        e2e.type_text("typed")
        # The keys are handled in order: once the Open dialog they end with is
        # up, the word is in the page.
        open_dialog(main)
        e2e.keys("Escape")
        e2e.wait_for("the Open dialog closed", lambda: not e2e.search(".*Open.*"))
        os.kill(p.pid, signal.SIGTERM)
        question = answer_question(main, "Escape", "the question after SIGTERM")  # Cancel
        e2e.wait_for("the question closed", lambda: question not in e2e.search(e2e.TITLE))
        # The run goes on, marked open again.
        e2e.wait_for("the run marked open again",
                     lambda: e2e.ini_value(e2e.read_ini(home), "Close Mode", "ClosedByUser") == "False")
        if p.poll() is not None:
            raise Failure(f"the program ended after Cancel ({p.poll()})")
        log("SIGTERM with a changed page: asked, Cancel kept the program running")
        # File > Exit asks again; Enter saves the page.
        e2e.menu(main, "alt+f", "x")
        answer_question(main, "Return", "the question at File Exit")
        e2e.wait_exit(p, "File > Exit after a cancelled session end")
    data = open(page, "rb").read()
    if data != b"typed" + ORIGINAL:
        raise Failure(f"the page saved at exit is not what was typed: {data!r}")
    e2e.check_ini(e2e.read_ini(home), {("Close Mode", "ClosedByUser"): "True"})
    with open(page, "wb") as f:
        f.write(ORIGINAL)


def modal_dialog(program, home, page):
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        wait_run_open(home)
        open_dialog(main)
        os.kill(p.pid, signal.SIGTERM)
        if p.poll() is not None:
            raise Failure(f"the program ended under its Open dialog ({p.poll()})")
        e2e.keys("Escape")
        e2e.wait_exit(p, "SIGTERM under the Open dialog, then Esc")
    e2e.check_ini(e2e.read_ini(home), {("Close Mode", "ClosedByUser"): "True"})
    log("SIGTERM under a modal dialog: carried out once the dialog was closed")


def run(program, home):
    page = os.path.join(home, "page.html")
    with open(page, "wb") as f:
        f.write(ORIGINAL)
    os.makedirs(os.path.join(home, "WebRoot"))
    e2e.write_ini(home, page)
    for sent in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        nothing_changed(program, home, page, sent)
    changed_page(program, home, page)
    modal_dialog(program, home, page)


def main():
    return e2e.script_main(__doc__, run, "quire97-session-end-", timeout=240)


if __name__ == "__main__":
    sys.exit(main())
