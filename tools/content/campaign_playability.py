#!/usr/bin/env python3
"""Plays the campaign stage by stage the way a sensible player would, with kv sim: before each
stage an army is built only from what the player owns by then (the starter collection of
data/config/StarterCollection.txt plus the reward items of the stages won so far), within the
army's 1000 points, and sent against the stage; a stage counts as won when every run is a victory.
The walk stops at the first stage that no army of the builder wins (exit 1).

Usage:
    campaign_playability.py [--kv PATH] [--chapters 1,2,3,4,5] [--branch] [--runs 3] [--verbose]

The builder uses every kind of piece the player owns. One army is built for each plan, and the
plans are tried in order until one wins:
  - artillery: none, or the best one or two owned pieces of artillery, each standing alone in a
    rear squad (squads 3 to 5), where their range reaches the enemy;
  - riders: with or without the owned horses and boars, which make a figure two cells wide;
  - shooters: up to 0, 3, 6 or 10 figures with a bow, a gun, a thrown weapon or a casting staff,
    in squad 2 behind the front (the casting staffs and the longest reach first);
  - the front squad marches slow or fast; the others hold until they become the front.
Every figure takes the best owned creature (large ones included), weapon, armour, shield (only
beside a one-hand weapon or a pistol) and special left; pieces that harm their own bearer (a fuse,
a penance, a shroud) are left in the chest. Figures are placed strongest first while the points
last. The line printed for each stage gives the plan that won, how many plans were tried, and the
survivors of both sides, the margin by which the stage is won. Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import itertools
import json
import os
import subprocess
import sys
import tomllib
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFINITIONS = HERE / "definitions"
BUDGET = 1000
COLUMNS = (12, 9, 6, 3, 0)
SPEEDS = {"hold": 0, "slow": 1, "fast": 2}
ARTILLERY = ("artillery1", "artillery3", "artillery6", "artillery9")
MOUNTS = ("horse", "boar")
SHIELD_HANDS = ("1hand", "pistol")


def read_csv(name: str) -> list[dict[str, str]]:
    with open(DEFINITIONS / name, encoding="utf-8") as f:
        return list(csv.DictReader(f))


EQUIPMENT = {r["id"]: r for r in read_csv("equipment.csv")}
BY_KEY = {r["key"]: r["id"] for r in EQUIPMENT.values()}


def self_harming_timed_effects() -> set[str]:
    """Timed effects that kill or wound their bearer: fuses, penances, borrowed time."""
    out = set()
    for r in read_csv("timed_effects.csv"):
        if r["type"] == "DeadEffect" or (r["type"] == "LifeEffect" and int(r["value"] or 0) < 0):
            out.add(r["id"])
    return out


HARMFUL = self_harming_timed_effects()


def harms_bearer(d: str) -> bool:
    pairs = (p.split(":") for p in EQUIPMENT[d]["effects"].split("+") if ":" in p)
    return any(kind == "8" and effect in HARMFUL for kind, effect in pairs)


def attack(d: str) -> int:
    return sum(int(v) for k, v in (p.split("=") for p in EQUIPMENT[d]["stats"].split() if "=" in p)
               if k.startswith("atk"))


def num(d: str, column: str) -> int:
    return int(EQUIPMENT[d][column])


def is_artillery(d: str) -> bool:
    return EQUIPMENT[d]["genre"] in ARTILLERY


SUPPORT_ATTACKS = ("14", "23", "25")


def is_support(d: str) -> bool:
    """A standard, scepter or horn: it buffs its squad or the army instead of striking."""
    return EQUIPMENT[d]["attack"] in SUPPORT_ATTACKS


def is_ranged(d: str) -> bool:
    """A weapon that strikes from behind the front: reach of two cells or more, or a spell."""
    return not is_support(d) and (num(d, "range") >= 2 or num(d, "caster") == 1)


def is_melee(d: str) -> bool:
    return not is_support(d) and not is_ranged(d) and EQUIPMENT[d]["genre"] != "staff"


def piece_score(d: str) -> tuple:
    """Designers price a piece by its worth in battle; life and attack settle ties."""
    return (num(d, "value"), num(d, "defense") + 5 * attack(d), d)


def creature_score(d: str) -> tuple:
    return (num(d, "defense") + 5 * attack(d) + 3 * num(d, "value"), d)


def guard_score(d: str) -> tuple:
    """Armour and shields: life, then resistances, then price (which pays for their effects)."""
    resist = sum(int(v) for k, v in (p.split("=") for p in EQUIPMENT[d]["stats"].split() if "=" in p)
                 if k.startswith("rss"))
    return (num(d, "defense") + resist, num(d, "value"), d)


def melee_score(d: str) -> tuple:
    return (attack(d) + num(d, "value") // 4, d)


def best(left: dict[str, int], want, score=piece_score) -> str | None:
    found = [d for d, q in left.items() if q > 0 and d in EQUIPMENT and want(EQUIPMENT[d])
             and not harms_bearer(d)]
    return max(found, key=score) if found else None


def size(figure: tuple) -> tuple[int, int]:
    return (sum(num(d, "largeur") for d in figure if d), sum(num(d, "hauteur") for d in figure if d))


def cost(figure: tuple) -> int:
    return sum(num(d, "value") for d in figure if d)


def build_figures(owned: dict[str, int], artillery: int, riders: bool, support: bool,
                  shooters: int) -> list[tuple]:
    """Figures (creature, weapon, shield, armour, special, role), strongest first."""
    left = dict(owned)

    def take(d: str | None) -> str | None:
        if d:
            left[d] -= 1
        return d

    guns = []
    for _ in range(artillery):
        gun = best(left, lambda r: r["type"] == "creature" and r["genre"] in ARTILLERY)
        if not gun:
            break
        guns.append((take(gun), None, None, None, None, "artillery"))

    def creatures(want):
        return [d for d, q in left.items() if q > 0 and EQUIPMENT[d]["type"] == "creature"
                and not is_artillery(d) and want(d)]

    # Standards and scepters go to the plainest recruits, who have no attack of their own.
    bearers = []
    while support:
        plain = creatures(lambda d: num(d, "attack") == 0)
        weapon = best(left, lambda r: r["type"] == "weapon" and is_support(r["id"]))
        if not plain or not weapon:
            break
        bearers.append((take(min(plain, key=creature_score)), take(weapon)))
    figures = []
    ranged = 0
    while True:
        found = creatures(lambda d: True)
        if not found:
            break
        creature = max(found, key=creature_score)
        weapon = None
        if ranged < shooters:
            weapon = best(left, lambda r: r["type"] == "weapon" and is_ranged(r["id"]))
        shoots = weapon is not None
        weapon = weapon or best(left, lambda r: r["type"] == "weapon" and is_melee(r["id"]), melee_score)
        if not weapon and num(creature, "attack") == 0:
            break
        ranged += shoots
        shield = None
        if weapon is None or EQUIPMENT[weapon]["genre"] in SHIELD_HANDS:
            shield = best(left, lambda r: r["type"] == "shield", guard_score)
        armour = best(left, lambda r: r["type"] == "armour", guard_score)
        special = None
        if riders and not shoots and num(creature, "largeur") == 1:
            special = best(left, lambda r: r["type"] == "special" and r["genre"] in MOUNTS)
        special = special or best(left, lambda r: r["type"] == "special" and r["genre"] not in MOUNTS)
        figures.append((take(creature), take(weapon), take(shield), take(armour), take(special),
                        "shooter" if shoots else "fighter"))
    support_figures = [(creature, weapon, None, take(best(left, lambda r: r["type"] == "armour", guard_score)),
                        take(best(left, lambda r: r["type"] == "special" and r["genre"] not in MOUNTS)),
                        "fighter") for creature, weapon in bearers]
    return guns + support_figures + figures


def place(figures: list[tuple], front_speed: str, budget: int = BUDGET) -> tuple[str, int, int]:
    """The army text, its points and the number of figures placed."""
    squads = [[-1] * 18 for _ in COLUMNS]
    order = {"fighter": (0, 1, 2, 3, 4), "shooter": (1, 2, 3, 0, 4), "artillery": (2, 3, 4, 1)}
    kinds: dict[tuple, int] = {}
    points = placed = 0

    def fits(cells: list[int], x: int, y: int, w: int, h: int) -> bool:
        return all(0 <= x - i and y + k <= 5 and cells[(x - i) * 6 + y + k] == -1
                   for i in range(max(w, 1)) for k in range(max(h, 1)))

    for f in figures:
        pieces, role = f[:5], f[5]
        if points + cost(pieces) > budget:
            continue
        w, h = size(pieces)
        spot = next(((s, x, y) for s in order[role] for x in (2, 1, 0) for y in (2, 3, 1, 4, 0, 5)
                     if fits(squads[s], x, y, w, h)), None)
        if not spot:
            continue
        s, x, y = spot
        kinds.setdefault(pieces, len(kinds) + 1)
        for i in range(max(w, 1)):
            for k in range(max(h, 1)):
                squads[s][(x - i) * 6 + y + k] = -2
        squads[s][x * 6 + y] = kinds[pieces]
        points += cost(pieces)
        placed += 1
    counts = {p: sum(c == kinds[p] for sq in squads for c in sq) for p in kinds}
    units = [f"{i}[U]Type {i}[U]0[U]{counts[p]}[U]"
             + "[PE]".join(f"{counts[p]}[M]{d}" if d else "0[M]-1" for d in p) for p, i in kinds.items()]
    records = [f"{s + 1}[S]{COLUMNS[s]}[S]{SPEEDS[front_speed] if s == 0 else 0}[S]"
               + "[S]".join(map(str, squads[s])) + "[S]" for s in range(len(COLUMNS))]
    text = f"1[A]{points}[A]Campaign Army[A]{len(units)}[A]" + "[A]".join(units + records)
    return text, points, placed


def plans(owned: dict[str, int]):
    guns = sum(q for d, q in owned.items() if q > 0 and d in EQUIPMENT and is_artillery(d))
    for artillery, riders, support, shooters, speed in itertools.product(
            sorted({min(guns, 2), min(guns, 1), 0}, reverse=True), (True, False), (True, False),
            (0, 3, 6, 10), ("slow", "fast")):
        yield {"artillery": artillery, "riders": riders, "support": support, "shooters": shooters,
               "front": speed}


def rewards(stage: dict) -> dict[str, int]:
    """The items a first victory gives: none when the stage pays first-win gold."""
    if stage.get("gold", {}).get("first", 0):
        return {}
    out: dict[str, int] = {}
    for r in stage.get("rewards", [])[:5]:
        key, _, quantity = r.partition("*")
        d = BY_KEY.get(key, key)
        if d in EQUIPMENT:
            out[d] = out.get(d, 0) + int(quantity or 1)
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


def play_stage(kv: str, owned: dict[str, int], stage: str, runs: int, verbose: bool) -> dict | None:
    """The first plan whose army wins every run, with its figures; None when none does."""
    seen = set()
    for plan in plans(owned):
        figures = build_figures(owned, plan["artillery"], plan["riders"], plan["support"], plan["shooters"])
        army, points, placed = place(figures, plan["front"])
        if army in seen:
            continue
        seen.add(army)
        result = simulate(kv, army, stage, runs)
        if verbose:
            print(f"    {plan}: {result['victories']}/{result['runs']} won, survivors "
                  f"{result['survivorsMean']}")
        if result["victories"] == result["runs"]:
            return dict(plan, tries=len(seen), points=points, figures=placed, result=result)
    return None


def least_budget(kv: str, owned: dict[str, int], stage: str, runs: int, plan: dict) -> int:
    """The fewest points, in steps of 50, with which the winning plan still wins every run."""
    figures = build_figures(owned, plan["artillery"], plan["riders"], plan["support"], plan["shooters"])
    least = BUDGET
    for budget in range(BUDGET - 50, 0, -50):
        result = simulate(kv, place(figures, plan["front"], budget)[0], stage, runs)
        if result["victories"] < result["runs"]:
            break
        least = budget
    return least


def walk(kv: str, line: str, chapters: list[int], owned: dict[str, int], runs: int, verbose: bool,
         stop: bool, margins: bool) -> bool:
    campaign = tomllib.loads((DEFINITIONS / f"campaign_{line}.toml").read_text(encoding="utf-8"))
    all_won = True
    for c in chapters:
        for s, stage in enumerate(campaign["chapter"][c - 1]["stage"], start=1):
            name = f"{line}:{c}:{s}"
            won = play_stage(kv, owned, name, runs, verbose)
            if not won:
                print(f"{name}  not won by any army built from what the player owns")
                if stop:
                    return False
                all_won = False
                continue
            r = won["result"]
            print(f"{name}  won after {won['tries']} tries: {won['figures']} figures, {won['points']} points, "
                  f"artillery {won['artillery']}, riders {'yes' if won['riders'] else 'no'}, standards "
                  f"{'yes' if won['support'] else 'no'}, shooters up to "
                  f"{won['shooters']}, front {won['front']}; survivors {r['survivorsMean'][0]:.1f} of "
                  f"{won['figures']} (raised dead included), {r['turnsMean']:.0f} turns"
                  + (f"; still won with {least_budget(kv, owned, name, runs, won)} points" if margins else ""))
            for d, q in rewards(stage).items():
                owned[d] = owned.get(d, 0) + q
    return all_won


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kv", default=str(REPO / "build/release/kv"), help="the kv program")
    parser.add_argument("--chapters", default="1,2,3,4,5", help="main chapters to walk, in order")
    parser.add_argument("--branch", action="store_true",
                        help="then walk the branch acts with what the main line left the player")
    parser.add_argument("--runs", type=int, default=3, help="battles per stage and army")
    parser.add_argument("--verbose", action="store_true", help="print every plan tried")
    parser.add_argument("--margins", action="store_true",
                        help="also find the fewest points with which the winning plan still wins")
    args = parser.parse_args()
    owned = starter_collection()
    chapters = [int(n) for n in args.chapters.split(",")]
    if not walk(args.kv, "main", chapters, owned, args.runs, args.verbose, stop=True,
                margins=args.margins):
        return 1
    if args.branch:
        acts = len(tomllib.loads((DEFINITIONS / "campaign_branch.toml").read_text(encoding="utf-8"))["chapter"])
        return 0 if walk(args.kv, "branch", list(range(1, acts + 1)), owned, args.runs, args.verbose,
                         stop=False, margins=args.margins) else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
