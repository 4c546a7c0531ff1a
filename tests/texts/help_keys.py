#!/usr/bin/env python3
"""The help's key table names every key the README's "Playing" names.

  help_keys.py HELP.html

Exits 1 naming each key the table lacks. The keys are those the README
lists for the player; a key added there is added here and to the help.
"""
import re
import sys

KEYS = [
    "G", "Enter", "Y", "N", "A", "C", "F", "M", "S", "T", "ESC", "F5", "H", "Shift",
    "1", "5", "6", "0",
    "↑", "↓", "Home", "End", "Page Up", "Page Down",
]

html = open(sys.argv[1], encoding="utf-8").read()
table = re.search(r"<h2>キー一覧</h2>\s*<table>(.*?)</table>", html, re.S)
if not table:
    print("the help has no key table")
    sys.exit(1)
named = set(re.findall(r"\[ ([^\]]+?) \]", table.group(1)))
missing = [k for k in KEYS if k not in named]
for k in missing:
    print(f"the help's key table does not name [ {k} ]")
sys.exit(1 if missing else 0)
