#!/usr/bin/env python3
"""Writes the game's sound effects, content/sounds/<name>.ogg, one short sound each.

The engine plays them by name (Sound::play("jump")); every name the game uses has a
recipe here. Chip-style voices to match the music: square and triangle tones, sweeps
and shift-register noise.

    tools/music/make_sounds.py [OUTPUT_FOLDER]   (default: content/sounds)
"""

import sys
from pathlib import Path

from synth import RATE, Noise, frequency, midi, noise, silence, tone, write_ogg


def samples(seconds):
    return int(seconds * RATE)


def sweep(start_hz, end_hz):
    return lambda t: start_hz + (end_hz - start_hz) * t


def jump():
    b = silence(0.16)
    tone(b, 0, len(b), sweep(280, 760), 0.5, duty=0.25, attack=20, release=600)
    return b


def land():
    b = silence(0.10)
    noise(b, 0, len(b), 0.6, Noise(0x1234), hold=28, decay=9.0)
    tone(b, 0, len(b), sweep(120, 60), 0.5, wave="sine", attack=10, release=300)
    return b


def sword_swing():
    # A whoosh: noise whose grain rises then settles, loudest in the middle.
    b = silence(0.18)
    n = Noise(0x2ACE)
    noise(b, 0, len(b), 0.5, n, hold=lambda t: 6 - 5 * abs(0.5 - t) * 2, decay=1.5, attack=900)
    return b


def sword_hit():
    b = silence(0.16)
    noise(b, 0, samples(0.04), 0.6, Noise(0x0F0F), hold=2, decay=4.0)
    tone(b, 0, len(b), 1320, 0.3, duty=0.125, attack=10, release=500, decay=6.0)
    tone(b, 0, len(b), 1870, 0.2, duty=0.25, attack=10, release=500, decay=8.0)
    return b


def arrow_shot():
    # The string's twang, then a short hiss of flight.
    b = silence(0.17)
    tone(b, 0, samples(0.09), sweep(660, 330), 0.5, wave="triangle", attack=10, release=300)
    noise(b, samples(0.03), samples(0.14), 0.25, Noise(0x3C3C), hold=1, decay=6.0)
    return b


def arrow_hit():
    b = silence(0.10)
    noise(b, 0, len(b), 0.5, Noise(0x4B4B), hold=10, decay=10.0)
    tone(b, 0, len(b), sweep(260, 160), 0.4, wave="square", duty=0.5, attack=10, release=300,
         decay=5.0)
    return b


def hurt():
    b = silence(0.26)
    tone(b, 0, len(b), sweep(420, 140), 0.45, duty=0.5, attack=20, release=800, vibrato=0.06)
    noise(b, 0, samples(0.06), 0.3, Noise(0x5A5A), hold=4, decay=5.0)
    return b


def enemy_defeated():
    # A falling three-note figure and a crumbling noise tail.
    b = silence(0.42)
    step = samples(0.09)
    for k, name in enumerate(["E5", "C5", "G4"]):
        tone(b, k * step, step, frequency(midi(name)), 0.35, duty=0.25, attack=10, release=300)
    noise(b, 2 * step, len(b) - 2 * step, 0.35, Noise(0x6969), hold=lambda t: 4 + 20 * t,
          decay=3.5)
    return b


def fall():
    # A long whistle down, as the hero drops out of sight.
    b = silence(1.3)
    tone(b, 0, len(b), lambda t: 900 * (0.12 ** t), 0.45, wave="triangle", attack=200,
         release=6000, vibrato=0.02)
    return b


def win():
    b = silence(0.95)
    step = samples(0.11)
    notes = ["C5", "E5", "G5", "C6"]
    for k, name in enumerate(notes):
        length = step if k < len(notes) - 1 else len(b) - k * step
        f = frequency(midi(name))
        tone(b, k * step, length, f, 0.35, duty=0.25, attack=10, release=1500)
        tone(b, k * step, length, f / 2, 0.25, wave="triangle", attack=10, release=1500)
    return b


def click():
    b = silence(0.045)
    tone(b, 0, len(b), 1040, 0.4, duty=0.5, attack=5, release=400)
    return b


def locked():
    # Two low buzzes: the button says no.
    b = silence(0.2)
    pulse = samples(0.07)
    for k in range(2):
        tone(b, k * samples(0.1), pulse, 130, 0.4, duty=0.5, attack=10, release=200)
    return b


EFFECTS = {
    "jump": jump,
    "land": land,
    "sword_swing": sword_swing,
    "sword_hit": sword_hit,
    "arrow_shot": arrow_shot,
    "arrow_hit": arrow_hit,
    "hurt": hurt,
    "enemy_defeated": enemy_defeated,
    "fall": fall,
    "win": win,
    "click": click,
    "locked": locked,
}


def main():
    root = Path(__file__).resolve().parents[2]
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "sounds"
    for name, recipe in EFFECTS.items():
        path = write_ogg(folder / f"{name}.ogg", recipe(), peak=0.8)
        print(f"{path}: {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
