"""Kitchen things: crockery, cutlery, cookware, fruit and vegetables."""

import math

from .catalog import kind
from .materials import mat, vary

PI = math.pi


def hollow(outer, wall):
    """Lathe profile of an open vessel: up the outside, over the rim, down the inside."""
    inner = [(max(r - wall, 0.0), z + (wall if i == 0 else 0)) for i, (r, z) in enumerate(outer)]
    inner[0] = (0.0, outer[0][1] + wall)
    rim = outer[-1]
    top = [(rim[0] - wall * 0.5, rim[1] + wall * 0.3)]
    return [(0.0, outer[0][1])] + outer + top + inner[::-1][:-1] + [inner[0]]


def arc_points(centre, rx, rz, n=9):
    """Half loop out to +X in the XZ plane: the path of a cup or jug handle."""
    cx, cy, cz = centre
    return [(cx + rx * math.sin(PI * i / (n - 1)), cy, cz + rz * math.cos(PI * i / (n - 1)))
            for i in range(n)]


def crockery(rng, base=(0.92, 0.9, 0.85)):
    return mat("ceramic", vary(rng, rng.choice([base, (0.55, 0.7, 0.8), (0.85, 0.55, 0.45),
                                               (0.6, 0.75, 0.55), (0.95, 0.85, 0.6)])))


@kind("teapot", (0.26, 0.17, 0.19), "round")
def teapot(m, rng):
    c = crockery(rng)
    m.lathe([(0.0, 0.0), (0.055, 0.0), (0.075, 0.02), (0.085, 0.06), (0.08, 0.1),
             (0.06, 0.13), (0.035, 0.14), (0.0, 0.14)], c)
    m.lathe([(0.0, 0.135), (0.042, 0.135), (0.038, 0.15), (0.012, 0.16), (0.014, 0.175),
             (0.0, 0.18)], c)
    m.tube([(0.07, 0, 0.04), (0.1, 0, 0.07), (0.125, 0, 0.11), (0.135, 0, 0.125)], 0.012, c,
           r_end=0.007)
    m.tube([(-0.07, 0, 0.12), (-0.11, 0, 0.12), (-0.125, 0, 0.08), (-0.105, 0, 0.04),
            (-0.075, 0, 0.035)], 0.008, c)


@kind("cup", (0.12, 0.085, 0.095), "round")
def cup(m, rng):
    c = crockery(rng)
    m.lathe(hollow([(0.03, 0.0), (0.04, 0.005), (0.042, 0.05), (0.044, 0.095)], 0.004), c)
    m.tube(arc_points((0.04, 0, 0.05), 0.022, 0.026), 0.0055, c)


@kind("frying_pan", (0.45, 0.27, 0.06), "flat", lies=True)
def frying_pan(m, rng):
    iron = mat("metal", (0.2, 0.2, 0.22), rough=0.5)
    m.lathe(hollow([(0.1, 0.0), (0.125, 0.01), (0.135, 0.045)], 0.005), iron)
    m.box((0.19, 0.03, 0.018), mat("wood", vary(rng, (0.35, 0.2, 0.1))), loc=(0.24, 0, 0.035),
          rot=(0, -0.12, 0))
    m.box((0.05, 0.022, 0.01), iron, loc=(0.14, 0, 0.034))


@kind("rolling_pin", (0.42, 0.06, 0.06), "long", lies=True)
def rolling_pin(m, rng):
    w = mat("wood", vary(rng, (0.82, 0.66, 0.45)))
    m.cyl(0.03, 0.26, w, loc=(-0.13, 0, 0.03), rot=(0, PI / 2, 0), bevel=0.006)
    for s in (-1, 1):
        m.lathe([(0.0, 0.0), (0.014, 0.0), (0.016, 0.05), (0.012, 0.075), (0.0, 0.078)], w,
                loc=(s * 0.13, 0, 0.03), rot=(0, s * PI / 2, 0), seg=16)


@kind("whisk", (0.28, 0.065, 0.065), "long", lies=True)
def whisk(m, rng):
    steel = mat("metal", (0.8, 0.8, 0.82), rough=0.25)
    m.cyl(0.013, 0.12, mat("plastic", vary(rng, (0.15, 0.15, 0.15))), loc=(-0.14, 0, 0.032),
          rot=(0, PI / 2, 0))
    for i in range(8):
        a = 2 * PI * i / 8
        pts = []
        for j in range(13):
            u = j / 12
            r = 0.03 * math.sin(PI * u ** 0.6)
            pts.append((-0.02 + 0.15 * u, r * math.cos(a), 0.032 + r * math.sin(a)))
        m.tube(pts, 0.0012, steel, seg=5, caps=False)


@kind("ladle", (0.32, 0.09, 0.07), "long", lies=True)
def ladle(m, rng):
    steel = mat("metal", (0.78, 0.78, 0.8), rough=0.22)
    m.lathe(hollow([(0.0, 0.0), (0.025, 0.004), (0.04, 0.02), (0.045, 0.04)], 0.002)[1:], steel,
            loc=(0.115, 0, 0.0))
    m.tube([(0.07, 0, 0.04), (0.0, 0, 0.045), (-0.12, 0, 0.06), (-0.19, 0, 0.07)], 0.005, steel)
    m.torus(0.01, 0.003, steel, loc=(-0.2, 0, 0.07), seg=12, tseg=6)


@kind("spoon", (0.17, 0.038, 0.02), "long", lies=True)
def spoon(m, rng):
    steel = mat("metal", (0.8, 0.8, 0.82), rough=0.2)
    m.sphere(0.02, steel, loc=(0.055, 0, 0.008), scale=(1.5, 0.95, 0.4))
    m.slab([(-0.115, -0.008), (0.02, -0.004), (0.02, 0.004), (-0.115, 0.008)], 0.003, steel,
           loc=(0, 0, 0.01), rot=(0, 0.1, 0))


@kind("wooden_spoon", (0.277, 0.05, 0.02), "long", askable=False, lies=True)
def wooden_spoon(m, rng):
    w = mat("wood", vary(rng, (0.75, 0.58, 0.38)))
    m.sphere(0.025, w, loc=(0.11, 0, 0.01), scale=(1.3, 1.0, 0.4))
    m.cyl(0.007, 0.22, w, loc=(0.085, 0, 0.012), rot=(0, -PI / 2, 0))


@kind("fork", (0.19, 0.026, 0.01), "long", lies=True)
def fork(m, rng):
    steel = mat("metal", (0.8, 0.8, 0.82), rough=0.2)
    m.slab([(-0.12, -0.007), (0.0, -0.004), (0.02, -0.012), (0.03, -0.013), (0.03, 0.013),
            (0.02, 0.012), (0.0, 0.004), (-0.12, 0.007)], 0.003, steel, loc=(0, 0, 0.006))
    for y in (-0.0105, -0.0035, 0.0035, 0.0105):
        m.box((0.04, 0.004, 0.003), steel, loc=(0.05, y, 0.008), rot=(0, 0.12, 0), bevel=0.001)


@kind("knife", (0.23, 0.032, 0.02), "long", lies=True)
def knife(m, rng):
    steel = mat("metal", (0.85, 0.85, 0.87), rough=0.15)
    m.slab([(0.0, -0.012), (0.1, -0.012), (0.13, -0.004), (0.14, 0.004), (0.0, 0.014)], 0.002,
           steel, loc=(0, 0, 0.008), bevel=0.0005)
    m.box((0.095, 0.022, 0.018), mat("wood", vary(rng, (0.25, 0.14, 0.08))), loc=(-0.05, 0, 0))
    for x in (-0.075, -0.045, -0.015):
        m.cyl(0.0025, 0.019, steel, loc=(x, 0, 0.0), seg=8, bevel=0)


@kind("cheese", (0.13, 0.1, 0.065), "irregular")
def cheese(m, rng):
    y = mat("food", vary(rng, (0.98, 0.8, 0.3)), rough=0.5)
    m.slab([(0.0, -0.05), (0.13, 0.0), (0.0, 0.05)], 0.065, y, bevel=0.004)
    for x, yy, z in ((0.03, -0.036, 0.03), (0.06, -0.023, 0.045), (0.02, 0.0, 0.066),
                     (0.05, 0.01, 0.066)):
        m.sphere(0.009, mat("food", (0.8, 0.62, 0.2)), loc=(x, yy, z), scale=(1, 1, 0.6), seg=10,
                 rings=6)


@kind("apple", (0.08, 0.08, 0.085), "round")
def apple(m, rng):
    col = rng.choice([(0.75, 0.1, 0.08), (0.55, 0.75, 0.2), (0.85, 0.3, 0.1)])
    m.lathe([(0.0, 0.006), (0.015, 0.0), (0.03, 0.008), (0.04, 0.03), (0.04, 0.05),
             (0.033, 0.068), (0.015, 0.072), (0.0, 0.064)], mat("food", vary(rng, col), rough=0.3))
    m.tube([(0, 0, 0.062), (0.002, 0, 0.078), (0.006, 0, 0.085)], 0.0018,
           mat("bark", (0.35, 0.22, 0.1)), seg=6)
    m.slab([(0, 0), (0.012, 0.006), (0.026, 0.0), (0.012, -0.006)], 0.001,
           mat("leaf", (0.3, 0.55, 0.15)), loc=(0.004, 0, 0.078), rot=(0, -0.4, 0.3), bevel=0)


@kind("egg", (0.045, 0.045, 0.058), "round")
def egg(m, rng):
    m.lathe([(0.0, 0.0), (0.013, 0.002), (0.021, 0.012), (0.0225, 0.025), (0.02, 0.04),
             (0.012, 0.053), (0.0, 0.058)], mat("ceramic", vary(rng, (0.93, 0.82, 0.68)), rough=0.6))


@kind("saucepan", (0.38, 0.2, 0.13), "round")
def saucepan(m, rng):
    steel = mat("metal", vary(rng, (0.75, 0.75, 0.78)), rough=0.3)
    m.lathe(hollow([(0.08, 0.0), (0.095, 0.005), (0.095, 0.11)], 0.003), steel)
    m.box((0.18, 0.028, 0.016), mat("plastic", (0.1, 0.1, 0.1)), loc=(0.185, 0, 0.085),
          rot=(0, -0.1, 0))


@kind("grater", (0.1, 0.095, 0.23), "tall")
def grater(m, rng):
    steel = mat("metal", (0.7, 0.7, 0.72), rough=0.4)
    m.cyl(0.06, 0.2, steel, seg=4, r2=0.04, rot=(0, 0, PI / 4), bevel=0.002)
    m.tube([(-0.03, 0, 0.19), (-0.025, 0, 0.225), (0.025, 0, 0.225), (0.03, 0, 0.19)], 0.005,
           mat("plastic", vary(rng, (0.2, 0.2, 0.2))))
    for i in range(5):
        for j in range(3):
            m.box((0.012, 0.004, 0.004), mat("metal", (0.3, 0.3, 0.32)),
                  loc=(-0.02 + j * 0.02, -0.05 + i * 0.0035, 0.03 + i * 0.032),
                  rot=(0.4, 0, 0), bevel=0.0)


@kind("bottle", (0.08, 0.08, 0.3), "tall")
def bottle(m, rng):
    g = mat("glass", vary(rng, rng.choice([(0.2, 0.45, 0.2), (0.45, 0.3, 0.15), (0.7, 0.85, 0.8)])))
    m.lathe([(0.0, 0.0), (0.036, 0.0), (0.038, 0.01), (0.038, 0.19), (0.03, 0.22), (0.014, 0.245),
             (0.013, 0.285), (0.0, 0.285)], g)
    m.cyl(0.0135, 0.02, mat("wood", (0.6, 0.45, 0.3)), loc=(0, 0, 0.28))
    m.cyl(0.0385, 0.08, mat("paper", vary(rng, (0.9, 0.85, 0.7))), loc=(0, 0, 0.07), bevel=0)


@kind("carrot", (0.22, 0.06, 0.04), "long", lies=True)
def carrot(m, rng):
    o = mat("food", vary(rng, (0.95, 0.5, 0.12)), rough=0.5)
    m.lathe([(0.0, 0.0), (0.008, 0.02), (0.016, 0.08), (0.019, 0.14), (0.016, 0.15), (0.0, 0.152)],
            o, loc=(0.09, 0, 0.019), rot=(0, -PI / 2, 0), seg=14)
    leaf = mat("leaf", (0.3, 0.6, 0.2))
    for a in (-0.35, 0.0, 0.35):
        m.tube([(-0.06, 0, 0.02), (-0.09, 0.03 * a, 0.022), (-0.13, 0.08 * a, 0.025)], 0.003,
               leaf, seg=5)


@kind("banana", (0.2, 0.06, 0.032), "long", lies=True)
def banana(m, rng):
    y = mat("food", vary(rng, (0.98, 0.85, 0.25)), rough=0.45)
    pts = [(0.09 * math.sin(t), 0.05 * (1 - math.cos(t)), 0.018) for t in
           [(-1.0 + 2.0 * i / 10) for i in range(11)]]
    m.tube(pts, 0.017, y, seg=6, caps=True)
    m.tube([pts[-1], (pts[-1][0] + 0.012, pts[-1][1] + 0.008, 0.018)], 0.004,
           mat("bark", (0.3, 0.22, 0.1)), seg=6)


@kind("scissors", (0.18, 0.08, 0.012), "irregular", lies=True)
def scissors(m, rng):
    steel = mat("metal", (0.82, 0.82, 0.85), rough=0.18)
    grip = mat("plastic", vary(rng, rng.choice([(0.85, 0.15, 0.1), (0.1, 0.35, 0.8), (0.1, 0.1, 0.1)])))
    for s in (-1, 1):
        m.slab([(0.0, -0.005), (0.1, s * 0.008 - 0.002), (0.1, s * 0.008 + 0.002), (0.0, 0.005)],
               0.003, steel, loc=(0, 0, 0.004), rot=(0, 0, s * 0.12), bevel=0.0005)
        m.torus(0.017, 0.0045, grip, loc=(-0.03, s * 0.022, 0.005), scale=(1.3, 1.0, 1.0),
                seg=20, tseg=8)
    m.cyl(0.005, 0.01, steel, loc=(0, 0, 0.002), seg=10)


# -- clutter -----------------------------------------------------------------------


@kind("plate", (0.26, 0.26, 0.025), "flat", askable=False, lies=True)
def plate(m, rng):
    m.lathe([(0.0, 0.0), (0.08, 0.0), (0.09, 0.006), (0.1, 0.008), (0.13, 0.02), (0.128, 0.024),
             (0.098, 0.013), (0.0, 0.012)], crockery(rng), seg=36)


@kind("bowl", (0.16, 0.16, 0.07), "round", askable=False)
def bowl(m, rng):
    m.lathe(hollow([(0.035, 0.0), (0.05, 0.005), (0.07, 0.03), (0.08, 0.07)], 0.004), crockery(rng))


@kind("jar", (0.1, 0.1, 0.15), "tall", askable=False)
def jar(m, rng):
    m.lathe([(0.0, 0.0), (0.045, 0.0), (0.05, 0.01), (0.05, 0.11), (0.04, 0.13), (0.0, 0.13)],
            mat("glass", (0.8, 0.88, 0.85)))
    fill = rng.choice([(0.75, 0.2, 0.15), (0.9, 0.6, 0.15), (0.8, 0.75, 0.6), (0.4, 0.25, 0.15)])
    m.lathe([(0.0, 0.004), (0.045, 0.004), (0.045, 0.09), (0.0, 0.09)], mat("food", fill))
    m.cyl(0.042, 0.02, mat("metal", vary(rng, (0.75, 0.2, 0.15)), rough=0.4), loc=(0, 0, 0.128))


@kind("tin_can", (0.075, 0.075, 0.11), "tall", askable=False)
def tin_can(m, rng):
    steel = mat("metal", (0.75, 0.75, 0.77), rough=0.35)
    m.cyl(0.0375, 0.11, steel, seg=24, bevel=0.002)
    m.cyl(0.0378, 0.075, mat("paper", vary(rng, rng.choice([(0.8, 0.2, 0.15), (0.2, 0.5, 0.3),
                                                           (0.95, 0.8, 0.3)]))),
          loc=(0, 0, 0.018), bevel=0)


@kind("onion", (0.08, 0.08, 0.09), "round", askable=False)
def onion(m, rng):
    m.lathe([(0.0, 0.0), (0.02, 0.004), (0.038, 0.025), (0.038, 0.045), (0.02, 0.07),
             (0.004, 0.085), (0.0, 0.09)], mat("food", vary(rng, (0.75, 0.45, 0.2)), rough=0.4))


@kind("potato", (0.09, 0.06, 0.05), "irregular", askable=False)
def potato(m, rng):
    m.blob(0.03, mat("food", vary(rng, (0.72, 0.55, 0.33)), rough=0.8), rng,
           scale=(1.5, 1.0, 0.85), rough=0.15)


@kind("bread_loaf", (0.28, 0.13, 0.09), "irregular", askable=False)
def bread_loaf(m, rng):
    crust = mat("bread", vary(rng, (0.72, 0.45, 0.2)))
    m.blob(0.06, crust, rng, scale=(2.2, 1.05, 0.7), rough=0.08)
    # The scores sit in the crust: the lump reaches 0.042 m above its middle.
    for i in range(4):
        m.box((0.012, 0.09, 0.01), mat("bread", (0.88, 0.72, 0.45)),
              loc=(-0.075 + i * 0.05, 0, 0.034), rot=(0, 0, 0.5), bevel=0.003)


@kind("tea_towel", (0.25, 0.18, 0.02), "flat", askable=False, lies=True)
def tea_towel(m, rng):
    cloth = mat("fabric", vary(rng, rng.choice([(0.85, 0.3, 0.25), (0.3, 0.45, 0.75),
                                               (0.9, 0.88, 0.8)])))
    m.box((0.25, 0.18, 0.008), cloth, bevel=0.003)
    m.box((0.24, 0.1, 0.008), cloth, loc=(0.0, 0.03, 0.008), rot=(0, 0, 0.05), bevel=0.004)
