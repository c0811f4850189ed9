#!/usr/bin/env python3
"""Writes the game's theme, content/music/theme.wav: a looping chiptune in A minor.

Three voices as on an old handheld: a square-wave lead, a triangle bass and noise drums,
16 bars at 120 beats a minute (32 s), 22050 Hz mono 16-bit. Every note has its own
short envelope and the last bar ends on silence, so the loop joins without a click.
The output is the same on every run (the noise is a fixed shift register).

    tools/music/make_theme.py [OUTPUT]   (default: content/music/theme.wav)
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
BPM = 120
STEPS_PER_BEAT = 4  # sixteenth notes
STEP = RATE * 60 // (BPM * STEPS_PER_BEAT)  # samples per sixteenth
BAR = STEP * 16

# Note names to MIDI numbers; "-" holds the previous note, "." is a rest.
NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    pitch = NOTE_BASE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# Chords of the progression, one a bar: Am F C G, twice, then a variation.
PROGRESSION = ["A2", "F2", "C3", "G2", "A2", "F2", "C3", "G2",
               "D3", "F2", "A2", "E2", "D3", "F2", "G2", "A2"]

# Lead phrases, sixteen sixteenths a bar, written as (note, length in sixteenths).
PHRASES = {
    "a": [("A4", 2), ("C5", 2), ("E5", 2), ("A5", 2), ("G5", 3), ("E5", 1), ("C5", 4)],
    "b": [("F4", 2), ("A4", 2), ("C5", 2), ("F5", 2), ("E5", 2), ("C5", 2), ("A4", 4)],
    "c": [("G4", 2), ("C5", 2), ("E5", 2), ("G5", 2), ("F5", 2), ("E5", 2), ("D5", 4)],
    "d": [("B4", 2), ("D5", 2), ("G5", 4), ("F5", 2), ("D5", 2), ("B4", 4)],
    "e": [("D5", 3), ("F5", 1), ("A5", 4), ("G5", 2), ("F5", 2), ("E5", 4)],
    "f": [("C5", 2), ("A4", 2), ("F4", 4), ("A4", 2), ("C5", 2), ("F5", 4)],
    "g": [("E5", 2), ("C5", 2), ("A4", 2), ("C5", 2), ("E5", 4), ("G#5", 4)],
    "h": [("A5", 4), ("E5", 2), ("C5", 2), ("A4", 6), (".", 2)],
}
MELODY = "abcdabcd" + "efgebfch"


def envelope(i, length, attack, release):
    if i < attack:
        return i / attack
    if i > length - release:
        return max(0.0, (length - i) / release)
    return 1.0


def square(buffer, start, length, freq, volume, duty=0.25):
    period = RATE / freq
    for i in range(length):
        phase = (i % period) / period
        value = 1.0 if phase < duty else -1.0
        buffer[start + i] += value * volume * envelope(i, length, 40, 600) * (1.0 - 0.3 * i / length)


def triangle(buffer, start, length, freq, volume):
    period = RATE / freq
    for i in range(length):
        phase = (i % period) / period
        value = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        buffer[start + i] += value * volume * envelope(i, length, 40, 400)


class Noise:
    def __init__(self):
        self.state = 0x7FFF

    def next(self):
        bit = (self.state ^ (self.state >> 1)) & 1
        self.state = (self.state >> 1) | (bit << 14)
        return 1.0 if self.state & 1 else -1.0


def drum(buffer, start, length, volume, noise, hold):
    # A noise burst that repeats each value `hold` samples: low hold hisses like a hat,
    # high hold thumps like a kick.
    value = 0.0
    for i in range(length):
        if i % hold == 0:
            value = noise.next()
        attack = min(1.0, i / 30.0)  # a few samples of rise: no click at the loop's start
        buffer[start + i] += value * volume * attack * math.exp(-i / (length / 5.0))


def compose():
    total = BAR * len(PROGRESSION)
    buffer = [0.0] * total
    noise = Noise()
    for bar, root in enumerate(PROGRESSION):
        bar_start = bar * BAR
        # Bass: root on the beat, octave on the off-beat eighths.
        low = midi(root)
        for eighth in range(8):
            note = low if eighth % 2 == 0 else low + 12
            triangle(buffer, bar_start + eighth * STEP * 2, STEP * 2 - 200, frequency(note), 0.28)
        # Lead.
        position = bar_start
        for name, steps in PHRASES[MELODY[bar]]:
            length = steps * STEP
            if name != ".":
                square(buffer, position, length - 300, frequency(midi(name)), 0.16)
            position += length
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for beat in range(4):
            beat_start = bar_start + beat * STEP * 4
            if beat % 2 == 0:
                drum(buffer, beat_start, STEP * 2, 0.30, noise, 24)
            else:
                drum(buffer, beat_start, STEP * 2, 0.20, noise, 3)
            drum(buffer, beat_start + STEP * 2, STEP, 0.07, noise, 1)
    # The last sixteenth fades to silence so the loop joins cleanly.
    fade = STEP
    for i in range(fade):
        buffer[total - fade + i] *= 1.0 - i / fade
    return buffer


def write(path, buffer):
    path.parent.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(v) for v in buffer))
    gain = 0.7 / peak  # background music: leave room under the game
    frames = b"".join(struct.pack("<h", int(round(v * gain * 32767))) for v in buffer)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = Path(__file__).resolve().parents[2]
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "music" / "theme.wav"
    buffer = compose()
    write(path, buffer)
    print(f"{path}: {len(buffer) / RATE:.1f} s, {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
