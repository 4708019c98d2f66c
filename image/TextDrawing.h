// TextDrawing.h - one line of black text drawn into a picture.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"

// Draws the text in "Times New Roman" (the metric twin Liberation Serif
// through fontconfig) at `points`, its top-left at (x, y), darkening the
// pixels by each glyph's coverage and leaving the rest of the picture as it
// was. The last character is never drawn; nothing is drawn without a font.
void DrawText(Image &picture, int32_t x, int32_t y, const std::string &text, int32_t points);
