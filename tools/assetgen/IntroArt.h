#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Styles.h"

namespace assetgen {

// The three first-run pages (member 0 to 2) in the request's language: what the game is, how it
// is played and how a hero grows, told with the game's own sprites.
Image IntroPage(const PictureRequest& request);

// The title pictures: items 1 to 3 and 5 are one logo with its sparkles in other places, so that
// switching between them reads as a shimmer; item 4 is the soft halo the menu tints and lays
// behind the logo.
Image TitleLogo(const PictureRequest& request);

}  // namespace assetgen
