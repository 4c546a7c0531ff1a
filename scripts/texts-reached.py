#!/usr/bin/env python3
"""Counts the game's own texts that some test holds.

A text is a string literal of the game library (src/ less src/qt and
src/sim) with a character past ASCII in it: the lines, names and captions a
player reads. It counts as reached when it appears whole in a file under
tests/ (a test's expectation, a scenario script, a golden transcript).
Prints the counts; --list FILE writes the texts no test holds, with their
places, one a line.
"""
import argparse
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A C++ string literal (no raw strings are used in the game library).
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(body):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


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


def game_texts():
    texts = {}
    src = os.path.join(root, "src")
    for folder, dirs, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        if rel.split(os.sep)[0] in ("qt", "sim"):
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                code = strip_comments(f.read())
            for lineno, line in enumerate(code.split("\n"), 1):
                for m in LITERAL.finditer(line):
                    text = unescape(m.group(1))
                    if any(ord(ch) > 127 for ch in text):
                        texts.setdefault(text, []).append(f"{os.path.relpath(path, root)}:{lineno}")
    return texts


def test_text(extra):
    chunks = []
    for folder, dirs, files in os.walk(os.path.join(root, "tests")):
        for name in files:
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chunks.append(f.read())
            except (UnicodeDecodeError, OSError):
                pass
    for path in extra:
        with open(path, encoding="utf-8") as f:
            chunks.append(f.read())
    return "\n\x00\n".join(chunks)


PLACEHOLDER = re.compile(r"\{[a-z]+\}")


def reached(text, hay):
    """Whole in hay; a {name} in the text (filled in as the game runs)
    stands for anything within one line."""
    if not PLACEHOLDER.search(text):
        return text in hay
    pieces = [re.escape(p) for p in PLACEHOLDER.split(text)]
    return re.search("[^\n]*?".join(pieces), hay) is not None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--list", help="write the texts no test holds to this file")
    p.add_argument("--also", nargs="*", default=[], help="more files to look in (transcripts)")
    a = p.parse_args()
    texts = game_texts()
    hay = test_text(a.also)
    missed = sorted((t for t in texts if not reached(t, hay)), key=lambda t: texts[t][0])
    print(f"texts of the game: {len(texts)}, held by a test: {len(texts) - len(missed)}, by none: {len(missed)}")
    if a.list:
        with open(a.list, "w", encoding="utf-8") as f:
            for t in missed:
                f.write(f"{texts[t][0]}\t{t!r}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
