"""Writes the content checker's fixtures (tests/content/rooms/check_*.tmj): a small valid
menu room and a small valid played room, and copies of them that each break one rule.

    python3 tests/content/make_check_rooms.py

The test loads each map under the name of the real room whose rules it is checked against
(the menu fixtures as "stats": 9 food, no level settings; the played ones as "tutorial").
"""
import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import TERRAIN_GID, Map, Tiles, load_json  # noqa: E402

OUT = os.path.join(HERE, "rooms")
GROUND = 200   # the top of the ground block


def menu_room(food=9, prop=True, player=False, frame_first=False):
    m = Map(20, 10, properties={"speed": 60, "view1": True})
    if frame_first:
        m.add(m.object_layer("menu"), "menu_view", 320, 100, point=True, title_string="Stats")
    ground = m.object_layer("blocks")
    m.add(ground, "block", 0, GROUND, 640, 64)
    things = m.object_layer("things")
    m.add(things, "sky", 0, 0, point=True)
    for i in range(food):     # resting on the ground: touching it is not inside it
        m.add(things, "food", 32 + 48 * i, GROUND - 16, 16, 16)
    m.add(things, "decor", 600, GROUND, point=True, depth=-50)   # not a counted setting
    if prop:
        m.add(things, "player_prop", 560, GROUND - 16, point=True)
    if player:
        m.add(things, "player", 520, GROUND - 16, point=True)
    if not frame_first:
        m.add(m.object_layer("menu"), "menu_view", 320, 100, point=True, title_string="Stats")
    return m


def played_room(checkpoint=True, players=1, hud=True, hud_first=False):
    m = Map(40, 10, properties={"speed": 60, "actions": "set_tutorial_played"})
    blocks = m.object_layer("blocks")
    for i in range(8):
        m.add(blocks, "block", 32 * i, GROUND, 32, 64, bug_collides=1)
    for i in range(2):
        m.add(blocks, "block", 256 + 32 * i, GROUND, 32, 64, collides=1)
    m.add(blocks, "block", 320, GROUND, 960, 64)
    world = m.object_layer("world")
    m.add(world, "vine_spawn", 400, GROUND - 32, point=True, length=40)
    m.add(world, "water_spawn", 500, 80, point=True, has_phy=1, my_floor=591)
    m.add(world, "character", 600, GROUND - 40, point=True, image_index=4)
    m.add(world, "checkpoint" if checkpoint else "decor", 100, GROUND - 16, point=True)
    hero = m.object_layer("hero")
    if hud and hud_first:
        m.add(hero, "hud", 64, GROUND - 16, point=True)
    for i in range(players):
        m.add(hero, "player", 64 + 64 * i, GROUND - 16, point=True)
    if hud and not hud_first:
        m.add(hero, "hud", 64, GROUND - 16, point=True)
    m.add(world, "sky", 0, 0, point=True)
    return m


def with_food_moved(m, index, dy):
    m = copy.deepcopy(m)
    food = [o for l in m.layers for o in l["objects"] if o["type"] == "food"]
    food[index]["y"] += dy
    return m


def with_id_repeated(m):
    m = copy.deepcopy(m)
    things = [l for l in m.layers if l["name"] == "things"][0]["objects"]
    things[2]["id"] = things[1]["id"]
    return m


def with_terrain(m):
    """A copy of the room with a terrain tile layer to paint, and the ground's row."""
    m = copy.deepcopy(m)
    m.tilesets = [{"firstgid": TERRAIN_GID, "source": "../../../content/sprites/terrain.tsj"}]
    return m, Tiles(m, "main", 1000), GROUND // 32


def with_misfit_terrain(m):
    """A strip of grass along the ground with a stone on top of its second tile: that tile's
    grassy top lies against the stone."""
    m, t, row = with_terrain(m)
    for col in range(4):
        t.put(col, row, "grass", "t")
    t.put(1, row - 1, "stone", "single")
    return m


def with_corners_misfit(m):
    """Ground two tiles deep with a wall rising from its right end: the tile at the wall's
    foot is drawn without the inner corner where the ground meets the wall, and a tile under
    the ground's top draws one against the ground beside it."""
    m, t, row = with_terrain(m)
    for col in range(3):
        t.put(col, row, "grass", "t")
    t.put(3, row - 1, "grass", "single_t")
    t.put(3, row, "grass", "c")
    for col in range(4):
        t.put(col, row + 1, "grass", "c_in_tl" if col == 1 else "b")
    return m


def main():
    os.makedirs(OUT, exist_ok=True)
    settings = menu_room()
    blocks = [l for l in settings.layers if l["name"] == "blocks"][0]
    settings.add(blocks, "block", 640, GROUND, 32, 64, bug_collides=1)
    settings.add(settings.object_layer("hazards"), "beatle", 100, GROUND - 12, point=True,
                 can_fall=1)
    rooms = {
        "check_menu_ok": menu_room(),
        "check_menu_totals": menu_room(food=8),
        "check_menu_settings": settings,
        "check_menu_no_prop": menu_room(prop=False, player=True),
        "check_food_in_ground": with_food_moved(menu_room(), 3, 1),
        "check_repeated_number": with_id_repeated(menu_room()),
        "check_terrain_misfit": with_misfit_terrain(menu_room()),
        "check_terrain_corners": with_corners_misfit(menu_room()),
        "check_menu_frame_first": menu_room(frame_first=True),
        "check_played_ok": played_room(),
        "check_played_no_checkpoint": played_room(checkpoint=False),
        "check_played_hud_first": played_room(hud_first=True),
        "check_played_two_players": played_room(players=2, hud=False),
    }
    for name, m in rooms.items():
        m.save(os.path.join(OUT, name + ".tmj"))


if __name__ == "__main__":
    main()
