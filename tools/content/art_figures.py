"""The battle figures' part pictures, painted as vector shapes: every creature family its own head,
body, limbs and back (wings, cape, tail), armour by material, weapons by kind, shields, mounts, the
artillery pieces by machine, and the team pieces (banner, ground ring, undyed capes) that the battle screen
tints in each side's colour.

Sizes are in figure units and every picture is centred on its bone (misc/bones/HERO.xml): a figure
faces right, so faces, snouts and blades point to the right. Parts are drawn lit from the top left,
with a dark outline, so that a figure reads as a warrior at battle scale.
"""

from __future__ import annotations

import math

import make_art as m

INK = (28, 20, 14)


def _hash(key: int, salt: int = 0) -> float:
    return ((key * 0.618033988749895) + salt * 0.1371) % 1.0


# ---- creature families -------------------------------------------------------------------------

# genre -> (family, skin, second colour). The family picks the head, body, limbs and back.
FAMILIES = {
    103: ("human", (226, 182, 142), (110, 70, 40)),
    104: ("orc", (104, 150, 62), (60, 40, 30)),
    105: ("imp", (198, 64, 44), (60, 20, 20)),
    106: ("undead", (226, 220, 196), (70, 60, 50)),
    107: ("insect", (142, 150, 52), (200, 60, 30)),
    108: ("rat", (140, 120, 104), (230, 160, 160)),
    109: ("lizard", (70, 150, 120), (220, 200, 90)),
    110: ("wolf", (96, 92, 100), (200, 190, 170)),
    111: ("golem", (150, 146, 136), (120, 220, 255)),
    112: ("fish", (70, 140, 170), (230, 240, 200)),
    113: ("elemental", (250, 130, 30), (255, 235, 120)),
    114: ("elemental", (60, 140, 230), (200, 240, 255)),
    115: ("elemental", (110, 190, 50), (230, 255, 150)),
    116: ("elemental", (150, 110, 240), (245, 240, 255)),
    117: ("octopod", (150, 80, 160), (240, 200, 120)),
    118: ("demon", (170, 36, 36), (40, 10, 12)),
    119: ("angel", (246, 218, 190), (250, 210, 80)),
    120: ("rider", (150, 160, 120), (90, 100, 60)),
    121: ("rider", (180, 40, 30), (90, 20, 15)),
    122: ("rider", (230, 230, 235), (200, 170, 60)),
    123: ("rider", (50, 48, 58), (220, 215, 200)),
    124: ("immortal", (210, 170, 80), (120, 80, 30)),
    125: ("chimera", (200, 150, 80), (120, 70, 30)),
    126: ("gnome", (230, 190, 150), (90, 90, 100)),
}
DEFAULT_FAMILY = ("human", (226, 182, 142), (110, 70, 40))

# The families that wear a cape on their back ("back.png"); the other families' backs are wings,
# tails, tentacles or a glow. UnitView::WearsCape names the same creature genres.
CAPE_FAMILIES = ("human", "gnome", "rider", "immortal", "orc", "undead")

SIZES = {"head": (18, 18), "body": (20, 26), "shoulder": (10, 10), "arm": (8, 14), "hand": (8, 8),
         "thigh": (10, 15), "shank": (8, 13), "foot": (13, 7), "back": (26, 22)}


def family_of(genre: int, number: int):
    fam, skin, second = FAMILIES.get(genre, DEFAULT_FAMILY)
    # Pieces of one family differ a little, so that two humans of different pictures still differ.
    shade = 0.9 + 0.2 * _hash(number, 3)
    skin = tuple(min(255, round(c * shade)) for c in skin)
    return fam, skin, second


def _eye(ctx, x, y, r, colour=(20, 16, 12)):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*m.rgb(colour))
    ctx.fill()


def _head(ctx, fam, skin, second, w, h, number):
    cx, cy = w / 2, h / 2
    if fam in ("human", "angel", "gnome", "immortal"):
        ctx.arc(cx, cy + 0.5, 7.2, 0, 2 * math.pi)
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        hair = second if fam != "immortal" else (240, 200, 90)
        ctx.move_to(cx - 7.4, cy + 1)
        ctx.curve_to(cx - 8, cy - 9, cx + 6, cy - 10, cx + 6.5, cy - 3)
        ctx.curve_to(cx + 2, cy - 5, cx - 2, cy - 4, cx - 4.5, cy + 4)
        ctx.close_path()
        m.shaded_fill(ctx, hair, 2, 0, 14, 10)
        m.ink(ctx, INK, 0.8)
        _eye(ctx, cx + 4, cy, 1.1)
        if fam == "gnome":  # goggles and a big nose
            ctx.arc(cx + 3.5, cy - 1, 2.2, 0, 2 * math.pi)
            ctx.set_source_rgba(0.6, 0.8, 0.9, 1)
            ctx.fill_preserve()
            m.ink(ctx, INK, 0.8)
            ctx.arc(cx + 7, cy + 2.5, 1.8, 0, 2 * math.pi)
            m.shaded_fill(ctx, skin, 6, 1, 9, 5)
            m.ink(ctx, INK, 0.7)
        if fam == "angel":  # a halo
            ctx.save()
            ctx.translate(cx, 2.2)
            ctx.scale(1, 0.35)
            ctx.arc(0, 0, 6, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(1, 0.9, 0.4, 1)
            ctx.set_line_width(1.6)
            ctx.stroke()
    elif fam == "orc":
        ctx.move_to(cx - 7, cy - 4)
        ctx.curve_to(cx - 6, cy - 9, cx + 6, cy - 9, cx + 7.5, cy - 2)
        ctx.line_to(cx + 8.5, cy + 4)
        ctx.curve_to(cx + 6, cy + 9, cx - 4, cy + 9, cx - 7, cy + 3)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        # heavy brow, red eye, tusk, pointed ear
        ctx.move_to(cx + 1, cy - 3)
        ctx.line_to(cx + 8, cy - 2)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.6), 1.6)
        _eye(ctx, cx + 4.5, cy - 0.5, 1.1, (200, 30, 20))
        ctx.move_to(cx + 5, cy + 5)
        ctx.line_to(cx + 6, cy + 1.5)
        ctx.line_to(cx + 7, cy + 5)
        ctx.close_path()
        ctx.set_source_rgba(0.97, 0.95, 0.85, 1)
        ctx.fill_preserve()
        m.ink(ctx, INK, 0.6)
        ctx.move_to(cx - 6, cy - 1)
        ctx.line_to(cx - 9, cy - 6)
        ctx.line_to(cx - 4, cy - 3)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 0, 0, 8, 8)
        m.ink(ctx, INK, 0.7)
    elif fam == "undead":
        ctx.arc(cx, cy - 1, 7, math.pi * 0.85, math.pi * 2.15)
        ctx.line_to(cx + 5, cy + 7)
        ctx.line_to(cx - 3, cy + 7)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16, dark=0.45)
        m.ink(ctx, INK, 1.1)
        for ex in (cx + 4, cx - 0.5):
            ctx.arc(ex, cy, 2, 0, 2 * math.pi)
            ctx.set_source_rgba(0.08, 0.05, 0.05, 1)
            ctx.fill()
        _eye(ctx, cx + 4, cy, 0.7, (120, 255, 160))
        for tx in range(3):
            ctx.move_to(cx + 0.5 + tx * 1.6, cy + 4.5)
            ctx.line_to(cx + 0.5 + tx * 1.6, cy + 7)
        m.ink(ctx, INK, 0.6)
    elif fam in ("demon", "imp"):
        ctx.arc(cx, cy + 1, 6.8, 0, 2 * math.pi)
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        for hx, d in ((cx - 3, -1), (cx + 3, 1)):
            ctx.move_to(hx - 2, cy - 4)
            ctx.curve_to(hx - 1, cy - 8, hx + 2 * d, cy - 9, hx + 3 * d, cy - 9)
            ctx.line_to(hx + 2, cy - 4)
            ctx.close_path()
            m.shaded_fill(ctx, (235, 225, 200), hx - 2, cy - 9, hx + 2, cy - 4)
            m.ink(ctx, INK, 0.7)
        _eye(ctx, cx + 4, cy, 1.3, (255, 220, 40))
        ctx.move_to(cx + 1, cy + 4)
        ctx.line_to(cx + 6, cy + 3.5)
        m.ink(ctx, INK, 0.8)
    elif fam in ("rat", "wolf", "lizard", "chimera"):
        snout = {"rat": 9.0, "wolf": 8.5, "lizard": 9.0, "chimera": 6.0}[fam]
        ctx.move_to(cx - 7, cy + 4)
        ctx.curve_to(cx - 8, cy - 6, cx + 1, cy - 8, cx + 3, cy - 3)
        ctx.line_to(cx + snout, cy + 1)
        ctx.line_to(cx + snout - 1, cy + 4)
        ctx.curve_to(cx + 2, cy + 7, cx - 3, cy + 8, cx - 7, cy + 4)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        if fam in ("rat", "wolf"):  # ears
            ex, big = (cx - 3, 4.5) if fam == "wolf" else (cx - 3.5, 3.5)
            ctx.move_to(ex - 2, cy - 4)
            ctx.line_to(ex + (0 if fam == "wolf" else -1), cy - 4 - big * 1.6)
            ctx.line_to(ex + 3, cy - 5)
            ctx.close_path()
            m.shaded_fill(ctx, second if fam == "rat" else skin, ex - 2, cy - 10, ex + 3, cy - 4)
            m.ink(ctx, INK, 0.7)
        if fam == "lizard":  # crest
            for k in range(3):
                ctx.move_to(cx - 6 + k * 3, cy - 4 + k * 0.5)
                ctx.line_to(cx - 5 + k * 3, cy - 8 + k)
                ctx.line_to(cx - 3.5 + k * 3, cy - 4.5 + k * 0.5)
            ctx.set_source_rgba(*m.rgb(second))
            ctx.fill()
        if fam == "chimera":  # a mane
            ctx.arc(cx - 2, cy, 6.5, math.pi * 0.5, math.pi * 1.6)
            m.ink(ctx, second, 3)
        _eye(ctx, cx + 2.5, cy - 1.5, 1.1, (240, 200, 40) if fam != "rat" else (200, 30, 30))
        ctx.arc(cx + snout - 0.8, cy + 1.2, 0.9, 0, 2 * math.pi)
        ctx.set_source_rgba(0.1, 0.08, 0.08, 1)
        ctx.fill()
    elif fam == "insect":
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, 0.85)
        ctx.arc(0, 0, 7, 0, 2 * math.pi)
        ctx.restore()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        ctx.arc(cx + 3.5, cy - 1.5, 2.4, 0, 2 * math.pi)
        m.shaded_fill(ctx, second, cx + 1, cy - 4, cx + 6, cy + 1)
        m.ink(ctx, INK, 0.6)
        for d in (-1, 1):
            ctx.move_to(cx + 5, cy + 2 + d)
            ctx.curve_to(cx + 9, cy + 2 + 2 * d, cx + 9, cy + 5, cx + 7, cy + 6)
        m.ink(ctx, INK, 1.2)
        ctx.move_to(cx - 1, cy - 5)
        ctx.curve_to(cx, cy - 9, cx + 4, cy - 9, cx + 6, cy - 8.5)
        m.ink(ctx, INK, 0.8)
    elif fam == "golem":
        ctx.move_to(cx - 6.5, cy - 5)
        ctx.line_to(cx + 5, cy - 6.5)
        ctx.line_to(cx + 7.5, cy + 2)
        ctx.line_to(cx + 5, cy + 7)
        ctx.line_to(cx - 6, cy + 6.5)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16, dark=0.45)
        m.ink(ctx, INK, 1.1)
        ctx.move_to(cx - 2, cy - 5.5)
        ctx.line_to(cx, cy - 1)
        ctx.line_to(cx - 3, cy + 3)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.5), 0.7)
        ctx.rectangle(cx + 2, cy - 1.5, 4, 1.8)
        ctx.set_source_rgba(*m.rgb(second))
        ctx.fill()
    elif fam == "fish":
        ctx.save()
        ctx.translate(cx, cy + 1)
        ctx.scale(1.15, 0.9)
        ctx.arc(0, 0, 6.5, 0, 2 * math.pi)
        ctx.restore()
        m.shaded_fill(ctx, skin, 3, 2, 15, 16)
        m.ink(ctx, INK, 1.1)
        ctx.move_to(cx - 6, cy - 2)
        ctx.curve_to(cx - 4, cy - 9, cx + 1, cy - 9, cx + 2, cy - 5)
        ctx.close_path()
        m.shaded_fill(ctx, second, cx - 6, cy - 9, cx + 2, cy - 3)
        m.ink(ctx, INK, 0.6)
        ctx.arc(cx + 3.5, cy - 0.5, 2.3, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 0.85, 1)
        ctx.fill_preserve()
        m.ink(ctx, INK, 0.6)
        _eye(ctx, cx + 4, cy - 0.5, 1.0)
        ctx.move_to(cx + 3, cy + 4)
        ctx.line_to(cx + 8, cy + 3)
        m.ink(ctx, INK, 0.8)
    elif fam == "elemental":
        _flame(ctx, cx, cy + 3, 6.5, 8.5, skin, second)
        _eye(ctx, cx + 3.5, cy + 1, 1.2, (255, 255, 255))
        _eye(ctx, cx + 0.5, cy + 1, 1.0, (255, 255, 255))
    elif fam == "octopod":
        ctx.move_to(cx - 7, cy + 3)
        ctx.curve_to(cx - 8, cy - 10, cx + 8, cy - 10, cx + 7, cy + 3)
        ctx.close_path()
        m.shaded_fill(ctx, skin, 3, 0, 15, 12)
        m.ink(ctx, INK, 1.0)
        for k in range(4):
            x = cx - 5 + k * 3.3
            ctx.move_to(x, cy + 2)
            ctx.curve_to(x + 1, cy + 6, x - 1, cy + 7, x + 1.2, cy + 8.5)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.3), 2.0)
        _eye(ctx, cx + 3.5, cy - 1, 1.5, (255, 230, 120))
        _eye(ctx, cx + 3.7, cy - 1, 0.7)
    else:  # the four riders: a hood with a face in its shadow
        hood = second if fam == "rider" else skin
        ctx.move_to(cx - 7, cy + 7)
        ctx.curve_to(cx - 9, cy - 6, cx - 2, cy - 10, cx + 5, cy - 6)
        ctx.line_to(cx + 7.5, cy + 6)
        ctx.close_path()
        m.shaded_fill(ctx, hood, 2, 0, 16, 16, dark=0.5)
        m.ink(ctx, INK, 1.1)
        ctx.arc(cx + 2.5, cy + 1.5, 4.2, 0, 2 * math.pi)
        ctx.set_source_rgba(0.07, 0.05, 0.06, 1)
        ctx.fill()
        _eye(ctx, cx + 4, cy + 0.5, 0.9, skin)
        _eye(ctx, cx + 1.5, cy + 0.5, 0.8, skin)


def _flame(ctx, cx, cy, rx, ry, outer, inner):
    """A flame-like blob that flickers upwards: elementals' heads and bodies."""
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx, cy - ry * 0.6, cx - rx * 0.3, cy - ry * 0.5, cx - rx * 0.2, cy - ry * 1.1)
    ctx.curve_to(cx + rx * 0.3, cy - ry * 0.6, cx + rx * 0.6, cy - ry * 0.9, cx + rx * 0.5, cy - ry * 1.3)
    ctx.curve_to(cx + rx * 1.1, cy - ry * 0.6, cx + rx, cy - ry * 0.2, cx + rx, cy)
    ctx.curve_to(cx + rx, cy + ry * 0.7, cx - rx, cy + ry * 0.7, cx - rx, cy)
    ctx.close_path()
    g = m.cairo.RadialGradient(cx, cy, 0.5, cx, cy, max(rx, ry) * 1.2)
    g.add_color_stop_rgba(0, *m.rgb(inner))
    g.add_color_stop_rgba(1, *m.rgb(outer))
    ctx.set_source(g)
    ctx.fill_preserve()
    m.ink(ctx, m.mix(outer, (0, 0, 0), 0.5), 0.9)


def _body(ctx, fam, skin, second, w, h, number):
    if fam == "elemental":
        _flame(ctx, w / 2, h * 0.6, w * 0.42, h * 0.5, skin, second)
        return
    if fam == "undead":  # a spine and ribs
        ctx.move_to(w / 2 - 1, 1)
        ctx.line_to(w / 2 - 1, h - 2)
        m.ink(ctx, skin, 2.4)
        for k in range(4):
            y = 4 + k * 4.5
            ctx.move_to(w / 2 - 6 + k * 0.5, y + 1.5)
            ctx.curve_to(w / 2 - 3, y - 1, w / 2 + 4, y - 1, w / 2 + 6 - k * 0.5, y + 1.5)
        m.ink(ctx, INK, 2.6)
        for k in range(4):
            y = 4 + k * 4.5
            ctx.move_to(w / 2 - 6 + k * 0.5, y + 1.5)
            ctx.curve_to(w / 2 - 3, y - 1, w / 2 + 4, y - 1, w / 2 + 6 - k * 0.5, y + 1.5)
        m.ink(ctx, skin, 1.4)
        ctx.rectangle(w / 2 - 5, h - 5, 10, 3.5)
        m.shaded_fill(ctx, skin, 0, h - 5, w, h)
        m.ink(ctx, INK, 0.8)
        return
    broad = {"orc": 1.0, "golem": 1.0, "wolf": 0.95, "demon": 0.95, "immortal": 0.95}.get(fam, 0.85)
    top, bottom = w * broad, w * 0.62
    ctx.move_to((w - top) / 2, 2)
    ctx.line_to((w + top) / 2, 2)
    ctx.curve_to((w + top) / 2 + 0.5, h * 0.5, (w + bottom) / 2 + 1, h * 0.7, (w + bottom) / 2, h - 1)
    ctx.line_to((w - bottom) / 2, h - 1)
    ctx.curve_to((w - bottom) / 2 - 1, h * 0.7, (w - top) / 2 - 0.5, h * 0.5, (w - top) / 2, 2)
    ctx.close_path()
    cloth = {"human": (120, 96, 70), "gnome": (100, 80, 60), "rider": second, "angel": (240, 240, 235),
             "immortal": (200, 160, 70)}.get(fam, skin)
    m.shaded_fill(ctx, cloth, 0, 0, w, h)
    m.ink(ctx, INK, 1.1)
    if fam in ("human", "gnome"):  # a belt
        ctx.rectangle((w - bottom) / 2, h - 7, bottom, 2.5)
        ctx.set_source_rgba(0.3, 0.2, 0.12, 1)
        ctx.fill()
        ctx.rectangle(w / 2 + 1, h - 7.3, 3, 3)
        ctx.set_source_rgba(0.9, 0.75, 0.3, 1)
        ctx.fill()
    elif fam in ("orc", "wolf", "rat", "chimera", "demon", "imp"):  # chest muscles or fur
        ctx.move_to(w / 2, 5)
        ctx.line_to(w / 2, h * 0.55)
        ctx.move_to(w / 2 - 5, h * 0.35)
        ctx.curve_to(w / 2 - 2, h * 0.45, w / 2 + 2, h * 0.45, w / 2 + 5, h * 0.35)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.45), 0.8)
    elif fam == "golem":
        for y in (h * 0.4, h * 0.7):
            ctx.move_to(3, y)
            ctx.line_to(w - 3, y + 1)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.5), 0.8)
        ctx.arc(w / 2 + 1, h * 0.3, 2, 0, 2 * math.pi)
        ctx.set_source_rgba(*m.rgb(second))
        ctx.fill()
    elif fam in ("insect", "fish", "lizard"):  # plates or scales
        for k in range(3):
            y = 6 + k * 6
            ctx.move_to(w * 0.25, y)
            ctx.curve_to(w * 0.4, y + 2.5, w * 0.6, y + 2.5, w * 0.75, y)
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.4), 0.8)
    elif fam == "rider" and second != skin:
        ctx.move_to(w / 2 + 2, 3)
        ctx.line_to(w / 2 + 2, h - 2)
        m.ink(ctx, m.mix(second, (0, 0, 0), 0.4), 1.0)


def _limb(ctx, fam, skin, second, part, w, h):
    bony = fam == "undead"
    if fam == "elemental":
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(w / 2 - 0.5, h / 2 - 0.5)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        g = m.cairo.RadialGradient(w / 2, h / 2, 0.5, w / 2, h / 2, max(w, h) / 2)
        g.add_color_stop_rgba(0, *m.rgb(second))
        g.add_color_stop_rgba(1, *m.rgb(skin))
        ctx.set_source(g)
        ctx.fill_preserve()
        m.ink(ctx, m.mix(skin, (0, 0, 0), 0.5), 0.8)
        return
    if part in ("shoulder", "hand"):
        r = min(w, h) / 2 - 0.7
        if bony:
            r *= 0.75
        ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
        m.shaded_fill(ctx, skin, 0, 0, w, h)
        m.ink(ctx, INK, 0.9)
        if part == "hand" and fam in ("wolf", "rat", "lizard", "demon", "insect", "chimera"):
            for k in range(3):  # claws
                ctx.move_to(w / 2 + 1, h / 2 - 2 + k * 2)
                ctx.line_to(w - 0.3, h / 2 - 1.5 + k * 2.2)
            m.ink(ctx, (240, 235, 220), 0.8)
        return
    if part == "foot":
        ctx.move_to(1, h - 1)
        ctx.line_to(1, 2)
        ctx.curve_to(4, 0.5, 7, 1.5, 8, 3)
        ctx.curve_to(11, 3.5, w - 0.5, 4.5, w - 0.5, h - 1)
        ctx.close_path()
        boot = {"human": (90, 60, 36), "gnome": (80, 55, 40), "angel": (200, 170, 90),
                "immortal": (170, 130, 50), "rider": (40, 36, 40)}.get(fam, m.mix(skin, (0, 0, 0), 0.25))
        m.shaded_fill(ctx, boot, 0, 0, w, h)
        m.ink(ctx, INK, 0.9)
        return
    # arms, thighs, shanks: a rounded capsule, thin bone for the undead
    width = w - 1.5 if not bony else w * 0.45
    x = (w - width) / 2
    m.rounded_rect(ctx, x, 0.8, width, h - 1.6, width / 2)
    colour = skin
    if part in ("thigh", "shank") and fam in ("human", "gnome", "angel"):
        colour = (96, 82, 66) if fam != "angel" else (235, 235, 230)
    m.shaded_fill(ctx, colour, 0, 0, w, h)
    m.ink(ctx, INK, 0.9)
    if bony:  # knobby joints
        for y in (1.8, h - 1.8):
            ctx.arc(w / 2, y, width * 0.7, 0, 2 * math.pi)
            m.shaded_fill(ctx, skin, 0, 0, w, h)
            m.ink(ctx, INK, 0.6)


def _back(ctx, fam, skin, second, w, h, number):
    if fam in ("demon", "imp"):  # bat wings
        ctx.move_to(w * 0.75, h * 0.55)
        ctx.line_to(w * 0.5, 1)
        ctx.line_to(1, h * 0.2)
        ctx.curve_to(4, h * 0.45, 3, h * 0.6, 1.5, h * 0.85)
        ctx.curve_to(7, h * 0.7, 10, h * 0.8, 12, h * 0.98)
        ctx.curve_to(14, h * 0.75, 18, h * 0.7, w * 0.75, h * 0.55)
        ctx.close_path()
        m.shaded_fill(ctx, m.mix(skin, (0, 0, 0), 0.35), 0, 0, w, h)
        m.ink(ctx, INK, 1.0)
        for tip in ((1, h * 0.2), (1.5, h * 0.85), (12, h * 0.98)):
            ctx.move_to(w * 0.5, 1)
            ctx.line_to(*tip)
        m.ink(ctx, INK, 0.6)
    elif fam == "angel":  # feathered wings
        for k in range(4):
            ctx.save()
            ctx.translate(w * 0.72, h * 0.55)
            ctx.rotate(-0.5 - k * 0.35)
            ctx.scale(1, 0.32)
            ctx.arc(-9, 0, 9 - k * 0.8, 0, 2 * math.pi)
            ctx.restore()
            m.shaded_fill(ctx, (250, 250, 245), 0, 0, w, h, dark=0.2)
            m.ink(ctx, (150, 140, 120), 0.7)
    elif fam == "insect":  # translucent insect wings
        for k, a in enumerate((-0.9, -0.5)):
            ctx.save()
            ctx.translate(w * 0.7, h * 0.6)
            ctx.rotate(a)
            ctx.scale(1, 0.35)
            ctx.arc(-9, 0, 9, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(0.85, 0.95, 1.0, 0.55)
            ctx.fill_preserve()
            m.ink(ctx, (60, 70, 40), 0.6)
    elif fam in ("rat", "lizard", "wolf", "chimera"):  # a tail
        thick = {"rat": 1.6, "lizard": 4.0, "wolf": 4.5, "chimera": 2.2}[fam]
        ctx.move_to(w * 0.7, h * 0.7)
        ctx.curve_to(w * 0.35, h * 0.95, 2, h * 0.8, 2.5, h * 0.35)
        m.ink(ctx, INK, thick + 1.6)
        ctx.move_to(w * 0.7, h * 0.7)
        ctx.curve_to(w * 0.35, h * 0.95, 2, h * 0.8, 2.5, h * 0.35)
        m.ink(ctx, skin if fam != "rat" else second, thick)
    elif fam in CAPE_FAMILIES:  # a cape in undyed cloth: the battle screen dyes it the side's colour
        colour = (236, 234, 228) if fam != "undead" else (200, 198, 196)
        ctx.move_to(w * 0.78, 1.5)
        ctx.line_to(w * 0.45, 1.5)
        ctx.curve_to(w * 0.25, h * 0.4, 3, h * 0.7, 1.5, h - 1)
        ctx.curve_to(w * 0.35, h - 3, w * 0.6, h - 2, w * 0.8, h - 1.5)
        ctx.close_path()
        m.shaded_fill(ctx, colour, 0, 0, w, h)
        m.ink(ctx, INK, 0.9)
        if fam == "undead":  # a torn hem
            for k in range(3):
                ctx.move_to(3 + k * 5, h - 1)
                ctx.line_to(5 + k * 5, h - 5)
            m.ink(ctx, INK, 0.6)
    elif fam == "elemental":  # a glow behind the figure
        g = m.cairo.RadialGradient(w / 2, h / 2, 1, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, *m.rgb(second, 0.55))
        g.add_color_stop_rgba(1, *m.rgb(skin, 0.0))
        ctx.set_source(g)
        ctx.paint()
    elif fam == "octopod":
        for k in range(3):
            ctx.move_to(w * 0.7, h * 0.4)
            ctx.curve_to(w * 0.4, h * (0.4 + 0.2 * k), 4, h * (0.5 + 0.15 * k), 2, h * (0.3 + 0.25 * k))
        m.ink(ctx, INK, 3.4)
        for k in range(3):
            ctx.move_to(w * 0.7, h * 0.4)
            ctx.curve_to(w * 0.4, h * (0.4 + 0.2 * k), 4, h * (0.5 + 0.15 * k), 2, h * (0.3 + 0.25 * k))
        m.ink(ctx, skin, 2.0)
    # golems and fishmen carry nothing on their backs


def creature_part(part: str, number: int, genre: int = 103) -> m.Picture:
    fam, skin, second = family_of(genre, number)
    w, h = SIZES[part]

    def draw(ctx):
        if part == "head":
            _head(ctx, fam, skin, second, w, h, number)
        elif part == "body":
            _body(ctx, fam, skin, second, w, h, number)
        elif part == "back":
            _back(ctx, fam, skin, second, w, h, number)
        else:
            _limb(ctx, fam, skin, second, part, w, h)

    return m.vector_picture(w, h, draw)


# ---- armour ------------------------------------------------------------------------------------

MATERIALS = [((120, 84, 52), 0.0), ((150, 156, 166), 0.5), ((196, 202, 212), 1.0), ((110, 112, 120), 0.7),
             ((176, 140, 70), 0.9)]


RIMS = [(186, 150, 70), (130, 44, 38), (56, 88, 52), (52, 48, 46), (200, 200, 205), (92, 60, 96)]


def armour_material(number: int):
    if number == 4218:
        return (226, 218, 190), (120, 110, 90), 0.2  # bone plate
    if number == 4190:
        return (90, 30, 34), (220, 80, 40), 0.6  # demon armour
    metal, shine = MATERIALS[int(_hash(number, 5) * len(MATERIALS))]
    # Muted trims only: bright hues belong to the two sides' colours.
    rim = RIMS[int(_hash(number, 3) * len(RIMS))]
    return metal, rim, shine


ARMOR_SIZES = {"head": (20, 12), "body": (22, 22), "shoulder": (12, 10), "arm": (9, 10), "shank": (9, 9)}


def armor_part(part: str, number: int) -> m.Picture:
    metal, rim, shine = armour_material(number)
    w, h = ARMOR_SIZES[part]

    def draw(ctx):
        light = 0.25 + 0.35 * shine
        if part == "head":  # a helmet with a brim and a crest in the rim colour
            ctx.move_to(1, h - 1)
            ctx.curve_to(1, 1, w - 1, 1, w - 1, h - 1)
            ctx.close_path()
            m.shaded_fill(ctx, metal, 3, 0, w - 2, h, light=light)
            m.ink(ctx, INK, 1.0)
            ctx.move_to(0.8, h - 1.6)
            ctx.line_to(w - 0.8, h - 1.6)
            m.ink(ctx, rim, 1.8)
            ctx.move_to(w * 0.25, 2.5)
            ctx.curve_to(w * 0.45, 0.2, w * 0.65, 0.2, w * 0.8, 2.8)
            m.ink(ctx, rim, 1.6)
        elif part == "body":  # a breastplate
            ctx.move_to(2, 1.5)
            ctx.line_to(w - 2, 1.5)
            ctx.curve_to(w, h * 0.5, w - 3, h * 0.8, w - 4, h - 1)
            ctx.line_to(4, h - 1)
            ctx.curve_to(3, h * 0.8, 0, h * 0.5, 2, 1.5)
            ctx.close_path()
            m.shaded_fill(ctx, metal, 2, 0, w, h, light=light)
            m.ink(ctx, INK, 1.0)
            ctx.move_to(4, h - 3)
            ctx.line_to(w - 4, h - 3)
            m.ink(ctx, rim, 2.0)
            ctx.move_to(w / 2, 3)
            ctx.line_to(w / 2, h - 4)
            m.ink(ctx, m.mix(metal, (255, 255, 255), 0.5), 0.8)
            if shine < 0.3:  # leather: stitches
                for y in range(5, h - 4, 4):
                    ctx.move_to(4, y)
                    ctx.line_to(6, y)
                m.ink(ctx, (60, 40, 20), 0.6)
        else:  # pauldrons, bracers, greaves
            m.rounded_rect(ctx, 0.8, 0.8, w - 1.6, h - 1.6, min(w, h) * (0.45 if part == "shoulder" else 0.25))
            m.shaded_fill(ctx, metal, 0, 0, w, h, light=light)
            m.ink(ctx, INK, 0.9)
            ctx.move_to(1.2, h * 0.62)
            ctx.line_to(w - 1.2, h * 0.62)
            m.ink(ctx, rim, 1.5)

    return m.vector_picture(w, h, draw)


# ---- weapons and shields -----------------------------------------------------------------------

GENRE_1H, GENRE_2H, GENRE_BOW, GENRE_MUSKET, GENRE_PISTOL, GENRE_SPEAR, GENRE_STAFF = 1, 2, 3, 4, 5, 6, 7
STEEL = (214, 220, 230)
WOOD = (128, 84, 44)


def _blade(ctx, x, top, bottom, half, tip=5.0):
    ctx.move_to(x - half, bottom)
    ctx.line_to(x - half, top + tip)
    ctx.line_to(x, top)
    ctx.line_to(x + half, top + tip)
    ctx.line_to(x + half, bottom)
    ctx.close_path()
    m.shaded_fill(ctx, STEEL, x - half, top, x + half, bottom, light=0.5)
    m.ink(ctx, INK, 0.9)
    ctx.move_to(x, top + 2)
    ctx.line_to(x, bottom - 1)
    m.ink(ctx, (150, 160, 175), 0.6)


def _shaft(ctx, x, top, bottom, width, colour=WOOD):
    m.rounded_rect(ctx, x - width / 2, top, width, bottom - top, width / 2)
    m.shaded_fill(ctx, colour, x - width / 2, 0, x + width / 2, 0)
    m.ink(ctx, INK, 0.7)


def weapon_picture(number: int, genre: int) -> m.Picture:
    """A weapon held at its grip: the grip sits at the picture's centre, on the hand bone."""
    accent = m.hue_colour(number, 0.6, 0.9, salt=5)[:3]
    variant = int(_hash(number, 9) * 3)

    if genre == GENRE_SPEAR:
        w, h = 10, 64

        def draw(ctx):
            _shaft(ctx, w / 2, 9, h - 2, 2.4)
            ctx.move_to(w / 2, 0.5)
            ctx.line_to(w / 2 + 3.5, 8)
            ctx.line_to(w / 2, 12)
            ctx.line_to(w / 2 - 3.5, 8)
            ctx.close_path()
            m.shaded_fill(ctx, STEEL, 0, 0, w, 12, light=0.5)
            m.ink(ctx, INK, 0.8)
            ctx.rectangle(w / 2 - 2, 13, 4, 3)
            ctx.set_source_rgba(*m.rgb(accent))
            ctx.fill()
    elif genre == GENRE_STAFF:
        w, h = 14, 60

        def draw(ctx):
            _shaft(ctx, w / 2, 8, h - 3, 2.6, (110, 76, 50))
            ctx.move_to(w / 2 - 4, 10)
            ctx.curve_to(w / 2 - 6, 4, w / 2 - 2, 1, w / 2, 4)
            ctx.curve_to(w / 2 + 2, 1, w / 2 + 6, 4, w / 2 + 4, 10)
            m.ink(ctx, (110, 76, 50), 1.8)
            g = m.cairo.RadialGradient(w / 2 - 1, 5, 0.5, w / 2, 6, 5)
            g.add_color_stop_rgba(0, 1, 1, 1, 1)
            g.add_color_stop_rgba(0.4, *m.rgb(accent))
            g.add_color_stop_rgba(1, *m.rgb(accent, 0.0))
            ctx.arc(w / 2, 6, 5.5, 0, 2 * math.pi)
            ctx.set_source(g)
            ctx.fill()
    elif genre == GENRE_2H:
        w, h = 20, 60

        def draw(ctx):
            _shaft(ctx, w / 2, 4, h - 6, 3)
            if variant == 1:  # a war hammer
                m.rounded_rect(ctx, w / 2 - 8, 3, 16, 9, 1.5)
                m.shaded_fill(ctx, (160, 164, 172), 0, 3, w, 12, light=0.5)
                m.ink(ctx, INK, 0.9)
            else:  # a great axe: a crescent blade
                ctx.move_to(w / 2 + 1, 4)
                ctx.curve_to(w / 2 + 10, 2, w / 2 + 11, 16, w / 2 + 9, 22)
                ctx.curve_to(w / 2 + 6, 18, w / 2 + 3, 17, w / 2 + 1, 17)
                ctx.close_path()
                m.shaded_fill(ctx, STEEL, w / 2, 2, w, 22, light=0.5)
                m.ink(ctx, INK, 0.9)
                if variant == 2:  # double-bitted
                    ctx.move_to(w / 2 - 1, 4)
                    ctx.curve_to(w / 2 - 10, 2, w / 2 - 11, 16, w / 2 - 9, 22)
                    ctx.curve_to(w / 2 - 6, 18, w / 2 - 3, 17, w / 2 - 1, 17)
                    ctx.close_path()
                    m.shaded_fill(ctx, STEEL, 0, 2, w / 2, 22, light=0.5)
                    m.ink(ctx, INK, 0.9)
            ctx.rectangle(w / 2 - 2, h / 2 - 3, 4, 6)
            ctx.set_source_rgba(*m.rgb(accent))
            ctx.fill()
    elif genre == GENRE_MUSKET:
        w, h = 12, 56

        def draw(ctx):
            m.rounded_rect(ctx, w / 2 - 1.5, 1, 3, 36, 1)
            m.shaded_fill(ctx, (70, 72, 80), w / 2 - 2, 0, w / 2 + 2, 0, light=0.5)
            m.ink(ctx, INK, 0.6)
            ctx.move_to(w / 2 - 2.5, 20)
            ctx.line_to(w / 2 + 2.5, 20)
            ctx.line_to(w / 2 + 3, 38)
            ctx.line_to(w / 2 + 5, 50)
            ctx.line_to(w / 2 - 3, 52)
            ctx.line_to(w / 2 - 2.5, 38)
            ctx.close_path()
            m.shaded_fill(ctx, WOOD, 0, 20, w, 52)
            m.ink(ctx, INK, 0.8)
            ctx.rectangle(w / 2 - 3, 30, 3, 3)
            ctx.set_source_rgba(*m.rgb(accent))
            ctx.fill()
    elif genre == GENRE_PISTOL:
        w, h = 16, 28

        def draw(ctx):
            ctx.move_to(w / 2 - 2, h / 2 + 2)
            ctx.line_to(w / 2 - 1.5, 2)
            ctx.line_to(w / 2 + 1.5, 2)
            ctx.line_to(w / 2 + 2, h / 2 + 1)
            ctx.close_path()
            m.shaded_fill(ctx, (80, 82, 92), 0, 0, w, h, light=0.5)
            m.ink(ctx, INK, 0.7)
            ctx.move_to(w / 2 - 2, h / 2 - 1)
            ctx.line_to(w / 2 + 2.5, h / 2 - 1)
            ctx.curve_to(w / 2 + 4, h / 2 + 5, w / 2 - 1, h / 2 + 6, w / 2 - 3, h / 2 + 6)
            ctx.close_path()
            m.shaded_fill(ctx, WOOD, 0, h / 2, w, h)
            m.ink(ctx, INK, 0.7)
    else:  # one-handed: sword, axe or mace by picture
        w, h = 16, 48

        def draw(ctx):
            if variant == 0:  # a sword
                _blade(ctx, w / 2, 1, h / 2 - 2, 2.2)
                m.rounded_rect(ctx, w / 2 - 6, h / 2 - 2.5, 12, 2.8, 1.2)
                m.shaded_fill(ctx, accent, 0, h / 2 - 3, w, h / 2)
                m.ink(ctx, INK, 0.7)
                _shaft(ctx, w / 2, h / 2, h / 2 + 6, 2.4, (90, 60, 40))
                ctx.arc(w / 2, h / 2 + 7, 1.8, 0, 2 * math.pi)
                m.shaded_fill(ctx, accent, 0, 0, w, h)
                m.ink(ctx, INK, 0.5)
            elif variant == 1:  # an axe
                _shaft(ctx, w / 2, 3, h / 2 + 6, 2.4)
                ctx.move_to(w / 2 + 1, 4)
                ctx.curve_to(w / 2 + 7, 2, w / 2 + 8, 12, w / 2 + 7, 15)
                ctx.curve_to(w / 2 + 5, 12, w / 2 + 3, 12, w / 2 + 1, 12)
                ctx.close_path()
                m.shaded_fill(ctx, STEEL, w / 2, 2, w, 15, light=0.5)
                m.ink(ctx, INK, 0.8)
            else:  # a flanged mace
                _shaft(ctx, w / 2, 8, h / 2 + 6, 2.4)
                ctx.arc(w / 2, 6, 5, 0, 2 * math.pi)
                m.shaded_fill(ctx, (170, 170, 180), w / 2 - 5, 1, w / 2 + 5, 11, light=0.5)
                m.ink(ctx, INK, 0.8)
                for a in range(6):
                    ang = a * math.pi / 3
                    ctx.move_to(w / 2 + 3.5 * math.cos(ang), 6 + 3.5 * math.sin(ang))
                    ctx.line_to(w / 2 + 6.5 * math.cos(ang), 6 + 6.5 * math.sin(ang))
                m.ink(ctx, INK, 1.2)

    return m.vector_picture(w, h, draw)


# Shield faces in heraldry's darker tinctures: the bright blue and orange belong to the two sides.
SHIELD_FACES = [(130, 30, 30), (40, 80, 44), (70, 44, 90), (40, 40, 44), (120, 90, 40), (200, 196, 184),
                (90, 50, 30), (30, 70, 80)]


def shield_picture(number: int) -> m.Picture:
    face = SHIELD_FACES[int(_hash(number, 7) * len(SHIELD_FACES))]
    emblem = m.mix(face, (255, 240, 200), 0.75)
    kind = int(_hash(number, 13) * 3)
    if number == 3113:
        kind = 2
    if number == 3112:
        kind = 0
    if number == 3148:
        face, emblem, kind = (70, 20, 24), (220, 60, 30), 1
    w, h = 18, 24

    def draw(ctx):
        if kind == 0:  # a round shield with a boss
            ctx.arc(w / 2, h / 2, 8.3, 0, 2 * math.pi)
        elif kind == 1:  # a kite shield
            ctx.move_to(1, 2)
            ctx.line_to(w - 1, 2)
            ctx.curve_to(w - 1, 12, w - 4, 18, w / 2, h - 0.8)
            ctx.curve_to(4, 18, 1, 12, 1, 2)
            ctx.close_path()
        else:  # a tower shield
            m.rounded_rect(ctx, 1.5, 0.8, w - 3, h - 1.6, 3)
        m.shaded_fill(ctx, face, 0, 0, w, h)
        ctx.set_source_rgba(*m.rgb((222, 196, 110)))
        ctx.set_line_width(2.2)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 0.8)
        if kind == 0:
            ctx.arc(w / 2, h / 2, 2.6, 0, 2 * math.pi)
            m.shaded_fill(ctx, (220, 220, 228), w / 2 - 3, h / 2 - 3, w / 2 + 3, h / 2 + 3, light=0.6)
            m.ink(ctx, INK, 0.6)
        else:  # a cross or a chevron
            if _hash(number, 17) < 0.5:
                ctx.rectangle(w / 2 - 1.3, 4, 2.6, h - 9)
                ctx.rectangle(4, 8, w - 8, 2.6)
            else:
                ctx.move_to(4, 14)
                ctx.line_to(w / 2, 8)
                ctx.line_to(w - 4, 14)
                ctx.line_to(w - 4, 17)
                ctx.line_to(w / 2, 11)
                ctx.line_to(4, 17)
                ctx.close_path()
            ctx.set_source_rgba(*m.rgb(emblem))
            ctx.fill()

    return m.vector_picture(w, h, draw)


def bow_picture(number: int) -> m.Picture:
    wood = m.hue_colour(number, 0.55, 0.55, salt=11)[:3]
    w, h = 16, 44

    def draw(ctx):
        ctx.move_to(4, 1.5)
        ctx.line_to(4, h - 1.5)
        m.ink(ctx, (235, 232, 220), 0.7)
        ctx.move_to(4, 1.5)
        ctx.curve_to(w + 2, 8, w + 2, h - 8, 4, h - 1.5)
        m.ink(ctx, INK, 3.6)
        ctx.move_to(4, 1.5)
        ctx.curve_to(w + 2, 8, w + 2, h - 8, 4, h - 1.5)
        m.ink(ctx, wood, 2.0)
        ctx.rectangle(w - 5.5, h / 2 - 3, 3, 6)
        ctx.set_source_rgba(0.35, 0.22, 0.12, 1)
        ctx.fill()

    return m.vector_picture(w, h, draw)


# ---- mounts ------------------------------------------------------------------------------------

def mount_part(part: str, number: int, boar: bool) -> m.Picture:
    if boar:
        coat = m.mix((74, 58, 50), (40, 30, 26), _hash(number, 2))
    else:
        coats = [(140, 96, 58), (92, 62, 40), (210, 200, 186), (60, 52, 50), (180, 130, 70)]
        coat = coats[int(_hash(number, 13) * len(coats))]
    dark = m.mix(coat, (0, 0, 0), 0.45)
    mane = m.mix(coat, (0, 0, 0), 0.6) if not boar else (30, 24, 20)

    if part == "body":
        w, h = (50, 22) if not boar else (44, 22)

        def draw(ctx):
            ctx.save()
            ctx.translate(w / 2, h / 2)
            ctx.scale(w / 2 - 1, h / 2 - 1.5)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            m.shaded_fill(ctx, coat, 0, 0, w, h)
            m.ink(ctx, INK, 1.1)
            if boar:
                for k in range(9):
                    x = 8 + k * 3.4
                    ctx.move_to(x, 3.5)
                    ctx.line_to(x + 1.5, 0.5)
                m.ink(ctx, mane, 1.3)
            else:  # a saddle cloth
                m.rounded_rect(ctx, w / 2 - 8, 1, 16, 10, 2)
                m.shaded_fill(ctx, (150, 40, 40), 0, 0, w, 12)
                m.ink(ctx, INK, 0.8)
    elif part == "head":
        w, h = 16, 12 if boar else 14

        def draw(ctx):
            if boar:
                ctx.move_to(1, 2)
                ctx.curve_to(8, 0, 13, 3, w - 1, 6)
                ctx.line_to(w - 1, 9)
                ctx.curve_to(10, 11.5, 4, 11, 1, 9)
                ctx.close_path()
                m.shaded_fill(ctx, coat, 0, 0, w, h)
                m.ink(ctx, INK, 1.0)
                ctx.move_to(w - 4, 9)
                ctx.curve_to(w - 2, 8, w - 1, 6, w - 1.5, 4.5)
                m.ink(ctx, (245, 240, 220), 1.4)
                _eye(ctx, 9, 4.5, 1.0, (200, 40, 30))
                ctx.move_to(3, 2.5)
                ctx.line_to(4, -0.5)
                ctx.line_to(6, 2)
                m.ink(ctx, INK, 1.0)
            else:
                ctx.move_to(2, 3)
                ctx.curve_to(6, 0.5, 9, 2, w - 1.5, 8)
                ctx.curve_to(w - 1, 11, w - 4, 13, w - 6, 12)
                ctx.curve_to(7, 10, 3, 10, 2, 3)
                ctx.close_path()
                m.shaded_fill(ctx, coat, 0, 0, w, h)
                m.ink(ctx, INK, 1.0)
                _eye(ctx, 7, 4.5, 0.9)
                ctx.move_to(4, 2.5)
                ctx.line_to(4.5, -0.5)
                ctx.line_to(6.5, 2)
                m.ink(ctx, INK, 1.0)
                ctx.move_to(5, 7)
                ctx.line_to(w - 2, 9)
                m.ink(ctx, (60, 40, 30), 0.8)  # the bridle
    elif part == "neck":
        w, h = 12, 18

        def draw(ctx):
            ctx.move_to(2, h - 1)
            ctx.curve_to(1, 9, 4, 3, 8, 1)
            ctx.line_to(w - 1, 4)
            ctx.curve_to(w - 2, 9, w - 1, 13, w - 2, h - 1)
            ctx.close_path()
            m.shaded_fill(ctx, coat, 0, 0, w, h)
            m.ink(ctx, INK, 1.0)
            ctx.move_to(3, h - 2)
            ctx.curve_to(2, 9, 4, 4, 8, 1.5)
            m.ink(ctx, mane, 2.4)
    elif part == "tail":
        w, h = 8, 18

        def draw(ctx):
            ctx.move_to(w - 1.5, 1)
            ctx.curve_to(w - 4, 6, 1, 10, 2, h - 1)
            m.ink(ctx, INK, 4.2 if not boar else 2.2)
            ctx.move_to(w - 1.5, 1)
            ctx.curve_to(w - 4, 6, 1, 10, 2, h - 1)
            m.ink(ctx, mane, 2.8 if not boar else 1.0)
    elif part.startswith("sabot"):
        w, h = 8, 6

        def draw(ctx):
            m.rounded_rect(ctx, 0.8, 0.8, w - 1.6, h - 1.6, 1.2)
            m.shaded_fill(ctx, (44, 34, 28), 0, 0, w, h)
            m.ink(ctx, INK, 0.7)
    else:  # legs: thighs are wider than shanks
        thick = part in ("leg02", "leg03", "leg04", "leg05")
        w, h = (9, 16) if thick else (6, 15)

        def draw(ctx):
            if thick:
                ctx.move_to(0.8, 1)
                ctx.line_to(w - 0.8, 1)
                ctx.curve_to(w - 1, 8, w - 2.5, 12, w - 3, h - 0.8)
                ctx.line_to(3, h - 0.8)
                ctx.curve_to(2, 12, 1, 8, 0.8, 1)
                ctx.close_path()
            else:
                m.rounded_rect(ctx, 1, 0.5, w - 2, h - 1, 2)
            m.shaded_fill(ctx, coat, 0, 0, w, h)
            m.ink(ctx, INK, 0.8)

    return m.vector_picture(w, h, draw)


# ---- artillery pieces --------------------------------------------------------------------------

MACHINES = {
    # name -> (paint, wood, kind)
    "BALISTA": ((150, 110, 60), (120, 80, 44), "ballista"),
    "CANNON": ((70, 72, 80), (110, 74, 42), "cannon"),
    "CATAPULT": ((140, 96, 50), (118, 78, 40), "catapult"),
    "UNDEADCATAPULT": ((220, 212, 186), (90, 80, 70), "catapult"),
    "GIANTFLAMER": ((160, 60, 30), (80, 74, 70), "flamer"),
    "PLAGUECANNON": ((90, 130, 50), (80, 70, 50), "cannon"),
    "STEAMCHARIOT": ((150, 110, 60), (90, 86, 84), "chariot"),
    "STEAMBEHEMOTH": ((130, 100, 60), (84, 80, 78), "behemoth"),
    "RUSTYCANNON": ((150, 80, 40), (110, 74, 42), "cannon"),
    "AUTOCATAPULT": ((110, 110, 120), (118, 78, 40), "catapult"),
}


def display_picture(name: str) -> m.Picture:
    """A picture for a display a skeleton names itself: artillery pieces and menu sketches."""
    stem, _, part = name.removesuffix(".png").rpartition("_")
    if stem.startswith("sketch"):
        return _sketch_part(stem, part)
    paint, wood, kind = MACHINES.get(stem, ((120, 120, 120), (120, 80, 44), "cannon"))
    size = 1.5 if kind == "behemoth" else 1.0

    if part == "wheel":
        s = round(18 * size)

        def draw(ctx):
            c = s / 2
            ctx.arc(c, c, c - 1, 0, 2 * math.pi)
            m.shaded_fill(ctx, wood, 0, 0, s, s)
            m.ink(ctx, INK, 1.1)
            ctx.arc(c, c, c - 3, 0, 2 * math.pi)
            m.ink(ctx, m.mix(wood, (0, 0, 0), 0.5), 1.0)
            for k in range(6):
                a = k * math.pi / 3
                ctx.move_to(c, c)
                ctx.line_to(c + (c - 3) * math.cos(a), c + (c - 3) * math.sin(a))
            m.ink(ctx, m.mix(wood, (0, 0, 0), 0.5), 1.2)
            ctx.arc(c, c, 2.2, 0, 2 * math.pi)
            m.shaded_fill(ctx, (170, 170, 178), c - 2, c - 2, c + 2, c + 2, light=0.6)
            m.ink(ctx, INK, 0.6)
        return m.vector_picture(s, s, draw)
    if part == "frame":
        w, h = round(60 * size), round(18 * size)

        def draw(ctx):
            m.rounded_rect(ctx, 1, h * 0.35, w - 2, h * 0.55, 2)
            m.shaded_fill(ctx, wood, 0, h * 0.3, w, h)
            m.ink(ctx, INK, 1.0)
            if kind in ("chariot", "behemoth", "flamer"):  # a boiler with rivets
                m.rounded_rect(ctx, w * 0.2, 1, w * 0.55, h * 0.7, h * 0.3)
                m.shaded_fill(ctx, paint, w * 0.2, 0, w * 0.75, h * 0.7, light=0.5)
                m.ink(ctx, INK, 1.0)
                for k in range(5):
                    ctx.arc(w * 0.25 + k * w * 0.11, h * 0.35, 0.9 * size, 0, 2 * math.pi)
                    ctx.set_source_rgba(0.9, 0.85, 0.6, 1)
                    ctx.fill()
                if kind == "chariot":  # blades in front
                    for k in range(3):
                        ctx.move_to(w - 2, h * 0.45 + k * 3)
                        ctx.line_to(w + 0.0, h * 0.4 + k * 3)
                    m.ink(ctx, STEEL, 1.4)
            else:
                for k in range(4):
                    ctx.move_to(4 + k * (w - 8) / 3, h * 0.4)
                    ctx.line_to(4 + k * (w - 8) / 3, h * 0.85)
                m.ink(ctx, m.mix(wood, (0, 0, 0), 0.5), 0.9)
        return m.vector_picture(w, h, draw)
    if part == "arm":
        w, h = round(14 * size), round(44 * size)

        def draw(ctx):
            if kind == "cannon":
                m.rounded_rect(ctx, w / 2 - 4.5 * size, 2, 9 * size, h - 6, 3 * size)
                m.shaded_fill(ctx, paint, w / 2 - 5, 0, w / 2 + 5, 0, light=0.55)
                m.ink(ctx, INK, 1.1)
                for y in (6, h / 2, h - 8):
                    ctx.move_to(w / 2 - 4.5 * size, y)
                    ctx.line_to(w / 2 + 4.5 * size, y)
                m.ink(ctx, m.mix(paint, (0, 0, 0), 0.5), 1.4)
                ctx.arc(w / 2, 4, 2.5 * size, 0, 2 * math.pi)
                ctx.set_source_rgba(0.05, 0.05, 0.05, 1)
                ctx.fill()
            elif kind == "ballista":
                _shaft(ctx, w / 2, 2, h - 2, 3, wood)
                ctx.move_to(1, h * 0.35)
                ctx.curve_to(w / 2, h * 0.2, w / 2, h * 0.2, w - 1, h * 0.35)
                m.ink(ctx, INK, 2.4)
                ctx.move_to(w / 2, 1)
                ctx.line_to(w / 2, h * 0.6)
                m.ink(ctx, STEEL, 1.6)
            elif kind == "catapult":
                _shaft(ctx, w / 2, 8, h - 2, 3.2, wood)
                ctx.arc(w / 2, 6, 5.5, 0, math.pi)
                ctx.close_path()
                m.shaded_fill(ctx, paint, 0, 0, w, 12)
                m.ink(ctx, INK, 1.0)
                ctx.arc(w / 2, 5, 3.5, 0, 2 * math.pi)
                m.shaded_fill(ctx, (110, 104, 98), 0, 0, w, 10)
                m.ink(ctx, INK, 0.6)
            else:  # flamer nozzle, chimney
                m.rounded_rect(ctx, w / 2 - 3 * size, 4, 6 * size, h - 8, 2)
                m.shaded_fill(ctx, (60, 60, 66), 0, 0, w, 0, light=0.5)
                m.ink(ctx, INK, 1.0)
                ctx.arc(w / 2, 5, 4.5 * size, 0, 2 * math.pi)
                g = m.cairo.RadialGradient(w / 2, 5, 0.5, w / 2, 5, 4.5 * size)
                g.add_color_stop_rgba(0, 1, 1, 0.7, 1)
                g.add_color_stop_rgba(1, 1, 0.4, 0.1, 0.0)
                ctx.set_source(g)
                ctx.fill()
        return m.vector_picture(w, h, draw)
    if part == "crew":
        w, h = 16, 30
        skin = (226, 182, 142) if stem != "UNDEADCATAPULT" else (226, 220, 196)

        def draw(ctx):
            m.rounded_rect(ctx, 3, 11, 10, 14, 3)
            m.shaded_fill(ctx, paint if kind != "catapult" else (110, 80, 50), 0, 10, w, 26)
            m.ink(ctx, INK, 1.0)
            ctx.arc(8, 7, 5, 0, 2 * math.pi)
            m.shaded_fill(ctx, skin, 3, 2, 13, 12)
            m.ink(ctx, INK, 1.0)
            ctx.move_to(3, 5.5)
            ctx.curve_to(4, 0.5, 12, 0.5, 13, 5.5)
            ctx.close_path()
            m.shaded_fill(ctx, (90, 90, 100), 3, 0, 13, 6, light=0.5)
            m.ink(ctx, INK, 0.8)
            _eye(ctx, 11, 7.5, 0.9)
            for x in (5, 10):
                m.rounded_rect(ctx, x - 1.5, 24, 3, 6, 1.5)
                m.shaded_fill(ctx, (80, 64, 50), 0, 24, w, 30)
                m.ink(ctx, INK, 0.6)
        return m.vector_picture(w, h, draw)
    if part == "shadow":
        w, h = round(70 * size), round(12 * size)

        def draw(ctx):
            g = m.cairo.RadialGradient(w / 2, h / 2, 1, w / 2, h / 2, w / 2)
            g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
            g.add_color_stop_rgba(1, 0, 0, 0, 0)
            ctx.save()
            ctx.translate(0, h / 2)
            ctx.scale(1, h / w)
            ctx.translate(0, -h / 2)
            ctx.restore()
            ctx.save()
            ctx.scale(1, h / w)
            g = m.cairo.RadialGradient(w / 2, w / 2, 1, w / 2, w / 2, w / 2)
            g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
            g.add_color_stop_rgba(1, 0, 0, 0, 0)
            ctx.set_source(g)
            ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
            ctx.fill()
            ctx.restore()
        return m.vector_picture(w, h, draw)
    return m.vector_picture(12, 12, lambda ctx: (m.rounded_rect(ctx, 1, 1, 10, 10, 2),
                                                 m.shaded_fill(ctx, paint, 0, 0, 12, 12), m.ink(ctx, INK)))


def _sketch_part(stem: str, part: str) -> m.Picture:
    """The menu sketches: small ink-and-wash walkers of the start screen."""
    n = int(stem.removeprefix("sketch") or 1)
    cloth = [(150, 50, 40), (60, 90, 150), (80, 120, 60), (150, 120, 50), (110, 70, 130)][(n - 1) % 5]
    sizes = {"head": (14, 14), "body": (14, 20), "leg": (6, 16), "arm": (5, 14)}
    w, h = sizes.get(part, (12, 12))

    def draw(ctx):
        if part == "head":
            ctx.arc(w / 2, h / 2, 6, 0, 2 * math.pi)
            m.shaded_fill(ctx, (226, 182, 142), 1, 1, w, h)
            m.ink(ctx, INK, 1.0)
            ctx.arc(w / 2, h / 2, 6.3, math.pi, 2 * math.pi)
            m.shaded_fill(ctx, (90, 90, 100), 0, 0, w, h / 2, light=0.5)
            m.ink(ctx, INK, 0.8)
            _eye(ctx, w / 2 + 3, h / 2 + 1, 0.9)
        elif part == "body":
            m.rounded_rect(ctx, 1, 1, w - 2, h - 2, 3)
            m.shaded_fill(ctx, cloth, 0, 0, w, h)
            m.ink(ctx, INK, 1.0)
        else:
            m.rounded_rect(ctx, 0.8, 0.8, w - 1.6, h - 1.6, (w - 1.6) / 2)
            m.shaded_fill(ctx, m.mix(cloth, (0, 0, 0), 0.3) if part == "leg" else (226, 182, 142), 0, 0, w, h)
            m.ink(ctx, INK, 0.8)

    return m.vector_picture(w, h, draw)


# ---- the team pieces ---------------------------------------------------------------------------
# Painted in white and greys: the battle screen tints them with each side's colour, so one picture
# serves both armies.

def team_pictures() -> dict[str, m.Picture]:
    def mark(w, h):
        def draw(ctx):
            ctx.save()
            ctx.translate(w / 2, h / 2)
            ctx.scale(w / 2 - 1.5, h / 2 - 1.5)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            # A bright ring with a dark rim, open inside: it reads on light and dark ground alike
            # and costs the screen only the ring's pixels.
            ctx.set_source_rgba(0.1, 0.1, 0.1, 1)
            ctx.set_line_width(4.4)
            ctx.stroke_preserve()
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.set_line_width(2.6)
            ctx.stroke()
        return m.vector_picture(w, h, draw)

    def banner(ctx):
        w, h = 14, 40
        ctx.move_to(2.5, h - 1)
        ctx.line_to(2.5, 1.5)
        m.ink(ctx, (70, 60, 50), 1.8)
        ctx.move_to(3.5, 2)
        ctx.line_to(w - 0.8, 5)
        ctx.line_to(w - 4, 9)
        ctx.line_to(w - 0.8, 13)
        ctx.line_to(3.5, 15)
        ctx.close_path()
        g = m.cairo.LinearGradient(3, 0, w, 15)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(1, 0.62, 0.62, 0.62, 1)
        ctx.set_source(g)
        ctx.fill_preserve()
        m.ink(ctx, INK, 0.9)
        ctx.arc(2.5, 1.5, 1.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.9, 0.7, 1)
        ctx.fill()

    return {"team_mark.png": mark(36, 11), "team_mark_large.png": mark(96, 22),
            "team_banner.png": m.vector_picture(14, 40, banner)}


def larva_head() -> m.Picture:
    def draw(ctx):
        ctx.save()
        ctx.translate(9, 7)
        ctx.scale(8.3, 6.3)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        m.shaded_fill(ctx, (160, 205, 90), 1, 1, 17, 13)
        m.ink(ctx, (70, 100, 35), 1.0)
        for x in (5, 9):
            ctx.move_to(x, 1.5)
            ctx.line_to(x, 12.5)
        m.ink(ctx, (110, 150, 60), 0.8)
        _eye(ctx, 13, 5.5, 1.3)
    return m.vector_picture(18, 14, draw)
