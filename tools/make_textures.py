#!/usr/bin/env python3
"""Draws the game's textures into assets/textures/ as PNG files.

Every picture is computed here from noise and simple shapes, so the same run always writes
the same bytes. Ground textures are opaque and tile; the touch-control images are white-ish
shapes on a clear background so that a control's colour tints them.

    tools/make_textures.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import zlib


def write_png(path, width, height, rows, alpha):
    """rows: a list of `height` bytearrays of width * (4 if alpha else 3) bytes."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


class TiledNoise:
    """Value noise on a grid that wraps, so the texture repeats without a seam."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        a = self.values[y0 % c][x0 % c]
        b = self.values[y0 % c][(x0 + 1) % c]
        d = self.values[(y0 + 1) % c][x0 % c]
        e = self.values[(y0 + 1) % c][(x0 + 1) % c]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (d * (1 - fx) + e * fx) * fy


def fractal(seed, octaves, base):
    layers = [TiledNoise(seed + i, base << i) for i in range(octaves)]

    def at(u, v):
        total, weight, w = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * w
            weight += w
            w *= 0.5
        return total / weight

    return at


def clamp_byte(x):
    return max(0, min(255, int(round(x * 255))))


def opaque(size, shade):
    """shade(u, v) -> (r, g, b) in [0, 1]."""
    rows = []
    for y in range(size):
        row = bytearray()
        v = (y + 0.5) / size
        for x in range(size):
            r, g, b = shade((x + 0.5) / size, v)
            row += bytes((clamp_byte(r), clamp_byte(g), clamp_byte(b)))
        rows.append(row)
    return rows


def asphalt(size):
    grain = fractal(11, 4, 8)
    rng = random.Random(12)
    speckle = [[rng.random() for _ in range(size)] for _ in range(size)]

    def shade(u, v):
        n = grain(u, v)
        s = speckle[int(v * size) % size][int(u * size) % size]
        g = 0.17 + 0.08 * n + (0.06 if s > 0.93 else 0.0) - (0.04 if s < 0.05 else 0.0)
        # The road spans the texture's width once: solid edge lines, a dashed centre line.
        if 0.04 < u < 0.065 or 0.935 < u < 0.96:
            return (0.86, 0.86, 0.84)
        if 0.49 < u < 0.51 and v < 0.5:
            return (0.92, 0.78, 0.2)
        return (g, g, g * 1.04)

    return shade


def grass(size):
    low, blades = fractal(21, 3, 4), fractal(22, 2, 32)

    def shade(u, v):
        a, b = low(u, v), blades(u, v)
        return (0.18 + 0.1 * a, 0.38 + 0.16 * a + 0.1 * b, 0.12 + 0.06 * b)

    return shade


def concrete(size):
    grain = fractal(31, 4, 8)

    def shade(u, v):
        n = grain(u, v)
        g = 0.55 + 0.12 * n
        # Expansion joints: a slab per tile.
        if u < 0.012 or v < 0.012:
            g *= 0.6
        return (g, g * 0.98, g * 0.94)

    return shade


def water(size):
    ripples = fractal(41, 3, 4)

    def shade(u, v):
        n = ripples(u, v)
        wave = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * v + 1.5 * n))
        return (0.08 + 0.05 * wave, 0.26 + 0.1 * wave, 0.42 + 0.12 * wave + 0.1 * n)

    return shade


# --- Touch controls: shapes by signed distance (negative inside), antialiased at the edge ---


def box_distance(px, py, cx, cy, hw, hh, radius=0.0):
    dx, dy = abs(px - cx) - hw + radius, abs(py - cy) - hh + radius
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def circle_distance(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def triangle_distance(px, py, points):
    """Distance to a convex polygon given counter-clockwise (negative inside)."""
    worst = -1e9
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        # Outward normal of a counter-clockwise edge in y-down pixels.
        nx, ny = ey / length, -ex / length
        worst = max(worst, (px - ax) * nx + (py - ay) * ny)
    return worst


def control(size, layers):
    """layers: (distance(x, y) in unit coordinates, (r, g, b, a)) painted in order."""
    rows = []
    edge = 1.5 / size
    for y in range(size):
        row = bytearray()
        py = (y + 0.5) / size
        for x in range(size):
            px = (x + 0.5) / size
            r = g = b = a = 0.0
            for distance, (cr, cg, cb, ca) in layers:
                cover = min(1.0, max(0.0, 0.5 - distance(px, py) / edge)) * ca
                if cover <= 0:
                    continue
                out = cover + a * (1 - cover)
                r = (cr * cover + r * a * (1 - cover)) / out
                g = (cg * cover + g * a * (1 - cover)) / out
                b = (cb * cover + b * a * (1 - cover)) / out
                a = out
            row += bytes((clamp_byte(r), clamp_byte(g), clamp_byte(b), clamp_byte(a)))
        rows.append(row)
    return rows


LIGHT = (0.96, 0.96, 0.96, 1.0)
DARK = (0.18, 0.19, 0.22, 1.0)
RIM = (0.05, 0.05, 0.06, 0.85)


def pedal(ridges):
    layers = [
        (lambda x, y: box_distance(x, y, 0.5, 0.5, 0.33, 0.45, 0.08), RIM),
        (lambda x, y: box_distance(x, y, 0.5, 0.5, 0.29, 0.41, 0.06), LIGHT),
    ]
    for i in range(ridges):
        cy = 0.2 + 0.6 * (i + 0.5) / ridges
        layers.append((lambda x, y, cy=cy: box_distance(x, y, 0.5, cy, 0.2, 0.025, 0.02), DARK))
    return layers


def arrow(direction):
    # The arrow points right; other directions turn the lookup around the centre.
    head = [(0.55, 0.2), (0.85, 0.5), (0.55, 0.8)]
    shaft = (0.375, 0.5, 0.2, 0.12)

    def turned(fn):
        def at(x, y):
            dx, dy = x - 0.5, y - 0.5
            c, s = {"right": (1, 0), "up": (0, 1), "left": (-1, 0), "down": (0, -1)}[direction]
            # Rotate the sample into the right-pointing frame (y grows downwards).
            return fn(0.5 + dx * c - dy * s, 0.5 + dx * s + dy * c)
        return at

    body = lambda x, y: min(box_distance(x, y, *shaft), triangle_distance(x, y, head))
    ring = lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47)
    return [(ring, RIM), (turned(body), LIGHT)]


def steering_wheel():
    ring = lambda x, y: abs(circle_distance(x, y, 0.5, 0.5, 0.38)) - 0.07
    hub = lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.1)
    spokes = lambda x, y: min(box_distance(x, y, 0.5, 0.52, 0.36, 0.035),
                              box_distance(x, y, 0.5, 0.7, 0.035, 0.19))
    return [(lambda x, y: abs(circle_distance(x, y, 0.5, 0.5, 0.38)) - 0.09, RIM),
            (ring, LIGHT), (spokes, LIGHT), (hub, DARK)]


def stick():
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), (0.05, 0.05, 0.06, 0.45)),
            (lambda x, y: abs(circle_distance(x, y, 0.5, 0.5, 0.44)) - 0.02, LIGHT),
            (lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.2), LIGHT),
            (lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.12), (0.8, 0.8, 0.82, 1.0))]


def hand_brake():
    lever = lambda x, y: box_distance(x, y, 0.5, 0.55, 0.07, 0.3, 0.05)
    grip = lambda x, y: box_distance(x, y, 0.5, 0.3, 0.12, 0.1, 0.05)
    button = lambda x, y: circle_distance(x, y, 0.5, 0.2, 0.045)
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), RIM), (lever, LIGHT),
            (grip, LIGHT), (button, (0.85, 0.15, 0.12, 1.0))]


def jet():
    # A nozzle seen from the side with its flame blowing out behind, pointing up the screen.
    nozzle = [(0.38, 0.2), (0.62, 0.2), (0.66, 0.5), (0.34, 0.5)]
    flame = [(0.36, 0.55), (0.64, 0.55), (0.5, 0.88)]
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), RIM),
            (lambda x, y: triangle_distance(x, y, nozzle), LIGHT),
            (lambda x, y: triangle_distance(x, y, flame), (1.0, 0.85, 0.45, 1.0))]


def wings():
    # The car's body from above with both wings spread out.
    left = [(0.08, 0.62), (0.42, 0.42), (0.42, 0.58)]
    right = [(0.92, 0.62), (0.58, 0.58), (0.58, 0.42)]
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), RIM),
            (lambda x, y: triangle_distance(x, y, left), LIGHT),
            (lambda x, y: triangle_distance(x, y, right), LIGHT),
            (lambda x, y: box_distance(x, y, 0.5, 0.5, 0.09, 0.3, 0.08), LIGHT)]


def reset():
    # A circling arrow: most of a ring, with a head at its open end.
    def arc(x, y):
        ring = abs(circle_distance(x, y, 0.5, 0.5, 0.27)) - 0.06
        gap = box_distance(x, y, 0.62, 0.3, 0.12, 0.12)  # the open quarter, top right
        return max(ring, -gap)
    head = [(0.62, 0.08), (0.8, 0.23), (0.62, 0.38)]
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), RIM), (arc, LIGHT),
            (lambda x, y: triangle_distance(x, y, head), LIGHT)]


def stick_base():
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.47), (0.05, 0.05, 0.06, 0.45)),
            (lambda x, y: abs(circle_distance(x, y, 0.5, 0.5, 0.44)) - 0.02, LIGHT)]


def stick_knob():
    return [(lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.46), RIM),
            (lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.4), LIGHT),
            (lambda x, y: circle_distance(x, y, 0.5, 0.5, 0.24), (0.8, 0.8, 0.82, 1.0))]


GROUND = {"asphalt": asphalt, "grass": grass, "concrete": concrete, "water": water}
CONTROLS = {
    "gas_pedal": lambda: pedal(5),
    "brake_pedal": lambda: pedal(2),
    "hand_brake": hand_brake,
    "steering_wheel": steering_wheel,
    "stick": stick,
    "arrow_left": lambda: arrow("left"),
    "arrow_right": lambda: arrow("right"),
    "up": lambda: arrow("up"),
    "down": lambda: arrow("down"),
    "left": lambda: arrow("left"),
    "right": lambda: arrow("right"),
    "forward": lambda: arrow("up"),
    "back": lambda: arrow("down"),
    "jet": jet,
    "wings": wings,
    "reset": reset,
    "stick_base": stick_base,
    "stick_knob": stick_knob,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "textures"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    size = 128
    for name, make in GROUND.items():
        write_png(os.path.join(args.out, name + ".png"), size, size, opaque(size, make(size)), False)
    for name, make in CONTROLS.items():
        write_png(os.path.join(args.out, name + ".png"), size, size, control(size, make()), True)


if __name__ == "__main__":
    main()
