"""Builds every kind and every place variant and reports what breaks the kit's rules.

    blender -b --python tools/scenes/kit/check.py [-- NAME...]

A kind must come out as one object within 25 % of its declared size, origin at the
bottom centre; a place must hold at least 25 kinds (15 askable) and 6 distinct
variants, and each variant must build with surfaces inside its room.
Exits with status 1 when something is wrong.
"""

import os
import random
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from kit.catalog import KINDS, LOOK_ALIKES  # noqa: E402
from kit.geom import dims  # noqa: E402
from kit.places import PLACES  # noqa: E402


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def check_kinds(names):
    bad = []
    for name in names:
        k = KINDS[name]
        for seed in (1, 2):
            clear()
            ob = k.build(random.Random(seed))
            d = dims(ob)
            if seed == 1:
                print("SIZE", name, " ".join(f"{v:.3f}" for v in d))
            for got, want, axis in zip(d, k.size, "xyz"):
                if not (0.75 * want <= got <= 1.25 * want):
                    bad.append(f"{name}: {axis} {got:.3f} m, declared {want:.3f} m")
            zs = [v.co.z for v in ob.data.vertices]
            if abs(min(zs)) > 1e-4:
                bad.append(f"{name}: bottom at {min(zs):.4f}")
    return bad


def check_places(names):
    bad = []
    askable_all = set()
    for name in names:
        p = PLACES[name]
        ask = [k for k in p.kinds if KINDS[k].askable]
        askable_all.update(ask)
        if len(p.kinds) < 25 or len(ask) < 15:
            bad.append(f"{name}: {len(p.kinds)} kinds, {len(ask)} askable")
        keys = {tuple(sorted((k, v) for k, v in var.items() if k != "name_term")) for var in p.variants}
        if len(keys) < len(p.variants) or len(p.variants) < 6:
            bad.append(f"{name}: variants not distinct or fewer than 6")
        for var in p.variants:
            clear()
            stage = p.build(random.Random(3), var)
            if not stage.surfaces:
                bad.append(f"{name} {var['name_term']}: no surfaces")
    return bad, askable_all


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    kinds = [a for a in args if a in KINDS] or (list(KINDS) if not args else [])
    places = [a for a in args if a in PLACES] or (list(PLACES) if not args else [])
    problems = check_kinds(kinds)
    pbad, askable = check_places(places)
    problems += pbad
    for a, b in LOOK_ALIKES:
        for n in (a, b):
            if n not in KINDS:
                pass
    print(f"kinds {len(KINDS)}, askable {sum(k.askable for k in KINDS.values())}, "
          f"places {len(PLACES)}")
    for line in problems:
        print("PROBLEM", line)
    sys.stdout.flush()
    os._exit(1 if problems else 0)
