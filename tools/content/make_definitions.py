#!/usr/bin/env python3
"""Builds data/config/PrepareData.plist from the designer tables in definitions/.

Usage:
    make_definitions.py [--out FILE] [--report]

The tables are validated first; every problem is printed as one line naming the table and the
row, and nothing is written while any problem remains. The same tables always give the same
bytes, so the committed file can be checked by regenerating it (check_definitions.py).
Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import os
import re
import sys
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFAULT_TABLES = HERE / "definitions"
DEFAULT_OUT = REPO / "data" / "config" / "PrepareData.plist"

# ---------------------------------------------------------------------------------------------
# Vocabulary of the game rules
# ---------------------------------------------------------------------------------------------

STAT_KEYS = [
    "atkSlash", "atkBlunt", "atkPiercing", "atkExplosion", "atkFire",
    "atkIce", "atkPoison", "atkLightning", "atkDark", "atkHoly",
    "rssSlash", "rssBlunt", "rssPiercing", "rssExplosion", "rssFire",
    "rssIce", "rssPoison", "rssLightning", "rssDark", "rssHoly",
]
STAT_ID = {key: i + 1 for i, key in enumerate(STAT_KEYS)}

GENRES = {
    "all": 0, "1hand": 1, "2hand": 2, "bow": 3, "musket": 4, "pistol": 5, "spear": 6, "staff": 7,
    "artillery9": 100, "artillery6": 101, "artillery3": 102,
    "human": 103, "orc": 104, "imp": 105, "undead": 106, "insectoid": 107, "vermine": 108,
    "reptilian": 109, "lycantrop": 110, "golem": 111, "fishman": 112,
    "fire_elemental": 113, "water_elemental": 114, "poison_elemental": 115,
    "thunder_elemental": 116, "octopod": 117, "demon": 118, "angel": 119, "famine": 120,
    "war": 121, "conquest": 122, "death": 123, "immortal": 124, "creature_all": 125,
    "artillery1": 126, "armour": 200, "shield": 300, "special": 500, "horse": 501, "boar": 502,
}
CREATURE_GENRES = set(range(100, 127))
ARTILLERY = {100, 101, 102}
ARTILLERY_SIZE = {100: (3, 3), 101: (3, 2), 102: (3, 1)}
SLOT_TYPES = {"creature": 0, "weapon": 1, "shield": 2, "armour": 3, "special": 4}
SLOT_GENRES = {
    0: CREATURE_GENRES,
    1: set(range(1, 8)),
    2: {300},
    3: {200},
    4: {500, 501, 502},
}
RARITIES = {"common": 1, "uncommon": 2, "rare": 3, "legendary": 4, "ruin": 5}
MELEE_SOUNDS = {"none": 3, "impact": 4, "blunt": 5, "spear": 6, "dagger": 7, "silent": 0}

# Built-in attack table: slot -> attack type (the data may only name slots 0 to 25).
ATTACK_TYPE_OF_SLOT = {
    0: -1, 1: 5, 2: 18, 3: 16, 4: 3, 5: 0, 6: 4, 7: 1, 8: 5, 9: 5, 10: 8, 11: 1, 12: 10, 13: 5,
    14: 6, 15: 20, 16: 15, 17: 14, 18: 17, 19: 7, 20: 19, 21: 5, 22: 9, 23: 13, 24: 11, 25: 12,
}
# Attack types that hit an area, every actor of a side or buff a squad: a unit using one of them
# every turn would sweep the field, so it must be on the reload cycle.
SWEEPING_ATTACKS = {3, 4, 6, 8, 9, 10, 11, 13, 16, 17, 19, 20}
INFINITE_PROJECTILE_TYPES = {2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15}
# Attack types that strike the enemy the range scan found (the default attack included).
TARGET_BOUND_ATTACKS = {-1, 0, 1, 2, 7, 12, 13, 14}
# Projectile types that always strike with the projectile's own stat list.
PROJECTILE_TYPES_NEEDING_STATS = {2, 11, 13}

TIMED_TYPES = {"DmgEffect": 3, "LifeEffect": 0, "DeadEffect": 2, "StatsBoost": 4, "LarvaEffect": 1}
TIMED_KIND_NAME = {"DmgEffect": "TimedDmg", "LifeEffect": "LifeEffect", "DeadEffect": "TimedDead",
                   "StatsBoost": "TimedStatsBoost", "LarvaEffect": "TimedMorphLarva"}
CASTING_TIMED_SLOTS = (2, 4, 5, 12)
AURA_RANGES = {"SQUAD": 0, "ARMY": 1, "ALL": 2, "ENNEMYARMY": 3, "SELF": 4, "ALL_ELEMENTAL": 5}
START_COUNTS = {"ALL": 0, "ALLIES": 1, "ENEMIES": 2}
MODIFIER_TYPES = {"CASTINGTIME": 0, "LIFE": 1}
KILL_TYPES = {"Stats", "Heal", "RaiseUndead"}
DIE_TYPES = {"DieStats", "RaiseDead", "ExplodeDie"}
RAISE_TYPES = {"Buff", "RaiseAdd"}
SUMMON_KINDS = {0, 1, 2}
SPEEDS = {"hold": 0, "slow": 1, "fast": 2}
SQUAD_COLUMNS = [12, 9, 6, 3, 0]

CAPACITY = {
    "stats": 21, "auras": 100, "die": 30, "attack_triggers": 12, "kill": 15, "raise": 5,
    "start": 20, "modifiers": 20, "timed": 20, "animsets": 32, "projectiles": 50,
}
EQUIPMENT_MIN, EQUIPMENT_MAX = 244, 499
MAX_MAIN_CHAPTERS, MAX_BRANCH_CHAPTERS, MAX_STAGES = 20, 30, 100
MAX_STORY_IMAGES, MAX_REWARDS = 20, 5
CAMPAIGN_PICTURES = 12  # misc/campaign/1.png ... 12.png
ARMY_BUDGET = 1000

# Animation-set ids the unit rules choose from, and the artillery skeletons they name.
REQUIRED_ANIM_SETS = set(range(1, 7)) | set(range(8, 15)) | set(range(16, 32))
ARTILLERY_SKELETONS = {1: "CATAPULT", 3: "UNDEADCATAPULT", 5: "GIANTFLAMER", 7: "RUSTYCANNON",
                       8: "STEAMBEHEMOTH", 12: "STEAMCHARIOT", 15: "AUTOCATAPULT",
                       16: "PLAGUECANNON", 21: "BALISTA", 30: "CANNON"}
# Equipment positions whose creature picks an artillery set.
ARTILLERY_POSITIONS = {4: 21, 5: 1, 6: 30, 14: 3, 15: 12, 16: 16, 17: 5, 25: 8}
HUMANOID_SETS = {  # weapon genre -> (horse, boar, foot)
    1: (25, 19, 26), 2: (13, 28, 27), 6: (2, 29, 4), 7: (20, 18, 6),
    5: (23, 22, 24), 3: (17, 11, 31), 4: (9, 10, 14),
}

FIXED_FX = ["ID_FX_ANGELIC_BUFF", "ID_FX_DEMONIC_BUFF", "ID_FX_DARKBALL_EXPLODE",
            "ID_FX_FIREBALL_EXPLODE", "ID_FX_LARVA"]
SOUND_ID = re.compile(r"^[A-Za-z0-9_]+$")
TEXT_ID = re.compile(r"^[A-Z][A-Z0-9_]*$")
TAGS = ("[A]", "[S]", "[U]", "[PE]", "[M]", "[C]", "[CP]", "[GP]", "[KK]")


# ---------------------------------------------------------------------------------------------
# Problems
# ---------------------------------------------------------------------------------------------

class Problems:
    """Collects every problem so that the designer sees them all in one run."""

    def __init__(self) -> None:
        self.lines: list[str] = []

    def add(self, where: str, message: str) -> None:
        self.lines.append(f"{where}: {message}")

    def __bool__(self) -> bool:
        return bool(self.lines)


class BadValue(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading cells
# ---------------------------------------------------------------------------------------------

def to_int(text: str, what: str = "number") -> int:
    text = text.strip()
    if not re.fullmatch(r"-?\d+", text):
        raise BadValue(f"{what} '{text}' is not a whole number")
    return int(text)


def to_real(text: str, what: str = "number") -> float:
    try:
        return float(text.strip())
    except ValueError:
        raise BadValue(f"{what} '{text}' is not a number") from None


def named_int(text: str, names: dict[str, int], what: str) -> int:
    text = text.strip()
    if text in names:
        return names[text]
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    raise BadValue(f"{what} '{text}' is neither a number nor one of {', '.join(names)}")


def genre(text: str) -> int:
    return named_int(text, GENRES, "genre")


def stat_list(text: str, what: str = "stats") -> list[int] | None:
    """'atkFire=30 rssIce=5' -> twenty values; '-' -> no stat list."""
    text = text.strip()
    if text == "-":
        return None
    values = [0] * 20
    if text == "" or text == "0":
        return values
    for piece in text.split():
        if "=" not in piece:
            raise BadValue(f"{what}: '{piece}' should look like atkSlash=5")
        key, value = piece.split("=", 1)
        if key not in STAT_ID:
            raise BadValue(f"{what}: unknown stat '{key}' (use {STAT_KEYS[0]} ... {STAT_KEYS[-1]})")
        values[STAT_ID[key] - 1] = to_int(value, f"{what} {key}")
    return values


def point(text: str, what: str = "point") -> tuple[float, float]:
    parts = text.replace(" ", "").split(",")
    if len(parts) != 2:
        raise BadValue(f"{what} '{text}' should be two numbers 'x,y'")
    return to_real(parts[0], what), to_real(parts[1], what)


def fmt_real(value: float) -> str:
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def fmt_point(p: tuple[float, float]) -> str:
    return "{" + fmt_real(p[0]) + "," + fmt_real(p[1]) + "}"


def flags_of(text: str) -> set[str]:
    return {f.strip() for f in text.replace(",", ";").split(";") if f.strip()}


# ---------------------------------------------------------------------------------------------
# Tables
# ---------------------------------------------------------------------------------------------

@dataclass
class Row:
    where: str
    cells: dict[str, str]

    def get(self, key: str) -> str:
        return (self.cells.get(key) or "").strip()


def read_csv(path: Path, required: list[str], problems: Problems) -> list[Row]:
    if not path.exists():
        problems.add(path.name, "table is missing")
        return []
    rows: list[Row] = []
    with path.open(newline="", encoding="utf-8") as handle:
        reader = csv.DictReader(handle)
        missing = [c for c in required if c not in (reader.fieldnames or [])]
        if missing:
            problems.add(path.name, f"missing columns: {', '.join(missing)}")
            return []
        for record in reader:
            if not any((v or "").strip() for v in record.values()):
                continue
            rows.append(Row(f"{path.name}:{reader.line_num}", record))
    return rows


def read_toml(path: Path, problems: Problems) -> dict:
    if not path.exists():
        problems.add(path.name, "table is missing")
        return {}
    try:
        with path.open("rb") as handle:
            return tomllib.load(handle)
    except tomllib.TOMLDecodeError as error:
        problems.add(path.name, f"not valid TOML: {error}")
        return {}


# ---------------------------------------------------------------------------------------------
# Model
# ---------------------------------------------------------------------------------------------

@dataclass
class Record:
    """One record of a keyed section: its keys in writing order."""
    id: int
    where: str
    keys: list[tuple[str, str]]
    kind: str = ""          # the effect class name the record creates, for effect bookkeeping
    extra: dict = field(default_factory=dict)


@dataclass
class Equipment:
    pos: int
    key: str
    where: str
    id: int
    rarity: int
    type: int
    genre: int
    largeur: int
    hauteur: int
    projectile: int
    attack: int
    spare10: int
    caster: int
    stats: list[int]
    spare32: int
    range: int
    defense: int
    value: int
    picture: int
    reload: int
    sound: int
    effects: list[tuple[int, int]]
    flags: set[str]

    @property
    def name_id(self) -> str:
        return f"ID_EQ_{self.id if self.id >= 0 else 'NONE'}_NAME"

    @property
    def desc_id(self) -> str:
        return f"ID_EQ_{self.id if self.id >= 0 else 'NONE'}_DESC"


@dataclass
class Unit:
    key: str
    name: str
    parts: list[Equipment | None]  # creature, weapon, shield, armour, special
    where: str


@dataclass
class Definitions:
    stats: list[Record] = field(default_factory=list)
    projectiles: list[Record] = field(default_factory=list)
    animsets: list[Record] = field(default_factory=list)
    timed: list[Record] = field(default_factory=list)
    auras: list[Record] = field(default_factory=list)
    start: list[Record] = field(default_factory=list)
    modifiers: list[Record] = field(default_factory=list)
    attack_triggers: list[Record] = field(default_factory=list)
    kill: list[Record] = field(default_factory=list)
    die: list[Record] = field(default_factory=list)
    raise_undead: list[Record] = field(default_factory=list)
    equipment: list[Equipment] = field(default_factory=list)
    campaign: dict[str, dict] = field(default_factory=dict)
    texts: dict[str, dict[str, str]] = field(default_factory=dict)
    fx: set[str] = field(default_factory=set)
    sounds: dict[str, int] = field(default_factory=dict)
    text_uses: list[tuple[str, str]] = field(default_factory=list)  # (where, text id)
    army_units: list = field(default_factory=list)  # every unit type an opponent army uses


def by_id(records: list[Record]) -> dict[int, Record]:
    table: dict[int, Record] = {}
    for r in records:
        table.setdefault(r.id, r)
    return table


def stat_keys(values: list[int] | None) -> list[tuple[str, str]]:
    if values is None:
        return [("atkSlash", "-1")]
    return [(k, str(v)) for k, v in zip(STAT_KEYS, values)]


class Loader:
    def __init__(self, tables: Path, problems: Problems) -> None:
        self.dir = tables
        self.p = problems
        self.d = Definitions()

    # -- helpers ----------------------------------------------------------------------------
    def guarded(self, where: str, fn):
        try:
            return fn()
        except BadValue as error:
            self.p.add(where, str(error))
            return None

    def csv(self, name: str, required: list[str]) -> list[Row]:
        return read_csv(self.dir / name, required, self.p)

    def keyed(self, rows: list[Row], build, capacity: int, table: str) -> list[Record]:
        out: list[Record] = []
        seen: dict[int, str] = {}
        for row in rows:
            record = self.guarded(row.where, lambda: build(row))
            if record is None:
                continue
            if not 0 <= record.id < capacity:
                self.p.add(row.where, f"id {record.id} is outside 0..{capacity - 1} ({table} holds {capacity})")
                continue
            if record.id in seen:
                self.p.add(row.where, f"id {record.id} is already used at {seen[record.id]}")
                continue
            seen[record.id] = row.where
            out.append(record)
        return out

    def sound(self, where: str, name: str, count: int) -> None:
        if name == "-":
            return
        if not SOUND_ID.match(name):
            self.p.add(where, f"sound id '{name}' may hold only letters, digits and '_'")
        elif name not in self.d.sounds:
            self.p.add(where, f"sound '{name}' is not listed in sounds.csv")
        elif count > 0 and self.d.sounds[name] < count:
            self.p.add(where, f"sound '{name}' asks for {count} variants, sounds.csv has {self.d.sounds[name]}")
        elif count < 1 and self.d.sounds[name] != 0:
            self.p.add(where, f"sound '{name}' is played by its plain name here, but sounds.csv lists it with variants")

    def anim(self, where: str, name: str, allow_uncached: bool = False) -> None:
        if name == "-" or (allow_uncached and name not in self.d.fx):
            return
        if name not in self.d.fx:
            self.p.add(where, f"animation '{name}' is not in fx_animations.csv")

    # -- simple sections --------------------------------------------------------------------
    def load_vocabulary(self) -> None:
        for row in self.csv("fx_animations.csv", ["name"]):
            self.d.fx.add(row.get("name"))
        for row in self.csv("sounds.csv", ["id", "variants"]):
            n = self.guarded(row.where, lambda: to_int(row.get("variants"), "variants"))
            if n is not None:
                self.d.sounds[row.get("id")] = n
        missing = [n for n in FIXED_FX if n not in self.d.fx]
        if missing:
            self.p.add("fx_animations.csv", f"the rules play {', '.join(missing)}; list them")

    def load_stats(self) -> None:
        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            return Record(i, row.where, [("id", str(i)), ("type", str(to_int(row.get("type"), "type")))])
        self.d.stats = self.keyed(self.csv("stats.csv", ["id", "type"]), build, CAPACITY["stats"], "STATES")

    def load_projectiles(self) -> None:
        cols = ["id", "type", "flight", "on_hit", "offset_y", "start_offset_y", "anchor",
                "sound_a", "sound_a_count", "sound_b", "sound_b_count", "stats", "flags"]

        def build(row: Row) -> Record:
            flags = flags_of(row.get("flags"))
            i = to_int(row.get("id"), "id")
            kind = to_int(row.get("type"), "type")
            if not 0 <= kind <= 15 and "unknown-type" not in flags:
                raise BadValue(f"type {kind} is not 0..15 (flag 'unknown-type' if meant)")
            flight = row.get("flight")
            if flight == "" and "empty-flight" not in flags:
                raise BadValue("flight is empty (write '-' for none, or flag 'empty-flight')")
            if "uncached-flight" in flags and flight in self.d.fx:
                raise BadValue(f"flight '{flight}' is flagged 'uncached-flight' but is in fx_animations.csv")
            self.anim(row.where, flight, allow_uncached="uncached-flight" in flags or flight == "")
            self.anim(row.where, row.get("on_hit"))
            stats = stat_list(row.get("stats"))
            if kind in PROJECTILE_TYPES_NEEDING_STATS and stats is None:
                raise BadValue(f"type {kind} always strikes with its own stats; give it a stat list")
            a_count = to_int(row.get("sound_a_count"), "sound_a_count")
            b_count = to_int(row.get("sound_b_count"), "sound_b_count")
            self.sound(row.where, row.get("sound_a"), a_count)
            self.sound(row.where, row.get("sound_b"), b_count)
            keys = [("id", str(i)), ("effectAnimId", flight), ("onHitAnimId", row.get("on_hit")),
                    ("effectType", str(kind)),
                    ("offsetY", fmt_real(to_real(row.get("offset_y"), "offset_y"))),
                    ("startOffsetY", fmt_real(to_real(row.get("start_offset_y"), "start_offset_y")))]
            if "no-anchor" in flags:
                if row.get("anchor"):
                    raise BadValue("anchor given although flagged 'no-anchor'")
            else:
                keys.append(("ap", fmt_point(point(row.get("anchor"), "anchor"))))
            keys += [("attackSoundA", row.get("sound_a")), ("attackSoundACount", str(a_count)),
                     ("attackSoundB", row.get("sound_b")), ("attackSoundBCount", str(b_count))]
            keys += stat_keys(stats)
            return Record(i, row.where, keys, extra={"type": kind, "stats": stats})
        self.d.projectiles = self.keyed(self.csv("projectiles.csv", cols), build,
                                        CAPACITY["projectiles"], "MODELPROJECTILEEFFECT")

    def load_animsets(self) -> None:
        names = ["idle", "walk", "run", "die", "charge", "charge_walk", "reload", "reload_walk",
                 "attack_walk", "attack_dash"]
        file_keys = ["animIdle", "animWalkIdle", "animRunIdle", "animDie", "animChargeUpIdle",
                     "animChargeUpWalk", "animReloadIdle", "animReloadWalk", "animAttackWalk",
                     "animAttackDash"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            keys = [("id", str(i))]
            for col, key in zip(names, file_keys):
                value = row.get(col)
                if value == "":
                    raise BadValue(f"{col} is empty (write '-' for none)")
                keys.append((key, value))
            attacks_cell = row.get("attacks")
            attacks = None if attacks_cell == "(absent)" else attacks_cell.split("|")
            return Record(i, row.where, keys, extra={"attacks": attacks, "skeleton": row.get("skeleton"),
                                                     "names": [v for _, v in keys[1:]]})
        self.d.animsets = self.keyed(self.csv("animsets.csv", ["id", "skeleton"] + names + ["attacks"]),
                                     build, CAPACITY["animsets"], "MODELANI")

    def load_timed(self) -> None:
        cols = ["id", "type", "duration", "cd", "range", "value", "max_limit", "dmg_type", "def_dmg",
                "creature_type", "dont_affect", "effect", "effect_anchor", "caster_effect",
                "caster_anchor", "stats", "flags"]

        def need(row: Row, col: str) -> str:
            value = row.get(col)
            if value == "":
                raise BadValue(f"{row.get('type')} needs '{col}'")
            return value

        def build(row: Row) -> Record:
            flags = flags_of(row.get("flags"))
            i = to_int(row.get("id"), "id")
            kind = row.get("type")
            if kind not in TIMED_TYPES and "unknown-type" not in flags:
                raise BadValue(f"type '{kind}' is none of {', '.join(TIMED_TYPES)} (flag 'unknown-type' if meant)")
            te_type = TIMED_TYPES.get(kind, 0)
            keys = [("id", str(i)), ("type", kind), ("teType", str(te_type)),
                    ("Duration", str(to_int(need(row, "duration"), "duration"))),
                    ("CD", str(to_int(need(row, "cd"), "cd")))]
            if kind == "DmgEffect":
                rng = to_int(need(row, "range"), "range")
                self.anim(row.where, need(row, "effect"))
                self.anim(row.where, need(row, "caster_effect"))
                keys += [("range", str(rng)), ("effectId", row.get("effect")),
                         ("apEffect", fmt_point(point(need(row, "effect_anchor"), "effect_anchor"))),
                         ("dmgType", str(to_int(need(row, "dmg_type"), "dmg_type"))),
                         ("defDmg", str(to_int(need(row, "def_dmg"), "def_dmg"))),
                         ("creatureType", str(genre(need(row, "creature_type")))),
                         ("dontAffectCreature", str(genre(need(row, "dont_affect")))),
                         ("casterEffect", row.get("caster_effect")),
                         ("apCaster", fmt_point(point(need(row, "caster_anchor"), "caster_anchor")))]
                keys += stat_keys(stat_list(need(row, "stats")) or [0] * 20)
            elif kind == "LifeEffect":
                keys += [("value", str(to_int(need(row, "value"), "value"))),
                         ("maxLimit", str(to_int(need(row, "max_limit"), "max_limit")))]
            elif kind == "StatsBoost":
                self.anim(row.where, need(row, "effect"))
                keys += [("range", str(to_int(need(row, "range"), "range"))),
                         ("creatureType", str(genre(need(row, "creature_type")))),
                         ("fxId", row.get("effect")),
                         ("apFx", fmt_point(point(need(row, "effect_anchor"), "effect_anchor")))]
                keys += stat_keys(stat_list(need(row, "stats")) or [0] * 20)
            cd = to_int(row.get("cd"), "cd")
            return Record(i, row.where, keys, kind=TIMED_KIND_NAME.get(kind, ""),
                          extra={"type": kind, "cd": cd})
        self.d.timed = self.keyed(self.csv("timed_effects.csv", cols), build, CAPACITY["timed"], "TIME_EFFECT")

    def load_auras(self) -> None:
        cols = ["id", "range", "stats", "life", "range_bonus", "caster_reload", "ranged_reload", "genre"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            values = [i, named_int(row.get("range"), AURA_RANGES, "range")]
            values += stat_list(row.get("stats")) or [0] * 20
            values += [to_int(row.get(c) or "0", c) for c in ("life", "range_bonus", "caster_reload", "ranged_reload")]
            values.append(genre(row.get("genre") or "0"))
            return Record(i, row.where, [("gatherInfo", "#".join(str(v) for v in values))], kind="Aura")
        self.d.auras = self.keyed(self.csv("auras.csv", cols), build, CAPACITY["auras"], "AURA")

    def load_start(self) -> None:
        cols = ["id", "type", "genre", "count", "value", "attack_type", "def_boost"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            kind = row.get("type")
            keys = [("id", str(i)), ("type", kind)]
            if kind == "Effect":
                keys += [("genreCreature", str(genre(row.get("genre") or "0"))),
                         ("count", str(named_int(row.get("count") or "0", START_COUNTS, "count"))),
                         ("value", str(to_int(row.get("value") or "0", "value")))]
                return Record(i, row.where, keys, kind="OnStartEffect")
            if kind == "Mythic":
                stat = row.get("attack_type")
                if stat not in STAT_ID:
                    raise BadValue(f"attack_type '{stat}' should be a stat key such as atkDark")
                keys += [("attackType", str(STAT_ID[stat])),
                         ("value", str(to_int(row.get("value") or "0", "value"))),
                         ("defBoost", str(to_int(row.get("def_boost") or "0", "def_boost")))]
                return Record(i, row.where, keys, kind="OnStartEffectMythic")
            raise BadValue(f"type '{kind}' should be Effect or Mythic")
        self.d.start = self.keyed(self.csv("start_effects.csv", cols), build, CAPACITY["start"], "ON_START_EFFECT")

    def load_modifiers(self) -> None:
        def build(row: Row) -> Record:
            flags = flags_of(row.get("flags"))
            i = to_int(row.get("id"), "id")
            kind = named_int(row.get("sm_type"), MODIFIER_TYPES, "sm_type")
            if kind not in (0, 1) and "dropped-type" not in flags:
                raise BadValue(f"sm_type {kind} is dropped by the battle (flag 'dropped-type' if meant)")
            keys = [("id", str(i)), ("smType", str(kind)), ("value", str(to_int(row.get("value"), "value"))),
                    ("limit", str(to_int(row.get("limit"), "limit")))]
            return Record(i, row.where, keys, kind="StatsModifier", extra={"sm_type": kind})
        self.d.modifiers = self.keyed(self.csv("stat_modifiers.csv", ["id", "sm_type", "value", "limit", "flags"]),
                                      build, CAPACITY["modifiers"], "STATS_MODI")

    def load_attack_triggers(self) -> None:
        cols = ["id", "wait_time", "attack", "effect", "sound", "anchor", "stats"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            slot = to_int(row.get("attack"), "attack")
            if slot not in ATTACK_TYPE_OF_SLOT:
                raise BadValue(f"attack slot {slot} is not 0..25")
            self.anim(row.where, row.get("effect"))
            self.sound(row.where, row.get("sound"), 0)
            keys = [("id", str(i)), ("waitTime", str(to_int(row.get("wait_time"), "wait_time"))),
                    ("modelAttack", str(slot)), ("effectId", row.get("effect")), ("sfxId", row.get("sound")),
                    ("ap", fmt_point(point(row.get("anchor"), "anchor")))]
            keys += stat_keys(stat_list(row.get("stats")) or [0] * 20)
            return Record(i, row.where, keys, kind="OnAttackEffect")
        self.d.attack_triggers = self.keyed(self.csv("attack_triggers.csv", cols), build,
                                            CAPACITY["attack_triggers"], "ON_ATTACK_EFFECT")

    def load_kill(self) -> None:
        cols = ["id", "type", "amount", "stat", "value", "heal_type", "heal_target", "raise_time", "summon_type"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            kind = row.get("type")
            keys = [("id", str(i)), ("type", kind)]
            if kind == "Stats":
                stat = row.get("stat")
                if stat not in STAT_ID:
                    raise BadValue(f"stat '{stat}' should be a stat key such as atkSlash")
                keys += [("ammount", str(to_int(row.get("amount"), "amount"))), ("stateIdx", str(STAT_ID[stat]))]
                return Record(i, row.where, keys, kind="OnKillStats")
            if kind == "Heal":
                keys += [("value", str(to_int(row.get("value"), "value"))),
                         ("onKillType", str(to_int(row.get("heal_type"), "heal_type")))]
                if row.get("heal_target") != "(absent)":
                    keys.append(("onKillTarget", str(to_int(row.get("heal_target"), "heal_target"))))
                return Record(i, row.where, keys, kind="OnKillHeal")
            if kind == "RaiseUndead":
                summon = to_int(row.get("summon_type"), "summon_type")
                if summon not in SUMMON_KINDS:
                    raise BadValue(f"summon_type {summon} is not a summon kind (0, 1, 2)")
                keys += [("raiseTime", str(to_int(row.get("raise_time"), "raise_time"))),
                         ("summonType", str(summon))]
                return Record(i, row.where, keys, kind="OnKillRaiseUndead")
            raise BadValue(f"type '{kind}' should be one of {', '.join(sorted(KILL_TYPES))}")
        self.d.kill = self.keyed(self.csv("kill_effects.csv", cols), build, CAPACITY["kill"], "ON_KILL_EFFECT")

    def load_die(self) -> None:
        cols = ["id", "type", "genre", "value", "defence_boost", "range", "atk_type", "raise_timer",
                "raise_type", "largeur", "hauteur", "sound", "explosion", "anchor", "stats", "flags"]

        def build(row: Row) -> Record:
            flags = flags_of(row.get("flags"))
            i = to_int(row.get("id"), "id")
            kind = row.get("type")
            keys = [("id", str(i)), ("type", kind)]
            if kind == "DieStats":
                keys += [("genreCreature", str(genre(row.get("genre") or "0"))),
                         ("value", str(to_int(row.get("value"), "value"))),
                         ("defenceBoost", str(to_int(row.get("defence_boost"), "defence_boost")))]
                if row.get("range"):
                    keys.append(("range", str(to_int(row.get("range"), "range"))))
                if row.get("atk_type"):
                    keys.append(("atkType", row.get("atk_type")))
                return Record(i, row.where, keys, kind="DieStats")
            if kind == "RaiseDead":
                raise_type = to_int(row.get("raise_type"), "raise_type")
                if raise_type not in SUMMON_KINDS and "inert-summon" not in flags:
                    raise BadValue(f"raise_type {raise_type} builds nothing (flag 'inert-summon' if meant)")
                keys += [("raiseTimer", str(to_int(row.get("raise_timer"), "raise_timer"))),
                         ("raiseType", str(raise_type))]
                return Record(i, row.where, keys, kind="RaiseDead", extra={"raise_type": raise_type})
            if kind == "ExplodeDie":
                self.anim(row.where, row.get("explosion"))
                self.sound(row.where, row.get("sound"), 0)
                keys += [("largeur", str(to_int(row.get("largeur"), "largeur"))),
                         ("hauteur", str(to_int(row.get("hauteur"), "hauteur"))),
                         ("sfxId", row.get("sound")), ("explodId", row.get("explosion")),
                         ("ap", fmt_point(point(row.get("anchor"), "anchor")))]
                keys += stat_keys(stat_list(row.get("stats")) or [0] * 20)
                return Record(i, row.where, keys, kind="ExplodeDie")
            raise BadValue(f"type '{kind}' should be one of {', '.join(sorted(DIE_TYPES))}")
        self.d.die = self.keyed(self.csv("die_effects.csv", cols), build, CAPACITY["die"], "DIE_EFFECTS")

    def load_raise(self) -> None:
        cols = ["id", "type", "def_modifier", "range", "genre", "stats"]

        def build(row: Row) -> Record:
            i = to_int(row.get("id"), "id")
            kind = row.get("type")
            keys = [("id", str(i)), ("type", kind)]
            if kind == "Buff":
                keys += [("defModifier", str(to_int(row.get("def_modifier"), "def_modifier"))),
                         ("range", str(to_int(row.get("range"), "range"))),
                         ("genreCreature", str(genre(row.get("genre") or "0")))]
                keys += stat_keys(stat_list(row.get("stats")) or [0] * 20)
                return Record(i, row.where, keys, kind="OnRaiseUndeadBuff")
            if kind == "RaiseAdd":
                return Record(i, row.where, keys, kind="OnRaiseUndeadRaiseAdd")
            raise BadValue(f"type '{kind}' should be one of {', '.join(sorted(RAISE_TYPES))}")
        self.d.raise_undead = self.keyed(self.csv("raise_undead.csv", cols), build, CAPACITY["raise"], "ON_RAISE_UNDEAD")

    # -- equipment --------------------------------------------------------------------------
    def load_equipment(self) -> None:
        cols = ["pos", "key", "id", "rarity", "type", "genre", "largeur", "hauteur", "projectile",
                "attack", "caster", "stats", "range", "defense", "value", "reload", "sound", "effects",
                "flags"]
        rows = self.csv("equipment.csv", cols)
        keys_seen: dict[str, str] = {}
        ids_seen: dict[int, str] = {}
        for expected, row in enumerate(rows, start=1):
            item = self.guarded(row.where, lambda: self.equipment_row(row))
            if item is None:
                continue
            if item.pos != expected:
                self.p.add(row.where, f"pos {item.pos} out of order: this is record {expected} of the section")
            if item.key in keys_seen:
                self.p.add(row.where, f"key '{item.key}' already used at {keys_seen[item.key]}")
            keys_seen[item.key] = row.where
            if item.id != -1:
                if item.id in ids_seen:
                    self.p.add(row.where, f"id {item.id} already used at {ids_seen[item.id]}")
                ids_seen[item.id] = row.where
            self.d.equipment.append(item)

    def equipment_row(self, row: Row) -> Equipment:
        flags = flags_of(row.get("flags"))
        pos = to_int(row.get("pos"), "pos")
        key = row.get("key")
        if not re.fullmatch(r"[a-z0-9_]+", key):
            raise BadValue(f"key '{key}' should be lower-case letters, digits and '_'")
        slot = named_int(row.get("type"), SLOT_TYPES, "type")
        if slot not in SLOT_GENRES:
            raise BadValue(f"type {slot} is not a slot type")
        g = genre(row.get("genre"))
        ident = to_int(row.get("id"), "id")
        effects = self.effect_pairs(row.get("effects"), flags)
        picture_cell = row.get("picture")
        item = Equipment(
            pos=pos, key=key, where=row.where, id=ident,
            rarity=named_int(row.get("rarity"), RARITIES, "rarity"), type=slot, genre=g,
            largeur=to_int(row.get("largeur"), "largeur"), hauteur=to_int(row.get("hauteur"), "hauteur"),
            projectile=to_int(row.get("projectile"), "projectile"), attack=to_int(row.get("attack"), "attack"),
            spare10=to_int(row.get("spare10") or "0", "spare10"), caster=to_int(row.get("caster"), "caster"),
            stats=stat_list(row.get("stats")) or [0] * 20, spare32=to_int(row.get("spare32") or "0", "spare32"),
            range=to_int(row.get("range"), "range"), defense=to_int(row.get("defense"), "defense"),
            value=to_int(row.get("value"), "value"),
            picture=to_int(picture_cell, "picture") if picture_cell else max(ident, 0),
            reload=to_int(row.get("reload"), "reload"),
            sound=named_int(row.get("sound"), MELEE_SOUNDS, "sound"), effects=effects, flags=flags)
        self.check_equipment_shape(item)
        return item

    def effect_pairs(self, text: str, flags: set[str]) -> list[tuple[int, int]]:
        """'8:10+2:6' -> [(8, 10), (2, 6)]; '8:3' -> [(8, 3), (-1, 0)]; '-' -> []."""
        if text in ("-", ""):
            return []
        pairs = []
        for piece in text.split("+"):
            if ":" not in piece:
                raise BadValue(f"effect '{piece}' should look like kind:id")
            kind, ident = piece.split(":", 1)
            pairs.append((to_int(kind, "effect kind"), to_int(ident, "effect id")))
        if len(pairs) > 2:
            raise BadValue("an equipment holds at most two effects")
        if len(pairs) == 1:
            pairs.append((-1, 0))
        for kind, _ in pairs:
            if not -1 <= kind <= 8 and "inert-effect" not in flags:
                raise BadValue(f"effect kind {kind} is not -1..8 (flag 'inert-effect' if meant)")
        return pairs

    def check_equipment_shape(self, e: Equipment) -> None:
        if e.id == -1:
            if "unlisted" not in e.flags:
                raise BadValue("id -1 keeps the record out of the registry; flag 'unlisted' if meant")
        else:
            expected = 1000 * (e.type + 1) + e.pos
            if e.id != expected:
                raise BadValue(f"id {e.id} should be {expected} (1000 x (type + 1) + pos)")
            if e.picture != e.id:
                raise BadValue(f"picture {e.picture} should equal the id {e.id}: icons are loaded both ways")
        if e.picture == 9999:
            raise BadValue("picture 9999 is reserved for the bow's weapon display")
        if e.genre not in SLOT_GENRES[e.type]:
            raise BadValue(f"genre {e.genre} does not belong to slot type {e.type}")
        if e.attack not in ATTACK_TYPE_OF_SLOT:
            raise BadValue(f"attack slot {e.attack} is not 0..25")
        if e.caster not in (0, 1):
            raise BadValue("caster is 1 or 0")
        if e.caster and e.type != 1:
            raise BadValue("only weapons carry the caster flag")
        size = (e.largeur, e.hauteur)
        if e.type == 0:
            if e.genre in ARTILLERY and size != ARTILLERY_SIZE[e.genre]:
                raise BadValue(f"artillery genre {e.genre} is {ARTILLERY_SIZE[e.genre][0]}x{ARTILLERY_SIZE[e.genre][1]} cells, not {size[0]}x{size[1]}")
            if e.genre not in ARTILLERY and not (1 <= e.largeur <= 2 and 1 <= e.hauteur <= 2):
                raise BadValue(f"creature footprint {size[0]}x{size[1]} should be 1 or 2 each way")
        elif e.type == 4 and e.genre in (501, 502):
            if size != (1, 0):
                raise BadValue("a mount adds one cell behind its rider: size 1x0")
        elif size != (0, 0):
            raise BadValue("weapons, shields, armour and trinkets take no cells: size 0x0")
        if e.defense < 0 or e.value < 0 or e.reload < 0 or e.range < 0:
            raise BadValue("defense, value, reload and range are never negative")
        if e.type == 0 and e.genre not in ARTILLERY | {126} and e.defense < 40:
            raise BadValue("a creature has at least 40 life")

    # -- texts, units, campaign -------------------------------------------------------------
    def load_texts(self) -> None:
        for row in self.csv("texts.csv", ["id", "zh_CN", "zh_TW", "en"]):
            ident = row.get("id")
            if not TEXT_ID.match(ident):
                self.p.add(row.where, f"text id '{ident}' should be upper case letters, digits and '_'")
                continue
            if ident in self.d.texts:
                self.p.add(row.where, f"text id {ident} appears twice")
                continue
            entry = {lang: row.cells.get(lang) or "" for lang in ("zh_CN", "zh_TW", "en")}
            for lang, text in entry.items():
                if not text.strip():
                    self.p.add(row.where, f"{ident} has no {lang} text")
                if "#" in text or any(tag in text for tag in TAGS):
                    self.p.add(row.where, f"{ident} ({lang}) holds '#' or a record tag")
            self.d.texts[ident] = entry

    def load_campaign(self) -> None:
        units = self.load_units()
        for line in ("main", "branch"):
            data = read_toml(self.dir / f"campaign_{line}.toml", self.p)
            self.d.campaign[line] = CampaignBuilder(self, line, data, units).build()

    def load_units(self) -> dict[str, Unit]:
        data = read_toml(self.dir / "units.toml", self.p)
        by_key = {e.key: e for e in self.d.equipment}
        units: dict[str, Unit] = {}
        for key, entry in data.items():
            where = f"units.toml:[{key}]"
            if not isinstance(entry, dict) or "name" not in entry or "parts" not in entry:
                self.p.add(where, "a unit needs 'name' and 'parts'")
                continue
            name = str(entry["name"])
            self.check_name(where, name, "[U]", "unit")
            parts_list = entry["parts"]
            if not isinstance(parts_list, list) or len(parts_list) != 5:
                self.p.add(where, "parts lists five keys: creature, weapon, shield, armour, special ('-' for none)")
                continue
            parts: list[Equipment | None] = []
            ok = True
            for slot, part in enumerate(parts_list):
                if part == "-":
                    parts.append(None)
                    continue
                piece = by_key.get(part)
                if piece is None:
                    self.p.add(where, f"no equipment with key '{part}'")
                    ok = False
                elif piece.type != slot:
                    self.p.add(where, f"'{part}' is not a {list(SLOT_TYPES)[slot]}")
                    ok = False
                elif piece.id == -1:
                    self.p.add(where, f"'{part}' has id -1 and cannot be owned")
                    ok = False
                parts.append(piece)
            if ok:
                unit = Unit(key, name, parts, where)
                if self.check_unit(unit):
                    units[key] = unit
        return units

    def check_name(self, where: str, name: str, tag: str, what: str) -> None:
        if not name.strip():
            self.p.add(where, f"the {what} name is empty")
        elif name[0] in set(tag):
            self.p.add(where, f"{what} name '{name}' starts with '{name[0]}', which the {tag} reader drops")
        if "#" in name or "[" in name or "]" in name:
            self.p.add(where, f"{what} name '{name}' may not hold '#', '[' or ']'")

    def check_unit(self, unit: Unit) -> bool:
        creature, weapon, shield, armour, special = unit.parts
        ok = True
        if creature is None:
            self.p.add(unit.where, "a unit needs a creature")
            return False
        if creature.genre in ARTILLERY and any(unit.parts[1:]):
            self.p.add(unit.where, "an artillery piece is shown alone; it carries no other equipment")
            ok = False
        if weapon is not None and weapon.genre == 3 and shield is not None:
            self.p.add(unit.where, "a bow is drawn on the shield bone; it cannot be used with a shield")
            ok = False
        if weapon is not None and weapon.pos in (86, 87) and creature.attack != 0:
            self.p.add(unit.where, f"the squad buff of '{weapon.key}' needs a creature without an attack of its own")
            ok = False
        attack = creature.attack if creature.attack != 0 else (weapon.attack if weapon else 0)
        if ATTACK_TYPE_OF_SLOT[attack] in SWEEPING_ATTACKS and self.unit_reload(unit) <= 0:
            self.p.add(unit.where, f"attack slot {attack} sweeps many targets; the unit needs a reload time")
            ok = False
        projectiles = by_id(self.d.projectiles)
        pid = next((p.projectile for p in (creature, special, weapon) if p and p.projectile), 0)
        kind = projectiles[pid].extra["type"] if pid in projectiles else -1
        # A unit of infinite reach never scans for a target, so an attack that strikes "the
        # target" finds nobody. The raising spell scans on its own; the herald's horn is meant
        # to be sounded, not swung.
        if (kind in INFINITE_PROJECTILE_TYPES or pid == 24) and kind not in (10, 11) \
                and ATTACK_TYPE_OF_SLOT[attack] in TARGET_BOUND_ATTACKS:
            self.p.add(unit.where, f"projectile {pid} reaches any distance, so attack slot {attack} finds no target")
            ok = False
        return ok

    def unit_reload(self, unit: Unit) -> int:
        timed = by_id(self.d.timed)
        total = 0
        for piece in unit.parts:
            if piece is None:
                continue
            reload = piece.reload
            if reload <= 0:
                for kind, ident in piece.effects:
                    t = timed.get(ident) if kind == 8 else None
                    if t is not None and ident in CASTING_TIMED_SLOTS:
                        reload = t.extra["cd"]
                        break
            total += reload
        return total


def unit_value(unit: Unit) -> int:
    return sum(p.value for p in unit.parts if p is not None)


def unit_size(unit: Unit) -> tuple[int, int]:
    return (sum(p.largeur for p in unit.parts if p is not None),
            sum(p.hauteur for p in unit.parts if p is not None))


class CampaignBuilder:
    """Turns one campaign line table into chapter and stage records with army texts."""

    def __init__(self, loader: Loader, line: str, data: dict, units: dict[str, Unit]) -> None:
        self.l = loader
        self.p = loader.p
        self.line = line
        self.data = data
        self.units = units
        self.file = f"campaign_{line}.toml"
        self.letter = "M" if line == "main" else "B"

    def build(self) -> dict:
        chapters = self.data.get("chapter", [])
        limit = MAX_MAIN_CHAPTERS if self.line == "main" else MAX_BRANCH_CHAPTERS
        if not chapters:
            self.p.add(self.file, "no [[chapter]] tables")
        if len(chapters) > limit:
            self.p.add(self.file, f"{len(chapters)} chapters; the {self.line} line holds at most {limit}")
        out = []
        for c, chapter in enumerate(chapters, start=1):
            out.append(self.chapter(c, chapter))
        return {"chapters": out}

    def chapter(self, c: int, chapter: dict) -> dict:
        where = f"{self.file}:chapter {c}"
        name = f"ID_CH_{self.letter}{c}"
        self.l.d.text_uses.append((where, name))
        stages = chapter.get("stage", [])
        if not 1 <= len(stages) <= MAX_STAGES:
            self.p.add(where, f"{len(stages)} stages; a chapter holds 1 to {MAX_STAGES}")
        map_pt = self.l.guarded(where, lambda: point(str(chapter.get("map_point", "")), "map_point")) or (0, 0)
        return {"name": name, "map_id": int(chapter.get("map_id", c)), "map_pt": map_pt,
                "stages": [self.stage(c, s, st) for s, st in enumerate(stages, start=1)],
                "where": where}

    def stage(self, c: int, s: int, st: dict) -> dict:
        where = f"{self.file}:stage {c}-{s}"
        tag = f"{self.letter}{c}_{s}"
        ids = {"name": f"ID_ST_{tag}", "story": f"ID_STORY_{tag}", "win": f"ID_WIN_{tag}"}
        for text_id in ids.values():
            self.l.d.text_uses.append((where, text_id))
        g = lambda fn: self.l.guarded(where, fn)
        map_pt = g(lambda: point(str(st.get("map_point", "")), "map_point")) or (0, 0)
        pic_pt = g(lambda: point(str(st.get("picture_point", st.get("map_point", ""))), "picture_point")) or (0, 0)
        scale = float(st.get("picture_scale", 0.5))
        gold = st.get("gold", {})
        first, repeat = int(gold.get("first", -1)), int(gold.get("repeat", -1))
        if first < 0:
            self.p.add(where, "gold.first is missing or negative")
        if repeat <= 0:
            self.p.add(where, "gold.repeat should be above 0: defeats and repeat wins pay it")
        images = self.story_images(where, st.get("story_images", []))
        rewards = self.rewards(where, st)
        army_text, points = self.army(where, st.get("army"))
        gather = "#".join([ids["name"], fmt_point(map_pt), fmt_point(pic_pt), ids["story"], ids["win"],
                           str(first), str(repeat), army_text])
        return {"scale": scale, "gather": gather, "images": images, "rewards": rewards,
                "points": points, "where": where, "first": first, "reward_count": rewards.count("#") // 2}

    def story_images(self, where: str, images: list) -> str:
        if len(images) > MAX_STORY_IMAGES:
            self.p.add(where, f"{len(images)} story images; at most {MAX_STORY_IMAGES}")
        pieces = []
        for entry in images:
            m = re.fullmatch(r"\s*(-?\d+)\s*@\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*", str(entry))
            if not m:
                self.p.add(where, f"story image '{entry}' should look like '3@10,20' (negative id: mirrored)")
                continue
            ident = int(m.group(1))
            if not 1 <= abs(ident) <= CAMPAIGN_PICTURES:
                self.p.add(where, f"story picture {ident} is not one of 1..{CAMPAIGN_PICTURES}")
                continue
            pieces += [str(ident), fmt_point((float(m.group(2)), float(m.group(3))))]
        return "#".join(pieces + ["0"])

    def rewards(self, where: str, st: dict) -> str:
        items = st.get("rewards", [])
        if len(items) > MAX_REWARDS:
            self.p.add(where, f"{len(items)} reward items; at most {MAX_REWARDS}")
        by_key = {e.key: e for e in self.l.d.equipment}
        known_ids = {e.id for e in self.l.d.equipment}
        pieces = []
        for entry in items:
            m = re.fullmatch(r"\s*([a-z0-9_]+)\s*\*\s*(\d+)\s*", str(entry))
            if not m:
                self.p.add(where, f"reward '{entry}' should look like 'sword*2'")
                continue
            what, qty = m.group(1), int(m.group(2))
            if qty < 1:
                self.p.add(where, f"reward '{entry}' gives nothing")
            if what.isdigit():
                ident = int(what)
                if ident not in known_ids and not st.get("allow_unknown_reward", False):
                    self.p.add(where, f"reward id {ident} names no equipment (allow_unknown_reward = true if meant)")
            elif what in by_key and by_key[what].id != -1:
                ident = by_key[what].id
            else:
                self.p.add(where, f"reward '{what}' names no equipment")
                continue
            pieces += [str(ident), str(qty)]
        if st.get("reward_terminator", True):
            pieces.append("0")
        return "#".join(pieces) if pieces else "0"

    def army(self, where: str, army: dict | None) -> tuple[str, int]:
        if not isinstance(army, dict):
            self.p.add(where, "stage has no army")
            return "", 0
        name = str(army.get("name", ""))
        self.l.check_name(where, name, "[A]", "army")
        legend: dict = army.get("units", {})
        spare: dict = army.get("spare", {})
        order = list(legend)
        unit_of_letter: dict[str, Unit] = {}
        for letter, key in legend.items():
            if not re.fullmatch(r"[A-Za-z]", letter) or letter in "+.":
                self.p.add(where, f"unit letter '{letter}' should be one letter")
                continue
            unit = self.units.get(key)
            if unit is None:
                self.p.add(where, f"unit '{key}' is not in units.toml (or has problems there)")
                continue
            unit_of_letter[letter] = unit
        self.l.d.army_units += list(unit_of_letter.values())
        placed = {letter: 0 for letter in legend}
        blocks = self.formation(where, str(army.get("formation", "")))
        squads = []
        points = 0
        for index, (speed, rows) in enumerate(blocks):
            cells, pts = self.squad(f"{where} squad {index + 1}", rows, unit_of_letter, order, placed)
            points += pts
            squads.append((index + 1, SQUAD_COLUMNS[index], speed, cells))
        self.check_row_fire(where, [s[3] for s in squads], [unit_of_letter.get(letter) for letter in order])
        if points > ARMY_BUDGET:
            self.p.add(where, f"army uses {points} points; the budget is {ARMY_BUDGET}")
        if blocks and points == 0:
            self.p.add(where, "army places no unit")
        for letter, count in spare.items():
            if letter not in legend:
                self.p.add(where, f"spare count for unknown unit letter '{letter}'")
            elif not isinstance(count, int) or count < 0:
                self.p.add(where, f"spare count of '{letter}' should be a whole number >= 0")
        unit_texts = []
        for uid, letter in enumerate(order, start=1):
            unit = unit_of_letter.get(letter)
            if unit is None:
                continue
            kept = int(spare.get(letter, 0))
            built = placed[letter] + kept
            if built == 0:
                self.p.add(where, f"unit '{letter}' is listed but never placed or kept")
            # Each built copy took one item of each piece; the loadout shows that count.
            items = [f"{built}[M]{piece.id}" if piece is not None else "0[M]-1" for piece in unit.parts]
            unit_texts.append(f"{uid}[U]{unit.name}[U]{kept}[U]{built}[U]" + "[PE]".join(items))
        ident = int(army.get("id", 1))
        text = f"{ident}[A]{points}[A]{name}[A]{len(unit_texts)}[A]" + "".join(u + "[A]" for u in unit_texts)
        text += "[A]".join(f"{sid}[S]{col}[S]{speed}[S]" + "".join(f"{c}[S]" for c in cells)
                           for sid, col, speed, cells in squads)
        if "#" in text:
            self.p.add(where, "army text holds '#'")
        return text, points

    def check_row_fire(self, where: str, squads: list[list[int]], units: list[Unit | None]) -> None:
        """A figure that strikes its whole row hits every figure in it, its own army's too, so
        nobody of its army may stand ahead of it on that row (squad 1 is furthest ahead)."""
        projectiles = by_id(self.l.d.projectiles)
        for index, cells in enumerate(squads):
            for cell, uid in enumerate(cells):
                unit = units[uid - 1] if uid >= 1 else None
                if unit is None or not self.fires_along_row(unit, projectiles):
                    continue
                x, y = cell // 6, cell % 6
                ahead = [cells[ax * 6 + y] for ax in range(x + 1, 3)]
                ahead += [other[ax * 6 + y] for other in squads[:index] for ax in range(3)]
                if any(c != -1 for c in ahead):
                    self.p.add(f"{where} squad {index + 1}",
                               f"'{unit.key}' at x={x} y={y} strikes its whole row through its own army")

    @staticmethod
    def fires_along_row(unit: Unit, projectiles: dict[int, Record]) -> bool:
        creature, weapon, _, _, special = unit.parts
        attack = creature.attack if creature.attack != 0 else (weapon.attack if weapon else 0)
        projectile = next((p.projectile for p in (creature, special, weapon) if p and p.projectile), 0)
        kind = projectiles[projectile].extra["type"] if projectile in projectiles else -1
        return ATTACK_TYPE_OF_SLOT[attack] == 10 or kind == 8

    def formation(self, where: str, text: str) -> list[tuple[int, list[list[str]]]]:
        """The whole army as the editor shows it: a header of five squad speeds, then six rows
        (top row y = 5) of five 3-column blocks, squad 5 on the left and squad 1, the front, on
        the right; within a block the right column is x = 2. Returns squads 1 to 5."""
        lines = [line.split() for line in text.strip().splitlines() if line.strip()]
        if len(lines) != 7 or len(lines[0]) != 5 or any(len(r) != 15 for r in lines[1:]):
            self.p.add(where, "formation is a header of 5 squad speeds and 6 rows of 15 marks")
            return []
        blocks = []
        for squad in range(1, 6):
            left = (5 - squad) * 3
            speed = self.speed(where, lines[0][5 - squad])
            blocks.append((speed, [row[left:left + 3] for row in lines[1:]]))
        return blocks

    def speed(self, where: str, value: str) -> int:
        if value in SPEEDS:
            return SPEEDS[value]
        if re.fullmatch(r"-?\d+", value):
            return int(value)  # an unknown id gives the null speed; allowed on purpose
        self.p.add(where, f"speed '{value}' should be hold, slow, fast or a squad speed id")
        return 0

    def squad(self, where: str, rows: list[list[str]], units: dict[str, Unit], order: list[str],
              placed: dict[str, int]) -> tuple[list[int], int]:
        """A letter marks a unit's anchor, '+' a cell it covers, '.' an empty cell."""
        cells = [-1] * 18
        grid = {(x, 5 - y): rows[y][x] for y in range(6) for x in range(3)}
        covered: dict[tuple[int, int], tuple[int, int]] = {}
        points = 0
        for index in range(18):
            x, y = index // 6, index % 6
            mark = grid[(x, y)]
            if mark in (".", "+"):
                continue
            unit = units.get(mark)
            if unit is None:
                if mark not in order:
                    self.p.add(where, f"mark '{mark}' at x={x} y={y} is no unit letter of this army")
                continue
            w, h = unit_size(unit)
            fits = True
            for i in range(w):
                for k in range(h):
                    cx, cy = x - i, y + k
                    if cx < 0 or cy > 5:
                        fits = False
                        continue
                    if (cx, cy) == (x, y):
                        continue
                    if (cx, cy) in covered:
                        self.p.add(where, f"'{mark}' at x={x} y={y} overlaps the unit at {covered[(cx, cy)]}")
                    elif grid[(cx, cy)] != "+":
                        self.p.add(where, f"'{mark}' at x={x} y={y} covers x={cx} y={cy}, which should be drawn '+'")
                    covered[(cx, cy)] = (x, y)
            if not fits:
                self.p.add(where, f"'{mark}' ({w}x{h}) at x={x} y={y} does not fit the 3 x 6 block")
            cells[index] = order.index(mark) + 1
            placed[mark] += 1
            points += unit_value(unit)
        for (x, y), mark in grid.items():
            if mark == "+" and (x, y) not in covered:
                self.p.add(where, f"'+' at x={x} y={y} is covered by no unit")
            if mark not in ("+", ".") and (x, y) in covered:
                self.p.add(where, f"'{mark}' at x={x} y={y} sits on a cell covered by the unit at {covered[(x, y)]}")
        for (x, y) in covered:
            cells[x * 6 + y] = -2
        return cells, points


# ---------------------------------------------------------------------------------------------
# Cross-table checks
# ---------------------------------------------------------------------------------------------

EFFECT_TABLE_NAMES = {1: "auras", 2: "die", 3: "attack_triggers", 4: "kill", 5: "raise_undead",
                      6: "start", 7: "modifiers", 8: "timed"}


def check_references(d: Definitions, p: Problems) -> None:
    projectiles = by_id(d.projectiles)
    tables = {k: by_id(getattr(d, name)) for k, name in EFFECT_TABLE_NAMES.items()}
    for e in d.equipment:
        if e.projectile != 0 and e.projectile not in projectiles:
            p.add(e.where, f"projectile {e.projectile} is not in projectiles.csv")
        for kind, ident in e.effects:
            if kind in tables and ident not in tables[kind]:
                p.add(e.where, f"effect {kind}:{ident} names no record of {EFFECT_TABLE_NAMES[kind]}")
        d.text_uses.append((e.where, e.name_id))
        d.text_uses.append((e.where, e.desc_id))
    for where, ident in d.text_uses:
        if ident not in d.texts:
            p.add(where, f"text {ident} is not in texts.csv")


def check_fixed_slots(d: Definitions, p: Problems) -> None:
    eq = {e.pos: e for e in d.equipment}
    n = len(d.equipment)
    if not EQUIPMENT_MIN <= n <= EQUIPMENT_MAX:
        p.add("equipment.csv", f"{n} records; the rules need {EQUIPMENT_MIN} to {EQUIPMENT_MAX}")

    def need(pos: int, why: str, test) -> None:
        e = eq.get(pos)
        if e is None or not test(e):
            p.add(f"equipment.csv:pos {pos}", why)

    for pos in ARTILLERY_POSITIONS:
        need(pos, "the animation-set rule needs an artillery creature (genre 100-102) here",
             lambda e: e.type == 0 and e.genre in ARTILLERY)
    need(7, "summoned undead use this creature: genre undead (106)", lambda e: e.type == 0 and e.genre == 106)
    need(30, "summoned undead use this weapon: a one-hand weapon", lambda e: e.type == 1 and e.genre == 1)
    need(218, "the immortal warrior wears this: an armour", lambda e: e.type == 3)
    need(23, "the demon warrior is this creature: genre demon (118), attack not slot 18 or 24",
         lambda e: e.type == 0 and e.genre == 118 and e.attack not in (18, 24))
    need(88, "the demon warrior's weapon: attack not slot 18 or 24", lambda e: e.type == 1 and e.attack not in (18, 24))
    need(148, "the demon warrior's shield", lambda e: e.type == 2)
    need(190, "the demon warrior's armour", lambda e: e.type == 3)
    need(244, "the demon warrior's special: genre 500 (a mount would change its set)",
         lambda e: e.type == 4 and e.genre == 500)
    need(86, "the angelic squad buff: a weapon with attack slot 23", lambda e: e.type == 1 and e.attack == 23)
    need(87, "the demonic squad buff: a weapon with attack slot 23", lambda e: e.type == 1 and e.attack == 23)
    timed = by_id(d.timed)

    def on_reload_cycle(e: Equipment) -> bool:
        return e.reload > 0 or any(k == 8 and i in CASTING_TIMED_SLOTS and i in timed for k, i in e.effects)
    for pos in (107, 108, 111):
        need(pos, "attack-cast weapon: needs a reload time or a casting timed effect",
             lambda e: e.type == 1 and on_reload_cycle(e))
    # Summoned and transformed figures must not raise more figures when they die or kill.
    raising = {(2, r.id) for r in d.die if r.kind == "RaiseDead"} | \
              {(4, r.id) for r in d.kill if r.kind == "OnKillRaiseUndead"} | \
              {(5, r.id) for r in d.raise_undead if r.kind == "OnRaiseUndeadRaiseAdd"}
    for pos in (7, 30, 218, 23, 88, 148, 190, 244):
        e = eq.get(pos)
        if e and any(pair in raising for pair in e.effects):
            p.add(e.where, "a summoned figure's piece may not raise more figures (they would chain)")
    larva = [e for e in d.equipment if any(k == 8 and timed.get(i) and timed[i].extra["type"] == "LarvaEffect"
                                           for k, i in e.effects)]
    for e in larva:
        if e.type != 0 or e.picture != 1008:
            p.add(e.where, "a larva shows the face 9999head.png only with creature picture 1008")
    if not any(e.picture == 1008 for e in larva):
        p.add("equipment.csv", "no larva creature with id and picture 1008")

    stats = by_id(d.stats)
    for i in range(1, 21):
        if i not in stats:
            p.add("stats.csv", f"stat {i} is missing; every stat list is walked through ids 1-20")
    for slot in CASTING_TIMED_SLOTS:
        if slot not in timed:
            p.add("timed_effects.csv", f"casting timed effect {slot} is missing")
    if 10 not in timed or timed[10].extra["type"] != "DeadEffect":
        p.add("timed_effects.csv", "effect 10 is the self-destruct timer: a DeadEffect")
    start = by_id(d.start)
    for slot in (1, 3, 5):
        if slot not in start or start[slot].kind != "OnStartEffect":
            p.add("start_effects.csv", f"start effect {slot} is read by the rules: type Effect")
    proj = by_id(d.projectiles)
    for slot in (19, 39):
        if slot not in proj or proj[slot].extra["type"] != 5:
            p.add("projectiles.csv", f"projectile {slot} is a squad buff: type 5")
    if 24 not in proj:
        p.add("projectiles.csv", "projectile 24 (the infinite-range bolt) is missing")
    sets = by_id(d.animsets)
    for i in sorted(REQUIRED_ANIM_SETS):
        r = sets.get(i)
        if r is None:
            p.add("animsets.csv", f"animation set {i} is chosen by the unit rules and missing")
            continue
        if any(name == "-" for name in r.extra["names"]):
            p.add(r.where, "every name of a set a fighter can get must be real: hits and deaths wait for them")
        attacks = r.extra["attacks"]
        if not attacks or not any(attacks):
            p.add(r.where, "a set a fighter can get needs at least one attack name")
    for i, skeleton in ARTILLERY_SKELETONS.items():
        if i in sets and sets[i].extra["skeleton"] != skeleton:
            p.add(sets[i].where, f"set {i} is drawn with skeleton {skeleton}")


def check_coverage(d: Definitions, p: Problems) -> None:
    """The content must exercise every attack slot, projectile type and effect kind."""
    used_slots = {e.attack for e in d.equipment}
    missing = sorted(set(range(26)) - used_slots)
    if missing:
        p.add("equipment.csv", f"attack slots never used: {missing}")
    proj = by_id(d.projectiles)
    used_types = {proj[e.projectile].extra["type"] for e in d.equipment if e.projectile in proj}
    missing = sorted(set(range(16)) - used_types)
    if missing:
        p.add("equipment.csv", f"projectile types carried by no equipment: {missing}")
    carried = carried_kinds(d)
    every = {r.kind for name in EFFECT_TABLE_NAMES.values() for r in getattr(d, name) if r.kind}
    every.discard("StatsModifier")
    every |= {"StatsModifier(CASTINGTIME)", "StatsModifier(LIFE)"}
    missing = sorted(every - set(carried))
    if missing:
        p.add("equipment.csv", f"effect kinds carried by no equipment: {missing}")


def animation_set(unit: Unit) -> int | None:
    """The set the unit rules choose for a unit built from these pieces."""
    creature, weapon, _, _, special = unit.parts
    if creature.genre in ARTILLERY:
        return ARTILLERY_POSITIONS.get(creature.pos)
    column = 0 if special and special.genre == 501 else 1 if special and special.genre == 502 else 2
    genre = weapon.genre if weapon else 1  # an empty weapon slot counts as one-hand
    return HUMANOID_SETS[genre][column] if genre in HUMANOID_SETS else None


def check_army_sets(d: Definitions, p: Problems) -> None:
    wanted = {s for sets in HUMANOID_SETS.values() for s in sets} | set(ARTILLERY_POSITIONS.values())
    missing = sorted(wanted - {animation_set(u) for u in d.army_units})
    if missing:
        p.add("campaign", f"no opponent unit shows animation sets {missing}")


def carried_kinds(d: Definitions) -> dict[str, list[int]]:
    tables = {k: by_id(getattr(d, name)) for k, name in EFFECT_TABLE_NAMES.items()}
    out: dict[str, list[int]] = {}
    for e in d.equipment:
        for kind, ident in e.effects:
            r = tables.get(kind, {}).get(ident)
            if r is None or not r.kind:
                continue
            name = r.kind
            if name == "StatsModifier":
                name += "(CASTINGTIME)" if r.extra["sm_type"] == 0 else "(LIFE)" if r.extra["sm_type"] == 1 else "(dropped)"
            out.setdefault(name, []).append(e.pos)
    return out


# ---------------------------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------------------------

def xml_text(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class PlistWriter:
    def __init__(self) -> None:
        self.out: list[str] = []

    def line(self, depth: int, text: str) -> None:
        self.out.append("\t" * depth + text)

    def string(self, depth: int, key: str, value: str) -> None:
        self.line(depth, f"<key>{xml_text(key)}</key>")
        self.line(depth, f"<string>{xml_text(value)}</string>" if value else "<string></string>")

    def record(self, depth: int, keys: list[tuple[str, str]]) -> None:
        self.line(depth, "<dict>")
        for k, v in keys:
            self.string(depth + 1, k, v)
        self.line(depth, "</dict>")

    def section(self, name: str, list_key: str, records: list[list[tuple[str, str]]]) -> None:
        self.line(1, f"<key>{name}</key>")
        self.line(1, "<dict>")
        self.line(2, f"<key>{list_key}</key>")
        self.line(2, "<array>")
        for keys in records:
            self.record(3, keys)
        self.line(2, "</array>")
        self.line(1, "</dict>")


def equipment_keys(e: Equipment) -> list[tuple[str, str]]:
    values = [e.id, e.rarity, e.type, e.genre, e.largeur, e.hauteur, e.name_id, e.desc_id,
              e.projectile, e.attack, e.spare10, e.caster] + e.stats[:10] + e.stats[10:] + \
             [e.spare32, e.range, e.defense, e.value, e.picture, e.reload, e.sound]
    effects = "[KK]".join(f"{k}[KK]{i}" for k, i in e.effects)
    return [("gatherInfo", "#".join(str(v) for v in values)), ("arrSpecialEffect", effects)]


def render(d: Definitions) -> str:
    w = PlistWriter()
    w.out += ['<?xml version="1.0" encoding="UTF-8"?>',
              '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
              '<plist version="1.0">', "<dict>"]
    w.section("modelStats", "modelStats", [r.keys for r in d.stats])
    w.section("AuraEnum", "Auras", [r.keys for r in d.auras])
    w.section("dieEffect", "dieEffect", [r.keys for r in d.die])
    w.section("onAttackEffect", "onAttackEffect", [r.keys for r in d.attack_triggers])
    w.section("OnKillEffect", "OnKillEffect", [r.keys for r in d.kill])
    w.section("OnRaiseUndead", "OnRaiseUndead", [r.keys for r in d.raise_undead])
    w.section("OnStartEffect", "OnStartEffect", [r.keys for r in d.start])
    w.section("StatsModifierEnum", "StatsModifierEnum", [r.keys for r in d.modifiers])
    w.section("TimedEffect", "TimedEffect", [r.keys for r in d.timed])
    # Animation sets carry an array, so they are written by hand.
    w.line(1, "<key>ModelAnimEnum</key>")
    w.line(1, "<dict>")
    w.line(2, "<key>ModelAnim</key>")
    w.line(2, "<array>")
    for r in d.animsets:
        w.line(3, "<dict>")
        for k, v in r.keys:
            w.string(4, k, v)
        attacks = r.extra["attacks"]
        if attacks is not None:
            w.line(4, "<key>arrAniAtk</key>")
            w.line(4, "<array>")
            for name in attacks:
                w.line(5, f"<string>{xml_text(name)}</string>" if name else "<string></string>")
            w.line(4, "</array>")
        w.line(3, "</dict>")
    w.line(2, "</array>")
    w.line(1, "</dict>")
    w.section("ModelProjectileEffect", "ModelProjectileEffects", [r.keys for r in d.projectiles])
    w.section("ModelEquipementEnum", "equipments", [equipment_keys(e) for e in d.equipment])
    for line, key in (("main", "CampaignEnum_main"), ("branch", "CampaignEnum_branch")):
        chapters = d.campaign.get(line, {}).get("chapters", [])
        w.line(1, f"<key>{key}</key>")
        w.line(1, "<dict>")
        w.string(2, "chapterCount", str(len(chapters)))
        w.string(2, "sectionCount", "#".join(str(len(c["stages"])) for c in chapters))
        for number, chapter in enumerate(chapters, start=1):
            w.line(2, f"<key>{number}</key>")
            w.line(2, "<dict>")
            w.string(3, "chapterNameId", chapter["name"])
            w.string(3, "mapId", str(chapter["map_id"]))
            w.string(3, "mapPt", fmt_point(chapter["map_pt"]))
            w.string(3, "sectionCount", str(len(chapter["stages"])))
            for s, stage in enumerate(chapter["stages"], start=1):
                w.line(3, f"<key>{s}</key>")
                w.record(3, [("sectionIconScale", fmt_real(stage["scale"])), ("gatherInfo", stage["gather"]),
                             ("storyImgId", stage["images"]), ("itemReward", stage["rewards"])])
            w.line(2, "</dict>")
        w.line(1, "</dict>")
    w.out += ["</dict>", "</plist>", ""]
    return "\n".join(w.out)


# ---------------------------------------------------------------------------------------------
# Entry points
# ---------------------------------------------------------------------------------------------

def load(tables: Path = DEFAULT_TABLES, coverage: bool = True) -> tuple[Definitions, Problems]:
    """Reads and checks the tables. coverage=False skips the demand that the content exercise
    every attack, projectile type, effect kind and animation set (for small trial tables)."""
    problems = Problems()
    loader = Loader(tables, problems)
    loader.load_vocabulary()
    loader.load_stats()
    loader.load_auras()
    loader.load_die()
    loader.load_attack_triggers()
    loader.load_kill()
    loader.load_raise()
    loader.load_start()
    loader.load_modifiers()
    loader.load_timed()
    loader.load_animsets()
    loader.load_projectiles()
    loader.load_equipment()
    loader.load_texts()
    loader.load_campaign()
    d = loader.d
    if not problems:
        check_references(d, problems)
        check_fixed_slots(d, problems)
    if not problems and coverage:
        check_coverage(d, problems)
        check_army_sets(d, problems)
    return d, problems


def generate(tables: Path = DEFAULT_TABLES, coverage: bool = True) -> tuple[str | None, Definitions, Problems]:
    d, problems = load(tables, coverage)
    if problems:
        return None, d, problems
    return render(d), d, problems


def report(d: Definitions) -> str:
    lines = ["sections:"]
    for name in ("stats", "auras", "die", "attack_triggers", "kill", "raise_undead", "start",
                 "modifiers", "timed", "animsets", "projectiles"):
        lines.append(f"  {name}: {len(getattr(d, name))}")
    kinds = {}
    for e in d.equipment:
        kinds[e.type] = kinds.get(e.type, 0) + 1
    lines.append(f"  equipment: {len(d.equipment)} " +
                 str({name: kinds.get(t, 0) for name, t in SLOT_TYPES.items()}))
    lines.append("effect kinds carried (equipment positions):")
    for kind, positions in sorted(carried_kinds(d).items()):
        lines.append(f"  {kind}: {positions}")
    for line in ("main", "branch"):
        chapters = d.campaign.get(line, {}).get("chapters", [])
        lines.append(f"{line}: {len(chapters)} chapters, stages " +
                     "#".join(str(len(c["stages"])) for c in chapters))
        for c, chapter in enumerate(chapters, start=1):
            lines.append(f"  {c}: points " + " ".join(str(s["points"]) for s in chapter["stages"]))
    return "\n".join(lines)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", type=Path, default=DEFAULT_TABLES, help="folder of the designer tables")
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="plist to write")
    parser.add_argument("--report", action="store_true", help="print counts and coverage")
    args = parser.parse_args(argv)
    text, d, problems = generate(args.tables)
    if text is None:
        for line in problems.lines:
            print(line, file=sys.stderr)
        print(f"{len(problems.lines)} problem(s); nothing written", file=sys.stderr)
        return 1
    args.out.parent.mkdir(parents=True, exist_ok=True)
    tmp = args.out.with_suffix(args.out.suffix + ".tmp")
    tmp.write_text(text, encoding="utf-8", newline="\n")
    os.replace(tmp, args.out)
    if args.report:
        print(report(d))
    return 0


if __name__ == "__main__":
    sys.exit(main())
