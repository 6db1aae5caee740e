#pragma once

#include "game/state/Z_Database.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

// The picture and sound banks of Z_Database as one table: for every family the fields it fills,
// their resource paths, sizes and index convention, and the loader stage that fills them. The
// start-up loader and the asset generator both read it, so a path is written only here.
//
// Paths: a list item is prefix + number + suffix ("SpriteData/Sprite_Bullet/Bullet" 12 "_01");
// a frame map frame is prefix + item + suffix + frame, where the item is a number or, for the
// player's looks, a motion name; a single picture is prefix + suffix, plus "_Kor" or "_Eng"
// where the family is by language. Numbers are decimal without leading zeros.

enum class BankKind : std::uint8_t {
    Picture,      // one sprite per member
    PictureList,  // a fixed array of sprites per member
    FrameMaps,    // a list of frame maps per member
    Sound,        // a fixed array of clips with their lengths per member
};

// A run of clip numbers, both ends included.
struct ClipNumbers {
    int first;
    int last;
};

struct BankMember {
    std::string_view field;  // the Z_Database field, for tools and messages
    std::string_view prefix;
    std::string_view suffix;
    int capacity = 0;                            // items of the field itself
    const engine::Sprite** pictures = nullptr;   // the single picture, or item 0 of the list
    std::vector<FrameMap>* frameMaps = nullptr;
    const engine::AudioClip** clips = nullptr;   // item 0 of the clip list
    float* clipLengths = nullptr;                // item 0 of the length list
    // Sounds: the clip numbers the game plays, so the asset generator makes one for each.
    std::span<const ClipNumbers> clipsInUse = {};
};

struct BankFamily {
    std::string_view name;
    BankKind kind;
    int stage;  // the loader stage, 0 to 5
    int size;   // items of one member (frame maps: maps appended)
    int first;  // first item filled: 0 or 1; item 0 of a list filled from 1 stays empty
    int last;   // last item filled, at most size - 1
    std::span<const BankMember> members;
    // Frame maps: the frames of each map, and the motion names when the items are named.
    int firstFrame = 0;
    int lastFrame = -1;
    std::span<const std::string_view> itemNames = {};
    bool byLanguage = false;
};

#define EF_BANK_PICTURE(field, path) \
    BankMember { #field, path, "", 1, &Z_Database::field }
#define EF_BANK_LIST(field, prefix, suffix)                                                                \
    BankMember {                                                                                           \
        #field, prefix, suffix, static_cast<int>(std::tuple_size_v<decltype(Z_Database::field)>),         \
            Z_Database::field.data()                                                                       \
    }
#define EF_BANK_MAPS(field, prefix, suffix) \
    BankMember { #field, prefix, suffix, 0, nullptr, &Z_Database::field }
#define EF_BANK_SOUND(type, inUse)                                                                          \
    BankMember {                                                                                            \
        "SoundList_" #type, "SoundData/Sound_" #type, "",                                                   \
            static_cast<int>(std::tuple_size_v<decltype(Z_Database::SoundList_##type)>), nullptr, nullptr, \
            Z_Database::SoundList_##type.data(), Z_Database::LSoundList_##type.data(), inUse                \
    }

namespace bank_detail {

inline constexpr ClipNumbers kBgmInUse[] = {{1, 7}, {10, 17}};  // land types 1-7 and 11-17, menu 10
inline constexpr ClipNumbers kUiInUse[] = {{1, 3}};
inline constexpr ClipNumbers kBulletFireInUse[] = {{1, 75}};  // by bullet id
inline constexpr ClipNumbers kBulletHitInUse[] = {{1, 1}, {10, 11}};
inline constexpr ClipNumbers kExplosionInUse[] = {{5, 75}};
inline constexpr ClipNumbers kDeathInUse[] = {{1, 1}};
inline constexpr ClipNumbers kBloodInUse[] = {{1, 4}};
inline constexpr ClipNumbers kEtcInUse[] = {{2, 13}, {17, 21}, {23, 35}};

inline constexpr BankMember kSounds[] = {
    EF_BANK_SOUND(BGM, kBgmInUse),           EF_BANK_SOUND(UI, kUiInUse),
    EF_BANK_SOUND(BulletFire, kBulletFireInUse), EF_BANK_SOUND(BulletHit, kBulletHitInUse),
    EF_BANK_SOUND(Explosion, kExplosionInUse), EF_BANK_SOUND(Death, kDeathInUse),
    EF_BANK_SOUND(Blood, kBloodInUse),       EF_BANK_SOUND(Etc, kEtcInUse),
};

inline constexpr BankMember kTitleFronts[] = {EF_BANK_LIST(SpriteList_TitleImgFront, "SpriteData/Sprite_UI/TitleImgFront", "")};
inline constexpr BankMember kAreaPortraits[] = {EF_BANK_LIST(SpriteList_AreaPortrait, "SpriteData/Sprite_UI/AreaPortrait", "")};
inline constexpr BankMember kItems[] = {EF_BANK_LIST(SpriteList_Item, "SpriteData/Sprite_UI/Item", "")};
inline constexpr BankMember kBullets[] = {
    EF_BANK_LIST(SpriteList_Bullet01, "SpriteData/Sprite_Bullet/Bullet", "_01"),
    EF_BANK_LIST(SpriteList_Bullet02, "SpriteData/Sprite_Bullet/Bullet", "_02"),
    EF_BANK_LIST(SpriteList_Bullet03, "SpriteData/Sprite_Bullet/Bullet", "_03"),
    EF_BANK_LIST(SpriteList_Bullet04, "SpriteData/Sprite_Bullet/Bullet", "_04"),
};
inline constexpr BankMember kBulletFires[] = {
    EF_BANK_LIST(SpriteList_BulletFire01, "SpriteData/Sprite_Bullet/BulletFire", "_01"),
    EF_BANK_LIST(SpriteList_BulletFire02, "SpriteData/Sprite_Bullet/BulletFire", "_02"),
    EF_BANK_LIST(SpriteList_BulletFire03, "SpriteData/Sprite_Bullet/BulletFire", "_03"),
    EF_BANK_LIST(SpriteList_BulletFire04, "SpriteData/Sprite_Bullet/BulletFire", "_04"),
    EF_BANK_LIST(SpriteList_BulletFire05, "SpriteData/Sprite_Bullet/BulletFire", "_05"),
};
inline constexpr BankMember kIncinerates[] = {
    EF_BANK_LIST(SpriteList_Incinerate00, "SpriteData/Sprite_Bullet/Incinerate", "_00"),
    EF_BANK_LIST(SpriteList_Incinerate01, "SpriteData/Sprite_Bullet/Incinerate", "_01"),
    EF_BANK_LIST(SpriteList_Incinerate02, "SpriteData/Sprite_Bullet/Incinerate", "_02"),
    EF_BANK_LIST(SpriteList_Incinerate03, "SpriteData/Sprite_Bullet/Incinerate", "_03"),
    EF_BANK_LIST(SpriteList_Incinerate04, "SpriteData/Sprite_Bullet/Incinerate", "_04"),
    EF_BANK_LIST(SpriteList_Incinerate05, "SpriteData/Sprite_Bullet/Incinerate", "_05"),
    EF_BANK_LIST(SpriteList_Incinerate06, "SpriteData/Sprite_Bullet/Incinerate", "_06"),
    EF_BANK_LIST(SpriteList_Incinerate07, "SpriteData/Sprite_Bullet/Incinerate", "_07"),
    EF_BANK_LIST(SpriteList_Incinerate08, "SpriteData/Sprite_Bullet/Incinerate", "_08"),
    EF_BANK_LIST(SpriteList_Incinerate09, "SpriteData/Sprite_Bullet/Incinerate", "_09"),
    EF_BANK_LIST(SpriteList_Incinerate10, "SpriteData/Sprite_Bullet/Incinerate", "_10"),
    EF_BANK_LIST(SpriteList_Incinerate11, "SpriteData/Sprite_Bullet/Incinerate", "_11"),
};
inline constexpr BankMember kBulletHits[] = {
    EF_BANK_LIST(SpriteList_BulletHit01, "SpriteData/Sprite_BulletHit/Bullet", "Hit_01"),
    EF_BANK_LIST(SpriteList_BulletHit02, "SpriteData/Sprite_BulletHit/Bullet", "Hit_02"),
    EF_BANK_LIST(SpriteList_BulletHit03, "SpriteData/Sprite_BulletHit/Bullet", "Hit_03"),
    EF_BANK_LIST(SpriteList_BulletHit04, "SpriteData/Sprite_BulletHit/Bullet", "Hit_04"),
    EF_BANK_LIST(SpriteList_BulletHit05, "SpriteData/Sprite_BulletHit/Bullet", "Hit_05"),
    EF_BANK_LIST(SpriteList_BulletHit06, "SpriteData/Sprite_BulletHit/Bullet", "Hit_06"),
    EF_BANK_LIST(SpriteList_BulletHit07, "SpriteData/Sprite_BulletHit/Bullet", "Hit_07"),
    EF_BANK_LIST(SpriteList_BulletHit08, "SpriteData/Sprite_BulletHit/Bullet", "Hit_08"),
    EF_BANK_LIST(SpriteList_BulletHit09, "SpriteData/Sprite_BulletHit/Bullet", "Hit_09"),
    EF_BANK_LIST(SpriteList_BulletHit10, "SpriteData/Sprite_BulletHit/Bullet", "Hit_10"),
};
inline constexpr BankMember kBulletSmokes[] = {
    EF_BANK_LIST(SpriteList_BulletSmoke01, "SpriteData/Sprite_Bullet/BulletSmoke", "_01"),
    EF_BANK_LIST(SpriteList_BulletSmoke02, "SpriteData/Sprite_Bullet/BulletSmoke", "_02"),
    EF_BANK_LIST(SpriteList_BulletSmoke03, "SpriteData/Sprite_Bullet/BulletSmoke", "_03"),
    EF_BANK_LIST(SpriteList_BulletSmoke04, "SpriteData/Sprite_Bullet/BulletSmoke", "_04"),
};
inline constexpr BankMember kExplosions[] = {
    EF_BANK_LIST(SpriteList_Explosion01, "SpriteData/Sprite_Explosion/Explosion", "_01"),
    EF_BANK_LIST(SpriteList_Explosion02, "SpriteData/Sprite_Explosion/Explosion", "_02"),
    EF_BANK_LIST(SpriteList_Explosion03, "SpriteData/Sprite_Explosion/Explosion", "_03"),
    EF_BANK_LIST(SpriteList_Explosion04, "SpriteData/Sprite_Explosion/Explosion", "_04"),
    EF_BANK_LIST(SpriteList_Explosion05, "SpriteData/Sprite_Explosion/Explosion", "_05"),
    EF_BANK_LIST(SpriteList_Explosion06, "SpriteData/Sprite_Explosion/Explosion", "_06"),
    EF_BANK_LIST(SpriteList_Explosion07, "SpriteData/Sprite_Explosion/Explosion", "_07"),
    EF_BANK_LIST(SpriteList_Explosion08, "SpriteData/Sprite_Explosion/Explosion", "_08"),
    EF_BANK_LIST(SpriteList_Explosion09, "SpriteData/Sprite_Explosion/Explosion", "_09"),
    EF_BANK_LIST(SpriteList_Explosion10, "SpriteData/Sprite_Explosion/Explosion", "_10"),
    EF_BANK_LIST(SpriteList_Explosion11, "SpriteData/Sprite_Explosion/Explosion", "_11"),
    EF_BANK_LIST(SpriteList_Explosion12, "SpriteData/Sprite_Explosion/Explosion", "_12"),
    EF_BANK_LIST(SpriteList_Explosion13, "SpriteData/Sprite_Explosion/Explosion", "_13"),
    EF_BANK_LIST(SpriteList_Explosion14, "SpriteData/Sprite_Explosion/Explosion", "_14"),
    EF_BANK_LIST(SpriteList_Explosion15, "SpriteData/Sprite_Explosion/Explosion", "_15"),
};
inline constexpr BankMember kThunders[] = {
    EF_BANK_LIST(SpriteList_ThunderA, "SpriteData/Sprite_Explosion/ThunderA", ""),
    EF_BANK_LIST(SpriteList_ThunderB, "SpriteData/Sprite_Explosion/ThunderB", ""),
    EF_BANK_LIST(SpriteList_ThunderC, "SpriteData/Sprite_Explosion/ThunderC", ""),
    EF_BANK_LIST(SpriteList_ThunderD, "SpriteData/Sprite_Explosion/ThunderD", ""),
};
inline constexpr BankMember kOrbital[] = {EF_BANK_LIST(SpriteList_Orbital, "SpriteData/Sprite_Explosion/Orbital", "")};
inline constexpr BankMember kMeteors[] = {
    EF_BANK_LIST(SpriteList_MeteorA, "SpriteData/Sprite_Explosion/MeteorA", ""),
    EF_BANK_LIST(SpriteList_MeteorC, "SpriteData/Sprite_Explosion/MeteorC", ""),
};
inline constexpr BankMember kMeteorLands[] = {
    EF_BANK_PICTURE(Sprite_MeteorLand01, "SpriteData/Sprite_UI/MeteorLand1"),
    EF_BANK_PICTURE(Sprite_MeteorLand03, "SpriteData/Sprite_UI/MeteorLand3"),
    EF_BANK_PICTURE(Sprite_MeteorLand02A, "SpriteData/Sprite_UI/MeteorLand2A"),
    EF_BANK_PICTURE(Sprite_MeteorLand02B, "SpriteData/Sprite_UI/MeteorLand2B"),
    EF_BANK_PICTURE(Sprite_MeteorLand02C, "SpriteData/Sprite_UI/MeteorLand2C"),
    EF_BANK_PICTURE(Sprite_MeteorLand04A, "SpriteData/Sprite_UI/MeteorLand4A"),
    EF_BANK_PICTURE(Sprite_MeteorLand04B, "SpriteData/Sprite_UI/MeteorLand4B"),
    EF_BANK_PICTURE(Sprite_MeteorLand04C, "SpriteData/Sprite_UI/MeteorLand4C"),
};
inline constexpr BankMember kElectricZones[] = {
    EF_BANK_LIST(SpriteList_ElectricZoneA, "SpriteData/Sprite_UI/ElectricZone", "A"),
    EF_BANK_LIST(SpriteList_ElectricZoneB, "SpriteData/Sprite_UI/ElectricZone", "B"),
    EF_BANK_LIST(SpriteList_ElectricZoneC, "SpriteData/Sprite_UI/ElectricZone", "C"),
};
inline constexpr BankMember kFireRing[] = {EF_BANK_LIST(SpriteList_FireRing, "SpriteData/Sprite_Explosion/FireRing", "")};
inline constexpr BankMember kTornados[] = {
    EF_BANK_LIST(SpriteList_TornadoA, "SpriteData/Sprite_UI/TornadoA", ""),
    EF_BANK_LIST(SpriteList_TornadoB, "SpriteData/Sprite_UI/TornadoB", ""),
    EF_BANK_LIST(SpriteList_TornadoC, "SpriteData/Sprite_UI/TornadoC", ""),
};
inline constexpr BankMember kArmageddon[] = {EF_BANK_LIST(SpriteList_Armageddon, "SpriteData/Sprite_Explosion/Armageddon", "")};
inline constexpr BankMember kArmageddonLand[] = {EF_BANK_PICTURE(Sprite_ArmageddonLandA, "SpriteData/Sprite_UI/ArmageddonLandA")};
inline constexpr BankMember kBlizzards[] = {
    EF_BANK_LIST(SpriteList_BlizzardA, "SpriteData/Sprite_Explosion/BlizzardA", ""),
    EF_BANK_LIST(SpriteList_BlizzardB, "SpriteData/Sprite_Explosion/BlizzardB", ""),
};
inline constexpr BankMember kMagicCircle[] = {EF_BANK_LIST(SpriteList_MagicCircle, "SpriteData/Sprite_UI/MagicCircle", "")};
inline constexpr BankMember kShields[] = {
    EF_BANK_LIST(SpriteList_Shield01, "SpriteData/Sprite_Status/Shield", "_01"),
    EF_BANK_LIST(SpriteList_Shield02, "SpriteData/Sprite_Status/Shield", "_02"),
    EF_BANK_LIST(SpriteList_Shield03, "SpriteData/Sprite_Status/Shield", "_03"),
    EF_BANK_LIST(SpriteList_Shield04, "SpriteData/Sprite_Status/Shield", "_04"),
};

// The player's looks: item m of each look list is motion m, in this order.
inline constexpr std::string_view kAllyMotions[] = {
    "Motion_Nomal", "Motion_MoveA", "Motion_MoveB",  "Motion_MoveBx", "Motion_MoveAa",
    "Motion_MoveBa", "Motion_MoveBax", "Motion_MoveC", "Motion_MoveCx", "Motion_Nomalx",
};
inline constexpr BankMember kAllyLooks[] = {
    EF_BANK_MAPS(Dictionary_UnitAllyMotion01, "SpriteData/Sprite_Unit/Unit1", ""),
    EF_BANK_MAPS(Dictionary_UnitAllyMotion02, "SpriteData/Sprite_Unit/Unit2", ""),
    EF_BANK_MAPS(Dictionary_UnitAllyMotion03, "SpriteData/Sprite_Unit/Unit3", ""),
    EF_BANK_MAPS(Dictionary_UnitAllyMotion04, "SpriteData/Sprite_Unit/Unit4", ""),
    EF_BANK_MAPS(Dictionary_UnitAllyMotion05, "SpriteData/Sprite_Unit/Unit5", ""),
};

inline constexpr BankMember kEnemyWalks[] = {
    EF_BANK_LIST(SpriteList_UnitMotion_MoveA, "SpriteData/Sprite_Unit/Unit", "Motion_MoveA"),
    EF_BANK_LIST(SpriteList_UnitMotion_MoveB, "SpriteData/Sprite_Unit/Unit", "Motion_MoveB"),
    EF_BANK_LIST(SpriteList_UnitMotion_MoveC, "SpriteData/Sprite_Unit/Unit", "Motion_MoveC"),
    EF_BANK_LIST(SpriteList_UnitMotion_MoveD, "SpriteData/Sprite_Unit/Unit", "Motion_MoveD"),
    EF_BANK_LIST(SpriteList_UnitMotion_MoveE, "SpriteData/Sprite_Unit/Unit", "Motion_MoveE"),
    EF_BANK_LIST(SpriteList_UnitMotion_MoveF, "SpriteData/Sprite_Unit/Unit", "Motion_MoveF"),
};
inline constexpr BankMember kEnemyDeaths[] = {
    EF_BANK_MAPS(SpriteDict_UnitMotion_DeathA, "SpriteData/Sprite_Unit/Unit", "Motion_DeathA"),
    EF_BANK_MAPS(SpriteDict_UnitMotion_DeathB, "SpriteData/Sprite_Unit/Unit", "Motion_DeathB"),
    EF_BANK_MAPS(SpriteDict_UnitMotion_DeathC, "SpriteData/Sprite_Unit/Unit", "Motion_DeathC"),
};
inline constexpr BankMember kSpirits[] = {
    EF_BANK_LIST(SpriteList_UnitSpiritMotionA, "SpriteData/Sprite_Unit/UnitSpirit", "MotionA"),
    EF_BANK_LIST(SpriteList_UnitSpiritMotionB, "SpriteData/Sprite_Unit/UnitSpirit", "MotionB"),
    EF_BANK_LIST(SpriteList_UnitSpiritMotionC, "SpriteData/Sprite_Unit/UnitSpirit", "MotionC"),
    EF_BANK_LIST(SpriteList_UnitSpiritMotionD, "SpriteData/Sprite_Unit/UnitSpirit", "MotionD"),
    EF_BANK_LIST(SpriteList_UnitSpiritMotionE, "SpriteData/Sprite_Unit/UnitSpirit", "MotionE"),
};

inline constexpr BankMember kLand[] = {EF_BANK_LIST(SpriteList_Land, "SpriteData/Sprite_Land/Land", "")};
inline constexpr BankMember kLandDecos[] = {
    EF_BANK_LIST(SpriteList_LandDecoA, "SpriteData/Sprite_Land/Land", "DecoA"),
    EF_BANK_LIST(SpriteList_LandDecoB, "SpriteData/Sprite_Land/Land", "DecoB"),
    EF_BANK_LIST(SpriteList_LandDecoC, "SpriteData/Sprite_Land/Land", "DecoC"),
    EF_BANK_LIST(SpriteList_LandDecoD, "SpriteData/Sprite_Land/Land", "DecoD"),
};
inline constexpr BankMember kRain[] = {EF_BANK_LIST(SpriteList_WeatherObj_RainA, "SpriteData/Sprite_UI/WeatherObj_RainA", "")};
inline constexpr BankMember kAbilityPortraits[] = {
    EF_BANK_LIST(SpriteList_AbilityPortrait, "SpriteData/Sprite_Ability/Ability", "Portrait")};
inline constexpr BankMember kJournalPortraits[] = {
    EF_BANK_LIST(SpriteList_JournalPortrait, "SpriteData/Sprite_UI/Journal", "Portrait")};

inline constexpr BankMember kArtifactFrames[] = {
    EF_BANK_LIST(SpriteList_ArtifactGradeFrame, "SpriteData/Sprite_UI/ArtifactFrame", "")};
inline constexpr BankMember kArtifactMark[] = {
    EF_BANK_PICTURE(Sprite_ArtifactReinforceMark, "SpriteData/Sprite_UI/ArtifactReinforceMark")};
inline constexpr BankMember kBlank[] = {EF_BANK_PICTURE(Sprite_Trans, "SpriteData/Sprite_Trans")};
inline constexpr BankMember kEndings[] = {
    EF_BANK_PICTURE(Sprite_EndingA, "SpriteData/Sprite_UI/Print_EndingA"),
    EF_BANK_PICTURE(Sprite_EndingB, "SpriteData/Sprite_UI/Print_EndingB"),
    EF_BANK_PICTURE(Sprite_EndingC, "SpriteData/Sprite_UI/Print_EndingC"),
    EF_BANK_PICTURE(Sprite_EndingD, "SpriteData/Sprite_UI/Print_EndingD"),
};
inline constexpr BankMember kIntroPages[] = {
    EF_BANK_PICTURE(Sprite_Intro01, "SpriteData/Sprite_UI/Intro01"),
    EF_BANK_PICTURE(Sprite_Intro02, "SpriteData/Sprite_UI/Intro02"),
    EF_BANK_PICTURE(Sprite_Intro03, "SpriteData/Sprite_UI/Intro03"),
};

}  // namespace bank_detail

// Every family, in the order the loader fills them. Stage 5 reads the five tables between the
// ending pictures and the intro pages.
inline constexpr BankFamily kBankFamilies[] = {
    {"sound banks", BankKind::Sound, 0, 86, 1, 85, bank_detail::kSounds},

    {"title fronts", BankKind::PictureList, 1, 6, 1, 5, bank_detail::kTitleFronts},
    {"area portraits", BankKind::PictureList, 1, 11, 1, 10, bank_detail::kAreaPortraits},
    {"field items", BankKind::PictureList, 1, 15, 1, 14, bank_detail::kItems},
    {"bullet frames", BankKind::PictureList, 1, 86, 1, 85, bank_detail::kBullets},
    {"muzzle-fire frames", BankKind::PictureList, 1, 86, 1, 85, bank_detail::kBulletFires},
    {"incinerate frames", BankKind::PictureList, 1, 22, 1, 21, bank_detail::kIncinerates},
    {"hit-effect frames", BankKind::PictureList, 1, 86, 1, 85, bank_detail::kBulletHits},
    {"smoke frames", BankKind::PictureList, 1, 86, 1, 85, bank_detail::kBulletSmokes},
    {"explosion frames", BankKind::PictureList, 1, 86, 1, 85, bank_detail::kExplosions},
    {"thunder strikes", BankKind::PictureList, 1, 6, 0, 5, bank_detail::kThunders},
    {"orbital strike", BankKind::PictureList, 1, 16, 0, 15, bank_detail::kOrbital},
    {"falling meteor", BankKind::PictureList, 1, 20, 0, 19, bank_detail::kMeteors},
    {"meteor ground patches", BankKind::Picture, 1, 1, 0, 0, bank_detail::kMeteorLands},
    {"electric zone aura", BankKind::PictureList, 1, 5, 0, 4, bank_detail::kElectricZones},
    {"fire ring", BankKind::PictureList, 1, 16, 0, 15, bank_detail::kFireRing},
    {"tornado", BankKind::PictureList, 1, 5, 0, 4, bank_detail::kTornados},
    {"field wipe", BankKind::PictureList, 1, 20, 0, 19, bank_detail::kArmageddon},
    {"field wipe mark", BankKind::Picture, 1, 1, 0, 0, bank_detail::kArmageddonLand},
    {"blizzard", BankKind::PictureList, 1, 20, 0, 19, bank_detail::kBlizzards},
    {"magic circle", BankKind::PictureList, 1, 8, 0, 7, bank_detail::kMagicCircle},
    {"shield frames", BankKind::PictureList, 1, 6, 1, 5, bank_detail::kShields},

    {"player looks", BankKind::FrameMaps, 2, 10, 0, 9, bank_detail::kAllyLooks, 1, 3, bank_detail::kAllyMotions},

    // 27 enemy kinds; walk items 27 to 30 stay empty.
    {"enemy walk frames", BankKind::PictureList, 3, 31, 0, 26, bank_detail::kEnemyWalks},
    {"enemy death frames", BankKind::FrameMaps, 3, 27, 0, 26, bank_detail::kEnemyDeaths, 1, 4},
    {"spirit companion frames", BankKind::PictureList, 3, 10, 1, 9, bank_detail::kSpirits},

    {"ground tiles", BankKind::PictureList, 4, 21, 0, 20, bank_detail::kLand},
    {"terrain decorations", BankKind::PictureList, 4, 21, 0, 20, bank_detail::kLandDecos},
    {"rain overlay", BankKind::PictureList, 4, 21, 0, 20, bank_detail::kRain},
    {"ability portraits", BankKind::PictureList, 4, 401, 0, 400, bank_detail::kAbilityPortraits},
    {"journal portraits", BankKind::PictureList, 4, 80, 1, 79, bank_detail::kJournalPortraits},
    {"artifact grade frames", BankKind::PictureList, 4, 4, 1, 3, bank_detail::kArtifactFrames},
    {"artifact reinforce mark", BankKind::Picture, 4, 1, 0, 0, bank_detail::kArtifactMark},

    {"blank sprite", BankKind::Picture, 5, 1, 0, 0, bank_detail::kBlank},
    {"ending pictures", BankKind::Picture, 5, 1, 0, 0, bank_detail::kEndings},
    {"intro pages", BankKind::Picture, 5, 1, 0, 0, bank_detail::kIntroPages, 0, -1, {}, true},
};

#undef EF_BANK_PICTURE
#undef EF_BANK_LIST
#undef EF_BANK_MAPS
#undef EF_BANK_SOUND

// The family of that name, or nullptr.
const BankFamily* FindBankFamily(std::string_view name);

// "_Kor" for language 1, "_Eng" otherwise.
std::string_view BankLanguageSuffix(int language);

// The resource path of item `item` of a member (list or sound), or of a single picture.
std::string BankItemPath(const BankFamily& family, const BankMember& member, int item, int language);
// The resource path of frame `frame` of map `item` of a frame-map member.
std::string BankFramePath(const BankFamily& family, const BankMember& member, int item, int frame);

// Every path the loader asks for when it fills the family, member after member.
std::vector<std::string> BankFamilyPaths(const BankFamily& family, int language);

using SpriteLookup = std::function<const engine::Sprite*(const std::string& path)>;
using ClipLookup = std::function<const engine::AudioClip*(const std::string& path)>;

// Fills a picture family's Z_Database fields from the lookup. Everything is cleared first, so a
// second start-up (after a language change) replaces the banks rather than appending to them.
// A path the lookup does not find leaves its item empty.
void FillBankFamily(const BankFamily& family, const SpriteLookup& lookup, int language);
// The same for the sound banks; a clip's length is recorded with it, 0 for a missing clip.
void FillSoundBankFamily(const BankFamily& family, const ClipLookup& lookup);
