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
        "lemon", "pear", "basket",
        # things that belong here too, for a fuller scene
        "tray", "paper_bag", "honey_pot", "pot_plant", "flour_sack", "tomato", "bun",
    ),
    "workshop": (
        "hammer", "wrench", "screwdriver", "saw", "pliers", "tape_measure", "paintbrush",
        "paint_can", "scissors", "oil_can", "spirit_level", "clamp", "padlock", "flashlight",
        "work_glove", "hand_plane",
        "jar", "tin_can", "plank", "rag", "nail_box", "cardboard_box", "rope_coil",
        "sandpaper", "brick",
        "key", "lantern", "bucket", "goggles", "ruler", "basket", "sack",
        # things that belong here too, for a fuller scene
        "bucket_small", "twine", "chain", "paper_sheet", "pipe", "bolt", "log",
    ),
    "attic": (
        "teddy_bear", "candle", "hourglass", "umbrella", "top_hat", "pocket_watch", "globe",
        "birdcage", "oil_lamp", "gramophone", "suitcase", "picture_frame", "rocking_horse",
        "vase", "key",
        "book", "cardboard_box", "rag", "blanket", "hatbox", "basket", "cushion", "newspaper",
        "jar", "book_stack",
        "lantern", "telescope", "camera", "violin", "chess_knight", "compass",
        "box_file", "vase_plain", "pot_plant", "paper_sheet",
        # things that belong here too, for a fuller scene
        "crate_small", "toy_block", "sheet_music", "candle_stub",
    ),
    "library": (
        "open_book", "feather", "inkwell", "magnifier", "glasses", "candle", "globe",
        "hourglass", "scroll", "desk_lamp", "envelope", "chess_knight", "telescope", "cup",
        "vase",
        "book", "book_stack", "paper_sheet", "cushion", "newspaper", "pot_plant", "box_file",
        "blanket", "cardboard_box", "basket",
        "pencil", "pocket_watch", "key", "picture_frame", "ruler", "tissue_box",
        # things that belong here too, for a fuller scene
        "candle_stub", "pencil_cup", "map", "sheet_music", "paper_clip",
    ),
    "greenhouse": (
        "watering_can", "trowel", "secateurs", "seed_packet", "snail", "ladybug", "butterfly",
        "cactus", "tomato", "strawberry", "sunflower", "spray_bottle", "hand_fork",
        "chili_pepper", "tulip", "work_glove",
        "flower_pot", "seedling_tray", "soil_bag", "pot_plant", "stone", "twine", "plank",
        "bucket_small", "leaf",
        "bucket", "gnome", "pumpkin", "carrot", "basket", "sack", "jar",
        # things that belong here too, for a fuller scene
        "rag", "tin_can", "crate_small", "paper_bag", "log",
    ),
    "bathroom": (
        "toothbrush", "duck", "soap", "comb", "hairbrush", "sponge", "shampoo", "perfume",
        "toilet_roll", "hand_mirror", "toothpaste", "razor", "hair_dryer", "slipper",
        "scissors", "seashell",
        "towel", "lotion", "basket", "pot_plant", "tissue_box", "jar", "candle_stub",
        "cup_holder",
        "candle", "glasses", "vase", "book",
        # things that belong here too, for a fuller scene
        "bottle", "vase_plain", "tray",
    ),
    "toy_room": (
        "teddy_bear", "car", "rocket", "football", "spinning_top", "yoyo", "toy_train", "drum",
        "balloon", "robot", "dice", "sailboat", "crayon", "xylophone", "dinosaur", "duck",
        "toy_block", "book", "cushion", "basket", "cardboard_box", "building_brick",
        "puzzle_piece", "book_stack", "blanket",
        "kite", "rocking_horse", "crown", "globe", "tissue_box",
        # things that belong here too, for a fuller scene
        "paper_sheet", "pencil_cup", "pot_plant",
    ),
    "harbour": (
        "anchor", "lifebuoy", "fish", "crab", "lantern", "buoy", "oar", "telescope",
        "ship_wheel", "bell", "boot", "compass", "bucket", "sailboat", "starfish",
        "rope_coil", "crate_small", "net", "plank", "stone", "tin_can", "chain", "rag",
        "sack", "bottle_green",
        "binoculars", "map", "flashlight", "straw_hat", "pocket_knife", "cardboard_box",
        "basket",
        # things that belong here too, for a fuller scene
        "bucket_small", "log", "paper_bag",
    ),
    "market": (
        "apple", "pear", "lemon", "watermelon", "pineapple", "grapes", "banana", "carrot",
        "cheese", "pumpkin", "corn", "cabbage", "scales", "purse", "bouquet", "straw_hat",
        "basket", "crate_small", "onion", "potato", "paper_bag", "bread_loaf", "sack", "jar",
        "tomato_heap",
        "egg", "fish", "strawberry", "tomato", "plate", "bowl",
        # things that belong here too, for a fuller scene
        "tray", "honey_pot", "flower_pot", "bun", "cherry", "bottle",
    ),
    "garden": (
        "watering_can", "trowel", "shovel", "bucket", "birdhouse", "gnome", "butterfly",
        "snail", "ladybug", "sunflower", "tulip", "boot", "hand_fork", "secateurs", "pumpkin",
        "frisbee",
        "flower_pot", "stone", "leaf", "stick", "basket", "plank", "twine", "bucket_small",
        "log",
        "apple", "straw_hat", "cabbage", "carrot", "sack",
        # things that belong here too, for a fuller scene
        "seed_packet", "seedling_tray", "soil_bag", "work_glove", "tin_can",
    ),
    "campsite": (
        "axe", "lantern", "kettle", "compass", "backpack", "binoculars", "pine_cone", "acorn",
        "mushroom", "flashlight", "canteen", "guitar", "map", "pocket_knife", "frying_pan",
        "log", "stone", "stick", "rope_coil", "blanket", "tin_can", "leaf", "rag", "sack",
        "plank",
        "boot", "bucket", "camera", "fish", "shovel", "crate_small", "basket",
        # things that belong here too, for a fuller scene
        "bucket_small", "twine", "cup", "straw_hat",
    ),
    "beach": (
        "seashell", "starfish", "crab", "sunglasses", "bucket", "shovel", "beach_ball",
        "flip_flop", "ice_cream", "coconut", "snorkel", "sun_cream", "kite", "straw_hat",
        "sailboat",
        "towel", "stone", "stick", "seaweed", "basket", "bottle_green", "rope_coil",
        "bucket_small", "rag", "leaf",
        "camera", "binoculars", "frisbee", "fish", "backpack", "paper_cup",
        "crate_small",
        # things that belong here too, for a fuller scene
        "newspaper", "book", "bottle",
    ),
    "castle": (
        "sword", "shield", "crown", "goblet", "helmet", "key", "scroll", "horn", "ring",
        "potion", "candle", "flag", "coin_stack", "chess_knight", "hourglass",
        "book", "basket", "stone", "cushion", "plate", "bread_loaf", "jar", "rag", "chain",
        "sack",
        "lantern", "bell", "vase", "inkwell", "feather", "candle_stub",
        # things that belong here too, for a fuller scene
        "log", "bowl", "twine",
    ),
    "station": (
        "suitcase", "ticket", "pocket_watch", "umbrella", "whistle", "top_hat", "camera",
        "map", "backpack", "briefcase", "paper_cup", "glasses", "bouquet", "lantern",
        "newspaper_rolled",
        "newspaper", "cardboard_box", "sack", "paper_bag", "bench_crate", "book", "rag",
        "tin_can", "crate_small", "paper_sheet",
        "purse", "envelope", "telephone", "teddy_bear", "bell", "basket", "blanket",
        # things that belong here too, for a fuller scene
        "cup", "bottle", "clipboard",
    ),
    "office": (
        "stapler", "scissors", "pencil", "ruler", "calculator", "telephone", "envelope",
        "glasses", "desk_lamp", "mouse", "rubber_stamp", "tape_dispenser", "headphones",
        "cup", "hole_punch", "paper_clip",
        "paper_sheet", "book", "box_file", "pot_plant", "cardboard_box", "newspaper",
        "book_stack", "pencil_cup", "tissue_box",
        "clipboard", "camera", "globe", "magnifier", "key", "basket",
        # things that belong here too, for a fuller scene
        "bottle", "paper_bag", "vase_plain",
    ),
    "bakery": (
        "croissant", "cupcake", "donut", "baguette", "pretzel", "rolling_pin", "whisk", "egg",
        "cake", "cookie", "pie", "oven_mitt", "honey_pot", "strawberry", "cherry",
        "bread_loaf", "flour_sack", "plate", "bowl", "jar", "tea_towel", "basket", "bun",
        "paper_bag", "tray",
        "teapot", "cup", "apple", "lemon", "cheese", "spoon", "knife",
        # things that belong here too, for a fuller scene
        "wooden_spoon", "bottle", "sack", "pot_plant",
    ),
    "laboratory": (
        "flask", "test_tube", "microscope", "magnifier", "goggles", "magnet", "skull",
        "light_bulb", "battery", "funnel", "thermometer", "bunsen_burner", "clipboard",
        "molecule", "pipette",
        "jar", "beaker", "reagent_bottle", "paper_sheet", "book", "box_file", "cardboard_box",
        "tissue_box", "book_stack", "pencil_cup",
        "glasses", "calculator", "pencil", "ruler", "scissors", "paper_clip", "cup",
        # things that belong here too, for a fuller scene
        "bottle", "tin_can", "paper_bag",
    ),
    "barn": (
        "horseshoe", "bucket", "lantern", "egg", "milk_can", "straw_hat", "bell", "carrot",
        "apple", "pumpkin", "corn", "sickle", "boot", "pitchfork", "watering_can",
        "rope_coil", "sack", "plank", "basket", "stone", "crate_small", "hay_bundle", "rag",
        "tin_can", "log",
        "shovel", "axe", "saw", "hammer", "work_glove", "padlock", "bucket_small",
        "cardboard_box", "twine",
        # things that belong here too, for a fuller scene
        "chain", "potato", "onion", "cabbage",
    ),
    "music_room": (
        "guitar", "violin", "trumpet", "drum", "flute", "maracas", "tambourine", "metronome",
        "headphones", "triangle", "harmonica", "microphone", "record", "xylophone",
        "candle",
        "sheet_music", "book", "cushion", "pot_plant", "vase_plain", "paper_sheet",
        "book_stack", "cardboard_box", "blanket", "box_file",
        "glasses", "pencil", "picture_frame", "vase", "cup", "telephone", "basket",
        # things that belong here too, for a fuller scene
        "candle_stub", "tissue_box", "envelope",
    ),
    "moon_base": (
        "space_helmet", "rocket", "flag", "wrench", "flashlight", "satellite_dish",
        "food_pouch", "rover", "battery", "radio", "oxygen_tank", "camera", "telescope",
        "screwdriver", "space_glove",
        "moon_rock", "cable_coil", "metal_case", "tin_can", "bolt", "cardboard_box",
        "crate_small", "panel_part", "stone_grey", "pipe",
        "pliers", "clipboard", "headphones", "thermometer", "calculator", "box_file",
        # things that belong here too, for a fuller scene
        "cup", "paper_sheet", "chain",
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
    ("guitar", "violin"), ("strawberry", "tomato"), ("apple", "tomato"), ("pumpkin", "tomato"),
    ("cup", "paper_cup"), ("cup", "cup_holder"), ("glasses", "sunglasses"), ("glasses", "goggles"),
    ("sunglasses", "goggles"), ("pocket_watch", "compass"), ("magnifier", "hand_mirror"),
    ("magnifier", "frying_pan"), ("hand_mirror", "frying_pan"), ("hairbrush", "hand_mirror"),
    ("toothbrush", "paintbrush"), ("crayon", "pencil"), ("tambourine", "drum"),
    ("shampoo", "lotion"), ("shampoo", "sun_cream"), ("sun_cream", "lotion"),
    ("spray_bottle", "shampoo"), ("vase", "vase_plain"), ("bottle", "bottle_green"),
    ("bottle", "reagent_bottle"), ("potion", "flask"), ("flask", "beaker"),
    ("bucket", "bucket_small"), ("bucket", "paint_can"), ("bucket", "milk_can"),
    ("lantern", "oil_lamp"), ("desk_lamp", "lamp"), ("kettle", "teapot"),
    ("kettle", "watering_can"), ("oil_can", "watering_can"), ("trowel", "shovel"),
    ("hand_fork", "fork"), ("hand_fork", "pitchfork"), ("secateurs", "scissors"),
    ("secateurs", "pliers"), ("knife", "pocket_knife"), ("lifebuoy", "donut"),
    ("lifebuoy", "ring"), ("helmet", "space_helmet"), ("football", "beach_ball"),
    ("balloon", "beach_ball"), ("croissant", "banana"), ("carrot", "chili_pepper"),
    ("car", "rover"), ("robot", "rover"), ("ticket", "envelope"), ("seed_packet", "envelope"),
    ("scroll", "newspaper_rolled"), ("thermometer", "pencil"), ("pipette", "thermometer"),
    ("top_hat", "straw_hat"), ("top_hat", "hat"), ("straw_hat", "hat"),
    ("pine_cone", "pineapple"), ("starfish", "star"), ("stapler", "hole_punch"),
    ("rolling_pin", "baguette"), ("corn", "baguette"), ("work_glove", "oven_mitt"),
    ("work_glove", "space_glove"), ("oven_mitt", "space_glove"), ("soap", "sponge"),
    ("egg", "light_bulb"), ("candle", "candle_stub"), ("spinning_top", "yoyo"),
    ("flashlight", "battery"), ("suitcase", "briefcase"), ("briefcase", "metal_case"),
]

from . import items_kitchen, items_tools  # noqa: E402,F401  (they register builders)
from . import items_home, items_outdoor, items_misc, items_clutter  # noqa: E402,F401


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
        import sys
        print("kinds without a builder: " + ", ".join(missing), file=sys.stderr)
    return kinds


KINDS = _make()
