"""Outdoor places and the greenhouse: garden, campsite, beach, harbour, market,
station and moon base. The camera looks down a little so that houses, trees,
stalls and rocks fill the top of the frame; what lies behind them is far off."""

import math

from . import sets as S
from .geom import Mesh
from .materials import mat, vary
from .places import place
from .places_more import side

PI = math.pi

OUTDOOR = [("day", "clear", "summer", 0, 0), ("morning", "fog", "spring", 1, 1),
           ("evening", "clear", "autumn", 2, 2), ("day", "rain", "autumn", 0, 1),
           ("day", "snow", "winter", 1, 2), ("night", "clear", "summer", 2, 0)]


def outdoor_camera(variant, z=1.7, look=(0.0, 6.0, 0.55), lens=30.0):
    c = variant["camera"]
    lx, ly, lz = look
    if c == 0:
        return (0.0, 0.0, z), (lx, ly, lz), lens
    if c == 1:
        return (-0.9, 0.2, z - 0.1), (lx + 0.6, ly, lz), lens
    return (0.9, 0.3, z - 0.2), (lx - 0.5, ly, lz + 0.1), lens


def finish_out(s, v, **kw):
    loc, look, lens = outdoor_camera(v, **kw)
    return s.stage(loc, look, lens)


def ground(s, material, x0=-8, x1=8, y0=-1, y1=16, kind="ground"):
    S.floor(s, x0, x1, y0, y1, material, kind=kind, surface=False)
    s.surface("ground_near", (0.0, 2.3, 0.0), (3.2, 1.4), kind, margin=0.05)
    s.surface("ground_mid", (0.0, 4.2, 0.0), (5.0, 1.6), kind, margin=0.05)


def backdrop(s, y, color, h=12.0):
    """A far hillside or sky wall, so nothing beyond the set shows through."""
    m = Mesh().box((60, 0.2, h), mat("glow", color), bevel=0)
    s.put(m, "far", (0, y, -1), collide=False)


def winter(v):
    return v["season"] == "winter"


def grass_mat(rng, v):
    if winter(v):
        return mat("snow", (0.93, 0.94, 0.97))
    if v["season"] == "autumn":
        return mat("ground", vary(rng, (0.55, 0.55, 0.3)))
    return mat("ground", vary(rng, (0.4, 0.58, 0.28)))


# -- greenhouse ------------------------------------------------------------------------


@place("greenhouse", [("day", "clear", "summer", 0, 0), ("morning", "fog", "spring", 1, 1),
                      ("evening", "clear", "autumn", 2, 2), ("day", "rain", "spring", 0, 1),
                      ("day", "snow", "winter", 1, 2), ("night", "clear", "summer", 2, 0)])
def greenhouse(rng, v):
    s = S.Set(rng)
    w, d, h = 5.0, 4.4, 2.4
    a = v["arrangement"]
    sg = side(a)
    S.floor(s, -w / 2, w / 2, -0.5, d, mat("tile", vary(rng, (0.6, 0.35, 0.25))))
    fr = mat("painted", vary(rng, [(0.92, 0.92, 0.9), (0.3, 0.45, 0.35), (0.85, 0.85, 0.8)][a]))
    glass = mat("glass", (0.85, 0.92, 0.9))
    m = Mesh()
    # glass walls and a pitched glass roof on slim bars
    m.box((w, 0.02, h), glass, loc=(0, d, 0), bevel=0)
    for sx in (-1, 1):
        m.box((0.02, d + 0.5, h), glass, loc=(sx * w / 2, d / 2 - 0.25, 0), bevel=0)
    for i in range(9):
        x = -w / 2 + i * w / 8
        m.box((0.05, 0.05, h), fr, loc=(x, d, 0), bevel=0.005)
    for i in range(6):
        y = -0.5 + i * (d + 0.5) / 5
        for sx in (-1, 1):
            m.box((0.05, 0.05, h), fr, loc=(sx * w / 2, y, 0), bevel=0.005)
    for z in (0.8, h):
        m.box((w, 0.06, 0.05), fr, loc=(0, d, z), bevel=0.005)
    ang = math.atan2(1.0, w / 2)
    for sx in (-1, 1):
        m.box((math.hypot(w / 2, 1.0), d + 0.5, 0.02), glass, loc=(sx * w / 4, d / 2 - 0.25, h + 0.5), rot=(0, sx * ang, 0), bevel=0)
        for i in range(6):
            m.box((math.hypot(w / 2, 1.0), 0.05, 0.05), fr, loc=(sx * w / 4, -0.5 + i * (d + 0.5) / 5, h + 0.5), rot=(0, sx * ang, 0), bevel=0.005)
    s.put(m, "glasshouse", (0, 0, 0), collide=False)
    s.windows.append(((0.0, d, 1.5), (0.0, -1.0, 0.0)))
    s.windows.append(((0.0, d / 2, h + 0.8), (0.0, 0.0, -1.0)))
    # the garden outside
    for i in range(6):
        S.tree(s, -5 + i * 2.0, d + 3.0 + (i % 2), h=4.5, r=1.5, season=v["season"])
    S.floor(s, -10, 10, d + 0.1, d + 15, grass_mat(rng, v), surface=False)
    backdrop(s, d + 14, (0.7, 0.8, 0.9))
    # staging along the back wall with pots, a potting bench near the camera
    wood = mat("wood", vary(rng, (0.6, 0.45, 0.3)))
    for cx in (-1.2, 1.2):
        shelves = S.shelf_unit(s, cx, d - 0.35, 2.2, 0.6, 1.6, 3, wood=wood, back=False)
        for z in shelves:
            for i in range(6):
                S.potted_plant(s, cx - 0.95 + i * 0.38, d - 0.35 + rng.uniform(-0.1, 0.1), z=z, size=0.55 + rng.uniform(0, 0.2),
                               leaf=rng.choice([(0.3, 0.52, 0.22), (0.35, 0.6, 0.3), (0.25, 0.45, 0.2)]))
            if z > 1.0:
                break
    for x in (-2.1 * sg, 2.05 * sg):
        S.potted_plant(s, x, 2.6, size=2.2)
    S.table(s, 1.5 * sg, 3.0, 1.0, 0.6, h=0.8, wood=wood)
    S.table(s, -0.2 * sg, 1.85, 2.0, 0.8, h=0.85, wood=wood)
    m = Mesh().box((1.9, 0.05, 0.15), wood, bevel=0.01)
    s.put(m, "bench_back", (-0.2 * sg, 2.25, 0.85))
    return finish_out(s, v, z=1.6, look=(0.0, d, 0.85))


# -- garden ----------------------------------------------------------------------------


@place("garden", OUTDOOR)
def garden(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    ground(s, grass_mat(rng, v))
    backdrop(s, 15, (0.65, 0.78, 0.92))
    wall = mat("brick", vary(rng, [(0.75, 0.4, 0.3), (0.85, 0.8, 0.7), (0.7, 0.55, 0.45)][a]))
    S.facade(s, -4.5, 1.5 * sg + 0.5, 8.0, 5.0, wall, roof=mat("tile", (0.55, 0.25, 0.2)), windows=3)
    # shed, fence, trees and beds
    m = Mesh()
    m.box((2.0, 1.6, 2.0), mat("wood", vary(rng, (0.45, 0.55, 0.4))), bevel=0.02)
    m.box((2.3, 1.9, 0.1), mat("wood", (0.3, 0.25, 0.2)), loc=(0, 0, 2.0), rot=(0.15, 0, 0), bevel=0.01)
    m.box((0.8, 0.05, 1.7), mat("wood", (0.35, 0.3, 0.25)), loc=(0, -0.8, 0), bevel=0.01)
    s.put(m, "shed", (3.2 * sg, 7.0, 0))
    S.fence(s, -6.0, 6.0, 6.0, 1.0)
    for x, y in ((-3.6, 5.2), (4.5, 9.0), (-1.0, 9.5), (5.5, 5.5)):
        S.tree(s, x * sg, y, h=4.5, r=1.5, season=v["season"])
    for x in (-2.6, -1.4, 1.4, 2.6):
        S.bush(s, x * sg, 5.5, r=0.45, leaf=(0.3, 0.5, 0.22) if not winter(v) else (0.9, 0.92, 0.95))
    m = Mesh().box((3.0, 0.8, 0.25), mat("ground", (0.35, 0.25, 0.15)), bevel=0.05)
    s.put(m, "flower_bed", (-1.0 * sg, 4.4, 0))
    s.surface("flower_bed", (-1.0 * sg, 4.4, 0.25), (3.0, 0.8), "ground", margin=0.1)
    for i in range(10):
        if not winter(v):
            S.bush(s, -2.3 * sg + i * 0.28 * sg, 4.55, r=0.16, leaf=rng.choice([(0.9, 0.2, 0.3), (0.95, 0.8, 0.2), (0.6, 0.3, 0.8)]), z=0.2)
    S.bench(s, 2.0 * sg, 4.6)
    S.rock(s, 2.8 * sg, 3.0, r=0.35)
    # garden table near the camera
    S.table(s, -0.3 * sg, 2.0, 1.6, 0.85, h=0.74, wood=mat("painted", vary(rng, (0.92, 0.92, 0.88))))
    S.chair(s, -1.5 * sg, 2.2, facing=1, wood=mat("painted", vary(rng, (0.92, 0.92, 0.88))))
    return finish_out(s, v)


# -- campsite --------------------------------------------------------------------------


def tent(s, cx, cy, w=2.2, l=2.4, h=1.5, color=(0.85, 0.45, 0.15)):
    c = mat("fabric", vary(s.rng, color))
    m = Mesh()
    m.slab([(-w / 2, 0.0), (w / 2, 0.0), (0.0, h)], l, c, loc=(0, l / 2, 0), rot=(PI / 2, 0, 0), bevel=0.02)
    m.slab([(-0.4, 0.0), (0.4, 0.0), (0.0, h * 0.7)], 0.02, mat("fabric", (0.1, 0.1, 0.1)), loc=(0, -l / 2 - 0.005, 0.0),
           rot=(PI / 2, 0, 0), bevel=0)
    s.put(m, "tent", (cx, cy, 0))


@place("campsite", OUTDOOR)
def campsite(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    ground(s, mat("snow", (0.93, 0.94, 0.97)) if winter(v) else mat("ground", vary(rng, (0.45, 0.4, 0.25))))
    backdrop(s, 15, (0.3, 0.4, 0.3))
    for i in range(14):
        x = -7 + i * 1.1 + rng.uniform(-0.3, 0.3)
        y = 8.0 + (i % 3) * 1.5 + rng.uniform(0, 1)
        S.pine(s, x, y, h=rng.uniform(5, 7), snow=winter(v))
    for x in (-4.0, 4.2):
        S.pine(s, x * sg, 5.5, h=5.0, snow=winter(v))
    tent(s, 1.6 * sg, 6.2, color=[(0.85, 0.45, 0.15), (0.3, 0.5, 0.3), (0.25, 0.4, 0.7)][a])
    # fire ring of stones with logs
    m = Mesh()
    for i in range(10):
        a2 = 2 * PI * i / 10
        m.blob(0.12, mat("stone", vary(rng, (0.5, 0.5, 0.48))), rng, loc=(0.45 * math.cos(a2), 0.45 * math.sin(a2), 0.05), scale=(1.2, 1, 0.7))
    for i in range(3):
        m.cyl(0.05, 0.6, mat("bark", (0.3, 0.22, 0.15)), loc=(-0.3, 0, 0.06 + i * 0.05), rot=(0, PI / 2, i * 1.0), seg=8)
    m.sphere(0.2, mat("glow", (1.0, 0.5, 0.15)), loc=(0, 0, 0.12), scale=(1, 1, 0.6))
    s.put(m, "campfire", (-0.6 * sg, 4.4, 0))
    for x, y in ((-2.2, 4.4), (0.9, 4.9)):
        m = Mesh().cyl(0.2, 1.4, mat("bark", vary(rng, (0.4, 0.3, 0.2))), loc=(-0.7, 0, 0.2), rot=(0, PI / 2, 0), seg=14, bevel=0.02)
        s.put(m, "log_bench", (x * sg, y, 0))
        s.surface("log_bench", (x * sg, y, 0.4), (1.3, 0.16), "log", margin=0.0)
    S.rock(s, -3.0 * sg, 6.0, r=0.8)
    S.rock(s, 3.2 * sg, 3.5, r=0.45)
    S.bush(s, -3.5 * sg, 3.8, r=0.6, leaf=(0.25, 0.42, 0.2))
    # camp table near the camera, and a stack of firewood
    S.table(s, 0.2 * sg, 2.0, 1.4, 0.7, h=0.7, wood=mat("wood", vary(rng, (0.7, 0.55, 0.35))))
    m = Mesh()
    for i in range(6):
        m.cyl(0.07, 0.5, mat("bark", vary(rng, (0.4, 0.3, 0.2))), loc=(-0.25, -0.15 + (i % 3) * 0.15, 0.07 + (i // 3) * 0.13),
              rot=(0, PI / 2, 0), seg=10)
    s.put(m, "firewood", (-1.7 * sg, 2.6, 0))
    return finish_out(s, v)


# -- beach -----------------------------------------------------------------------------


def palm(s, cx, cy, h=4.5, lean=0.3):
    rng = s.rng
    m = Mesh()
    pts = [(lean * (i / 8) ** 2 * h * 0.3, 0, i * h / 8) for i in range(9)]
    m.tube(pts, 0.15, mat("bark", (0.55, 0.45, 0.3)), seg=10, r_end=0.1)
    top = pts[-1]
    for i in range(8):
        a = 2 * PI * i / 8
        m.sphere(0.9, mat("leaf", vary(rng, (0.3, 0.55, 0.2))), loc=(top[0] + 0.8 * math.cos(a), 0.8 * math.sin(a), top[2] - 0.2),
                 scale=(1.0, 0.25, 0.08), rot=(0, 0.4, a), seg=12, rings=6)
    for i in range(3):
        m.sphere(0.1, mat("bark", (0.4, 0.3, 0.18)), loc=(top[0] + 0.1 * math.cos(i * 2), 0.1 * math.sin(i * 2), top[2] - 0.2))
    s.put(m, "palm", (cx, cy, 0), collide=False)


@place("beach", [("day", "clear", "summer", 0, 0), ("morning", "clear", "spring", 1, 1),
                 ("evening", "clear", "summer", 2, 2), ("day", "fog", "autumn", 0, 1),
                 ("day", "rain", "autumn", 1, 2), ("night", "clear", "summer", 2, 0)])
def beach(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    ground(s, mat("sand", vary(rng, (0.9, 0.8, 0.6))), kind="sand")
    m = Mesh().box((60, 30, 0.1), mat("water", (0.2, 0.5, 0.65)), bevel=0)
    s.put(m, "sea", (0, 24, -0.12), collide=False)
    backdrop(s, 38, (0.6, 0.78, 0.95), h=20)
    # cliffs and rocks at the back on one side, beach huts on the other
    for i in range(4):
        S.rock(s, (-5.5 + i * 1.2) * sg, 9.0 + i * 0.4, r=1.6 + i * 0.2, color=(0.6, 0.55, 0.48), flat_top=False)
    cols = [(0.9, 0.3, 0.3), (0.3, 0.55, 0.85), (0.95, 0.85, 0.3), (0.4, 0.75, 0.5)]
    for i in range(4):
        x = (0.5 + i * 1.6) * sg
        m = Mesh()
        m.box((1.4, 1.4, 2.0), mat("painted", vary(rng, cols[i])), bevel=0.02)
        m.slab([(-0.8, 0.0), (0.8, 0.0), (0.0, 0.6)], 1.5, mat("painted", (0.95, 0.95, 0.92)), loc=(0, 0.75, 2.0), rot=(PI / 2, 0, 0), bevel=0.02)
        m.box((0.6, 0.04, 1.6), mat("painted", (0.95, 0.95, 0.92)), loc=(0, -0.71, 0), bevel=0.01)
        s.put(m, "hut", (x, 8.0 + (i % 2) * 0.3, 0))
    palm(s, -2.0 * sg, 6.0, h=4.8)
    palm(s, 3.8 * sg, 4.6, h=4.2, lean=-0.3)
    # parasol and deck chair in the middle, a driftwood log and a rock near the camera
    m = Mesh()
    m.cyl(0.02, 2.0, mat("wood", (0.8, 0.7, 0.5)), seg=8)
    m.lathe([(0.0, 2.15), (1.0, 1.85), (1.0, 1.83), (0.0, 2.1)], mat("fabric", vary(rng, cols[a])), seg=8)
    s.put(m, "parasol", (1.2 * sg, 4.0, 0), collide=False)
    m = Mesh()
    m.box((0.6, 1.2, 0.04), mat("fabric", (0.3, 0.5, 0.8)), loc=(0, 0, 0.3), rot=(0.5, 0, 0), bevel=0.01)
    for sx in (-1, 1):
        m.box((0.04, 1.2, 0.04), mat("wood", (0.8, 0.7, 0.5)), loc=(sx * 0.3, 0, 0.3), rot=(0.5, 0, 0), bevel=0.005)
    s.put(m, "deck_chair", (1.9 * sg, 4.2, 0))
    S.rock(s, -1.8 * sg, 3.0, r=0.55)
    S.rock(s, 0.9 * sg, 2.6, r=0.35, color=(0.5, 0.48, 0.45))
    m = Mesh().cyl(0.14, 1.8, mat("bark", (0.7, 0.65, 0.55)), loc=(-0.9, 0, 0.1), rot=(0, PI / 2, 0.1), seg=12, bevel=0.02)
    s.put(m, "driftwood", (-0.2 * sg, 1.9, 0))
    s.surface("driftwood", (-0.2 * sg, 1.9, 0.24), (1.6, 0.1), "log", margin=0.0)
    return finish_out(s, v, z=1.6, look=(0.0, 6.0, 0.4))


# -- harbour ---------------------------------------------------------------------------


@place("harbour", OUTDOOR)
def harbour(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    quay = mat("stone", vary(rng, (0.55, 0.53, 0.5)))
    S.floor(s, -8, 8, -1, 4.2, quay, surface=False)
    s.surface("quay_near", (0.0, 2.3, 0.0), (3.2, 1.4), "ground", margin=0.05)
    s.surface("quay_mid", (0.0, 3.6, 0.0), (5.0, 0.8), "ground", margin=0.05)
    m = Mesh().box((40, 20, 0.1), mat("water", (0.2, 0.35, 0.4)), bevel=0)
    s.put(m, "water", (0, 14, -0.9), collide=False)
    m = Mesh().box((16, 0.3, 0.9), quay, loc=(0, 0, -0.9), bevel=0.02)
    s.put(m, "quay_edge", (0, 4.2, 0))
    # warehouses on the far quay fill the top of the frame
    cols = [(0.6, 0.3, 0.2), (0.85, 0.8, 0.65), (0.35, 0.45, 0.55), (0.7, 0.55, 0.35)]
    x = -8.0
    i = 0
    while x < 8.0:
        wdt = rng.uniform(2.5, 3.5)
        S.facade(s, x, x + wdt, 11.0, rng.uniform(5.0, 7.0), mat("brick", vary(rng, cols[(i + a) % 4])),
                 roof=mat("tile", (0.35, 0.3, 0.3)), windows=2, door=True, z=-0.6)
        x += wdt + 0.05
        i += 1
    m = Mesh().box((20, 3, 0.6), quay, bevel=0)
    s.put(m, "far_quay", (0, 10.0, -0.9), collide=False)
    backdrop(s, 20, (0.6, 0.72, 0.85))
    S.boat(s, -1.5 * sg, 6.0, l=4.5, color=[(0.2, 0.35, 0.6), (0.7, 0.2, 0.15), (0.25, 0.5, 0.35)][a], z=-0.75)
    S.boat(s, 3.5 * sg, 8.0, l=3.5, color=(0.9, 0.9, 0.85), z=-0.75)
    # bollards, a lamp post, crates and barrels on this quay
    for x in (-2.5, 1.0, 3.5):
        m = Mesh().lathe([(0.0, 0.0), (0.15, 0.0), (0.12, 0.35), (0.18, 0.42), (0.0, 0.45)], mat("metal", (0.15, 0.15, 0.17)), seg=16)
        s.put(m, "bollard", (x * sg, 3.9, 0))
    m = Mesh()
    m.cyl(0.06, 3.5, mat("metal", (0.12, 0.15, 0.12)), seg=10)
    m.box((0.3, 0.3, 0.4), mat("glass", (0.95, 0.9, 0.7)), loc=(0, 0, 3.5), bevel=0.03)
    m.cyl(0.22, 0.1, mat("metal", (0.12, 0.15, 0.12)), loc=(0, 0, 3.9), r2=0.05, seg=4, rot=(0, 0, PI / 4))
    s.put(m, "lamp_post", (-3.2 * sg, 3.6, 0))
    S.crate(s, 2.4 * sg, 3.0, 0.8, 0.6, 0.6)
    S.crate(s, 2.4 * sg, 3.0, 0.7, 0.5, 0.5, z=0.6)
    S.barrel(s, 3.3 * sg, 2.6)
    S.barrel(s, -2.6 * sg, 2.9, r=0.28, h=0.8)
    S.crate(s, -0.4 * sg, 1.95, 1.4, 0.7, 0.7, name="crates")
    m = Mesh().blob(0.3, mat("fabric", (0.3, 0.4, 0.35)), rng, scale=(1.4, 0.9, 0.35), rough=0.3)
    for i in range(4):
        m.sphere(0.06, mat("plastic", (0.95, 0.5, 0.1)), loc=(-0.3 + i * 0.2, 0.1 * (i % 2), 0.08))
    s.put(m, "net_heap", (1.2 * sg, 3.3, 0.05))
    return finish_out(s, v, look=(0.0, 6.0, 0.3))


# -- market ----------------------------------------------------------------------------


@place("market", OUTDOOR)
def market(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    ground(s, mat("stone", vary(rng, (0.55, 0.5, 0.45))))
    backdrop(s, 16, (0.65, 0.78, 0.92))
    cols = [(0.85, 0.75, 0.6), (0.7, 0.45, 0.35), (0.85, 0.85, 0.8), (0.6, 0.65, 0.55)]
    x = -8.0
    i = 0
    while x < 8.0:
        wdt = rng.uniform(2.6, 3.4)
        S.facade(s, x, x + wdt, 9.0, rng.uniform(6.0, 8.0), mat("plaster", vary(rng, cols[(i + a) % 4])),
                 roof=mat("tile", (0.55, 0.28, 0.2)), windows=2, door=True,
                 shop=rng.choice([(0.8, 0.2, 0.15), (0.2, 0.45, 0.3), (0.25, 0.35, 0.65)]))
        x += wdt + 0.05
        i += 1
    awn = [(0.8, 0.2, 0.15), (0.2, 0.5, 0.3), (0.25, 0.4, 0.75), (0.9, 0.65, 0.15)]
    S.stall(s, -2.3 * sg, 5.5, 2.2, 0.9, awning=awn[a])
    S.stall(s, 1.9 * sg, 6.2, 2.2, 0.9, awning=awn[(a + 1) % 4])
    S.tree(s, 4.8 * sg, 7.5, h=5.0, r=1.6, season=v["season"])
    S.crate(s, 3.3 * sg, 4.0, 0.6, 0.45, 0.35)
    S.crate(s, -3.6 * sg, 4.2, 0.6, 0.45, 0.35)
    S.barrel(s, 0.2 * sg, 6.0, r=0.3, h=0.8)
    # the near stall whose counter holds the wares
    S.stall(s, -0.2 * sg, 2.3, 2.4, 0.8, awning=awn[(a + 2) % 4])
    return finish_out(s, v, look=(0.0, 6.0, 0.8))


# -- station ---------------------------------------------------------------------------


@place("station", OUTDOOR)
def station(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    plat = mat("stone", vary(rng, (0.6, 0.58, 0.55)))
    S.floor(s, -8, 8, -1, 4.5, plat, surface=False)
    s.surface("platform_near", (0.0, 2.4, 0.0), (3.2, 1.4), "ground", margin=0.05)
    s.surface("platform_mid", (0.0, 3.8, 0.0), (5.0, 0.9), "ground", margin=0.05)
    m = Mesh().box((16, 0.3, 0.06), mat("painted", (0.95, 0.85, 0.2)), bevel=0)
    s.put(m, "edge_line", (0, 4.3, 0.0), collide=False)
    m = Mesh().box((30, 3, 0.1), mat("ground", (0.35, 0.3, 0.28)), bevel=0)
    for y in (5.3, 6.7):
        m.box((30, 0.08, 0.12), mat("metal", (0.5, 0.48, 0.45)), loc=(0, y - 6.0, 0.1), bevel=0.01)
    s.put(m, "tracks", (0, 6.0, -1.0), collide=False)
    m = Mesh().box((16, 1.5, 1.0), plat, loc=(0, 0, -1.0), bevel=0)
    s.put(m, "platform_wall", (0, 3.8, 0))
    # a carriage standing at the far track, low enough to show the station behind it
    m = Mesh()
    body = mat("painted", vary(rng, [(0.2, 0.35, 0.25), (0.6, 0.15, 0.12), (0.2, 0.3, 0.5)][a]))
    m.box((12, 2.6, 2.2), body, loc=(0, 0, -0.7), bevel=0.08)
    m.box((12.05, 2.65, 0.12), mat("painted", (0.9, 0.85, 0.6)), loc=(0, 0, 0.35), bevel=0.02)
    for i in range(8):
        m.box((0.9, 0.05, 0.7), mat("glass", (0.55, 0.6, 0.65)), loc=(-5.2 + i * 1.5, -1.31, 0.55), bevel=0.03)
        m.box((1.0, 0.04, 0.8), mat("painted", (0.15, 0.15, 0.15)), loc=(-5.2 + i * 1.5, -1.3, 0.5), bevel=0.01)
    m.box((12.0, 2.4, 0.3), mat("painted", (0.25, 0.25, 0.27)), loc=(0, 0, 1.5), bevel=0.1)
    s.put(m, "carriage", (0.5 * sg + (3.0 if a == 2 else 0.0), 7.6, 0), collide=False)
    # the far platform with the station building behind the train
    S.facade(s, -8, 8, 10.0, 6.5, mat("brick", vary(rng, (0.65, 0.35, 0.25))), roof=mat("tile", (0.3, 0.3, 0.35)), windows=6, door=False)
    S.wall_clock(s, 0.0, 9.98, 4.2, 0.45)
    backdrop(s, 16, (0.7, 0.78, 0.88))
    # canopy on cast posts over this platform
    iron = mat("metal", (0.2, 0.25, 0.22), rough=0.5)
    m = Mesh()
    for x in (-4.0, 0.0, 4.0):
        m.cyl(0.08, 3.4, iron, loc=(x, 3.2, 0), seg=12)
    m.box((12, 3.6, 0.08), mat("metal", (0.6, 0.6, 0.58)), loc=(0, 2.2, 3.4), rot=(-0.08, 0, 0), bevel=0.01)
    m.box((12, 0.15, 0.3), iron, loc=(0, 3.2, 3.2), bevel=0.01)
    s.put(m, "canopy", (0, 0, 0), collide=False)
    m = Mesh()
    m.box((1.2, 0.08, 0.4), mat("painted", (0.15, 0.2, 0.4)), bevel=0.01)
    m.box((1.0, 0.01, 0.2), mat("paper", (0.95, 0.95, 0.92)), loc=(0, -0.045, 0.1), bevel=0)
    m.cyl(0.01, 0.5, iron, loc=(-0.5, 0, 0.4), seg=6)
    m.cyl(0.01, 0.5, iron, loc=(0.5, 0, 0.4), seg=6)
    s.put(m, "sign", (1.5 * sg, 3.2, 2.7), collide=False)
    S.bench(s, -1.8 * sg, 3.4)
    S.bench(s, 2.6 * sg, 3.5)
    # a luggage trolley near the camera
    m = Mesh()
    m.box((1.4, 0.7, 0.06), mat("wood", (0.55, 0.4, 0.25)), loc=(0, 0, 0.45), bevel=0.01)
    for sx in (-1, 1):
        m.torus(0.15, 0.04, mat("rubber", (0.1, 0.1, 0.1)), loc=(sx * 0.5, 0.36, 0.19), rot=(PI / 2, 0, 0), seg=16, tseg=6)
        m.torus(0.15, 0.04, mat("rubber", (0.1, 0.1, 0.1)), loc=(sx * 0.5, -0.36, 0.19), rot=(PI / 2, 0, 0), seg=16, tseg=6)
    m.tube([(-0.7, -0.3, 0.5), (-0.9, -0.3, 1.1), (-0.9, 0.3, 1.1), (-0.7, 0.3, 0.5)], 0.02, iron)
    s.put(m, "trolley", (-0.2 * sg, 2.0, 0))
    s.surface("trolley", (-0.2 * sg, 2.0, 0.51), (1.3, 0.6), "table", margin=0.03)
    S.crate(s, 1.2 * sg, 2.3, 0.6, 0.4, 0.4, name="luggage_crate")
    return finish_out(s, v, look=(0.0, 6.0, 0.9))


# -- moon base -------------------------------------------------------------------------


def module(s, cx, cy, r=1.6, l=5.0, z=0.0):
    m = Mesh()
    white = mat("painted", vary(s.rng, (0.9, 0.9, 0.88)))
    m.cyl(r, l, white, loc=(-l / 2, 0, r + 0.3), rot=(0, PI / 2, 0), seg=28, bevel=0.05)
    for sx in (-1, 1):
        m.sphere(r, white, loc=(sx * l / 2, 0, r + 0.3), scale=(0.4, 1, 1), seg=24, rings=12)
    for i in range(4):
        m.cyl(0.18, 0.05, mat("glass", (0.2, 0.3, 0.5)), loc=(-l / 2 + 0.8 + i * 1.2, -r - 0.01, r + 0.6), rot=(PI / 2, 0, 0), seg=16, bevel=0)
    m.box((l * 0.9, 0.1, 0.15), mat("painted", (0.85, 0.3, 0.1)), loc=(0, -r + 0.05, r + 0.0), bevel=0.01)
    for sx in (-1, 1):
        m.box((0.2, 0.2, r + 0.4), mat("metal", (0.5, 0.5, 0.52)), loc=(sx * l * 0.35, 0, 0), bevel=0.02)
    s.put(m, "module", (cx, cy, z), collide=False)


@place("moon_base", [("day", "clear", "summer", 0, 0), ("night", "clear", "winter", 1, 1),
                     ("evening", "clear", "autumn", 2, 2), ("day", "clear", "spring", 1, 0),
                     ("night", "clear", "summer", 0, 2), ("morning", "clear", "winter", 2, 1)])
def moon_base(rng, v):
    s = S.Set(rng)
    s.outdoor = True
    a = v["arrangement"]
    sg = side(a)
    regolith = mat("sand", vary(rng, (0.62, 0.62, 0.6)))
    ground(s, regolith)
    backdrop(s, 30, (0.02, 0.02, 0.04), h=20)
    # ridges on the horizon, craters, modules, a dish mast
    for i in range(8):
        S.rock(s, -14 + i * 4.0, 18 + (i % 2) * 2, r=3.5 + (i % 3), color=(0.5, 0.5, 0.5), flat_top=False)
    for x, y, r in ((-2.5, 4.8, 0.9), (3.0, 7.5, 1.4), (0.4, 3.6, 0.5)):
        m = Mesh().torus(r, r * 0.18, regolith, scale=(1, 0.8, 0.5), seg=24, tseg=8)
        s.put(m, "crater", (x * sg, y, 0.0), collide=False)
    module(s, -2.0 * sg, 13.0, r=1.4, l=6.0)
    module(s, 4.4 * sg, 10.5, r=1.1, l=4.0)
    module(s, -6.5 * sg, 11.0, r=1.0, l=3.0)
    m = Mesh()
    m.cyl(0.12, 4.0, mat("metal", (0.7, 0.7, 0.72)), seg=10)
    m.lathe([(0.0, 0.0), (0.8, 0.3), (1.2, 0.7)], mat("painted", (0.92, 0.92, 0.9)), loc=(0, 0, 4.0), rot=(0.5, 0, 0), seg=28)
    m.cyl(0.02, 0.03, mat("metal", (0.6, 0.6, 0.6)), seg=6, loc=(0, 0, 4.0))
    s.put(m, "dish_mast", (1.2 * sg, 14.0, 0), collide=False)
    m = Mesh()
    for i in range(3):
        m.box((2.0, 1.0, 0.04), mat("glass", (0.12, 0.15, 0.35)), loc=(i * 2.1, 0, 1.2), rot=(0.6, 0, 0), bevel=0)
        m.cyl(0.05, 1.2, mat("metal", (0.6, 0.6, 0.6)), loc=(i * 2.1, 0.0, 0.0), seg=8)
    s.put(m, "solar_panels", (-5.5 * sg, 6.5, 0), collide=False)
    m = Mesh().sphere(1.2, mat("glow", (0.35, 0.55, 0.9)), seg=24, rings=12)
    s.put(m, "earth", (-4.0 * sg, 29.0, 9.0), collide=False)
    S.rock(s, 3.0 * sg, 4.2, r=0.6, color=(0.55, 0.55, 0.55))
    S.rock(s, -3.2 * sg, 3.0, r=0.5, color=(0.5, 0.5, 0.5))
    # equipment cases and a work bench near the camera
    S.crate(s, 1.4 * sg, 2.6, 0.8, 0.5, 0.5, wood=mat("metal", (0.75, 0.75, 0.78)), name="case")
    S.table(s, -0.5 * sg, 2.0, 1.6, 0.8, h=0.8, wood=mat("metal", (0.7, 0.7, 0.72)), legs=mat("metal", (0.4, 0.4, 0.42)))
    return finish_out(s, v, look=(0.0, 6.0, 0.9))
