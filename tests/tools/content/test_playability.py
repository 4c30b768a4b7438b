"""Tests of the campaign playability walk's army builder: the armies it sends are ones a player
could really field, decoded with the game's own text rules (not the builder's code)."""

from __future__ import annotations

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
REPO = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(REPO / "tools" / "content"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import campaign_playability as walk  # noqa: E402
from plist_reading import decode_army  # noqa: E402

EQ = {int(r["id"]): r for r in walk.EQUIPMENT.values()}


def owned_after_main_line() -> dict[str, int]:
    """The starter collection plus every main-line reward: the richest chest of the walk."""
    import tomllib
    owned = walk.starter_collection()
    campaign = tomllib.loads((walk.DEFINITIONS / "campaign_main.toml").read_text(encoding="utf-8"))
    for chapter in campaign["chapter"]:
        for stage in chapter["stage"]:
            for d, q in walk.rewards(stage).items():
                owned[d] = owned.get(d, 0) + q
    return owned


def cells_of(unit: dict) -> int:
    """The squad cells one copy of the unit covers: its pieces' widths and heights summed."""
    w = sum(int(EQ[d]["largeur"]) for _, d in unit["items"] if d > 0)
    h = sum(int(EQ[d]["hauteur"]) for _, d in unit["items"] if d > 0)
    return max(w, 1) * max(h, 1)


class ArmyBuilder(unittest.TestCase):
    def armies(self, owned: dict[str, int]):
        for plan in walk.plans(owned):
            figures = walk.build_figures(owned, plan["artillery"], plan["riders"], plan["support"],
                                         plan["shooters"])
            text, points, placed = walk.place(figures, plan["front"])
            yield plan, decode_army(text), points, placed

    def test_armies_use_only_owned_pieces_within_the_budget_and_fit_their_squads(self) -> None:
        for name, owned in (("starter", walk.starter_collection()), ("after the main line", owned_after_main_line())):
            for plan, army, points, placed in self.armies(owned):
                with self.subTest(collection=name, plan=plan):
                    used: dict[int, int] = {}
                    value = 0
                    for unit in army["units"]:
                        pieces = [d for _, d in unit["items"]]
                        cells = sum(c == unit["id"] for s in army["squads"] for c in s["cells"])
                        self.assertEqual(unit["built"], cells, "every built copy stands in a squad")
                        for count, d in unit["items"]:
                            if d > 0:
                                self.assertEqual(count, unit["built"])
                                used[d] = used.get(d, 0) + count
                                value += int(EQ[d]["value"]) * count
                        creature, weapon, shield = pieces[0], pieces[1], pieces[2]
                        if EQ[creature]["genre"] in walk.ARTILLERY:
                            self.assertEqual(pieces[1:], [-1, -1, -1, -1], "artillery stands alone")
                        if shield > 0 and weapon > 0:
                            self.assertIn(EQ[weapon]["genre"], walk.SHIELD_HANDS, "the weapon leaves a hand free")
                    for d, n in used.items():
                        self.assertLessEqual(n, owned.get(str(d), 0), EQ[d]["key"])
                    self.assertEqual(points, value)
                    self.assertEqual(army["points"], value)
                    self.assertLessEqual(value, walk.BUDGET)
                    self.assertEqual(placed, sum(u["built"] for u in army["units"]))
                    covered = sum(c == -2 for s in army["squads"] for c in s["cells"])
                    footprint = sum(u["built"] * (cells_of(u) - 1) for u in army["units"])
                    self.assertEqual(covered, footprint, "large figures cover their cells")

    def test_a_rich_chest_fields_artillery_riders_and_standards(self) -> None:
        owned = owned_after_main_line()
        plan, army, _, _ = next(iter(self.armies(owned)))
        genres = {EQ[d]["genre"] for u in army["units"] for _, d in u["items"] if d > 0}
        self.assertTrue(genres & set(walk.ARTILLERY), "no artillery")
        self.assertTrue(genres & set(walk.MOUNTS), "no riders")
        self.assertTrue(any(walk.is_support(str(d)) for u in army["units"] for _, d in u["items"] if d > 0),
                        "no standard or scepter")
        self.assertEqual(army["squads"][0]["speed"], walk.SPEEDS[plan["front"]])

    def test_pieces_that_harm_their_bearer_stay_in_the_chest(self) -> None:
        keg, shroud = walk.BY_KEY["powder_keg"], walk.BY_KEY["sacrificial_shroud"]
        owned = dict(walk.starter_collection(), **{keg: 10, shroud: 10})
        for _, army, _, _ in self.armies(owned):
            pieces = {d for u in army["units"] for _, d in u["items"]}
            self.assertNotIn(int(keg), pieces)
            self.assertNotIn(int(shroud), pieces)


if __name__ == "__main__":
    unittest.main()
