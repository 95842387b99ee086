#!/usr/bin/env python3
"""Writes the game's pictures (SVG) and scene templates (JSON) under resources/.

Deterministic: the same script always writes the same bytes, so a re-run after an edit shows in
`git diff` exactly what changed. Standard library only. Run from anywhere:

    python3 tools/art/generate_art.py            # writes everything
    python3 tools/art/generate_art.py --check    # writes nothing, exits 1 if a file would change
    python3 tools/art/generate_art.py --out /tmp/res --tile-style diamond   # try a knob elsewhere

Units: pictures are drawn at 100 pixels per world unit and a grid cell is 1.25 units (125 px).
Every building picture is BUILDING_WIDTH px wide. A building's footprint centre is the middle of
its scene picture (Sprites/Buildings: the bottom is padded with empty space), so the picture's
pivot stands on the cell centre; the shop and discovery pictures are the same drawing unpadded,
the footprint centre FOOTPRINT_LIFT px above the bottom edge.

Template layout (what the game code looks for):
  Buildings  root "<id>" on layer "Buildings": BoxCollider over the drawn picture, Animator with
             "idle", "Spawn" and "CoinPop"; child "Sprite" (the picture, the first sprite found,
             at the root's position) and child "ice" (the frozen overlay, disabled). The top
             first-world house leads with "MaxLevel" (a disabled halo) holding "Sprite"; the top
             second-world house has "MaxLevel" as the first child of "Sprite".
  Crates     root on layer "Crate": BoxCollider, Animator with "Shake", child "Sprite".
  Tiles      root with GridCellController naming its children "Unlocked", "Locked", "Lock" (the
             padlock, shown only on the next area), "Highlight", "MergeHighlight", "PartyHighlight"
             (sprites) and "PartyStars" (ParticleEffect).
  Effects    Prefabs/Effects/<pool id>, one pool each in PoolingSystem.json. One-shot effects carry
             AutoDisable; "mergeFX" and "xpFX" an FxTextSetter naming child "Text"; the floating
             numbers a FloatingSceneObject naming "label", "coinObj", "DoubleCoinObj", "bucksObj"
             and "partyNoteObj". "PartyAnim" hides only when the party ends.

Picture rules the renderer imposes: no <text> (it is ignored), gradient coordinates written as
percentages (bare fractions come out as a single colour), flat polygons and few gradients.
"""

from __future__ import annotations

import argparse
import json
import math
import os
import re
import sys
from dataclasses import dataclass, field

# ---- knobs --------------------------------------------------------------------------------------

PIXELS_PER_UNIT = 100.0
CELL_PX = 125                 # one grid cell (cellSpacingFactor 1.25)
TILE_STYLE = "slab"           # "slab": square cell-filling plot; "diamond": 125 x 63 rhombus
SLAB_SIDE_PX = 14             # visible soil edge under a slab tile (hidden by the row in front)
TILE_BLEED_PX = 1             # slab tiles overlap their neighbours by this much
BUILDING_WIDTH = 120          # every building picture
FOOTPRINT_LIFT = 31           # footprint centre above the picture's bottom edge
MIN_BUILDING_HEIGHT = 80
MAX_BUILDING_HEIGHT = 260
OUTLINE = "#2f2838"           # silhouette stroke colour
OUTLINE_OPACITY = 0.35
MAX_LEVEL_ORDER = 33          # static drawing order of the top house's picture (see template notes)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")

# ---- colours ------------------------------------------------------------------------------------


def _rgb(hex_colour: str) -> tuple[int, int, int]:
    h = hex_colour.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(rgb) -> str:
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a: str, b: str, t: float) -> str:
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def shade(c: str, factor: float) -> str:
    """Darker below 1, towards white above 1."""
    if factor <= 1.0:
        return _hex([v * factor for v in _rgb(c)])
    return mix(c, "#ffffff", factor - 1.0)


# Light comes from the upper left: left faces lit, right faces shaded, tops lightest.
def lit(c: str) -> str:
    return c


def shaded(c: str) -> str:
    return shade(c, 0.76)


def top(c: str) -> str:
    return shade(c, 1.16)


GOLD = "#f2c14e"
GOLD_DARK = "#c8922a"
WHITE = "#fbf8f1"


@dataclass(frozen=True)
class Palette:
    name: str
    grass: str
    grass_edge: str
    soil: str
    locked: str
    walls: tuple[str, ...]
    roofs: tuple[str, ...]
    trim: str
    glass: str
    glass_dark: str
    window: str
    window_dark: str
    wood: str
    stone: str
    accent: tuple[str, ...]
    foliage: tuple[str, ...]
    water: str
    plot: str            # park ground
    awning: tuple[str, ...]
    sky_glow: str        # halo and sparkle tint


GREEN = Palette(
    name="greenland",
    grass="#8fd16a", grass_edge="#74b954", soil="#a0704a", locked="#6b8f62",
    walls=("#f4ead2", "#e7d3b0", "#d98a5c", "#f7f1e3", "#cfe3d0"),
    roofs=("#d9534a", "#2f9e9a", "#c4463f", "#3aa7a0"),
    trim="#ffffff", glass="#7fc3e8", glass_dark="#3f86c4",
    window="#bfe6f5", window_dark="#7fb3cf",
    wood="#b57f4d", stone="#e6e0d2",
    accent=("#e0574d", "#2f9e9a", "#f2c14e", "#5b8fd9"),
    foliage=("#4fae4b", "#6cc45a", "#3f9a45"),
    water="#6cc6e8", plot="#86c95f",
    awning=("#e0574d", "#2f9e9a", "#f0a33c", "#5b8fd9"),
    sky_glow="#fff4c2",
)

SUNSET = Palette(
    name="sunsetland",
    grass="#f2c48d", grass_edge="#e2a56c", soil="#b0664b", locked="#a98584",
    walls=("#f8cfae", "#f29a7b", "#d3b0e0", "#fbe3c8", "#e9a3b8"),
    roofs=("#7d4e9e", "#d1477a", "#4f5d8f", "#a1509a"),
    trim="#fff2e4", glass="#9da3e0", glass_dark="#5a5f9e",
    window="#ffd98a", window_dark="#e0a85c",
    wood="#b97a55", stone="#f1dcc8",
    accent=("#d1477a", "#7d4e9e", "#f6a04d", "#4f5d8f"),
    foliage=("#5f9e58", "#7fb35c", "#4d8a55"),
    water="#7fa7dd", plot="#eec08a",
    awning=("#d1477a", "#7d4e9e", "#f6a04d", "#4f5d8f"),
    sky_glow="#ffd6e8",
)

# ---- SVG writer ---------------------------------------------------------------------------------


def _n(v: float) -> str:
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def _pts(points) -> str:
    return " ".join("%s,%s" % (_n(x), _n(y)) for x, y in points)


class Svg:
    """A picture being drawn. Coordinates are pixels, y down; `ox`, `oy` shift every shape, so
    the drawing functions work around a local origin (the building's footprint centre)."""

    def __init__(self, width: int, height: int, ox: float = 0.0, oy: float = 0.0):
        self.width, self.height = width, height
        self.view = (width, height)   # drawing coordinates; width and height may scale it
        self.ox, self.oy = ox, oy
        self.defs: list[str] = []
        self.body: list[str] = []
        self._gradients = 0
        self.min_y = 0.0   # topmost local y drawn so far (sizes the picture, see sized_picture)
        self.visible_height = height   # drawn part of a padded picture, from its bottom edge up

    # -- style
    @staticmethod
    def _style(fill, stroke, stroke_width, opacity, extra="") -> str:
        s = ' fill="%s"' % (fill or "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, _n(stroke_width))
            if stroke == OUTLINE:
                s += ' stroke-opacity="%s"' % OUTLINE_OPACITY
        if opacity is not None and opacity < 1.0:
            s += ' opacity="%s"' % ("%.2f" % opacity).rstrip("0").rstrip(".")
        return s + extra

    def _reach(self, y: float):
        self.min_y = min(self.min_y, y)

    def _p(self, points):
        for _, y in points:
            self._reach(y)
        return [(x + self.ox, y + self.oy) for x, y in points]

    # -- gradients (percentages, see the module note)
    def gradient(self, stops, vertical=True, x1=None, y1=None, x2=None, y2=None) -> str:
        self._gradients += 1
        gid = "g%d" % self._gradients
        if x1 is None:
            x1, y1, x2, y2 = (0, 0, 0, 100) if vertical else (0, 0, 100, 0)
        stop_text = "".join(
            '<stop offset="%d%%" stop-color="%s"%s/>'
            % (off, col, "" if op is None else ' stop-opacity="%s"' % _n(op))
            for off, col, op in [(s + (None,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%d%%" y1="%d%%" x2="%d%%" y2="%d%%">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, stop_text))
        return "url(#%s)" % gid

    # -- shapes
    def poly(self, points, fill, stroke=None, stroke_width=1.0, opacity=None):
        self.body.append('<polygon points="%s"%s/>' % (_pts(self._p(points)),
                                                        self._style(fill, stroke, stroke_width, opacity)))

    def line(self, points, stroke, width=1.0, opacity=None, cap="round"):
        self.body.append('<polyline points="%s"%s stroke-linecap="%s"/>'
                         % (_pts(self._p(points)), self._style(None, stroke, width, opacity), cap))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, stroke_width=1.0, opacity=None):
        self._reach(cy - ry)
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                         % (_n(cx + self.ox), _n(cy + self.oy), _n(rx), _n(ry),
                            self._style(fill, stroke, stroke_width, opacity)))

    def circle(self, cx, cy, r, fill, stroke=None, stroke_width=1.0, opacity=None):
        self.ellipse(cx, cy, r, r, fill, stroke, stroke_width, opacity)

    def rect(self, x, y, w, h, fill, rx=0.0, stroke=None, stroke_width=1.0, opacity=None):
        self._reach(y)
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
                         % (_n(x + self.ox), _n(y + self.oy), _n(w), _n(h),
                            ' rx="%s"' % _n(rx) if rx else "",
                            self._style(fill, stroke, stroke_width, opacity)))

    def path(self, d_commands, fill, stroke=None, stroke_width=1.0, opacity=None, cap=None):
        """`d_commands`: list of (letter, numbers...) in local coordinates; absolute commands only.
        Arc ('A') numbers are rx, ry, rotation, large, sweep, x, y."""
        parts = []
        for cmd in d_commands:
            letter, nums = cmd[0], list(cmd[1:])
            if letter == "A":
                self._reach(nums[6] - nums[1])
                nums[5] += self.ox
                nums[6] += self.oy
            elif letter != "Z":
                for i in range(1, len(nums), 2):
                    self._reach(nums[i])
                nums = [v + (self.ox if i % 2 == 0 else self.oy) for i, v in enumerate(nums)]
            parts.append(letter + " ".join(_n(v) for v in nums))
        extra = ' stroke-linecap="%s"' % cap if cap else ""
        self.body.append('<path d="%s"%s/>' % (" ".join(parts), self._style(fill, stroke, stroke_width, opacity, extra)))

    def text(self) -> str:
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (self.width, self.height, self.view[0], self.view[1], defs, "".join(self.body)))


# ---- isometric drawing --------------------------------------------------------------------------
# World axes of a picture: x runs to the screen's lower right, y to its lower left, z up. One unit
# of x or y moves (±1, +0.5) on screen, so a square footprint of half-extent e draws as a 2:1
# diamond 4e wide and 2e tall.


def iso(x: float, y: float, z: float) -> tuple[float, float]:
    return (x - y, (x + y) * 0.5 - z)


def _visible(normal) -> bool:
    # The view looks down the (-1, -1, -1) direction.
    return normal[0] + normal[1] + normal[2] > 1e-6


@dataclass
class Box:
    x0: float
    y0: float
    x1: float
    y1: float
    z0: float
    z1: float


def draw_box(s: Svg, b: Box, colour: str, *, top_colour=None, right_colour=None, gradient=True,
             outline=True, top_face=True):
    """A lit box: left face (y = y1) in `colour`, right face (x = x1) shaded, top lightest."""
    left = [iso(b.x0, b.y1, b.z0), iso(b.x1, b.y1, b.z0), iso(b.x1, b.y1, b.z1), iso(b.x0, b.y1, b.z1)]
    right = [iso(b.x1, b.y1, b.z0), iso(b.x1, b.y0, b.z0), iso(b.x1, b.y0, b.z1), iso(b.x1, b.y1, b.z1)]
    topf = [iso(b.x0, b.y0, b.z1), iso(b.x1, b.y0, b.z1), iso(b.x1, b.y1, b.z1), iso(b.x0, b.y1, b.z1)]
    stroke = OUTLINE if outline else None
    rc = right_colour or shaded(colour)
    if gradient and b.z1 - b.z0 > 24:
        s.poly(left, s.gradient([(0, shade(colour, 1.08)), (100, shade(colour, 0.94))]), stroke)
        s.poly(right, s.gradient([(0, rc), (100, shade(rc, 0.9))]), stroke)
    else:
        s.poly(left, colour, stroke)
        s.poly(right, rc, stroke)
    if top_face:
        s.poly(topf, top_colour or top(colour), stroke)


def face_left(b: Box, xa, xb, za, zb, inset=0.4):
    """A rectangle on the left face of `b` (x from xa to xb, z from za to zb)."""
    y = b.y1 + inset
    return [iso(xa, y, za), iso(xb, y, za), iso(xb, y, zb), iso(xa, y, zb)]


def face_right(b: Box, ya, yb, za, zb, inset=0.4):
    """A rectangle on the right face of `b`; ya > yb runs left to right on screen."""
    x = b.x1 + inset
    return [iso(x, ya, za), iso(x, yb, za), iso(x, yb, zb), iso(x, ya, zb)]


def window_grid(s: Svg, b: Box, floors: int, z_base: float, floor_h: float, cols_left: int, cols_right: int,
                lit_colour: str, dark_colour: str, frame: str | None = None, margin=3.0, fill_ratio=0.55,
                height_ratio=0.55, skip_first_left: int = 0):
    """Windows on both visible faces, one row per floor."""
    wx = (b.x1 - b.x0 - 2 * margin) / max(cols_left, 1)
    wy = (b.y1 - b.y0 - 2 * margin) / max(cols_right, 1)
    for f in range(floors):
        za = z_base + f * floor_h + floor_h * (1 - height_ratio) * 0.6
        zb = za + floor_h * height_ratio
        for c in range(cols_left):
            if f == 0 and c < skip_first_left:
                continue
            xa = b.x0 + margin + c * wx + wx * (1 - fill_ratio) / 2
            s.poly(face_left(b, xa, xa + wx * fill_ratio, za, zb), lit_colour, frame, 0.8)
        for c in range(cols_right):
            ya = b.y1 - margin - c * wy - wy * (1 - fill_ratio) / 2
            s.poly(face_right(b, ya, ya - wy * fill_ratio, za, zb), dark_colour, frame, 0.8)


def gable_roof(s: Svg, b: Box, rise: float, colour: str, overhang=2.0, wall=None):
    """Ridge along x (parallel to the left face): the front slope faces the light."""
    x0, x1 = b.x0 - overhang, b.x1 + overhang
    y0, y1 = b.y0 - overhang, b.y1 + overhang
    yc = (b.y0 + b.y1) / 2
    z = b.z1
    ridge_a, ridge_b = iso(x0, yc, z + rise), iso(x1, yc, z + rise)
    back = [iso(x0, y0, z), iso(x1, y0, z), ridge_b, ridge_a]
    if _visible((0, -rise, yc - y0)):
        s.poly(back, shade(colour, 0.9), OUTLINE)
    gable = [iso(b.x1, b.y0, z), iso(b.x1, b.y1, z), iso(b.x1, yc, z + rise * (b.y1 - yc) / (y1 - yc))]
    s.poly(gable, shaded(wall or colour), OUTLINE)
    front = [iso(x0, y1, z), iso(x1, y1, z), ridge_b, ridge_a]
    s.poly(front, s.gradient([(0, shade(colour, 1.12)), (100, colour)]), OUTLINE)
    s.poly([iso(x1, y1, z), iso(x1, y0, z), ridge_b], shade(colour, 0.72), OUTLINE)


def cross_gables(s: Svg, b: Box, count: int, rise: float, colour: str, wall: str):
    """`count` gables side by side along x, ridges along y: a row of house fronts facing left."""
    step = (b.x1 - b.x0) / count
    for i in range(count):
        xa, xb = b.x0 + i * step, b.x0 + (i + 1) * step
        xc = (xa + xb) / 2
        z = b.z1
        a_back, a_front = iso(xc, b.y0 - 1.5, z + rise), iso(xc, b.y1 + 1.5, z + rise)
        s.poly([iso(xa, b.y1, z), iso(xb, b.y1, z), a_front], top(wall), OUTLINE)          # gable end
        s.poly([iso(xb, b.y1 + 1.5, z), iso(xb, b.y0 - 1.5, z), a_back, a_front], shade(colour, 0.78), OUTLINE)
        if i == 0:
            s.poly([iso(xa, b.y1 + 1.5, z), iso(xa, b.y0 - 1.5, z), a_back, a_front], colour, OUTLINE)


def hip_roof(s: Svg, b: Box, rise: float, colour: str, overhang=2.0, apex_colour=None):
    """Four slopes meeting at a point; the two back slopes show when the roof is shallow."""
    x0, x1, y0, y1 = b.x0 - overhang, b.x1 + overhang, b.y0 - overhang, b.y1 + overhang
    z = b.z1
    xc, yc = (x0 + x1) / 2, (y0 + y1) / 2
    apex = iso(xc, yc, z + rise)
    # Back slopes first (facing up-left: the lightest; facing up-right), then the front ones.
    if _visible((-rise, 0, xc - x0)):
        s.poly([iso(x0, y0, z), iso(x0, y1, z), apex], shade(colour, 1.22), OUTLINE)
    if _visible((0, -rise, yc - y0)):
        s.poly([iso(x0, y0, z), iso(x1, y0, z), apex], shade(colour, 0.92), OUTLINE)
    s.poly([iso(x0, y1, z), iso(x1, y1, z), apex], s.gradient([(0, shade(colour, 1.12)), (100, colour)]), OUTLINE)
    s.poly([iso(x1, y1, z), iso(x1, y0, z), apex], shade(colour, 0.74), OUTLINE)
    if apex_colour:
        ax, ay = apex
        s.circle(ax, ay, 2.2, apex_colour, OUTLINE, 0.8)


def flat_roof(s: Svg, b: Box, colour: str, parapet=3.0, inner=None):
    """A parapet rim round a recessed roof."""
    m = 2.5
    inner_box = Box(b.x0 + m, b.y0 + m, b.x1 - m, b.y1 - m, b.z1, b.z1)
    s.poly([iso(inner_box.x0, inner_box.y0, b.z1), iso(inner_box.x1, inner_box.y0, b.z1),
            iso(inner_box.x1, inner_box.y1, b.z1), iso(inner_box.x0, inner_box.y1, b.z1)],
           inner or shade(colour, 0.86), None)
    if parapet > 0:
        # Inner walls of the parapet seen from above: the back rims.
        s.poly([iso(inner_box.x0, inner_box.y0, b.z1), iso(inner_box.x1, inner_box.y0, b.z1),
                iso(inner_box.x1, inner_box.y0, b.z1 - parapet), iso(inner_box.x0, inner_box.y0, b.z1 - parapet)],
               shade(colour, 0.8), None)
        s.poly([iso(inner_box.x0, inner_box.y0, b.z1), iso(inner_box.x0, inner_box.y1, b.z1),
                iso(inner_box.x0, inner_box.y1, b.z1 - parapet), iso(inner_box.x0, inner_box.y0, b.z1 - parapet)],
               shade(colour, 0.7), None)


def cylinder(s: Svg, cx: float, cy: float, z0: float, z1: float, r: float, colour: str, top_colour=None,
             outline=True):
    """An upright cylinder of radius r (world units) standing at (cx, cy)."""
    px, py = iso(cx, cy, 0)
    rx, ry = r * math.sqrt(2), r * math.sqrt(2) / 2
    yb, yt = py - z0, py - z1
    stroke = OUTLINE if outline else None
    s.path([("M", px - rx, yt), ("L", px - rx, yb), ("A", rx, ry, 0, 0, 0, px + rx, yb), ("L", px + rx, yt), ("Z",)],
           s.gradient([(0, shade(colour, 1.1)), (45, colour), (100, shade(colour, 0.68))], vertical=False), stroke)
    s.ellipse(px, yt, rx, ry, top_colour or top(colour), stroke)


def ground_shadow(s: Svg, e: float, opacity=0.18):
    s.poly([iso(-e - 3, -e - 3, 0), iso(e + 3, -e - 3, 0), iso(e + 3, e + 3, 0), iso(-e - 3, e + 3, 0)],
           "#1d2a1a", None, opacity=opacity)


def round_tree(s: Svg, x: float, y: float, size: float, pal: Palette, variant: int = 0):
    px, py = iso(x, y, 0)
    s.ellipse(px + 1, py, size * 0.8, size * 0.35, "#1d2a1a", opacity=0.2)
    s.rect(px - 1.3, py - size * 0.9, 2.6, size * 0.9, "#8a5a36")
    leaf = pal.foliage[variant % len(pal.foliage)]
    s.circle(px, py - size * 1.35, size, leaf, OUTLINE, 0.8)
    s.circle(px - size * 0.3, py - size * 1.6, size * 0.55, shade(leaf, 1.2))
    s.circle(px + size * 0.35, py - size * 1.1, size * 0.5, shade(leaf, 0.85))


def palm_tree(s: Svg, x: float, y: float, size: float, pal: Palette, variant: int = 0):
    px, py = iso(x, y, 0)
    s.ellipse(px + 1, py, size * 0.8, size * 0.3, "#3a1d2a", opacity=0.2)
    lean = 3 if variant % 2 == 0 else -3
    tx, ty = px + lean, py - size * 2.0
    s.path([("M", px - 1.4, py), ("Q", px + lean * 0.2, py - size, tx - 1, ty), ("L", tx + 1, ty),
            ("Q", px + lean * 0.2 + 2.8, py - size, px + 1.4, py), ("Z",)], "#a0704a", OUTLINE, 0.6)
    leaf = pal.foliage[variant % len(pal.foliage)]
    for i, ang in enumerate((-160, -115, -65, -20, 20, 160)):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * size * 1.2, ty + math.sin(a) * size * 0.75 + size * 0.35
        mx, my = tx + math.cos(a) * size * 0.6, ty + math.sin(a) * size * 0.5 - 2
        s.path([("M", tx, ty), ("Q", mx, my - 2, ex, ey), ("Q", mx, my + 2, tx, ty), ("Z",)],
               shade(leaf, 1.15 if i < 3 else 0.9), OUTLINE, 0.5)
    s.circle(tx, ty, 1.8, "#8a5a36")


# ---- files --------------------------------------------------------------------------------------


class Output:
    """Collects every file first, then writes (or checks) them in one go."""

    def __init__(self):
        self.files: dict[str, str] = {}

    def svg(self, resource_path: str, picture: Svg):
        self.files[resource_path + ".svg"] = picture.text()

    def json(self, resource_path: str, document):
        self.files[resource_path + ".json"] = _json_text(document) + "\n"

    def write(self, check: bool, root: str = RESOURCES) -> int:
        changed = 0
        for rel in sorted(self.files):
            full = os.path.join(root, rel)
            text = self.files[rel]
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except FileNotFoundError:
                pass
            changed += 1
            if check:
                print("would change:", rel)
                continue
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        return changed


def _json_text(value, indent: int = 0) -> str:
    """Two-space JSON with lists of plain values kept on one line ([0, 0.5, 0])."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        if all(not isinstance(v, (dict, list)) for v in value.values()):
            flat = "{" + ", ".join('%s: %s' % (json.dumps(k), json.dumps(v, ensure_ascii=False))
                                   for k, v in value.items()) + "}"
            if len(flat) + len(inner) <= 100:
                return flat
        items = ['%s%s: %s' % (inner, json.dumps(k), _json_text(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(inner + _json_text(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def units(px: float) -> float:
    return round(px / PIXELS_PER_UNIT, 4)


# ---- tiles --------------------------------------------------------------------------------------
# The grid lays tiles out on a square lattice (1.25 units both ways) and draws rows further up
# behind rows further down. A slab tile therefore fills its cell and shows a soil edge at the
# bottom, which only the front row leaves visible.


def _tile_face(pal: Palette, locked: bool) -> tuple[str, str]:
    base = pal.locked if locked else pal.grass
    return base, (shade(pal.locked, 0.85) if locked else pal.grass_edge)


def _tile_frame(pal: Palette, locked: bool) -> tuple[Svg, float, float, float, bool]:
    """The tile's canvas, and where a padlock over its face goes: centre, scale, and whether the
    face itself is to be drawn (the padlock picture shares the canvas but draws no ground)."""
    c = CELL_PX
    if TILE_STYLE == "diamond":
        h = c // 2 + 1
        return Svg(c, h), c / 2, h / 2, 0.55, True
    # One pixel of bleed on every side: neighbouring tiles overlap a little, so rounding on
    # screen never opens a seam between them.
    side, m = SLAB_SIDE_PX, TILE_BLEED_PX
    return Svg(c + 2 * m, c + side + 2 * m, m, m), c / 2, (c - 1) / 2, 1.0, False


def tile_picture(pal: Palette, locked: bool) -> Svg:
    """The ground of a cell. A locked cell is plain muted ground: the padlock is a picture of its
    own (lock_picture), shown only on the cells the next level opens."""
    base, edge = _tile_face(pal, locked)
    c = CELL_PX
    s, _, _, _, diamond = _tile_frame(pal, locked)
    if diamond:
        h = c // 2 + 1
        s.poly([(c / 2, 0.5), (c - 0.5, h / 2), (c / 2, h - 0.5), (0.5, h / 2)],
               s.gradient([(0, shade(base, 1.1)), (100, shade(base, 0.95))], x1=0, y1=0, x2=100, y2=100), edge, 1.5)
        return s
    side, m = SLAB_SIDE_PX, TILE_BLEED_PX
    s.rect(-m, c - 6, c + 2 * m, side + 6 + m, s.gradient([(0, pal.soil), (100, shade(pal.soil, 0.78))]))
    s.rect(-m, c - 2, c + 2 * m, 2, shade(pal.soil, 0.7))
    s.rect(-m, -m, c + 2 * m, c - 1 + m, s.gradient([(0, shade(base, 1.08)), (100, shade(base, 0.96))],
                                                  x1=0, y1=0, x2=100, y2=100))
    # Lit upper-left rim, shaded lower-right rim: the plot reads as a slightly raised slab.
    s.poly([(0, 0), (c, 0), (c - 3, 3), (3, 3), (3, c - 4), (0, c - 1)], shade(base, 1.18))
    s.poly([(c, 0), (c, c - 1), (0, c - 1), (3, c - 4), (c - 3, c - 4), (c - 3, 3)], shade(base, 0.88))
    if not locked:
        # A few tufts so the plots are not flat colour.
        for tx, ty in ((28, 34), (84, 22), (96, 78), (40, 92), (62, 58)):
            s.path([("M", tx - 3, ty + 2), ("L", tx - 1, ty - 3), ("L", tx, ty + 1), ("L", tx + 2, ty - 4),
                    ("L", tx + 3, ty + 2)], None, shade(base, 0.8), 1.2, cap="round")
    return s


def lock_picture(pal: Palette) -> Svg:
    """The padlock over a locked cell's face, on the tile's own canvas so it sits where the tile does;
    a soft round shadow under it keeps it readable on either world's ground."""
    s, cx, cy, scale, _ = _tile_frame(pal, True)
    s.circle(cx, cy + 1 * scale, 27 * scale, "#000000", opacity=0.16)
    _padlock(s, cx, cy, scale * 1.6, pal)
    return s


def _padlock(s: Svg, cx: float, cy: float, scale: float, pal: Palette):
    w, h = 22 * scale, 17 * scale
    s.path([("M", cx - 7 * scale, cy - 2 * scale), ("L", cx - 7 * scale, cy - 9 * scale),
            ("A", 7 * scale, 7 * scale, 0, 0, 1, cx + 7 * scale, cy - 9 * scale),
            ("L", cx + 7 * scale, cy - 2 * scale)], None, "#6f747c", 3.6 * scale, cap="round")
    s.rect(cx - w / 2, cy - 3 * scale, w, h, s.gradient([(0, "#d7dbe0"), (100, "#9aa1aa")]), 3 * scale, OUTLINE)
    s.circle(cx, cy + 4 * scale, 2.4 * scale, "#4b5058")
    s.rect(cx - 1 * scale, cy + 4 * scale, 2 * scale, 5 * scale, "#4b5058")


def outline_picture(colour: str, width: float, glow: bool) -> Svg:
    """A cell-sized frame: the drag target (soft white), merge partner (gold), party house (pink)."""
    c = CELL_PX
    if TILE_STYLE == "diamond":
        h = c // 2 + 1
        s = Svg(c, h)
        pts = [(c / 2, width), (c - width * 2, h / 2), (c / 2, h - width), (width * 2, h / 2)]
        if glow:
            s.poly(pts, colour, None, opacity=0.22)
        s.poly(pts, None, colour, width)
        return s
    s = Svg(c, c)
    inset = width / 2 + 2
    if glow:
        s.rect(inset, inset, c - 2 * inset, c - 2 * inset, colour, 10, opacity=0.18)
    s.rect(inset, inset, c - 2 * inset, c - 2 * inset, None, 10, colour, width)
    s.rect(inset + width, inset + width, c - 2 * (inset + width), c - 2 * (inset + width), None, 7, colour, 1.2,
           opacity=0.5)
    return s


def star_picture(colour: str, size: int = 24) -> Svg:
    s = Svg(size, size)
    c = size / 2
    pts = []
    for i in range(10):
        r = c - 1 if i % 2 == 0 else c * 0.42
        a = math.radians(-90 + i * 36)
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
    s.poly(pts, colour, shade(colour, 0.75), 1)
    s.circle(c - 1.5, c - 2, c * 0.2, "#ffffff", opacity=0.7)
    return s


def tile_template(name: str, pal: Palette, world: str) -> dict:
    lift = 0.0
    if TILE_STYLE == "slab":
        # The picture is taller than the cell by its soil edge; the plot's face is centred on the cell.
        lift = -units(SLAB_SIDE_PX / 2 + 0.5)
    sprite_dir = "Sprites/Grid/" + world

    def sprite_child(child_name, sprite, enabled, position=(0, 0, 0)):
        return {"name": child_name, "position": list(position),
                "components": [{"type": "SpriteRenderer", "sprite": sprite, "order": 0, "enabled": enabled}]}

    return {
        "name": name, "layer": "Default", "position": [0, 0, 0],
        "components": [{"type": "GridCellController", "highlight": "Highlight", "locked": "Locked",
                        "unlocked": "Unlocked", "lock": "Lock", "mergeHighlight": "MergeHighlight",
                        "partyHighlight": "PartyHighlight", "partyStars": "PartyStars"}],
        "children": [
            sprite_child("Unlocked", sprite_dir + "/tile_unlocked", True, (0, lift, 0)),
            sprite_child("Locked", sprite_dir + "/tile_locked", False, (0, lift, 0)),
            sprite_child("Lock", sprite_dir + "/tile_lock", False, (0, lift, 0)),
            sprite_child("Highlight", "Sprites/Grid/highlight", False),
            sprite_child("MergeHighlight", "Sprites/Grid/merge_highlight", False),
            sprite_child("PartyHighlight", "Sprites/Grid/party_highlight", False),
            {"name": "PartyStars", "position": [0, 0.1, 0],
             "components": [{"type": "ParticleEffect", "sprite": "Sprites/Grid/party_star", "order": 0,
                             "playOnAwake": False, "radius": 0.45, "count": 6}]},
        ],
    }


def make_tiles(out: Output):
    for pal, world, name in ((GREEN, "greenland", "tile"), (SUNSET, "sunsetland", "tile_sunset")):
        out.svg("Sprites/Grid/%s/tile_unlocked" % world, tile_picture(pal, False))
        out.svg("Sprites/Grid/%s/tile_locked" % world, tile_picture(pal, True))
        out.svg("Sprites/Grid/%s/tile_lock" % world, lock_picture(pal))
        out.json("Prefabs/Grid/" + name, tile_template(name, pal, world))
    out.svg("Sprites/Grid/highlight", outline_picture("#ffffff", 4, True))
    out.svg("Sprites/Grid/merge_highlight", outline_picture(GOLD, 5, True))
    out.svg("Sprites/Grid/party_highlight", outline_picture("#ff7fc4", 5, True))
    out.svg("Sprites/Grid/party_star", star_picture("#ffd1ec"))


# ---- crates and boxes ---------------------------------------------------------------------------

CRATE_PX = (100, 100)       # picture size
CRATE_LIFT = 24             # footprint centre above the picture's bottom edge


def _crate_svg() -> Svg:
    w, h = CRATE_PX
    return Svg(w, h, w / 2, h - CRATE_LIFT)


def wooden_crate(band: str | None, wood: str, emblem=None, stripes=1) -> Svg:
    s = _crate_svg()
    e = 21
    ground_shadow(s, e, 0.2)
    b = Box(-e, -e, e, e, 0, 40)
    draw_box(s, b, wood, gradient=False)
    # Planks: darker seams across both faces and the lid.
    seam = shade(wood, 0.72)
    for z in (13.3, 26.6):
        s.line([iso(b.x0, b.y1 + 0.3, z), iso(b.x1, b.y1 + 0.3, z), iso(b.x1 + 0.3, b.y0, z)], seam, 1.2)
    for t in (-7, 7):
        s.line([iso(t, b.y0, b.z1), iso(t, b.y1, b.z1)], seam, 1.1)
    # Corner posts and rim, lighter wood.
    post = shade(wood, 1.2)
    for x in (b.x0, b.x1 - 4):
        s.poly(face_left(b, x, x + 4, 0, 40), post, OUTLINE, 0.7)
    s.poly(face_right(b, b.y1, b.y1 - 4, 0, 40), shade(post, 0.78), OUTLINE, 0.7)
    s.poly(face_right(b, b.y0 + 4, b.y0, 0, 40), shade(post, 0.78), OUTLINE, 0.7)
    if band:
        for k in range(stripes):
            za = 17 - (stripes - 1) * 4 + k * 8
            s.poly(face_left(b, b.x0 + 4, b.x1 - 4, za, za + 6, 0.6), band, OUTLINE, 0.7)
            s.poly(face_right(b, b.y1 - 4, b.y0 + 4, za, za + 6, 0.6), shaded(band), OUTLINE, 0.7)
    if emblem:
        emblem(s, b)
    return s


def _emblem_disc(colour, draw_mark):
    def emblem(s: Svg, b: Box):
        cx, cy = iso(0, b.y1, 0)
        cy -= 26
        s.ellipse(cx - 0.5, cy, 9, 10, WHITE, OUTLINE, 0.8)
        draw_mark(s, cx - 0.5, cy, colour)
    return emblem


def _mark_house(s, cx, cy, c):
    s.poly([(cx - 5, cy + 5), (cx - 5, cy - 1), (cx, cy - 6), (cx + 5, cy - 1), (cx + 5, cy + 5)], c)


def _mark_awning(s, cx, cy, c):
    for i in range(3):
        s.rect(cx - 6 + i * 4, cy - 4, 4, 6, c if i % 2 == 0 else "#ffffff")
    s.rect(cx - 6, cy + 2, 12, 3, shade(c, 0.8))


def _mark_cross(s, cx, cy, c):
    s.rect(cx - 2, cy - 6, 4, 12, c)
    s.rect(cx - 6, cy - 2, 12, 4, c)


def _mark_tree(s, cx, cy, c):
    s.rect(cx - 1, cy, 2, 6, "#8a5a36")
    s.circle(cx, cy - 2, 5, c)


def _mark_obelisk(s, cx, cy, c):
    s.poly([(cx - 3, cy + 6), (cx - 2, cy - 3), (cx, cy - 7), (cx + 2, cy - 3), (cx + 3, cy + 6)], c)


def _mark_office(s, cx, cy, c):
    s.rect(cx - 4.5, cy - 7, 9, 14, c)
    for r in range(3):
        for k in range(2):
            s.rect(cx - 3 + k * 3.5, cy - 5.5 + r * 4.2, 2.5, 2.5, "#ffffff")


def question_mark(s: Svg, cx: float, cy: float, size: float, colour: str, outline_colour: str):
    """A question mark drawn as a stroked path with a dot (text is not rendered)."""
    k = size / 20.0
    d = [("M", cx - 5 * k, cy - 5 * k), ("Q", cx - 5 * k, cy - 11 * k, cx, cy - 11 * k),
         ("Q", cx + 6 * k, cy - 11 * k, cx + 6 * k, cy - 5.5 * k),
         ("Q", cx + 6 * k, cy - 1.5 * k, cx + 1 * k, cy + 0.5 * k), ("L", cx + 0.5 * k, cy + 3.5 * k)]
    s.path(d, None, outline_colour, 5.2 * k, cap="round")
    s.path(d, None, colour, 3.0 * k, cap="round")
    s.circle(cx + 0.5 * k, cy + 8.5 * k, 2.4 * k, colour, outline_colour, 1.0 * k)


def mystery_box(body: str, lid: str, mark: str, sparkle: bool) -> Svg:
    s = _crate_svg()
    e = 20
    ground_shadow(s, e, 0.2)
    b = Box(-e, -e, e, e, 0, 34)
    draw_box(s, b, body)
    lid_box = Box(-e - 2, -e - 2, e + 2, e + 2, 34, 42)
    draw_box(s, lid_box, lid, gradient=False)
    # Ribbon bands down the middle of both faces.
    s.poly(face_left(b, -3, 3, 0, 34, 0.6), lid, OUTLINE, 0.6)
    s.poly(face_right(b, 3, -3, 0, 34, 0.6), shaded(lid), OUTLINE, 0.6)
    cx, cy = iso(-e * 0.45, b.y1, 0)
    question_mark(s, cx - 1, cy - 20, 17, mark, shade(body, 0.55))
    cx2, cy2 = iso(b.x1, e * 0.5, 0)
    question_mark(s, cx2 + 1, cy2 - 20, 14, shade(mark, 0.85), shade(body, 0.45))
    if sparkle:
        for sx, sy, r in ((14, 8, 4), (86, 18, 3), (80, 50, 2.5)):
            _sparkle(s, sx - 50, sy - (100 - CRATE_LIFT), r, "#ffffff")
    return s


def _sparkle(s: Svg, x, y, r, colour):
    s.poly([(x, y - r * 2), (x + r * 0.5, y - r * 0.5), (x + r * 2, y), (x + r * 0.5, y + r * 0.5), (x, y + r * 2),
            (x - r * 0.5, y + r * 0.5), (x - r * 2, y), (x - r * 0.5, y - r * 0.5)], colour, opacity=0.9)


def gift_box() -> Svg:
    s = _crate_svg()
    e = 19
    ground_shadow(s, e, 0.2)
    paper, ribbon = "#e85a8a", "#ffd45c"
    b = Box(-e, -e, e, e, 0, 34)
    draw_box(s, b, paper)
    # Polka dots on the paper.
    for x, z in ((-12, 8), (2, 22), (12, 9)):
        s.poly(face_left(b, x - 2, x + 2, z - 2, z + 2, 0.5), shade(paper, 1.25))
    lid_box = Box(-e - 2, -e - 2, e + 2, e + 2, 34, 41)
    draw_box(s, lid_box, paper, gradient=False)
    s.poly(face_left(b, -3, 3, 0, 34, 0.6), ribbon, OUTLINE, 0.6)
    s.poly(face_right(b, 3, -3, 0, 34, 0.6), shaded(ribbon), OUTLINE, 0.6)
    s.poly(face_left(lid_box, -3, 3, 34, 41, 0.6), ribbon, OUTLINE, 0.6)
    s.poly(face_right(lid_box, 3, -3, 34, 41, 0.6), shaded(ribbon), OUTLINE, 0.6)
    s.poly([iso(-3, lid_box.y0, 41), iso(3, lid_box.y0, 41), iso(3, lid_box.y1, 41), iso(-3, lid_box.y1, 41)],
           top(ribbon))
    s.poly([iso(lid_box.x0, -3, 41), iso(lid_box.x1, -3, 41), iso(lid_box.x1, 3, 41), iso(lid_box.x0, 3, 41)],
           top(ribbon))
    # The bow: two loops and a knot.
    kx, ky = iso(0, 0, 41)
    s.path([("M", kx, ky), ("C", kx - 26, ky - 26, kx - 28, ky + 4, kx, ky)], ribbon, OUTLINE, 1.0)
    s.path([("M", kx, ky), ("C", kx + 26, ky - 26, kx + 28, ky + 4, kx, ky)], shade(ribbon, 0.85), OUTLINE, 1.0)
    s.path([("M", kx - 1, ky), ("L", kx - 9, ky + 10), ("L", kx - 4, ky + 9), ("Z",)], shade(ribbon, 0.9), OUTLINE, 0.8)
    s.path([("M", kx + 1, ky), ("L", kx + 8, ky + 10), ("L", kx + 3, ky + 9), ("Z",)], shade(ribbon, 0.8), OUTLINE, 0.8)
    s.circle(kx, ky - 1, 4, shade(ribbon, 1.1), OUTLINE, 0.8)
    return s


def movie_box() -> Svg:
    s = _crate_svg()
    e = 20
    ground_shadow(s, e, 0.2)
    body = "#3b3f58"
    b = Box(-e, -e, e, e, 0, 40)
    draw_box(s, b, body)
    # A film strip wrapped round both faces: dark band with light sprocket holes and frames.
    s.poly(face_left(b, b.x0, b.x1, 12, 28, 0.6), "#1e2030", OUTLINE, 0.6)
    s.poly(face_right(b, b.y1, b.y0, 12, 28, 0.6), "#15161f", OUTLINE, 0.6)
    for i in range(8):
        x = b.x0 + 1.5 + i * 5
        s.poly(face_left(b, x, x + 2.4, 25, 27, 0.8), "#e8e8f0")
        s.poly(face_left(b, x, x + 2.4, 13, 15, 0.8), "#e8e8f0")
        y = b.y1 - 1.5 - i * 5
        s.poly(face_right(b, y, y - 2.4, 25, 27, 0.8), "#b9b9c8")
        s.poly(face_right(b, y, y - 2.4, 13, 15, 0.8), "#b9b9c8")
    for i in range(3):
        x = b.x0 + 3 + i * 13
        s.poly(face_left(b, x, x + 10, 16.5, 23.5, 0.8), "#7fc3e8" if i != 1 else "#f2c14e")
    # A play button on the lid.
    cx, cy = iso(0, 0, 40)
    s.ellipse(cx, cy, 13, 6.5, "#e0574d", OUTLINE, 0.8)
    s.poly([(cx - 3.5, cy - 3.2), (cx + 5, cy), (cx - 3.5, cy + 3.2)], "#ffffff")
    return s


# Tier bands: the better the crate, the richer its colour and the more bands it wears.
CRATE_TIERS = [
    ("crate_normal", None, 1),
    ("crate_tier2", "#6cc45a", 1),
    ("crate_tier3", "#5b9be0", 1),
    ("crate_tier4", "#a070d8", 2),
    ("crate_tier5", "#f0a33c", 2),
    ("crate_tier6", "#e0574d", 2),
    ("crate_tier7", GOLD, 3),
]

FAMILY_CRATES = [
    ("crate_commercial", "#f0a33c", _mark_awning),
    ("crate_service", "#5b8fd9", _mark_cross),
    ("crate_park", "#4fae4b", _mark_tree),
    ("crate_monument", "#9b8a7a", _mark_obelisk),
    ("crate_office", "#3f86c4", _mark_office),
]


def animator(clips: dict, default: str | None = None) -> dict:
    c = {"type": "Animator", "clips": clips}
    if default:
        c["default"] = default
    return c


SHAKE_CLIP = {"keys": [{"t": 0.0, "rotation": 0}, {"t": 0.075, "rotation": 8}, {"t": 0.2, "rotation": -8},
                       {"t": 0.3, "rotation": 0}]}


def crate_template(name: str, sprite: str, picture: Svg) -> dict:
    w, h = picture.width, picture.height
    y = units(h / 2 - CRATE_LIFT)
    return {
        "name": name, "layer": "Crate", "position": [0, 0, 0],
        "components": [
            {"type": "BoxCollider", "size": [units(w * 0.8), units(h * 0.85)], "offset": [0, y]},
            animator({"Shake": SHAKE_CLIP}),
        ],
        "children": [
            {"name": "Sprite", "layer": "Crate", "position": [0, y, 0],
             "components": [{"type": "SpriteRenderer", "sprite": sprite, "order": 0}]},
        ],
    }


def make_crates(out: Output):
    pictures = []
    for name, band, stripes in CRATE_TIERS:
        pictures.append((name, wooden_crate(band, GREEN.wood, stripes=stripes)))
    pictures.append(("crate_sunset", wooden_crate("#d1477a", "#c98a63", _emblem_disc("#7d4e9e", _mark_house))))
    for name, colour, mark in FAMILY_CRATES:
        pictures.append((name, wooden_crate(colour, GREEN.wood, _emblem_disc(colour, mark))))
    pictures.append(("movie_box", movie_box()))
    pictures.append(("mystery_box", mystery_box("#7b5cc7", "#f2c14e", "#ffffff", False)))
    pictures.append(("mystery_box_silver", mystery_box("#b9c2cc", "#eef2f6", "#5b6470", True)))
    pictures.append(("mystery_box_gold", mystery_box("#f2c14e", "#fff1b8", "#9a5b12", True)))
    pictures.append(("gift_box", gift_box()))
    for name, picture in pictures:
        sprite = "Sprites/Crates/" + name
        out.svg(sprite, picture)
        out.json("Prefabs/Crates/" + name, crate_template(name, sprite, picture))


# ---- building details ---------------------------------------------------------------------------


def face_circle_left(b: Box, xc: float, zc: float, r: float, steps: int = 20):
    return [iso(xc + r * math.cos(2 * math.pi * i / steps), b.y1 + 0.5, zc + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def door_left(s: Svg, b: Box, xc: float, width: float, height: float, colour: str):
    s.poly(face_left(b, xc - width / 2 - 1, xc + width / 2 + 1, 0, height + 1), WHITE, OUTLINE, 0.7)
    s.poly(face_left(b, xc - width / 2, xc + width / 2, 0, height), colour, None)
    kx, ky = iso(xc + width * 0.3, b.y1 + 0.6, height * 0.45)
    s.circle(kx, ky, 0.8, GOLD)


def chimney(s: Svg, x: float, y: float, z0: float, height: float, colour: str):
    draw_box(s, Box(x - 2.5, y - 2.5, x + 2.5, y + 2.5, z0, z0 + height), colour, gradient=False)


def awning(s: Svg, b: Box, lo: float, hi: float, z: float, colours, face="left", depth=6.0, drop=5.0):
    """A striped canopy sloping out of a wall, stripes across its width."""
    n = max(3, int(round((hi - lo) / 4.5)))
    step = (hi - lo) / n
    for i in range(n):
        a, c = lo + i * step, lo + (i + 1) * step
        colour = colours[0] if i % 2 == 0 else WHITE
        if face == "left":
            pts = [iso(a, b.y1, z), iso(c, b.y1, z), iso(c, b.y1 + depth, z - drop), iso(a, b.y1 + depth, z - drop)]
            val = [iso(a, b.y1 + depth, z - drop), iso(c, b.y1 + depth, z - drop),
                   iso(c, b.y1 + depth, z - drop - 3), iso(a, b.y1 + depth, z - drop - 3)]
            s.poly(pts, shade(colour, 1.05), None)
            s.poly(val, shade(colour, 0.95), None)
        else:
            ya, yc = b.y1 - i * step * (b.y1 - b.y0) / (hi - lo), b.y1 - (i + 1) * step * (b.y1 - b.y0) / (hi - lo)
            pts = [iso(b.x1, ya, z), iso(b.x1, yc, z), iso(b.x1 + depth, yc, z - drop), iso(b.x1 + depth, ya, z - drop)]
            val = [iso(b.x1 + depth, ya, z - drop), iso(b.x1 + depth, yc, z - drop),
                   iso(b.x1 + depth, yc, z - drop - 3), iso(b.x1 + depth, ya, z - drop - 3)]
            s.poly(pts, shade(colour, 0.8), None)
            s.poly(val, shade(colour, 0.72), None)
    if face == "left":
        s.poly([iso(lo, b.y1, z), iso(hi, b.y1, z), iso(hi, b.y1 + depth, z - drop - 3), iso(lo, b.y1 + depth, z - drop - 3)],
               None, OUTLINE, 0.8)
    else:
        s.poly([iso(b.x1, b.y1, z), iso(b.x1, b.y0, z), iso(b.x1 + depth, b.y0, z - drop - 3),
                iso(b.x1 + depth, b.y1, z - drop - 3)], None, OUTLINE, 0.8)


def sign_board(s: Svg, b: Box, lo: float, hi: float, za: float, zb: float, colour: str, letters: str = WHITE,
               emblem: str | None = None):
    """A board on the left face with bars standing in for lettering."""
    s.poly(face_left(b, lo, hi, za, zb, 1.2), colour, OUTLINE, 0.9)
    s.poly(face_left(b, lo + 1, hi - 1, za + 1, zb - 1, 1.3), None, shade(colour, 1.3), 0.7)
    x = lo + 3.5
    if emblem:
        s.poly(face_circle_left(b, x + 1.5, (za + zb) / 2, (zb - za) * 0.32, 12), emblem, None)
        x += 5
    widths = (3.5, 2.5, 4, 3, 2.5, 4)
    i = 0
    while x + widths[i % 6] < hi - 3:
        s.poly(face_left(b, x, x + widths[i % 6], za + (zb - za) * 0.3, za + (zb - za) * 0.7, 1.4), letters, None)
        x += widths[i % 6] + 1.5
        i += 1


def roof_sign(s: Svg, b: Box, colour: str, height: float, emblem: str):
    board = Box(b.x0 + 3, b.y1 - 4, b.x1 - 3, b.y1 - 3, b.z1 + 2, b.z1 + 2 + height)
    for x in (board.x0 + 3, board.x1 - 3):
        s.line([iso(x, board.y0, b.z1), iso(x, board.y0, board.z0 + 1)], "#5a5560", 1.3)
    draw_box(s, board, colour, gradient=False)
    sign_board(s, board, board.x0 + 1, board.x1 - 1, board.z0 + 1, board.z1 - 1, colour, WHITE, emblem)


def flag(s: Svg, x: float, y: float, z: float, pole: float, colour: str):
    bx, by = iso(x, y, z)
    tx, ty = bx, by - pole
    s.line([(bx, by), (tx, ty)], "#6b6470", 1.4)
    s.circle(tx, ty - 1, 1.3, GOLD)
    s.path([("M", tx + 0.6, ty + 0.5), ("Q", tx + 7, ty - 2, tx + 13, ty + 1.5), ("L", tx + 13, ty + 9.5),
            ("Q", tx + 7, ty + 6, tx + 0.6, ty + 8.5), ("Z",)], colour, OUTLINE, 0.7)


def clock_left(s: Svg, b: Box, xc: float, zc: float, r: float, trim: str = GOLD):
    s.poly(face_circle_left(b, xc, zc, r + 1.2), trim, OUTLINE, 0.7)
    s.poly(face_circle_left(b, xc, zc, r), WHITE, None)
    cx, cy = iso(xc, b.y1 + 0.6, zc)
    hx, hy = iso(xc, b.y1 + 0.6, zc + r * 0.7)
    mx, my = iso(xc + r * 0.55, b.y1 + 0.6, zc)
    s.line([(hx, hy), (cx, cy), (mx, my)], "#3b3340", 1.0)


def cross_left(s: Svg, b: Box, xc: float, zc: float, size: float, colour: str = "#e0574d"):
    h = size / 2
    s.poly(face_left(b, xc - h - 1.5, xc + h + 1.5, zc - h - 1.5, zc + h + 1.5, 0.8), WHITE, OUTLINE, 0.7)
    t = size / 6
    s.poly(face_left(b, xc - t, xc + t, zc - h, zc + h, 1.0), colour)
    s.poly(face_left(b, xc - h, xc + h, zc - t, zc + t, 1.0), colour)


def portico(s: Svg, b: Box, colour: str, height: float, columns: int, roof_colour: str):
    """Columns and a pediment in front of the left face."""
    y = b.y1 + 5
    draw_box(s, Box(b.x0, b.y1, b.x1, b.y1 + 7, 0, 2.5), shade(colour, 0.92), gradient=False)
    step = (b.x1 - b.x0 - 4) / max(columns - 1, 1)
    for i in range(columns):
        cylinder(s, b.x0 + 2 + i * step, y - 0.5, 2.5, height, 1.5, WHITE, outline=False)
    beam = Box(b.x0 - 1, b.y1, b.x1 + 1, b.y1 + 7, height, height + 3)
    draw_box(s, beam, colour, gradient=False)
    # A small gable roof running from the wall out to the pediment.
    xc, z, rise = (beam.x0 + beam.x1) / 2, beam.z1, 8.0
    ya, yb = beam.y0 - 3, beam.y1
    s.poly([iso(beam.x0, ya, z), iso(beam.x0, yb, z), iso(xc, yb, z + rise), iso(xc, ya, z + rise)],
           shade(roof_colour, 1.2), OUTLINE)
    s.poly([iso(beam.x1, ya, z), iso(beam.x1, yb, z), iso(xc, yb, z + rise), iso(xc, ya, z + rise)],
           shade(roof_colour, 0.8), OUTLINE)
    s.poly([iso(beam.x0, yb, z), iso(beam.x1, yb, z), iso(xc, yb, z + rise)], top(colour), OUTLINE)
    s.poly([iso(xc - 3, yb + 0.3, z + 2), iso(xc + 3, yb + 0.3, z + 2), iso(xc, yb + 0.3, z + 5)], shade(colour, 0.85))


def dome(s: Svg, x: float, y: float, z: float, r: float, colour: str, finial: str = GOLD):
    cylinder(s, x, y, z, z + 4, r, WHITE)
    px, py = iso(x, y, z + 4)
    rx = r * math.sqrt(2)
    s.path([("M", px - rx, py), ("A", rx, rx * 0.95, 0, 0, 1, px + rx, py), ("A", rx, rx / 2, 0, 0, 1, px - rx, py),
            ("Z",)], s.gradient([(0, shade(colour, 1.25)), (50, colour), (100, shade(colour, 0.7))], vertical=False),
           OUTLINE)
    s.line([(px, py - rx * 0.95), (px, py - rx * 0.95 - 5)], finial, 1.4)
    s.circle(px, py - rx * 0.95 - 5.5, 1.6, finial)


def crown_shape(s: Svg, cx: float, cy: float, w: float, colour: str = GOLD):
    """A small crown whose base centre is (cx, cy)."""
    h = w * 0.62
    s.poly([(cx - w / 2, cy), (cx - w / 2, cy - h), (cx - w / 4, cy - h * 0.55), (cx, cy - h * 1.05),
            (cx + w / 4, cy - h * 0.55), (cx + w / 2, cy - h), (cx + w / 2, cy)], colour, GOLD_DARK, 1.0)
    s.rect(cx - w / 2, cy - h * 0.22, w, h * 0.22, shade(colour, 0.85))
    for k, col in ((-0.5, "#e0574d"), (0, "#5b8fd9"), (0.5, "#e0574d")):
        s.circle(cx + k * w * 0.5, cy - h * 0.11, w * 0.06, col)
    for k in (-1, 0, 1):
        s.circle(cx + k * w / 2 if k else cx, cy - (h * 1.05 if k == 0 else h) - 1, w * 0.06, WHITE)


def gold_trim(s: Svg, b: Box, width: float = 1.6):
    s.line([iso(b.x0, b.y1, b.z1), iso(b.x1, b.y1, b.z1), iso(b.x1, b.y0, b.z1)], GOLD, width)
    s.line([iso(b.x0, b.y1, b.z1 - 2), iso(b.x1, b.y1, b.z1 - 2), iso(b.x1, b.y0, b.z1 - 2)], GOLD_DARK, 0.8)


def spire(s: Svg, x: float, y: float, z: float, height: float, colour: str, base: float = 3.0):
    px, py = iso(x, y, z)
    s.poly([(px - base, py), (px, py - height), (px, py + base * 0.5)], shade(colour, 1.15), OUTLINE, 0.7)
    s.poly([(px, py + base * 0.5), (px, py - height), (px + base, py)], shade(colour, 0.75), OUTLINE, 0.7)


def antenna(s: Svg, x: float, y: float, z: float, height: float):
    px, py = iso(x, y, z)
    s.line([(px, py), (px, py - height)], "#6b6470", 1.3)
    s.circle(px, py - height, 1.6, "#e0574d")


def glass_faces(s: Svg, b: Box, pal: Palette, floors: int, floor_h: float, z_base: float, cols: int):
    """Curtain-wall tower faces: tinted glass, mullions and floor lines, a sky reflection."""
    left = face_left(b, b.x0, b.x1, b.z0, b.z1, 0.0)
    right = face_right(b, b.y1, b.y0, b.z0, b.z1, 0.0)
    s.poly(left, s.gradient([(0, shade(pal.glass, 1.18)), (100, pal.glass)]), OUTLINE)
    s.poly(right, s.gradient([(0, pal.glass_dark), (100, shade(pal.glass_dark, 0.82))]), OUTLINE)
    s.poly([iso(b.x0, b.y0, b.z1), iso(b.x1, b.y0, b.z1), iso(b.x1, b.y1, b.z1), iso(b.x0, b.y1, b.z1)],
           shade(pal.glass, 1.3), OUTLINE)
    # A diagonal reflection across the lit face.
    h = b.z1 - b.z0
    w = b.x1 - b.x0
    s.poly([iso(b.x0 + w * 0.15, b.y1 + 0.3, b.z0 + h * 0.05), iso(b.x0 + w * 0.45, b.y1 + 0.3, b.z0 + h * 0.05),
            iso(b.x0 + w * 0.85, b.y1 + 0.3, b.z1 - h * 0.05), iso(b.x0 + w * 0.55, b.y1 + 0.3, b.z1 - h * 0.05)],
           "#ffffff", None, opacity=0.16)
    mull = shade(pal.glass, 1.45)
    for f in range(1, floors):
        z = z_base + f * floor_h
        if z >= b.z1 - 1:
            break
        s.line([iso(b.x0, b.y1 + 0.4, z), iso(b.x1, b.y1 + 0.4, z)], mull, 0.8, opacity=0.8)
        s.line([iso(b.x1 + 0.4, b.y1, z), iso(b.x1 + 0.4, b.y0, z)], shade(pal.glass_dark, 1.3), 0.8, opacity=0.8)
    for c in range(1, cols):
        x = b.x0 + c * w / cols
        s.line([iso(x, b.y1 + 0.4, b.z0), iso(x, b.y1 + 0.4, b.z1)], mull, 0.6, opacity=0.6)
        y = b.y1 - c * (b.y1 - b.y0) / cols
        s.line([iso(b.x1 + 0.4, y, b.z0), iso(b.x1 + 0.4, y, b.z1)], shade(pal.glass_dark, 1.3), 0.6, opacity=0.6)


def progress(level: int, last: int, span: int) -> int:
    """A level of a shorter chain mapped onto the first world's chain of `span` + 1 levels."""
    return level if last == span else int(round(level * span / max(last, 1)))


# ---- residential --------------------------------------------------------------------------------


def draw_residential(s: Svg, q: int, pal: Palette, sunset: bool):
    wall = pal.walls[q % len(pal.walls)]
    roof = pal.roofs[q % len(pal.roofs)]
    win, win_dark = pal.window, pal.window_dark
    if q == 0:
        if sunset:
            e = 14
            ground_shadow(s, e)
            b = Box(-e, -e, e, e, 0, 20)
            draw_box(s, b, WHITE, gradient=False)
            for i in range(4):
                xa = b.x0 + 1 + i * 7
                s.poly(face_left(b, xa, xa + 3.5, 0, 20), pal.accent[0])
                ya = b.y1 - 1 - i * 7
                s.poly(face_right(b, ya, ya - 3.5, 0, 20), shaded(pal.accent[0]))
            door_left(s, b, 0, 6, 12, pal.wood)
            gable_roof(s, b, 12, roof, 2.5, WHITE)
        else:
            e = 15
            ground_shadow(s, e)
            canvas = "#f0a33c"
            x0, x1, y0, y1, r = -e, e, -e, e, 26
            s.poly([iso(x1, y0, 0), iso(x1, y1, 0), iso(x1, 0, r)], shade(canvas, 0.7), OUTLINE)
            s.poly([iso(x1, y0 * 0.45, 0), iso(x1, y1 * 0.45, 0), iso(x1, 0, r * 0.6)], "#5a3a28", None)
            s.poly([iso(x0, y1, 0), iso(x1, y1, 0), iso(x1, 0, r), iso(x0, 0, r)],
                   s.gradient([(0, shade(canvas, 1.15)), (100, canvas)]), OUTLINE)
            s.line([iso(x0, y1 * 0.5, r * 0.5), iso(x1, y1 * 0.5, r * 0.5)], shade(canvas, 0.85), 1.0)
            px, py = iso(x1, 0, r)
            s.line([(px, py), (px + 1, py - 7)], "#6b4a30", 1.4)
            s.path([("M", px + 1, py - 7), ("L", px + 8, py - 5), ("L", px + 1, py - 3), ("Z",)], "#e0574d")
        return
    if q == 1:
        e = 19
        ground_shadow(s, e)
        logs = pal.wood
        b = Box(-e, -e, e, e, 0, 21)
        draw_box(s, b, logs, gradient=False)
        for z in range(4, 21, 4):
            s.line([iso(b.x0, b.y1 + 0.3, z), iso(b.x1, b.y1 + 0.3, z), iso(b.x1 + 0.3, b.y0, z)], shade(logs, 0.75), 1.0)
        door_left(s, b, -7, 7, 14, shade(logs, 0.55))
        s.poly(face_left(b, 4, 12, 7, 15), win, OUTLINE, 0.8)
        s.poly(face_right(b, 6, -6, 7, 15), win_dark, OUTLINE, 0.8)
        chimney(s, 8, -8, 21, 16, pal.stone)
        gable_roof(s, b, 15, shade(roof, 0.8), 3, logs)
        return
    if q <= 9:
        e = min(29.0, 19 + (q - 2) * 1.4)
        floors = 1 if q < 4 else 2 if q < 7 else 3
        fh = 19
        ground_shadow(s, e)
        b = Box(-e, -e * 0.85, e, e * 0.85, 0, floors * fh)
        brick = q in (4, 7)
        body = pal.walls[2] if brick else wall
        draw_box(s, b, body)
        if brick:
            for z in range(5, int(b.z1), 5):
                s.line([iso(b.x0, b.y1 + 0.3, z), iso(b.x1, b.y1 + 0.3, z)], shade(body, 0.85), 0.5)
        cols = 2 + (q >= 5) + (q >= 8)
        window_grid(s, b, floors, 0, fh, cols, 2, win, win_dark, WHITE, 4, 0.5, 0.5, skip_first_left=1)
        door_left(s, b, b.x0 + (b.x1 - b.x0) / (2 * cols), 7, 13, shade(pal.roofs[1], 0.8))
        for f in range(1, floors):
            s.line([iso(b.x0, b.y1 + 0.4, f * fh), iso(b.x1, b.y1 + 0.4, f * fh), iso(b.x1 + 0.4, b.y0, f * fh)],
                   WHITE, 1.4)
        if q >= 3:
            chimney(s, b.x1 - 6, b.y0 + 4, b.z1, 12 + floors * 2, pal.walls[2])
        if q in (5, 7):
            cross_gables(s, b, 2 if q == 5 else 3, 14, roof, body)
        elif q == 8:
            hip_roof(s, b, 20, roof, 3, GOLD)
        else:
            gable_roof(s, b, 14 + q, roof, 3, body)
        if q == 9:
            # Lakeside lodge: a veranda along the front.
            draw_box(s, Box(b.x0, b.y1, b.x1, b.y1 + 6, 0, 2), pal.wood, gradient=False)
            for x in (b.x0 + 1, b.x1 - 1, 0):
                s.line([iso(x, b.y1 + 5, 2), iso(x, b.y1 + 5, 12)], WHITE, 1.4)
            s.poly([iso(b.x0, b.y1, 14), iso(b.x1, b.y1, 14), iso(b.x1, b.y1 + 7, 11), iso(b.x0, b.y1 + 7, 11)],
                   shade(roof, 1.05), OUTLINE, 0.8)
        return
    if q <= 19:
        e = min(29.0, 26 + (q - 10) * 0.35)
        floors = 4 + int((q - 10) * 0.6)
        fh = 15
        ground_shadow(s, e)
        b = Box(-e, -e * 0.8, e, e * 0.8, 0, floors * fh + 4)
        draw_box(s, b, wall)
        window_grid(s, b, floors, 2, fh, 4, 3, win, win_dark, WHITE, 3.5, 0.5, 0.55, skip_first_left=0)
        for f in range(1, floors):
            s.line([iso(b.x0, b.y1 + 0.4, 2 + f * fh), iso(b.x1, b.y1 + 0.4, 2 + f * fh),
                    iso(b.x1 + 0.4, b.y0, 2 + f * fh)], shade(wall, 0.88), 1.0)
        if q % 2 == 1:
            # Balconies on every upper floor.
            for f in range(1, floors):
                z = 2 + f * fh + 1
                for xa in (b.x0 + 4, (b.x0 + b.x1) / 2 + 2):
                    s.poly([iso(xa, b.y1, z), iso(xa + 16, b.y1, z), iso(xa + 16, b.y1 + 4, z),
                            iso(xa + 16, b.y1 + 4, z + 4), iso(xa, b.y1 + 4, z + 4), iso(xa, b.y1 + 4, z)],
                           WHITE, OUTLINE, 0.7, opacity=0.95)
        # Entrance canopy.
        s.poly(face_left(b, -6, 6, 0, 11), shade(pal.glass_dark, 0.9), OUTLINE, 0.7)
        s.poly([iso(-8, b.y1, 12), iso(8, b.y1, 12), iso(8, b.y1 + 6, 12), iso(-8, b.y1 + 6, 12)], roof, OUTLINE, 0.8)
        flat_roof(s, b, wall, 3)
        kind = q % 4
        if kind == 0:
            cylinder(s, b.x0 + 10, b.y0 + 8, b.z1 - 3, b.z1 + 10, 5, pal.wood)
            hip_roof(s, Box(b.x0 + 5, b.y0 + 3, b.x0 + 15, b.y0 + 13, 0, b.z1 + 10), 5, roof, 0)
        elif kind == 1:
            s.poly([iso(b.x0 + 3, b.y0 + 3, b.z1 - 2), iso(b.x1 - 3, b.y0 + 3, b.z1 - 2),
                    iso(b.x1 - 3, b.y1 - 3, b.z1 - 2), iso(b.x0 + 3, b.y1 - 3, b.z1 - 2)], pal.foliage[1])
            for i, (x, y) in enumerate(((-12, -8), (10, -6), (-2, 6), (14, 8))):
                px, py = iso(x, y, b.z1 - 2)
                s.circle(px, py - 3, 4.5, pal.foliage[i % 3], OUTLINE, 0.6)
        elif kind == 2:
            t = Box(-7, -7, 7, 7, b.z1 - 3, b.z1 + 18)
            draw_box(s, t, pal.walls[3], gradient=False)
            clock_left(s, t, 0, b.z1 + 10, 4.5)
            hip_roof(s, t, 12, roof, 1.5, GOLD)
        else:
            draw_box(s, Box(b.x0 + 6, b.y0 + 4, b.x0 + 14, b.y0 + 10, b.z1 - 3, b.z1 + 4), "#b8bcc4", gradient=False)
            antenna(s, b.x1 - 8, b.y0 + 6, b.z1 - 3, 16)
        return
    # Towers: a podium, a shaft of many floors, a set-back crown and a spire; gold on the top levels.
    grand = q >= 26
    floors = 8 + int(round((q - 20) * 6 / 9))
    fh = 10
    e_pod, e_tow = 28.0, min(24.0, 21 + (q - 20) * 0.35)
    ground_shadow(s, e_pod)
    pod = Box(-e_pod, -e_pod * 0.85, e_pod, e_pod * 0.85, 0, 22)
    draw_box(s, pod, pal.walls[3])
    window_grid(s, pod, 2, 0, 11, 5, 4, win, win_dark, None, 3, 0.6, 0.55)
    s.poly(face_left(pod, -7, 7, 0, 12), shade(pal.glass_dark, 0.9), OUTLINE, 0.7)
    flat_roof(s, pod, pal.walls[3], 2, pal.foliage[1] if q % 2 == 0 else None)
    tower = Box(-e_tow, -e_tow * 0.8, e_tow, e_tow * 0.8, 22, 22 + floors * fh)
    draw_box(s, tower, wall)
    window_grid(s, tower, floors, 22, fh, 4, 3, win, win_dark, None, 3, 0.62, 0.62)
    if q % 3 == 0:
        for f in range(1, floors):
            z = 22 + f * fh
            s.line([iso(tower.x0, tower.y1 + 0.4, z), iso(tower.x1, tower.y1 + 0.4, z)], WHITE, 1.0)
    crown = Box(tower.x0 + 5, tower.y0 + 4, tower.x1 - 5, tower.y1 - 4, tower.z1, tower.z1 + 14)
    draw_box(s, crown, GOLD if grand else pal.walls[3] if q % 2 else wall)
    window_grid(s, crown, 1, tower.z1, 14, 3, 2, win, win_dark, None, 3, 0.55, 0.6)
    if grand:
        gold_trim(s, tower)
        gold_trim(s, pod)
    flat_roof(s, crown, GOLD if grand else wall, 2)
    if q == 27:
        for i, (x, y) in enumerate(((-8, -6), (6, -4), (-1, 5))):
            px, py = iso(x, y, crown.z1 - 2)
            s.circle(px, py - 3, 4.5, pal.foliage[i % 3], OUTLINE, 0.6)
    if q >= 22:
        spire(s, 0, 0, crown.z1 - 1, 14 + (q - 22) * 2.4, GOLD if grand else "#c9ccd1")
    else:
        antenna(s, 4, 0, crown.z1 - 2, 12)
    if q >= 29:
        px, py = iso(0, 0, crown.z1)
        crown_shape(s, px, py - 29, 26)


# ---- commercial ---------------------------------------------------------------------------------


def draw_commercial(s: Svg, q: int, pal: Palette, sunset: bool):
    colours = pal.awning[q % len(pal.awning)], WHITE
    sign = pal.accent[(q + 1) % len(pal.accent)]
    wall = pal.walls[(q + 3) % len(pal.walls)]
    if q == 0:
        e = 12
        ground_shadow(s, 15)
        b = Box(-e, -e * 0.7, e, e * 0.7, 3 if sunset else 0, 16)
        draw_box(s, b, pal.wood if not sunset else WHITE, gradient=False)
        if sunset:
            for x, y in ((b.x0 + 4, b.y1), (b.x1 - 4, b.y1)):
                px, py = iso(x, y + 0.5, 3)
                s.circle(px, py, 3.4, "#4b5058", OUTLINE, 0.7)
                s.circle(px, py, 1.2, "#c9ccd1")
            s.poly(face_left(b, b.x0 + 2, b.x1 - 2, 7, 12), pal.accent[0])
        else:
            s.poly(face_left(b, b.x0 + 2, b.x1 - 2, 8, 13), "#ffe27a", OUTLINE, 0.6)
        for x, y in ((b.x0 + 1, b.y1 - 1), (b.x1 - 1, b.y1 - 1), (b.x1 - 1, b.y0 + 1)):
            s.line([iso(x, y, b.z1), iso(x, y, b.z1 + 13)], "#6b6470", 1.2)
        canopy = Box(-e - 3, -e * 0.7 - 3, e + 3, e * 0.7 + 3, b.z1 + 13, b.z1 + 15)
        awning(s, canopy, canopy.x0, canopy.x1, canopy.z1, colours, "left", 3, 3)
        awning(s, canopy, canopy.x0, canopy.x1, canopy.z1, colours, "right", 3, 3)
        hip_roof(s, canopy, 7, colours[0], 0)
        return
    if q == 1:
        e = 15
        ground_shadow(s, e)
        b = Box(-e, -e, e, e, 0, 24)
        draw_box(s, b, wall)
        s.poly(face_left(b, b.x0 + 3, b.x1 - 3, 4, 13), pal.window, OUTLINE, 0.8)
        s.poly(face_right(b, b.y1 - 4, b.y0 + 4, 0, 15), shade(pal.wood, 0.7), OUTLINE, 0.8)
        awning(s, b, b.x0, b.x1, 16, colours)
        sign_board(s, b, b.x0 + 2, b.x1 - 2, 17.5, 23, sign)
        hip_roof(s, b, 9, pal.roofs[q % len(pal.roofs)], 2)
        return
    e = min(29.0, 17 + q * 1.3)
    floors = 1 if q < 4 else 2 if q < 7 else 3 if q < 10 else 4
    fh = 18
    ground_shadow(s, e)
    b = Box(-e, -e * 0.8, e, e * 0.8, 0, floors * fh + 3)
    draw_box(s, b, wall)
    # Shop front: a wide display window and a door under the awning.
    s.poly(face_left(b, b.x0 + 3, b.x1 - 12, 2, 12), s.gradient([(0, "#ffffff"), (100, pal.window)]), OUTLINE, 0.8)
    door_left(s, b, b.x1 - 7, 6, 12, shade(pal.glass_dark, 0.8))
    if q >= 6:
        s.poly(face_right(b, b.y1 - 3, b.y0 + 3, 2, 12), pal.window_dark, OUTLINE, 0.8)
    window_grid(s, Box(b.x0, b.y0, b.x1, b.y1, fh, b.z1), floors - 1, fh, fh, 3 + (q >= 6), 2,
                pal.window, pal.window_dark, WHITE, 3.5, 0.55, 0.5)
    awning(s, b, b.x0 + 1, b.x1 - 1, 14.5, colours, "left", 6, 4)
    if q >= 6:
        awning(s, b, b.x0 + 1, b.x1 - 1, 14.5, colours, "right", 5, 4)
    if floors >= 2 and q < 9:
        sign_board(s, b, b.x0 + 4, b.x1 - 4, fh + 2, fh + 9, sign, WHITE, GOLD)
    if q in (3, 5):
        # Flower boxes or café tables in front.
        for x in (b.x0 + 6, b.x0 + 16):
            px, py = iso(x, b.y1 + 9, 0)
            s.ellipse(px, py - 5, 5, 2.4, WHITE, OUTLINE, 0.6)
            s.line([(px, py - 5), (px, py)], "#6b6470", 1.0)
            s.circle(px, py - 11, 5, pal.awning[(q + 2) % 4], OUTLINE, 0.5)
    if q <= 3:
        gable_roof(s, b, 12, pal.roofs[q % len(pal.roofs)], 2, wall)
        if floors == 1:
            pass
        return
    flat_roof(s, b, wall, 3)
    if q >= 9:
        # Glass roof hall and a big sign; gold trim on the grandest.
        hall = Box(b.x0 + 6, b.y0 + 5, b.x1 - 6, b.y1 - 5, b.z1 - 3, b.z1 + 4)
        draw_box(s, hall, pal.glass, gradient=False)
        hip_roof(s, hall, 14, pal.glass, 0, GOLD)
        roof_sign(s, b, sign, 10, GOLD)
        if q >= 10:
            gold_trim(s, b)
        if q >= 11:
            flag(s, b.x0 + 3, b.y0 + 3, b.z1, 18, pal.accent[0])
            flag(s, b.x1 - 3, b.y0 + 3, b.z1, 18, pal.accent[1])
    else:
        roof_sign(s, b, sign, 8 + (q >= 7) * 2, GOLD if q >= 7 else None)


# ---- service ------------------------------------------------------------------------------------

# Per level (of the first world's chain): ornaments of the civic block.
SERVICE_LOOK = {
    2: dict(flag=True),
    3: dict(garage=True, wall="#e0574d"),
    4: dict(light=True, wall="#5b8fd9"),
    5: dict(cross=True),
    6: dict(columns=4),
    7: dict(clock=True, bell=True),
    8: dict(columns=4, clock=True, flag=True),
    9: dict(cross=True, tall=True),
    10: dict(columns=5, dome=True),
    11: dict(columns=5, dome=True, flag=True, gold=True),
}


def draw_service(s: Svg, q: int, pal: Palette, sunset: bool):
    stone = pal.stone
    if q == 0:
        if sunset:
            ground_shadow(s, 12)
            for x, y in ((-8, -8), (8, -8), (-8, 8), (8, 8)):
                s.line([iso(x, y, 0), iso(x * 0.8, y * 0.8, 22)], WHITE, 1.8)
            seat = Box(-9, -9, 9, 9, 22, 34)
            draw_box(s, seat, pal.accent[0], gradient=False)
            cross_left(s, seat, 0, 28, 7)
            gable_roof(s, seat, 9, WHITE, 2, pal.accent[0])
        else:
            ground_shadow(s, 10)
            cylinder(s, 0, 0, 0, 30, 7, "#d94a44")
            cx, cy = iso(0, 0, 30)
            s.path([("M", cx - 10, cy), ("A", 10, 7, 0, 0, 1, cx + 10, cy), ("Z",)], shade("#d94a44", 1.1), OUTLINE)
            s.rect(cx - 5, cy + 9, 10, 2.5, "#2b2b33", 1)
            s.rect(cx - 3.5, cy + 15, 7, 5, GOLD, 0.8)
        return
    if q == 1:
        ground_shadow(s, 10)
        booth = pal.accent[0] if not sunset else pal.accent[3]
        b = Box(-9, -9, 9, 9, 0, 40)
        draw_box(s, b, booth)
        for za in (6, 17, 28):
            s.poly(face_left(b, b.x0 + 3, b.x1 - 3, za, za + 8), pal.window, None)
            s.poly(face_right(b, b.y1 - 3, b.y0 + 3, za, za + 8), pal.window_dark, None)
        s.poly(face_left(b, b.x0 + 2, b.x1 - 2, 35, 38.5, 1.0), WHITE)
        hip_roof(s, b, 6, shade(booth, 0.9), 1.5, GOLD)
        return
    look = SERVICE_LOOK.get(q, {})
    e = min(29.0, 18 + q * 1.1)
    floors = 1 if q < 4 else 2 if q < 8 else 3
    if look.get("tall"):
        floors = 4
    fh = 19
    wall = look.get("wall", stone)
    ground_shadow(s, e)
    b = Box(-e, -e * 0.8, e, e * 0.8, 0, floors * fh + 4)
    draw_box(s, b, wall)
    roof_colour = pal.roofs[(q + 1) % len(pal.roofs)]
    if look.get("garage"):
        for i in range(2):
            xa = b.x0 + 3 + i * 14
            s.poly(face_left(b, xa, xa + 12, 0, 14), WHITE, OUTLINE, 0.8)
            for z in (3.5, 7, 10.5):
                s.line([iso(xa, b.y1 + 0.6, z), iso(xa + 12, b.y1 + 0.6, z)], "#c9ccd1", 0.8)
        window_grid(s, Box(b.x0, b.y0, b.x1, b.y1, fh, b.z1), floors - 1, fh, fh, 3, 2, pal.window, pal.window_dark,
                    WHITE, 3.5)
        door_left(s, b, b.x1 - 6, 6, 12, "#3b3340")
        s.poly(face_right(b, b.y1 - 4, b.y0 + 4, 2, 12), pal.window_dark, OUTLINE, 0.8)
    else:
        window_grid(s, b, floors, 0, fh, 4, 3, pal.window, pal.window_dark, WHITE, 3.5, 0.45, 0.55, skip_first_left=0)
    for f in range(1, floors):
        s.line([iso(b.x0, b.y1 + 0.4, f * fh), iso(b.x1, b.y1 + 0.4, f * fh), iso(b.x1 + 0.4, b.y0, f * fh)],
               shade(wall, 0.85), 1.4)
    if look.get("cross"):
        cross_left(s, b, (b.x0 + b.x1) / 2, b.z1 - 10, 10)
    if look.get("clock") and not look.get("columns"):
        clock_left(s, b, (b.x0 + b.x1) / 2, b.z1 - 9, 6)
    if look.get("columns"):
        portico(s, Box(b.x0 + 6, b.y0, b.x1 - 6, b.y1, 0, b.z1), wall, min(fh * 2 - 6, b.z1 - 8), look["columns"],
                roof_colour)
    else:
        s.poly(face_left(b, -5, 5, 0, 12), shade(pal.glass_dark, 0.85), OUTLINE, 0.8)
        s.poly([iso(-7, b.y1, 13), iso(7, b.y1, 13), iso(7, b.y1 + 5, 13), iso(-7, b.y1 + 5, 13)], roof_colour,
               OUTLINE, 0.7)
    if look.get("gold"):
        gold_trim(s, b)
    if look.get("dome"):
        flat_roof(s, b, wall, 3)
        dome(s, 0, 0, b.z1 - 2, 11, roof_colour if not look.get("gold") else GOLD)
    elif look.get("bell"):
        gable_roof(s, b, 12, roof_colour, 2, wall)
        t = Box(-6, -6, 6, 6, b.z1 + 4, b.z1 + 16)
        draw_box(s, t, WHITE, gradient=False)
        s.poly(face_left(t, -3, 3, t.z0 + 2, t.z1 - 2), "#3b3340")
        hip_roof(s, t, 9, roof_colour, 1.5, GOLD)
    elif q in (2, 8):
        hip_roof(s, b, 13, roof_colour, 2)
        if look.get("clock"):
            t = Box(-6, -6, 6, 6, b.z1 + 2, b.z1 + 22)
            draw_box(s, t, wall, gradient=False)
            clock_left(s, t, 0, t.z1 - 6, 4.5)
            hip_roof(s, t, 10, roof_colour, 1.5, GOLD)
    else:
        flat_roof(s, b, wall, 3)
        if look.get("light"):
            cylinder(s, 0, 0, b.z1 - 3, b.z1 + 3, 3.5, "#5b8fd9")
            px, py = iso(0, 0, b.z1 + 3)
            s.ellipse(px, py - 2, 4.5, 3, "#e0574d", OUTLINE, 0.7)
    if look.get("flag"):
        flag(s, b.x0 + 4, b.y0 + 4, b.z1 + (0 if look.get("dome") else 0), 22, pal.accent[0])


# ---- park ---------------------------------------------------------------------------------------


def draw_park(s: Svg, q: int, pal: Palette, sunset: bool):
    e = min(29.0, 17 + q * 1.8)
    ground = pal.plot
    slab = Box(-e, -e, e, e, 0, 4)
    ground_shadow(s, e, 0.14)
    draw_box(s, slab, shade(pal.soil, 1.1), top_colour=ground, gradient=False)
    z = slab.z1
    # A path along the plot.
    if q >= 1:
        s.poly([iso(-e + 1, -4, z), iso(e - 1, -4, z), iso(e - 1, 4, z), iso(-e + 1, 4, z)],
               shade(pal.stone, 1.05) if not sunset else "#f7dcb4")
    if q >= 3:
        # A low hedge round the back two sides (the front stays open to the viewer).
        hedge = shade(pal.foliage[2], 0.95)
        draw_box(s, Box(-e + 1, -e + 1, e - 1, -e + 4, z, z + 4), hedge, gradient=False, outline=False)
        draw_box(s, Box(-e + 1, -e + 1, -e + 4, e - 1, z, z + 4), hedge, gradient=False, outline=False)
    if q == 2 or q >= 5:
        # A pond.
        pond = [iso(8 + 7 * math.cos(a), 12 + 5 * math.sin(a), z) for a in [i * math.pi / 8 for i in range(16)]]
        s.poly(pond, pal.water, OUTLINE, 0.6)
        s.line([iso(5, 10, z), iso(10, 11, z)], "#ffffff", 0.8, opacity=0.7)
    # Flowers.
    flowers = ((-14, 10), (-10, 14), (-18, 6), (12, -14), (16, -10), (-4, 18), (18, 2))
    for i, (x, y) in enumerate(flowers[: 3 + q]):
        if abs(x) > e - 2 or abs(y) > e - 2:
            continue
        px, py = iso(x, y, z)
        s.circle(px, py - 1, 1.6, pal.awning[i % len(pal.awning)])
    features = []
    if q >= 4:
        features.append(("fountain", 0.0, 0.0))
    if q == 7:
        features.append(("gazebo", -14.0, -12.0))
    tree_spots = [(-12, -12), (14, -14), (-16, 4), (16, 6), (-2, -18), (4, 16), (-18, -16), (18, 16)]
    count = min(1 + q, 6) if q < 7 else 5
    trees = [("tree", float(x), float(y)) for x, y in tree_spots[:count] if abs(x) <= e - 3 and abs(y) <= e - 3]
    if q == 0:
        trees = [("tree", 4.0, -4.0)]
    if q == 4 and not sunset:
        features.append(("swing", -10.0, 12.0))
    items = sorted(features + trees, key=lambda it: it[1] + it[2])
    for i, (kind, x, y) in enumerate(items):
        if kind == "tree":
            size = 6.5 + min(q, 5) * 0.5 + (i % 3) * 0.8
            (palm_tree if sunset else round_tree)(s, x, y, size, pal, i)
        elif kind == "fountain":
            _fountain(s, x, y, z, pal, q >= 6)
        elif kind == "gazebo":
            g = Box(x - 7, y - 7, x + 7, y + 7, z, z + 2)
            draw_box(s, g, WHITE, gradient=False)
            for px, py in ((g.x0 + 1, g.y1 - 1), (g.x1 - 1, g.y1 - 1), (g.x1 - 1, g.y0 + 1)):
                s.line([iso(px, py, z + 2), iso(px, py, z + 14)], WHITE, 1.6)
            hip_roof(s, Box(g.x0, g.y0, g.x1, g.y1, 0, z + 14), 9, GOLD, 1.5, GOLD)
        elif kind == "swing":
            for dx in (-5, 5):
                s.line([iso(x + dx, y - 3, z), iso(x + dx, y, z + 16), iso(x + dx, y + 3, z)], "#e0574d", 1.4)
            s.line([iso(x - 5, y, z + 16), iso(x + 5, y, z + 16)], "#e0574d", 1.4)
            s.line([iso(x - 1, y, z + 16), iso(x - 1, y, z + 5)], "#6b6470", 0.7)
            s.line([iso(x + 2, y, z + 16), iso(x + 2, y, z + 5)], "#6b6470", 0.7)
            s.poly([iso(x - 2, y - 1.5, z + 5), iso(x + 3, y - 1.5, z + 5), iso(x + 3, y + 1.5, z + 5),
                    iso(x - 2, y + 1.5, z + 5)], pal.wood)


def _fountain(s: Svg, x: float, y: float, z: float, pal: Palette, tiered: bool):
    basin = Box(x - 9, y - 9, x + 9, y + 9, z, z + 4)
    cylinder(s, x, y, z, z + 4, 8, pal.stone, pal.water)
    px, py = iso(x, y, z + 4)
    s.ellipse(px, py, 8 * math.sqrt(2) - 2.5, 4 * math.sqrt(2) - 1.5, pal.water)
    top_z = z + 12
    cylinder(s, x, y, z + 4, top_z, 1.6, pal.stone)
    if tiered:
        cylinder(s, x, y, top_z - 1, top_z + 1, 4.5, pal.stone, pal.water)
        top_z += 7
        cylinder(s, x, y, top_z - 7, top_z, 1.2, pal.stone)
    tx, ty = iso(x, y, top_z)
    s.path([("M", tx, ty), ("Q", tx - 6, ty - 9, tx - 10, ty + 7)], None, "#ffffff", 1.4, opacity=0.85)
    s.path([("M", tx, ty), ("Q", tx + 6, ty - 9, tx + 10, ty + 7)], None, "#ffffff", 1.4, opacity=0.85)
    s.path([("M", tx, ty), ("L", tx, ty - 7)], None, "#ffffff", 1.6, opacity=0.9)
    del basin


# ---- monument -----------------------------------------------------------------------------------


def plinth(s: Svg, e: float, steps: int, colour: str, step_h: float = 5.0) -> float:
    z = 0.0
    for i in range(steps):
        k = e - i * 4
        draw_box(s, Box(-k, -k, k, k, z, z + step_h), shade(colour, 1.0 - i * 0.03), gradient=False)
        z += step_h
    return z


def figure(s: Svg, x: float, y: float, z: float, height: float, colour: str, raised_arm=True):
    """A standing statue: legs, robe, head and an arm, in one metal colour."""
    px, py = iso(x, y, z)
    h = height
    dark, light = shade(colour, 0.72), shade(colour, 1.2)
    s.poly([(px - h * 0.16, py), (px - h * 0.12, py - h * 0.6), (px + h * 0.12, py - h * 0.6), (px + h * 0.16, py)],
           dark, OUTLINE, 0.8)
    s.poly([(px - h * 0.16, py), (px - h * 0.13, py - h * 0.6), (px, py - h * 0.62), (px - h * 0.02, py)], colour)
    s.poly([(px - h * 0.2, py - h * 0.45), (px - h * 0.16, py - h * 0.8), (px + h * 0.16, py - h * 0.8),
            (px + h * 0.2, py - h * 0.45)], colour, OUTLINE, 0.8)
    s.poly([(px - h * 0.2, py - h * 0.45), (px - h * 0.16, py - h * 0.8), (px - h * 0.02, py - h * 0.8),
            (px - h * 0.05, py - h * 0.45)], light)
    s.circle(px, py - h * 0.89, h * 0.1, colour, OUTLINE, 0.8)
    s.circle(px - h * 0.03, py - h * 0.91, h * 0.05, light)
    if raised_arm:
        s.line([(px + h * 0.14, py - h * 0.76), (px + h * 0.3, py - h * 1.05)], colour, h * 0.08)
        s.circle(px + h * 0.31, py - h * 1.08, h * 0.05, light)
    s.line([(px - h * 0.15, py - h * 0.76), (px - h * 0.24, py - h * 0.5)], dark, h * 0.07)


def obelisk(s: Svg, z: float, height: float, colour: str, tip: str, e: float = 6.0, stripes: str | None = None):
    b = Box(-e, -e, e, e, z, z + height)
    draw_box(s, b, colour)
    if stripes:
        for k in range(1, 5, 2):
            za, zb = z + height * k / 5, z + height * (k + 1) / 5
            s.poly(face_left(b, b.x0, b.x1, za, zb, 0.3), stripes, None)
            s.poly(face_right(b, b.y1, b.y0, za, zb, 0.3), shaded(stripes), None)
    hip_roof(s, b, e * 1.8, tip, 0)


def draw_monument(s: Svg, q: int, pal: Palette, sunset: bool):
    stone = pal.stone
    bronze = "#b07a48"
    gold_top = q >= 5 or (sunset and q >= 4)
    if sunset:
        kind = ("bottle", "anchor", "lighthouse", "shell", "temple")[min(q, 4)]
    else:
        kind = ("gnome", "statue", "obelisk", "fountain", "arch", "colossus")[min(q, 5)]
    if kind == "gnome":
        ground_shadow(s, 10)
        z = plinth(s, 10, 1, stone)
        px, py = iso(0, 0, z)
        s.ellipse(px, py - 6, 6, 6.5, "#5b8fd9", OUTLINE, 0.8)
        s.circle(px, py - 14, 4, "#f4c9a8", OUTLINE, 0.6)
        s.poly([(px - 5, py - 9), (px, py - 13.5), (px + 5, py - 9), (px, py - 4)], WHITE, OUTLINE, 0.6)
        s.poly([(px - 5, py - 15.5), (px + 0.5, py - 31), (px + 5, py - 15.5)], "#e0574d", OUTLINE, 0.8)
        return
    if kind == "bottle":
        ground_shadow(s, 12)
        z = plinth(s, 12, 1, "#f2d3a6", 3)
        cylinder(s, 0, 0, z, z + 22, 6.5, "#6cbfa8")
        px, py = iso(0, 0, z + 22)
        s.path([("M", px - 9, py), ("Q", px - 9, py - 8, px - 3.5, py - 10), ("L", px + 3.5, py - 10),
                ("Q", px + 9, py - 8, px + 9, py), ("Z",)], "#6cbfa8", OUTLINE, 0.8)
        s.rect(px - 3.5, py - 17, 7, 7, "#6cbfa8", 1, OUTLINE, 0.8)
        s.rect(px - 3, py - 22, 6, 5, pal.wood, 1, OUTLINE, 0.8)
        s.rect(px - 5, py + 9, 10, 9, "#fbf1dc", 1, OUTLINE, 0.6)
        s.line([(px - 3, py + 12), (px + 3, py + 12)], "#b0664b", 0.8)
        s.line([(px - 3, py + 15), (px + 2, py + 15)], "#b0664b", 0.8)
        s.line([(px - 7, py + 20), (px - 6, py + 2)], "#ffffff", 1.4, opacity=0.6)
        return
    if kind == "statue":
        ground_shadow(s, 14)
        z = plinth(s, 14, 2, stone)
        draw_box(s, Box(-6, -6, 6, 6, z, z + 10), shade(stone, 0.95))
        figure(s, 0, 0, z + 10, 36, bronze)
        return
    if kind == "anchor":
        ground_shadow(s, 14)
        z = plinth(s, 14, 2, stone)
        px, py = iso(0, 0, z)
        iron = "#4f5d8f"
        s.line([(px, py - 6), (px, py - 42)], iron, 4.2)
        s.path([("M", px - 14, py - 18), ("Q", px - 12, py - 4, px, py - 4), ("Q", px + 12, py - 4, px + 14, py - 18)],
               None, iron, 4.2, cap="round")
        s.poly([(px - 17, py - 15), (px - 14, py - 22), (px - 10, py - 16)], iron)
        s.poly([(px + 17, py - 15), (px + 14, py - 22), (px + 10, py - 16)], iron)
        s.line([(px - 8, py - 34), (px + 8, py - 34)], iron, 3.4)
        s.circle(px, py - 46, 4.2, None, iron, 2.6)
        s.line([(px - 1, py - 40), (px - 1, py - 8)], shade(iron, 1.5), 1.0, opacity=0.6)
        return
    if kind == "obelisk":
        ground_shadow(s, 16)
        z = plinth(s, 16, 3, stone)
        obelisk(s, z, 62, shade(stone, 0.96), GOLD)
        return
    if kind == "lighthouse":
        ground_shadow(s, 16)
        z = plinth(s, 16, 2, "#b9a48e")
        cylinder(s, 0, 0, z, z + 58, 8, WHITE)
        for k in (1, 3):
            za, zb = z + 58 * k / 5, z + 58 * (k + 1) / 5
            px, py = iso(0, 0, 0)
            rx = 8 * math.sqrt(2)
            s.path([("M", px - rx, py - za), ("L", px - rx, py - zb), ("A", rx, rx / 2, 0, 0, 0, px + rx, py - zb),
                    ("L", px + rx, py - za), ("A", rx, rx / 2, 0, 0, 1, px - rx, py - za), ("Z",)],
                   s.gradient([(0, "#f07060"), (45, "#d1477a"), (100, "#8f2f55")], vertical=False), None)
        cylinder(s, 0, 0, z + 58, z + 60, 10, "#4f5d8f")
        cylinder(s, 0, 0, z + 60, z + 70, 5.5, "#ffe27a", "#fff4c2")
        px, py = iso(0, 0, z + 70)
        s.path([("M", px - 9, py), ("Q", px, py - 12, px + 9, py), ("Z",)], "#d1477a", OUTLINE, 0.8)
        s.poly([(px - 8, py + 6), (px - 30, py + 1), (px - 30, py + 14)], "#fff4c2", opacity=0.35)
        return
    if kind == "fountain":
        ground_shadow(s, 24)
        z = plinth(s, 24, 1, stone, 4)
        cylinder(s, 0, 0, z, z + 6, 17, stone, pal.water)
        px, py = iso(0, 0, z + 6)
        s.ellipse(px, py, 17 * math.sqrt(2) - 3, 8.5 * math.sqrt(2) - 2, pal.water)
        draw_box(s, Box(-4, -4, 4, 4, z, z + 14), stone)
        figure(s, 0, 0, z + 14, 28, bronze, raised_arm=True)
        for dx in (-14, 14):
            s.path([("M", px + dx * 0.3, py - 14), ("Q", px + dx * 0.8, py - 22, px + dx, py - 2)], None, "#ffffff",
                   1.3, opacity=0.85)
        return
    if kind == "shell":
        ground_shadow(s, 18)
        z = plinth(s, 18, 2, "#f2d3a6", 4)
        px, py = iso(0, 0, z)
        pts = [(px - 24, py - 4)]
        for i in range(9):
            a = math.pi * (1 - (i + 0.5) / 9)
            r = 26 if i % 2 == 0 else 23
            pts.append((px + math.cos(a) * r, py - 6 - math.sin(a) * r * 1.25))
        pts.append((px + 24, py - 4))
        pts.append((px, py + 2))
        s.poly(pts, s.gradient([(0, "#ffd6e8"), (100, "#f29a7b")]), OUTLINE, 1.0)
        for i in range(1, 9):
            a = math.pi * (1 - i / 9)
            s.line([(px, py), (px + math.cos(a) * 22, py - 6 - math.sin(a) * 27)], "#d1477a", 1.0, opacity=0.55)
        s.ellipse(px, py - 1, 6, 3, "#fff4c2", OUTLINE, 0.6)
        return
    if kind == "arch":
        ground_shadow(s, 27)
        z = plinth(s, 27, 2, stone, 4)
        for x0 in (-24, 10):
            draw_box(s, Box(x0, -9, x0 + 14, 9, z, z + 48), stone)
        beam = Box(-24, -9, 24, 9, z + 48, z + 64)
        draw_box(s, beam, shade(stone, 1.03))
        # The opening's underside reads as shadow.
        s.poly([iso(-10, 9, z + 48), iso(10, 9, z + 48), iso(10, -9, z + 48), iso(-10, -9, z + 48)], shade(stone, 0.6))
        s.poly(face_left(beam, -20, 20, z + 54, z + 60, 0.6), GOLD, OUTLINE, 0.6)
        s.poly(face_left(beam, -3, 3, z + 48, z + 52, 0.6), shade(stone, 0.9), None)
        figure(s, 0, 0, z + 64, 22, GOLD_DARK)
        return
    if kind == "temple":
        ground_shadow(s, 27)
        z = 0.0
        for i, k in enumerate((27, 22, 17, 12)):
            draw_box(s, Box(-k, -k, k, k, z, z + 12), shade("#e9b07b", 1.0 - i * 0.04), gradient=False)
            z += 12
        s.poly(face_left(Box(-27, -27, 27, 27, 0, 48), -4, 4, 0, 48, 0.2), shade("#e9b07b", 0.8), None)
        draw_box(s, Box(-7, -7, 7, 7, z, z + 10), "#d1477a")
        px, py = iso(0, 0, z + 10)
        for i in range(12):
            a = 2 * math.pi * i / 12
            s.line([(px + math.cos(a) * 9, py - 14 + math.sin(a) * 9), (px + math.cos(a) * 14, py - 14 + math.sin(a) * 14)],
                   GOLD, 2.0)
        s.circle(px, py - 14, 8, GOLD, GOLD_DARK, 1.0)
        return
    # colossus
    ground_shadow(s, 26)
    z = plinth(s, 26, 3, stone, 6)
    pedestal = Box(-12, -12, 12, 12, z, z + 26)
    draw_box(s, pedestal, shade(stone, 0.95))
    gold_trim(s, pedestal)
    s.poly(face_left(pedestal, -7, 7, z + 8, z + 18, 0.6), GOLD, OUTLINE, 0.6)
    figure(s, 0, 0, z + 26, 84 if gold_top else 70, GOLD)


# ---- office -------------------------------------------------------------------------------------


def draw_office(s: Svg, q: int, pal: Palette, sunset: bool):
    if q == 0:
        e = 17
        ground_shadow(s, e)
        b = Box(-e, -e, e, e, 0, 19)
        draw_box(s, b, pal.walls[3])
        s.poly(face_left(b, b.x0 + 4, b.x1 - 12, 5, 15), pal.glass, OUTLINE, 0.8)
        door_left(s, b, b.x1 - 6, 6, 12, pal.glass_dark)
        s.poly(face_right(b, 9, -9, 6, 14), pal.glass_dark, OUTLINE, 0.8)
        hip_roof(s, b, 13, pal.roofs[2], 2)
        px, py = iso(-6, -6, 26)
        s.ellipse(px, py, 5, 3, "#e8e8f0", OUTLINE, 0.7)
        return
    if q == 1:
        e = 20
        ground_shadow(s, e)
        b = Box(-e, -e * 0.8, e, e * 0.8, 0, 24)
        draw_box(s, b, pal.wood)
        glass_faces(s, Box(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1, 2, 20), pal, 1, 18, 2, 3)
        s.poly([iso(b.x0 - 2, b.y1 + 3, 23), iso(b.x1 + 2, b.y1 + 3, 23), iso(b.x1 + 2, b.y0 - 2, 31),
                iso(b.x0 - 2, b.y0 - 2, 31)], shade(pal.roofs[2], 1.1), OUTLINE)
        return
    if q == 2:
        e = 23
        ground_shadow(s, e)
        b = Box(-e, -e * 0.8, e, e * 0.8, 0, 40)
        draw_box(s, b, pal.walls[1])
        window_grid(s, b, 2, 0, 20, 3, 2, pal.glass, pal.glass_dark, WHITE, 3.5, 0.6, 0.55, skip_first_left=1)
        door_left(s, b, b.x0 + 8, 7, 13, pal.glass_dark)
        sign_board(s, b, b.x0 + 4, b.x1 - 4, 33, 39, pal.accent[3], WHITE, GOLD)
        flat_roof(s, b, pal.walls[1], 3)
        return
    # Glass towers: floors grow with the level; set-backs, an antenna, then a gold spire.
    floors = 2 + (q - 3) * 2
    fh = 11
    e = min(28.0, 22 + (q - 3) * 1.0)
    ground_shadow(s, e)
    base = Box(-e, -e * 0.85, e, e * 0.85, 0, 12)
    draw_box(s, base, shade(pal.stone, 0.95))
    s.poly(face_left(base, -8, 8, 0, 10), shade(pal.glass_dark, 0.8), OUTLINE, 0.7)
    if q == 4:
        portico(s, Box(base.x0 + 8, base.y0, base.x1 - 8, base.y1, 0, 12), pal.stone, 14, 4, pal.roofs[2])
    main_h = floors * fh
    split = q >= 6
    lower_h = int(main_h * 0.62) if split else main_h
    t1 = Box(base.x0 + 3, base.y0 + 3, base.x1 - 3, base.y1 - 3, 12, 12 + lower_h)
    glass_faces(s, t1, pal, floors, fh, 12, 4)
    top_box = t1
    if split:
        t2 = Box(t1.x0 + 6, t1.y0 + 5, t1.x1 - 6, t1.y1 - 5, t1.z1, 12 + main_h)
        flat_roof(s, t1, pal.glass, 0, shade(pal.glass, 1.2))
        glass_faces(s, t2, pal, floors, fh, 12, 3)
        top_box = t2
    if q == 7:
        # A ticker band round the trading floor.
        s.poly(face_left(t1, t1.x0, t1.x1, 14, 19, 0.6), "#2b2b33", None)
        s.poly(face_right(t1, t1.y1, t1.y0, 14, 19, 0.6), "#1e1e26", None)
        for i in range(7):
            xa = t1.x0 + 2 + i * 6
            s.poly(face_left(t1, xa, xa + 3.5, 15.2, 17.8, 0.8), "#6cc45a" if i % 3 else "#e0574d")
    cap = Box(top_box.x0 + 3, top_box.y0 + 3, top_box.x1 - 3, top_box.y1 - 3, top_box.z1, top_box.z1 + 4)
    draw_box(s, cap, GOLD if q >= 9 else shade(pal.stone, 0.9), gradient=False)
    if q >= 9:
        gold_trim(s, top_box)
        spire(s, 0, 0, cap.z1, 34, GOLD, 4)
    elif q >= 7:
        antenna(s, 0, 0, cap.z1, 22)
    elif q >= 5:
        draw_box(s, Box(cap.x0 + 2, cap.y0 + 2, cap.x0 + 8, cap.y0 + 8, cap.z1, cap.z1 + 5), "#b8bcc4", gradient=False)


# ---- building pictures and templates ------------------------------------------------------------

FAMILIES = {
    "Residential": (draw_residential, 29),
    "Commercial": (draw_commercial, 11),
    "Service": (draw_service, 11),
    "Park": (draw_park, 7),
    "Monument": (draw_monument, 5),
    "Office": (draw_office, 9),
}


@dataclass(frozen=True)
class BuildingRecord:
    id: str
    family: str
    level: int
    last: int       # the family's top level in this world
    sunset: bool


def read_buildings() -> list[BuildingRecord]:
    with open(os.path.join(RESOURCES, "Data", "Squishys", "squishy_data.json"), encoding="utf-8") as f:
        rows = json.load(f)["buildingData"]
    last: dict[tuple[str, bool], int] = {}
    for r in rows:
        key = (r["buildingType"], r["id"].startswith("sunset_"))
        last[key] = max(last.get(key, 0), int(r["level"]))
    return [BuildingRecord(r["id"], r["buildingType"], int(r["level"]),
                           last[(r["buildingType"], r["id"].startswith("sunset_"))], r["id"].startswith("sunset_"))
            for r in rows]


def sized_picture(draw, *args, width: int = BUILDING_WIDTH, lift: float = FOOTPRINT_LIFT,
                  min_h: int = MIN_BUILDING_HEIGHT, max_h: int = MAX_BUILDING_HEIGHT, centred: bool = False) -> Svg:
    """Draws once to measure how high the drawing reaches, then again on a canvas of that height
    whose footprint centre is `lift` px above the bottom edge. `centred` pads the bottom with
    empty space instead, so that the footprint centre is the middle of the canvas (the pivot)."""
    probe = Svg(width, 0)
    draw(probe, *args)
    needed = int(math.ceil(-probe.min_y + lift + 3))
    if needed > max_h:
        raise ValueError("picture %r needs %d px, more than %d" % (args[:1], needed, max_h))
    h = max(min_h, needed)
    if centred:
        s = Svg(width, 2 * (h - lift), width / 2, h - lift)
    else:
        s = Svg(width, h, width / 2, h - lift)
    s.visible_height = h
    draw(s, *args)
    return s


def building_picture(rec: BuildingRecord, centred: bool) -> Svg:
    draw, span = FAMILIES[rec.family]
    # The second world's monuments are a set of their own, one shape per level.
    q = rec.level if rec.family == "Monument" and rec.sunset else progress(rec.level, rec.last, span)
    pal = SUNSET if rec.sunset else GREEN
    return sized_picture(draw, q, pal, rec.sunset, centred=centred)


def ice_picture() -> Svg:
    """The frozen overlay: translucent pale blue with a few glints, stretched over the picture."""
    w, h = BUILDING_WIDTH, 200
    s = Svg(w, h)
    s.rect(4, 4, w - 8, h - 8, s.gradient([(0, "#e6f7ff", 0.75), (100, "#a9dcf5", 0.6)], x1=0, y1=0, x2=100, y2=100),
           12, "#ffffff", 2.0)
    s.poly([(16, 20), (40, 20), (14, 90), (14, 40)], "#ffffff", None, opacity=0.45)
    s.poly([(86, 120), (104, 100), (104, 128), (92, 180)], "#ffffff", None, opacity=0.3)
    s.line([(30, 150), (48, 128), (44, 112)], "#ffffff", 1.5, opacity=0.7)
    s.line([(78, 50), (90, 62), (88, 80)], "#ffffff", 1.5, opacity=0.6)
    return s


ICE_HEIGHT_PX = 200


def max_level_glow(w: int, h: int) -> Svg:
    """The top building's marker: a golden halo round its picture (`h` px drawn), shown while a
    partner is dragged next to it. Padded like the building pictures: its middle is the footprint
    centre."""
    ww, hh = w + 20, h + 20
    s = Svg(ww, 2 * (hh - FOOTPRINT_LIFT - 10))
    s.rect(2, 2, ww - 4, hh - 4, s.gradient([(0, GOLD, 0.0), (50, "#fff1b8", 0.55), (100, GOLD, 0.0)],
                                            x1=0, y1=0, x2=0, y2=100), 18)
    s.rect(4, 4, ww - 8, hh - 8, None, 16, GOLD, 3.0, opacity=0.85)
    for x, y, r in ((12, 18, 4), (w + 6, 40, 3.5), (w * 0.5, 10, 3), (16, h - 10, 3), (w + 8, h - 30, 4)):
        _sparkle(s, x, y, r, "#ffffff")
    return s


SPAWN_CLIP = {"keys": [{"t": 0.0, "scale": 0.6}, {"t": 0.2, "scale": 1.15}, {"t": 0.35, "scale": 1.0}]}
COIN_POP_CLIP = {"keys": [{"t": 0.0, "offset": [0, 0]}, {"t": 0.12, "offset": [0, 0.15]},
                          {"t": 0.25, "offset": [0, 0]}]}
IDLE_CLIP = {"keys": [{"t": 0.0, "scale": 1.0}]}


def building_template(rec: BuildingRecord, picture: Svg) -> dict:
    """Root at the cell centre with the collider and the animator; the picture on child "Sprite"
    at the root's own position (its pivot is the footprint centre, so the party wrapper, which puts
    the sprite object where the view stands, leaves it in place); the ice overlay on child "ice"
    over the drawn part of the picture."""
    w, h = picture.width, picture.visible_height
    y = units(h / 2 - FOOTPRINT_LIFT)   # middle of the drawn part, above the cell centre
    sprite_path = "Sprites/Buildings/" + rec.id
    picture_node = {"name": "Sprite", "layer": "Buildings", "position": [0, 0, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": sprite_path, "order": 0}]}
    marker = {"name": "MaxLevel", "layer": "Buildings", "position": [0, 0, 0],
              "components": [{"type": "SpriteRenderer", "sprite": sprite_path + "_maxlevel", "order": 0,
                              "enabled": False}]}
    ice = {"name": "ice", "layer": "Buildings", "position": [0, y, 0], "scale": [1, round(h / ICE_HEIGHT_PX, 4), 1],
           "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Effects/ice", "order": 1, "enabled": False}]}
    children = [picture_node, ice]
    top = rec.level == rec.last and rec.family == "Residential"
    if top and not rec.sunset:
        # The first sprite found must be the marker: it leads, carrying the picture as its child.
        # The marker, not the picture, then receives the row's drawing order, so the picture keeps
        # a fixed order high enough to stand in front of the rows behind it.
        picture_node["components"][0]["order"] = MAX_LEVEL_ORDER
        marker["children"] = [picture_node]
        children = [marker, ice]
    elif top and rec.sunset:
        # The marker is the first child of the picture's object; it draws behind the picture.
        marker["components"][0]["order"] = 3
        picture_node["children"] = [marker]
    return {
        "name": rec.id, "layer": "Buildings", "position": [0, 0, 0],
        "components": [
            {"type": "BoxCollider", "size": [units(w), units(h)], "offset": [0, y]},
            animator({"idle": IDLE_CLIP, "Spawn": SPAWN_CLIP, "CoinPop": COIN_POP_CLIP}),
        ],
        "children": children,
    }


def make_buildings(out: Output) -> dict[str, Svg]:
    """Writes the padded scene pictures and templates; returns the unpadded pictures."""
    pictures = {}
    out.svg("Sprites/Effects/ice", ice_picture())
    for rec in read_buildings():
        scene_picture = building_picture(rec, centred=True)
        pictures[rec.id] = building_picture(rec, centred=False)
        out.svg("Sprites/Buildings/" + rec.id, scene_picture)
        out.json("Prefabs/Buildings/" + rec.id, building_template(rec, scene_picture))
        if rec.family == "Residential" and rec.level == rec.last:
            out.svg("Sprites/Buildings/%s_maxlevel" % rec.id, max_level_glow(scene_picture.width,
                                                                              scene_picture.visible_height))
    return pictures


# ---- shop and discovery pictures ----------------------------------------------------------------

SILHOUETTE = "#8e939b"


def silhouette(picture: Svg) -> Svg:
    """The same outline in one flat grey: shadows, glints and gradients dropped."""
    s = Svg(picture.width, picture.height)
    for element in picture.body:
        if ' opacity="' in element:
            continue
        element = re.sub(r'fill="(?!none)[^"]*"', 'fill="%s"' % SILHOUETTE, element)
        element = re.sub(r'stroke="[^"]*"', 'stroke="%s"' % SILHOUETTE, element)
        element = re.sub(r' stroke-opacity="[^"]*"', "", element)
        s.body.append(element)
    return s


def make_shop_and_discovery(out: Output, pictures: dict[str, Svg]):
    for rec in read_buildings():
        picture = pictures[rec.id]
        out.svg("Sprites/Shop/" + rec.id, picture)
        out.svg("Sprites/Shop/%s_locked" % rec.id, silhouette(picture))
        if rec.family == "Residential":
            world = "sunsetland" if rec.sunset else "greenland"
            out.svg("Sprites/BuildingImages/%s_level_%d" % (world, rec.level), picture)


# ---- effects ------------------------------------------------------------------------------------
# Pooled effects are sprites, sparkles (ParticleEffect), text and an animator, driven by the game's
# effect components: AutoDisable hides a one-shot burst after its life (which returns it to its
# pool), FxTextSetter names the text the requesting code fills in, and FloatingSceneObject rises
# and fades a payout number, then hides it. Effects are drawn above every building and the
# dragged one.

EFFECT_ORDER = 90


def coin_picture(face: str, rim: str, mark: str, size: int = 48) -> Svg:
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 1.5, c - 2, shade(rim, 0.8))
    s.circle(c, c, c - 2, rim, OUTLINE, 1.0)
    s.circle(c, c, c - 6, face)
    s.circle(c - 0.5, c - 0.5, c - 9, None, shade(face, 1.25), 1.6)
    if mark == "crown":
        crown_shape(s, c, c + 6, size * 0.38, shade(rim, 0.85))
    elif mark == "wave":
        s.path([("M", c - 10, c + 2), ("Q", c - 5, c - 6, c, c + 2), ("Q", c + 5, c + 10, c + 10, c + 2)], None,
               shade(rim, 0.7), 3.2, cap="round")
    s.path([("M", c - c * 0.55, c - c * 0.3), ("Q", c - c * 0.4, c - c * 0.62, c - c * 0.05, c - c * 0.68)], None,
           "#ffffff", 2.2, opacity=0.8, cap="round")
    return s


def double_coin_picture() -> Svg:
    s = Svg(64, 52)
    for dx, dy in ((22, 2), (0, 6)):
        s.circle(22 + dx, 23 + dy + 1.5, 20, shade(GOLD_DARK, 0.8))
        s.circle(22 + dx, 23 + dy, 20, GOLD_DARK, OUTLINE, 1.0)
        s.circle(22 + dx, 23 + dy, 16, GOLD)
        crown_shape(s, 22 + dx, 29 + dy, 17, shade(GOLD_DARK, 0.85))
    return s


def note_picture(colour: str) -> Svg:
    s = Svg(36, 44)
    s.path([("M", 12, 34), ("L", 12, 8), ("L", 30, 4), ("L", 30, 28)], None, shade(colour, 0.7), 3.0)
    s.ellipse(8.5, 35, 6.5, 5, colour, shade(colour, 0.7), 1.2)
    s.ellipse(26.5, 29, 6.5, 5, colour, shade(colour, 0.7), 1.2)
    s.poly([(12, 8), (30, 4), (30, 10), (12, 14)], colour)
    return s


def xp_picture() -> Svg:
    s = star_picture("#7fd6ff", 44)
    s.circle(22, 23, 6, "#ffffff", opacity=0.5)
    return s


def ring_picture(colour: str, size: int, width: float) -> Svg:
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - width, colour, None, opacity=0.15)
    s.circle(c, c, c - width, None, colour, width, opacity=0.9)
    s.circle(c, c, c - width * 2.6, None, "#ffffff", 1.4, opacity=0.6)
    return s


def sparkle_picture(colour: str, size: int = 28) -> Svg:
    s = Svg(size, size)
    c = size / 2
    _sparkle(s, c, c, size / 4.2, colour)
    s.circle(c, c, size / 10, "#ffffff")
    return s


def puff_picture() -> Svg:
    s = Svg(110, 70)
    for x, y, r in ((30, 44, 20), (55, 34, 26), (82, 44, 20), (55, 52, 18)):
        s.circle(x, y, r, "#f4efe6", None, opacity=0.9)
    for x, y, r in ((48, 26, 9), (28, 38, 6)):
        s.circle(x, y, r, "#ffffff", None, opacity=0.8)
    return s


def splinter_picture(colour: str) -> Svg:
    s = Svg(24, 14)
    s.poly([(2, 9), (18, 2), (22, 5), (6, 12)], colour, shade(colour, 0.6), 1.0)
    return s


def shard_picture() -> Svg:
    s = Svg(20, 26)
    s.poly([(10, 1), (18, 10), (12, 25), (3, 14)], "#cfefff", "#7fb9d9", 1.0, opacity=0.9)
    s.poly([(10, 1), (12, 25), (3, 14)], "#ffffff", None, opacity=0.5)
    return s


def confetti_picture() -> Svg:
    s = Svg(30, 30)
    for (x, y, w, h, col) in ((3, 4, 6, 3, "#ff7fc4"), (16, 2, 3, 7, "#7fd6ff"), (21, 15, 6, 3, GOLD),
                              (6, 18, 3, 6, "#6cc45a"), (13, 24, 6, 3, "#a070d8")):
        s.rect(x, y, w, h, col, 1)
    return s


def bucks_picture() -> Svg:
    """The second world's money: a rolled-up pink note with a wave seal."""
    s = Svg(56, 40)
    s.rect(3, 7, 50, 28, shade("#e9a3b8", 0.8), 4)
    s.rect(3, 4, 50, 28, "#f7b6cc", 4, OUTLINE, 1.0)
    s.rect(7, 8, 42, 20, None, 2, "#d1477a", 1.2)
    s.circle(28, 18, 7.5, "#fff2e4", "#d1477a", 1.2)
    s.path([("M", 23, 19), ("Q", 25.5, 14, 28, 19), ("Q", 30.5, 24, 33, 19)], None, "#d1477a", 1.8, cap="round")
    return s


def fx_text(text: str, colour: str, y: float, size: float = 0.42) -> dict:
    return {"name": "Text", "position": [0, y, 0],
            "components": [{"type": "TextRenderer", "text": text, "color": colour, "fontSize": size, "bold": True,
                            "order": EFFECT_ORDER + 2}]}


def sprite_node(name: str, sprite: str, order: int = EFFECT_ORDER, position=(0, 0, 0), active: bool = True,
                scale=None) -> dict:
    node = {"name": name, "position": list(position),
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "order": order}]}
    if scale is not None:
        node["scale"] = scale
    if not active:
        node["active"] = False
    return node


def particles_node(name: str, sprite: str, radius: float, count: int, position=(0, 0, 0)) -> dict:
    return {"name": name, "position": list(position),
            "components": [{"type": "ParticleEffect", "sprite": sprite, "order": EFFECT_ORDER + 1,
                            "playOnAwake": True, "radius": radius, "count": count}]}


POP_CLIP = {"keys": [{"t": 0.0, "scale": 0.4}, {"t": 0.18, "scale": 1.2}, {"t": 0.35, "scale": 1.0}]}
DANCE_CLIP = {"loop": True, "keys": [
    {"t": 0.0, "offset": [0, 0], "scale": 1.0, "rotation": 0},
    {"t": 0.2, "offset": [0, 0.1], "scale": 1.04, "rotation": 4},
    {"t": 0.4, "offset": [0, 0], "scale": 0.97, "rotation": 0},
    {"t": 0.6, "offset": [0, 0.1], "scale": 1.04, "rotation": -4},
    {"t": 0.8, "offset": [0, 0], "scale": 1.0, "rotation": 0}]}


# Seconds a one-shot burst shows: the pop clip and its sparkles are over well before.
BURST_LIFE = 1.0
# The experience star flies to the bar for expFXTime (0.6 s) and hides after as long again; this
# only catches a star nobody hides.
XP_LIFE = 1.5
# Coins and notes fly to their target for 1 s and hide 1 s after they arrive; this only catches
# one nobody hides.
FLIGHT_LIFE = 2.2
# The payout number's rise; its AutoDisable only catches a copy nobody animates (Animate restarts
# the count).
FLOAT_RISE = 0.6
FLOAT_TIME = 0.8
FLOAT_LIFE = 1.2


def auto_disable(life: float) -> dict:
    return {"type": "AutoDisable", "lifeTime": life, "ignoreTimeScale": False, "destroy": False}


def fx_text_setter() -> dict:
    return {"type": "FxTextSetter", "text": "Text"}


def effect(name: str, children: list, clips: dict | None = None, default: str | None = None,
           components: list | None = None) -> dict:
    node = {"name": name, "layer": "Default", "position": [0, 0, 0], "components": [], "children": children}
    if clips:
        node["components"].append(animator(clips, default))
    node["components"].extend(components or [])
    return node


def floating_effect(name: str, shown: str, text_colour: str = "#ffffff") -> dict:
    """A rising payout label: the text, and one picture per kind of payout of which `shown` is
    active (the others wait for the code that picks one)."""
    pictures = [("coinObj", "Sprites/Effects/coin"), ("DoubleCoinObj", "Sprites/Effects/double_coin"),
                ("bucksObj", "Sprites/Effects/bucks"), ("partyNoteObj", "Sprites/Effects/note")]
    children = [{"name": "label", "position": [0.12, 0, 0],
                 "components": [{"type": "TextRenderer", "text": "", "color": text_colour, "fontSize": 0.36,
                                 "bold": True, "align": "left", "order": EFFECT_ORDER + 2}]}]
    for child_name, sprite in pictures:
        children.append(sprite_node(child_name, sprite, EFFECT_ORDER + 1, (-0.18, 0, 0), child_name == shown,
                                    [0.7, 0.7, 1]))
    floating = {"type": "FloatingSceneObject", "moveAmount": FLOAT_RISE, "moveTime": FLOAT_TIME, "label": "label",
                "coin": "coinObj"}
    floating.update({child_name: child_name for child_name, _ in pictures})
    return effect(name, children, components=[floating, auto_disable(FLOAT_LIFE)])


# Pool sizes: how many copies may show at once (a merge or payout burst at most).
EFFECTS = [
    ("mergeFX", 5), ("xpFX", 6), ("unlockZoneFX", 4), ("crateOpenFX", 4), ("breakFX", 3), ("noteFX", 6),
    ("goldFX", 8), ("bucksFX", 8), ("floatingBonusFX", 3), ("floatingCoinFX", 8), ("floatingBucksFX", 8),
    ("floatingPartyBucksFX", 4), ("floatingPartyNotesFX", 4), ("partyMergeFX", 2), ("PartyAnim", 4),
]


def effect_templates() -> dict[str, dict]:
    e = "Sprites/Effects/"
    burst = [auto_disable(BURST_LIFE)]
    flight = [auto_disable(FLIGHT_LIFE)]
    return {
        "mergeFX": effect("mergeFX", [sprite_node("Ring", e + "ring_gold"),
                                      particles_node("Sparkles", e + "sparkle_gold", 0.6, 8, (0, 0.3, 0)),
                                      fx_text("+0", "#fff1b8", 0.95)], {"Play": POP_CLIP},
                          components=[fx_text_setter(), auto_disable(BURST_LIFE)]),
        "xpFX": effect("xpFX", [sprite_node("Star", e + "xp"), fx_text("+0", "#cfefff", 0.45, 0.34)],
                       {"Play": POP_CLIP}, components=[fx_text_setter(), auto_disable(XP_LIFE)]),
        "unlockZoneFX": effect("unlockZoneFX", [sprite_node("Ring", e + "ring_white"),
                                                particles_node("Sparkles", e + "sparkle_white", 0.55, 8)],
                               {"Play": POP_CLIP}, components=burst),
        "crateOpenFX": effect("crateOpenFX", [sprite_node("Puff", e + "puff", position=(0, 0.3, 0)),
                                              particles_node("Splinters", e + "splinter", 0.55, 6, (0, 0.3, 0))],
                              {"Play": POP_CLIP}, components=burst),
        "breakFX": effect("breakFX", [sprite_node("Ring", e + "ring_ice"),
                                      particles_node("Shards", e + "shard", 0.6, 7, (0, 0.3, 0))],
                          {"Play": POP_CLIP}, components=burst),
        "noteFX": effect("noteFX", [sprite_node("Note", e + "note")], components=flight),
        "goldFX": effect("goldFX", [sprite_node("Coin", e + "coin")], components=flight),
        "bucksFX": effect("bucksFX", [sprite_node("Bucks", e + "bucks")], components=flight),
        "floatingBonusFX": floating_effect("floatingBonusFX", "coinObj"),
        "floatingCoinFX": floating_effect("floatingCoinFX", "coinObj"),
        "floatingBucksFX": floating_effect("floatingBucksFX", "bucksObj"),
        "floatingPartyBucksFX": floating_effect("floatingPartyBucksFX", "bucksObj", "#ffd1ec"),
        "floatingPartyNotesFX": floating_effect("floatingPartyNotesFX", "partyNoteObj", "#ffd1ec"),
        "partyMergeFX": effect("partyMergeFX", [sprite_node("Ring", e + "ring_pink"),
                                                particles_node("Confetti", e + "confetti", 0.65, 9, (0, 0.3, 0))],
                               {"Play": POP_CLIP}, components=burst),
        # The party wrapper: the building's sprite object is moved under it while the party lasts,
        # and the notes circling it are the view's first particle effect (hidden when it ends).
        "PartyAnim": effect("PartyAnim", [particles_node("Notes", e + "note_small", 0.7, 4, (0, 0.6, 0))],
                            {"dance": DANCE_CLIP}, "dance"),
    }


def make_effects(out: Output):
    e = "Sprites/Effects/"
    out.svg(e + "coin", coin_picture(GOLD, GOLD_DARK, "crown"))
    out.svg(e + "double_coin", double_coin_picture())
    out.svg(e + "bucks", bucks_picture())
    out.svg(e + "note", note_picture("#ff7fc4"))
    small_note = note_picture("#ff9fd2")
    small_note.width, small_note.height = 22, 27   # the same drawing, scaled down by the viewBox
    out.svg(e + "note_small", small_note)
    out.svg(e + "xp", xp_picture())
    out.svg(e + "ring_gold", ring_picture(GOLD, 120, 5))
    out.svg(e + "ring_white", ring_picture("#ffffff", 130, 4))
    out.svg(e + "ring_ice", ring_picture("#9fdcff", 110, 4))
    out.svg(e + "ring_pink", ring_picture("#ff7fc4", 120, 5))
    out.svg(e + "sparkle_gold", sparkle_picture("#ffe27a"))
    out.svg(e + "sparkle_white", sparkle_picture("#ffffff"))
    out.svg(e + "puff", puff_picture())
    out.svg(e + "splinter", splinter_picture(GREEN.wood))
    out.svg(e + "shard", shard_picture())
    out.svg(e + "confetti", confetti_picture())
    templates = effect_templates()
    pools = []
    for pool_id, size in EFFECTS:
        out.json("Prefabs/Effects/" + pool_id, templates[pool_id])
        pools.append({"Id": pool_id, "prefab": "Prefabs/Effects/" + pool_id, "size": size})
    out.json("PoolingSystem", {"pools": pools})


# ---- box textures -------------------------------------------------------------------------------


def box_texture(kind: str) -> Svg:
    """Panel pictures of the two reward boxes, 256 px square."""
    s = Svg(256, 256, 128, 196)
    k = 2.4
    if kind == "squishy":
        body, lid, mark = "#7b5cc7", "#f2c14e", "#ffffff"
    else:
        body, lid, mark = "#f7e6c4", "#e85a8a", "#e85a8a"
    e = 20 * k
    s.ellipse(0, 0, e * 2.2, e * 1.1, "#1d1a2a", opacity=0.18)
    if kind == "egg":
        # An egg-shaped box: speckled shell with a zig-zag crack round its middle.
        s.path([("M", -58, -30), ("C", -60, -150, 60, -150, 58, -30), ("C", 56, 20, -56, 20, -58, -30), ("Z",)],
               s.gradient([(0, "#fff7e6"), (100, "#e9cfa0")], vertical=False), OUTLINE, 2.0)
        s.path([("M", -57, -52), ("L", -40, -64), ("L", -24, -50), ("L", -8, -66), ("L", 8, -50), ("L", 24, -66),
                ("L", 40, -50), ("L", 57, -62)], None, mark, 6.0, cap="round")
        for x, y, r in ((-30, -95, 6), (22, -110, 5), (34, -20, 7), (-22, -14, 5), (4, -84, 4)):
            s.circle(x, y, r, "#d9b98a")
        _sparkle(s, -70, -130, 7, "#ffffff")
        _sparkle(s, 72, -96, 5, "#ffffff")
        return s
    b = Box(-e, -e, e, e, 0, 34 * k)
    draw_box(s, b, body)
    draw_box(s, Box(-e - 5, -e - 5, e + 5, e + 5, 34 * k, 42 * k), lid, gradient=False)
    s.poly(face_left(b, -7, 7, 0, 34 * k, 1), lid, OUTLINE, 1.0)
    s.poly(face_right(b, 7, -7, 0, 34 * k, 1), shaded(lid), OUTLINE, 1.0)
    cx, cy = iso(-e * 0.48, b.y1, 0)
    question_mark(s, cx - 2, cy - 44, 40, mark, shade(body, 0.55))
    _sparkle(s, -90, -170, 8, "#ffffff")
    _sparkle(s, 88, -140, 6, "#ffffff")
    return s


def make_box_textures(out: Output):
    out.svg("Textures/Squishy_Box", box_texture("squishy"))
    out.svg("Textures/Egg_Box", box_texture("egg"))


# ---- interface ----------------------------------------------------------------------------------
# Sprites/UI: the HUD's and the panels' pictures, drawn at the 1080 x 1920 reference size of the
# interface (the canvas scales them with the window's height). Pictures meant to stretch are
# 9-sliced with UI_SLICE px borders on every side: the corners keep their radius, the edges and the
# middle stretch. Icons are UI_ICON px squares with a little room for their outline.

UI_ICON = 128
UI_SLICE = {"panel": 64, "ribbon": 60, "button": 48, "pill": 44, "bar": 22}
CARD = "#fff4de"
CARD_EDGE = "#e3c79a"
TEXT_BROWN = "#3b2a1a"
HUD_GOLD = "#ffc531"
BUTTON_COLOURS = {"green": "#5cc63f", "purple": "#9a5fe0", "grey": "#a7a3a0", "red": "#e5534b",
                  "orange": "#f5a33a", "blue": "#4aa3e8"}


def ui_panel() -> Svg:
    """The card behind every panel: cream, rounded (radius 48), a darker lip at the bottom."""
    s = Svg(192, 192)
    s.rect(4, 10, 184, 178, shade(CARD_EDGE, 0.72), 48)
    s.rect(4, 4, 184, 176, CARD, 48, shade(CARD_EDGE, 0.8), 4)
    s.rect(14, 14, 164, 150, None, 38, "#ffffff", 2.5, opacity=0.7)
    return s


def ui_ribbon() -> Svg:
    """The title ribbon across a card's top: a red band with folded-back ends."""
    s = Svg(360, 140)
    red = "#e5534b"
    for side in (-1, 1):
        x = 180 + side * 150
        s.poly([(x, 44), (x + side * 28, 44), (x + side * 14, 80), (x + side * 28, 116), (x, 116)], shade(red, 0.7),
               OUTLINE, 1.5)
    s.rect(36, 24, 288, 92, shade(red, 0.8), 24)
    s.rect(36, 18, 288, 90, s.gradient([(0, shade(red, 1.15)), (100, red)]), 24, OUTLINE, 2.0)
    s.rect(48, 26, 264, 14, "#ffffff", 7, opacity=0.25)
    return s


def ui_button(colour: str) -> Svg:
    """A chunky button: a lit face over a darker lip, a white gloss along the top."""
    s = Svg(240, 128)
    s.rect(4, 14, 232, 110, shade(colour, 0.62), 40)
    s.rect(4, 4, 232, 108, s.gradient([(0, shade(colour, 1.12)), (100, shade(colour, 0.92))]), 40, OUTLINE, 2.5)
    s.rect(24, 14, 192, 26, "#ffffff", 13, opacity=0.3)
    return s


def ui_round_button(colour: str, size: int = 300) -> Svg:
    """The big round crate button: a wooden crate on a coloured disc with a white rim."""
    s = Svg(size, size)
    c = size / 2
    r = c - 8
    s.circle(c, c + 8, r, shade(colour, 0.6))
    s.circle(c, c, r, "#ffffff", OUTLINE, 2.5)
    s.circle(c, c, r - 14, s.gradient([(0, shade(colour, 1.15)), (100, shade(colour, 0.9))]))
    s.path([("M", c - r * 0.62, c - r * 0.42), ("Q", c - r * 0.3, c - r * 0.8, c + r * 0.2, c - r * 0.78)], None,
           "#ffffff", 9, opacity=0.35, cap="round")
    w = r * 0.95
    x0, y0 = c - w / 2, c - w / 2 + 6
    s.rect(x0, y0 + 8, w, w, shade("#b57f4d", 0.6), 14)
    s.rect(x0, y0, w, w, "#c98d55", 14, OUTLINE, 2.5)
    for k in (0.3, 0.7):
        s.rect(x0 + 10, y0 + w * k - 6, w - 20, 12, shade("#c98d55", 0.8), 4)
    s.rect(x0 + w / 2 - 14, y0 + 10, 28, w - 20, "#e3a96a", 6, shade("#c98d55", 0.7), 2)
    return s


def ui_ring(colour: str, size: int = 300, width: float = 22) -> Svg:
    """A full ring the size of the round button: filled radially to show a timer."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - width / 2 - 2, None, colour, width)
    return s


def ui_pill(fill: str, edge: str, opacity: float | None = None) -> Svg:
    """A fully rounded box (the gold pill, the experience bar's track)."""
    s = Svg(160, 96)
    s.rect(3, 3, 154, 90, fill, 45, edge, 3, opacity)
    s.rect(16, 10, 128, 18, "#ffffff", 9, opacity=0.18)
    return s


def ui_bar_back() -> Svg:
    """The experience bar's track, sliced like its fill."""
    s = Svg(64, 48)
    s.rect(1, 1, 62, 46, "#2b1f16", 22, "#ffffff", 2.5, 0.75)
    return s


def ui_bar_fill(colour: str) -> Svg:
    s = Svg(64, 48)
    s.rect(1, 1, 62, 46, s.gradient([(0, shade(colour, 1.25)), (100, shade(colour, 0.9))]), 22)
    s.rect(8, 6, 48, 10, "#ffffff", 5, opacity=0.35)
    return s


def ui_badge(colour: str = "#e5534b", size: int = 64) -> Svg:
    """The red "new" dot and, larger and blue, the level badge behind the level number."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + size * 0.04, c - 2, shade(colour, 0.6))
    s.circle(c, c, c - 3, colour, "#ffffff", max(3.0, size * 0.06))
    s.path([("M", c - c * 0.5, c - c * 0.35), ("Q", c - c * 0.3, c - c * 0.62, c + c * 0.05, c - c * 0.64)], None,
           "#ffffff", max(2.0, size * 0.045), opacity=0.5, cap="round")
    return s


def _icon() -> Svg:
    return Svg(UI_ICON, UI_ICON)


def icon_coin() -> Svg:
    s = Svg(UI_ICON, UI_ICON)
    c, r = 64, 56
    s.circle(c, c + 5, r, shade(GOLD_DARK, 0.75))
    s.circle(c, c, r, GOLD_DARK, OUTLINE, 2.0)
    s.circle(c, c, r - 9, HUD_GOLD)
    s.circle(c, c, r - 16, None, shade(HUD_GOLD, 1.3), 3)
    crown_shape(s, c, c + 16, 46, shade(GOLD_DARK, 0.9))
    s.path([("M", c - 34, c - 18), ("Q", c - 26, c - 38, c - 4, c - 42)], None, "#ffffff", 5, opacity=0.7, cap="round")
    return s


def icon_bucks() -> Svg:
    """The second world's money, the pink note of the effects, at icon size."""
    s = _icon()
    s.rect(10, 34, 108, 66, shade("#e9a3b8", 0.75), 10)
    s.rect(10, 26, 108, 66, "#f7b6cc", 10, OUTLINE, 2.0)
    s.rect(20, 36, 88, 46, None, 5, "#d1477a", 2.5)
    s.circle(64, 59, 16, "#fff2e4", "#d1477a", 2.5)
    s.path([("M", 53, 61), ("Q", 58.5, 50, 64, 61), ("Q", 69.5, 72, 75, 61)], None, "#d1477a", 3.6, cap="round")
    return s


def icon_diamond() -> Svg:
    s = _icon()
    top_y, mid_y, bot_y = 24, 52, 112
    s.poly([(30, top_y), (98, top_y), (118, mid_y), (64, bot_y), (10, mid_y)], "#59c8f0", OUTLINE, 2.0)
    s.poly([(10, mid_y), (118, mid_y), (64, bot_y)], "#2f9bd1")
    s.poly([(30, top_y), (64, mid_y), (98, top_y)], "#9fe3ff")
    s.poly([(40, mid_y), (64, bot_y), (88, mid_y)], "#46b2e3")
    s.line([(22, 40), (36, 28)], "#ffffff", 4, opacity=0.8)
    return s


def icon_star() -> Svg:
    s = _icon()
    pts = []
    for i in range(10):
        r = 58 if i % 2 == 0 else 26
        a = math.radians(-90 + i * 36)
        pts.append((64 + math.cos(a) * r, 68 + math.sin(a) * r))
    s.poly([(x, y + 5) for x, y in pts], shade("#4aa3e8", 0.6))
    s.poly(pts, "#7fd6ff", OUTLINE, 2.0)
    s.circle(54, 56, 9, "#ffffff", opacity=0.7)
    return s


def icon_lock() -> Svg:
    s = _icon()
    s.path([("M", 40, 62), ("L", 40, 42), ("A", 24, 24, 0, 0, 1, 88, 42), ("L", 88, 62)], None, "#6f747c", 12,
           cap="round")
    s.rect(22, 56, 84, 62, s.gradient([(0, "#ffd86b"), (100, "#e2a33a")]), 14, OUTLINE, 2.5)
    s.circle(64, 80, 9, TEXT_BROWN)
    s.rect(60, 82, 8, 20, TEXT_BROWN, 3)
    return s


def icon_shop() -> Svg:
    """A little shop: an awning in stripes over a window and a door."""
    s = _icon()
    s.rect(20, 52, 88, 64, "#fff4de", 6, OUTLINE, 2.0)
    s.rect(30, 66, 32, 26, "#7fc3e8", 4, OUTLINE, 1.5)
    s.rect(70, 66, 26, 50, "#b57f4d", 4, OUTLINE, 1.5)
    stripes = ("#e5534b", "#ffffff")
    w = 100 / 5
    for i in range(5):
        x = 14 + i * w
        s.poly([(x, 22), (x + w, 22), (x + w, 50), (x, 50)], stripes[i % 2])
        s.path([("M", x, 50), ("A", w / 2, w / 2, 0, 0, 0, x + w, 50)], stripes[i % 2])
    s.rect(14, 22, 100, 28, None, 4, OUTLINE, 2.0)
    s.rect(10, 14, 108, 10, "#c4463f", 4, OUTLINE, 1.5)
    return s


def icon_sound(on: bool) -> Svg:
    s = _icon()
    s.poly([(18, 48), (40, 48), (70, 22), (70, 106), (40, 80), (18, 80)], "#ffffff", OUTLINE, 2.5)
    if on:
        for r in (20, 36):
            s.path([("M", 78, 64 - r), ("A", r, r, 0, 0, 1, 78, 64 + r)], None, "#ffffff", 8, cap="round")
    else:
        s.line([(82, 44), (114, 84)], "#e5534b", 10)
        s.line([(114, 44), (82, 84)], "#e5534b", 10)
    return s


def icon_world(pal: Palette) -> Svg:
    """A world button's picture: a round island of the world's grass with a house and a tree."""
    s = _icon()
    s.ellipse(64, 86, 56, 30, pal.soil, OUTLINE, 2.0)
    s.ellipse(64, 76, 56, 30, pal.grass, OUTLINE, 2.0)
    s.ellipse(56, 70, 30, 12, shade(pal.grass, 1.15), None, opacity=0.6)
    s.rect(40, 42, 34, 30, pal.walls[0], 3, OUTLINE, 1.5)
    s.poly([(34, 44), (57, 22), (80, 44)], pal.roofs[0], OUTLINE, 1.5)
    s.rect(52, 56, 10, 16, pal.wood, 2)
    s.rect(84, 50, 6, 20, pal.wood, 2)
    s.circle(87, 44, 14, pal.foliage[0], OUTLINE, 1.5)
    return s


def icon_close() -> Svg:
    s = _icon()
    s.circle(64, 68, 54, shade("#e5534b", 0.6))
    s.circle(64, 62, 54, "#e5534b", "#ffffff", 6)
    s.line([(44, 42), (84, 82)], "#ffffff", 14)
    s.line([(84, 42), (44, 82)], "#ffffff", 14)
    return s


def icon_play() -> Svg:
    s = _icon()
    s.poly([(38, 20), (108, 64), (38, 108)], "#ffffff", OUTLINE, 2.5)
    return s


def icon_gear() -> Svg:
    s = _icon()
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = 56 if (i // 2) % 2 == 0 else 42
        pts.append((64 + math.cos(a) * r, 64 + math.sin(a) * r))
    s.poly(pts, "#d7dbe0", OUTLINE, 2.5)
    s.circle(64, 64, 20, "#6f747c")
    return s


def icon_hand() -> Svg:
    """The tutorial's pointing hand."""
    s = _icon()
    s.rect(50, 10, 22, 64, "#ffe0c2", 11, OUTLINE, 2.0)
    s.rect(36, 56, 64, 60, "#ffe0c2", 22, OUTLINE, 2.0)
    for x in (72, 86):
        s.rect(x, 54, 16, 30, "#ffe0c2", 8, OUTLINE, 1.5)
    return s


def ui_pictures() -> dict[str, Svg]:
    pics: dict[str, Svg] = {
        "panel": ui_panel(),
        "ribbon": ui_ribbon(),
        "pill": ui_pill("#3b2a1a", "#ffffff", 0.72),
        "pill_light": ui_pill(CARD, shade(CARD_EDGE, 0.8)),
        "bar_back": ui_bar_back(),
        "bar_fill": ui_bar_fill("#7fd6ff"),
        "badge_new": ui_badge(),
        "badge_level": ui_badge("#4aa3e8", 150),
        "crate_button": ui_round_button("#f5a33a"),
        "crate_ring": ui_ring("#ffffff"),
        "icon_gold": icon_coin(),
        "icon_bucks": icon_bucks(),
        "icon_diamond": icon_diamond(),
        "icon_star": icon_star(),
        "icon_lock": icon_lock(),
        "icon_shop": icon_shop(),
        "icon_sound_on": icon_sound(True),
        "icon_sound_off": icon_sound(False),
        "icon_world_first": icon_world(GREEN),
        "icon_world_second": icon_world(SUNSET),
        "icon_close": icon_close(),
        "icon_play": icon_play(),
        "icon_gear": icon_gear(),
        "icon_hand": icon_hand(),
    }
    for name, colour in BUTTON_COLOURS.items():
        pics["button_" + name] = ui_button(colour)
    return pics


def make_ui(out: Output):
    for name, picture in ui_pictures().items():
        out.svg("Sprites/UI/" + name, picture)


# ---- loading scene -------------------------------------------------------------------------------
# The loading scene shows the game's title over a sky with an island of green cells; the scene
# stands a few building sprites on the island (Sprites/Buildings), so the art is the game's own.

LOADING_SIZE = (540, 960)   # drawn at half the reference size; stretched over the whole screen


def loading_background() -> Svg:
    """Sky from deep blue to a pale horizon, a few clouds, and an island of 5 x 5 grass cells."""
    w, h = LOADING_SIZE
    s = Svg(w, h)
    s.rect(0, 0, w, h, s.gradient([(0, "#4aa3e8"), (55, "#8fd3f4"), (100, "#d8f1fb")]))
    for cx, cy, r in ((85, 95, 30), (450, 80, 26), (95, 380, 24)):
        for dx, dr in ((-1.1, 0.7), (0, 1.0), (1.1, 0.75)):
            s.circle(cx + dx * r, cy, r * dr, "#ffffff", opacity=0.85)
    cx, cy, cell = w / 2, 560, 44
    # The island's soil under its grass, then the grass cells in a 2:1 diamond.
    def diamond(x, y, half):
        return [(x, y - half / 2), (x + half, y), (x, y + half / 2), (x - half, y)]
    n = 5
    half = n * cell / 2
    top = diamond(cx, cy, half * 2)
    s.poly([top[3], top[2], (top[2][0], top[2][1] + 40), (top[3][0], top[3][1] + 40)], shade(GREEN.soil, 0.85))
    s.poly([top[2], top[1], (top[1][0], top[1][1] + 40), (top[2][0], top[2][1] + 40)], GREEN.soil)
    for i in range(n):
        for j in range(n):
            x = cx + (i - j) * cell
            y = cy - half / 2 * 2 + (i + j + 1) * cell / 2
            colour = GREEN.grass if (i + j) % 2 == 0 else GREEN.grass_edge
            s.poly(diamond(x, y, cell), colour, shade(GREEN.grass_edge, 0.85), 1.0)
    return s


def loading_spinner() -> Svg:
    """Eight dots round a circle, fading along the turn, so turning it reads as spinning."""
    s = Svg(128, 128)
    for i in range(8):
        a = math.radians(i * 45)
        s.circle(64 + math.cos(a) * 44, 64 - math.sin(a) * 44, 6 + i * 0.9, "#ffffff", OUTLINE, 1.5,
                 opacity=0.3 + 0.7 * i / 7)
    return s


def make_loading(out: Output):
    out.svg("Sprites/Loading/background", loading_background())
    out.svg("Sprites/Loading/spinner", loading_spinner())


# ---- desktop icon --------------------------------------------------------------------------------

ICON_BUILDING = "residential_10"
ICON_SIZE = 256


def icon_picture(building: Svg) -> Svg:
    """A rounded square of sky with one house on a green tile: the game's icon on a desktop."""
    s = Svg(ICON_SIZE, ICON_SIZE)
    s.body.append('<rect x="8" y="8" width="240" height="240" rx="44" fill="#8fd3f4"/>')
    s.body.append('<path d="M128 162 L224 204 L128 246 L32 204 Z" fill="%s"/>' % GREEN.grass)
    vw, vh = building.view
    scale = min(200.0 / vw, 200.0 / vh)
    w, h = vw * scale, vh * scale
    defs = "<defs>%s</defs>" % "".join(building.defs) if building.defs else ""
    s.body.append('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %d %d">%s%s</svg>'
                  % (_n((ICON_SIZE - w) / 2), _n(215 - h), _n(w), _n(h), vw, vh, defs, "".join(building.body)))
    return s


def make_icon(out: Output, pictures: dict[str, Svg]):
    out.svg("Icons/quenby-city", icon_picture(pictures[ICON_BUILDING]))


# ---- main ---------------------------------------------------------------------------------------


def build() -> Output:
    out = Output()
    make_tiles(out)
    make_crates(out)
    pictures = make_buildings(out)
    make_shop_and_discovery(out, pictures)
    make_effects(out)
    make_box_textures(out)
    make_ui(out)
    make_loading(out)
    make_icon(out, pictures)
    return out


def generator_arguments(description: str) -> argparse.ArgumentParser:
    """The options every resource generator takes: --check and --out."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file would change")
    parser.add_argument("--out", default=RESOURCES, help="folder to write into (default: the repository's resources)")
    return parser


def write_or_check(out: Output, args) -> int:
    """Writes (or with --check compares) the collected files; the process exit code."""
    changed = out.write(args.check, args.out)
    print("%d files, %d %s" % (len(out.files), changed, "would change" if args.check else "written"))
    return 1 if args.check and changed else 0


def main(argv=None) -> int:
    parser = generator_arguments(__doc__.splitlines()[0])
    parser.add_argument("--tile-style", choices=("slab", "diamond"), help="override TILE_STYLE (for trying it out)")
    args = parser.parse_args(argv)
    if args.tile_style:
        global TILE_STYLE
        TILE_STYLE = args.tile_style
    return write_or_check(build(), args)


if __name__ == "__main__":
    sys.exit(main())
