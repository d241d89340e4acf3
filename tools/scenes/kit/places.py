"""Places: the static sets of the levels, each in six variants.

A place builder gets a variant (light, weather, season, camera, arrangement)
and builds its architecture, furniture and fixed props; the loose things and the
asked items are laid later on the surfaces it reports. `arrangement` changes
the furniture layout (mirrored or a different set of pieces), `camera` the
viewpoint.
"""

from dataclasses import dataclass
from typing import Callable

from .catalog import KINDS, PLACE_KINDS
from .materials import mat, vary
from .sets import Set, Stage, Surface  # noqa: F401  (part of the interface)


@dataclass(frozen=True)
class Place:
    name: str
    kinds: tuple
    variants: tuple
    build: Callable    # build(rng, variant) -> Stage


def variants(place, rows):
    """Six variant dicts from (light, weather, season, camera, arrangement) rows."""
    out = []
    for k, (light, weather, season, camera, arrangement) in enumerate(rows, start=1):
        out.append({"name_term": f"level_{place}_{k}", "light": light, "weather": weather,
                    "season": season, "camera": camera, "arrangement": arrangement})
    return tuple(out)


def room_camera(variant, width, depth, z=1.65, look_z=0.85, lens=30.0):
    """Three views into a room: straight on, from the left, from the right and lower."""
    c = variant["camera"]
    if c == 0:
        return (0.0, 0.0, z), (0.0, depth, look_z), lens
    if c == 1:
        return (-width * 0.14, 0.1, z - 0.05), (width * 0.1, depth, look_z), lens
    return (width * 0.14, 0.2, z - 0.15), (-width * 0.08, depth, look_z + 0.1), lens


PLACES = {}


def place(name, rows):
    def wrap(fn):
        kinds = tuple(k for k in PLACE_KINDS[name] if k in KINDS)
        PLACES[name] = Place(name, kinds, variants(name, rows), fn)
        return fn
    return wrap


from . import places_rooms, places_more, places_outdoor  # noqa: E402,F401  (they register their places)
