"""More rooms: attic, library, bathroom, toy room, office, music room, bakery,
laboratory, castle hall and barn."""

import math

from . import sets as S
from .geom import Mesh
from .materials import mat, vary
from .places import place
from .places_rooms import finish, shell

PI = math.pi

WINDOWED = [("morning", "clear", "summer", 0, 0), ("day", "clear", "spring", 1, 1),
            ("day", "rain", "autumn", 2, 2), ("evening", "clear", "autumn", 0, 1),
            ("day", "snow", "winter", 1, 2), ("night", "clear", "summer", 2, 0)]


def side(a):
    return -1 if a == 1 else 1


def tall_cupboard(s, cx, cy, w=0.9, d=0.5, h=2.0, body=None):
    body = body or mat("wood", vary(s.rng, (0.45, 0.28, 0.15)))
    m = Mesh()
    m.box((w, d, h), body, bevel=0.015)
    for sx in (-1, 1):
        m.box((w / 2 - 0.03, 0.02, h - 0.2), body, loc=(sx * w / 4, -d / 2 - 0.01, 0.12), bevel=0.008)
        m.box((0.015, 0.025, 0.12), mat("brass", (0.8, 0.65, 0.3)), loc=(sx * 0.04, -d / 2 - 0.025, h * 0.5), bevel=0.004)
    m.box((w + 0.06, d + 0.04, 0.06), body, loc=(0, 0, h), bevel=0.015)
    s.put(m, "cupboard", (cx, cy, 0))
    s.surface("cupboard_top", (cx, cy, h + 0.06), (w, d), "shelf", margin=0.05)


def trunk(s, cx, cy, w=0.9, d=0.5, h=0.5):
    m = Mesh()
    c = mat("leather", vary(s.rng, (0.4, 0.25, 0.14)))
    m.box((w, d, h), c, bevel=0.03)
    for x in (-w / 3, w / 3):
        m.box((0.05, d + 0.01, h + 0.01), mat("metal", (0.3, 0.28, 0.25)), loc=(x, 0, 0), bevel=0.008)
    m.box((0.08, 0.02, 0.08), mat("brass", (0.8, 0.65, 0.3)), loc=(0, -d / 2 - 0.01, h - 0.12), bevel=0.005)
    s.put(m, "trunk", (cx, cy, 0))
    s.surface("trunk", (cx, cy, h), (w, d), "table", margin=0.04)


def rafters(s, w, d, h, slope_h=1.3, wood=None):
    """A pitched roof over the room: boards from the low side walls up to the ridge."""
    wood = wood or mat("wood", vary(s.rng, (0.5, 0.35, 0.22)))
    m = Mesh()
    ang = math.atan2(slope_h, w / 2)
    length = math.hypot(w / 2, slope_h) + 0.1
    for sx in (-1, 1):
        m.box((length, d + 0.6, 0.04), mat("wood", vary(s.rng, (0.62, 0.48, 0.32))),
              loc=(sx * w / 4, d / 2 - 0.2, h + slope_h / 2 - 0.02), rot=(0, sx * ang, 0), bevel=0)
        for i in range(5):
            m.box((length, 0.12, 0.16), wood, loc=(sx * w / 4, 0.3 + i * d / 4.5, h + slope_h / 2 - 0.12), rot=(0, sx * ang, 0), bevel=0.01)
    m.box((0.16, d + 0.6, 0.2), wood, loc=(0, d / 2 - 0.2, h + slope_h - 0.25), bevel=0.01)
    s.put(m, "roof", (0, 0, 0), collide=False)


@place("attic", WINDOWED)
def attic(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 1.6
    a = v["arrangement"]
    sg = side(a)
    boards = mat("wood", vary(rng, (0.55, 0.4, 0.26)), rough=0.8)
    wall = mat("wood", vary(rng, [(0.6, 0.45, 0.3), (0.55, 0.42, 0.3), (0.65, 0.5, 0.35)][a]))
    S.floor(s, -w / 2, w / 2, -0.5, d, boards)
    S.back_wall(s, -w / 2 - 0.2, w / 2 + 0.2, d, h + 1.4, wall, [(0.8 * sg, 1.2, 0.8, 0.8)])
    S.sky_view(s, 0.8 * sg, d, 1.2, 0.8, 0.8, v["season"])
    for x in (-w / 2, w / 2):
        S.side_wall(s, x, -0.5, d, h, wall)
    rafters(s, w, d, h)
    tall_cupboard(s, -1.6 * sg, d - 0.35, 1.0, 0.55, 1.9)
    shelves = S.shelf_unit(s, -0.45 * sg, d - 0.25, 1.0, 0.4, 1.9, 4)
    for z in shelves[:2]:
        S.book_row(s, -0.45 * sg - 0.45, -0.45 * sg + 0.2, d - 0.25, z, depth=0.3, hmax=0.3)
    S.box_row(s, -0.45 * sg - 0.45, -0.45 * sg + 0.45, d - 0.25, shelves[3], depth=0.3, hmax=0.3)
    trunk(s, 1.8 * sg, d - 0.5, 0.9, 0.55, 0.5)
    S.crate(s, 1.9 * sg, d - 1.3, 0.6, 0.45, 0.4)
    S.crate(s, 1.9 * sg, d - 1.3, 0.5, 0.4, 0.35, z=0.4)
    # an old armchair, its seat a shelf for more of the attic's things
    S.sofa(s, 0.6 * sg, d - 1.4, 1.0, color=vary(rng, (0.5, 0.3, 0.22)))
    S.rug(s, 0.0, 2.6, 1.8, 1.0, vary(rng, (0.55, 0.25, 0.2)))
    if a != 2:
        trunk(s, -0.3 * sg, 1.9, 1.4, 0.7, 0.55)
    else:
        S.table(s, -0.3 * sg, 1.9, 1.5, 0.8, h=0.7)
    S.chair(s, -1.5 * sg, 2.1, facing=1)
    S.pendant_lamp(s, -0.3 * sg, 2.2, h + 1.2, drop=1.1, color=(0.4, 0.35, 0.25))
    return finish(s, v, w, d, z=1.5, look_z=0.7)


@place("library", WINDOWED)
def library(rng, v):
    s = S.Set(rng)
    w, d, h = 5.2, 4.4, 3.0
    a = v["arrangement"]
    sg = side(a)
    wall = mat("plaster", vary(rng, [(0.55, 0.25, 0.2), (0.3, 0.4, 0.35), (0.7, 0.6, 0.45)][a]))
    shell(s, w, d, h, wall, mat("wood", vary(rng, (0.4, 0.25, 0.15)), rough=0.5),
          openings=[(0.0, 1.0, 1.0, 1.6)], ceiling_mat=mat("wood", (0.35, 0.22, 0.12)), beams=mat("wood", (0.3, 0.18, 0.1)))
    S.sky_view(s, 0.0, d, 1.0, 1.0, 1.6, v["season"])
    dark = mat("wood", vary(rng, (0.35, 0.2, 0.1)))
    for cx in (-1.75, 1.75):
        shelves = S.shelf_unit(s, cx, d - 0.2, 1.6, 0.35, 2.9, 6, wood=dark)
        for i, z in enumerate(shelves[:-1]):
            if (i + (cx > 0)) % 3 == 1:
                S.book_row(s, cx - 0.75, cx - 0.1, d - 0.2, z, depth=0.28, hmax=0.34)
            else:
                S.book_row(s, cx - 0.75, cx + 0.75, d - 0.2, z, depth=0.28, hmax=0.34)
    S.wall_shelf(s, 0.0, d, 1.3, 2.85, d=0.25, wood=dark)
    S.book_row(s, -0.6, 0.6, d - 0.12, 2.85, depth=0.22, hmax=0.1 + 0.0)
    if a != 2:
        S.desk(s, 0.0, d - 0.9, 1.5, 0.75, wood=dark)
    else:
        S.table(s, 0.0, d - 1.0, 1.6, 0.8, wood=dark)
    S.chair(s, 0.0, d - 1.5, facing=1, wood=dark)
    S.sofa(s, 1.4 * sg, 2.4, 1.4, color=(0.5, 0.15, 0.12))
    S.potted_plant(s, -1.6 * sg, 2.4, size=1.4)
    S.rug(s, 0.0, 2.7, 2.4, 1.4, vary(rng, (0.45, 0.15, 0.15)))
    S.table(s, -0.2 * sg, 1.85, 1.6, 0.8, h=0.72, wood=dark, cloth=mat("fabric", vary(rng, (0.25, 0.35, 0.25))) if a == 1 else None)
    S.pendant_lamp(s, -0.2 * sg, 1.9, h, drop=1.2, color=(0.2, 0.35, 0.25))
    return finish(s, v, w, d, look_z=0.95)


@place("bathroom", WINDOWED)
def bathroom(rng, v):
    s = S.Set(rng)
    w, d, h = 4.4, 3.8, 2.6
    a = v["arrangement"]
    sg = side(a)
    tiles = mat("walltile", vary(rng, [(0.75, 0.88, 0.9), (0.95, 0.93, 0.88), (0.8, 0.9, 0.8)][a]))
    shell(s, w, d, h, mat("plaster", vary(rng, (0.92, 0.9, 0.86))), mat("tile", vary(rng, (0.6, 0.62, 0.65))),
          openings=[(1.2 * sg, 1.4, 0.8, 0.9)])
    S.sky_view(s, 1.2 * sg, d, 1.4, 0.8, 0.9, v["season"])
    m = Mesh().box((w, 0.02, 1.3), tiles, loc=(0, -0.01, 0), bevel=0)
    s.put(m, "tiles", (0, d, 0), collide=False)
    S.bathtub(s, 1.3 * sg, d - 0.45, 1.6, 0.75)
    S.wall_shelf(s, 1.3 * sg, d, 1.2, 1.3, d=0.18)
    S.basin(s, -0.6 * sg, d)
    S.wall_cabinet(s, -1.7 * sg, d, 0.6, 1.5, h=0.7, d=0.22, body=mat("painted", (0.95, 0.95, 0.93)))
    shelves = S.shelf_unit(s, -1.75 * sg, d - 0.7, 0.6, 0.35, 1.3, 3, wood=mat("wood", (0.8, 0.7, 0.55)), back=False)
    S.box_row(s, -1.75 * sg - 0.25, -1.75 * sg + 0.25, d - 0.7, shelves[0], depth=0.28, hmax=0.12,
              family="wool", colors=[(0.95, 0.95, 0.92), (0.55, 0.75, 0.85), (0.9, 0.6, 0.6)])
    S.wall_shelf(s, -0.6 * sg, d, 0.7, 2.15, d=0.15)
    S.picture(s, 0.15 * sg, d, 2.0, 0.45, 0.55, colors=[(0.6, 0.8, 0.9), (0.35, 0.55, 0.7), (0.95, 0.9, 0.6)])
    S.wall_shelf(s, 1.3 * sg, d, 1.0, 2.2, d=0.18)
    S.box_row(s, 1.3 * sg - 0.45, 1.3 * sg + 0.45, d - 0.1, 2.2, depth=0.16, hmax=0.14, family="wool",
              colors=[(0.95, 0.95, 0.92), (0.55, 0.75, 0.85), (0.9, 0.6, 0.6)])
    S.rug(s, 0.5 * sg, 2.6, 1.0, 0.6, vary(rng, (0.6, 0.75, 0.85)))
    S.potted_plant(s, 0.2 * sg, d - 0.25, size=1.2)
    # a low cabinet near the camera
    S.counter(s, -0.3 * sg, 1.7, 1.5, d=0.55, h=0.8, body=mat("painted", vary(rng, (0.95, 0.95, 0.93))),
              top=mat("stone", (0.85, 0.85, 0.83)))
    return finish(s, v, w, d, look_z=0.85)


@place("toy_room", WINDOWED)
def toy_room(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.7
    a = v["arrangement"]
    sg = side(a)
    wall = mat("plaster", vary(rng, [(0.75, 0.85, 0.95), (0.95, 0.85, 0.75), (0.85, 0.93, 0.8)][a]))
    shell(s, w, d, h, wall, mat("wood", vary(rng, (0.75, 0.6, 0.42))), openings=[(0.9 * sg, 1.0, 1.2, 1.2)])
    S.sky_view(s, 0.9 * sg, d, 1.0, 1.2, 1.2, v["season"])
    S.bed(s, 1.8 * sg, d - 1.05, 0.95, 2.0, cover=vary(rng, (0.35, 0.5, 0.8)))
    shelves = S.shelf_unit(s, -0.75 * sg, d - 0.2, 1.1, 0.35, 1.6, 3, wood=mat("painted", (0.95, 0.95, 0.93)))
    S.book_row(s, -0.75 * sg - 0.5, -0.75 * sg, d - 0.2, shelves[0], depth=0.25, hmax=0.28)
    S.box_row(s, -0.75 * sg - 0.5, -0.75 * sg + 0.5, d - 0.2, shelves[2], depth=0.28, hmax=0.25, family="plastic",
              colors=[(0.9, 0.2, 0.15), (0.2, 0.45, 0.85), (0.95, 0.8, 0.15), (0.3, 0.7, 0.3)])
    for z in (1.95, 2.35):
        S.wall_shelf(s, -0.75 * sg, d, 1.1, z, wood=mat("painted", (0.95, 0.95, 0.93)))
    S.picture(s, -1.9 * sg, d, 1.75, 0.6, 0.5)
    S.wall_clock(s, 0.9 * sg, d, 2.45, 0.14)
    S.wall_shelf(s, -1.9 * sg, d, 0.8, 1.25)
    S.box_row(s, -1.9 * sg - 0.35, -1.9 * sg + 0.35, d - 0.11, 1.25, depth=0.18, hmax=0.18, family="plastic",
              colors=[(0.9, 0.2, 0.15), (0.2, 0.45, 0.85), (0.95, 0.8, 0.15), (0.3, 0.7, 0.3)])
    # toy chest and a play table near the camera
    trunk_c = mat("painted", vary(rng, (0.85, 0.3, 0.25)))
    m = Mesh().box((0.8, 0.45, 0.45), trunk_c, bevel=0.03)
    s.put(m, "toy_chest", (-1.9 * sg, d - 0.3, 0))
    s.surface("toy_chest", (-1.9 * sg, d - 0.3, 0.45), (0.8, 0.45), "table")
    S.rug(s, 0.0, 2.6, 2.2, 1.4, vary(rng, (0.95, 0.8, 0.3)))
    S.table(s, -0.2 * sg, 1.9, 1.3, 0.8, h=0.55, wood=mat("painted", vary(rng, (0.3, 0.6, 0.85))))
    S.pendant_lamp(s, 0.0, 2.4, h, drop=0.6, color=(0.95, 0.75, 0.2))
    return finish(s, v, w, d, z=1.45, look_z=0.6)


@place("office", WINDOWED)
def office(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.7
    a = v["arrangement"]
    sg = side(a)
    wall = mat("plaster", vary(rng, [(0.85, 0.85, 0.82), (0.7, 0.78, 0.85), (0.88, 0.82, 0.72)][a]))
    shell(s, w, d, h, wall, mat("fabric", vary(rng, (0.4, 0.42, 0.45))), openings=[(1.2 * sg, 0.9, 1.6, 1.4)])
    S.sky_view(s, 1.2 * sg, d, 0.9, 1.6, 1.4, v["season"])
    grey = mat("painted", vary(rng, (0.55, 0.57, 0.6)))
    for i in range(2):
        m = Mesh()
        m.box((0.5, 0.6, 1.3), grey, bevel=0.01)
        for j in range(4):
            m.box((0.46, 0.02, 0.3), grey, loc=(0, -0.305, 0.02 + j * 0.32), bevel=0.006)
            m.box((0.12, 0.02, 0.02), mat("metal", (0.8, 0.8, 0.8)), loc=(0, -0.32, 0.25 + j * 0.32), bevel=0.005)
        s.put(m, "filing_cabinet", (-2.1 * sg + i * 0.52 * sg, d - 0.32, 0))
        s.surface("cabinet_top", (-2.1 * sg + i * 0.52 * sg, d - 0.32, 1.3), (0.5, 0.6), "shelf")
    shelves = S.shelf_unit(s, -0.7 * sg, d - 0.2, 1.1, 0.35, 2.2, 5, wood=mat("wood", (0.75, 0.62, 0.45)))
    for i, z in enumerate(shelves[:-1]):
        if i % 2 == 0:
            S.box_row(s, -0.7 * sg - 0.5, -0.7 * sg + 0.1, d - 0.2, z, depth=0.3, hmax=0.32, family="cardboard",
                      colors=[(0.2, 0.3, 0.6), (0.6, 0.15, 0.15), (0.2, 0.45, 0.3), (0.15, 0.15, 0.15)])
        else:
            S.book_row(s, -0.7 * sg - 0.5, -0.7 * sg + 0.5, d - 0.2, z, depth=0.28, hmax=0.3)
    S.wall_shelf(s, -1.85 * sg, d, 1.1, 1.9)
    S.book_row(s, -1.85 * sg - 0.5, -1.85 * sg + 0.5, d - 0.11, 1.9, depth=0.2, hmax=0.25)
    S.wall_clock(s, -1.85 * sg, d, 2.35, 0.15)
    S.desk(s, 1.1 * sg, d - 1.2, 1.5, 0.75)
    S.chair(s, 1.1 * sg, d - 1.85, facing=1)
    S.potted_plant(s, 2.1 * sg, d - 0.35, size=1.5)
    S.desk(s, -0.3 * sg, 1.85, 1.7, 0.8, drawers=(a != 2), name="near_desk")
    S.pendant_lamp(s, -0.3 * sg, 2.0, h, drop=0.7, color=(0.85, 0.85, 0.85))
    return finish(s, v, w, d)


@place("music_room", WINDOWED)
def music_room(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.8
    a = v["arrangement"]
    sg = side(a)
    wall = mat("plaster", vary(rng, [(0.75, 0.6, 0.45), (0.55, 0.35, 0.4), (0.45, 0.55, 0.5)][a]))
    shell(s, w, d, h, wall, mat("wood", vary(rng, (0.5, 0.32, 0.2)), rough=0.4), openings=[(1.4 * sg, 1.0, 1.1, 1.4)])
    S.sky_view(s, 1.4 * sg, d, 1.0, 1.1, 1.4, v["season"])
    S.piano(s, -0.6 * sg, d)
    for x in (-1.0 * sg, -0.3 * sg):
        S.picture(s, x, d, 2.3, 0.5, 0.45)
    shelves = S.shelf_unit(s, -2.05 * sg, d - 0.2, 0.8, 0.35, 2.4, 5)
    for i, z in enumerate(shelves[:-1]):
        S.book_row(s, -2.05 * sg - 0.35, -2.05 * sg + (0.35 if i % 2 else -0.05), d - 0.2, z, depth=0.28, hmax=0.32)
    S.wall_shelf(s, 1.4 * sg, d, 1.3, 2.55)
    S.book_row(s, 1.4 * sg - 0.6, 1.4 * sg + 0.6, d - 0.11, 2.55, depth=0.2, hmax=0.22)
    # a music stand and a cello case in the middle
    m = Mesh()
    m.cyl(0.012, 1.1, mat("metal", (0.15, 0.15, 0.15)), seg=8)
    m.box((0.5, 0.03, 0.35), mat("metal", (0.15, 0.15, 0.15)), loc=(0, 0, 1.0), rot=(0.3, 0, 0), bevel=0.005)
    for i in range(3):
        a2 = i * 2 * PI / 3
        m.tube([(0, 0, 0.2), (0.3 * math.cos(a2), 0.3 * math.sin(a2), 0.0)], 0.01, mat("metal", (0.15, 0.15, 0.15)), seg=6)
    s.put(m, "music_stand", (0.9 * sg, 2.9, 0))
    m = Mesh().sphere(0.3, mat("leather", vary(rng, (0.2, 0.2, 0.22))), scale=(0.8, 0.45, 2.2))
    s.put(m, "cello_case", (2.1 * sg, d - 0.4, 0.66))
    if a == 2:
        S.sofa(s, 1.3 * sg, d - 1.1, 1.3, color=(0.3, 0.35, 0.5))
    else:
        S.chair(s, 1.2 * sg, d - 1.5, facing=-1)
    S.rug(s, 0.0, 2.6, 2.2, 1.3, vary(rng, (0.5, 0.2, 0.25)))
    S.table(s, -0.3 * sg, 1.85, 1.5, 0.75, h=0.72)
    S.pendant_lamp(s, -0.3 * sg, 2.0, h, drop=0.8, color=(0.75, 0.6, 0.3))
    return finish(s, v, w, d)


@place("bakery", WINDOWED)
def bakery(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.8
    a = v["arrangement"]
    sg = side(a)
    wall = mat("brick", vary(rng, [(0.85, 0.75, 0.6), (0.75, 0.5, 0.35), (0.9, 0.85, 0.75)][a]))
    shell(s, w, d, h, wall, mat("tile", vary(rng, (0.6, 0.35, 0.25))), openings=[(-1.6 * sg, 1.1, 1.0, 1.2)],
          beams=mat("wood", (0.4, 0.26, 0.15)))
    S.sky_view(s, -1.6 * sg, d, 1.1, 1.0, 1.2, v["season"])
    # the oven: a brick dome in the wall with a dark mouth and a glow
    m = Mesh()
    m.box((1.4, 0.8, 1.0), mat("brick", (0.6, 0.3, 0.2)), bevel=0.02)
    m.sphere(0.7, mat("brick", (0.6, 0.3, 0.2)), loc=(0, 0, 1.0), scale=(1.0, 0.57, 0.7))
    m.cyl(0.28, 0.05, mat("painted", (0.06, 0.04, 0.03)), loc=(0, -0.38, 1.05), rot=(PI / 2, 0, 0), seg=20, bevel=0)
    m.sphere(0.2, mat("glow", (1.0, 0.5, 0.15)), loc=(0, -0.25, 1.0), scale=(1, 0.3, 0.5))
    m.box((1.5, 0.9, 0.06), mat("stone", (0.7, 0.68, 0.65)), loc=(0, -0.05, 1.0 - 0.3), bevel=0.01)
    s.put(m, "oven", (0.6 * sg, d - 0.4, 0))
    s.surface("oven_ledge", (0.6 * sg, d - 0.8, 0.76), (1.4, 0.12), "shelf", margin=0.0)
    shelves = S.shelf_unit(s, 2.0 * sg, d - 0.25, 0.9, 0.45, 2.3, 5, wood=mat("wood", (0.55, 0.38, 0.22)))
    S.box_row(s, 2.0 * sg - 0.4, 2.0 * sg + 0.4, d - 0.25, shelves[0], depth=0.35, hmax=0.35, family="fabric",
              colors=[(0.92, 0.9, 0.84), (0.85, 0.78, 0.62)])
    S.wall_shelf(s, -0.7 * sg, d, 1.1, 2.3)
    S.jar_row(s, -0.7 * sg - 0.5, -0.7 * sg + 0.5, d - 0.11, 2.3, family="ceramic")
    S.wall_shelf(s, -1.6 * sg, d, 1.2, 2.55)
    S.box_row(s, -1.6 * sg - 0.55, -1.6 * sg + 0.55, d - 0.11, 2.55, depth=0.18, hmax=0.15, family="bread",
              colors=[(0.8, 0.55, 0.25), (0.7, 0.45, 0.2)])
    # shop counter across the middle, a flour-dusted work table near the camera
    S.counter(s, -0.6 * sg, 2.9, 1.8, d=0.6, h=0.95, body=mat("wood", vary(rng, (0.5, 0.32, 0.18))),
              top=mat("stone", (0.85, 0.84, 0.8)))
    S.table(s, 0.1 * sg, 1.85, 1.9, 0.85, h=0.85, wood=mat("wood", vary(rng, (0.8, 0.68, 0.5))))
    S.pendant_lamp(s, 0.1 * sg, 2.0, h, drop=0.8, color=(0.3, 0.3, 0.3))
    return finish(s, v, w, d)


@place("laboratory", WINDOWED)
def laboratory(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.8
    a = v["arrangement"]
    sg = side(a)
    wall = mat("walltile", vary(rng, [(0.9, 0.92, 0.9), (0.8, 0.88, 0.9), (0.88, 0.9, 0.82)][a]))
    shell(s, w, d, h, mat("plaster", (0.9, 0.9, 0.88)), mat("tile", vary(rng, (0.45, 0.5, 0.5))),
          openings=[(1.3 * sg, 1.2, 1.3, 1.1)])
    S.sky_view(s, 1.3 * sg, d, 1.2, 1.3, 1.1, v["season"])
    m = Mesh().box((w, 0.02, 1.5), wall, loc=(0, -0.01, 0), bevel=0)
    s.put(m, "tiles", (0, d, 0), collide=False)
    body = mat("painted", vary(rng, (0.3, 0.4, 0.5)))
    S.counter(s, 0.0, d - 0.3, 4.4, body=body, top=mat("stone", (0.15, 0.15, 0.17)))
    S.wall_cabinet(s, -1.2 * sg, d, 2.0, 1.5, h=0.8, body=mat("painted", (0.93, 0.93, 0.9)), glass=True)
    S.wall_shelf(s, 1.3 * sg, d, 1.5, 2.55)
    S.jar_row(s, 1.3 * sg - 0.7, 1.3 * sg + 0.7, d - 0.11, 2.55)
    S.wall_shelf(s, -1.2 * sg, d, 2.0, 2.55)
    S.box_row(s, -1.2 * sg - 0.9, -1.2 * sg + 0.9, d - 0.11, 2.55, depth=0.2, hmax=0.22, family="cardboard",
              colors=[(0.2, 0.3, 0.6), (0.9, 0.9, 0.88), (0.6, 0.15, 0.15)])
    tall_cupboard(s, 2.05 * sg, d - 1.2, 0.8, 0.5, 2.0, body=mat("painted", (0.93, 0.93, 0.9)))
    S.table(s, -0.2 * sg, 1.85, 2.0, 0.85, h=0.9, wood=mat("stone", vary(rng, (0.4, 0.45, 0.48))))
    m = Mesh()
    m.box((1.6, 0.25, 0.03), mat("wood", (0.7, 0.6, 0.45)), loc=(0, 0, 0.4), bevel=0.005)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.cyl(0.01, 0.4, mat("metal", (0.45, 0.45, 0.47), rough=0.5), loc=(sx * 0.76, sy * 0.1, 0), seg=8, bevel=0)
    s.put(m, "reagent_shelf", (-0.2 * sg, 2.15, 0.9))
    s.surface("reagent_shelf", (-0.2 * sg, 2.15, 1.33), (1.5, 0.22), "shelf", margin=0.01)
    S.pendant_lamp(s, -0.2 * sg, 1.8, h, drop=0.7, color=(0.9, 0.9, 0.9))
    return finish(s, v, w, d)


@place("castle", [("day", "clear", "summer", 0, 0), ("morning", "clear", "spring", 1, 1),
                  ("evening", "clear", "autumn", 2, 2), ("night", "clear", "winter", 0, 1),
                  ("day", "snow", "winter", 1, 2), ("night", "rain", "autumn", 2, 0)])
def castle(rng, v):
    s = S.Set(rng)
    w, d, h = 6.0, 5.0, 3.6
    a = v["arrangement"]
    sg = side(a)
    stone = mat("brick", vary(rng, [(0.55, 0.52, 0.48), (0.5, 0.45, 0.4), (0.6, 0.57, 0.5)][a]))
    shell(s, w, d, h, stone, mat("stone", vary(rng, (0.45, 0.43, 0.4))), openings=[(1.8 * sg, 1.4, 0.7, 1.6)],
          beams=mat("wood", (0.3, 0.2, 0.12)))
    S.sky_view(s, 1.8 * sg, d, 1.4, 0.7, 1.6, v["season"])
    S.fireplace(s, -0.3 * sg, d, 1.8, 1.4)
    for x, c in ((-1.6 * sg, (0.6, 0.1, 0.1)), (0.9 * sg, (0.15, 0.25, 0.55))):
        m = Mesh()
        m.cyl(0.02, 1.0, mat("wood", (0.3, 0.2, 0.1)), loc=(-0.5, -0.04, 3.0), rot=(0, PI / 2, 0), seg=8)
        m.box((0.8, 0.02, 1.5), mat("fabric", c), loc=(0, -0.05, 1.5), bevel=0.005)
        m.slab([(-0.4, 0.0), (0.4, 0.0), (0.0, -0.3)], 0.02, mat("fabric", c), loc=(0, -0.03, 1.5), rot=(PI / 2, 0, 0), bevel=0)
        m.sphere(0.12, mat("gold", (0.85, 0.7, 0.3)), loc=(0, -0.07, 2.3), scale=(1, 0.2, 1.2))
        s.put(m, "banner", (x, d, 0), collide=False)
    # torches in iron brackets on the wall
    for x in (-2.4 * sg, 0.9 * sg + 0.7 * sg):
        m = Mesh()
        m.box((0.1, 0.12, 0.04), mat("metal", (0.2, 0.2, 0.2)), loc=(0, -0.06, 1.9), bevel=0.01)
        m.cyl(0.03, 0.35, mat("wood", (0.35, 0.22, 0.1)), loc=(0, -0.12, 1.85), seg=8)
        m.sphere(0.06, mat("glow", (1.0, 0.6, 0.2)), loc=(0, -0.12, 2.25), scale=(1, 1, 1.5))
        s.put(m, "torch", (x, d, 0), collide=False)
    shelves = S.shelf_unit(s, -2.4 * sg, d - 0.3, 1.0, 0.45, 2.2, 3, wood=mat("wood", (0.3, 0.2, 0.12)))
    S.barrel(s, 2.5 * sg, d - 0.5)
    S.barrel(s, 2.5 * sg, d - 1.2, r=0.25, h=0.7)
    S.chair(s, 1.2 * sg, 3.2, facing=-1, wood=mat("wood", (0.3, 0.2, 0.12)))
    # the long feast table near the camera
    S.table(s, -0.2 * sg, 2.0, 2.8, 1.0, h=0.8, wood=mat("wood", vary(rng, (0.4, 0.26, 0.14))),
            cloth=mat("fabric", (0.6, 0.12, 0.1)) if a == 2 else None)
    m = Mesh()
    m.box((2.6, 0.35, 0.45), mat("wood", (0.35, 0.22, 0.12)), bevel=0.02)
    s.put(m, "bench", (-0.2 * sg, 2.85, 0))
    s.surface("bench", (-0.2 * sg, 2.85, 0.45), (2.6, 0.35), "seat")
    m = Mesh()
    m.torus(0.6, 0.03, mat("metal", (0.2, 0.2, 0.2)), seg=32, tseg=6)
    for i in range(6):
        a2 = 2 * PI * i / 6
        m.cyl(0.03, 0.15, mat("wax", (0.95, 0.92, 0.85)), loc=(0.6 * math.cos(a2), 0.6 * math.sin(a2), 0.02), seg=8)
        m.sphere(0.025, mat("glow", (1.0, 0.75, 0.35)), loc=(0.6 * math.cos(a2), 0.6 * math.sin(a2), 0.2))
        m.cyl(0.005, 1.3, mat("metal", (0.2, 0.2, 0.2)), loc=(0.6 * math.cos(a2) * 0.5, 0.6 * math.sin(a2) * 0.5, 0.0),
              rot=(math.sin(a2) * 0.23, -math.cos(a2) * 0.23, 0), seg=6)
    s.put(m, "chandelier", (-0.2 * sg, 2.4, h - 1.25), collide=False)
    return finish(s, v, w, d, z=1.7, look_z=0.95)


@place("barn", [("day", "clear", "summer", 0, 0), ("morning", "fog", "autumn", 1, 1),
                ("evening", "clear", "autumn", 2, 2), ("day", "rain", "spring", 0, 1),
                ("day", "snow", "winter", 1, 2), ("night", "clear", "summer", 2, 0)])
def barn(rng, v):
    s = S.Set(rng)
    w, d, h = 6.0, 5.0, 3.2
    a = v["arrangement"]
    sg = side(a)
    planks = mat("wood", vary(rng, [(0.55, 0.25, 0.18), (0.5, 0.38, 0.25), (0.6, 0.45, 0.3)][a]), rough=0.85)
    shell(s, w, d, h, planks, mat("ground", (0.55, 0.45, 0.3)), openings=[(-1.2 * sg, 1.5, 0.9, 0.9)],
          ceiling_mat=mat("wood", (0.4, 0.3, 0.2)), beams=mat("wood", (0.35, 0.25, 0.15)))
    S.sky_view(s, -1.2 * sg, d, 1.5, 0.9, 0.9, v["season"])
    # vertical boards and a cross-braced stall door on the back wall
    m = Mesh()
    for i in range(int(w / 0.25)):
        m.box((0.22, 0.03, h), mat("wood", vary(rng, (0.55, 0.3, 0.2), 0.05)), loc=(-w / 2 + 0.125 + i * 0.25, -0.015, 0), bevel=0.005)
    s.put(m, "boards", (0, d, 0), collide=False)
    m = Mesh()
    m.box((1.4, 0.06, 1.3), mat("wood", (0.5, 0.35, 0.22)), bevel=0.01)
    m.box((1.7, 0.04, 0.12), mat("wood", (0.4, 0.28, 0.18)), loc=(0, -0.04, 0.6), rot=(0, 0.75, 0), bevel=0.01)
    m.box((0.08, 0.3, 1.3), mat("wood", (0.4, 0.28, 0.18)), loc=(0.75, -0.15, 0), bevel=0.01)
    s.put(m, "stall_gate", (1.2 * sg, d - 0.6, 0))
    # hay bales stacked up the wall
    hay = mat("fabric", vary(rng, (0.85, 0.72, 0.38)))
    for i, (x, z) in enumerate(((-2.3, 0), (-1.5, 0), (-2.3, 0.5), (-1.9, 1.0), (-1.5, 0.5))):
        m = Mesh().box((0.8, 0.5, 0.5), hay, bevel=0.06)
        s.put(m, "hay", (x * sg, d - 0.4, z))
        if z == 1.0 or (x == -1.5 and z == 0.5):
            s.surface("hay", (x * sg, d - 0.4, z + 0.5), (0.8, 0.5), "hay", margin=0.05)
    S.wall_shelf(s, 0.0 * sg, d, 1.4, 2.0)
    S.box_row(s, -0.6, 0.6, d - 0.11, 2.0, depth=0.2, hmax=0.25, family="metal", colors=[(0.5, 0.5, 0.5), (0.4, 0.45, 0.35)])
    S.wall_shelf(s, 1.2 * sg, d, 1.4, 2.2)
    S.barrel(s, 2.5 * sg, d - 0.5)
    S.crate(s, 2.4 * sg, 2.8, 0.7, 0.5, 0.45)
    # a cart and a feed table near the camera
    m = Mesh()
    m.box((1.6, 0.8, 0.08), mat("wood", (0.55, 0.4, 0.25)), loc=(0, 0, 0.55), bevel=0.01)
    for sx in (-1, 1):
        m.box((1.6, 0.05, 0.3), mat("wood", (0.5, 0.35, 0.22)), loc=(0, sx * 0.38, 0.63), bevel=0.01)
        m.torus(0.35, 0.04, mat("wood", (0.4, 0.28, 0.16)), loc=(0.3, sx * 0.45, 0.35), rot=(PI / 2, 0, 0), seg=24, tseg=6)
    s.put(m, "cart", (0.6 * sg, 3.2, 0))
    s.surface("cart", (0.6 * sg, 3.2, 0.63), (1.5, 0.7), "table")
    S.table(s, -0.4 * sg, 1.9, 1.8, 0.8, h=0.8, wood=mat("wood", vary(rng, (0.6, 0.45, 0.3)), rough=0.9))
    S.pendant_lamp(s, -0.4 * sg, 2.0, h, drop=1.0, color=(0.2, 0.3, 0.2))
    return finish(s, v, w, d, z=1.6, look_z=0.8)
