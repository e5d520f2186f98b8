#!/usr/bin/env python3
"""Fits the polynomials mission/TurnMaths.h uses for wide turns and prints them as C++.

The half angle between two unit rotations comes from x = 1 - cos(angle) as
sqrt(2x) * P(x), P fitted to acos(1 - x) / sqrt(2x) on [0, 1]; the sine of an angle u in
[0, pi/2] as u * S(u^2), S fitted to sin(u) / u. Both are Chebyshev fits in 40 digits (near
the best fits of their degree), rounded to floats.

Needs python3-mpmath (Debian package). Run: python3 tools/fit_turn_polynomials.py
"""
import struct

import mpmath as mp

mp.mp.dps = 40


def to_float(value):
    return struct.unpack("f", struct.pack("f", float(value)))[0]


def literal(value):
    text = "%.9g" % value
    return text + ("f" if "." in text or "e" in text else ".0f")


def half_arc_over_root(x):
    return mp.mpf(1) if x == 0 else mp.acos(1 - x) / mp.sqrt(2 * x)


def sine_over_angle(w):
    return mp.mpf(1) if w == 0 else mp.sin(mp.sqrt(w)) / mp.sqrt(w)


def show(name, function, interval, degree):
    coefficients, error = mp.chebyfit(function, interval, degree + 1, error=True)
    lowest_first = [to_float(c) for c in reversed(coefficients)]
    terms = ", ".join(literal(c) for c in lowest_first)
    print("// largest error of the fit: %s" % mp.nstr(error, 3))
    print("inline constexpr float %s[%d] = {%s};" % (name, degree + 1, terms))


show("kHalfArcTerms", half_arc_over_root, [0, 1], 7)
show("kSineTerms", sine_over_angle, [0, (mp.pi / 2) ** 2], 4)
