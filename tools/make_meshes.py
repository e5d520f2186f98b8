#!/usr/bin/env python3
"""Builds the vehicles' low-poly meshes into assets/meshes/ as OBJ files with one shared
material file.

Each mesh is made in metres in the frame of the template object that draws it (+z forward,
+y up, +x right), from lofted rings, boxes and wheels, so the same run always writes the same
bytes. Faces of the material "paint" take the drawable's colour; the other materials keep
their own (glass, tyres, lights, trim).

    tools/make_meshes.py [--out DIR]
"""

import argparse
import math
import os

MATERIALS = {
    "paint": (1.0, 1.0, 1.0, 1.0),
    "glass": (0.16, 0.22, 0.3, 1.0),
    "trim": (0.09, 0.09, 0.1, 1.0),
    "tyre": (0.06, 0.06, 0.06, 1.0),
    "rim": (0.72, 0.72, 0.75, 1.0),
    "headlight": (1.0, 0.97, 0.82, 1.0),
    "taillight": (1.0, 0.22, 0.12, 1.0),
    "blade": (0.13, 0.13, 0.15, 1.0),
    "accent": (0.1, 0.2, 0.75, 1.0),
    "nozzle": (0.3, 0.3, 0.33, 1.0),
}
LIBRARY = "vehicles.mtl"


class Mesh:
    def __init__(self, offset=(0.0, 0.0, 0.0)):
        # Points are given in the vehicle's frame; `offset` is the drawing object's position
        # in that frame, taken off every point.
        self.offset = offset
        self.vertices = []
        self.index = {}
        self.faces = {}  # material -> list of index tuples

    def point(self, p):
        q = tuple(round(p[i] - self.offset[i], 4) + 0.0 for i in range(3))
        if q not in self.index:
            self.vertices.append(q)
            self.index[q] = len(self.vertices)
        return self.index[q]

    def face(self, material, points):
        ids = [self.point(p) for p in points]
        # Rings that pinch to a point leave repeated corners; a face needs three distinct.
        clean = [i for k, i in enumerate(ids) if i != ids[k - 1]]
        if len(set(clean)) >= 3:
            self.faces.setdefault(material, []).append(clean)

    def loft(self, material, rings, cap_start=True, cap_end=True):
        """Joins rings of equal length (each a list of points, in order around) with quads."""
        for a, b in zip(rings, rings[1:]):
            n = len(a)
            for i in range(n):
                j = (i + 1) % n
                self.face(material, [a[i], a[j], b[j], b[i]])
        if cap_start:
            self.face(material, list(reversed(rings[0])))
        if cap_end:
            self.face(material, rings[-1])

    def box(self, material, low, high):
        (x0, y0, z0), (x1, y1, z1) = low, high
        c = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
        for quad in ((0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2),
                     (1, 3, 7, 5)):
            self.face(material, [c[i] for i in quad])

    def text(self, name):
        lines = ["# %s: made by tools/make_meshes.py" % name, "mtllib " + LIBRARY, "o " + name]
        lines += ["v %g %g %g" % v for v in self.vertices]
        for material in sorted(self.faces):
            lines.append("usemtl " + material)
            lines += ["f " + " ".join(str(i) for i in f) for f in self.faces[material]]
        return "\n".join(lines) + "\n"


def ring(cx, cy, z, rx, ry, sides=8, turn=0.5):
    """An ellipse of `sides` corners around (cx, cy) at depth z."""
    return [(cx + rx * math.cos(2 * math.pi * (k + turn) / sides),
             cy + ry * math.sin(2 * math.pi * (k + turn) / sides), z) for k in range(sides)]


def body_ring(z, bottom, top, half, shoulder):
    """A car body's section: flat floor, sides bulging at `shoulder`, a narrower top."""
    return [(-half + 0.06, bottom, z), (half - 0.06, bottom, z), (half, shoulder, z),
            (half - 0.1, top, z), (-half + 0.1, top, z), (-half, shoulder, z)]


def wheel(mesh, centre, radius, width, sides=16):
    """A tyre with a light rim on both faces, the axle along x."""
    cx, cy, cz = centre
    outer, inner = [], []
    for side in (-1, 1):
        x = cx + side * width / 2
        outer.append([(x, cy + radius * math.sin(a), cz + radius * math.cos(a))
                      for a in (2 * math.pi * k / sides for k in range(sides))])
        inner.append([(x + side * 0.005, cy + radius * 0.62 * math.sin(a),
                       cz + radius * 0.62 * math.cos(a))
                      for a in (2 * math.pi * (k + 0.5) / sides for k in range(sides))])
    mesh.loft("tyre", outer)
    for disc in inner:
        mesh.face("rim", disc)
    # Spokes: a dark cross on each rim so that the spin shows.
    for side in (-1, 1):
        x = cx + side * (width / 2 + 0.01)
        s = radius * 0.5
        t = radius * 0.07
        mesh.face("trim", [(x, cy - t, cz - s), (x, cy + t, cz - s), (x, cy + t, cz + s),
                           (x, cy - t, cz + s)])
        mesh.face("trim", [(x, cy - s, cz - t), (x, cy + s, cz - t), (x, cy + s, cz + t),
                           (x, cy - s, cz + t)])


def inset(quad, by, push):
    """A quad shrunk towards its middle by the fraction `by` and moved `push` metres out along
    its normal."""
    mid = [sum(p[i] for p in quad) / 4 for i in range(3)]
    a = [quad[1][i] - quad[0][i] for i in range(3)]
    b = [quad[3][i] - quad[0][i] for i in range(3)]
    n = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    length = math.sqrt(sum(c * c for c in n)) or 1
    n = [c / length for c in n]
    # Outward: away from the vehicle's middle, which these panels all enclose.
    if sum(n[i] * mid[i] for i in (0, 2)) + n[1] * (mid[1] - 1.1) < 0:
        n = [-c for c in n]
    return [tuple(mid[i] + (p[i] - mid[i]) * (1 - by) + n[i] * push for i in range(3))
            for p in quad]


# --- The road car ----------------------------------------------------------------------------
# Template objects: Chassis/Shell at (0, 0.75, 0), Chassis/Cabin at (0, 1.27, -0.25), wheel
# meshes on the ground at their wheels.

CABIN_BASE = [(-0.82, 1.0, -1.15), (0.82, 1.0, -1.15), (0.82, 1.0, 0.6), (-0.82, 1.0, 0.6)]
CABIN_ROOF = [(-0.68, 1.48, -0.8), (0.68, 1.48, -0.8), (0.68, 1.48, 0.05), (-0.68, 1.48, 0.05)]


def cabin_faces():
    """The greenhouse's slanted faces: windscreen, rear window, left and right side."""
    b, r = CABIN_BASE, CABIN_ROOF
    return {
        "front": [b[3], b[2], r[2], r[3]],
        "rear": [b[1], b[0], r[0], r[1]],
        "left": [b[0], b[3], r[3], r[0]],
        "right": [b[2], b[1], r[1], r[2]],
    }


def road_car_body():
    m = Mesh((0, 0.75, 0))
    stations = [(-2.1, 0.86, 0.84), (-1.95, 0.97, 0.89), (-0.9, 1.0, 0.9), (0.6, 1.0, 0.9),
                (1.85, 0.86, 0.89), (2.1, 0.76, 0.82)]
    m.loft("paint", [body_ring(z, 0.42, top, half, 0.66) for z, top, half in stations])
    # The greenhouse's roof and pillars in the body colour; the glass lies over it.
    faces = cabin_faces()
    for quad in faces.values():
        m.face("paint", quad)
    m.face("paint", CABIN_ROOF)
    for side in (-1, 1):
        # Wheel arches: dark half-rounds on the flanks above each wheel.
        for z in (-1.35, 1.35):
            arch = [(side * 0.915, 0.42, z - 0.46)]
            arch += [(side * 0.915, 0.33 + 0.44 * math.sin(a), z - 0.46 * math.cos(a))
                     for a in (math.pi * k / 8 for k in range(2, 7))]
            arch += [(side * 0.915, 0.42, z + 0.46)]
            m.face("trim", arch)
        # Lights front and back, a side mirror, a spoiler post.
        x0, x1 = sorted((side * 0.42, side * 0.72))
        m.face("headlight", [(x0, 0.64, 2.105), (x1, 0.64, 2.105), (x1, 0.73, 2.11),
                             (x0, 0.73, 2.11)])
        m.face("taillight", [(x0, 0.7, -2.11), (x1, 0.7, -2.11), (x1, 0.8, -2.11),
                             (x0, 0.8, -2.11)])
        m.box("paint", (min(side * 0.82, side * 1.0), 1.02, 0.42),
              (max(side * 0.82, side * 1.0), 1.12, 0.56))
        m.box("trim", (side * 0.62 - 0.04, 0.97, -2.0), (side * 0.62 + 0.04, 1.12, -1.9))
    # A dark panel across the tail that the lights sit in.
    m.face("trim", [(-0.78, 0.66, -2.105), (0.78, 0.66, -2.105), (0.78, 0.84, -2.105),
                    (-0.78, 0.84, -2.105)])
    m.box("trim", (-0.86, 0.4, 2.06), (0.86, 0.56, 2.2))
    m.box("trim", (-0.86, 0.4, -2.2), (0.86, 0.56, -2.06))
    m.box("paint", (-0.82, 1.12, -2.12), (0.82, 1.17, -1.82))  # spoiler
    m.face("trim", [(-0.3, 0.58, 2.205), (0.3, 0.58, 2.205), (0.3, 0.68, 2.205),
                    (-0.3, 0.68, 2.205)])  # grille
    return m


def road_car_glass():
    m = Mesh((0, 1.27, -0.25))
    faces = cabin_faces()
    for name, quad in faces.items():
        if name in ("left", "right"):
            # Two side windows with a pillar between.
            b0, b1, r1, r0 = quad
            mid_b = tuple((b0[i] + b1[i]) / 2 for i in range(3))
            mid_r = tuple((r0[i] + r1[i]) / 2 for i in range(3))
            m.face("glass", inset([b0, mid_b, mid_r, r0], 0.16, 0.012))
            m.face("glass", inset([mid_b, b1, r1, mid_r], 0.16, 0.012))
        else:
            m.face("glass", inset(quad, 0.1, 0.012))
    return m


def road_car_wheel():
    m = Mesh()
    wheel(m, (0, 0, 0), 0.34, 0.24)
    return m


# --- The helicopter --------------------------------------------------------------------------
# Template objects under Body: Cabin, Canopy, Tail, Fin, SkidLeft, SkidRight and Rotor, each
# mesh made in its own object's frame.

def heli_cabin():
    m = Mesh()
    stations = [(-1.5, 0.15, 0.3, 0.3), (-1.0, 0.05, 0.74, 0.6), (0.0, 0.0, 0.85, 0.7),
                (0.9, -0.02, 0.8, 0.64), (1.5, -0.12, 0.45, 0.4), (1.75, -0.18, 0.14, 0.14)]
    m.loft("paint", [ring(0, cy, z, rx, ry) for z, cy, rx, ry in stations])
    # A dark belt along the flanks and a door outline read from the chase camera too.
    for side in (-1, 1):
        x = side * 0.86
        m.face("trim", [(x, -0.12, -0.7), (x, -0.12, 0.7), (x, -0.04, 0.7), (x, -0.04, -0.7)])
        m.face("glass", [(side * 0.8, 0.12, -0.55), (side * 0.8, 0.12, 0.15),
                         (side * 0.78, 0.45, 0.15), (side * 0.78, 0.45, -0.45)])
    return m


def heli_canopy():
    m = Mesh()
    stations = [(-0.45, 0.02, 0.8, 0.58), (0.05, 0.0, 0.8, 0.6), (0.4, -0.12, 0.58, 0.46),
                (0.58, -0.22, 0.22, 0.22)]
    m.loft("glass", [ring(0, cy, z, rx, ry) for z, cy, rx, ry in stations])
    return m


def heli_tail():
    m = Mesh()
    m.loft("paint", [ring(0, 0, 1.8, 0.2, 0.2), ring(0, 0.05, -1.8, 0.09, 0.09)])
    # The horizontal stabiliser near the end.
    m.box("paint", (-0.75, -0.02, -1.45), (0.75, 0.02, -1.05))
    for side in (-1, 1):
        m.box("accent", (side * 0.75 - 0.03, -0.12, -1.45), (side * 0.75 + 0.03, 0.12, -1.1))
    return m


def heli_fin():
    m = Mesh()
    root = [(0, -0.5, 0.35), (0.06, -0.5, 0.0), (0, -0.5, -0.32), (-0.06, -0.5, 0.0)]
    tip = [(0, 0.55, -0.05), (0.03, 0.55, -0.2), (0, 0.55, -0.35), (-0.03, 0.55, -0.2)]
    m.loft("paint", [root, tip])
    # The tail rotor on the left, its two blades crossed.
    m.box("trim", (-0.2, -0.05, -0.05), (-0.06, 0.05, 0.05))
    m.box("blade", (-0.19, -0.55, -0.05), (-0.17, 0.55, 0.05))
    m.box("blade", (-0.23, -0.05, -0.55), (-0.21, 0.05, 0.55))
    return m


def heli_skid():
    m = Mesh()
    path = [(-1.4, 0.0), (1.05, 0.0), (1.3, 0.08), (1.45, 0.25)]
    m.loft("trim", [ring(0, y, z, 0.06, 0.06, 6) for z, y in path])
    for z in (-0.8, 0.7):
        m.box("trim", (-0.035, 0.0, z - 0.035), (0.035, 0.52, z + 0.035))
    return m


def heli_rotor():
    m = Mesh()
    # The hub as an upright octagonal drum, then four blades from it.
    bottom = [(p[0], -0.12, p[1]) for p in [(0.22 * math.cos(a), 0.22 * math.sin(a))
                                            for a in (math.pi * (k + 0.5) / 4 for k in range(8))]]
    top = [(p[0], 0.1, p[2]) for p in bottom]
    m.loft("trim", [bottom, top])
    for k in range(4):
        a = math.pi / 2 * k
        along = (math.cos(a), math.sin(a))
        across = (-along[1], along[0])

        def at(s, t, y):
            return (along[0] * s + across[0] * t, y, along[1] * s + across[1] * t)

        lower = [at(0.18, -0.16, -0.02), at(4.25, -0.12, -0.02), at(4.25, 0.12, -0.02),
                 at(0.18, 0.16, -0.02)]
        upper = [(p[0], 0.02, p[2]) for p in lower]
        for i in range(4):
            j = (i + 1) % 4
            m.face("blade", [lower[i], lower[j], upper[j], upper[i]])
        m.face("blade", upper)
        m.face("blade", list(reversed(lower)))
    return m


# --- The flying car --------------------------------------------------------------------------
# Template objects: Chassis at (0, 0.6, 0), Shell at (0, 0.85, -0.2), Wings at (0, 0.75, -0.3)
# (its depth is scaled from 0 when folded to 1 when open), the wheel models at their wheels.

def flycar_body():
    m = Mesh((0, 0.6, 0))
    stations = [(-2.0, 0.36, 0.66, 0.8), (-1.8, 0.4, 0.82, 0.86), (0.4, 0.86, 0.9, 0.86),
                (1.6, 0.76, 0.88, 0.8), (2.05, 0.58, 0.74, 0.54)]
    m.loft("paint", [body_ring(z, 0.38, top, half, sh) for z, top, half, sh in stations])
    for side in (-1, 1):
        # A jet on each side of the tail, its dark nozzle where the flames come out.
        x = side * 0.6
        m.loft("nozzle", [ring(x, 0.6, -1.3, 0.2, 0.2), ring(x, 0.6, -1.9, 0.24, 0.24),
                          ring(x, 0.6, -2.12, 0.22, 0.22)], cap_end=False)
        m.face("trim", list(reversed(ring(x, 0.6, -2.1, 0.16, 0.16))))
        x0, x1 = sorted((side * 0.3, side * 0.62))
        m.face("headlight", [(x0, 0.5, 2.06), (x1, 0.5, 2.06), (x1, 0.56, 2.0), (x0, 0.56, 2.0)])
        for z in (-1.3, 1.3):
            arch = [(side * 0.875, 0.4, z - 0.4)]
            arch += [(side * 0.875, 0.2 + 0.4 * math.sin(a), z - 0.4 * math.cos(a))
                     for a in (math.pi * k / 8 for k in range(2, 7))]
            arch += [(side * 0.875, 0.4, z + 0.4)]
            m.face("trim", arch)
    m.box("taillight", (-0.3, 0.62, -2.02), (0.3, 0.7, -1.98))
    return m


def flycar_canopy():
    m = Mesh((0, 0.85, -0.2))
    stations = [(-1.3, 0.86, 0.55, 0.06), (-0.7, 0.98, 0.66, 0.3), (0.3, 1.0, 0.68, 0.33),
                (0.95, 0.88, 0.5, 0.14)]
    rings = [[(p[0], max(p[1], 0.84), p[2]) for p in ring(0, cy, z, rx, ry)]
             for z, cy, rx, ry in stations]
    m.loft("glass", rings)
    return m


def flycar_wings():
    m = Mesh((0, 0.75, -0.3))
    y = 0.75
    for side in (-1, 1):
        # From the body's side out to the tip, swept back; thinner towards the tip.
        root_x, tip_x = side * 0.8, side * 3.5
        root = [(root_x, y - 0.05, 0.5), (root_x, y + 0.06, 0.2), (root_x, y - 0.01, -1.1)]
        tip = [(tip_x, y - 0.02, -0.55), (tip_x, y + 0.02, -0.7), (tip_x, y - 0.0, -1.1)]
        m.loft("paint", [root, tip])
        # An upturned fin at the tip and a stripe near it, coloured so that a wing shows.
        m.loft("accent", [[(tip_x, y, -0.5), (tip_x + side * 0.03, y, -0.85),
                           (tip_x, y, -1.12)],
                          [(tip_x + side * 0.12, y + 0.45, -0.9),
                           (tip_x + side * 0.13, y + 0.45, -1.0),
                           (tip_x + side * 0.12, y + 0.45, -1.15)]])
        sx0, sx1 = sorted((side * 2.6, side * 2.9))
        m.face("accent", [(sx0, y + 0.035, -0.45), (sx1, y + 0.03, -0.5), (sx1, y + 0.015, -1.1),
                          (sx0, y + 0.015, -1.1)])
    return m


def flycar_wheel():
    m = Mesh()
    wheel(m, (0, 0, 0), 0.3, 0.25)
    return m


MESHES = {
    "road_car_body": road_car_body,
    "road_car_glass": road_car_glass,
    "road_car_wheel": road_car_wheel,
    "heli_cabin": heli_cabin,
    "heli_canopy": heli_canopy,
    "heli_tail": heli_tail,
    "heli_fin": heli_fin,
    "heli_skid": heli_skid,
    "heli_rotor": heli_rotor,
    "flycar_body": flycar_body,
    "flycar_canopy": flycar_canopy,
    "flycar_wings": flycar_wings,
    "flycar_wheel": flycar_wheel,
}


def material_text():
    lines = ["# The vehicles' colours: made by tools/make_meshes.py"]
    for name in sorted(MATERIALS):
        r, g, b, a = MATERIALS[name]
        lines += ["newmtl " + name, "Kd %g %g %g" % (r, g, b), "d %g" % a]
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "meshes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, LIBRARY), "w") as f:
        f.write(material_text())
    for name, build in MESHES.items():
        with open(os.path.join(args.out, name + ".obj"), "w") as f:
            f.write(build().text(name))


if __name__ == "__main__":
    main()
