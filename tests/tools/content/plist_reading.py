"""An independent reader of PrepareData.plist that follows the game's own text rules: it shares
no code with the generator, so the tests built on it check what the game will actually read."""

from __future__ import annotations

import plistlib
from pathlib import Path


def split(text: str, sep: str) -> list[str]:
    """Cut at every whole separator, then skip every character that belongs to the separator."""
    out: list[str] = []
    pos = 0
    while True:
        hit = text.find(sep, pos)
        if hit < 0:
            out.append(text[pos:])
            return out
        out.append(text[pos:hit])
        pos = hit
        while pos < len(text) and text[pos] in sep:
            pos += 1
        if pos >= len(text):
            return out


def to_int(text: str) -> int:
    """atoi: leading blanks, a sign, digits; anything else ends the number."""
    text = text.lstrip()
    sign, digits = 1, ""
    if text[:1] in "+-":
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    for ch in text:
        if not ch.isdigit():
            break
        digits += ch
    return sign * int(digits) if digits else 0


def load(path: Path) -> dict:
    with path.open("rb") as handle:
        return plistlib.load(handle)


def equipment(root: dict) -> list[dict]:
    """Records in file order (position k is entry k + 1), with the positions the rules read."""
    out = []
    for record in root["ModelEquipementEnum"]["equipments"]:
        f = split(record["gatherInfo"], "#")
        ints = [to_int(v) for v in f]
        out.append({"id": ints[0], "rarity": ints[1], "type": ints[2], "genre": ints[3],
                    "largeur": ints[4], "hauteur": ints[5], "name": f[6], "desc": f[7],
                    "projectile": ints[8], "attack": ints[9], "caster": ints[11],
                    "stats": ints[12:32], "range": ints[33], "defense": ints[34],
                    "value": ints[35], "picture": ints[36], "reload": ints[37],
                    "sound": ints[38], "fields": len(f),
                    "effects": record.get("arrSpecialEffect", "")})
    return out


def decode_army(text: str) -> dict:
    f = split(text, "[A]")
    n = to_int(f[3])
    units = []
    for record in f[4:4 + n]:
        u = split(record, "[U]")
        items = [split(m, "[M]") for m in split(u[4], "[PE]")]
        units.append({"id": to_int(u[0]), "name": u[1], "available": to_int(u[2]),
                      "built": to_int(u[3]),
                      "items": [(to_int(i[0]), to_int(i[1])) for i in items]})
    squads = []
    for record in f[4 + n:9 + n]:
        s = split(record, "[S]")
        squads.append({"id": to_int(s[0]), "column": to_int(s[1]), "speed": to_int(s[2]),
                       "cells": [to_int(c) for c in s[3:21]], "fields": len(s)})
    return {"id": to_int(f[0]), "points": to_int(f[1]), "name": f[2], "units": units,
            "squads": squads, "fields": len(f), "n": n}


def stages(root: dict):
    """Yields (line, chapter, stage number, stage dictionary) for both campaign lines."""
    for line in ("CampaignEnum_main", "CampaignEnum_branch"):
        data = root[line]
        for c in range(1, to_int(data["chapterCount"]) + 1):
            chapter = data[str(c)]
            for s in range(1, to_int(chapter["sectionCount"]) + 1):
                yield line, c, s, chapter[str(s)]
