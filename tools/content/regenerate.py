#!/usr/bin/env python3
"""Regenerates every generated file of the data folder, in the order they depend on each other.

Usage:
    regenerate.py            run every generator (each writes into data/ as it does on its own)
    regenerate.py --check    run every generator's check instead: exit 1 when a committed file
                             is out of date or a sound is missing

The generators: make_definitions.py (config/PrepareData.plist from definitions/), texts.py (the
three language files), make_skeletons.py (misc/bones/), make_fx_animations.py (the effect
animations), make_art.py (every picture and sprite sheet) and make_sounds.py (snd/, made at
build time and not committed). After a change to a table or a generator, run this and commit
what changed under data/. Python 3.11 standard library only.
"""

from __future__ import annotations

import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent

# (generator, its arguments to write, its arguments to check)
GENERATORS = [
    ("make_definitions.py", [], None),
    ("check_definitions.py", None, []),
    ("texts.py", [], ["--check"]),
    ("make_skeletons.py", [], ["--check"]),
    ("make_fx_animations.py", [], ["--check"]),
    ("make_art.py", [], ["--check"]),
    ("make_sounds.py", [], ["--check"]),
]


def main() -> int:
    args = sys.argv[1:]
    if any(a in ("-h", "--help") for a in args):
        print(__doc__.strip())
        return 0
    if args not in ([], ["--check"]):
        print(f"regenerate.py: unknown arguments {' '.join(args)} (see regenerate.py --help)", file=sys.stderr)
        return 2
    checking = args == ["--check"]
    failed = []
    for script, write_args, check_args in GENERATORS:
        run_args = check_args if checking else write_args
        if run_args is None:
            continue
        started = time.monotonic()
        print(f"{script} {' '.join(run_args)}".rstrip(), file=sys.stderr, flush=True)
        status = subprocess.run([sys.executable, str(HERE / script), *run_args]).returncode
        print(f"  {'ok' if status == 0 else 'FAILED'} in {time.monotonic() - started:.1f} s", file=sys.stderr)
        if status != 0:
            failed.append(script)
    if failed:
        print(f"regenerate.py: {', '.join(failed)} failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
