"""The battle screen's own pictures: the data panel's frames, its value icons (reload, range, life,
cost), the ten attribute pictograms of the attack and resistance panels, the digits of its number
labels, and the control buttons (pause, start, the two speeds, make war, give up).

Every icon is a shape a player knows (an hourglass, a bow's arrow, a drop of blood, a coin; a blade
for slash, a hammer for blunt, an arrowhead for piercing, a bomb, a flame, a snowflake, a poison
drop, a lightning bolt, a dark moon, a holy sun), so that neighbours differ by shape and not only by
colour; the labels beside them say the rest.
"""

from __future__ import annotations

import math

import art_screens as screens
import make_art as m

INK = (22, 15, 10)
GOLD = screens.GOLD
IVORY = (250, 240, 215)


def panel_picture(w: int, h: int, fill, frame=GOLD, alpha: float = 1.0) -> m.Picture:
    """A dark framed panel. Opaque: the screen draws it with a plain copy of its pixels."""
    def draw(ctx):
        m.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
        g = m.cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *m.rgb(m.mix(fill, (255, 255, 255), 0.08), alpha))
        g.add_color_stop_rgba(1, *m.rgb(m.mix(fill, (0, 0, 0), 0.35), alpha))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*m.rgb(frame))
        ctx.set_line_width(2.5)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 1.0)
    return m.vector_picture(w, h, draw)


def value_icon(kind: str) -> m.Picture:
    s = 22

    def draw(ctx):
        if kind == "cooling":  # an hourglass
            ctx.move_to(5, 3)
            ctx.line_to(17, 3)
            ctx.curve_to(17, 9, 12, 10, 12, 11)
            ctx.curve_to(12, 12, 17, 13, 17, 19)
            ctx.line_to(5, 19)
            ctx.curve_to(5, 13, 10, 12, 10, 11)
            ctx.curve_to(10, 10, 5, 9, 5, 3)
            ctx.close_path()
            m.shaded_fill(ctx, (200, 225, 240), 5, 3, 17, 19, light=0.5)
            m.ink(ctx, INK, 1.0)
            ctx.move_to(7.5, 17.5)
            ctx.line_to(14.5, 17.5)
            ctx.line_to(11, 13.5)
            ctx.close_path()
            ctx.set_source_rgba(*m.rgb((230, 190, 90)))
            ctx.fill()
            for y in (2, 20):
                m.rounded_rect(ctx, 3, y - 1.5, 16, 3, 1)
                m.shaded_fill(ctx, (140, 90, 46), 3, y - 2, 19, y + 2)
                m.ink(ctx, INK, 0.7)
        elif kind == "range":  # an arrow in flight
            ctx.move_to(3, 19)
            ctx.line_to(17, 5)
            m.ink(ctx, INK, 3.4)
            ctx.move_to(3, 19)
            ctx.line_to(17, 5)
            m.ink(ctx, (190, 150, 100), 1.8)
            ctx.move_to(20, 2)
            ctx.line_to(12.5, 5.5)
            ctx.line_to(16.5, 9.5)
            ctx.close_path()
            m.shaded_fill(ctx, (220, 224, 232), 12, 2, 20, 10, light=0.5)
            m.ink(ctx, INK, 0.8)
            for d in (0, 3):
                ctx.move_to(3 + d, 19 - d)
                ctx.line_to(1 + d, 15 - d)
                ctx.move_to(3 + d, 19 - d)
                ctx.line_to(7 + d, 21 - d)
            m.ink(ctx, (230, 60, 50), 1.3)
        elif kind == "blood":  # a drop of blood
            ctx.move_to(11, 2)
            ctx.curve_to(14, 8, 18, 11, 18, 14.5)
            ctx.curve_to(18, 18.5, 14.5, 21, 11, 21)
            ctx.curve_to(7.5, 21, 4, 18.5, 4, 14.5)
            ctx.curve_to(4, 11, 8, 8, 11, 2)
            ctx.close_path()
            m.shaded_fill(ctx, (210, 30, 30), 4, 2, 18, 21, light=0.45)
            m.ink(ctx, INK, 1.0)
            ctx.arc(8.5, 14, 1.8, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.6)
            ctx.fill()
        else:  # cost: a gold coin
            ctx.arc(11, 11, 9, 0, 2 * math.pi)
            m.shaded_fill(ctx, GOLD, 2, 2, 20, 20, light=0.5)
            m.ink(ctx, INK, 1.0)
            ctx.arc(11, 11, 6, 0, 2 * math.pi)
            m.ink(ctx, screens.GOLD_DARK, 1.2)
            ctx.rectangle(10, 7, 2, 8)
            ctx.set_source_rgba(*m.rgb(screens.GOLD_DARK))
            ctx.fill()
    return m.vector_picture(s, s, draw)


# The ten attack kinds, slash to holy: a colour each and a pictogram drawn by attribute_mark.
ATTRIBUTE_COLOURS = [(205, 208, 218), (170, 120, 70), (150, 160, 172), (240, 140, 40), (230, 60, 30),
                     (130, 210, 245), (110, 190, 60), (250, 225, 70), (140, 70, 190), (255, 240, 190)]


def attribute_icon(index: int) -> m.Picture:
    colour = ATTRIBUTE_COLOURS[index]
    s = 22

    def draw(ctx):
        ctx.arc(11, 11, 10, 0, 2 * math.pi)
        m.shaded_fill(ctx, (52, 40, 32), 1, 1, 21, 21, light=0.2)
        ctx.set_source_rgba(*m.rgb(colour))
        ctx.set_line_width(1.4)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 0.6)
        attribute_mark(ctx, index, colour)
    return m.vector_picture(s, s, draw)


def attribute_mark(ctx, index: int, c) -> None:
    def fill():
        m.shaded_fill(ctx, c, 4, 4, 18, 18, light=0.4)
        m.ink(ctx, INK, 0.8)

    if index == 0:  # slash: a blade
        ctx.move_to(5, 17)
        ctx.line_to(15, 5)
        ctx.line_to(17.5, 4.5)
        ctx.line_to(17, 7)
        ctx.line_to(7, 19)
        ctx.close_path()
        fill()
    elif index == 1:  # blunt: a hammer
        ctx.rectangle(10, 8, 2.2, 10)
        fill()
        ctx.new_path()
        m.rounded_rect(ctx, 5, 4.5, 12, 5, 1)
        fill()
    elif index == 2:  # piercing: an arrowhead
        ctx.move_to(11, 3.5)
        ctx.line_to(16, 13)
        ctx.line_to(11, 10.5)
        ctx.line_to(6, 13)
        ctx.close_path()
        fill()
        ctx.new_path()
        ctx.rectangle(10.2, 10.5, 1.6, 8)
        fill()
    elif index == 3:  # explosion: a bomb
        ctx.arc(10, 13, 5.5, 0, 2 * math.pi)
        fill()
        ctx.new_path()
        ctx.move_to(13, 8.5)
        ctx.curve_to(14, 6, 16, 5, 17, 4)
        m.ink(ctx, (250, 220, 120), 1.3)
    elif index == 4:  # fire: a flame
        ctx.move_to(11, 3.5)
        ctx.curve_to(15, 8, 17, 11, 16, 14.5)
        ctx.curve_to(15, 18, 12.5, 18.5, 11, 18.5)
        ctx.curve_to(8, 18.5, 6, 16.5, 6, 14)
        ctx.curve_to(6, 11, 9, 10, 9.5, 7)
        ctx.curve_to(10.5, 9, 11.5, 7, 11, 3.5)
        ctx.close_path()
        fill()
    elif index == 5:  # ice: a snowflake
        for k in range(3):
            a = k * math.pi / 3
            ctx.move_to(11 - 7 * math.cos(a), 11 - 7 * math.sin(a))
            ctx.line_to(11 + 7 * math.cos(a), 11 + 7 * math.sin(a))
        m.ink(ctx, INK, 3.2)
        for k in range(3):
            a = k * math.pi / 3
            ctx.move_to(11 - 7 * math.cos(a), 11 - 7 * math.sin(a))
            ctx.line_to(11 + 7 * math.cos(a), 11 + 7 * math.sin(a))
        m.ink(ctx, c, 1.6)
    elif index == 6:  # poison: a drop with a skull's eyes
        ctx.move_to(11, 3.5)
        ctx.curve_to(14, 8, 17, 10.5, 17, 13.5)
        ctx.curve_to(17, 17, 14, 19, 11, 19)
        ctx.curve_to(8, 19, 5, 17, 5, 13.5)
        ctx.curve_to(5, 10.5, 8, 8, 11, 3.5)
        ctx.close_path()
        fill()
        for x in (9, 13):
            ctx.arc(x, 13.5, 1.3, 0, 2 * math.pi)
            ctx.set_source_rgba(*m.rgb(INK))
            ctx.fill()
    elif index == 7:  # lightning: a bolt
        pts = [(13, 3), (6.5, 12), (10.5, 12), (8.5, 19), (15.5, 9.5), (11.5, 9.5)]
        ctx.move_to(*pts[0])
        for q in pts[1:]:
            ctx.line_to(*q)
        ctx.close_path()
        fill()
    elif index == 8:  # dark: a crescent moon
        ctx.arc(11, 11, 7, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc(13.5, 9, 5.5, 0, 2 * math.pi)
        ctx.set_fill_rule(m.cairo.FILL_RULE_EVEN_ODD)
        fill()
        ctx.set_fill_rule(m.cairo.FILL_RULE_WINDING)
    else:  # holy: a sun
        for k in range(8):
            a = k * math.pi / 4
            ctx.move_to(11 + 4.5 * math.cos(a), 11 + 4.5 * math.sin(a))
            ctx.line_to(11 + 8 * math.cos(a), 11 + 8 * math.sin(a))
        m.ink(ctx, c, 1.6)
        ctx.arc(11, 11, 4, 0, 2 * math.pi)
        fill()


# Digits of the number labels: 14 x 20 cells, "0" first, each glyph centred in its cell, so that a
# number reads as one word ("110", not "1 10").
DIGIT_W, DIGIT_H = 14, 20
DIGIT_STROKES = {
    "0": [("ellipse",)],
    "1": [("poly", [(4.5, 6), (7.5, 3), (7.5, 17)]), ("poly", [(4.5, 17), (10.5, 17)])],
    "2": [("poly", [(3.5, 6.5), (5, 3.5), (9, 3.2), (10.8, 6), (9.5, 9.5), (3.5, 17), (11, 17)])],
    "3": [("poly", [(3.5, 4.5), (6.5, 3.2), (10, 4.5), (10, 8), (6.5, 10)]),
          ("poly", [(6.5, 10), (10.5, 12), (10.5, 15.5), (7, 17), (3.5, 15.5)])],
    "4": [("poly", [(9, 17), (9, 3), (3, 13), (11.5, 13)])],
    "5": [("poly", [(10.5, 3.2), (4.5, 3.2), (4, 9.5), (8, 8.8), (10.8, 11), (10.5, 15.5), (7, 17),
                    (3.5, 15.5)])],
    "6": [("poly", [(10, 4), (7, 3.2), (4.2, 6), (3.5, 11), (4, 15.5), (7, 17), (10.2, 15.5), (10.5, 11.5),
                    (7.5, 9.8), (4, 11)])],
    "7": [("poly", [(3.5, 3.3), (10.8, 3.3), (6, 17)])],
    "8": [("loop", 7, 6.6, 3.2, 3.3), ("loop", 7, 13.5, 3.8, 3.5)],
    "9": [("poly", [(10, 9), (6.5, 10.3), (3.6, 8.5), (3.6, 5), (7, 3.2), (10.4, 5), (10.4, 10), (9.5, 14.5),
                    (6.5, 17), (4, 16)])],
}


# The strokes above are drawn a little narrow; glyphs are widened about their cell's middle so that
# neighbouring digits stand close together.
DIGIT_WIDEN = 1.35


def _digit_path(ctx, ox, strokes):
    def x_of(x):
        return ox + 7 + (x - 7) * DIGIT_WIDEN

    for stroke in strokes:
        if stroke[0] in ("ellipse", "loop"):
            _, x, y, rx, ry = ("", 7, 10, 3.6, 6.8) if stroke[0] == "ellipse" else stroke
            ctx.save()
            ctx.translate(x_of(x), y)
            ctx.scale(rx * DIGIT_WIDEN, ry)
            ctx.new_sub_path()
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
        else:
            pts = stroke[1]
            ctx.move_to(x_of(pts[0][0]), pts[0][1])
            for x, y in pts[1:]:
                ctx.line_to(x_of(x), y)


def digit_atlas() -> m.Picture:
    def draw(ctx):
        for n in range(10):
            strokes = DIGIT_STROKES[str(n)]
            ox = n * DIGIT_W
            _digit_path(ctx, ox, strokes)
            ctx.set_source_rgba(*m.rgb(INK))
            ctx.set_line_width(4.2)
            ctx.stroke()
            _digit_path(ctx, ox, strokes)
            g = m.cairo.LinearGradient(0, 2, 0, 18)
            g.add_color_stop_rgba(0, *m.rgb((255, 252, 235)))
            g.add_color_stop_rgba(1, *m.rgb((240, 200, 120)))
            ctx.set_source(g)
            ctx.set_line_width(2.2)
            ctx.stroke()
    return m.vector_picture(DIGIT_W * 10, DIGIT_H, draw)


def frames() -> dict[str, m.Picture]:
    """The data panel's frames."""
    return {
        "BattleUI/info_bg.png": panel_picture(850, 184, (40, 28, 20)),
        "BattleUI/figure_bg.png": panel_picture(120, 164, (70, 56, 44), screens.GOLD_DARK),
        "BattleUI/attack_bg.png": panel_picture(150, 150, (80, 36, 28), screens.GOLD_DARK),
        "BattleUI/defense_bg.png": panel_picture(150, 150, (30, 44, 80), screens.GOLD_DARK),
    }


# ---- the controls ------------------------------------------------------------------------------

def _mark_pause(ctx, cx, cy, s, c):
    for dx in (-0.22, 0.22):
        m.rounded_rect(ctx, cx + dx * s - s * 0.1, cy - s * 0.4, s * 0.2, s * 0.8, s * 0.04)
        screens._filled(ctx, c)
        ctx.new_path()


def _triangle(ctx, x0, cy, w, h, c):
    ctx.move_to(x0, cy - h / 2)
    ctx.line_to(x0 + w, cy)
    ctx.line_to(x0, cy + h / 2)
    ctx.close_path()
    screens._filled(ctx, c)
    ctx.new_path()


def _mark_start(ctx, cx, cy, s, c):
    _triangle(ctx, cx - s * 0.3, cy, s * 0.7, s * 0.8, c)


def _mark_speed(count):
    def mark(ctx, cx, cy, s, c):
        w = s * 0.45
        left = cx - w * count / 2
        for k in range(count):
            _triangle(ctx, left + k * w, cy, w, s * 0.7, c)
    return mark


SMALL_MARKS = {"pause": _mark_pause, "start": _mark_start, "speed1": _mark_speed(1), "speed2": _mark_speed(2)}


def small_button(mark: str, selected: bool) -> m.Picture:
    """The pause, start and speed buttons: the selected one is lit gold."""
    colour = (92, 70, 50) if not selected else (176, 128, 40)
    return screens.plate_picture(64, 48, colour, "normal", SMALL_MARKS[mark], radius=12)


def round_button(kind: str, selected: bool) -> m.Picture:
    """The make-war medallion (crossed swords on red) and the give-up one (a white flag on grey)."""
    size = 150
    base = (176, 40, 30) if kind == "makewar" else (96, 96, 108)
    if selected:
        base = m.mix(base, (0, 0, 0), 0.3)

    def draw(ctx):
        c = size / 2
        ctx.arc(c, c + 3, c - 4, 0, 2 * math.pi)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.fill()
        ctx.arc(c, c, c - 6, 0, 2 * math.pi)
        g = m.cairo.RadialGradient(c * 0.8, c * 0.7, 6, c, c, c)
        g.add_color_stop_rgba(0, *m.rgb(m.mix(base, (255, 255, 255), 0.35)))
        g.add_color_stop_rgba(1, *m.rgb(m.mix(base, (0, 0, 0), 0.4)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 2)
        ctx.arc(c, c, c - 16, 0, 2 * math.pi)
        m.ink(ctx, m.mix(base, (0, 0, 0), 0.5), 1.5)
        if kind == "makewar":
            screens.mark_swords(ctx, c, c + 2, 100, (236, 240, 248))
        else:  # a white flag on its pole
            ctx.move_to(c - 22, c + 44)
            ctx.line_to(c - 22, c - 44)
            m.ink(ctx, INK, 7)
            ctx.move_to(c - 22, c + 44)
            ctx.line_to(c - 22, c - 44)
            m.ink(ctx, (140, 96, 50), 4)
            ctx.move_to(c - 19, c - 42)
            ctx.curve_to(c, c - 52, c + 14, c - 30, c + 36, c - 38)
            ctx.line_to(c + 36, c - 4)
            ctx.curve_to(c + 14, c + 4, c, c - 16, c - 19, c - 8)
            ctx.close_path()
            m.shaded_fill(ctx, (248, 246, 236), c - 20, c - 50, c + 36, c)
            m.ink(ctx, INK, 1.5)
    return m.vector_picture(size, size, draw)


def clock_plate() -> m.Picture:
    return panel_picture(150, 44, (30, 22, 16))
