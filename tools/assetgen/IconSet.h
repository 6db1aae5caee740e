#pragma once

#include "tools/assetgen/Canvas.h"

#include <filesystem>
#include <string>

namespace assetgen {

// Rasterises the symbols of kIconNames from the game-icons set (its iconify JSON, installed by
// the setup script into the build) with rsvg-convert, once, before the drawing threads start.
// Returns false, and the portraits keep their drawn shapes, when the set or the tool is missing;
// `why` then says which.
bool PrepareIcons(const std::filesystem::path& iconJson, int size, std::string& why);

// The first trait row; each spell owns the nine rows from kFirstTraitId + 9 x (spell - 1).
inline constexpr int kFirstTraitId = 362;

// The prepared symbol for an ability-portrait id (white on transparent), or nullptr.
const Image* IconFor(int id);
// A trait row's own symbol, or nullptr (not a trait, or none in the table).
const Image* TraitIconFor(int id);

// The landmark of an area portrait, a journal entry's own symbol and its kind's badge, and the
// symbol of a field-item kind the drop rules never hand out; nullptr when there is none.
const Image* AreaIconFor(int area);
const Image* JournalIconFor(int entry);
const Image* JournalKindIconFor(int entry);
const Image* SpareFieldItemIconFor(int kind);

// The row whose symbol an id shows: mastered classes show their class, research level 2 its
// level 1, a trait row its spell.
int IconIdFor(int id);

// The credit written beside the generated pictures when the set was used.
std::string IconLicenceText();

}  // namespace assetgen
