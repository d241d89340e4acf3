#pragma once
// The panel picture of an asked item (p-k.png): the item alone, as large as the
// square cell allows. A long thin thing (a pencil, a ruler) is turned so that it lies
// along the cell's diagonal, and a pale or see-through one (a flask, a light bulb)
// gets a soft darker disc behind it, so that it does not vanish against the panel.
#include "platform/image/Image.h"

namespace content {

struct PanelLook {
    double elongation = 1;  // long side over short side of the item's outline
    double angle = 0;       // its long axis, radians, image coordinates (y down)
    double paleShare = 0;   // share of its solid pixels that are pale
    double clearShare = 0;  // share of the pixels inside its outline that are see-through
};
PanelLook panelLook(const platform::Image& alone);

// `alone`: the item on transparency (any size). Returns a size x size picture.
platform::Image panelPicture(const platform::Image& alone, int size);

}  // namespace content
