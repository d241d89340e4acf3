"""Clutter: the ordinary things that fill shelves and tables and are never asked for."""

import math

from .catalog import kind
from .materials import mat, vary

PI = math.pi


def _pick(rng, colors):
    return vary(rng, rng.choice(colors))


@kind("book", (0.2, 0.14, 0.035), "flat", askable=False, lies=True)
def book(m, rng):
    c = _pick(rng, [(0.55, 0.12, 0.1), (0.12, 0.25, 0.45), (0.2, 0.4, 0.25), (0.6, 0.45, 0.2)])
    m.box((0.2, 0.14, 0.006), mat("leather", c), bevel=0.002)
    m.box((0.19, 0.132, 0.024), mat("paper", (0.93, 0.9, 0.8)), loc=(0.004, 0, 0.006), bevel=0.002)
    m.box((0.2, 0.14, 0.006), mat("leather", c), loc=(0, 0, 0.029), bevel=0.002)
    m.box((0.008, 0.14, 0.035), mat("leather", c), loc=(-0.097, 0, 0), bevel=0.003)


@kind("book_stack", (0.24, 0.17, 0.14), "box", askable=False)
def book_stack(m, rng):
    z = 0.0
    for i in range(4):
        w, d, t = 0.24 - i * 0.02, 0.17 - i * 0.01, rng.uniform(0.025, 0.04)
        c = _pick(rng, [(0.55, 0.12, 0.1), (0.12, 0.25, 0.45), (0.2, 0.4, 0.25), (0.6, 0.45, 0.2)])
        m.box((w, d, t), mat("leather", c), loc=(rng.uniform(-0.01, 0.01), 0, z),
              rot=(0, 0, rng.uniform(-0.12, 0.12)), bevel=0.003)
        m.box((w - 0.004, d + 0.002, t * 0.7), mat("paper", (0.92, 0.9, 0.8)),
              loc=(0.003, 0, z + t * 0.15), bevel=0.001)
        z += t
    m.verts[:] = [(x * 1.0, y, zz * 0.14 / z) for x, y, zz in m.verts]


@kind("cardboard_box", (0.35, 0.28, 0.25), "box", askable=False)
def cardboard_box(m, rng):
    c = mat("cardboard", vary(rng, (0.68, 0.52, 0.34)))
    m.box((0.35, 0.28, 0.25), c, bevel=0.004)
    m.box((0.36, 0.06, 0.003), mat("paper", (0.8, 0.7, 0.5)), loc=(0, 0, 0.25), bevel=0)


@kind("crate_small", (0.45, 0.32, 0.26), "box", askable=False)
def crate_small(m, rng):
    w = mat("wood", vary(rng, (0.72, 0.57, 0.37)))
    for i in range(3):
        m.box((0.45, 0.32, 0.075), w, loc=(0, 0, i * 0.092), bevel=0.005)
    for sx in (-1, 1):
        m.box((0.04, 0.33, 0.26), mat("wood", vary(rng, (0.6, 0.45, 0.3))), loc=(sx * 0.205, 0, 0),
              bevel=0.005)


@kind("bench_crate", (0.6, 0.4, 0.35), "box", askable=False)
def bench_crate(m, rng):
    crate_small(m, rng)
    m.verts[:] = [(x * 1.33, y * 1.25, z * 1.35) for x, y, z in m.verts]


@kind("metal_case", (0.5, 0.32, 0.2), "box", askable=False)
def metal_case(m, rng):
    al = mat("metal", vary(rng, (0.78, 0.78, 0.8)), rough=0.35)
    m.box((0.5, 0.32, 0.2), al, bevel=0.02)
    m.box((0.51, 0.33, 0.015), mat("rubber", (0.15, 0.15, 0.15)), loc=(0, 0, 0.12), bevel=0.004)
    for x in (-0.15, 0.15):
        m.box((0.04, 0.02, 0.04), mat("metal", (0.3, 0.3, 0.3)), loc=(x, -0.165, 0.1), bevel=0.005)


@kind("basket", (0.34, 0.24, 0.22), "round", askable=False)
def basket(m, rng):
    wick = mat("bark", vary(rng, (0.72, 0.55, 0.32)))
    m.lathe([(0.0, 0.0), (0.12, 0.0), (0.16, 0.13), (0.15, 0.135), (0.11, 0.01), (0.0, 0.01)], wick,
            seg=24, scale=(1.05, 0.75, 1.0))
    m.tube([(-0.15, 0, 0.12), (-0.12, 0, 0.19), (0.0, 0, 0.22), (0.12, 0, 0.19), (0.15, 0, 0.12)],
           0.008, wick, seg=8)


@kind("rope_coil", (0.32, 0.32, 0.08), "round", askable=False, lies=True)
def rope_coil(m, rng):
    rope = mat("fabric", vary(rng, (0.75, 0.65, 0.45)))
    for i in range(3):
        m.torus(0.1 + i * 0.02, 0.014, rope, loc=(0, 0, 0.014 + (i % 2) * 0.02), seg=28, tseg=8)
    m.torus(0.12, 0.014, rope, loc=(0.0, 0, 0.05), seg=28, tseg=8, scale=(1, 0.9, 1))


@kind("cable_coil", (0.298, 0.298, 0.033), "round", askable=False, lies=True)
def cable_coil(m, rng):
    c = mat("rubber", vary(rng, (0.15, 0.15, 0.15)))
    for i in range(3):
        m.torus(0.1 + i * 0.02, 0.009, c, loc=(0, 0, 0.01 + (i % 2) * 0.015), seg=28, tseg=8)


@kind("chain", (0.325, 0.045, 0.045), "long", askable=False, lies=True)
def chain(m, rng):
    iron = mat("rust", vary(rng, (0.4, 0.3, 0.25)))
    for i in range(9):
        m.torus(0.018, 0.005, iron, loc=(-0.13 + i * 0.032, 0, 0.01), scale=(1.5, 1, 1),
                rot=(PI / 2 if i % 2 else 0, 0, 0), seg=14, tseg=6)


@kind("blanket", (0.45, 0.35, 0.12), "box", askable=False)
def blanket(m, rng):
    c = _pick(rng, [(0.7, 0.25, 0.2), (0.3, 0.4, 0.6), (0.75, 0.7, 0.55), (0.35, 0.5, 0.35)])
    for i in range(4):
        m.box((0.45, 0.35, 0.03), mat("wool", vary(rng, c, 0.03)), loc=(0, 0, i * 0.03), bevel=0.013)


@kind("towel", (0.35, 0.25, 0.08), "box", askable=False)
def towel(m, rng):
    c = _pick(rng, [(0.95, 0.95, 0.92), (0.55, 0.75, 0.85), (0.9, 0.6, 0.6), (0.7, 0.85, 0.7)])
    for i in range(3):
        m.box((0.35, 0.25, 0.026), mat("wool", c), loc=(0, 0, i * 0.026), bevel=0.012)


@kind("cushion", (0.4, 0.4, 0.14), "box", askable=False)
def cushion(m, rng):
    c = _pick(rng, [(0.75, 0.3, 0.25), (0.3, 0.45, 0.65), (0.85, 0.75, 0.4), (0.4, 0.55, 0.4)])
    m.sphere(0.2, mat("fabric", c), scale=(1, 1, 0.35), seg=24, rings=12)
    m.verts[:] = [(x * (1 + 0.15 * (abs(x) > 0.1 and abs(y) > 0.1)), y, z) for x, y, z in m.verts]


@kind("paper_sheet", (0.3, 0.21, 0.004), "flat", askable=False, lies=True)
def paper_sheet(m, rng):
    m.box((0.297, 0.21, 0.002), mat("paper", (0.95, 0.95, 0.92)), bevel=0)
    for i in range(6):
        m.box((0.2, 0.004, 0.002), mat("paper", (0.4, 0.4, 0.45)), loc=(-0.02, -0.07 + i * 0.025, 0.002), bevel=0)


@kind("sheet_music", (0.3, 0.23, 0.01), "flat", askable=False, lies=True)
def sheet_music(m, rng):
    for i in range(3):
        m.box((0.3, 0.22, 0.002), mat("paper", (0.95, 0.93, 0.85)), loc=(0.005 * i, 0.004 * i, i * 0.002),
              rot=(0, 0, 0.04 * i), bevel=0)
    for i in range(5):
        m.box((0.26, 0.002, 0.002), mat("paper", (0.1, 0.1, 0.1)), loc=(0, -0.06 + i * 0.006, 0.006), bevel=0)
        m.box((0.26, 0.002, 0.002), mat("paper", (0.1, 0.1, 0.1)), loc=(0, 0.03 + i * 0.006, 0.006), bevel=0)


@kind("newspaper", (0.3, 0.22, 0.014), "flat", askable=False, lies=True)
def newspaper(m, rng):
    p = mat("paper", (0.88, 0.87, 0.82))
    m.box((0.3, 0.22, 0.012), p, bevel=0.002)
    m.box((0.28, 0.03, 0.002), mat("paper", (0.15, 0.15, 0.15)), loc=(0, 0.07, 0.012), bevel=0)
    for i in range(4):
        m.box((0.12, 0.1, 0.002), mat("paper", (0.55, 0.55, 0.55)), loc=(-0.07 + (i % 2) * 0.14, -0.04, 0.012), bevel=0)


@kind("box_file", (0.08, 0.3, 0.32), "box", askable=False)
def box_file(m, rng):
    c = _pick(rng, [(0.2, 0.3, 0.6), (0.6, 0.15, 0.15), (0.2, 0.45, 0.3), (0.15, 0.15, 0.15)])
    m.box((0.08, 0.3, 0.32), mat("cardboard", c), bevel=0.004)
    m.box((0.002, 0.1, 0.06), mat("paper", (0.95, 0.95, 0.9)), loc=(-0.04, 0, 0.2), bevel=0)
    m.cyl(0.012, 0.004, mat("metal", (0.7, 0.7, 0.7)), loc=(-0.042, 0, 0.08), rot=(0, PI / 2, 0), bevel=0)


@kind("pot_plant", (0.2, 0.2, 0.28), "irregular", askable=False)
def pot_plant(m, rng):
    m.lathe([(0.0, 0.0), (0.05, 0.0), (0.07, 0.11), (0.075, 0.12), (0.0, 0.12)],
            mat("ceramic", vary(rng, (0.75, 0.42, 0.28)), rough=0.7), seg=20)
    leaf = mat("leaf", vary(rng, (0.3, 0.52, 0.22)))
    for i in range(7):
        a = 2 * PI * i / 7 + rng.uniform(-0.2, 0.2)
        m.sphere(0.035, leaf, loc=(math.cos(a) * 0.05, math.sin(a) * 0.05, 0.18 + rng.uniform(-0.02, 0.05)),
                 scale=(2.3, 0.8, 0.3), rot=(0, -0.6, a), seg=10, rings=6)
    m.blob(0.06, leaf, rng, loc=(0, 0, 0.14), scale=(1, 1, 0.8))


@kind("flower_pot", (0.15, 0.15, 0.13), "round", askable=False)
def flower_pot(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.05, 0.0), (0.07, 0.11), (0.075, 0.13)], 0.008),
            mat("ceramic", vary(rng, (0.75, 0.42, 0.28)), rough=0.8), seg=20)
    m.lathe([(0.0, 0.08), (0.066, 0.08), (0.066, 0.1), (0.0, 0.1)], mat("ground", (0.3, 0.22, 0.15)))


@kind("vase_plain", (0.13, 0.13, 0.3), "tall", askable=False)
def vase_plain(m, rng):
    m.lathe([(0.0, 0.0), (0.045, 0.0), (0.06, 0.08), (0.04, 0.22), (0.05, 0.3), (0.0, 0.29)],
            mat("ceramic", vary(rng, (0.3, 0.45, 0.6))), seg=24)


@kind("stone", (0.14, 0.1, 0.07), "irregular", askable=False)
def stone(m, rng):
    m.blob(0.05, mat("stone", vary(rng, (0.55, 0.53, 0.5))), rng, scale=(1.4, 1.0, 0.7))


@kind("stone_grey", (0.14, 0.1, 0.07), "irregular", askable=False)
def stone_grey(m, rng):
    m.blob(0.05, mat("stone", vary(rng, (0.42, 0.42, 0.44))), rng, scale=(1.4, 1.0, 0.7))


@kind("moon_rock", (0.25, 0.2, 0.14), "irregular", askable=False)
def moon_rock(m, rng):
    m.blob(0.09, mat("stone", vary(rng, (0.6, 0.6, 0.6))), rng, scale=(1.4, 1.1, 0.8), rough=0.35)


@kind("brick", (0.22, 0.1, 0.065), "box", askable=False, lies=True)
def brick(m, rng):
    m.box((0.215, 0.1, 0.065), mat("stone", vary(rng, (0.65, 0.3, 0.2))), bevel=0.006)


@kind("log", (0.45, 0.14, 0.14), "long", askable=False, lies=True)
def log(m, rng):
    m.cyl(0.065, 0.44, mat("bark", vary(rng, (0.4, 0.3, 0.2))), loc=(-0.22, 0, 0.065), rot=(0, PI / 2, 0),
          seg=14, bevel=0.008)
    for sx in (-1, 1):
        m.cyl(0.058, 0.004, mat("wood", (0.8, 0.65, 0.45)), loc=(sx * 0.221 - (0.002 if sx > 0 else -0.002) , 0, 0.065),
              rot=(0, PI / 2, 0), seg=14, bevel=0)


@kind("stick", (0.441, 0.053, 0.022), "long", askable=False, lies=True)
def stick(m, rng):
    b = mat("bark", vary(rng, (0.45, 0.35, 0.25)))
    m.tube([(-0.22, 0, 0.012), (0.0, 0.01, 0.014), (0.22, -0.005, 0.012)], 0.011, b, seg=8, r_end=0.007)
    m.tube([(0.05, 0.01, 0.014), (0.12, 0.035, 0.016)], 0.006, b, seg=6)


@kind("leaf", (0.125, 0.066, 0.007), "flat", askable=False, lies=True)
def leaf(m, rng):
    c = _pick(rng, [(0.85, 0.45, 0.12), (0.75, 0.25, 0.1), (0.45, 0.6, 0.2), (0.9, 0.7, 0.2)])
    m.sphere(0.035, mat("leaf", c), scale=(1.6, 0.95, 0.1), loc=(0.01, 0, 0.005), seg=14, rings=6)
    m.tube([(-0.06, 0, 0.004), (0.065, 0, 0.006)], 0.0015, mat("bark", (0.4, 0.3, 0.15)), seg=5)


@kind("seaweed", (0.15, 0.075, 0.017), "flat", askable=False, lies=True)
def seaweed(m, rng):
    g = mat("leaf", vary(rng, (0.25, 0.35, 0.15)))
    for i in range(4):
        a = rng.uniform(-0.35, 0.35)
        m.tube([(0, 0, 0.01), (0.07 * math.cos(a), 0.07 * math.sin(a), 0.01),
                (0.14 * math.cos(a) , 0.14 * math.sin(a) + 0.02, 0.012)], 0.008, g, seg=5)


@kind("sack", (0.4, 0.3, 0.45), "irregular", askable=False)
def sack(m, rng):
    jute = mat("fabric", vary(rng, (0.7, 0.58, 0.4)))
    m.lathe([(0.0, 0.0), (0.16, 0.01), (0.19, 0.12), (0.17, 0.32), (0.09, 0.4), (0.05, 0.42),
             (0.07, 0.45), (0.0, 0.45)], jute, seg=20, scale=(1.0, 0.75, 1.0))


@kind("flour_sack", (0.32, 0.22, 0.4), "irregular", askable=False)
def flour_sack(m, rng):
    m.lathe([(0.0, 0.0), (0.14, 0.01), (0.16, 0.12), (0.15, 0.3), (0.13, 0.38), (0.0, 0.4)],
            mat("fabric", (0.92, 0.9, 0.84)), seg=20, scale=(1.0, 0.7, 1.0))
    m.box((0.16, 0.005, 0.1), mat("paper", (0.3, 0.45, 0.7)), loc=(0, -0.11, 0.15), bevel=0)


@kind("soil_bag", (0.4, 0.25, 0.15), "box", askable=False, lies=True)
def soil_bag(m, rng):
    m.box((0.4, 0.25, 0.15), mat("plastic", vary(rng, (0.2, 0.35, 0.15)), rough=0.6), bevel=0.05)


@kind("hay_bundle", (0.4, 0.25, 0.2), "irregular", askable=False, lies=True)
def hay_bundle(m, rng):
    hay = mat("fabric", vary(rng, (0.88, 0.75, 0.4)))
    m.cyl(0.1, 0.4, hay, loc=(-0.2, 0, 0.1), rot=(0, PI / 2, 0), seg=12, bevel=0.02)
    m.torus(0.102, 0.006, mat("fabric", (0.6, 0.4, 0.2)), loc=(0, 0, 0.1), rot=(0, PI / 2, 0), seg=16, tseg=5)


@kind("paper_bag", (0.18, 0.12, 0.26), "box", askable=False)
def paper_bag(m, rng):
    m.box((0.18, 0.12, 0.22), mat("paper", vary(rng, (0.75, 0.6, 0.42))), bevel=0.004)
    m.box((0.18, 0.06, 0.04), mat("paper", vary(rng, (0.7, 0.55, 0.38))), loc=(0, 0.02, 0.22),
          rot=(0.3, 0, 0), bevel=0.003)


@kind("tray", (0.45, 0.32, 0.03), "flat", askable=False, lies=True)
def tray(m, rng):
    steel = mat("metal", (0.6, 0.6, 0.62), rough=0.4)
    m.box((0.45, 0.32, 0.006), steel, bevel=0.002)
    for sx in (-1, 1):
        m.box((0.45, 0.008, 0.025), steel, loc=(0, sx * 0.156, 0), bevel=0.002)
        m.box((0.008, 0.32, 0.025), steel, loc=(sx * 0.221, 0, 0), bevel=0.002)


@kind("bun", (0.1, 0.1, 0.06), "round", askable=False)
def bun(m, rng):
    m.lathe([(0.0, 0.0), (0.045, 0.0), (0.05, 0.015), (0.045, 0.04), (0.025, 0.058), (0.0, 0.06)],
            mat("bread", vary(rng, (0.8, 0.55, 0.28))), seg=20)


@kind("twine", (0.1, 0.1, 0.08), "round", askable=False)
def twine(m, rng):
    m.lathe([(0.0, 0.0), (0.03, 0.0), (0.05, 0.02), (0.05, 0.06), (0.03, 0.08), (0.0, 0.08)],
            mat("fabric", vary(rng, (0.75, 0.65, 0.45))), seg=20)


@kind("seedling_tray", (0.36, 0.22, 0.1), "box", askable=False)
def seedling_tray(m, rng):
    m.box((0.36, 0.22, 0.06), mat("plastic", (0.2, 0.2, 0.2)), bevel=0.004)
    m.box((0.34, 0.2, 0.005), mat("ground", (0.3, 0.22, 0.15)), loc=(0, 0, 0.055), bevel=0)
    for i in range(6):
        for j in range(3):
            m.sphere(0.012, mat("leaf", vary(rng, (0.4, 0.7, 0.25))), loc=(-0.15 + i * 0.06, -0.065 + j * 0.065, 0.08),
                     scale=(1.6, 0.6, 0.6), rot=(0, 0, rng.uniform(0, 3)), seg=8, rings=5)


@kind("bucket_small", (0.16, 0.16, 0.15), "round", askable=False)
def bucket_small(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.06, 0.0), (0.08, 0.15)], 0.003), mat("plastic", vary(rng, (0.2, 0.5, 0.3))), seg=20)


@kind("net", (0.5, 0.4, 0.08), "irregular", askable=False, lies=True)
def net(m, rng):
    m.blob(0.12, mat("fabric", vary(rng, (0.3, 0.4, 0.35))), rng, scale=(2.0, 1.6, 0.3), rough=0.3)
    for i in range(3):
        m.sphere(0.025, mat("plastic", (0.9, 0.5, 0.1)), loc=(-0.15 + i * 0.15, rng.uniform(-0.1, 0.1), 0.035), seg=10, rings=6)


@kind("bottle_green", (0.07, 0.07, 0.26), "tall", askable=False)
def bottle_green(m, rng):
    m.lathe([(0.0, 0.0), (0.032, 0.0), (0.034, 0.17), (0.014, 0.21), (0.012, 0.25), (0.0, 0.25)],
            mat("glass", vary(rng, (0.25, 0.5, 0.3))))


@kind("tomato_heap", (0.25, 0.2, 0.1), "irregular", askable=False)
def tomato_heap(m, rng):
    for i in range(6):
        a = i * 1.1
        m.sphere(0.035, mat("food", vary(rng, (0.85, 0.15, 0.1))),
                 loc=(math.cos(a) * 0.06 * (i % 3), math.sin(a) * 0.05 * (i % 3), 0.033 + (0.05 if i == 5 else 0)),
                 scale=(1, 1, 0.85), seg=14, rings=8)


@kind("tissue_box", (0.22, 0.12, 0.1), "box", askable=False)
def tissue_box(m, rng):
    m.box((0.22, 0.12, 0.09), mat("cardboard", vary(rng, (0.6, 0.75, 0.85))), bevel=0.004)
    m.blob(0.025, mat("paper", (0.97, 0.97, 0.97)), rng, loc=(0, 0, 0.09), scale=(1.2, 0.6, 0.8))


@kind("lotion", (0.06, 0.04, 0.16), "tall", askable=False)
def lotion(m, rng):
    m.box((0.055, 0.036, 0.13), mat("plastic", vary(rng, (0.9, 0.85, 0.75))), bevel=0.015)
    m.cyl(0.01, 0.03, mat("plastic", (0.3, 0.3, 0.3)), loc=(0, 0, 0.13), seg=10)


@kind("candle_stub", (0.07, 0.07, 0.07), "round", askable=False)
def candle_stub(m, rng):
    m.cyl(0.032, 0.06, mat("wax", vary(rng, (0.95, 0.92, 0.85))), seg=16, bevel=0.006)
    m.cyl(0.002, 0.012, mat("rubber", (0.1, 0.1, 0.1)), loc=(0, 0, 0.058), seg=6, bevel=0)


@kind("cup_holder", (0.08, 0.08, 0.11), "tall", askable=False)
def cup_holder(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.035, 0.0), (0.04, 0.11)], 0.003), mat("ceramic", vary(rng, (0.8, 0.85, 0.9))))


@kind("pencil_cup", (0.08, 0.08, 0.17), "tall", askable=False)
def pencil_cup(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.035, 0.0), (0.037, 0.1)], 0.003), mat("metal", vary(rng, (0.3, 0.3, 0.35))))
    for i in range(4):
        a = i * 1.6
        m.cyl(0.0035, 0.16, mat("painted", vary(rng, (0.2, 0.4, 0.8))), loc=(math.cos(a) * 0.015, math.sin(a) * 0.015, 0.005),
              rot=(math.sin(a) * 0.15, math.cos(a) * 0.15, 0), seg=6, bevel=0)


@kind("hatbox", (0.32, 0.32, 0.2), "round", askable=False)
def hatbox(m, rng):
    c = _pick(rng, [(0.85, 0.65, 0.65), (0.6, 0.7, 0.8), (0.85, 0.8, 0.6)])
    m.cyl(0.155, 0.17, mat("cardboard", c), seg=28, bevel=0.004)
    m.cyl(0.16, 0.035, mat("cardboard", vary(rng, c, 0.15)), loc=(0, 0, 0.165), seg=28, bevel=0.004)


@kind("sandpaper", (0.23, 0.14, 0.003), "flat", askable=False, lies=True)
def sandpaper(m, rng):
    m.box((0.23, 0.14, 0.002), mat("sand", (0.8, 0.55, 0.35)), bevel=0)
    m.box((0.23, 0.14, 0.001), mat("paper", (0.9, 0.85, 0.75)), loc=(0, 0, 0.002), bevel=0)


@kind("bolt", (0.08, 0.025, 0.025), "long", askable=False, lies=True)
def bolt(m, rng):
    steel = mat("metal", (0.6, 0.6, 0.62), rough=0.35)
    m.cyl(0.007, 0.065, steel, loc=(-0.03, 0, 0.0125), rot=(0, PI / 2, 0), seg=10)
    m.cyl(0.0125, 0.01, steel, loc=(-0.04, 0, 0.0125), rot=(0, PI / 2, 0), seg=6, bevel=0.001)


@kind("panel_part", (0.4, 0.3, 0.03), "flat", askable=False, lies=True)
def panel_part(m, rng):
    m.box((0.4, 0.3, 0.015), mat("metal", (0.7, 0.7, 0.72)), bevel=0.003)
    for i in range(3):
        for j in range(2):
            m.box((0.11, 0.12, 0.01), mat("glass", (0.15, 0.2, 0.45)), loc=(-0.13 + i * 0.13, -0.07 + j * 0.14, 0.015), bevel=0)


@kind("pipe", (0.5, 0.06, 0.06), "long", askable=False, lies=True)
def pipe(m, rng):
    m.cyl(0.028, 0.5, mat("metal", vary(rng, (0.7, 0.7, 0.72))), loc=(-0.25, 0, 0.03), rot=(0, PI / 2, 0), seg=16)
    for sx in (-1, 1):
        m.cyl(0.032, 0.03, mat("metal", (0.5, 0.5, 0.5)), loc=(sx * 0.235 - 0.015, 0, 0.03), rot=(0, PI / 2, 0), seg=6)


@kind("beaker", (0.08, 0.08, 0.11), "tall", askable=False)
def beaker(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.038, 0.0), (0.038, 0.11)], 0.002), mat("glass", (0.85, 0.92, 0.95)))
    m.lathe([(0.0, 0.002), (0.036, 0.002), (0.036, 0.05), (0.0, 0.05)], mat("glass", vary(rng, (0.3, 0.7, 0.4))))


@kind("reagent_bottle", (0.07, 0.07, 0.16), "tall", askable=False)
def reagent_bottle(m, rng):
    m.lathe([(0.0, 0.0), (0.033, 0.0), (0.034, 0.1), (0.02, 0.125), (0.0, 0.125)], mat("glass", (0.45, 0.25, 0.1)))
    m.cyl(0.015, 0.035, mat("glass", (0.45, 0.25, 0.1)), loc=(0, 0, 0.12), seg=12)
    m.box((0.04, 0.003, 0.04), mat("paper", (0.95, 0.95, 0.9)), loc=(0, -0.034, 0.04), bevel=0)
