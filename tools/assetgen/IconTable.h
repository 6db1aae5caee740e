#pragma once

#include <string_view>

namespace assetgen {

// The symbol of the game-icons set drawn on each ability portrait: spells, run abilities,
// classes, the field items' encyclopedia entries and experiments (the artifacts and research
// perks have drawn pictures of their own).
// Mastered classes and the trait rows take the symbol of the row they grow
// from (see IconIdFor), so a family shares its look.
struct IconName {
    int id;
    std::string_view name;
};

inline constexpr IconName kIconNames[] = {
    {1, "magic-swirl"},
    {2, "ice-spell-cast"},
    {3, "spectre"},
    {4, "orbital"},
    {5, "thunder-struck"},
    {6, "magic-shield"},
    {7, "fireball"},
    {8, "electric"},
    {9, "big-wave"},
    {10, "meteor-impact"},
    {11, "ghost"},
    {12, "tornado"},
    {13, "lightning-arc"},
    {14, "mushroom-cloud"},
    {15, "flamethrower"},
    {16, "rolling-energy"},
    {17, "snowflake-2"},
    {18, "laser-blast"},
    {19, "pentacle"},
    {20, "lava"},
    {21, "heart-plus"},
    {22, "magic-palm"},
    {23, "sands-of-time"},
    {24, "wingfoot"},
    {25, "magnet"},
    {26, "eyeball"},
    {27, "expand"},
    {28, "fire-breath"},
    {29, "regeneration"},
    {30, "dna1"},
    {31, "death-skull"},
    {32, "coins"},
    {33, "brain"},
    {34, "power-lightning"},
    {41, "wizard-staff"},
    {42, "fire-silhouette"},
    {43, "ice-bolt"},
    {44, "lightning-storm"},
    {45, "spark-spirit"},
    {46, "telescope"},
    {47, "shield-reflect"},
    {48, "waves"},
    {49, "star-formation"},
    {50, "invisible"},
    {51, "whirlwind"},
    {52, "chain-lightning"},
    {53, "fire-shield"},
    {54, "energy-breath"},
    {55, "frozen-orb"},
    {56, "laser-precision"},
    {57, "rune-stone"},
    {58, "volcano"},
    {59, "circle-cage"},
    {60, "enrage"},
    {61, "time-trap"},
    {62, "potion-ball"},
    {63, "book-aura"},
    {64, "wizard-face"},
    {301, "bubbles"},
    {302, "holosphere"},
    {303, "concentration-orb"},
    {304, "heart-bottle"},
    {305, "chest"},
    {306, "locked-chest"},
    {307, "open-treasure-chest"},
    {308, "gem-pendant"},
    {309, "crystal-shine"},
    {310, "crystal-cluster"},
    {311, "emerald"},
    {331, "person"},
    {332, "golem-head"},
    {333, "fairy"},
    {334, "imp"},
    {335, "griffin-symbol"},
};

}  // namespace assetgen
