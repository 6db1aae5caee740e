#pragma once

#include "tools/assetgen/Canvas.h"

#include <string_view>

namespace assetgen {

// One picture of a bank family, described by where it sits in the family: the member (for the
// effect lists, the frame), the item (the look, kind or frame number in the path) and, for
// frame maps, the frame. The style is chosen by the family's name in the bank table; a family
// without a style of its own gets a plain labelled panel.
struct PictureRequest {
    std::string_view family;
    int member = 0;
    int memberCount = 1;
    int item = 0;
    int firstItem = 0;
    int lastItem = 0;
    int frame = -1;
    int firstFrame = 0;
    int lastFrame = -1;
    int language = 2;
};

Image DrawPicture(const PictureRequest& request);

// The families drawn by a style of their own, for the tool's report and its tests.
bool HasStyle(std::string_view family);

}  // namespace assetgen
