#!/usr/bin/env python3
"""Writes data/scenes/Gameplay.json: the gameplay scene with every level of the campaign.

Levels are laid out here in code so that their geometry stays consistent (every solid prop is a
box that is drawn, collides and is walkable on its top), then written as the scene file the game
loads. Run it after changing a level:  python3 scripts/levels/gameplay.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SAND = "#c8b07a"
CONCRETE = "#9c9a92"
BRICK = "#a0522d"
WOOD = "#a07840"
ROOF = "#6f6a62"
GRASS = "#7c8a5a"
ASPHALT = "#4a4a48"

PATROL_SPEED = 1.6  # m/s: a guard on his round walks, he does not jog
WALKERS = ("WALKING", "AIMING_WALKING", "AIMING_WALKING_PLAYER")


def box(name, pos, size, color, texture=None, scale=0.5, walkable=True, layer="Static", tag=None, rot=None):
    material = {"color": color}
    if texture:
        material["texture"] = texture
        material["textureScale"] = scale
    o = {"name": name, "layer": layer, "position": pos, "scale": size,
         "components": [{"type": "MeshRenderer", "mesh": "box", "material": material},
                        {"type": "BoxCollider"},
                        {"type": "NavMeshSource", "walkable": walkable}]}
    if tag:
        o["tag"] = tag
    if rot:
        o["rotation"] = rot
    return o


# Each place's ground: its colour, its pattern and the size of one pattern tile in metres.
GROUNDS = {"sand": (SAND, "sand", 2.0), "concrete": ("#a3a199", "concrete", 3.0), "grass": (GRASS, "grass", 1.5),
           "asphalt": (ASPHALT, "asphalt", 2.0), "planks": ("#8a6a44", "planks", 1.0),
           "water": ("#2f5d7c", "noise", 4.0)}
FAR_GROUND = 1000  # metres: the ground seen beyond the level runs out in the fog, not at an edge


def ground(name, size, kind):
    color, texture, scale = GROUNDS[kind]
    return box(name, [0, -0.5, 0], [size, 1, size], color, texture, scale, tag="Ground")


def far_ground(kind):
    # Only drawn: nothing walks on it or collides with it, and it sits just under the level's own ground.
    color, texture, scale = GROUNDS[kind]
    return {"name": "Far Ground", "position": [0, -0.52, 0], "scale": [FAR_GROUND, 1, FAR_GROUND],
            "components": [{"type": "MeshRenderer", "mesh": "box",
                            "material": {"color": color, "texture": texture, "textureScale": scale}}]}


def sun_direction(sun):
    # The way the light travels for a sun object rotated by (pitch, yaw) degrees: its forward axis.
    pitch, yaw = math.radians(sun[0]), math.radians(sun[1])
    return (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))


SHADOW = [0.02, 0.03, 0.05, 0.42]


def shadows(children, sun):
    """A flat shadow on the ground for every box standing on it: the box's footprint stretched away
    from the sun by the length its height throws, laid as one dark see-through slab."""
    dx, dy, dz = sun_direction(sun)
    flat = math.hypot(dx, dz)
    ux, uz = dx / flat, dz / flat
    throw = flat / -dy  # metres of shadow per metre of height
    boxes = [o for o in children if o.get("layer") == "Static" and o.get("tag") != "Ground" and "scale" in o]

    def stacked_top(base):
        # A box stacked on this one (its middle over this top) throws its shadow with it.
        (x, y, z), (w, h, d) = base["position"], base["scale"]
        top = y + h / 2
        for o in boxes:
            (ox, oy, oz), (_, oh, _) = o["position"], o["scale"]
            if abs(oy - oh / 2 - top) < 0.05 and abs(ox - x) <= w / 2 and abs(oz - z) <= d / 2:
                top = max(top, oy + oh / 2)
        return top

    out = []
    for o in boxes:
        (x, y, z), (w, h, d) = o["position"], o["scale"]
        if y - h / 2 > 0.1 or y + h / 2 < 0.3:
            continue  # up in the air, or too low to throw a shadow worth drawing
        h = stacked_top(o)
        yaw = math.radians(o.get("rotation", [0, 0, 0])[1])
        # The footprint's extent along the shadow and across it (the box may be turned).
        c, s_ = math.cos(yaw), math.sin(yaw)
        ax, az = (c * w, -s_ * w), (s_ * d, c * d)
        along = abs(ax[0] * ux + ax[1] * uz) + abs(az[0] * ux + az[1] * uz)
        across = abs(-ax[0] * uz + ax[1] * ux) + abs(-az[0] * uz + az[1] * ux)
        length = h * throw
        out.append({"name": o["name"] + " Shadow",
                    "position": [round(x + ux * length / 2, 3), 0.05, round(z + uz * length / 2, 3)],
                    "rotation": [0, round(math.degrees(math.atan2(ux, uz)), 2), 0],
                    "scale": [round(across, 3), 0.01, round(along + length, 3)],
                    "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": SHADOW}}]})
    return out


def place(look):
    """A level's own sun and sky: the sun's rotation, sky colours, and fog of the horizon's colour, so the
    distance fades into the sky instead of ending."""
    horizon = look["horizon"]
    return [{"name": "Sun", "rotation": [look["sun"][0], look["sun"][1], 0],
             "components": [{"type": "DirectionalLight", "color": look.get("sunColor", [1.0, 0.95, 0.85]),
                             "intensity": look.get("sunIntensity", 1.05)}]},
            {"name": "Render Settings", "components": [{
                "type": "RenderSettings", "ambientColor": look.get("ambient", [0.36, 0.4, 0.48]), "fog": True,
                "fogColor": horizon, "fogStart": look.get("fogStart", 40), "fogEnd": look.get("fogEnd", 320),
                "skyTopColor": look["top"], "skyHorizonColor": horizon}]},
            far_ground(look.get("far", look["ground"]))]


# Where each level stands: its ground, the sun (pitch down, compass yaw), the sky and the haze.
LOOKS = {
    1: {"ground": "sand", "sun": [48, -35], "top": [0.2, 0.42, 0.78], "horizon": [0.86, 0.82, 0.72],
        "sunColor": [1.0, 0.93, 0.8], "fogStart": 45, "fogEnd": 300},
    2: {"ground": "asphalt", "sun": [38, 40], "top": [0.22, 0.36, 0.62], "horizon": [0.7, 0.74, 0.8],
        "ambient": [0.38, 0.41, 0.47], "fogStart": 50, "fogEnd": 340},
    3: {"ground": "grass", "sun": [55, -60], "top": [0.16, 0.38, 0.78], "horizon": [0.74, 0.82, 0.9],
        "fogStart": 45, "fogEnd": 320},
    4: {"ground": "planks", "far": "water", "sun": [32, 25], "top": [0.18, 0.34, 0.66], "horizon": [0.78, 0.8, 0.82],
        "sunColor": [1.0, 0.9, 0.78], "fogStart": 40, "fogEnd": 280},
    5: {"ground": "sand", "sun": [62, 15], "top": [0.25, 0.45, 0.8], "horizon": [0.9, 0.84, 0.7],
        "sunColor": [1.0, 0.95, 0.82], "sunIntensity": 1.1, "fogStart": 40, "fogEnd": 280},
    6: {"ground": "grass", "sun": [42, -20], "top": [0.14, 0.34, 0.72], "horizon": [0.72, 0.8, 0.86],
        "fogStart": 60, "fogEnd": 380},
    7: {"ground": "concrete", "sun": [45, 60], "top": [0.2, 0.36, 0.66], "horizon": [0.78, 0.78, 0.76],
        "sunColor": [1.0, 0.9, 0.8], "fogStart": 45, "fogEnd": 300},
}


def soldier(name, pos, yaw=180, behave="STANDING", fields=None, kind="Soldier", template="soldier"):
    fields = dict({"TypeOfEnemies": kind, "CurrentBehave": behave}, **(fields or {}))
    if behave in WALKERS:
        fields.setdefault("walkSpeed", PATROL_SPEED)
    return {"name": name, "template": template, "position": pos, "rotation": [0, yaw, 0],
            "overrides": {"TerroristController": fields}}


def rocket_soldier(name, pos, yaw=180, fields=None):
    return soldier(name, pos, yaw, "STANDING", fields, "rocketLauncher", "soldier_rocket_launcher")


class Marks:
    """Named points of one level (patrol waypoints, alert and cover spots), placed as empty
    objects in the level and referred to by the soldiers that use them."""

    def __init__(self, number):
        self.prefix = "L%d " % number
        self.objects = []

    def at(self, name, pos):
        oid = self.prefix + name
        self.objects.append({"id": oid, "name": name, "position": pos})
        return {"ref": oid}

    def route(self, name, positions):
        return [self.at("%s %d" % (name, i + 1), p) for i, p in enumerate(positions)]


def level(number, name, timer, mission, hint, conditions, children, start, start_yaw, meta=None, controller=None,
          look=None):
    lid = "L%d" % number
    lc = {"type": "LevelController", "levelTimer": timer, "missionDetails": mission, "hintText": hint,
          "playerStartingPosition": {"ref": "start%d" % number}, "startRotationAngles": [0, start_yaw, 0],
          "isBubbleShooting": True}
    lc.update(controller or {})
    lm = {"type": "LevelMeta", "levelType": "levelWithConditions", "levelConditions": conditions}
    lm.update(meta or {})
    look = look or LOOKS[number]
    return {"id": lid, "name": "Level%d %s" % (number, name), "active": False,
            "components": [lc, lm],
            "children": [{"id": "start%d" % number, "name": "Firing Point", "position": start}] + children
            + shadows(children, look["sun"]) + place(look)}


def walled_compound():
    # A square compound 30 m across, walls 3 m high, seen from a watch tower south of it.
    c = [ground("Ground", 120, "sand")]
    wall_h = 3.0
    for name, pos, size in [("North Wall", [0, wall_h / 2, 45], [30, wall_h, 0.6]),
                            ("West Wall", [-15, wall_h / 2, 30], [0.6, wall_h, 30]),
                            ("East Wall", [15, wall_h / 2, 30], [0.6, wall_h, 30]),
                            ("South Wall West", [-9, wall_h / 2, 15], [12, wall_h, 0.6]),
                            ("South Wall East", [9, wall_h / 2, 15], [12, wall_h, 0.6])]:
        c.append(box(name, pos, size, BRICK, "brick", 0.6))
    c.append(box("Barracks", [-8, 1.6, 38], [8, 3.2, 5], CONCRETE, "brick", 0.8))
    c.append(box("Barracks Roof", [-8, 3.3, 38], [8.6, 0.2, 5.6], ROOF))
    c.append(box("Crates A", [5, 0.6, 27], [1.2, 1.2, 1.2], WOOD, "stripes", 0.3))
    c.append(box("Crates B", [6.3, 0.6, 27.4], [1.2, 1.2, 1.2], WOOD, "stripes", 0.3, rot=[0, 20, 0]))
    c.append(box("Crates C", [5.6, 1.8, 27.2], [1.2, 1.2, 1.2], WOOD, "stripes", 0.3, rot=[0, 10, 0]))
    c.append(box("Water Tank", [10, 1.0, 40], [2.5, 2.0, 2.5], "#5a6f7f", tag="Metal"))
    # The watch tower the player shoots from: 6 m up, 12 m south of the gate.
    c.append(box("Tower", [0, 2.75, 3], [4, 5.5, 4], CONCRETE, "brick", 0.8))
    c.append(box("Tower Rail", [0, 5.8, 4.8], [4, 0.6, 0.3], WOOD))
    # Nobody shoots before the alarm: two guards walk their rounds, a sentry leans on the crates,
    # the chief waits by the barracks door and a rifleman by the water tank. Once alerted, each
    # runs to the post he fights from, in sight of the tower.
    m = Marks(1)
    soldiers = [soldier("Guard 1", [-9, 0, 23], 90, "WALKING",
                        {"WalkingPoints": m.route("Yard Round", [[9, 0, 23], [-9, 0, 23]]),
                         "AlertPoints": [m.at("Guard 1 Post", [-6, 0, 24])]}),
                soldier("Guard 2", [-11, 0, 32], 90, "WALKING",
                        {"WalkingPoints": m.route("Barracks Round", [[-2, 0, 32], [-2, 0, 42], [-11, 0, 32]]),
                         "AlertPoints": [m.at("Guard 2 Post", [-3, 0, 31])]}),
                soldier("Guard 3", [3.5, 0, 29.5], 200, "AIMING_RANDOM", {"aimingX": 25, "aimingY": 10}),
                soldier("Guard 4", [-6, 0, 34.3], 175, "STANDING",
                        {"AlertPoints": m.route("Chief Post", [[-7, 0, 29], [-10, 0, 27]]), "PingPong": True},
                        kind="Chief"),
                soldier("Guard 5", [9, 0, 37], 190, "STANDING",
                        {"AlertPoints": [m.at("Guard 5 Post", [8, 0, 32])]})]
    return level(1, "Walled compound", 120,
                 "Five armed guards hold the compound north of your tower. Take them all out before "
                 "they call for help.",
                 "Stay on the tower and use the scope: the guards cannot reach you, but they shoot back once alerted.",
                 {"isKillEnemies": True, "totalEnemies": 5},
                 # The first-play tutorial (data/templates/tutorial_mission1.json, written by scripts/menus/).
                 c + m.objects + soldiers + [{"name": "Tutorial", "template": "tutorial_mission1"}], [0, 5.5, 3], 0)


def rooftops():
    # Four flat roofs across a street; the player lies on the tallest building to the south.
    c = [ground("Street", 140, "asphalt")]
    buildings = [("Block A", [-14, 0, 40], [12, 10, 12]), ("Block B", [12, 0, 45], [14, 14, 12]),
                 ("Block C", [-10, 0, 70], [12, 16, 10]), ("Block D", [14, 0, 75], [12, 12, 12])]
    for name, (x, _, z), (w, h, d) in buildings:
        c.append(box(name, [x, h / 2, z], [w, h, d], CONCRETE, "brick", 1.0))
        c.append(box(name + " Parapet", [x, h + 0.4, z - d / 2 + 0.2], [w, 0.8, 0.4], ROOF))
    c.append(box("Sniper Roost", [0, 9, 0], [12, 18, 10], BRICK, "brick", 0.9))
    c.append(box("Roost Parapet", [0, 18.4, 4.8], [12, 0.8, 0.4], ROOF))
    # Roof lookouts turn to keep the roost in view; rangers stand their roofs and shoot from where
    # they are; one spotter walks the edge of Block B.
    m = Marks(2)
    soldiers = [soldier("Roof Guard 1", [-15, 10, 41], 180, "StandingRoof", kind="Roof"),
                soldier("Roof Guard 2", [-11, 10, 38], 200, "AIMING_RANDOM", {"aimingX": 15, "aimingY": 8},
                        kind="Ranger"),
                soldier("Roof Guard 3", [10, 14, 46], 170, "StandingRoof", kind="Roof"),
                soldier("Roof Guard 4", [7, 14, 43], 90, "WALKING",
                        {"WalkingPoints": m.route("Block B Edge", [[17, 14, 43], [7, 14, 43]]),
                         "AlertPoints": [m.at("Block B Corner", [16, 14, 42])]}),
                soldier("Roof Guard 5", [-10, 16, 70], 180, "StandingRoof", kind="Roof"),
                soldier("Roof Guard 6", [14, 12, 76], 200, "STANDING", kind="Ranger")]
    return level(2, "Rooftops", 150,
                 "Six spotters watch the street from the rooftops. Take them down, and make at least two of them "
                 "head shots: we need it quiet.",
                 "Zoom in and aim for the head; a head shot drops a spotter at once.",
                 {"isKillEnemies": True, "totalEnemies": 6, "isKillWithHeadShot": True, "headShotCount": 2,
                  "isGiveInitialSpecialGun": True},
                 c + m.objects + soldiers, [0, 18, 3], 0, meta={"initialGun": "Sniper"},
                 controller={})


def checkpoint():
    # A road checkpoint with a barrier and a booth; reinforcements arrive after the third and sixth kills.
    c = [ground("Field", 140, "grass"),
         box("Road", [0, 0.02, 40], [8, 0.04, 120], ASPHALT, "asphalt", 1.5),
         box("Booth", [6, 1.4, 34], [3, 2.8, 3], CONCRETE, "brick", 0.6),
         box("Barrier", [0, 0.9, 32], [7, 0.25, 0.25], "#d8d8d0", "stripes", 0.2),
         box("Sandbags West", [-6, 0.5, 30], [4, 1, 1.2], SAND, "noise", 0.6),
         box("Sandbags East", [-6, 0.5, 40], [4, 1, 1.2], SAND, "noise", 0.6),
         box("Truck", [-10, 1.2, 52], [2.6, 2.4, 6], "#4b5320", "noise", 0.5, tag="Vehicle"),
         box("Hill", [0, 2, 0], [10, 4, 8], "#6f7a4a", "noise", 1.5)]
    # Three sentries: one paces the barrier, one idles by the booth, one watches the hill from
    # behind the sandbags. Each wave jumps off the truck and runs for cover; the second wave's
    # commander walks down the road firing.
    m = Marks(3)
    first = [soldier("Sentry 1", [-3, 0, 33.5], 90, "WALKING",
                     {"WalkingPoints": m.route("Barrier Round", [[3, 0, 33.5], [-3, 0, 33.5]]),
                      "AlertPoints": [m.at("Sentry 1 Post", [-1, 0, 34])]}),
             soldier("Sentry 2", [3.5, 0, 35], 200, "AIMING_RANDOM", {"aimingX": 20, "aimingY": 12}),
             soldier("Sentry 3", [-6, 0, 31.4], 170, "Crouching")]
    wave1 = {"id": "wave1", "name": "Wave 1", "active": False,
             "children": [soldier("Reinforcement 1", [-7.5, 0, 52], 180, "RUNING",
                                  {"AlertPoints": [m.at("Sandbags East Cover", [-6, 0, 41.6])]}),
                          soldier("Reinforcement 2", [-7.5, 0, 55], 180, "AIMING_RUNING_PLAYER",
                                  {"AlertPoints": [m.at("Road Cover", [-1.5, 0, 42])]}),
                          soldier("Reinforcement 3", [6, 0, 48], 180, "STANDING",
                                  {"alertInStart": True, "PingPong": True,
                                   "AlertPoints": m.route("Chief Post", [[5, 0, 44], [2, 0, 46]])}, kind="Chief")]}
    wave2 = {"id": "wave2", "name": "Wave 2", "active": False,
             "children": [soldier("Reinforcement 4", [-2, 0, 60], 180, "AIMING_WALKING_PLAYER",
                                  {"WalkingPoints": [m.at("Road Advance", [-2, 0, 46])], "PingPong": True,
                                   "AlertPoints": m.route("Commander Post", [[-3, 0, 45], [1, 0, 47]])},
                                  kind="Commandor"),
                          soldier("Reinforcement 5", [4, 0, 60], 180, "AIMING_RUNING",
                                  {"aimingX": 10, "aimingY": 6,
                                   "AlertPoints": [m.at("Booth Cover", [4.5, 0, 37.5])]})]}
    wave0 = {"id": "wave0", "name": "Sentries", "children": first}
    radio = {"id": "radio3", "name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": False}]}
    return level(3, "Checkpoint", 180,
                 "A checkpoint blocks the road north. Clear it: three sentries now, and the radio says more are "
                 "coming. Eight kills in all.",
                 "Reinforcements drive in after your third and sixth kills; keep your magazine full.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + m.objects + [wave0, wave1, wave2, radio], [0, 4, 3], 0,
                 controller={"isWavesMeta": True, "isLock": True,
                             "waves": [{"ref": "wave0"}, {"ref": "wave1"}, {"ref": "wave2"}],
                             "wavesSpawningIndex": [0, 3, 6],
                             "audioClips": ["radio_crackle"] * 10, "audioSource": {"ref": "radio3"}})


def harbour_cranes():
    # A container quay seen from a crane's deck 5 m up; the guards stand in two knots behind crate
    # stacks, close enough together for one grenade each.
    water = "#2f5d7c"
    c = [ground("Quay", 140, "planks"),
         box("Harbour Basin", [0, -0.45, 62], [140, 1, 40], water, walkable=False),
         box("Crane Deck", [0, 2.5, 3], [5, 5, 4], "#c9a227", "stripes", 0.4, tag="Metal"),
         box("Deck Rail", [0, 5.4, 4.8], [5, 0.8, 0.2], "#8a8a80", tag="Metal")]
    for x in (-14, 14):
        c.append(box("Crane Leg %+d" % x, [x, 9, 36], [1.2, 18, 1.2], "#c9a227", "stripes", 0.4, tag="Metal"))
    c.append(box("Crane Boom", [0, 18.6, 36], [30, 1.2, 1.6], "#c9a227", "stripes", 0.4, tag="Metal"))
    containers = [("Container Red", [-11, 1.3, 24], [2.6, 2.6, 6.1], "#8b2e2e"),
                  ("Container Blue", [13, 1.3, 18], [2.6, 2.6, 6.1], "#2e4f8b"),
                  ("Container Green", [-2, 1.3, 33], [6.1, 2.6, 2.6], "#3e6b3a"),
                  ("Container Green Top", [-2, 3.9, 33], [6.1, 2.6, 2.6], "#4f7d43")]
    for name, pos, size, color in containers:
        c.append(box(name, pos, size, color, "stripes", 0.25, tag="Metal"))
    for name, pos in [("Crates West", [-4, 0.6, 15.5]), ("Crates West 2", [-2.7, 0.6, 15.7]),
                      ("Crates East", [7, 0.6, 22.5]), ("Crates East 2", [8.3, 0.6, 22.3])]:
        c.append(box(name, pos, [1.2, 1.2, 1.2], WOOD, "stripes", 0.3))
    # A rocket team holds the west knot, and a second rocket man covers the quay from the top of
    # the green stack; the knots stand their ground, so a grenade still finds them together.
    soldiers = [soldier("Dock Guard 1", [-4.5, 0, 17.5]), rocket_soldier("Dock Guard 2", [-3, 0, 18.5], 190),
                soldier("Dock Guard 3", [-2, 0, 17.3], 170),
                soldier("Dock Guard 4", [6.5, 0, 24.5], 185), soldier("Dock Guard 5", [8, 0, 25.5], 200),
                rocket_soldier("Dock Guard 6", [-2, 5.2, 33], 175)]
    return level(4, "Harbour cranes", 150,
                 "Six guards watch the quay, two of them with rocket launchers. They stand in tight knots: "
                 "break them up with grenades, at least two kills that way, then finish the job.",
                 "Lob a grenade high over the crates to land it among them. Take the rocket men early.",
                 {"isKillEnemies": True, "totalEnemies": 6, "isKillWithGrenade": True, "grenadeKillEnemyCount": 2},
                 c + soldiers, [0, 5, 3], 0)


def convoy_stop():
    # A halted convoy on a desert road: seven escorts bunched around two trucks, watched from a rock.
    c = [ground("Desert", 160, "sand"),
         box("Road", [0, 0.02, 40], [9, 0.04, 140], ASPHALT, "asphalt", 1.5),
         box("Lookout Rock", [-6, 2.5, 4], [6, 5, 5], "#8d7b5f", "noise", 1.2),
         box("Truck Front", [-1.5, 1.3, 30], [2.6, 2.6, 6.5], "#5b5f3a", "noise", 0.5, tag="Vehicle"),
         box("Truck Front Cab", [-1.5, 1.2, 34.2], [2.4, 2.4, 1.8], "#4b4f2f", tag="Vehicle"),
         box("Truck Rear", [2.5, 1.3, 40], [2.6, 2.6, 6.5], "#5b5f3a", "noise", 0.5, tag="Vehicle"),
         box("Truck Rear Cab", [2.5, 1.2, 44.2], [2.4, 2.4, 1.8], "#4b4f2f", tag="Vehicle"),
         box("Fuel Drums", [5, 0.5, 33], [1.4, 1.0, 1.4], "#7a3b2a", "stripes", 0.3, tag="Metal"),
         box("Dune West", [-18, 1.5, 45], [14, 3, 20], SAND, "noise", 1.5),
         box("Dune East", [20, 2, 38], [12, 4, 26], SAND, "noise", 1.5)]
    # Every escort can be seen from the rock over the trucks (a head at least).
    # The escort's commanders fire almost without a pause, one of them from the moment you show;
    # the chief moves between the trucks.
    m = Marks(5)
    soldiers = [soldier("Escort 1", [-3.8, 0, 28.5], 200, "STANDING",
                        {"AlertPoints": m.route("Front Truck Side", [[-4.4, 0, 27.5], [-4.4, 0, 31.5]]),
                         "PingPong": True}, kind="Commandor"),
                soldier("Escort 2", [-3.6, 0, 31], 170),
                soldier("Escort 3", [0.6, 0, 27.5], 180, "STANDING",
                        {"AlertPoints": m.route("Bumper", [[0.8, 0, 25.2], [-1.5, 0, 25]]), "PingPong": True},
                        kind="Chief"),
                soldier("Escort 4", [-4, 0, 37], 190, "AggressiveBeh",
                        {"AlertPoints": m.route("Gap", [[-3.5, 0, 36], [-1, 0, 35.5]]), "PingPong": True},
                        kind="Commandor"),
                soldier("Escort 5", [-0.5, 0, 46], 175, kind="Ranger"), soldier("Escort 6", [-3.5, 0, 42], 185),
                soldier("Escort 7", [0.5, 0, 44], 180, kind="Ranger")]
    return level(5, "Convoy stop", 150,
                 "A convoy has stopped on the desert road. Seven escorts stand around the trucks: take them all "
                 "before the convoy moves on.",
                 "They bunch up around the trucks; when they come for you, a flash-bang buys you time.",
                 {"isKillEnemies": True, "totalEnemies": 7},
                 c + m.objects + soldiers, [-6, 5, 4], 10)


def ridge():
    # A rifleman's ridge over a valley camp: the M4 is in hand, the sniper rifle on the back.
    c = [ground("Valley", 200, "grass"),
         box("Ridge", [0, 4, 0], [16, 8, 8], "#6f7a4a", "noise", 1.5),
         box("Camp Hut", [-8, 1.4, 58], [5, 2.8, 4], WOOD, "stripes", 0.4),
         box("Camp Hut Roof", [-8, 2.95, 58], [5.6, 0.3, 4.6], ROOF),
         box("Radio Mast", [6, 5, 64], [0.4, 10, 0.4], "#8a8a80"),
         box("Supply Crates", [3, 0.6, 52], [2.4, 1.2, 1.2], WOOD, "stripes", 0.3),
         box("Camp Fence", [0, 0.6, 46], [24, 1.2, 0.2], "#8a8a80", "stripes", 0.2)]
    # The camp is awake: one guard walks the fence, one circles the hut, one strolls to the crates
    # with his rifle up, a lookout on the hut roof keeps the ridge in view, and a marksman by the
    # mast already has it in his sights.
    m = Marks(6)
    soldiers = [soldier("Camp Guard 1", [-9, 0, 49], 90, "WALKING",
                        {"WalkingPoints": m.route("Fence Round", [[9, 0, 49], [-9, 0, 49]]),
                         "AlertPoints": [m.at("Fence Post", [-4, 0, 50])]}),
                soldier("Camp Guard 2", [12, 0, 66], 210, "AIMING_WALKING",
                        {"aimingX": 20, "aimingY": 10, "WalkingPoints": [m.at("Crates Stop", [4, 0, 54])],
                         "AlertPoints": [m.at("Crates Post", [4.5, 0, 53.5])]}),
                soldier("Camp Guard 3", [-8, 3.1, 58], 180, "StandingRoof", kind="Roof"),
                soldier("Camp Guard 4", [8, 0, 60], 200, "AIMING_PLAYER", kind="Ranger"),
                soldier("Camp Guard 5", [-12, 0, 55], 0, "WALKING",
                        {"WalkingPoints": m.route("Hut Round",
                                                  [[-12, 0, 62], [-3, 0, 62], [-3, 0, 55], [-12, 0, 55]]),
                         "AlertPoints": [m.at("Hut Corner", [-4, 0, 54])]})]
    return level(6, "Ridge", 150,
                 "The camp in the valley is far below the ridge. Five guards: bring three of them down with the "
                 "sniper rifle to show it works at range.",
                 "You start with the M4. Press GUN to bring the sniper rifle to hand, then zoom in.",
                 {"isKillEnemies": True, "totalEnemies": 5, "isGiveInitialSpecialGun": True,
                  "isKillWithSpecificGun": True, "specificGunName": "Sniper", "specificGunKillCount": 3},
                 c + m.objects + soldiers, [0, 8, 0], 0, meta={"initialGun": "M4", "gunType": "Sniper"})


def fuel_depot():
    # A fuel depot behind a low wall. Four men fight from cover: two riflemen walk between firing
    # spots among the tanks and shoot only once they stop; two tactical soldiers run out to fire
    # from beside the tanks and fall back behind them. The other four keep their posts, one of them
    # on his round and one running in from the far side as you arrive.
    c = [ground("Depot Yard", 160, "concrete"),
         box("Gatehouse Roof", [0, 2, 2], [6, 4, 5], BRICK, "brick", 0.6),
         box("Yard Wall West", [-12, 0.6, 18], [14, 1.2, 0.4], CONCRETE, "brick", 0.6),
         box("Yard Wall East", [12, 0.6, 18], [14, 1.2, 0.4], CONCRETE, "brick", 0.6)]
    for i, (x, z) in enumerate([(-10, 34), (0, 40), (10, 34)]):
        c.append(box("Fuel Tank %d" % (i + 1), [x, 2, z], [5, 4, 5], "#d9d4c7", "stripes", 0.6, walkable=False, tag="Metal"))
    c.append(box("Pump House", [-17, 1.3, 22], [4, 2.6, 3], BRICK, "brick", 0.6))
    m = Marks(7)

    def rifleman(name, pos, a, b, yaw=180):
        return soldier(name, pos, yaw, "STANDING",
                       {"AlertTime": 2, "FireTime": [2, 3], "AlertPoints": [m.at(name + " Alert", pos)],
                        "MoveWhileFire": [m.at(name + " Spot A", a), m.at(name + " Spot B", b)]},
                       kind="TacticalExpert")

    def tactical(name, pos, alert, cover, fields=None):
        # Out to the firing spots beside his tank, back behind it to hide.
        return soldier(name, pos, 180, "STANDING",
                       dict({"AlertTime": 1, "FireTime": [2, 4], "AttackDelay": [1, 3], "CoverDelay": [2, 4],
                             "PingPong": True, "Hide_And_Fire": [1, 0], "Up_Down": [1, 0],
                             "AlertPoints": m.route(name + " Firing Spot", alert),
                             "CoverPoints": [m.at(name + " Cover", cover)]}, **(fields or {})),
                       kind="Tactical")

    soldiers = [soldier("Depot Guard 1", [-6, 0, 24], 185),
                soldier("Depot Guard 2", [5, 0, 25], 175, "AIMING_RANDOM", {"aimingX": 15, "aimingY": 10}),
                soldier("Depot Guard 3", [-16, 0, 26], 90, "WALKING",
                        {"WalkingPoints": m.route("Pump Round", [[-16, 0, 30], [-13, 0, 26], [-16, 0, 26]]),
                         "AlertPoints": [m.at("Pump Post", [-14, 0, 27])]}),
                soldier("Depot Guard 4", [16, 0, 42], 180, "RUNING",
                        {"AlertPoints": [m.at("East Post", [14, 0, 29])]}),
                rifleman("Depot Rifleman 1", [-5, 0, 32], [-6, 0, 30], [-3.5, 0, 33]),
                rifleman("Depot Rifleman 2", [5, 0, 33], [5, 0, 30.5], [7, 0, 30]),
                tactical("Depot Tactical 1", [-10, 0, 29], [[-8, 0, 28.5], [-13, 0, 28]], [-10, 0, 39]),
                tactical("Depot Tactical 2", [10, 0, 29], [[8, 0, 28.5], [13, 0, 28]], [10, 0, 39],
                         {"AttackCoverThenAttack": True})]
    return level(7, "Fuel depot", 180,
                 "Eight men hold the fuel depot. Four of them know their job: they move between the tanks and "
                 "fire from cover. Take them all.",
                 "The riflemen only shoot when they stop; the others duck behind the tanks. Catch them when "
                 "they step out.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + m.objects + soldiers, [0, 4, 2], 0)


def scene():
    levels = [walled_compound(), rooftops(), checkpoint(), harbour_cranes(), convoy_stop(), ridge(), fuel_depot()]
    objects = [
        {"id": "gc", "name": "GameController", "components": [{
            "type": "GameController",
            "levels": [{"ref": l["id"]} for l in levels],
            "weapons": [{"ref": "player/pistol"}, {"ref": "player/rifle"}, {"ref": "player/sniper"}],
            "shopGuns": [9, 10, 11, 12, 13],
            "playerWeapons": {"ref": "player/weapons"}, "mainPlayer": {"ref": "player"}, "fpsPlayer": {"ref": "player"},
            "ui": {"ref": "hud"}, "music": {"ref": "music"},
            "deathClips": ["death_grunt", "scream"], "flashSound": ["flash_bang"],
            "thirdPersonPlayerDead": {"ref": "deadPlayer"}, "mainGunIndex": 1,
            "falseEffectObj": {"ref": "hud/overlays/flashScreen"}, "plantBomb": {"ref": "bombHands"}}]},
        {"id": "hud", "template": "hud",
         "overrides": {"UIController": {"smoothMouseLook": {"ref": "player/eye"}, "plantBomb": {"ref": "bombHands"}},
                       "Touch Controls/MobleInputController": {"input": {"ref": "player"},
                                                               "airStrikePosition": {"ref": "player/eye"}}}},
        {"id": "bulletCamera", "template": "bullet_camera",
         "overrides": {"ActionCamera": {"MainCamera": {"ref": "player/eye"}, "CanvasObj": {"ref": "hud"}}}},
        {"name": "Ads", "components": [{"type": "AdsManager"}]},
        # Hold to plant, for the levels with bomb spots: the keypad the hands type the code on, and the bomb
        # shown for a moment after it leaves the hands.
        {"id": "bombHands", "name": "Bomb Hands",
         "components": [{"type": "PlantBomb", "eventsReceiver": {"ref": "bombKeypad"}, "justBomb": {"ref": "justBomb"},
                         "justBombText": {"ref": "justBomb"}, "magicBomb": {"ref": "magicBomb"},
                         "fpsPlayer": {"ref": "player"}}],
         "children": [{"id": "bombKeypad", "name": "Keypad", "components": [{"type": "AnimationEventsReceiver"}]},
                      {"id": "magicBomb", "name": "Magic Bomb"},
                      {"id": "justBomb", "name": "Just Bomb", "active": False, "components": [{"type": "Text"}]}]},
        {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "clip": "music_loop", "loop": True,
                                                          "playOnAwake": False, "volume": 0}]},
        # No sun or sky of the scene's own: each level brings its place's (place()), and the one played
        # is the only one enabled.
        {"id": "player", "template": "player_rig", "name": "Player",
         "overrides": {"InputControl": {"ShootButton": {"ref": "hud/play/fireBtn"}}}},
        {"id": "deadPlayer", "name": "Dead Player", "active": False, "children": [
            box("Fallen Body", [0, 0.2, 1], [0.5, 0.4, 1.8], "#3b4a2a", walkable=False, layer="Ignore Raycast")]},
    ] + levels
    return {"comment": "Generated by scripts/levels/gameplay.py; element i of levels is level i + 1.",
            "objects": objects}


if __name__ == "__main__":
    path = os.path.join(ROOT, "data", "scenes", "Gameplay.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", path)
