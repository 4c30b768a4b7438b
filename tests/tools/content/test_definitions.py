"""Tests of the game content: the committed definition file read the way the game reads it, the
generator's refusal of broken tables, and the exact texts it writes."""

from __future__ import annotations

import csv
import shutil
import sys
import tempfile
import tomllib
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
REPO = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(REPO / "tools" / "content"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import make_definitions  # noqa: E402
from plist_reading import decode_army, equipment, load, split, stages, to_int  # noqa: E402

TABLES = REPO / "tools" / "content" / "definitions"
PLIST = REPO / "data" / "config" / "PrepareData.plist"
ARTILLERY = {100, 101, 102}


def read_toml(path: Path) -> dict:
    return tomllib.loads(path.read_text(encoding="utf-8"))


class CommittedDefinitionFile(unittest.TestCase):
    """The committed file, decoded with the game's split rules (not the generator's code)."""

    @classmethod
    def setUpClass(cls) -> None:
        cls.root = load(PLIST)
        cls.eq = equipment(cls.root)
        cls.by_id = {e["id"]: e for e in cls.eq if e["id"] != -1}
        with open(TABLES / "texts.csv", encoding="utf-8", newline="") as handle:
            cls.texts = {row["id"] for row in csv.DictReader(handle)}

    def section_ids(self, section: str, list_key: str) -> set[int]:
        records = self.root[section][list_key]
        if section == "AuraEnum":
            return {to_int(split(r["gatherInfo"], "#")[0]) for r in records}
        return {to_int(r["id"]) for r in records}

    def test_every_opponent_army_is_legal(self) -> None:
        unit_names = {u["name"] for u in read_toml(TABLES / "units.toml").values()}
        army_names = set()
        for line in ("main", "branch"):
            for chapter in read_toml(TABLES / f"campaign_{line}.toml")["chapter"]:
                army_names |= {stage["army"]["name"] for stage in chapter["stage"]}
        count = 0
        for line, c, s, stage in stages(self.root):
            where = f"{line} {c}-{s}"
            gather = split(stage["gatherInfo"], "#")
            self.assertEqual(len(gather), 8, where)
            army = decode_army(gather[7])
            self.assertIn(army["name"], army_names, f"{where}: the name is cut by the reader")
            self.assertEqual(army["fields"], 9 + army["n"], where)
            self.assertEqual([q["id"] for q in army["squads"]], [1, 2, 3, 4, 5], where)
            self.assertEqual([q["column"] for q in army["squads"]], [12, 9, 6, 3, 0], where)
            units = {u["id"]: u for u in army["units"]}
            placed = {uid: 0 for uid in units}
            points = 0
            for squad in army["squads"]:
                self.assertEqual(squad["fields"], 21, where)
                expected_cover = set()
                for i, cell in enumerate(squad["cells"]):
                    if cell < 1:
                        continue
                    self.assertIn(cell, units, f"{where}: cell {i} names no unit")
                    pieces = [self.by_id.get(d) for _, d in units[cell]["items"]]
                    w = sum(p["largeur"] for p in pieces if p)
                    h = sum(p["hauteur"] for p in pieces if p)
                    x, y = i // 6, i % 6
                    for dx in range(w):
                        for dy in range(h):
                            cx, cy = x - dx, y + dy
                            self.assertTrue(0 <= cx and cy <= 5, f"{where}: unit at cell {i} leaves the block")
                            if (dx, dy) != (0, 0):
                                self.assertNotIn(cx * 6 + cy, expected_cover, f"{where}: overlap at {cx},{cy}")
                                expected_cover.add(cx * 6 + cy)
                    placed[cell] += 1
                    points += sum(p["value"] for p in pieces if p)
                covered = {i for i, cell in enumerate(squad["cells"]) if cell == -2}
                self.assertEqual(covered, expected_cover, f"{where}: covered cells")
                self.assertTrue(all(squad["cells"][i] != -2 or i in expected_cover for i in range(18)))
            self.assertEqual(army["points"], points, where)
            self.assertLessEqual(points, 1000, where)
            for uid, unit in units.items():
                self.assertIn(unit["name"], unit_names, f"{where}: unit name cut by the reader")
                self.assertEqual(unit["built"], unit["available"] + placed[uid], f"{where}: unit {uid}")
                creature = self.by_id[unit["items"][0][1]]
                self.assertEqual(creature["type"], 0, where)
                for slot, (qty, ident) in enumerate(unit["items"]):
                    if ident == -1:
                        continue
                    self.assertEqual(self.by_id[ident]["type"], slot, f"{where}: slot {slot}")
                    self.assertEqual(qty, unit["built"], f"{where}: a built copy takes one of each piece")
            count += 1
        self.assertGreaterEqual(count, 5 * 6 + 3 * 6)

    def test_fixed_equipment_positions_hold_what_the_rules_read(self) -> None:
        eq = self.eq
        at = lambda pos: eq[pos - 1]  # noqa: E731 - position k is the k-th record
        self.assertTrue(244 <= len(eq) <= 499)
        self.assertTrue(all(e["fields"] == 39 for e in eq))
        casting = {2, 4, 5, 12}
        cases = [
            ([4, 5, 6, 14, 15, 16, 17, 25], lambda e: e["type"] == 0 and e["genre"] in ARTILLERY),
            ([7], lambda e: e["type"] == 0 and e["genre"] == 106),
            ([30], lambda e: e["type"] == 1 and e["genre"] == 1),
            ([23], lambda e: e["type"] == 0 and e["genre"] == 118 and e["attack"] not in (18, 24)),
            ([88], lambda e: e["type"] == 1 and e["attack"] not in (18, 24)),
            ([148], lambda e: e["type"] == 2),
            ([190, 218], lambda e: e["type"] == 3),
            ([244], lambda e: e["type"] == 4 and e["genre"] == 500),
            ([86, 87], lambda e: e["type"] == 1 and e["attack"] == 23),
            ([107, 108, 111], lambda e: e["type"] == 1 and (e["reload"] > 0 or any(
                k == 8 and i in casting for k, i in self.pairs(e)))),
        ]
        for positions, holds in cases:
            for pos in positions:
                self.assertTrue(holds(at(pos)), f"position {pos}: {at(pos)['name']}")
        larva = self.by_id[1008]
        self.assertEqual((larva["type"], larva["picture"]), (0, 1008))
        self.assertIn((8, 1), self.pairs(larva))
        for e in eq:
            if e["id"] != -1:
                self.assertEqual(e["picture"], e["id"], e["name"])
                self.assertNotEqual(e["id"], eq.index(e) + 1)

    @staticmethod
    def pairs(e: dict) -> list[tuple[int, int]]:
        if not e["effects"]:
            return []
        v = [to_int(x) for x in split(e["effects"], "[KK]")]
        return [(v[0], v[1]), (v[2], v[3])]

    def test_effect_references_resolve(self) -> None:
        tables = {1: ("AuraEnum", "Auras"), 2: ("dieEffect", "dieEffect"), 3: ("onAttackEffect", "onAttackEffect"),
                  4: ("OnKillEffect", "OnKillEffect"), 5: ("OnRaiseUndead", "OnRaiseUndead"),
                  6: ("OnStartEffect", "OnStartEffect"), 7: ("StatsModifierEnum", "StatsModifierEnum"),
                  8: ("TimedEffect", "TimedEffect")}
        ids = {k: self.section_ids(*v) for k, v in tables.items()}
        projectiles = self.section_ids("ModelProjectileEffect", "ModelProjectileEffects")
        for e in self.eq:
            if e["effects"]:
                self.assertEqual(len(split(e["effects"], "[KK]")), 4, f"{e['name']}: both pairs")
            for kind, ident in self.pairs(e):
                if kind in ids:
                    self.assertIn(ident, ids[kind], f"{e['name']}: {kind}:{ident}")
            self.assertTrue(e["projectile"] == 0 or e["projectile"] in projectiles, e["name"])
            self.assertIn(e["attack"], range(26), e["name"])
        self.assertEqual(self.section_ids("modelStats", "modelStats"), set(range(1, 21)))
        for record in self.root["ModelProjectileEffect"]["ModelProjectileEffects"]:
            if to_int(record["effectType"]) in (2, 11, 13):
                self.assertNotEqual(record["atkSlash"], "-1", f"projectile {record['id']} strikes with its stats")

    def test_animation_sets_cover_every_choice(self) -> None:
        sets = {to_int(r["id"]): r for r in self.root["ModelAnimEnum"]["ModelAnim"]}
        for i in [*range(1, 7), *range(8, 15), *range(16, 32)]:
            names = [v for k, v in sets[i].items() if k.startswith("anim")]
            self.assertEqual(len(names), 10, i)
            self.assertNotIn("-", names, f"set {i}: deaths and hits wait for real names")
            self.assertTrue(any(sets[i].get("arrAniAtk", [])), f"set {i} has no attack")
        self.assertEqual(len(sets[26]["arrAniAtk"]), 3)
        self.assertEqual(sets[26]["arrAniAtk"][1], "")

    def test_campaign_lines_and_their_texts(self) -> None:
        main, branch = self.root["CampaignEnum_main"], self.root["CampaignEnum_branch"]
        self.assertGreaterEqual(to_int(main["chapterCount"]), 5)
        self.assertEqual(split(main["sectionCount"], "#")[:3], ["8", "8", "10"])
        self.assertGreaterEqual(to_int(branch["chapterCount"]), 3)
        used = set()
        for line in (main, branch):
            counts = [to_int(n) for n in split(line["sectionCount"], "#")]
            self.assertEqual(len(counts), to_int(line["chapterCount"]))
            for c, n in enumerate(counts, start=1):
                self.assertEqual(to_int(line[str(c)]["sectionCount"]), n)
                self.assertTrue(6 <= n <= 10, f"chapter {c} has {n} stages")
                used.add(line[str(c)]["chapterNameId"])
        for _, _, _, stage in stages(self.root):
            gather = split(stage["gatherInfo"], "#")
            self.assertTrue(all(gather), gather[:7])
            self.assertGreater(to_int(gather[6]), 0, "repeat gold")
            used |= {gather[0], gather[3], gather[4]}
            images = split(stage["storyImgId"], "#")
            self.assertLessEqual(len(images), 41)
            self.assertTrue(len(images) % 2 == 1 and images[-1] == "0")
            self.assertLessEqual(len(split(stage["itemReward"], "#")) // 2, 5)
        used |= {e["name"] for e in self.eq} | {e["desc"] for e in self.eq}
        self.assertEqual(used - self.texts, set())


class CopiedTables:
    """A scratch copy of the designer tables that a test may break."""

    def __init__(self) -> None:
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self.tmp.name) / "definitions"
        shutil.copytree(TABLES, self.dir)

    def replace(self, name: str, old: str, new: str) -> None:
        path = self.dir / name
        text = path.read_text(encoding="utf-8")
        if old not in text:
            raise AssertionError(f"{name} has no '{old}' to break")
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def problems(self) -> list[str]:
        return make_definitions.load(self.dir)[1].lines

    def close(self) -> None:
        self.tmp.cleanup()


SIEGE_LINE = """. . .  . . .  + + Y  . . .  . . .
. . .  . . .  . . .  + + C  . . G"""


class ValidatorRefusesBrokenTables(unittest.TestCase):
    def test_each_fault_is_named_with_its_row(self) -> None:
        cases = [
            ("unit standing on a covered cell", "campaign_main.toml", SIEGE_LINE,
             SIEGE_LINE.replace("+ + C", "+ G C"), "stage 2-1 squad 2", "sits on a cell covered"),
            ("3-cell engine anchored in the middle column", "campaign_main.toml", SIEGE_LINE,
             SIEGE_LINE.replace("+ + Y", "+ Y ."), "stage 2-1 squad 3", "does not fit"),
            ("cover mark without a unit", "campaign_main.toml", SIEGE_LINE,
             SIEGE_LINE.replace(". . .  + + C", ". + .  + + C"), "stage 2-1 squad 3", "covered by no unit"),
            ("row-long strike through its own army", "campaign_main.toml", ". V M  . . G", ". V S  . . G",
             "stage 2-8 squad 2", "through its own army"),
            ("infinite reach with a single-target attack", "equipment.csv",
             "4,ballista,1004,uncommon,creature,artillery3,3,1,24,6,", "4,ballista,1004,uncommon,creature,artillery3,3,1,24,5,",
             "units.toml:[ballista]", "finds no target"),
            ("no rider left with a bow", "units.toml", '"human", "recurve_bow", "-", "nomad_leathers", "horse"',
             '"human", "scimitar", "-", "nomad_leathers", "horse"', "campaign", "animation sets [17]"),
            ("army over the budget", "campaign_main.toml", 'army.units = { F = "famine", W = "war", Q = "conquest"',
             'army.units = { F = "famine", W = "famine", Q = "conquest"', "stage 5-9", "budget is 1000"),
            ("army name losing its first letter", "campaign_main.toml", 'army.name = "Iron Giants"',
             'army.name = "Armoured Giants"', "stage 2-3", "starts with 'A'"),
            ("unit name losing its first letter", "units.toml", 'name = "Bowman"', 'name = "Ulan Bowman"',
             "units.toml:[bowman]", "starts with 'U'"),
            ("bow drawn over a shield", "units.toml", '"human", "short_bow", "-", "leather"',
             '"human", "short_bow", "buckler", "leather"', "units.toml:[bowman]", "shield bone"),
            ("area attack without reload", "equipment.csv", "1,260,95,4,", "1,260,95,0,",
             "units.toml:[golem]", "needs a reload time"),
            ("summon creature of the wrong genre", "equipment.csv", "7,skeleton,1007,common,creature,undead,",
             "7,skeleton,1007,common,creature,human,", "pos 7", "undead"),
            ("projectile that strikes with no stats", "projectiles.csv", 'atkBlunt=12,,earthquake', '-,,earthquake',
             "projectiles.csv:7", "give it a stat list"),
            ("aura id beyond the table", "auras.csv", "20,SQUAD,0,0,0,0,-1,all", "100,SQUAD,0,0,0,0,-1,all",
             "auras.csv:21", "outside 0..99"),
            ("effect naming a missing record", "equipment.csv", ",4,none,1:7,", ",4,none,1:77,",
             "equipment.csv:19", "1:77"),
            ("empty number cell", "equipment.csv", "2,orc,1002,common,creature,orc,1,1,0,0,0,",
             "2,orc,1002,common,creature,orc,1,,0,0,0,", "equipment.csv:3", "hauteur"),
            ("text id missing", "texts.csv", "ID_WIN_M1_1,", "ID_WIN_M1_1X,", "stage 1-1", "ID_WIN_M1_1 is not"),
            ("text holding a record separator", "texts.csv", "The ford is quiet again.",
             "The ford [A] is quiet again.", "texts.csv", "record tag"),
        ]
        base = CopiedTables()
        try:
            self.assertEqual(base.problems(), [], "the real tables must be clean")
        finally:
            base.close()
        for label, name, old, new, where, what in cases:
            with self.subTest(label):
                tables = CopiedTables()
                try:
                    tables.replace(name, old, new)
                    problems = tables.problems()
                    self.assertTrue(any(where in p and what in p for p in problems),
                                    f"expected '{where}' ... '{what}' in {problems}")
                finally:
                    tables.close()


class ExactTexts(unittest.TestCase):
    """The texts the game cuts by position (stage, army, unit, squad, equipment), for a known army."""

    def test_stage_record_and_army_text(self) -> None:
        tables = CopiedTables()
        try:
            stage = '''[[chapter]]
map_id = 1
map_point = "960,540"
[[chapter.stage]]
map_point = "812,640"
gold = { first = 0, repeat = 50 }
rewards = ["human*3"]
reward_terminator = false
story_images = ["3@10,20", "-4@200,20"]
army.name = "Bandit Vanguard"
army.units = { G = "guard", B = "bowman" }
army.spare = { B = 1 }
army.formation = """
hold   hold   hold   hold   slow
. . .  . . .  . . .  . . .  . . .
. . .  . . .  . . .  . . .  . B .
. . .  . . .  . . .  . . .  . B G
. . .  . . .  . . .  . . .  . B G
. . .  . . .  . . .  . . .  . . G
. . .  . . .  . . .  . . .  . . .
"""
'''
            for line in ("main", "branch"):
                (tables.dir / f"campaign_{line}.toml").write_text(stage, encoding="utf-8")
            text, d, problems = make_definitions.generate(tables.dir, coverage=False)
            self.assertEqual(problems.lines, [])
            s = d.campaign["main"]["chapters"][0]["stages"][0]
            empty = "-1[S]" * 18
            guard = 20 + 10 + 6 + 6
            bow = 20 + 14 + 6
            self.assertEqual(s["gather"],
                "ID_ST_M1_1#{812,640}#{812,640}#ID_STORY_M1_1#ID_WIN_M1_1#0#50#"
                f"1[A]{3 * guard + 3 * bow}[A]Bandit Vanguard[A]2[A]"
                "1[U]Guard[U]0[U]3[U]3[M]1001[PE]3[M]2041[PE]3[M]3112[PE]3[M]4151[PE]0[M]-1[A]"
                "2[U]Bowman[U]1[U]4[U]4[M]1001[PE]4[M]2048[PE]0[M]-1[PE]4[M]4151[PE]0[M]-1[A]"
                "1[S]12[S]1[S]" + "-1[S]" * 8 + "2[S]2[S]2[S]-1[S]-1[S]1[S]1[S]1[S]-1[S]-1[S][A]"
                f"2[S]9[S]0[S]{empty}[A]3[S]6[S]0[S]{empty}[A]4[S]3[S]0[S]{empty}[A]5[S]0[S]0[S]{empty}")
            self.assertEqual(s["images"], "3#{10,20}#-4#{200,20}#0")
            self.assertEqual(s["rewards"], "1001#3")
            self.assertIn("<key>sectionCount</key>\n\t\t<string>1</string>", text)
        finally:
            tables.close()

    def test_equipment_records(self) -> None:
        d, problems = make_definitions.load(TABLES)
        self.assertEqual(problems.lines, [])
        keys = {e.pos: dict(make_definitions.equipment_keys(e)) for e in d.equipment}
        self.assertEqual(keys[1]["gatherInfo"],
                         "1001#1#0#103#1#1#ID_EQ_1001_NAME#ID_EQ_1001_DESC#0#0#0#0#5#0#0#0#0#0#0#0#0#0"
                         "#2#0#0#0#0#0#0#0#0#0#0#1#100#20#1001#0#3")
        cases = {8: "8[KK]1[KK]-1[KK]0", 54: "-1[KK]0[KK]8[KK]12", 3: "8[KK]10[KK]2[KK]6", 1: ""}
        for pos, effects in cases.items():
            self.assertEqual(keys[pos]["arrSpecialEffect"], effects, pos)


if __name__ == "__main__":
    unittest.main()
