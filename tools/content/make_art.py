#!/usr/bin/env python3
"""Writes every picture of the game: the part pictures every dressing names, packed into the sprite
sheets the skeletons draw from, the effects, the icons, the battle backgrounds and the screens'
windows, buttons and fields.

Usage:
    make_art.py [--data DIR]      write the files into the data folder (default: the repository's)
    make_art.py --check           exit 1 when a committed file differs from what this writes

Pictures are painted as vector shapes with cairo (Debian's python3-cairo) and read back as straight-
alpha RGBA; this module holds the shared helpers (Picture, vector_picture, shaded_fill, ink,
rounded_rect, pack...) that the topic modules beside it import:
- art_figures.py: creature families (humans, orcs, undead, demons, beasts, elementals...), armour,
  weapons by kind, shields, horses and boars, the artillery machines, the menu sketches and the team
  pieces (a banner and a ground ring the battle screen tints in each side's colour);
- art_screens.py: the six battle backgrounds (ground from a high horizon down, so that every grid row
  stands on it), the start screen, the message and input windows, buttons in their normal, pressed
  and disabled forms, input fields, the top bar;
- art_battle_ui.py: the battle data panel's frames, value icons, attribute pictograms and digits.

What is drawn comes from the data itself:
- every equipment definition of config/PrepareData.plist ("gatherInfo": 0 id, 2 type, 3 genre,
  36 picture) gives the part frames of its piece: a creature's nine body parts drawn by its genre's
  family, an armour's five, a weapon's "w", a shield's "s", a bow's "s" (it hangs on the shield
  bone), a horse's twelve and a boar's eleven leg, body and head parts;
- every display name of the skeletons misc/bones/*.xml gives a frame too (artillery pieces, the
  menu sketches, the team pieces), so no bone shows a name the sheets lack;
- the fixed names "0000.png" (the empty picture), "9999w" (the bow hand), "9999head.png" (the larva
  head) and "debugChunck.png".
Menu sketches go to misc/bones/SKETCH_ALL, everything else to misc/bones/ASSET_ALL (the battle draws
all its figures through one batch node, so they share one texture). Sheets keep each frame cut to
its visible pixels, with its offset and original size. The backgrounds are misc/btlbg/b1.png to
b6.png, 1136 x 640; the screens' pictures are files under the names their layouts give
("GUI/tishi_bg.png", "StartGameUI/bg_start.png", "LoginInputUI/btn_login.png"...).

The battle screen's own pictures go to GUI/BattleUI (the pause, start, speed, make-war and give-up
buttons, the blinking frame, the clock plate, the data panel's frames and value icons), its digits to
GUI/BattleUI_num.png (ten glyphs of 14 x 20, "0" first), and the ten attribute icons of the
attack and resistance panels to GUI/AttributeIcon.

The effects: every animation of misc/anims/ALLFX_ANI.plist gets its six frames "<NAME>_01.png" to
"_06.png", drawn by the style FX_STYLES gives it (flights point up, bursts swell and fade), packed
into the sheets misc/anims/BOOSTER1 to BOOSTER4 as FX_SHEETS splits them. The icons: "<n>.png" for
every equipment piece by definition id and by picture number, and "NULL.png", in
misc/icons/ALL_ICONS. The same data always gives the same pixels;
--check compares decoded pixels and the sheet text, not compressed bytes.
"""

from __future__ import annotations

import argparse
import colorsys
import math
import os
import plistlib
import re
import struct
import sys
import zlib
from pathlib import Path

try:
    import cairo
except ImportError:  # python3-cairo is Debian's package: it lives beside the system interpreter
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) \
            and not os.environ.get("KV_ART_REEXEC"):
        os.environ["KV_ART_REEXEC"] = "1"
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    raise

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFAULT_DATA = REPO / "data"

TYPE_CREATURE, TYPE_WEAPON, TYPE_SHIELD, TYPE_ARMOR, TYPE_SPECIAL = 0, 1, 2, 3, 4
GENRE_BOW, GENRE_HORSE, GENRE_BOAR = 3, 501, 502
ARTILLERY_GENRES = (100, 101, 102)

CREATURE_PARTS = ("head", "body", "shoulder", "arm", "hand", "thigh", "shank", "foot", "back")
ARMOR_PARTS = ("head", "body", "shoulder", "arm", "shank")
HORSE_PARTS = ("sabot", "sabot01", "leg", "leg01", "leg02", "leg03", "leg04", "leg05", "tail", "body", "head",
               "neck")
BOAR_PARTS = tuple(p for p in HORSE_PARTS if p != "neck")

SHEET_WIDTH = 1024
BACKGROUND_SIZE = (1136, 640)

Pixel = tuple[int, int, int, int]
CLEAR: Pixel = (0, 0, 0, 0)


class Picture:
    """An RGBA picture drawn with a few filled shapes; (0, 0) is the top left pixel."""

    def __init__(self, w: int, h: int, fill: Pixel = CLEAR):
        self.w, self.h = w, h
        self.px = [list(fill) * w for _ in range(h)]

    def put(self, x: int, y: int, c: Pixel) -> None:
        if 0 <= x < self.w and 0 <= y < self.h:
            row = self.px[y]
            row[4 * x:4 * x + 4] = c

    def rect(self, x0: float, y0: float, x1: float, y1: float, c: Pixel) -> None:
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                self.put(x, y, c)

    def ellipse(self, cx: float, cy: float, rx: float, ry: float, c: Pixel) -> None:
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def outline(self, c: Pixel) -> None:
        """Darkens the edge of whatever is drawn, so parts stand apart from each other."""
        solid = [[self.px[y][4 * x + 3] > 0 for x in range(self.w)] for y in range(self.h)]
        for y in range(self.h):
            for x in range(self.w):
                if not solid[y][x]:
                    continue
                edge = any(not (0 <= x + dx < self.w and 0 <= y + dy < self.h and solid[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    self.put(x, y, c)

    def rows(self) -> list[bytes]:
        return [bytes(r) for r in self.px]

    @staticmethod
    def from_rgba(w: int, h: int, data: bytes) -> "Picture":
        p = Picture.__new__(Picture)
        p.w, p.h = w, h
        p.px = [list(data[y * 4 * w:(y + 1) * 4 * w]) for y in range(h)]
        return p


# Vector drawing: parts are painted with cairo (anti-aliased paths, gradients) and read back as
# straight-alpha RGBA, so that everything downstream (packing, icons, --check) sees plain pictures.

def cairo_rgba(surface: "cairo.ImageSurface") -> bytes:
    """The surface's pixels as straight-alpha RGBA rows."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    raw = bytes(surface.get_data())
    if stride != 4 * w:
        raw = b"".join(raw[y * stride:y * stride + 4 * w] for y in range(h))
    out = bytearray(len(raw))
    # Cairo keeps premultiplied native-endian ARGB: B, G, R, A in memory on this machine's byte order.
    out[0::4], out[1::4], out[2::4], out[3::4] = raw[2::4], raw[1::4], raw[0::4], raw[3::4]
    alpha = out[3::4]
    if alpha.count(255) + alpha.count(0) != len(alpha):
        for i in range(3, len(out), 4):
            a = out[i]
            if 0 < a < 255:
                for k in (i - 3, i - 2, i - 1):
                    out[k] = min(255, (out[k] * 255 + a // 2) // a)
    return bytes(out)


def vector_picture(w: int, h: int, draw) -> Picture:
    """A picture of w x h pixels painted by draw(ctx); y grows downwards, (0, 0) is the top left."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx)
    return Picture.from_rgba(w, h, cairo_rgba(surface))


def vector_rows(w: int, h: int, draw) -> tuple[list[bytes], int, int]:
    """The same for a large opaque picture (a background): its PNG rows directly."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    draw(ctx)
    data = cairo_rgba(surface)
    return [data[y * 4 * w:(y + 1) * 4 * w] for y in range(h)], w, h


def rgb(c, alpha: float | None = None) -> tuple[float, ...]:
    """A 0-255 colour as cairo's 0-1 floats (with the colour's own alpha unless one is given)."""
    a = (c[3] / 255 if len(c) > 3 else 1.0) if alpha is None else alpha
    return (c[0] / 255, c[1] / 255, c[2] / 255, a)


def mix(a, b, t: float) -> tuple[int, int, int]:
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rounded_rect(ctx, x: float, y: float, w: float, h: float, r: float) -> None:
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def shaded_fill(ctx, c, x0: float, y0: float, x1: float, y1: float, light: float = 0.35, dark: float = 0.35,
                alpha: float | None = None) -> None:
    """Fills the current path lit from the top left: lighter at (x0, y0), darker at (x1, y1)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, *rgb(mix(c, (255, 255, 255), light), alpha))
    g.add_color_stop_rgba(0.5, *rgb(c, alpha))
    g.add_color_stop_rgba(1, *rgb(mix(c, (0, 0, 0), dark), alpha))
    ctx.set_source(g)
    ctx.fill_preserve()


def ink(ctx, c=(25, 18, 12), width: float = 1.0, alpha: float = 1.0) -> None:
    """Strokes the current path as the dark outline every part carries, and clears the path."""
    ctx.set_source_rgba(*rgb(c, alpha))
    ctx.set_line_width(width)
    ctx.stroke()


def png_bytes(rows: list[bytes], w: int, h: int) -> bytes:
    # Each row filtered "up" when it repeats the row above (backgrounds), else unfiltered.
    raw = bytearray()
    previous = None
    for r in rows:
        if r == previous:
            raw += b"\x02" + bytes(len(r))
        else:
            raw += b"\x00" + r
        previous = r

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def png_pixels(data: bytes) -> tuple[int, int, bytes] | None:
    """The unfiltered RGBA rows of a PNG this script wrote (filters 0 and 2 only)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, w, h = 8, b"", 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 4 * w
    out, previous = bytearray(), bytes(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        if f == 2:
            line = bytes((a + b) & 0xFF for a, b in zip(line, previous))
        elif f != 0:
            return None
        out += line
        previous = line
    return w, h, bytes(out)


# Colours.

def hue_colour(key: int, saturation: float, value: float, salt: int = 0) -> Pixel:
    # The golden ratio spreads neighbouring picture numbers far apart on the colour wheel.
    hue = ((key * 0.618033988749895) + salt * 0.137) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def darker(c: Pixel, f: float = 0.55) -> Pixel:
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


# Part pictures. Sizes are in figure units, centred on their bone (see misc/bones/HERO.xml). They are
# painted in art_figures.py; these names stay the way other art modules call them.

def creature_part(part: str, number: int, genre: int = 103) -> Picture:
    import art_figures
    return art_figures.creature_part(part, number, genre)


def armor_part(part: str, number: int) -> Picture:
    import art_figures
    return art_figures.armor_part(part, number)


def weapon_picture(number: int, genre: int) -> Picture:
    import art_figures
    return art_figures.weapon_picture(number, genre)


def shield_picture(number: int) -> Picture:
    import art_figures
    return art_figures.shield_picture(number)


def bow_picture(number: int) -> Picture:
    import art_figures
    return art_figures.bow_picture(number)


def mount_part(part: str, number: int, boar: bool) -> Picture:
    import art_figures
    return art_figures.mount_part(part, number, boar)


def display_picture(name: str) -> Picture:
    """A picture for a display a skeleton names itself: artillery pieces and menu sketches."""
    import art_figures
    return art_figures.display_picture(name)


def fixed_pictures() -> dict[str, Picture]:
    import art_figures
    larva = art_figures.larva_head()
    debug = Picture(60, 60)
    debug.rect(0, 0, 60, 60, (255, 0, 255, 255))
    debug.rect(2, 2, 58, 58, CLEAR)
    pictures = {"0000.png": Picture(2, 2), "9999head.png": larva, "debugChunck.png": debug,
                "9999w": Picture(2, 2)}
    # The side's colour is laid over these by the battle screen.
    pictures.update(art_figures.team_pictures())
    return pictures


# What the data names.

def equipment_records(data: Path) -> list[tuple[int, int, int, int]]:
    """(ident, kind, genre, picture) of every equipment whose record is complete."""
    with open(data / "config" / "PrepareData.plist", "rb") as f:
        definitions = plistlib.load(f)
    records = []
    for record in definitions["ModelEquipementEnum"]["equipments"]:
        fields = record.get("gatherInfo", "").split("#")
        if len(fields) >= 37:
            records.append(tuple(int(fields[i] or 0) for i in (0, 2, 3, 36)))
    return records


def equipment_frames(records: list[tuple[int, int, int, int]]) -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for _, kind, genre, picture in records:
        if picture < 1:
            continue
        if kind == TYPE_CREATURE and genre not in ARTILLERY_GENRES:
            for part in CREATURE_PARTS:
                frames[f"{picture}{part}.png"] = creature_part(part, picture, genre)
        elif kind == TYPE_ARMOR:
            for part in ARMOR_PARTS:
                frames[f"{picture}{part}.png"] = armor_part(part, picture)
        elif kind == TYPE_WEAPON:
            # A bow hangs on the shield bone; its hand holds the empty "9999w".
            if genre == GENRE_BOW:
                frames[f"{picture}s"] = bow_picture(picture)
            else:
                frames[f"{picture}w"] = weapon_picture(picture, genre)
        elif kind == TYPE_SHIELD:
            frames[f"{picture}s"] = shield_picture(picture)
        elif kind == TYPE_SPECIAL and genre in (GENRE_HORSE, GENRE_BOAR):
            boar = genre == GENRE_BOAR
            for part in BOAR_PARTS if boar else HORSE_PARTS:
                frames[f"{picture}{part}.png"] = mount_part(part, picture, boar)
    return frames


def skeleton_displays(data: Path) -> set[str]:
    names: set[str] = set()
    for xml in sorted((data / "misc" / "bones").glob("*.xml")):
        names.update(re.findall(r'display="([^"]+)"', xml.read_text(encoding="utf-8")))
    return names


# Sheets.

def trimmed(p: Picture) -> tuple[Picture, int, int]:
    """The picture cut to the box of its visible pixels, with that box's left and top in the original.
    The sheet keeps the original size, so the frame still sits where the whole picture would; the
    renderer then walks only the pixels that show."""
    rows = [y for y in range(p.h) if any(p.px[y][3::4])]
    if not rows:  # nothing shows: an empty frame, which the renderer skips at once
        return Picture(0, 0), 0, 0
    top, bottom = rows[0], rows[-1] + 1
    cols = [x for x in range(p.w) if any(p.px[y][4 * x + 3] for y in range(top, bottom))]
    left, right = cols[0], cols[-1] + 1
    if (left, top, right, bottom) == (0, 0, p.w, p.h):
        return p, 0, 0
    cut = Picture(right - left, bottom - top)
    cut.px = [row[4 * left:4 * right] for row in p.px[top:bottom]]
    return cut, left, top


def pack(frames: dict[str, Picture], texture_name: str) -> tuple[Picture, bytes]:
    """Shelf packing of the trimmed frames, tallest first, one pixel apart; returns the sheet and its
    property list."""
    originals = frames
    cuts = {name: trimmed(p) for name, p in frames.items()}
    frames = {name: c[0] for name, c in cuts.items()}
    order = sorted(frames, key=lambda n: (-frames[n].h, -frames[n].w, n))
    x = y = shelf = 0
    places: dict[str, tuple[int, int]] = {}
    for name in order:
        p = frames[name]
        if x + p.w > SHEET_WIDTH:
            x, y, shelf = 0, y + shelf + 1, 0
        places[name] = (x, y)
        x += p.w + 1
        shelf = max(shelf, p.h)
    height = 1
    while height < y + shelf:
        height *= 2
    sheet = Picture(SHEET_WIDTH, height)
    for name, (px, py) in places.items():
        p = frames[name]
        for row in range(p.h):
            sheet.px[py + row][4 * px:4 * (px + p.w)] = p.px[row]
    entries = []
    for name in sorted(places):
        px, py = places[name]
        p, left, top = cuts[name]
        o = originals[name]
        # The offset of the cut box's centre from the picture's centre, y upwards.
        ox = left + p.w / 2 - o.w / 2
        oy = o.h / 2 - (top + p.h / 2)
        entries.append(
            f"        <key>{name}</key>\n        <dict>\n"
            f"            <key>frame</key><string>{{{{{px},{py}}},{{{p.w},{p.h}}}}}</string>\n"
            f"            <key>offset</key><string>{{{number_text(ox)},{number_text(oy)}}}</string>\n"
            f"            <key>rotated</key><false/>\n"
            f"            <key>sourceSize</key><string>{{{o.w},{o.h}}}</string>\n        </dict>\n")
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- Generated by tools/content/make_art.py. Do not edit. -->\n"
            '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n' + "".join(entries) +
            "    </dict>\n    <key>metadata</key>\n    <dict>\n"
            "        <key>format</key><integer>2</integer>\n"
            f"        <key>textureFileName</key><string>{texture_name}</string>\n"
            "    </dict>\n</dict>\n</plist>\n")
    return sheet, text.encode("utf-8")


def number_text(v: float) -> str:
    return str(int(v)) if v == int(v) else f"{v:.1f}"


def background(n: int) -> tuple[list[bytes], int, int]:
    """Battle background n (1 to 6), 1136 x 640: sky above a high horizon, ground below it."""
    import art_screens
    return art_screens.background(n)


# The battle screen.

GOLD: Pixel = (235, 190, 70, 255)
IVORY: Pixel = (250, 240, 215, 255)


def line(p: Picture, x0: float, y0: float, x1: float, y1: float, width: float, c: Pixel) -> None:
    """A straight stroke of the given width between two points."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0
    for y in range(p.h):
        for x in range(p.w):
            t = max(0.0, min(1.0, ((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / length2))
            ex, ey = x + 0.5 - (x0 + t * dx), y + 0.5 - (y0 + t * dy)
            if ex * ex + ey * ey <= width * width / 4:
                p.put(x, y, c)


def triangle_right(p: Picture, x0: float, y0: float, x1: float, y1: float, c: Pixel) -> None:
    """A triangle pointing right inside the box: the play and speed marks."""
    mid = (y0 + y1) / 2
    for y in range(int(y0), int(math.ceil(y1))):
        half = (y1 - y0) / 2
        reach = x0 + (x1 - x0) * (1 - abs(y + 0.5 - mid) / half)
        p.rect(x0, y, reach, y + 1, c)


def plate(w: int, h: int, fill: Pixel, rim: Pixel) -> Picture:
    """A rounded plate: the body of every small button."""
    p = Picture(w, h)
    r = h * 0.3
    p.rect(r, 0, w - r, h, fill)
    p.rect(0, r, w, h - r, fill)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        p.ellipse(cx, cy, r, r, fill)
    p.outline(rim)
    return p


def small_button(mark: str, selected: bool) -> Picture:
    """The battle screen's "pause", "start", "speed1" and "speed2" buttons, lit gold when selected."""
    import art_battle_ui
    return art_battle_ui.small_button(mark, selected)


def round_button(kind: str, selected: bool) -> Picture:
    """The "makewar" and "giveup" medallions."""
    import art_battle_ui
    return art_battle_ui.round_button(kind, selected)


def makewar_frame() -> Picture:
    p = Picture(170, 170)
    p.ellipse(85, 85, 85, 85, GOLD)
    p.ellipse(85, 85, 77, 77, CLEAR)
    return p


def value_icon(kind: str) -> Picture:
    """The data panel's value icons: "cooling", "range", "blood", "points"."""
    import art_battle_ui
    return art_battle_ui.value_icon(kind)


def attribute_icon(index: int) -> Picture:
    """The attribute pictogram of position index, 0 slash to 9 holy."""
    import art_battle_ui
    return art_battle_ui.attribute_icon(index)


# Seven-segment digits, "0" to "9": which of the segments a to g (top, upper right, lower right,
# bottom, lower left, upper left, middle) each one lights, for screens that draw plain digits.
SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def digit_atlas() -> Picture:
    """Ten digits of 14 x 20, "0" first: the battle screen's number labels."""
    import art_battle_ui
    return art_battle_ui.digit_atlas()


def battle_ui_frames() -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for mark in ("pause", "start", "speed1", "speed2"):
        frames[f"BattleUI/btn_{mark}.png"] = small_button(mark, False)
        frames[f"BattleUI/btn_{mark}_selected.png"] = small_button(mark, True)
    for kind in ("makewar", "giveup"):
        frames[f"BattleUI/btn_{kind}.png"] = round_button(kind, False)
        frames[f"BattleUI/btn_{kind}_selected.png"] = round_button(kind, True)
    frames["BattleUI/makewar_frame.png"] = makewar_frame()
    import art_battle_ui
    frames["BattleUI/clock_bg.png"] = art_battle_ui.clock_plate()
    for kind in ("cooling", "range", "blood", "points"):
        frames[f"BattleUI/icon_{kind}.png"] = value_icon(kind)
    import art_battle_ui
    frames.update(art_battle_ui.frames())
    return frames


# Effect animations: six frames per effect of misc/anims/ALLFX_ANI.plist, by style. A flying
# picture points up: the projectile turns it from up-forward to down-forward along its arc.

FX_FRAMES = 6


def fx_names(data: Path) -> list[str]:
    with open(data / "misc" / "anims" / "ALLFX_ANI.plist", "rb") as f:
        return sorted(plistlib.load(f).get("animations", {}))


def faded(c: tuple[int, int, int], alpha: float) -> Pixel:
    return (c[0], c[1], c[2], max(0, min(255, round(255 * alpha))))


def scatter(seed: int, count: int) -> list[tuple[float, float]]:
    """Fixed pseudo-random points in the unit square (the same on every machine)."""
    state, out = seed * 2654435761 % 4294967296 or 1, []
    for _ in range(2 * count):
        state = (1103515245 * state + 12345) % 2147483648
        out.append(state / 2147483648)
    return list(zip(out[0::2], out[1::2]))


def polygon(p: Picture, points: list[tuple[float, float]], c: Pixel) -> None:
    for y in range(p.h):
        cy = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            p.rect(round(a), y, round(b), y + 1, c)


def ring(p: Picture, cx: float, cy: float, r: float, width: float, c: Pixel, squash: float = 1.0) -> None:
    for y in range(p.h):
        for x in range(p.w):
            dx, dy = x + 0.5 - cx, (y + 0.5 - cy) / squash
            if r - width <= math.hypot(dx, dy) <= r:
                p.put(x, y, c)


def fx_arrow(k: int, shaft: tuple, head: tuple, fletch: tuple, w: int, h: int) -> Picture:
    p = Picture(w, h)
    mid = w / 2
    polygon(p, [(mid, 0), (w, h * 0.25), (0, h * 0.25)], head + (255,))
    p.rect(mid - 0.5 - (w > 5) * 0.5, h * 0.25, mid + 0.5 + (w > 5) * 0.5, h - 1, shaft + (255,))
    sway = (k % 2)  # the fletching flutters in flight
    p.rect(0, h - 4 - sway, mid - 0.5, h - sway, fletch + (255,))
    p.rect(mid + 0.5, h - 4 - (1 - sway), w, h - (1 - sway), fletch + (255,))
    return p


def fx_ball(k: int, core: tuple, glow: tuple, trail: tuple, w: int, h: int) -> Picture:
    p = Picture(w, h)
    r = w / 2
    length = h - w + (k % 3) - 1  # the trail flickers behind the ball
    for i in range(max(1, length)):
        t = i / max(1, length)
        half = r * (0.8 - 0.6 * t)
        p.rect(r - half, w - 1 + i, r + half, w + i, faded(trail, 0.85 - 0.7 * t))
    p.ellipse(r, r, r, r, glow + (255,))
    p.ellipse(r, r, r * 0.65, r * 0.65, core + (255,))
    return p


def fx_burst(k: int, colours: tuple, w: int, h: int, seed: int, debris: int = 6) -> Picture:
    """A blast: a flash that swells into a ring of fire and flying bits, then fades."""
    p = Picture(w, h)
    t = k / (FX_FRAMES - 1)
    cx, cy, big = w / 2, h / 2, min(w, h) / 2
    outer, inner, hot = colours
    r = big * (0.3 + 0.7 * t)
    alpha = 1.0 - 0.6 * t
    p.ellipse(cx, cy, r, r, faded(outer, alpha))
    if k < 4:
        p.ellipse(cx, cy, r * 0.7, r * 0.7, faded(inner, alpha))
    if k < 2:
        p.ellipse(cx, cy, r * 0.4, r * 0.4, hot + (255,))
    if k >= 3:
        p.ellipse(cx, cy, r * (0.25 * (k - 2)), r * (0.25 * (k - 2)), CLEAR)  # the middle burns out
    for i, (a, d) in enumerate(scatter(seed, debris)):
        angle = 2 * math.pi * (i + a) / debris
        reach = big * (0.4 + 0.6 * t) * (0.8 + 0.2 * d)
        x, y = cx + reach * math.cos(angle), cy + reach * math.sin(angle)
        p.rect(x - 1, y - 1, x + 1, y + 1, faded(hot if k < 3 else outer, 1.0 - 0.5 * t))
    return p


def fx_star(k: int, colour: tuple, w: int, h: int) -> Picture:
    """A flash of pointed rays, wide open in the middle frames."""
    p = Picture(w, h)
    cx, cy = w / 2, h / 2
    size = (min(w, h) / 2) * (0.4 + 0.6 * math.sin(math.pi * (k + 1) / (FX_FRAMES + 1)))
    for i in range(4):
        angle = i * math.pi / 4 + k * 0.2
        dx, dy = math.cos(angle) * size, math.sin(angle) * size
        line(p, cx - dx, cy - dy, cx + dx, cy + dy, 2 if i % 2 else 3, colour + (255,))
    p.ellipse(cx, cy, size * 0.35, size * 0.35, (255, 255, 255, 255))
    return p


def fx_flames(k: int, colours: tuple, w: int, h: int, tongues: int) -> Picture:
    """Tongues of fire rising from the ground; they lick higher and lower frame by frame."""
    p = Picture(w, h)
    outer, inner = colours
    for i in range(tongues):
        x = (i + 0.5) * w / tongues
        half = w / tongues * 0.7
        top = h * (0.15 + 0.25 * ((i * 3 + k * 2) % 5) / 4)
        polygon(p, [(x, top), (x + half, h), (x - half, h)], outer + (255,))
        polygon(p, [(x, top + (h - top) * 0.4), (x + half * 0.5, h), (x - half * 0.5, h)], inner + (255,))
    return p


def fx_shards(k: int, colours: tuple, w: int, h: int, seed: int) -> Picture:
    """Ice points bursting out of the ground, more of them every frame, then melting."""
    p = Picture(w, h)
    body, edge = colours
    grown = min(k + 2, FX_FRAMES)
    alpha = 1.0 if k < 4 else 0.5
    for i, (a, b) in enumerate(scatter(seed, FX_FRAMES * 2)):
        if i // 2 >= grown:
            break
        x, tall = a * w, h * (0.4 + 0.6 * b)
        half = 2 + 2 * b
        polygon(p, [(x, h - tall), (x + half, h), (x - half, h)], faded(body, alpha))
        line(p, x, h - tall + 1, x, h - 1, 1, faded(edge, alpha))
    return p


def fx_quake(k: int, w: int, h: int, seed: int) -> Picture:
    """Cracks in the ground and rocks thrown up and falling back."""
    p = Picture(w, h)
    ground = (110, 80, 50)
    p.rect(0, h - 3, w, h, ground + (255,))
    x = 0.0
    for i, (a, b) in enumerate(scatter(seed, 6)):
        nx = x + w / 6
        line(p, x, h - 2, nx, h - 2 - 2 * (i % 2), 1, (40, 25, 15, 255))
        lift = (h - 6) * math.sin(math.pi * ((k + i) % FX_FRAMES) / FX_FRAMES) * (0.5 + 0.5 * b)
        size = 2 + 2 * a
        p.rect(x + w / 12 - size / 2, h - 4 - lift - size, x + w / 12 + size / 2, h - 4 - lift,
               (150, 115, 75, 255))
        x = nx
    return p


def fx_lightning(k: int, w: int, h: int, seed: int) -> Picture:
    p = Picture(w, h)
    steps = 8
    points = [(w * i / steps, h / 2 + (b - 0.5) * (h - 2) * (0 < i < steps))
              for i, (_, b) in enumerate(scatter(seed + k * 7, steps + 1))]
    glow, core = (120, 170, 255), (255, 255, 210)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(p, x0, y0, x1, y1, 4, faded(glow, 0.7 if k % 2 else 1.0))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(p, x0, y0, x1, y1, 1.6, core + (255,))
    return p


def fx_meteor(k: int, w: int, h: int) -> Picture:
    """A burning rock falling down the picture; it lands in the last frame."""
    p = Picture(w, h)
    r = w * 0.3
    y = r + (h - 2 * r) * k / (FX_FRAMES - 1)
    for i in range(int(y)):
        t = i / max(1.0, y)
        p.rect(w / 2 - r * t, i, w / 2 + r * t, i + 1, faded((255, 140, 30), 0.3 + 0.6 * t))
    p.ellipse(w / 2, y, r, r, (90, 60, 50, 255))
    p.ellipse(w / 2 - r * 0.2, y - r * 0.2, r * 0.5, r * 0.5, (255, 200, 80, 255))
    return p


def fx_circle(k: int, colours: tuple, w: int, h: int, marks: int) -> Picture:
    """A flat ring on the ground that opens out, marks turning on it."""
    p = Picture(w, h)
    ringc, markc = colours
    t = k / (FX_FRAMES - 1)
    cx, cy = w / 2, h / 2
    r = (w / 2) * (0.5 + 0.5 * t)
    ring(p, cx, cy, r, 2, faded(ringc, 1.0 - 0.4 * t), squash=h / w)
    for i in range(marks):
        angle = 2 * math.pi * i / marks + k * 0.4
        x, y = cx + r * 0.8 * math.cos(angle), cy + r * 0.8 * math.sin(angle) * h / w
        p.rect(x - 1, y - 2, x + 1, y + 2, markc + (255,))
    return p


def fx_rays(k: int, colour: tuple, w: int, h: int) -> Picture:
    """Beams of light coming down from above, brightest in the middle frames."""
    p = Picture(w, h)
    bright = math.sin(math.pi * (k + 1) / (FX_FRAMES + 1))
    for i, x in enumerate((w * 0.2, w * 0.5, w * 0.8)):
        half = (1.0 + 0.5 * (i == 1)) * (0.6 + 0.4 * bright)
        reach = h * min(1.0, 0.3 + 0.25 * k)
        for y in range(int(reach)):
            p.rect(x - half, y, x + half, y + 1, faded(colour, (0.4 + 0.6 * bright) * (0.5 + 0.5 * y / h)))
    p.ellipse(w / 2, h - 2, w / 2 * bright, 2, (255, 255, 240, 255))
    return p


def fx_sparkles(k: int, colours: tuple, w: int, h: int, seed: int, mark: str) -> Picture:
    """Marks floating up around a figure: crosses for a blessing, sparks for a curse, arrows for a boost."""
    p = Picture(w, h)
    main, glow = colours
    for i, (a, b) in enumerate(scatter(seed, 5)):
        x = 2 + a * (w - 4)
        y = h - 2 - ((b * h + k * h / FX_FRAMES) % (h - 3))
        alpha = 1.0 - 0.12 * k
        if mark == "cross":
            p.rect(x - 2, y - 0.5, x + 2, y + 1, faded(main, alpha))
            p.rect(x - 0.5, y - 2, x + 1, y + 3, faded(main, alpha))
        elif mark == "arrow":
            polygon(p, [(x, y - 3), (x + 3, y), (x - 3, y)], faded(main, alpha))
            p.rect(x - 1, y, x + 1, y + 3, faded(main, alpha))
        else:
            p.rect(x - 1, y - 1, x + 1, y + 1, faded(main, alpha))
            p.put(int(x), int(y) + 2, faded(glow, alpha))
    p.ellipse(w / 2, h - 2, w / 2 * (0.5 + 0.1 * k), 2, faded(glow, 0.8 - 0.1 * k))
    return p


def fx_slash(k: int, colour: tuple, w: int, h: int, sweep: float) -> Picture:
    """A bright arc swept across the picture, its trail fading."""
    p = Picture(w, h)
    cx, cy, r = w * 0.4, h * 0.5, min(w, h) * 0.42
    head = -math.pi / 2 + sweep * (k + 1) / FX_FRAMES
    for i in range(10):
        angle = head - i * 0.12
        if angle < -math.pi / 2:
            break
        x, y = cx + r * math.cos(angle), cy + r * math.sin(angle)
        p.ellipse(x, y, 2 - i * 0.12, 2 - i * 0.12, faded(colour, 1.0 - i * 0.09))
    return p


def fx_smoke(k: int, colours: tuple, w: int, h: int, seed: int) -> Picture:
    """A whirl of smoke that wraps a figure and thins out."""
    p = Picture(w, h)
    dark, light = colours
    t = k / (FX_FRAMES - 1)
    for i, (a, b) in enumerate(scatter(seed, 8)):
        angle = 2 * math.pi * (i / 8 + a * 0.1) + k * 0.7
        rise = h * (0.85 - 0.6 * ((b + t) % 1.0))
        x = w / 2 + (w / 2 - 4) * math.cos(angle)
        r = 2.5 + 2 * b
        p.ellipse(x, rise, r, r, faded(dark if i % 2 else light, 0.9 - 0.5 * t))
    return p


def fx_goo(k: int, w: int, h: int, seed: int) -> Picture:
    """A shell of green slime splitting open."""
    p = Picture(w, h)
    cx, cy = w / 2, h * 0.6
    open_ = k / (FX_FRAMES - 1)
    slime, spot = (130, 190, 70), (70, 120, 40)
    p.ellipse(cx, cy, w * 0.35, h * 0.35, faded(slime, 1.0 - 0.5 * open_))
    if k >= 2:
        p.rect(cx - 1, cy - h * 0.35, cx + 1, cy + h * 0.35 * open_, CLEAR)
    for i, (a, b) in enumerate(scatter(seed, 5)):
        angle = 2 * math.pi * a
        reach = w * 0.2 + w * 0.3 * open_ * b
        p.ellipse(cx + reach * math.cos(angle), cy + reach * math.sin(angle), 1.5, 1.5, spot + (255,))
    return p


# How each effect looks; an effect the table does not know gets a plain white burst.
FX_STYLES = {
    "ID_FX_ARROW": lambda k: fx_arrow(k, (150, 105, 60), (200, 200, 210), (235, 235, 235), 5, 16),
    "ID_FX_BOLT": lambda k: fx_arrow(k, (90, 60, 35), (120, 200, 255), (60, 60, 70), 7, 20),
    "ID_FX_BULLET": lambda k: fx_ball(k, (255, 250, 200), (200, 170, 90), (230, 230, 230), 5, 10),
    "ID_FX_CANNONBALL": lambda k: fx_ball(k, (30, 30, 35), (80, 80, 90), (170, 170, 170), 10, 18),
    "ID_FX_FIREBALL": lambda k: fx_ball(k, (255, 240, 150), (255, 120, 20), (230, 50, 20), 12, 22),
    "ID_FX_DARKBALL": lambda k: fx_ball(k, (40, 0, 60), (150, 60, 220), (90, 30, 140), 12, 22),
    "ID_FX_BULLET_HIT": lambda k: fx_burst(k, ((200, 200, 200), (255, 230, 140), (255, 255, 255)), 12, 12, 1, 4),
    "ID_FX_CANNON_EXPLODE": lambda k: fx_burst(k, ((110, 100, 95), (240, 130, 30), (255, 240, 160)), 30, 30, 2),
    "ID_FX_FIREBALL_EXPLODE": lambda k: fx_burst(k, ((220, 50, 20), (255, 150, 30), (255, 250, 190)), 26, 26, 3),
    "ID_FX_DARKBALL_EXPLODE": lambda k: fx_burst(k, ((70, 20, 100), (160, 70, 230), (235, 200, 255)), 26, 26, 4),
    "ID_FX_BOMB_EXPLODE": lambda k: fx_burst(k, ((90, 90, 90), (255, 200, 40), (255, 255, 220)), 26, 26, 5, 8),
    "ID_FX_NOVA": lambda k: fx_burst(k, ((50, 0, 80), (110, 30, 160), (200, 120, 255)), 40, 40, 6, 10),
    "ID_FX_STRIKE": lambda k: fx_star(k, (255, 230, 90), 16, 16),
    "ID_FX_FLAME_COLUMN": lambda k: fx_flames(k, ((235, 70, 20), (255, 210, 60)), 14, 32, 3),
    "ID_FX_BURN": lambda k: fx_flames(k, ((200, 40, 20), (255, 150, 40)), 14, 14, 2),
    "ID_FX_ICE_WAVE": lambda k: fx_shards(k, ((150, 220, 255), (240, 255, 255)), 32, 20, 7),
    "ID_FX_QUAKE": lambda k: fx_quake(k, 40, 16, 8),
    "ID_FX_LIGHTNING_LINE": lambda k: fx_lightning(k, 48, 12, 9),
    "ID_FX_METEOR": lambda k: fx_meteor(k, 14, 30),
    "ID_FX_METEOR_CAST": lambda k: fx_circle(k, ((230, 40, 30), (255, 170, 60)), 26, 10, 6),
    "ID_FX_HOLY_AURA": lambda k: fx_circle(k, ((250, 220, 90), (255, 255, 230)), 30, 14, 8),
    "ID_FX_HOLY_LIGHT": lambda k: fx_rays(k, (255, 245, 200), 18, 32),
    "ID_FX_ANGELIC_BUFF": lambda k: fx_sparkles(k, ((120, 255, 140), (230, 255, 230)), 16, 24, 10, "cross"),
    "ID_FX_DEMONIC_BUFF": lambda k: fx_sparkles(k, ((230, 30, 60), (120, 20, 120)), 16, 24, 11, "spark"),
    "ID_FX_BOOST": lambda k: fx_sparkles(k, ((255, 210, 40), (255, 245, 180)), 16, 24, 12, "arrow"),
    "ID_FX_SLASH": lambda k: fx_slash(k, (240, 245, 255), 22, 22, math.pi * 0.9),
    "ID_FX_SLASH_START": lambda k: fx_slash(k, (170, 180, 200), 14, 14, math.pi * 0.5),
    "ID_FX_DEMON_MORPH": lambda k: fx_smoke(k, ((60, 0, 10), (200, 30, 30)), 20, 28, 13),
    "ID_FX_DEMON_MORPH_SQUAD": lambda k: fx_smoke(k, ((30, 0, 30), (160, 20, 90)), 30, 32, 14),
    "ID_FX_LARVA": lambda k: fx_goo(k, 18, 18, 15),
}

# Which sheet holds which effects: flights and their impacts, the elements, light and dark, the
# rest (blows, morphs, larvae and what the table adds later).
FX_SHEETS = (
    ("BOOSTER1", ("ID_FX_ARROW", "ID_FX_BOLT", "ID_FX_BULLET", "ID_FX_BULLET_HIT", "ID_FX_CANNONBALL",
                  "ID_FX_CANNON_EXPLODE", "ID_FX_FIREBALL", "ID_FX_FIREBALL_EXPLODE", "ID_FX_BOMB_EXPLODE")),
    ("BOOSTER2", ("ID_FX_FLAME_COLUMN", "ID_FX_BURN", "ID_FX_ICE_WAVE", "ID_FX_QUAKE", "ID_FX_LIGHTNING_LINE",
                  "ID_FX_METEOR", "ID_FX_METEOR_CAST")),
    ("BOOSTER3", ("ID_FX_DARKBALL", "ID_FX_DARKBALL_EXPLODE", "ID_FX_NOVA", "ID_FX_HOLY_AURA", "ID_FX_HOLY_LIGHT",
                  "ID_FX_ANGELIC_BUFF", "ID_FX_DEMONIC_BUFF", "ID_FX_BOOST")),
    ("BOOSTER4", ()),
)


def fx_sheets(data: Path) -> dict[str, dict[str, Picture]]:
    placed = {name: sheet for sheet, names in FX_SHEETS for name in names}
    sheets: dict[str, dict[str, Picture]] = {sheet: {} for sheet, _ in FX_SHEETS}
    for name in fx_names(data):
        style = FX_STYLES.get(name, lambda k: fx_burst(k, ((220, 220, 220), (250, 250, 250), (255, 255, 255)),
                                                        20, 20, 0))
        frames = sheets[placed.get(name, "BOOSTER4")]
        for k in range(FX_FRAMES):
            frames[f"{name}_{k + 1:02d}.png"] = style(k)
    return sheets


# Icons: one per equipment piece, "<number>.png" by definition id and by picture number (the
# screens ask by either), on a plate coloured by kind, plus "NULL.png" for the empty slot.

ICON_SIZE = 40
ICON_PLATES = {TYPE_CREATURE: (110, 80, 60), TYPE_WEAPON: (120, 50, 45), TYPE_SHIELD: (50, 80, 130),
               TYPE_ARMOR: (80, 85, 95), TYPE_SPECIAL: (70, 110, 60)}


def centred(icon: Picture, piece: Picture) -> None:
    """Copies a piece picture into the middle of an icon, scaled down to fit if it is too big."""
    room = ICON_SIZE - 6
    step = max(1, math.ceil(max(piece.w, piece.h) / room))
    w, h = piece.w // step, piece.h // step
    x0, y0 = (ICON_SIZE - w) // 2, (ICON_SIZE - h) // 2
    for y in range(h):
        for x in range(w):
            c = tuple(piece.px[y * step][4 * x * step:4 * x * step + 4])
            if c[3] > 0:
                icon.put(x0 + x, y0 + y, c)


def equipment_icon(kind: int, genre: int, picture: int) -> Picture:
    icon = plate(ICON_SIZE, ICON_SIZE, ICON_PLATES.get(kind, (90, 90, 90)) + (255,), (25, 20, 15, 255))
    if kind == TYPE_CREATURE:
        piece = display_picture(f"icon{picture}_wheel.png") if genre in ARTILLERY_GENRES else \
            creature_part("head", picture, genre)
    elif kind == TYPE_WEAPON and genre != GENRE_BOW:
        import art_icons
        art_icons.diagonal_weapon(icon, weapon_picture(picture, genre))
        return icon
    elif kind == TYPE_WEAPON:
        piece = bow_picture(picture)
    elif kind == TYPE_SHIELD:
        piece = shield_picture(picture)
    elif kind == TYPE_ARMOR:
        piece = armor_part("body", picture)
    elif kind == TYPE_SPECIAL and genre in (GENRE_HORSE, GENRE_BOAR):
        piece = mount_part("head", picture, genre == GENRE_BOAR)
    else:  # a banner or charm: a gem of its own colour
        piece = Picture(16, 16)
        polygon(piece, [(8, 0), (16, 8), (8, 16), (0, 8)], hue_colour(picture, 0.7, 0.95, salt=19))
        piece.outline((30, 30, 30, 255))
    centred(icon, piece)
    return icon


def icon_frames(records: list[tuple[int, int, int, int]]) -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for ident, kind, genre, picture in records:
        for number in (ident, picture):
            if number > 0:
                frames.setdefault(f"{number}.png", equipment_icon(kind, genre, max(picture, 1)))
    empty = plate(ICON_SIZE, ICON_SIZE, (60, 60, 60, 255), (25, 20, 15, 255))
    line(empty, 10, 10, 30, 30, 4, (140, 140, 140, 255))
    frames["NULL.png"] = empty
    return frames


def outputs(data: Path) -> dict[str, tuple[str, object]]:
    """Every file this writes, by data-relative name: ("png", (rows, w, h)) or ("text", bytes)."""
    equipments = equipment_records(data)
    figure = equipment_frames(equipments)
    figure.update(fixed_pictures())
    sketches: dict[str, Picture] = {}
    for name in sorted(skeleton_displays(data)):
        if name in figure:
            continue
        (sketches if name.startswith("sketch") else figure)[name] = display_picture(name)
    files: dict[str, tuple[str, object]] = {}

    def add_sheet(folder: str, sheet_name: str, frames: dict[str, Picture]) -> None:
        sheet, text = pack(frames, f"{sheet_name}.png")
        files[f"{folder}/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"{folder}/{sheet_name}.plist"] = ("text", text)

    add_sheet("misc/bones", "ASSET_ALL", figure)
    add_sheet("misc/bones", "SKETCH_ALL", sketches)
    import art_screens
    # The backgrounds and the screens' window, button and field pictures.
    files.update(art_screens.files())
    icons = {f"CreateSoldierUI/AttributeIcon/attr_icon_{i + 1}.png": attribute_icon(i) for i in range(10)}
    add_sheet("GUI", "BattleUI", battle_ui_frames())
    add_sheet("GUI", "AttributeIcon", icons)
    for sheet_name, frames in fx_sheets(data).items():
        add_sheet("misc/anims", sheet_name, frames)
    add_sheet("misc/icons", "ALL_ICONS", icon_frames(equipments))
    digits = digit_atlas()
    files["GUI/BattleUI_num.png"] = ("png", (digits.rows(), digits.w, digits.h))
    files.update(__import__("art_campaign").outputs(data))  # the campaign and result screens
    files.update(__import__("art_menu").outputs(data))  # main menu, settings, help window
    __import__("art_social").add_outputs(files, add_sheet)
    __import__("art_armies").outputs(add_sheet, files)  # the army screens
    return files


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", type=Path, default=DEFAULT_DATA, help="the data folder")
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args()
    files = outputs(args.data)
    stale = []
    for name, (kind, content) in sorted(files.items()):
        path = args.data / name
        if args.check:
            if not path.exists():
                stale.append(name)
            elif kind == "text":
                if path.read_bytes() != content:
                    stale.append(name)
            else:
                rows, w, h = content
                found = png_pixels(path.read_bytes())
                if found != (w, h, b"".join(rows)):
                    stale.append(name)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if kind == "text":
            path.write_bytes(content)
        else:
            rows, w, h = content
            path.write_bytes(png_bytes(rows, w, h))
    if stale:
        print("make_art.py: out of date (run tools/content/make_art.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
