"""Wall dressing: things that hang on the walls, backs and fronts of a place (shelves,
frames, clocks, hooks with coats and bags, boards, bunches) and which of the place's
own kinds hang there too (tools on a pegboard, pans on a kitchen wall).

Dressing is part of the set: never asked for, never settled, built with its back
at y = 0 and its front facing -Y, origin at the bottom centre of the back.
`HANGING[place]` lists (name, weight); a name of the catalogue hangs flat against the
wall (its top facing out), a name of `WALL_BUILDERS` hangs as built.
"""
import math
import random

from .geom import Mesh
from .materials import mat, vary

WALL_BUILDERS = {}


def wall(name):
    def wrap(fn):
        WALL_BUILDERS[name] = fn
        return fn
    return wrap


def _pick(rng, colors):
    return vary(rng, rng.choice(colors))


def build(name, rng=None):
    rng = rng or random.Random(0)
    m = Mesh()
    WALL_BUILDERS[name](m, rng)
    return m.object("wall_" + name)


@wall("wall_shelf")
def wall_shelf(m, rng):
    """A board on two brackets: its top takes clutter like any flat top of the set."""
    w = rng.uniform(0.6, 1.0)
    wood = mat("wood", _pick(rng, [(0.55, 0.38, 0.22), (0.42, 0.28, 0.16), (0.68, 0.52, 0.34)]))
    iron = mat("metal", (0.2, 0.2, 0.2))
    m.box((w, 0.2, 0.025), wood, loc=(0, -0.1, 0.16), bevel=0.004)
    for x in (-w * 0.35, w * 0.35):
        m.box((0.02, 0.16, 0.02), iron, loc=(x, -0.08, 0.14))
        m.box((0.02, 0.02, 0.16), iron, loc=(x, -0.01, 0.075))
        m.tube([(x, -0.015, 0.0), (x, -0.15, 0.14)], 0.006, iron, seg=6)


@wall("wall_clock")
def wall_clock(m, rng):
    r = rng.uniform(0.13, 0.18)
    rim = mat(rng.choice(["wood", "brass", "painted"]),
              _pick(rng, [(0.4, 0.26, 0.15), (0.7, 0.55, 0.3), (0.25, 0.3, 0.28)]))
    # A cylinder stands on its loc: turned about X it runs from loc towards -Y, so the
    # face goes just in front of the rim's front.
    m.cyl(r, 0.04, rim, loc=(0, 0, r), rot=(math.pi / 2, 0, 0), seg=32)
    m.cyl(r * 0.86, 0.006, mat("paper", (0.92, 0.89, 0.8)), loc=(0, -0.04, r),
          rot=(math.pi / 2, 0, 0), seg=32)
    dark = mat("metal", (0.08, 0.08, 0.08))
    for k in range(12):
        a = k * math.pi / 6
        m.box((0.008, 0.004, 0.02 if k % 3 else 0.032), dark,
              loc=(math.sin(a) * r * 0.72, -0.048, r + math.cos(a) * r * 0.72), rot=(0, -a, 0))
    h, mi = rng.uniform(0, 2 * math.pi), rng.uniform(0, 2 * math.pi)
    m.box((0.01, 0.004, r * 0.45), dark, loc=(math.sin(h) * r * 0.2, -0.052, r + math.cos(h) * r * 0.2),
          rot=(0, -h, 0))
    m.box((0.007, 0.004, r * 0.7), dark, loc=(math.sin(mi) * r * 0.33, -0.054, r + math.cos(mi) * r * 0.33),
          rot=(0, -mi, 0))


@wall("painting")
def painting(m, rng):
    w, h = rng.uniform(0.35, 0.7), rng.uniform(0.3, 0.5)
    frame = mat(rng.choice(["wood", "gold"]), _pick(rng, [(0.45, 0.3, 0.16), (0.75, 0.6, 0.3)]))
    m.box((w, 0.035, h), frame, loc=(0, -0.0175, h / 2), bevel=0.008)
    sky = _pick(rng, [(0.55, 0.65, 0.72), (0.75, 0.68, 0.5), (0.45, 0.55, 0.45)])
    m.box((w - 0.07, 0.01, h - 0.07), mat("paper", sky), loc=(0, -0.036, h / 2), bevel=0)
    land = _pick(rng, [(0.35, 0.45, 0.25), (0.55, 0.45, 0.3), (0.3, 0.35, 0.4)])
    m.box((w - 0.07, 0.012, (h - 0.07) * 0.4), mat("paper", land),
          loc=(0, -0.038, 0.035 + (h - 0.07) * 0.2), bevel=0)
    m.sphere(0.03, mat("paper", (0.9, 0.82, 0.55)), loc=(w * 0.2, -0.042, h * 0.7),
             scale=(1, 0.2, 1), seg=12, rings=6)


@wall("coat_hook")
def coat_hook(m, rng):
    """A hook rail with a coat or a bag hanging from it."""
    wood = mat("wood", _pick(rng, [(0.5, 0.34, 0.2), (0.35, 0.24, 0.14)]))
    iron = mat("metal", (0.15, 0.15, 0.15))
    m.box((0.45, 0.025, 0.08), wood, loc=(0, -0.0125, 0.62), bevel=0.005)
    for x in (-0.15, 0.0, 0.15):
        m.tube([(x, -0.02, 0.62), (x, -0.07, 0.63), (x, -0.075, 0.66)], 0.006, iron, seg=6)
    cloth = mat(rng.choice(["fabric", "wool", "leather"]),
                _pick(rng, [(0.35, 0.3, 0.25), (0.25, 0.3, 0.35), (0.45, 0.35, 0.22), (0.3, 0.35, 0.28)]))
    x = rng.choice((-0.15, 0.0, 0.15))
    if rng.random() < 0.5:
        # a coat: shoulders, body and sleeves
        m.sphere(0.13, cloth, loc=(x, -0.08, 0.5), scale=(1.1, 0.45, 0.6), seg=14, rings=8)
        m.cyl(0.12, 0.45, cloth, loc=(x, -0.08, 0.05), r2=0.15, seg=14)
        for s in (-1, 1):
            m.tube([(x + s * 0.12, -0.08, 0.5), (x + s * 0.15, -0.09, 0.15)], 0.035, cloth, seg=8)
    else:
        # a bag on its strap
        m.tube([(x, -0.07, 0.655), (x - 0.1, -0.07, 0.35), (x + 0.1, -0.07, 0.35), (x, -0.07, 0.655)],
               0.008, cloth, seg=6, caps=False)
        m.box((0.26, 0.09, 0.22), cloth, loc=(x, -0.07, 0.24), bevel=0.03)


@wall("notice_board")
def notice_board(m, rng):
    w, h = rng.uniform(0.5, 0.8), rng.uniform(0.35, 0.5)
    m.box((w, 0.02, h), mat("wood", (0.42, 0.3, 0.18)), loc=(0, -0.01, h / 2), bevel=0.006)
    m.box((w - 0.04, 0.01, h - 0.04), mat("cardboard", (0.66, 0.5, 0.32)), loc=(0, -0.022, h / 2), bevel=0)
    for _ in range(rng.randint(4, 7)):
        pw, ph = rng.uniform(0.08, 0.16), rng.uniform(0.08, 0.18)
        x = rng.uniform(-w / 2 + 0.03 + pw / 2, w / 2 - 0.03 - pw / 2)
        z = rng.uniform(0.03 + ph / 2, h - 0.03 - ph / 2)
        m.box((pw, 0.003, ph), mat("paper", _pick(rng, [(0.92, 0.9, 0.84), (0.9, 0.85, 0.6), (0.8, 0.86, 0.9)])),
              loc=(x, -0.03, z), rot=(0, rng.uniform(-0.12, 0.12), 0), bevel=0)
        m.sphere(0.007, mat("plastic", (0.7, 0.2, 0.15)), loc=(x, -0.034, z + ph * 0.4), seg=8, rings=4)


@wall("bunch")
def bunch(m, rng):
    """Dried herbs, flowers or onions tied on a string from a nail."""
    string = mat("fabric", (0.7, 0.6, 0.45))
    m.tube([(0, -0.01, 0.5), (0, -0.03, 0.32)], 0.004, string, seg=5)
    kind = rng.random()
    col = _pick(rng, [(0.42, 0.48, 0.25), (0.55, 0.45, 0.25), (0.6, 0.35, 0.3)] if kind < 0.6
                else [(0.75, 0.55, 0.3), (0.7, 0.45, 0.25)])
    fam = "leaf" if kind < 0.6 else "food"
    for k in range(rng.randint(5, 8)):
        a = rng.uniform(-0.5, 0.5)
        top = (0, -0.035, 0.32)
        end = (math.sin(a) * 0.12, -0.04 - rng.uniform(0, 0.03), 0.32 - math.cos(a) * rng.uniform(0.18, 0.3))
        if fam == "leaf":
            m.tube([top, end], 0.006, mat("leaf", col), seg=5)
            m.sphere(0.028, mat("leaf", vary(rng, col)), loc=end, scale=(0.8, 0.6, 1.5), seg=8, rings=5)
        else:
            m.sphere(0.035, mat("food", vary(rng, col)), loc=end, scale=(1, 1, 0.9), seg=10, rings=6)


@wall("wall_lamp")
def wall_lamp(m, rng):
    brass = mat("brass", (0.7, 0.55, 0.3))
    m.cyl(0.05, 0.02, brass, loc=(0, -0.01, 0.2), rot=(math.pi / 2, 0, 0), seg=16)
    m.tube([(0, -0.02, 0.2), (0, -0.14, 0.22), (0, -0.16, 0.28)], 0.008, brass, seg=6)
    m.cyl(0.07, 0.12, mat("fabric", _pick(rng, [(0.9, 0.82, 0.62), (0.8, 0.7, 0.55)])),
          loc=(0, -0.16, 0.27), r2=0.045, seg=18)


@wall("mirror")
def mirror(m, rng):
    w, h = rng.uniform(0.35, 0.5), rng.uniform(0.45, 0.65)
    m.box((w, 0.03, h), mat("painted", _pick(rng, [(0.85, 0.85, 0.82), (0.4, 0.3, 0.2)])),
          loc=(0, -0.015, h / 2), bevel=0.01)
    m.box((w - 0.06, 0.006, h - 0.06), mat("metal", (0.75, 0.78, 0.8), rough=0.05),
          loc=(0, -0.033, h / 2), bevel=0)


@wall("bunting")
def bunting(m, rng):
    """A short run of cloth flags on a line between two nails."""
    line = mat("fabric", (0.8, 0.75, 0.65))
    w = rng.uniform(0.8, 1.4)
    pts = [(-w / 2 + w * i / 8, -0.02, 0.35 - 0.08 * math.sin(math.pi * i / 8)) for i in range(9)]
    m.tube(pts, 0.003, line, seg=4)
    cols = [(0.7, 0.3, 0.25), (0.85, 0.7, 0.35), (0.35, 0.5, 0.6), (0.45, 0.55, 0.35)]
    for i in range(8):
        x, _y, z = pts[i]
        x2, _y2, z2 = pts[i + 1]
        cx, cz = (x + x2) / 2, (z + z2) / 2
        m.add_raw([(x + 0.01, -0.022, z), (x2 - 0.01, -0.022, z2), (cx, -0.022, cz - 0.14)],
                  [(0, 1, 2)], mat("fabric", vary(rng, cols[i % 4])))


@wall("calendar")
def calendar(m, rng):
    """A wall calendar: a picture above a grid of days, on a nail."""
    paper = mat("paper", (0.93, 0.91, 0.86))
    m.box((0.3, 0.006, 0.42), paper, loc=(0, -0.003, 0.21), bevel=0)
    m.box((0.26, 0.004, 0.16), mat("paper", _pick(rng, [(0.45, 0.55, 0.6), (0.6, 0.5, 0.35), (0.45, 0.5, 0.35)])),
          loc=(0, -0.008, 0.31), bevel=0)
    ink = mat("paper", (0.35, 0.33, 0.3))
    for row in range(5):
        m.box((0.26, 0.003, 0.004), ink, loc=(0, -0.008, 0.04 + row * 0.035), bevel=0)
    for col in range(8):
        m.box((0.003, 0.003, 0.14), ink, loc=(-0.13 + col * 0.037, -0.008, 0.11), bevel=0)
    m.box((0.3, 0.012, 0.02), mat("metal", (0.3, 0.3, 0.3)), loc=(0, -0.006, 0.42), bevel=0.002)


@wall("poster")
def poster(m, rng):
    """A printed sheet pinned up: a few blocks of colour and lines of text."""
    w, h = rng.uniform(0.35, 0.5), rng.uniform(0.45, 0.65)
    m.box((w, 0.004, h), mat("paper", _pick(rng, [(0.9, 0.87, 0.78), (0.82, 0.85, 0.86)])),
          loc=(0, -0.002, h / 2), bevel=0)
    m.box((w * 0.8, 0.004, h * 0.45), mat("paper", _pick(rng, [(0.55, 0.35, 0.3), (0.35, 0.45, 0.55), (0.45, 0.55, 0.4)])),
          loc=(0, -0.005, h * 0.68), bevel=0)
    ink = mat("paper", (0.25, 0.25, 0.25))
    for k in range(4):
        m.box((w * rng.uniform(0.5, 0.8), 0.003, 0.012), ink, loc=(0, -0.006, h * (0.32 - k * 0.07)), bevel=0)
    for x in (-w / 2 + 0.02, w / 2 - 0.02):
        m.sphere(0.008, mat("plastic", (0.75, 0.25, 0.2)), loc=(x, -0.008, h - 0.02), seg=8, rings=4)


# What hangs where: dressing of the place and the kinds of its own that hang on walls.
HANGING = {
    "kitchen": [("wall_shelf", 4), ("wall_clock", 1), ("bunch", 3), ("frying_pan", 2),
                ("saucepan", 1), ("ladle", 2), ("whisk", 1), ("wooden_spoon", 1),
                ("tea_towel", 1), ("painting", 1),
                ("calendar", 1), ("wall_lamp", 1)],
    "workshop": [("hammer", 2), ("wrench", 2), ("saw", 2), ("screwdriver", 2), ("pliers", 2),
                 ("spirit_level", 1), ("clamp", 1), ("rope_coil", 2), ("work_glove", 1),
                 ("wall_shelf", 3), ("notice_board", 1), ("coat_hook", 1), ("wall_clock", 1),
                 ("calendar", 2), ("poster", 1), ("wall_lamp", 1)],
    "attic": [("painting", 3), ("wall_shelf", 3), ("coat_hook", 2), ("wall_clock", 1),
              ("mirror", 1), ("umbrella", 1), ("bunch", 1),
              ("calendar", 1)],
    "library": [("painting", 4), ("wall_clock", 2), ("wall_lamp", 2), ("wall_shelf", 3),
                ("mirror", 1)],
    "greenhouse": [("wall_shelf", 4), ("bunch", 3), ("twine", 1), ("trowel", 1),
                   ("hand_fork", 1), ("secateurs", 1), ("work_glove", 1),
                   ("calendar", 1), ("poster", 1)],
    "bathroom": [("mirror", 3), ("wall_shelf", 4), ("towel", 2), ("wall_lamp", 1),
                 ("painting", 1)],
    "toy_room": [("bunting", 3), ("painting", 2), ("wall_shelf", 4), ("wall_clock", 1),
                 ("kite", 1),
                 ("poster", 2), ("calendar", 1)],
    "harbour": [("lifebuoy", 2), ("rope_coil", 3), ("net", 2), ("oar", 1), ("chain", 1),
                ("wall_lamp", 1), ("notice_board", 1), ("bunting", 1),
                ("poster", 1)],
    "market": [("bunting", 4), ("bunch", 3), ("straw_hat", 1), ("notice_board", 1),
               ("wall_shelf", 2),
               ("poster", 1)],
    "garden": [("wall_shelf", 2), ("bunch", 2), ("trowel", 1), ("hand_fork", 1),
               ("secateurs", 1), ("straw_hat", 1), ("twine", 1), ("wall_lamp", 1),
               ("calendar", 1)],
    "campsite": [("rope_coil", 2), ("frying_pan", 1), ("bunting", 2), ("wall_lamp", 1),
                 ("rag", 1)],
    "beach": [("lifebuoy", 2), ("bunting", 3), ("straw_hat", 1), ("towel", 2),
              ("notice_board", 1), ("rope_coil", 1)],
    "castle": [("shield", 3), ("sword", 2), ("painting", 2), ("wall_lamp", 2), ("chain", 1),
               ("flag", 1)],
    "station": [("wall_clock", 3), ("notice_board", 3), ("painting", 1), ("wall_lamp", 2),
                ("coat_hook", 1),
                ("poster", 3), ("calendar", 1)],
    "office": [("wall_clock", 2), ("notice_board", 3), ("wall_shelf", 3), ("painting", 2),
               ("coat_hook", 1),
               ("calendar", 2), ("poster", 1)],
    "bakery": [("wall_shelf", 4), ("bunch", 2), ("wall_clock", 1), ("oven_mitt", 1),
               ("tea_towel", 1), ("rolling_pin", 1), ("painting", 1),
               ("calendar", 1), ("poster", 1)],
    "laboratory": [("wall_shelf", 4), ("notice_board", 3), ("wall_clock", 1), ("goggles", 1),
                   ("coat_hook", 1),
                   ("poster", 2), ("calendar", 1), ("wall_lamp", 1)],
    "barn": [("horseshoe", 2), ("rope_coil", 2), ("sickle", 1), ("pitchfork", 1),
             ("shovel", 1), ("saw", 1), ("bunch", 2), ("wall_lamp", 1), ("wall_shelf", 2),
             ("calendar", 1)],
    "music_room": [("painting", 3), ("guitar", 2), ("violin", 1), ("tambourine", 1),
                   ("wall_shelf", 3), ("wall_clock", 1), ("wall_lamp", 1),
                   ("poster", 2)],
    "moon_base": [("wall_shelf", 3), ("notice_board", 2), ("cable_coil", 2), ("wrench", 1),
                  ("space_glove", 1), ("wall_lamp", 2),
                  ("poster", 1), ("calendar", 1)],
}
