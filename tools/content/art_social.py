"""Pictures of the arena, line-up, friend, mail, shop, gift and event screens, drawn with the helpers
of make_art.py and packed into the sheet GUI/SocialUI (one frame per name the layouts and screens
read), and their digits into GUI/SocialUI_num.png (ten glyphs of 20 x 28, "0" first).

Words are not drawn: every caption is a text of the language files shown over the pictures, so
the screens read in all three languages.
"""

from __future__ import annotations

import math

import make_art as art
from make_art import GOLD, IVORY, Picture, darker, line, plate, triangle_right

PARCHMENT = (92, 70, 48, 255)
DARK = (40, 32, 26, 255)
RIM = (30, 22, 16, 255)
STEEL = (150, 160, 175, 255)
RED = (170, 45, 35, 255)
GREEN = (60, 140, 60, 255)
BLUE = (50, 90, 160, 255)


def rounded(w: int, h: int, r: float, fill, rim) -> Picture:
    """A plate with corners of a fixed radius, so that it stretches over large windows evenly."""
    p = Picture(w, h)
    p.rect(r, 0, w - r, h, fill)
    p.rect(0, r, w, h - r, fill)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        p.ellipse(cx, cy, r, r, fill)
    p.outline(rim)
    return p


def panel(w: int, h: int, fill=PARCHMENT, rim=GOLD) -> Picture:
    p = rounded(w, h, 10, fill, rim)
    inner = darker(fill, 0.8)
    p.rect(6, 6, w - 6, 8, inner)
    p.rect(6, h - 8, w - 6, h - 6, inner)
    return p


def wide_button(fill, selected: bool) -> Picture:
    base = darker(fill, 0.7) if selected else fill
    p = plate(200, 64, base, GOLD if selected else RIM)
    p.rect(14, 6, 186, 10, darker(base, 1.3) if not selected else base)
    return p


def round_button(fill, mark: str, selected: bool) -> Picture:
    p = Picture(150, 150)
    base = darker(fill, 0.7) if selected else fill
    p.ellipse(75, 75, 75, 75, darker(base, 0.5))
    p.ellipse(75, 75, 68, 68, base)
    if mark == "fight":
        for x0, x1 in ((40, 110), (110, 40)):
            line(p, x0, 40, x1, 110, 9, IVORY)
            line(p, x0 + (12 if x0 < x1 else -12), 92, x0 + (32 if x0 < x1 else -32), 112, 7, GOLD)
    else:  # match: a magnifying glass over the crowd
        art.ring(p, 66, 66, 26, 8, IVORY)
        line(p, 86, 86, 112, 112, 12, IVORY)
    p.outline(darker(base, 0.35))
    return p


def small_icon_button(kind: str, selected: bool) -> Picture:
    fills = {"fight": RED, "message": BLUE, "delete": (110, 60, 50, 255), "agree": GREEN,
             "refuse": RED, "add": GREEN}
    base = fills[kind]
    if selected:
        base = darker(base, 0.7)
    p = plate(72, 56, base, GOLD if selected else RIM)
    if kind == "fight":  # two crossed swords with golden guards
        line(p, 20, 12, 48, 40, 4, IVORY)
        line(p, 52, 12, 24, 40, 4, IVORY)
        line(p, 38, 36, 48, 46, 4, GOLD)
        line(p, 34, 36, 24, 46, 4, GOLD)
        line(p, 42, 42, 28, 42, 3, GOLD)
    elif kind == "message":
        p.rect(18, 16, 54, 40, IVORY)
        line(p, 18, 16, 36, 30, 3, darker(base, 0.6))
        line(p, 54, 16, 36, 30, 3, darker(base, 0.6))
    elif kind in ("delete", "refuse"):
        line(p, 24, 16, 48, 40, 6, IVORY)
        line(p, 48, 16, 24, 40, 6, IVORY)
    elif kind == "agree":
        line(p, 20, 28, 32, 40, 6, IVORY)
        line(p, 32, 40, 54, 16, 6, IVORY)
    else:  # add: a plus
        p.rect(32, 12, 40, 44, IVORY)
        p.rect(20, 24, 52, 32, IVORY)
    return p


def figure(light: bool, mirrored: bool) -> Picture:
    """A commander's silhouette: helmet, shoulders and a banner pole."""
    p = Picture(220, 300)
    body = (200, 170, 110, 255) if light else (55, 50, 60, 255)
    trim = GOLD if light else (90, 85, 95, 255)
    p.ellipse(110, 70, 38, 42, body)
    p.rect(80, 30, 140, 50, trim)
    p.ellipse(110, 200, 80, 100, body)
    p.rect(30, 130, 190, 160, trim)
    x = 190 if not mirrored else 30
    p.rect(x - 4, 20, x + 4, 290, (110, 75, 40, 255))
    flag = (170, 40, 30, 255) if light else (80, 40, 40, 255)
    if mirrored:
        p.rect(x + 4, 24, x + 60, 70, flag)
    else:
        p.rect(x - 60, 24, x - 4, 70, flag)
    p.outline(RIM)
    return p


def frame(w: int, h: int, colour) -> Picture:
    p = Picture(w, h)
    p.rect(0, 0, w, 8, colour)
    p.rect(0, h - 8, w, h, colour)
    p.rect(0, 0, 8, h, colour)
    p.rect(w - 8, 0, w, h, colour)
    for cx, cy in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        p.ellipse(cx, cy, 12, 12, colour)
    p.outline(RIM)
    return p


def question_mark(p: Picture, cx: float, cy: float, c) -> None:
    art.ring(p, cx, cy - 30, 26, 10, c)
    p.rect(cx - 30, cy - 30, cx, cy + 2, (0, 0, 0, 0))
    p.rect(cx - 5, cy - 6, cx + 5, cy + 20, c)
    p.ellipse(cx, cy + 36, 7, 7, c)


def glow(size: int) -> Picture:
    p = Picture(size, size)
    r0 = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - r0, y + 0.5 - r0) / r0
            if d < 1:
                p.put(x, y, (255, 220, 120, int(200 * (1 - d) ** 1.5)))
    return p


def badge(w: int, h: int) -> Picture:
    p = Picture(w, h)
    art.polygon(p, [(w / 2, 0), (w, h * 0.3), (w * 0.85, h), (w * 0.15, h), (0, h * 0.3)], (150, 30, 30, 255))
    p.outline(GOLD)
    return p


def bar(w: int, h: int, colour) -> Picture:
    p = plate(w, h, colour, RIM)
    p.rect(6, 3, w - 6, 6, darker(colour, 1.4) if colour[0] < 180 else colour)
    return p


def digit_plate(n: int, selected: bool) -> Picture:
    base = (150, 110, 40, 245) if selected else (70, 60, 50, 235)
    p = plate(110, 110, base, GOLD if selected else RIM)
    seven_segment(p, n, 35, 20, 40, 70, IVORY)
    return p


SEGMENTS = art.SEGMENTS


def seven_segment(p: Picture, n: int, x: float, y: float, w: float, h: float, c) -> None:
    t = max(2.0, w / 6)
    half = h / 2
    places = {"a": (x + t, y, x + w - t, y + t), "b": (x + w - t, y + t / 2, x + w, y + half),
              "c": (x + w - t, y + half, x + w, y + h - t / 2), "d": (x + t, y + h - t, x + w - t, y + h),
              "e": (x, y + half, x + t, y + h - t / 2), "f": (x, y + t / 2, x + t, y + half),
              "g": (x + t, y + half - t / 2, x + w - t, y + half + t / 2)}
    for s in SEGMENTS[n]:
        p.rect(*places[s], c)


def digit_atlas() -> Picture:
    w, h = 20, 28
    p = Picture(w * 10, h)
    gold = (255, 215, 90, 255)
    for n in range(10):
        if n == 1:  # a one with its flag and foot, so that it never reads as a bar
            p.rect(w + 9, 2, w + 13, 26, gold)
            line(p, w + 5, 7, w + 10, 3, 3, gold)
            p.rect(w + 5, 23, w + 17, 26, gold)
        else:
            seven_segment(p, n, n * w + 3, 2, 14, 24, gold)
    return p


def tab(selected: bool) -> Picture:
    base = (150, 110, 40, 245) if selected else (70, 60, 50, 235)
    p = plate(220, 70, base, GOLD if selected else RIM)
    if selected:
        p.rect(20, 60, 200, 66, GOLD)
    return p


def coin(size: int) -> Picture:
    p = Picture(size, size)
    p.ellipse(size / 2, size / 2, size / 2, size / 2, darker(GOLD, 0.7))
    p.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, GOLD)
    p.rect(size / 2 - 2, size * 0.25, size / 2 + 2, size * 0.75, darker(GOLD, 0.7))
    return p


def diamond(size: int, hue: int = 0) -> Picture:
    p = Picture(size, size)
    c = art.hue_colour(hue, 0.55, 0.95, salt=5) if hue else (120, 210, 250, 255)
    art.polygon(p, [(size * 0.2, size * 0.35), (size * 0.35, size * 0.15), (size * 0.65, size * 0.15),
                    (size * 0.8, size * 0.35), (size * 0.5, size * 0.9)], c)
    line(p, size * 0.2, size * 0.35, size * 0.8, size * 0.35, 2, darker(c, 0.6))
    p.outline(darker(c, 0.4))
    return p


def pack_frame(gold: bool, row: int) -> Picture:
    fill = (110, 80, 30, 240) if gold else (40, 70, 110, 240)
    fill = darker(fill, 1.0 - 0.08 * ((row - 1) % 4))
    p = panel(440, 200, fill, GOLD if gold else (140, 200, 240, 255))
    # The chest of cards.
    p.rect(30, 50, 130, 150, darker(fill, 0.6))
    p.rect(36, 56, 124, 144, (230, 220, 190, 255))
    for k, colour in enumerate(((250, 250, 250), (9, 205, 7), (4, 204, 254), (135, 16, 247))):
        p.rect(44 + k * 18, 70 + k * 8, 60 + k * 18, 130, colour + (255,))
    return p


def gem_sparkle(size: int) -> Picture:
    p = Picture(size, size)
    c = (255, 240, 180, 230)
    line(p, size / 2, 2, size / 2, size - 2, 4, c)
    line(p, 2, size / 2, size - 2, size / 2, 4, c)
    p.ellipse(size / 2, size / 2, size / 5, size / 5, (255, 255, 255, 255))
    return p


def gift_box(gold: bool) -> Picture:
    p = Picture(90, 90)
    body = GOLD if gold else (170, 50, 60, 255)
    p.rect(12, 36, 78, 84, body)
    p.rect(6, 26, 84, 40, darker(body, 0.8))
    p.rect(40, 26, 50, 84, IVORY)
    p.ellipse(34, 20, 10, 8, IVORY)
    p.ellipse(56, 20, 10, 8, IVORY)
    p.outline(RIM)
    return p


def active_button(selected: bool) -> Picture:
    base = (150, 110, 40, 245) if selected else (70, 60, 50, 235)
    p = plate(260, 80, base, GOLD if selected else RIM)
    triangle_right(p, 226, 28, 244, 52, IVORY if selected else (160, 150, 140, 255))
    return p


def frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    f["SocialUI/panel.png"] = panel(400, 240)
    f["SocialUI/panel_dark.png"] = panel(400, 240, DARK, (120, 100, 70, 255))
    f["SocialUI/line_bg.png"] = panel(320, 100, (70, 55, 40, 255), (130, 100, 60, 255))
    f["SocialUI/icon_gold.png"] = coin(36)
    f["SocialUI/icon_diamond.png"] = diamond(36)
    for name, fill in (("btn_blue", BLUE), ("btn_red", RED), ("btn_green", GREEN)):
        f[f"SocialUI/{name}.png"] = wide_button(fill, False)
        f[f"SocialUI/{name}_selected.png"] = wide_button(fill, True)
    for kind in ("fight", "message", "delete", "agree", "refuse", "add"):
        f[f"SocialUI/btn_{kind}.png"] = small_icon_button(kind, False)
        f[f"SocialUI/btn_{kind}_selected.png"] = small_icon_button(kind, True)

    f["CompetitiveUI/btn_match.png"] = round_button(BLUE, "match", False)
    f["CompetitiveUI/btn_match_selected.png"] = round_button(BLUE, "match", True)
    f["CompetitiveUI/btn_fight.png"] = round_button(RED, "fight", False)
    f["CompetitiveUI/btn_fight_selected.png"] = round_button(RED, "fight", True)
    f["CompetitiveUI/leftp.png"] = figure(True, False)
    f["CompetitiveUI/rightp.png"] = figure(False, True)
    f["CompetitiveUI/rightp_light.png"] = figure(True, True)
    mark = frame(240, 320, (90, 85, 95, 255))
    question_mark(mark, 120, 150, (150, 145, 160, 255))
    f["CompetitiveUI/frame_mark.png"] = mark
    f["CompetitiveUI/frame_lv.png"] = frame(240, 320, GOLD)
    f["CompetitiveUI/light.png"] = glow(200)
    f["CompetitiveUI/small_lv.png"] = badge(64, 64)
    f["CompetitiveUI/bar_bg.png"] = bar(220, 28, (40, 30, 25, 255))
    f["CompetitiveUI/bar_left.png"] = bar(220, 28, (60, 170, 70, 255))
    f["CompetitiveUI/bar_right.png"] = bar(220, 28, (200, 60, 50, 255))

    for n in range(1, 6):
        f[f"LineupUI/btn_{n}.png"] = digit_plate(n, False)
        f[f"LineupUI/btn_{n}_selected.png"] = digit_plate(n, True)

    for name in ("myfriend", "apply"):
        f[f"FriendUI/btn_{name}.png"] = tab(False)
        f[f"FriendUI/btn_{name}_selected.png"] = tab(True)

    for row in range(1, 5):
        f[f"ShopUI/frame_gold_{row}.png"] = pack_frame(True, row)
        f[f"ShopUI/frame_diamond_{row}.png"] = pack_frame(False, row)
    for n in range(1, 7):
        f[f"RechargeUI/sprite_diamond_{n}.png"] = diamond(80, 0 if n == 1 else n * 40)
    for k, colour in enumerate(((250, 250, 250), (9, 205, 7), (4, 204, 254), (135, 16, 247))):
        card = plate(22, 30, colour + (255,), RIM)
        card.rect(5, 5, 17, 9, darker(colour + (255,), 0.7))
        f[f"SocialUI/card_{k}.png"] = card
    f["GiftUI/gift_gold.png"] = gift_box(True)
    f["GiftUI/gift_goods.png"] = gift_box(False)
    f["GiftUI/get_light.png"] = gem_sparkle(60)
    f["ActiveUI/btn_active.png"] = active_button(False)
    f["ActiveUI/btn_active_selected.png"] = active_button(True)
    return f


def mark_button(fill, mark: str, state: str) -> Picture:
    """The message window's buttons: a check to confirm, a cross to cancel, words nowhere."""
    base = {"normal": fill, "selected": darker(fill, 0.7), "disabled": (110, 110, 110, 255)}[state]
    p = rounded(200, 76, 14, base, GOLD if state == "selected" else RIM)
    p.rect(16, 6, 184, 11, darker(base, 1.25) if base[0] < 200 else base)
    if mark == "confirm":
        line(p, 76, 40, 94, 56, 9, IVORY)
        line(p, 94, 56, 126, 22, 9, IVORY)
    else:
        line(p, 80, 20, 120, 56, 9, IVORY)
        line(p, 120, 20, 80, 56, 9, IVORY)
    return p


def home_button(selected: bool) -> Picture:
    base = (150, 110, 40, 255) if selected else (90, 70, 50, 255)
    p = Picture(72, 72)
    p.ellipse(36, 36, 36, 36, GOLD)
    p.ellipse(36, 36, 32, 32, base)
    art.polygon(p, [(36, 14), (58, 34), (14, 34)], IVORY)  # the roof
    p.rect(20, 34, 52, 56, IVORY)
    p.rect(32, 42, 40, 56, base)  # the door
    return p


def stamina_icon() -> Picture:
    p = Picture(40, 40)
    art.polygon(p, [(24, 2), (8, 22), (19, 22), (14, 38), (32, 16), (21, 16)], (250, 220, 60, 255))
    p.outline((120, 90, 20, 255))
    return p


def plus_button() -> Picture:
    p = Picture(40, 40)
    p.ellipse(20, 20, 19, 19, GREEN)
    p.rect(17, 9, 23, 31, IVORY)
    p.rect(9, 17, 31, 23, IVORY)
    p.outline(RIM)
    return p


def top_bar() -> Picture:
    w, h = 1136, 80
    p = Picture(w, h, (44, 34, 26, 240))
    p.rect(0, h - 4, w, h, GOLD)
    for x0 in (440, 670, 900):  # the plates behind stamina, gold and diamonds
        plate_ = rounded(200, 44, 12, (30, 24, 18, 255), (120, 95, 60, 255))
        for y in range(plate_.h):
            p.px[18 + y][4 * x0:4 * (x0 + plate_.w)] = plate_.px[y]
    return p


def person(p: Picture, cx: float, cy: float, scale: float, c) -> None:
    p.ellipse(cx, cy - 10 * scale, 7 * scale, 7 * scale, c)
    p.ellipse(cx, cy + 8 * scale, 11 * scale, 9 * scale, c)


def invitation_title() -> Picture:
    """Two figures and a plus: the invitation window's title, without words."""
    p = rounded(300, 60, 12, (150, 110, 40, 255), GOLD)
    person(p, 120, 32, 1.3, IVORY)
    person(p, 180, 32, 1.3, IVORY)
    p.rect(146, 20, 154, 44, GREEN)
    p.rect(138, 28, 162, 36, GREEN)
    return p


def invitation_description() -> Picture:
    """A figure beside a name plate: type the name of the player to invite."""
    p = Picture(520, 50)
    person(p, 150, 26, 1.2, (230, 215, 180, 255))
    plate_ = rounded(200, 30, 8, (30, 24, 18, 255), GOLD)
    for y in range(plate_.h):
        p.px[10 + y][4 * 180:4 * 380] = plate_.px[y]
    for k in range(4):
        p.rect(196 + 36 * k, 20, 222 + 36 * k, 26, (230, 215, 180, 255))
    return p


def common_window_pictures() -> dict[str, Picture]:
    """The pictures of the shared windows every screen shows its messages and its top bar with
    (the message window, the input window, the top bar), which no other module draws: without
    them a refusal on these screens would float on nothing."""
    f: dict[str, Picture] = {"GUI/tishi_bg.png": rounded(600, 340, 18, PARCHMENT, GOLD)}
    for mark, fill in (("confirm", GREEN), ("cancel", RED)):
        f[f"GUI/btn_{mark}.png"] = mark_button(fill, mark, "normal")
        f[f"GUI/btn_{mark}_selected.png"] = mark_button(fill, mark, "selected")
        f[f"GUI/btn_{mark}_disabled.png"] = mark_button(fill, mark, "disabled")
    f["GUI/btn_close.png"] = small_icon_button("delete", False)
    f["GUI/btn_close_selected.png"] = small_icon_button("delete", True)
    f["GUI/btn_home.png"] = home_button(False)
    f["GUI/btn_home_selected.png"] = home_button(True)
    f["GUI/icon_gold.png"] = coin(40)
    f["GUI/icon_diamond.png"] = diamond(40)
    f["GUI/icon_physical.png"] = stamina_icon()
    f["GUI/btn_add.png"] = plus_button()
    f["GUI/top_bar_bg.png"] = top_bar()
    f["GeneralInputUI/title_addfriend.png"] = invitation_title()
    f["GeneralInputUI/description_friend.png"] = invitation_description()
    return f


def add_outputs(files: dict, add_sheet) -> None:
    """Adds the sheet, the digit picture and the shared windows' pictures to make_art's outputs."""
    add_sheet("GUI", "SocialUI", frames())
    digits = digit_atlas()
    files["GUI/SocialUI_num.png"] = ("png", (digits.rows(), digits.w, digits.h))
    for name, picture in common_window_pictures().items():
        if name not in files:  # a module that draws them itself comes first
            files[name] = ("png", (picture.rows(), picture.w, picture.h))
