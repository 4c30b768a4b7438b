"""Tests of the layer check: the link rules on small graphs written as cmake --graphviz writes them,
and the include rule on the real tree with one upward include added."""

from __future__ import annotations

import importlib.util
import os
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
spec = importlib.util.spec_from_file_location("check_layers", ROOT / "tools" / "check_layers.py")
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def dot(edges: list[tuple[str, str]]) -> str:
    names = sorted({n for e in edges for n in e})
    ids = {n: f"node{i}" for i, n in enumerate(names)}
    lines = ['digraph "kv" {'] + [f'    "{ids[n]}" [ label = "{n}", shape = octagon ];' for n in names]
    lines += [f'    "{ids[a]}" -> "{ids[b]}"  // {a} -> {b}' for a, b in edges]
    return "\n".join(lines + ["}"]) + "\n"


class LinkRules(unittest.TestCase):
    def faults(self, edges):
        with tempfile.NamedTemporaryFile("w", suffix=".dot", delete=False) as f:
            f.write(dot(edges))
        try:
            found: list[str] = []
            check_layers.check_links(check_layers.read_dot(f.name), found)
            return found
        finally:
            os.unlink(f.name)

    def test_links_downwards_pass(self):
        self.assertEqual(self.faults([("kv_screens", "kv_battle"), ("kv_battle", "kv_figures"),
                                      ("kv_figures", "kv_core"), ("kv_core", "kv_engine")]), [])

    def test_the_servers_may_fight_headless_battles(self):
        self.assertEqual(self.faults([("kv_server", "kv_battle"), ("kv_server", "kv_figures"),
                                      ("kv_server", "kv_core"), ("kv_server", "kv_engine"),
                                      ("kv_battle", "kv_figures"), ("kv_figures", "kv_core"),
                                      ("kv_core", "kv_engine"), ("kv_core", "kv_platform")]), [])

    def test_each_fault_is_named(self):
        cases = [
            ([("kv_core", "kv_battle")], "link: kv_core (core) links kv_battle of the battle tier above it"),
            ([("kv_battle", "kv_figures"), ("kv_figures", "kv_battle")],
             "link: cycle among kv_battle, kv_figures"),
            ([("kv_battle", "kv_core"), ("kv_core", "kv_engine_sdl")], "link: kv_battle reaches kv_engine_sdl"),
            ([("kv_server", "kv_net")], "link: kv_server reaches kv_net"),
            ([("kv_server", "kv_battle"), ("kv_battle", "kv_figures"), ("kv_figures", "kv_engine_sdl")],
             "link: kv_server reaches kv_engine_sdl"),
            ([("kv_server", "kv_screens")], "link: kv_server reaches kv_screens"),
            ([("kv_new", "kv_engine")], "link: target kv_new belongs to no tier"),
        ]
        for edges, expected in cases:
            found = self.faults(edges)
            self.assertTrue(any(f.startswith(expected) for f in found), (edges, found))


class IncludeRule(unittest.TestCase):
    def test_the_shipped_tree_passes(self):
        found: list[str] = []
        check_layers.check_includes(found)
        self.assertEqual(found, [])

    def test_upward_and_unplaced_includes_are_named_with_their_line(self):
        files = {
            "src/engine/Node.h": "#pragma once\n",
            "src/battle/Grid.cpp": '#include "engine/Node.h"\n#include "Grid.h"\n#include "screens/Menu.h"\n',
            "src/screens/Menu.h": '#include "battle/Grid.h"\n',
            "src/extra/Thing.cpp": '#include "engine/Node.h"\n',
            "src/model/Unit.cpp": '#include "extra/Thing.h"\n',
            "src/extra/Thing.h": "#pragma once\n",
            "server/Db.cpp": '#include "engine/Node.h"\n#include "battle/Grid.h"\n#include "net/Api.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                Path(root, name).parent.mkdir(parents=True, exist_ok=True)
                Path(root, name).write_text(text, encoding="utf-8")
            found: list[str] = []
            check_layers.check_includes(found, root)
        self.assertEqual(sorted(found), sorted([
            "src/battle/Grid.cpp:3: includes screens/Menu.h of the screens tier from the battle tier below it",
            "src/model/Unit.cpp:1: includes extra/Thing.h of src/extra, a folder of no tier "
            "(add it to the table in tools/check_layers.py)",
            "src/extra: a source folder of no tier (add it to the table in tools/check_layers.py)",
            "server/Db.cpp:3: includes net/Api.h; server may include only src/engine, src/app, "
            "src/definitions, src/model, src/figures, src/effects, src/battle, server",
        ]))


if __name__ == "__main__":
    unittest.main()
