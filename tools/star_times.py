#!/usr/bin/env python3
"""The star thresholds of a level from its autopilot's winning time.

A win within 1.2 times the autopilot's time earns three stars, within 1.6 times two, any other
win one; both thresholds are whole seconds, rounded up. The level descriptions write them on the
level's MissionFinish as threeStarTime and twoStarTime.

Run from the repository root: python3 tools/star_times.py SECONDS ...
"""

import math
import sys

THREE_STARS = 1.2
TWO_STARS = 1.6


def star_times(autopilot_seconds):
    """(threeStarTime, twoStarTime) in whole seconds for an autopilot time in seconds."""
    if autopilot_seconds <= 0:
        raise ValueError(f"an autopilot time is above 0 s, found {autopilot_seconds}")
    return (math.ceil(autopilot_seconds * THREE_STARS), math.ceil(autopilot_seconds * TWO_STARS))


def main():
    for arg in sys.argv[1:]:
        three, two = star_times(float(arg))
        print(f"{arg} s: three stars within {three} s, two within {two} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
