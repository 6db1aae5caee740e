#pragma once

#include "tools/assetgen/Canvas.h"

#include <string_view>

namespace assetgen {

// A 3 x 5 block font (digits, A to Z, space, '-', '.'), each cell `scale` pixels square, with a
// dark outline so a number reads on any picture. Unknown characters draw as blanks.
int TextWidth(std::string_view text, int scale);
constexpr int TextHeight(int scale) { return 5 * scale; }
void DrawText(Image& img, std::string_view text, int x, int y, int scale, Rgba colour, bool outline = true);
// Centred on (cx, cy).
void DrawTextCentred(Image& img, std::string_view text, float cx, float cy, int scale, Rgba colour, bool outline = true);

}  // namespace assetgen
