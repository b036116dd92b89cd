#!/usr/bin/env python3
"""Writes the screens, popups and castle map as content: the title scene "Scenes/Title",
the screen templates "Scenes/Loading", "Scenes/SelectRoom", "Scenes/GamePlay", the popups
"Popups/..." (daily reward, next castle, rating, settings, unlock offer, parental gate), the
castle map "Prefabs/Map/SelectRoomData" with its nine castle skeletons
"Skeletons/Castles/CastleN" and sky skeletons, and their SVG art under Sprites/Screens and
Skeletons/Castles/Images (art in tools/screens_art.py). Python 3 standard library only; the
output is committed.

    tools/make_screens.py            # write everything
    tools/make_screens.py --check    # exit 1 when a committed file differs

The main scene "Scenes/Gameplay" is not written here (other work adds to it); it names the
interface manager's parents and templates that this script makes.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402  (each castle's theme: its name and colours on the map)
import roomgen  # noqa: E402
import screens_art as art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
S = "Sprites/Screens"
CASTLE_IMAGES = "Skeletons/Castles/Images"
INK = "#5A3D5C"
CASTLE_COUNT = 9
LOCKED_CASTLE = 6
LOCKED_SKELETON = 10
EMOTIONS = [(1, "WOW"), (2, "WINK"), (3, "LOVE"), (4, "SLEEP"), (5, "CRY"), (6, "SIT")]

# ------------------------------------------------------------------ node helpers


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"class": "RectTransform", "AnchorMin": list(amin), "AnchorMax": list(amax or amin),
            "Pivot": list(pivot), "AnchoredPosition": list(pos), "SizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def ui(name, comps, children=(), active=True):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"class": "Image"}
    if sprite:
        c["Sprite"] = f"{S}/{sprite}.svg" if "/" not in sprite else sprite
    if color:
        c["Color"] = color
    if not raycast:
        c["RaycastTarget"] = False
    c.update(extra)
    return c


def text(t, size, color=INK, font="Quicksand-Bold", h="Center", v="Middle", wrap=True):
    return {"class": "Text", "Text": t, "Color": color, "RaycastTarget": False,
            "Style": {"Font": font, "Size": size, "Horizontal": h, "Vertical": v, "Wrap": wrap}}


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = str(arg)
    return c


def button(name, sprite, r, calls, children=(), press=None, release=None, active=True, label=None, label_size=40):
    btn = {"class": "Button", "OnClick": [call("#AnimateButton", "ScaleIn")] + calls}
    if press:
        btn["OnPress"] = press
    if release:
        btn["OnRelease"] = release
    kids = list(children)
    if label:
        kids.append(ui("Label", [stretch(), text(label, label_size, "#FFFFFF" if sprite.startswith("Pill") else INK)]))
    return ui(name, [r, image(sprite), {"class": "AnimateButton", "_spamDuration": 0.2}, btn], kids, active)


def above_banner(node):
    node["components"].append({"class": "AboveBanner"})
    return node


def label(name, t, r, size, color=INK, **kw):
    return ui(name, [r, text(t, size, color, **kw)])


# ------------------------------------------------------------------ screens

def screen_root(name, cls, fields, content_children, bg_color=None, bg_raycast=False, bg_sprite=None):
    """A screen: its background (none for the screens over the room or the map, which must
    show and let through what lies behind) and its content group."""
    has_bg = bg_color or bg_sprite
    comps = [stretch(), {"class": cls, "_backGround": "BG#Image" if has_bg else None,
                         "_sceneContent": "Content#AlphaGroup", **fields}]
    kids = [ui("BG", [stretch(), image(bg_sprite, bg_color, raycast=bg_raycast)])] if has_bg else []
    return ui(name, comps, kids + [ui("Content", [stretch(), {"class": "AlphaGroup"}], content_children)])


def loading_screen():
    return screen_root("Loading", "Loading", {"_loadingProgress": "Content/Bar/Fill#Image",
                                               "_loading": "Content/Text#Text"}, [
        ui("Art", [rect(pos=(0, 140), size=(420, 446)), image(f"{S}/TitleCastle.svg", raycast=False)]),
        ui("Bar", [rect(pos=(0, -170), size=(560, 64)), image("BarFrame", raycast=False)], [
            ui("Fill", [rect(size=(536, 40)),
                        image("BarFill", raycast=False, Type="Filled", FillMethod="Horizontal", FillOrigin=0,
                              FillAmount=0)]),
        ]),
        label("Text", "Loading.", rect(pos=(0, -250), size=(500, 70)), 44),
    ], bg_color="#FFE3F1", bg_raycast=True)


def corner(x, y):
    return (x, y)


def select_room_screen():
    return screen_root("SelectRoom", "SelectRoom", {
        "_up": "Content/Up", "_down": "Content/Down", "_imgNightDay": "Content/NightDay#Image",
        "_spriteDay": f"{S}/BtnDay.svg", "_spriteNight": f"{S}/BtnNight.svg",
        "_btnNightDay": "Content/NightDay#Button", "_btnDailyReward": "Content/DailyReward"}, [
        button("DailyReward", "BtnGift", rect((0, 1), pos=(100, -100), size=(140, 140)),
               [call("/#SelectRoom", "OnClickDailyReward")]),
        button("Setting", "BtnSettings", rect((1, 1), pos=(-100, -100), size=(140, 140)),
               [call("/#SelectRoom", "OnClickSetting")]),
        button("NightDay", "BtnDay", rect((1, 1), pos=(-100, -260), size=(140, 140)),
               [call("/#SelectRoom", "OnClickNightDay")]),
        ui("Up", [rect((0.5, 1), pos=(0, -110), size=(120, 120)), image("ArrowUp", raycast=False)]),
        ui("Down", [rect((0.5, 0), pos=(0, 210), size=(120, 120)), image("ArrowDown", raycast=False)], active=False),
    ])


def game_play_screen():
    icons = [button(f"Icon{i}", f"Emo{i}", rect((0.5, 1), pos=(0, -60 - k * 120), size=(104, 104)), [],
                    press=[call("/#GamePlay", "OnPressEmotion", i)])
             for k, (i, _) in enumerate(EMOTIONS)]
    return screen_root("GamePlay", "GamePlay", {
        "_barEmoj": "Content/EmotionBar/Icons", "_spriteX": f"{S}/BtnClose.svg", "_spriteEmoJ": f"{S}/BtnEmotion.svg",
        "_image": "Content/EmotionBar/Toggle#Image", "_handUp": "Content/HandUp", "_handDown": "Content/HandDown"}, [
        button("Back", "BtnBack", rect((0, 1), pos=(90, -90), size=(130, 130)), [call("/#GamePlay", "OnClickBack")]),
        button("Setting", "BtnSettings", rect((1, 1), pos=(-90, -90), size=(130, 130)),
               [call("/#GamePlay", "OnClickSetting")]),
        button("DailyReward", "BtnGift", rect((1, 1), pos=(-90, -235), size=(130, 130)),
               [call("/#GamePlay", "OnClickDailyReward")]),
        button("NextCastle", "BtnNext", rect((1, 1), pos=(-90, -380), size=(130, 130)),
               [call("/#GamePlay", "OnCLickNextCastle")]),
        # The bottom controls are laid out for a screen with no banner; AboveBanner lifts them
        # over a banner strip while one shows.
        above_banner(button("DressUp", "BtnDressUp", rect((1, 0), pos=(-90, 140), size=(130, 130)),
                            [call("/#GamePlay", "OnClickDressUp")])),
        above_banner(button("DrawDress", "BtnDrawDress", rect((1, 0), pos=(-90, 285), size=(130, 130)),
                            [call("/#GamePlay", "OnClickDrawDress")])),
        ui("EmotionBar", [rect((0, 1), pos=(90, -235), size=(130, 130))], [
            dict(ui("Icons", [rect((0.5, 0), pos=(0, -10), size=(120, 760), pivot=(0.5, 1)),
                              image("BarBack", raycast=False)], icons), scale=[1, 0, 1]),
            button("Toggle", "BtnEmotion", rect(size=(130, 130)), [call("/#GamePlay", "OnClickEmotion")]),
        ]),
        ui("HandUp", [rect((0.5, 1), pos=(0, -170), size=(110, 130)), image("HandUp", raycast=False)], active=False),
        above_banner(ui("HandDown", [rect((0.5, 0), pos=(0, 120), size=(110, 130)), image("HandDown", raycast=False)],
                        active=False)),
    ])


# ------------------------------------------------------------------ popups

def popup_root(name, cls, panel_size, panel_children, fields=None, title=None):
    kids = []
    if title:
        kids.append(ui("Ribbon", [rect((0.5, 1), pos=(0, 10), size=(520, 120)), image("Ribbon", raycast=False)],
                       [ui("Title", [rect((0, 0), (1, 1), pos=(0, 10), size=(-100, -30)), text(title, 44, "#FFFFFF")])]))
    kids += panel_children
    comps = [stretch(), {"class": cls, "_rectTransform": "#RectTransform", "_mask": "Mask#Image",
                         "_panel": "Panel#AlphaGroup", **(fields or {})}]
    return ui(name, comps, [
        ui("Mask", [stretch(), image("Dim", "#FFFFFFB3")]),
        ui("Panel", [rect(size=panel_size), {"class": "AlphaGroup"}, image("Panel", raycast=True)], kids),
    ])


def close_button(target, method, w):
    return button("Close", "BtnClose", rect((1, 1), pos=(-30, -30), size=(100, 100)), [call(target, method)])


def daily_reward_popup():
    colors = ["#FFB0D6", "#8CC8FF", "#9FE3A0", "#FFD35C", "#B9A6FF", "#FFB34D", "#FF7FA8"]
    days = []
    for i in range(7):
        big = i == 6
        col, row = (i % 4, i // 4)
        x = -240 + col * 160 if row == 0 else -160 + col * 160
        y = 150 if row == 0 else -60
        if big:
            x = 160
        days.append(ui(f"Day{i + 1}", [rect(pos=(x, y), size=(150, 190)), image(f"Day{i + 1}", raycast=False),
                                       {"class": "ItemReward", "_selected": "Glow#Image", "_icDone": "Done",
                                        "_index": i, "_listReward": [{"Name": f"daily_reward_day{i + 1}"}]}], [
            ui("Gift", [rect(pos=(0, 10), size=(110, 110)), image(f"Gift{i + 1}", raycast=False)]),
            label("Label", f"Day {i + 1}", rect((0.5, 0), pos=(0, 26), size=(140, 40)), 28),
            ui("Glow", [rect(size=(150, 190)), image("Glow", raycast=False)], active=False),
            ui("Done", [rect((1, 1), pos=(-22, -22), size=(64, 64)), image("Tick", raycast=False)], active=False),
        ]))
    return popup_root("DailyRewardPopup", "DailyRewardPopup", (680, 760), days + [
        ui("Claim", [rect((0.5, 0), pos=(0, 110), size=(600, 110))], [
            button("ClaimButton", "PillGreen", rect(pos=(-150, 0), size=(260, 100)),
                   [call("/#DailyRewardPopup", "OnClickClaim", 1)], label="Claim"),
            button("ClaimX2", "PillPink", rect(pos=(150, 0), size=(260, 100)),
                   [call("/#DailyRewardPopup", "OnClickClaimX2")], label="Claim x2",
                   children=[ui("Ad", [rect((1, 1), pos=(-10, -10), size=(60, 52)), image(f"{S}/AdBadge.svg",
                                                                                             raycast=False)])]),
        ]),
        label("Later", "Come back tomorrow for more!", rect((0.5, 0), pos=(0, 110), size=(560, 100)), 36),
        close_button("/#DailyRewardPopup", "OnClickClose", 680),
    ], {"_listButton": [f"Panel/Day{i + 1}#ItemReward" for i in range(7)], "_claimButtons": "Panel/Claim",
        "_textLater": "Panel/Later", "_btnX2": "Panel/Claim/ClaimX2"}, title="Daily Reward")


def next_castle_popup():
    pictures = [ui(f"Castle{i}", [rect(pos=(0, 60), size=(300, 319)), image(f"{CASTLE_IMAGES}/Castle{i}Day.svg",
                                                                            raycast=False)], active=False)
                for i in range(CASTLE_COUNT)]
    return popup_root("NextCastlePopup", "NextCastlePopup", (620, 700), pictures + [
        label("Question", "Visit the next castle?", rect((0.5, 0), pos=(0, 220), size=(540, 70)), 40),
        ui("Frame", [rect((0.5, 0), pos=(0, 110), size=(560, 110))], [
            button("Stay", "PillPink", rect(pos=(-140, 0), size=(240, 100)), [call("/#NextCastlePopup", "OnCLickStay")],
                   label="Stay"),
            button("Go", "PillGreen", rect(pos=(140, 0), size=(240, 100)), [call("/#NextCastlePopup", "OnClickLetGo")],
                   label="Let's go!"),
        ]),
    ], {"_listCastle": [f"Panel/Castle{i}" for i in range(CASTLE_COUNT)], "_frameButton": "Panel/Frame"},
        title="Next Castle")


def rating_popup():
    stars = [ui(f"Star{k}", [rect(pos=(-240 + (k - 1) * 120, 20), size=(110, 110)), image("StarOff"),
                             {"class": "Star", "_listStarSprite": [f"{S}/StarOff.svg", f"{S}/StarOn.svg"],
                              "_icon": "#Image", "_starIndex": k},
                             {"class": "Button", "OnClick": [call("#Star", "OnClickStar")]}])
             for k in range(1, 6)]
    return popup_root("Rating", "Rating", (640, 480), stars + [
        label("Question", "Do you like the game?", rect((0.5, 1), pos=(0, -120), size=(560, 70)), 40),
        label("Hint", "Tap a star!", rect((0.5, 0), pos=(0, 90), size=(560, 60)), 32, font="Quicksand-Medium"),
        close_button("/#Rating", "OnClickClose", 640),
    ], {"_listStars": [f"Panel/Star{k}#Star" for k in range(1, 6)],
        "_storeLink": "https://play.google.com/store/apps/details?id=com.playhouse.castles"}, title="Rate us")


def setting_popup():
    def row(name, y, method, glyph):
        return button(name, f"{glyph}On", rect(pos=(-150, y), size=(130, 130)), [call("/#Setting", method)],
                      children=[label("Label", glyph if glyph != "Vibrate" else "Vibration",
                                      rect((1, 0.5), pos=(40, 0), size=(280, 70), pivot=(0, 0.5)), 40, h="Left")])
    return popup_root("Setting", "Setting", (600, 680), [
        row("Music", 150, "OnClickMusic", "Music"),
        row("Sound", 0, "OnClickSound", "Sound"),
        row("Vibrate", -150, "OnClickVibrate", "Vibrate"),
        close_button("/#Setting", "OnClickClose", 600),
    ], {"_music": "Panel/Music#Image", "_sound": "Panel/Sound#Image", "_vibrate": "Panel/Vibrate#Image",
        **{f"_{k}{s}": f"{S}/{g}{s}.svg" for k, g in (("music", "Music"), ("sound", "Sound"), ("vibrate", "Vibrate"))
           for s in ("On", "Off")}}, title="Settings")


def unlock_item_view():
    return popup_root("UnlockItemView", "UnlockItemView", (600, 560), [
        ui("Ad", [rect(pos=(0, 70), size=(200, 173)), image(f"{S}/AdBadge.svg", raycast=False)]),
        label("Question", "Watch a short video to unlock it?", rect(pos=(0, -60), size=(520, 100)), 36),
        button("Unlock", "PillGreen", rect((0.5, 0), pos=(0, 100), size=(300, 100)),
               [call("/#UnlockItemView", "OnClickUnlock")], label="Unlock"),
        close_button("/#UnlockItemView", "OnClose", 600),
    ], title="Unlock")


def parental_gate():
    hold = {"class": "Button", "OnClick": [], "OnPress": [call("/#ParentalGate", "OnPressHold")],
            "OnRelease": [call("/#ParentalGate", "OnReleaseHold")]}
    return popup_root("ParentalGate", "ParentalGate", (620, 640), [
        label("Question", "Grown-ups only: hold the button for 3 seconds", rect((0.5, 1), pos=(0, -150),
                                                                                  size=(540, 110)), 36),
        ui("Hold", [rect(pos=(0, -60), size=(220, 220)), image("HoldRing"), hold], [
            ui("Fill", [rect(size=(220, 220)), image("HoldFill", raycast=False, Type="Filled",
                                                      FillMethod="Radial360", FillOrigin=2, FillAmount=0)]),
            ui("Icon", [rect(size=(110, 110)), image("IconLock", raycast=False)]),
        ]),
        close_button("/#ParentalGate", "OnClickClose", 620),
    ], {"_holdFill": "Panel/Hold/Fill#Image"}, title="Grown-ups")


# ------------------------------------------------------------------ the title scene

def title_scene():
    start_game = screen_root("StartGame", "StartGame", {}, [
        ui("Logo", [rect((0.5, 1), pos=(0, -250), size=(640, 260)), image("LogoBanner", raycast=False)], [
            ui("Name", [rect((0, 0), (1, 1), pos=(0, 16), size=(-80, -60)), text("Playhouse Castles", 60, "#FFFFFF")]),
        ]),
        ui("Castle", [rect(pos=(0, 40), size=(440, 467)), image(f"{S}/TitleCastle.svg", raycast=False)]),
        button("Start", "BtnPlay", rect((0.5, 0), pos=(0, 260), size=(220, 220)), [call("/#LoadingScene", "OnClickStart")]),
        button("Setting", "BtnSettings", rect((1, 1), pos=(-90, -90), size=(130, 130)),
               [call("/Canvas/Screens/StartGame#StartGame", "OnClickSetting")]),
    ], bg_sprite=f"{S}/TitleBg.svg", bg_color="#FFFFFF", bg_raycast=False)
    loading_panel = ui("StartUpBar", [stretch(), {"class": "AlphaGroup"},
                                     {"class": "LoadingScreen", "_loadingProgress": "Bar/Fill#Image",
                                      "_loadingText": "Text#Text", "_cvGroup": "#AlphaGroup"}], [
        ui("BG", [stretch(), image(f"{S}/TitleBg.svg")]),
        ui("Logo", [rect((0.5, 1), pos=(0, -250), size=(640, 260)), image("LogoBanner", raycast=False)], [
            ui("Name", [rect((0, 0), (1, 1), pos=(0, 16), size=(-80, -60)), text("Playhouse Castles", 60, "#FFFFFF")]),
        ]),
        ui("Castle", [rect(pos=(0, 40), size=(440, 467)), image(f"{S}/TitleCastle.svg", raycast=False)]),
        ui("Bar", [rect((0.5, 0), pos=(0, 260), size=(560, 64)), image("BarFrame", raycast=False)], [
            ui("Fill", [rect(size=(536, 40)), image("BarFill", raycast=False, Type="Filled",
                                                     FillMethod="Horizontal", FillOrigin=0, FillAmount=0)]),
        ]),
        label("Text", "LOADING", rect((0.5, 0), pos=(0, 180), size=(400, 70)), 44, wrap=False),
    ])
    canvas = {"name": "Canvas", "layer": "UI", "components": [
        {"class": "CanvasScaler", "ReferenceResolution": [720, 1280], "MatchWidthOrHeight": 0},
        {"class": "Canvas", "SortingOrder": 600}],
        "children": [
            ui("Screens", [stretch()], [start_game]),
            ui("Popups", [stretch()]),
            ui("Overlay", [stretch()], [loading_panel]),
            ui("Blink", [rect(size=(720, 1280)), image("White", "#FFFFFF80", raycast=False)], active=False),
        ]}
    return {"name": "Title", "components": [{"class": "LoadingScene", "_blink": "Canvas/Blink",
                                              "_EffBlink": "Prefabs/Effects/Sparkle",
                                              "_popupParent": "Canvas/Popups"}],
            "children": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"class": "Camera", "OrthographicSize": 6.4, "BackgroundColor": "#FFE3F1FF"}]},
                {"name": "AudioManager", "components": [{"class": "AudioManager"}]},
                canvas,
            ]}


# ------------------------------------------------------------------ the castle map

MAP_BOTTOM = -6.0
TILE_UNITS = art.MAP_TILE_H / 100.0
TILES = 4
MAP_TOP_LIMIT = MAP_BOTTOM + TILES * TILE_UNITS - 6.4 - 0.2


def castle_position(i):
    return (-1.55 if i % 2 == 0 else 1.55), 0.6 + i * 5.4


def sky_position(k):
    return 0.0, MAP_BOTTOM + TILE_UNITS * (k + 0.5)


def map_template():
    children = []
    for k in range(TILES):
        children.append({"name": f"Tile{k}", "position": [0, MAP_BOTTOM + TILE_UNITS * (k + 0.5), 0],
                         "components": [{"class": "SpriteRenderer", "Sprite": f"{S}/MapTile{k}.svg",
                                         "SortingOrder": 0}]})
    for k in range(TILES):
        x, y = sky_position(k)
        children.append({"name": f"Sky{k}", "position": [x, y, 0], "components": [
            {"class": "SkeletonAnimation", "SkeletonData": "Skeletons/Castles/Sky", "InitialAnimation": "day",
             "Loop": True, "SortingOrder": 1}]})
    for i in range(CASTLE_COUNT):
        x, y = castle_position(i)
        children.append({"name": f"Castle{i}", "position": [round(x, 3), round(y, 3), 0], "components": [
            {"class": "SkeletonAnimation", "SkeletonData": f"Skeletons/Castles/Castle{i}", "InitialAnimation": "day",
             "Loop": True, "SortingOrder": 10},
            {"class": "BoxCollider2D", "IsTrigger": True, "Size": [3.0, 3.8], "Offset": [0, 1.3]},
            {"class": "RoomData", "idRoom": i, "_selectRoomData": "..#SelectRoomData", "_skeleton": "#SkeletonAnimation"},
        ], "children": [
            {"name": "Number", "position": [0, -0.35, 0], "components": [
                {"class": "SpriteRenderer", "Sprite": f"{S}/Number{i + 1}.svg", "SortingOrder": 12}]},
            {"name": "Name", "position": [0, -1.05, 0], "components": [
                {"class": "SpriteRenderer", "Sprite": f"{S}/NamePlate.svg", "SortingOrder": 12}],
             "children": [{"name": "Text", "position": [0, 0.02, 0], "components": [
                 {"class": "TextRenderer", "Text": castle_name(i), "Style": {"Size": 34, "Wrap": False},
                  "Color": INK, "SortingOrder": 13}]}]},
        ]})
    hx, hy = castle_position(0)
    children.append({"name": "Hand", "position": [hx + 0.9, hy + 0.6, 0], "components": [
        {"class": "SpriteRenderer", "Sprite": f"{S}/HandUp.svg", "SortingOrder": 20}]})
    order = [f"Castle{i}" for i in range(CASTLE_COUNT) if i != LOCKED_CASTLE]
    skeletons = order[:6] + order[6:8]
    skeletons = [f"Castle{i}" for i in (0, 1, 2, 3, 4, 5, 7, 8)] + ["Sky0", "Sky1", f"Castle{LOCKED_CASTLE}", "Sky2",
                                                                       "Sky3"]
    assert skeletons.index(f"Castle{LOCKED_CASTLE}") == LOCKED_SKELETON
    children.append({"name": "NightDay", "components": [
        {"class": "NightDayManager", "_skeletons": [f"../{n}#SkeletonAnimation" for n in skeletons],
         "_lockedSkeleton": LOCKED_SKELETON}]})
    return {"name": "SelectRoomData", "components": [
        {"class": "SelectRoomData", "_bg": "Tile0#SpriteRenderer", "Hand": "Hand", "_nightDay": "NightDay#NightDayManager",
         "ListRoomData": [f"Castle{i}#RoomData" for i in range(CASTLE_COUNT)],
         "_cameraLimit": [1, round(MAP_TOP_LIMIT, 3)]}], "children": children}


def castle_look(i):
    """The map picture of castle i: its shape from the art table, its colours from the room's
    theme (walls for the stones, trim for the roofs, the pattern colour for the flag)."""
    t = make_rooms.theme(i)
    return dict(art.CASTLES[i], body=t["wall"], roof=t["trim"], flag=t["dots"])


def castle_name(i):
    return make_rooms.theme(i)["name"]


def castle_skeleton(i):
    img = lambda n: f"{CASTLE_IMAGES}/{n}.svg"  # noqa: E731
    flag_x = {1: 0.0, 2: -0.9, 3: 0.0}[art.CASTLES[i]["towers"]]
    flag_y = 3.3 if art.CASTLES[i]["towers"] != 2 else 2.9
    day_night = {
        "day": ("#FFFFFF00", "#FFFFFF00"), "night": ("#FFFFFFFF", "#FFFFFFFF"),
        "comeday": ("#FFFFFFFF", "#FFFFFF00"), "comenight": ("#FFFFFF00", "#FFFFFFFF"),
    }
    anims = {}
    for base, (c0, c1) in day_night.items():
        loop = base in ("day", "night")
        dur = 2.0 if loop else 1.5
        for ads in (False, True):
            name = ("ads_" if ads else "") + base
            a = {"duration": dur,
                 "bones": {"flag": {"rotate": [{"time": 0, "angle": 0}, {"time": dur / 2, "angle": 6},
                                               {"time": dur, "angle": 0}]}},
                 "slots": {"night": {"color": [{"time": 0, "color": c0}, {"time": dur if not loop else 0, "color": c1}]},
                           "badge": {"attachment": [{"time": 0, "name": "badge" if ads else None}]},
                           "lock": {"attachment": [{"time": 0, "name": "lock" if ads else None}]}}}
            if ads:
                a["bones"]["badge"] = {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": dur / 2, "x": 0, "y": 0.12},
                                                     {"time": dur, "x": 0, "y": 0}]}
            anims[name] = a
    return {"name": f"Castle{i}",
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1.7},
                      {"name": "flag", "parent": "body", "x": flag_x, "y": flag_y - 1.7},
                      {"name": "badge", "parent": "body", "x": 0, "y": 0.1}],
            "slots": [{"name": "flag", "bone": "flag", "attachment": "flag"},
                      {"name": "day", "bone": "body", "attachment": "day"},
                      {"name": "night", "bone": "body", "attachment": "night", "color": "#FFFFFF00"},
                      {"name": "badge", "bone": "badge"},
                      {"name": "lock", "bone": "badge"}],
            "skins": {"default": {
                "flag": {"flag": {"sprite": img(f"Flag{i}"), "x": 0.35, "y": 0.45, "width": 0.9, "height": 1.2}},
                "day": {"day": {"sprite": img(f"Castle{i}Day"), "width": 3.2, "height": 3.4}},
                "night": {"night": {"sprite": img(f"Castle{i}Night"), "width": 3.2, "height": 3.4}},
                "badge": {"badge": {"sprite": f"{S}/AdBadge.svg", "width": 1.5, "height": 1.3}},
                "lock": {"lock": {"sprite": f"{S}/IconLock.svg", "x": 0.7, "y": -0.55, "width": 0.7, "height": 0.7}}}},
            "animations": anims}


def sky_skeleton():
    anims = {}
    for name, (sun0, sun1, dark0, dark1) in {
            "day": ("#FFFFFFFF", "#FFFFFFFF", "#FFFFFF00", "#FFFFFF00"),
            "night": ("#FFFFFF00", "#FFFFFF00", "#FFFFFF8C", "#FFFFFF8C"),
            "comeday": ("#FFFFFF00", "#FFFFFFFF", "#FFFFFF8C", "#FFFFFF00"),
            "comenight": ("#FFFFFFFF", "#FFFFFF00", "#FFFFFF00", "#FFFFFF8C")}.items():
        loop = name in ("day", "night")
        dur = 2.0 if loop else 1.5
        end = 0 if loop else dur
        anims[name] = {"duration": dur, "slots": {
            "shade": {"color": [{"time": 0, "color": dark0}, {"time": end, "color": dark1}]},
            "sun": {"color": [{"time": 0, "color": sun0}, {"time": end, "color": sun1}]},
            "moon": {"color": [{"time": 0, "color": dark0[:-2] + ("00" if dark0.endswith("00") else "FF")},
                               {"time": end, "color": dark1[:-2] + ("00" if dark1.endswith("00") else "FF")}]}}}
    return {"name": "Sky", "bones": [{"name": "root"}, {"name": "sun", "parent": "root", "x": 2.2, "y": 5.0}],
            "slots": [{"name": "shade", "bone": "root", "attachment": "shade", "color": "#FFFFFF00"},
                      {"name": "sun", "bone": "sun", "attachment": "sun"},
                      {"name": "moon", "bone": "sun", "attachment": "moon", "color": "#FFFFFF00"}],
            "skins": {"default": {
                "shade": {"shade": {"sprite": f"{S}/NightSky.svg", "width": 7.4, "height": TILE_UNITS + 0.05}},
                "sun": {"sun": {"sprite": f"{S}/Sun.svg", "width": 1.5, "height": 1.5}},
                "moon": {"moon": {"sprite": f"{S}/Moon.svg", "width": 1.5, "height": 1.5}}}},
            "animations": anims}


# ------------------------------------------------------------------ art

def number_badge(n):
    return art.svg(90, 90, f'<circle cx="45" cy="45" r="38" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>'
                           f'{digit_paths(n)}')


DIGITS = {  # seven-segment-ish rounded strokes in a 30 x 48 box
    1: "M15 6 L15 42", 2: "M4 10 Q15 0 26 10 Q28 20 4 42 L26 42", 3: "M5 8 Q24 0 24 14 Q24 22 12 23 Q26 24 25 34 Q22 46 5 40",
    4: "M20 42 L20 6 L4 30 L28 30", 5: "M25 6 L6 6 L5 22 Q26 16 26 32 Q24 46 5 40", 6: "M24 8 Q6 4 5 26 Q6 42 16 42 Q27 42 26 31 Q24 21 6 26",
    7: "M4 6 L26 6 L12 42", 8: "M15 23 Q4 20 6 12 Q9 4 15 4 Q22 4 24 12 Q26 20 15 23 Q3 26 5 35 Q8 43 15 43 Q23 43 25 35 Q27 26 15 23",
    9: "M24 22 Q18 26 10 22 Q4 18 6 10 Q10 3 17 4 Q26 6 25 18 L22 42",
}


def digit_paths(n):
    return (f'<path d="{DIGITS[n]}" transform="translate(30 21)" fill="none" stroke="{INK}" stroke-width="8" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def art_files():
    files = {}

    def put(path, text_):
        files[os.path.join(CONTENT, *path.split("/"))] = text_

    colors = {"Back": "#FFB34D", "DressUp": "#FF7FB6", "DrawDress": "#B9A6FF", "Gift": "#FF7FA8", "Next": "#79CC68",
              "Settings": "#8CC8FF", "Emotion": "#FFD35C", "Close": "#FF7FA8", "Day": "#8CC8FF", "Night": "#5B4BA8"}
    for glyph, color in colors.items():
        put(f"{S}/Btn{glyph}.svg", art.round_button(color, art.GLYPHS[glyph]))
    put(f"{S}/BtnPlay.svg", art.round_button("#79CC68", art.GLYPHS["Play"], 200))
    put(f"{S}/ArrowUp.svg", art.round_button("#FFD35C", art.GLYPHS["Up"], 120))
    put(f"{S}/ArrowDown.svg", art.round_button("#FFD35C", art.GLYPHS["Down"], 120))
    for g in ("Music", "Sound", "Vibrate"):
        put(f"{S}/{g}On.svg", art.toggle(g, True))
        put(f"{S}/{g}Off.svg", art.toggle(g, False))
    put(f"{S}/IconLock.svg", art.svg(110, 110, f'<g transform="translate(55 58)">{art.GLYPHS["Lock"]}</g>'))
    emo_faces = {1: "WOW", 2: "WINK", 3: "LOVE", 4: "SLEEP", 5: "CRY", 6: "SIT"}
    for i, name in emo_faces.items():
        with open(os.path.join(CONTENT, "Sprites", "UI", f"Emo_{name}.svg"), encoding="utf-8") as f:
            face = f.read()
        put(f"{S}/Emo{i}.svg", face)
    put(f"{S}/BarBack.svg", art.svg(120, 760, f'<rect x="6" y="6" width="108" height="748" rx="54" fill="#FFF4FB" '
                                              f'stroke="{INK}" stroke-width="6"/>'))
    put(f"{S}/HandUp.svg", art.hand())
    put(f"{S}/HandDown.svg", art.svg(120, 140, f'<g transform="rotate(180 60 70)">'
                                               f'{art.hand().split(">", 1)[1].rsplit("</svg>", 1)[0]}</g>'))
    put(f"{S}/Panel.svg", art.panel(600, 600))
    put(f"{S}/Ribbon.svg", art.ribbon())
    put(f"{S}/PillGreen.svg", art.pill_button("#79CC68"))
    put(f"{S}/PillPink.svg", art.pill_button("#FF7FB6"))
    put(f"{S}/BarFrame.svg", art.bar_frame())
    put(f"{S}/BarFill.svg", art.bar_fill())
    day_colors = ["#FFB0D6", "#8CC8FF", "#9FE3A0", "#FFD35C", "#B9A6FF", "#FFB34D", "#FF7FA8"]
    for i, c in enumerate(day_colors):
        put(f"{S}/Day{i + 1}.svg", art.day_cell(c))
        put(f"{S}/Gift{i + 1}.svg", art.day_gift(art.shade(c, -0.15), big=i == 6))
    put(f"{S}/Glow.svg", art.glow())
    put(f"{S}/Tick.svg", art.tick())
    put(f"{S}/StarOn.svg", art.star(True))
    put(f"{S}/StarOff.svg", art.star(False))
    put(f"{S}/HoldRing.svg", art.hold_ring())
    put(f"{S}/HoldFill.svg", art.hold_ring(True))
    put(f"{S}/Dim.svg", art.dim())
    put(f"{S}/White.svg", art.white())
    put(f"{S}/Splash.svg", art.splash())
    put(f"{S}/FakeBanner.svg", art.fake_banner())
    put(f"{S}/TitleBg.svg", art.title_background())
    put(f"{S}/LogoBanner.svg", art.logo_banner())
    put(f"{S}/TitleCastle.svg", art.castle(art.CASTLES[0], False).replace('width="320" height="340"',
                                                                         'width="320" height="340"'))
    put(f"{S}/AdBadge.svg", art.ad_badge())
    put(f"{S}/Sun.svg", art.sun())
    put(f"{S}/Moon.svg", art.moon())
    put(f"{S}/NightSky.svg", art.night_sky())
    put(f"{S}/RoomWidth.svg", art.svg(720, 10, '<rect x="0" y="0" width="720" height="10" fill="#FFFFFF" opacity="0"/>'))
    for k in range(TILES):
        put(f"{S}/MapTile{k}.svg", art.map_tile(k))
    for n in range(1, CASTLE_COUNT + 1):
        put(f"{S}/Number{n}.svg", number_badge(n))
    put(f"{S}/NamePlate.svg", art.svg(230, 58, f'<rect x="4" y="4" width="222" height="50" rx="25" fill="#FFFFFF" '
                                            f'stroke="{INK}" stroke-width="5"/>'))
    for i in range(CASTLE_COUNT):
        look = castle_look(i)
        put(f"{CASTLE_IMAGES}/Castle{i}Day.svg", art.castle(look, False))
        put(f"{CASTLE_IMAGES}/Castle{i}Night.svg", art.castle(look, True))
        put(f"{CASTLE_IMAGES}/Flag{i}.svg", art.castle_flag(look))
    return files


# ------------------------------------------------------------------ output

def one_line(v):
    """Numbers, and pairs of texts, stay on one line."""
    return roomgen.numbers_only(v) or all(isinstance(x, str) for x in v) and len(v) <= 2


def dumps(obj):
    return roomgen.dumps(obj, one_line)


def outputs():
    files = art_files()

    def put(path, obj):
        files[os.path.join(CONTENT, *path.split("/")) + ".json"] = dumps(obj)

    put("Scenes/Title", title_scene())
    put("Scenes/Loading", loading_screen())
    put("Scenes/SelectRoom", select_room_screen())
    put("Scenes/GamePlay", game_play_screen())
    put("Popups/DailyRewardPopup", daily_reward_popup())
    put("Popups/NextCastlePopup", next_castle_popup())
    put("Popups/Rating", rating_popup())
    put("Popups/Setting", setting_popup())
    put("Popups/UnlockItemView", unlock_item_view())
    put("Popups/ParentalGate", parental_gate())
    put("Prefabs/Map/SelectRoomData", map_template())
    put("Skeletons/Castles/Sky", sky_skeleton())
    for i in range(CASTLE_COUNT):
        put(f"Skeletons/Castles/Castle{i}", castle_skeleton(i))
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    args = ap.parse_args()
    files = outputs()
    if args.check:
        stale = []
        for path, text_ in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text_:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for p in stale:
            print("out of date:", os.path.relpath(p, ROOT))
        sys.exit(1 if stale else 0)
    for path, text_ in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text_)
    print(f"wrote {len(files)} files")


if __name__ == "__main__":
    main()
