#!/usr/bin/env python3
"""Writes the mission scenes assets/scenes/1.json ... 20.json and explore.json.

Every level is drawn from its own parameters (vehicle, route length and bends, seed, extras),
so no two levels share a layout. The scenes copy templates for everything they have in common
(vehicles, HUD with the checkpoint keeper, win, fail, crash and refuel screens, in-game menu)
and hold only what is particular to the level: the ground, roads, ramps, buildings, water,
hills, the route's checkpoint gates and finish, traffic paths and the hazard wiring.

Run from the repository root: python3 tools/make_levels.py [--out FOLDER]
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

from star_times import star_times

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes"

CAR, HELI, FLYCAR = "RoadCar", "Helicopter", "FlyingCar"

# One row per level: vehicle, checkpoints, bend (degrees at most per leg), leg length (m),
# extras. Difficulty rises with the number of checkpoints, the bends, the hazards and the
# time and distance limits.
LEVELS = [
    (CAR, 3, 10, 60, {"water"}),
    (HELI, 3, 15, 80, {"traffic"}),
    (FLYCAR, 4, 20, 60, {"fuel", "traffic"}),
    (CAR, 4, 25, 80, {"warnDistance", "portals"}),
    (HELI, 4, 25, 70, {"water", "flames"}),
    (FLYCAR, 5, 30, 80, {"warnTime", "traffic"}),
    (CAR, 5, 30, 70, {"fuel", "warnDistance", "siren"}),
    (HELI, 5, 35, 90, {"water", "fuel"}),
    (FLYCAR, 6, 35, 70, {"warnTime", "flames", "portals"}),
    (CAR, 6, 40, 90, {"traffic", "warnDistance", "water"}),
    (HELI, 6, 40, 75, {"fuel", "traffic", "water", "siren"}),
    (FLYCAR, 7, 45, 90, {"warnTime", "fuel"}),
    (CAR, 7, 45, 80, {"warnDistance", "flames", "traffic"}),
    (HELI, 7, 50, 100, {"water", "warnTime"}),
    (FLYCAR, 8, 50, 80, {"fuel", "water", "warnTime"}),
    (CAR, 8, 55, 100, {"traffic", "fuel", "flames", "siren"}),
    (HELI, 8, 55, 85, {"warnDistance", "water", "traffic", "portals"}),
    (FLYCAR, 9, 60, 100, {"fuel", "warnDistance", "flames"}),
    (CAR, 9, 60, 90, {"warnTime", "fuel", "traffic", "water"}),
    (HELI, 10, 65, 110, {"water", "warnTime", "traffic", "flames"}),
]

# Each level's autopilot time in seconds (`jetroad run --scene N --input tests/autopilot/N.json
# --progress`, its mission time with penalties), from which the stars' thresholds come.
AUTOPILOT_SECONDS = [15.5, 26.4, 21.8, 21.1, 32.1, 37.9, 26.2, 49.3, 34.1, 42.1,
                     51.0, 52.2, 38.5, 68.2, 55.8, 54.5, 75.6, 73.7, 62.1, 98.7]

# Textured surfaces are drawn in white so that the texture shows its own colours.
TEXTURED = [1, 1, 1, 1]


def r2(v):
    return round(v, 2)


def box(name, pos, size, color, rot=None, solid=True, layer=None, tag=None, textures=None):
    o = {"name": name, "position": [r2(p) for p in pos]}
    if rot:
        o["rotation"] = [r2(a) for a in rot]
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if solid:
        o["colliders"] = [{"shape": "box", "size": [r2(s) for s in size]}]
    o["drawable"] = {"shape": "box", "size": [r2(s) for s in size], "color": color}
    if textures:
        o["drawable"]["textures"] = textures
    return o


def hud_rect(x, y, width, height):
    """A screen rectangle hung from the top-left corner: its top-left at (x, y) pixels."""
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [x, y], "sizeDelta": [width, height]}


def route(rng, count, bend, leg):
    """Checkpoint points and headings (degrees about y) from a winding walk."""
    x, z, heading = 0.0, 0.0, 0.0
    points = []
    for _ in range(count + 1):  # the checkpoints, then the finish
        heading += rng.uniform(-bend, bend)
        length = leg * rng.uniform(0.8, 1.2)
        x += math.sin(math.radians(heading)) * length
        z += math.cos(math.radians(heading)) * length
        points.append((x, z, heading))
    return points


def near_route(x, z, points, margin):
    prev = (0.0, 0.0)
    for px, pz, _ in points:
        ax, az = prev
        dx, dz = px - ax, pz - az
        span = dx * dx + dz * dz or 1.0
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / span))
        cx, cz = ax + t * dx, az + t * dz
        if (x - cx) ** 2 + (z - cz) ** 2 < margin * margin:
            return True
        prev = (px, pz)
    return False


def level_scene(number, vehicle, count, bend, leg, extras, explore=False):
    rng = random.Random(1000 + number)
    flying = vehicle == HELI
    points = route(rng, count, bend, leg)
    # The play view: the HUD alone, or with fuel the HUD and the fuel gauge under one object,
    # so that bringing the view back after refuelling enables the gauge again, which fills it.
    fuel = "fuel" in extras
    view = "/PlayView" if fuel else "/Hud"
    hud_path = "/PlayView/Hud" if fuel else "/Hud"
    height = 6.0 if flying else 0.0  # gates hang in the air for aircraft
    objects = [
        {"name": "GameManager", "scripts": [{"class": "tik", "fields": {
            "nowlev": "/LevelMarker", "preCloseScreen": "PreCloseWindow"}}]},
        {"name": "LevelMarker"},
        {"name": "Level " + ("explore" if explore else str(number))},
        {"name": "Sun", "rotation": [50, r2(rng.uniform(-60, 60)), 0],
         "light": {"intensity": 1.1, "range": 10000}},
        {"name": "GUIS"},
        {"name": "Ground", "layer": "Road", "colliders": [{"shape": "plane"}],
         "drawable": {"shape": "plane", "size": [1600, 1, 1600], "color": TEXTURED,
                      "textures": ["grass"]}},
    ]

    # Roads along the route, a ramp on every third leg for the road car.
    prev = (0.0, 0.0)
    for i, (px, pz, _) in enumerate(points):
        ax, az = prev
        length = math.hypot(px - ax, pz - az)
        yaw = math.degrees(math.atan2(px - ax, pz - az))
        objects.append(box(f"Road{i}", ((ax + px) / 2, 0.01, (az + pz) / 2), (12, 0.02, length + 12),
                           TEXTURED, rot=(0, yaw, 0), solid=False, layer="Road", textures=["asphalt"]))
        if not flying and i % 3 == 2:
            mx, mz = (ax * 0.4 + px * 0.6), (az * 0.4 + pz * 0.6)
            objects.append(box(f"Ramp{i}", (mx, 0.6, mz), (12, 0.4, 10), [0.55, 0.5, 0.45, 1],
                               rot=(-8, yaw, 0), layer="Road"))
        prev = (px, pz)

    # Buildings off the road, hills further out.
    placed = 0
    for attempt in range(400):
        if placed >= 14 + number:
            break
        x, z = rng.uniform(-250, 250), rng.uniform(-100, count * leg * 1.3)
        if near_route(x, z, points, 22) or math.hypot(x, z) < 25:
            continue
        w, d, h = rng.uniform(8, 20), rng.uniform(8, 20), rng.uniform(6, 10 + number * 2)
        shade = rng.uniform(0.45, 0.8)
        objects.append(box(f"Building{placed}", (x, h / 2, z), (w, h, d), [shade, shade, shade + 0.05, 1],
                           rot=(0, rng.uniform(0, 90), 0), tag="building"))
        placed += 1
    for k in range(2 + number % 3):
        side = 1 if k % 2 == 0 else -1
        x, z = side * rng.uniform(150, 260), rng.uniform(0, count * leg)
        for _ in range(50):  # hills stand off the route, which may wind out to them
            if not near_route(x, z, points, 75):
                break
            x, z = x + side * 40, z + rng.uniform(-40, 40)
        rows = [[r2(rng.uniform(0, 1) * (1 - abs(i - 4) / 5) * (1 - abs(j - 4) / 5))
                 for j in range(9)] for i in range(9)]
        size = [80, r2(rng.uniform(10, 30)), 80]
        # Drawn from the same samples as it collides, so what the player sees is what stops him.
        objects.append({"name": f"Hill{k}", "position": [r2(x), 0, r2(z)], "layer": "Road",
                        "colliders": [{"shape": "heightfield", "heights": rows, "size": size}],
                        "drawable": {"shape": "heightfield", "heights": rows, "size": size,
                                     "color": TEXTURED, "textures": ["grass"]}})

    # The vehicle at the start, and what the HUD's keeper needs.
    start = {"name": "Start", "position": [0, 0.2 if not flying else 0.05, -8]}
    objects.append(start)
    truck = {"template": vehicle, "name": "Truck", "position": start["position"]}
    fields = {}
    if "portals" in extras:
        fields["portals"] = {"p1": "/PortalExit1", "p2": "/PortalExit2"}
    if "water" in extras:
        fields["watercheck"] = {"unwater": "/CrashScreen", "Game": view}
    if vehicle == CAR:
        # Driven through its on-screen controls, which also pass the keys on.
        fields["CarControllerV2"] = {"mobileController": True}
    # The rules that lose time or the level; the open map has neither clock nor fail screen.
    if vehicle == CAR and not explore:
        fields["CollisionPenalty"] = {"keeper": hud_path}
    elif not explore:
        fields["HardLanding"] = {"Game": view, "btoom": "/Btoom"}
    if fields:
        truck["fields"] = fields
    objects.append(truck)
    if not flying:
        objects.append({"name": "cam2", "position": [0, 3.2, -16], "rotation": [12, 0, 0],
                        "camera": {"fieldOfView": 60, "farPlane": 2000}, "listener": {"enabled": True},
                        "scripts": [{"class": "CameraFollow", "fields": {
                            "Target": "/Truck", "Distance": 7.5, "Height": 3}}]})
    if vehicle == CAR:
        objects.append({"template": "CarControls", "fields": {"DriveButtons": {"car": "/Truck"}}})
    if vehicle == HELI:
        objects.append({"name": "cube2", "position": start["position"]})  # the helicopter's start mark
    objects.append({"name": "cam1", "position": [0, 15, -8]})

    # The route: a gate per checkpoint (only the next one shows), then the finish.
    markers = []
    for i, (px, pz, yaw) in enumerate(points[:-1]):
        gate = {"name": f"Checkpoint{i}", "position": [r2(px), r2(height + 2), r2(pz)],
                "rotation": [0, r2(yaw), 0],
                "colliders": [{"shape": "box", "size": [14, 8, 2], "isTrigger": True}],
                "drawable": {"shape": "box", "size": [14, 8, 0.2], "color": [1, 0.8, 0.1, 0.35]},
                "scripts": [{"class": "CheckpointGate", "fields": {
                    "keeper": hud_path, "order": i,
                    "next": f"/Checkpoint{i + 1}" if i + 1 < count else "/Finish"}}]}
        if i > 0:
            gate["active"] = False
        objects.append(gate)
        markers.append(f"/Checkpoint{i}")
    finish_fields = {"keeper": hud_path, "winScreen": "Win", "level": number}
    if not explore:
        three, two = star_times(AUTOPILOT_SECONDS[number - 1])
        finish_fields |= {"threeStarTime": three, "twoStarTime": two}
    fx, fz, fyaw = points[-1]
    objects.append({"name": "Finish", "active": count == 0, "position": [r2(fx), r2(height + 2), r2(fz)],
                    "rotation": [0, r2(fyaw), 0],
                    "colliders": [{"shape": "box", "size": [14, 8, 2], "isTrigger": True}],
                    "drawable": {"shape": "box", "size": [14, 8, 0.2], "color": [0.2, 1, 0.3, 0.4]},
                    "scripts": [{"class": "MissionFinish", "fields": finish_fields}]})

    # The HUD's mission rows stand under the checkpoint counter in the top-left corner, clear
    # of the menu button (top right) and the vehicles' controls (bottom corners); the "Turn
    # back!" warning sits at the top in the middle.
    timed = "warnTime" in extras
    rows = iter(range(-74, -400, -38))
    # Back at the last gate, the play view returns and so does a countdown hidden under the
    # fail screen, which starts again on being shown.
    keeper = {"cp": markers, "tex": view}
    if timed:
        keeper["des"] = "/Clock"
    hud = {"template": "Hud", "fields": {"checkpoint": keeper}}
    # The open map switches between vehicles and lays out its own corner; it has no speed row.
    if not explore:
        objects.append({"name": "Speed", "rect": hud_rect(20, next(rows), 140, 34),
                        "text": {"text": "0 km/h", "fontSize": 26, "color": [1, 1, 1, 1],
                                 "alignY": "middle"},
                        "scripts": [{"class": "SpeedReadout", "fields": {
                            "vehicle": "/Truck", "label": "/Speed"}}]})
    clock_row = next(rows) if timed else None
    if fuel:
        y = next(rows)
        objects.append({"name": "PlayView", "children": [
            hud,
            {"name": "FuelLabel", "text": {"text": "Fuel", "fontSize": 24, "color": [1, 1, 1, 1],
                                           "alignY": "middle"},
             "rect": hud_rect(20, y, 60, 34)},
            {"name": "FuelBg", "image": {"color": [0, 0, 0, 0.55]}, "rect": hud_rect(80, y - 8, 80, 18)},
            {"name": "FuelGauge", "image": {"color": [1, 0.8, 0.1, 1], "filled": True,
                                            "fillMethod": "horizontal", "fillAmount": 1},
             "rect": hud_rect(82, y - 10, 76, 14),
             "scripts": [{"class": "fuelbar", "fields": {
                 "timer1": 40 + 4 * count, "maximum": 40 + 4 * count, "fuel_": "/PlayView/FuelGauge",
                 "Bg": "/PlayView/FuelBg", "refuel": "/RefuelScreen", "all": view,
                 "caro": "/Truck", "mincheck": 1}}]},
            {"name": "RefuelCloser", "scripts": [{"class": "enabledeact", "fields": {
                "refuel": "/RefuelScreen"}}]}]})
    else:
        objects.append(hud)
    objects.append({"template": "InGameMenu", "active": False})
    spawner = {"keeper": hud_path, "firstFail": "Fail(1)", "laterFail": "Fail(2)", "game": view}
    if timed:
        spawner["hideWithGame"] = ["/Clock"]  # it would end the run again under the fail screen
    objects.append({"name": "Btoom", "active": False, "scripts": [{"class": "FailScreenSpawner",
                                                                  "fields": spawner}]})

    if "water" in extras:
        # A lake beside the second leg: driving or landing in it brings the crash screen.
        (ax, az, _), (bx, bz, _) = points[0], points[1]
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        nx, nz = -(bz - az), bx - ax
        scale = 30 / (math.hypot(nx, nz) or 1)
        objects.append({"name": "Lake", "tag": "water",
                        "position": [r2(mx + nx * scale), 0.3, r2(mz + nz * scale)],
                        "colliders": [{"shape": "box", "size": [30, 1, 40], "isTrigger": True}],
                        "drawable": {"shape": "box", "size": [30, 0.1, 40], "color": [0.1, 0.3, 0.7, 0.8]}})
        objects.append({"template": "CrashScreen", "active": False, "fields": {"zwaterb": {
            "Game": view, "positioncar": "/Start", "car": "/Truck"}}})
    if "fuel" in extras:
        objects.append({"template": "RefuelScreen", "active": False, "fields": {"refuelbar": {"gui": view}}})
    if "warnDistance" in extras:
        objects.append({"name": "TooFar", "active": False,
                        "text": {"text": "Turn back!", "fontSize": 36, "color": [1, 0.2, 0.2, 1],
                                 "alignX": "center", "alignY": "middle"},
                        "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, -84], "sizeDelta": [300, 48]}})
        far = count * leg * 0.9 + 60 - number * 2
        objects.append({"name": "RouteCentre", "position": [r2(points[len(points) // 2][0]), 0,
                                                          r2(points[len(points) // 2][1])],
                        "scripts": [{"class": "warning_message", "fields": {
                            "maxdistance": r2(far * 0.8), "btoomdistance": r2(far), "car": "/Truck",
                            "warning": "/TooFar", "Game": view, "btoom": "/Btoom"}}]})
    if "warnTime" in extras:
        # The countdown always starts from 10 when its object is enabled; its speed stretches
        # those ten steps over the level's time limit.
        limit = count * leg / 8 + 40 - number
        objects.append({"name": "Clock", "text": {"text": "", "fontSize": 28, "color": [1, 0.9, 0.4, 1],
                                                  "alignY": "middle"},
                        "rect": hud_rect(95, clock_row, 65, 34),
                        "children": [{"name": "Label", "text": {"text": "Time", "fontSize": 26,
                                                                "color": [1, 1, 1, 1], "alignY": "middle"},
                                      "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                               "pivot": [1, 0.5], "anchoredPosition": [-5, 0],
                                               "sizeDelta": [70, 34]}}],
                        "scripts": [{"class": "warningtime", "fields": {
                            "ti": 10, "game": view, "btoom": "/Btoom",
                            "speedtime": round(10 / limit, 4)}}]})
    if "traffic" in extras:
        for t in range(1 + number // 6):
            # Each car keeps to a lane of its own leg, clear of the road's middle and of the
            # corners at the checkpoints.
            leg = 1 + rng.randrange(len(points) - 1)
            ax, az, yaw = along(points, leg, 0.15)
            bx, bz, _ = along(points, leg, 0.85)
            off = 4.2 if t % 2 == 0 else -4.2
            px, pz = math.cos(math.radians(yaw)) * off, -math.sin(math.radians(yaw)) * off
            ax, az, bx, bz = ax + px, az + pz, bx + px, bz + pz
            path = f"Path{t}"
            # The lane's points are placed in the world: a path turned at random about its
            # origin (the world's) would swing them far off the road.
            objects.append({"name": path, "scripts": [{"class": "WaypointsHolder", "fields": {"anim": True}}],
                            "children": [
                {"name": "W0", "position": [r2(ax), 0.6, r2(az)], "scripts": [{"class": "Waypoint"}]},
                {"name": "W1", "position": [r2(bx), 0.6, r2(bz)], "scripts": [{"class": "Waypoint"}]}]})
            objects.append(box(f"Traffic{t}", (ax, 0.6, az), (2, 1.2, 4.2),
                               [rng.uniform(0.2, 1), rng.uniform(0.2, 1), rng.uniform(0.2, 1), 1],
                               tag="traffic") | {
                "scripts": [{"class": "WaypointMover", "fields": {
                    "waypointsHolder": f"/{path}", "loopingType": 2, "followingType": 1,
                    "movementSpeed": r2(6 + number * 0.4)}}]})
    if "flames" in extras:
        (px, pz, _) = points[len(points) // 2]
        objects.append({"name": "Flames", "sound": {"clip": {"name": "flare", "length": 1}},
                        "scripts": [{"class": "flames", "fields": {
                            "f1": "/Flames/Torch1", "f2": "/Flames/Torch2", "flam": "flare"}}],
                        "children": [
                            {"name": "Torch1", "position": [r2(px - 8), 1, r2(pz)], "particles": {},
                             "light": {"intensity": 2, "range": 12}, "scripts": [{"class": "Torchelight"}]},
                            {"name": "Torch2", "position": [r2(px + 8), 1, r2(pz)], "particles": {},
                             "light": {"intensity": 2, "range": 12}, "scripts": [{"class": "Torchelight"}]}]})
    if "portals" in extras:
        objects += portal_gates(points, height, start["position"][1])
    if "siren" in extras:
        objects.append(police_car(rng, points))
    return {"objects": objects}


def along(points, leg, t):
    """A point `t` of the way along leg `leg` (leg 0 runs from the start to the first
    checkpoint) and the leg's heading in degrees."""
    ax, az = (0.0, 0.0) if leg == 0 else points[leg - 1][:2]
    bx, bz = points[leg][:2]
    return ax + (bx - ax) * t, az + (bz - az) * t, math.degrees(math.atan2(bx - ax, bz - az))


def portal_gates(points, height, ground):
    """Two teleport gates, each a shortcut along its own leg: entering one puts the vehicle
    further down the same leg, facing on, before that leg's checkpoint. A gate shows only
    while the vehicle is near it."""
    objects = []
    for k, leg in enumerate((1, 3), start=1):
        gx, gz, yaw = along(points, leg, 0.25)
        ex, ez, _ = along(points, leg, 0.65)
        objects.append({"name": f"Portal{k}", "tag": f"portal{k}",
                        "position": [r2(gx), r2(height + 2), r2(gz)], "rotation": [0, r2(yaw), 0],
                        "colliders": [{"shape": "box", "size": [10, 8, 1], "isTrigger": True}],
                        "drawable": {"shape": "box", "size": [10, 8, 0.3], "color": [0.6, 0.2, 1, 0.5]}})
        objects.append({"name": f"PortalExit{k}", "position": [r2(ex), r2(height + 2 if height else ground), r2(ez)],
                        "rotation": [0, r2(yaw), 0]})
    objects.append({"name": "PortalControl", "scripts": [{"class": "controlportol", "fields": {
        "p1": "/Portal1", "p2": "/Portal2", "pp1": "/Portal1", "pp2": "/Portal2",
        "distact": 80, "car": "/Truck"}}]})
    return objects


def police_car(rng, points):
    """A police car parked beside the first leg with its siren going."""
    x, z, yaw = along(points, 0, rng.uniform(0.4, 0.7))
    side = math.radians(yaw + 90)
    x, z = x + math.sin(side) * 10, z + math.cos(side) * 10
    return box("PoliceCar", (x, 0.7, z), (2, 1.4, 4.4), [0.1, 0.1, 0.5, 1], rot=(0, yaw, 0)) | {
        "children": [
            {"name": "BlueLight", "position": [-0.5, 1.0, 0], "light": {"color": [0.2, 0.3, 1], "intensity": 3}},
            {"name": "RedLight", "position": [0.5, 1.0, 0], "light": {"color": [1, 0.1, 0.1], "intensity": 3}},
            {"name": "Horn", "sound": {"clip": "siren", "loop": True, "playOnCreate": True,
                                       "maxDistance": 120, "volume": 0}}],
        "scripts": [{"class": "siren", "fields": {
            "siren1": "/PoliceCar/BlueLight", "siren2": "/PoliceCar/RedLight", "audi": "/PoliceCar/Horn",
            "speed": 6, "sirenmin": 0.5, "sirenmax": 6, "playings": True, "volummax": 0.7}}]}


def write(folder, name, scene):
    path = folder / f"{name}.json"
    path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def explore_scene():
    """The open map: the road car, the helicopter and the flying car side by side at the start
    of a winding road with ramps, and no route to follow. One vehicle is driven at a time; a
    key and a button switch to the next (VehicleSwitch)."""
    scene = level_scene(0, CAR, 6, 35, 90, set(), explore=True)
    # The level's mission (gates, finish, the checkpoint keeper's HUD, fail screens) has no
    # place here; the world, the road car, its controls and its chase camera stay.
    mission = ("Checkpoint", "Finish", "Hud", "InGameMenu", "Btoom")
    objects = [o for o in scene["objects"]
               if not o.get("name", o.get("template", "")).startswith(mission)]
    # The flying car's engine and its wheels listen for the active camera tagged "MainCamera":
    # whichever of the two cameras follows the driven vehicle.
    next(o for o in objects if o.get("name") == "cam2")["tag"] = "MainCamera"
    hud = json.loads((ROOT / "assets" / "templates" / "Hud.json").read_text(encoding="utf-8"))
    pause = next(c for c in hud["children"] if c.get("name") == "Pause")
    objects += [
        {"template": HELI, "name": "Helicopter", "position": [16, 0.05, -8]},
        {"name": "cube2", "position": [16, 0.05, -8]},  # the helicopter's engine-start marker
        {"template": FLYCAR, "name": "FlyingCar", "position": [-16, 0.2, -8]},
        {"name": "AirCam", "tag": "MainCamera", "active": False, "position": [16, 7, -28],
         "camera": {"fieldOfView": 60, "farPlane": 2000}, "listener": {"enabled": True},
         "scripts": [{"class": "AircraftCamera", "fields": {"target": "/Helicopter"}}]},
        {"name": "Hud", "rect": hud["rect"], "children": [
            pause,
            # Top left, clear of the helicopter's hints below it and the banner in the middle.
            {"name": "Switch", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [20, -20], "sizeDelta": [200, 56]},
             "image": {"color": [0.1, 0.12, 0.18, 0.8]},
             "button": {"onClick": [{"target": "/Vehicles", "script": "VehicleSwitch",
                                     "operation": "next"}]},
             "children": [
                 {"name": "Driving", "text": {"text": "Road car", "fontSize": 16,
                                              "color": [1, 0.85, 0.3, 1], "alignX": "center"},
                  "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -4], "sizeDelta": [-12, 20]}},
                 {"name": "Label", "text": {"text": "SWITCH (Tab)", "fontSize": 20,
                                            "color": [1, 1, 1, 1], "alignX": "center",
                                            "alignY": "middle"},
                  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                           "anchoredPosition": [0, 5], "sizeDelta": [-12, 26]}}]},
            {"template": "InGameMenu", "active": False}]},
        {"name": "Vehicles", "scripts": [{"class": "VehicleSwitch", "fields": {
            "vehicles": ["/Truck", "/Helicopter", "/FlyingCar"],
            "controls": ["/CarControls", "/Helicopter/Canvas", "/FlyingCar/Controls"],
            "names": ["Road car", "Helicopter", "Flying car"],
            "groundCamera": "/cam2", "aircraftCamera": "/AirCam",
            "unusedCameras": ["/Helicopter/HeliPivot/HeliCam"],
            "label": "/Hud/Switch/Driving", "switchKey": "tab"}}]},
    ]
    return {"objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=SCENES)
    folder = parser.parse_args().out
    folder.mkdir(parents=True, exist_ok=True)
    for number, (vehicle, count, bend, leg, extras) in enumerate(LEVELS, start=1):
        write(folder, str(number), level_scene(number, vehicle, count, bend, leg, extras))
    write(folder, "explore", explore_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
