#!/usr/bin/env python3
"""Writes data/scenes/Gameplay.json: the gameplay scene with every level of the campaign.

Levels are laid out here in code so that their geometry stays consistent (every solid prop is a
box that is drawn, collides and is walkable on its top), then written as the scene file the game
loads. Run it after changing a level:  python3 scripts/levels/gameplay.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SAND = "#c8b07a"
CONCRETE = "#9c9a92"
BRICK = "#a0522d"
WOOD = "#a07840"
ROOF = "#6f6a62"
GRASS = "#7c8a5a"
ASPHALT = "#4a4a48"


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


def ground(name, size, color=GRASS, texture="checker"):
    return box(name, [0, -0.5, 0], [size, 1, size], color, texture, 2.0, tag="Ground")


def soldier(name, pos, yaw=180, behave="STANDING", fields=None):
    overrides = {"TerroristController": dict({"CurrentBehave": behave}, **(fields or {}))}
    return {"name": name, "template": "soldier", "position": pos, "rotation": [0, yaw, 0], "overrides": overrides}


def level(number, name, timer, mission, hint, conditions, children, start, start_yaw, meta=None, controller=None):
    lid = "L%d" % number
    lc = {"type": "LevelController", "levelTimer": timer, "missionDetails": mission, "hintText": hint,
          "playerStartingPosition": {"ref": "start%d" % number}, "startRotationAngles": [0, start_yaw, 0],
          "isBubbleShooting": True}
    lc.update(controller or {})
    lm = {"type": "LevelMeta", "levelType": "levelWithConditions", "levelConditions": conditions}
    lm.update(meta or {})
    return {"id": lid, "name": "Level%d %s" % (number, name), "active": False,
            "components": [lc, lm],
            "children": [{"id": "start%d" % number, "name": "Firing Point", "position": start}] + children}


def walled_compound():
    # A square compound 30 m across, walls 3 m high, seen from a watch tower south of it.
    c = [ground("Ground", 120, SAND, "noise")]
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
    c.append(box("Water Tank", [10, 1.0, 40], [2.5, 2.0, 2.5], "#5a6f7f"))
    # The watch tower the player shoots from: 6 m up, 12 m south of the gate.
    c.append(box("Tower", [0, 2.75, 3], [4, 5.5, 4], CONCRETE, "brick", 0.8))
    c.append(box("Tower Rail", [0, 5.8, 4.8], [4, 0.6, 0.3], WOOD))
    soldiers = [soldier("Guard 1", [-4, 0, 24]), soldier("Guard 2", [3, 0, 31], 200),
                soldier("Guard 3", [-9, 0, 33], 160), soldier("Guard 4", [9, 0, 36], 190),
                soldier("Guard 5", [0, 0, 40], 180)]
    return level(1, "Walled compound", 120,
                 "Agent, five armed guards hold the compound north of your tower. Take them all out before "
                 "they call for help.",
                 "Stay on the tower and use the scope: the guards cannot reach you, but they shoot back once alerted.",
                 {"isKillEnemies": True, "totalEnemies": 5},
                 # The first-play tutorial (data/templates/tutorial_mission1.json, written by scripts/menus/).
                 c + soldiers + [{"name": "Tutorial", "template": "tutorial_mission1"}], [0, 5.5, 3], 0)


def rooftops():
    # Four flat roofs across a street; the player lies on the tallest building to the south.
    c = [ground("Street", 140, ASPHALT, "noise")]
    buildings = [("Block A", [-14, 0, 40], [12, 10, 12]), ("Block B", [12, 0, 45], [14, 14, 12]),
                 ("Block C", [-10, 0, 70], [12, 16, 10]), ("Block D", [14, 0, 75], [12, 12, 12])]
    for name, (x, _, z), (w, h, d) in buildings:
        c.append(box(name, [x, h / 2, z], [w, h, d], CONCRETE, "brick", 1.0))
        c.append(box(name + " Parapet", [x, h + 0.4, z - d / 2 + 0.2], [w, 0.8, 0.4], ROOF))
    c.append(box("Sniper Roost", [0, 9, 0], [12, 18, 10], BRICK, "brick", 0.9))
    c.append(box("Roost Parapet", [0, 18.4, 4.8], [12, 0.8, 0.4], ROOF))
    soldiers = [soldier("Roof Guard 1", [-15, 10, 41]), soldier("Roof Guard 2", [-11, 10, 38], 200),
                soldier("Roof Guard 3", [10, 14, 46], 170), soldier("Roof Guard 4", [15, 14, 43], 190),
                soldier("Roof Guard 5", [-10, 16, 70]), soldier("Roof Guard 6", [14, 12, 76], 200)]
    return level(2, "Rooftops", 150,
                 "Six spotters watch the street from the rooftops. Take them down, and make at least two of them "
                 "head shots: we need it quiet.",
                 "Zoom in and aim for the head; a head shot drops a spotter at once.",
                 {"isKillEnemies": True, "totalEnemies": 6, "isKillWithHeadShot": True, "headShotCount": 2,
                  "isGiveInitialSpecialGun": True},
                 c + soldiers, [0, 18, 3], 0, meta={"initialGun": "Sniper"},
                 controller={})


def checkpoint():
    # A road checkpoint with a barrier and a booth; reinforcements arrive after the third and sixth kills.
    c = [ground("Field", 140, GRASS, "checker"),
         box("Road", [0, 0.02, 40], [8, 0.04, 120], ASPHALT, "noise", 1.0),
         box("Booth", [6, 1.4, 34], [3, 2.8, 3], CONCRETE, "brick", 0.6),
         box("Barrier", [0, 0.9, 32], [7, 0.25, 0.25], "#d8d8d0", "stripes", 0.2),
         box("Sandbags West", [-6, 0.5, 30], [4, 1, 1.2], SAND, "noise", 0.6),
         box("Sandbags East", [-6, 0.5, 40], [4, 1, 1.2], SAND, "noise", 0.6),
         box("Truck", [-10, 1.2, 52], [2.6, 2.4, 6], "#4b5320", "noise", 0.5),
         box("Hill", [0, 2, 0], [10, 4, 8], "#6f7a4a", "noise", 1.5)]
    first = [soldier("Sentry 1", [-2, 0, 31]), soldier("Sentry 2", [3, 0, 33], 200),
             soldier("Sentry 3", [-6, 0, 35], 170)]
    wave1 = {"id": "wave1", "name": "Wave 1", "active": False,
             "children": [soldier("Reinforcement 1", [-3, 0, 50], 180, "STANDING", {"alertInStart": True}),
                          soldier("Reinforcement 2", [2, 0, 52], 180, "STANDING", {"alertInStart": True}),
                          soldier("Reinforcement 3", [6, 0, 48], 180, "STANDING", {"alertInStart": True})]}
    wave2 = {"id": "wave2", "name": "Wave 2", "active": False,
             "children": [soldier("Reinforcement 4", [-4, 0, 58], 180, "STANDING", {"alertInStart": True}),
                          soldier("Reinforcement 5", [4, 0, 60], 180, "STANDING", {"alertInStart": True})]}
    wave0 = {"id": "wave0", "name": "Sentries", "children": first}
    radio = {"id": "radio3", "name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": False}]}
    return level(3, "Checkpoint", 180,
                 "A checkpoint blocks the road north. Clear it: three sentries now, and the radio says more are "
                 "coming. Eight kills in all.",
                 "Reinforcements drive in after your third and sixth kills; keep your magazine full.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + [wave0, wave1, wave2, radio], [0, 4, 3], 0,
                 controller={"isWavesMeta": True, "isLock": True,
                             "waves": [{"ref": "wave0"}, {"ref": "wave1"}, {"ref": "wave2"}],
                             "wavesSpawningIndex": [0, 3, 6],
                             "audioClips": ["radio_crackle"] * 10, "audioSource": {"ref": "radio3"}})


def harbour_cranes():
    # A container quay seen from a crane's deck 5 m up; the guards stand in two knots behind crate
    # stacks, close enough together for one grenade each.
    water = "#2f5d7c"
    c = [ground("Quay", 140, CONCRETE, "noise"),
         box("Harbour Basin", [0, -0.45, 62], [140, 1, 40], water, walkable=False),
         box("Crane Deck", [0, 2.5, 3], [5, 5, 4], "#c9a227", "stripes", 0.4),
         box("Deck Rail", [0, 5.4, 4.8], [5, 0.8, 0.2], "#8a8a80")]
    for x in (-14, 14):
        c.append(box("Crane Leg %+d" % x, [x, 9, 36], [1.2, 18, 1.2], "#c9a227", "stripes", 0.4))
    c.append(box("Crane Boom", [0, 18.6, 36], [30, 1.2, 1.6], "#c9a227", "stripes", 0.4))
    containers = [("Container Red", [-11, 1.3, 24], [2.6, 2.6, 6.1], "#8b2e2e"),
                  ("Container Blue", [13, 1.3, 18], [2.6, 2.6, 6.1], "#2e4f8b"),
                  ("Container Green", [-2, 1.3, 33], [6.1, 2.6, 2.6], "#3e6b3a"),
                  ("Container Green Top", [-2, 3.9, 33], [6.1, 2.6, 2.6], "#4f7d43")]
    for name, pos, size, color in containers:
        c.append(box(name, pos, size, color, "stripes", 0.25))
    for name, pos in [("Crates West", [-4, 0.6, 15.5]), ("Crates West 2", [-2.7, 0.6, 15.7]),
                      ("Crates East", [7, 0.6, 22.5]), ("Crates East 2", [8.3, 0.6, 22.3])]:
        c.append(box(name, pos, [1.2, 1.2, 1.2], WOOD, "stripes", 0.3))
    soldiers = [soldier("Dock Guard 1", [-4.5, 0, 17.5]), soldier("Dock Guard 2", [-3, 0, 18.5], 190),
                soldier("Dock Guard 3", [-2, 0, 17.3], 170),
                soldier("Dock Guard 4", [6.5, 0, 24.5], 185), soldier("Dock Guard 5", [8, 0, 25.5], 200),
                soldier("Dock Guard 6", [9, 0, 24.2], 175)]
    return level(4, "Harbour cranes", 150,
                 "Six guards watch the quay from behind the crates. They stand in tight knots: break them up "
                 "with grenades, at least two kills that way, then finish the job.",
                 "Lob a grenade high over the crates; it lands among them before the fuse runs out.",
                 {"isKillEnemies": True, "totalEnemies": 6, "isKillWithGrenade": True, "grenadeKillEnemyCount": 2},
                 c + soldiers, [0, 5, 3], 0)


def convoy_stop():
    # A halted convoy on a desert road: seven escorts bunched around two trucks, watched from a rock.
    c = [ground("Desert", 160, SAND, "noise"),
         box("Road", [0, 0.02, 40], [9, 0.04, 140], ASPHALT, "noise", 1.0),
         box("Lookout Rock", [-6, 2.5, 4], [6, 5, 5], "#8d7b5f", "noise", 1.2),
         box("Truck Front", [-1.5, 1.3, 30], [2.6, 2.6, 6.5], "#5b5f3a", "noise", 0.5),
         box("Truck Front Cab", [-1.5, 1.2, 34.2], [2.4, 2.4, 1.8], "#4b4f2f"),
         box("Truck Rear", [2.5, 1.3, 40], [2.6, 2.6, 6.5], "#5b5f3a", "noise", 0.5),
         box("Truck Rear Cab", [2.5, 1.2, 44.2], [2.4, 2.4, 1.8], "#4b4f2f"),
         box("Fuel Drums", [5, 0.5, 33], [1.4, 1.0, 1.4], "#7a3b2a", "stripes", 0.3),
         box("Dune West", [-18, 1.5, 45], [14, 3, 20], SAND, "noise", 1.5),
         box("Dune East", [20, 2, 38], [12, 4, 26], SAND, "noise", 1.5)]
    # Every escort can be seen from the rock over the trucks (a head at least).
    soldiers = [soldier("Escort 1", [-3.8, 0, 28.5], 200), soldier("Escort 2", [-3.6, 0, 31], 170),
                soldier("Escort 3", [0.6, 0, 27.5], 180), soldier("Escort 4", [-4, 0, 37], 190),
                soldier("Escort 5", [-0.5, 0, 46], 175), soldier("Escort 6", [-3.5, 0, 42], 185),
                soldier("Escort 7", [0.5, 0, 44], 180)]
    return level(5, "Convoy stop", 150,
                 "A convoy has stopped on the desert road. Seven escorts stand around the trucks: take them all "
                 "before the convoy moves on.",
                 "They bunch up around the trucks; when they come for you, a flash-bang buys you time.",
                 {"isKillEnemies": True, "totalEnemies": 7},
                 c + soldiers, [-6, 5, 4], 10)


def ridge():
    # A rifleman's ridge over a valley camp: the M4 is in hand, the sniper rifle on the back.
    c = [ground("Valley", 200, GRASS, "checker"),
         box("Ridge", [0, 4, 0], [16, 8, 8], "#6f7a4a", "noise", 1.5),
         box("Camp Hut", [-8, 1.4, 58], [5, 2.8, 4], WOOD, "stripes", 0.4),
         box("Camp Hut Roof", [-8, 2.95, 58], [5.6, 0.3, 4.6], ROOF),
         box("Radio Mast", [6, 5, 64], [0.4, 10, 0.4], "#8a8a80"),
         box("Supply Crates", [3, 0.6, 52], [2.4, 1.2, 1.2], WOOD, "stripes", 0.3),
         box("Camp Fence", [0, 0.6, 46], [24, 1.2, 0.2], "#8a8a80", "stripes", 0.2)]
    soldiers = [soldier("Camp Guard 1", [-4, 0, 50], 180), soldier("Camp Guard 2", [4, 0, 55], 190),
                soldier("Camp Guard 3", [-13, 0, 62], 170), soldier("Camp Guard 4", [8, 0, 60], 200),
                soldier("Camp Guard 5", [0, 0, 68], 180)]
    return level(6, "Ridge", 150,
                 "The camp in the valley is far below the ridge. Five guards: bring three of them down with the "
                 "sniper rifle to show it works at range.",
                 "You start with the M4. Press GUN to bring the sniper rifle to hand, then zoom in.",
                 {"isKillEnemies": True, "totalEnemies": 5, "isGiveInitialSpecialGun": True,
                  "isKillWithSpecificGun": True, "specificGunName": "Sniper", "specificGunKillCount": 3},
                 c + soldiers, [0, 8, 0], 0, meta={"initialGun": "M4", "gunType": "Sniper"})


def fuel_depot():
    # A fuel depot behind a low wall: four guards stand their posts, four more fight from cover,
    # walking between firing spots among the tanks and shooting only once they stop.
    c = [ground("Depot Yard", 160, CONCRETE, "noise"),
         box("Gatehouse Roof", [0, 2, 2], [6, 4, 5], BRICK, "brick", 0.6),
         box("Yard Wall West", [-12, 0.6, 18], [14, 1.2, 0.4], CONCRETE, "brick", 0.6),
         box("Yard Wall East", [12, 0.6, 18], [14, 1.2, 0.4], CONCRETE, "brick", 0.6)]
    for i, (x, z) in enumerate([(-10, 34), (0, 40), (10, 34)]):
        c.append(box("Fuel Tank %d" % (i + 1), [x, 2, z], [5, 4, 5], "#d9d4c7", "stripes", 0.6, walkable=False))
    c.append(box("Pump House", [-17, 1.3, 22], [4, 2.6, 3], BRICK, "brick", 0.6))
    spots = []

    def spot(name, pos):
        spots.append({"id": name, "name": name, "position": pos})
        return {"ref": name}

    def tactical(name, pos, a, b, yaw=180):
        return soldier(name, pos, yaw, "STANDING",
                       {"TypeOfEnemies": "TacticalExpert", "AlertTime": 2, "FireTime": [2, 3],
                        "AlertPoints": [spot(name + " Alert", pos)],
                        "MoveWhileFire": [spot(name + " Spot A", a), spot(name + " Spot B", b)]})

    soldiers = [soldier("Depot Guard 1", [-6, 0, 24], 185), soldier("Depot Guard 2", [5, 0, 25], 175),
                soldier("Depot Guard 3", [-14, 0, 30], 170), soldier("Depot Guard 4", [14, 0, 29], 190),
                tactical("Depot Rifleman 1", [-5, 0, 32], [-6, 0, 30], [-3.5, 0, 33]),
                tactical("Depot Rifleman 2", [5, 0, 33], [5, 0, 30.5], [7, 0, 30]),
                tactical("Depot Rifleman 3", [-10, 0, 29], [-12, 0, 29], [-8, 0, 30]),
                tactical("Depot Rifleman 4", [10, 0, 29], [8, 0, 29.5], [12, 0, 29])]
    return level(7, "Fuel depot", 180,
                 "Eight men hold the fuel depot. Four of them know their job: they move between the tanks and "
                 "fire from cover. Take them all.",
                 "The riflemen only shoot when they stop: catch them as they walk, or wait for them to show.",
                 {"isKillEnemies": True, "totalEnemies": 8},
                 c + spots + soldiers, [0, 4, 2], 0)


def scene():
    levels = [walled_compound(), rooftops(), checkpoint(), harbour_cranes(), convoy_stop(), ridge(), fuel_depot()]
    objects = [
        {"id": "gc", "name": "GameController", "components": [{
            "type": "GameController",
            "levels": [{"ref": l["id"]} for l in levels],
            "weapons": [{"ref": "player/pistol"}, {"ref": "player/rifle"}, {"ref": "player/sniper"}],
            "playerWeapons": {"ref": "player/weapons"}, "mainPlayer": {"ref": "player"}, "fpsPlayer": {"ref": "player"},
            "ui": {"ref": "hud"}, "music": {"ref": "music"},
            "deathClips": ["death_grunt", "scream"], "flashSound": ["flash_bang"],
            "thirdPersonPlayerDead": {"ref": "deadPlayer"}, "mainGunIndex": 1,
            "falseEffectObj": {"ref": "hud/overlays/flashScreen"}}]},
        {"id": "hud", "template": "hud",
         "overrides": {"UIController": {"smoothMouseLook": {"ref": "player/eye"}},
                       "Touch Controls/MobleInputController": {"input": {"ref": "player"},
                                                               "airStrikePosition": {"ref": "player/eye"}}}},
        {"id": "bulletCamera", "template": "bullet_camera",
         "overrides": {"ActionCamera": {"MainCamera": {"ref": "player/eye"}, "CanvasObj": {"ref": "hud"}}}},
        {"name": "Ads", "components": [{"type": "NullAdRequests"}]},
        {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "clip": "music_loop", "loop": True,
                                                          "playOnAwake": False, "volume": 0}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "DirectionalLight", "color": [1.0, 0.95, 0.85], "intensity": 1.05}]},
        {"name": "Render Settings", "components": [{
            "type": "RenderSettings", "ambientColor": [0.36, 0.4, 0.48], "fog": True, "fogColor": [0.72, 0.77, 0.83],
            "fogStart": 40, "fogEnd": 260, "skyTopColor": [0.15, 0.35, 0.75], "skyHorizonColor": [0.72, 0.8, 0.9]}]},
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
