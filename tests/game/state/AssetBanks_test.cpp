/*
 * Fills the banks in Z_Database from lookups held in memory and checks which path lands in which
 * item. A test finds a family by name, hands it with a picture or clip lookup to a fill function,
 * then reads the static banks back. The tests share those banks, so a test fills what it reads
 * before reading it. Sprites and clips belong to the test's own lookup, and the banks hold
 * pointers to them. Other tests walk the family table itself for wrong sizes, repeated fields or
 * paths, and members without a target.
 */
#include "game/state/AssetBanks.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

namespace {

// Hands out one sprite per path it is asked for and remembers which path made which sprite.
struct FakePictures {
    // A deque keeps its elements where they are when one is added at the end, so pointers already
    // handed to the banks stay valid. A vector could move them as it grew.
    std::deque<engine::Sprite> sprites;
    std::set<std::string> missing;
    // The tests pass the fake through std::ref, so the sprites pile up in the test's own object
    // and not in a copy that might end before the banks are read. A path listed in missing gives
    // null and makes no sprite.
    const engine::Sprite* operator()(const std::string& path) {
        if (missing.count(path)) return nullptr;
        engine::Sprite& s = sprites.emplace_back();
        s.path = path;
        return &s;
    }
};

// An unknown name fails the test without ending it. The caller still gets a valid reference,
// because kNone is static and outlives the call.
const BankFamily& Family(std::string_view name) {
    const BankFamily* f = FindBankFamily(name);
    EXPECT_NE(f, nullptr) << name;
    static const BankFamily kNone{"none", BankKind::Picture, 0, 1, 0, 0, {}};
    return f ? *f : kNone;
}

std::string PathOf(const engine::Sprite* s) { return s ? s->path : "<empty>"; }

TEST(AssetBanks, FamilySizesIndexConventionsAndStages) {
    struct Case {
        const char* family;
        int size, first, last, stage;
        std::size_t members;
    };
    // Size counts the items of a list, while first and last bound the numbers that get filled.
    // Sound banks have 86 items filled from 1 to 85, so item 0 is spare; enemy walk frames have 31
    // filled from 0 to 26, so items 27 to 30 stay empty.
    for (Case c : {Case{"sound banks", 86, 1, 85, 0, 8}, Case{"field items", 15, 1, 14, 1, 1},
                   Case{"bullet frames", 86, 1, 85, 1, 4}, Case{"muzzle-fire frames", 86, 1, 85, 1, 5},
                   Case{"hit-effect frames", 86, 1, 85, 1, 10}, Case{"explosion frames", 86, 1, 85, 1, 15},
                   Case{"incinerate frames", 22, 1, 21, 1, 12}, Case{"thunder strikes", 6, 0, 5, 1, 4},
                   Case{"shield frames", 6, 1, 5, 1, 4}, Case{"player looks", 10, 0, 9, 2, 5},
                   Case{"enemy walk frames", 31, 0, 26, 3, 6}, Case{"enemy death frames", 27, 0, 26, 3, 3},
                   Case{"spirit companion frames", 10, 1, 9, 3, 5}, Case{"ground tiles", 21, 0, 20, 4, 1},
                   Case{"terrain decorations", 21, 0, 20, 4, 4}, Case{"ability portraits", 401, 0, 400, 4, 1},
                   Case{"journal portraits", 80, 1, 79, 4, 1}, Case{"intro pages", 1, 0, 0, 5, 3}}) {
        const BankFamily& f = Family(c.family);
        EXPECT_EQ(f.size, c.size) << c.family;
        EXPECT_EQ(f.first, c.first) << c.family;
        EXPECT_EQ(f.last, c.last) << c.family;
        EXPECT_EQ(f.stage, c.stage) << c.family;
        EXPECT_EQ(f.members.size(), c.members) << c.family;
    }
}

TEST(AssetBanks, FillsItemsAtTheirNumbersAndLeavesItemZeroOfListsFilledFromOne) {
    FakePictures pictures;
    for (const BankFamily& f : kBankFamilies) {
        // Sound families need a clip lookup and go through FillSoundBankFamily, so they are left
        // out here. Language 1 picks the Kor pictures where a family has one per language.
        if (f.kind != BankKind::Sound) FillBankFamily(f, std::ref(pictures), 1);
    }
    EXPECT_EQ(Z_Database::SpriteList_Item[0], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_Item[3]), "SpriteData/Sprite_UI/Item3");
    EXPECT_EQ(Z_Database::SpriteList_Bullet01[0], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_Bullet01[12]), "SpriteData/Sprite_Bullet/Bullet12_01");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_BulletHit10[85]), "SpriteData/Sprite_BulletHit/Bullet85Hit_10");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_ThunderA[0]), "SpriteData/Sprite_Explosion/ThunderA0");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_ElectricZoneB[4]), "SpriteData/Sprite_UI/ElectricZone4B");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_AbilityPortrait[0]), "SpriteData/Sprite_Ability/Ability0Portrait");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_AbilityPortrait[400]), "SpriteData/Sprite_Ability/Ability400Portrait");
    EXPECT_EQ(Z_Database::SpriteList_JournalPortrait[0], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_Shield04[5]), "SpriteData/Sprite_Status/Shield5_04");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_UnitMotion_MoveF[26]), "SpriteData/Sprite_Unit/Unit26Motion_MoveF");
    EXPECT_EQ(Z_Database::SpriteList_UnitMotion_MoveA[27], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_UnitSpiritMotionE[9]), "SpriteData/Sprite_Unit/UnitSpirit9MotionE");
    EXPECT_EQ(PathOf(Z_Database::SpriteList_LandDecoD[0]), "SpriteData/Sprite_Land/Land0DecoD");
    // Ground tiles and muzzle flashes: our own paths for the two lists no stage used to fill.
    EXPECT_EQ(PathOf(Z_Database::SpriteList_Land[17]), "SpriteData/Sprite_Land/Land17");
    EXPECT_EQ(Z_Database::SpriteList_BulletFire03[0], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_BulletFire03[7]), "SpriteData/Sprite_Bullet/BulletFire7_03");
    EXPECT_EQ(PathOf(Z_Database::Sprite_MeteorLand04B), "SpriteData/Sprite_UI/MeteorLand4B");
    EXPECT_EQ(PathOf(Z_Database::Sprite_Trans), "SpriteData/Sprite_Trans");
    EXPECT_EQ(PathOf(Z_Database::Sprite_EndingD), "SpriteData/Sprite_UI/Print_EndingD");
    EXPECT_EQ(PathOf(Z_Database::Sprite_Intro02), "SpriteData/Sprite_UI/Intro02_Kor");

    FillBankFamily(Family("intro pages"), std::ref(pictures), 2);
    EXPECT_EQ(PathOf(Z_Database::Sprite_Intro03), "SpriteData/Sprite_UI/Intro03_Eng");
}

TEST(AssetBanks, FrameMapsAreReplacedOnEveryFill) {
    FakePictures pictures;
    // The second round shows that a fill replaces the maps: appending would leave 54 maps for the
    // 27 enemy kinds and 20 for the 10 player motions.
    for (int startUp = 0; startUp < 2; ++startUp) {
        FillBankFamily(Family("enemy death frames"), std::ref(pictures), 1);
        FillBankFamily(Family("player looks"), std::ref(pictures), 1);
    }
    ASSERT_EQ(Z_Database::SpriteDict_UnitMotion_DeathA.size(), 27u);
    EXPECT_EQ(Z_Database::SpriteDict_UnitMotion_DeathC.size(), 27u);
    const FrameMap& kind26 = Z_Database::SpriteDict_UnitMotion_DeathA[26];
    EXPECT_EQ(kind26.size(), 4u);
    EXPECT_EQ(PathOf(kind26.at(4)), "SpriteData/Sprite_Unit/Unit26Motion_DeathA4");

    ASSERT_EQ(Z_Database::Dictionary_UnitAllyMotion03.size(), 10u);
    // Here the field's number picks the unit and the index picks the motion: field 03 at index 3
    // reads Unit3Motion_MoveBx, while field 05 at index 9 reads Unit5Motion_Nomalx. The map key is
    // the frame number that ends the path.
    const FrameMap& moveBx = Z_Database::Dictionary_UnitAllyMotion03[3];
    EXPECT_EQ(moveBx.size(), 3u);
    EXPECT_EQ(moveBx.count(0), 0u);
    EXPECT_EQ(PathOf(moveBx.at(2)), "SpriteData/Sprite_Unit/Unit3Motion_MoveBx2");
    EXPECT_EQ(PathOf(Z_Database::Dictionary_UnitAllyMotion05[9].at(1)), "SpriteData/Sprite_Unit/Unit5Motion_Nomalx1");
}

TEST(AssetBanks, MissingPicturesLeaveEmptyItemsAndClearEarlierOnes) {
    FakePictures found;
    FillBankFamily(Family("tornado"), std::ref(found), 1);
    FillBankFamily(Family("enemy death frames"), std::ref(found), 1);
    // Proves the item was filled first, so the null found later comes from the second fill
    // clearing it.
    ASSERT_NE(Z_Database::SpriteList_TornadoB[2], nullptr);

    FakePictures partly;
    // One path belongs to a plain list and one to a frame map, because a miss is kept differently:
    // the list item turns null, while the map keeps its key with a null value.
    partly.missing = {"SpriteData/Sprite_UI/TornadoB2", "SpriteData/Sprite_Unit/Unit5Motion_DeathB3"};
    FillBankFamily(Family("tornado"), std::ref(partly), 1);
    FillBankFamily(Family("enemy death frames"), std::ref(partly), 1);
    EXPECT_EQ(Z_Database::SpriteList_TornadoB[2], nullptr);
    EXPECT_EQ(PathOf(Z_Database::SpriteList_TornadoB[3]), "SpriteData/Sprite_UI/TornadoB3");
    // The frame key stays and draws nothing.
    EXPECT_EQ(Z_Database::SpriteDict_UnitMotion_DeathB[5].at(3), nullptr);

    // With no lookup at all the fill still goes over the list and empties it.
    FillBankFamily(Family("tornado"), nullptr, 1);
    for (const engine::Sprite* s : Z_Database::SpriteList_TornadoA) EXPECT_EQ(s, nullptr);
}

TEST(AssetBanks, SoundBanksRecordClipLengthsAndKeepItemZeroEmpty) {
    // Map entries keep their address as others are added, so the clip pointers stored in the banks
    // stay valid until the test ends.
    std::map<std::string, engine::AudioClip> clips;
    auto lookup = [&](const std::string& path) -> const engine::AudioClip* {
        if (path == "SoundData/Sound_Etc40") return nullptr;
        engine::AudioClip& c = clips[path];
        c.path = path;
        c.length = 0.25f;
        return &c;
    };
    FillSoundBankFamily(Family("sound banks"), lookup);
    EXPECT_EQ(Z_Database::SoundList_BGM[0], nullptr);
    // The length list runs parallel to the clip list: an item without a clip, whether it is item 0
    // or one that was not found, has length 0.
    EXPECT_EQ(Z_Database::LSoundList_BGM[0], 0.0f);
    ASSERT_NE(Z_Database::SoundList_Explosion[85], nullptr);
    EXPECT_EQ(Z_Database::SoundList_Explosion[85]->path, "SoundData/Sound_Explosion85");
    EXPECT_EQ(Z_Database::SoundList_UI[1]->path, "SoundData/Sound_UI1");
    EXPECT_EQ(Z_Database::LSoundList_Blood[4], 0.25f);
    EXPECT_EQ(Z_Database::SoundList_Etc[40], nullptr);
    EXPECT_EQ(Z_Database::LSoundList_Etc[40], 0.0f);
}

// Looks for the field among the sound members and asks whether one of its ranges holds the clip. A
// member may have several ranges, and a field name that matches nothing gives false.
bool InUse(std::string_view field, int n) {
    for (const BankMember& m : Family("sound banks").members) {
        if (m.field != field) continue;
        for (ClipNumbers c : m.clipsInUse) {
            // Both ends of a range count: for SoundList_BGM clip 7 is in use and 8 is not, then 10
            // and 17 are in use and 18 is not.
            if (n >= c.first && n <= c.last) return true;
        }
    }
    return false;
}

TEST(AssetBanks, ClipNumbersTheGamePlaysPerType) {
    struct Case {
        const char* field;
        int clip;
        bool used;
    };
    for (Case c : {Case{"SoundList_BGM", 1, true}, Case{"SoundList_BGM", 7, true}, Case{"SoundList_BGM", 8, false},
                   Case{"SoundList_BGM", 10, true}, Case{"SoundList_BGM", 17, true}, Case{"SoundList_BGM", 18, false},
                   Case{"SoundList_UI", 3, true}, Case{"SoundList_UI", 4, false},
                   Case{"SoundList_BulletFire", 75, true}, Case{"SoundList_BulletFire", 76, false},
                   Case{"SoundList_BulletHit", 1, true}, Case{"SoundList_BulletHit", 11, true},
                   Case{"SoundList_BulletHit", 5, false}, Case{"SoundList_Explosion", 5, true},
                   Case{"SoundList_Explosion", 62, true}, Case{"SoundList_Explosion", 4, false},
                   Case{"SoundList_Death", 1, true}, Case{"SoundList_Blood", 4, true}, Case{"SoundList_Blood", 5, false},
                   Case{"SoundList_Etc", 2, true}, Case{"SoundList_Etc", 24, true}, Case{"SoundList_Etc", 35, true},
                   Case{"SoundList_Etc", 1, false}, Case{"SoundList_Etc", 22, false}}) {
        EXPECT_EQ(InUse(c.field, c.clip), c.used) << c.field << " " << c.clip;
    }
}

TEST(AssetBanks, EveryFieldAndPathIsWrittenOnce) {
    std::set<std::string_view> fields;
    std::set<std::string> paths;
    for (const BankFamily& f : kBankFamilies) {
        for (const BankMember& m : f.members) EXPECT_TRUE(fields.insert(m.field).second) << m.field;
        for (int language : {1, 2}) {
            // Families without pictures per language would give the same paths for language 2 and
            // fail as repeats of language 1.
            if (language == 2 && !f.byLanguage) continue;
            for (std::string& p : BankFamilyPaths(f, language)) EXPECT_TRUE(paths.insert(std::move(p)).second) << f.name;
        }
    }
    EXPECT_TRUE(paths.count("SpriteData/Sprite_UI/Intro01_Eng"));
    EXPECT_TRUE(paths.count("SoundData/Sound_Etc85"));
    EXPECT_FALSE(paths.count("SoundData/Sound_Etc0"));
}

}  // namespace

TEST(AssetBanks, EveryMemberPointsAtTheFieldsItsKindFills) {
    for (const BankFamily& f : kBankFamilies) {
        for (const BankMember& m : f.members) {
            // The kind decides which pointer of a member is needed, so just that one is checked.
            // Sound needs two, since a clip and its length go to separate lists. With no default,
            // a new kind goes unchecked until it gets a case.
            switch (f.kind) {
                case BankKind::Picture:
                case BankKind::PictureList: EXPECT_NE(m.pictures, nullptr) << f.name << " " << m.field; break;
                case BankKind::FrameMaps: EXPECT_NE(m.frameMaps, nullptr) << f.name << " " << m.field; break;
                case BankKind::Sound:
                    EXPECT_NE(m.clips, nullptr) << f.name << " " << m.field;
                    EXPECT_NE(m.clipLengths, nullptr) << f.name << " " << m.field;
                    break;
            }
        }
    }
}
