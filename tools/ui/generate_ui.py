#!/usr/bin/env python3
"""Writes the game scene and its interface documents under resources/.

    python3 tools/ui/generate_ui.py            # writes Scenes/Game.json, Scenes/Loading.json, UI/HUD.json,
                                               # UI/Views/*.json
    python3 tools/ui/generate_ui.py --check    # writes nothing, exits 1 if a file would change

The documents are plain templates (see platform/ui/README.md for the widget keys and
framework/binding/README.md for the bindings); this script only keeps their many panels alike.
Layout is in canvas units of the 1080 x 1920 reference, y up, scaled with the window's height:

  top bar      y 0-220 from the top: level badge and experience bar (left), the displayed world's
               gold pill with gold per second under it (middle), sound button (right); laid out for
               1080 units, it shrinks towards its anchors on narrower canvases (phones above 9:16)
  left edge    the two world buttons under the top bar, the second locked until it opens; under them
               the prestige badge once one is earned (opens "prestige_info_panel")
  right edge   the settings gear under the sound button
  bottom bar   y 1620-1920 ("bottom_panel_view"): crate button with its timer (middle), shop button
               with its new-item badge (right), prestige button (left, once offered)
  panels       a dim backdrop over everything, a rounded card with a title ribbon, a close button at
               its top right, the content and at most two actions at the bottom

Text sizes: numbers 56 and up, titles 64 and up, body 40 and up, so the smallest text is about 12 px
on a 360 x 640 screen.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
from generate_art import Output, UI_SLICE, TEXT_BROWN, generator_arguments, write_or_check  # noqa: E402

SPRITES = "Sprites/UI/"
CONTEXT = "gamedata"
MARGIN = 40
NUMBER, TITLE, BODY = 56, 64, 44
WHITE = "#FFFFFF"

# ---- components ---------------------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "stretch": True}
    r = {"type": "RectTransform", "anchor": list(anchor), "pivot": list(pivot if pivot else anchor),
         "position": list(position), "size": list(size)}
    return r


def image(sprite=None, color=None, sliced=None, raycast=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = SPRITES + sprite if "/" not in sprite else sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "sliced"
        c["border"] = UI_SLICE[sliced]
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def text(value="", size=BODY, bold=True, color=WHITE, align="middleCenter", outline=True, best_fit=False,
         min_size=None, wrap=False):
    c = {"type": "Text", "text": value, "font": "bold" if bold else "regular", "fontSize": size, "color": color,
         "alignment": align, "wrap": wrap}
    if outline:
        c["outline"] = True
        c["outlineWidth"] = 4
        c["outlineColor"] = "#3B2A1AE6"
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = min_size or int(size * 0.7)
    return c


def button(interactable=True):
    c = {"type": "Button"}
    if not interactable:
        c["interactable"] = False
    return c


def bind(kind, path, **extra):
    c = {"type": kind, "path": path}
    c.update(extra)
    return c


def toggle_target(path, target, invert=False):
    return {"type": "SceneObjectToggleBinding", "path": path, "target": target, "invert": invert}


def node(name, components, children=None, active=None, tag=None):
    n = {"name": name, "components": components}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


# ---- pieces -------------------------------------------------------------------------------------


def label(name, value, anchor, position, size, font=BODY, **kw):
    return node(name, [rect(anchor, position, size), text(value, font, **kw)])


def bound_label(name, path, anchor, position, size, font=NUMBER, kind="TextBinding", **kw):
    return node(name, [rect(anchor, position, size), text("", font, **kw), bind(kind, path)])


def icon(name, sprite, anchor, position, size):
    return node(name, [rect(anchor, position, (size, size)), image(sprite, raycast=False, preserveAspect=True)])


def action_button(name, colour, caption, anchor, position, size=(400, 150), play=False, caption_path=None):
    children = []
    if play:
        children.append(icon("Play", "icon_play", (0, 0.5), (70, 6), 80))
        children.append(label("Label", caption, (0.5, 0.5), (40, 6), (size[0] - 150, size[1] - 30), NUMBER))
    elif caption_path:
        children.append(bound_label("Label", caption_path, (0.5, 0.5), (0, 6), (size[0] - 40, size[1] - 30),
                                    NUMBER, best_fit=True))
    else:
        children.append(label("Label", caption, (0.5, 0.5), (0, 6), (size[0] - 40, size[1] - 30), NUMBER,
                              best_fit=True))
    return node(name, [rect(anchor, position, size), image("button_" + colour, sliced="button"), button()], children)


def round_button(name, sprite, anchor, position, size, children=None):
    return node(name, [rect(anchor, position, (size, size)), image(sprite), button()], children)


# ---- HUD ----------------------------------------------------------------------------------------


def per_world(parent, name, key, make, tag=None):
    """Two copies of a widget, one per world, each shown while its world is displayed. The bindings
    sit on the wrapper, which stays shown: a hidden binding would stop following its value."""
    base = parent + "/" + name
    return node(name, [rect(stretch=True), toggle_target("ui.world.main", base + "/First"),
                       toggle_target("ui.world.sunset", base + "/Second")], [
        node("First", [rect(stretch=True)], [make(key)]),
        node("Second", [rect(stretch=True)], [make(key + ".Second")]),
    ], tag=tag)


PRESTIGE_BADGE = 120  # the smallest touch target


def hud() -> dict:
    top = (0.5, 1)
    # The level block needs about 400 units, so the gold pill sits right of the middle.
    level = node("LevelBadge", [rect((0, 1), (MARGIN, -30), (140, 140))], [
        node("Badge", [rect(stretch=True), image("badge_level", raycast=False)], tag="XpIcon"),
        per_world("LevelBadge", "Level", "player.curr_level",
                  lambda k: bound_label("Value", k, (0.5, 0.5), (0, 4), (120, 96), 64, best_fit=True, min_size=44)),
    ])
    exp = node("ExperienceBar", [rect((0, 1), (MARGIN + 110, -60), (260, 60))], tag="ExperienceBarPivot", children=[
        node("Back", [rect(stretch=True), image("bar_back", sliced="bar", raycast=False)]),
        per_world("ExperienceBar", "Fill", "player.curr_experience", lambda k: node("Fill", [
            rect((0, 0.5), (36, 0), (218, 46), pivot=(0, 0.5)),
            image("bar_fill", sliced="bar", raycast=False, imageType="filled", fillMethod="horizontal", fillAmount=0),
            bind("ImageFillBinding", k, fillAnimationLength=0.3)])),
    ])
    exp_text = node("ExperienceText", [rect((0, 1), (MARGIN + 140, -124), (240, 64))], [
        per_world("ExperienceText", "Value", "player.curr_exp.text",
                  lambda k: bound_label("Value", k, (0.5, 0.5), (0, 0), (240, 64), 52, best_fit=True, min_size=40)),
    ])
    gold = node("GoldPill", [rect((0.5, 1), (90, -36), (360, 104))], [
        node("Back", [rect(stretch=True), image("pill", sliced="pill", raycast=False)]),
        node("Icon", [rect((0, 0.5), (-24, 0), (116, 116), pivot=(0, 0.5))], [
            per_world("GoldPill/Icon", "Picture", "", lambda k: icon("Picture", "icon_bucks" if k.endswith("Second")
                                                                     else "icon_gold", (0.5, 0.5), (0, 0), 116))],
             tag="CurrencyIcon"),
        per_world("GoldPill", "Amount", "player.curr_soft_currency",
                  lambda k: bound_label("Value", k, (0.5, 0.5), (36, 2), (260, 92), 64, best_fit=True, min_size=44)),
    ])
    gps = node("GoldPerSecond", [rect((0.5, 1), (90, -148), (360, 60))], [
        per_world("GoldPerSecond", "Rate", "ui.goldpersecond",
                  lambda k: node("Value", [rect((0.5, 0.5), (-50, 0), (260, 60)), text("", 48, align="middleRight"),
                                           bind("RichTextBinding", k)])),
        per_world("GoldPerSecond", "Tag", "ui.goldpersecond.tag",
                  lambda k: node("Value", [rect((0.5, 0.5), (130, 0), (100, 60)), text("", 44, align="middleLeft"),
                                           bind("RichTextBinding", k)])),
    ])
    sound = round_button("SoundButton", "button_blue", (1, 1), (-MARGIN, -50), 130, [
        icon("On", "icon_sound_on", (0.5, 0.5), (0, 4), 96),
        icon("Off", "icon_sound_off", (0.5, 0.5), (0, 4), 96),
    ])
    sound["components"].append(toggle_target("game.sfx", "SoundButton/On"))
    sound["components"].append(toggle_target("game.sfx", "SoundButton/Off", invert=True))
    gear = round_button("SettingsButton", "button_grey", (1, 1), (-MARGIN, -250), 130, [
        icon("Gear", "icon_gear", (0.5, 0.5), (0, 4), 96)])
    # A world button's first child is its "on display" look, shown by the navigation controller.
    first = round_button("WorldFirstButton", "button_green", (0, 1), (MARGIN, -260), 160, [
        shown_look("Shown"),
        icon("World", "icon_world_first", (0.5, 0.5), (0, 6), 128)])
    second = round_button("WorldSecondButton", "button_orange", (0, 1), (MARGIN, -450), 160, [
        shown_look("Shown", active=False),
        icon("World", "icon_world_second", (0.5, 0.5), (0, 6), 128),
        node("Locked", [rect(stretch=True)], [
            node("Shade", [rect(stretch=True), image("button_grey", color="#FFFFFFD0", raycast=False)]),
            icon("Lock", "icon_lock", (0.5, 1), (0, -14), 76),
            label("Label", "Lv 7", (0.5, 0), (0, 22), (150, 60), 48),
        ]),
    ])
    second["components"].append(toggle_target("ui.button.world.change.sunsetland", "WorldSecondButton/Locked",
                                                invert=True))
    # The badge prestige earns, under the world buttons once there is one: the number of prestiges
    # done; a tap shows what it gives ("prestige_info_panel"); the "!" asks for that first look.
    # It keeps to the left margin at the smallest touch size: the board's left column starts at
    # x 180 while the board has the full width (levels 0-4), so the badge covers no open cell.
    badge = node("PrestigeBadge", [
        rect((0, 1), (MARGIN, -640), (PRESTIGE_BADGE, PRESTIGE_BADGE)),
        toggle_target("ui.topbar.prestige.badge.state", "PrestigeBadge/Button"),
        toggle_target("ui.prestige_badge.button.animation", "PrestigeBadge/Button/Hint"),
    ], [dict(round_button("Button", "button_purple", (0.5, 0.5), (0, 0), PRESTIGE_BADGE, [
        icon("Star", "icon_star", (0.5, 0.5), (0, 6), 96),
        bound_label("Id", "ui.topbar.prestige.badgeId", (0.5, 0.5), (0, 4), (80, 64), NUMBER, best_fit=True,
                    min_size=40),
        dict(node("Hint", [rect((1, 1), (6, 6), (64, 64)), image("badge_new", raycast=False)], [
            label("Label", "!", (0.5, 0.5), (0, 2), (50, 50), 44)]), active=False),
    ]), active=False)])
    # The row is laid out for the reference width; a canvas matched on height is narrower on a phone
    # taller than 9:16 (823 units at 9:21), where each piece shrinks towards its own anchor.
    for piece in (exp, level, exp_text, gold, gps, sound):
        piece["components"].append({"type": "WidthFitter", "referenceWidth": 1080})
    return node("HUD", [rect(stretch=True)], [exp, level, exp_text, gold, gps, sound, gear, first, second, badge]
                + right_edge())


def shown_look(name, active=None):
    """A dark inset over a round button's face: the button looks pressed while it is shown."""
    return node(name, [rect((0.5, 0.5), (0, 0), (150, 150)), image("button_grey", color="#3B2A1AB3", raycast=False)],
                active=active)


def right_edge() -> list:
    """Under the gear: the town-switch bonus while one waits, the second world's faster-crates
    offer, the first world's double-production offer, and the owned boosters' indicators."""
    bonus_button = round_button("Button", "button_orange", (0.5, 0.5), (0, 0), 150, [
        shown_look("Idle", active=False),
        icon("Coins", "icon_gold", (0.5, 0.5), (0, 12), 100),
        label("Label", "BONUS", (0.5, 0), (0, 8), (150, 50), 40, best_fit=True, min_size=40),
    ])
    bonus = node("TownSwitchBonus", [
        rect((1, 1), (-MARGIN, -420), (150, 150)),
        {"type": "StateBinding", "path": "ui.townswitch.states",
         "states": [{"id": "greenlandBonus", "enabled": ["TownSwitchBonus/Button"]},
                    {"id": "sunsetlandBonus", "enabled": ["TownSwitchBonus/Button"]},
                    {"id": "disableBonus", "disabled": ["TownSwitchBonus/Button"]}]},
    ], [dict(bonus_button, active=False)], tag="bonus")
    offer_button = round_button("Button", "button_purple", (0.5, 0.5), (0, 0), 130, [
        icon("Crate", "crate_button", (0.5, 0.5), (0, 8), 96),
        icon("Play", "icon_play", (1, 0), (-6, 6), 54),
    ])
    offer = node("FasterCrates", [
        rect((1, 1), (-MARGIN, -610), (130, 130)),
        toggle_target("ui.world.sunset", "FasterCrates/Offer"),
        toggle_target("ui.sunset.cratetimerrewarded.button.active", "FasterCrates/Offer/Button"),
    ], [node("Offer", [rect(stretch=True)], [offer_button], active=False)])

    # The first world's double-production offer, in the same place, once the shop step is done.
    double_button = round_button("Button", "button_purple", (0.5, 0.5), (0, 0), 130, [
        icon("Coins", "icon_gold", (0.5, 0.5), (0, 14), 84),
        label("Label", "x2", (0.5, 0), (0, 4), (120, 50), 44, best_fit=True, min_size=40),
    ])
    double_gold = node("DoubleGold", [
        rect((1, 1), (-MARGIN, -610), (130, 130)),
        toggle_target("ui.world.main", "DoubleGold/Offer"),
        toggle_target("ui.popup.doublegoldproduction.active", "DoubleGold/Offer/Button"),
    ], [node("Offer", [rect(stretch=True)], [dict(double_button, active=False)])])

    def indicator(name, picture, caption, y):
        return node(name, [rect((1, 1), (-MARGIN - 15, y), (100, 100)), image("pill_light", sliced="pill",
                                                                              raycast=False)], [
            node("Picture", [rect((0.5, 0.5), (0, 10), (72, 72)), image(picture, raycast=False, preserveAspect=True)]),
            label("Label", caption, (0.5, 0), (0, 0), (100, 44), 40, best_fit=True, min_size=40),
        ], active=False)
    boosters = node("Boosters", [rect(stretch=True)], [
        indicator("DropIncrease", "crate_button", "2X", -780),
        indicator("DropIncrease4X", "crate_button", "4X", -780),
        indicator("MoreMystery", "Textures/Squishy_Box", "+", -900),
        indicator("MoreMystery75", "Textures/Egg_Box", "75%", -900),
    ])
    return [bonus, offer, double_gold, boosters]


def bottom_panel() -> dict:
    bottom = (0.5, 0)
    crate = round_button("CrateButton", "crate_button", bottom, (0, 40), 280, [
        node("TimerRing", [rect(stretch=True), image("crate_ring", color="#FFFFFFE6", raycast=False,
                                                     imageType="filled", fillMethod="radial360", fillOrigin=2,
                                                     fillAmount=0),
                           bind("ImageFillBinding", "spawn.cratetime", fillAnimationLength=0.2)]),
        node("Timer", [rect(bottom, (0, -14), (200, 72)), image("pill_light", sliced="pill", raycast=False)], [
            node("Value", [rect(stretch=True), text("", NUMBER, outline=False), bind("RichTextBinding",
                                                                                  "spawn.crateTimer")])]),
        icon("TapHand", "icon_hand", (1, 0), (40, -20), 130),
    ])
    crate["components"].append(toggle_target("showTapHand", "Bar/CrateButton/TapHand"))
    shop = round_button("ShopButton", "button_green", (1, 0), (-MARGIN, 60), 200, [
        icon("Icon", "icon_shop", (0.5, 0.5), (0, 16), 140),
        label("Label", "SHOP", (0.5, 0), (0, 30), (190, 56), 44),
        node("NewBadge", [rect((1, 1), (8, 8), (76, 76)), image("badge_new", raycast=False)], [
            label("Label", "!", (0.5, 0.5), (0, 2), (60, 60), 48)]),
    ])
    shop["components"].append(toggle_target("ui.shop.notification.newitem", "Bar/ShopButton/NewBadge"))
    prestige = round_button("PrestigeButton", "button_purple", (0, 0), (MARGIN, 60), 200, [
        icon("Icon", "icon_star", (0.5, 0.5), (0, 16), 120),
        label("Label", "PRESTIGE", (0.5, 0), (0, 30), (190, 56), 40, best_fit=True),
    ])
    root = node("bottom_panel_view", [
        rect(stretch=True),
        {"type": "UIView", "viewId": "bottom_panel_view", "alwaysShow": True, "isClosable": False},
        toggle_target("ui.button.world.prestige", "Bar/PrestigeButton"),
    ], [node("Bar", [rect(stretch=True)], [crate, shop, prestige])])
    return root


# ---- panels -------------------------------------------------------------------------------------

CARD_W = 920


PANEL_FIT_WIDTH = 1040


def panel(view_id, title, content, card_h=1000, actions=(), title_path=None, transition=("ScaleUp", "ScaleDown"),
          closable=True):
    """A dim backdrop, the card with its ribbon and close button, `content` and the actions."""
    ribbon_children = [bound_label("Title", title_path, (0.5, 0.5), (0, 10), (560, 96), TITLE, best_fit=True)
                       if title_path else label("Title", title, (0.5, 0.5), (0, 10), (560, 96), TITLE,
                                                best_fit=True)]
    card_children = [
        node("Ribbon", [rect((0.5, 1), (0, 60), (760, 170), pivot=(0.5, 1)), image("ribbon", sliced="ribbon",
                                                                                raycast=False)],
             ribbon_children),
        node("Content", [rect(stretch=True)], content),
    ]
    for i, a in enumerate(actions):
        card_children.append(a)
    if closable:
        card_children.append(round_button("CloseButton", "icon_close", (1, 1), (30, 30), 130))
    # The card and its close button need about 1040 units: on a canvas narrower than that (a phone
    # taller than 9:18) the card shrinks to fit rather than lose its sides.
    card = node("Card", [rect((0.5, 0.5), (0, -20), (CARD_W, card_h)), image("panel", sliced="panel"),
                         {"type": "WidthFitter", "referenceWidth": PANEL_FIT_WIDTH}], card_children)
    backdrop = node("Backdrop", [rect(stretch=True), image(None, color="#0000008C")])
    return node(view_id, [
        rect(stretch=True),
        {"type": "UIView", "viewId": view_id, "transitionIn": {"type": transition[0]},
         "transitionOut": {"type": transition[1]}},
    ], [backdrop, card])


def body(name, value=None, path=None, y=0, h=200, size=BODY, kind="TextBinding", anchor=(0.5, 0.5), w=CARD_W - 120,
         colour=TEXT_BROWN):
    comps = [rect(anchor, (0, y), (w, h)), text(value or "", size, bold=size >= NUMBER, color=colour, outline=False,
                                                  wrap=True, best_fit=True, min_size=BODY if size >= BODY else size)]
    if path:
        comps.append(bind(kind, path))
    return node(name, comps)


def bottom_action(name, colour, caption, x=0, **kw):
    return action_button(name, colour, caption, (0.5, 0), (x, 60), **kw)


def two_actions(plain, video_caption):
    return [bottom_action("CollectButton", "green", plain, -220, size=(380, 150)),
            bottom_action("VideoButton", "purple", video_caption, 220, size=(380, 150), play=True)]


def amount_row(name, path, sprite, y, kind="TextBinding"):
    return node(name, [rect((0.5, 0.5), (0, y), (700, 120))], [
        icon("Icon", sprite, (0.5, 0.5), (-260, 0), 110),
        node("Value", [rect((0.5, 0.5), (60, 0), (520, 110)), text("", 72, color=TEXT_BROWN, outline=False,
                                                                    align="middleLeft", best_fit=True, min_size=56),
                       bind(kind, path)]),
    ])


SHORT_RED = "#D8342C"


def shop_item() -> dict:
    """One row of the shop list; its root path is the item's entry ("shop.building_item.3").

    The four states: locked (grey silhouette and what unlocks it), too expensive (price in red, grey
    button), buyable (green button), video offer (purple button); the new badge comes on top."""
    row_h = 253
    shown = ["Picture", "Price", "BuyButton", "BuyButton/Green", "Price/Value", "Price/ValueShort",
             "RewardButton", "PictureLocked", "LockedNote"]

    def state(sid, enabled):
        return {"id": sid, "enabled": enabled, "disabled": [p for p in shown if p not in enabled]}
    states = [
        state("locked", ["PictureLocked", "LockedNote"]),
        state("purchasable", ["Picture", "Price", "Price/Value", "BuyButton", "BuyButton/Green"]),
        state("unlockedNotPurchasable", ["Picture", "Price", "Price/ValueShort", "BuyButton"]),
        state("unlockedRewardedVideo", ["Picture", "Price", "Price/Value", "RewardButton"]),
    ]
    price_text = dict(color=TEXT_BROWN, outline=False, align="middleLeft", best_fit=True)
    # The name has the row's whole width above the price and the button.
    button_at = dict(anchor=(1, 0), position=(-30, 24), size=(240, 120), pivot=(1, 0))
    buy = node("BuyButton", [rect(**button_at), image("button_grey", sliced="button"), button()], [
        node("Green", [rect(stretch=True), image("button_green", sliced="button", raycast=False)]),
        label("Label", "BUY", (0.5, 0.5), (0, 6), (200, 96), NUMBER, best_fit=True)])
    reward = node("RewardButton", [rect(**button_at), image("button_purple", sliced="button"), button()], [
        icon("Play", "icon_play", (0, 0.5), (18, 4), 64),
        label("Label", "FREE", (0.5, 0.5), (34, 6), (150, 96), 48, best_fit=True, min_size=BODY)])
    return node("shop_item", [
        {"type": "RectTransform", "size": [CARD_W - 80, row_h - 13]},
        {"type": "ShopItemController", "path": "", "costText": "Price/Value", "buyButton": "BuyButton",
         "rewardedButton": "RewardButton", "coin": "Price/Coin", "money": "Price/Money", "newImage": "NewImage",
         "buildingImage": "Picture"},
        image("panel", color="#FFFFFFFF", sliced="panel", raycast=False),
        {"type": "StateBinding", "path": "state", "states": states},
    ], [
        node("Picture", [rect((0, 0.5), (30, 0), (200, 200), pivot=(0, 0.5)), image(raycast=False, preserveAspect=True),
                         bind("ImageBinding", "shopImage")]),
        node("PictureLocked", [rect((0, 0.5), (30, 0), (200, 200), pivot=(0, 0.5)),
                               image(raycast=False, preserveAspect=True), bind("ImageBinding", "shopImageLocked")],
             active=False),
        node("Name", [rect((0, 1), (250, -20), (560, 76), pivot=(0, 1)),
                      text("", BODY, color=TEXT_BROWN, outline=False, align="upperLeft", best_fit=True, min_size=BODY),
                      bind("TextBinding", "displayName")]),
        node("Price", [rect((0, 0), (250, 30), (310, 90), pivot=(0, 0))], [
            icon("Coin", "icon_gold", (0, 0.5), (0, 0), 70),
            dict(icon("Money", "icon_bucks", (0, 0.5), (0, 0), 70), active=False),
            node("Value", [rect((0, 0.5), (85, 0), (225, 80), pivot=(0, 0.5)), text("", NUMBER, **price_text),
                           bind("TextBinding", "shopCost")]),
            node("ValueShort", [rect((0, 0.5), (85, 0), (225, 80), pivot=(0, 0.5)),
                                text("", NUMBER, **dict(price_text, color=SHORT_RED)), bind("TextBinding", "shopCost")],
                 active=False),
        ]),
        node("LockedNote", [rect((1, 0), (-30, 24), (560, 100), pivot=(1, 0))], [
            icon("Lock", "icon_lock", (1, 0.5), (0, 0), 90),
            node("Text", [rect((0, 0.5), (0, 0), (460, 100), pivot=(0, 0.5)),
                          text("", BODY, color=TEXT_BROWN, outline=False, align="middleLeft", best_fit=True,
                               min_size=BODY - 4, wrap=True),
                          bind("TextBinding", "unlockText")]),
        ], active=False),
        buy,
        dict(reward, active=False),
        node("NewImage", [rect((0, 1), (10, -10), (70, 70)), image("badge_new", raycast=False)], active=False),
    ])


def shop(view_id):
    tabs = []
    for i, (name, caption) in enumerate((("ResidentialTab", "HOMES"), ("CommercialTab", "SHOPS"),
                                         ("ServicesTab", "SERVICES"))):
        tabs.append(node(name, [rect((0.5, 1), (-280 + i * 280, -150), (260, 110), pivot=(0.5, 1)),
                                image("button_grey", sliced="button"),
                                {"type": "Toggle", "isOn": i == 0, "graphic": "On", "group": "Card/Content/Tabs"}], [
            node("On", [rect(stretch=True), image("button_orange", sliced="button", raycast=False)]),
            label("Label", caption, (0.5, 0.5), (0, 6), (240, 90), 44, best_fit=True),
        ]))
    # Four rows in view (the list scrolls the rest into view), the gift box under the list.
    list_view = node("List", [rect((0.5, 0), (0, 200), (CARD_W - 60, 1040), pivot=(0.5, 0)),
                              image(None, color="#00000000"),
                              {"type": "ScrollRect", "content": "Items"},
                              bind("ListComponentBinding", "shop.items", prefab="UI/Items/shop_item",
                                   content="Card/Content/List/Items")], [
        node("Items", [rect((0.5, 1), (0, 0), (CARD_W - 80, 0), pivot=(0.5, 1)),
                       {"type": "VerticalLayoutGroup", "spacing": 13, "childAlignment": "center"}]),
    ])
    gift_icon = icon("Icon", "Sprites/Crates/gift_box", (0, 0.5), (30, 6), 110)
    gift = node("GiftButton", [rect((0.5, 0), (0, 40), (560, 140)), image("button_green", sliced="button"), button()], [
        gift_icon,
        bound_label("Label", "ui.popup.mysteryBox.purchaseTime", (0.5, 0.5), (60, 6), (380, 110), NUMBER,
                    best_fit=True)])
    countdown = node("GiftCountdown", [rect((0.5, 0), (0, 40), (560, 140)), image("button_grey", sliced="button")], [
        dict(gift_icon),
        bound_label("Label", "ui.popup.mysteryBox.purchaseTime", (0.5, 0.5), (60, 6), (380, 110), NUMBER,
                    best_fit=True)], active=False)
    # Below real level 5 the gift is locked: this cover takes the taps and shows the level it opens at,
    # in place of the texts of the two buttons under it.
    gift_texts = ["Card/Content/GiftButton/Label", "Card/Content/GiftCountdown/Label"]
    locked = node("GiftLocked", [rect((0.5, 0), (0, 40), (560, 140)), image("button_grey", sliced="button")], [
        icon("Lock", "icon_lock", (0, 0.5), (40, 6), 96),
        label("Label", "LEVEL 5", (0.5, 0.5), (60, 6), (380, 110), NUMBER, best_fit=True)], active=False)
    gift_lock = node("Gift", [rect(stretch=True), {"type": "StateBinding", "path": "mysteryBox.mysteryBoxLocked", "states": [
        {"id": "mysteryBoxLocked", "enabled": ["Card/Content/Gift/GiftLocked"], "disabled": gift_texts},
        {"id": "mysteryBoxUnlocked", "enabled": gift_texts, "disabled": ["Card/Content/Gift/GiftLocked"]}]}], [locked])
    content = [node("Tabs", [rect(stretch=True), {"type": "ToggleGroup"}], tabs), list_view, gift, countdown, gift_lock]
    # The shop lesson's hole over the first item's button names the same fit width
    # ("panelFitWidth" in Data/tutorial.json), so it shrinks with the card on a narrow screen.
    view = panel(view_id, "SHOP", content, card_h=1520)
    view["components"].append({
        "type": "ShopPanelView", "residentialTabButton": "Card/Content/Tabs/ResidentialTab",
        "servicesTabButton": "Card/Content/Tabs/ServicesTab", "commercialTabButton": "Card/Content/Tabs/CommercialTab",
        "closeButton": "Card/CloseButton", "mysteryBoxButton": "Card/Content/GiftButton",
        "mysteryBoxCountDownButton": "Card/Content/GiftCountdown", "shopItemRoot": "Card/Content/List/Items",
        "scrollViewContent": "Card/Content/List", "shopListComponentBinding": "Card/Content/List"})
    return view


def views() -> dict[str, dict]:
    v: dict[str, dict] = {}
    v["shop_panel_view"] = shop("shop_panel_view")
    v["shop_panel_view_Second"] = shop("shop_panel_view_Second")
    v["info_panel"] = panel("info_panel", None, [
        node("Picture", [rect((0.5, 0.5), (0, 170), (220, 220))], [
            icon("On", "icon_star", (0.5, 0.5), (0, 0), 220),
            dict(icon("Off", "icon_lock", (0.5, 0.5), (0, 0), 200), active=False),
        ]),
        body("Description", path="ui.popup.info.description", y=-110, h=260),
    ], card_h=860, title_path="ui.popup.info.title",
        actions=[bottom_action("OkButton", "green", "OK")])
    v["info_panel"]["children"][1]["children"][1]["children"][0]["components"].append(
        {"type": "StateBinding", "path": "ui.popup.info.title.img",
         "states": [{"id": "on", "enabled": ["Card/Content/Picture/On"], "disabled": ["Card/Content/Picture/Off"]},
                    {"id": "off", "enabled": ["Card/Content/Picture/Off"], "disabled": ["Card/Content/Picture/On"]}]})
    v["new_building_panel"] = panel("new_building_panel", None, [
        node("Picture", [rect((0.5, 0.5), (0, 90), (400, 400)),
                         image("Sprites/Shop/residential_0", raycast=False, preserveAspect=True),
                         bind("ImageBinding", "ui.popup.unlock.image")]),
        body("Caption", "A NEW BUILDING!", y=-200, h=90),
    ], card_h=960, title_path="ui.popup.unlock.title", actions=[bottom_action("OkButton", "green", "GREAT!")])
    # The plain and the video action of the first offer ("doubleOffline") and of the extra one
    # ("extraDoubleOffline"), shown by the offer state the payout publishes.
    acc_state = "ui.doubleOfflineRewardedButton.rewardedButton.state"
    v["accumulated_currency_panel"] = panel("accumulated_currency_panel", None, [
        body("Description", path="ui.popup.accumulated.description", y=150, h=130, size=NUMBER, kind="RichTextBinding"),
        body("Offer", path="ui.popup.accumulated.description.double", y=20, h=90, size=BODY),
        body("Double", path="ui.popup.accumulated.description.double.amount", y=-90, h=120, size=NUMBER,
             kind="RichTextBinding"),
    ], card_h=860, title_path="ui.popup.accumulated.title", actions=two_actions("COLLECT", "x2") + [
        dict(bottom_action("ExtraCloseButton", "green", "COLLECT", -220, size=(380, 150)), active=False),
        dict(bottom_action("ExtraVideoButton", "purple", "x4", 220, size=(380, 150), play=True), active=False),
    ])
    v["accumulated_currency_panel"]["components"].append(
        {"type": "StateBinding", "path": acc_state,
         "states": [{"id": "doubleOffline", "enabled": ["Card/CollectButton", "Card/VideoButton"],
                     "disabled": ["Card/ExtraCloseButton", "Card/ExtraVideoButton"]},
                    {"id": "extraDoubleOffline", "enabled": ["Card/ExtraCloseButton", "Card/ExtraVideoButton"],
                     "disabled": ["Card/CollectButton", "Card/VideoButton"]}]})
    v["doubled_panel"] = panel("doubled_panel", "DOUBLED!", [
        body("Description", path="ui.popup.accumulated.description.double", y=40, h=200, size=NUMBER),
    ], card_h=760, actions=[bottom_action("CollectButton", "green", "COLLECT")])
    v["double_gold_production_panel"] = panel("double_gold_production_panel", "DOUBLE GOLD", [
        body("Description", "Double the gold of every building for a while.", y=150, h=150),
        node("Bar", [rect((0.5, 0.5), (0, -10), (700, 76)), image("bar_back", sliced="bar", raycast=False)], [
            node("Fill", [rect((0, 0.5), (6, 0), (688, 60), pivot=(0, 0.5)),
                          image("bar_fill", sliced="bar", color="#FFC531", raycast=False, imageType="filled",
                                fillMethod="horizontal", fillAmount=0),
                          bind("ImageFillBinding", "ui.popup.doublegoldproduction.time.fill",
                               fillAnimationLength=0.3)]),
            bound_label("Time", "ui.popup.doublegoldproduction.time.text", (0.5, 0.5), (0, 2), (600, 70), 48),
        ]),
    ], card_h=860, actions=[bottom_action("VideoButton", "purple", "x2", size=(420, 150), play=True)])
    v["faster_crates_popup"] = panel("faster_crates_popup", "FASTER CRATES", [
        body("Description", "Get your crates faster for a while.", y=170, h=150),
        amount_row("Slow", "ui.fastercrates.slow", "crate_button", 20),
        amount_row("Fast", "ui.fastercrates.fast", "crate_button", -110),
    ], card_h=900, actions=[bottom_action("VideoButton", "purple", "FREE", size=(420, 150), play=True)])
    # While it spins only the spinner and the caption show; the result brings the picture, the
    # close button and the re-roll offer, with the lock over the offer at the best result.
    mystery = panel("mystery_panel", None, [
        node("Spinner", [rect((0.5, 0.5), (0, 150), (300, 300)),
                         image("Textures/Squishy_Box", raycast=False, preserveAspect=True),
                         ]),
        node("Picture", [rect((0.5, 0.5), (0, 150), (340, 340)),
                         image("Textures/Squishy_Box", raycast=False, preserveAspect=True),
                         bind("ImageBinding", "ui.popup.mystery_box.image_new")]),
        body("Name", path="ui.popup.mystery_box.name", y=-70, h=90, size=NUMBER),
        amount_row("Cost", "ui.popup.mystery_box.cost", "icon_diamond", -180),
        body("WatchAds", "Watch an ad to roll again", y=-290, h=70, size=BODY),
    ], card_h=1100, title_path="ui.popup.mystery_box.open.title", actions=two_actions("TAKE", "ROLL") + [
        dict(node("Lock", [rect((0.5, 0), (220, 60), (380, 150)), image("button_grey", sliced="button")],
                  [icon("Icon", "icon_lock", (0.5, 0.5), (0, 6), 100)]), active=False),
    ])
    for key, targets in (("ui.popup.mystery_box.spinning", ["Card/Content/Spinner"]),
                         ("ui.popup.mystery_box.result", ["Card/Content/Picture", "Card/Content/Cost",
                                                          "Card/CollectButton", "Card/VideoButton",
                                                          "Card/CloseButton"]),
                         ("ui.popup.mystery_box.lock", ["Card/Lock"]),
                         ("ui.popup.mystery_box.watch_ads", ["Card/Content/WatchAds"])):
        mystery["components"] += [toggle_target(key, t) for t in targets]
    v["mystery_panel"] = mystery
    v["diamond_panel"] = panel("diamond_panel", "DIAMONDS", [
        body("Description", path="ui.popup.diamond.description", y=110, h=200),
        amount_row("Diamonds", "player.curr_hard_currency", "icon_diamond", -90),
    ], card_h=820, actions=[bottom_action("OkButton", "green", "OK")])
    v["error_panel"] = panel("error_panel", "OOPS!", [
        body("Description", path="ui.popup.rewarded.error.text", y=30, h=240),
    ], card_h=700, actions=[bottom_action("OkButton", "green", "OK")])
    v["event_error_panel"] = panel("event_error_panel", "EVENT", [
        body("Description", "The event cannot be reached right now. Please try again later.", y=30, h=240),
    ], card_h=700, actions=[bottom_action("OkButton", "green", "OK")])
    v["event_panel"] = panel("event_panel", "EVENT", [
        node("Picture", [rect((0.5, 0.5), (0, 110), (240, 240))], [icon("Icon", "icon_star", (0.5, 0.5), (0, 0), 240)]),
        body("Description", "A new event is on! Merge to climb the ranks.", y=-120, h=160),
    ], card_h=820, actions=[bottom_action("OkButton", "green", "PLAY")])

    def setting_row(name, caption, y, on_path, invert_sprite=False):
        return node(name, [rect((0.5, 0.5), (0, y), (760, 140))], [
            node("Label", [rect((0, 0.5), (0, 0), (440, 100), pivot=(0, 0.5)),
                           text(caption, NUMBER, color=TEXT_BROWN, outline=False, align="middleLeft")]),
            node("Switch", [rect((1, 0.5), (0, 0), (240, 130), pivot=(1, 0.5)), image("button_grey", sliced="button"),
                            {"type": "Toggle", "graphic": "On", "offGraphic": "Off"}, bind("ToggleBinding", on_path)], [
                label("Off", "OFF", (0.5, 0.5), (0, 6), (220, 90), 48),
                node("On", [rect(stretch=True), image("button_green", sliced="button", raycast=False)], [
                    label("Label", "ON", (0.5, 0.5), (0, 6), (220, 90), 48)]),
            ]),
        ])
    v["settings_panel"] = panel("settings_panel", "SETTINGS", [
        setting_row("Sound", "Sound", 150, "game.sfx"),
        setting_row("Music", "Music", 0, "game.bg"),
        setting_row("Notifications", "Notifications", -150, "player.local_notifications"),
    ], card_h=900, actions=[bottom_action("DeleteDataButton", "red", "DELETE MY DATA", size=(600, 150))])
    v["warning_panel"] = panel("warning_panel", None, [
        body("Description", path="ui.popup.warning.description", y=40, h=260),
    ], card_h=800, title_path="ui.popup.warning.title", actions=[
        bottom_action("CancelButton", "grey", "CANCEL", -220, size=(380, 150)),
        bottom_action("AcceptButton", "red", "", 220, size=(380, 150), caption_path="ui.popup.warning.accept")])
    v["prestige_panel"] = panel("prestige_panel", "PRESTIGE", [
        node("Badge", [rect((0.5, 0.5), (0, 140), (220, 220)), image("badge_level", raycast=False)], [
            bound_label("Id", "ui.topbar.prestige.badgeId", (0.5, 0.5), (0, 4), (180, 120), 72)]),
        body("Description", path="ui.popup.prestige.badgeid.info", y=-110, h=220),
    ], card_h=940, actions=[bottom_action("PrestigeButton", "purple", "PRESTIGE", size=(440, 150))])
    for vid, caption in (("prestige_accept_panel", "START OVER"), ("prestige_info_panel", "OK")):
        v[vid] = panel(vid, "PRESTIGE", [
            body("Text", path="ui.popup.prestige.infotext_accept", y=130, h=200),
            body("Text2", path="ui.popup.prestige.infotext_accept_2", y=-90, h=200),
        ], card_h=900, actions=[bottom_action("AcceptButton", "green", caption, size=(440, 150))])
    transitions = node("transitions_panel", [
        rect(stretch=True),
        {"type": "UIView", "viewId": "transitions_panel", "transitionIn": {"type": "FadeIn"},
         "transitionOut": {"type": "FadeOut"}, "isClosable": False},
        {"type": "StateBinding", "path": "ui.area.transitions",
         "states": [{"id": "greenland", "enabled": ["Greenland"], "disabled": ["Sunsetland"]},
                    {"id": "sunsetland", "enabled": ["Sunsetland"], "disabled": ["Greenland"]}]},
    ], [
        node("Greenland", [rect(stretch=True), image(None, color="#8FD16AFF")], [
            icon("World", "icon_world_first", (0.5, 0.5), (0, 0), 480)]),
        node("Sunsetland", [rect(stretch=True), image(None, color="#F2C48DFF")], [
            icon("World", "icon_world_second", (0.5, 0.5), (0, 0), 480)], active=False),
    ])
    v["transitions_panel"] = transitions
    v.update(advert_views())
    return v


def advert_views() -> dict[str, dict]:
    """The desktop stand-in for an ad network: a rewarded "video" counting down, an interstitial the
    player may close after two seconds, and the exit prompt."""
    def full_screen(view_id, colour, caption, children, closable=True):
        screen = node("Screen", [rect(stretch=True), image(None, color=colour)])
        card = node("Card", [rect(stretch=True)], [
            label("Caption", caption, (0.5, 0.5), (0, 380), (900, 120), TITLE, best_fit=True)] + children + [
            round_button("CloseButton", "icon_close", (1, 1), (-MARGIN - 60, -MARGIN - 60), 130)])
        return node(view_id, [rect(stretch=True),
                              {"type": "UIView", "viewId": view_id, "transitionIn": {"type": "FadeIn"},
                               "transitionOut": {"type": "FadeOut"}, "isClosable": closable}], [screen, card])
    video = full_screen("ad_video_panel", "#1E1433F5", "REWARDED VIDEO", [
        icon("Play", "icon_play", (0.5, 0.5), (0, 120), 220),
        label("Countdown", "5", (0.5, 0.5), (0, -130), (400, 200), 160),
        label("Hint", "Your reward comes when the video ends.", (0.5, 0.5), (0, -300), (900, 100), BODY,
              best_fit=True, min_size=40),
    ])
    interstitial = full_screen("ad_interstitial_panel", "#14304AF5", "ADVERT", [
        icon("Picture", "icon_world_second", (0.5, 0.5), (0, 40), 360),
        label("Hint", "Thanks for playing Quenby City!", (0.5, 0.5), (0, -260), (900, 100), BODY, best_fit=True,
              min_size=40),
    ], closable=False)
    # It fades rather than scales: a canvas root is laid out as the screen, whatever its scale.
    exit_prompt = panel("exit_prompt_panel", "Quit Quenby City?", [
        body("Description", "Your city will be waiting for you.", y=40, h=160),
    ], card_h=700, actions=[bottom_action("NoButton", "grey", "NO", -220, size=(380, 150)),
                            bottom_action("YesButton", "red", "YES", 220, size=(380, 150))],
        transition=("FadeIn", "FadeOut"))
    for view in (video, interstitial, exit_prompt):
        above_lessons(view)
    return {"ad_video_panel": video, "ad_interstitial_panel": interstitial, "exit_prompt_panel": exit_prompt}


# The tutorial's overlay is a canvas of sort order 500 over every view, so a lesson can cut a hole
# over a panel's button (the shop's first item). A view that answers the device itself (the exit
# prompt of the back key, an advert) is a canvas above it, so it reads and takes taps mid-lesson.
ABOVE_LESSONS_ORDER = 600


def above_lessons(view):
    view["components"][1:1] = [{"type": "Canvas", "sortOrder": ABOVE_LESSONS_ORDER},
                               {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "match": 1}]


# ---- the scene ----------------------------------------------------------------------------------


def camera(name, tag, depth, **extra):
    c = {"type": "Camera", "size": 5, "depth": depth}
    c.update(extra)
    return {"name": name, "tag": tag, "position": [0, 0, -10], "components": [c]}


# The scene's widgets as the navigation controller names them, by path below the canvas.
NAVIGATION_FIELDS = {
    "shopButton": "bottom_panel_view/Bar/ShopButton",
    "prestigeButton": "bottom_panel_view/Bar/PrestigeButton",
    "changeMainWorldButton": "HUD/WorldFirstButton",
    "changeSunsetWorldButton": "HUD/WorldSecondButton",
    "soundButton": "HUD/SoundButton",
    "soundOnImage": SPRITES + "icon_sound_on",
    "soundOffImage": SPRITES + "icon_sound_off",
    "townSwitchBonusButton": "HUD/TownSwitchBonus/Button",
    "sunsetCrateTimerRewardedButton": "HUD/FasterCrates/Offer/Button",
    "dropIncreaseIndicator": "HUD/Boosters/DropIncrease",
    "dropIncreaseIndicator4X": "HUD/Boosters/DropIncrease4X",
    "mysteryBoxIndicator": "HUD/Boosters/MoreMystery",
    "mysteryBoxIndicator75": "HUD/Boosters/MoreMystery75",
    "betterCratesImage": "HUD/Boosters/MoreMystery/Picture",
    "betterSunsetCratesImage": "HUD/Boosters/MoreMystery75/Picture",
    "title": "new_building_panel/Card/Content/Caption",
    "backgroundMain": "BackgroundMain",
    "backgroundSunset": "BackgroundSunset",
}


def scene(view_ids) -> dict:
    canvas = {"name": "Canvas", "layer": "UI", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "match": 1},
        {"type": "RectTransform", "stretch": True},
        {"type": "ContextComponent", "context": CONTEXT},
        dict({"type": "QuenbyNavigationController"}, **NAVIGATION_FIELDS), {"type": "UIEventSystem"}],
        "children": [{"template": "UI/HUD"}, {"template": "UI/Views/bottom_panel_view"}] +
        [{"template": "UI/Views/" + v} for v in view_ids]}
    main_camera = camera("Main Camera", "MainCamera", 0, clearColor=[0.62, 0.83, 0.93, 1.0],
                         exceptLayers=["UI", "DragLayer"])
    # Each world's sky rides with the camera, far behind the grid; the navigation controller shows
    # the displayed world's.
    main_camera["children"] = [
        {"name": name, "position": [0, 0, 60], "active": name == "BackgroundMain",
         "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Backgrounds/" + world, "order": -1000,
                         "size": [40, 40]}]}
        for name, world in (("BackgroundMain", "greenland"), ("BackgroundSunset", "sunsetland"))]
    return {"objects": [
        main_camera,
        camera("Drag Camera", "DragCamera", 1, layers=["DragLayer"]),
        camera("UI Camera", "UICamera", 2, layers=["UI"]),
        {"name": "Terrain", "layer": "Terrain", "position": [0, 0, 50],
         "components": [{"type": "BoxCollider", "size": [1000, 1000]}]},
        canvas,
        {"name": "Main", "components": [{"type": "Main"}]},
    ]}


# ---- the loading scene --------------------------------------------------------------------------
# The title high up, the island with a few of the game's buildings in the middle, the spinner and
# the progress bar near the bottom. LoadingHandler loads the game scene behind it and lets it in
# once the bar is full (about 2 s at its FillSpeed of 0.5 a second).

LOADING_BUILDINGS = (  # sprite, centre from the screen's middle (canvas units, y up), width
    ("residential_9", (-200, -170), 230),
    ("commercial_5", (190, -150), 230),
    ("park_3", (0, -290), 220),
    ("office_4", (10, -40), 230),
)


def loading_scene() -> dict:
    art = [node("Background", [rect(stretch=True), image("Sprites/Loading/background", raycast=False)])]
    for sprite, (x, y), width in LOADING_BUILDINGS:
        art.append(node("Building_" + sprite, [rect((0.5, 0.5), (x, y), (width, width * 1.25), pivot=(0.5, 0)),
                                               image("Sprites/Buildings/" + sprite, raycast=False,
                                                     preserveAspect=True)]))
    # Across the screen inside the margins: a narrow (tall) phone is under 1000 units wide.
    title = node("Title", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                            "position": [0, -300], "size": [-2 * MARGIN, 220]},
                           text("QUENBY CITY", 150, align="middleCenter", best_fit=True, min_size=100)])
    spinner = node("Spinner", [rect((0.5, 0), (0, 110), (130, 130)),
                               image("Sprites/Loading/spinner", raycast=False, preserveAspect=True),
                               {"type": "LoadingIndicator", "speed": 200}])
    bar = node("Bar", [rect((0.5, 0), (0, 380), (760, 70)),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fill": "Fill"}], [
        node("Back", [rect(stretch=True), image("bar_back", sliced="bar", raycast=False)]),
        node("Fill", [rect(stretch=True), image("bar_fill", sliced="bar", raycast=False)]),
    ])
    caption = label("Caption", "LOADING...", (0.5, 0), (0, 260), (760, 90), BODY)
    canvas = {"name": "Canvas", "layer": "UI", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "match": 1},
        {"type": "RectTransform", "stretch": True},
        {"type": "LoadingHandler", "slider": "Bar", "FillSpeed": 0.5}],
        "children": art + [title, spinner, bar, caption]}
    return {"objects": [camera("Main Camera", "MainCamera", 0, clearColor=[0.29, 0.64, 0.91, 1.0]), canvas]}


def clean(value):
    """Drops the None members helpers leave behind."""
    if isinstance(value, dict):
        return {k: clean(v) for k, v in value.items() if v is not None}
    if isinstance(value, list):
        return [clean(v) for v in value]
    return value


def sky(top, middle, bottom, extras="") -> str:
    """A tall vertical gradient, the picture behind a world's grid."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="400" viewBox="0 0 300 400">'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="300" height="400" fill="url(#g)"/>%s</svg>\n' % (top, middle, bottom, extras))


def backgrounds(out: Output):
    clouds = "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#FFFFFF" opacity="0.35"/>' % c
                     for c in ((60, 60, 40, 12), (220, 110, 50, 14), (120, 330, 60, 14), (250, 300, 36, 10)))
    out.files["Sprites/Backgrounds/greenland.svg"] = sky("#8FCDEB", "#B9E2EE", "#D7F0D2", clouds)
    sun = ('<circle cx="220" cy="90" r="36" fill="#FFE3A3" opacity="0.8"/>'
           + "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#FFD6E8" opacity="0.25"/>' % c
                     for c in ((70, 150, 55, 12), (200, 250, 60, 12), (100, 340, 45, 10))))
    out.files["Sprites/Backgrounds/sunsetland.svg"] = sky("#6E4A9A", "#E58A6A", "#F9CF8E", sun)


def build() -> Output:
    out = Output()
    backgrounds(out)
    all_views = views()
    out.json("Scenes/Game", clean(scene(list(all_views))))
    out.json("Scenes/Loading", clean(loading_scene()))
    out.json("UI/HUD", clean(hud()))
    out.json("UI/Views/bottom_panel_view", clean(bottom_panel()))
    out.json("UI/Items/shop_item", clean(shop_item()))
    for view_id, document in all_views.items():
        out.json("UI/Views/" + view_id, clean(document))
    return out


def main(argv=None) -> int:
    return write_or_check(build(), generator_arguments(__doc__.splitlines()[0]).parse_args(argv))


if __name__ == "__main__":
    sys.exit(main())
