"""The level toolkit: builds the played rooms as Tiled maps on top of tools/rooms/tiled.py.

A room script makes a Level, draws terrain rectangles, places objects and saves the map:

    lv = Level("game", 320, 100, actions="reset_save_file_to_start", seed=7)
    lv.ground(0, 2848, 1024, 352, "grass")          # terrain tiles + its invisible block
    lv.put("checkpoint", 200, 2832)                   # an instance, origin at the point
    lv.food(300, 2780)
    lv.scatter(0, 1024, GRASS_DECOR, every=90)       # decoration on the grass tops
    lv.save(expect={"food": 68, ...})                # writes content/rooms/game.tmj

Coordinates are room pixels (y down). Terrain rectangles lie on the 32 px grid or on a grid
shifted by a constant offset (crawl tunnels need ceilings 8 px lower than the grid); each
offset gets its own tile layer. Every rectangle also places one `block` over itself (a
rectangle object scales the block's sprite), carrying `collides` / `bug_collides` when the
level needs a landing or turning block there; `block=False` draws tiles only.

Objects that show a sprite are placed as tile objects of content/sprites/objects.tsj, so
Tiled and tmxrasterizer draw them where the game will; blocks, water and sign areas are
rectangle objects. The object layers come in a fixed order that is the instance order:
solid and dangerous things first (the hero's creation checks its restart point against
them), then the world, items, food, friendly bugs, checkpoints, the hero and its HUD.
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tiled import (CANOPY_DEPTH, HILLS_DEPTH, ROOT, SOIL_DEPTH, SPRITES, WOODS_DEPTH,  # noqa: E402
                   Map, load_json, object_tiles)

T = 32
ROOMS = os.path.join(ROOT, "content", "rooms")
BACKGROUNDS = os.path.join(ROOT, "content", "backgrounds")

FLIP_X = 0x80000000
BACKDROP_ABOVE = 2120   # px from the top of the woods and canopy images to the ground line (their
                        # foot lies under the distant hills' lowest dip)
BACKDROP_LOW_ROOM = 300  # px above the room's top edge where their top lies at most

# Object layers in instance order.
LAYERS = ["blocks", "terrain_things", "water", "hazards", "creatures", "world", "items",
          "food", "bugs", "checkpoints", "signs", "decor", "decor_front", "hero"]

class LevelError(Exception):
    pass


def game_kinds():
    """The object kinds the game knows, read from its list (src/frame/kinds.hpp, QM_KINDS):
    name -> (parent group or None, the sprite it starts with or None)."""
    with open(os.path.join(ROOT, "src", "frame", "kinds.hpp"), encoding="utf-8") as f:
        text = f.read()
    block = text[text.index("#define QM_KINDS(X)"):]
    block = block[:block.index("\n\n")]
    kinds = {}
    for name, _cls, parent, sprite in re.findall(r"X\((\w+), (\w+), (\w+), (s\.\w+|-1)\)", block):
        kinds[name] = (None if parent == "no_group" else parent, sprite[2:] if sprite != "-1" else None)
    if not kinds or len(kinds) != block.count("X("):
        raise LevelError("src/frame/kinds.hpp: QM_KINDS has a line this toolkit cannot read")
    return kinds


# Every object kind a map may place.
KINDS = game_kinds()

# Which layer an object kind goes to when the caller does not say.
KIND_LAYER = {
    "block": "blocks", "old_platform": "terrain_things", "big_old_platform": "terrain_things",
    "leaf": "terrain_things", "water": "water", "thorn": "hazards", "beatle": "hazards",
    "bee": "hazards", "grasshopper": "hazards", "water_beetle": "hazards",
    "ladybug": "creatures", "dandelion_seed": "creatures", "vine_spawn": "world",
    "water_spawn": "world", "vine": "world", "sky": "world", "banana": "items",
    "apple": "items", "meteorite": "items", "dry_leaf": "items", "dung": "items",
    "rock": "items", "food": "food", "character": "bugs", "checkpoint": "checkpoints",
    "tutorial_message": "signs", "decor": "decor", "player": "hero", "hud": "hero",
}

# Default sprite of each kind (the tile that shows it in the editor).
KIND_SPRITE = {"beatle": "beatle_l", "tutorial_message": "sign_area"}

# Settings whose per-room counts are fixed; the report counts them.
COUNTED = ["bug_collides", "collides", "has_phy", "my_floor", "length", "image_index",
           "collides_water_drop", "can_fall", "stopping", "leave", "visible"]

ITEM_KINDS = ["banana", "apple", "meteorite", "dry_leaf", "dung"]


class Sprites:
    """Sprite geometry from content/sprites/manifest.json and tile ids from objects.tsj."""

    def __init__(self):
        self.manifest = load_json(os.path.join(SPRITES, "manifest.json"))["sprites"]
        self.tile_of = {name: tid for name, (tid, _w, _h) in object_tiles().items()}

    def geometry(self, name):
        s = self.manifest.get(name)
        if s is None:
            raise LevelError(f"no sprite named {name!r} in manifest.json")
        w, h = s["frames"][0][2], s["frames"][0][3]
        return w, h, s["origin"][0], s["origin"][1], s["bbox"]

    def box(self, name, x, y, xs=1, ys=1):
        """Collision box (l, t, r, b) of sprite `name` at origin (x, y), scale 1 or -1 x."""
        w, h, ox, oy, (l, t, r, b) = self.geometry(name)
        if xs >= 0:
            return (x + (l - ox) * xs, y + (t - oy) * ys, x + (r - ox) * xs, y + (b - oy) * ys)
        return (x - (r - ox), y + (t - oy) * ys, x - (l - ox), y + (b - oy) * ys)


class Terrain:
    """The autotiling description of content/sprites/terrain.json, when it exists."""

    def __init__(self):
        path = os.path.join(SPRITES, "terrain.json")
        tsj = os.path.join(SPRITES, "terrain.tsj")
        self.styles = {}
        self.tile_count = 0
        self.role_of = None
        self.present = os.path.exists(path) and os.path.exists(tsj)
        if self.present:
            self.styles = load_json(path)["styles"]
            self.tile_count = load_json(tsj)["tilecount"]

    def has(self, style):
        return not self.present or STYLE_ALIASES.get(style, (style,))[0] in self.styles

    def deep_tile(self, style, candidates, depth, starts, cx, cy):
        """The tile of a soil cell `depth` rows under its surface, or None for the style's own
        tile: roots near the top, then the deeper bands from the rows in `starts` down, each
        beginning with a stratum tile, pebbles now and then inside them."""
        role = candidates[0]
        h = _cell_hash(cx, cy)
        band = sum(1 for start in starts if cy >= start)
        if band == 0:
            if role == "c" and depth in ROOT_ROWS and h % 5 == 0:
                deep = self.styles.get(DEPTH_STYLES[style][0], {})
                return deep.get("c_root" if h % 2 else "c_root2")
            return None
        roles = self.styles.get(DEPTH_STYLES[style][band - 1])
        if not roles or role not in DEEP_ROLES:
            return None
        if cy == starts[band - 1] and role + "_top" in roles:
            return roles[role + "_top"]
        if role == "c" and h % 7 == 0 and "c_peb" in roles:
            return roles["c_peb" if h % 2 else "c_peb2"]
        return roles.get(role)

    def corner_tile(self, tile, corners):
        """The tile drawn like `tile` with its inner corners notched (tools/art/art_terrain.py:
        role "<role>_in_<corners>"), or `tile` where the tileset has none. Roots and pebbles
        give way to the corner."""
        if self.role_of is None:
            self.role_of = {idx: (st, role) for st, roles in self.styles.items() for role, idx in roles.items()}
        st, role = self.role_of[tile]
        if role.startswith("c_root"):
            st, role = ROOT_STYLE[st], "c"
        role = re.sub(r"_(peb2?|root2?)$", "", role)
        return self.styles[st].get(role + "_in_" + "_".join(corners), tile)

    def role_tile(self, style, candidates, cx, cy):
        base, rename = STYLE_ALIASES.get(style, (style, {}))
        roles = self.styles.get(base, {})
        for c in candidates:
            c = rename.get(c, c)
            if c in roles:
                extra = VARIANTS.get(base, {}).get(c)
                h = (cx * 73856093) ^ (cy * 19349663)
                if extra and h % extra[1] == 0:
                    pick = extra[0][(h // extra[1]) % len(extra[0])]
                    if pick in roles:
                        return roles[pick]
                return roles[c]
        return None


# Soil that darkens with depth: rows under the surface where each band begins, and the
# styles of tools/art/art_terrain.py that draw the deeper bands.
DEPTH_STYLES = {"grass": ("grass_deep", "grass_deeper"),
                "grass_dusk": ("grass_dusk_deep", "grass_dusk_deeper"),
                "grass_shade": ("grass_shade_deep", "grass_shade_deeper"),
                "grass_night": ("grass_night_deep", "grass_night_deeper")}
SOIL_STYLES = tuple(DEPTH_STYLES)
ROOT_STYLE = {deep[0]: style for style, deep in DEPTH_STYLES.items()}   # roots hang in the top band
# The soil style and the water sprite of each scheme of backdrops (the tiles share the soil
# backdrop's colour in each depth band; see tools/art/art_terrain.py).
SCHEME_SOIL = {"day": "grass", "night": "grass_night", "dusk": "grass_dusk", "shade": "grass_shade"}
SCHEME_WATER = {"day": "water", "night": "water_night", "dusk": "water_dusk", "shade": "water_shade"}
BAND_STARTS = (3, 7)          # rows under the ground line
DEEPEST = 12
ROOT_ROWS = (1, 2)            # rows under the surface where roots may hang
DEEP_ROLES = {"l", "c", "r", "bl", "b", "br", "single_m", "single_b"}


def ground_line(grid):
    """The row where most of a layer's soil has its surface (its strata run level with it), or
    None for a layer without soil (stones set into the ground keep one colour)."""
    tops = {}
    for (cx, cy), (style, _e) in grid.items():
        if style in SOIL_STYLES and grid.get((cx, cy - 1), (None,))[0] != style:
            tops[cy] = tops.get(cy, 0) + 1
    return max(tops, key=lambda r: (tops[r], -r)) if tops else None


def band_starts(base_row, surface_row):
    """Rows where the deeper soil bands begin under a surface: level strata under the ground
    line, cut by pits (the floor of a deep pit keeps one row of topsoil), every band three
    rows deep at least."""
    first = max(base_row + BAND_STARTS[0], surface_row + 1)
    return (first, max(base_row + BAND_STARTS[1], first + 3))


# Terrain styles that join as boxes (every side drawn open or closed as its neighbours say).
BOX_STYLES = {"grass", "grass_night", "grass_dusk", "grass_shade", "stone", "stone_night", "wood"}


def is_box(style):
    return style in BOX_STYLES


def _cell_hash(cx, cy):
    return ((cx * 73856093) ^ (cy * 19349663)) & 0x7fffffff


# Styles drawn with another style's tiles under other role names.
STYLE_ALIASES = {
    "mushroom_stalk": ("mushroom", {"single_t": "stalk_t", "single_m": "stalk",
                                    "single_b": "stalk_b", "single": "stalk"}),
}
# Extra looks a role may take now and then, with how often (1 in n cells).
VARIANTS = {"stem": {"c": (["c_node", "c_leaf_l", "c_leaf_r"], 3)}}


# The inner corners of a cell and the cell across each: where its two neighbours beside the
# corner are terrain and that cell is open, the terrain turns a concave corner there.
INNER_CORNERS = [("tl", -1, -1), ("tr", 1, -1), ("bl", -1, 1), ("br", 1, 1)]


def role_candidates(up, down, left, right, diag=None):
    """Tile roles to try for a cell; up/down/left/right say whether that side is open."""
    if up and down:
        col = "row"
    elif up:
        col = "t"
    elif down:
        col = "b"
    else:
        col = "m"
    if left and right:
        row = "single"
    elif left:
        row = "l"
    elif right:
        row = "r"
    else:
        row = "c"
    return {
        ("t", "l"): ["tl", "t"], ("t", "c"): ["t"], ("t", "r"): ["tr", "t"],
        ("t", "single"): ["single_t", "t", "single"],
        ("m", "l"): ["l", "c"], ("m", "c"): ["c", "m"], ("m", "r"): ["r", "c"],
        ("m", "single"): ["single_m", "c", "single"],
        ("b", "l"): ["bl", "b", "l"], ("b", "c"): ["b", "c"], ("b", "r"): ["br", "b", "r"],
        ("b", "single"): ["single_b", "b", "single"],
        ("row", "l"): ["single_l", "l", "tl"], ("row", "c"): ["single_h", "m", "t"],
        ("row", "r"): ["single_r", "r", "tr"],
        ("row", "single"): ["single", "single_t", "t"],
    }[(col, row)]


class Level:
    def __init__(self, name, width_tiles, height_tiles, actions="", seed=1, speed=60,
                 margin=0):
        """A room of width_tiles x height_tiles plus `margin` tiles on the left and right:
        the camera follows the hero past the room's edges, so the first and last screens
        are filler that the script fills (at negative x and beyond width)."""
        self.name = name
        self.ox = margin * T
        width_tiles += 2 * margin
        self.w = width_tiles * T
        self.h = height_tiles * T
        self.inner_w = self.w - 2 * self.ox
        self.cols, self.rows = width_tiles, height_tiles
        props = {"speed": speed}
        if actions:
            props["actions"] = actions
        self.map = Map(width_tiles, height_tiles, properties=props)
        self.sprites = Sprites()
        self.terrain_info = Terrain()
        self.rng = random.Random(seed)
        self.image_layers = []        # (name, file, depth, parallax, y, repeat)
        self.scheme = "day"           # the colour scheme of the backdrops (Level.backdrops)
        self.cells = {}               # layer key -> {(cx, cy): (style, edges)}
        self.layer_depth = {}         # layer key -> depth
        self.layer_offset = {}        # layer key -> (x, y) offset of its grid
        self.rects = []               # every terrain rectangle (x, y, w, h, style, layer)
        self.solids = []              # boxes of everything solid (for checks and decor)
        self.pending = {name: [] for name in LAYERS}
        self.placed = []              # (kind, x, y, sprite, box, settings)
        self.notes = []

    # ---- terrain --------------------------------------------------------------------------

    def ground(self, x, y, w, h, style, layer="main", depth=1000, block=True, edges=None,
               **settings):
        """A terrain rectangle in pixels, tiled in `style`, with its block.

        `edges`: sides drawn as if they continued ("t", "b", "l", "r"), for slabs that
        touch other terrain on another grid."""
        if not self.terrain_info.has(style):
            raise LevelError(f"no terrain style {style!r} in terrain.json")
        x += self.ox
        ox, oy = x % T, y % T
        if w <= 0 or h <= 0 or w % T or h % T:
            raise LevelError(f"terrain {x},{y} {w}x{h}: size must be whole tiles")
        key = layer if (ox, oy) == (0, 0) else f"{layer}_{ox}_{oy}"
        self.layer_depth.setdefault(key, depth)
        self.layer_offset[key] = (ox, oy)
        grid = self.cells.setdefault(key, {})
        c0, r0 = (x - ox) // T, (y - oy) // T
        for cx in range(c0, c0 + w // T):
            for cy in range(r0, r0 + h // T):
                grid[(cx, cy)] = (style, edges or "")
        self.rects.append((x, y, w, h, style, key))
        if block:
            self.block(x - self.ox, y, w, h, **settings)
        elif settings:
            raise LevelError("settings need a block")

    def block(self, x, y, w, h, **settings):
        """An invisible block without tiles (or under tiles placed otherwise)."""
        self.rect("block", x, y, w, h, **settings)
        x += self.ox
        self.solids.append((x, y, x + w, y + h))

    def _tile_layers(self):
        layers = []
        first = 1
        for key, grid in self.cells.items():
            data = [0] * (self.cols * self.rows)
            base_row = ground_line(grid)
            for (cx, cy), (style, edges) in grid.items():
                if not (0 <= cx < self.cols and 0 <= cy < self.rows):
                    continue

                def open_at(dx, dy, side=None):
                    if side and side in edges:
                        return False
                    nx, ny = cx + dx, cy + dy
                    if not (0 <= nx < self.cols and 0 <= ny < self.rows):
                        return False      # terrain runs on beyond the room's edges
                    n = grid.get((nx, ny))
                    # boxes of two styles meet without an edge (stone set into soil, soil
                    # under a stone wall); stems, mushrooms and leaves keep theirs
                    return n is None or (n[0] != style and not (is_box(n[0]) and is_box(style)))

                up, down = open_at(0, -1, "t"), open_at(0, 1, "b")
                left, right = open_at(-1, 0, "l"), open_at(1, 0, "r")
                candidates = role_candidates(up, down, left, right)
                # inner corners: both sides next to a corner closed, the cell across it open
                corners = [name for name, dx, dy in INNER_CORNERS
                           if is_box(style) and not open_at(dx, 0) and not open_at(0, dy) and open_at(dx, dy)]
                tile = None
                if style in DEPTH_STYLES and base_row is not None:
                    depth = 0
                    while depth < DEEPEST and grid.get((cx, cy - depth - 1), (None,))[0] == style:
                        depth += 1
                    tile = self.terrain_info.deep_tile(style, candidates, depth,
                                                       band_starts(base_row, cy - depth), cx, cy)
                if tile is None:
                    tile = self.terrain_info.role_tile(style, candidates, cx, cy)
                if tile is not None and corners:
                    tile = self.terrain_info.corner_tile(tile, corners)
                if tile is not None:
                    data[cy * self.cols + cx] = first + tile
            layers.append({"key": key, "data": data, "offset": self.layer_offset[key],
                           "depth": self.layer_depth[key]})
        return layers

    # ---- objects --------------------------------------------------------------------------

    def _layer_for(self, kind, layer):
        if kind not in KINDS:
            raise LevelError(f"unknown object kind {kind!r}: the game's kinds are listed in src/frame/kinds.hpp")
        layer = layer or KIND_LAYER.get(kind, "world")
        if layer not in self.pending:
            raise LevelError(f"unknown object layer {layer!r}")
        return layer

    def put(self, kind, x, y, sprite=None, flip=False, layer=None, **settings):
        """An instance of `kind` whose origin is at (x, y), shown by `sprite`."""
        sprite = sprite or KIND_SPRITE.get(kind, kind)
        x += self.ox
        if sprite not in self.sprites.tile_of:
            raise LevelError(f"no tile for sprite {sprite!r} in objects.tsj")
        w, h, ox, oy, _ = self.sprites.geometry(sprite)
        left = x - (w - ox) if flip else x - ox
        bottom = y - oy + h
        gid_flag = FLIP_X if flip else 0
        layer = self._layer_for(kind, layer)
        obj = {"kind": kind, "x": left, "y": bottom, "w": w, "h": h, "sprite": sprite,
               "flip": gid_flag, "settings": settings}
        self.pending[layer].append(obj)
        box = self.sprites.box(sprite, x, y, -1 if flip else 1)
        self.placed.append((kind, x, y, sprite, box, settings))
        return obj

    def rect(self, kind, x, y, w, h, layer=None, **settings):
        """A rectangle object: the kind's sprite stretched over (x, y, w, h). Water takes the
        sprite of the scheme of the level's backdrops (a tile object stretched the same way)."""
        x += self.ox
        layer = self._layer_for(kind, layer)
        obj = {"kind": kind, "x": x, "y": y, "w": w, "h": h, "rect": True, "settings": settings}
        if kind == "water" and SCHEME_WATER[self.scheme] != "water":
            obj = {"kind": kind, "x": x, "y": y + h, "w": w, "h": h, "sprite": SCHEME_WATER[self.scheme],
                   "flip": 0, "settings": settings}
        self.pending[layer].append(obj)
        self.placed.append((kind, x, y, None, (x, y, x + w, y + h), settings))
        return obj

    def point(self, kind, x, y, layer=None, **settings):
        x += self.ox
        layer = self._layer_for(kind, layer)
        obj = {"kind": kind, "x": x, "y": y, "point": True, "settings": settings}
        self.pending[layer].append(obj)
        self.placed.append((kind, x, y, None, (x, y, x, y), settings))
        return obj

    # Shorthands ----------------------------------------------------------------------------

    def food(self, x, y):
        """A piece of food with its top-left corner at (x, y)."""
        return self.put("food", x, y)

    def food_row(self, x, y, n, dx=32):
        for i in range(n):
            self.food(x + i * dx, y)

    def food_arc(self, x, y, n, dx=40, rise=64):
        """n pieces along a jump's arc starting at (x, y)."""
        for i in range(n):
            t = i / max(1, n - 1)
            self.food(round(x + i * dx), round(y - rise * 4 * t * (1 - t)))

    def food_on_jump(self, x0, ground_y, n, step=4, direction=1, hold=99, skip=2):
        """n pieces where the hero's middle passes on a running jump from x0 on ground at
        ground_y (jump held for `hold` frames), one every `step` frames after `skip`."""
        path = jump_path(x0, ground_y - 16, 5 * direction, hold)
        picks = path[skip::step][:n]
        for (x, y) in picks:
            self.food(round(x) - 8, round(y) - 8)
        return path

    def item(self, kind, x, ground_y, **settings):
        """A carryable item lying on the ground whose top is at ground_y."""
        _, h, _, _, _ = self.sprites.geometry(kind)
        return self.put(kind, x, ground_y - h, **settings)

    def checkpoint(self, x, ground_y):
        """A checkpoint for ground at ground_y: the hero restarts at its position, so its
        origin is 16 px up, at the hero's height (the hero's feet are 16 px below its
        origin; the bud's sprite reaches down to the ground)."""
        self.put("checkpoint", x, ground_y - 16)

    def hero(self, x, ground_y):
        """The hero on ground at ground_y, then its HUD (created after it)."""
        self.put("player", x, ground_y - 16)
        self.point("hud", x, ground_y - 16)

    def bug(self, frame, x, ground_y, flip=False):
        """A friendly bug standing on the ground, wanting item kind `frame`."""
        _, h, _, _, _ = self.sprites.geometry("character")
        settings = {"image_index": frame} if frame else {}
        return self.put("character", x, ground_y - h, flip=flip, **settings)

    def beetle(self, x, ground_y, right=False, **settings):
        return self.put("beatle", x, ground_y - 12, sprite="beatle_r" if right else "beatle_l",
                        **settings)

    def decor(self, name, x, ground_y, front=False, flip=False):
        """Decoration standing on the ground at ground_y, centred on x."""
        if front:
            return self.put("decor", x, ground_y, sprite=name, flip=flip, layer="decor_front",
                            depth=-50)
        return self.put("decor", x, ground_y, sprite=name, flip=flip)

    def background(self, file, depth=HILLS_DEPTH, parallax=(0.5, 0.5), y=0, repeat_x=True,
                   name=None):
        """A background image layer of content/backgrounds (skipped until the file exists)."""
        path = os.path.join(BACKGROUNDS, file)
        if not os.path.exists(path):
            self.notes.append(f"background {file} missing; layer left out")
            return
        self.image_layers.append((name or os.path.splitext(file)[0], file, depth, parallax, y,
                                  repeat_x))

    def backdrops(self, scheme, ground_y, hills_parallax=0.4, low_crowns=True):
        """The tall backdrops of tools/art/art_backdrops.py around ground at ground_y: the far
        woods (behind the clouds) and the near canopy rise from behind the hills and fill the
        whole height above them; the soil lies behind everything under the ground line, so
        pits, ponds and caves show earth, not sky. In a low room the crowns come down to
        just under its top edge unless `low_crowns` is off (where text lies over the view)."""
        self.scheme = scheme
        above = min(BACKDROP_ABOVE, ground_y + BACKDROP_LOW_ROOM) if low_crowns else BACKDROP_ABOVE
        top = ground_y - above
        self.background(f"woods_{scheme}.png", depth=WOODS_DEPTH, parallax=(round(hills_parallax * 0.4, 3), 1.0),
                        y=top)
        self.background(f"canopy_{scheme}.png", depth=CANOPY_DEPTH,
                        parallax=(round(hills_parallax * 0.75, 3), 1.0), y=top)
        self.background(f"soil_{scheme}.png", depth=SOIL_DEPTH, parallax=(1.0, 1.0), y=ground_y)

    # ---- decoration -----------------------------------------------------------------------

    def surfaces(self, x0, x1, styles=None, layer="main"):
        """Top surfaces in [x0, x1): (x_left, y_top, style) per exposed terrain cell."""
        grid = self.cells.get(layer, {})
        out = []
        for (cx, cy), (style, _) in grid.items():
            if styles and style not in styles:
                continue
            if not (x0 <= cx * T < x1):
                continue
            if (cx, cy - 1) in grid:
                continue
            out.append((cx * T, cy * T, style))
        out.sort()
        return out

    def free_box(self, box, margin=0):
        l, t, r, b = box
        for (sl, st, sr, sb) in self.solids:
            if l - margin < sr and sl < r + margin and t - margin < sb and st < b + margin:
                return False
        return True

    def scatter(self, x0, x1, names, every=64, styles=None, front_share=0.0, front=None,
                avoid=(), layer="main"):
        """Decoration along the grass tops between x0 and x1: about one piece per `every`
        px, picked from `names` with the fixed seed; `front` names (or a share of all) go
        in front of the hero. Pieces need free air for their height and keep clear of the
        boxes in `avoid`."""
        surf = self.surfaces(x0 + self.ox, x1 + self.ox, styles, layer)
        for (sx, sy, _) in surf:
            n = 0
            acc = self.rng.random() * every
            pos = sx + acc
            while pos < sx + T:
                name = self.rng.choice(names)
                w, h, _, _, _ = self.sprites.geometry(name)
                box = (pos - w / 2, sy - h, pos + w / 2, sy)
                cell_ok = self.free_box((box[0] + 2, box[1], box[2] - 2, box[3] - 1))
                edge_ok = self._supported(pos - w / 3, sy, layer) and \
                    self._supported(pos + w / 3, sy, layer)
                clear = all(not _overlap(box, a) for a in avoid)
                if cell_ok and edge_ok and clear:
                    in_front = (front and name in front) or self.rng.random() < front_share
                    self.decor(name, round(pos) - self.ox, sy, front=in_front,
                               flip=self.rng.random() < 0.5)
                    n += 1
                pos += every * (0.6 + 0.8 * self.rng.random())

    def boxes(self, *kinds):
        """The boxes of everything placed so far of these kinds (for scatter's `avoid`)."""
        return [box for (kind, _x, _y, _s, box, _st) in self.placed if kind in kinds]

    def _supported(self, x, y, layer="main"):
        grid = self.cells.get(layer, {})
        return (int(x // T), int(y // T)) in grid

    # ---- checks and output ----------------------------------------------------------------

    def counts(self):
        kinds = {}
        settings = {}
        for (kind, _x, _y, _s, _b, st) in self.placed:
            kinds[kind] = kinds.get(kind, 0) + 1
            for k, v in st.items():
                if k in COUNTED:
                    settings.setdefault((kind, k, v), 0)
                    settings[(kind, k, v)] += 1
        return kinds, settings

    def report(self):
        kinds, settings = self.counts()
        total = kinds.get("food", 0) + kinds.get("character", 0)
        lines = [f"{self.name}: {self.w} x {self.h} px, {len(self.placed)} instances, "
                 f"total_food {total} ({kinds.get('food', 0)} food + "
                 f"{kinds.get('character', 0)} bugs)"]
        lines.append("  kinds: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))
        for (kind, k, v), n in sorted(settings.items(), key=lambda e: (e[0][1], e[0][0], str(e[0][2]))):
            lines.append(f"  {k} = {v} on {kind}: {n}")
        for n in self.notes:
            lines.append("  note: " + n)
        return "\n".join(lines)

    def setting_total(self, name, value=None):
        n = 0
        for (_k, _x, _y, _s, _b, st) in self.placed:
            if name in st and (value is None or st[name] == value):
                n += 1
        return n

    def check(self, expect):
        """Fails when a count differs from `expect` or the layout breaks a rule the game
        relies on (the hero starting in the open, everything inside the room)."""
        kinds, _ = self.counts()
        problems = []
        for key, want in expect.items():
            if key == "total_food":
                have = kinds.get("food", 0) + kinds.get("character", 0)
            elif key.startswith("kind:"):
                have = kinds.get(key[5:], 0)
            else:
                name, _, value = key.partition("=")
                have = self.setting_total(name, _num(value) if value else None)
            if have != want:
                problems.append(f"{key}: {have}, want {want}")
        for (kind, x, y, sprite, box, _) in self.placed:
            if kind in ("block", "decor"):
                continue
            if not (0 <= x <= self.w and 0 <= y <= self.h):
                problems.append(f"{kind} at {x},{y} lies outside the room")
            if kind in ("food", "player", "checkpoint", "character") + tuple(ITEM_KINDS):
                if not self.free_box((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)):
                    problems.append(f"{kind} at {x},{y} is inside solid ground")
        # A meteorite stays awake wherever the hero is; landing and turning blocks sleep
        # far from the hero, so one resting on them would fall through.
        blocks = [(o, b) for (k, _x, _y, _s, b, o) in self.placed if k == "block"]
        for (kind, x, y, sprite, box, st) in self.placed:
            if kind != "meteorite" or st.get("leave"):
                continue
            for (settings, b) in blocks:
                if b[1] == box[3] and b[0] < box[2] and box[0] < b[2] and settings:
                    problems.append(f"meteorite at {x},{y} rests on a block with {settings}")
        if problems:
            raise LevelError(f"{self.name}: " + "; ".join(problems))

    def to_map(self):
        m = self.map
        m.tilesets = []
        terrain_first = None
        first = 1
        if self.terrain_info.present:
            terrain_first = first
            m.tilesets.append({"firstgid": first, "source": "../sprites/terrain.tsj"})
            first += self.terrain_info.tile_count
        objects_first = first
        m.tilesets.append({"firstgid": objects_first, "source": "../sprites/objects.tsj"})
        m.layers = []
        m.next_layer = 1
        m.next_object = 1
        for (name, file, depth, (px, py), y, rep) in self.image_layers:
            layer = {"id": m.next_layer, "name": name, "type": "imagelayer",
                     "image": "../backgrounds/" + file, "x": 0, "y": 0, "offsetx": 0,
                     "offsety": y, "opacity": 1, "visible": True, "parallaxx": px,
                     "parallaxy": py, "repeatx": rep,
                     "properties": [{"name": "depth", "type": "float", "value": float(depth)}]}
            m.next_layer += 1
            m.layers.append(layer)
        if terrain_first is not None:
            for tl in sorted(self._tile_layers(), key=lambda t: -t["depth"]):
                layer = {"id": m.next_layer, "name": tl["key"], "type": "tilelayer",
                         "width": self.cols, "height": self.rows, "x": 0, "y": 0,
                         "offsetx": tl["offset"][0], "offsety": tl["offset"][1],
                         "opacity": 1, "visible": True, "data": tl["data"],
                         "properties": [{"name": "depth", "type": "int", "value": tl["depth"]}]}
                m.next_layer += 1
                m.layers.append(layer)
        for name in LAYERS:
            objs = self.pending[name]
            if not objs:
                continue
            layer = m.object_layer(name)
            if name == "blocks":
                layer["visible"] = False
            for o in objs:
                if o.get("rect"):
                    m.add(layer, o["kind"], o["x"], o["y"], o["w"], o["h"], **o["settings"])
                elif o.get("point"):
                    m.add(layer, o["kind"], o["x"], o["y"], point=True, **o["settings"])
                else:
                    gid = (objects_first + self.sprites.tile_of[o["sprite"]]) | o["flip"]
                    m.add(layer, o["kind"], o["x"], o["y"], o["w"], o["h"], gid=gid,
                          **o["settings"])
        return m

    def save(self, expect=None, path=None):
        if expect:
            self.check(expect)
        path = path or os.path.join(ROOMS, self.name + ".tmj")
        self.to_map().save(path)
        print(self.report())
        if not self.terrain_info.present:
            print("  note: content/sprites/terrain.json missing; no tile layers written")
        return path


def jump_path(x, y, dx=5, hold=99):
    """The hero's positions, frame by frame, on a ground jump from (x, y) walking dx per
    frame with jump held for `hold` frames, until it is back at its starting height: jump
    speed 12, gravity 0.305 while rising with jump held, else 0.6, friction 0.3."""
    v = -12.0
    out = []
    y0 = y
    for f in range(200):
        up = f < hold
        if f > 0:
            g = 0.305 if (up and v < 0) else 0.6
        else:
            g = 0.305
        x += dx
        v = min(v, 12.0)
        speed = max(0.0, abs(v) - 0.3)
        v = math.copysign(speed, v) + g
        y += v
        if y >= y0:
            break
        out.append((x, y))
    return out


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _num(text):
    try:
        v = float(text)
        return int(v) if v == int(v) else v
    except ValueError:
        return text
