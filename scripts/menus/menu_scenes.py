#!/usr/bin/env python3
"""Writes the front scenes: Start, Splash, Intro and MainMenu (data/scenes/).

The menu's level buttons follow the levels of data/scenes/Gameplay.json: one
button per level, with its place name and its objective. Run it again after
the levels change:  python3 scripts/menus/menu_scenes.py
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scene_json import call, node  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "data", "scenes")

# Colours of the menus.
NIGHT = "#101A2E"
DUSK = "#E07A4A"
GOLD = "#F2C14E"
RED = "#C0392B"
GREEN = "#2E9E5B"
STEEL = "#2F4A6B"
PANEL = [0.05, 0.07, 0.12, 0.88]
WHITE = "#FFFFFF"


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color, sprite="white", sliced=False, ray=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": ray}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(value, size, color=WHITE, align="MiddleCenter", best=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if best:
        c["bestFit"] = True
    return c


obj = node


def label(name, value, size, pos=(0, 0), box=(1200, 120), color=WHITE, amin=(0.5, 0.5), oid=None, align="MiddleCenter",
          pivot=(0.5, 0.5)):
    return obj(name, [rect(amin, pos=pos, size=box, pivot=pivot), text(value, size, color, align)], oid=oid)


def button(name, caption, pos, size, color, calls, amin=(0.5, 0.5), font=56, oid=None, children=None):
    kids = [obj(name + " Label", [stretch(), text(caption, font)])] if caption else []
    return obj(name, [rect(amin, pos=pos, size=size), image(color, "rounded", sliced=True, ray=True),
                      {"type": "Button", "onClick": calls}], kids + (children or []), oid=oid)


def backdrop(title_glow=True):
    """A dusk over hills: sky, sun, three ridges, the ground, a faint scope."""
    kids = [
        obj("Sky", [stretch(), image(DUSK)]),
        obj("Night", [stretch(), image(NIGHT, "gradient")]),
        obj("Sun", [rect((0.72, 0.3), size=(300, 300)), image([1.0, 0.82, 0.45, 0.9], "circle")]),
        obj("Far Ridge", [rect((0.2, 0), pos=(0, 120), size=(1500, 420), pivot=(0.5, 0)), image("#4A3450", "triangle")]),
        obj("Far Ridge 2", [rect((0.85, 0), pos=(0, 100), size=(1300, 380), pivot=(0.5, 0)), image("#45304B", "triangle")]),
        obj("Near Ridge", [rect((0.55, 0), pos=(0, 60), size=(1700, 300), pivot=(0.5, 0)), image("#2B1E33", "triangle")]),
        obj("Ground", [rect((0, 0), (1, 0), size=(0, 140), pivot=(0.5, 0)), image("#1A1320")]),
        obj("Scope", [rect((0.86, 0.62), size=(520, 520)), image([1, 1, 1, 0.07], "crosshair")]),
    ]
    return obj("Backdrop", [stretch(), image([0, 0, 0, 0])], kids)


def canvas(name, children, oid=None, extra=None, order=0):
    comps = [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}]
    if order:
        comps[0]["sortingOrder"] = order
    comps += extra or []
    return obj(name, comps, children, oid=oid)


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -10],
            "components": [{"type": "Camera", "fieldOfView": 60}]}


def progress_bar(prefix, oid_bar, pos=(0, -380), width=1100):
    return obj(prefix + " Bar", [rect(pos=pos, size=(width, 36)), image([1, 1, 1, 0.2], "rounded", sliced=True)], [
        obj(prefix + " Fill", [stretch(), image(GOLD, "white", imageType="Filled", fillMethod="Horizontal", fillAmount=0)],
            oid=oid_bar)])


def write(name, comment, objects):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")


# ---- The levels, read from the gameplay scene ---------------------------------------------

def objective(cond):
    parts = []
    if cond.get("isKillEnemies"):
        parts.append("Kill %d soldiers" % cond.get("totalEnemies", 0))
    if cond.get("isKillWithHeadShot"):
        parts.append("%d head shots" % cond.get("headShotCount", 0))
    if cond.get("isKillWithGrenade"):
        parts.append("%d grenade kills" % cond.get("grenadeKillEnemyCount", 0))
    if cond.get("isKillWithSpecificGun"):
        parts.append("%d %s kills" % (cond.get("specificGunKillCount", 0), cond.get("specificGunName", "gun").lower()))
    return ", ".join(parts) or "Complete the mission"


def gameplay_levels():
    with open(os.path.join(SCENES, "Gameplay.json")) as f:
        doc = json.load(f)
    levels = []
    for o in doc["objects"]:
        m = re.match(r"Level(\d+) (.+)", o.get("name", ""))
        if not m:
            continue
        cond = {}
        for c in o.get("components", []):
            if c.get("type") == "LevelMeta":
                cond = c.get("levelConditions", {})
        levels.append((int(m.group(1)), m.group(2), objective(cond)))
    levels.sort()
    return levels


# ---- Start, Splash, Intro ------------------------------------------------------------------

def ad_manager():
    """The persistent ad manager: consent on first launch, then the hand-over to the splash; its banner slots."""
    ids = {
        "InterstitialHighId": "house-interstitial-high", "InterstitialMediumId": "house-interstitial-medium",
        "InterstitialLowId": "house-interstitial-low",
        "RewardedAdIDHigh": "house-rewarded-high", "RewardedAdIDMedium": "house-rewarded-medium",
        "RewardedAdIDLow": "house-rewarded-low",
        "Rewarded_Interstitial_High": "house-rewarded-interstitial-high",
        "Rewarded_Interstitial_Medium": "house-rewarded-interstitial-medium",
        "Rewarded_Interstitial_Default": "house-rewarded-interstitial-default",
        "AppOpenId": "house-app-open",
    }
    manager = {"type": "AdManager", "sceneName": "Splash", "loadingBar": {"ref": "startBar"},
               "UseRewardedVideo": True, "UseAppOpen": True, "UseBigBanner": False,
               "Banners": [{"BannerPosition": "Bottom", "Banner": {"ref": "menuBanner"}}],
               "BigBanners": [{"BannerPosition": "Bottom", "Banner": {"ref": "bigBanner"}}]}
    manager.update(ids)
    return obj("Ad Manager", [manager], [
        obj("Menu Banner", [{"type": "AdmobBanner", "ShowBannerOnLoad": True, "BannerPosition": "Bottom",
                             "BannerType": "NormalBanner", "BannerIdHigh": "house-banner-high",
                             "BannerIdMedium": "house-banner-medium", "BannerId": "house-banner-low"}], oid="menuBanner"),
        obj("Big Banner", [{"type": "AdmobBanner", "BannerPosition": "Center", "BannerType": "MediumRectangle",
                            "BannerIdHigh": "house-big-banner-high", "BannerIdMedium": "house-big-banner-medium",
                            "BannerId": "house-big-banner-low"}], oid="bigBanner"),
    ])


def start_scene():
    write("Start", "First scene of every run: the title while the ad manager asks for consent (first launch only) and "
          "hands over to the splash.", [
        camera(),
        canvas("Start Canvas", [
            obj("Black", [stretch(), image("#05070C")]),
            label("Title", "LONGSHOT", 150, pos=(0, 60), box=(1600, 200), color=GOLD),
            progress_bar("Start", "startBar"),
        ]),
        ad_manager()])


TIPS = ["Head shots pay more than body shots.", "Reload behind cover: soldiers shoot back once alerted.",
        "A grenade in the middle of a group counts for every soldier it drops.",
        "Hold the scope on a target and breathe: the shot goes where the crosshair rests."]


# The content files the splash keeps up to date (data/remote/ in development), one address each.
CONTENT_FILES = ["Tasks", "PlayerLevels", "Tips"]


def splash_scene():
    write("Splash", "The data-update splash: a tip, the content check with its status and bar, then the intro.", [
        camera(),
        canvas("Splash Canvas", [
            backdrop(),
            label("Title", "LONGSHOT", 150, pos=(0, 200), box=(1600, 200), color=GOLD),
            label("Tip", TIPS[0], 44, pos=(0, -250), box=(1600, 80), oid="splashTip"),
            label("Status", "", 32, pos=(0, -320), box=(1600, 60), oid="splashStatus"),
            progress_bar("Check", "checkBar", pos=(0, -440), width=700),
            progress_bar("Splash", "splashBar"),
            obj("Loader", [{"type": "StartUp", "tips": TIPS, "tipText": {"ref": "splashTip"},
                            "files": CONTENT_FILES, "url": [f + ".xml" for f in CONTENT_FILES],
                            "progress": {"ref": "splashStatus"}, "bar": {"ref": "checkBar"},
                            "loadingBar": {"ref": "splashBar"}, "nextSceneIndex": 2}]),
        ])])


def loading_panel(name, caption, oid, children=None, active=False):
    return obj(name, [stretch(), image([0.03, 0.04, 0.07, 0.96], ray=True)], [
        label("Caption", caption, 80, pos=(0, 60), box=(1600, 120), color=GOLD)] + (children or []), oid=oid, active=active)


def policy_popup_template():
    """The game's privacy-policy agreement, put up by PolicyPopUp until the player agrees."""
    root = obj("Policy Pop-Up", [stretch(), image([0, 0, 0, 0.65], ray=True),
                                 {"type": "GenericPopUp", "title": {"ref": "policyTitle"}, "msg": {"ref": "policyMsg"},
                                  "buttonText": {"ref": "policyButtonText"}, "clicked": "click", "popupSound": "beep",
                                  "action": "PolicyYes"},
                                 {"type": "AudioSource", "playOnAwake": False}], [
        obj("Policy Panel", [rect(size=(1200, 640)), image(PANEL, "rounded", sliced=True, ray=True)], [
            obj("Policy Title", [rect(pos=(0, 220), size=(1100, 110)), text("PRIVACY POLICY", 76, GOLD)], oid="policyTitle"),
            obj("Policy Message", [rect(pos=(0, 40), size=(1050, 240)),
                                   text("Longshot keeps your progress and settings on this device only. Read the full "
                                        "policy from the main menu's PRIVACY button.", 40, best=True)], oid="policyMsg"),
            obj("Agree", [rect(pos=(0, -200), size=(480, 140)), image(GREEN, "rounded", sliced=True, ray=True),
                          {"type": "Button", "onClick": [call("policyRoot", "GenericPopUp", "PopUpAction")]}], [
                obj("Agree Label", [stretch(), text("I AGREE", 60)], oid="policyButtonText")]),
        ])], oid="policyRoot")
    path = os.path.join(ROOT, "data", "templates", "policy_popup.json")
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


def more_games_icon_template():
    """One game of the more-games panel: its icon as a button; LoadAssets names it and binds the press."""
    root = obj("More Game", [rect(size=(180, 180)), image(WHITE, "rounded", sliced=True, ray=True), {"type": "Button"}])
    path = os.path.join(ROOT, "data", "templates", "more_games_icon.json")
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


def tutorial_template():
    """Mission 1's first-play tutorial: one hint at a time under the timer, each with its NEXT."""
    steps = [("step_1", "DRAG ON FREE SCREEN SPACE TO LOOK AROUND", "NEXT", "step_2"),
             ("step_2", "TAP SCOPE TO AIM THROUGH THE SIGHT", "NEXT", "step_3"),
             ("step_3", "TAP FIRE WHEN THE CROSSHAIR RESTS ON A GUARD", "GOT IT", "End")]
    children = []
    for name, hint, caption, following in steps:
        children.append(obj(name, [rect((0.5, 1), pos=(0, -230), size=(1100, 120), pivot=(0.5, 1)),
                                   image(PANEL, "rounded", sliced=True, ray=True)], [
            obj(name + " Hint", [rect((0, 0), (1, 1), pos=(-110, 0), size=(-260, -10)), text(hint, 36, best=True)]),
            obj(name + " Next", [rect((1, 0.5), pos=(-120, 0), size=(200, 90)), image(GOLD, "rounded", sliced=True, ray=True),
                                 {"type": "Button", "onClick": [call("tutorialRoot", "TutorialGame", "OpenStep", following)]}], [
                obj(name + " Next Label", [stretch(), text(caption, 34, NIGHT)])]),
        ], oid=name, active=False))
    root = obj("Tutorial", [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": 5},
                            {"type": "TutorialGame", "Steps": [{"ref": n} for n, _, _, _ in steps]}],
               children, oid="tutorialRoot")
    path = os.path.join(ROOT, "data", "templates", "tutorial_mission1.json")
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


def intro_scene():
    write("Intro", "The intro: the title over the dusk, the policy agreement until it is given, and the button that "
          "opens the menu.", [
        camera(),
        {"id": "intro", "name": "Intro", "components": [{"type": "IntroSceneController", "loadingScreen": {"ref": "introLoading"}},
                                                        {"type": "TimeScaleSetter"}]},
        canvas("Intro Canvas", [
            backdrop(),
            label("Title", "LONGSHOT", 170, pos=(0, 250), box=(1700, 220), color=GOLD),
            label("Subtitle", "SPECIAL AGENT", 56, pos=(0, 120), box=(1400, 80)),
            button("Play", "TAP TO START", (0, -150), (700, 160), RED, [call("intro", "IntroSceneController", "startGameOnClick")], font=64),
            loading_panel("Loading", "LOADING...", "introLoading"),
            obj("Policy Host", [{"type": "PolicyPopUp", "popUpTemplate": "policy_popup", "popUpParent": {"ref": "introCanvas"},
                                 "DelayNextToShow": 3}]),
        ], oid="introCanvas")])


# ---- The main menu -------------------------------------------------------------------------

MM = "MainMenuController"


def mm(operation, argument=None):
    return call("menu", MM, operation, argument)


def screen(name, oid, children, active=False):
    return obj(name, [stretch()], children, oid=oid, active=active)


def header(value):
    return label("Header", value, 90, pos=(0, -80), box=(1400, 120), amin=(0.5, 1), color=GOLD)


def back_button(operation):
    return button("Back", "BACK", (160, -90), (240, 110), STEEL, [mm(operation)], amin=(0, 1), font=44)


def top_bar():
    return obj("Top Bar", [rect((0, 1), (1, 1), pos=(0, 130), size=(-80, 100), pivot=(0.5, 1)),
                           image(PANEL, "rounded", sliced=True)], [
        obj("Cash", [rect((0, 0.5), pos=(60, 0), size=(420, 90), pivot=(0, 0.5))], [
            obj("Coin", [rect((0, 0.5), pos=(40, 0), size=(70, 70)), image(GOLD, "circle")]),
            obj("Coin Mark", [rect((0, 0.5), pos=(40, 0), size=(70, 70)), text("$", 48, "#7A5A10")]),
            label("Dollars", "0", 56, pos=(95, 0), box=(300, 90), amin=(0, 0.5), oid="dollarsText", align="MiddleLeft",
                  pivot=(0, 0.5)),
        ], oid="cashGroup"),
        label("Score Caption", "SCORE", 36, pos=(-330, 0), box=(180, 90), amin=(1, 0.5), color=GOLD),
        label("Score", "0", 56, pos=(-220, 0), box=(200, 90), amin=(1, 0.5), oid="scoreText", align="MiddleLeft",
              pivot=(0, 0.5)),
    ], oid="topBar")


def level_button(number, place, goal, index, count):
    per_row = 7
    row, col = divmod(index, per_row)
    in_row = min(per_row, count - row * per_row)
    x = (col - (in_row - 1) / 2) * 250
    y = 40 - row * 330
    lid = "level%d" % number
    return obj("Level %d" % number, [
        rect(pos=(x, y), size=(230, 300)),
        image("#2F6FB5", "rounded", sliced=True, ray=True),
        {"type": "Button", "onClick": [mm("levelSelected", number)]},
        {"type": "LevelBtnController", "levelNumber": number, "selectedCircle": {"ref": lid + "Ring"}, "lockImage": {"ref": lid + "Lock"}},
    ], [
        obj("Ring", [rect((0, 0), (1, 1), size=(24, 24)), image(GOLD, "frame", sliced=True), {"type": "LevelBtnAnimationController"}],
            oid=lid + "Ring", active=False),
        obj("Number", [rect((0, 1), (1, 1), pos=(0, -20), size=(0, 110), pivot=(0.5, 1)), text(str(number), 96)]),
        obj("Place", [rect((0, 0), (1, 0), pos=(0, 100), size=(-16, 50), pivot=(0.5, 0)), text(place.upper(), 28, GOLD, best=True)]),
        obj("Objective", [rect((0, 0), (1, 0), pos=(0, 14), size=(-20, 84), pivot=(0.5, 0)), text(goal, 22, best=True)]),
        obj("Lock", [rect((0, 0), (1, 1), size=(0, 0)), image([0, 0, 0, 0.55], "rounded", sliced=True)], [
            obj("Shackle", [rect(pos=(0, 40), size=(90, 100)), image("#D8D8D8", "ring")]),
            obj("Body", [rect(pos=(0, -10), size=(120, 90)), image("#D8D8D8", "rounded", sliced=True)]),
            obj("Keyhole", [rect(pos=(0, -10), size=(22, 36)), image("#303030", "circle")]),
            obj("Number", [rect((1, 1), pos=(-36, -34), size=(60, 60)), text(str(number), 40)]),
        ], oid=lid + "Lock", active=False),
    ], oid=lid + "Btn")


def more_games_panel():
    """Our other games from the content host's feed: the featured one on top, the list's icons in a row."""
    loader = {"type": "LoadAssets", "Feature": {"ref": "featureIcon"}, "Panel": {"ref": "moreGamesRow"},
              "ItemPrefeb": "more_games_icon", "feedAddress": "feed/MoreGames.xml"}
    return obj("More Games", [rect((1, 0.5), pos=(-400, -20), size=(640, 560)), image(PANEL, "rounded", sliced=True), loader], [
        label("More Games Caption", "MORE GAMES", 44, pos=(0, 235), box=(600, 70), color=GOLD),
        obj("Featured Game", [rect(pos=(0, 80), size=(200, 200)), image([1, 1, 1, 0.12], "rounded", sliced=True, ray=True),
                              {"type": "Button", "onClick": [call("moreGames", "LoadAssets", "OnFeatureClick")]}], oid="featureIcon"),
        obj("More Games Row", [rect(pos=(0, -150), size=(200, 200))], oid="moreGamesRow"),
    ], oid="moreGames")


def main_menu_scene():
    levels = gameplay_levels()
    count = len(levels)
    controller = {
        "type": MM,
        "mainMenuParent": {"ref": "mainMenu"}, "levelSelectionParent": {"ref": "levelSelection"},
        "gunSelectionParent": {"ref": "gunSelection"}, "loadingScreen": {"ref": "loading"},
        "exitScreen": {"ref": "exitScreen"}, "settingsObj": {"ref": "settings"}, "welcomeMsgObj": {"ref": "welcome"},
        "popUpNoVideo": {"ref": "noVideo"}, "weaponPopupController": {"ref": "weaponPopup"},
        "levelBtns": [{"ref": "level%dBtn" % n} for n, _, _ in levels],
        "topBar": {"ref": "topBar"}, "totalDollarsText": {"ref": "dollarsText"}, "totalScoreText": {"ref": "scoreText"},
        "spendCurrenyParticles": {"ref": "coinBurst"}, "currencyParent": {"ref": "cashGroup"},
        "currencyToAdObj": {"ref": "cashLabel"}, "soundsOn": "circle", "soundsOff": "ring", "soundsImg": {"ref": "soundImg"},
        "soundsText": {"ref": "soundCaption"},
        "sensitivitySlider": {"ref": "sensitivity"}, "inputFieldText": {"ref": "nameField"},
        "m": {"ref": "male"}, "f": {"ref": "female"}, "missionLoader": {"ref": "missionLoader"},
        "isClearProgress": False, "isUnlockAll": False, "unlockLevels": 5,
        "moreGamesAddress": "https://longshot-game.example/more-games",
        "privacyPolicyAddress": "https://longshot-game.example/privacy",
        "storeDetailsAddress": "https://longshot-game.example/store/details?id=",
        "packageIdentifier": "org.longshot.game",
    }
    sources = [{"type": "AudioSource", "clip": "click", "playOnAwake": False},
               {"type": "AudioSource", "clip": "radio_crackle", "playOnAwake": False},
               {"type": "AudioSource", "clip": "music_loop", "loop": True, "playOnAwake": False}]

    main_menu = screen("Main Menu", "mainMenu", [
        label("Title", "LONGSHOT", 170, pos=(-420, 190), box=(1100, 220), color=GOLD),
        label("Subtitle", "SPECIAL AGENT", 52, pos=(-420, 70), box=(1000, 80)),
        button("Play", "PLAY", (-420, -120), (620, 170), RED, [mm("nextFromMainMenu")], font=84),
        button("Settings", "SETTINGS", (-580, -300), (300, 120), STEEL, [mm("settingsOnClick")], font=44),
        button("Exit", "EXIT", (-260, -300), (300, 120), STEEL, [mm("OnExitButtonClicked")], font=44),
        obj("Sound", [rect((0, 0), pos=(110, 110), size=(130, 130)), image(STEEL, "circle", ray=True),
                      {"type": "Button", "onClick": [mm("soundsBtnOnClick")]}], [
            obj("Sound Icon", [rect(size=(64, 64)), image(WHITE, "circle")], oid="soundImg")]),
        label("Sound Caption", "SOUND ON", 36, pos=(190, 110), box=(300, 60), amin=(0, 0), align="MiddleLeft", pivot=(0, 0.5),
              oid="soundCaption"),
        more_games_panel(),
        button("Rate", "RATE US", (-420, 90), (260, 90), STEEL, [mm("rateUsOnClick")], amin=(1, 0), font=36),
        button("Privacy", "PRIVACY", (-150, 90), (240, 90), STEEL, [mm("onPrivacyPolicyBtn")], amin=(1, 0), font=36),
    ])

    level_selection = screen("Level Selection", "levelSelection", [
        header("SELECT MISSION"),
        back_button("backFomLevelSelection"),
        obj("Levels", [rect(pos=(0, 20), size=(1800, 700))],
            [level_button(n, place, goal, i, count) for i, (n, place, goal) in enumerate(levels)]),
        button("Next", "NEXT", (-220, 120), (340, 140), RED, [mm("nextFromlevelSelection")], amin=(1, 0), font=64),
    ])

    gun_selection = screen("Gun Selection", "gunSelection", [
        header("GUN SHOP"),
        back_button("backeFromGunSelection"),
        # The loadout pop-up (weapon_popup.json, its own canvas on top) shows with this screen and carries
        # its START MISSION and BACK; the gun shop's carousel opens from it.
    ])

    settings = screen("Settings", "settings", [
        header("SETTINGS"),
        back_button("backFromSetting"),
        label("Sensitivity Caption", "LOOK SENSITIVITY", 48, pos=(0, 200), box=(1000, 80)),
        obj("Sensitivity", [rect(pos=(0, 100), size=(900, 70)), image([1, 1, 1, 0.25], "rounded", sliced=True, ray=True),
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "fillRect": {"ref": "sensFill"},
                             "handleRect": {"ref": "sensHandle"}, "onValueChanged": [mm("OnSensitivityValueChanged")]}], [
            obj("Fill Area", [stretch()], [obj("Fill", [stretch(), image(GOLD, "rounded", sliced=True)], oid="sensFill")]),
            obj("Handle Area", [stretch()], [obj("Handle", [rect(size=(90, 90)), image(WHITE, "circle")], oid="sensHandle")]),
        ], oid="sensitivity"),
        label("Gender Caption", "AGENT", 48, pos=(0, -60), box=(1000, 80)),
        toggle("Male", "MALE", (-200, -180), "male", "SetGenderMale"),
        toggle("Female", "FEMALE", (200, -180), "female", "SetGenderFemale"),
        button("Ad Choices", "AD CHOICES", (0, -340), (420, 110), STEEL, [call("menuAds", "AdsManager", "ChooseAds")], font=44),
    ])

    exit_screen = screen("Exit Screen", "exitScreen", [
        obj("Exit Panel", [rect(size=(1000, 520)), image(PANEL, "rounded", sliced=True, ray=True)], [
            label("Question", "LEAVE THE GAME?", 72, pos=(0, 120), box=(900, 120), color=GOLD),
            button("Yes", "YES", (-220, -110), (320, 140), RED, [mm("OnGameQuit")], font=60),
            button("No", "NO", (220, -110), (320, 140), GREEN, [mm("OnBackToMainMenu")], font=60),
        ])])

    welcome = obj("Welcome", [stretch(), image([0, 0, 0, 0.6], ray=True)], [
        obj("Welcome Panel", [rect(size=(1100, 640)), image(PANEL, "rounded", sliced=True, ray=True)], [
            label("Greeting", "WELCOME, AGENT", 80, pos=(0, 220), box=(1000, 110), color=GOLD),
            label("Offer", "Tell us your name and take your start cash.", 40, pos=(0, 120), box=(1000, 70)),
            obj("Name Field", [rect(pos=(0, 10), size=(700, 100)), image([1, 1, 1, 0.15], "rounded", sliced=True, ray=True),
                               {"type": "InputField", "characterLimit": 16, "textComponent": {"ref": "nameText"},
                                "placeholder": {"ref": "nameHint"}}], [
                obj("Name Text", [stretch(16), text("", 48)], oid="nameText"),
                obj("Name Hint", [stretch(16), text("Your name", 48, "#8A93A6")], oid="nameHint"),
            ], oid="nameField"),
            button("Take Cash", "TAKE $300", (0, -180), (520, 150), GREEN, [mm("takeStartCashOnClick")], font=64),
        ])], oid="welcome", active=False)

    no_video = obj("No Video", [rect(size=(900, 300)), image(PANEL, "rounded", sliced=True, ray=True)], [
        label("No Video Text", "No video available right now.", 48, box=(850, 100)),
        button("No Video OK", "OK", (0, -100), (240, 100), STEEL, [mm("InvokeDeactivator")], font=44)], oid="noVideo", active=False)

    loading = loading_panel("Loading", "LOADING MISSION", "loading", [
        progress_bar("Mission", "missionBar", pos=(0, -120)),
        obj("Stage", [rect(pos=(0, -200), size=(1200, 70)), text("Briefing the agent...", 40)], oid="missionStage"),
        obj("Mission Loader", [{"type": "_Loading", "GameSceneLoad": "Gameplay", "bar": {"ref": "missionBar"},
                                "stageText": {"ref": "missionStage"}}], oid="missionLoader", active=False),
    ])

    cash_label = obj("Cash Gain", [rect(pos=(0, 0), size=(400, 120))], [
        obj("Amount", [stretch(), text("+0", 80, GOLD)])], oid="cashLabel", active=False)
    coin_burst = obj("Coin Burst", [rect((0, 1), pos=(170, -80), size=(260, 260)), image(GOLD, "ring"),
                                    {"type": "AudioSource", "clip": "beep", "playOnAwake": False}], oid="coinBurst", active=False)

    write("MainMenu", "The menu scene: main menu, level selection (one button per level of the Gameplay scene), the gun "
          "shop's screen, settings, exit, the welcome pop-up and the loading panel. Written by scripts/menus/menu_scenes.py.", [
        camera(),
        canvas("Menu Canvas", [backdrop(), main_menu, level_selection, gun_selection, settings, exit_screen, top_bar(),
                               cash_label, coin_burst],
               oid="menu", extra=[controller, {"type": "TimeScaleSetter"}] + sources),
        # Pop-ups and the loading panel come over every screen, the loadout's canvas (5) and the shop's (6) too.
        canvas("Menu Pop-ups", [no_video, welcome, loading], order=10),
        obj("Ads", [{"type": "AdsManager", "BannersOnStart": True}], oid="menuAds"),
        # The gun shop and the loadout, written by scripts/menus/shop.py; each knows the other.
        {"id": "weaponShop", "name": "Weapon Shop", "template": "weapon_shop", "active": False,
         "overrides": {"WeaponSelectionController": {"weaponsMainPopupObj": {"ref": "weaponPopup"}}}},
        {"id": "weaponPopup", "name": "Weapon Popup", "template": "weapon_popup", "active": False,
         "overrides": {"WeaponPopupController": {"gunsSlector": {"ref": "weaponShop"}}}},
    ])


def toggle(name, caption, pos, oid, operation):
    return obj(name, [rect(pos=pos, size=(320, 110)), image(STEEL, "rounded", sliced=True, ray=True),
                      {"type": "Toggle", "isOn": oid == "female", "graphic": {"ref": oid + "Check"},
                       "onValueChanged": [mm(operation)]}], [
        obj(name + " Check", [rect((0, 0.5), pos=(60, 0), size=(64, 64)), image(GOLD, "checkmark")], oid=oid + "Check"),
        obj(name + " Label", [rect((0, 0), (1, 1), pos=(40, 0), size=(-80, 0)), text(caption, 44)]),
    ], oid=oid)


if __name__ == "__main__":
    start_scene()
    splash_scene()
    policy_popup_template()
    more_games_icon_template()
    tutorial_template()
    intro_scene()
    main_menu_scene()
