#include <gtest/gtest.h>

#include "engine/render/StbPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/io/Device.h"
#include "support/CaseNames.h"
#include "tools/assetgen/IconTable.h"
#include "tools/assetgen/SoundPlan.h"

// The build's asset folder, as the generator wrote it.
namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    double OpaqueShare() const {
        std::size_t n = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 0 ? 1 : 0;
        return rgba.empty() ? 0.0 : static_cast<double>(n) / (rgba.size() / 4);
    }
    // Mean colour of the visible pixels, weighted by alpha.
    std::array<double, 3> MeanColour() const {
        std::array<double, 3> sum{};
        double weight = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            double a = rgba[i + 3] / 255.0;
            for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c] / 255.0 * a;
            weight += a;
        }
        for (double& s : sum) s = weight > 0 ? s / weight : 0;
        return sum;
    }
};

std::filesystem::path AssetDir() { return EF_TEST_ASSET_DIR; }

Picture Load(const std::string& relative) {
    Picture p;
    std::string file = (AssetDir() / (relative + ".png")).string();
    if (!engine::DecodePictureWithStb(file, p.w, p.h, p.rgba)) return {};
    return p;
}

double ColourDistance(std::array<double, 3> a, std::array<double, 3> b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class GeneratedClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = engine::Device::AssetRoot();
        engine::Device::SetAssetRoot(AssetDir());
    }
    void TearDown() override { engine::Device::SetAssetRoot(oldRoot_); }
    std::filesystem::path oldRoot_;
};

TEST_F(GeneratedClipsTest, EveryTypeReadsBackWithItsPromisedLengthAndIsAudible) {
    using assetgen::SoundType;
    struct Case {
        SoundType type;
        int n;
    };
    // One clip of every type, among the numbers the game plays.
    const Case cases[] = {{SoundType::BGM, 10},      {SoundType::UI, 1},        {SoundType::BulletFire, 75},
                          {SoundType::BulletHit, 11}, {SoundType::Explosion, 62}, {SoundType::Death, 1},
                          {SoundType::Blood, 4},     {SoundType::Etc, 24}};
    for (const Case& c : cases) {
        std::string name(assetgen::kSoundTypeNames[static_cast<std::size_t>(c.type)]);
        std::string path = "SoundData/Sound_" + name + std::to_string(c.n);
        const engine::AudioClip* clip = engine::AudioClips::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->sampleRate, assetgen::kSampleRate) << path;
        EXPECT_EQ(clip->channels, 1) << path;
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(assetgen::ClipMilliseconds(c.type, c.n) / 1000.0)) << path;
        int peak = 0;
        for (std::int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << path << " is nearly silent";
        // Levelled to its type's peak; one step of rounding to 16 bits either way.
        EXPECT_NEAR(peak, assetgen::ClipPeak(c.type, c.n) * 32767.0f, 1.0f) << path;
    }
}

TEST_F(GeneratedClipsTest, LoopingClipsJoinTheirEndToTheirStart) {
    for (const char* path : {"SoundData/Sound_BGM1", "SoundData/Sound_BGM17", "SoundData/Sound_Etc2", "SoundData/Sound_Etc24"}) {
        const engine::AudioClip* clip = engine::AudioClips::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        ASSERT_GT(clip->samples.size(), 2u);
        // The step across the seam is no larger than the steps inside the clip.
        int seam = std::abs(clip->samples.back() - clip->samples.front());
        int largestStep = 0;
        for (std::size_t i = 1; i < clip->samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
        EXPECT_LE(seam, largestStep) << path;
    }
}

TEST(GeneratedPicturesTest, BlankPictureIsFullyTransparent) {
    Picture p = Load("SpriteData/Sprite_Trans");
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(p.OpaqueShare(), 0.0);
}

TEST(GeneratedPicturesTest, EachFamilyHasAVisiblePictureOfASensibleSize) {
    struct Case {
        const char* path;
        int minSide, maxSide;
        bool clearCorners;  // drawn over the field: the corners must show the field through
    };
    const Case cases[] = {
        // Bolts are drawn big enough to read on a phone at the size a run starts with.
        {"SpriteData/Sprite_Bullet/Bullet12_01", 48, 96, true},
        {"SpriteData/Sprite_Bullet/BulletFire12_01", 24, 64, true},
        {"SpriteData/Sprite_BulletHit/Bullet1Hit_01", 32, 96, true},
        {"SpriteData/Sprite_Bullet/BulletSmoke3_02", 24, 64, true},
        {"SpriteData/Sprite_Explosion/Explosion5_04", 100, 200, true},
        {"SpriteData/Sprite_Bullet/Incinerate1_00", 48, 128, true},
        {"SpriteData/Sprite_Explosion/ThunderA0", 96, 512, true},
        {"SpriteData/Sprite_Explosion/Orbital0", 128, 256, true},
        {"SpriteData/Sprite_Explosion/MeteorA0", 96, 160, true},
        {"SpriteData/Sprite_UI/MeteorLand2A", 128, 256, true},
        {"SpriteData/Sprite_UI/ElectricZone0A", 128, 320, true},
        // The fire ring grows to a hit box 4.4 units across (440 pixels).
        {"SpriteData/Sprite_Explosion/FireRing0", 128, 480, true},
        {"SpriteData/Sprite_UI/TornadoA0", 96, 256, true},
        {"SpriteData/Sprite_Explosion/Armageddon0", 256, 720, true},
        {"SpriteData/Sprite_UI/ArmageddonLandA", 256, 720, true},
        {"SpriteData/Sprite_Explosion/BlizzardA0", 128, 320, false},
        {"SpriteData/Sprite_UI/MagicCircle0", 128, 320, true},
        {"SpriteData/Sprite_Status/Shield1_01", 100, 200, true},
        {"SpriteData/Sprite_Unit/Unit1Motion_Nomal1", 80, 128, true},
        {"SpriteData/Sprite_Unit/Unit0Motion_MoveA", 60, 120, true},
        {"SpriteData/Sprite_Unit/Unit26Motion_DeathC4", 60, 120, true},
        {"SpriteData/Sprite_Unit/UnitSpirit1MotionA", 32, 96, true},
        {"SpriteData/Sprite_Land/Land1DecoA", 48, 160, true},
        {"SpriteData/Sprite_UI/Item5", 24, 96, true},
        {"SpriteData/Sprite_UI/Item1", 24, 96, true},
        {"SpriteData/Sprite_Ability/Ability0Portrait", 96, 128, true},
        {"SpriteData/Sprite_UI/Journal1Portrait", 96, 128, true},
        {"SpriteData/Sprite_UI/AreaPortrait1", 128, 320, true},
        {"SpriteData/Sprite_UI/TitleImgFront1", 256, 720, true},
        {"SpriteData/Sprite_UI/WeatherObj_RainA0", 360, 1280, false},
        {"SpriteData/Sprite_UI/Print_EndingA", 720, 1280, false},
        {"SpriteData/Sprite_UI/Intro01_Kor", 720, 1280, false},
        {"SpriteData/Sprite_UI/Intro03_Eng", 720, 1280, false},
        {"SpriteData/Sprite_Land/Land20", 128, 512, false},
    };
    for (const Case& c : cases) {
        Picture p = Load(c.path);
        ASSERT_GT(p.w, 0) << c.path << " missing or unreadable";
        EXPECT_GE(std::min(p.w, p.h), std::min(c.minSide, 20)) << c.path;
        EXPECT_GE(std::max(p.w, p.h), c.minSide) << c.path;
        EXPECT_LE(std::max(p.w, p.h), c.maxSide) << c.path;
        EXPECT_GT(p.OpaqueShare(), 0.02) << c.path << " is almost empty";
        if (c.clearCorners) {
            EXPECT_EQ(p.Alpha(0, 0), 0) << c.path;
            EXPECT_EQ(p.Alpha(p.w - 1, p.h - 1), 0) << c.path;
        }
    }
}

TEST(GeneratedPicturesTest, GroundTilesAreOpaqueAndJoinTheirNeighbours) {
    for (const char* path : {"SpriteData/Sprite_Land/Land0", "SpriteData/Sprite_Land/Land7", "SpriteData/Sprite_Land/Land13"}) {
        Picture p = Load(path);
        ASSERT_GT(p.w, 0) << path;
        EXPECT_EQ(p.OpaqueShare(), 1.0) << path;
        // Across the seam (last column to first) the colour changes no more than between
        // neighbouring columns inside the tile.
        auto columnStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < p.h; ++y)
                for (int c = 0; c < 3; ++c) sum += std::abs(p.At(a, y)[c] - p.At(b, y)[c]);
            return sum / p.h;
        };
        auto rowStep = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < p.w; ++x)
                for (int c = 0; c < 3; ++c) sum += std::abs(p.At(x, a)[c] - p.At(x, b)[c]);
            return sum / p.w;
        };
        double inside = (columnStep(p.w / 2, p.w / 2 + 1) + rowStep(p.h / 2, p.h / 2 + 1)) * 0.5;
        EXPECT_LE(columnStep(p.w - 1, 0), inside * 3 + 4) << path;
        EXPECT_LE(rowStep(p.h - 1, 0), inside * 3 + 4) << path;
    }
}

TEST(GeneratedPicturesTest, FramesOfAnAnimationVisiblyStep) {
    const std::pair<const char*, const char*> pairs[] = {
        {"SpriteData/Sprite_Explosion/Explosion5_01", "SpriteData/Sprite_Explosion/Explosion5_08"},
        {"SpriteData/Sprite_Unit/Unit4Motion_MoveA", "SpriteData/Sprite_Unit/Unit4Motion_MoveD"},
        {"SpriteData/Sprite_Unit/Unit2Motion_MoveA1", "SpriteData/Sprite_Unit/Unit2Motion_MoveA3"},
        {"SpriteData/Sprite_Unit/Unit3Motion_DeathA1", "SpriteData/Sprite_Unit/Unit3Motion_DeathA4"},
        {"SpriteData/Sprite_Bullet/BulletFire9_01", "SpriteData/Sprite_Bullet/BulletFire9_03"},
        {"SpriteData/Sprite_Explosion/ThunderB0", "SpriteData/Sprite_Explosion/ThunderB5"},
    };
    for (const auto& [a, b] : pairs) {
        Picture pa = Load(a), pb = Load(b);
        ASSERT_GT(pa.w, 0) << a;
        ASSERT_EQ(pa.w, pb.w) << b;
        ASSERT_EQ(pa.h, pb.h) << b;
        std::size_t changed = 0;
        for (std::size_t i = 3; i < pa.rgba.size(); i += 4) changed += std::abs(pa.rgba[i] - pb.rgba[i]) > 32 ? 1 : 0;
        EXPECT_GT(static_cast<double>(changed) / (pa.rgba.size() / 4), 0.02) << a << " and " << b << " look the same";
    }
}

// Share of pixels whose colour or alpha differs clearly between two pictures of one size.
double ChangedShare(const Picture& a, const Picture& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        changed += d > 24 ? 1 : 0;
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

bool FontCopied() { return std::filesystem::is_regular_file(AssetDir() / "Fonts" / "GameFont.ttc"); }

TEST(GeneratedPicturesTest, IntroPagesFillTheScreenAndSpeakTheirLanguage) {
    if (!FontCopied()) GTEST_SKIP() << "no font in the asset folder: the pages carry no texts";
    std::vector<Picture> english;
    for (const char* page : {"01", "02", "03"}) {
        const std::string base = std::string("SpriteData/Sprite_UI/Intro") + page;
        Picture ko = Load(base + "_Kor"), en = Load(base + "_Eng");
        ASSERT_EQ(ko.w, 720) << base;
        ASSERT_EQ(ko.h, 1280) << base;
        ASSERT_EQ(en.w, 720) << base;
        ASSERT_EQ(en.h, 1280) << base;
        // Shown over the menu as the whole screen: nothing of the menu may show through.
        EXPECT_EQ(ko.OpaqueShare(), 1.0) << base;
        EXPECT_EQ(en.OpaqueShare(), 1.0) << base;
        // Same pictures, other words.
        EXPECT_GT(ChangedShare(ko, en), 0.01) << base << " reads the same in both languages";
        EXPECT_LT(ChangedShare(ko, en), 0.3) << base << " is not the same page in both languages";
        english.push_back(std::move(en));
    }
    EXPECT_GT(ChangedShare(english[0], english[1]), 0.3);
    EXPECT_GT(ChangedShare(english[1], english[2]), 0.3);
}

TEST(GeneratedPicturesTest, TitleFramesAreOneLogoThatShimmers) {
    // The menu switches between the front pictures every 0.15 s: the letters must stay put and
    // only the sparkles move.
    const Picture first = Load("SpriteData/Sprite_UI/TitleImgFront1");
    ASSERT_GT(first.w, 0);
    for (const char* other : {"SpriteData/Sprite_UI/TitleImgFront2", "SpriteData/Sprite_UI/TitleImgFront3",
                              "SpriteData/Sprite_UI/TitleImgFront5"}) {
        Picture p = Load(other);
        ASSERT_EQ(p.w, first.w) << other;
        ASSERT_EQ(p.h, first.h) << other;
        double changed = ChangedShare(first, p);
        EXPECT_GT(changed, 0.002) << other << " is the same frame";
        EXPECT_LT(changed, 0.08) << other << " is another picture, not a shimmer of the logo";
    }
    // The halo behind is near white, so that the menu's tint gives it its colour, and fades out
    // before the edges.
    Picture halo = Load("SpriteData/Sprite_UI/TitleImgFront4");
    ASSERT_GT(halo.w, 0);
    for (double c : halo.MeanColour()) EXPECT_GT(c, 0.9);
    EXPECT_EQ(halo.Alpha(0, 0), 0);
    EXPECT_EQ(halo.Alpha(halo.w - 1, halo.h / 2 + 60), 0);
}

TEST(GeneratedPicturesTest, EveryEnemyKindHasItsOwnColour) {
    std::vector<std::array<double, 3>> colours;
    for (int kind = 0; kind <= 26; ++kind) {
        Picture p = Load("SpriteData/Sprite_Unit/Unit" + std::to_string(kind) + "Motion_MoveA");
        ASSERT_GT(p.w, 0) << kind;
        colours.push_back(p.MeanColour());
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_GT(ColourDistance(colours[i], colours[j]), 0.03) << "kinds " << i << " and " << j;
}

// Share of the bytes in which two pictures of one size differ.
double PixelDifference(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h || a.rgba.empty()) return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i] ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(a.rgba.size());
}

TEST(GeneratedPicturesTest, EveryResearchNodeAndEveryExperimentLookIsItsOwnPicture) {
    std::vector<Picture> first, second;
    for (int node = 1; node <= 24; ++node) {
        first.push_back(Load("SpriteData/Sprite_Ability/Ability" + std::to_string(220 + node) + "Portrait"));
        second.push_back(Load("SpriteData/Sprite_Ability/Ability" + std::to_string(260 + node) + "Portrait"));
        ASSERT_GT(first.back().w, 0) << node;
        ASSERT_GT(second.back().w, 0) << node;
        // The second level wears its own rim over the same emblem.
        EXPECT_GT(PixelDifference(first.back(), second.back()), 0.02) << node;
    }
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = i + 1; j < first.size(); ++j)
            EXPECT_GT(PixelDifference(first[i], first[j]), 0.05) << "nodes " << i + 1 << " and " << j + 1;

    std::vector<std::array<double, 3>> looks;
    for (int look = 1; look <= 5; ++look) {
        Picture p = Load("SpriteData/Sprite_Unit/Unit" + std::to_string(look) + "Motion_Nomal1");
        ASSERT_GT(p.w, 0) << look;
        looks.push_back(p.MeanColour());
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(ColourDistance(looks[i], looks[j]), 0.05) << "looks " << i + 1 << " and " << j + 1;
}

}  // namespace

namespace {

// Every spell, run ability, class, artifact, research node and experiment has its own portrait:
// no two of them the same picture, so a build can be told apart by sight.
TEST(GeneratedPicturesTest, EveryPortraitIsItsOwnPicture) {
    std::vector<int> ids;
    for (int id = 1; id <= 34; ++id) ids.push_back(id);
    for (int id = 41; id <= 64; ++id) ids.push_back(id);
    for (int id = 101; id <= 145; ++id) ids.push_back(id);
    for (int id = 221; id <= 244; ++id) ids.push_back(id);
    for (int id = 331; id <= 335; ++id) ids.push_back(id);
    std::vector<std::pair<int, std::vector<std::uint8_t>>> seen;
    for (int id : ids) {
        const Picture p = Load("SpriteData/Sprite_Ability/Ability" + std::to_string(id) + "Portrait");
        ASSERT_GT(p.w, 0) << id;
        for (const auto& [other, pixels] : seen) EXPECT_NE(pixels, p.rgba) << id << " looks like " << other;
        seen.emplace_back(id, p.rgba);
    }
}

// Every row of the ability table that has a name and a slot in the portrait bank (traits and
// mastered classes too) has a portrait of its own.
TEST(GeneratedPicturesTest, EveryNamedAbilityRowHasItsOwnPortrait) {
    std::ifstream table(AssetDir() / "Tables" / "Eng_Dictionary_Ability.csv");
    ASSERT_TRUE(table) << "no ability table in the asset folder";
    std::string line;
    std::getline(table, line);  // the header
    std::vector<std::pair<int, std::vector<std::uint8_t>>> seen;
    while (std::getline(table, line)) {
        const std::size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
        if (b == std::string::npos) continue;
        const std::size_t c = line.find(',', b + 1);
        const std::string name = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
        const int id = std::atoi(line.substr(0, a).c_str());
        if (name.empty() || id <= 0) continue;
        const Picture p = Load("SpriteData/Sprite_Ability/Ability" + std::to_string(id) + "Portrait");
        if (p.w == 0) continue;  // beyond the portrait bank
        for (const auto& [other, pixels] : seen) EXPECT_NE(pixels, p.rgba) << id << " looks like " << other;
        seen.emplace_back(id, p.rgba);
    }
    EXPECT_FALSE(seen.empty());
}

// The ids of the rows of an English table whose `column` holds a name ("-" marks none).
std::vector<int> NamedRows(const std::string& table, const std::string& column) {
    std::ifstream in(AssetDir() / "Tables" / table);
    std::vector<int> ids;
    std::string line;
    // Cells split at commas outside quotes; a quoted cell keeps its commas.
    auto cells = [](const std::string& text) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char c : text) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) out.emplace_back();
            else if (c != '\r') out.back() += c;
        }
        return out;
    };
    if (!std::getline(in, line)) return ids;
    const std::vector<std::string> header = cells(line);
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) return ids;
    const auto index = static_cast<std::size_t>(at - header.begin());
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() > index && !row[index].empty() && row[index] != "-") ids.push_back(std::atoi(row[0].c_str()));
    }
    return ids;
}

// The pictures of one family a player is shown, by path.
struct ShownFamily {
    const char* name;
    std::vector<std::string> (*paths)();
};

std::vector<std::string> Paths(const char* prefix, const std::vector<int>& ids, const char* suffix = "") {
    std::vector<std::string> out;
    for (int id : ids) out.push_back(std::string(prefix) + std::to_string(id) + suffix);
    return out;
}

std::vector<std::string> AbilityPortraits() {
    return Paths("SpriteData/Sprite_Ability/Ability", NamedRows("Eng_Dictionary_Ability.csv", "이름"), "Portrait");
}
std::vector<std::string> JournalPortraits() {
    return Paths("SpriteData/Sprite_UI/Journal", NamedRows("Eng_Dictionary_Explain.csv", "일지 이름"), "Portrait");
}
std::vector<std::string> AreaPortraits() {
    return Paths("SpriteData/Sprite_UI/AreaPortrait", NamedRows("Eng_Dictionary_Explain.csv", "구역 이름"));
}
// Every field-item kind with a picture, the ones the drop rules never hand out too.
std::vector<std::string> FieldItems() {
    std::vector<std::string> out;
    for (int k = 1; std::filesystem::exists(AssetDir() / ("SpriteData/Sprite_UI/Item" + std::to_string(k) + ".png")); ++k)
        out.push_back("SpriteData/Sprite_UI/Item" + std::to_string(k));
    return out;
}

// The ability portraits' own test is EveryNamedAbilityRowHasItsOwnPortrait.
class OwnPictureTest : public ::testing::TestWithParam<ShownFamily> {};
class NoNumberTest : public ::testing::TestWithParam<ShownFamily> {};

// A player tells the entries of a family apart by their pictures: no two the same.
TEST_P(OwnPictureTest, EachIsItsOwnPicture) {
    const std::vector<std::string> paths = GetParam().paths();
    ASSERT_GE(paths.size(), 2u) << "the family's table lists no names";
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seen;
    for (const std::string& path : paths) {
        const Picture p = Load(path);
        if (p.w == 0) continue;  // a named row beyond the family's bank
        for (const auto& [other, pixels] : seen) EXPECT_NE(pixels, p.rgba) << path << " looks like " << other;
        seen.emplace_back(path, p.rgba);
    }
    EXPECT_GE(seen.size(), 2u);
}

// A debug number printed on a picture is drawn in the generator's block font: pure white cells
// edged without blending in the font's near-black outline, where drawn art blends its edges. No
// picture a player is shown carries one.
TEST_P(NoNumberTest, NonePrintsANumber) {
    for (const std::string& path : GetParam().paths()) {
        const Picture p = Load(path);
        auto white = [&](int x, int y) {
            const std::uint8_t* c = p.At(x, y);
            return c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255;
        };
        auto ink = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) return false;
            const std::uint8_t* c = p.At(x, y);
            return std::max({c[0], c[1], c[2]}) < 40 && c[3] == 255;
        };
        int edges = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (white(x, y) && (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1))) ++edges;
        EXPECT_EQ(edges, 0) << path << " shows block-font glyphs";
    }
}

const ShownFamily kFamilies[] = {{"ability portraits", AbilityPortraits},
                                 {"journal portraits", JournalPortraits},
                                 {"area portraits", AreaPortraits},
                                 {"field items", FieldItems}};
INSTANTIATE_TEST_SUITE_P(Families, OwnPictureTest, ::testing::ValuesIn(std::begin(kFamilies) + 1, std::end(kFamilies)), ByCaseName());
INSTANTIATE_TEST_SUITE_P(Families, NoNumberTest, ::testing::ValuesIn(kFamilies), ByCaseName());

// Each symbol of the game-icons set is drawn on one family member only, so no two pictures
// share a shape; the badges of the trait and journal kinds are the members of tables of their own.
TEST(GeneratedPicturesTest, NoIconSymbolIsUsedTwice) {
    std::vector<std::pair<std::string_view, std::string>> uses;
    auto add = [&](const char* table, const auto& names) {
        for (const assetgen::IconName& n : names) uses.emplace_back(n.name, std::string(table) + " " + std::to_string(n.id));
    };
    add("portrait", assetgen::kIconNames);
    add("trait", assetgen::kTraitIconNames);
    add("area", assetgen::kAreaIconNames);
    add("journal", assetgen::kJournalIconNames);
    add("journal kind", assetgen::kJournalKindIconNames);
    add("spare field item", assetgen::kSpareFieldItemIconNames);
    for (std::size_t i = 0; i < uses.size(); ++i)
        for (std::size_t j = i + 1; j < uses.size(); ++j)
            EXPECT_NE(uses[i].first, uses[j].first) << uses[i].second << " and " << uses[j].second;
}

// Every journal entry and area a player can be shown has a symbol in the icon tables.
TEST(GeneratedPicturesTest, EveryNamedJournalEntryAndAreaHasASymbol) {
    auto listed = [](const auto& table, int id) {
        return std::any_of(std::begin(table), std::end(table), [id](const assetgen::IconName& n) { return n.id == id; });
    };
    for (int id : NamedRows("Eng_Dictionary_Explain.csv", "일지 이름")) EXPECT_TRUE(listed(assetgen::kJournalIconNames, id)) << "journal " << id;
    for (int id : NamedRows("Eng_Dictionary_Explain.csv", "구역 이름")) EXPECT_TRUE(listed(assetgen::kAreaIconNames, id)) << "area " << id;
}

// The icon set's credit lies beside the portraits whenever its symbols were drawn on them: the
// ability portraits and the journal, area and item pictures.
TEST(GeneratedPicturesTest, IconSymbolsComeWithTheirLicence) {
    const auto licence = AssetDir() / "SpriteData" / "Sprite_Ability" / "LICENSE-game-icons.txt";
    if (!std::filesystem::exists(licence)) GTEST_SKIP() << "the game-icons set is not installed: drawn shapes";
    for (const char* folder : {"Sprite_Ability", "Sprite_UI"}) {
        std::ifstream in(AssetDir() / "SpriteData" / folder / "LICENSE-game-icons.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("CC BY 3.0"), std::string::npos) << folder;
        EXPECT_NE(text.find("game-icons.net"), std::string::npos) << folder;
    }
}

}  // namespace
