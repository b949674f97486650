#!/usr/bin/env python3
"""Characters typed on the keyboard reach the page, under Xvfb and openbox.

Types letters with characters outside the BMP (an emoji, a musical symbol),
ZWNJ and ZWJ between them, into a page as a keyboard layout gives them (each
on a key of its own in the display's key map, typed by xdotool), saves
with Ctrl+S and checks the saved bytes: every character typed, exactly once,
in order, and the rest of the page as it was. Then Undo takes the typing back.

Usage: typed_characters.py PROGRAM   (exit 77 = skipped: Xvfb, openbox, xdotool or xkbcomp missing)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as e2e  # noqa: E402  (the display, the keys and the program's start)
from session import Failure, log  # noqa: E402

ORIGINAL = "<P>caf\u00e9</P>\r\n".encode()

# Each group typed by one xdotool call: letters around the characters.
TYPED = [
    "x\U0001F600y\u20acz",          # an emoji between letters
    "\u0645\u06CC\u200C\u062E",     # ZWNJ in a Persian word
    "\U0001F469\u200D\U0001F4BB",   # ZWJ between two emoji
    "\U0001D11E",                   # a musical symbol
]
MARKER = "END"


def put_on_keys(home, characters):
    """Gives each character a key of its own in the display's key map, before
    the program starts. Left to itself, xdotool maps a character no key has
    onto a spare key just while typing it, and the program, reading the new
    map as the key arrives, now and then lost the first such key (1 in 5
    runs); with keys of their own the characters are typed as on a keyboard
    whose layout has them."""
    path = os.path.join(home, "keymap.xkb")
    e2e.run("xkbcomp", "-xkb", e2e.env["DISPLAY"], path)
    with open(path) as f:
        lines = f.read().split("\n")
    # Keys of a multimedia keyboard that nothing here uses take the characters.
    spare = [i for i, line in enumerate(lines) if re.match(r"\s*key <I2\d\d> \{.*\};\s*$", line)]
    if len(spare) < len(characters):
        raise Failure(f"only {len(spare)} spare keys for {len(characters)} characters")
    for i, c in zip(spare, characters):
        name = lines[i].split("<", 1)[1].split(">", 1)[0]
        lines[i] = f"    key <{name}> {{ [ U{ord(c):04X} ] }};"
    with open(path, "w") as f:
        f.write("\n".join(lines))
    e2e.run("xkbcomp", "-w", "0", path, e2e.env["DISPLAY"])


def type_characters(text):
    e2e.run("xdotool", "type", "--delay", "60", text, timeout=30)


def typing_run(program, home):
    # xdotool reads the characters to type in the locale's encoding.
    e2e.env["LC_ALL"] = "C.UTF-8"
    page = os.path.join(home, "typing.html")
    with open(page, "wb") as f:
        f.write(ORIGINAL)
    e2e.write_ini(home, page)
    put_on_keys(home, sorted({c for c in "".join(TYPED) if ord(c) > 0x7F}))
    with e2e.running(e2e.start_program(program, home, page), home) as p:
        main = e2e.find_window(e2e.TITLE)
        e2e.activate(main)
        for text in TYPED:
            type_characters(text)
        e2e.type_text(MARKER)
        typed = "".join(TYPED) + MARKER
        want = typed.encode() + ORIGINAL
        saved = e2e.saved_text(main, page, MARKER.encode())
        if saved != want:
            raise Failure(f"saved {saved!r}, typed {want!r}")
        log("characters outside the BMP, ZWNJ and ZWJ typed and saved byte for byte")

        # Undo takes the typing back, character by whole character.
        e2e.activate(main)
        e2e.keys("ctrl+z")
        e2e.keys("ctrl+s")
        e2e.wait_for("the page saved as it was", lambda: open(page, "rb").read() == ORIGINAL)
        log("Undo took the typing back")
        e2e.menu(main, "alt+f", "x")
        e2e.wait_exit(p, "File > Exit")


def main():
    return e2e.script_main(__doc__, typing_run, "quire97-typed-", tools=["xkbcomp"])


if __name__ == "__main__":
    sys.exit(main())
