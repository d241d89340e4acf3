"""Rooms: kitchen, workshop and the other indoor places."""

import math

from . import sets as S
from .geom import Mesh
from .materials import mat, vary
from .places import place, room_camera

PI = math.pi


def shell(s, w, d, h, wall, floor_mat, openings=(), ceiling_mat=None, beams=None, skirting=None,
          side_windows=()):
    """Floor, back and side walls and ceiling of a w x d x h room."""
    S.floor(s, -w / 2, w / 2, -0.5, d, floor_mat)
    S.back_wall(s, -w / 2 - 0.2, w / 2 + 0.2, d, h, wall, openings, skirting=skirting)
    S.side_wall(s, -w / 2, -0.5, d, h, wall, skirting=skirting)
    S.side_wall(s, w / 2, -0.5, d, h, wall, skirting=skirting)
    S.ceiling(s, -w / 2 - 0.2, w / 2 + 0.2, -0.5, d + 0.2, h, ceiling_mat or wall, beams)
    for x, cy, z0, ww, hh in side_windows:
        S.side_window(s, x, cy, z0, ww, hh)


def finish(s, variant, w, d, **kw):
    loc, look, lens = room_camera(variant, w, d, **kw)
    return s.stage(loc, look, lens)


# -- kitchen ---------------------------------------------------------------------------


def stove(s, cx, cy):
    m = Mesh()
    white = mat("painted", (0.92, 0.9, 0.86))
    black = mat("metal", (0.12, 0.12, 0.13), rough=0.4)
    m.box((0.7, 0.6, 0.88), white, bevel=0.015)
    m.box((0.56, 0.02, 0.42), black, loc=(0, -0.3, 0.2), bevel=0.01)
    m.box((0.5, 0.03, 0.025), mat("metal", (0.8, 0.8, 0.8)), loc=(0, -0.33, 0.66), bevel=0.008)
    m.box((0.72, 0.62, 0.03), black, loc=(0, 0, 0.88), bevel=0.006)
    for x in (-0.2, 0.0, 0.2):
        m.cyl(0.025, 0.04, black, loc=(x, -0.31, 0.78), rot=(PI / 2, 0, 0), seg=12)
    for x, y in ((-0.17, -0.13), (0.17, -0.13), (-0.17, 0.15), (0.17, 0.15)):
        m.torus(0.08, 0.01, black, loc=(x, y, 0.915), seg=20, tseg=6)
    s.put(m, "stove", (cx, cy, 0))
    s.surface("stove", (cx, cy, 0.91), (0.7, 0.6), "counter")


def hood(s, cx, y_wall, z0, h_ceiling):
    m = Mesh()
    steel = mat("metal", (0.7, 0.7, 0.72), rough=0.3)
    m.cyl(0.52, 0.35, steel, seg=4, r2=0.18, rot=(0, 0, PI / 4), loc=(0, 0, z0))
    m.box((0.26, 0.26, h_ceiling - z0 - 0.35), steel, loc=(0, 0, z0 + 0.35), bevel=0.005)
    s.put(m, "hood", (cx, y_wall - 0.33, 0), collide=False)


def fridge(s, cx, cy, h=1.85):
    m = Mesh()
    c = mat("painted", vary(s.rng, (0.8, 0.88, 0.9)))
    m.box((0.7, 0.65, h), c, bevel=0.04)
    m.box((0.02, 0.01, h), mat("painted", (0.5, 0.5, 0.5)), loc=(0, -0.326, 0), bevel=0)
    m.box((0.68, 0.02, 0.015), mat("painted", (0.5, 0.5, 0.5)), loc=(0, -0.33, h * 0.62), bevel=0)
    for z in (h * 0.3, h * 0.8):
        m.box((0.03, 0.04, 0.3), mat("metal", (0.75, 0.75, 0.75)), loc=(0.28, -0.35, z - 0.15), bevel=0.01)
    s.put(m, "fridge", (cx, cy, 0))
    s.surface("fridge", (cx, cy, h), (0.7, 0.65), "shelf", margin=0.06)


def sink(s, cx, cy):
    m = Mesh()
    steel = mat("metal", (0.78, 0.78, 0.8), rough=0.25)
    m.box((0.6, 0.45, 0.03), steel, loc=(0, 0, 0.9), bevel=0.008)
    m.tube([(0, 0.17, 0.92), (0, 0.17, 1.2), (0, 0.05, 1.24), (0, -0.02, 1.16)], 0.014, steel)
    s.put(m, "sink", (cx, cy, 0), collide=False)


@place("kitchen", [("morning", "clear", "summer", 0, 0), ("day", "clear", "spring", 1, 1),
                   ("day", "rain", "autumn", 2, 2), ("evening", "clear", "autumn", 0, 1),
                   ("day", "snow", "winter", 1, 0), ("night", "clear", "summer", 2, 2)])
def kitchen(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.2, 2.7
    a = v["arrangement"]
    sg = -1 if a == 1 else 1
    wall = mat("plaster", vary(rng, [(0.93, 0.86, 0.7), (0.8, 0.88, 0.82), (0.9, 0.8, 0.75)][a]))
    win_x = -0.5 * sg
    shell(s, w, d, h, wall, mat("tile", vary(rng, (0.75, 0.7, 0.62))),
          openings=[(win_x, 1.15, 1.2, 1.05)], beams=mat("wood", (0.45, 0.3, 0.18)))
    S.sky_view(s, win_x, d, 1.15, 1.2, 1.05, v["season"])
    # tiled splashback behind the worktop
    m = Mesh().box((w, 0.02, 0.25), mat("walltile", vary(rng, (0.85, 0.9, 0.92))), loc=(0, -0.01, 0.9), bevel=0)
    s.put(m, "splashback", (0, d, 0), collide=False)
    body = mat("painted", vary(rng, [(0.4, 0.55, 0.5), (0.85, 0.82, 0.72), (0.55, 0.35, 0.3)][a]))
    # back run: fridge, worktop with sink under the window, stove with hood, worktop
    fridge(s, sg * -2.1, d - 0.35)
    S.counter(s, win_x - 0.1 * sg, d - 0.3, 1.9, body=body)
    sink(s, win_x, d - 0.3)
    stove(s, sg * 0.8, d - 0.3)
    hood(s, sg * 0.8, d, 1.55, h)
    S.counter(s, sg * 1.8, d - 0.3, 1.3, body=body)
    # wall cupboards, shelves, a clock and a picture up to the ceiling
    S.wall_cabinet(s, sg * 1.8, d, 1.3, 1.45, h=0.85, body=body, glass=(a == 2))
    S.wall_shelf(s, win_x, d, 1.4, 2.4)
    S.jar_row(s, win_x - 0.65, win_x + 0.65, d - 0.11, 2.4)
    for z in (1.55, 1.95):
        S.wall_shelf(s, sg * -1.45, d, 0.55, z)
    S.wall_clock(s, sg * -1.45, d, 2.4, 0.14)
    S.picture(s, sg * -2.1, d, 2.45, 0.5, 0.4)
    S.potted_plant(s, win_x + 0.42 * sg, d - 0.08, z=1.15, size=0.55)
    if a == 2:
        S.table(s, 0.4 * sg, 3.0, 1.2, 0.7, h=0.9, name="island")
    else:
        S.rug(s, sg * 0.5, 3.0, 1.6, 0.8, vary(rng, (0.6, 0.3, 0.25)))
    # the table near the camera
    cloth = mat("fabric", vary(rng, [(0.85, 0.3, 0.3), (0.3, 0.5, 0.8), (0.9, 0.85, 0.7)][a]))
    S.table(s, -0.15 * sg, 1.9, 1.9, 0.9, cloth=cloth if a != 1 else None)
    S.chair(s, -0.15 * sg + 1.25, 1.9, facing=1)
    S.pendant_lamp(s, -0.15 * sg, 2.0, h, drop=0.6)
    return finish(s, v, w, d)


# -- workshop --------------------------------------------------------------------------


def pegboard(s, cx, y_wall, z0, w, h):
    """Board of holes on the wall with coils of rope and wire hung on its pegs."""
    m = Mesh()
    m.box((w, 0.02, h), mat("cardboard", (0.72, 0.58, 0.4)), loc=(0, -0.01, z0), bevel=0.004)
    dark = mat("painted", (0.25, 0.2, 0.15))
    for i in range(int(w / 0.1)):
        for j in range(int(h / 0.1)):
            m.cyl(0.006, 0.002, dark, loc=(-w / 2 + 0.05 + i * 0.1, -0.021, z0 + 0.05 + j * 0.1),
                  rot=(PI / 2, 0, 0), seg=6, bevel=0)
    rope = mat("fabric", (0.75, 0.65, 0.45))
    for x in (-w * 0.3, w * 0.25):
        m.cyl(0.008, 0.08, mat("metal", (0.3, 0.3, 0.3)), loc=(x, -0.02, z0 + h * 0.7), rot=(PI / 2, 0, 0), seg=8)
        m.torus(0.14, 0.025, rope if x < 0 else mat("rubber", (0.8, 0.2, 0.1)),
                loc=(x, -0.06, z0 + h * 0.7 - 0.12), rot=(PI / 2, 0, 0), seg=24, tseg=8)
    s.put(m, "pegboard", (cx, y_wall, 0), collide=False)


def workbench(s, cx, cy, w, d, h=0.9):
    wood = mat("wood", vary(s.rng, (0.62, 0.45, 0.28)))
    m = Mesh()
    m.box((w, d, 0.07), wood, loc=(0, 0, h - 0.07), bevel=0.01)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.box((0.09, 0.09, h - 0.07), wood, loc=(sx * (w / 2 - 0.1), sy * (d / 2 - 0.1), 0), bevel=0.01)
    m.box((w - 0.2, d - 0.2, 0.03), wood, loc=(0, 0, 0.18), bevel=0.006)
    # a vice on the corner
    iron = mat("metal", vary(s.rng, (0.2, 0.35, 0.55)), rough=0.45)
    m.box((0.2, 0.12, 0.1), iron, loc=(w / 2 - 0.18, -d / 2 + 0.03, h), bevel=0.01)
    m.cyl(0.012, 0.25, mat("metal", (0.7, 0.7, 0.7)), loc=(w / 2 - 0.3, -d / 2 - 0.06, h + 0.05), rot=(0, PI / 2, 0), seg=8)
    s.put(m, "workbench", (cx, cy, 0))
    s.surface("workbench", (cx - 0.1, cy, h), (w - 0.3, d), "table")
    s.surface("bench_shelf", (cx, cy, 0.21), (w - 0.3, d - 0.2), "shelf")


def sawhorse(s, cx, cy):
    wood = mat("wood", vary(s.rng, (0.75, 0.6, 0.4)))
    m = Mesh()
    m.box((1.0, 0.1, 0.08), wood, loc=(0, 0, 0.62), bevel=0.008)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.box((0.06, 0.06, 0.66), wood, loc=(sx * 0.4, sy * 0.12, 0), rot=(sy * -0.18, 0, 0), bevel=0.006)
    s.put(m, "sawhorse", (cx, cy, 0))
    s.surface("sawhorse", (cx, cy, 0.7), (0.95, 0.12), "beam", margin=0.0)


@place("workshop", [("day", "clear", "summer", 0, 0), ("morning", "clear", "spring", 1, 1),
                    ("day", "rain", "autumn", 2, 2), ("evening", "clear", "summer", 1, 2),
                    ("day", "snow", "winter", 0, 1), ("night", "clear", "autumn", 2, 0)])
def workshop(rng, v):
    s = S.Set(rng)
    w, d, h = 5.2, 4.4, 2.9
    a = v["arrangement"]
    sg = -1 if a == 1 else 1
    wall = mat("brick", vary(rng, [(0.62, 0.32, 0.22), (0.55, 0.38, 0.3), (0.7, 0.45, 0.32)][a]))
    wx = 1.35 * sg
    shell(s, w, d, h, wall, mat("wood", vary(rng, (0.45, 0.36, 0.26)), rough=0.8),
          openings=[(wx, 1.2, 1.2, 1.1)], ceiling_mat=mat("wood", (0.5, 0.38, 0.25)),
          beams=mat("wood", (0.38, 0.26, 0.15)))
    S.sky_view(s, wx, d, 1.2, 1.2, 1.1, v["season"])
    # long bench under the pegboard, shelves and crates on either side
    workbench(s, -0.55 * sg, d - 0.45, 2.2, 0.8)
    pegboard(s, -0.55 * sg, d, 1.05, 2.1, 1.05)
    S.wall_shelf(s, -0.55 * sg, d, 2.1, 2.35)
    S.box_row(s, -0.55 * sg - 1.0, -0.55 * sg + 1.0, d - 0.11, 2.35, depth=0.2, hmax=0.28)
    S.wall_shelf(s, wx, d, 1.3, 2.5)
    S.jar_row(s, wx - 0.6, wx + 0.6, d - 0.11, 2.5)
    shelves = S.shelf_unit(s, sg * -2.2, d - 0.3, 0.7, 0.45, 2.4, 4, back=True)
    for z in shelves[1::2]:
        S.box_row(s, sg * -2.2 - 0.31, sg * -2.2 + 0.31, d - 0.3, z, depth=0.35, hmax=0.3)
    S.crate(s, sg * 2.0, d - 0.45, 0.7, 0.5, 0.45)
    S.crate(s, sg * 2.0, d - 0.45, 0.6, 0.45, 0.4, z=0.45)
    S.barrel(s, sg * 2.1, 2.9)
    if a != 2:
        sawhorse(s, sg * 1.0, 3.0)
    else:
        S.shelf_unit(s, sg * 2.2, 2.3, 0.7, 0.4, 1.6, 3)
    # the near bench is where small tools end up
    workbench(s, -0.2 * sg, 1.85, 2.0, 0.8, h=0.85)
    S.pendant_lamp(s, -0.2 * sg, 2.0, h, drop=0.9, color=(0.15, 0.3, 0.2))
    return finish(s, v, w, d)
