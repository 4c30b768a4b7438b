#!/usr/bin/env python3
"""Writes the game's music and sound effects into data/snd/ as WAV files.

Usage:
    make_sounds.py [--out FOLDER]   write every sound (files already up to date are left alone)
    make_sounds.py --check          exit 1 when a sound is missing from the folder or differs
                                    from what this writes, or when the content names a sound
                                    id that this generator does not make
    make_sounds.py --list           print the sound ids, one a line

The game names a sound by its id and asks for "snd/<id>.mp3"; the audio player plays the file of
that name or, when there is none, "snd/<id>.wav". No MP3 encoder is at hand, so the sounds are
16-bit mono PCM WAV, which SDL2_mixer plays everywhere. Ids: the interface sounds and the music
(loading, main menu, four battle tracks), the battlefield's din and footsteps, the melee blows
with their variants, and the data sounds of definitions/sounds.csv with theirs (see CONTENT.md).

Every sound is made by a small synthesiser: oscillators, noise, envelopes and a one-pole filter,
from a fixed random seed per id, so the same generator always writes the same bytes.
Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import array
import csv
import functools
import io
import math
import multiprocessing
import os
import random
import re
import sys
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFAULT_OUT = REPO / "data" / "snd"
SOUNDS_CSV = HERE / "definitions" / "sounds.csv"
# Definition tables whose columns name sounds: every id they name must be made here.
NAMING_TABLES = ["projectiles.csv", "attack_triggers.csv", "die_effects.csv"]

RATE = 22050
TAU = 2 * math.pi


# ---- the synthesiser ---------------------------------------------------------------------------


class Track:
    """A buffer of float samples that sounds are mixed into."""

    def __init__(self, seconds: float):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start: float, sound: list[float], gain: float = 1.0) -> None:
        i0 = max(0, int(start * RATE))
        buf = self.samples
        end = min(len(buf), i0 + len(sound))
        if end > i0:
            buf[i0:end] = [a + b * gain for a, b in zip(buf[i0:end], sound)]

    def add_wrapped(self, start: float, sound: list[float], gain: float = 1.0) -> None:
        """Mixes a sound that may run past the end back into the start, so a loop has no seam."""
        n = len(self.samples)
        i0 = int(start * RATE) % n
        head = n - i0
        self.add(i0 / RATE, sound[:head], gain)
        rest = sound[head:]
        while rest:
            self.add(0, rest[:n], gain)
            rest = rest[n:]


def envelope(n: int, attack: float, release: float, curve: float = 1.0) -> list[float]:
    """Rises over `attack` seconds, then falls to silence by the end (exponent `curve`)."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            left = max(0.0, 1.0 - (i - a) / r)
            out.append(left**curve)
    return out


@functools.lru_cache(maxsize=512)
def tone(freq: float, seconds: float, shape: str = "sine", attack: float = 0.005, curve: float = 2.0,
         slide: float = 0.0, vibrato: float = 0.0) -> list[float]:
    """One note: an oscillator under an envelope; `slide` multiplies the pitch by the end.
    Notes repeat through a tune, so each is made once (the list is shared: never change it)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds - attack, curve)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq * (1 + slide * t) * (1 + vibrato * math.sin(TAU * 5.5 * i / RATE))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "saw":
            v = (2 * p - 1) * 0.7
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * env[i])
    return out


def noise(seconds: float, rng: random.Random, cutoff: float = 4000.0, attack: float = 0.002,
          curve: float = 2.0, sweep: float = 0.0) -> list[float]:
    """Filtered white noise under an envelope; `sweep` moves the filter over the sound."""
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds - attack, curve)
    out = []
    y = 0.0
    for i in range(n):
        c = max(50.0, cutoff * (1 + sweep * i / n))
        k = 1 - math.exp(-TAU * c / RATE)
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * env[i] * 1.8)
    return out


def mix(*parts: tuple[float, list[float], float]) -> list[float]:
    """(start, sound, gain) parts laid into one sound as long as the longest."""
    length = max(int(start * RATE) + len(s) for start, s, _ in parts)
    track = Track(length / RATE)
    for start, s, gain in parts:
        track.add(start, s, gain)
    return track.samples


def note(name: str) -> float:
    """The frequency of a note such as "A4" or "C#3"."""
    m = re.fullmatch(r"([A-G])(#|b)?(-?\d)", name)
    if not m:
        raise ValueError(name)
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[m.group(1)]
    steps += {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 440.0 * 2 ** ((steps + 12 * (int(m.group(3)) - 4)) / 12)


# ---- effects -----------------------------------------------------------------------------------


def clash(rng: random.Random, pitch: float, length: float = 0.35) -> list[float]:
    """Metal on metal: a crack of noise and two inharmonic rings."""
    return mix((0, noise(0.06, rng, 6000), 0.8), (0, tone(pitch, length, curve=3), 0.35),
               (0, tone(pitch * 2.76, length * 0.7, curve=3), 0.2))


def thud(rng: random.Random, pitch: float, length: float = 0.25) -> list[float]:
    """A heavy dull blow: a falling low tone and muffled noise."""
    return mix((0, tone(pitch, length, slide=-0.5, curve=2.5), 0.9), (0, noise(length * 0.6, rng, 900), 0.6))


def knock(rng: random.Random, pitch: float) -> list[float]:
    """A blow on a wooden shield."""
    return mix((0, tone(pitch, 0.12, shape="triangle", curve=3), 0.7), (0, noise(0.08, rng, 2500), 0.5),
               (0.01, thud(rng, pitch * 0.5, 0.18), 0.5))


def whoosh(rng: random.Random, length: float, rise: float = 1.5) -> list[float]:
    return noise(length, rng, 700, attack=length * 0.6, curve=1.5, sweep=rise)


def boom(rng: random.Random, length: float, cutoff: float = 600) -> list[float]:
    return mix((0, noise(length, rng, cutoff, curve=1.6), 1.0), (0, tone(55, length * 0.8, slide=-0.4), 0.8),
               (0, noise(0.05, rng, 8000), 0.6))


def steps(rng: random.Random, count: int, gap: float, maker) -> list[float]:
    track = Track(count * gap + 0.3)
    for i in range(count):
        track.add(i * gap + rng.uniform(0, gap * 0.15), maker(i), 1.0)
    return track.samples


def melee_din(rng: random.Random, level: int) -> list[float]:
    """One second of fighting: more blows for a bigger melee (level 1 is the biggest)."""
    blows = {1: 10, 2: 8, 3: 6, 4: 4, 5: 2}[level]
    track = Track(1.0)
    for _ in range(blows):
        at = rng.uniform(0, 0.8)
        if rng.random() < 0.6:
            track.add(at, clash(rng, rng.uniform(700, 1500), 0.2), 0.5)
        else:
            track.add(at, thud(rng, rng.uniform(70, 120), 0.18), 0.6)
    return track.samples


def effect(sound_id: str, rng: random.Random) -> list[float]:
    base, _, variant = sound_id.rpartition("_")
    k = int(variant) if variant.isdigit() else 0
    if not variant.isdigit():
        base = sound_id
    shift = 1 + 0.07 * (k - 2)  # variants differ a little in pitch
    if base == "SFX_SYS_BUTTON":
        return mix((0, tone(880, 0.06, shape="triangle", curve=2), 0.6), (0.03, tone(1320, 0.07, curve=2), 0.5))
    if base == "SFX_SYS_EQUIPMENT":
        return mix((0, clash(rng, 1800, 0.3), 0.6), (0.08, clash(rng, 2400, 0.25), 0.4))
    if base == "SFX_ONCLICK":
        return tone(1500, 0.04, shape="square", curve=3)
    if base == "SFX_WIN":
        melody = [("C5", 0.0), ("E5", 0.15), ("G5", 0.3), ("C6", 0.45)]
        parts = [(t, tone(note(n), 0.5 if n != "C6" else 0.9, shape="square", curve=1.5), 0.35) for n, t in melody]
        parts += [(0.45, tone(note("E5"), 0.9, curve=1.5), 0.25), (0.45, tone(note("G4"), 0.9, curve=1.5), 0.25)]
        return mix(*parts)
    if base == "SFX_LOSE":
        melody = [("G4", 0.0), ("Eb4", 0.35), ("C4", 0.7)]
        parts = [(t, tone(note(n), 0.7 if n != "C4" else 1.2, shape="triangle", curve=1.2, vibrato=0.01), 0.5)
                 for n, t in melody]
        return mix(*parts, (0.7, tone(note("C3"), 1.2, curve=1.2), 0.4))
    if base == "SFX_MELEELOOP":
        return melee_din(rng, k)
    if base == "SFX_HORSE_WALKING":
        return steps(rng, 6, 0.16, lambda i: knock(rng, 500 + 60 * (i % 2)))
    if base == "SFX_STEMBEHEMOT_WALKING":
        return steps(rng, 2, 0.45, lambda i: thud(rng, 45, 0.4))
    if base == "SFX_MACHIN_WALKING":
        return mix((0, noise(0.9, rng, 300, attack=0.1, curve=1), 0.5),
                   *[(i * 0.12, knock(rng, 300), 0.3) for i in range(7)])
    if base == "SFX_HUMAN_WALKING":
        return steps(rng, 4, 0.22, lambda i: mix((0, noise(0.07, rng, 1200), 0.6), (0, thud(rng, 90, 0.08), 0.4)))
    if base == "SFX_PUNCH":
        return thud(rng, 110, 0.15)
    if base == "SFX_PUNCH_SHIELD":
        return knock(rng, 380 * shift)
    if base == "SFX_IMPACT":
        return mix((0, whoosh(rng, 0.12), 0.4), (0.1, clash(rng, 1100 * shift), 0.9))
    if base == "SFX_IMPACT_SHIELD":
        return mix((0, whoosh(rng, 0.12), 0.4), (0.1, clash(rng, 700 * shift, 0.25), 0.6), (0.1, knock(rng, 300), 0.6))
    if base == "SFX_BLUNT":
        return mix((0, whoosh(rng, 0.15, 0.8), 0.4), (0.12, thud(rng, 80 * shift, 0.3), 1.0),
                   (0.12, noise(0.1, rng, 3000), 0.4))
    if base == "SFX_BLUNT_SHIELD":
        return mix((0, whoosh(rng, 0.15, 0.8), 0.4), (0.12, knock(rng, 260 * shift), 0.9))
    if base == "SFX_SPEAR_ATK":
        return mix((0, whoosh(rng, 0.2, 2.5), 0.6), (0.17, noise(0.08, rng, 5000), 0.5), (0.17, thud(rng, 150 * shift, 0.1), 0.5))
    if base == "SFX_SPEAR_ATK_SHIELD":
        return mix((0, whoosh(rng, 0.2, 2.5), 0.6), (0.17, knock(rng, 420 * shift), 0.8))
    if base == "SFX_DAGGER":
        return mix((0, whoosh(rng, 0.08, 3.0), 0.6), (0.07, clash(rng, 2200, 0.12), 0.4))
    if base == "SFX_BOW_SHOT":
        return mix((0, tone(180 * shift, 0.25, shape="triangle", curve=3, slide=-0.2), 0.6),
                   (0.02, whoosh(rng, 0.2, 2.0), 0.5))
    if base == "SFX_ARROW_HIT":
        return mix((0, noise(0.04, rng, 5000), 0.7), (0, tone(300 * shift, 0.12, shape="triangle", curve=3), 0.5))
    if base == "SFX_MUSKET":
        return mix((0, boom(rng, 0.5 + 0.1 * k, 2500), 0.9), (0, noise(0.03, rng, 9000), 0.8))
    if base == "SFX_PISTOL":
        return mix((0, boom(rng, 0.3, 3500), 0.8), (0, noise(0.02, rng, 9000), 0.8))
    if base == "SFX_EXPLOSION":
        return boom(rng, 1.0 + 0.2 * k, 500 * shift)
    if base == "SFX_SLASH":
        return mix((0, whoosh(rng, 0.3, 2.0), 0.9), (0.2, noise(0.05, rng, 6000), 0.3))
    if base == "SFX_MORPH":
        return mix((0, tone(60, 1.2, shape="saw", slide=2.0, attack=0.3, curve=1.2), 0.5),
                   (0, noise(1.2, rng, 400, attack=0.4, curve=1.2, sweep=3.0), 0.5))
    if base == "SFX_RAISE_DEAD":
        return mix(*[(0.1 * i, tone(note(n), 1.4, attack=0.3, curve=1.3, vibrato=0.02, slide=-0.1), 0.3)
                     for i, n in enumerate(["D3", "F3", "Ab3", "C#4"])], (0, noise(1.4, rng, 250, attack=0.5), 0.4))
    if base == "SFX_STRIKE":
        return mix((0, tone(2000, 0.3, shape="square", slide=-0.8, curve=2), 0.4), (0, noise(0.3, rng, 7000), 0.5))
    if base == "SFX_DIE_EXPLODE":
        return boom(rng, 1.1, 700)
    raise KeyError(sound_id)


# ---- music -------------------------------------------------------------------------------------

MOODS = {
    # id: (beats a minute, bars, chords of four beats, melody scale, drums)
    "MUSIC_LOADING": (72, 8, ["D3", "Bb2", "F3", "C3"], ["D4", "F4", "A4", "C5", "D5"], False),
    "MUSIC_MAIN_VIEW": (96, 12, ["A2", "F2", "C3", "G2"], ["A4", "C5", "D5", "E5", "G5", "A5"], False),
    "MUSIC_BTL_1": (132, 12, ["E2", "C2", "D2", "B1"], ["E4", "G4", "A4", "B4", "D5", "E5"], True),
    "MUSIC_BTL_2": (120, 12, ["D2", "D2", "Bb1", "C2"], ["D4", "F4", "G4", "A4", "C5", "D5"], True),
    "MUSIC_BTL_3": (144, 16, ["A1", "G1", "F1", "E1"], ["A4", "C5", "D5", "E5", "G5"], True),
    "MUSIC_BTL_4": (110, 12, ["C2", "Ab1", "Eb2", "G1"], ["C4", "Eb4", "F4", "G4", "Bb4", "C5"], True),
}


def minor_chord(root: str) -> list[float]:
    f = note(root)
    return [f, f * 2 ** (3 / 12), f * 2 ** (7 / 12)]


def music(sound_id: str, rng: random.Random) -> list[float]:
    bpm, bars, chords, scale, drums = MOODS[sound_id]
    beat = 60.0 / bpm
    length = bars * 4 * beat
    track = Track(length)
    for bar in range(bars):
        t0 = bar * 4 * beat
        root = chords[bar % len(chords)]
        chord = minor_chord(root)
        # A pad holds the chord over the bar; it wraps round so the loop joins without a click.
        for f in chord:
            track.add_wrapped(t0, tone(f * 2, 4 * beat, shape="triangle", attack=beat, curve=0.8), 0.10)
        for b in range(4):  # the bass walks the root
            track.add_wrapped(t0 + b * beat, tone(chord[0] if b % 2 == 0 else chord[2], beat * 0.9, shape="saw",
                                                  curve=1.5), 0.16 if drums else 0.1)
        steps_in_bar = 8 if drums else 4
        for s in range(steps_in_bar):
            if rng.random() < (0.7 if drums else 0.55):
                f = note(rng.choice(scale))
                d = 4 * beat / steps_in_bar
                track.add_wrapped(t0 + s * d, tone(f, d * 1.6, shape="square" if drums else "sine",
                                                   curve=2, vibrato=0.004), 0.07 if drums else 0.14)
        if drums:
            for b in range(4):
                track.add_wrapped(t0 + b * beat, thud(rng, 60, 0.2), 0.5 if b % 2 == 0 else 0.3)
                if b % 2 == 1:
                    track.add_wrapped(t0 + b * beat, noise(0.15, rng, 3000), 0.35)
                track.add_wrapped(t0 + (b + 0.5) * beat, noise(0.04, rng, 8000), 0.15)
    return track.samples


# ---- the ids and the files ---------------------------------------------------------------------


def data_sounds() -> list[str]:
    ids = []
    with SOUNDS_CSV.open(newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            n = int(row["variants"])
            ids += [row["id"]] if n < 1 else [f"{row['id']}_{k}" for k in range(1, n + 1)]
    return ids


def variants(base: str, n: int) -> list[str]:
    return [f"{base}_{k}" for k in range(1, n + 1)]


def sound_ids() -> list[str]:
    ids = ["SFX_SYS_BUTTON", "SFX_SYS_EQUIPMENT", "SFX_ONCLICK", "SFX_WIN", "SFX_LOSE"]
    ids += list(MOODS)
    ids += variants("SFX_MELEELOOP", 5)
    ids += ["SFX_HORSE_WALKING", "SFX_STEMBEHEMOT_WALKING", "SFX_MACHIN_WALKING", "SFX_HUMAN_WALKING"]
    ids += ["SFX_PUNCH"] + variants("SFX_PUNCH_SHIELD", 3) + variants("SFX_IMPACT", 5)
    ids += variants("SFX_IMPACT_SHIELD", 5) + variants("SFX_BLUNT", 5) + variants("SFX_BLUNT_SHIELD", 2)
    ids += variants("SFX_SPEAR_ATK", 4) + variants("SFX_SPEAR_ATK_SHIELD", 2) + ["SFX_DAGGER"]
    return ids + [i for i in data_sounds() if i not in ids]


def named_by_content() -> set[str]:
    """Sound ids (without variant numbers) that the definition tables name."""
    names = set()
    for table in NAMING_TABLES:
        text = (HERE / "definitions" / table).read_text(encoding="utf-8")
        names |= set(re.findall(r"\bSFX_[A-Z0-9_]*[A-Z0-9]", text))
    return names


def render(sound_id: str) -> bytes:
    rng = random.Random(sound_id)
    samples = music(sound_id, rng) if sound_id in MOODS else effect(sound_id, rng)
    peak = max(1e-9, max(abs(v) for v in samples))
    # Effects are levelled to one loudness; music sits a little below them.
    scale = (0.55 if sound_id in MOODS else 0.8) * 32767 / peak
    pcm = array.array("h", (int(max(-32767, min(32767, v * scale))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return out.getvalue()


def rendered_all(ids: list[str]):
    """(id, bytes) of every sound, in order; the long music tracks are made side by side."""
    jobs = max(1, min(4, os.cpu_count() or 1))
    if jobs == 1:
        yield from ((i, render(i)) for i in ids)
        return
    with multiprocessing.Pool(jobs) as pool:
        yield from zip(ids, pool.imap(render, ids))


def write(out: Path, progress: bool) -> int:
    out.mkdir(parents=True, exist_ok=True)
    ids = sound_ids()
    written = 0
    for n, (sound_id, data) in enumerate(rendered_all(ids), 1):
        target = out / f"{sound_id}.wav"
        if not target.exists() or target.read_bytes() != data:
            # Written aside and moved in, so a game running meanwhile never reads half a file.
            part = target.with_suffix(".wav.part")
            part.write_bytes(data)
            part.replace(target)
            written += 1
        if progress:
            print(f"\rsounds: {n}/{len(ids)}", end="", file=sys.stderr, flush=True)
    if progress:
        print(file=sys.stderr)
    return written


def without_recipe() -> list[str]:
    """Ids that the content names but that no recipe here makes (a new sounds.csv row)."""
    missing = []
    for sound_id in sound_ids():
        if sound_id in MOODS:
            continue
        try:
            effect(sound_id, random.Random(0))
        except KeyError:
            missing.append(sound_id)
    return missing


def check(out: Path) -> list[str]:
    problems = [f"{i} has no recipe in make_sounds.py: add one to effect()" for i in without_recipe()]
    if problems:
        return problems
    ids = sound_ids()
    made = {i.rstrip("0123456789").rstrip("_") for i in ids} | set(ids)
    for name in sorted(named_by_content() - made):
        problems.append(f"the definitions name {name}, which make_sounds.py does not make")
    for sound_id, data in rendered_all(ids):
        target = out / f"{sound_id}.wav"
        if not target.exists():
            problems.append(f"{target} is missing")
        elif target.read_bytes() != data:
            problems.append(f"{target} is not what make_sounds.py writes")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description="Writes the game's music and sound effects (WAV) into data/snd/.")
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="the folder to write (default: data/snd)")
    parser.add_argument("--check", action="store_true", help="check the folder instead of writing it")
    parser.add_argument("--list", action="store_true", help="print the sound ids and stop")
    parser.add_argument("--stamp", type=Path, help="touch this file after writing (for the build)")
    args = parser.parse_args()
    if args.list:
        print("\n".join(sound_ids()))
        return 0
    if args.check:
        problems = check(args.out)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print("run: python3 tools/content/make_sounds.py", file=sys.stderr)
        return 1 if problems else 0
    missing = without_recipe()
    if missing:
        for sound_id in missing:
            print(f"make_sounds.py: {sound_id} has no recipe: add one to effect()", file=sys.stderr)
        return 1
    written = write(args.out, sys.stderr.isatty())
    if args.stamp:
        args.stamp.touch()
    print(f"make_sounds.py: {len(sound_ids())} sounds in {args.out} ({written} written)", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
