"""The pictures of the army screens: the army editor (GUI/ArmyAdjustUI), the unit editor and the
equipment lists (GUI/CreateSoldierUI), the confirmation of a new unit type (GUI/CreateComfirmUI),
the drop-down chooser (GUI/Frame_SelectUI), the equipment screen (GUI/EquipmentShowUI) and the
digits of their number labels (GUI/GUI/labelatlasimg.png, ten glyphs of 24 x 32, "0" first).

Called by make_art.py, whose drawing helpers it uses; nothing here carries words, so every picture
serves the three languages: buttons show marks (a plus, a circling arrow, a tick), the filter
entries show the kind of piece or a gem in the rarity colour, the army entries the army's number.
Large panels are drawn at half size and stretched by their layouts.
"""

from __future__ import annotations

import math

import make_art as art
from make_art import GOLD, IVORY, Picture, darker, line, plate, polygon, triangle_right

DARK = (28, 24, 20, 255)
PANEL = (52, 46, 40, 255)
PANEL_RIM = (150, 120, 70, 255)
WOOD = (120, 84, 48, 255)

# Rarity colours of the equipment names, common to ruin.
RARITY = [(255, 255, 255), (9, 205, 7), (4, 204, 254), (135, 16, 247), (255, 153, 0)]

# Seven-segment places in a 24 x 32 glyph.
SEGMENT_PLACES = {"a": (5, 2, 19, 6), "b": (17, 4, 21, 16), "c": (17, 16, 21, 28), "d": (5, 26, 19, 30),
                  "e": (3, 16, 7, 28), "f": (3, 4, 7, 16), "g": (5, 14, 19, 18)}


def digits_24x32() -> Picture:
    p = Picture(240, 32)
    for n, segments in enumerate(art.SEGMENTS):
        for s in segments:
            x0, y0, x1, y1 = SEGMENT_PLACES[s]
            p.rect(n * 24 + x0, y0, n * 24 + x1, y1, IVORY)
    p.outline(DARK)
    return p


def digit_into(p: Picture, n: int, x: int, y: int, scale: float, c) -> None:
    """Draws one seven-segment digit into a picture (for the army numbers)."""
    for s in art.SEGMENTS[n]:
        x0, y0, x1, y1 = SEGMENT_PLACES[s]
        p.rect(x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale, c)


def button(w: int, h: int, fill, selected: bool = False, disabled: bool = False) -> Picture:
    if disabled:
        fill = (90, 90, 90, 255)
    elif selected:
        fill = darker(fill, 0.75)
    return plate(w, h, fill, GOLD if selected else DARK)


def chevrons(p: Picture, count: int, cx: float, cy: float, size: float, c) -> None:
    left = cx - size * 0.55 * count
    for k in range(count):
        triangle_right(p, left + k * size * 1.1, cy - size / 2, left + k * size * 1.1 + size, cy + size / 2, c)


def speed_button(kind: str) -> Picture:
    colours = {"standby": (60, 90, 150, 255), "amble": (60, 130, 70, 255), "assault": (170, 60, 45, 255)}
    p = button(96, 30, colours[kind])
    if kind == "standby":  # a planted banner: the squad holds its ground
        p.rect(44, 5, 47, 26, IVORY)
        p.rect(47, 6, 60, 14, GOLD)
    else:
        chevrons(p, 1 if kind == "amble" else 2, 48, 15, 14, IVORY)
    return p


def squad_background() -> Picture:
    # 3 x 6 cells of 59.26 points, drawn as 178 x 356 pixels.
    p = Picture(178, 356, (40, 48, 40, 200))
    for k in range(4):
        x = min(177, round(k * 59.26))
        p.rect(x - 1, 0, x + 1, 356, (110, 120, 90, 255))
    for k in range(7):
        y = min(355, round(k * 59.26))
        p.rect(0, y - 1, 178, y + 1, (110, 120, 90, 255))
    return p


def icon_plus(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.rect(cx - r, cy - r / 4, cx + r, cy + r / 4, c)
    p.rect(cx - r / 4, cy - r, cx + r / 4, cy + r, c)


def icon_minus(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.rect(cx - r, cy - r / 4, cx + r, cy + r / 4, c)


def icon_tick(p: Picture, cx: float, cy: float, r: float, c) -> None:
    line(p, cx - r, cy, cx - r / 3, cy + r * 0.7, r / 3, c)
    line(p, cx - r / 3, cy + r * 0.7, cx + r, cy - r * 0.7, r / 3, c)


def icon_cross(p: Picture, cx: float, cy: float, r: float, c) -> None:
    line(p, cx - r, cy - r, cx + r, cy + r, r / 3, c)
    line(p, cx - r, cy + r, cx + r, cy - r, r / 3, c)


def icon_circle_arrow(p: Picture, cx: float, cy: float, r: float, c) -> None:
    art.ring(p, cx, cy, r, r / 3, c)
    p.rect(cx, cy - r - r / 3, cx + r, cy - r / 3, art.CLEAR)  # a gap where the arrow head sits
    triangle_right(p, cx, cy - r - r / 2, cx + r * 0.8, cy - r / 6, c)


def helmet(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.ellipse(cx, cy, r, r, c)
    p.rect(cx - r, cy, cx + r, cy + r * 0.6, c)
    p.rect(cx - r / 6, cy - r * 0.2, cx + r / 6, cy + r * 0.9, DARK)


def sword(p: Picture, cx: float, cy: float, r: float, c) -> None:
    line(p, cx - r * 0.7, cy + r * 0.7, cx + r * 0.7, cy - r * 0.7, r / 4, c)
    line(p, cx - r * 0.75, cy + r * 0.2, cx - r * 0.2, cy + r * 0.75, r / 5, GOLD)


def shield(p: Picture, cx: float, cy: float, r: float, c) -> None:
    polygon(p, [(cx - r, cy - r * 0.8), (cx + r, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.3), (cx, cy + r),
                (cx - r * 0.8, cy + r * 0.3)], c)
    p.rect(cx - r / 8, cy - r * 0.7, cx + r / 8, cy + r * 0.8, darker(c, 0.6))


def armour(p: Picture, cx: float, cy: float, r: float, c) -> None:
    polygon(p, [(cx - r, cy - r * 0.7), (cx - r * 0.35, cy - r * 0.9), (cx, cy - r * 0.5), (cx + r * 0.35, cy - r * 0.9),
                (cx + r, cy - r * 0.7), (cx + r * 0.7, cy + r * 0.9), (cx - r * 0.7, cy + r * 0.9)], c)


def horse(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.ellipse(cx - r * 0.1, cy + r * 0.1, r * 0.8, r * 0.45, c)
    line(p, cx + r * 0.5, cy, cx + r * 0.85, cy - r * 0.7, r * 0.3, c)
    for dx in (-0.6, -0.3, 0.2, 0.5):
        p.rect(cx + dx * r, cy + r * 0.3, cx + dx * r + r * 0.15, cy + r, c)


def creature(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.ellipse(cx, cy - r * 0.5, r * 0.4, r * 0.4, c)
    p.ellipse(cx, cy + r * 0.5, r * 0.7, r * 0.55, c)


def gem(p: Picture, cx: float, cy: float, r: float, c) -> None:
    polygon(p, [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], c)
    polygon(p, [(cx, cy - r * 0.5), (cx + r * 0.4, cy), (cx, cy + r * 0.2), (cx - r * 0.4, cy)],
            tuple(min(255, v + 70) for v in c[:3]) + (255,))


def four_dots(p: Picture, cx: float, cy: float, r: float, c) -> None:
    for dx in (-1, 1):
        for dy in (-1, 1):
            p.ellipse(cx + dx * r * 0.5, cy + dy * r * 0.5, r * 0.35, r * 0.35, c)


def entry(mark, colour=IVORY, plate_colour=(70, 60, 50, 255)) -> Picture:
    p = plate(140, 40, plate_colour, DARK)
    mark(p, 70, 20, 14, colour)
    return p


def army_entry(n: int) -> Picture:
    p = plate(140, 40, (90, 40, 35, 255) if n == 6 else (50, 70, 110, 255), DARK)
    # A banner and the army's number; the arena army carries crossed swords instead of a number.
    p.rect(30, 6, 33, 34, IVORY)
    polygon(p, [(33, 7), (56, 12), (33, 18)], GOLD)
    if n == 6:
        line(p, 76, 8, 104, 32, 4, IVORY)
        line(p, 104, 8, 76, 32, 4, IVORY)
    else:
        digit_into(p, n, 78, 4, 1.0, IVORY)
    return p


def equipment_frame(state: int) -> Picture:
    fill = [(70, 62, 54, 255), (150, 115, 50, 255), (55, 55, 55, 255)][state]
    p = plate(84, 104, fill, GOLD if state == 1 else DARK)
    p.rect(12, 36, 72, 88, darker(fill, 0.7))  # the icon's well
    return p


def lock(w: int, h: int) -> Picture:
    p = plate(w, h, (60, 60, 64, 255), DARK)
    cx = w / 2
    art.ring(p, cx, h * 0.42, w * 0.18, w * 0.06, (200, 200, 205, 255))
    p.rect(cx - w * 0.26, h * 0.45, cx + w * 0.26, h * 0.82, (200, 180, 90, 255))
    p.rect(cx - w * 0.04, h * 0.55, cx + w * 0.04, h * 0.72, DARK)
    return p


def icon_button(mark, fill, selected=False, disabled=False, w=64, h=56) -> Picture:
    p = button(w, h, fill, selected, disabled)
    mark(p, w / 2, h / 2, min(w, h) * 0.3, IVORY)
    return p


def buttons(frames: dict, folder: str, name: str, mark, fill, w=64, h=56, disabled=False) -> None:
    frames[f"{folder}/{name}.png"] = icon_button(mark, fill, False, False, w, h)
    frames[f"{folder}/{name}_selected.png"] = icon_button(mark, fill, True, False, w, h)
    if disabled:
        frames[f"{folder}/{name}_disabled.png"] = icon_button(mark, fill, False, True, w, h)


def unload_mark(p: Picture, cx: float, cy: float, r: float, c) -> None:
    # An arrow onto the figure: the chosen piece is put on.
    line(p, cx - r, cy, cx + r * 0.3, cy, r / 3, c)
    triangle_right(p, cx + r * 0.1, cy - r * 0.6, cx + r, cy + r * 0.6, c)


def unload_all_mark(p: Picture, cx: float, cy: float, r: float, c) -> None:
    # Everything off: a figure's outline with a cross.
    creature(p, cx - r * 0.3, cy, r * 0.8, c)
    icon_cross(p, cx + r * 0.5, cy + r * 0.4, r * 0.45, (230, 80, 60, 255))


def trash_mark(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.rect(cx - r * 0.6, cy - r * 0.4, cx + r * 0.6, cy + r, c)
    p.rect(cx - r * 0.8, cy - r * 0.7, cx + r * 0.8, cy - r * 0.5, c)
    p.rect(cx - r * 0.2, cy - r * 0.9, cx + r * 0.2, cy - r * 0.7, c)
    for dx in (-0.3, 0, 0.3):
        p.rect(cx + dx * r - 1, cy - r * 0.2, cx + dx * r + 1, cy + r * 0.8, DARK)


def swap_mark(p: Picture, cx: float, cy: float, r: float, c) -> None:
    line(p, cx - r, cy - r * 0.35, cx + r * 0.4, cy - r * 0.35, r / 4, c)
    triangle_right(p, cx + r * 0.2, cy - r * 0.75, cx + r, cy + r * 0.05, c)
    line(p, cx - r * 0.4, cy + r * 0.45, cx + r, cy + r * 0.45, r / 4, c)
    polygon(p, [(cx - r, cy + r * 0.45), (cx - r * 0.2, cy + r * 0.05), (cx - r * 0.2, cy + r * 0.85)], c)


def flame_mark(p: Picture, cx: float, cy: float, r: float, c) -> None:
    p.ellipse(cx, cy + r * 0.3, r * 0.6, r * 0.6, (240, 130, 30, 255))
    polygon(p, [(cx - r * 0.6, cy + r * 0.3), (cx, cy - r), (cx + r * 0.6, cy + r * 0.3)], (240, 130, 30, 255))
    p.ellipse(cx, cy + r * 0.45, r * 0.3, r * 0.35, (255, 230, 120, 255))


def arrow_button(left: bool, selected: bool) -> Picture:
    p = button(44, 44, (70, 60, 50, 255), selected)
    if left:
        polygon(p, [(30, 10), (12, 22), (30, 34)], IVORY)
    else:
        triangle_right(p, 14, 10, 32, 34, IVORY)
    return p


def rounded(w: int, h: int, fill, rim, r: float = 6) -> Picture:
    """A plate with small corners, for panels far larger than a button."""
    p = Picture(w, h)
    p.rect(r, 0, w - r, h, fill)
    p.rect(0, r, w, h - r, fill)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    p.put(x, y, fill)
    p.outline(rim)
    return p


def panel(w: int, h: int, fill=PANEL, rim=PANEL_RIM) -> Picture:
    return rounded(w, h, fill, rim)


def title_mark(mark, colour) -> Picture:
    p = Picture(30, 30)
    mark(p, 15, 15, 12, colour)
    p.outline(DARK)
    return p


def army_adjust_frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    for kind in ("standby", "amble", "assault"):
        f[f"ArmyAdjustUI/btn_{kind}.png"] = speed_button(kind)
    badge = plate(34, 26, (30, 26, 22, 230), GOLD)
    f["ArmyAdjustUI/frame_topnum.png"] = badge
    f["ArmyAdjustUI/frame_list.png"] = panel(311, 52, (34, 30, 26, 230))
    f["ArmyAdjustUI/squad_bg.png"] = squad_background()
    f["ArmyAdjustUI/squad_tag.png"] = plate(44, 28, (60, 50, 40, 255), GOLD)
    f["ArmyAdjustUI/frame_points.png"] = rounded(130, 84, (40, 34, 28, 235), GOLD)

    def create_mark(p, cx, cy, r, c):
        helmet(p, cx - r * 0.25, cy + r * 0.1, r * 0.7, (190, 190, 200, 255))
        icon_plus(p, cx + r * 0.6, cy - r * 0.55, r * 0.45, (120, 230, 120, 255))

    def queue_mark(p, cx, cy, r, c):  # the army's picture lies on top of the button
        pass

    buttons(f, "ArmyAdjustUI", "btn_create", create_mark, (60, 100, 70, 255), 96, 84)
    buttons(f, "ArmyAdjustUI", "btn_queue", queue_mark, (60, 70, 110, 255), 96, 84)
    buttons(f, "ArmyAdjustUI", "btn_reset", icon_circle_arrow, (130, 70, 50, 255), 96, 84)
    return f


def create_soldier_frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    kinds = [four_dots, creature, sword, shield, armour, horse]
    for i, mark in enumerate(kinds):
        f[f"CreateSoldierUI/R/selectbtn_{i + 1}.png"] = entry(mark)
    # Rarity entries: 11 legendary, 12 ruin, 13 rare, 14 uncommon, 15 common.
    for number, rarity in ((15, 0), (14, 1), (13, 2), (11, 3), (12, 4)):
        f[f"CreateSoldierUI/R/selectbtn_{number}.png"] = entry(gem, RARITY[rarity] + (255,))
    for n in range(1, 7):
        f[f"CreateSoldierUI/R/selectbtn_2{n}.png"] = army_entry(n)
    f["CreateSoldierUI/R/frame_equipment.png"] = equipment_frame(0)
    f["CreateSoldierUI/R/frame_equipment_1.png"] = equipment_frame(1)
    f["CreateSoldierUI/R/frame_equipment_2.png"] = equipment_frame(2)
    f["CreateSoldierUI/R/frame_slot.png"] = rounded(64, 64, (40, 36, 32, 255), GOLD)
    f["CreateSoldierUI/R/frame_figure.png"] = rounded(90, 100, (46, 56, 46, 255), GOLD)
    f["CreateSoldierUI/R/frame_list.png"] = panel(314, 165, (30, 27, 24, 255))
    f["CreateSoldierUI/R/bg_left.png"] = panel(240, 310)
    f["CreateSoldierUI/R/bg_right.png"] = panel(313, 310)
    f["CreateSoldierUI/R/btn_select.png"] = plate(150, 44, (40, 34, 28, 255), GOLD)
    f["CreateSoldierUI/R/title_attack.png"] = title_mark(sword, (220, 220, 230, 255))
    f["CreateSoldierUI/R/title_defense.png"] = title_mark(shield, (90, 140, 210, 255))
    f["CreateSoldierUI/R/icon_left.png"] = title_mark(gem, GOLD)
    buttons(f, "CreateSoldierUI/R", "btn_save", icon_tick, (60, 120, 60, 255))
    buttons(f, "CreateSoldierUI/R", "btn_delete", trash_mark, (140, 50, 40, 255), disabled=True)
    buttons(f, "CreateSoldierUI/R", "btn_unload", unload_mark, (70, 90, 130, 255))
    buttons(f, "CreateSoldierUI/R", "btn_unloadall", unload_all_mark, (90, 80, 60, 255))
    buttons(f, "CreateSoldierUI/R", "btn_close", icon_cross, (110, 50, 45, 255), 56, 52)
    return f


def create_comfirm_frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    f["CreateComfirmUI/lock.png"] = lock(56, 56)
    f["CreateComfirmUI/lock_equipmentshow.png"] = lock(48, 48)
    f["CreateComfirmUI/bg_comfirm.png"] = panel(260, 250)
    f["CreateComfirmUI/frame_num.png"] = plate(120, 50, (30, 26, 22, 255), GOLD)
    buttons(f, "CreateComfirmUI", "btn_plus", icon_plus, (60, 110, 60, 255), 56, 56)
    buttons(f, "CreateComfirmUI", "btn_minus", icon_minus, (120, 60, 50, 255), 56, 56)
    buttons(f, "CreateComfirmUI", "btn_finish", icon_tick, (60, 120, 60, 255), 120, 52)
    buttons(f, "CreateComfirmUI", "btn_cancel", icon_cross, (120, 55, 45, 255), 120, 52)
    return f


def frame_select_frames() -> dict[str, Picture]:
    light = Picture(150, 46)
    light.rect(0, 0, 150, 46, (255, 210, 90, 110))
    light.outline(GOLD)
    return {"Frame_SelectUI/frame_select.png": panel(80, 150, (30, 26, 22, 240)),
            "Frame_SelectUI/select_light.png": light}


def equipment_show_frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    f["EquipmentShowUI/bg_detail.png"] = panel(220, 240)
    f["EquipmentShowUI/bg_list.png"] = panel(330, 240)
    f["EquipmentShowUI/frame_pic.png"] = plate(60, 60, (40, 36, 32, 255), GOLD)
    bar = plate(300, 20, (30, 30, 30, 255), DARK)
    f["EquipmentShowUI/slider_bar.png"] = bar
    f["EquipmentShowUI/slider_progress.png"] = plate(300, 20, (200, 150, 50, 255), DARK)
    ball = Picture(28, 28)
    ball.ellipse(14, 14, 13, 13, IVORY)
    ball.outline(DARK)
    f["EquipmentShowUI/slider_ball.png"] = ball
    buttons(f, "EquipmentShowUI", "btn_dhzb", swap_mark, (60, 90, 140, 255), 96, 64, disabled=True)
    buttons(f, "EquipmentShowUI", "btn_xhzb", flame_mark, (140, 70, 40, 255), 96, 64)
    glow = Picture(120, 88)
    glow.ellipse(60, 44, 60, 44, (255, 220, 120, 90))
    f["EquipmentShowUI/light_dhzb.png"] = glow
    f["EquipmentShowUI/btn_left.png"] = arrow_button(True, False)
    f["EquipmentShowUI/btn_left_selected.png"] = arrow_button(True, True)
    f["EquipmentShowUI/btn_right.png"] = arrow_button(False, False)
    f["EquipmentShowUI/btn_right_selected.png"] = arrow_button(False, True)
    f["EquipmentShowUI/frame_num.png"] = plate(90, 40, (30, 26, 22, 255), GOLD)
    return f


def outputs(add_sheet, files: dict) -> None:
    """Adds every sheet of the army screens through make_art's add_sheet, and the digit map."""
    add_sheet("GUI", "ArmyAdjustUI", army_adjust_frames())
    add_sheet("GUI", "CreateSoldierUI", create_soldier_frames())
    add_sheet("GUI", "CreateComfirmUI", create_comfirm_frames())
    add_sheet("GUI", "Frame_SelectUI", frame_select_frames())
    add_sheet("GUI", "EquipmentShowUI", equipment_show_frames())
    digits = digits_24x32()
    files["GUI/GUI/labelatlasimg.png"] = ("png", (digits.rows(), digits.w, digits.h))
