#!/usr/bin/python3
"""What a screen reader asks the running program, over AT-SPI.

Starts the program under Xvfb and openbox with the accessibility bus of a
private D-Bus session, on a page that starts with "<" and ends in a letter
(texts on which a word or sentence query used to spin forever), and asks the
document's text, then the Find box's, for every boundary at the first offset,
the last and past the end. Each answer must come at once, cover its offset and
be the text between the offsets it gives. The document and the box must have
the names a reader speaks, and the Find box must have the keyboard. Typing,
Undo, Redo and a selection in the document must each send the reader its event.
Every control Tab reaches in Quick Publish, Spell Check and the Default font
dialog must have a name.
On a page with a run of emoji, characters, a word, the caret and a selection
must come at the offsets the program counts.

Usage: dbus-run-session -- /usr/bin/python3 reader.py PROGRAM
(exit 77 = skipped: the bus, pyatspi or the display tools are missing)
"""

import importlib.util
import os
import re
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402  (the display, the keys and the program's start)
from session import Failure, log  # noqa: E402

ANSWER = 5  # seconds a reader waits for one answer

PAGE = b"<HTML>\n<BODY>\n<P>Hello world. Second sentence</P>\n</BODY>\n</HTML>\nlast"


def bounded(what, call):
    """The call's result; a failure when it takes longer than a reader waits."""
    def late(*_):
        raise Failure(f"no answer within {ANSWER} s to {what}")
    previous = signal.signal(signal.SIGALRM, late)
    signal.alarm(ANSWER)
    try:
        return call()
    except Failure:
        raise
    except Exception as e:  # the bus gave up waiting for the program
        raise Failure(f"no answer to {what}: {e}")
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, previous)


def objects(root):
    found = [root]
    for child in root:
        if child is not None:
            found.extend(objects(child))
    return found


def program_app(pyatspi):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower().startswith("quire"):
            return app
    return None


def check_text(pyatspi, obj, what, expected):
    text = obj.queryText()
    whole = bounded(f"{what}: its text", lambda: text.getText(0, -1))
    if whole != expected:
        raise Failure(f"{what} reads {whole!r}, not {expected!r}")
    n = len(whole)
    kinds = {
        "character": pyatspi.TEXT_BOUNDARY_CHAR,
        "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
        "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
        "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
        "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
        "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    }
    for name, kind in kinds.items():
        for offset in sorted({0, max(0, n - 1), n}):
            ask = f"{what}: {name} at {offset}"
            piece, start, end = bounded(ask, lambda: text.getTextAtOffset(offset, kind))
            if not (0 <= start <= end <= n) or piece != whole[start:end]:
                raise Failure(f"{ask} gave {piece!r} at {start}..{end}")
            if offset < n and not start <= offset < end and name != "word end" and name != "sentence end":
                raise Failure(f"{ask} gave {start}..{end}, which does not hold the offset")
    log(f"{what}: every boundary answered at once")


def check_events(pyatspi, main):
    """Typing, Undo, Redo and a selection made with the keys each reach the reader."""
    from gi.repository import GLib
    heard = []

    def listen(event):
        heard.append(event.type)

    kinds = ["object:text-changed:insert", "object:text-changed:delete", "object:text-selection-changed"]
    pyatspi.Registry.registerEventListener(listen, *kinds)
    try:
        def after(what, key, kind):
            del heard[:]
            session.activate(main)
            session.keys(key)

            def came():
                while GLib.MainContext.default().iteration(False):
                    pass
                return kind in heard
            session.wait_for(f"the reader told of {what}", came)

        after("a typed letter", "x", "object:text-changed:insert")
        after("Undo", "ctrl+z", "object:text-changed:delete")
        after("Redo", "ctrl+y", "object:text-changed:insert")
        after("a selection", "shift+Left", "object:text-selection-changed")
        after("Undo of the letter", "ctrl+z", "object:text-changed:delete")
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *kinds)
    log("typing, Undo, Redo and a selection reached the reader")


def unnamed_controls(pyatspi, window):
    """The controls of a window that Tab reaches and a reader finds no name for:
    neither a name of their own nor a label tied to them. The items inside a
    list, table or drop-down are no stops of their own."""
    inner = {"list", "table", "tree table", "tree", "combo box", "menu", "page tab list"}
    bad = []

    def labelled(obj):
        for relation in obj.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for k in range(relation.getNTargets()):
                    if (relation.getTarget(k).name or "").strip():
                        return True
        return False

    def walk(obj):
        state = obj.getState()
        role = obj.getRoleName()
        if (obj is not window and state.contains(pyatspi.STATE_FOCUSABLE)
                and state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_ENABLED)
                and not (obj.name or "").strip() and not labelled(obj)):
            bad.append(f"{role} at {obj.getIndexInParent()} in {obj.parent.name or obj.parent.getRoleName()!r}")
        if role in inner:
            return
        for child in obj:
            if child is not None:
                walk(child)

    bounded(f"the controls of {window.name!r}", lambda: walk(window))
    return bad


def check_window_names(pyatspi, app, main, document):
    """Quick Publish, Spell Check and the Default font dialog, each opened with
    its keys: every control Tab reaches there has a name a reader speaks."""
    def top(title):
        def found():
            for w in app:
                if (w is not None and re.fullmatch(title, w.name or "")
                        and w.getState().contains(pyatspi.STATE_SHOWING)):
                    return w
            return None
        return session.wait_for(f"{title!r} on the reader's bus", found)

    def message_box():
        return len(session.search(session.TITLE)) > 1

    def check(title, open_it):
        """`title`: the window's title, a pattern."""
        open_it()

        def shown():
            # The questions on the way (save the page first? define a site
            # now?) are answered No.
            if session.search(title):
                return True
            if message_box():
                session.keys("alt+n")
                time.sleep(0.3)
            return False
        session.wait_for(f"window {title!r}", shown)
        bad = unnamed_controls(pyatspi, top(title))
        if bad:
            raise Failure(f"{title!r}: no name on " + "; ".join(bad))
        session.keys("Escape")
        session.wait_for(f"{title!r} closed", lambda: not session.search(title))
        time.sleep(0.5)
        if message_box():  # "Spell check cancelled. ..."
            session.keys("Return")
            session.wait_for("the message closed", lambda: not message_box())
        log(f"{title!r}: every control has a name")

    original = bounded("the document's text", lambda: document.queryText().getText(0, -1))

    def quick_publish():
        session.activate(main)
        session.keys("F4")

    def spell_check():
        # A word the dictionary lacks, first in the page.
        session.activate(main)
        session.keys("ctrl+Home")
        session.type_text("helo ")
        session.keys("ctrl+Home", "ctrl+shift+F11")

    def default_font():
        session.menu(main, "alt+o", "f")

    check("Quick Publish", quick_publish)
    check("Spell Check: .*", spell_check)
    session.activate(main)
    for _ in range(10):  # the typed word goes again
        if bounded("the document's text", lambda: document.queryText().getText(0, -1)) == original:
            break
        session.keys("ctrl+z")
        time.sleep(0.2)
    check("Select Font", default_font)


def reader_run(pyatspi, program, home):
    page = os.path.join(home, "page.html")
    with open(page, "wb") as f:
        f.write(PAGE)
    session.write_ini(home, page)
    with session.running(session.start_program(program, home, page), home) as p:
        main = session.find_window(session.TITLE)
        app = session.wait_for("the program on the reader's bus", lambda: program_app(pyatspi))
        expected = PAGE.decode()

        def document():
            for obj in objects(app):
                if obj.getRoleName() == "text" and obj.name == page:
                    return obj
            return None

        check_text(pyatspi, session.wait_for("the document's text, named by its caption", document),
                   "the document", expected)

        check_events(pyatspi, main)

        session.activate(main)
        session.keys("ctrl+f")
        session.find_window("Find")

        def find_box():
            for obj in objects(app):
                state = obj.getState()
                if obj.getRoleName() == "text" and state.contains(pyatspi.STATE_FOCUSED):
                    return obj
            return None

        box = session.wait_for("the keyboard in the Find box", find_box)
        if box.name != "Find What:":
            raise Failure(f"the Find box is named {box.name!r}")
        session.type_text("<p>")
        session.wait_for("the typed text in the Find box", lambda: box.queryText().getText(0, -1) == "<p>")
        check_text(pyatspi, box, "the Find box", "<p>")
        session.keys("Escape")
        session.wait_for("Find closed", lambda: not session.search("Find"))

        check_window_names(pyatspi, app, main, session.wait_for("the document's text", document))
        session.menu(main, "alt+f", "x")
        # The page was changed and changed back: the save question is answered No.
        session.wait_for("the save question", lambda: len(session.search(session.TITLE)) > 1)
        session.keys("alt+n")
        session.wait_exit(p, "File > Exit")


# --- a run of characters outside the BMP ------------------------------------
# Offsets on the bus count UTF-16 units, as the program does: each emoji of
# the run takes two, and one set at the second stays there.
PAIRS_PAGE = "<P>\U0001F600\U0001F600 end</P>".encode()


def pairs_run(pyatspi, program, home):
    page = os.path.join(home, "pairs.html")
    with open(page, "wb") as f:
        f.write(PAIRS_PAGE)
    session.write_ini(home, page)
    with session.running(session.start_program(program, home, page), home) as p:
        main = session.find_window(session.TITLE)
        app = session.wait_for("the program on the reader's bus", lambda: program_app(pyatspi))

        def document():
            for obj in objects(app):
                if obj.getRoleName() == "text" and obj.name == page:
                    return obj
            return None

        text = session.wait_for("the document's text", document).queryText()
        emoji = "\U0001F600"
        count = bounded("the length", lambda: text.characterCount)
        if count != 15:
            raise Failure(f"the page of two emoji counts {count} units, not 15")
        for offset, want in ((3, (emoji, 3, 5)), (4, (emoji, 3, 5)), (5, (emoji, 5, 7)), (6, (emoji, 5, 7)),
                             (7, (" ", 7, 8))):
            got = tuple(bounded(f"the character at {offset}",
                                lambda: text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_CHAR)))
            if got != want:
                raise Failure(f"the character at {offset} is {got!r}, not {want!r}")
        got = tuple(bounded("the word at 5", lambda: text.getTextAtOffset(5, pyatspi.TEXT_BOUNDARY_WORD_START)))
        if got != (">" + emoji + emoji + " ", 2, 8):  # a run of characters that are no letters
            raise Failure(f"the word at 5 is {got!r}")
        bounded("the caret set at the second emoji", lambda: text.setCaretOffset(5))
        caret = session.wait_for("the caret at 5", lambda: text.caretOffset == 5 and 5)
        bounded("the second emoji selected", lambda: text.setSelection(0, 5, 7))
        session.wait_for("the second emoji selected", lambda: tuple(text.getSelection(0)) == (5, 7))
        if bounded("the selected text", lambda: text.getText(5, 7)) != emoji:
            raise Failure("the selection at 5..7 is not the second emoji")
        log(f"a run of emoji: characters, a word, the caret ({caret}) and a selection at the right offsets")
        session.activate(main)
        session.menu(main, "alt+f", "x")
        session.wait_exit(p, "File > Exit")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [t for t in session.TOOLS if not shutil.which(t)]
    if missing or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print(f"SKIP: needs {', '.join(missing) or 'a D-Bus session'} (scripts/setup installs them)")
        return session.SKIP
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: needs python3-pyatspi (scripts/setup installs it)")
        return session.SKIP
    home = tempfile.mkdtemp(prefix="quire97-reader-")
    try:
        session.start_display()
        # Qt speaks to a reader only while one is known to listen.
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        import pyatspi
        reader_run(pyatspi, os.path.abspath(sys.argv[1]), home)
        pairs_run(pyatspi, os.path.abspath(sys.argv[1]), home)
    except Failure as e:
        log(f"FAIL: {e}")
        return 1
    finally:
        session.stop_all()
        shutil.rmtree(home, ignore_errors=True)
    log("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
