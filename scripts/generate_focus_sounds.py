#!/usr/bin/env python3
"""Synthesises the focus timer's sounds (our own, no samples): the alert chime played when a
focus interval ends, and three short background loops listed in assets/mock_json/getAudioList.json.

    python3 scripts/generate_focus_sounds.py      # writes assets/audio/*.wav

Deterministic: the noise generator is seeded, so the files only change when this script does.
"""
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")


def write(name, samples, rate):
    path = os.path.join(ROOT, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))
    print(path, os.path.getsize(path), "bytes")


def celesta(rate=22050):
    # Three bell-like notes (a rising major arpeggio) with inharmonic partials and a fast decay.
    notes = [(0.00, 1046.5), (0.16, 1318.5), (0.32, 1568.0)]
    length = int(rate * 1.4)
    out = [0.0] * length
    for start, freq in notes:
        s0 = int(start * rate)
        for i in range(length - s0):
            t = i / rate
            env = math.exp(-4.0 * t) * min(1.0, t * 400)
            v = (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * freq * 2.76 * t) * math.exp(-6 * t)
                 + 0.15 * math.sin(2 * math.pi * freq * 5.4 * t) * math.exp(-10 * t))
            out[s0 + i] += 0.28 * env * v
    return out


def loop(kind, seconds=3.0, rate=16000):
    rng = random.Random(kind)
    n = int(seconds * rate)
    out, low, band = [], 0.0, 0.0
    for i in range(n):
        t = i / rate
        white = rng.uniform(-1, 1)
        low += 0.05 * (white - low)
        band += 0.3 * (white - band)
        if kind == "rain":
            v = 0.35 * (band - low) + (0.25 * rng.uniform(-1, 1) if rng.random() < 0.002 else 0)
        elif kind == "waves":
            swell = 0.5 + 0.5 * math.sin(2 * math.pi * t / seconds)  # one swell per loop: seamless
            v = 0.9 * low * (0.3 + 0.7 * swell)
        else:  # "forest": soft wind and an occasional two-note bird call
            v = 0.6 * low
            phase = t % 1.5
            if 0.2 < phase < 0.32:
                v += 0.12 * math.sin(2 * math.pi * (2600 + 900 * (phase - 0.2) / 0.12) * t)
            elif 0.4 < phase < 0.5:
                v += 0.10 * math.sin(2 * math.pi * 3100 * t)
        # Fade the edges a little so the loop does not click.
        edge = min(1.0, i / (0.02 * rate), (n - i) / (0.02 * rate))
        out.append(v * edge)
    return out


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    write("celesta.wav", celesta(), 22050)
    for kind in ("rain", "waves", "forest"):
        write(f"focus_{kind}.wav", loop(kind), 16000)
