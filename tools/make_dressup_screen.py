#!/usr/bin/env python3
"""Writes the dress-up screen as content: the screen template "Scenes/DressUp" (both
layouts: the normal one and the one that leaves room for a collapsible banner), the stage
"Prefabs/DressUp/DressUpStage" (backdrop, stage light, completion sparkle; the doll copies
become its children) and the item tool scene "Scenes/ItemTool". The art is written by
tools/make_catalog.py under Sprites/DressUp. Python 3 standard library only; the output is
committed.

    tools/make_dressup_screen.py            # write the templates
    tools/make_dressup_screen.py --check    # exit 1 when a committed file differs
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screens import button, call, dumps, image, label, rect, stretch, text, ui  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
D = "Sprites/DressUp"
CATALOGS = ["Clothes", "Hair", "Hat", "Accessory"]
SETS = 9
# Hair colours a, b, c of the doll skins (the special fourth colour has its own button).
HAIR_COLOURS = ["#8B5A3C", "#FF6FA8", "#3FA9FF"]  # the style's own, pink dye, blue dye
CELL = 130
LIST_HEIGHT = 270  # two rows; the mark below tells there are more
LIST_TOP = 150
BANNER = 110  # the standard banner under the list
COLLAP_LIFT = 100  # the collapsible banner opens taller


def sprite(name):
    return f"{D}/{name}.svg"


def item_template():
    return ui("ItemTemplate", [rect((0, 1), size=(CELL - 12, CELL - 12)), image(sprite("ItemFrame")),
                               {"class": "ItemPreview", "_imgPreview": "Picture#Image", "_icAds": "Ads",
                                "_icSelected": "Selected", "_icLock": "Lock", "_idText": "Id#Text"},
                               {"class": "Button", "OnClick": [call("#ItemPreview", "OnClickItem")]}], [
        ui("Picture", [rect(size=(100, 100)), image(raycast=False)]),
        ui("Selected", [stretch(), image(sprite("ItemSelected"), raycast=False)], active=False),
        ui("Ads", [rect((1, 1), pos=(-22, -22), size=(44, 44)), image(sprite("IcAds"), raycast=False)], active=False),
        ui("Lock", [rect((1, 1), pos=(-22, -22), size=(44, 44)), image(sprite("IcLock"), raycast=False)], active=False),
        ui("Id", [rect((0.5, 0), pos=(0, 14), size=(120, 24)), text("", 18, "#B08BB8")]),
    ], active=False)


def item_list(name, top, height):
    return ui(name, [rect((0, 1), (1, 1), pos=(0, -top), size=(-40, height), pivot=(0.5, 1)),
                     image(color="#FFFFFFD0"),
                     {"class": "ScrollList", "Content": "Viewport/Content#RectTransform",
                      "Viewport": "Viewport#RectTransform", "Horizontal": False, "Vertical": True}], [
        ui("Viewport", [rect((0, 0), (1, 1), size=(-20, -20)), {"class": "RectMask"}], [
            ui("Content", [rect((0, 1), (1, 1), size=(0, height), pivot=(0.5, 1))]),
        ]),
        ui("Down", [rect((0.5, 0), pos=(0, 4), size=(50, 50)), image(sprite("Arrow"), raycast=False)],
           active=False) | {"rotation": -90},
    ], active=False)


def step_buttons(suffix, y):
    return [
        button("PreCatalog" + suffix, sprite("Arrow"), rect((0, 0), pos=(70, y), size=(100, 100)),
               [call("/#DressUp", "OnClickPreTab")], active=False) | {"rotation": 180},
        button("NextCatalog" + suffix, sprite("Arrow"), rect((1, 0), pos=(-70, y), size=(100, 100)),
               [call("/#DressUp", "OnClickNextTab")], active=False),
    ]


def colour_panel(suffix, top):
    buttons = [ui("Tint", [rect((0, 0.5), pos=(50, 0), size=(64, 64)), image(sprite("HairTint"), raycast=False)])]
    for i, colour in enumerate(HAIR_COLOURS):
        buttons.append(ui(f"Color{i}", [rect((0.5, 0.5), pos=(-100 + 100 * i, 0), size=(80, 80)),
                                        image(sprite("ColorDot"), colour),
                                        {"class": "Button", "OnClick": [call("/#DressUp", "OnClickVariable", i)]}],
                          [ui("Highlight", [rect(size=(96, 96)), image(sprite("Highlight"), raycast=False)])] if i == 0 else []))
    buttons.append(ui("Color3", [rect((0.5, 0.5), pos=(200, 0), size=(80, 80)), image(sprite("ColorDot")),
                                 {"class": "ButtonColorHair", "_colorPreview": "#Image"},
                                 {"class": "Button", "OnClick": [call("/#DressUp", "OnClickVariable", 3)]}],
                      active=False))
    # ColorHair tints the small hair picture at the panel's left (brown, or blue for the blue style).
    return ui("Variable" + suffix, [rect((0.5, 1), pos=(0, -top), size=(560, 110), pivot=(0.5, 1)), image(sprite("Panel")),
                                    {"class": "ColorHair", "_img": "Tint#Image"}], buttons, active=False)


def process_bar():
    steps = []
    for i, name in enumerate(CATALOGS):
        steps.append(ui(f"Step{i}", [rect((0.5, 0.5), pos=(-165 + 110 * i, 0), size=(90, 90)), image(sprite("StepNotDone"), raycast=False)],
                        [ui("Icon", [rect(size=(70, 70)), image(sprite(f"Tab{name}"), raycast=False)], active=False)]))
    return ui("ProcessBar", [rect((0.5, 1), pos=(0, -90), size=(440, 100)),
                             {"class": "ProcessBar", "_procressDone": sprite("StepDone"),
                              "_procressCurrent": sprite("StepCurrent"), "_procressNotDone": sprite("StepNotDone"),
                              "_listIcons": [f"Step{i}/Icon" for i in range(4)],
                              "_listStep": [f"Step{i}#Image" for i in range(4)]}], steps, active=False)


def dress_up_screen():
    # The list sits under the progress bar and the doll stands below it; the collapsible
    # layout keeps a shorter list and lifts the step buttons over the taller banner.
    collap_height = LIST_HEIGHT - 2 * CELL // 5
    content = [
        item_list("List", LIST_TOP, LIST_HEIGHT),
        item_list("ListCollap", LIST_TOP, collap_height),
        *step_buttons("", BANNER + 90),
        *step_buttons("Collap", BANNER + COLLAP_LIFT + 90),
        colour_panel("", LIST_TOP + LIST_HEIGHT + 15),
        colour_panel("Collap", LIST_TOP + collap_height + 15),
        process_bar(),
        button("Back", "Sprites/UI/BtnBack.svg", rect((0, 1), pos=(70, -70), size=(100, 100)),
               [call("/#DressUp", "OnClickBack")]),
        button("PreDoll", sprite("Arrow"), rect((0, 0.5), pos=(70, -80), size=(110, 110)),
               [call("/#DressUp", "OnClickNextDoll", -1)], active=False) | {"rotation": 180},
        button("NextDoll", sprite("Arrow"), rect((1, 0.5), pos=(-70, -80), size=(110, 110)),
               [call("/#DressUp", "OnClickNextDoll", 1)], active=False),
        ui("Choose", [rect((0.5, 0), pos=(0, 170), size=(300, 110)), image(sprite("BtnWide")),
                      {"class": "AnimateButton", "_spamDuration": 0.2},
                      {"class": "Button", "OnClick": [call("#AnimateButton", "ScaleIn"), call("/#DressUp", "OnClickButtonChoose")]}],
           [ui("Label", [stretch(), text("Dress me!", 44, "#FFFFFF")])], active=False),
        ui("Complete", [rect((0.5, 1), pos=(0, 700), size=(640, 200)), image(sprite("Complete"), raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), pos=(0, -15), size=(0, -50)), text("Well done!", 64, "#FFFFFF")])],
           active=False),
        ui("Continue", [rect((0.5, 0), pos=(0, -150), size=(300, 110)), image(sprite("BtnWide")),
                        {"class": "AnimateButton", "_spamDuration": 0.2},
                        {"class": "Button", "OnClick": [call("#AnimateButton", "ScaleIn"), call("/#DressUp", "OnClickContinue")]}],
           [ui("Label", [stretch(), text("Done", 48, "#FFFFFF")])], active=False),
        item_template(),
    ]
    fields = {
        # No backdrop picture: the stage and the doll are drawn by the world camera behind the screen.
        "_sceneContent": "Content#AlphaGroup",
        "_previewContent": "Content/List#ScrollList", "_templateItemPreview": "Content/ItemTemplate#ItemPreview",
        "_listCatalog": [f"Data/Catalog/{c}" for c in CATALOGS],
        "_listItemSO": [f"Data/ListItems/Set{s:02d}" for s in range(SETS)],
        "_listItemLock": ["Data/ItemData/Clothes#Clothes_24", "Data/ItemData/Hat#Hat_12"],
        "_listTab": [],  # the progress bar names the catalogue on screen; a layout may add tabs
        "_cellSize": CELL, "_columns": 4,
        "_processBar": "Content/ProcessBar#ProcessBar", "_complete": "Content/Complete",
        "_btnContinue": "Content/Continue", "_btnChose": "Content/Choose",
        "_buttonPreDoll": "Content/PreDoll", "_buttonNextDoll": "Content/NextDoll",
        "_buttonPreCatalog": "Content/PreCatalog", "_buttonNextCatalog": "Content/NextCatalog", "_down": "Content/List/Down",
        "_icVariable": "Content/Variable", "_highlight": "Content/Variable/Color0/Highlight",
        "_listColor": [f"Content/Variable/Color{i}" for i in range(4)],
        "_colorSpecial": "Content/Variable/Color3#ButtonColorHair", "_colorHair": "Content/Variable#ColorHair",
        "_scrollCollap": "Content/ListCollap#ScrollList",
        "_btnPreCatalogCollap": "Content/PreCatalogCollap", "_btnNextCatalogCollap": "Content/NextCatalogCollap",
        "_icVariableCollap": "Content/VariableCollap", "_highlightCollap": "Content/VariableCollap/Color0/Highlight",
        "_listColorCollap": [f"Content/VariableCollap/Color{i}" for i in range(4)],
        "_colorSpecialCollap": "Content/VariableCollap/Color3#ButtonColorHair",
        "_colorHairCollap": "Content/VariableCollap#ColorHair",
    }
    return ui("DressUp", [stretch(), {"class": "DressUp", **fields}], [
        ui("Content", [stretch(), {"class": "AlphaGroup", "BlocksRaycasts": True}], content),
    ])


def stage_prefab():
    # The stage stands 1.5 units up so the doll (at -2.25 on it) stays above the item list.
    return {"name": "DressUpStage", "position": [0, 1.5, 0], "components": [
        {"class": "DressUpController", "_stage": "Stage", "_dataDressUp": "Data", "_blinkEff": "Blink"}],
        "children": [
            # The backdrop is the camera's own colour with curtains, lights and a stage floor:
            # small pictures, so a frame of the screen stays cheap.
            {"name": "Data", "active": False, "position": [0, 0, 5], "children": [
                {"name": "CurtainLeft", "position": [-3.0, 3.2, 0], "scale": [1.4, 1.4, 1], "components": [
                    {"class": "SpriteRenderer", "Sprite": sprite("Curtain"), "SortingOrder": -50}]},
                {"name": "CurtainRight", "position": [3.0, 3.2, 0], "scale": [-1.4, 1.4, 1], "components": [
                    {"class": "SpriteRenderer", "Sprite": sprite("Curtain"), "SortingOrder": -50}]},
                {"name": "Lights", "position": [0, 7.4, 0], "components": [
                    {"class": "SpriteRenderer", "Sprite": sprite("Lights"), "SortingOrder": -49}]},
                {"name": "Floor", "position": [0, -3.9, 0], "components": [
                    {"class": "SpriteRenderer", "Sprite": sprite("StageFloor"), "SortingOrder": -48}]},
            ]},
            {"name": "Stage", "active": False, "position": [0, -3.45, 1], "components": [
                {"class": "SpriteRenderer", "Sprite": sprite("StageLight"), "SortingOrder": -40}]},
            {"name": "Blink", "active": False, "position": [0, 1, -1], "components": [
                {"class": "SpriteRenderer", "Sprite": "Sprites/UI/Sparkle.svg", "SortingOrder": 60}]},
        ]}


def tool_choice(name, y, options, method):
    return ui(name, [rect((0.5, 1), pos=(0, y), size=(520, 90)), image(sprite("Panel")),
                     {"class": "ToolChoice", "_options": options, "_label": "Label#Text",
                      "OnChange": [call("/#ToolManager", method)]}], [
        ui("Label", [stretch(), text("", 36, "#7A4A8C")]),
        ui("Previous", [rect((0, 0.5), pos=(45, 0), size=(70, 70)), image(sprite("Arrow")),
                        {"class": "Button", "OnClick": [call("..#ToolChoice", "Previous")]}]) | {"rotation": 180},
        ui("Next", [rect((1, 0.5), pos=(-45, 0), size=(70, 70)), image(sprite("Arrow")),
                    {"class": "Button", "OnClick": [call("..#ToolChoice", "Next")]}]),
    ])


def tool_button(name, x, label_text, method):
    return ui(name, [rect((0.5, 0), pos=(x, 560), size=(210, 80)), image(sprite("BtnWide")),
                     {"class": "Button", "OnClick": [call("/#ToolManager", method)]}],
              [ui("Label", [stretch(), text(label_text, 32, "#FFFFFF")])])


def item_tool_scene():
    """The developer tool: "playhouse --scene ItemTool --tool-dir DIR"."""
    castles = [f"Sprites/Room{i:02d}/BG_Floor0.svg" for i in range(SETS)]
    button = ui("ItemTemplate", [rect((0, 1), size=(112, 112)), image(sprite("ItemFrame")),
                                 {"class": "ItemTool", "_imgPreview": "Picture#Image", "_icSelected": "Selected"},
                                 {"class": "Button", "OnClick": [call("#ItemTool", "OnSelect")]}], [
        ui("Picture", [rect(size=(90, 90)), image(raycast=False)]),
        ui("Selected", [stretch(), image(sprite("ItemSelected"), raycast=False)], active=False),
    ], active=False)
    canvas = ui("Canvas", [{"class": "CanvasScaler", "ReferenceResolution": [720, 1280], "MatchWidthOrHeight": 0},
                           {"class": "Canvas", "SortingOrder": 600}, stretch()], [
        tool_choice("Castle", -60, [f"Castle {i}" for i in range(SETS)], "SelectScastle"),
        tool_choice("Catalog", -160, CATALOGS, "SelectTypeItem"),
        ui("List", [rect((0, 0), (1, 0), pos=(0, 20), size=(-40, 520), pivot=(0.5, 0)), image(color="#FFFFFFD8"),
                    {"class": "ScrollList", "Content": "Viewport/Content#RectTransform",
                     "Viewport": "Viewport#RectTransform", "Horizontal": False, "Vertical": True}], [
            ui("Viewport", [rect((0, 0), (1, 1), size=(-20, -20)), {"class": "RectMask"}], [
                ui("Content", [rect((0, 1), (1, 1), size=(0, 520), pivot=(0.5, 1))], [button]),
            ]),
        ]),
        tool_button("Edit", -230, "Castle file", "OnCLickLoadDataEdit"),
        tool_button("Save", 0, "Save", "OnClickSave"),
        tool_button("Delete", 230, "Delete", "OnClickDelete"),
    ])
    return {"name": "ItemTool", "components": [
        {"class": "AutoTool"},
        {"class": "ToolManager", "_bg": "Backdrop/Picture#Image", "_doll": "Doll#DollController",
         "_itemPref": "Canvas/List/Viewport/Content/ItemTemplate#ItemTool", "_scroll": "Canvas/List#ScrollList",
         "_dropDown": "Canvas/Castle#ToolChoice", "_dropDownItem": "Canvas/Catalog#ToolChoice",
         "_listCatalog": [f"Data/Catalog/{c}" for c in CATALOGS], "_listBg": castles,
         "_delete": "Canvas/Delete", "_save": "Canvas/Save", "_cellSize": 130, "_columns": 5}],
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"class": "Camera", "OrthographicSize": 6.4, "BackgroundColor": "#FDEFF6FF"}]},
            {"name": "AudioManager", "components": [{"class": "AudioManager"}]},
            # The castle backdrop is a world-space picture behind the doll.
            {"name": "Backdrop", "scale": [0.01, 0.01, 1], "position": [0, 0, 5], "components": [
                {"class": "Canvas", "Mode": "WorldSpace", "SortingOrder": -100}, rect(size=(720, 1280))],
             "children": [ui("Picture", [stretch(), image(raycast=False)])]},
            {"template": "DataInRoom/DataRoom00/Doll03", "name": "Doll", "position": [0, 0.2, 0]},
            canvas,
        ]}


def outputs():
    return {
        "Scenes/DressUp.json": dumps(dress_up_screen()),
        "Scenes/ItemTool.json": dumps(item_tool_scene()),
        "Prefabs/DressUp/DressUpStage.json": dumps(stage_prefab()),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    args = ap.parse_args()
    stale = []
    for rel, data in sorted(outputs().items()):
        path = os.path.join(CONTENT, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == data:
            continue
        if args.check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
    if stale:
        print("make_dressup_screen: out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
