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
    8: {"ground": "grass", "far": "water", "sun": [40, -50], "top": [0.18, 0.38, 0.7], "horizon": [0.76, 0.8, 0.84],
        "sunColor": [1.0, 0.94, 0.84], "fogStart": 50, "fogEnd": 320},
}


def drawn(name, pos, size, color, mesh="box", rot=None):
    # A piece of a moving prop: only drawn, so no shot, sight line or walk is stopped by it.
    o = {"name": name, "position": pos, "scale": size,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": color}}]}
    if rot:
        o["rotation"] = rot
    return o


def ceiling_fan(name, at, degrees_per_frame):
    # Hangs from the roof on its rod; the blades turn level (the spinning pivot's local z points down).
    x, y, z = at
    return [drawn(name + " Rod", [x, y + 0.45, z], [0.06, 0.9, 0.06], "#3a3834"),
            {"name": name, "position": at, "rotation": [90, 0, 0],
             "components": [{"type": "RotateFan", "speed": degrees_per_frame}],
             "children": [drawn("Hub", [0, 0, 0], [0.32, 0.32, 0.16], "#3a3834"),
                          drawn("Blades A", [0, 0, 0], [2.6, 0.26, 0.03], "#6e6a62"),
                          drawn("Blades B", [0, 0, 0], [0.26, 2.6, 0.03], "#6e6a62")]}]


def wall_fan(name, at):
    # An extractor in a wall, its face to the room: three blades turning about the axis out of the wall
    # (local z), so fast that they show as a blur.
    x, y, z = at
    blades = []
    for i in range(3):
        a = math.radians(120 * i)
        blades.append(drawn("Blade %d" % (i + 1), [round(-0.34 * math.sin(a), 3), round(0.34 * math.cos(a), 3), 0],
                            [0.24, 0.66, 0.02], "#a4aab0", rot=[0, 0, 120 * i]))
    return [drawn(name + " Housing", [x, y, z + 0.08], [1.7, 1.7, 0.1], "#30353c"),
            {"name": name, "position": at, "components": [{"type": "RotationScript"}],
             "children": blades + [drawn("Hub", [0, 0, -0.02], [0.22, 0.22, 0.04], "#30353c")]}]


def radar(name, at, degrees_per_second):
    # A dish on a mast sweeping the sky round the world's up axis.
    x, y, z = at
    return [drawn(name + " Mast", [x, y + 0.8, z], [0.16, 1.6, 0.16], "#6b6f72"),
            {"name": name, "position": [x, y + 1.7, z],
             "components": [{"type": "RotateBehaviour", "RotationAmount": [0, degrees_per_second, 0]}],
             "children": [drawn("Dish", [0, 0.35, 0.12], [1.8, 1.0, 0.08], "#cfd0c8", rot=[-20, 0, 0]),
                          drawn("Feed", [0, 0.3, 0.55], [0.06, 0.06, 0.8], "#6b6f72")]}]


def security_camera(name, at):
    # Bolted high on a wall (the wall's face towards -z), its head keeping the lens on the player wherever
    # he stands.
    x, y, z = at
    return [drawn(name + " Bracket", [x, y + 0.12, z + 0.2], [0.1, 0.1, 0.4], "#55524c"),
            {"name": name, "position": at,
             "components": [{"type": "LookAtPoint", "target": {"ref": "player/eye"}}],
             "children": [drawn("Housing", [0, 0, 0.08], [0.3, 0.3, 0.6], "#e2ded4"),
                          drawn("Lens", [0, 0, 0.39], [0.2, 0.2, 0.04], "#121418"),
                          drawn("Hood", [0, 0.17, 0.14], [0.36, 0.04, 0.72], "#e2ded4")]}]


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


def behind_a_lock(number, m, first, door_wave, door, panel, panel_fields, firing_point):
    """A level's waves with a lock between them: the first wave, then the lock, then the wave behind the
    door. The lock is a stage of its own: released when the first wave is down, it holds the waves (its
    LockSystem) and opens its panel on the player where he stands (its trigger round the firing point);
    the panel's success takes the shut door away and releases the wave behind it, its failure ends the
    mission. door is (name, centre, size, colour) of the shut door in a wall facing the player; it hangs
    clear of the floor (a sill), so it throws no shadow that would stay once it has swung open."""
    prefix = "L%d " % number
    x, y, z = firing_point
    name, (dx, dy, dz), (w, h, d), color = door
    shut = box(name, [dx, dy, dz], [w, h, d], color, "stripes", 0.3, walkable=False, tag="Metal")
    shut["id"] = prefix + "door"
    opening = box(name + " Opening", [dx, dy, round(dz + d / 2 - 0.01, 3)], [w, h, 0.02], "#121416", walkable=False)
    swung = box(name + " Open", [round(dx - w / 2 - d / 2, 3), dy, round(dz - d / 2 - w / 2, 3)], [w, h, d], color,
                "stripes", 0.3, walkable=False, tag="Metal", rot=[0, 90, 0])
    panel_id = prefix + "lockPanel"
    lock = {"id": prefix + "lock", "name": "Door Lock", "active": False, "position": [x, y + 1, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4, 3, 4]}, {"type": "LockSystem"},
                           {"type": "LockPanelTrigger", "panel": {"ref": panel_id}, "door": {"ref": shut["id"]}}]}
    panel_obj = {"id": panel_id, "name": "Lock Panel", "active": False, "template": panel}
    if panel_fields:
        panel_obj["overrides"] = panel_fields
    waves = [{"id": prefix + "wave0", "name": "First Wave", "children": first}, lock,
             {"id": prefix + "wave2", "name": "Behind The Door", "active": False, "children": [swung] + door_wave}]
    radio = {"id": prefix + "radio", "name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": False}]}
    controller = {"isWavesMeta": True, "isLock": True, "waves": [{"ref": w["id"]} for w in waves],
                  "wavesSpawningIndex": [0, len(first), len(first)],
                  "audioClips": ["radio_crackle"] * 10, "audioSource": {"ref": radio["id"]}}
    return [shut, opening] + m.objects + waves + [panel_obj, radio], controller


def bunker_door(number):
    # A concrete bunker dug into a hillside, its steel door on an open apron, watched from a sandbag
    # post on the rise to the south. Four guards hold the apron; four more wait inside until the
    # door's code is keyed in.
    steel = "#4f565c"
    c = [ground("Hillside Field", 140, "grass"),
         box("Hillside", [0, 3, 52], [44, 6, 16], "#6f7a4a", "noise", 1.5),
         box("Bunker", [0, 2, 42], [14, 4, 8], CONCRETE, "concrete", 1.0),
         box("Bunker Roof Slab", [0, 4.2, 42], [15, 0.4, 9], ROOF),
         box("Door Keypad", [1.8, 1.3, 37.9], [0.35, 0.45, 0.1], "#2b2f33", tag="Metal"),
         box("Apron", [0, 0.02, 30], [18, 0.04, 16], "#a3a199", "concrete", 3.0),
         box("Barrier West", [-5, 0.5, 31], [3.2, 1, 0.6], CONCRETE, "stripes", 0.3),
         box("Barrier East", [5, 0.5, 29], [3.2, 1, 0.6], CONCRETE, "stripes", 0.3),
         box("Sandbags", [-1, 0.5, 25], [4, 1, 1.2], SAND, "noise", 0.6),
         box("Jeep", [8, 0.9, 36], [2, 1.8, 4], "#4b5320", "noise", 0.5, tag="Vehicle"),
         box("Fuel Drums", [-7, 0.5, 36], [1.4, 1.0, 1.4], "#7a3b2a", "stripes", 0.3, tag="Metal"),
         box("Observation Post", [0, 2, 4], [4, 4, 4], "#8d7b5f", "noise", 1.2),
         box("Post Sandbags", [0, 4.3, 5.8], [4, 0.6, 0.4], SAND, "noise", 0.6)]
    # The bunker's radar sweeps on the roof slab, above everyone's line of fire.
    c += radar("Radar Dish", [-4.5, 4.4, 44], 45)
    m = Marks(number)
    # A guard at the door, one walking the apron, one crouched behind the sandbags, one by the jeep.
    first = [soldier("Door Guard", [-1.8, 0, 37], 180),
             soldier("Apron Guard", [-6, 0, 33], 90, "WALKING",
                     {"WalkingPoints": m.route("Apron Round", [[6, 0, 33], [-6, 0, 33]]),
                      "AlertPoints": [m.at("Apron Post", [-5, 0, 32])]}),
             soldier("Sandbag Guard", [-1, 0, 26.3], 175, "Crouching"),
             soldier("Jeep Guard", [6.5, 0, 34], 200, "AIMING_RANDOM", {"aimingX": 20, "aimingY": 10})]
    # Out of the door once it opens, each running for the cover he fights from.
    inside = [soldier("Bunker Guard 1", [-0.6, 0, 37], 180, "RUNING",
                      {"AlertPoints": [m.at("Barrier West Cover", [-5, 0, 32.2])]}),
              soldier("Bunker Guard 2", [0.6, 0, 37], 180, "RUNING",
                      {"AlertPoints": [m.at("Barrier East Cover", [5, 0, 30.2])]}),
              soldier("Bunker Guard 3", [-0.6, 0, 36], 180, "AIMING_RUNING_PLAYER",
                      {"AlertPoints": [m.at("Drums Cover", [-6.5, 0, 35])]}),
              soldier("Bunker Guard 4", [0.6, 0, 36], 180, "STANDING",
                      {"alertInStart": True, "PingPong": True,
                       "AlertPoints": m.route("Jeep Post", [[6.5, 0, 33.5], [3, 0, 34]])}, kind="Chief")]
    children, controller = behind_a_lock(number, m, first, inside,
                                         ("Bunker Door", [0, 1.42, 37.94], [2.4, 2.56, 0.12], steel),
                                         "lock_keypad", {"CodePanel": {"mainCode": "3817"}},
                                         [0, 4, 4])
    return level(number, "Bunker door", 150,
                 "Four guards hold the apron of a hillside bunker; four more wait behind its steel door. "
                 "Clear the apron, then key in the door's code to bring the rest out. Eight kills in all.",
                 "When the last guard outside falls, the keypad comes up: one of its two hints is the code, "
                 "and three wrong codes raise the alarm.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + children, [0, 4, 4], 0, controller=controller,
                 look={"ground": "grass", "sun": [44, -50], "top": [0.24, 0.34, 0.5], "horizon": [0.7, 0.72, 0.74],
                       "sunColor": [0.95, 0.93, 0.88], "sunIntensity": 0.95, "ambient": [0.4, 0.42, 0.46],
                       "fogStart": 40, "fogEnd": 260})


def server_room(number):
    # A server hall with its roof off for the cooling works: rows of racks run away from the loading
    # gallery the player shoots from, so every aisle is a sight line. The inner machine room's door
    # at the far end is opened by hacking its computer.
    rack = "#2b3038"
    c = [ground("Hall Floor", 120, "concrete"),
         box("Hall Wall West", [-14, 2.5, 26], [0.6, 5, 40], CONCRETE, "brick", 0.8),
         box("Hall Wall East", [14, 2.5, 26], [0.6, 5, 40], CONCRETE, "brick", 0.8),
         box("Hall Wall North", [0, 2.5, 46], [28.6, 5, 0.6], CONCRETE, "brick", 0.8),
         box("Machine Room", [0, 1.6, 42], [10, 3.2, 7], "#5d6f7c", "stripes", 0.5, tag="Metal"),
         box("Loading Gallery", [0, 2, 4], [6, 4, 4], CONCRETE, "brick", 0.8),
         box("Gallery Rail", [0, 4.4, 5.8], [6, 0.8, 0.2], "#8a8a80", tag="Metal")]
    for x in (-10, -5.5, 5.5, 10):
        for i, z in enumerate((17, 27)):
            c.append(box("Rack %+g %d" % (x, i + 1), [x, 1.1, z], [1.2, 2.2, 7], rack, "stripes", 0.2, tag="Metal"))
    c.append(box("Cable Trays", [0, 0.4, 22], [3, 0.8, 1.2], "#7a7a70", "stripes", 0.3, tag="Metal"))
    # The hall's extractors, in the north wall above the machine room's roof: they draw the racks' heat out.
    for i, x in enumerate((-4.5, 4.5)):
        c += wall_fan("Extractor Fan %d" % (i + 1), [x, 4.1, 45.55])
    m = Marks(number)
    # A technician's guard walks the middle aisle, two watch from the rack ends, one crouches by the trays.
    first = [soldier("Hall Guard 1", [0, 0, 33], 180, "WALKING",
                     {"WalkingPoints": m.route("Aisle Round", [[0, 0, 26], [0, 0, 33]]),
                      "AlertPoints": [m.at("Aisle Post", [1, 0, 30])]}),
             soldier("Hall Guard 2", [-7.8, 0, 22], 185, "AIMING_RANDOM", {"aimingX": 20, "aimingY": 10}),
             soldier("Hall Guard 3", [7.8, 0, 31], 175),
             soldier("Hall Guard 4", [0.5, 0, 23.3], 180, "Crouching")]
    # The machine room's crew: out of the door and into the aisles.
    inside = [soldier("Crew 1", [-0.6, 0, 37.5], 180, "RUNING",
                      {"AlertPoints": [m.at("West Aisle Cover", [-7.8, 0, 24])]}),
              soldier("Crew 2", [0.6, 0, 37.5], 180, "RUNING",
                      {"AlertPoints": [m.at("East Aisle Cover", [7.8, 0, 25])]}),
              soldier("Crew 3", [-0.6, 0, 36.3], 180, "AIMING_RUNING_PLAYER",
                      {"AlertPoints": [m.at("Trays Cover", [-1, 0, 23.5])]}),
              soldier("Crew 4", [0.6, 0, 36.3], 180, "STANDING",
                      {"alertInStart": True, "PingPong": True,
                       "AlertPoints": m.route("Door Post", [[2, 0, 35], [-2, 0, 35]])}, kind="Commandor")]
    children, controller = behind_a_lock(number, m, first, inside,
                                         ("Machine Room Door", [0, 1.32, 38.44], [2.2, 2.36, 0.12], "#8a8f96"),
                                         "lock_computer", None, [0, 4, 4])
    return level(number, "Server room", 160,
                 "Four guards patrol the server hall; the machine room at the far end hides four more. Clear "
                 "the hall, hack the machine room's computer to open its door, and take the crew. Eight kills.",
                 "Each column scrolls its numbers: tap its button when its target number is in the middle row.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + children, [0, 4, 4], 0, controller=controller,
                 look={"ground": "concrete", "sun": [58, 30], "top": [0.2, 0.32, 0.58], "horizon": [0.74, 0.76, 0.8],
                       "sunColor": [0.92, 0.95, 1.0], "ambient": [0.4, 0.43, 0.5], "fogStart": 45, "fogEnd": 260})


def vault(number):
    # A bank's marble hall seen from the mezzanine: teller counters, pillars, and the round vault door
    # in the back wall, its laser wires to be cut before the guards inside come out.
    marble = "#d8d2c4"
    c = [ground("Hall Floor", 120, "concrete"),
         box("Back Wall", [0, 3, 40], [30, 6, 0.8], marble, "brick", 1.2),
         box("Side Wall West", [-15, 3, 24], [0.8, 6, 32], marble, "brick", 1.2),
         box("Side Wall East", [15, 3, 24], [0.8, 6, 32], marble, "brick", 1.2),
         box("Teller Counter West", [-6, 0.6, 22], [7, 1.2, 1], WOOD, "planks", 0.6),
         box("Teller Counter East", [6, 0.6, 22], [7, 1.2, 1], WOOD, "planks", 0.6),
         box("Mezzanine", [0, 2.25, 4], [8, 4.5, 4], marble, "brick", 1.2),
         box("Mezzanine Rail", [0, 4.9, 5.8], [8, 0.8, 0.2], "#b8a070", tag="Metal")]
    for x in (-9, 9):
        for i, z in enumerate((14, 32)):
            c.append(box("Pillar %+d %d" % (x, i + 1), [x, 3, z], [1.2, 6, 1.2], marble, "brick", 1.2))
    # The bank's cameras high on the back wall, either side of the vault: they watch whoever is in the hall.
    c += security_camera("Security Camera 1", [-5, 5.2, 39.2]) + security_camera("Security Camera 2", [5, 5.2, 39.2])
    m = Marks(number)
    # One guard walks the front of the counters, one stands by the vault, one looks over the hall.
    first = [soldier("Bank Guard 1", [-6, 0, 20.5], 90, "WALKING",
                     {"WalkingPoints": m.route("Counter Round", [[6, 0, 20.5], [-6, 0, 20.5]]),
                      "AlertPoints": [m.at("Counter Post", [-3, 0, 21])]}),
             soldier("Bank Guard 2", [2.8, 0, 37.5], 185),
             soldier("Bank Guard 3", [-7, 0, 30], 170, "AIMING_RANDOM", {"aimingX": 15, "aimingY": 10})]
    inside = [soldier("Vault Guard 1", [-0.7, 0, 38.3], 180, "RUNING",
                      {"AlertPoints": [m.at("Counter West Cover", [-6, 0, 23.2])]}),
              soldier("Vault Guard 2", [0.7, 0, 38.3], 180, "RUNING",
                      {"AlertPoints": [m.at("Counter East Cover", [6, 0, 23.2])]}),
              soldier("Vault Guard 3", [0, 0, 37], 180, "STANDING",
                      {"alertInStart": True, "PingPong": True,
                       "AlertPoints": m.route("Vault Post", [[-2.5, 0, 35], [2.5, 0, 35]])}, kind="Chief")]
    children, controller = behind_a_lock(number, m, first, inside,
                                         ("Vault Door", [0, 2, 39.45], [3.6, 3.6, 0.3], "#8c8f91"),
                                         "lock_laser", None, [0, 4.5, 4])
    return level(number, "Vault", 150,
                 "Three guards watch the bank's hall, and three more sit in the vault behind its laser-wired "
                 "door. Clear the hall, cut the door's wires, and finish the guards who come out. Six kills.",
                 "Cut a wire only while both of its lights are on; two wrong cuts are forgiven, a third trips "
                 "the alarm.",
                 {"isKillEnemies": True, "totalEnemies": 6},
                 c + children, [0, 4.5, 4], 0, controller=controller,
                 look={"ground": "concrete", "sun": [50, -10], "top": [0.22, 0.4, 0.72], "horizon": [0.84, 0.82, 0.78],
                       "sunColor": [1.0, 0.94, 0.84], "fogStart": 45, "fogEnd": 280})


def civilian(name, pos, yaw, route):
    return {"name": name, "template": "civilian", "position": pos, "rotation": [0, yaw, 0],
            "overrides": {"CivilianBehavior": {"patrollingPoints": route}}}


def extra(name, pos, yaw, action):
    return {"name": name, "template": "civilian_extra", "position": pos, "rotation": [0, yaw, 0],
            "overrides": {"AudienceController": {"animType": action}}}


def runner(name, pos, yaw, route):
    return {"name": name, "template": "civilian_runner", "position": pos, "rotation": [0, yaw, 0],
            "overrides": {"Civilian": {"runningPoints": route}}}


def stall(name, x, z, awning):
    # A counter under an awning on four poles, its front to the lane at x = 0.
    side = 1 if x < 0 else -1
    parts = [box(name + " Counter", [x, 0.5, z], [1.4, 1.0, 2.6], WOOD, "planks", 0.4, walkable=False),
             box(name + " Awning", [x + side * 0.2, 2.45, z], [2.2, 0.1, 3.0], awning, "stripes", 0.5, walkable=False)]
    for dx in (-0.9, 0.9):
        for dz in (-1.3, 1.3):
            parts.append(box(name + " Pole %+.0f%+.0f" % (dx, dz), [x + side * 0.2 + dx, 1.2, z + dz], [0.08, 2.4, 0.08],
                             "#5a4630", walkable=False))
    return parts


def market(number):
    # A market square seen from a balcony on its south side: two rows of stalls along a lane with
    # a fountain, houses all round. Six soldiers walk among the shoppers; the crowd must come to no harm.
    c = [ground("Square", 140, "concrete"),
         box("Balcony House", [0, 3, -1.5], [10, 6, 7], "#c9b48a", "brick", 0.8),
         box("Balcony Rail", [0, 6.35, 2.1], [4, 0.7, 0.15], "#5a4630"),
         box("West Houses", [-20, 4, 30], [8, 8, 36], "#b89a72", "brick", 0.8),
         box("East Houses", [20, 4.5, 30], [8, 9, 36], "#c4a27a", "brick", 0.8),
         box("North Houses", [0, 5, 52], [32, 10, 8], "#b08f6a", "brick", 0.8),
         box("North Houses Roof Edge", [0, 10.3, 48.2], [32, 0.6, 0.4], ROOF),
         box("Fountain", [0, 0.4, 30], [3.2, 0.8, 3.2], "#b8b2a4", "concrete", 0.6, walkable=False),
         box("Fountain Water", [0, 0.82, 30], [2.6, 0.05, 2.6], "#4f86a8", walkable=False),
         box("Fountain Pillar", [0, 1.3, 30], [0.5, 1.8, 0.5], "#b8b2a4", walkable=False)]
    awnings = ["#b8403a", "#d9a441", "#3f7a5a", "#3a5f9e", "#a04a8a", "#d9733a"]
    for i, (x, z) in enumerate([(-9, 20), (-9, 28), (-9, 36), (9, 20), (9, 28), (9, 36)]):
        c += stall("Stall %d" % (i + 1), x, z, awnings[i])
    m = Marks(number)
    # The soldiers stand and walk where the shoppers pass close by: a hurried shot can hit the wrong
    # man, but each of them stands clear of the crowd now and then.
    soldiers = [soldier("Market Guard 1", [-4, 0, 17], 90, "WALKING",
                        {"WalkingPoints": m.route("Front Round", [[4, 0, 17], [-4, 0, 17]]),
                         "AlertPoints": [m.at("Front Post", [-1.5, 0, 16])]}),
                soldier("Market Guard 2", [6.3, 0, 27], 200),
                soldier("Market Guard 3", [1.8, 0, 34], 180, "AIMING_RANDOM", {"aimingX": 20, "aimingY": 8}),
                soldier("Market Guard 4", [-6.3, 0, 23], 0, "WALKING",
                        {"WalkingPoints": m.route("West Lane", [[-6.3, 0, 38], [-6.3, 0, 23]]),
                         "AlertPoints": [m.at("West Post", [-6.3, 0, 31])]}),
                soldier("Market Guard 5", [-6, 10, 50], 180, "StandingRoof", kind="Roof"),
                soldier("Market Guard 6", [6.3, 0, 39], 190, kind="Ranger")]
    shoppers = [civilian("Shopper 1", [-3, 0, 22], 90, m.route("Shopper 1 Round", [[-3, 0, 22], [3, 0, 22], [3, 0, 25],
                                                                                 [-3, 0, 25]])),
                civilian("Shopper 2", [5, 0, 16], 0, m.route("Shopper 2 Round", [[5, 0, 16], [5, 0, 24], [5, 0, 31],
                                                                               [5, 0, 40], [5, 0, 31], [5, 0, 24]])),
                civilian("Shopper 3", [-5, 0, 40], 180, m.route("Shopper 3 Round", [[-5, 0, 40], [-5, 0, 32],
                                                                                  [-5, 0, 19], [-5, 0, 32]])),
                civilian("Shopper 4", [-2.6, 0, 27.4], 90, m.route("Shopper 4 Round", [[-2.6, 0, 27.4], [2.6, 0, 27.4],
                                                                                     [2.6, 0, 32.6], [-2.6, 0, 32.6]])),
                civilian("Shopper 5", [-8, 0, 42.5], 90, m.route("Shopper 5 Round", [[-8, 0, 42.5], [8, 0, 42.5],
                                                                                   [12.5, 0, 42.5], [-12, 0, 42.5]]))]
    extras = [extra("Talker 1", [-2.2, 0, 37.5], 60, "Talking1"), extra("Talker 2", [-1.2, 0, 38.2], 240, "Talking2"),
              extra("Listener 1", [12.5, 0, 21.5], 200, "Listen"), extra("Listener 2", [13.3, 0, 22.6], 230, "Thinking"),
              extra("Onlooker 1", [-12.6, 0, 29.5], 100, "Cheering"), extra("Onlooker 2", [-12.8, 0, 31], 80, "ClapHands")]
    # The stall keepers behind their counters run for the side streets once the first soldier falls.
    keepers = [runner("Stall Keeper 1", [-11, 0, 20], 90, m.route("Keeper 1 Escape", [[-12, 0, 9], [-34, 0, 4]])),
               runner("Stall Keeper 2", [11, 0, 28], 270, m.route("Keeper 2 Escape", [[12.5, 0, 9], [34, 0, 4]])),
               runner("Stall Keeper 3", [11, 0, 36], 270, m.route("Keeper 3 Escape", [[13, 0, 12], [36, 0, 6]]))]
    crowd = {"id": "L%d crowd" % number, "name": "Crowd", "children": soldiers + shoppers + extras}
    panic = {"id": "L%d panic" % number, "name": "Panic", "active": False, "children": keepers}
    voices = {"id": "L%d voices" % number, "name": "Voices", "position": [0, 1.6, 28],
              "components": [{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}]}
    return level(number, "Market", 150,
                 "Six soldiers have taken over the market and walk among the shoppers. Take out all six, "
                 "and only them: if a civilian dies, the mission is over.",
                 "Soldiers wear olive and carry rifles; shoppers wear light shirts and jeans. Wait until nobody "
                 "walks between you and your man before you fire.",
                 {"isKillEnemies": True, "totalEnemies": 6},
                 c + m.objects + [crowd, panic, voices], [0, 6, 1.2], 0,
                 controller={"isWavesMeta": True, "isLock": True,
                             "waves": [{"ref": crowd["id"]}, {"ref": panic["id"]}], "wavesSpawningIndex": [0, 1],
                             "audioClips": ["scream"] * 10, "audioSource": {"ref": voices["id"]}},
                 look={"ground": "concrete", "sun": [50, -25], "top": [0.22, 0.42, 0.76], "horizon": [0.88, 0.82, 0.7],
                       "sunColor": [1.0, 0.92, 0.78], "fogStart": 45, "fogEnd": 300})


PIPE_BLUE = "#1f6fe0"  # the water main is painted so it can be told from every other pipe


def flame(oid, name, pos, active=False):
    tongues = [{"name": "Tongue %d" % i, "position": p,
                "components": [{"type": "Billboard", "color": col, "size": sz, "additive": True}]}
               for i, (p, col, sz) in enumerate([([0, 0.7, 0], [1, 0.45, 0.1, 1], [1.6, 1.6]),
                                                 ([0.35, 0.5, 0.1], [1, 0.6, 0.15, 1], [1.0, 1.1]),
                                                 ([-0.3, 0.55, -0.1], [1, 0.55, 0.12, 1], [1.1, 1.2]),
                                                 ([0, 0.45, 0], [1, 0.85, 0.35, 1], [0.8, 0.8])])]
    # Low smoke: the pipe above must stay in plain view.
    smoke = {"name": "Smoke", "position": [0, 1.7, 0],
             "components": [{"type": "Billboard", "color": [0.15, 0.14, 0.13, 0.5], "size": [1.6, 1.6], "soft": True}]}
    # A player who walks into it burns; low, so no shot over it is stopped.
    zone = [{"type": "BoxCollider", "isTrigger": True, "size": [1.8, 1.4, 1.6], "center": [0, 0.7, 0]},
            {"type": "Flames"}]
    return {"id": oid, "name": name, "active": active, "position": pos, "layer": "Ignore Raycast", "components": zone,
            "children": tongues + [smoke,
                                   {"name": "Scorch", "position": [0, 0.03, 0], "scale": [1.6, 0.01, 1.2],
                                    "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                                    "material": {"color": [0.05, 0.04, 0.03, 0.8]}}]}]}


def warehouse_fire(number):
    # A warehouse hall open to the south, seen from the loading bay. Three workers are tied to posts at
    # the back; the blue water main runs along the wall right above them.
    lid = "L%d " % number
    c = [ground("Yard", 140, "concrete"),
         box("Hall Floor", [0, 0.02, 20], [20, 0.04, 24], "#8f8c84", "concrete", 1.0),
         box("West Wall", [-10, 4, 20], [0.5, 8, 24], "#7d8a8f", "stripes", 1.2),
         box("East Wall", [10, 4, 20], [0.5, 8, 24], "#7d8a8f", "stripes", 1.2),
         box("Back Wall", [0, 2.5, 31], [20, 5, 0.5], "#7d8a8f", "stripes", 1.2),
         box("Roof", [0, 8.15, 20], [21, 0.3, 24.5], ROOF, walkable=False),
         box("Roof Beam", [0, 7.6, 14], [20, 0.5, 0.4], "#5c5a55", walkable=False),
         box("Loading Bay", [0, 0.75, 3], [8, 1.5, 5], CONCRETE, "concrete", 0.8),
         box("Bay Truck", [-6.5, 1.4, 4], [2.6, 2.8, 6.5], "#6b5a3a", "noise", 0.5, tag="Vehicle"),
         box("Crates West", [-7.5, 0.6, 22], [1.2, 1.2, 1.2], WOOD, "stripes", 0.3),
         box("Crates West 2", [-7.5, 1.8, 22.2], [1.2, 1.2, 1.2], WOOD, "stripes", 0.3, rot=[0, 15, 0]),
         box("Crates East", [7, 0.6, 19], [2.4, 1.2, 1.2], WOOD, "stripes", 0.3),
         box("Shelving", [-7, 1.5, 28.5], [4, 3, 1], "#6f6f6a", tag="Metal"),
         box("Pallets", [6.5, 0.3, 27.5], [3, 0.6, 2], WOOD, "planks", 0.4)]
    # Ceiling fans turn under the roof, well above the pipe and the hostages.
    c += ceiling_fan("Ceiling Fan 1", [-3.5, 7.0, 18], 4) + ceiling_fan("Ceiling Fan 2", [3.5, 7.0, 24], 4)
    xs = [-4.5, -1.5, 1.5, 4.5]  # the pipe's four segments, 3 m each
    pipe_y, pipe_z = 3.3, 29.6
    pipes = [{"id": lid + "pipe %d" % i, "name": "Water Main %d" % (i + 1), "tag": "Pipe", "position": [x, pipe_y, pipe_z],
              "rotation": [0, 0, 90], "scale": [0.45, 1.5, 0.45],
              "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": PIPE_BLUE}},
                             {"type": "BoxCollider", "size": [1.2, 2.0, 1.2]}]} for i, x in enumerate(xs)]
    c += [box("Pipe Bracket %d" % i, [x, pipe_y + 0.5, pipe_z + 0.35], [0.12, 1.0, 0.3], "#55524c", walkable=False)
          for i, x in enumerate([-6, -3, 0, 3, 6])]
    c.append(box("Pipe Riser", [-6.3, 5.6, pipe_z], [0.4, 4.6, 0.4], "#55524c", walkable=False))
    streams = [{"id": lid + "stream %d" % i, "name": "Water %d" % (i + 1), "active": False,
                "position": [x, 0, pipe_z - 0.2],
                "children": [{"name": "Jet", "position": [0, pipe_y / 2, 0], "scale": [0.35, pipe_y, 0.3],
                              "components": [{"type": "MeshRenderer", "mesh": "box",
                                              "material": {"color": [0.6, 0.8, 1.0, 0.6]}}]}]}
               for i, x in enumerate(xs)]
    # The last burst floods the floor where the fires burn.
    streams[3]["children"].append({"name": "Flood", "position": [-xs[3], 0.03, -4], "scale": [18, 0.01, 8],
                                   "components": [{"type": "MeshRenderer", "mesh": "box",
                                                   "material": {"color": [0.45, 0.62, 0.8, 0.55]}}]})
    steam = [{"id": lid + "steam %d" % i, "name": "Steam %d" % (i + 1), "active": False, "position": [x, pipe_y, pipe_z - 0.4],
              "components": [{"type": "Billboard", "color": [0.92, 0.95, 1.0, 0.6], "size": [2.4, 2.0], "soft": True}]}
             for i, x in enumerate(xs)]
    # Each hostage's fire, lit in turn from the middle out where the bottle breaks.
    hostage_x = [0, -3, 3]
    fires = [flame(lid + "fire %d" % i, "Fire %d" % (i + 1), [x, 0, 26.2]) for i, x in enumerate(hostage_x)]
    hostages = [{"id": lid + "hostage %d" % i, "name": "Hostage %d" % (i + 1), "template": "hostage",
                 "position": [x, 0, 28.2], "rotation": [0, 180, 0],
                 "overrides": {"Body/Head/Gaze/LookAtPlayer": {"target": {"ref": "player/eye"}}}}
                for i, x in enumerate(hostage_x)]
    # Thrown in over the back wall, it breaks among the hostages as the fires take.
    molotov = {"id": lid + "molotov", "name": "Molotov", "position": [0.5, 5.8, 32.2],
               "components": [{"type": "Rigidbody", "mass": 20},
                              {"type": "SphereCollider", "radius": 0.1}],
               "children": [{"name": "Bottle", "scale": [0.12, 0.16, 0.12],
                             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#3f5a2a"}}]},
                            {"name": "Rag", "position": [0, 0.2, 0],
                             "components": [{"type": "Billboard", "color": [1, 0.6, 0.2, 1], "size": [0.4, 0.4],
                                             "additive": True}]}]}
    # Standing at the bay is what sets the men behind the hall off (the throw waits for the mission to start).
    trigger = {"name": "Bay Trigger", "position": [0, 1.5, 3],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 4], "center": [0, 1, 0]},
                              {"type": "PlayerTriggerController", "isHostageLevel": True}]}
    ref = lambda items: [{"ref": o["id"]} for o in items]
    controller = {"type": "HostageLevelController", "fireObjs": ref(fires), "molotovObj": {"ref": molotov["id"]},
                  "breakablePipObjs": ref(pipes), "waterStreams": ref(streams), "smokeObjs": ref(steam),
                  "hostages": [{"ref": h["id"]} for h in hostages]}
    o = level(number, "Warehouse fire", 60,
              "Three workers are held in the warehouse, tied to posts at the back wall. Their guards have run, "
              "and they will not leave them alive: get the workers out of there.",
              "Shoot the blue water pipe above the hostages: the water will put the fire out.",
              {}, c + pipes + streams + steam + fires + hostages + [molotov, trigger], [0, 1.5, 3], 0,
              look={"ground": "concrete", "sun": [40, 30], "top": [0.3, 0.38, 0.5], "horizon": [0.7, 0.66, 0.6],
                    "ambient": [0.42, 0.42, 0.44], "sunColor": [1.0, 0.85, 0.7], "fogStart": 40, "fogEnd": 260})
    o["components"].append(controller)
    return o


def drawn_only(o):
    # Scenery past where anyone goes: drawn, neither colliding nor baked into the navmesh.
    o["components"] = [c for c in o["components"] if c["type"] == "MeshRenderer"]
    o.pop("layer", None)
    return o


def bomb_spot(m, name, at, hurdle):
    """A hold-to-plant spot in front of the hurdle it opens, with a marker the player sees from afar: a
    red beacon turning over the spot. The spot, marker and all, goes once its bomb is placed."""
    return {"id": m.prefix + name, "name": name, "tag": "BombPlant", "position": at,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3], "center": [0, 1, 0]},
                           {"type": "TriggerObjectBehaviour", "hurdleBehaviour": {"ref": hurdle}}],
            "children": [{"name": "Bomb Marker", "position": [0, 2.6, 0], "rotation": [0, 45, 0],
                          "scale": [0.5, 0.5, 0.5],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#e0401c"}},
                                         {"type": "Floater", "degreesPerSecond": 90, "amplitude": 0.25,
                                          "frequency": 1}]},
                         {"name": "Spot Ring", "position": [0, 0.03, 0], "scale": [2.4, 0.02, 2.4],
                          "components": [{"type": "MeshRenderer", "mesh": "box",
                                          "material": {"color": [0.88, 0.25, 0.1, 0.55]}}]}]}


def bomb_pickup(name, at, size):
    """The bomb a button-planting level hands the player: a satchel on the ground under a green marker.
    Touching it (anywhere in its trigger, `size` across) takes it and puts up the plant button, not yet
    pressable."""
    return {"name": name, "position": at,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": size, "center": [0, 1, 0]},
                           {"type": "BombCollisionController"}],
            "children": [{"name": "Satchel", "position": [0, 0.16, 0], "scale": [0.55, 0.32, 0.34],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#4b5a2c"}}]},
                         {"name": "Satchel Flap", "position": [0, 0.33, -0.04], "scale": [0.57, 0.03, 0.28],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#3a4622"}}]},
                         {"name": "Pickup Marker", "position": [0, 1.6, 0], "rotation": [0, 45, 0],
                          "scale": [0.4, 0.4, 0.4],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#3cc04a"}},
                                         {"type": "Floater", "degreesPerSecond": 90, "amplitude": 0.2,
                                          "frequency": 1}]}]}


def plant_zone(name, at, size):
    # Where a picked-up bomb is set: inside it the plant button can be pressed.
    return {"name": name, "position": at,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": size, "center": [0, 1, 0]},
                           {"type": "PlayerTriggerController", "isPlantBombLevel": True}]}


def plant_zone_marks(hurdle, at, ring):
    """The plant zone shown to the player, in the blue of the PLANT BOMB button: a ring on the ground and a
    marker over it. They hang under the hurdle the zone's bomb opens, so they go with it in the blast; the
    hurdle's scale is undone so they keep their own size (and they stay unturned under it)."""
    (hx, hy, hz), (sx, sy, sz) = hurdle["position"], hurdle["scale"]

    def under(name, pos, size, color):
        return {"name": name, "position": [round((pos[0] - hx) / sx, 4), round((pos[1] - hy) / sy, 4),
                                           round((pos[2] - hz) / sz, 4)],
                "scale": [round(size[0] / sx, 4), round(size[1] / sy, 4), round(size[2] / sz, 4)],
                "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": color}}]}

    x, y, z = at
    hurdle.setdefault("children", []).extend([
        under("Plant Zone Ring", [x, y + 0.03, z], [ring[0], 0.02, ring[1]], [0.18, 0.44, 0.71, 0.55]),
        under("Plant Marker", [x, y + 2.6, z], [0.45, 0.45, 0.45], "#2f6fb5")])


def planted_bomb(bid, name, at):
    # Hidden until planted; beeps through its countdown, then blasts, and a bridge charge brings down
    # both of its pier's pylons (a default blast opens only 5 m round it).
    return {"id": bid, "name": name, "active": False, "position": at, "scale": [0.5, 0.35, 0.3],
            "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#2b2b2b"}},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "PlantedBombBehaviour", "audioSource": {"ref": bid},
                            "blastEffect": "kit_explosion", "sphereRadiusForBlast": 8}]}


def bridge():
    # A road bridge over a river, held from both banks. The first charge is the satchel lying across the
    # way onto the deck: picked up there, it is set by the plant button in the blue ring at the barricade
    # by the south pier, and its blast opens the way to the north pier, whose charge is held to plant on
    # its spot. The countdown blasts only the bomb set last, so the second must wait for the first: the
    # barricade keeps that order. Each bomb goes off 20 s after it is set and kills anyone within 20 m:
    # the road back south is the way clear.
    number = 8
    m = Marks(number)
    ids = {k: m.prefix + k for k in ("Barricade", "Bomb A", "Bomb B", "Pier 2 East Pylon")}
    deck_top = 0.2
    # The banks a player can reach are walked and baked; beyond them the same grass runs on, only drawn,
    # so the navmesh covers 100 m by 170 m instead of 400 m by 440 m (a fresh bake's memory with it).
    c = [box("South Bank", [0, -0.5, -5], [100, 1, 70], GRASS, "grass", 1.5, tag="Ground"),
         box("North Bank", [0, -0.5, 100], [100, 1, 60], GRASS, "grass", 1.5, tag="Ground"),
         drawn_only(box("South Bank Beyond", [0, -0.51, -70], [400, 1, 200], GRASS, "grass", 1.5)),
         drawn_only(box("North Bank Beyond", [0, -0.51, 170], [400, 1, 200], GRASS, "grass", 1.5)),
         box("River Bed", [0, -3, 50], [100, 1, 40], "#3b4a3a", walkable=False),
         box("South Road", [0, 0.02, 10], [7, 0.04, 36], ASPHALT, "asphalt", 1.5),
         box("North Road", [0, 0.02, 90], [7, 0.04, 36], ASPHALT, "asphalt", 1.5),
         box("Bridge Deck", [0, deck_top / 2, 50], [7, deck_top, 44], "#8a6a44", "planks", 1.0),
         box("Rail West", [-3.4, deck_top + 0.5, 50], [0.2, 1.0, 44], "#8a8a80", tag="Metal"),
         box("Rail East", [3.4, deck_top + 0.5, 50], [0.2, 1.0, 44], "#8a8a80", tag="Metal")]
    # The piers stand up through the deck's sides; the charges bring them down.
    for n, z in ((1, 40), (2, 60)):
        for side, x in (("West", -4.2), ("East", 4.2)):
            c.append(box("Pier %d %s Pylon" % (n, side), [x, 2.2, z], [1.2, 5.2, 1.6], CONCRETE, "brick", 0.8,
                         tag="Hurdle"))
    # Cover on the way: crates and sandbags to both sides of the road, clear of the middle.
    for name, pos, size in [("Roadblock Crates", [-5.5, 0.6, 8], [1.2, 1.2, 2.4]),
                            ("Fuel Drums", [5.2, 0.5, 14], [1.4, 1.0, 1.4]),
                            ("Sandbags South", [-4.6, 0.5, 22], [3, 1, 1.2]),
                            ("Crates Bridgehead", [5.4, 0.6, 24], [1.2, 1.2, 1.2]),
                            ("Crates Bridgehead 2", [5.6, 1.8, 24.2], [1.2, 1.2, 1.2])]:
        c.append(box(name, pos, size, WOOD if "Crates" in name else SAND, "stripes" if "Crates" in name else "noise",
                     0.3 if "Crates" in name else 0.6))
    c.append(box("Guard Hut", [9, 1.4, 82], [4, 2.8, 3.5], BRICK, "brick", 0.6))
    c.append(box("Guard Hut Roof", [9, 2.95, 82], [4.6, 0.3, 4.1], ROOF))
    c.append(box("Sandbags North West", [-4.5, 0.5, 75], [3, 1, 1.2], SAND, "noise", 0.6))
    c.append(box("Sandbags North East", [4.5, 0.5, 76], [3, 1, 1.2], SAND, "noise", 0.6))
    c.append(box("Deck Sandbags", [-1.8, deck_top + 0.45, 68], [2.6, 0.9, 1.0], SAND, "noise", 0.6))
    # The barricade across the deck north of the south pier: the first charge's hurdle.
    c.append(box("Barricade", [0, deck_top + 0.9, 42.4], [6.6, 1.8, 0.6], "#6b5a3a", "stripes", 0.3,
                 walkable=False, tag="Hurdle"))
    c[-1]["id"] = ids["Barricade"]
    plant_zone_marks(c[-1], [0, deck_top, 40], [3.6, 3.0])
    east = next(o for o in c if o["name"] == "Pier 2 East Pylon")
    east["id"] = ids["Pier 2 East Pylon"]
    east["components"].append({"type": "HurdleBehaviour", "bomb": {"ref": ids["Bomb B"]}})
    # The satchel's trigger spans the deck between the rails: no way onto the bridge passes it by.
    spots = [bomb_pickup("Bomb Pickup", [0, deck_top, 31], [6.6, 2, 1.6]),
             plant_zone("Plant Zone South Pier", [0, deck_top, 40], [6.4, 2, 3.6]),
             bomb_spot(m, "Bomb Spot North Pier", [2, deck_top, 60], ids["Pier 2 East Pylon"]),
             planted_bomb(ids["Bomb A"], "South Pier Bomb", [0, deck_top + 0.6, 41.9]),
             planted_bomb(ids["Bomb B"], "North Pier Bomb", [3.3, deck_top + 1.2, 60])]
    # Two guards at the south bridgehead behind the crates and sandbags; on the far side a rifleman on
    # the deck behind his sandbags, two at the north bank's sandbags, one by the hut who falls back
    # behind it between bursts.
    soldiers = [soldier("Bridge Guard 1", [-4.6, 0, 23.2], 180),
                soldier("Bridge Guard 2", [4.2, 0, 25], 190, "AIMING_RANDOM", {"aimingX": 20, "aimingY": 8}),
                soldier("Bridge Guard 3", [-1.8, deck_top, 69], 180, kind="Ranger"),
                soldier("Bridge Guard 4", [-4.5, 0, 76.4], 175),
                soldier("Bridge Guard 5", [4.5, 0, 77.4], 185, "STANDING",
                        {"AlertPoints": [m.at("North Sandbags Post", [3.5, 0, 77.5])]}),
                soldier("Bridge Guard 6", [7, 0, 79], 180, "STANDING",
                        {"AlertTime": 1, "FireTime": [2, 4], "AttackDelay": [1, 3], "CoverDelay": [2, 4],
                         "PingPong": True, "Hide_And_Fire": [1, 0], "Up_Down": [1, 0],
                         "AlertPoints": m.route("Hut Firing Spot", [[6.5, 0, 78.5], [11.5, 0, 79]]),
                         "CoverPoints": [m.at("Hut Cover", [9, 0, 85])]}, kind="Tactical")]
    return level(number, "Bridge", 240,
                 "The bridge carries their supplies over the river. Set charges on both piers and bring it "
                 "down: the south pier first, then the north.",
                 "Pick up the satchel at the head of the bridge, walk into the blue ring at the barricade and "
                 "press PLANT BOMB. At the north pier walk onto the red marker and hold HOLD TO PLANT. A set "
                 "bomb goes off 20 s later: be 20 m "
                 "away by then, back down the road.",
                 {"isplantBomb": True, "totalBombCount": 2},
                 c + m.objects + spots + soldiers, [0, 0, 0], 0,
                 # The level's own bomb model, shown by the plant button, is the barricade's charge.
                 controller={"plantedBomb": {"ref": ids["Bomb A"]}})


def scene():
    levels = [walled_compound(), rooftops(), checkpoint(), harbour_cranes(), convoy_stop(), ridge(), fuel_depot(),
              bridge(), bunker_door(9), market(10), warehouse_fire(11), server_room(12), vault(13)]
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
                         "fpsPlayer": {"ref": "player"},
                         # The hands under the eye camera that raise the bomb and tap its keypad.
                         "animatedBombWitghHands": {"ref": "player/plantHands"},
                         "BombwithInAnimatedHands": {"ref": "player/plantHands/heldBomb"}}],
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
