"""Things of gardens, greenhouses, camps, beaches, harbours, markets and barns."""

import math

from .catalog import kind
from .items_kitchen import arc_points, hollow
from .materials import mat, vary

PI = math.pi


def _pick(rng, colors):
    return vary(rng, rng.choice(colors))


# -- garden and greenhouse -------------------------------------------------------------


@kind("watering_can", (0.45, 0.18, 0.3), "irregular")
def watering_can(m, rng):
    c = mat("metal", _pick(rng, [(0.3, 0.55, 0.35), (0.75, 0.75, 0.77), (0.2, 0.4, 0.65)]), rough=0.4)
    m.lathe([(0.0, 0.0), (0.085, 0.0), (0.09, 0.01), (0.09, 0.2), (0.06, 0.22), (0.0, 0.22)], c, seg=24)
    m.tube([(0.07, 0, 0.04), (0.17, 0, 0.16), (0.24, 0, 0.25)], 0.012, c, r_end=0.008)
    m.cyl(0.025, 0.02, c, loc=(0.25, 0, 0.25), rot=(0, 0.8, 0), r2=0.03, seg=16)
    m.tube([(-0.06, 0, 0.2), (-0.06, 0, 0.28), (0.02, 0, 0.29), (0.05, 0, 0.22)], 0.009, c)


@kind("trowel", (0.3, 0.07, 0.051), "long", lies=True)
def trowel(m, rng):
    steel = mat("metal", (0.7, 0.7, 0.72), rough=0.35)
    m.slab([(0.0, -0.03), (0.1, -0.035), (0.16, 0.0), (0.1, 0.035), (0.0, 0.03)], 0.003, steel, loc=(0, 0, 0.003))
    m.verts[:] = [(x, y, z + 40 * y * y) for x, y, z in m.verts]
    m.tube([(0.0, 0, 0.008), (-0.03, 0, 0.02)], 0.005, steel, seg=8)
    m.lathe([(0.0, 0.0), (0.013, 0.0), (0.016, 0.05), (0.013, 0.11), (0.0, 0.115)],
            mat("wood", _pick(rng, [(0.65, 0.45, 0.25), (0.3, 0.5, 0.3)])), loc=(-0.025, 0, 0.02), rot=(0, -PI / 2, 0), seg=12)


@kind("hand_fork", (0.245, 0.05, 0.032), "long", lies=True)
def hand_fork(m, rng):
    steel = mat("metal", (0.6, 0.6, 0.62), rough=0.4)
    for y in (-0.022, 0.0, 0.022):
        m.tube([(0.0, y * 0.4, 0.015), (0.06, y, 0.012), (0.13, y, 0.004)], 0.004, steel, seg=6, r_end=0.0025)
    m.tube([(0.0, -0.01, 0.015), (0.0, 0.01, 0.015)], 0.006, steel, seg=6)
    m.lathe([(0.0, 0.0), (0.013, 0.0), (0.016, 0.05), (0.013, 0.11), (0.0, 0.115)],
            mat("wood", _pick(rng, [(0.65, 0.45, 0.25), (0.7, 0.2, 0.15)])), loc=(0.0, 0, 0.015), rot=(0, -PI / 2, 0), seg=12)


@kind("secateurs", (0.2, 0.07, 0.02), "irregular", lies=True)
def secateurs(m, rng):
    steel = mat("metal", (0.75, 0.75, 0.78), rough=0.25)
    red = mat("plastic", _pick(rng, [(0.85, 0.15, 0.1), (0.95, 0.55, 0.1)]))
    m.slab([(0.0, -0.006), (0.04, -0.012), (0.07, -0.002), (0.05, 0.004), (0.0, 0.006)], 0.004, steel, loc=(0, 0, 0.007))
    m.slab([(0.0, -0.006), (0.06, 0.002), (0.065, 0.008), (0.03, 0.012), (0.0, 0.006)], 0.004, steel, loc=(0, 0, 0.011))
    for s in (-1, 1):
        m.tube([(0.0, 0, 0.01), (-0.06, s * 0.018, 0.01), (-0.13, s * 0.026, 0.01)], 0.009, red, seg=10)
    m.cyl(0.008, 0.02, steel, seg=12)


@kind("seed_packet", (0.09, 0.14, 0.006), "flat", lies=True)
def seed_packet(m, rng):
    m.box((0.09, 0.14, 0.005), mat("paper", (0.95, 0.93, 0.85)), bevel=0.001)
    c = _pick(rng, [(0.9, 0.2, 0.2), (0.95, 0.7, 0.1), (0.6, 0.3, 0.7)])
    m.cyl(0.025, 0.002, mat("paper", c), loc=(0, 0.01, 0.005), seg=10, bevel=0)
    m.cyl(0.008, 0.0025, mat("paper", (0.4, 0.25, 0.1)), loc=(0, 0.01, 0.005), seg=10, bevel=0)
    m.box((0.07, 0.035, 0.002), mat("paper", (0.3, 0.55, 0.25)), loc=(0, -0.045, 0.005), bevel=0)


@kind("snail", (0.09, 0.04, 0.055), "round")
def snail(m, rng):
    body = mat("food", (0.75, 0.65, 0.5), rough=0.3)
    m.sphere(0.015, body, loc=(0.0, 0, 0.008), scale=(3.0, 1.0, 0.55))
    m.tube([(0.035, 0, 0.006), (0.045, 0, 0.02), (0.05, 0, 0.028)], 0.007, body, seg=8)
    for s in (-1, 1):
        m.tube([(0.05, s * 0.003, 0.03), (0.056, s * 0.008, 0.045)], 0.0015, body, seg=5)
    shell = mat("ceramic", _pick(rng, [(0.6, 0.4, 0.2), (0.75, 0.55, 0.3)]), rough=0.4)
    for i in range(14):
        t = i / 13
        r = 0.022 * (1 - t * 0.8)
        a = t * 3.5 * PI
        m.sphere(r, shell, loc=(-0.005 + 0.012 * (1 - t) * math.cos(a), 0, 0.028 + 0.012 * (1 - t) * math.sin(a)),
                 scale=(1, 0.75, 1), seg=12, rings=8)


@kind("ladybug", (0.02, 0.016, 0.01), "round")
def ladybug(m, rng):
    m.sphere(0.009, mat("plastic", (0.85, 0.08, 0.05), rough=0.2), loc=(0, 0, 0.0), scale=(1.1, 0.9, 0.8), seg=14, rings=8)
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]
    black = mat("plastic", (0.03, 0.03, 0.03))
    m.sphere(0.0045, black, loc=(0.0085, 0, 0.002), scale=(1, 1, 0.8), seg=10, rings=6)
    for x, y in ((0.003, 0.004), (-0.003, -0.005), (-0.004, 0.004), (0.003, -0.004)):
        m.sphere(0.0018, black, loc=(x, y, 0.0068), scale=(1, 1, 0.4), seg=8, rings=4)
    m.box((0.018, 0.0008, 0.001), black, loc=(0, 0, 0.0071), bevel=0)


@kind("butterfly", (0.065, 0.088, 0.011), "flat", lies=True)
def butterfly(m, rng):
    c = mat("paper", _pick(rng, [(0.95, 0.55, 0.1), (0.3, 0.5, 0.9), (0.95, 0.85, 0.2), (0.8, 0.3, 0.6)]))
    for s in (-1, 1):
        m.sphere(0.022, c, loc=(0.008, s * 0.022, 0.006), scale=(1.0, 1.0, 0.06), rot=(0, 0, s * 0.5), seg=14, rings=6)
        m.sphere(0.015, c, loc=(-0.015, s * 0.016, 0.006), scale=(1.0, 1.0, 0.06), rot=(0, 0, -s * 0.3), seg=12, rings=6)
        m.sphere(0.005, mat("paper", (0.1, 0.1, 0.1)), loc=(0.012, s * 0.027, 0.0075), scale=(1, 1, 0.2), seg=8, rings=4)
        m.tube([(0.02, 0, 0.006), (0.035, s * 0.01, 0.012)], 0.0006, mat("paper", (0.1, 0.1, 0.1)), seg=4)
    m.sphere(0.004, mat("paper", (0.1, 0.1, 0.1)), loc=(0, 0, 0.006), scale=(5, 1, 1), seg=10, rings=5)


@kind("cactus", (0.14, 0.1, 0.26), "tall")
def cactus(m, rng):
    m.lathe([(0.0, 0.0), (0.045, 0.0), (0.055, 0.08), (0.058, 0.09), (0.0, 0.09)],
            mat("ceramic", vary(rng, (0.75, 0.42, 0.28)), rough=0.7), seg=20)
    g = mat("leaf", vary(rng, (0.3, 0.55, 0.3)))
    m.lathe([(0.0, 0.08), (0.03, 0.08), (0.032, 0.2), (0.02, 0.25), (0.0, 0.26)], g, seg=10)
    m.tube([(0.02, 0, 0.14), (0.05, 0, 0.145), (0.055, 0, 0.2)], 0.012, g, seg=8)
    m.tube([(-0.02, 0, 0.17), (-0.045, 0, 0.175), (-0.048, 0, 0.21)], 0.01, g, seg=8)
    m.sphere(0.01, mat("leaf", (0.95, 0.4, 0.6)), loc=(0, 0, 0.258))


@kind("tomato", (0.07, 0.07, 0.058), "round")
def tomato(m, rng):
    m.lathe([(0.0, 0.0), (0.02, 0.002), (0.034, 0.015), (0.035, 0.03), (0.028, 0.047), (0.01, 0.052), (0.0, 0.05)],
            mat("food", vary(rng, (0.88, 0.15, 0.08)), rough=0.2), seg=20)
    for i in range(5):
        a = 2 * PI * i / 5
        m.sphere(0.006, mat("leaf", (0.25, 0.5, 0.15)), loc=(0.008 * math.cos(a), 0.008 * math.sin(a), 0.052),
                 scale=(2, 0.5, 0.3), rot=(0, 0, a), seg=8, rings=4)
    m.cyl(0.002, 0.006, mat("leaf", (0.25, 0.45, 0.15)), loc=(0, 0, 0.052), seg=6, bevel=0)


@kind("strawberry", (0.035, 0.035, 0.045), "round")
def strawberry(m, rng):
    m.lathe([(0.0, 0.0), (0.008, 0.006), (0.016, 0.022), (0.017, 0.032), (0.01, 0.037), (0.0, 0.037)],
            mat("food", vary(rng, (0.9, 0.12, 0.12)), rough=0.25), seg=16)
    for i in range(5):
        a = 2 * PI * i / 5
        m.sphere(0.005, mat("leaf", (0.25, 0.55, 0.15)), loc=(0.008 * math.cos(a), 0.008 * math.sin(a), 0.037),
                 scale=(2, 0.6, 0.3), rot=(0, 0.3, a), seg=8, rings=4)
    m.cyl(0.0015, 0.008, mat("leaf", (0.25, 0.45, 0.15)), loc=(0, 0, 0.037), seg=6, bevel=0)


@kind("sunflower", (0.536, 0.05, 0.192), "long", lies=True)
def sunflower(m, rng):
    g = mat("leaf", (0.3, 0.5, 0.2))
    m.cyl(0.006, 0.42, g, seg=8)
    m.sphere(0.04, g, loc=(0.035, 0, 0.2), scale=(1.2, 0.5, 0.1), rot=(0, -0.5, 0), seg=10, rings=6)
    y = mat("leaf", vary(rng, (0.98, 0.78, 0.1)))
    for i in range(16):
        a = 2 * PI * i / 16
        m.sphere(0.02, y, loc=(0.06 * math.cos(a), -0.01, 0.44 + 0.06 * math.sin(a)),
                 scale=(2.0, 0.15, 0.8), rot=(0, -a, 0), seg=10, rings=5)
    m.cyl(0.045, 0.02, mat("food", (0.3, 0.18, 0.08)), loc=(0, -0.01, 0.44), rot=(PI / 2, 0, 0), seg=20)
    m.lay_down()


@kind("spray_bottle", (0.097, 0.074, 0.225), "tall")
def spray_bottle(m, rng):
    c = mat("plastic", _pick(rng, [(0.3, 0.6, 0.85), (0.9, 0.9, 0.9), (0.4, 0.75, 0.4)]))
    m.lathe([(0.0, 0.0), (0.035, 0.0), (0.037, 0.14), (0.02, 0.17), (0.0, 0.17)], c, seg=20)
    w = mat("plastic", (0.95, 0.95, 0.95))
    m.box((0.04, 0.025, 0.05), w, loc=(0.005, 0, 0.17), bevel=0.006)
    m.box((0.05, 0.02, 0.02), w, loc=(0.035, 0, 0.205), bevel=0.005)
    m.box((0.012, 0.015, 0.045), w, loc=(0.03, 0, 0.155), rot=(0, 0.3, 0), bevel=0.004)


@kind("chili_pepper", (0.12, 0.025, 0.025), "long", lies=True)
def chili_pepper(m, rng):
    c = mat("food", vary(rng, (0.85, 0.1, 0.05)), rough=0.15)
    pts = [(-0.05 + 0.1 * t, 0.0, 0.012 + 0.01 * math.sin(PI * t)) for t in [i / 8 for i in range(9)]]
    m.tube(pts, 0.011, c, seg=10, r_end=0.002)
    m.tube([(-0.05, 0, 0.012), (-0.06, 0, 0.016), (-0.065, 0, 0.022)], 0.003, mat("leaf", (0.3, 0.5, 0.2)), seg=6)


@kind("tulip", (0.35, 0.042, 0.062), "long", lies=True)
def tulip(m, rng):
    g = mat("leaf", (0.35, 0.55, 0.25))
    m.cyl(0.004, 0.3, g, seg=8)
    m.sphere(0.03, g, loc=(0.015, 0, 0.1), scale=(0.5, 0.3, 3.0), rot=(0, 0.2, 0), seg=10, rings=8)
    m.lathe([(0.0, 0.28), (0.018, 0.29), (0.024, 0.31), (0.022, 0.34), (0.016, 0.35), (0.0, 0.335)],
            mat("leaf", _pick(rng, [(0.9, 0.15, 0.2), (0.95, 0.8, 0.15), (0.85, 0.4, 0.7)])), seg=6)
    m.lay_down()


@kind("work_glove", (0.25, 0.12, 0.03), "flat", lies=True)
def work_glove(m, rng):
    c = mat("leather", _pick(rng, [(0.75, 0.6, 0.35), (0.35, 0.5, 0.3), (0.85, 0.75, 0.5)]))
    m.sphere(0.05, c, loc=(0, 0, 0.012), scale=(1.2, 1.0, 0.25))
    for i in range(4):
        y = -0.03 + i * 0.02
        m.tube([(0.05, y, 0.012), (0.1 - abs(i - 1.5) * 0.01, y * 1.1, 0.012)], 0.009, c, seg=8)
    m.tube([(0.02, -0.045, 0.012), (0.05, -0.075, 0.012)], 0.01, c, seg=8)
    m.box((0.07, 0.11, 0.024), mat("fabric", (0.5, 0.4, 0.3)), loc=(-0.085, 0, 0.0), bevel=0.008)


@kind("shovel", (1.001, 0.036, 0.2), "long", lies=True)
def shovel(m, rng):
    steel = mat("metal", (0.5, 0.5, 0.52), rough=0.45)
    m.slab([(-0.09, 0.0), (0.09, 0.0), (0.1, 0.25), (0.0, 0.28), (-0.1, 0.25)], 0.004, steel,
           loc=(0, 0.002, 0.0), rot=(PI / 2, 0, 0), bevel=0.001)
    m.verts[:] = [(x, y - 0.8 * x * x, z) for x, y, z in m.verts]
    w = mat("wood", vary(rng, (0.7, 0.5, 0.3)))
    m.cyl(0.018, 0.65, w, loc=(0, 0, 0.26), seg=12)
    m.tube([(-0.06, 0, 0.95), (-0.05, 0, 0.99), (0.05, 0, 0.99), (0.06, 0, 0.95), (0.0, 0, 0.9)], 0.012, w)
    m.lay_down()


@kind("bucket", (0.3, 0.3, 0.3), "round")
def bucket(m, rng):
    c = mat("metal", _pick(rng, [(0.7, 0.7, 0.72), (0.3, 0.5, 0.75), (0.8, 0.25, 0.2)]), rough=0.4)
    m.lathe(hollow([(0.11, 0.0), (0.14, 0.26)], 0.003), c, seg=28)
    m.torus(0.14, 0.005, c, loc=(0, 0, 0.26), seg=28, tseg=6)
    m.tube([(-0.14, 0, 0.24)] + [(-0.14 * math.cos(t), 0, 0.24 + 0.1 * math.sin(t)) for t in [i * PI / 8 for i in range(1, 8)]] +
           [(0.14, 0, 0.24)], 0.003, mat("metal", (0.4, 0.4, 0.4)), seg=6)


@kind("birdhouse", (0.22, 0.2, 0.3), "box")
def birdhouse(m, rng):
    w = mat("painted", _pick(rng, [(0.85, 0.35, 0.25), (0.3, 0.55, 0.7), (0.9, 0.85, 0.6)]))
    m.box((0.16, 0.16, 0.18), w, bevel=0.006)
    roof = mat("wood", (0.4, 0.25, 0.15))
    for s in (-1, 1):
        m.box((0.13, 0.21, 0.015), roof, loc=(s * 0.05, 0, 0.2), rot=(0, s * 0.75, 0), bevel=0.004)
    m.slab([(-0.08, 0.0), (0.08, 0.0), (0.0, 0.08)], 0.16, w, loc=(0, 0.08, 0.18), rot=(PI / 2, 0, 0), bevel=0.004)
    m.cyl(0.025, 0.01, mat("painted", (0.05, 0.05, 0.05)), loc=(0, -0.08, 0.1), rot=(PI / 2, 0, 0), seg=16, bevel=0)
    m.cyl(0.004, 0.04, roof, loc=(0, -0.08, 0.06), rot=(PI / 2, 0, 0), seg=8)


@kind("gnome", (0.16, 0.14, 0.33), "tall")
def gnome(m, rng):
    blue = mat("ceramic", _pick(rng, [(0.2, 0.35, 0.7), (0.3, 0.55, 0.3)]))
    m.lathe([(0.0, 0.0), (0.07, 0.0), (0.065, 0.1), (0.05, 0.15), (0.0, 0.16)], blue, seg=20)
    m.sphere(0.045, mat("ceramic", (0.95, 0.8, 0.7)), loc=(0, 0, 0.18))
    m.lathe([(0.0, 0.12), (0.045, 0.13), (0.04, 0.16), (0.0, 0.175)], mat("ceramic", (0.95, 0.95, 0.93)), loc=(0, -0.02, 0.0), seg=16)
    m.lathe([(0.0, 0.2), (0.05, 0.2), (0.03, 0.26), (0.0, 0.33)], mat("ceramic", (0.85, 0.12, 0.1)), seg=20)
    m.sphere(0.012, mat("ceramic", (0.9, 0.6, 0.55)), loc=(0, -0.045, 0.18))
    for s in (-1, 1):
        m.sphere(0.02, mat("ceramic", (0.3, 0.2, 0.1)), loc=(s * 0.03, -0.04, 0.012), scale=(1, 1.4, 0.6))


@kind("boot", (0.28, 0.11, 0.31), "irregular")
def boot(m, rng):
    c = mat("rubber", _pick(rng, [(0.15, 0.3, 0.15), (0.85, 0.75, 0.1), (0.7, 0.1, 0.1), (0.1, 0.1, 0.12)]))
    # a tapered shaft with a rolled rim, a rounded toe, a dark sole and heel
    m.lathe([(0.0, 0.02), (0.05, 0.02), (0.047, 0.15), (0.052, 0.28), (0.058, 0.3), (0.05, 0.305), (0.0, 0.29)],
            c, seg=20, loc=(-0.06, 0, 0), scale=(1.1, 0.92, 1))
    m.sphere(0.05, c, loc=(0.045, 0, 0.05), scale=(1.9, 1.0, 0.85))
    m.verts[:] = [(x, y, max(z, 0.015)) for x, y, z in m.verts]
    sole = mat("rubber", (0.08, 0.08, 0.08))
    m.sphere(0.05, sole, loc=(0.03, 0, 0.012), scale=(2.8, 1.08, 0.25))
    m.box((0.06, 0.1, 0.03), sole, loc=(-0.07, 0, 0.0), bevel=0.008)
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]


@kind("pumpkin", (0.26, 0.26, 0.2), "round")
def pumpkin(m, rng):
    c = mat("food", vary(rng, (0.95, 0.5, 0.1)), rough=0.4)
    for i in range(8):
        a = 2 * PI * i / 8
        m.sphere(0.07, c, loc=(0.055 * math.cos(a), 0.055 * math.sin(a), 0.085), scale=(1.0, 0.75, 1.15),
                 rot=(0, 0, a), seg=16, rings=10)
    m.tube([(0, 0, 0.16), (0.005, 0, 0.19), (0.02, 0, 0.2)], 0.01, mat("bark", (0.4, 0.35, 0.15)), seg=8)


@kind("frisbee", (0.24, 0.24, 0.03), "flat", lies=True)
def frisbee(m, rng):
    m.lathe([(0.0, 0.03), (0.1, 0.028), (0.12, 0.02), (0.118, 0.0), (0.112, 0.0), (0.11, 0.02), (0.0, 0.024)],
            mat("plastic", _pick(rng, [(0.95, 0.5, 0.1), (0.2, 0.5, 0.9), (0.95, 0.2, 0.3)])), seg=36)


# -- camp ------------------------------------------------------------------------------


@kind("axe", (0.448, 0.122, 0.03), "long", lies=True)
def axe(m, rng):
    m.box((0.42, 0.03, 0.028), mat("wood", vary(rng, (0.7, 0.52, 0.3))), loc=(-0.02, 0, 0.0), bevel=0.01)
    m.slab([(-0.025, -0.02), (0.025, -0.02), (0.04, -0.1), (0.06, -0.13), (-0.06, -0.13), (-0.035, -0.08)], 0.022,
           mat("metal", (0.45, 0.45, 0.48), rough=0.35), loc=(0.16, 0.03, 0.003), bevel=0.004)
    m.box((0.05, 0.045, 0.03), mat("metal", (0.3, 0.3, 0.32)), loc=(0.16, 0.0, 0.0), bevel=0.005)


@kind("lantern", (0.16, 0.16, 0.3), "tall")
def lantern(m, rng):
    c = mat("metal", _pick(rng, [(0.2, 0.2, 0.22), (0.7, 0.15, 0.1), (0.3, 0.45, 0.35)]), rough=0.4)
    m.cyl(0.07, 0.04, c, seg=20, bevel=0.006)
    m.lathe([(0.0, 0.04), (0.05, 0.04), (0.055, 0.1), (0.05, 0.19), (0.0, 0.19)], mat("glass", (0.95, 0.92, 0.85)), seg=20)
    for a in range(4):
        x, y = 0.058 * math.cos(a * PI / 2 + PI / 4), 0.058 * math.sin(a * PI / 2 + PI / 4)
        m.cyl(0.004, 0.16, c, loc=(x, y, 0.035), seg=6)
    m.cyl(0.068, 0.05, c, loc=(0, 0, 0.19), r2=0.03, seg=20, bevel=0.004)
    m.tube([(-0.055, 0, 0.22)] + [(-0.055 * math.cos(t), 0, 0.22 + 0.07 * math.sin(t)) for t in [i * PI / 6 for i in range(1, 6)]]
           + [(0.055, 0, 0.22)], 0.003, c, seg=6)
    m.lathe([(0.0, 0.06), (0.012, 0.08), (0.0, 0.12)], mat("glow", (1.0, 0.8, 0.4)), seg=8)


@kind("kettle", (0.22, 0.18, 0.24), "round")
def kettle(m, rng):
    c = mat("metal", _pick(rng, [(0.75, 0.75, 0.77), (0.2, 0.4, 0.6), (0.8, 0.2, 0.15)]), rough=0.3)
    m.lathe([(0.0, 0.0), (0.085, 0.0), (0.09, 0.02), (0.085, 0.1), (0.05, 0.15), (0.0, 0.155)], c, seg=28)
    m.tube([(0.07, 0, 0.05), (0.11, 0, 0.1), (0.125, 0, 0.13)], 0.012, c, r_end=0.007)
    m.tube([(-0.05, 0, 0.15), (-0.045, 0, 0.23), (0.045, 0, 0.23), (0.05, 0, 0.15)], 0.008, mat("plastic", (0.1, 0.1, 0.1)))


@kind("compass", (0.07, 0.07, 0.02), "round", lies=True)
def compass(m, rng):
    brass = mat("brass", (0.8, 0.62, 0.3))
    m.cyl(0.035, 0.015, brass, seg=28, bevel=0.004)
    m.cyl(0.03, 0.002, mat("paper", (0.95, 0.93, 0.88)), loc=(0, 0, 0.014), seg=28, bevel=0)
    m.slab([(0.0, 0.024), (0.005, 0.0), (-0.005, 0.0)], 0.002, mat("painted", (0.85, 0.1, 0.1)), loc=(0, 0, 0.016), bevel=0)
    m.slab([(0.0, -0.024), (0.005, 0.0), (-0.005, 0.0)], 0.002, mat("painted", (0.1, 0.1, 0.1)), loc=(0, 0, 0.016), bevel=0)
    m.cyl(0.029, 0.002, mat("glass", (0.9, 0.95, 0.97)), loc=(0, 0, 0.018), seg=28, bevel=0)
    m.torus(0.006, 0.002, brass, loc=(0, 0.04, 0.008), rot=(0, PI / 2, PI / 2), seg=12, tseg=5)


@kind("backpack", (0.32, 0.2, 0.45), "irregular")
def backpack(m, rng):
    c = mat("fabric", _pick(rng, [(0.7, 0.2, 0.15), (0.25, 0.4, 0.25), (0.2, 0.3, 0.55), (0.85, 0.55, 0.15)]))
    m.box((0.3, 0.18, 0.42), c, bevel=0.06)
    m.box((0.22, 0.06, 0.18), mat("fabric", vary(rng, (0.3, 0.3, 0.3), 0.2)), loc=(0, -0.1, 0.05), bevel=0.025)
    m.box((0.3, 0.19, 0.08), c, loc=(0, 0.0, 0.37), bevel=0.035)
    for s in (-1, 1):
        m.box((0.035, 0.01, 0.12), mat("leather", (0.3, 0.2, 0.12)), loc=(s * 0.08, -0.1, 0.3), bevel=0.003)
    m.tube([(-0.04, 0.02, 0.45), (0.0, 0.02, 0.47), (0.04, 0.02, 0.45)], 0.008, c)


@kind("binoculars", (0.111, 0.14, 0.048), "irregular", lies=True)
def binoculars(m, rng):
    c = mat("rubber", _pick(rng, [(0.12, 0.12, 0.12), (0.25, 0.3, 0.2)]))
    for s in (-1, 1):
        m.cyl(0.024, 0.1, c, loc=(s * 0.032, -0.05, 0.025), rot=(-PI / 2, 0, 0), seg=18, bevel=0.004)
        m.cyl(0.02, 0.02, mat("glass", (0.3, 0.4, 0.5)), loc=(s * 0.032, 0.05, 0.025), rot=(-PI / 2, 0, 0), seg=18, bevel=0)
        m.cyl(0.014, 0.02, c, loc=(s * 0.032, -0.07, 0.025), rot=(-PI / 2, 0, 0), seg=14)
    m.box((0.04, 0.06, 0.015), mat("metal", (0.3, 0.3, 0.3)), loc=(0, -0.02, 0.02), bevel=0.005)


@kind("pine_cone", (0.076, 0.077, 0.09), "irregular")
def pine_cone(m, rng):
    b = mat("bark", vary(rng, (0.5, 0.33, 0.18)))
    m.lathe([(0.0, 0.0), (0.015, 0.005), (0.025, 0.03), (0.02, 0.07), (0.0, 0.09)], b, seg=10)
    for i in range(30):
        t = i / 30
        z = 0.01 + t * 0.07
        r = 0.025 * math.sin(PI * (0.2 + 0.8 * t)) + 0.004
        a = i * 2.4
        m.sphere(0.009, b, loc=(r * math.cos(a), r * math.sin(a), z), scale=(1.4, 1.0, 0.45), rot=(0, -0.5, a), seg=8, rings=4)


@kind("acorn", (0.025, 0.025, 0.035), "round")
def acorn(m, rng):
    m.lathe([(0.0, 0.0), (0.008, 0.003), (0.012, 0.012), (0.012, 0.022), (0.0, 0.022)],
            mat("wood", vary(rng, (0.7, 0.5, 0.25)), rough=0.3), seg=14)
    m.lathe([(0.0, 0.018), (0.0125, 0.018), (0.0125, 0.025), (0.008, 0.029), (0.0, 0.03)],
            mat("bark", (0.45, 0.32, 0.18)), seg=14)
    m.cyl(0.0015, 0.006, mat("bark", (0.4, 0.3, 0.15)), loc=(0, 0, 0.029), seg=6, bevel=0)


@kind("mushroom", (0.08, 0.08, 0.08), "round")
def mushroom(m, rng):
    m.lathe([(0.0, 0.0), (0.014, 0.0), (0.012, 0.04), (0.0, 0.045)], mat("food", (0.95, 0.92, 0.85)), seg=14)
    cap = mat("food", _pick(rng, [(0.85, 0.12, 0.1), (0.6, 0.4, 0.25)]), rough=0.35)
    m.lathe([(0.0, 0.04), (0.035, 0.038), (0.04, 0.045), (0.03, 0.068), (0.0, 0.078)], cap, seg=20)
    if rng.random() < 0.7:
        for i in range(7):
            a = i * 2.1
            r = 0.012 + (i % 3) * 0.008
            m.sphere(0.004, mat("food", (0.97, 0.97, 0.95)), loc=(r * math.cos(a), r * math.sin(a), 0.074 - r * 0.4),
                     scale=(1, 1, 0.4), seg=8, rings=4)


@kind("flashlight", (0.2, 0.045, 0.045), "long", lies=True)
def flashlight(m, rng):
    c = mat("metal", _pick(rng, [(0.15, 0.15, 0.17), (0.8, 0.15, 0.1), (0.95, 0.75, 0.1)]), rough=0.35)
    m.lathe([(0.0, 0.0), (0.016, 0.0), (0.016, 0.13), (0.022, 0.16), (0.022, 0.19), (0.0, 0.19)], c,
            loc=(-0.095, 0, 0.022), rot=(0, PI / 2, 0), seg=18)
    m.cyl(0.019, 0.004, mat("glass", (0.95, 0.95, 0.85)), loc=(0.095, 0, 0.022), rot=(0, PI / 2, 0), seg=18, bevel=0)
    m.box((0.02, 0.008, 0.006), mat("rubber", (0.1, 0.1, 0.1)), loc=(0.0, 0, 0.036), bevel=0.002)


@kind("canteen", (0.16, 0.07, 0.21), "round")
def canteen(m, rng):
    c = mat("metal", _pick(rng, [(0.35, 0.4, 0.25), (0.6, 0.6, 0.62)]), rough=0.5)
    m.cyl(0.08, 0.06, c, loc=(0, 0.03, 0.08), rot=(PI / 2, 0, 0), seg=28, bevel=0.02)
    m.cyl(0.082, 0.03, mat("fabric", (0.55, 0.5, 0.35)), loc=(0, 0.015, 0.08), rot=(PI / 2, 0, 0), seg=28, bevel=0.005)
    m.cyl(0.014, 0.04, mat("metal", (0.3, 0.3, 0.3)), loc=(0, 0, 0.155), seg=12)


@kind("map", (0.3, 0.22, 0.01), "flat", lies=True)
def map_(m, rng):
    p = mat("paper", vary(rng, (0.9, 0.85, 0.7)))
    for i in range(3):
        m.box((0.1, 0.22, 0.003), p, loc=(-0.1 + i * 0.1, 0, 0.003 * (i % 2)), rot=(0, 0.04 * (1 - i), 0), bevel=0)
    m.blob(0.05, mat("paper", (0.55, 0.7, 0.45)), rng, loc=(-0.03, 0.02, 0.004), scale=(1.5, 1.2, 0.03))
    m.blob(0.03, mat("paper", (0.45, 0.65, 0.85)), rng, loc=(0.08, -0.05, 0.004), scale=(1.5, 1.2, 0.03))
    m.tube([(-0.12, -0.08, 0.006), (-0.05, -0.02, 0.006), (0.02, 0.05, 0.006), (0.1, 0.07, 0.006)], 0.002,
           mat("paper", (0.8, 0.15, 0.1)), seg=4)


@kind("pocket_knife", (0.145, 0.025, 0.016), "long", lies=True)
def pocket_knife(m, rng):
    m.box((0.09, 0.025, 0.014), mat("plastic", (0.8, 0.1, 0.08)), bevel=0.006)
    m.sphere(0.004, mat("metal", (0.9, 0.9, 0.9)), loc=(0.0, -0.004, 0.014), scale=(1, 1, 0.3))
    m.box((0.006, 0.007, 0.002), mat("metal", (0.9, 0.9, 0.9)), loc=(0.0, -0.004, 0.0145), bevel=0)
    m.slab([(0.04, -0.005), (0.085, -0.004), (0.1, 0.004), (0.04, 0.006)], 0.002, mat("metal", (0.8, 0.8, 0.82)),
           loc=(0, 0, 0.006), bevel=0.0003)


# -- beach -----------------------------------------------------------------------------


@kind("seashell", (0.107, 0.089, 0.017), "round", lies=True)
def seashell(m, rng):
    c = mat("ceramic", _pick(rng, [(0.95, 0.85, 0.75), (0.95, 0.7, 0.6), (0.9, 0.9, 0.85)]), rough=0.4)
    for i in range(9):
        a = -1.1 + i * 0.275
        m.sphere(0.04, c, loc=(0.02 * math.sin(a), 0.02 * math.cos(a) - 0.012, 0.003),
                 scale=(0.22, 1.0, 0.35), rot=(0, 0, -a), seg=10, rings=8)
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]
    m.box((0.025, 0.012, 0.01), c, loc=(0, -0.035, 0.0), bevel=0.003)


@kind("starfish", (0.12, 0.12, 0.02), "flat", lies=True)
def starfish(m, rng):
    c = mat("food", _pick(rng, [(0.95, 0.5, 0.2), (0.85, 0.25, 0.2), (0.95, 0.7, 0.3)]), rough=0.8)
    for i in range(5):
        a = 2 * PI * i / 5 + PI / 2
        m.tube([(0, 0, 0.008), (0.028 * math.cos(a), 0.028 * math.sin(a), 0.007), (0.058 * math.cos(a), 0.058 * math.sin(a), 0.004)],
               0.011, c, seg=8, r_end=0.003)
    m.sphere(0.017, c, loc=(0, 0, 0.007), scale=(1, 1, 0.55))
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]


@kind("crab", (0.13, 0.1, 0.04), "irregular")
def crab(m, rng):
    c = mat("food", vary(rng, (0.85, 0.3, 0.15)), rough=0.4)
    m.sphere(0.035, c, loc=(0, 0, 0.02), scale=(1.3, 1.0, 0.45))
    for s in (-1, 1):
        for i in range(3):
            y = -0.012 + i * 0.013
            m.tube([(s * 0.035, y, 0.018), (s * 0.055, y * 1.5, 0.02), (s * 0.065, y * 1.8, 0.0)], 0.003, c, seg=5)
        m.tube([(s * 0.025, -0.025, 0.02), (s * 0.035, -0.045, 0.02)], 0.005, c, seg=6)
        m.sphere(0.012, c, loc=(s * 0.038, -0.055, 0.02), scale=(1.0, 1.4, 0.7))
        m.tube([(s * 0.01, -0.025, 0.03), (s * 0.012, -0.03, 0.04)], 0.0018, c, seg=5)
        m.sphere(0.004, mat("plastic", (0.05, 0.05, 0.05)), loc=(s * 0.012, -0.03, 0.041))


@kind("sunglasses", (0.136, 0.125, 0.049), "irregular", lies=True)
def sunglasses(m, rng):
    fr = mat("plastic", _pick(rng, [(0.1, 0.1, 0.1), (0.9, 0.2, 0.3), (0.95, 0.95, 0.95)]))
    for s in (-1, 1):
        # dark tinted lenses: an opaque glossy plastic reads as sunglasses, clear glass does not
        m.sphere(0.026, mat("plastic", (0.06, 0.06, 0.09), rough=0.05), loc=(s * 0.033, -0.06, 0.024),
                 scale=(1.15, 0.12, 0.85), seg=18, rings=8)
        m.torus(0.026, 0.003, fr, loc=(s * 0.033, -0.06, 0.024), rot=(PI / 2, 0, 0), scale=(1.15, 0.85, 1), seg=22, tseg=5)
        m.tube([(s * 0.062, -0.06, 0.03), (s * 0.066, 0.0, 0.03), (s * 0.064, 0.06, 0.01)], 0.002, fr, seg=5)
    m.tube([(-0.008, -0.06, 0.032), (0.0, -0.062, 0.035), (0.008, -0.06, 0.032)], 0.0025, fr, seg=5)


@kind("beach_ball", (0.3, 0.3, 0.3), "round")
def beach_ball(m, rng):
    cols = [(0.95, 0.15, 0.15), (0.97, 0.97, 0.95), (0.2, 0.45, 0.9), (0.97, 0.97, 0.95), (0.98, 0.8, 0.1),
            (0.97, 0.97, 0.95)]
    for i, c in enumerate(cols):
        m.sphere(0.15, mat("plastic", c, rough=0.2), loc=(0, 0, 0.15), scale=(0.5, 1.0, 1.0),
                 rot=(0, 0, i * PI / 6 + PI / 12), seg=16, rings=14)
    m.sphere(0.149, mat("plastic", (0.97, 0.97, 0.95)), loc=(0, 0, 0.15), seg=24, rings=14)


@kind("flip_flop", (0.25, 0.093, 0.028), "flat", lies=True)
def flip_flop(m, rng):
    c = mat("rubber", _pick(rng, [(0.2, 0.5, 0.9), (0.95, 0.4, 0.6), (0.3, 0.8, 0.5)]))
    m.sphere(0.05, c, loc=(0.0, 0, 0.0), scale=(2.5, 1.0, 0.12))
    m.verts[:] = [(x, y * (1.0 - 0.2 * math.exp(-((x - 0.02) / 0.04) ** 2)), max(z, 0.0)) for x, y, z in m.verts]
    s = mat("rubber", (0.1, 0.1, 0.1))
    m.tube([(0.07, 0, 0.006), (0.04, -0.02, 0.025), (-0.01, -0.04, 0.006)], 0.004, s, seg=6)
    m.tube([(0.07, 0, 0.006), (0.04, 0.02, 0.025), (-0.01, 0.04, 0.006)], 0.004, s, seg=6)


@kind("ice_cream", (0.06, 0.06, 0.15), "tall")
def ice_cream(m, rng):
    m.lathe([(0.0, 0.0), (0.026, 0.09), (0.028, 0.095), (0.0, 0.095)], mat("bread", (0.85, 0.65, 0.35)), seg=16)
    m.sphere(0.028, mat("food", _pick(rng, [(0.95, 0.75, 0.8), (0.95, 0.92, 0.8), (0.55, 0.35, 0.2), (0.7, 0.9, 0.7)]), rough=0.6),
             loc=(0, 0, 0.115), seg=18, rings=10)
    m.sphere(0.006, mat("food", (0.85, 0.1, 0.1)), loc=(0.0, 0, 0.145))


@kind("coconut", (0.13, 0.13, 0.13), "round")
def coconut(m, rng):
    m.blob(0.065, mat("bark", vary(rng, (0.45, 0.3, 0.18))), rng, loc=(0, 0, 0.065), scale=(1, 1, 1.05), rough=0.06)
    for i in range(3):
        a = i * 2 * PI / 3
        m.sphere(0.007, mat("bark", (0.2, 0.12, 0.08)), loc=(0.015 * math.cos(a), 0.015 * math.sin(a), 0.132), scale=(1, 1, 0.4))


@kind("snorkel", (0.2, 0.1, 0.36), "irregular", lies=True)
def snorkel(m, rng):
    c = mat("plastic", _pick(rng, [(0.2, 0.5, 0.9), (0.95, 0.5, 0.1), (0.9, 0.9, 0.1)]))
    m.box((0.16, 0.09, 0.05), mat("rubber", (0.15, 0.15, 0.17)), loc=(0, 0, 0.0), bevel=0.02)
    for s in (-1, 1):
        m.box((0.065, 0.01, 0.04), mat("glass", (0.6, 0.75, 0.85)), loc=(s * 0.037, -0.045, 0.005), bevel=0.01)
    m.tube([(0.085, 0.0, 0.02), (0.1, 0.0, 0.06), (0.1, 0.0, 0.34)], 0.011, c, seg=12)


@kind("sun_cream", (0.06, 0.04, 0.18), "tall")
def sun_cream(m, rng):
    c = mat("plastic", _pick(rng, [(0.95, 0.6, 0.1), (0.95, 0.9, 0.85), (0.3, 0.6, 0.9)]))
    m.lathe([(0.0, 0.0), (0.015, 0.0), (0.028, 0.02), (0.028, 0.14), (0.0, 0.145)], c, scale=(1, 0.65, 1), seg=20)
    m.cyl(0.016, 0.03, mat("plastic", (0.95, 0.95, 0.95)), loc=(0, 0, 0.14), seg=14)
    m.cyl(0.012, 0.002, mat("paper", (0.95, 0.85, 0.2)), loc=(0, -0.019, 0.08), rot=(PI / 2, 0, 0), seg=14, bevel=0)


@kind("kite", (0.4, 0.8, 0.004), "flat", lies=True)
def kite(m, rng):
    c1 = mat("fabric", _pick(rng, [(0.9, 0.15, 0.15), (0.2, 0.45, 0.9)]))
    c2 = mat("fabric", (0.97, 0.85, 0.1))
    m.slab([(0.0, 0.0), (0.2, 0.22), (0.0, 0.55)], 0.004, c1, bevel=0)
    m.slab([(0.0, 0.0), (-0.2, 0.22), (0.0, 0.55)], 0.004, c2, bevel=0)
    for i in range(4):
        m.box((0.03, 0.015, 0.004), mat("fabric", (0.9, 0.2, 0.3)), loc=(0.01 * (i % 2), -0.05 - i * 0.06, 0), rot=(0, 0, 0.5 * (i % 2 - 0.5)), bevel=0)
    m.tube([(0, 0, 0.002), (0.0, -0.05, 0.002), (0.01, -0.25, 0.002)], 0.0015, mat("fabric", (0.9, 0.9, 0.9)), seg=4)
    m.verts[:] = [(x, y, z) for x, y, z in m.verts]


@kind("straw_hat", (0.38, 0.38, 0.12), "round")
def straw_hat(m, rng):
    straw = mat("fabric", vary(rng, (0.92, 0.8, 0.5)))
    m.lathe([(0.0, 0.0), (0.19, 0.0), (0.19, 0.008), (0.1, 0.02), (0.09, 0.1), (0.05, 0.12), (0.0, 0.12)], straw, seg=36)
    m.cyl(0.094, 0.025, mat("fabric", _pick(rng, [(0.8, 0.15, 0.15), (0.2, 0.3, 0.6)])), loc=(0, 0, 0.022), seg=32, bevel=0.002)


# -- harbour ---------------------------------------------------------------------------


@kind("anchor", (0.363, 0.422, 0.052), "irregular", lies=True)
def anchor(m, rng):
    iron = mat("rust" if rng.random() < 0.5 else "metal", vary(rng, (0.3, 0.3, 0.32)))
    m.cyl(0.015, 0.32, iron, loc=(0, 0, 0.04), seg=10)
    m.torus(0.03, 0.009, iron, loc=(0, 0, 0.39), rot=(PI / 2, 0, 0), seg=16, tseg=6)
    m.box((0.16, 0.025, 0.025), iron, loc=(0, 0, 0.3), bevel=0.006)
    pts = [(0.14 * math.sin(t), 0, 0.14 - 0.12 * math.cos(t)) for t in [-1.3 + i * 0.26 for i in range(11)]]
    m.tube(pts, 0.014, iron, seg=10)
    for s in (-1, 1):
        m.slab([(0.0, 0.0), (0.05, 0.02), (0.0, 0.06)], 0.02, iron, loc=(s * 0.14 * math.sin(1.3), 0.01, 0.14 - 0.12 * math.cos(1.3) - 0.02),
               rot=(PI / 2, 0, -0.4 * s if s > 0 else PI + 0.4), bevel=0.004)
    m.verts[:] = [(x, z - 0.2, y + 0.03) for x, y, z in m.verts]


@kind("lifebuoy", (0.5, 0.5, 0.1), "round", lies=True)
def lifebuoy(m, rng):
    for i in range(8):
        c = (0.95, 0.3, 0.1) if i % 2 == 0 else (0.97, 0.97, 0.95)
        m.torus(0.19, 0.05, mat("plastic", c), loc=(0, 0, 0.05), arc=PI / 4, rot=(0, 0, i * PI / 4), seg=6, tseg=14)
    for i in range(4):
        a = i * PI / 2 + PI / 8
        m.torus(0.25, 0.006, mat("fabric", (0.9, 0.9, 0.85)), loc=(0, 0, 0.05), arc=PI / 4, rot=(0, 0, a), seg=6, tseg=5)


@kind("fish", (0.28, 0.099, 0.058), "long", lies=True)
def fish(m, rng):
    c = mat("metal", vary(rng, (0.65, 0.7, 0.75)), rough=0.25)
    m.sphere(0.05, c, loc=(0.02, 0, 0.025), scale=(2.2, 0.5, 0.95))
    m.slab([(-0.09, 0.0), (-0.15, 0.05), (-0.14, 0.0), (-0.15, -0.05)], 0.006, c, loc=(0, 0.003, 0.025), rot=(PI / 2, 0, 0), bevel=0.001)
    m.slab([(-0.02, 0.04), (0.04, 0.045), (-0.04, 0.07)], 0.004, c, loc=(0, 0.002, 0.0), rot=(PI / 2, 0, 0), bevel=0.001)
    for s in (-1, 1):
        m.sphere(0.007, mat("plastic", (0.05, 0.05, 0.05)), loc=(0.1, s * 0.022, 0.035))
    m.verts[:] = [(x, z, y + 0.025) for x, y, z in m.verts]


@kind("buoy", (0.22, 0.22, 0.35), "round")
def buoy(m, rng):
    c = mat("plastic", _pick(rng, [(0.95, 0.35, 0.1), (0.9, 0.15, 0.15), (0.95, 0.8, 0.1)]))
    m.lathe([(0.0, 0.0), (0.06, 0.0), (0.11, 0.08), (0.11, 0.16), (0.06, 0.24), (0.0, 0.25)], c, seg=24)
    m.cyl(0.112, 0.03, mat("plastic", (0.97, 0.97, 0.95)), loc=(0, 0, 0.1), seg=24, bevel=0.003)
    m.torus(0.035, 0.009, mat("metal", (0.6, 0.6, 0.62)), loc=(0, 0, 0.29), rot=(PI / 2, 0, 0), seg=16, tseg=6)


@kind("oar", (1.405, 0.15, 0.04), "long", lies=True)
def oar(m, rng):
    w = mat("wood", vary(rng, (0.75, 0.58, 0.38)))
    m.cyl(0.02, 1.0, w, loc=(-0.7, 0, 0.025), rot=(0, PI / 2, 0), seg=12)
    m.sphere(0.15, w, loc=(0.48, 0, 0.02), scale=(1.5, 0.5, 0.1))
    m.cyl(0.018, 0.15, mat("leather", (0.3, 0.2, 0.1)), loc=(-0.4, 0, 0.025), rot=(0, PI / 2, 0), seg=12, bevel=0.003)
    m.box((0.2, 0.14, 0.018), mat("painted", _pick(rng, [(0.8, 0.2, 0.15), (0.2, 0.4, 0.7)])), loc=(0.58, 0, 0.012), bevel=0.005)


@kind("ship_wheel", (0.5, 0.5, 0.04), "round", lies=True)
def ship_wheel(m, rng):
    w = mat("wood", vary(rng, (0.55, 0.35, 0.18)), rough=0.35)
    m.torus(0.17, 0.015, w, loc=(0, 0, 0.02), seg=36, tseg=8)
    m.cyl(0.04, 0.04, mat("brass", (0.8, 0.65, 0.3)), seg=20)
    for i in range(8):
        a = 2 * PI * i / 8
        m.lathe([(0.0, 0.0), (0.01, 0.0), (0.012, 0.17), (0.017, 0.2), (0.015, 0.24), (0.0, 0.25)], w,
                loc=(0, 0, 0.02), rot=(PI / 2, 0, a - PI / 2), seg=8)


@kind("bell", (0.15, 0.15, 0.2), "round")
def bell(m, rng):
    brass = mat("brass", (0.85, 0.68, 0.3), rough=0.25)
    m.lathe([(0.0, 0.005), (0.07, 0.0), (0.072, 0.008), (0.055, 0.05), (0.045, 0.12), (0.03, 0.15), (0.0, 0.155)], brass, seg=28)
    m.torus(0.022, 0.007, brass, loc=(0, 0, 0.17), rot=(PI / 2, 0, 0), seg=16, tseg=6)
    m.sphere(0.015, brass, loc=(0.02, 0, 0.015))


# -- market ----------------------------------------------------------------------------


@kind("pear", (0.07, 0.07, 0.11), "round")
def pear(m, rng):
    m.lathe([(0.0, 0.004), (0.02, 0.0), (0.034, 0.02), (0.033, 0.045), (0.02, 0.07), (0.015, 0.088), (0.008, 0.098), (0.0, 0.098)],
            mat("food", vary(rng, (0.75, 0.8, 0.25)), rough=0.4), seg=20)
    m.tube([(0, 0, 0.095), (0.003, 0, 0.108), (0.008, 0, 0.112)], 0.002, mat("bark", (0.35, 0.22, 0.1)), seg=6)


@kind("lemon", (0.085, 0.058, 0.058), "round", lies=True)
def lemon(m, rng):
    m.lathe([(0.0, 0.0), (0.006, 0.004), (0.02, 0.015), (0.028, 0.04), (0.02, 0.065), (0.006, 0.076), (0.0, 0.08)],
            mat("food", vary(rng, (0.98, 0.88, 0.2)), rough=0.45), seg=20, loc=(-0.04, 0, 0.029), rot=(0, PI / 2, 0))


@kind("watermelon", (0.36, 0.25, 0.25), "round")
def watermelon(m, rng):
    m.sphere(0.125, mat("food", vary(rng, (0.2, 0.45, 0.15)), rough=0.3), loc=(0, 0, 0.12), scale=(1.4, 1.0, 0.98), seg=28, rings=14)
    for i in range(10):
        a = 2 * PI * i / 10
        m.sphere(0.125, mat("food", (0.12, 0.3, 0.1)), loc=(0, 0, 0.12), scale=(1.405, 0.1, 0.985),
                 rot=(a, 0, 0), seg=28, rings=14)


@kind("pineapple", (0.13, 0.13, 0.32), "tall")
def pineapple(m, rng):
    body = mat("food", vary(rng, (0.8, 0.6, 0.2)), rough=0.6)
    m.lathe([(0.0, 0.0), (0.045, 0.005), (0.06, 0.05), (0.06, 0.13), (0.045, 0.18), (0.0, 0.185)], body, seg=20)
    for i in range(36):
        a = i * 2.4
        z = 0.02 + (i / 36) * 0.15
        r = 0.06 * math.sin(PI * (0.15 + 0.7 * z / 0.19))
        m.sphere(0.012, body, loc=(r * math.cos(a), r * math.sin(a), z), scale=(0.5, 1, 1), rot=(0, 0, a), seg=8, rings=5)
    leaf = mat("leaf", (0.3, 0.5, 0.25))
    for i in range(9):
        a = 2 * PI * i / 9
        m.tube([(0, 0, 0.18), (0.02 * math.cos(a), 0.02 * math.sin(a), 0.24), (0.045 * math.cos(a), 0.045 * math.sin(a), 0.31 - (i % 3) * 0.02)],
               0.008, leaf, seg=5, r_end=0.002)


@kind("grapes", (0.12, 0.18, 0.04), "irregular", lies=True)
def grapes(m, rng):
    c = mat("food", _pick(rng, [(0.45, 0.2, 0.45), (0.65, 0.8, 0.35)]), rough=0.2)
    for row in range(6):
        n = max(1, 5 - row)
        for j in range(n):
            x = (j - (n - 1) / 2) * 0.022 + rng.uniform(-0.002, 0.002)
            y = 0.07 - row * 0.022
            m.sphere(0.012, c, loc=(x, y, 0.012), seg=12, rings=8)
            if 0 < j < n - 1:
                m.sphere(0.012, c, loc=(x + 0.011, y - 0.011, 0.028), seg=12, rings=8)
    m.tube([(0.0, 0.075, 0.015), (0.0, 0.095, 0.02), (0.01, 0.105, 0.02)], 0.002, mat("bark", (0.3, 0.25, 0.1)), seg=5)


@kind("corn", (0.24, 0.06, 0.06), "long", lies=True)
def corn(m, rng):
    m.lathe([(0.0, 0.0), (0.022, 0.01), (0.027, 0.08), (0.022, 0.17), (0.0, 0.18)],
            mat("food", vary(rng, (0.98, 0.82, 0.25)), rough=0.4), loc=(-0.09, 0, 0.028), rot=(0, PI / 2, 0), seg=16)
    leaf = mat("leaf", (0.55, 0.7, 0.35))
    for s in (-1, 1):
        m.sphere(0.03, leaf, loc=(-0.06, s * 0.015, 0.026), scale=(3.2, 0.6, 0.9), rot=(0, 0, s * 0.1), seg=12, rings=8)


@kind("cabbage", (0.18, 0.18, 0.15), "round")
def cabbage(m, rng):
    g = (0.55, 0.75, 0.4)
    m.sphere(0.07, mat("leaf", vary(rng, g)), loc=(0, 0, 0.07), scale=(1, 1, 0.95), seg=20, rings=12)
    for i in range(6):
        a = 2 * PI * i / 6
        m.sphere(0.06, mat("leaf", vary(rng, g)), loc=(0.035 * math.cos(a), 0.035 * math.sin(a), 0.06),
                 scale=(0.5, 1.2, 1.0), rot=(0, 0, a), seg=14, rings=8)


@kind("scales", (0.28, 0.28, 0.166), "irregular")
def scales(m, rng):
    c = mat("painted", _pick(rng, [(0.8, 0.15, 0.12), (0.25, 0.45, 0.35), (0.9, 0.88, 0.8)]))
    m.box((0.22, 0.18, 0.12), c, bevel=0.02)
    m.cyl(0.06, 0.01, mat("paper", (0.97, 0.96, 0.92)), loc=(0, -0.09, 0.06), rot=(PI / 2, 0, 0), seg=24, bevel=0)
    m.box((0.003, 0.004, 0.05), mat("painted", (0.85, 0.1, 0.1)), loc=(0, -0.097, 0.05), rot=(0, 0.5, 0), bevel=0)
    m.lathe(hollow([(0.07, 0.0), (0.14, 0.04)], 0.003), mat("metal", (0.8, 0.8, 0.82)), loc=(0, 0, 0.125), seg=28)


@kind("purse", (0.18, 0.06, 0.14), "irregular")
def purse(m, rng):
    c = mat("leather", _pick(rng, [(0.55, 0.15, 0.15), (0.45, 0.3, 0.15), (0.2, 0.2, 0.35)]))
    m.sphere(0.08, c, loc=(0, 0, 0.05), scale=(1.1, 0.35, 0.7))
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]
    m.cyl(0.006, 0.14, mat("gold", (0.85, 0.7, 0.3)), loc=(-0.07, 0, 0.1), rot=(0, PI / 2, 0), seg=8)
    for s in (-1, 1):
        m.sphere(0.008, mat("gold", (0.85, 0.7, 0.3)), loc=(s * 0.008, 0, 0.11))


@kind("bouquet", (0.335, 0.148, 0.145), "irregular", lies=True)
def bouquet(m, rng):
    g = mat("leaf", (0.3, 0.5, 0.2))
    for i in range(7):
        a = i * 0.9
        m.tube([(0.0, 0.0, 0.0), (0.02 * math.cos(a), 0.02 * math.sin(a), 0.2), (0.05 * math.cos(a), 0.05 * math.sin(a), 0.28)], 0.003, g, seg=5)
        m.sphere(0.025, mat("leaf", _pick(rng, [(0.9, 0.2, 0.3), (0.95, 0.85, 0.2), (0.95, 0.6, 0.7), (0.95, 0.95, 0.95)])),
                 loc=(0.05 * math.cos(a), 0.05 * math.sin(a), 0.29 + (i % 2) * 0.02), seg=12, rings=8)
    m.lathe([(0.0, 0.05), (0.02, 0.05), (0.07, 0.22), (0.0, 0.2)], mat("paper", _pick(rng, [(0.95, 0.9, 0.85), (0.7, 0.85, 0.9)])), seg=16)
    m.verts[:] = [(z - 0.17, y, x + 0.08) for x, y, z in m.verts]


# -- barn ------------------------------------------------------------------------------


@kind("horseshoe", (0.13, 0.13, 0.016), "round", lies=True)
def horseshoe(m, rng):
    iron = mat("rust", vary(rng, (0.45, 0.35, 0.3)))
    m.torus(0.05, 0.011, iron, loc=(0, 0, 0.008), arc=1.6 * PI, rot=(0, 0, -0.3 * PI), scale=(1.0, 1.15, 0.6), seg=24, tseg=8)
    for i in range(6):
        a = -0.2 * PI + i * 0.26 * PI
        m.box((0.004, 0.007, 0.005), mat("metal", (0.2, 0.2, 0.2)), loc=(0.05 * math.cos(a), 0.057 * math.sin(a), 0.013), bevel=0)


@kind("milk_can", (0.3, 0.3, 0.55), "tall")
def milk_can(m, rng):
    steel = mat("metal", vary(rng, (0.75, 0.75, 0.77)), rough=0.35)
    m.lathe([(0.0, 0.0), (0.14, 0.0), (0.145, 0.02), (0.145, 0.33), (0.07, 0.43), (0.07, 0.48), (0.085, 0.5), (0.0, 0.5)], steel, seg=28)
    m.cyl(0.08, 0.04, steel, loc=(0, 0, 0.5), seg=24, bevel=0.008)
    for s in (-1, 1):
        m.tube([(s * 0.09, 0, 0.42), (s * 0.14, 0, 0.42), (s * 0.14, 0, 0.36), (s * 0.12, 0, 0.36)], 0.008, steel, seg=8)


@kind("sickle", (0.4, 0.3, 0.03), "irregular", lies=True)
def sickle(m, rng):
    steel = mat("metal", (0.6, 0.6, 0.62), rough=0.35)
    m.torus(0.13, 0.012, steel, loc=(0.1, 0.0, 0.012), arc=1.3 * PI, rot=(0, 0, -0.3 * PI), scale=(1, 1, 0.25), seg=24, tseg=6)
    m.lathe([(0.0, 0.0), (0.014, 0.0), (0.016, 0.06), (0.013, 0.14), (0.0, 0.145)],
            mat("wood", vary(rng, (0.65, 0.45, 0.25))), loc=(0.0, -0.11, 0.015), rot=(0, -PI / 2, 0), seg=12)


@kind("pitchfork", (1.38, 0.032, 0.105), "long", lies=True)
def pitchfork(m, rng):
    steel = mat("metal", (0.5, 0.5, 0.52), rough=0.4)
    for x in (-0.045, -0.015, 0.015, 0.045):
        m.tube([(x, 0, 0.0), (x * 1.05, 0, 0.2), (x * 0.5, 0, 0.26)], 0.005, steel, seg=6, r_end=0.007)
    m.tube([(-0.05, 0, 0.26), (0.05, 0, 0.26)], 0.008, steel, seg=6)
    m.cyl(0.016, 1.12, mat("wood", vary(rng, (0.7, 0.5, 0.3))), loc=(0, 0, 0.26), seg=12)
    m.lay_down()


