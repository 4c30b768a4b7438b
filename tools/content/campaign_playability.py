#!/usr/bin/env python3
"""Plays the main campaign stage by stage the way a sensible new player would, with kv sim: before
each stage an army is built only from what the player owns by then (the starter collection of
data/config/StarterCollection.txt plus the reward items of the stages won so far), within the
army's 1000 points, and sent against the stage; a stage counts as won when every run is a victory.
The walk stops at the first stage no army of the builder wins.

Usage:
    campaign_playability.py [--kv PATH] [--chapters 1,2] [--runs 3]

The builder: every owned creature becomes one figure of a single cell, strongest creatures first;
the figures take the strongest hand weapon, a shield and the best armour left, and up to R of them
(R = 0, 3 or 6, the first that wins) a bow or a gun instead. Hand fighters stand in squad 1 (the
front squad, slow), shooters in squad 2, on hold. Larger pieces (mounts, artillery) are left out,
so a stage it cannot win may still be winnable with them. Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import json
import os
import subprocess
import sys
import tomllib
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFINITIONS = HERE / "definitions"
RANGED = ("bow", "musket", "pistol")
BUDGET = 1000
COLUMNS = (12, 9, 6, 3, 0)

EQUIPMENT = {r["id"]: r for r in csv.DictReader(open(DEFINITIONS / "equipment.csv", encoding="utf-8"))}
BY_KEY = {r["key"]: r["id"] for r in EQUIPMENT.values()}


def attack(d: str) -> int:
    return sum(int(v) for k, v in (p.split("=") for p in EQUIPMENT[d]["stats"].split() if "=" in p)
               if k.startswith("atk"))


def single_cell(d: str) -> bool:
    return int(EQUIPMENT[d]["largeur"]) <= 1 and int(EQUIPMENT[d]["hauteur"]) <= 1


def best(owned: dict[str, int], kind: str, genres: tuple[str, ...] | None, score) -> str | None:
    found = [d for d, q in owned.items() if q > 0 and EQUIPMENT[d]["type"] == kind and single_cell(d)
             and (genres is None or EQUIPMENT[d]["genre"] in genres)]
    return max(found, key=lambda d: (score(d), d)) if found else None


def build_army(owned: dict[str, int], shooters: int) -> tuple[str, int, int]:
    """The army text, its points and its figures."""
    left = dict(owned)
    figures = []

    def take(d: str | None) -> str | None:
        if d:
            left[d] -= 1
        return d

    while True:
        creature = best(left, "creature", None, lambda d: int(EQUIPMENT[d]["defense"]) + 5 * attack(d))
        if not creature:
            break
        ranged = sum(1 for f in figures if EQUIPMENT[f[1]]["genre"] in RANGED)
        weapon = best(left, "weapon", RANGED, attack) if ranged < shooters else None
        weapon = weapon or best(left, "weapon", ("1hand", "spear", "2hand"), attack)
        if not weapon:
            break
        shoots = EQUIPMENT[weapon]["genre"] in RANGED
        shield = None if shoots else best(left, "shield", None, lambda d: int(EQUIPMENT[d]["defense"]))
        armour = best(left, "armour", None, lambda d: int(EQUIPMENT[d]["defense"]))
        figures.append((take(creature), take(weapon), take(shield), take(armour), None))

    chosen, points = [], 0
    for f in sorted(figures, key=lambda f: EQUIPMENT[f[1]]["genre"] in RANGED):
        cost = sum(int(EQUIPMENT[d]["value"]) for d in f if d)
        if points + cost <= BUDGET:
            chosen.append(f)
            points += cost
    kinds: dict[tuple, int] = {}
    for f in chosen:
        kinds[f] = kinds.get(f, 0) + 1
    ids = {f: i + 1 for i, f in enumerate(kinds)}
    units = [f"{ids[f]}[U]Unit {ids[f]}[U]0[U]{n}[U]" + "[PE]".join(f"{n}[M]{d}" if d else "0[M]-1" for d in f)
             for f, n in kinds.items()]
    squads = [[-1] * 18 for _ in COLUMNS]
    cells = [x * 6 + y for x in (2, 1, 0) for y in range(6)]
    fighters = [f for f in chosen if EQUIPMENT[f[1]]["genre"] not in RANGED]
    shooting = [f for f in chosen if EQUIPMENT[f[1]]["genre"] in RANGED]
    for squad, group in ((0, fighters[:18]), (2, fighters[18:36]), (1, shooting[:18])):
        for f, c in zip(group, cells):
            squads[squad][c] = ids[f]
    records = [f"{s + 1}[S]{COLUMNS[s]}[S]{1 if s == 0 else 0}[S]" + "[S]".join(map(str, squads[s])) + "[S]"
               for s in range(len(COLUMNS))]
    text = f"1[A]{points}[A]Campaign Army[A]{len(units)}[A]" + "[A]".join(units + records)
    return text, points, len(chosen)


def rewards(stage: dict) -> dict[str, int]:
    """The items a first victory gives: none when the stage pays first-win gold."""
    if stage.get("gold", {}).get("first", 0):
        return {}
    out: dict[str, int] = {}
    for r in stage.get("rewards", [])[:5]:
        key, _, quantity = r.partition("*")
        out[BY_KEY[key]] = out.get(BY_KEY[key], 0) + int(quantity or 1)
    return out


def starter_collection() -> dict[str, int]:
    fields = (REPO / "data/config/StarterCollection.txt").read_text(encoding="utf-8").strip().split("[C]")
    owned: dict[str, int] = {}
    for item in fields[1:int(fields[0]) + 1]:
        quantity, definition = item.split("[M]")[:2]
        owned[definition] = owned.get(definition, 0) + int(quantity)
    return owned


def simulate(kv: str, army: str, stage: str, runs: int) -> dict:
    env = dict(os.environ, KV_DATA_DIR=str(REPO / "data"))
    done = subprocess.run([kv, "sim", "--runs", str(runs), "--jobs", str(min(runs, 4)), "--player", army,
                           "--stage", stage, "--json"], capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"kv sim failed on {stage}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kv", default=str(REPO / "build/release/kv"), help="the kv program")
    parser.add_argument("--chapters", default="1,2,3", help="main chapters to walk, in order")
    parser.add_argument("--runs", type=int, default=3, help="battles per stage and army")
    args = parser.parse_args()
    campaign = tomllib.loads((DEFINITIONS / "campaign_main.toml").read_text(encoding="utf-8"))
    owned = starter_collection()
    for c in (int(n) for n in args.chapters.split(",")):
        for s, stage in enumerate(campaign["chapter"][c - 1]["stage"], start=1):
            won = None
            for shooters in (0, 3, 6):
                army, points, figures = build_army(owned, shooters)
                result = simulate(args.kv, army, f"main:{c}:{s}", args.runs)
                if result["victories"] == result["runs"]:
                    won = (shooters, points, figures, result["turnsMean"])
                    break
            if not won:
                print(f"main:{c}:{s}  not won by any army built from what the player owns")
                return 1
            print(f"main:{c}:{s}  won: {won[2]} figures, {won[1]} points, {won[0]} shooters, "
                  f"{won[3]:.0f} turns")
            for d, q in rewards(stage).items():
                owned[d] = owned.get(d, 0) + q
    return 0


if __name__ == "__main__":
    sys.exit(main())
