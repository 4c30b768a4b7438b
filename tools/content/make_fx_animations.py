#!/usr/bin/env python3
"""Writes the effect animation file data/misc/anims/ALLFX_ANI.plist from definitions/fx_animations.csv.

Usage:
    make_fx_animations.py [--out FILE]     write the file
    make_fx_animations.py --check          exit 1 when the committed file differs from what this writes

Every effect the rules and the definition tables play is one animation of the engine's animation
cache: FRAMES sprite frames named "<NAME>_01.png" to "<NAME>_<FRAMES>.png", DELAY seconds each. The
frames themselves live in the sheets misc/anims/BOOSTER1 to BOOSTER4, which the loading screen reads
before this file; an animation none of whose frames is found is left out of the cache, so its name
reads as missing. "ID_FX_NOT_IN_CACHE" names the missing animation on purpose and is refused here.
The same table always gives the same bytes. Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
TABLE = HERE / "definitions" / "fx_animations.csv"
DEFAULT_OUT = REPO / "data" / "misc" / "anims" / "ALLFX_ANI.plist"

FRAMES = 6
DELAY = "0.08"
NEVER_CACHED = "ID_FX_NOT_IN_CACHE"
# The effects the rules play by name, whatever the tables hold.
FIXED = ("ID_FX_ANGELIC_BUFF", "ID_FX_DEMONIC_BUFF", "ID_FX_DARKBALL_EXPLODE", "ID_FX_FIREBALL_EXPLODE",
         "ID_FX_LARVA")
NAME = re.compile(r"ID_FX_[A-Z0-9_]+")


def read_names(table: Path) -> tuple[list[str], list[str]]:
    names: list[str] = []
    problems: list[str] = []
    with table.open(encoding="utf-8", newline="") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            name = (row.get("name") or "").strip()
            where = f"{table.name}:{line}"
            if not NAME.fullmatch(name):
                problems.append(f"{where}: '{name}' is not an effect name (ID_FX_ and capitals, digits, _)")
            elif name == NEVER_CACHED:
                problems.append(f"{where}: {NEVER_CACHED} must stay out of the cache")
            elif name in names:
                problems.append(f"{where}: {name} is listed twice")
            else:
                names.append(name)
    for name in FIXED:
        if name not in names:
            problems.append(f"{table.name}: the rules play {name}; list it")
    return names, problems


def render(names: list[str]) -> str:
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
           "    <key>animations</key>", "    <dict>"]
    for name in sorted(names):
        out.append(f"        <key>{escape(name)}</key>")
        out.append("        <dict>")
        out.append(f"            <key>delay</key><real>{DELAY}</real>")
        out.append("            <key>frames</key>")
        out.append("            <array>")
        for n in range(1, FRAMES + 1):
            out.append(f"                <string>{escape(name)}_{n:02d}.png</string>")
        out.append("            </array>")
        out.append("        </dict>")
    out += ["    </dict>", "    <key>properties</key>", "    <dict>",
            "        <key>format</key><integer>1</integer>", "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true", help="compare with the committed file")
    args = parser.parse_args(argv)
    names, problems = read_names(TABLE)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    text = render(names)
    if args.check:
        if not args.out.is_file() or args.out.read_text(encoding="utf-8") != text:
            print(f"{args.out.name} out of date (run tools/content/make_fx_animations.py)", file=sys.stderr)
            return 1
        print(f"{args.out.name} up to date: {len(names)} effect animations")
        return 0
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text, encoding="utf-8")
    print(f"wrote {len(names)} effect animations to {args.out.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
