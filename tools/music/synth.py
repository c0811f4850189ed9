"""Shared pieces of the game's sound tools: oscillators, envelopes, a noise source and
the OGG writer. Everything is deterministic, so a rerun writes the same sound.

Sounds are lists of floats at RATE samples a second, mono; write_ogg scales them to a
peak and encodes them with oggenc (Debian's vorbis-tools) at generation time.
"""

import math
import shutil
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

RATE = 22050

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' -> 69, 'C#5' -> 73, 'Bb3' -> 58."""
    pitch = NOTE_BASE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, length, attack, release):
    """A linear rise over `attack` samples and fall over the last `release`."""
    if i < attack:
        return i / attack
    if i > length - release:
        return max(0.0, (length - i) / release)
    return 1.0


def square_wave(phase, duty=0.5):
    return 1.0 if phase % 1.0 < duty else -1.0


def triangle_wave(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def sine_wave(phase):
    return math.sin(2.0 * math.pi * phase)


def saw_wave(phase):
    return 2.0 * (phase % 1.0) - 1.0


WAVES = {"square": square_wave, "triangle": triangle_wave, "sine": sine_wave, "saw": saw_wave}


def tone(buffer, start, length, freq, volume, wave="square", attack=40, release=400,
         duty=0.5, decay=0.0, vibrato=0.0):
    """Adds a note: `freq` is a number or a function of t in 0..1 (a sweep); `decay`
    fades it exponentially (1/decay of the length); `vibrato` wobbles the pitch by that
    share at 6 Hz."""
    shape = WAVES[wave]
    phase = 0.0
    for i in range(length):
        t = i / length
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2.0 * math.pi * 6.0 * i / RATE)
        phase += f / RATE
        value = shape(phase, duty) if wave == "square" else shape(phase)
        level = envelope(i, length, attack, release)
        if decay:
            level *= math.exp(-t * decay)
        buffer[start + i] += value * volume * level


class Noise:
    """A 15-bit shift register, as old sound chips had: the same hiss on every run."""

    def __init__(self, seed=0x7FFF):
        self.state = seed

    def next(self):
        bit = (self.state ^ (self.state >> 1)) & 1
        self.state = (self.state >> 1) | (bit << 14)
        return 1.0 if self.state & 1 else -1.0


def noise(buffer, start, length, volume, source, hold=1, decay=5.0, attack=30):
    """A noise burst that repeats each value `hold` samples (a number or a function of t
    in 0..1): low hold hisses, high hold thumps."""
    value = 0.0
    counter = 0
    for i in range(length):
        t = i / length
        h = max(1, int(hold(t) if callable(hold) else hold))
        if counter <= 0:
            value = source.next()
            counter = h
        counter -= 1
        level = min(1.0, i / attack) * math.exp(-t * decay)
        buffer[start + i] += value * volume * level


def normalised(buffer, peak):
    top = max(1e-9, max(abs(v) for v in buffer))
    return [v * peak / top for v in buffer]


def write_ogg(path, buffer, peak=0.9, quality=3):
    """Encodes to OGG Vorbis through oggenc; the WAV in between is thrown away."""
    if not shutil.which("oggenc"):
        raise SystemExit("oggenc not found: install vorbis-tools (tools/install-deps.sh)")
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    samples = normalised(buffer, peak)
    frames = b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "sound.wav"
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)
        subprocess.run(["oggenc", "--quiet", "-s", "1", "-q", str(quality), "-o", str(path), str(wav)],
                       check=True)
    return path
