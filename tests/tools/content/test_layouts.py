"""Tests of the committed screen layouts: what a player must be able to see on them."""

from __future__ import annotations

import json
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[3]
GUI = REPO / "data" / "GUI"

# How the campaign story scrolls (the story window's fading text): lines rise this many points a
# second, start fading out this far above the label and take this long to vanish.
STORY_SPEED = 10.0
STORY_FADE_OUT_Y = 71.112
STORY_FADE_SECONDS = 3.0


def layout(name: str) -> dict:
    return json.loads((GUI / name).read_text(encoding="utf-8"))["widget"]


def widgets(root: dict):
    """Every widget with its parent."""
    stack = [(root, None)]
    while stack:
        widget, parent = stack.pop()
        yield widget, parent
        stack.extend((child, widget) for child in widget.get("children", []))


def rect(widget: dict) -> tuple[float, float, float, float]:
    """left, bottom, right, top in the parent's space."""
    x, y = widget.get("position", [0, 0])
    w, h = widget.get("size", [0, 0])
    default = [0, 0] if widget.get("type") in ("Layout", "ScrollView", "ListView") else [0.5, 0.5]
    ax, ay = widget.get("anchor", default)
    return x - ax * w, y - ay * h, x + (1 - ax) * w, y + (1 - ay) * h


def find(root: dict, name: str) -> dict:
    return next(w for w, _ in widgets(root) if w.get("name") == name)


class Layouts(unittest.TestCase):
    def test_every_text_field_sits_on_a_visible_slot(self) -> None:
        # A field without a slot of its own is an empty patch of window: nobody knows to type there.
        # The window's background does not count; the slot is about the field's own size.
        def area(r):
            return (r[2] - r[0]) * (r[3] - r[1])

        fields = 0
        for path in sorted(GUI.glob("*.ExportJson")):
            for widget, parent in widgets(layout(path.name)):
                if widget.get("type") != "TextField":
                    continue
                fields += 1
                left, bottom, right, top = rect(widget)
                slots = [s for s in parent.get("children", []) if s.get("type") == "ImageView"
                         and s.get("picture") and s.get("visible", True)
                         and rect(s)[0] <= left + 1 and rect(s)[1] <= bottom + 1
                         and rect(s)[2] >= right - 1 and rect(s)[3] >= top - 1
                         and area(rect(s)) <= 2 * area(rect(widget))]
                with self.subTest(layout=path.name, field=widget.get("name")):
                    self.assertTrue(slots, "no picture shows where the field is")
        self.assertGreater(fields, 0)

    def test_story_lines_vanish_inside_the_story_frame(self) -> None:
        # The story scrolls up; a line still fading above the frame is drawn over the top bar.
        root = layout("PlotUI_1.ExportJson")
        frame = find(root, "Image_PlotBg")
        label = find(root, "Label_Plot")
        border = min(edge["size"][1] for edge in frame["children"] if "edge_h" in edge.get("picture", ""))
        inner_top = rect(frame)[3] - border
        highest = label["position"][1] + STORY_FADE_OUT_Y + STORY_SPEED * STORY_FADE_SECONDS
        self.assertLessEqual(highest, inner_top)
        self.assertGreaterEqual(label["position"][1], rect(find(root, "Panel_People"))[3],
                                "the story text starts on the figures")


if __name__ == "__main__":
    unittest.main()
