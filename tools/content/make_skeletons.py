#!/usr/bin/env python3
"""Writes the skeleton files data/misc/bones/<NAME>.xml of the game's figures.

Usage:
    make_skeletons.py [--out FOLDER]     write the files
    make_skeletons.py --check            exit 1 when a committed file differs from what this writes

Skeletons: the humanoid "HERO" with every bone the unit views dress, the artillery pieces, the
hidden "ASSET_ALL" figure of the battle's batch node and the menu figures "sketch1" to "sketch5".
Every animation name that an animation set of definitions/animsets.csv uses is made in that set's
skeleton, so every play the battle asks for has data. The format is data/misc/bones/FORMAT.md.
The same tables always give the same bytes. Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import sys
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
ANIMSETS = HERE / "definitions" / "animsets.csv"
DEFAULT_OUT = REPO / "data" / "misc" / "bones"

EMPTY_PICTURE = "0000.png"

# Columns of animsets.csv: those whose animations hold a stance or a gait loop, the others play
# once and end in a complete event (the battle waits on attacks, reloads and deaths).
LOOPING_COLUMNS = ("idle", "walk", "run", "charge", "charge_walk")
ONCE_COLUMNS = ("die", "reload", "reload_walk", "attack_walk", "attack_dash")
ATTACK_COLUMN = "attacks"
ABSENT = {"", "-", "(absent)"}

# Skeletons the game asks for but the content leaves out: their figures are empty on purpose.
SKIPPED = {"RUSTYCANNON", "AUTOCATAPULT"}

# Names played by fixed rules rather than by an animation set: (skeleton, name, loops).
FIXED_ANIMATIONS = [
    ("HERO", "ANIM_1HAND_SINGLE_MAN_RAISE", False),
    ("HERO", "ANIM_LARVA", True),
    ("ASSET_ALL", "IDLE", True),
] + [(f"sketch{n}", "WALK", True) for n in range(1, 6)]


@dataclass
class Bone:
    name: str
    parent: str
    x: float
    y: float
    z: int
    display: str = EMPTY_PICTURE
    rotation: float = 0
    scale: float = 1.0


@dataclass
class Skeleton:
    name: str
    bones: list[Bone]
    animations: dict[str, bool] = field(default_factory=dict)  # name -> loops

    def bone(self, name: str) -> Bone | None:
        return next((b for b in self.bones if b.name == name), None)


# ---------------------------------------------------------------------------------------------
# The humanoid: a rider's body over an optional horse or boar. Inside limbs draw behind the body,
# outside limbs in front; armour just above the part it covers; the weapon in the outside hand.
# hand_outside2 is left out: the dressing rules skip it when absent, and this exercises the skip.
# ---------------------------------------------------------------------------------------------

# Figures are drawn a size larger than their bones' spacing: the root bones carry this scale (their
# children's offsets grow with it) and stand this much higher, so that feet stay on the ground and a
# warrior reads at battle scale.
FIGURE_SCALE = 1.15


# The start screen's walkers are drawn larger still: they are the whole army a new player first sees.
SKETCH_SCALE = 1.8


def scaled_roots(bones: list[Bone], scale: float = FIGURE_SCALE) -> list[Bone]:
    for b in bones:
        if not b.parent:
            b.scale = scale
            b.x *= scale
            b.y *= scale
    return bones


def hero_bones() -> list[Bone]:
    b = [
        Bone("shadow", "", 0, 0, -100),
        # The side's marks, tinted by the battle screen: a ring on the ground and a banner on the
        # back, above the head, where a whole army's colour shows at a glance.
        Bone("team_mark", "", 0, 0, -99, "team_mark.png"),
        # Mounts stand at the root, under the rider.
        Bone("horse_body", "", 0, 40, -50),
        Bone("horse_neck", "horse_body", 28, 10, -49),
        Bone("horse_head", "horse_neck", 10, 14, -48),
        Bone("horse_tail", "horse_body", -30, 6, -51),
        Bone("horse_thigh1", "horse_body", 20, -8, -45),
        Bone("horse_shank1", "horse_thigh1", 0, -14, -45),
        Bone("horse_hand1", "horse_shank1", 0, -12, -45),
        Bone("horse_thigh2", "horse_body", 14, -8, -55),
        Bone("horse_shank2", "horse_thigh2", 0, -14, -55),
        Bone("horse_hand2", "horse_shank2", 0, -12, -55),
        Bone("horse_thigh3", "horse_body", -20, -8, -45),
        Bone("horse_shank3", "horse_thigh3", 0, -14, -45),
        Bone("horse_hand3", "horse_shank3", 0, -12, -45),
        Bone("horse_thigh4", "horse_body", -26, -8, -55),
        Bone("horse_shank4", "horse_thigh4", 0, -14, -55),
        Bone("horse_hand4", "horse_shank4", 0, -12, -55),
        Bone("boar_body", "", 0, 30, -50),
        Bone("boar_head", "boar_body", 26, 4, -48),
        Bone("boar_tail", "boar_body", -26, 6, -51),
        Bone("boar_thigh1", "boar_body", 16, -6, -45),
        Bone("boar_shank1", "boar_thigh1", 0, -10, -45),
        Bone("boar_hand1", "boar_shank1", 0, -8, -45),
        Bone("boar_thigh2", "boar_body", 10, -6, -55),
        Bone("boar_shank2", "boar_thigh2", 0, -10, -55),
        Bone("boar_hand2", "boar_shank2", 0, -8, -55),
        Bone("boar_thigh3", "boar_body", -16, -6, -45),
        Bone("boar_shank3", "boar_thigh3", 0, -10, -45),
        Bone("boar_hand3", "boar_shank3", 0, -8, -45),
        Bone("boar_thigh4", "boar_body", -22, -6, -55),
        Bone("boar_shank4", "boar_thigh4", 0, -10, -55),
        Bone("boar_hand4", "boar_shank4", 0, -8, -55),
        # The rider.
        Bone("body", "", 0, 44, 0),
        Bone("body_armor", "body", 0, 0, 1),
        Bone("wing", "body", -6, 6, -30),
        Bone("team_banner", "body", -7, 20, -40, "team_banner.png"),
        Bone("head", "body", 0, 22, 10),
        Bone("head_armor", "head", 0, 2, 11),
        Bone("thigh_inside", "body", -3, -14, -12),
        Bone("shank_inside", "thigh_inside", 0, -12, -12),
        Bone("shank_inside_armor", "shank_inside", 0, 0, -11),
        Bone("foot_inside", "shank_inside", 2, -10, -13),
        Bone("thigh_outside", "body", 3, -14, -6),
        Bone("shank_outside", "thigh_outside", 0, -12, -6),
        Bone("shank_outside_armor", "shank_outside", 0, 0, -5),
        Bone("foot_outside", "shank_outside", 2, -10, -7),
        Bone("shoulder_inside", "body", -6, 14, -20),
        Bone("shoulder_inside_armor", "shoulder_inside", 0, 0, -19),
        Bone("arm_inside", "shoulder_inside", 0, -10, -21),
        Bone("arm_inside_armor", "arm_inside", 0, 0, -20),
        Bone("hand_inside", "arm_inside", 0, -10, -22),
        Bone("shield", "hand_inside", 4, 0, -18),
        Bone("shoulder_outside", "body", 6, 14, 20),
        Bone("shoulder_outside_armor", "shoulder_outside", 0, 0, 21),
        Bone("arm_outside", "shoulder_outside", 0, -10, 22),
        Bone("arm_outside_armor", "arm_outside", 0, 0, 23),
        Bone("hand_outside", "arm_outside", 0, -10, 25),
        Bone("weapon", "hand_outside", 6, 0, 24),
        Bone("weapon2", "hand_inside", 6, 0, -23),
    ]
    return scaled_roots(b)


# How each machine holds its working part at rest, clockwise from upright: barrels and bolts point
# at the enemy, a catapult's arm is cocked back.
ARM_REST = {"CANNON": 62, "PLAGUECANNON": 62, "RUSTYCANNON": 62, "BALISTA": 84, "GIANTFLAMER": 70,
            "CATAPULT": -28, "UNDEADCATAPULT": -28, "AUTOCATAPULT": -28}


def artillery_bones(name: str) -> list[Bone]:
    def pic(part: str) -> str:
        return f"{name}_{part}.png"

    return scaled_roots([
        Bone("shadow", "", 0, 0, -10, pic("shadow")),
        Bone("team_mark", "", 0, 0, -9, "team_mark_large.png"),
        Bone("frame", "", 0, 24, 0, pic("frame")),
        Bone("team_banner", "frame", -24, 22, -2, "team_banner.png"),
        Bone("wheel_back", "frame", -20, -12, -1, pic("wheel")),
        Bone("wheel_front", "frame", 20, -12, 2, pic("wheel")),
        Bone("arm", "frame", 4, 12, 1, pic("arm"), ARM_REST.get(name, 0)),
        Bone("crew", "frame", -30, 10, 3, pic("crew")),
    ])


def asset_all_bones() -> list[Bone]:
    return [Bone("asset", "", 0, 0, 0, EMPTY_PICTURE)]


def sketch_bones(n: int) -> list[Bone]:
    def pic(part: str) -> str:
        return f"sketch{n}_{part}.png"

    return scaled_roots([
        Bone("body", "", 0, 40, 0, pic("body")),
        Bone("head", "body", 0, 24, 2, pic("head")),
        Bone("leg_back", "body", -4, -16, -2, pic("leg")),
        Bone("leg_front", "body", 4, -16, 1, pic("leg")),
        Bone("arm", "body", 6, 12, 3, pic("arm")),
    ], SKETCH_SCALE)


# ---------------------------------------------------------------------------------------------
# Movements: a few keyed bones per kind of action, enough to see what a figure does.
# ---------------------------------------------------------------------------------------------

def action_of(name: str) -> str:
    for kind in ("ATTACK_WALK", "ATTACK_DASH", "RELOAD_WALK", "CHARGE_WALK", "ATTACK", "RAISE", "LARVA",
                 "IDLE", "WALK", "MOVE", "RUN", "DIE", "CHARGE", "RELOAD"):
        if kind in name:
            return kind
    return "IDLE"


FRAMES = {"IDLE": 60, "WALK": 30, "MOVE": 30, "RUN": 20, "DIE": 40, "CHARGE": 40, "CHARGE_WALK": 30,
          "RELOAD": 40, "RELOAD_WALK": 40, "ATTACK": 30, "ATTACK_WALK": 30, "ATTACK_DASH": 30,
          "RAISE": 40, "LARVA": 40}


def tracks_for(skeleton: Skeleton, action: str, frames: int) -> list[tuple[str, list[tuple[int, dict]]]]:
    """(bone, [(frame, attributes)]) for the keyed bones of one movement."""
    half = frames // 2
    swing = {"WALK": 20, "MOVE": 10, "RUN": 35, "CHARGE_WALK": 20, "ATTACK_WALK": 20, "RELOAD_WALK": 20}
    out: list[tuple[str, list[tuple[int, dict]]]] = []

    def add(bone: str, keys: list[tuple[int, dict]]) -> None:
        # One track per bone: a gait's keys win over the strike's on the same bone.
        if skeleton.bone(bone) and all(b != bone for b, _ in out):
            out.append((bone, keys))

    rest = skeleton.bone("body") or skeleton.bone("frame") or skeleton.bones[0]
    body = rest.name
    if action in swing:
        s = swing[action]
        for leg, sign in (("thigh_outside", 1), ("thigh_inside", -1), ("leg_front", 1), ("leg_back", -1),
                          ("wheel_front", 4), ("wheel_back", 4)):
            add(leg, [(0, {"rotation": -s * sign}), (half, {"rotation": s * sign}), (frames, {"rotation": -s * sign})])
        add(body, [(0, {}), (half // 2, {"y": rest.y + 2}), (half, {}), (half + half // 2, {"y": rest.y + 2}),
                   (frames, {})])
    elif action in ("IDLE", "CHARGE", "LARVA"):
        add(body, [(0, {}), (half, {"y": rest.y + 1, "scaleY": rest.scale * 1.02}), (frames, {})])
        add("head", [(0, {}), (half, {"rotation": 3}), (frames, {})])
    if action.startswith("ATTACK"):
        strike = frames * 2 // 3
        add("arm_outside", [(0, {}), (frames // 3, {"rotation": -100}), (strike, {"rotation": 40}), (frames, {})])
        arm = skeleton.bone("arm")
        turned = arm.rotation if arm else 0
        add("arm", [(0, {}), (frames // 3, {"rotation": turned - 40}), (strike, {"rotation": turned + 30}),
                    (frames, {})])
        add(body, [(0, {}), (strike, {"x": rest.x + 6}), (frames, {})])
    elif action.startswith("RELOAD"):
        add("arm_inside", [(0, {}), (half, {"rotation": -60}), (frames, {})])
        arm = skeleton.bone("arm")
        add("arm", [(0, {}), (half, {"rotation": (arm.rotation if arm else 0) + 20}), (frames, {})])
    elif action == "DIE":
        add(body, [(0, {}), (frames * 3 // 4, {"rotation": 80, "y": rest.y - 20}), (frames, {"rotation": 90, "y": rest.y - 24})])
    elif action == "RAISE":
        add(body, [(0, {"y": rest.y - 30, "scaleY": rest.scale * 0.2}), (frames, {})])
    return out


# ---------------------------------------------------------------------------------------------

def read_animsets(path: Path) -> tuple[dict[str, dict[str, bool]], list[str]]:
    """Animation names per skeleton with their loop flag, and the problems found."""
    wanted: dict[str, dict[str, bool]] = {}
    problems: list[str] = []
    with path.open(newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            skeleton = row["skeleton"].strip()
            if skeleton in SKIPPED:
                continue
            names = wanted.setdefault(skeleton, {})

            def want(name: str, loops: bool) -> None:
                name = name.strip()
                if name in ABSENT:
                    return
                if names.get(name, loops) != loops:
                    problems.append(f"{path.name}: set {row['id']}: {name} both loops and plays once")
                names[name] = loops

            for column in LOOPING_COLUMNS:
                want(row[column], True)
            for column in ONCE_COLUMNS:
                want(row[column], False)
            for name in row[ATTACK_COLUMN].split("|"):
                want(name, False)
    return wanted, problems


def build(animsets: Path = ANIMSETS) -> tuple[dict[str, str], list[str]]:
    wanted, problems = read_animsets(animsets)
    skeletons: dict[str, Skeleton] = {"HERO": Skeleton("HERO", hero_bones()),
                                      "ASSET_ALL": Skeleton("ASSET_ALL", asset_all_bones())}
    for n in range(1, 6):
        skeletons[f"sketch{n}"] = Skeleton(f"sketch{n}", sketch_bones(n))
    for name in sorted(wanted):
        if name not in skeletons:
            skeletons[name] = Skeleton(name, artillery_bones(name))
    for name, animations in wanted.items():
        skeletons[name].animations.update(animations)
    for name, animation, loops in FIXED_ANIMATIONS:
        skeletons[name].animations[animation] = loops
    return {name: to_xml(s) for name, s in sorted(skeletons.items())}, problems


def number(v: float) -> str:
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def to_xml(s: Skeleton) -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f"<!-- Generated by tools/content/make_skeletons.py: skeleton {s.name}. Do not edit. -->",
             "<skeleton>"]
    for b in s.bones:
        attrs = [f'name="{b.name}"']
        if b.parent:
            attrs.append(f'parent="{b.parent}"')
        attrs += [f'x="{number(b.x)}"', f'y="{number(b.y)}"']
        if b.rotation:
            attrs.append(f'rotation="{number(b.rotation)}"')
        if b.scale != 1.0:
            attrs += [f'scaleX="{number(b.scale)}"', f'scaleY="{number(b.scale)}"']
        attrs += [f'z="{b.z}"', f'display="{b.display}"']
        lines.append(f"  <bone {' '.join(attrs)}/>")
    for name in sorted(s.animations):
        loops = s.animations[name]
        action = action_of(name)
        frames = FRAMES[action]
        tracks = tracks_for(s, action, frames)
        head = f'  <animation name="{name}" frames="{frames}" loop="{1 if loops else 0}"'
        if not tracks:
            lines.append(head + "/>")
            continue
        lines.append(head + ">")
        for bone, keys in tracks:
            lines.append(f'    <track bone="{bone}">')
            for frame, values in keys:
                attrs = "".join(f' {k}="{number(v)}"' for k, v in values.items())
                lines.append(f'      <key frame="{frame}"{attrs}/>')
            lines.append("    </track>")
        lines.append("  </animation>")
    lines.append("</skeleton>")
    return "\n".join(lines) + "\n"


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args(argv)
    files, problems = build()
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    if args.check:
        stale = [name for name, text in files.items()
                 if not (args.out / f"{name}.xml").is_file()
                 or (args.out / f"{name}.xml").read_text(encoding="utf-8") != text]
        if stale:
            print("skeleton files out of date (run tools/content/make_skeletons.py): " + ", ".join(stale),
                  file=sys.stderr)
            return 1
        print(f"{len(files)} skeleton files up to date")
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (args.out / f"{name}.xml").write_text(text, encoding="utf-8")
    print(f"wrote {len(files)} skeleton files to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
