#!/usr/bin/env python3
"""Writes the lock panels' templates: data/templates/lock_keypad.json, lock_computer.json, lock_laser.json.

Each panel is its own canvas drawn over the HUD (a 1920x1080 canvas that keeps its height), with
touch-sized keys and the two skips (pay 500 "Cash", watch a video). A level instantiates the panel
inactive and its LockPanelTrigger opens it. Run it after changing a panel:  python3 scripts/locks/lock_panels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scene_json import call, node  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FRAME = [0.07, 0.09, 0.12, 0.97]
SCREEN = [0.02, 0.04, 0.03, 1.0]
KEY = "#3A4556"
GREEN = "#2E9E5B"
VIDEO = "#8E5BD1"
WHITE = "#FFFFFF"
YELLOW = "#F2C14E"
RED = [1, 0, 0, 1]
PANEL_SORTING = 30  # above the HUD canvas (10)


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text_comp(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}


def label(name, value, pos, size, font, color=WHITE, oid=None, align="MiddleCenter"):
    o = {"name": name, "components": [rect(pos, size), text_comp(value, font, color, align)]}
    if oid:
        o["id"] = oid
    return o


def panel_box(name, pos, size, color, children=None, oid=None):
    return node(name, [rect(pos, size), {"type": "Image", "sprite": "rounded", "color": color, "raycastTarget": True,
                                         "imageType": "Sliced"}], children, oid)


def button(name, caption, pos, size, color, root, component, operation, argument=None, font=44, oid=None,
           label_id=None, label_color=WHITE):
    caption_obj = {"name": "Label", "components": [fill(), text_comp(caption, font, label_color)]}
    if label_id:
        caption_obj["id"] = label_id
    o = {"name": name,
         "components": [rect(pos, size),
                        {"type": "Image", "sprite": "rounded", "color": color, "raycastTarget": True,
                         "imageType": "Sliced"},
                        {"type": "Button", "onClick": [call(root, component, operation, argument)]}],
         "children": [caption_obj]}
    if oid:
        o["id"] = oid
    return o


def panel_root(oid, name, comment, components, frame_children):
    return {"comment": comment, "id": oid, "name": name,
            "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
                            "sortingOrder": PANEL_SORTING},
                           {"type": "AudioSource", "playOnAwake": False}] + components,
            "children": [
                {"name": "Dim", "components": [fill(), {"type": "Image", "sprite": "white", "color": [0, 0, 0, 0.65],
                                                        "raycastTarget": True}]},
                panel_box("Frame", [0, 0], [1480, 940], FRAME, frame_children)]}


def skips(prefix, root, component, msg_id, y_pay, y_video, x=0, width=560):
    return [
        button(prefix + " Pay", "UNLOCK: 500 CASH", [x, y_pay], [width, 110], GREEN, root, component, "EnoughCash",
               font=40),
        button(prefix + " Video", "WATCH VIDEO TO UNLOCK", [x, y_video], [width, 110], VIDEO, root, component,
               "WatchVideo", font=36),
        label(prefix + " Message", "", [x, y_video - 95], [width + 100, 60], 34, RED, oid=msg_id),
    ]


def keypad():
    root = "keypadRoot"
    keys = []
    rows = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["BACK", "0", "ENTER"]]
    for r, row in enumerate(rows):
        for c, key in enumerate(row):
            pos = [-350 + (c - 1) * 185, 60 - r * 130]
            if key == "BACK":
                keys.append(button("Keypad Back", "BACK", pos, [170, 115], KEY, root, "CodePanel", "BackPressed",
                                   font=36))
            elif key == "ENTER":
                keys.append(button("Keypad Enter", "ENTER", pos, [170, 115], KEY, root, "CodePanel", "EnterPressed",
                                   font=36, label_id="enterText", label_color=RED))
            else:
                keys.append(button("Keypad " + key, key, pos, [170, 115], KEY, root, "CodePanel", "BtnPress",
                                   argument=key, font=56))
    children = [
        label("Title", "KEYPAD LOCK", [0, 405], [1200, 80], 56, YELLOW),
        panel_box("Keypad Display", [-350, 265], [540, 140], SCREEN,
                  [{"id": "screenText", "name": "Keypad Screen", "components": [fill(), text_comp("", 63, RED)]}]),
        label("Keypad Tries", "TRY : 3", [-350, 160], [540, 60], 40, WHITE, oid="chanceText"),
    ] + keys + [
        label("Hints Title", "CODE HINTS", [350, 300], [600, 70], 44, YELLOW),
        label("Keypad Hint 1", "0000", [350, 205], [600, 80], 60, WHITE, oid="hint1"),
        label("Keypad Hint 2", "0000", [350, 115], [600, 80], 60, WHITE, oid="hint2"),
        label("Hints Caption", "One of these opens the door", [350, 35], [600, 50], 30, WHITE),
    ] + skips("Keypad", root, "CodePanel", "keypadMsg", -120, -255, x=350)
    return panel_root(root, "Keypad Lock",
                      "The keypad lock: type the four-digit code (one of the two hints), three tries. Generated by "
                      "scripts/locks/lock_panels.py.",
                      [{"type": "CodePanel", "screenText": {"ref": "screenText"}, "chanceText": {"ref": "chanceText"},
                        "enterText": {"ref": "enterText"}, "msgText": {"ref": "keypadMsg"}, "mainCode": "4071",
                        "passCodesText": [{"ref": "hint1"}, {"ref": "hint2"}], "playSound": True,
                        "PanelSounds": ["click", "code_ready", "beep", "access_granted", "access_denied",
                                        "intruder_alarm"]}],
                      children)


def skips_side_by_side(prefix, root, component, msg_id, y):
    return [
        button(prefix + " Pay", "UNLOCK: 500 CASH", [-300, y], [540, 100], GREEN, root, component, "EnoughCash",
               font=38),
        button(prefix + " Video", "WATCH VIDEO TO UNLOCK", [300, y], [540, 100], VIDEO, root, component,
               "WatchVideo", font=34),
        label(prefix + " Message", "", [0, y + 80], [900, 50], 32, RED, oid=msg_id),
    ]


def tip(root, component, oid, message):
    return {"id": oid, "name": "Tip", "active": False,
            "components": [fill(), {"type": "Image", "sprite": "white", "color": [0, 0, 0, 0.55],
                                    "raycastTarget": True}],
            "children": [panel_box("Tip Box", [0, 0], [1000, 420], [0.12, 0.16, 0.22, 1.0], [
                label("Tip Title", "HOW TO HACK", [0, 140], [900, 70], 48, YELLOW),
                label("Tip Text", message, [0, 20], [900, 150], 36, WHITE),
                button("Tip Got It", "GOT IT", [0, -140], [320, 100], GREEN, root, component, "CloseTip", font=36)])]}


def computer():
    root = "computerRoot"
    columns = []
    fields = {"type": "ComputerHack", "Btn": [], "Msg": {"ref": "computerMsg"}, "Tip": {"ref": "computerTip"},
              "Sounds": ["click", "access_denied", "code_ready"], "playSounds": True}
    for c in range(1, 6):
        x = (c - 3) * 240
        fields["T%d" % c] = [{"ref": "c%dr%d" % (c, r)} for r in range(5)]
        fields["Code%d" % c] = {"ref": "code%d" % c}
        fields["Button%dText" % c] = {"ref": "label%d" % c}
        fields["Btn"].append({"ref": "btn%d" % c})
        columns.append(panel_box("Target Box %d" % c, [x, 290], [200, 80], SCREEN, [
            {"id": "code%d" % c, "name": "Target %d" % c, "components": [fill(), text_comp("000", 50, YELLOW)]}]))
        for r in range(5):
            columns.append(label("Column %d Row %d" % (c, r), "", [x, 185 - r * 68], [200, 64], 48, WHITE,
                                 oid="c%dr%d" % (c, r)))
        columns.append(button("Hack Column %d" % c, "STOP", [x, -185], [210, 110], KEY, root, "ComputerHack",
                              "Btn%dClick" % c, font=40, oid="btn%d" % c, label_id="label%d" % c))
    children = [
        label("Title", "SERVER ACCESS", [0, 405], [1200, 80], 56, YELLOW),
        label("Caption", "Stop each column with its target in the middle row", [0, 345], [1300, 44], 30, WHITE),
        panel_box("Computer Screen", [0, 49], [1220, 360], SCREEN),
        panel_box("Middle Row", [0, 49], [1220, 70], [0.1, 0.35, 0.2, 1.0]),
    ] + columns + skips_side_by_side("Computer", root, "ComputerHack", "computerMsg", -345) + [
        tip(root, "ComputerHack", "computerTip",
            "Each column scrolls. Press its button when the column's target number sits in the green row.")]
    return panel_root(root, "Computer Lock",
                      "The computer lock: stop each of five scrolling columns with its target in the middle row. "
                      "Generated by scripts/locks/lock_panels.py.", [fields], children)


def image(name, pos, size, color, sprite="white", oid=None, active=True, children=None):
    return node(name, [rect(pos, size), {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}],
                children, oid, active)


def laser():
    root = "laserRoot"
    wires = []
    fields = {"type": "LaserHack", "NormalWire": [], "CutWire": [], "AboveLight": [], "BottomLight": [],
              "Sounds": ["wire_snip", "access_granted", "intruder_alarm"], "Chance": {"ref": "laserChance"},
              "Warning": {"ref": "laserWarning"}, "Msg": {"ref": "laserMsg"}, "playSounds": True}
    socket = [0.16, 0.18, 0.2, 1.0]
    wire_colors = ["#D03030", "#2F6FD6", "#E0C020", "#30A050", "#E07020"]
    for w in range(5):
        x = (w - 2) * 240
        n = w + 1
        for key, prefix, y, color in (("AboveLight", "Upper", 225, "#4CFF6A"), ("BottomLight", "Lower", -160,
                                                                              "#FFD23C")):
            fields[key].append({"ref": "%s%d" % (prefix.lower(), n)})
            wires.append(image("%s Socket %d" % (prefix, n), [x, y], [90, 90], socket, sprite="circle",
                               children=[image("%s Light %d" % (prefix, n), [0, 0], [74, 74], color,
                                               sprite="circle", oid="%s%d" % (prefix.lower(), n), active=False)]))
        fields["NormalWire"].append({"ref": "wire%d" % n})
        fields["CutWire"].append({"ref": "cut%d" % n})
        wires.append(image("Wire %d Intact" % n, [x, 32], [26, 290], wire_colors[w], oid="wire%d" % n))
        wires.append({"id": "cut%d" % n, "name": "Wire %d Cut" % n, "active": False,
                      "components": [rect([x, 32], [60, 290])],
                      "children": [image("Upper Half", [-6, 95], [26, 100], wire_colors[w]),
                                   image("Lower Half", [6, -95], [26, 100], wire_colors[w])]})
        wires.append(button("Wire %d" % n, "CUT", [x, -262], [200, 96], KEY, root, "LaserHack", "WireCut",
                            argument=w, font=40))
    children = [
        label("Title", "LASER GRID", [0, 405], [1200, 80], 56, YELLOW),
        label("Caption", "Cut a wire while both of its lights are lit", [0, 350], [1300, 44], 30, WHITE),
        label("Laser Warning", "", [0, 298], [1300, 44], 30, RED, oid="laserWarning"),
    ] + wires + [
        label("Chances Label", "CHANCES", [-560, -335], [220, 50], 32, WHITE),
        label("Laser Chances", "2", [-420, -335], [80, 50], 40, YELLOW, oid="laserChance"),
        label("Laser Message", "", [300, -335], [600, 50], 32, RED, oid="laserMsg"),
        button("Laser Pay", "UNLOCK: 500 CASH", [-300, -410], [540, 96], GREEN, root, "LaserHack", "EnoughCash",
               font=38),
        button("Laser Video", "WATCH VIDEO TO UNLOCK", [300, -410], [540, 96], VIDEO, root, "LaserHack",
               "WatchVideo", font=34),
    ]
    return panel_root(root, "Laser Lock",
                      "The laser-wire lock: cut each wire while its upper and lower lights are both lit; two "
                      "mistakes are forgiven. Generated by scripts/locks/lock_panels.py.", [fields], children)


TEMPLATES = {"lock_keypad": keypad, "lock_computer": computer, "lock_laser": laser}

if __name__ == "__main__":
    for name, make in TEMPLATES.items():
        path = os.path.join(ROOT, "data", "templates", name + ".json")
        with open(path, "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
        print("wrote", path)
