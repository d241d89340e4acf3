"""The catalogue of kinds: every loose thing a place may hold, with its builder.

Builders live in the items_*.py modules and register themselves with `kind`.
Which places a kind belongs to is written once, in `PLACE_KINDS`; each kind's
`places` is derived from it. Word terms are "item_" + name in the level term
table.
"""

import random
from dataclasses import dataclass
from typing import Callable

from .geom import Mesh


@dataclass(frozen=True)
class Kind:
    name: str          # snake_case id; the word term is "item_" + name
    size: tuple        # typical (x, y, z) bounding size in metres
    places: tuple      # places where it belongs
    askable: bool      # may be an asked item
    shape: str         # "round", "long", "flat", "box", "tall" or "irregular"
    lies: bool         # True if it normally lies flat
    build: Callable    # build(rng) -> bpy.types.Object, origin at the bottom centre


_builders = {}


def kind(name, size, shape, askable=True, lies=False):
    """Registers a builder that fills a Mesh: fn(m, rng)."""
    def wrap(fn):
        def build(rng=None):
            rng = rng or random.Random(0)
            m = Mesh()
            fn(m, rng)
            return m.object(name)
        _builders[name] = (tuple(size), shape, askable, lies, build)
        return fn
    return wrap


# Kinds that belong in each place. Askable ones are marked by their builder.
PLACE_KINDS = {
    "kitchen": (
        "teapot", "cup", "frying_pan", "rolling_pin", "whisk", "ladle", "spoon", "fork",
        "knife", "cheese", "apple", "egg", "saucepan", "grater", "bottle", "carrot",
        "banana", "scissors",
        "plate", "bowl", "jar", "tin_can", "onion", "bread_loaf", "tea_towel", "potato",
        "wooden_spoon",
    ),
    "workshop": (
        "hammer", "wrench", "screwdriver", "saw", "pliers", "tape_measure", "paintbrush",
        "paint_can", "scissors",
        "jar", "tin_can", "plank", "rag", "nail_box", "tea_towel",
    ),
}

# Pairs whose shapes blur into each other at a glance: never in one scene.
LOOK_ALIKES = [
    ("kite", "diamond"), ("watering_can", "padlock"), ("watering_can", "teapot"),
    ("watering_can", "bucket"), ("mushroom", "umbrella"), ("apple", "cherry"),
    ("apple", "pumpkin"), ("apple", "strawberry"), ("lemon", "pear"), ("lemon", "cheese"),
    ("banana", "moon"), ("balloon", "lollipop"), ("boot", "sock"), ("spoon", "fork"),
    ("ring", "horseshoe"), ("cup", "bucket"), ("cup", "teapot"), ("star", "diamond"),
    ("donut", "ring"), ("football", "balloon"), ("candle", "light_bulb"),
    ("lamp", "light_bulb"), ("flashlight", "light_bulb"), ("guitar", "trumpet"),
    ("sailboat", "flag"), ("airplane", "rocket"), ("cupcake", "ice_cream"),
    ("pencil", "paintbrush"), ("wrench", "hammer"), ("saw", "axe"),
    ("heart", "strawberry"), ("ladybug", "cherry"), ("snail", "seashell"),
    ("grapes", "cherry"), ("acorn", "mushroom"), ("bell", "trophy"), ("envelope", "book"),
    ("glasses", "headphones"), ("pineapple", "pumpkin"), ("shovel", "spoon"),
    ("padlock", "bell"), ("candy_cane", "umbrella"), ("hat", "bell"), ("tshirt", "sock"),
    # shapes of the new kinds that are easily confused
    ("spoon", "ladle"), ("spoon", "wooden_spoon"), ("ladle", "wooden_spoon"),
    ("knife", "screwdriver"), ("knife", "fork"), ("saucepan", "frying_pan"),
    ("pliers", "scissors"), ("rolling_pin", "plank"), ("apple", "onion"),
    ("egg", "potato"), ("cup", "jar"), ("paint_can", "tin_can"), ("carrot", "screwdriver"),
    ("whisk", "paintbrush"), ("bottle", "jar"),
]

from . import items_kitchen, items_tools  # noqa: E402,F401  (they register builders)


def _make():
    places = {}
    for place, names in PLACE_KINDS.items():
        for n in names:
            places.setdefault(n, []).append(place)
    kinds = {}
    for name, (size, shape, askable, lies, build) in _builders.items():
        if name in places:
            kinds[name] = Kind(name, size, tuple(places[name]), askable, shape, lies, build)
    missing = sorted(set(places) - set(_builders))
    if missing:
        raise RuntimeError("kinds without a builder: " + ", ".join(missing))
    return kinds


KINDS = _make()
