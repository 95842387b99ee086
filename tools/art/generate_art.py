#!/usr/bin/env python3
"""Writes the game's pictures (SVG) and scene templates (JSON) under resources/.

Deterministic: the same script always writes the same bytes, so a re-run after an edit shows in
`git diff` exactly what changed. Standard library only. Run from anywhere:

    python3 tools/art/generate_art.py            # writes everything
    python3 tools/art/generate_art.py --check    # writes nothing, exits 1 if a file would change

Units: pictures are drawn at 100 pixels per world unit and a grid cell is 1.25 units (125 px).
Every building picture is BUILDING_WIDTH px wide; its footprint centre sits FOOTPRINT_LIFT px
above the picture's bottom edge, and the template lifts the picture so that this point lands on
the cell centre.

Picture rules the renderer imposes: no <text> (it is ignored), gradient coordinates written as
percentages (bare fractions come out as a single colour), flat polygons and few gradients.
"""

from __future__ import annotations

import argparse
import json
import math
import os
import sys
from dataclasses import dataclass, field

# ---- knobs --------------------------------------------------------------------------------------

PIXELS_PER_UNIT = 100.0
CELL_PX = 125                 # one grid cell (cellSpacingFactor 1.25)
TILE_STYLE = "slab"           # "slab": square cell-filling plot; "diamond": 125 x 63 rhombus
SLAB_SIDE_PX = 14             # visible soil edge under a slab tile (hidden by the row in front)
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
        self.ox, self.oy = ox, oy
        self.defs: list[str] = []
        self.body: list[str] = []
        self._gradients = 0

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

    def _p(self, points):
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
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                         % (_n(cx + self.ox), _n(cy + self.oy), _n(rx), _n(ry),
                            self._style(fill, stroke, stroke_width, opacity)))

    def circle(self, cx, cy, r, fill, stroke=None, stroke_width=1.0, opacity=None):
        self.ellipse(cx, cy, r, r, fill, stroke, stroke_width, opacity)

    def rect(self, x, y, w, h, fill, rx=0.0, stroke=None, stroke_width=1.0, opacity=None):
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
                nums[5] += self.ox
                nums[6] += self.oy
            elif letter != "Z":
                nums = [v + (self.ox if i % 2 == 0 else self.oy) for i, v in enumerate(nums)]
            parts.append(letter + " ".join(_n(v) for v in nums))
        extra = ' stroke-linecap="%s"' % cap if cap else ""
        self.body.append('<path d="%s"%s/>' % (" ".join(parts), self._style(fill, stroke, stroke_width, opacity, extra)))

    def text(self) -> str:
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (self.width, self.height, self.width, self.height, defs, "".join(self.body)))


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
    x0, x1, y0, y1 = b.x0 - overhang, b.x1 + overhang, b.y0 - overhang, b.y1 + overhang
    z = b.z1
    apex = iso((x0 + x1) / 2, (y0 + y1) / 2, z + rise)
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

    def write(self, check: bool) -> int:
        changed = 0
        for rel in sorted(self.files):
            full = os.path.join(RESOURCES, rel)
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


def tile_picture(pal: Palette, locked: bool) -> Svg:
    base, edge = _tile_face(pal, locked)
    c = CELL_PX
    if TILE_STYLE == "diamond":
        h = c // 2 + 1
        s = Svg(c, h)
        s.poly([(c / 2, 0.5), (c - 0.5, h / 2), (c / 2, h - 0.5), (0.5, h / 2)],
               s.gradient([(0, shade(base, 1.1)), (100, shade(base, 0.95))], x1=0, y1=0, x2=100, y2=100), edge, 1.5)
        cx, cy, scale = c / 2, h / 2, 0.55
    else:
        side = SLAB_SIDE_PX
        s = Svg(c, c + side)
        s.rect(0, c - 6, c, side + 6, s.gradient([(0, pal.soil), (100, shade(pal.soil, 0.78))]))
        s.rect(0, c - 2, c, 2, shade(pal.soil, 0.7))
        s.rect(0, 0, c, c - 1, s.gradient([(0, shade(base, 1.08)), (100, shade(base, 0.96))], x1=0, y1=0, x2=100, y2=100))
        # Lit upper-left rim, shaded lower-right rim: the plot reads as a slightly raised slab.
        s.poly([(0, 0), (c, 0), (c - 3, 3), (3, 3), (3, c - 4), (0, c - 1)], shade(base, 1.18))
        s.poly([(c, 0), (c, c - 1), (0, c - 1), (3, c - 4), (c - 3, c - 4), (c - 3, 3)], shade(base, 0.88))
        if not locked:
            # A few tufts so the plots are not flat colour.
            for tx, ty in ((28, 34), (84, 22), (96, 78), (40, 92), (62, 58)):
                s.path([("M", tx - 3, ty + 2), ("L", tx - 1, ty - 3), ("L", tx, ty + 1), ("L", tx + 2, ty - 4),
                        ("L", tx + 3, ty + 2)], None, shade(base, 0.8), 1.2, cap="round")
        cx, cy, scale = c / 2, (c - 1) / 2, 1.0
    if locked:
        _padlock(s, cx, cy, scale, pal)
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
                        "unlocked": "Unlocked", "mergeHighlight": "MergeHighlight",
                        "partyHighlight": "PartyHighlight", "partyStars": "PartyStars"}],
        "children": [
            sprite_child("Unlocked", sprite_dir + "/tile_unlocked", True, (0, lift, 0)),
            sprite_child("Locked", sprite_dir + "/tile_locked", False, (0, lift, 0)),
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


# ---- main ---------------------------------------------------------------------------------------


def build() -> Output:
    out = Output()
    make_tiles(out)
    make_crates(out)
    return out


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file would change")
    args = parser.parse_args(argv)
    out = build()
    changed = out.write(args.check)
    print("%d files, %d %s" % (len(out.files), changed, "would change" if args.check else "written"))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
