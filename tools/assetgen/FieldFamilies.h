#pragma once

#include <string_view>

namespace assetgen {

// The families drawn over the battle field that a player must make out on any ground: the
// pickups, the spells' attack objects and what they leave on the ground. The generator rims
// them (FieldOutline.h); the tests measure them against every ground picture.
struct FieldFamily {
    std::string_view name;
    // Where a family's members are the frames of one look, each item is a look; otherwise each
    // member is a look and its items are its frames.
    bool lookIsItem;
};

inline constexpr FieldFamily kFieldFamilies[] = {
    {"field items", true},          {"bullet frames", true},          {"incinerate frames", true},
    {"explosion frames", true},     {"thunder strikes", false},       {"orbital strike", false},
    {"falling meteor", false},      {"meteor ground patches", false}, {"electric zone aura", false},
    {"fire ring", false},           {"tornado", false},               {"field wipe", false},
    {"field wipe mark", false},     {"blizzard", false},              {"magic circle", false},
    {"shield frames", true},        {"spirit companion frames", true},
};

}  // namespace assetgen
