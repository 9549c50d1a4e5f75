#!/usr/bin/env python3
"""Writes the civilians' variants from data/templates/civilian.json, so they all wear the same street
clothes: a crowd extra who stands in one action, a stall keeper who runs off along his route, and a
hostage tied to a post. Run it after changing the civilian:  python3 scripts/levels/people.py
"""
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "data", "templates")


def load(name):
    with open(os.path.join(TEMPLATES, name + ".json")) as f:
        return json.load(f)


def write(name, o):
    path = os.path.join(TEMPLATES, name + ".json")
    with open(path, "w") as f:
        json.dump(o, f, indent=1)
        f.write("\n")
    print("wrote", path)


def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def extra(civilian):
    # Stands where the level puts him in the action his AudienceController picks; a shot at him
    # still fails the mission (the CivilianBehavior without a round only takes the damage).
    o = copy.deepcopy(civilian)
    o["comment"] = ("A crowd extra in the civilian's street clothes: he stays where he is put, in the looping action "
                    "of his AudienceController (a level sets animType). Hit zones as the civilian's: shooting him fails "
                    "the mission.")
    o["name"] = "Crowd Extra"
    o["components"] = [c for c in o["components"] if c["type"] != "NavMeshAgent"]
    component(o, "Animator")["controller"] = "crowd"
    o["components"].append({"type": "AudienceController", "animType": "Idle"})
    return o


def runner(civilian):
    # The fleeing civilian has no damage entry of its own: its zones still stop a bullet, and it only
    # dies in a mine's blast.
    o = copy.deepcopy(civilian)
    o["comment"] = ("A fleeing civilian in the civilian's street clothes: runs along its runningPoints (a level sets "
                    "them) and stands at the end. Its zones are tagged Civilian and stop a shot, which harms nobody.")
    o["name"] = "Runner"
    o["components"] = [c for c in o["components"] if c["type"] != "CivilianBehavior"]
    component(o, "NavMeshAgent").update({"speed": 4.5, "acceleration": 12, "stoppingDistance": 0})
    o["components"].insert(0, {"type": "Civilian"})
    return o


def hostage(civilian):
    o = copy.deepcopy(civilian)
    o["comment"] = ("A hostage in the civilian's street clothes, tied to a post: hands behind the back and a rope "
                    "round the chest; his animator's TiedUp loop struggles faster once his fire burns. Shooting him "
                    "fails the mission as any civilian.")
    o["name"] = "Hostage"
    o["components"] = [c for c in o["components"] if c["type"] != "NavMeshAgent"]
    component(o, "Animator")["controller"] = "hostage"
    body = next(c for c in o["children"] if c["name"] == "Body")
    # He keeps his eyes on the player (a level sets the LookAtPlayer's target). The turn is on a pivot
    # of its own inside the head, which the animator leaves alone.
    head = next(c for c in body["children"] if c["name"] == "Head")
    head["children"] = [{"name": "Gaze", "components": [{"type": "LookAtPlayer", "speed": 1.5}],
                         "children": head["children"]}]
    for arm in body["children"]:
        if arm["name"] in ("ArmL", "ArmR"):
            side = -1 if arm["name"] == "ArmL" else 1
            arm["rotation"] = [-28, 0, side * -8]  # hands together at the back
    body["children"].append({"name": "Rope", "position": [0, 0.3, 0], "scale": [0.47, 0.07, 0.3],
                             "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                             "material": {"color": "#8a6a3a"}}]})
    o["children"].append({"name": "Post", "layer": "Static", "position": [0, 1.1, -0.28], "scale": [0.16, 2.2, 0.16],
                          "components": [{"type": "MeshRenderer", "mesh": "box",
                                          "material": {"color": "#5a4630", "texture": "planks", "textureScale": 0.3}},
                                         {"type": "BoxCollider"}]})
    return o


if __name__ == "__main__":
    civilian = load("civilian")
    write("civilian_extra", extra(civilian))
    write("civilian_runner", runner(civilian))
    write("hostage", hostage(civilian))
