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
# Hair colours a, b, c (and the special fourth colour on its own button).
HAIR_COLOURS = ["#6B3E26", "#E0B25A", "#2E1B10"]
CELL = 150
LIST_HEIGHT = 330
COLLAP_LIFT = 120  # the collapsible banner's height under the list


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


def item_list(name, y):
    return ui(name, [rect((0, 0), (1, 0), pos=(0, y), size=(-40, LIST_HEIGHT), pivot=(0.5, 0)),
                     image(color="#FFFFFFD0"),
                     {"class": "ScrollList", "Content": "Viewport/Content#RectTransform",
                      "Viewport": "Viewport#RectTransform", "Horizontal": False, "Vertical": True}], [
        ui("Viewport", [rect((0, 0), (1, 1), size=(-20, -20)), {"class": "RectMask"}], [
            ui("Content", [rect((0, 1), (1, 1), size=(0, LIST_HEIGHT), pivot=(0.5, 1))]),
        ]),
    ], active=False)


def step_buttons(suffix, y):
    return [
        button("PreCatalog" + suffix, sprite("Arrow"), rect((0, 0), pos=(70, y), size=(100, 100)),
               [call("/#DressUp", "OnClickPreTab")], active=False) | {"rotation": 180},
        button("NextCatalog" + suffix, sprite("Arrow"), rect((1, 0), pos=(-70, y), size=(100, 100)),
               [call("/#DressUp", "OnClickNextTab")], active=False),
    ]


def colour_panel(suffix, y):
    buttons = []
    for i, colour in enumerate(HAIR_COLOURS):
        buttons.append(ui(f"Color{i}", [rect((0.5, 0.5), pos=(-150 + 100 * i, 0), size=(80, 80)),
                                        image(sprite("ColorDot"), colour),
                                        {"class": "Button", "OnClick": [call("/#DressUp", "OnClickVariable", i)]}],
                          [ui("Highlight", [rect(size=(96, 96)), image(sprite("Highlight"), raycast=False)])] if i == 0 else []))
    buttons.append(ui("Color3", [rect((0.5, 0.5), pos=(150, 0), size=(80, 80)), image(sprite("ColorDot")),
                                 {"class": "ButtonColorHair", "_colorPreview": "#Image"},
                                 {"class": "Button", "OnClick": [call("/#DressUp", "OnClickVariable", 3)]}],
                      active=False))
    return ui("Variable" + suffix, [rect((0.5, 0), pos=(0, y), size=(440, 110)), image(sprite("BtnWide"), "#FFFFFFE0"),
                                    {"class": "ColorHair", "_img": "#Image"}], buttons, active=False)


def tabs():
    return ui("Tabs", [rect((0.5, 1), pos=(0, -200), size=(440, 100))], [
        ui(f"Tab{name}", [rect((0.5, 0.5), pos=(-165 + 110 * i, 0), size=(96, 96)), image(sprite(f"Tab{name}"), raycast=False),
                          {"class": "TabItem", "_selected": "Selected", "_catalog": f"Data/Catalog/{name}"}],
           [ui("Selected", [rect(size=(110, 110)), image(sprite("Highlight"), raycast=False)], active=False)])
        for i, name in enumerate(CATALOGS)])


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
    normal_y, collap_y = 20, 20 + COLLAP_LIFT
    content = [
        tabs(),
        item_list("List", normal_y),
        item_list("ListCollap", collap_y),
        *step_buttons("", normal_y + LIST_HEIGHT + 70),
        *step_buttons("Collap", collap_y + LIST_HEIGHT + 70),
        colour_panel("", normal_y + LIST_HEIGHT + 10),
        colour_panel("Collap", collap_y + LIST_HEIGHT + 10),
        ui("Down", [rect((0.5, 0), pos=(0, normal_y + 6), size=(60, 60)), image(sprite("Arrow"), raycast=False)],
           active=False) | {"rotation": -90},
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
        ui("Complete", [rect((0.5, 1), pos=(0, 700), size=(640, 200)), image(sprite("Complete"), raycast=False)], active=False),
        ui("Continue", [rect((0.5, 0), pos=(0, -150), size=(300, 110)), image(sprite("BtnWide")),
                        {"class": "AnimateButton", "_spamDuration": 0.2},
                        {"class": "Button", "OnClick": [call("#AnimateButton", "ScaleIn"), call("/#DressUp", "OnClickContinue")]}],
           [ui("Label", [stretch(), text("Done", 48, "#FFFFFF")])], active=False),
        item_template(),
    ]
    fields = {
        "_backGround": "BG#Image", "_sceneContent": "Content#AlphaGroup",
        "_previewContent": "Content/List#ScrollList", "_templateItemPreview": "Content/ItemTemplate#ItemPreview",
        "_listCatalog": [f"Data/Catalog/{c}" for c in CATALOGS],
        "_listItemSO": [f"Data/ListItems/Set{s:02d}" for s in range(SETS)],
        "_listItemLock": ["Data/ItemData/Clothes#Clothes_24", "Data/ItemData/Hat#Hat_12"],
        "_listTab": [f"Content/Tabs/Tab{c}#TabItem" for c in CATALOGS],
        "_cellSize": CELL, "_columns": 4,
        "_processBar": "Content/ProcessBar#ProcessBar", "_complete": "Content/Complete",
        "_btnContinue": "Content/Continue", "_btnChose": "Content/Choose",
        "_buttonPreDoll": "Content/PreDoll", "_buttonNextDoll": "Content/NextDoll",
        "_buttonPreCatalog": "Content/PreCatalog", "_buttonNextCatalog": "Content/NextCatalog", "_down": "Content/Down",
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
        ui("BG", [stretch(), image(color="#FFFFFF00", raycast=False)]),
        ui("Content", [stretch(), {"class": "AlphaGroup", "BlocksRaycasts": True}], content),
    ])


def stage_prefab():
    return {"name": "DressUpStage", "components": [
        {"class": "DressUpController", "_stage": "Stage", "_dataDressUp": "Data", "_blinkEff": "Blink"}],
        "children": [
            {"name": "Data", "active": False, "position": [0, 1.5, 5], "scale": [2.2, 1.6, 1], "components": [
                {"class": "SpriteRenderer", "Sprite": sprite("Stage"), "SortingOrder": -50}]},
            {"name": "Stage", "active": False, "position": [0, -2.6, 1], "components": [
                {"class": "SpriteRenderer", "Sprite": sprite("StageLight"), "SortingOrder": -40}]},
            {"name": "Blink", "active": False, "position": [0, 1, -1], "components": [
                {"class": "SpriteRenderer", "Sprite": "Sprites/UI/Sparkle.svg", "SortingOrder": 60}]},
        ]}


def outputs():
    return {
        "Scenes/DressUp.json": dumps(dress_up_screen()),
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
