#!/usr/bin/env python3
"""The game's own texts: the lines, names and captions a player reads.

A text is a string literal of the game library (src/ less src/qt and
src/sim) that has a character past ASCII in it. Of the literals all in
ASCII, those whose first letter is a capital are texts too (the captions,
names and keys: "+++ Quorvane +++", "(Y/G)", "[ Shift ] + [ 1 ]"), and so
are rules of three marks or more ("*****"); but not the names the code
goes by (identifiers, dotted or indexed names such as "frmShop.BuyANDSell"
or "MySack(0).HHaveSackNo", include paths, file names), nor printf
formats. The messages for whoever works on the game (a broken sprite
manifest, a mistyped script) begin in lower case and are left out.

Run alone, prints every text for tests/texts/golden/texts.txt: a line
"## FILE" for each source file that has one, in path order, then its texts
one a line in the order they appear, each spelled as a C++ literal would
spell it (quoted, with \\n, \\r, \\t, \\\\, \\" and \\xNN for the other
control characters), so that an edge space or a line break shows. A text
used twice is listed twice. No line numbers: an edit that changes no text
changes nothing here.
"""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A C++ string literal (no raw strings are used in the game library).
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}

# Names the code goes by, never shown: identifiers, dotted and indexed
# names, include paths and file names.
CODE_NAME = re.compile(r"[A-Za-z_]\w*(\(\d+\))?(\.[A-Za-z_]\w*(\(\d+\))?)*\.?"
                       r"|[\w./-]*\.(h|cpp|txt|html|dat|tmp)")
MARKS = re.compile(r"([^\w\s])\1\1")
FORMAT = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]")


def unescape(body):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def spell(text):
    """The text as a C++ literal spells it, quotes and all."""
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\t":
            out.append("\\t")
        elif ord(ch) < 32 or ord(ch) == 127:
            out.append(f"\\x{ord(ch):02x}")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def strip_comments(text):
    """Blanks out comments, keeping string literals and line numbers."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_text(text):
    if any(ord(ch) > 127 for ch in text):
        return True
    if CODE_NAME.fullmatch(text) or FORMAT.search(text):
        return False
    letters = [ch for ch in text if ch.isalpha()]
    return letters[0].isupper() if letters else MARKS.search(text) is not None


def source_files():
    """The game library's sources, relative to the root, in path order."""
    src = os.path.join(root, "src")
    found = []
    for folder, dirs, files in os.walk(src):
        if os.path.relpath(folder, src).split(os.sep)[0] in ("qt", "sim"):
            dirs[:] = []
            continue
        for name in files:
            if name.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def texts_of(path):
    """(line number, text) for each text of one source file, in order."""
    with open(os.path.join(root, path), encoding="utf-8") as f:
        code = strip_comments(f.read())
    for lineno, line in enumerate(code.split("\n"), 1):
        for m in LITERAL.finditer(line):
            text = unescape(m.group(1))
            if is_text(text):
                yield lineno, text


def game_texts():
    """Each text once, with the places it is used ("src/x.cpp:12")."""
    texts = {}
    for path in source_files():
        for lineno, text in texts_of(path):
            texts.setdefault(text, []).append(f"{path}:{lineno}")
    return texts


def golden_lines():
    for path in source_files():
        texts = [spell(text) for _, text in texts_of(path)]
        if texts:
            yield f"## {path}"
            yield from texts


def main():
    out = sys.stdout.buffer
    for line in golden_lines():
        out.write(line.encode("utf-8") + b"\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
