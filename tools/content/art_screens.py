"""The screens' pictures: the six battle backgrounds, the start screen, the message and input windows,
their buttons (normal, pressed and disabled), the input fields and the top bar.

Windows are dark carved wood inside a gilded frame, so that the light texts the layouts use read
well on them; buttons are framed plates lit from above, pressed ones sunk and darker, disabled ones
grey. Buttons carry marks rather than words (a tick, a cross, a key...), so every language reads them.
"""

from __future__ import annotations

import math
import random

import make_art as m

INK = (24, 16, 10)
GOLD = (232, 186, 78)
GOLD_DARK = (140, 96, 34)
WOOD = (78, 46, 28)

W, H = m.BACKGROUND_SIZE
# Where the ground meets the sky in every background, from the top: the battle's top row stands
# below it (CBattleLayer's field placement).
HORIZON = 118


# ---- frames and plates -------------------------------------------------------------------------

def gilded_frame(ctx, x, y, w, h, r, width=6.0):
    """A gold moulding around a rounded rectangle, lit from the top."""
    m.rounded_rect(ctx, x, y, w, h, r)
    g = m.cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, *m.rgb((255, 230, 150)))
    g.add_color_stop_rgba(0.45, *m.rgb(GOLD))
    g.add_color_stop_rgba(1, *m.rgb(GOLD_DARK))
    ctx.set_source(g)
    ctx.set_line_width(width)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*m.rgb(INK, 0.9))
    ctx.set_line_width(1.2)
    ctx.stroke()
    m.rounded_rect(ctx, x + width * 0.5 + 1, y + width * 0.5 + 1, w - width - 2, h - width - 2, max(0, r - width / 2))
    ctx.set_source_rgba(*m.rgb(INK, 0.8))
    ctx.set_line_width(1.0)
    ctx.stroke()


def corner_gems(ctx, x, y, w, h, colour=(170, 40, 40)):
    for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
        ctx.arc(cx, cy, 7, 0, 2 * math.pi)
        m.shaded_fill(ctx, GOLD, cx - 7, cy - 7, cx + 7, cy + 7, light=0.5)
        m.ink(ctx, INK, 1.0)
        ctx.arc(cx, cy, 3.6, 0, 2 * math.pi)
        m.shaded_fill(ctx, colour, cx - 4, cy - 4, cx + 4, cy + 4, light=0.6)
        m.ink(ctx, INK, 0.6)


def window_picture(w: int, h: int) -> m.Picture:
    """A window: carved dark wood, an inner darker panel for texts, a gilded frame and corner gems."""
    def draw(ctx):
        pad = 8
        m.rounded_rect(ctx, pad, pad, w - 2 * pad, h - 2 * pad, 18)
        g = m.cairo.LinearGradient(0, pad, 0, h - pad)
        g.add_color_stop_rgba(0, *m.rgb((104, 64, 38)))
        g.add_color_stop_rgba(1, *m.rgb((58, 34, 20)))
        ctx.set_source(g)
        ctx.fill()
        # wood grain
        rnd = random.Random(w * 7 + h)
        ctx.save()
        m.rounded_rect(ctx, pad, pad, w - 2 * pad, h - 2 * pad, 18)
        ctx.clip()
        for k in range(int(h / 9)):
            yy = pad + k * 9 + rnd.uniform(-2, 2)
            ctx.move_to(pad, yy)
            ctx.curve_to(w * 0.3, yy + rnd.uniform(-3, 3), w * 0.7, yy + rnd.uniform(-3, 3), w - pad, yy)
            ctx.set_source_rgba(0, 0, 0, 0.10)
            ctx.set_line_width(1.2)
            ctx.stroke()
        ctx.restore()
        inner = 26
        m.rounded_rect(ctx, inner, inner, w - 2 * inner, h - 2 * inner, 10)
        g = m.cairo.LinearGradient(0, inner, 0, h - inner)
        g.add_color_stop_rgba(0, *m.rgb((30, 20, 16), 0.85))
        g.add_color_stop_rgba(1, *m.rgb((46, 30, 22), 0.85))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*m.rgb(GOLD_DARK, 0.9))
        ctx.set_line_width(1.5)
        ctx.stroke()
        gilded_frame(ctx, pad, pad, w - 2 * pad, h - 2 * pad, 18, 7)
        corner_gems(ctx, pad + 4, pad + 4, w - 2 * pad - 8, h - 2 * pad - 8)
    return m.vector_picture(w, h, draw)


STATES = ("normal", "pressed", "disabled")


def plate_picture(w: int, h: int, colour, state: str, mark=None, radius=None) -> m.Picture:
    """A framed button plate with a mark drawn by mark(ctx, cx, cy, size, ink_colour)."""
    if state == "disabled":
        colour = (120, 116, 110)
    elif state == "pressed":
        colour = m.mix(colour, (0, 0, 0), 0.3)
    r = radius if radius is not None else h * 0.28

    def draw(ctx):
        sink = 2 if state == "pressed" else 0
        # the drop shadow, then the plate
        m.rounded_rect(ctx, 3, 5, w - 6, h - 7, r)
        ctx.set_source_rgba(0, 0, 0, 0.35 if state != "pressed" else 0.2)
        ctx.fill()
        m.rounded_rect(ctx, 3, 2 + sink, w - 6, h - 7, r)
        g = m.cairo.LinearGradient(0, 2 + sink, 0, h - 5 + sink)
        g.add_color_stop_rgba(0, *m.rgb(m.mix(colour, (255, 255, 255), 0.35 if state != "pressed" else 0.1)))
        g.add_color_stop_rgba(0.5, *m.rgb(colour))
        g.add_color_stop_rgba(1, *m.rgb(m.mix(colour, (0, 0, 0), 0.45)))
        ctx.set_source(g)
        ctx.fill()
        # a gloss on the upper half
        if state != "disabled":
            m.rounded_rect(ctx, 8, 5 + sink, w - 16, (h - 10) * 0.42, r * 0.8)
            ctx.set_source_rgba(1, 1, 1, 0.16 if state == "normal" else 0.06)
            ctx.fill()
        frame = GOLD if state != "disabled" else (170, 166, 158)
        m.rounded_rect(ctx, 3, 2 + sink, w - 6, h - 7, r)
        ctx.set_source_rgba(*m.rgb(frame))
        ctx.set_line_width(3.2)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*m.rgb(INK))
        ctx.set_line_width(1.2)
        ctx.stroke()
        if mark:
            ink = (255, 248, 228) if state != "disabled" else (200, 196, 190)
            mark(ctx, w / 2, h / 2 - 1 + sink, min(w, h) * 0.5, ink)
    return m.vector_picture(w, h, draw)


def _stroke_mark(ctx, colour, width):
    ctx.set_source_rgba(*m.rgb(INK))
    ctx.set_line_width(width + 3)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*m.rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()


def mark_tick(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.45, cy)
    ctx.line_to(cx - s * 0.1, cy + s * 0.35)
    ctx.line_to(cx + s * 0.5, cy - s * 0.35)
    _stroke_mark(ctx, c, s * 0.16)


def mark_cross(ctx, cx, cy, s, c):
    d = s * 0.34
    ctx.move_to(cx - d, cy - d)
    ctx.line_to(cx + d, cy + d)
    ctx.move_to(cx + d, cy - d)
    ctx.line_to(cx - d, cy + d)
    _stroke_mark(ctx, c, s * 0.16)


def _filled(ctx, c):
    ctx.set_source_rgba(*m.rgb(c))
    ctx.fill_preserve()
    m.ink(ctx, INK, 1.6)


def mark_key(ctx, cx, cy, s, c):
    """Log in: a key."""
    ctx.arc(cx - s * 0.35, cy, s * 0.22, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx - s * 0.35, cy, s * 0.09, 0, 2 * math.pi)
    ctx.set_fill_rule(m.cairo.FILL_RULE_EVEN_ODD)
    _filled(ctx, c)
    ctx.new_path()
    ctx.rectangle(cx - s * 0.15, cy - s * 0.06, s * 0.65, s * 0.13)
    ctx.rectangle(cx + s * 0.3, cy + s * 0.06, s * 0.08, s * 0.16)
    ctx.rectangle(cx + s * 0.42, cy + s * 0.06, s * 0.08, s * 0.22)
    _filled(ctx, c)
    ctx.new_path()
    ctx.set_fill_rule(m.cairo.FILL_RULE_WINDING)


def mark_quill(ctx, cx, cy, s, c):
    """Register: a quill over a line of writing."""
    ctx.move_to(cx + s * 0.5, cy - s * 0.5)
    ctx.curve_to(cx + s * 0.1, cy - s * 0.45, cx - s * 0.2, cy - s * 0.1, cx - s * 0.32, cy + s * 0.3)
    ctx.curve_to(cx - s * 0.05, cy + s * 0.05, cx + s * 0.3, cy - s * 0.1, cx + s * 0.5, cy - s * 0.5)
    ctx.close_path()
    _filled(ctx, c)
    ctx.new_path()
    ctx.move_to(cx - s * 0.32, cy + s * 0.3)
    ctx.line_to(cx - s * 0.42, cy + s * 0.45)
    _stroke_mark(ctx, c, s * 0.06)
    ctx.move_to(cx - s * 0.1, cy + s * 0.45)
    ctx.line_to(cx + s * 0.5, cy + s * 0.45)
    _stroke_mark(ctx, c, s * 0.07)
    ctx.arc(cx + s * 0.45, cy + s * 0.1, s * 0.17, 0, 2 * math.pi)
    ctx.new_path()
    # the plus of "new"
    ctx.move_to(cx - s * 0.62, cy - s * 0.3)
    ctx.line_to(cx - s * 0.22, cy - s * 0.3)
    ctx.move_to(cx - s * 0.42, cy - s * 0.5)
    ctx.line_to(cx - s * 0.42, cy - s * 0.1)
    _stroke_mark(ctx, c, s * 0.1)


def mark_person(ctx, cx, cy, s, c):
    ctx.arc(cx, cy - s * 0.22, s * 0.2, 0, 2 * math.pi)
    _filled(ctx, c)
    ctx.new_path()
    ctx.move_to(cx - s * 0.4, cy + s * 0.45)
    ctx.curve_to(cx - s * 0.4, cy + s * 0.02, cx + s * 0.4, cy + s * 0.02, cx + s * 0.4, cy + s * 0.45)
    ctx.close_path()
    _filled(ctx, c)
    ctx.new_path()


def mark_lock(ctx, cx, cy, s, c):
    ctx.arc(cx, cy - s * 0.08, s * 0.24, math.pi, 2 * math.pi)
    _stroke_mark(ctx, c, s * 0.1)
    m.rounded_rect(ctx, cx - s * 0.36, cy - s * 0.08, s * 0.72, s * 0.55, s * 0.08)
    _filled(ctx, c)
    ctx.new_path()
    ctx.arc(cx, cy + s * 0.17, s * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgba(*m.rgb(INK))
    ctx.fill()


def mark_home(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.5, cy)
    ctx.line_to(cx, cy - s * 0.45)
    ctx.line_to(cx + s * 0.5, cy)
    ctx.line_to(cx + s * 0.35, cy)
    ctx.line_to(cx + s * 0.35, cy + s * 0.42)
    ctx.line_to(cx - s * 0.35, cy + s * 0.42)
    ctx.line_to(cx - s * 0.35, cy)
    ctx.close_path()
    _filled(ctx, c)
    ctx.new_path()
    ctx.rectangle(cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3)
    ctx.set_source_rgba(*m.rgb(INK))
    ctx.fill()


def mark_plus(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.4, cy)
    ctx.line_to(cx + s * 0.4, cy)
    ctx.move_to(cx, cy - s * 0.4)
    ctx.line_to(cx, cy + s * 0.4)
    _stroke_mark(ctx, c, s * 0.2)


def mark_swords(ctx, cx, cy, s, c):
    """Start: two crossed swords."""
    for d in (-1, 1):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(d * math.pi / 4)
        ctx.move_to(-s * 0.06, s * 0.3)
        ctx.line_to(-s * 0.06, -s * 0.55)
        ctx.line_to(0, -s * 0.68)
        ctx.line_to(s * 0.06, -s * 0.55)
        ctx.line_to(s * 0.06, s * 0.3)
        ctx.close_path()
        _filled(ctx, c)
        ctx.new_path()
        ctx.rectangle(-s * 0.2, s * 0.3, s * 0.4, s * 0.07)
        _filled(ctx, GOLD)
        ctx.new_path()
        ctx.rectangle(-s * 0.04, s * 0.37, s * 0.08, s * 0.22)
        _filled(ctx, (110, 70, 40))
        ctx.new_path()
        ctx.restore()


def mark_logoff(ctx, cx, cy, s, c):
    """Log off: a person stepping out through an arrow."""
    mark_person(ctx, cx - s * 0.22, cy, s * 0.9, c)
    ctx.move_to(cx + s * 0.15, cy)
    ctx.line_to(cx + s * 0.6, cy)
    _stroke_mark(ctx, c, s * 0.1)
    ctx.move_to(cx + s * 0.45, cy - s * 0.16)
    ctx.line_to(cx + s * 0.62, cy)
    ctx.line_to(cx + s * 0.45, cy + s * 0.16)
    _stroke_mark(ctx, c, s * 0.1)


def mark_gift(ctx, cx, cy, s, c):
    """Exchange a code: a gift box."""
    ctx.rectangle(cx - s * 0.4, cy - s * 0.12, s * 0.8, s * 0.55)
    _filled(ctx, c)
    ctx.new_path()
    ctx.rectangle(cx - s * 0.47, cy - s * 0.3, s * 0.94, s * 0.2)
    _filled(ctx, c)
    ctx.new_path()
    ctx.rectangle(cx - s * 0.07, cy - s * 0.3, s * 0.14, s * 0.73)
    ctx.set_source_rgba(*m.rgb((200, 50, 40)))
    ctx.fill()
    for d in (-1, 1):
        ctx.move_to(cx, cy - s * 0.3)
        ctx.curve_to(cx + d * s * 0.1, cy - s * 0.6, cx + d * s * 0.4, cy - s * 0.5, cx, cy - s * 0.3)
        _stroke_mark(ctx, (200, 50, 40), s * 0.06)


def mark_friend(ctx, cx, cy, s, c):
    mark_person(ctx, cx - s * 0.15, cy, s, c)
    ctx.move_to(cx + s * 0.3, cy - s * 0.25)
    ctx.line_to(cx + s * 0.7, cy - s * 0.25)
    ctx.move_to(cx + s * 0.5, cy - s * 0.45)
    ctx.line_to(cx + s * 0.5, cy - s * 0.05)
    _stroke_mark(ctx, c, s * 0.1)


def mark_gem(ctx, cx, cy, s, c):
    pts = [(cx, cy + s * 0.45), (cx - s * 0.45, cy - s * 0.1), (cx - s * 0.2, cy - s * 0.4),
           (cx + s * 0.2, cy - s * 0.4), (cx + s * 0.45, cy - s * 0.1)]
    ctx.move_to(*pts[0])
    for q in pts[1:]:
        ctx.line_to(*q)
    ctx.close_path()
    _filled(ctx, (110, 200, 250))
    ctx.new_path()


def mark_bolt(ctx, cx, cy, s, c):
    pts = [(cx + s * 0.1, cy - s * 0.5), (cx - s * 0.3, cy + s * 0.08), (cx - s * 0.02, cy + s * 0.08),
           (cx - s * 0.12, cy + s * 0.5), (cx + s * 0.3, cy - s * 0.1), (cx + s * 0.02, cy - s * 0.1)]
    ctx.move_to(*pts[0])
    for q in pts[1:]:
        ctx.line_to(*q)
    ctx.close_path()
    _filled(ctx, (255, 236, 120))
    ctx.new_path()


def ribbon_picture(w: int, h: int, mark, colour=(150, 36, 30)) -> m.Picture:
    """A title ribbon with swallow-tailed ends and a mark in its middle: the windows' headings."""
    def draw(ctx):
        t = h * 0.3
        ctx.move_to(0, 6)
        ctx.line_to(w, 6)
        ctx.line_to(w - t, h / 2)
        ctx.line_to(w, h - 6)
        ctx.line_to(0, h - 6)
        ctx.line_to(t, h / 2)
        ctx.close_path()
        m.shaded_fill(ctx, m.mix(colour, (0, 0, 0), 0.3), 0, 6, 0, h - 6)
        m.ink(ctx, INK, 1.2)
        m.rounded_rect(ctx, w * 0.12, 2, w * 0.76, h - 4, 6)
        m.shaded_fill(ctx, colour, 0, 2, 0, h - 2)
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(2.5)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 1.0)
        for d in (-1, 1):
            ctx.move_to(w / 2 + d * h * 0.8, h / 2)
            ctx.line_to(w / 2 + d * w * 0.3, h / 2)
            m.ink(ctx, GOLD, 2.0)
        mark(ctx, w / 2, h / 2, h * 0.75, (255, 248, 228))
    return m.vector_picture(w, h, draw)


def round_close(state: str) -> m.Picture:
    colour = (176, 40, 32) if state == "normal" else (120, 26, 20)
    s = 64

    def draw(ctx):
        sink = 2 if state != "normal" else 0
        ctx.arc(s / 2, s / 2 + 2, s / 2 - 4, 0, 2 * math.pi)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.fill()
        ctx.arc(s / 2, s / 2 + sink, s / 2 - 5, 0, 2 * math.pi)
        g = m.cairo.RadialGradient(s * 0.4, s * 0.35 + sink, 2, s / 2, s / 2 + sink, s / 2)
        g.add_color_stop_rgba(0, *m.rgb(m.mix(colour, (255, 255, 255), 0.4)))
        g.add_color_stop_rgba(1, *m.rgb(m.mix(colour, (0, 0, 0), 0.35)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 1.2)
        mark_cross(ctx, s / 2, s / 2 + sink, s * 0.5, (255, 248, 228))
    return m.vector_picture(s, s, draw)


def input_field() -> m.Picture:
    """The sunken slot a text field sits in."""
    w, h = 400, 56

    def draw(ctx):
        m.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
        g = m.cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *m.rgb((14, 10, 8)))
        g.add_color_stop_rgba(1, *m.rgb((44, 32, 24)))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*m.rgb(GOLD_DARK))
        ctx.set_line_width(2.5)
        ctx.stroke()
        m.rounded_rect(ctx, 5, 5, w - 10, 8, 4)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.fill()
    return m.vector_picture(w, h, draw)


def field_icon(mark) -> m.Picture:
    s = 48

    def draw(ctx):
        ctx.arc(s / 2, s / 2, s / 2 - 3, 0, 2 * math.pi)
        m.shaded_fill(ctx, (70, 44, 28), 0, 0, s, s)
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(2.5)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 1.0)
        mark(ctx, s / 2, s / 2, s * 0.55, (255, 240, 200))
    return m.vector_picture(s, s, draw)


def coin_icon() -> m.Picture:
    s = 40

    def draw(ctx):
        ctx.arc(s / 2, s / 2, s / 2 - 3, 0, 2 * math.pi)
        m.shaded_fill(ctx, GOLD, 4, 4, s - 4, s - 4, light=0.5)
        m.ink(ctx, INK, 1.4)
        ctx.arc(s / 2, s / 2, s / 2 - 8, 0, 2 * math.pi)
        m.ink(ctx, GOLD_DARK, 1.6)
        ctx.rectangle(s / 2 - 3, s / 2 - 7, 6, 14)
        ctx.set_source_rgba(*m.rgb(GOLD_DARK))
        ctx.fill()
    return m.vector_picture(s, s, draw)


def diamond_icon() -> m.Picture:
    s = 40

    def draw(ctx):
        pts = [(s / 2, s - 4), (4, s * 0.4), (s * 0.3, 6), (s * 0.7, 6), (s - 4, s * 0.4)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        m.shaded_fill(ctx, (90, 190, 250), 4, 4, s, s, light=0.6)
        m.ink(ctx, INK, 1.4)
        ctx.move_to(4, s * 0.4)
        ctx.line_to(s - 4, s * 0.4)
        ctx.move_to(s * 0.3, 6)
        ctx.line_to(s / 2, s - 4)
        ctx.line_to(s * 0.7, 6)
        m.ink(ctx, (30, 90, 150), 1.0)
    return m.vector_picture(s, s, draw)


def stamina_icon() -> m.Picture:
    """Stamina: a lightning bolt on a green gem."""
    s = 40

    def draw(ctx):
        ctx.arc(s / 2, s / 2, s / 2 - 3, 0, 2 * math.pi)
        m.shaded_fill(ctx, (60, 160, 70), 4, 4, s - 4, s - 4, light=0.5)
        m.ink(ctx, INK, 1.4)
        pts = [(s * 0.58, 6), (s * 0.28, s * 0.55), (s * 0.48, s * 0.55), (s * 0.4, s - 6), (s * 0.74, s * 0.42),
               (s * 0.54, s * 0.42)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgba(1, 0.95, 0.5, 1)
        ctx.fill_preserve()
        m.ink(ctx, INK, 1.0)
    return m.vector_picture(s, s, draw)


def top_bar() -> m.Picture:
    w, h = W, 80

    def draw(ctx):
        g = m.cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *m.rgb((92, 58, 34)))
        g.add_color_stop_rgba(1, *m.rgb((48, 28, 16)))
        ctx.rectangle(0, 0, w, h - 6)
        ctx.set_source(g)
        ctx.fill()
        ctx.move_to(0, h - 6)
        ctx.line_to(w, h - 6)
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.rectangle(0, h - 4, w, 4)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.fill()
        for x in range(0, w, 142):  # studs
            ctx.arc(x + 71, h - 6, 4, 0, 2 * math.pi)
            m.shaded_fill(ctx, GOLD, x + 67, h - 10, x + 75, h - 2, light=0.5)
            m.ink(ctx, INK, 0.8)
    return m.vector_picture(w, h, draw)


# ---- the start screen --------------------------------------------------------------------------

def start_background() -> tuple[list[bytes], int, int]:
    """Dusk over a valley: mountains, a castle on a crag, banners, torch-lit walls."""
    rnd = random.Random(11)

    def draw(ctx):
        g = m.cairo.LinearGradient(0, 0, 0, H)
        for t, c in ((0, (34, 40, 86)), (0.45, (150, 90, 110)), (0.62, (242, 160, 90)), (1, (60, 40, 40))):
            g.add_color_stop_rgba(t, *m.rgb(c))
        ctx.set_source(g)
        ctx.paint()
        for k in range(80):  # stars in the upper sky
            x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.35)
            ctx.arc(x, y, rnd.uniform(0.6, 1.6), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, rnd.uniform(0.3, 0.9))
            ctx.fill()
        g = m.cairo.RadialGradient(W * 0.5, H * 0.58, 10, W * 0.5, H * 0.58, 380)
        g.add_color_stop_rgba(0, 1, 0.85, 0.5, 0.65)
        g.add_color_stop_rgba(1, 1, 0.6, 0.3, 0)
        ctx.set_source(g)
        ctx.paint()
        _ridge(ctx, rnd, 0.52, 90, (88, 64, 98), 9)
        _ridge(ctx, rnd, 0.62, 60, (58, 40, 66), 13)
        _castle(ctx, W * 0.5, H * 0.6)
        _ridge(ctx, rnd, 0.76, 40, (34, 24, 36), 17)
        g = m.cairo.LinearGradient(0, H * 0.8, 0, H)
        g.add_color_stop_rgba(0, 0.1, 0.07, 0.08, 0)
        g.add_color_stop_rgba(1, 0.05, 0.03, 0.03, 0.8)
        ctx.set_source(g)
        ctx.paint()
    return m.vector_rows(W, H, draw)


def _ridge(ctx, rnd, level, height, colour, seed):
    r = random.Random(seed)
    ctx.move_to(0, H)
    ctx.line_to(0, H * level)
    x = 0.0
    while x < W:
        step = r.uniform(40, 110)
        ctx.line_to(x + step / 2, H * level - r.uniform(0.3, 1.0) * height)
        x += step
        ctx.line_to(x, H * level - r.uniform(0, 0.4) * height)
    ctx.line_to(W, H)
    ctx.close_path()
    ctx.set_source_rgba(*m.rgb(colour))
    ctx.fill()


def _castle(ctx, cx, base):
    dark = (40, 28, 44)
    ctx.move_to(cx - 260, base + 40)
    ctx.curve_to(cx - 150, base - 30, cx + 150, base - 30, cx + 260, base + 40)
    ctx.close_path()
    ctx.set_source_rgba(*m.rgb((46, 32, 48)))
    ctx.fill()
    towers = [(-150, 70, 26), (-90, 120, 30), (-20, 170, 38), (60, 130, 30), (130, 90, 26)]
    ctx.rectangle(cx - 160, base - 60, 310, 60)
    ctx.set_source_rgba(*m.rgb(dark))
    ctx.fill()
    for dx, h, w in towers:
        x = cx + dx
        ctx.rectangle(x - w / 2, base - h, w, h)
        ctx.set_source_rgba(*m.rgb(dark))
        ctx.fill()
        ctx.move_to(x - w / 2 - 4, base - h)
        ctx.line_to(x, base - h - w * 1.1)
        ctx.line_to(x + w / 2 + 4, base - h)
        ctx.close_path()
        ctx.set_source_rgba(*m.rgb((70, 30, 40)))
        ctx.fill()
        ctx.move_to(x, base - h - w * 1.1)
        ctx.line_to(x, base - h - w * 1.1 - 18)
        ctx.set_source_rgba(*m.rgb(dark))
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.move_to(x, base - h - w * 1.1 - 18)
        ctx.line_to(x + 14, base - h - w * 1.1 - 14)
        ctx.line_to(x, base - h - w * 1.1 - 10)
        ctx.set_source_rgba(*m.rgb((200, 50, 40)))
        ctx.fill()
        for wy in range(int(base - h + 14), int(base - 10), 22):  # lit windows
            ctx.rectangle(x - 2.5, wy, 5, 8)
            ctx.set_source_rgba(1, 0.8, 0.35, 0.9)
            ctx.fill()
    for k in range(16):  # battlements
        ctx.rectangle(cx - 160 + k * 20, base - 68, 10, 8)
        ctx.set_source_rgba(*m.rgb(dark))
        ctx.fill()


def light_picture() -> m.Picture:
    w, h = 360, 160

    def draw(ctx):
        ctx.save()
        ctx.scale(1, h / w)
        g = m.cairo.RadialGradient(w / 2, w / 2, 4, w / 2, w / 2, w / 2)
        g.add_color_stop_rgba(0, 1, 0.92, 0.6, 0.85)
        g.add_color_stop_rgba(0.5, 1, 0.75, 0.3, 0.35)
        g.add_color_stop_rgba(1, 1, 0.6, 0.2, 0)
        ctx.set_source(g)
        ctx.arc(w / 2, w / 2, w / 2, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    return m.vector_picture(w, h, draw)


def start_button(state: str) -> m.Picture:
    return plate_picture(280, 100, (168, 44, 30), state, mark_swords, radius=30)


def logo_picture() -> m.Picture:
    """The game's emblem: a shield with crossed swords between two wings, over a studded ribbon."""
    w, h = 440, 220

    def draw(ctx):
        cx, cy = w / 2, 92
        for d in (-1, 1):  # wings: feathers fanning out from behind the shield
            for k in range(6):
                ctx.save()
                ctx.translate(cx + d * 40, cy + 10)
                ctx.rotate(d * (0.12 - k * 0.1))
                ctx.scale(1, 0.22)
                ctx.arc(d * (62 + k * 5), 0, 62 + k * 5, 0, 2 * math.pi)
                ctx.restore()
                m.shaded_fill(ctx, m.mix((250, 246, 232), (200, 190, 170), k / 6), cx - 220, 0, cx + 220, 200,
                              dark=0.2)
                m.ink(ctx, (110, 92, 64), 1.4)
        ctx.move_to(cx - 58, cy - 72)
        ctx.line_to(cx + 58, cy - 72)
        ctx.curve_to(cx + 60, cy + 4, cx + 38, cy + 44, cx, cy + 72)
        ctx.curve_to(cx - 38, cy + 44, cx - 60, cy + 4, cx - 58, cy - 72)
        ctx.close_path()
        m.shaded_fill(ctx, (150, 30, 30), cx - 60, cy - 72, cx + 60, cy + 72)
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 2)
        mark_swords(ctx, cx, cy, 104, (235, 238, 245))
        # the ribbon
        ctx.move_to(cx - 190, 168)
        ctx.curve_to(cx - 100, 148, cx + 100, 148, cx + 190, 168)
        ctx.line_to(cx + 180, 204)
        ctx.curve_to(cx + 100, 184, cx - 100, 184, cx - 180, 204)
        ctx.close_path()
        m.shaded_fill(ctx, (40, 60, 140), 0, 150, 0, 205)
        ctx.set_source_rgba(*m.rgb(GOLD))
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        m.ink(ctx, INK, 1.5)
        for k in range(7):
            x = cx - 120 + k * 40
            ctx.arc(x, 173, 5, 0, 2 * math.pi)
            m.shaded_fill(ctx, GOLD, x - 5, 168, x + 5, 178, light=0.6)
            m.ink(ctx, INK, 0.8)
    return m.vector_picture(w, h, draw)


# ---- the battle backgrounds --------------------------------------------------------------------

THEMES = [
    # sky top, sky bottom, far land, ground far, ground near, detail
    ((96, 150, 220), (200, 225, 240), (90, 130, 110), (128, 168, 80), (70, 118, 44), "meadow"),
    ((110, 160, 215), (236, 226, 200), (196, 140, 96), (226, 190, 120), (176, 136, 76), "desert"),
    ((20, 24, 54), (80, 70, 110), (40, 40, 66), (84, 82, 96), (46, 44, 56), "night"),
    ((150, 180, 210), (230, 238, 245), (170, 186, 204), (236, 240, 246), (196, 208, 222), "snow"),
    ((90, 30, 40), (230, 110, 60), (70, 40, 40), (96, 70, 58), (80, 56, 46), "ashes"),
    ((80, 120, 110), (180, 200, 170), (50, 80, 60), (86, 112, 62), (48, 70, 40), "swamp"),
]


def background(n: int) -> tuple[list[bytes], int, int]:
    sky0, sky1, far, ground0, ground1, detail = THEMES[(n - 1) % len(THEMES)]
    rnd = random.Random(100 + n)

    def draw(ctx):
        g = m.cairo.LinearGradient(0, 0, 0, HORIZON)
        g.add_color_stop_rgba(0, *m.rgb(sky0))
        g.add_color_stop_rgba(1, *m.rgb(sky1))
        ctx.rectangle(0, 0, W, HORIZON + 2)
        ctx.set_source(g)
        ctx.fill()
        if detail == "night":
            ctx.arc(W * 0.8, 70, 22, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, 1)
            ctx.fill()
        elif detail in ("meadow", "desert", "snow"):
            g = m.cairo.RadialGradient(W * 0.2, 60, 4, W * 0.2, 60, 70)
            g.add_color_stop_rgba(0, 1, 1, 0.9, 0.9)
            g.add_color_stop_rgba(1, 1, 1, 0.8, 0)
            ctx.set_source(g)
            ctx.paint()
        # the far land: hills, mountains or dunes, cut at the horizon
        ctx.move_to(0, HORIZON + 1)
        x = 0.0
        while x < W:
            step = rnd.uniform(50, 140)
            peak = rnd.uniform(14, 46) if detail not in ("desert", "meadow") else rnd.uniform(8, 26)
            if detail in ("meadow", "desert", "swamp"):
                ctx.curve_to(x + step * 0.3, HORIZON - peak, x + step * 0.7, HORIZON - peak, x + step, HORIZON - 4)
            else:
                ctx.line_to(x + step * 0.5, HORIZON - peak)
                ctx.line_to(x + step, HORIZON - rnd.uniform(2, 10))
            x += step
        ctx.line_to(W, HORIZON + 1)
        ctx.close_path()
        ctx.set_source_rgba(*m.rgb(far))
        ctx.fill()
        if detail in ("meadow", "swamp", "snow"):  # a tree line
            for k in range(60):
                tx = rnd.uniform(0, W)
                th = rnd.uniform(10, 22)
                ctx.move_to(tx - th * 0.35, HORIZON + 1)
                ctx.line_to(tx, HORIZON - th)
                ctx.line_to(tx + th * 0.35, HORIZON + 1)
                ctx.close_path()
                ctx.set_source_rgba(*m.rgb(m.mix(far, (0, 0, 0), 0.35)))
                ctx.fill()
        if detail == "ashes":  # a smoking volcano
            ctx.move_to(W * 0.65, HORIZON)
            ctx.line_to(W * 0.72, HORIZON - 70)
            ctx.line_to(W * 0.76, HORIZON - 72)
            ctx.line_to(W * 0.84, HORIZON)
            ctx.close_path()
            ctx.set_source_rgba(*m.rgb((50, 30, 30)))
            ctx.fill()
            for k in range(5):
                ctx.arc(W * 0.74 + k * 14, HORIZON - 80 - k * 10, 10 + k * 3, 0, 2 * math.pi)
                ctx.set_source_rgba(0.25, 0.2, 0.2, 0.5)
                ctx.fill()
        # the ground: far to near, with a haze at the horizon
        g = m.cairo.LinearGradient(0, HORIZON, 0, H)
        g.add_color_stop_rgba(0, *m.rgb(m.mix(ground0, sky1, 0.35)))
        g.add_color_stop_rgba(0.12, *m.rgb(ground0))
        g.add_color_stop_rgba(1, *m.rgb(ground1))
        ctx.rectangle(0, HORIZON, W, H - HORIZON)
        ctx.set_source(g)
        ctx.fill()
        # soft bands of light and shade across the field
        for k in range(7):
            y = HORIZON + 20 + k * (H - HORIZON) / 7 + rnd.uniform(-10, 10)
            ctx.save()
            ctx.translate(rnd.uniform(0, W), y)
            ctx.scale(rnd.uniform(200, 420), rnd.uniform(10, 24) * (1 + k * 0.2))
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            tone = (255, 255, 255) if k % 2 else (0, 0, 0)
            ctx.set_source_rgba(*m.rgb(tone, 0.06))
            ctx.fill()
        if detail == "swamp":  # puddles
            for k in range(10):
                px_, py_ = rnd.uniform(0, W), rnd.uniform(HORIZON + 30, H - 20)
                s = 0.4 + (py_ - HORIZON) / (H - HORIZON)
                ctx.save()
                ctx.translate(px_, py_)
                ctx.scale(40 * s, 8 * s)
                ctx.arc(0, 0, 1, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(0.3, 0.45, 0.45, 0.6)
                ctx.fill()
        if detail == "ashes":  # glowing cracks
            for k in range(14):
                x0, y0 = rnd.uniform(0, W), rnd.uniform(HORIZON + 20, H)
                ctx.move_to(x0, y0)
                for j in range(4):
                    x0 += rnd.uniform(-30, 30)
                    y0 += rnd.uniform(-6, 6)
                    ctx.line_to(x0, y0)
                ctx.set_source_rgba(1, 0.45, 0.1, 0.7)
                ctx.set_line_width(1.6)
                ctx.stroke()
        # tufts, stones and flowers, larger towards the viewer
        tuft = m.mix(ground1, (0, 0, 0), 0.25)
        for k in range(260):
            y = HORIZON + 8 + (H - HORIZON - 8) * (rnd.random() ** 0.8)
            x = rnd.uniform(0, W)
            s = 0.35 + 1.1 * (y - HORIZON) / (H - HORIZON)
            kind = rnd.random()
            if kind < 0.6 and detail not in ("desert", "snow", "ashes"):
                for d in (-1, 0, 1):
                    ctx.move_to(x + d * 2 * s, y)
                    ctx.line_to(x + d * 4 * s, y - 6 * s)
                ctx.set_source_rgba(*m.rgb(tuft, 0.8))
                ctx.set_line_width(1.1)
                ctx.stroke()
            elif kind < 0.85:
                ctx.save()
                ctx.translate(x, y)
                ctx.scale(3.5 * s, 2 * s)
                ctx.arc(0, 0, 1, 0, 2 * math.pi)
                ctx.restore()
                stone = (150, 145, 135) if detail != "snow" else (150, 160, 176)
                ctx.set_source_rgba(*m.rgb(stone, 0.85))
                ctx.fill()
            elif detail == "meadow":
                ctx.arc(x, y - 2, 1.2 * s, 0, 2 * math.pi)
                ctx.set_source_rgba(*m.rgb(rnd.choice([(250, 240, 120), (250, 250, 250), (230, 120, 160)])))
                ctx.fill()
        # the near edge darkens, framing the data panel
        g = m.cairo.LinearGradient(0, H * 0.8, 0, H)
        g.add_color_stop_rgba(0, 0, 0, 0, 0)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
        ctx.rectangle(0, H * 0.8, W, H * 0.2)
        ctx.set_source(g)
        ctx.fill()

    return m.vector_rows(W, H, draw)


# ---- what this module writes -------------------------------------------------------------------

def loose_pictures() -> dict[str, m.Picture]:
    """Pictures the layouts name by their file under the data folder."""
    out: dict[str, m.Picture] = {"GUI/tishi_bg.png": window_picture(600, 340)}
    names = {"normal": "", "pressed": "_selected", "disabled": "_disabled"}
    for state in STATES:
        suffix = names[state]
        out[f"GUI/btn_confirm{suffix}.png"] = plate_picture(200, 76, (52, 128, 54), state, mark_tick)
        out[f"GUI/btn_cancel{suffix}.png"] = plate_picture(200, 76, (150, 44, 34), state, mark_cross)
        out[f"LoginInputUI/btn_login{suffix}.png"] = plate_picture(200, 76, (52, 96, 160), state, mark_key)
        out[f"LoginInputUI/btn_register{suffix}.png"] = plate_picture(200, 76, (120, 84, 40), state, mark_quill)
        out[f"StartGameUI/btn_start{suffix}.png"] = start_button(state)
        out[f"StartGameUI/btn_login{suffix}.png"] = plate_picture(160, 70, (52, 96, 160), state, mark_person)
        out[f"GUI/btn_home{suffix}.png"] = plate_picture(72, 72, (120, 84, 40), state, mark_home, radius=16)
        out[f"GUI/btn_add{suffix}.png"] = plate_picture(40, 40, (52, 128, 54), state, mark_plus, radius=9)
    for state in ("normal", "pressed"):
        suffix = names[state]
        out[f"StartGameUI/btn_logoff{suffix}.png"] = plate_picture(160, 70, (150, 44, 34), state, mark_logoff)
        out[f"GeneralInputUI/btn_exchange{suffix}.png"] = plate_picture(200, 76, (52, 128, 54), state, mark_gift)
    # Window headings and the input window's hints, by what they are about.
    out["GeneralPopWindowUI/title_recharge.png"] = ribbon_picture(300, 60, mark_gem)
    out["GeneralPopWindowUI/title_buyphysic.png"] = ribbon_picture(300, 60, mark_bolt)
    out["GeneralInputUI/tite_nickname.png"] = ribbon_picture(300, 60, mark_quill)
    out["GeneralInputUI/title_exchange.png"] = ribbon_picture(300, 60, mark_gift)
    out["GeneralInputUI/title_addfriend.png"] = ribbon_picture(300, 60, mark_friend)
    out["GeneralInputUI/description_gamenick.png"] = ribbon_picture(520, 50, mark_quill, (70, 50, 36))
    out["GeneralInputUI/description_exchange.png"] = ribbon_picture(520, 50, mark_gift, (70, 50, 36))
    out["GeneralInputUI/description_friend.png"] = ribbon_picture(520, 50, mark_friend, (70, 50, 36))
    out["GUI/btn_close.png"] = round_close("normal")
    out["GUI/btn_close_selected.png"] = round_close("pressed")
    out["LoginInputUI/input_bg.png"] = input_field()
    out["LoginInputUI/icon_account.png"] = field_icon(mark_person)
    out["LoginInputUI/icon_password.png"] = field_icon(mark_lock)
    out["GUI/top_bar_bg.png"] = top_bar()
    out["GUI/icon_gold.png"] = coin_icon()
    out["GUI/icon_diamond.png"] = diamond_icon()
    out["GUI/icon_physical.png"] = stamina_icon()
    out["StartGameUI/light_start.png"] = light_picture()
    out["StartGameUI/logo.png"] = logo_picture()
    return out


def files() -> dict[str, tuple[str, object]]:
    out: dict[str, tuple[str, object]] = {}
    for name, p in loose_pictures().items():
        out[name] = ("png", (p.rows(), p.w, p.h))
    out["StartGameUI/bg_start.png"] = ("png", start_background())
    for n in range(1, 7):
        out[f"misc/btlbg/b{n}.png"] = ("png", background(n))
    return out
