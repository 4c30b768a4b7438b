#!/usr/bin/env python3
"""Checks that data/config/PrepareData.plist is exactly what the designer tables generate.

Exit status 0 when it is, 1 when the tables have problems or the committed file differs (run
make_definitions.py and commit the result). Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import difflib
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_definitions  # noqa: E402


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", type=Path, default=make_definitions.DEFAULT_TABLES)
    parser.add_argument("--plist", type=Path, default=make_definitions.DEFAULT_OUT)
    args = parser.parse_args(argv)
    text, _, problems = make_definitions.generate(args.tables)
    if text is None:
        for line in problems.lines:
            print(line, file=sys.stderr)
        print(f"{len(problems.lines)} problem(s) in the tables", file=sys.stderr)
        return 1
    try:
        committed = args.plist.read_bytes().decode("utf-8")
    except (OSError, UnicodeDecodeError) as error:
        print(f"{args.plist}: cannot be read: {error}", file=sys.stderr)
        return 1
    if committed == text:
        return 0
    diff = difflib.unified_diff(committed.splitlines(), text.splitlines(),
                                "committed", "generated", lineterm="", n=1)
    for n, line in enumerate(diff):
        if n == 40:
            print("...", file=sys.stderr)
            break
        print(line, file=sys.stderr)
    print(f"{args.plist.name} is out of date: run tools/content/make_definitions.py", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
