#!/usr/bin/env python3
"""Counts the game's own texts that some test holds.

A text is what gametexts.py says one is: a string literal of the game
library (src/ less src/qt and src/sim) with a character past ASCII in it,
or an ASCII caption: the lines, names and captions a player reads. It
counts as reached when it appears whole in a file under tests/ (a test's
expectation, a scenario script, a golden transcript, the golden of every
text), as it is or spelled as a literal.
Prints the counts; --list FILE writes the texts no test holds, with their
places, one a line.
"""
import argparse
import os
import re
import sys

from gametexts import game_texts, root, spell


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
    """Whole in hay, as it is or spelled as a literal (the golden of every
    text); a {name} in the text (filled in as the game runs) stands for
    anything within one line."""
    for form in (text, spell(text)):
        if not PLACEHOLDER.search(form):
            if form in hay:
                return True
            continue
        pieces = [re.escape(p) for p in PLACEHOLDER.split(form)]
        if re.search("[^\n]*?".join(pieces), hay):
            return True
    return False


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
