// The pictures drawn over the battle field, measured against every ground picture as the
// generator wrote them: the spells and pickups stand out from every ground, and the mana balls
// do not look like the unit's own bolts.
#include <gtest/gtest.h>

#include "engine/render/StbPictures.h"

#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/AssetBanks.h"
#include "tools/assetgen/FieldFamilies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// CIE L*a*b* (D65), for colour distances a player sees.
std::array<double, 3> Lab(Rgb c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE(Rgb a, Rgb b) {
    const auto p = Lab(a), q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// A pixel at least half covered belongs to the picture's body; the faint rest is glow and edge.
constexpr double kBodyAlpha = 0.5;

struct Picture {
    std::string path;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;

    Rgb At(int i) const { return {rgba[i * 4u] / 255.0, rgba[i * 4u + 1] / 255.0, rgba[i * 4u + 2] / 255.0}; }
    double Alpha(int i) const { return rgba[i * 4u + 3] / 255.0; }
    int Count() const { return w * h; }
    int SolidPixels() const {
        int n = 0;
        for (int i = 0; i < Count(); ++i) n += Alpha(i) >= 0.9 ? 1 : 0;
        return n;
    }
};

std::optional<Picture> Load(const std::string& resource) {
    const std::filesystem::path file = std::filesystem::path(EF_TEST_ASSET_DIR) / (resource + ".png");
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    Picture p{resource, 0, 0, {}};
    if (!engine::DecodePictureWithStb(file.string(), p.w, p.h, p.rgba)) return std::nullopt;
    return p;
}

const BankFamily& Family(std::string_view name) {
    for (const BankFamily& f : kBankFamilies)
        if (f.name == name) return f;
    ADD_FAILURE() << "no bank family " << name;
    return kBankFamilies[0];
}

// What a player sees of a ground: its mean colour and the luminance band its pixels keep to
// (10th to 90th percentile), so a speck in the tile neither helps nor hurts a sprite over it.
struct Ground {
    std::string path;
    Rgb mean;
    double low = 0, high = 0;
};

std::vector<Ground> Grounds() {
    std::vector<Ground> grounds;
    const BankFamily& f = Family("ground tiles");
    for (int item = f.first; item <= f.last; ++item) {
        const std::string path = BankItemPath(f, f.members[0], item, 2);
        const std::optional<Picture> p = Load(path);
        EXPECT_TRUE(p) << path;
        if (!p) continue;
        Ground g{path, {}, 0.0, 0.0};
        std::vector<double> lum;
        for (int i = 0; i < p->Count(); ++i) {
            const Rgb c = p->At(i);
            g.mean.r += c.r, g.mean.g += c.g, g.mean.b += c.b;
            lum.push_back(Luminance(c));
        }
        g.mean.r /= p->Count(), g.mean.g /= p->Count(), g.mean.b /= p->Count();
        std::sort(lum.begin(), lum.end());
        g.low = lum[lum.size() / 10];
        g.high = lum[lum.size() * 9 / 10];
        grounds.push_back(g);
    }
    return grounds;
}

// A picture is made out by its silhouette: its outline (the body's pixels within two pixels of
// its edge, the body being the pixels at least half covered) or the rim just inside it (the next
// two pixels in) must stand out from the ground, most of it by a luminance contrast of 3:1, the
// ratio the accessibility guidelines ask of the graphical objects a user must make out. So a
// dark line round a light shape reads on snow by its line and on lava by its shape. Luminance
// alone: a look that relies only on hue is lost on a player who does not see that hue. A
// brighter pixel is measured against the ground's bright end, a darker one against its dark end.
constexpr double kReadableContrast = 3.0;
constexpr double kReadableShare = 0.5;
constexpr int kRimDepth = 2;

struct Silhouette {
    std::vector<int> outline, rim;
};

Silhouette SilhouetteOf(const Picture& p) {
    auto body = [&](int x, int y) { return x >= 0 && y >= 0 && x < p.w && y < p.h && p.Alpha(y * p.w + x) >= kBodyAlpha; };
    constexpr int reach = 2 * kRimDepth;
    Silhouette s;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (!body(x, y)) continue;
            int nearest = reach * reach + 2;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (!body(x + dx, y + dy)) nearest = std::min(nearest, dx * dx + dy * dy);
            if (nearest <= kRimDepth * kRimDepth + 1) s.outline.push_back(y * p.w + x);
            else if (nearest <= reach * reach + 1) s.rim.push_back(y * p.w + x);
        }
    return s;
}

double StandingOutShare(const Picture& p, const std::vector<int>& pixels, const Ground& g) {
    int out = 0;
    for (int i : pixels) {
        const double a = p.Alpha(i);
        const Rgb s = p.At(i);
        const Rgb seen{s.r * a + g.mean.r * (1 - a), s.g * a + g.mean.g * (1 - a), s.b * a + g.mean.b * (1 - a)};
        const double l = Luminance(seen);
        const double ratio = l >= (g.low + g.high) * 0.5 ? (l + 0.05) / (g.high + 0.05) : (g.low + 0.05) / (l + 0.05);
        out += ratio >= kReadableContrast ? 1 : 0;
    }
    return pixels.empty() ? 0.0 : static_cast<double>(out) / static_cast<double>(pixels.size());
}

// Pictures with fewer solid pixels than this are frames that are all but faded out.
constexpr int kSolidPixels = 24;

// The fullest frame of a look, the one with the most solid pixels: the one a player has the
// best chance to see, not a frame fading out.
std::optional<Picture> Fullest(const std::vector<std::string>& frames) {
    std::optional<Picture> best;
    int most = kSolidPixels - 1;
    for (const std::string& path : frames) {
        std::optional<Picture> p = Load(path);
        EXPECT_TRUE(p) << path << " missing or unreadable";
        if (!p) continue;
        const int n = p->SolidPixels();
        if (n > most) most = n, best = std::move(p);
    }
    return best;
}

// The looks of a family, each as its frames. Where the family's members are the frames of one
// look, the look is the item; otherwise each member is a look and its items are the frames.
std::vector<std::vector<std::string>> Looks(const BankFamily& f, bool lookIsItem) {
    std::vector<std::vector<std::string>> looks;
    if (f.kind == BankKind::Picture) {
        for (const BankMember& m : f.members) looks.push_back({BankItemPath(f, m, 0, 2)});
        return looks;
    }
    if (lookIsItem) {
        for (int item = f.first; item <= f.last; ++item) {
            looks.emplace_back();
            for (const BankMember& m : f.members) looks.back().push_back(BankItemPath(f, m, item, 2));
        }
    } else {
        for (const BankMember& m : f.members) {
            looks.emplace_back();
            for (int item = f.first; item <= f.last; ++item) looks.back().push_back(BankItemPath(f, m, item, 2));
        }
    }
    return looks;
}

// Every kind of pickup the field can hold, as the drop rules give them out.
std::set<int> PickupKinds() {
    std::set<int> kinds;
    for (int r = 1; r <= 254; ++r)
        for (int sub : {1, 30, 100, 109, 110})
            for (int artifactRoll : {1, 120, 254}) kinds.insert(C_Battle_Item::TerrainKind(r, sub, artifactRoll));
    for (int type = -2; type <= 8; ++type)
        for (int roll = 0; roll <= 150; ++roll) kinds.insert(C_Battle_Manager::EnemyDropKind(type, roll));
    for (int d = 0; d <= 200; ++d)
        for (int hpRoll : {3, 50, 190}) kinds.insert(C_Battle_Manager::RingDropKind(d, hpRoll));
    kinds.erase(0);  // no drop
    return kinds;
}

class FieldArtOnGround : public ::testing::Test {
protected:
    static void SetUpTestSuite() { grounds_ = new std::vector<Ground>(Grounds()); }
    static void TearDownTestSuite() {
        delete grounds_;
        grounds_ = nullptr;
    }

    // Every picture must read on every ground; the failures are listed, worst first.
    static void ExpectReadsOnEveryGround(const Picture& p) {
        const Silhouette s = SilhouetteOf(p);
        for (const Ground& g : *grounds_) {
            const double outline = StandingOutShare(p, s.outline, g), rim = StandingOutShare(p, s.rim, g);
            EXPECT_GE(std::max(outline, rim), kReadableShare)
                << p.path << " on " << g.path << ": " << outline * 100.0 << " % of its outline and " << rim * 100.0
                << " % of the rim inside it stand out";
        }
    }

    static inline std::vector<Ground>* grounds_ = nullptr;
};

TEST_F(FieldArtOnGround, EveryPickupStandsOutFromEveryGround) {
    ASSERT_FALSE(grounds_->empty());
    const BankFamily& items = Family("field items");
    const std::set<int> kinds = PickupKinds();
    ASSERT_FALSE(kinds.empty());
    for (int kind : kinds) {
        const std::string path = BankItemPath(items, items.members[0], kind, 2);
        std::optional<Picture> p = Load(path);
        ASSERT_TRUE(p) << path;
        ExpectReadsOnEveryGround(*p);
    }
}

TEST_F(FieldArtOnGround, EverySpellStandsOutFromEveryGround) {
    ASSERT_FALSE(grounds_->empty());
    for (const assetgen::FieldFamily& s : assetgen::kFieldFamilies) {
        if (s.name == "field items") continue;  // the pickups, above
        int looks = 0;
        for (const std::vector<std::string>& frames : Looks(Family(s.name), s.lookIsItem)) {
            std::optional<Picture> p = Fullest(frames);
            if (!p) continue;  // a look the family leaves empty
            ++looks;
            ExpectReadsOnEveryGround(*p);
        }
        EXPECT_GT(looks, 0) << s.name << " has no picture to see";
    }
}

// The mana balls (the kinds a pickup pays out as mana) against everything the unit shoots: its
// bolts, and the columns its energy, electric and flame spells fly with.
constexpr int kManaBallKinds[] = {1, 2, 3};

struct Look {
    Rgb mean;      // the body's mean colour
    double aspect;  // the body's longer side over its shorter one
};

Look LookOf(const Picture& p) {
    Look l{};
    int n = 0, x0 = p.w, x1 = -1, y0 = p.h, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int i = y * p.w + x;
            if (p.Alpha(i) < kBodyAlpha) continue;
            const Rgb c = p.At(i);
            l.mean.r += c.r, l.mean.g += c.g, l.mean.b += c.b;
            ++n;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (n == 0) return l;
    l.mean.r /= n, l.mean.g /= n, l.mean.b /= n;
    const double w = x1 - x0 + 1, h = y1 - y0 + 1;
    l.aspect = std::max(w, h) / std::min(w, h);
    return l;
}

// Two looks a player tells apart at a glance: their colours are clearly apart (a distance of 25
// in CIE L*a*b*, where about 2 is the least a trained eye sees and 10 a change anyone sees) or
// their shapes are (one at least half again as long for its width as the other).
constexpr double kApartColour = 25.0;
constexpr double kApartAspect = 1.5;

TEST(ManaBallLook, NoBoltOrFlyingSpellLooksLikeAManaBall) {
    const BankFamily& items = Family("field items");
    std::vector<Look> balls;
    for (int kind : kManaBallKinds) {
        const std::string path = BankItemPath(items, items.members[0], kind, 2);
        std::optional<Picture> p = Load(path);
        ASSERT_TRUE(p) << path;
        balls.push_back(LookOf(*p));
        EXPECT_LT(balls.back().aspect, 1.2) << path << " is not round";
    }
    int compared = 0;
    for (std::string_view flying : {"bullet frames", "incinerate frames"}) {
        for (const std::vector<std::string>& frames : Looks(Family(flying), true)) {
            std::optional<Picture> p = Fullest(frames);
            if (!p) continue;
            const Look bolt = LookOf(*p);
            ++compared;
            for (std::size_t b = 0; b < balls.size(); ++b) {
                const double colour = DeltaE(bolt.mean, balls[b].mean);
                const double shape = std::max(bolt.aspect, balls[b].aspect) / std::min(bolt.aspect, balls[b].aspect);
                EXPECT_TRUE(colour >= kApartColour || shape >= kApartAspect)
                    << p->path << " looks like mana ball " << kManaBallKinds[b] << ": colour distance " << colour
                    << ", aspect " << bolt.aspect << " against " << balls[b].aspect;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// The hue of a colour in degrees, 0 to 360.
double Hue(Rgb c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-9) return 0.0;
    double h = hi == c.r ? (c.g - c.b) / (hi - lo) : hi == c.g ? 2.0 + (c.b - c.r) / (hi - lo) : 4.0 + (c.r - c.g) / (hi - lo);
    h *= 60.0;
    return h < 0.0 ? h + 360.0 : h;
}

// The cold form of a spell and the fire form that replaces it burst in colours a player tells
// apart by hue alone: a third of the colour wheel apart, the distance of orange from green.
TEST(SpellVariantLook, TheColdAndTheFireFormsOfASpellDifferInHue) {
    constexpr double kApartHue = 120.0;
    const struct {
        int cold, fire;  // explosion looks
    } pairs[] = {{17, 50}, {34, 50}};
    const std::vector<std::vector<std::string>> looks = Looks(Family("explosion frames"), true);
    const int first = Family("explosion frames").first;
    for (const auto& pair : pairs) {
        std::optional<Picture> cold = Fullest(looks[static_cast<std::size_t>(pair.cold - first)]);
        std::optional<Picture> fire = Fullest(looks[static_cast<std::size_t>(pair.fire - first)]);
        ASSERT_TRUE(cold && fire) << pair.cold << " or " << pair.fire << " has no frame to see";
        const double a = Hue(LookOf(*cold).mean), b = Hue(LookOf(*fire).mean);
        const double apart = std::min(std::fabs(a - b), 360.0 - std::fabs(a - b));
        EXPECT_GE(apart, kApartHue) << cold->path << " (hue " << a << ") against " << fire->path << " (hue " << b << ")";
    }
}

// A boss's trap parts are things of their own on the field: none looks like a frame of the unit
// that raises them. Kind 23 walks on its frames A to C; its parts show frames D to F.
TEST(TrapPartLook, NoTrapPartLooksLikeTheBossThatRaisesIt) {
    const BankFamily& walks = Family("enemy walk frames");
    const struct {
        int kind;
        std::vector<int> shown, parts;  // members: the boss's own frames and its parts' frames
    } cases[] = {{23, {0, 1, 2}, {3, 4, 5}}};
    for (const auto& c : cases) {
        for (int part : c.parts) {
            const std::string partPath = BankItemPath(walks, walks.members[static_cast<std::size_t>(part)], c.kind, 2);
            std::optional<Picture> p = Load(partPath);
            ASSERT_TRUE(p) << partPath;
            const Look trap = LookOf(*p);
            for (int own : c.shown) {
                const std::string ownPath = BankItemPath(walks, walks.members[static_cast<std::size_t>(own)], c.kind, 2);
                std::optional<Picture> q = Load(ownPath);
                ASSERT_TRUE(q) << ownPath;
                const Look boss = LookOf(*q);
                const double colour = DeltaE(trap.mean, boss.mean);
                const double shape = std::max(trap.aspect, boss.aspect) / std::min(trap.aspect, boss.aspect);
                EXPECT_TRUE(colour >= kApartColour || shape >= kApartAspect)
                    << partPath << " looks like " << ownPath << ": colour distance " << colour << ", aspect " << trap.aspect
                    << " against " << boss.aspect;
            }
        }
    }
}

// The empty slot of an artifact card is a mark the player reads ("a slot is free here"): its
// pixels stand out from the card's colour at 4.5:1, as a text would.
TEST(SlotMarkLook, TheEmptySlotsMarkReadsOnItsCard) {
    const BankFamily& portraits = Family("ability portraits");
    const std::string path = BankItemPath(portraits, portraits.members[0], 0, 2);
    std::optional<Picture> p = Load(path);
    ASSERT_TRUE(p) << path;
    const auto& card = V_Artifact_Manager::kColorPlain;
    const Rgb back{card[0], card[1], card[2]};
    std::vector<double> ratios;
    for (int i = 0; i < p->Count(); ++i) {
        const double a = p->Alpha(i);
        if (a < kBodyAlpha) continue;
        // The mark's own colour, as a text's colour is weighed: its soft edge is the drawing's, not
        // the colour's.
        const double l = Luminance(p->At(i)), lb = Luminance(back);
        ratios.push_back((std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05));
    }
    ASSERT_FALSE(ratios.empty()) << path << " shows no mark";
    // The tenth percentile of the body, as the texts are read.
    const std::size_t k = ratios.size() / 10;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(k), ratios.end());
    EXPECT_GE(ratios[k], 4.5) << path << " on its card";
}

}  // namespace
