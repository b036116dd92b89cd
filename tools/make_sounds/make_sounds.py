#!/usr/bin/env python3
"""Synthesises every sound of Playhouse Castles into content/Sounds/.

Python 3 standard library only. Each sound is rendered as 22050 Hz mono
16-bit PCM; with --format ogg (default when `sox` or `oggenc` is on PATH)
the WAV is encoded to Ogg Vorbis and removed. Output is deterministic: every
random choice comes from a generator seeded with the sound's name.

Music loops are rendered circularly: a note's tail that runs past the end of
the loop is added to its beginning, so the loop seam is continuous.

Usage: tools/make_sounds/make_sounds.py [--out DIR] [--format ogg|wav] [--only NAME...]
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
from array import array
from concurrent.futures import ProcessPoolExecutor

SR = 22050
TWO_PI = 2.0 * math.pi

# ---------------------------------------------------------------- helpers


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


class Buffer:
    """A float buffer; loop buffers wrap writes past the end to the start."""

    def __init__(self, seconds=None, samples=None, loop=False):
        self.n = samples if samples is not None else int(round(seconds * SR))
        self.data = array("d", bytes(8 * self.n))
        self.loop = loop

    def add(self, start, values):
        d, n = self.data, self.n
        if self.loop:
            for i, v in enumerate(values):
                d[(start + i) % n] += v
        else:
            end = min(n, start + len(values))
            for i in range(max(0, start), end):
                d[i] += values[i - start]


# An instrument: partials (frequency multiple, amplitude, decay-rate multiple),
# attack seconds, decay rate (1/s, 0 = sustain), release seconds, vibrato depth.
class Inst:
    def __init__(self, partials, attack=0.005, decay=2.0, release=0.25,
                 vibrato=0.0, vib_rate=5.0, sustain=0.0):
        self.partials = partials
        self.attack = attack
        self.decay = decay
        self.release = release
        self.vibrato = vibrato
        self.vib_rate = vib_rate
        self.sustain = sustain


PIANO = Inst([(1, 1.0, 1.0), (2, 0.35, 1.8), (3, 0.12, 2.6), (4, 0.05, 3.5)],
             attack=0.004, decay=1.6, release=0.35)
MUSIC_BOX = Inst([(1, 1.0, 1.0), (2.0, 0.15, 2.0), (4.0, 0.12, 4.0)],
                 attack=0.002, decay=2.6, release=0.5)
BELL = Inst([(1, 1.0, 1.0), (2.76, 0.25, 2.5), (5.4, 0.08, 4.0)],
            attack=0.002, decay=2.2, release=0.6)
MARIMBA = Inst([(1, 1.0, 1.0), (4.0, 0.18, 5.0), (10.0, 0.03, 9.0)],
               attack=0.002, decay=5.0, release=0.12)
FLUTE = Inst([(1, 1.0, 0.0), (2, 0.12, 0.0), (3, 0.05, 0.0)],
             attack=0.06, decay=0.0, release=0.12, vibrato=0.004, sustain=1.0)
CALLIOPE = Inst([(1, 1.0, 0.0), (2, 0.3, 0.0), (4, 0.1, 0.0)],
                attack=0.02, decay=0.0, release=0.06, vibrato=0.006, vib_rate=6.0,
                sustain=1.0)
PAD = Inst([(1, 1.0, 0.0), (3, 0.11, 0.0), (5, 0.04, 0.0)],
           attack=0.25, decay=0.0, release=0.5, vibrato=0.002, vib_rate=4.0,
           sustain=1.0)
BASS = Inst([(1, 1.0, 1.0), (2, 0.25, 1.5)], attack=0.01, decay=1.8, release=0.15)
PLUCK_BASS = Inst([(1, 1.0, 1.0), (2, 0.2, 2.0)], attack=0.005, decay=4.0, release=0.08)


def note_samples(inst, freq, dur, amp):
    """Renders one note: attack, decay or sustain while held, release after."""
    total = int((dur + inst.release) * SR)
    held = int(dur * SR)
    att = max(1, int(inst.attack * SR))
    rel = max(1, int(inst.release * SR))
    out = [0.0] * total
    parts = [(freq * m, a, inst.decay * dm) for m, a, dm in inst.partials
             if freq * m < SR * 0.45]
    norm = amp / sum(a for _, a, _ in parts)
    phases = [0.0] * len(parts)
    vib, vr = inst.vibrato, TWO_PI * inst.vib_rate / SR
    level_at_release = 1.0
    for i in range(total):
        t = i / SR
        if i < att:
            shape = i / att
        else:
            shape = 1.0
        fm = 1.0 + vib * math.sin(vr * i) if vib else 1.0
        s = 0.0
        for k, (f, a, dr) in enumerate(parts):
            phases[k] += TWO_PI * f * fm / SR
            s += a * math.exp(-dr * t) * math.sin(phases[k]) if dr else a * math.sin(phases[k])
        if i < held:
            env = shape
            level_at_release = env
        else:
            r = (i - held) / rel
            env = level_at_release * (1.0 - r) * (1.0 - r)
        out[i] = s * env * norm
    return out


def sweep(f0, f1, seconds, amp=1.0, attack=0.005, decay=8.0, curve=1.0, harm=0.0):
    """A sine whose pitch glides from f0 to f1, with a decaying envelope."""
    n = int(seconds * SR)
    att = max(1, int(attack * SR))
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        x = i / n
        f = f0 + (f1 - f0) * (x ** curve)
        ph += TWO_PI * f / SR
        env = min(1.0, i / att) * math.exp(-decay * i / SR)
        fade = min(1.0, (n - i) / (0.01 * SR))
        out[i] = amp * env * fade * (math.sin(ph) + harm * math.sin(2 * ph))
    return out


def soft_noise(n, rng, cutoff, passes=3, circular=False):
    """White noise through a few one-pole low-passes (soft, never harsh)."""
    x = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    a = math.exp(-TWO_PI * cutoff / SR)
    for _ in range(passes):
        y = 0.0
        if circular:  # prime the filter with the tail so the seam is continuous
            for v in x[-min(n, 2000):]:
                y = (1 - a) * v + a * y
        for i in range(n):
            y = (1 - a) * x[i] + a * y
            x[i] = y
    peak = max(1e-9, max(abs(v) for v in x))
    return [v / peak for v in x]


def normalise(data, peak):
    m = max(1e-9, max(abs(v) for v in data))
    g = peak / m
    for i in range(len(data)):
        data[i] *= g


def write_wav(path, data):
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in data))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


# ---------------------------------------------------------------- music

MAJOR = [0, 2, 4, 5, 7, 9, 11]


def degree_midi(root, idx):
    return root + 12 * (idx // 7) + MAJOR[idx % 7]


def chord_tones(degree):
    return [(degree + k) % 7 for k in (0, 2, 4)]


RHYTHMS_4 = [
    [1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 2],
    [2, 1, 1], [0.5, 0.5, 0.5, 0.5, 1, 1], [1, 1, 2], [1.5, 0.5, 2],
]
RHYTHMS_3 = [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [1, 0.5, 0.5, 1], [3]]


def phrase(rng, chords, bar_beats, rhythms, start_idx, end_on_root):
    """A melody over one chord per bar: chord tones on strong beats, steps between."""
    notes, idx, beat = [], start_idx, 0.0
    for b, deg in enumerate(chords):
        pattern = rng.choice(rhythms)
        last_bar = b == len(chords) - 1
        if last_bar:  # a phrase ends on a long note
            pattern = [2, 2] if bar_beats == 4 else [3]
        pos = 0.0
        for j, d in enumerate(pattern):
            strong = pos == 0 or (bar_beats == 4 and pos == 2)
            tones = chord_tones(deg)
            if last_bar and j == len(pattern) - 1:
                want = [0] if end_on_root else [(deg + 2) % 7, (deg + 4) % 7]
                cands = [i for i in range(5, 16) if i % 7 in want]
                idx = min(cands, key=lambda i: abs(i - idx))
            elif strong:
                cands = [i for i in range(5, 16) if i % 7 in tones and abs(i - idx) <= 4]
                idx = rng.choice(cands) if cands else idx
            else:
                idx = max(5, min(15, idx + rng.choice([-1, -1, 1, 1, 2, -2, 0])))
            notes.append((beat + pos, d, idx))
            pos += d
        beat += bar_beats
    return notes, idx


PROGRESSIONS = {
    "pop": [0, 4, 5, 3],
    "classic": [0, 3, 4, 0],
    "fifties": [0, 5, 3, 4],
    "gentle": [0, 3, 0, 4],
    "dreamy": [5, 3, 0, 4],
    "lift": [3, 4, 2, 5],
}


class Song:
    def __init__(self, name, root, bpm, lead, style, prog_a, prog_b, bar_beats=4,
                 bars=16, lead_oct=0, perc=False, counter=None, lead_amp=0.5):
        self.__dict__.update(locals())
        del self.__dict__["self"]


def render_song(song):
    rng = random.Random(song.name)
    spb = int(round(SR * 60.0 / song.bpm))  # whole samples per beat: exact beat grid
    beats = song.bar_beats * song.bars
    buf = Buffer(samples=spb * beats, loop=True)
    rhythms = RHYTHMS_4 if song.bar_beats == 4 else RHYTHMS_3
    a, b = PROGRESSIONS[song.prog_a], PROGRESSIONS[song.prog_b]
    # Form A A' B A'': the repeat makes the tune easy to hum.
    pa, last = phrase(rng, a, song.bar_beats, rhythms, 7, False)
    pa2 = [n for n in pa if n[0] < song.bar_beats * 3]
    tail, _ = phrase(random.Random(song.name + "end"), a[3:], song.bar_beats, rhythms, pa2[-1][2], True)
    pa2 += [(t + song.bar_beats * 3, d, i) for t, d, i in tail]
    pb, _ = phrase(rng, b, song.bar_beats, rhythms, last, False)
    section = song.bar_beats * 4
    melody = ([(t, d, i) for t, d, i in pa] + [(t + section, d, i) for t, d, i in pa2]
              + [(t + 2 * section, d, i) for t, d, i in pb]
              + [(t + 3 * section, d, i) for t, d, i in pa2])
    melody = [(t + r * 4 * section, d, i) for r in range(song.bars // 16) for t, d, i in melody]
    chords = (a + a + b + a) * (song.bars // 16)
    root = song.root + 12 * song.lead_oct
    for t, d, idx in melody:
        f = midi_hz(degree_midi(root, idx))
        buf.add(int(t * spb), note_samples(song.lead, f, d * spb / SR * 0.92, song.lead_amp))
    if song.counter:  # a soft echo of the tune an octave up, one beat late
        for t, d, idx in melody[::2]:
            f = midi_hz(degree_midi(root + 12, idx))
            buf.add(int((t + 1) * spb), note_samples(song.counter, f, d * spb / SR * 0.8, 0.12))
    for bar, deg in enumerate(chords):
        t0 = bar * song.bar_beats * spb
        tones = [degree_midi(song.root - 12, deg + k) for k in (0, 2, 4)]
        tones = [m + 12 if m < song.root - 8 else m for m in tones]
        bass = degree_midi(song.root - 24, deg)
        if song.style == "pad":
            for m in tones:
                buf.add(t0, note_samples(PAD, midi_hz(m), song.bar_beats * spb / SR, 0.10))
            buf.add(t0, note_samples(BASS, midi_hz(bass), 2 * spb / SR, 0.30))
            buf.add(t0 + 2 * spb, note_samples(BASS, midi_hz(bass + 7), 2 * spb / SR, 0.22))
        elif song.style == "arp":
            order = [0, 1, 2, 1] * song.bar_beats
            for k in range(song.bar_beats * 2):
                m = tones[order[k]] + 12
                buf.add(t0 + k * spb // 2, note_samples(MUSIC_BOX, midi_hz(m), spb / SR / 2, 0.11))
            for m in tones:
                buf.add(t0, note_samples(PAD, midi_hz(m), song.bar_beats * spb / SR, 0.05))
            buf.add(t0, note_samples(BASS, midi_hz(bass), song.bar_beats * spb / SR * 0.9, 0.28))
        elif song.style == "waltz":
            buf.add(t0, note_samples(PLUCK_BASS, midi_hz(bass), spb / SR, 0.34))
            for k in (1, 2):
                for m in tones:
                    buf.add(t0 + k * spb, note_samples(MARIMBA, midi_hz(m), spb / SR * 0.6, 0.09))
        elif song.style == "bounce":
            for k in range(song.bar_beats):
                m = bass if k % 2 == 0 else bass + 7
                buf.add(t0 + k * spb, note_samples(PLUCK_BASS, midi_hz(m), spb / SR * 0.7, 0.32))
                if k % 2 == 1:
                    for c in tones:
                        buf.add(t0 + k * spb + spb // 2,
                                note_samples(PIANO, midi_hz(c), spb / SR * 0.4, 0.08))
        elif song.style == "piano":
            for k in range(song.bar_beats):
                m = bass + 12 if k == 0 else tones[(k - 1) % 3]
                buf.add(t0 + k * spb, note_samples(PIANO, midi_hz(m), spb / SR, 0.14))
        if song.perc:  # a soft heartbeat and a wooden tick, never a crash or hiss
            for k in range(song.bar_beats):
                if k % 2 == 0:
                    buf.add(t0 + k * spb, sweep(110, 50, 0.16, 0.35, decay=18))
                buf.add(t0 + k * spb + spb // 2, sweep(1900, 1700, 0.04, 0.05, decay=80))
    normalise(buf.data, 0.55)
    return buf.data


SONGS = [
    # name, root midi, bpm, lead, accompaniment, A progression, B progression
    Song("HOME_DRESS_UP", 60, 100, MUSIC_BOX, "arp", "pop", "fifties", counter=FLUTE),
    Song("ROOM_1", 65, 92, PIANO, "pad", "classic", "dreamy"),
    Song("ROOM_2", 67, 112, MARIMBA, "bounce", "pop", "gentle", perc=True),
    Song("ROOM_3", 62, 96, FLUTE, "arp", "fifties", "lift", lead_amp=0.42),
    Song("ROOM_4", 70, 138, BELL, "waltz", "gentle", "dreamy", bar_beats=3, bars=32, lead_oct=-1),
    Song("ROOM_5", 69, 104, MUSIC_BOX, "pad", "pop", "lift", counter=BELL),
    Song("ROOM_6", 63, 88, FLUTE, "pad", "dreamy", "classic", lead_amp=0.42),
    Song("ROOM_7", 60, 116, PIANO, "bounce", "fifties", "pop", perc=True),
    Song("ROOM_8", 67, 100, BELL, "arp", "classic", "gentle", lead_oct=-1),
    Song("ROOM_9", 65, 108, MARIMBA, "pad", "lift", "pop", counter=MUSIC_BOX),
    Song("PIANO_1", 60, 84, PIANO, "piano", "gentle", "fifties"),
    Song("PIANO_2", 67, 126, PIANO, "piano", "pop", "lift", bar_beats=3, bars=32),
    Song("STAGE", 62, 120, MARIMBA, "bounce", "pop", "lift", perc=True, counter=BELL),
    Song("HORSE_RIDE", 65, 156, CALLIOPE, "waltz", "classic", "gentle", bar_beats=3, bars=32,
         lead_amp=0.4),
    Song("PARTY", 64, 118, BELL, "bounce", "fifties", "classic", perc=True, lead_oct=-1),
]

# ---------------------------------------------------------------- effects


def fx(seconds):
    return Buffer(seconds=seconds)


def chime(buf, t, midi, dur=0.3, amp=0.5, inst=BELL):
    buf.add(int(t * SR), note_samples(inst, midi_hz(midi), dur, amp))


def bubble(buf, t, f, amp=0.4, length=0.07):
    buf.add(int(t * SR), sweep(f, f * 1.9, length, amp, attack=0.003, decay=30, curve=0.6))


def loop_texture(name, seconds, cutoff, wobble_hz, amp, tone=None):
    """A loopable soft texture: filtered noise with a slow swell, seam-free."""
    rng = random.Random(name)
    n = int(seconds * SR)
    noise = soft_noise(n, rng, cutoff, passes=3, circular=True)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        w = 0.75 + 0.25 * math.sin(TWO_PI * wobble_hz * i / n * seconds)
        v = noise[i] * w
        if tone:
            ph = TWO_PI * tone * i / SR
            v += 0.35 * math.sin(ph) * w
        out[i] = v
    normalise(out, amp)
    return out


def make_effect(name):
    rng = random.Random(name)
    if name == "CLICK_DOLL":
        b = fx(0.25)
        b.add(0, sweep(620, 880, 0.12, 0.5, decay=22, harm=0.15))
        b.add(int(0.05 * SR), sweep(990, 1320, 0.12, 0.3, decay=28))
    elif name == "BUTTON":
        b = fx(0.15)
        b.add(0, sweep(1050, 900, 0.08, 0.5, attack=0.001, decay=45, harm=0.2))
        b.add(0, sweep(520, 480, 0.1, 0.3, attack=0.001, decay=40))
    elif name == "DRAG":
        b = fx(0.3)
        b.add(0, sweep(330, 700, 0.25, 0.45, attack=0.02, decay=9, curve=0.7, harm=0.2))
    elif name == "DRESS_UP":
        b = fx(1.2)
        for k, m in enumerate([72, 76, 79, 84, 88]):
            chime(b, k * 0.09, m, 0.25, 0.32)
        chime(b, 0.45, 84, 0.4, 0.22, MUSIC_BOX)
    elif name in ("DRAW", "ROLLER", "SPRAY"):
        # Looping tool sounds: exact one-second loops, quiet and soft.
        if name == "DRAW":
            return loop_texture(name, 1.0, 900, 4, 0.30)
        if name == "ROLLER":
            return loop_texture(name, 1.0, 260, 3, 0.40, tone=110)
        return loop_texture(name, 1.0, 2200, 2, 0.22)
    elif name == "EAT":
        b = fx(0.6)
        b.add(0, sweep(340, 220, 0.16, 0.5, attack=0.01, decay=10, harm=0.3))
        b.add(int(0.24 * SR), sweep(360, 230, 0.16, 0.5, attack=0.01, decay=10, harm=0.3))
    elif name == "DONE_DRAW":
        b = fx(1.4)
        chime(b, 0.0, 67, 0.3, 0.3)
        chime(b, 0.12, 72, 0.3, 0.3)
        for m in (72, 76, 79):
            chime(b, 0.26, m, 0.6, 0.22, MUSIC_BOX)
    elif name == "BLINK":
        b = fx(0.7)
        for k, m in enumerate([91, 96, 100, 103]):
            chime(b, k * 0.05, m, 0.08, 0.18)
    elif name == "WATER":
        b = fx(1.2)
        t = 0.0
        while t < 1.0:
            bubble(b, t, rng.uniform(280, 520), rng.uniform(0.2, 0.4))
            t += rng.uniform(0.06, 0.16)
    elif name == "MACHINE_ICE":
        b = fx(1.35)
        n = int(0.9 * SR)
        hum = [0.0] * n
        for i in range(n):
            env = min(1.0, i / (0.1 * SR)) * min(1.0, (n - i) / (0.15 * SR))
            f = 196 * (1 + 0.02 * math.sin(TWO_PI * 7 * i / SR))
            hum[i] = 0.25 * env * (math.sin(TWO_PI * f * i / SR) + 0.3 * math.sin(TWO_PI * 2 * f * i / SR))
        b.add(0, hum)
        chime(b, 0.85, 84, 0.3, 0.3)
    elif name == "BAKE":
        b = fx(1.45)
        chime(b, 0.0, 88, 0.9, 0.4)
        chime(b, 0.0, 76, 0.9, 0.15)
    elif name == "SPINKLE":
        b = fx(1.0)
        for _ in range(14):
            chime(b, rng.uniform(0, 0.6), rng.choice([84, 86, 88, 91, 93, 96]), 0.05, 0.13)
    elif name == "POP":
        b = fx(0.25)
        b.add(0, sweep(900, 280, 0.09, 0.55, attack=0.001, decay=25, curve=0.5))
    elif name == "TRAIN":
        b = fx(1.4)
        whistle = [62 + 12, 66 + 12, 69 + 12]
        for start, length in ((0.0, 0.35), (0.45, 0.7)):
            for m in whistle:
                b.add(int(start * SR), note_samples(FLUTE, midi_hz(m), length, 0.18))
    elif name == "EGG_CRACK":
        b = fx(0.55)
        for k, t in enumerate((0.0, 0.09, 0.16)):
            tick = soft_noise(int(0.03 * SR), rng, 1800, passes=2)
            for i in range(len(tick)):
                tick[i] *= 0.35 * math.exp(-120 * i / SR)
            b.add(int(t * SR), tick)
            b.add(int(t * SR), sweep(1200 - 150 * k, 900, 0.03, 0.15, attack=0.001, decay=90))
        b.add(int(0.25 * SR), sweep(500, 800, 0.12, 0.35, decay=20))
    elif name in ("CAT_1", "CAT_2"):
        low = name == "CAT_1"
        f0, f1, f2 = (330, 470, 300) if low else (520, 760, 480)
        seconds = 0.7 if low else 0.6
        n = int(seconds * SR)
        out = [0.0] * n
        ph = 0.0
        for i in range(n):
            x = i / n
            f = f0 + (f1 - f0) * math.sin(math.pi * min(1, x * 1.6) / 2) if x < 0.6 else f1 + (f2 - f1) * (x - 0.6) / 0.4
            ph += TWO_PI * f / SR
            # "m-ee-ow": the brighter harmonics open up in the middle of the call
            open_ = math.sin(math.pi * x)
            env = min(1.0, i / (0.04 * SR)) * min(1.0, (n - i) / (0.12 * SR))
            out[i] = 0.4 * env * (math.sin(ph) + 0.45 * open_ * math.sin(2 * ph)
                                  + 0.2 * open_ * math.sin(3 * ph))
        b = fx(seconds + 0.05)
        b.add(0, out)
    elif name == "CARPET":
        b = fx(1.45)
        for k, m in enumerate([60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84]):
            chime(b, k * 0.07, m, 0.2, 0.22, MUSIC_BOX)
        chime(b, 0.78, 84, 0.4, 0.2, BELL)
    elif name == "CLICK_BATH":
        b = fx(0.45)
        b.add(0, sweep(260, 880, 0.12, 0.5, attack=0.002, decay=18, curve=0.4))
        bubble(b, 0.16, 420, 0.25)
    elif name == "ON_BATH":
        b = fx(1.3)
        swish = soft_noise(int(0.5 * SR), rng, 700, passes=3)
        for i in range(len(swish)):
            x = i / len(swish)
            swish[i] *= 0.22 * math.sin(math.pi * x)
        b.add(0, swish)
        t = 0.2
        while t < 1.0:
            bubble(b, t, rng.uniform(350, 650), rng.uniform(0.15, 0.3))
            t += rng.uniform(0.07, 0.14)
    elif name == "MACHINE_HAIR":
        b = fx(1.4)
        n = int(1.35 * SR)
        noise = soft_noise(n, rng, 500, passes=3)
        out = [0.0] * n
        for i in range(n):
            env = min(1.0, i / (0.2 * SR)) * min(1.0, (n - i) / (0.3 * SR))
            out[i] = env * (0.18 * noise[i] + 0.12 * math.sin(TWO_PI * 165 * i / SR)
                            + 0.05 * math.sin(TWO_PI * 330 * i / SR))
        b.add(0, out)
        chime(b, 1.0, 79, 0.2, 0.15, MUSIC_BOX)
    else:
        raise ValueError(name)
    data = b.data
    normalise(data, 0.6)
    return data


EFFECTS = [
    "CLICK_DOLL", "DRAG", "DRESS_UP", "DRAW", "ROLLER", "SPRAY", "EAT", "DONE_DRAW",
    "BLINK", "WATER", "MACHINE_ICE", "BAKE", "SPINKLE", "POP", "TRAIN", "EGG_CRACK",
    "CAT_1", "CAT_2", "CARPET", "CLICK_BATH", "ON_BATH", "MACHINE_HAIR", "BUTTON",
]

# ---------------------------------------------------------------- output


def encoder():
    if shutil.which("oggenc"):
        return "oggenc"
    if shutil.which("sox"):
        return "sox"
    return None


def encode(wav, ogg, quality):
    tool = encoder()
    if tool == "oggenc":
        # A fixed stream serial keeps the bytes identical from run to run.
        serial = sum(ord(c) * 31 ** i for i, c in enumerate(os.path.basename(wav))) % 2**31
        cmd = ["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", ogg, wav]
    else:
        cmd = ["sox", wav, "-C", str(quality), ogg]
    subprocess.run(cmd, check=True)


def build(job):
    kind, name, out_dir, fmt = job
    data = render_song(next(s for s in SONGS if s.name == name)) if kind == "music" else make_effect(name)
    target = os.path.join(out_dir, name + "." + fmt)
    if fmt == "wav":
        write_wav(target, data)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, data)
            encode(wav, target, 3 if kind == "music" else 4)
    # Drop a stale copy in the other format so the loader finds only this one.
    other = os.path.join(out_dir, name + (".wav" if fmt == "ogg" else ".ogg"))
    if os.path.exists(other):
        os.remove(other)
    return name, len(data) / SR, os.path.getsize(target)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", default=os.path.join(here, "..", "..", "content", "Sounds"))
    p.add_argument("--format", choices=["ogg", "wav"], default="ogg" if encoder() else "wav")
    p.add_argument("--only", nargs="*", help="names to build (default: all)")
    args = p.parse_args()
    if args.format == "ogg" and not encoder():
        sys.exit("make_sounds: --format ogg needs oggenc (vorbis-tools) or sox on PATH")
    os.makedirs(args.out, exist_ok=True)
    jobs = [("fx", n, args.out, args.format) for n in EFFECTS]
    jobs += [("music", s.name, args.out, args.format) for s in SONGS]
    if args.only:
        jobs = [j for j in jobs if j[1] in args.only]
    total = 0
    with ProcessPoolExecutor() as pool:
        for name, seconds, size in pool.map(build, jobs):
            total += size
            print(f"{name:14s} {seconds:6.2f} s {size / 1024:8.1f} KiB")
    print(f"total {total / 1024 / 1024:.2f} MiB in {args.out}")


if __name__ == "__main__":
    main()
