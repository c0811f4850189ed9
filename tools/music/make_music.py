#!/usr/bin/env python3
"""Writes the game's music, content/music/<track>.ogg: one loop for the main menu and
one for each world (meadow, forest, caves, castle, volcano, citadel).

Every track is chip music in the same small band: a lead, a bass, an optional
arpeggio and noise drums. A track is a table: tempo, key and mode, a chord a bar (as
scale degrees), motifs (scale steps above the bar's chord root, with lengths in
sixteenths) and which motif each bar plays, the bass and drum patterns and the voices'
shapes. Every note has its own envelope and the last sixteenth fades to silence, so a
loop joins without a click. The output is the same on every run.

    tools/music/make_music.py [OUTPUT_FOLDER] [TRACK ...]   (default: content/music, all)
"""

import sys
from pathlib import Path

from synth import RATE, Noise, frequency, noise, tone, write_ogg

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

# Drum voices: (noise grain, volume, length in sixteenths, decay).
DRUMS = {"K": (24, 0.30, 2, 5.0), "S": (3, 0.20, 2, 5.0), "h": (1, 0.06, 1, 5.0),
         "T": (12, 0.18, 1, 6.0)}

TRACKS = {
    # Calm and open: the title screen.
    "menu": dict(
        bpm=96, key=60, mode="major", lead=("triangle", 0.5, 0.24), arp=("square", 0.125, 0.05),
        bass="half", bass_wave="triangle",
        chords=[0, 5, 3, 4, 0, 5, 1, 4],
        motifs={"a": [(4, 4), (2, 2), (4, 2), (7, 6), (None, 2)],
                "b": [(2, 4), (4, 2), (2, 2), (0, 8)],
                "c": [(4, 2), (5, 2), (7, 4), (9, 4), (7, 4)],
                "d": [(7, 6), (4, 2), (2, 8)]},
        melody="abcdabcb" + "cdab",
        drums=["K.......K.......", "K.......K.......", "K.......K...h.h."]),
    # Bright and bouncy: the first world.
    "meadow": dict(
        bpm=132, key=67, mode="major", lead=("square", 0.25, 0.16), arp=None,
        bass="octaves", bass_wave="triangle",
        chords=[0, 3, 4, 0, 5, 3, 1, 4],
        motifs={"a": [(0, 2), (2, 2), (4, 2), (7, 2), (6, 3), (4, 1), (2, 4)],
                "b": [(4, 2), (2, 2), (0, 2), (2, 2), (4, 4), (4, 4)],
                "c": [(7, 2), (6, 2), (4, 2), (2, 2), (4, 3), (2, 1), (0, 4)],
                "d": [(2, 3), (4, 1), (7, 4), (6, 2), (4, 2), (2, 4)]},
        melody="abcdabcb" + "cdcdabad",
        drums=["K...S...K.K.S...", "K...S...K...S.S."], hats=True),
    # Soft steps among the trees: a modal lead over a ringing arpeggio.
    "forest": dict(
        bpm=112, key=62, mode="dorian", lead=("triangle", 0.5, 0.26), arp=("square", 0.25, 0.06),
        bass="walk", bass_wave="triangle",
        chords=[0, 6, 3, 0, 0, 6, 4, 3],
        motifs={"a": [(0, 3), (2, 1), (4, 4), (5, 2), (4, 2), (2, 4)],
                "b": [(4, 2), (5, 2), (7, 4), (5, 4), (4, 4)],
                "c": [(7, 3), (5, 1), (4, 2), (2, 2), (0, 8)],
                "d": [(2, 2), (4, 2), (5, 2), (4, 2), (2, 4), (None, 4)]},
        melody="abcdabdc" + "bbcdabcc",
        drums=["K.....T.K...T...", "K.....T.K.T.T..."]),
    # Slow drips in the dark: sparse notes and a long echo.
    "caves": dict(
        bpm=84, key=64, mode="minor", lead=("sine", 0.5, 0.30), arp=None,
        bass="drone", bass_wave="triangle", echo=(0.375, 0.4),
        chords=[0, 0, 5, 6, 0, 0, 3, 4],
        motifs={"a": [(4, 4), (None, 4), (2, 2), (0, 6)],
                "b": [(7, 6), (None, 2), (5, 4), (4, 4)],
                "c": [(None, 4), (0, 2), (2, 2), (4, 8)],
                "d": [(6, 4), (4, 4), (None, 8)]},
        melody="abcdabcd",
        drums=["K.......T.......", "K.......T.....T."]),
    # A march on the battlements.
    "castle": dict(
        bpm=116, key=62, mode="minor", lead=("square", 0.5, 0.14), arp=None,
        bass="march", bass_wave="square",
        chords=[0, 5, 6, 0, 0, 3, 4, 4],
        motifs={"a": [(0, 3), (0, 1), (4, 4), (2, 3), (0, 1), (4, 4)],
                "b": [(7, 4), (6, 2), (4, 2), (5, 4), (4, 4)],
                "c": [(4, 2), (4, 1), (4, 1), (5, 2), (6, 2), (7, 8)],
                "d": [(4, 3), (3, 1), (2, 4), (1, 4), (0, 4)]},
        melody="abcdabcd" + "ccbdabcd",
        drums=["K...S.S.K...S...", "K...S.S.K.SSSSSS"]),
    # Fast and hot: a driving saw bass under the lava.
    "volcano": dict(
        bpm=150, key=60, mode="minor", lead=("square", 0.25, 0.14), arp=("square", 0.5, 0.05),
        bass="gallop", bass_wave="saw",
        chords=[0, 0, 5, 6, 0, 0, 3, 4],
        motifs={"a": [(0, 2), (0, 2), (2, 2), (4, 2), (7, 4), (6, 4)],
                "b": [(4, 2), (6, 2), (7, 2), (9, 2), (7, 8)],
                "c": [(7, 2), (6, 2), (4, 2), (6, 2), (4, 2), (2, 2), (0, 4)],
                "d": [(2, 4), (4, 4), (5, 4), (6, 4)]},
        melody="abcdabcd" + "bbcdabcd",
        drums=["K.h.S.h.K.K.S.h.", "K.h.S.h.K.K.S.SS"]),
    # The last world: dark, quick and grand.
    "citadel": dict(
        bpm=140, key=57, mode="harmonic", lead=("square", 0.125, 0.15), arp=("triangle", 0.5, 0.10),
        bass="octaves", bass_wave="triangle",
        chords=[0, 5, 3, 4, 0, 5, 1, 4],
        motifs={"a": [(0, 2), (4, 2), (7, 2), (6, 2), (7, 4), (4, 4)],
                "b": [(2, 2), (4, 2), (5, 2), (7, 2), (9, 4), (7, 4)],
                "c": [(9, 3), (7, 1), (6, 2), (4, 2), (6, 4), (4, 4)],
                "d": [(4, 2), (2, 2), (1, 2), (2, 2), (4, 8)]},
        melody="abcdabcd" + "cccdabad",
        drums=["K...S...K..KS...", "K.K.S...K..KS.SS"], hats=True),
}


def pitch(track, degree, octave_shift=0):
    """A scale degree (0 = the key's root, may exceed 7 or go below 0) as a MIDI note."""
    scale = MODES[track["mode"]]
    octave, step = divmod(degree, 7)
    return track["key"] + 12 * (octave + octave_shift) + scale[step]


def bass_notes(pattern, root):
    """(scale degree above the chord root's bass note, start, length) in sixteenths."""
    if pattern == "octaves":
        return [(0 if k % 2 == 0 else 7, 2 * k, 2) for k in range(8)]
    if pattern == "walk":
        return [(d, 4 * k, 4) for k, d in enumerate([0, 2, 4, 2])]
    if pattern == "half":
        return [(0, 0, 8), (4, 8, 8)]
    if pattern == "drone":
        return [(0, 0, 16)]
    if pattern == "march":
        return [(0, 0, 3), (0, 3, 1), (4, 4, 4), (0, 8, 3), (0, 11, 1), (4, 12, 4)]
    if pattern == "gallop":
        return [(0 if k % 4 != 3 else 7, 2 * k, 1) for k in range(8)] + \
               [(0, 2 * k + 1, 1) for k in range(8)]
    raise ValueError(pattern)


def compose(track):
    step = RATE * 60 // (track["bpm"] * 4)
    bar = step * 16
    melody = track["melody"]
    chords = track["chords"]
    bars = max(len(melody), len(chords))
    total = bar * bars
    buffer = [0.0] * (total + bar)  # room for echo and release tails, folded back below
    source = Noise()
    lead_wave, lead_duty, lead_volume = track["lead"]
    for b in range(bars):
        start = b * bar
        root = chords[b % len(chords)]
        for degree, at, length in bass_notes(track["bass"], root):
            note = pitch(track, root + degree, -2)
            tone(buffer, start + at * step, length * step - 150, frequency(note), 0.26,
                 wave=track["bass_wave"], duty=0.5, attack=40, release=400)
        if track["arp"]:
            wave, duty, volume = track["arp"]
            for k in range(16):
                degree = root + [0, 2, 4, 7][k % 4]
                tone(buffer, start + k * step, step - 60, frequency(pitch(track, degree)),
                     volume, wave=wave, duty=duty, attack=20, release=300, decay=3.0)
        position = start
        # The lead follows the chord but stays within an octave of the key's root.
        lead_root = root if root <= 3 else root - 7
        for offset, length in track["motifs"][melody[b % len(melody)]]:
            if offset is not None:
                note = pitch(track, lead_root + offset, 1 if track["key"] < 64 else 0)
                tone(buffer, position, length * step - 250, frequency(note), lead_volume,
                     wave=lead_wave, duty=lead_duty, attack=40, release=700,
                     vibrato=0.004 if length >= 4 else 0.0)
            position += length * step
        pattern = track["drums"][b % len(track["drums"])]
        for k, hit in enumerate(pattern):
            if hit in DRUMS:
                grain, volume, length, decay = DRUMS[hit]
                noise(buffer, start + k * step, length * step, volume, source, hold=grain,
                      decay=decay)
            if track.get("hats") and k % 2 == 0 and hit == ".":
                noise(buffer, start + k * step, step, 0.05, source, hold=1)
    if "echo" in track:
        beats, gain = track["echo"]
        delay = int(beats * 4 * step)
        for i in range(delay, len(buffer)):
            buffer[i] += buffer[i - delay] * gain
    # What rings past the end belongs to the loop's start.
    for i in range(bar):
        buffer[i] += buffer[total + i]
    buffer = buffer[:total]
    for i in range(step):
        buffer[total - step + i] *= 1.0 - i / step
    return buffer


def main():
    root = Path(__file__).resolve().parents[2]
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "music"
    names = sys.argv[2:] or list(TRACKS)
    for name in names:
        buffer = compose(TRACKS[name])
        path = write_ogg(folder / f"{name}.ogg", buffer, peak=0.7, quality=1)
        print(f"{path}: {len(buffer) / RATE:.1f} s, {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
