"""Which place, variant and seed each level is rendered from, and how hard it is.

A recipe is a small JSON object kept beside the rendered level
({"level": 17, "place": "kitchen", "variant": 2, "seed": 1234567}); the table
below gives the recipe a level gets when it is rendered for the first time.
"""
import json
import os

LEVEL_COUNT = 120
PICTURE_W, PICTURE_H = 2048, 1152


def difficulty(level):
    """0 at the first level, 1 at the last."""
    return (min(max(level, 1), LEVEL_COUNT) - 1) / (LEVEL_COUNT - 1)


def item_count(level):
    """How many items a level hides: 12 at the start, 14 at the end."""
    return 12 + (level - 1) * 3 // LEVEL_COUNT


def is_word_level(level):
    return level % 3 == 0


def cover_band(level):
    """(lowest, mean, highest) share of an asked item hidden by what stands in front of
    or lies over it: every item at least the first and at most the third, the level's
    mean at least the second. The validator holds the levels to the same bands
    (tools/content/Levels.h)."""
    t = difficulty(level)
    return 0.05 + 0.15 * t, 0.12 + 0.16 * t, 0.40 + 0.20 * t


def default_recipe(level, places):
    """Level N shows place (N - 1) % P in variant (N - 1) // P, so every place comes
    back after P levels in another light, weather, camera and arrangement."""
    names = sorted(places)
    place = names[(level - 1) % len(names)]
    variants = places[place].variants
    variant = ((level - 1) // len(names)) % len(variants)
    return {"level": level, "place": place, "variant": variant,
            "seed": 7919 * level + 104729}


def load_recipe(path, level, places):
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            recipe = json.load(f)
        if recipe.get("place") in places:
            return recipe
    return default_recipe(level, places)
