"""Things of the house: attic, library, bathroom, toy room, office and music room."""

import math

from .catalog import kind
from .items_kitchen import arc_points
from .materials import mat, vary

PI = math.pi


def _pick(rng, colors):
    return vary(rng, rng.choice(colors))


# -- attic and library -------------------------------------------------------------------


@kind("teddy_bear", (0.2, 0.16, 0.26), "irregular")
def teddy_bear(m, rng):
    fur = mat("wool", _pick(rng, [(0.65, 0.45, 0.25), (0.8, 0.65, 0.45), (0.5, 0.35, 0.25)]))
    m.sphere(0.065, fur, loc=(0, 0, 0.085), scale=(1, 0.85, 1.15))
    m.sphere(0.05, fur, loc=(0, 0, 0.195))
    for s in (-1, 1):
        m.sphere(0.02, fur, loc=(s * 0.04, 0, 0.24))
        m.sphere(0.025, fur, loc=(s * 0.075, -0.02, 0.11), scale=(0.8, 0.8, 1.5), rot=(0, s * 0.5, 0))
        m.sphere(0.03, fur, loc=(s * 0.045, -0.05, 0.03), scale=(0.9, 1.4, 0.9))
        m.sphere(0.007, mat("plastic", (0.05, 0.05, 0.05)), loc=(s * 0.018, -0.045, 0.205))
    m.sphere(0.02, mat("wool", (0.9, 0.8, 0.65)), loc=(0, -0.045, 0.185), scale=(1, 0.8, 0.8))
    m.sphere(0.008, mat("plastic", (0.1, 0.05, 0.05)), loc=(0, -0.062, 0.19))


@kind("candle", (0.09, 0.09, 0.24), "tall")
def candle(m, rng):
    brass = mat("brass", (0.85, 0.65, 0.3))
    m.lathe([(0.0, 0.0), (0.045, 0.0), (0.045, 0.008), (0.015, 0.02), (0.01, 0.07), (0.025, 0.08),
             (0.024, 0.09), (0.0, 0.09)], brass)
    m.cyl(0.011, 0.13, mat("wax", _pick(rng, [(0.95, 0.93, 0.85), (0.85, 0.2, 0.15)])), loc=(0, 0, 0.088))
    m.cyl(0.0015, 0.012, mat("rubber", (0.1, 0.1, 0.1)), loc=(0, 0, 0.217), seg=6, bevel=0)
    m.lathe([(0.0, 0.225), (0.004, 0.23), (0.0, 0.245)], mat("glow", (1.0, 0.8, 0.4)), seg=8)


@kind("hourglass", (0.09, 0.09, 0.17), "tall")
def hourglass(m, rng):
    w = mat("wood", vary(rng, (0.45, 0.28, 0.15)))
    for z in (0.0, 0.155):
        m.cyl(0.045, 0.015, w, loc=(0, 0, z), seg=20, bevel=0.004)
    for a in range(3):
        x, y = 0.036 * math.cos(a * 2 * PI / 3), 0.036 * math.sin(a * 2 * PI / 3)
        m.cyl(0.005, 0.14, w, loc=(x, y, 0.015), seg=8)
    m.lathe([(0.0, 0.015), (0.028, 0.02), (0.03, 0.05), (0.005, 0.085), (0.03, 0.12), (0.028, 0.15),
             (0.0, 0.155)], mat("glass", (0.9, 0.93, 0.95)))
    m.lathe([(0.0, 0.016), (0.027, 0.02), (0.024, 0.045), (0.0, 0.06)], mat("sand", (0.9, 0.78, 0.5)))


@kind("umbrella", (0.859, 0.1, 0.119), "long", lies=True)
def umbrella(m, rng):
    c = mat("fabric", _pick(rng, [(0.15, 0.15, 0.2), (0.7, 0.12, 0.1), (0.2, 0.35, 0.6)]))
    m.lathe([(0.0, 0.1), (0.045, 0.16), (0.05, 0.5), (0.012, 0.75), (0.0, 0.76)], c, seg=8)
    m.cyl(0.006, 0.8, mat("metal", (0.3, 0.3, 0.3)), loc=(0, 0, 0.05), seg=8)
    m.tube([(0, 0, 0.06), (0, 0, 0.03), (0.02, 0, 0.0), (0.05, 0, 0.01), (0.06, 0, 0.04)], 0.01,
           mat("wood", (0.4, 0.25, 0.12)))
    m.cyl(0.004, 0.05, mat("metal", (0.3, 0.3, 0.3)), loc=(0, 0, 0.76), seg=6)
    m.lay_down()


@kind("top_hat", (0.3, 0.26, 0.18), "tall")
def top_hat(m, rng):
    felt = mat("fabric", _pick(rng, [(0.08, 0.08, 0.08), (0.25, 0.2, 0.18)]))
    m.lathe([(0.0, 0.0), (0.15, 0.0), (0.15, 0.008), (0.09, 0.012), (0.085, 0.17), (0.09, 0.18),
             (0.0, 0.18)], felt, seg=32, scale=(1, 0.85, 1))
    m.cyl(0.087, 0.03, mat("fabric", (0.5, 0.1, 0.1)), loc=(0, 0, 0.015), seg=32, bevel=0.002)
    m.verts[:] = [(x, y * (0.85 if z > 0.01 else 1.0), z) for x, y, z in m.verts]


@kind("pocket_watch", (0.048, 0.056, 0.016), "round", lies=True)
def pocket_watch(m, rng):
    gold = mat("gold", (0.9, 0.75, 0.35))
    m.cyl(0.024, 0.012, gold, seg=28, bevel=0.004)
    m.cyl(0.021, 0.002, mat("ceramic", (0.96, 0.95, 0.9)), loc=(0, 0, 0.011), seg=28, bevel=0)
    m.torus(0.006, 0.0018, gold, loc=(0, 0.03, 0.006), rot=(0, PI / 2, PI / 2), seg=12, tseg=5)
    m.cyl(0.003, 0.006, gold, loc=(0, 0.024, 0.006), rot=(PI / 2, 0, 0), seg=8)
    for a, l in ((0.5, 0.015), (2.2, 0.011)):
        m.box((0.0015, l, 0.001), mat("metal", (0.05, 0.05, 0.05)), loc=(0, 0, 0.0135),
              rot=(0, 0, a), bevel=0)


@kind("globe", (0.28, 0.275, 0.366), "round")
def globe(m, rng):
    brass = mat("brass", (0.8, 0.62, 0.3))
    w = mat("wood", (0.35, 0.2, 0.1))
    m.cyl(0.09, 0.025, w, seg=24, bevel=0.006)
    m.cyl(0.012, 0.09, w, loc=(0, 0, 0.02), seg=12)
    m.sphere(0.12, mat("paper", (0.35, 0.55, 0.75)), loc=(0, 0, 0.23), seg=28, rings=16)
    for i in range(5):
        a = i * 1.3
        m.blob(0.045, mat("paper", (0.6, 0.7, 0.35)), rng,
               loc=(0.1 * math.cos(a), 0.1 * math.sin(a), 0.23 + (i - 2) * 0.03), scale=(1, 1, 0.5))
    m.torus(0.13, 0.006, brass, loc=(0, 0, 0.23), rot=(PI / 2, 0.4, 0), seg=36, tseg=6)


@kind("birdcage", (0.28, 0.28, 0.42), "tall")
def birdcage(m, rng):
    brass = mat("brass", vary(rng, (0.8, 0.65, 0.35)))
    m.cyl(0.14, 0.03, brass, seg=28, bevel=0.005)
    for i in range(16):
        a = 2 * PI * i / 16
        x, y = 0.13 * math.cos(a), 0.13 * math.sin(a)
        m.tube([(x, y, 0.03), (x, y, 0.28), (x * 0.6, y * 0.6, 0.36), (0, 0, 0.38)], 0.0025, brass, seg=5)
    m.torus(0.13, 0.004, brass, loc=(0, 0, 0.16), seg=32, tseg=5)
    m.torus(0.03, 0.005, brass, loc=(0, 0, 0.4), rot=(PI / 2, 0, 0), seg=14, tseg=5)
    m.cyl(0.004, 0.2, mat("wood", (0.5, 0.35, 0.2)), loc=(-0.1, 0, 0.12), rot=(0, PI / 2, 0), seg=6)


@kind("oil_lamp", (0.175, 0.14, 0.28), "tall")
def oil_lamp(m, rng):
    brass = mat("brass", vary(rng, (0.75, 0.55, 0.3)))
    m.lathe([(0.0, 0.0), (0.06, 0.0), (0.062, 0.02), (0.07, 0.06), (0.05, 0.1), (0.02, 0.11), (0.0, 0.11)], brass)
    m.lathe([(0.0, 0.11), (0.03, 0.11), (0.045, 0.16), (0.03, 0.25), (0.028, 0.28), (0.0, 0.28)],
            mat("glass", (0.95, 0.92, 0.85)))
    m.lathe([(0.0, 0.12), (0.004, 0.13), (0.0, 0.16)], mat("glow", (1.0, 0.75, 0.35)), seg=8)
    m.tube(arc_points((0.06, 0, 0.05), 0.04, 0.03), 0.005, brass)


@kind("gramophone", (0.357, 0.378, 0.536), "irregular")
def gramophone(m, rng):
    w = mat("wood", vary(rng, (0.45, 0.25, 0.12)))
    brass = mat("brass", (0.85, 0.65, 0.3))
    m.box((0.3, 0.3, 0.13), w, bevel=0.008)
    m.cyl(0.12, 0.01, mat("rubber", (0.05, 0.05, 0.05)), loc=(0, 0, 0.13), seg=28, bevel=0)
    m.tube([(0.1, 0.08, 0.13), (0.1, 0.08, 0.2), (0.06, 0.02, 0.24), (0.0, -0.02, 0.3)], 0.012, brass)
    m.lathe([(0.015, 0.0), (0.03, 0.05), (0.07, 0.13), (0.15, 0.2), (0.16, 0.205)],
            brass, loc=(0.0, -0.03, 0.3), rot=(-1.1, 0, 0.3), seg=24)


@kind("suitcase", (0.55, 0.2, 0.42), "box")
def suitcase(m, rng):
    c = mat("leather", _pick(rng, [(0.45, 0.28, 0.15), (0.6, 0.15, 0.12), (0.25, 0.35, 0.45)]))
    m.box((0.55, 0.2, 0.38), c, bevel=0.03)
    m.tube([(-0.07, 0, 0.38), (-0.06, 0, 0.42), (0.06, 0, 0.42), (0.07, 0, 0.38)], 0.011,
           mat("leather", (0.2, 0.12, 0.06)))
    for x in (-0.18, 0.18):
        m.box((0.04, 0.21, 0.385), mat("leather", (0.3, 0.2, 0.1)), loc=(x, 0, 0), bevel=0.01)
    for x in (-0.24, 0.24):
        m.box((0.05, 0.205, 0.05), mat("brass", (0.8, 0.65, 0.3)), loc=(x, 0, 0.33), bevel=0.01)


@kind("picture_frame", (0.22, 0.166, 0.293), "flat")
def picture_frame(m, rng):
    gold = mat("gold", (0.85, 0.68, 0.3), rough=0.35)
    m.box((0.22, 0.025, 0.28), gold, loc=(0, 0, 0.0), rot=(-0.2, 0, 0), bevel=0.01)
    m.box((0.16, 0.01, 0.2), mat("paper", _pick(rng, [(0.4, 0.5, 0.35), (0.6, 0.5, 0.4)])),
          loc=(0, -0.018, 0.035), rot=(-0.2, 0, 0), bevel=0)
    m.sphere(0.03, mat("paper", (0.85, 0.75, 0.6)), loc=(0, -0.03, 0.14), rot=(-0.2, 0, 0), scale=(0.8, 0.1, 1))
    m.box((0.02, 0.09, 0.2), gold, loc=(0, 0.04, 0), rot=(0.45, 0, 0), bevel=0.003)


@kind("rocking_horse", (0.5, 0.18, 0.42), "irregular")
def rocking_horse(m, rng):
    w = mat("painted", _pick(rng, [(0.9, 0.88, 0.82), (0.65, 0.35, 0.2)]))
    red = mat("painted", (0.75, 0.15, 0.12))
    for s in (-1, 1):
        m.tube([(0.25 * math.sin(t) , s * 0.07, 0.04 * (1 - math.cos(t)) * 3) for t in [-1.0 + i * 0.2 for i in range(11)]],
               0.012, red, seg=8)
        for x in (-0.12, 0.12):
            m.tube([(x, s * 0.07, 0.015), (x * 0.8, s * 0.04, 0.2)], 0.014, w, seg=8)
    m.sphere(0.12, w, loc=(0, 0, 0.24), scale=(1.3, 0.55, 0.5))
    m.tube([(0.12, 0, 0.26), (0.17, 0, 0.34), (0.2, 0, 0.37)], 0.035, w, seg=10)
    m.sphere(0.05, w, loc=(0.22, 0, 0.37), scale=(1.4, 0.7, 0.8))
    m.box((0.1, 0.03, 0.1), mat("wool", (0.3, 0.2, 0.12)), loc=(0.15, 0, 0.3), rot=(0, 0.7, 0))
    m.tube([(-0.15, 0, 0.26), (-0.2, 0, 0.24), (-0.24, 0, 0.17)], 0.012, mat("wool", (0.3, 0.2, 0.12)), seg=6)


@kind("vase", (0.16, 0.16, 0.3), "tall")
def vase(m, rng):
    c = mat("ceramic", _pick(rng, [(0.2, 0.35, 0.65), (0.75, 0.3, 0.2), (0.85, 0.82, 0.7)]))
    m.lathe([(0.0, 0.0), (0.04, 0.0), (0.075, 0.08), (0.075, 0.14), (0.03, 0.24), (0.028, 0.27),
             (0.045, 0.3), (0.04, 0.3), (0.022, 0.27), (0.0, 0.26)], c, seg=28)
    for s in (-1, 1):
        m.tube([(s * 0.03, 0, 0.26), (s * 0.07, 0, 0.25), (s * 0.065, 0, 0.18), (s * 0.05, 0, 0.16)], 0.006, c)


@kind("key", (0.075, 0.03, 0.006), "long", lies=True)
def key(m, rng):
    metal = mat("brass" if rng.random() < 0.6 else "rust", vary(rng, (0.75, 0.6, 0.3)))
    m.torus(0.011, 0.0035, metal, loc=(-0.025, 0, 0.003), seg=18, tseg=6)
    m.cyl(0.0025, 0.055, metal, loc=(-0.014, 0, 0.003), rot=(0, PI / 2, 0), seg=8)
    m.box((0.006, 0.012, 0.004), metal, loc=(0.032, -0.006, 0.001), bevel=0.0005)
    m.box((0.004, 0.009, 0.004), metal, loc=(0.022, -0.0045, 0.001), bevel=0.0005)


@kind("open_book", (0.32, 0.22, 0.04), "flat", lies=True)
def open_book(m, rng):
    cover = mat("leather", _pick(rng, [(0.5, 0.12, 0.1), (0.15, 0.25, 0.4), (0.2, 0.35, 0.2)]))
    paper = mat("paper", (0.95, 0.92, 0.82))
    for s in (-1, 1):
        m.box((0.16, 0.22, 0.004), cover, loc=(s * 0.08, 0, 0), rot=(0, s * 0.06, 0), bevel=0.001)
        m.sphere(0.075, paper, loc=(s * 0.075, 0, 0.012), scale=(1.0, 1.4, 0.3), seg=16, rings=8)
        for i in range(6):
            m.box((0.1, 0.003, 0.001), mat("paper", (0.35, 0.35, 0.35)), loc=(s * 0.075, -0.06 + i * 0.022, 0.034),
                  bevel=0)


@kind("feather", (0.225, 0.041, 0.008), "long", lies=True)
def feather(m, rng):
    c = mat("fabric", _pick(rng, [(0.95, 0.95, 0.92), (0.3, 0.3, 0.35), (0.7, 0.5, 0.3)]))
    m.sphere(0.1, c, loc=(0.02, 0, 0.006), scale=(0.95, 0.2, 0.04), rot=(0, 0, 0.05), seg=16, rings=8)
    m.tube([(-0.11, 0, 0.004), (0.0, 0, 0.008), (0.11, 0.006, 0.008)], 0.0016,
           mat("plastic", (0.9, 0.88, 0.8)), seg=5)


@kind("inkwell", (0.08, 0.08, 0.07), "round")
def inkwell(m, rng):
    m.lathe([(0.0, 0.0), (0.04, 0.0), (0.04, 0.035), (0.015, 0.05), (0.014, 0.06), (0.0, 0.06)],
            mat("glass", vary(rng, (0.15, 0.2, 0.4))))
    m.lathe([(0.0, 0.003), (0.037, 0.003), (0.037, 0.03), (0.0, 0.03)], mat("glass", (0.02, 0.02, 0.08)))
    m.cyl(0.016, 0.012, mat("brass", (0.8, 0.65, 0.3)), loc=(0, 0, 0.058), seg=16)


@kind("magnifier", (0.24, 0.085, 0.02), "long", lies=True)
def magnifier(m, rng):
    brass = mat("brass", (0.82, 0.66, 0.32))
    m.torus(0.038, 0.005, brass, loc=(0.06, 0, 0.01), seg=32, tseg=8)
    m.cyl(0.036, 0.004, mat("glass", (0.9, 0.95, 0.97)), loc=(0.06, 0, 0.008), seg=32, bevel=0)
    m.lathe([(0.0, 0.0), (0.008, 0.0), (0.011, 0.04), (0.01, 0.11), (0.0, 0.115)],
            mat("wood", vary(rng, (0.35, 0.2, 0.1))), loc=(0.018, 0, 0.01), rot=(0, -PI / 2, 0), seg=12)


@kind("glasses", (0.134, 0.125, 0.054), "irregular", lies=True)
def glasses(m, rng):
    fr = mat("plastic", _pick(rng, [(0.1, 0.1, 0.1), (0.45, 0.25, 0.1), (0.7, 0.6, 0.3)]))
    for s in (-1, 1):
        m.torus(0.024, 0.003, fr, loc=(s * 0.032, -0.06, 0.022), rot=(PI / 2, 0, 0), scale=(1.15, 1, 1), seg=24, tseg=6)
        m.cyl(0.023, 0.002, mat("glass", (0.9, 0.95, 0.97)), loc=(s * 0.032, -0.059, 0.022), rot=(PI / 2, 0, 0), seg=24, bevel=0)
        m.tube([(s * 0.06, -0.06, 0.026), (s * 0.065, 0.0, 0.026), (s * 0.063, 0.06, 0.008)], 0.002, fr, seg=5)
    m.tube([(-0.008, -0.06, 0.03), (0.0, -0.062, 0.034), (0.008, -0.06, 0.03)], 0.0025, fr, seg=5)


@kind("scroll", (0.302, 0.054, 0.054), "long", lies=True)
def scroll(m, rng):
    p = mat("paper", vary(rng, (0.9, 0.82, 0.62)))
    m.cyl(0.022, 0.24, p, loc=(-0.12, 0, 0.022), rot=(0, PI / 2, 0), seg=16)
    for sx in (-1, 1):
        m.cyl(0.007, 0.025, mat("wood", (0.35, 0.2, 0.1)), loc=(sx * 0.122 - (0.025 if sx < 0 else 0), 0, 0.022),
              rot=(0, PI / 2, 0), seg=10)
        m.sphere(0.011, mat("wood", (0.35, 0.2, 0.1)), loc=(sx * 0.14, 0, 0.022))
    m.torus(0.023, 0.004, mat("fabric", (0.7, 0.1, 0.1)), loc=(0, 0, 0.022), rot=(0, PI / 2, 0), seg=16, tseg=5)


@kind("desk_lamp", (0.3, 0.16, 0.42), "irregular")
def desk_lamp(m, rng):
    c = mat("painted", _pick(rng, [(0.15, 0.35, 0.25), (0.7, 0.15, 0.1), (0.15, 0.15, 0.15)]))
    m.cyl(0.075, 0.025, c, seg=24, bevel=0.008)
    steel = mat("metal", (0.7, 0.7, 0.72))
    m.tube([(0, 0, 0.02), (-0.05, 0, 0.22), (0.06, 0, 0.38)], 0.008, steel)
    m.lathe([(0.01, 0.0), (0.03, -0.02), (0.07, -0.1), (0.075, -0.11)], c, loc=(0.08, 0, 0.4),
            rot=(0, -0.7, 0), seg=24)
    m.sphere(0.025, mat("glow", (1, 0.92, 0.75)), loc=(0.1, 0, 0.35))


@kind("envelope", (0.22, 0.11, 0.006), "flat", lies=True)
def envelope(m, rng):
    p = mat("paper", _pick(rng, [(0.95, 0.93, 0.88), (0.85, 0.75, 0.55)]))
    m.box((0.22, 0.11, 0.003), p, bevel=0.0005)
    m.slab([(-0.108, 0.053), (0.0, -0.005), (0.108, 0.053)], 0.002, mat("paper", (0.88, 0.85, 0.78)),
           loc=(0, 0, 0.003), bevel=0)
    m.cyl(0.01, 0.003, mat("wax", (0.7, 0.1, 0.08)), loc=(0, 0.0, 0.004), seg=14, bevel=0.001)


@kind("chess_knight", (0.05, 0.05, 0.1), "tall")
def chess_knight(m, rng):
    c = mat("wood", (0.1, 0.07, 0.05)) if rng.random() < 0.5 else mat("ceramic", (0.92, 0.88, 0.78))
    m.lathe([(0.0, 0.0), (0.024, 0.0), (0.024, 0.008), (0.018, 0.014), (0.016, 0.03), (0.0, 0.03)], c)
    m.slab([(-0.014, 0.0), (0.014, 0.0), (0.012, 0.03), (0.024, 0.045), (0.022, 0.055), (0.004, 0.065),
            (-0.008, 0.07), (-0.014, 0.05)], 0.016, c, loc=(0, 0.008, 0.028), rot=(PI / 2, 0, 0), bevel=0.004)


@kind("telescope", (0.42, 0.22, 0.4), "long")
def telescope(m, rng):
    brass = mat("brass", (0.82, 0.64, 0.3))
    w = mat("wood", (0.35, 0.2, 0.1))
    for a in range(3):
        ang = a * 2 * PI / 3
        m.tube([(0, 0, 0.22), (0.1 * math.cos(ang), 0.1 * math.sin(ang), 0.0)], 0.007, w, seg=6)
    m.cyl(0.035, 0.2, mat("leather", (0.3, 0.18, 0.1)), loc=(-0.12, 0, 0.26), rot=(0, PI / 2 - 0.35, 0), seg=16)
    m.cyl(0.027, 0.16, brass, loc=(0.06, 0, 0.32), rot=(0, PI / 2 - 0.35, 0), seg=16)
    m.cyl(0.02, 0.1, brass, loc=(0.2, 0, 0.37), rot=(0, PI / 2 - 0.35, 0), seg=16)


# -- bathroom --------------------------------------------------------------------------


@kind("toothbrush", (0.162, 0.014, 0.026), "long", lies=True)
def toothbrush(m, rng):
    c = mat("plastic", _pick(rng, [(0.2, 0.5, 0.85), (0.9, 0.3, 0.4), (0.3, 0.75, 0.4)]))
    m.box((0.16, 0.014, 0.01), c, loc=(-0.015, 0, 0.0), bevel=0.004)
    m.box((0.025, 0.013, 0.016), mat("plastic", (0.95, 0.95, 0.97)), loc=(0.055, 0, 0.01), bevel=0.002)


@kind("duck", (0.136, 0.08, 0.096), "irregular")
def duck(m, rng):
    y = mat("plastic", vary(rng, (0.98, 0.85, 0.15)))
    m.sphere(0.04, y, loc=(0, 0, 0.035), scale=(1.25, 1.0, 0.85))
    m.sphere(0.027, y, loc=(0.025, 0, 0.07))
    m.sphere(0.013, mat("plastic", (0.95, 0.45, 0.1)), loc=(0.052, 0, 0.066), scale=(1.4, 1.0, 0.5))
    for s in (-1, 1):
        m.sphere(0.004, mat("plastic", (0.05, 0.05, 0.05)), loc=(0.04, s * 0.015, 0.078))
    m.sphere(0.015, y, loc=(-0.048, 0, 0.05), scale=(1.2, 0.8, 1.0))


@kind("soap", (0.09, 0.06, 0.03), "box", lies=True)
def soap(m, rng):
    m.box((0.09, 0.06, 0.03), mat("wax", _pick(rng, [(0.95, 0.75, 0.8), (0.7, 0.9, 0.75), (0.95, 0.9, 0.7)])), bevel=0.012)


@kind("comb", (0.16, 0.035, 0.005), "flat", lies=True)
def comb(m, rng):
    c = mat("plastic", _pick(rng, [(0.15, 0.12, 0.1), (0.85, 0.6, 0.3), (0.3, 0.3, 0.5)]))
    m.box((0.16, 0.01, 0.004), c, loc=(0, 0.012, 0), bevel=0.001)
    for i in range(30):
        m.box((0.002, 0.025, 0.003), c, loc=(-0.075 + i * 0.0052, -0.005, 0.0), bevel=0)


@kind("hairbrush", (0.23, 0.07, 0.04), "long", lies=True)
def hairbrush(m, rng):
    c = mat("wood", vary(rng, (0.55, 0.35, 0.2)))
    m.sphere(0.035, c, loc=(0.055, 0, 0.012), scale=(1.6, 1.0, 0.35))
    m.box((0.13, 0.025, 0.016), c, loc=(-0.06, 0, 0.004), bevel=0.007)
    for i in range(5):
        for j in range(3):
            m.cyl(0.0025, 0.012, mat("plastic", (0.1, 0.1, 0.1)), loc=(0.025 + i * 0.015, -0.018 + j * 0.018, 0.022), seg=5, bevel=0)


@kind("sponge", (0.11, 0.07, 0.04), "box", lies=True)
def sponge(m, rng):
    m.box((0.11, 0.07, 0.028), mat("rubber", vary(rng, (0.95, 0.85, 0.3)), rough=0.95), bevel=0.008)
    m.box((0.11, 0.07, 0.01), mat("fabric", (0.2, 0.5, 0.25)), loc=(0, 0, 0.028), bevel=0.003)


@kind("shampoo", (0.08, 0.05, 0.22), "tall")
def shampoo(m, rng):
    c = mat("plastic", _pick(rng, [(0.3, 0.55, 0.85), (0.85, 0.4, 0.6), (0.4, 0.75, 0.45)]))
    m.lathe([(0.0, 0.0), (0.035, 0.0), (0.04, 0.02), (0.04, 0.14), (0.025, 0.17), (0.0, 0.17)], c,
            scale=(1, 0.6, 1))
    m.cyl(0.017, 0.045, mat("plastic", (0.95, 0.95, 0.95)), loc=(0, 0, 0.17), seg=16)


@kind("perfume", (0.07, 0.04, 0.113), "box")
def perfume(m, rng):
    m.box((0.07, 0.04, 0.075), mat("glass", _pick(rng, [(0.9, 0.7, 0.75), (0.75, 0.8, 0.95), (0.95, 0.85, 0.6)])), bevel=0.01)
    m.cyl(0.008, 0.012, mat("gold", (0.85, 0.7, 0.35)), loc=(0, 0, 0.075), seg=12)
    m.sphere(0.018, mat("glass", (0.85, 0.85, 0.9)), loc=(0, 0, 0.095), seg=14, rings=8)


@kind("toilet_roll", (0.11, 0.11, 0.1), "round")
def toilet_roll(m, rng):
    m.lathe([(0.02, 0.0), (0.055, 0.0), (0.056, 0.1), (0.02, 0.1), (0.02, 0.0)], mat("paper", (0.97, 0.97, 0.96)), seg=28)
    m.lathe([(0.0, 0.02), (0.02, 0.02), (0.02, 0.08), (0.0, 0.08)], mat("cardboard", (0.6, 0.45, 0.3)), seg=16)


@kind("hand_mirror", (0.245, 0.12, 0.014), "flat", lies=True)
def hand_mirror(m, rng):
    c = mat("plastic", _pick(rng, [(0.9, 0.6, 0.7), (0.9, 0.85, 0.75), (0.5, 0.3, 0.55)]))
    m.cyl(0.06, 0.012, c, loc=(0.06, 0, 0), seg=28, bevel=0.004)
    m.cyl(0.052, 0.004, mat("metal", (0.95, 0.95, 0.97), rough=0.02), loc=(0.06, 0, 0.01), seg=28, bevel=0)
    m.box((0.13, 0.022, 0.012), c, loc=(-0.06, 0, 0), bevel=0.005)


@kind("toothpaste", (0.19, 0.045, 0.035), "long", lies=True)
def toothpaste(m, rng):
    c = mat("plastic", (0.95, 0.95, 0.95))
    m.lathe([(0.0, 0.0), (0.018, 0.0), (0.02, 0.02), (0.02, 0.08), (0.006, 0.16), (0.0, 0.16)], c,
            loc=(-0.065, 0, 0.018), rot=(0, PI / 2, 0), scale=(0.8, 1.1, 1), seg=16)
    m.box((0.012, 0.044, 0.006), mat("plastic", (0.2, 0.4, 0.85)), loc=(0.09, 0, 0.014), bevel=0.001)
    m.cyl(0.012, 0.02, mat("plastic", _pick(rng, [(0.85, 0.15, 0.15), (0.2, 0.4, 0.85)])), loc=(-0.085, 0, 0.018),
          rot=(0, PI / 2, 0), seg=14)


@kind("razor", (0.127, 0.045, 0.018), "long", lies=True)
def razor(m, rng):
    m.box((0.11, 0.013, 0.01), mat("plastic", _pick(rng, [(0.2, 0.4, 0.8), (0.9, 0.9, 0.9), (0.2, 0.2, 0.2)])),
          loc=(-0.015, 0, 0.0), bevel=0.005)
    m.box((0.015, 0.045, 0.016), mat("metal", (0.8, 0.8, 0.82)), loc=(0.05, 0, 0.002), bevel=0.003)


@kind("hair_dryer", (0.22, 0.08, 0.22), "irregular")
def hair_dryer(m, rng):
    c = mat("plastic", _pick(rng, [(0.9, 0.3, 0.45), (0.2, 0.2, 0.22), (0.9, 0.9, 0.9)]))
    m.cyl(0.045, 0.2, c, loc=(-0.1, 0, 0.17), rot=(0, PI / 2, 0), seg=20, bevel=0.01)
    m.cyl(0.03, 0.03, mat("plastic", (0.2, 0.2, 0.2)), loc=(0.1, 0, 0.17), rot=(0, PI / 2, 0), seg=20)
    m.box((0.045, 0.04, 0.14), c, loc=(-0.03, 0, 0.0), rot=(0, -0.2, 0), bevel=0.015)


@kind("slipper", (0.27, 0.1, 0.08), "irregular", lies=True)
def slipper(m, rng):
    c = mat("wool", _pick(rng, [(0.8, 0.4, 0.5), (0.35, 0.45, 0.65), (0.6, 0.5, 0.4)]))
    m.sphere(0.05, mat("rubber", (0.3, 0.25, 0.2)), loc=(0, 0, 0.008), scale=(2.7, 1.0, 0.16))
    m.sphere(0.045, c, loc=(0.06, 0, 0.025), scale=(1.6, 1.05, 0.9))
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]


# -- toy room --------------------------------------------------------------------------


@kind("car", (0.16, 0.075, 0.07), "box")
def car(m, rng):
    c = mat("painted", _pick(rng, [(0.85, 0.15, 0.1), (0.15, 0.35, 0.8), (0.95, 0.75, 0.1)]))
    m.box((0.16, 0.07, 0.035), c, loc=(0, 0, 0.012), bevel=0.01)
    m.box((0.08, 0.062, 0.03), c, loc=(-0.01, 0, 0.045), bevel=0.01)
    m.box((0.082, 0.064, 0.018), mat("glass", (0.5, 0.6, 0.7)), loc=(-0.01, 0, 0.05), bevel=0.006)
    for x in (-0.05, 0.05):
        for s in (-1, 1):
            m.cyl(0.017, 0.012, mat("rubber", (0.08, 0.08, 0.08)), loc=(x, s * 0.032, 0.017),
                  rot=(PI / 2, 0, 0), seg=16, bevel=0.003)


@kind("rocket", (0.1, 0.1, 0.3), "tall")
def rocket(m, rng):
    c = mat("painted", (0.92, 0.92, 0.9))
    red = mat("painted", _pick(rng, [(0.85, 0.15, 0.1), (0.2, 0.4, 0.85)]))
    m.lathe([(0.0, 0.02), (0.03, 0.02), (0.032, 0.18), (0.02, 0.25), (0.0, 0.29)], c)
    m.lathe([(0.0, 0.23), (0.024, 0.23), (0.0, 0.3)], red)
    m.cyl(0.033, 0.03, red, loc=(0, 0, 0.02))
    for i in range(3):
        a = i * 2 * PI / 3
        m.slab([(0.0, 0.0), (0.035, -0.02), (0.035, 0.02), (0.0, 0.07)], 0.006, red,
               loc=(0.026 * math.cos(a), 0.026 * math.sin(a), 0.0), rot=(PI / 2, 0, a), bevel=0.002)
    m.cyl(0.011, 0.006, mat("glass", (0.4, 0.7, 0.9)), loc=(0, -0.03, 0.17), rot=(PI / 2, 0, 0), seg=14, bevel=0)


@kind("football", (0.22, 0.22, 0.22), "round")
def football(m, rng):
    m.sphere(0.11, mat("plastic", (0.95, 0.95, 0.95)), loc=(0, 0, 0.11), seg=24, rings=14)
    black = mat("plastic", (0.05, 0.05, 0.05))
    for i in range(12):
        z = 1 - 2 * (i + 0.5) / 12
        r = math.sqrt(1 - z * z)
        a = i * 2.4
        p = (r * math.cos(a), r * math.sin(a), z)
        m.cyl(0.035, 0.005, black, loc=(p[0] * 0.106, p[1] * 0.106, 0.11 + p[2] * 0.106),
              rot=(math.acos(z), 0, a + PI / 2), seg=5, bevel=0)


@kind("spinning_top", (0.08, 0.08, 0.1), "round")
def spinning_top(m, rng):
    m.lathe([(0.0, 0.0), (0.01, 0.01), (0.04, 0.045), (0.035, 0.06), (0.008, 0.065), (0.006, 0.1), (0.0, 0.1)],
            mat("painted", _pick(rng, [(0.85, 0.2, 0.15), (0.2, 0.45, 0.85), (0.2, 0.7, 0.3)])), seg=24)
    m.torus(0.04, 0.004, mat("painted", (0.95, 0.85, 0.2)), loc=(0, 0, 0.045), seg=24, tseg=6)


@kind("yoyo", (0.081, 0.06, 0.036), "round", lies=True)
def yoyo(m, rng):
    c = mat("plastic", _pick(rng, [(0.85, 0.15, 0.15), (0.15, 0.5, 0.85), (0.3, 0.75, 0.3)]))
    # lying flat: two discs on a short axle, the string trailing off to one side
    m.lathe([(0.0, 0.0), (0.03, 0.0), (0.03, 0.012), (0.008, 0.016), (0.0, 0.016)], c, seg=24)
    m.lathe([(0.0, 0.036), (0.03, 0.036), (0.03, 0.024), (0.008, 0.02), (0.0, 0.02)], c, seg=24)
    m.tube([(0.0, 0.0, 0.018), (0.03, 0.0, 0.018), (0.05, 0.01, 0.001)], 0.0012, mat("fabric", (0.95, 0.95, 0.9)), seg=4)


@kind("toy_train", (0.22, 0.07, 0.11), "box")
def toy_train(m, rng):
    c = mat("painted", _pick(rng, [(0.2, 0.4, 0.8), (0.2, 0.6, 0.3), (0.85, 0.2, 0.15)]))
    red = mat("painted", (0.85, 0.15, 0.1))
    m.box((0.2, 0.06, 0.02), red, loc=(0, 0, 0.02), bevel=0.004)
    m.cyl(0.028, 0.12, c, loc=(0.03, 0, 0.068), rot=(0, PI / 2, 0), seg=18)
    m.box((0.06, 0.062, 0.07), c, loc=(-0.06, 0, 0.04), bevel=0.006)
    m.box((0.075, 0.07, 0.01), red, loc=(-0.06, 0, 0.11), bevel=0.003)
    m.cyl(0.011, 0.04, mat("painted", (0.1, 0.1, 0.1)), loc=(0.07, 0, 0.09), r2=0.016, seg=12)
    for x in (-0.07, -0.02, 0.03, 0.075):
        for s in (-1, 1):
            m.cyl(0.017, 0.01, mat("painted", (0.1, 0.1, 0.1)), loc=(x, s * 0.032, 0.017), rot=(PI / 2, 0, 0), seg=14)


@kind("drum", (0.3, 0.3, 0.2), "round")
def drum(m, rng):
    c = mat("painted", _pick(rng, [(0.8, 0.15, 0.12), (0.15, 0.3, 0.7), (0.9, 0.9, 0.88)]))
    m.cyl(0.14, 0.18, c, seg=32, bevel=0.004)
    m.cyl(0.143, 0.012, mat("brass", (0.85, 0.7, 0.35)), seg=32, bevel=0.003)
    m.cyl(0.143, 0.012, mat("brass", (0.85, 0.7, 0.35)), loc=(0, 0, 0.17), seg=32, bevel=0.003)
    m.cyl(0.136, 0.006, mat("fabric", (0.95, 0.93, 0.88)), loc=(0, 0, 0.178), seg=32, bevel=0)
    for i in range(8):
        a = 2 * PI * i / 8
        m.tube([(0.142 * math.cos(a), 0.142 * math.sin(a), 0.012),
                (0.142 * math.cos(a + 0.4), 0.142 * math.sin(a + 0.4), 0.17)], 0.0025,
               mat("fabric", (0.95, 0.93, 0.85)), seg=4)


@kind("balloon", (0.22, 0.22, 0.4), "round")
def balloon(m, rng):
    c = mat("plastic", _pick(rng, [(0.9, 0.15, 0.15), (0.2, 0.5, 0.9), (0.95, 0.8, 0.1)]), rough=0.15)
    m.lathe([(0.0, 0.14), (0.01, 0.14), (0.006, 0.15), (0.06, 0.17), (0.1, 0.23), (0.11, 0.3), (0.09, 0.37), (0.0, 0.4)], c, seg=24)
    m.tube([(0, 0, 0.14), (0.02, 0, 0.08), (0.0, 0.01, 0.03), (0.03, 0, 0.002)], 0.0012,
           mat("fabric", (0.95, 0.95, 0.95)), seg=4)
    m.cyl(0.02, 0.002, mat("plastic", (0.9, 0.9, 0.9)), loc=(0.03, 0, 0.0), seg=10, bevel=0)


@kind("robot", (0.122, 0.063, 0.214), "box")
def robot(m, rng):
    c = mat("metal", _pick(rng, [(0.7, 0.72, 0.75), (0.4, 0.5, 0.7)]), rough=0.35)
    m.box((0.08, 0.06, 0.08), c, loc=(0, 0, 0.05), bevel=0.008)
    m.box((0.06, 0.05, 0.045), c, loc=(0, 0, 0.135), bevel=0.008)
    for s in (-1, 1):
        m.box((0.025, 0.03, 0.05), c, loc=(s * 0.022, 0, 0.0), bevel=0.005)
        m.box((0.018, 0.02, 0.06), c, loc=(s * 0.052, 0, 0.07), bevel=0.005)
        m.cyl(0.007, 0.004, mat("glow", (0.3, 0.9, 1.0)), loc=(s * 0.015, -0.026, 0.16), rot=(PI / 2, 0, 0), seg=10, bevel=0)
    m.cyl(0.0025, 0.025, c, loc=(0, 0, 0.18), seg=6)
    m.sphere(0.007, mat("painted", (0.9, 0.15, 0.1)), loc=(0, 0, 0.207))
    m.box((0.04, 0.004, 0.03), mat("painted", (0.9, 0.2, 0.15)), loc=(0, -0.031, 0.07), bevel=0)


@kind("dice", (0.03, 0.03, 0.03), "box")
def dice(m, rng):
    m.box((0.03, 0.03, 0.03), mat("plastic", _pick(rng, [(0.95, 0.95, 0.95), (0.85, 0.15, 0.12)])), bevel=0.005)
    dot = mat("plastic", (0.05, 0.05, 0.05))
    for x, z in ((0, 0.015), (-0.008, 0.007), (0.008, 0.023), (-0.008, 0.023), (0.008, 0.007)):
        m.sphere(0.0028, dot, loc=(x, -0.0148, z), scale=(1, 0.4, 1), seg=8, rings=4)
    for x, y in ((-0.007, -0.007), (0.007, 0.007)):
        m.sphere(0.0028, dot, loc=(x, y, 0.0298), scale=(1, 1, 0.4), seg=8, rings=4)


@kind("sailboat", (0.2, 0.06, 0.27), "tall")
def sailboat(m, rng):
    hull = mat("painted", _pick(rng, [(0.85, 0.15, 0.1), (0.15, 0.3, 0.6), (0.95, 0.95, 0.9)]))
    m.sphere(0.1, hull, loc=(0, 0, 0.04), scale=(1.0, 0.28, 0.4))
    m.verts[:] = [(x, y, max(z, 0.03)) if z > 0.04 else (x, y, z) for x, y, z in m.verts]
    m.box((0.19, 0.05, 0.008), mat("wood", (0.75, 0.6, 0.4)), loc=(0, 0, 0.052), bevel=0.003)
    m.cyl(0.003, 0.22, mat("wood", (0.6, 0.45, 0.3)), loc=(0.0, 0, 0.05), seg=8)
    m.slab([(0.005, 0.0), (0.085, 0.0), (0.005, 0.2)], 0.002, mat("fabric", (0.97, 0.95, 0.9)),
           loc=(0, 0.002, 0.06), rot=(PI / 2, 0, 0), bevel=0)
    m.slab([(-0.005, 0.0), (-0.06, 0.0), (-0.005, 0.15)], 0.002, mat("fabric", (0.97, 0.95, 0.9)),
           loc=(0, 0.002, 0.06), rot=(PI / 2, 0, 0), bevel=0)


@kind("crayon", (0.1, 0.012, 0.012), "long", lies=True)
def crayon(m, rng):
    c = _pick(rng, [(0.9, 0.15, 0.15), (0.2, 0.45, 0.9), (0.2, 0.7, 0.3), (0.95, 0.8, 0.1)])
    m.cyl(0.006, 0.08, mat("wax", c), loc=(-0.05, 0, 0.006), rot=(0, PI / 2, 0), seg=10, bevel=0.001)
    m.cyl(0.006, 0.018, mat("wax", c), loc=(0.03, 0, 0.006), rot=(0, PI / 2, 0), r2=0.0015, seg=10, bevel=0)
    m.cyl(0.0062, 0.05, mat("paper", vary(rng, c, 0.3)), loc=(-0.04, 0, 0.006), rot=(0, PI / 2, 0), seg=10, bevel=0)


@kind("xylophone", (0.359, 0.197, 0.057), "flat", lies=True)
def xylophone(m, rng):
    w = mat("wood", (0.6, 0.45, 0.3))
    for s in (-1, 1):
        m.box((0.36, 0.015, 0.02), w, loc=(0, s * 0.05, 0), rot=(0, 0, s * 0.1), bevel=0.004)
    cols = [(0.9, 0.15, 0.15), (0.95, 0.55, 0.1), (0.95, 0.85, 0.15), (0.3, 0.7, 0.3), (0.2, 0.5, 0.85),
            (0.4, 0.3, 0.75), (0.8, 0.35, 0.7)]
    for i, c in enumerate(cols):
        l = 0.15 - i * 0.011
        m.box((0.035, l, 0.012), mat("painted", c), loc=(-0.14 + i * 0.045, 0, 0.02), bevel=0.003)
    m.cyl(0.005, 0.2, mat("wood", (0.8, 0.7, 0.5)), loc=(-0.1, 0.07, 0.045), rot=(0, PI / 2, 0.2), seg=8)
    m.sphere(0.012, mat("painted", (0.9, 0.15, 0.15)), loc=(0.1, 0.11, 0.045))


@kind("dinosaur", (0.275, 0.08, 0.155), "irregular")
def dinosaur(m, rng):
    c = mat("plastic", _pick(rng, [(0.35, 0.7, 0.3), (0.85, 0.5, 0.2), (0.5, 0.4, 0.75)]))
    m.sphere(0.05, c, loc=(0, 0, 0.07), scale=(1.5, 0.8, 0.85))
    m.tube([(0.06, 0, 0.08), (0.09, 0, 0.11), (0.1, 0, 0.13)], 0.018, c, seg=10)
    m.sphere(0.022, c, loc=(0.11, 0, 0.135), scale=(1.5, 0.9, 0.9))
    m.tube([(-0.06, 0, 0.07), (-0.1, 0, 0.05), (-0.13, 0, 0.03)], 0.02, c, seg=10, r_end=0.004)
    for x in (-0.03, 0.035):
        for s in (-1, 1):
            m.cyl(0.012, 0.05, c, loc=(x, s * 0.022, 0.0), seg=10, bevel=0.004)
    for i in range(5):
        m.slab([(-0.012, 0), (0.012, 0), (0, 0.02)], 0.004, mat("plastic", (0.9, 0.8, 0.2)),
               loc=(-0.06 + i * 0.03, 0.002, 0.105 - abs(i - 2) * 0.008), rot=(PI / 2, 0, 0), bevel=0.001)


# -- office ----------------------------------------------------------------------------


@kind("stapler", (0.16, 0.045, 0.06), "long", lies=True)
def stapler(m, rng):
    c = mat("plastic", _pick(rng, [(0.2, 0.2, 0.22), (0.8, 0.15, 0.12), (0.2, 0.4, 0.75)]))
    m.box((0.16, 0.045, 0.012), c, bevel=0.004)
    m.box((0.14, 0.035, 0.03), c, loc=(0.008, 0, 0.03), rot=(0, -0.08, 0), bevel=0.01)
    m.box((0.02, 0.03, 0.02), mat("metal", (0.7, 0.7, 0.7)), loc=(-0.065, 0, 0.012), bevel=0.003)


@kind("pencil", (0.18, 0.008, 0.008), "long", lies=True)
def pencil(m, rng):
    m.cyl(0.0042, 0.15, mat("painted", _pick(rng, [(0.95, 0.8, 0.15), (0.2, 0.4, 0.8)])), loc=(-0.08, 0, 0.0042),
          rot=(0, PI / 2, 0), seg=6, bevel=0.0005)
    m.cyl(0.0042, 0.02, mat("wood", (0.85, 0.7, 0.5)), loc=(0.07, 0, 0.0042), rot=(0, PI / 2, 0), r2=0.0008, seg=6, bevel=0)
    m.cyl(0.0044, 0.012, mat("metal", (0.8, 0.75, 0.6)), loc=(-0.092, 0, 0.0042), rot=(0, PI / 2, 0), seg=10, bevel=0)
    m.cyl(0.004, 0.01, mat("rubber", (0.9, 0.55, 0.55)), loc=(-0.1, 0, 0.0042), rot=(0, PI / 2, 0), seg=10, bevel=0.001)


@kind("ruler", (0.3, 0.035, 0.004), "long", lies=True)
def ruler(m, rng):
    c = _pick(rng, [(0.9, 0.85, 0.6), (0.75, 0.85, 0.9)])
    m.box((0.3, 0.035, 0.003), mat("wood" if rng.random() < 0.5 else "plastic", c), bevel=0.0008)
    for i in range(31):
        m.box((0.001, 0.012 if i % 5 else 0.02, 0.0008), mat("paper", (0.1, 0.1, 0.1)),
              loc=(-0.145 + i * 0.0097, -0.0175 + (0.006 if i % 5 else 0.01), 0.003), bevel=0)


@kind("calculator", (0.09, 0.15, 0.015), "flat", lies=True)
def calculator(m, rng):
    m.box((0.09, 0.15, 0.012), mat("plastic", _pick(rng, [(0.2, 0.2, 0.22), (0.85, 0.85, 0.82)])), bevel=0.004)
    m.box((0.07, 0.035, 0.003), mat("glass", (0.55, 0.65, 0.55)), loc=(0, 0.045, 0.012), bevel=0)
    for i in range(4):
        for j in range(5):
            m.box((0.014, 0.012, 0.004), mat("plastic", (0.95, 0.5, 0.15) if i == 3 else (0.7, 0.7, 0.72)),
                  loc=(-0.027 + i * 0.018, -0.055 + j * 0.017, 0.012), bevel=0.001)


@kind("telephone", (0.22, 0.18, 0.12), "irregular")
def telephone(m, rng):
    c = mat("plastic", _pick(rng, [(0.75, 0.1, 0.1), (0.1, 0.1, 0.1), (0.9, 0.85, 0.7)]), rough=0.2)
    m.lathe([(0.0, 0.0), (0.1, 0.0), (0.09, 0.06), (0.05, 0.085), (0.0, 0.085)], c, seg=4, scale=(1.1, 0.9, 1))
    m.cyl(0.045, 0.01, mat("ceramic", (0.95, 0.95, 0.9)), loc=(0, -0.05, 0.04), rot=(0.9, 0, 0), seg=20, bevel=0)
    m.tube([(-0.08, 0, 0.1), (-0.04, 0, 0.115), (0.04, 0, 0.115), (0.08, 0, 0.1)], 0.014, c, seg=10)
    for s in (-1, 1):
        m.sphere(0.025, c, loc=(s * 0.09, 0, 0.095), scale=(1, 1.1, 0.6))


@kind("mouse", (0.059, 0.155, 0.037), "round", lies=True)
def mouse(m, rng):
    m.sphere(0.035, mat("plastic", _pick(rng, [(0.85, 0.85, 0.85), (0.15, 0.15, 0.15)])), loc=(0, 0, 0.0),
             scale=(0.85, 1.55, 1.05))
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]
    m.box((0.002, 0.04, 0.005), mat("plastic", (0.3, 0.3, 0.3)), loc=(0, 0.03, 0.032), bevel=0)
    m.tube([(0, 0.054, 0.01), (0.0, 0.08, 0.005), (0.02, 0.1, 0.004)], 0.002, mat("rubber", (0.2, 0.2, 0.2)), seg=5)


@kind("rubber_stamp", (0.06, 0.04, 0.1), "tall")
def rubber_stamp(m, rng):
    m.box((0.06, 0.04, 0.02), mat("wood", (0.6, 0.45, 0.3)), loc=(0, 0, 0.004), bevel=0.003)
    m.box((0.058, 0.038, 0.005), mat("rubber", (0.7, 0.15, 0.15)), bevel=0.001)
    m.lathe([(0.0, 0.024), (0.008, 0.024), (0.006, 0.06), (0.016, 0.085), (0.012, 0.1), (0.0, 0.1)],
            mat("wood", vary(rng, (0.3, 0.18, 0.1))), seg=16)


@kind("tape_dispenser", (0.15, 0.06, 0.08), "irregular")
def tape_dispenser(m, rng):
    c = mat("plastic", _pick(rng, [(0.15, 0.15, 0.18), (0.8, 0.2, 0.15)]))
    m.box((0.15, 0.06, 0.03), c, bevel=0.01)
    m.slab([(-0.07, 0.0), (0.07, 0.0), (0.06, 0.03), (-0.02, 0.075), (-0.06, 0.06)], 0.045, c,
           loc=(0, 0.022, 0), rot=(PI / 2, 0, 0), bevel=0.006)
    m.torus(0.025, 0.009, mat("glass", (0.9, 0.85, 0.6)), loc=(-0.025, 0, 0.045), rot=(PI / 2, 0, 0), seg=20, tseg=6)


@kind("headphones", (0.186, 0.08, 0.189), "irregular")
def headphones(m, rng):
    c = mat("plastic", _pick(rng, [(0.1, 0.1, 0.1), (0.85, 0.15, 0.15), (0.9, 0.9, 0.9)]))
    m.torus(0.08, 0.009, c, loc=(0, 0, 0.1), rot=(PI / 2, 0, 0), arc=PI, seg=20, tseg=8)
    for s in (-1, 1):
        m.cyl(0.04, 0.035, c, loc=(s * 0.08 - s * 0.0175, 0, 0.04), rot=(0, PI / 2, 0), seg=20, bevel=0.008)
        m.cyl(0.035, 0.012, mat("leather", (0.15, 0.15, 0.15)), loc=(s * 0.062 - s * 0.012, 0, 0.04),
              rot=(0, PI / 2, 0), seg=20, bevel=0.004)
        m.tube([(s * 0.08, 0, 0.1), (s * 0.08, 0, 0.06)], 0.007, c, seg=8)


@kind("hole_punch", (0.13, 0.1, 0.07), "box")
def hole_punch(m, rng):
    c = mat("metal", _pick(rng, [(0.3, 0.3, 0.35), (0.2, 0.35, 0.6)]), rough=0.4)
    m.box((0.12, 0.1, 0.02), c, bevel=0.006)
    m.box((0.1, 0.04, 0.035), c, loc=(0, 0.01, 0.02), bevel=0.01)
    m.box((0.13, 0.05, 0.012), mat("plastic", (0.15, 0.15, 0.15)), loc=(0, -0.005, 0.055), rot=(-0.25, 0, 0), bevel=0.005)


@kind("paper_clip", (0.034, 0.009, 0.002), "flat", lies=True)
def paper_clip(m, rng):
    steel = mat("metal", _pick(rng, [(0.8, 0.8, 0.82), (0.2, 0.5, 0.8), (0.85, 0.3, 0.3)]), rough=0.2)
    pts = [(-0.012, -0.003), (0.014, -0.003), (0.016, 0.0), (0.014, 0.004), (-0.014, 0.004), (-0.016, 0.0),
           (-0.014, -0.0015), (0.01, -0.0015), (0.011, 0.0), (0.01, 0.0015), (-0.006, 0.0015)]
    m.tube([(x, y, 0.0008) for x, y in pts], 0.0008, steel, seg=5)


# -- music room ------------------------------------------------------------------------


def _body_outline(length, w1, w2, waist, n=24):
    """Outline of a string instrument's body: two bouts and a waist, in XY."""
    pts = []
    for i in range(n + 1):
        t = i / n
        y = -length / 2 + length * t
        bulge = w1 if t < 0.5 else w2
        w = bulge * math.sqrt(max(0.0, math.sin(PI * t))) * (1 - waist * math.exp(-((t - 0.55) / 0.08) ** 2))
        pts.append((w / 2, y))
    return [(x, y) for x, y in pts] + [(-x, y) for x, y in reversed(pts[1:-1])]


@kind("guitar", (1, 0.368, 0.106), "long", lies=True)
def guitar(m, rng):
    w = mat("wood", vary(rng, (0.75, 0.5, 0.25)))
    m.slab(_body_outline(0.48, 0.38, 0.3, 0.25), 0.1, w, loc=(0, 0.05, 0.24), rot=(PI / 2, 0, 0), bevel=0.01)
    m.cyl(0.045, 0.004, mat("rubber", (0.05, 0.05, 0.05)), loc=(0, -0.052, 0.3), rot=(PI / 2, 0, 0), seg=20, bevel=0)
    m.box((0.05, 0.025, 0.45), mat("wood", (0.3, 0.18, 0.1)), loc=(0, 0, 0.45), bevel=0.005)
    m.box((0.07, 0.025, 0.14), mat("wood", (0.3, 0.18, 0.1)), loc=(0, 0, 0.86), bevel=0.008)
    for x in (-0.012, -0.004, 0.004, 0.012):
        m.cyl(0.0007, 0.62, mat("metal", (0.9, 0.9, 0.9)), loc=(x, -0.015, 0.26), seg=4, bevel=0)
    m.lay_down(face_up=True)


@kind("violin", (0.618, 0.201, 0.07), "long", lies=True)
def violin(m, rng):
    w = mat("wood", vary(rng, (0.6, 0.3, 0.1)), rough=0.3)
    m.slab(_body_outline(0.36, 0.21, 0.17, 0.45), 0.065, w, loc=(0, 0.033, 0.18), rot=(PI / 2, 0, 0), bevel=0.008)
    m.box((0.03, 0.02, 0.24), mat("wood", (0.08, 0.06, 0.05)), loc=(0, -0.01, 0.3), bevel=0.004)
    m.cyl(0.016, 0.06, mat("wood", (0.5, 0.25, 0.1)), loc=(0, 0, 0.54), seg=12)
    m.sphere(0.018, w, loc=(0, 0, 0.6))
    for s in (-1, 1):
        m.box((0.006, 0.004, 0.05), mat("wood", (0.05, 0.05, 0.05)), loc=(s * 0.03, -0.035, 0.14), bevel=0)
    m.lay_down(face_up=True)


@kind("trumpet", (0.48, 0.12, 0.14), "long", lies=True)
def trumpet(m, rng):
    brass = mat("brass", (0.9, 0.72, 0.3), rough=0.2)
    m.lathe([(0.008, 0.0), (0.012, 0.18), (0.025, 0.26), (0.06, 0.3), (0.062, 0.305)], brass,
            loc=(-0.08, 0, 0.065), rot=(0, PI / 2, 0), seg=24)
    m.tube([(-0.09, 0, 0.065), (-0.2, 0, 0.065), (-0.21, 0, 0.1), (-0.08, 0, 0.11), (0.05, 0, 0.11), (0.06, 0, 0.075)],
           0.007, brass, seg=10)
    for i in range(3):
        m.cyl(0.008, 0.07, brass, loc=(-0.06 + i * 0.025, 0, 0.05), seg=10)
        m.cyl(0.01, 0.008, mat("ceramic", (0.95, 0.93, 0.88)), loc=(-0.06 + i * 0.025, 0, 0.12), seg=10)
    m.lathe([(0.0, 0.0), (0.012, 0.0), (0.006, 0.03), (0.0, 0.03)], brass, loc=(-0.24, 0, 0.065), rot=(0, PI / 2, 0), seg=12)


@kind("flute", (0.6, 0.019, 0.022), "long", lies=True)
def flute(m, rng):
    silver = mat("metal", (0.88, 0.88, 0.9), rough=0.15)
    m.cyl(0.0095, 0.6, silver, loc=(-0.3, 0, 0.0095), rot=(0, PI / 2, 0), seg=16, bevel=0.001)
    for i in range(8):
        m.cyl(0.006, 0.004, silver, loc=(-0.05 + i * 0.04, 0, 0.018), seg=12, bevel=0.001)
    m.box((0.02, 0.012, 0.004), silver, loc=(-0.24, 0, 0.017), bevel=0.001)


@kind("maracas", (0.24, 0.1, 0.08), "round", lies=True)
def maracas(m, rng):
    for s, c in ((-1, (0.9, 0.3, 0.15)), (1, (0.2, 0.6, 0.3))):
        cc = mat("painted", vary(rng, c))
        m.sphere(0.035, cc, loc=(0.05, s * 0.025, 0.035), scale=(1.2, 1, 1))
        m.cyl(0.008, 0.11, mat("wood", (0.7, 0.55, 0.35)), loc=(0.0, s * 0.025, 0.03), rot=(0, -PI / 2 - 0.2, s * 0.15), seg=10)


@kind("tambourine", (0.25, 0.25, 0.06), "round", lies=True)
def tambourine(m, rng):
    from .items_kitchen import hollow
    m.lathe(hollow([(0.12, 0.0), (0.12, 0.05)], 0.006), mat("wood", vary(rng, (0.75, 0.55, 0.3))), seg=36)
    m.cyl(0.116, 0.002, mat("fabric", (0.93, 0.88, 0.75)), loc=(0, 0, 0.046), seg=36, bevel=0)
    for i in range(5):
        a = 2 * PI * i / 5
        for dz in (0.018, 0.028):
            m.cyl(0.016, 0.003, mat("brass", (0.9, 0.75, 0.35)), loc=(0.122 * math.cos(a), 0.122 * math.sin(a), dz),
                  rot=(PI / 2, 0, a + PI / 2), seg=14, bevel=0)


@kind("metronome", (0.11, 0.09, 0.22), "tall")
def metronome(m, rng):
    w = mat("wood", vary(rng, (0.35, 0.2, 0.1)), rough=0.3)
    m.slab([(-0.055, 0.0), (0.055, 0.0), (0.015, 0.22), (-0.015, 0.22)], 0.08, w, loc=(0, 0.04, 0), rot=(PI / 2, 0, 0), bevel=0.006)
    m.slab([(-0.035, 0.03), (0.035, 0.03), (0.01, 0.19), (-0.01, 0.19)], 0.004, mat("paper", (0.9, 0.85, 0.7)),
           loc=(0, -0.041, 0), rot=(PI / 2, 0, 0), bevel=0)
    m.box((0.005, 0.004, 0.16), mat("metal", (0.8, 0.8, 0.8)), loc=(0.01, -0.046, 0.04), rot=(0, 0.2, 0), bevel=0)
    m.box((0.015, 0.008, 0.012), mat("brass", (0.85, 0.7, 0.3)), loc=(0.025, -0.048, 0.14), rot=(0, 0.2, 0), bevel=0.002)


@kind("triangle", (0.167, 0.158, 0.008), "flat", lies=True)
def triangle(m, rng):
    steel = mat("metal", (0.8, 0.8, 0.82), rough=0.2)
    m.tube([(0.07, 0, 0.005), (-0.08, 0, 0.005), (0.0, 0, 0.155), (0.08, 0, 0.01)], 0.004, steel, seg=8)
    m.verts[:] = [(x, z - 0.085, y + 0.004) for x, y, z in m.verts]


@kind("harmonica", (0.1, 0.026, 0.02), "box", lies=True)
def harmonica(m, rng):
    m.box((0.1, 0.026, 0.02), mat("metal", (0.85, 0.85, 0.87), rough=0.2), bevel=0.004)
    m.box((0.098, 0.01, 0.008), mat("wood", (0.6, 0.4, 0.2)), loc=(0, -0.01, 0.006), bevel=0.001)
    for i in range(10):
        m.box((0.005, 0.004, 0.004), mat("rubber", (0.05, 0.05, 0.05)), loc=(-0.041 + i * 0.0092, -0.015, 0.008), bevel=0)


@kind("microphone", (0.21, 0.06, 0.059), "long", lies=True)
def microphone(m, rng):
    m.lathe([(0.0, 0.0), (0.012, 0.0), (0.016, 0.12), (0.022, 0.15), (0.0, 0.15)], mat("plastic", (0.1, 0.1, 0.1)), seg=16)
    m.sphere(0.03, mat("metal", (0.7, 0.7, 0.72), rough=0.5), loc=(0, 0, 0.18), seg=18, rings=10)
    m.lay_down()


@kind("record", (0.365, 0.325, 0.005), "flat", lies=True)
def record(m, rng):
    m.cyl(0.15, 0.002, mat("plastic", (0.05, 0.05, 0.05), rough=0.2), seg=48, bevel=0)
    m.cyl(0.05, 0.003, mat("paper", _pick(rng, [(0.85, 0.2, 0.15), (0.2, 0.4, 0.8), (0.95, 0.8, 0.2)])), seg=32, bevel=0)
    m.box((0.31, 0.31, 0.002), mat("cardboard", _pick(rng, [(0.8, 0.7, 0.5), (0.3, 0.5, 0.6)])), loc=(0.06, 0.02, -0.002), bevel=0)
    m.verts[:] = [(x, y, z + 0.002) for x, y, z in m.verts]
