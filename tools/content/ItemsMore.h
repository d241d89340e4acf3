/*
 * Declares one drawing function per item, each taking a cairo context and one colour and returning
 * nothing, so what a drawing yields is what it leaves on that context. The shared signature lets
 * the functions sit behind a single function pointer type and be chosen at run time. As the
 * coordinates are those of a unit box, an item's place and size in a picture have to come from the
 * context's transformation, set before the call.
 */
#pragma once
// Drawings of the second half of the item catalogue (unit box, y down).
#include <cairo.h>

#include "tools/content/Draw.h"

namespace content {

void drawBanana(cairo_t* cr, Color c);
void drawGlasses(cairo_t* cr, Color c);
void drawLightBulb(cairo_t* cr, Color c);
void drawCheese(cairo_t* cr, Color c);
void drawDonut(cairo_t* cr, Color c);
void drawPizza(cairo_t* cr, Color c);
void drawWatermelon(cairo_t* cr, Color c);
void drawGrapes(cairo_t* cr, Color c);
void drawPineapple(cairo_t* cr, Color c);
void drawCupcake(cairo_t* cr, Color c);
void drawCandyCane(cairo_t* cr, Color c);
void drawFootball(cairo_t* cr, Color c);
void drawTeddyBear(cairo_t* cr, Color c);
void drawGift(cairo_t* cr, Color c);
void drawHourglass(cairo_t* cr, Color c);
void drawTrumpet(cairo_t* cr, Color c);
void drawBucket(cairo_t* cr, Color c);
void drawShovel(cairo_t* cr, Color c);
void drawWrench(cairo_t* cr, Color c);
void drawSaw(cairo_t* cr, Color c);
void drawSnail(cairo_t* cr, Color c);
void drawLadybug(cairo_t* cr, Color c);
void drawMoon(cairo_t* cr, Color c);
void drawSnowman(cairo_t* cr, Color c);
void drawFlashlight(cairo_t* cr, Color c);
void drawCamera(cairo_t* cr, Color c);
void drawHeadphones(cairo_t* cr, Color c);
void drawFlag(cairo_t* cr, Color c);
void drawAirplane(cairo_t* cr, Color c);
void drawTShirt(cairo_t* cr, Color c);
void drawPumpkin(cairo_t* cr, Color c);
void drawCactus(cairo_t* cr, Color c);

}  // namespace content
