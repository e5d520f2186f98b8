#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/ as 16-bit mono WAV files.

Loops hold a whole number of cycles of every tone in them, so they repeat without a click;
noise comes from a seeded generator, so every run writes the same bytes.

    tools/make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct

RATE = 22050


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def frames(seconds):
    return int(round(seconds * RATE))


def tone(t, hz):
    return math.sin(2 * math.pi * hz * t)


def engine_loop():
    # A hum at 110 Hz with its low harmonics, one second long: 110 whole cycles.
    out = []
    for i in range(frames(1.0)):
        t = i / RATE
        out.append(0.5 * tone(t, 110) + 0.18 * tone(t, 220) + 0.08 * tone(t, 330) + 0.04 * tone(t, 55))
    return out


class Noise:
    def __init__(self, seed, smooth):
        self.rng = random.Random(seed)
        self.smooth = smooth
        self.last = 0.0

    def next(self):
        self.last += (self.rng.uniform(-1, 1) - self.last) * self.smooth
        return self.last


def skid_loop():
    noise = Noise(7, 0.35)
    n = frames(1.0)
    out = []
    for i in range(n):
        t = i / RATE
        squeal = 0.35 * tone(t, 1200) * (0.6 + 0.4 * tone(t, 7))
        out.append(0.45 * noise.next() + squeal)
    # Fade the noise's seam over the last few milliseconds into the first sample.
    fade = frames(0.01)
    for k in range(fade):
        w = k / fade
        out[n - fade + k] = out[n - fade + k] * (1 - w) + out[k] * w
    return out


def crash(seed, seconds, weight):
    noise = Noise(seed, 0.5 / weight)
    out = []
    n = frames(seconds)
    for i in range(n):
        t = i / RATE
        envelope = math.exp(-t * 9 / weight)
        thump = tone(t, 60 / weight) * math.exp(-t * 20)
        out.append(0.8 * envelope * noise.next() + 0.5 * thump)
    return out


def siren():
    out, phase = [], 0.0
    for i in range(frames(2.0)):
        t = i / RATE
        hz = 700 + 250 * math.sin(2 * math.pi * 0.5 * t)  # one sweep up and down
        phase += 2 * math.pi * hz / RATE
        out.append(0.45 * math.sin(phase))
    return out


def beep():
    n = frames(0.15)
    return [0.5 * tone(i / RATE, 880) * min(1.0, (n - i) / 200, i / 50 + 0.01) for i in range(n)]


def jets():
    noise = Noise(11, 0.6)
    return [0.5 * noise.next() + 0.15 * tone(i / RATE, 150) for i in range(frames(1.0))]


def wind():
    # Soft rushing air: heavily smoothed noise under a slow swell, two seconds, seam faded.
    noise = Noise(13, 0.08)
    n = frames(2.0)
    out = [2.2 * noise.next() * (0.75 + 0.25 * tone(i / RATE, 0.5)) for i in range(n)]
    fade = frames(0.05)
    for k in range(fade):
        w = k / fade
        out[n - fade + k] = out[n - fade + k] * (1 - w) + out[k] * w
    return out


def flare():
    # A torch flaring up: a hiss that swells and dies away over a second.
    noise = Noise(17, 0.9)
    n = frames(1.0)
    return [0.6 * noise.next() * math.sin(math.pi * i / n) ** 2 for i in range(n)]


def rotor():
    # Blade slaps at 12 per second over a low drone.
    out = []
    for i in range(frames(1.0)):
        t = i / RATE
        slap = math.exp(-((t * 12) % 1.0) * 14)
        out.append(0.55 * slap * tone(t, 90) + 0.2 * tone(t, 45))
    return out


def menu_tune():
    notes = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 783.99]
    out = []
    step = frames(0.25)
    for hz in notes:
        for i in range(step):
            t = i / RATE
            envelope = min(1.0, i / 100) * math.exp(-t * 5)
            out.append(0.35 * envelope * (tone(t, hz) + 0.3 * tone(t, hz * 2)))
    return out


CLIPS = {
    "engine_loop": engine_loop,
    "skid_loop": skid_loop,
    "crash_light": lambda: crash(3, 0.5, 1.0),
    "crash_heavy": lambda: crash(5, 0.9, 1.8),
    "boom": lambda: crash(9, 1.4, 2.6),
    "siren": siren,
    "beep": beep,
    "jets": jets,
    "rotor": rotor,
    "wind": wind,
    "flare": flare,
    "menu_tune": menu_tune,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        write_wav(os.path.join(args.out, name + ".wav"), make())


if __name__ == "__main__":
    main()
