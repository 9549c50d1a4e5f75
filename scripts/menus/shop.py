"""Writes the gun shop's two screens, data/templates/weapon_shop.json (the gun
carousel and its 3D models) and data/templates/weapon_popup.json (the loadout
pop-up), from the gun table in shop_guns.py. The guns themselves are kit
weapons of data/templates/player_rig.json; a test keeps the figures equal."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scene_json import call  # noqa: E402

from shop_guns import GUNS

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPACING = 470


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill_rect():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def stretch(anchor_min, anchor_max, size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": [0, 0], "sizeDelta": list(size)}


def image(color, sprite="rounded", raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sprite == "rounded":
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}


def label(name, value, pos, size, font, color="#FFFFFF", align="MiddleCenter", anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "components": [rect(pos, size, anchor, pivot), text(value, font, color, align)]}


def button(name, caption, pos, size, color, calls, font=36, obj_id=None, active=True, extra=()):
    o = {"name": name, "components": [rect(pos, size), image(color, raycast=True),
                                      {"type": "Button", "onClick": calls}, *extra],
         "children": [{"name": "Label", "components": [fill_rect(), text(caption, font)]}]}
    if obj_id:
        o["id"] = obj_id
    if not active:
        o["active"] = False
    return o


STATS = [("DAMAGE", "damage"), ("FIRE RATE", "fireRate"), ("MAGAZINE", "magazine"), ("RELOAD", "reload"),
         ("ZOOM", "zoom"), ("ACCURACY", "accuracy")]


def card(i, g):
    gid = g["id"]
    rows, bars = [], {}
    for r, (caption, key) in enumerate(STATS):
        bar_id = f"{gid}{key}Bar"
        bars[key + "Bar"] = {"ref": bar_id}
        y = 110 - r * 40
        rows += [label(f"{caption} Label", caption, [-260, y], [220, 40], 26, "#C9D1D9", "MiddleLeft"),
                 {"name": f"{caption} Bar", "components": [rect([90, y], [420, 22]), image([1, 1, 1, 0.12])],
                  "children": [{"id": bar_id, "name": "Fill",
                                "components": [fill_rect(), image("#F2C14E", sprite="white", imageType="Filled",
                                                                  fillMethod="Horizontal", fillAmount=1)]}]}]
    w = g["w"]
    stats = {"type": "GunStatsCard", "weaponNumber": g["number"], "damage": w["damage"] * w.get("pelletsPerShot", 1),
             "fireRate": w["fireRate"], "bulletsPerReload": w["bulletsPerReload"], "reloadTime": w["reloadTime"],
             "zoomFieldOfView": w["zoomFieldOfView"], "spread": w["spread"], **bars}
    price = "FREE" if g["price"] == 0 else f"BUY ${g['price']}"
    return {"id": f"{gid}Entry", "name": g["name"],
            "components": [rect([0, -SPACING * i], [820, 420]), image([0.13, 0.17, 0.24, 0.5]),
                           {"type": "WeaponSelectionBtnController", "weaponName": g["name"], "gunIndex": i,
                            "gunPrice": g["price"], "selectButton": {"ref": f"{gid}Select"},
                            "selectedText": {"ref": f"{gid}Selected"}, "buyObj": {"ref": f"{gid}Buy"},
                            "gun3D": {"ref": f"{gid}Model"}},
                           stats],
            "children": [label("Name", g["name"].upper(), [-380, 175], [560, 60], 44, "#F2C14E", "MiddleLeft",
                               pivot=(0, 0.5)),
                         *rows,
                         button(f"Buy {g['name']}", price, [0, -160], [360, 80], "#2E9E5B",
                                [call("shopRoot", "WeaponSelectionController", "purchaseWeapon", i)],
                                obj_id=f"{gid}Buy"),
                         button(f"Select {g['name']}", "SELECT", [0, -160], [360, 80], "#3A6EA5",
                                [call("shopRoot", "WeaponSelectionController", "selectWeapon", i)],
                                obj_id=f"{gid}Select", active=False),
                         {"id": f"{gid}Selected", "name": "Selected", "active": False,
                          "components": [rect([0, -160], [360, 80]), text("SELECTED", 40, "#7EE081")]}]}


def model(i, g):
    parts = [{"name": f"Piece {n}", "position": p, "scale": s,
              "components": [{"type": "MeshRenderer", "mesh": m, "material": {"color": c}}]}
             for n, (m, p, s, c) in enumerate(g["parts"])]
    return {"id": f"{g['id']}Model", "name": f"{g['name']} Model", "active": False, "position": [1.05, 1.55, -8.0],
            "rotation": [10, 90, 0], "scale": [1.5, 1.5, 1.5], "children": parts}


def shop():
    entries = [card(i, g) for i, g in enumerate(GUNS)]
    return {
        "comment": "The gun shop: a carousel of the shop's guns, one card centred at a time with its figures as "
                   "bars and its 3D model turning beside it; buy, select, done. Written by scripts/menus/shop.py.",
        "id": "shopRoot", "name": "Weapon Shop",
        "components": [{"type": "WeaponSelectionController", "nextGunBtn": {"ref": "nextGun"},
                        "previosGunBtn": {"ref": "previousGun"}, "buttonsParent": {"ref": "shopEntries"},
                        "weapons": [{"ref": f"{g['id']}Entry"} for g in GUNS],
                        "scrollOrigin": [-420, 0, 0], "entrySpacing": SPACING}],
        "children": [
            {"name": "Shop Canvas",
             "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
                             "sortingOrder": 6}],
             "children": [
                 # The right half stays clear: the centred gun's model turns there, in the 3D scene behind.
                 {"name": "Backdrop", "components": [stretch((0, 0), (0.5, 1)),
                                                     image([0.06, 0.08, 0.12, 0.96], sprite="white", raycast=True)]},
                 {"name": "Entries Frame", "components": [stretch((0, 0), (1, 1), (0, -240)), {"type": "RectMask2D"}],
                  "children": [{"id": "shopEntries", "name": "Entries", "components": [rect([-420, 0], [820, 420])],
                                "children": entries}]},
                 {"name": "Top Bar", "components": [stretch((0, 1), (1, 1), (0, 120), (0.5, 1)),
                                                     image([0.04, 0.05, 0.08, 1], sprite="white")],
                  "children": [label("Title", "GUN SHOP", [0, 0], [800, 120], 60, "#F2C14E")]},
                 button("Previous Gun", "UP", [100, 120], [150, 110], "#3A6EA5",
                        [call("shopRoot", "WeaponSelectionController", "previosGunOnClick")], obj_id="previousGun"),
                 button("Next Gun", "DOWN", [100, -20], [150, 110], "#3A6EA5",
                        [call("shopRoot", "WeaponSelectionController", "nextGunOnClick")], obj_id="nextGun"),
                 button("Shop Done", "DONE", [700, -430], [340, 100], "#2E9E5B",
                        [call("shopRoot", "WeaponSelectionController", "doneSelection")], font=42),
             ]},
            {"name": "Gun Models", "children": [
                {"name": "Showcase Light", "rotation": [35, -30, 0],
                 "components": [{"type": "DirectionalLight", "color": [1.0, 0.96, 0.9], "intensity": 1.2}]},
                *[model(i, g) for i, g in enumerate(GUNS)]]},
        ]}


def icon(i, g):
    # A side view of the model: z is across, y is up.
    scale = 520
    parts = [{"name": f"Piece {n}", "components": [rect([p[2] * scale, p[1] * scale], [s[2] * scale, s[1] * scale]),
                                                  image(c, sprite="white")]}
             for n, (m, p, s, c) in enumerate(g["parts"])]
    return {"id": f"{g['id']}Icon", "name": f"{g['name']} Icon", "active": False,
            "components": [rect([0, 40], [640, 280])],
            "children": [{"name": "Silhouette", "components": [rect([0, 20], [0, 0])], "children": parts},
                         label("Name", g["name"].upper(), [0, -110], [640, 60], 40, "#F2C14E")]}


def stock_row(name, caption, y, text_id, op, buy_name):
    return {"name": name, "components": [rect([0, y], [700, 110])],
            "children": [label("Label", caption, [-200, 0], [300, 100], 38, "#FFFFFF", "MiddleLeft"),
                         {"id": text_id, "name": "Count", "components": [rect([40, 0], [120, 100]), text("0", 44, "#F2C14E")]},
                         button(buy_name, "BUY $600", [240, 0], [220, 90], "#2E9E5B",
                                [call("popupRoot", "WeaponPopupController", op)], font=32)]}


def popup():
    none_icon = {"id": "noGunIcon", "name": "No Gun Icon", "active": False,
                 "components": [rect([0, 40], [640, 280]), image([1, 1, 1, 0.08])],
                 "children": [label("Text", "NO GUN CHOSEN", [0, 0], [600, 80], 40, "#8B949E")]}
    return {
        "comment": "The loadout before a mission: the chosen gun, the grenade and flash-bang stock with their buy "
                   "buttons (600 each), start. Written by scripts/menus/shop.py.",
        "id": "popupRoot", "name": "Weapon Popup",
        "components": [
            # Over the menu's own canvas, which it hosts on.
            {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": 5},
            {"type": "WeaponPopupController", "startButton": {"ref": "startMission"},
             "gunsWarningSign": {"ref": "gunsWarning"},
             "gunsIcons": [{"ref": "noGunIcon"}] + [{"ref": f"{g['id']}Icon"} for g in GUNS],
             "grenadesUnlockBlock": {"ref": "grenadesUnlocked"}, "grandesLockedBlock": {"ref": "grenadesLocked"},
             "grenadeQuanityText": {"ref": "grenadeCount"}, "flashbangQuantityText": {"ref": "flashbangCount"},
             "noCashPanel": {"ref": "noCashPanel"}}],
        "children": [
            {"name": "Backdrop", "components": [fill_rect(), image([0, 0, 0, 0.7], sprite="white", raycast=True)]},
            {"name": "Panel", "components": [rect([0, 0], [1500, 900]), image([0.08, 0.11, 0.16, 1], raycast=True)],
             "children": [
                 label("Title", "LOADOUT", [0, 380], [800, 100], 64, "#F2C14E"),
                 button("Loadout Back", "BACK", [-600, 380], [220, 90], "#3A6EA5",
                        [call("popupRoot", "WeaponPopupController", "backOnClick")], font=36),
                 {"name": "Gun", "components": [rect([-350, 40], [680, 520]), image([1, 1, 1, 0.05])],
                  "children": [none_icon, *[icon(i, g) for i, g in enumerate(GUNS)],
                               {"id": "gunsWarning", "name": "Warning", "active": False,
                                "components": [rect([0, -150], [640, 60]), text("CHOOSE A GUN FIRST", 34, "#E5484D")]},
                               button("Change Gun", "CHANGE GUN", [0, -225], [360, 80], "#3A6EA5",
                                      [call("popupRoot", "WeaponPopupController", "openGunSelector")], font=32)]},
                 {"id": "grenadesUnlocked", "name": "Grenades", "components": [rect([370, 80], [700, 300])],
                  "children": [stock_row("Grenade Row", "GRENADES", 70, "grenadeCount", "buyGrenadeOnClick", "Buy Grenade"),
                               stock_row("Flashbang Row", "FLASH-BANGS", -70, "flashbangCount", "buyFlashbangOnClick", "Buy Flashbang")]},
                 {"id": "grenadesLocked", "name": "Grenades Locked", "active": False,
                  "components": [rect([370, 80], [700, 300])],
                  "children": [label("Text", "LOCKED", [0, 0], [600, 100], 44, "#8B949E")]},
                 button("Start Mission", "START MISSION", [0, -340], [520, 110], "#2E9E5B",
                        [call("popupRoot", "WeaponPopupController", "startMissionOnClick")], font=44, obj_id="startMission",
                        extra=({"type": "LoadSceneOnClick", "sceneName": "Gameplay"},)),
             ]},
            {"id": "noCashPanel", "name": "NoCahPanel", "active": False,
             "components": [fill_rect(), image([0, 0, 0, 0.6], sprite="white", raycast=True),
                            {"type": "NoCahPanel", "backBtn": {"ref": "noCashBack"},
                             "watchVideoBtn": {"ref": "noCashVideo"}}],
             "children": [{"name": "Box", "components": [rect([0, 0], [800, 420]), image([0.13, 0.17, 0.24, 1])],
                           "children": [label("Text", "NOT ENOUGH CASH!", [0, 110], [760, 100], 52, "#E5484D"),
                                        button("No Cash Back", "BACK", [-180, -110], [300, 100], "#3A6EA5", [],
                                               obj_id="noCashBack"),
                                        button("Watch Video", "WATCH VIDEO", [180, -110], [300, 100], "#555B66", [],
                                               obj_id="noCashVideo", font=30)]}]},
        ]}


if __name__ == "__main__":
    for name, tree in (("weapon_shop", shop()), ("weapon_popup", popup())):
        path = os.path.join(ROOT, "data", "templates", name + ".json")
        with open(path, "w") as f:
            json.dump(tree, f, indent=1)
            f.write("\n")
        print("wrote", path)
