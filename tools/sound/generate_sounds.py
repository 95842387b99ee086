#!/usr/bin/env python3
"""Writes the game's sound effects and music loops (WAV) under resources/Sounds/.

Every sound is synthesised here from a few simple instruments: a plucked string, a bell, a soft
drum, a noise burst and a click, each shaped by an envelope. Noise comes from one seeded generator,
so the same script always writes the same bytes. Standard library only. Run from anywhere:

    python3 tools/sound/generate_sounds.py            # writes everything
    python3 tools/sound/generate_sounds.py --check    # writes nothing, exits 1 if a file would change
    python3 tools/sound/generate_sounds.py --out /tmp/res   # try a knob elsewhere

Format: mono 16-bit PCM WAV, effects at EFFECT_SAMPLE_RATE and music at MUSIC_SAMPLE_RATE. WAV because the bytes follow from the samples alone
(an encoder would need a tool outside the standard library and its output may change between
versions), and at this rate and length the whole folder stays small.

Files (names without extension are what "Data/audio_event_map" and the music code refer to):
  button_click       a short click            buildings_merged   a rising chime
  gold_spend         a coin clink             crate_appeared     a soft thud
  building_unlocked  a bright arpeggio        crate_opened       a pop
  music_first        the first world's calm loop (seamless)
  music_second       the second world's calm loop, in a warmer, slower key (seamless)
"""

from __future__ import annotations

import argparse
import math
import os
import struct
import sys

# ---- knobs --------------------------------------------------------------------------------------

EFFECT_SAMPLE_RATE = 22050
MUSIC_SAMPLE_RATE = 11025  # soft plucks carry little above 5 kHz; halves the loops' size
SEED = 20201224            # the one noise source
EFFECT_PEAK = 0.70         # peak level of an effect, of full scale
MUSIC_PEAK = 0.45          # music sits below the effects
MUSIC_BEATS_PER_MINUTE = {"music_first": 112, "music_second": 100}
MUSIC_BARS = 4             # four bars of 4/4: 8.6 s at 112 bpm, 9.6 s at 100 bpm

SAMPLE_RATE = EFFECT_SAMPLE_RATE  # the rate being written; build() switches it per group

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

# ---- noise: a small linear congruential generator, so output never depends on Python's random --


class Noise:
    def __init__(self, seed: int):
        self.state = seed & 0xFFFFFFFF

    def next(self) -> float:
        """Uniform in [-1, 1)."""
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


NOISE = Noise(SEED)

# ---- building blocks ----------------------------------------------------------------------------


def silence(seconds: float) -> list[float]:
    return [0.0] * int(round(seconds * SAMPLE_RATE))


def mix_into(out: list[float], part: list[float], at_seconds: float, gain: float = 1.0, wrap: bool = False) -> None:
    """Adds `part` into `out` from `at_seconds`; with `wrap` the tail folds to the start (loops)."""
    start = int(round(at_seconds * SAMPLE_RATE))
    n = len(out)
    for i, v in enumerate(part):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        out[j] += v * gain


def envelope(n: int, attack: float, decay: float) -> list[float]:
    """Linear attack over `attack` seconds, then exponential decay with time constant `decay`."""
    a = max(1, int(attack * SAMPLE_RATE))
    return [(i / a) if i < a else math.exp(-(i - a) / (decay * SAMPLE_RATE)) for i in range(n)]


def fade_tail(samples: list[float], seconds: float) -> list[float]:
    """A short linear fade at the end so no sound stops on a click."""
    m = min(len(samples), int(seconds * SAMPLE_RATE))
    for k in range(m):
        samples[len(samples) - 1 - k] *= k / m
    return samples


def pluck(freq: float, seconds: float, brightness: float = 0.5) -> list[float]:
    """A plucked string: a noise-filled delay line averaged as it circulates."""
    period = max(2, int(round(SAMPLE_RATE / freq)))
    # The string starts from noise, darker for a lower brightness, so the attack is soft.
    line, low = [], 0.0
    for _ in range(period):
        low += (0.3 + 0.7 * brightness) * (NOISE.next() - low)
        line.append(low)
    out = []
    n = int(seconds * SAMPLE_RATE)
    damping = 0.5 * (0.994 + 0.005 * brightness)
    for i in range(n):
        k = i % period
        v = line[k]
        line[k] = damping * (v + line[(k + 1) % period])
        out.append(v)
    return fade_tail(out, 0.02)


def bell(freq: float, seconds: float, decay: float = 0.5) -> list[float]:
    """A bell: a few inharmonic partials, the higher ones dying sooner."""
    partials = ((1.0, 1.0, 1.0), (2.76, 0.45, 0.55), (5.40, 0.22, 0.35), (8.93, 0.10, 0.2))
    n = int(seconds * SAMPLE_RATE)
    env = [envelope(n, 0.002, decay * d) for _, _, d in partials]
    out = []
    for i in range(n):
        t = i / SAMPLE_RATE
        out.append(sum(a * env[p][i] * math.sin(2 * math.pi * freq * r * t) for p, (r, a, _) in enumerate(partials)))
    return fade_tail(out, 0.01)


def drum(start_freq: float, end_freq: float, seconds: float, decay: float, noise_amount: float) -> list[float]:
    """A soft drum: a sine sweeping down in pitch plus a little filtered noise, both decaying."""
    n = int(seconds * SAMPLE_RATE)
    env = envelope(n, 0.003, decay)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        frac = i / n
        freq = end_freq + (start_freq - end_freq) * math.exp(-frac * 8.0)
        phase += 2 * math.pi * freq / SAMPLE_RATE
        low += 0.15 * (NOISE.next() - low)
        out.append(env[i] * (math.sin(phase) + noise_amount * low))
    return fade_tail(out, 0.01)


def noise_burst(seconds: float, attack: float, decay: float, smoothing: float) -> list[float]:
    """Noise through a one-pole low-pass (`smoothing` 0..1, higher is darker), under an envelope."""
    n = int(seconds * SAMPLE_RATE)
    env = envelope(n, attack, decay)
    out, low = [], 0.0
    for i in range(n):
        low += (1.0 - smoothing) * (NOISE.next() - low)
        out.append(env[i] * low)
    return fade_tail(out, 0.01)


def normalise(samples: list[float], peak: float) -> list[float]:
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def note(semitones_from_a4: float) -> float:
    return 440.0 * 2 ** (semitones_from_a4 / 12)


# ---- the effects --------------------------------------------------------------------------------


def button_click() -> list[float]:
    out = silence(0.06)
    mix_into(out, noise_burst(0.06, 0.0005, 0.006, 0.3), 0)
    mix_into(out, bell(note(15), 0.06, 0.03), 0, 0.5)  # C6, a touch of pitch so it is not a tick
    return out


def crate_appeared() -> list[float]:
    out = silence(0.35)
    mix_into(out, drum(150, 55, 0.35, 0.09, 0.35), 0)
    mix_into(out, noise_burst(0.12, 0.002, 0.025, 0.85), 0, 0.4)  # the box settling
    return out


def crate_opened() -> list[float]:
    out = silence(0.30)
    mix_into(out, drum(260, 700, 0.12, 0.03, 0.1), 0)  # a pitch rising quickly: the pop
    mix_into(out, noise_burst(0.25, 0.001, 0.05, 0.5), 0.01, 0.5)  # paper and air
    mix_into(out, pluck(note(10), 0.25, 0.8), 0.03, 0.35)  # G5
    return out


def buildings_merged() -> list[float]:
    out = silence(0.9)
    for k, semis in enumerate((3, 7, 10, 15)):  # C5 E5 G5 C6, rising
        mix_into(out, bell(note(semis), 0.9 - 0.07 * k, 0.35), 0.07 * k, 0.7)
    return out


def gold_spend() -> list[float]:
    out = silence(0.45)
    mix_into(out, bell(note(22), 0.40, 0.12), 0)       # G6
    mix_into(out, bell(note(27), 0.35, 0.10), 0.07, 0.8)  # C7: the second coin
    mix_into(out, noise_burst(0.05, 0.0005, 0.008, 0.1), 0, 0.25)
    return out


def building_unlocked() -> list[float]:
    out = silence(0.8)
    for k, semis in enumerate((3, 10, 15, 22)):  # C5 G5 C6 G6
        mix_into(out, pluck(note(semis), 0.8 - 0.06 * k, 0.9), 0.06 * k, 0.8)
    mix_into(out, bell(note(27), 0.5, 0.25), 0.24, 0.35)
    return out


# ---- music: calm seamless loops of plucked chords, a soft bass and a quiet pulse --------------

# Chords as semitones from A4; each lasts one bar.
PROGRESSIONS = {
    "music_first": ((-9, -5, -2, 3), (-4, 0, 3, 7), (-7, -3, 0, 5), (-5, -1, 2, 7)),    # C F Am G
    "music_second": ((-12, -5, -2, 2), (-7, -3, 0, 3), (-10, -2, 2, 5), (-9, -5, 0, 3)),  # A-ish minor, warmer
}


def music(name: str) -> list[float]:
    beat = 60.0 / MUSIC_BEATS_PER_MINUTE[name]
    bar = 4 * beat
    out = silence(MUSIC_BARS * bar)
    chords = PROGRESSIONS[name]
    for b in range(MUSIC_BARS):
        chord = chords[b % len(chords)]
        at = b * bar
        mix_into(out, pluck(note(chord[0] - 12), 2 * beat, 0.2), at, 0.8, wrap=True)  # bass
        mix_into(out, pluck(note(chord[0] - 12), 1.5 * beat, 0.2), at + 2 * beat, 0.6, wrap=True)
        for k in range(8):  # a broken chord in eighths
            semis = chord[(1, 2, 3, 2, 1, 2, 3, 2)[k]] + (12 if k == 3 else 0)
            mix_into(out, pluck(note(semis), 1.2 * beat, 0.5), at + k * beat / 2, 0.35, wrap=True)
        mix_into(out, bell(note(chord[3] + 12), 2.5 * beat, 0.6), at, 0.12, wrap=True)
        for k in range(4):  # a soft pulse on every beat
            mix_into(out, drum(90, 50, 0.25, 0.05, 0.2), at + k * beat, 0.35 if k % 2 == 0 else 0.2, wrap=True)
    return out


EFFECTS = (("button_click", button_click), ("crate_appeared", crate_appeared), ("crate_opened", crate_opened),
           ("buildings_merged", buildings_merged), ("gold_spend", gold_spend), ("building_unlocked", building_unlocked))

# ---- output -------------------------------------------------------------------------------------


def wav_bytes(samples: list[float]) -> bytes:
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, SAMPLE_RATE, SAMPLE_RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


def build() -> dict[str, bytes]:
    """File name -> bytes, in a fixed order so the noise source is drawn the same way every run."""
    global SAMPLE_RATE
    NOISE.state = SEED
    files = {}
    SAMPLE_RATE = EFFECT_SAMPLE_RATE
    for name, make in EFFECTS:
        files[name + ".wav"] = wav_bytes(normalise(make(), EFFECT_PEAK))
    SAMPLE_RATE = MUSIC_SAMPLE_RATE
    for name in PROGRESSIONS:
        files[name + ".wav"] = wav_bytes(normalise(music(name), MUSIC_PEAK))
    return files


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file would change")
    parser.add_argument("--out", default=RESOURCES, help="resources folder to write into (default: the repository's)")
    args = parser.parse_args(argv)
    folder = os.path.join(args.out, "Sounds")
    files = build()
    changed = []
    for name, data in files.items():
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if same:
            continue
        changed.append(name)
        if not args.check:
            os.makedirs(folder, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for name in changed:
        print(("out of date: " if args.check else "wrote: ") + os.path.join("Sounds", name))
    print("%d files, %d %s" % (len(files), len(changed), "would change" if args.check else "written"))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
