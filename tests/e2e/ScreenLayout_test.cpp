// The screens a new player meets, built by the real scenes in both languages and checked as drawn:
// every graphic lies on the canvas, every text's glyphs fit its rectangle (a button's label with
// room to spare), sibling buttons do not overlap, nothing sticks out of a panel it is
// drawn over, and no text reads through a panel laid over it or collides with another text.

#include "engine/ui/TextRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/menu/MainMenuGrid.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/services/LeaderboardOverlay.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using DB = Z_Database;
using AU = C_Battle_AllyUnit;
using VA = V_Ability_Manager;

// A ground item of this kind is an artifact box: picking it up opens the choice.
constexpr int kArtifactBox = 7;

// A box in canvas pixels, origin top-left, y down.
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

// Layout is in whole pixels; half a pixel absorbs the rounding of the text boxes.
constexpr float kSlack = 0.5f;
// A button's label keeps this much room from the button's left and right edges, and from its top
// and bottom, so that no label fills its button edge to edge.
constexpr float kLabelRoomX = 12.0f;
constexpr float kLabelRoomY = 2.0f;
// A text under a panel may show through it by at most this much of its brightness.
constexpr float kMostShowThrough = 0.1f;
// A dimmed text beneath a dialog's veil keeps this far from the dialog's content.
constexpr float kClearOfContent = 8.0f;

bool Inside(const Box& in, const Box& out) {
    return in.x0 >= out.x0 - kSlack && in.y0 >= out.y0 - kSlack && in.x1 <= out.x1 + kSlack && in.y1 <= out.y1 + kSlack;
}

// The overlap of two boxes; empty (width or height <= 1) when they only touch.
Box Overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
bool Overlaps(const Box& a, const Box& b) {
    const Box o = Overlap(a, b);
    return o.Width() > 1.0f && o.Height() > 1.0f;
}

Box BoxOf(const engine::UiItem& item) {
    Box b{item.corner[0].x, item.corner[0].y, item.corner[0].x, item.corner[0].y};
    for (const engine::Vec2& c : item.corner) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

bool IsCover(const Box& b) { return b.Width() >= engine::kCanvasWidth - 1.0f && b.Height() >= engine::kCanvasHeight - 1.0f; }

bool Under(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = &o->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::Transform* t = o->transform().parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// One drawn graphic of the screen under test, in drawing order.
struct Drawn {
    const engine::UiItem* item;
    const engine::GameObject* object;
    Box box;
    Box ink;  // what a text draws; the box for an image
    int root;  // index of the screen root it belongs to
};

class ScreenLayout : public GameFixture, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Device::SetSystemLanguage(GetParam());
    }

    std::string Language() const { return GetParam() == engine::SystemLanguage::Korean ? "ko" : "en"; }

    // Start-up and the menu of a fresh install; the intro tapped through when `throughIntro`.
    void ToMenu(bool throughIntro) {
        engine::Random::Seed(15);
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        menu = engine::SceneManager::Active().Find("Main Camera")->GetComponent<A_MainMenuInformation>();
        ASSERT_NE(menu, nullptr);
        if (!throughIntro) return;
        for (int slide = 0; slide < 3; ++slide) {
            int f = 0;
            auto* intro = menu->Obj_ButtonIntro->GetComponent<engine::Button>();
            while (f++ < 600 && !(menu->Obj_ButtonIntro->activeSelf() && intro->interactable())) Frames(1);
            ASSERT_LT(f, 600) << "intro slide " << slide << " never took a tap";
            Tap(menu->Obj_ButtonIntro);
        }
        Frames(150);
        ASSERT_FALSE(menu->Obj_ButtonIntro->activeSelf());
        ASSERT_EQ(DB::Scene_Present, "MainMenu");
    }

    // A run of the first class in area 1, once its opening has run.
    void ToBattle() {
        ToMenu(false);
        if (HasFatalFailure()) return;
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = kClassFirstId;
        DB::List_AllyAbilityLearn = {kClassFirstId, kSpellFirstId};
        auto* starter = engine::SceneManager::Active().Find("Main Camera")->GetComponent<VA>();
        ASSERT_NE(starter, nullptr);
        starter->Start_Ability();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 200));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        abilities = cam->GetComponent<VA>();
        battle = cam->GetComponent<C_Battle_Manager>();
        ASSERT_NE(abilities, nullptr);
        ASSERT_NE(battle, nullptr);
        unit = battle->Script_AllyUnit;
        ASSERT_NE(unit, nullptr);
        for (int f = 0; f < 600 && !battle->StartStopGame; ++f) {
            AU::IsDivine = true;
            Frames(1);
        }
        CloseOffers();
    }

    // Leaves no offer open: an opening pick is taken with its first card.
    void CloseOffers() {
        for (int round = 0; round < 8 && (Shown(abilities->Obj_CanvasAbility) || Shown(abilities->Obj_CanvasAbilityCh)); ++round) {
            Frames(30);
            if (Shown(abilities->Obj_CanvasAbilityCh)) {
                abilities->Button_AbilityCh(1);
                abilities->Button_AbilityCh_Decision();
            } else if (!abilities->List_ObjAbility.empty()) {
                if (auto* b = abilities->List_ObjAbility.front()->GetComponent<engine::Button>()) b->onClick();
            } else {
                abilities->Button_AbilityExit();
            }
            Frames(30);
        }
        ASSERT_FALSE(Shown(abilities->Obj_CanvasAbility));
        ASSERT_EQ(DB::AbilityActiveNum, 0);
    }

    // A level-up offer of `cards` cards with `skipsUsed` skips taken before it, its tap block run out.
    void OpenOffer(int cards, int skipsUsed) {
        DB::ApplyAbilityNum = cards;
        DB::AllyUnitVar_AbilitySelectNum = 0.0f;
        VA::AbilityRetrunNum = skipsUsed;
        DB::IsAbilityLevelUp = true;
        abilities->Create_Ability();
        Frames(30);
        ASSERT_TRUE(Shown(abilities->Obj_CanvasAbility));
        ASSERT_EQ(abilities->AbilityNum, cards);
    }

    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // The back key, pressed once, and the frame that handles it.
    void Back() {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(2);
    }

    // Gives the run up from the pause panel (opened by its button when it is not open yet).
    void GiveUp() {
        AU::IsDivine = false;
        if (!Shown(battle->Obj_FieldStop)) Tap(battle->Obj_ButtonStop);
        Tap(battle->Obj_ButtonGameGiveUp_IN);
        Tap(battle->Obj_ButtonGameGiveUp_ON);
    }
    // Gives the run up and waits until the result takes taps and has faded in.
    void GiveUpToResult() {
        GiveUp();
        auto* end = battle->Obj_ButtonEnd->GetComponent<engine::Button>();
        for (int f = 0; f < 60 * 30 && !end->interactable(); ++f) Frames(1);
        ASSERT_TRUE(end->interactable()) << "no result";
        Frames(60);
    }

    void Tap(engine::GameObject* target) {
        const engine::Vec3 c = target->transform().position();
        const std::int64_t f = engine::Time::frameCount();
        backend.Queue(f + 1, {engine::InputKind::PointerDown, c.x, engine::kCanvasHeight - c.y});
        backend.Queue(f + 2, {engine::InputKind::PointerUp, c.x, engine::kCanvasHeight - c.y});
        Frames(3);
    }

    // What a text draws: the bounds of its rasterised glyphs' visible pixels, in canvas pixels.
    // False when it draws nothing.
    bool InkOf(const engine::Text& text, const Box& box, Box& ink) {
        const engine::RectTransform* rt = text.rectTransform();
        if (!rt || text.text().empty()) return false;
        const engine::Vec2 size = rt->size();
        engine::RasterText r = fonts.Render(text, size.x, size.y);
        if (r.width <= 0 || r.height <= 0) return false;
        int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                if (r.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(x)) * 4u + 3u] == 0)
                    continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        if (x1 < 0) return false;
        const float sx = box.Width() / size.x, sy = box.Height() / size.y;
        ink = {box.x0 + (r.offsetX + static_cast<float>(x0)) * sx, box.y0 + (r.offsetY + static_cast<float>(y0)) * sy,
               box.x0 + (r.offsetX + static_cast<float>(x1)) * sx, box.y0 + (r.offsetY + static_cast<float>(y1)) * sy};
        return true;
    }

    // The shown graphics of the screen made of `roots` (drawn in their order), in drawing order.
    std::vector<Drawn> Collect(const std::vector<const engine::GameObject*>& roots) {
        engine::CollectUi(engine::Camera::main(), items);
        std::vector<Drawn> drawn;
        for (const engine::UiItem& item : items) {
            if (item.color.a <= 0.0f) continue;
            // A scroll list shows what lies in its viewport; what is scrolled away is not drawn.
            if (item.clipped) {
                const Box b = BoxOf(item);
                if (!Inside(b, {item.clip.x0, item.clip.y0, item.clip.x1, item.clip.y1})) continue;
            }
            const engine::GameObject* o = item.graphic->gameObject();
            int root = -1;
            for (std::size_t r = 0; r < roots.size(); ++r)
                if (Under(o, roots[r])) root = static_cast<int>(r);
            if (root < 0) continue;
            Drawn d{&item, o, BoxOf(item), BoxOf(item), root};
            if (item.text && !InkOf(*item.text, d.box, d.ink)) continue;
            drawn.push_back(d);
        }
        return drawn;
    }

    // Every fault of the screen made of `roots`, one line each.
    std::vector<std::string> Faults(const std::vector<const engine::GameObject*>& roots) {
        const std::vector<Drawn> drawn = Collect(roots);
        std::vector<std::string> faults;
        auto fault = [&](const Drawn& d, const std::string& what) {
            std::ostringstream s;
            s << PathOf(d.object) << ": " << what;
            if (d.item->text) s << " (\"" << d.item->text->text() << "\")";
            faults.push_back(s.str());
        };
        const Box canvas{0.0f, 0.0f, engine::kCanvasWidth, engine::kCanvasHeight};
        for (const Drawn& d : drawn) {
            if (!Inside(d.box, canvas) || !Inside(d.ink, canvas)) fault(d, "off the canvas");
            if (!d.item->text) continue;
            if (!Inside(d.ink, d.box)) fault(d, "its glyphs spill out of its rectangle");
            const engine::Transform* parent = d.object->transform().parent();
            if (!parent || !parent->gameObject()->GetComponent<engine::Button>()) continue;
            // A label that fills its button, as opposed to a text placed on a card.
            for (const Drawn& b : drawn) {
                if (b.object != parent->gameObject() || !b.item->image || !Inside(b.box, d.box)) continue;
                const Box room{b.box.x0 + kLabelRoomX, b.box.y0 + kLabelRoomY, b.box.x1 - kLabelRoomX, b.box.y1 - kLabelRoomY};
                if (!Inside(d.ink, room)) {
                    std::ostringstream s;
                    s << "fills its button with no room to spare (ink " << d.ink.x1 - d.ink.x0 << " x " << d.ink.y1 - d.ink.y0
                      << " px, room " << room.x1 - room.x0 << " x " << room.y1 - room.y0 << " px)";
                    fault(d, s.str());
                }
            }
        }
        // Buttons side by side in one row (siblings of one height on one line) set their labels
        // at one size, so no label of the row reads smaller than its neighbours.
        auto buttonOf = [](const Drawn& d) -> const engine::GameObject* {
            const engine::Transform* parent = d.item->text ? d.object->transform().parent() : nullptr;
            return parent && parent->gameObject()->GetComponent<engine::Button>() ? parent->gameObject() : nullptr;
        };
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const engine::GameObject* a = buttonOf(drawn[i]);
            if (!a) continue;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const engine::GameObject* b = buttonOf(drawn[j]);
                if (!b || b == a || b->transform().parent() != a->transform().parent()) continue;
                const engine::Vec3 pa = a->transform().position(), pb = b->transform().position();
                const auto* ra = a->GetComponent<engine::RectTransform>();
                const auto* rb = b->GetComponent<engine::RectTransform>();
                if (!ra || !rb || ra->size().y != rb->size().y || std::abs(pa.y - pb.y) > 0.5f) continue;
                if (drawn[i].item->text->fontSize() != drawn[j].item->text->fontSize())
                    fault(drawn[j], "is set at " + std::to_string(drawn[j].item->text->fontSize()) + " pt beside " +
                                        PathOf(drawn[i].object) + " at " + std::to_string(drawn[i].item->text->fontSize()) + " pt in one row");
            }
        }
        // Buttons of one screen root, covers aside.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& a = drawn[i];
            if (!a.item->image || !a.object->GetComponent<engine::Button>() || IsCover(a.box)) continue;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& b = drawn[j];
                if (b.root != a.root || !b.item->image || !b.object->GetComponent<engine::Button>() || IsCover(b.box)) continue;
                if (Overlaps(a.box, b.box)) fault(b, "overlaps the button " + PathOf(a.object));
            }
        }
        // Panels: plain boxes (no picture, not buttons, not covers, not small) that later graphics lie on.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& p = drawn[i];
            if (!p.item->image || p.item->image->sprite() || p.object->GetComponent<engine::Button>() || IsCover(p.box)) continue;
            if (p.box.Width() * p.box.Height() < 200.0f * 200.0f) continue;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& d = drawn[j];
                if (d.root != p.root || !Overlaps(d.ink, p.box)) continue;
                if (!Inside(d.box, p.box) || !Inside(d.ink, p.box)) fault(d, "sticks out of the panel " + PathOf(p.object));
            }
        }
        // What a later root lays over a text hides it. A dialog's veil (a cover) may leave the
        // screen beneath it dimmed, but only away from the dialog's own content.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& a = drawn[i];
            if (!a.item->text || a.root + 1 >= static_cast<int>(roots.size())) continue;
            float through = 1.0f;
            const Drawn* over = nullptr;
            bool underBox = false;
            for (std::size_t k = i + 1; k < drawn.size(); ++k) {
                if (drawn[k].root <= a.root || !drawn[k].item->image || !Inside(a.ink, drawn[k].box)) continue;
                through *= 1.0f - drawn[k].item->color.a;
                over = &drawn[k];
                underBox = underBox || !IsCover(drawn[k].box);
            }
            if (!over || through <= kMostShowThrough) continue;
            const Box near{a.ink.x0 - kClearOfContent, a.ink.y0 - kClearOfContent, a.ink.x1 + kClearOfContent, a.ink.y1 + kClearOfContent};
            const Drawn* content = nullptr;
            for (std::size_t k = i + 1; k < drawn.size() && !content; ++k)
                if (drawn[k].root > a.root && !IsCover(drawn[k].box) && Overlaps(near, drawn[k].ink)) content = &drawn[k];
            if (underBox) fault(a, "reads through " + PathOf(over->object) + " laid over it");
            else if (content) fault(a, "reads through the veil next to " + PathOf(content->object));
        }
        // A text beneath another one shows through whatever lies between them.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& a = drawn[i];
            if (!a.item->text) continue;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& b = drawn[j];
                if (!b.item->text || !Overlaps(a.ink, b.ink)) continue;
                const Box o = Overlap(a.ink, b.ink);
                float through = 1.0f;
                for (std::size_t k = i + 1; k < j; ++k)
                    if (drawn[k].item->image && Inside(o, drawn[k].box)) through *= 1.0f - drawn[k].item->color.a;
                if (through > kMostShowThrough) fault(b, "collides with " + PathOf(a.object) + " (\"" + a.item->text->text() + "\")");
            }
        }
        return faults;
    }

    // The texts of `under` that read through `over` (a panel laid over the whole of them, which
    // must hide them, not only dim them), one line each.
    std::vector<std::string> ShowingThrough(const engine::GameObject* under, const engine::GameObject* over) {
        const std::vector<Drawn> drawn = Collect({under, over});
        std::vector<std::string> faults;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].root != 0 || !drawn[i].item->text) continue;
            float through = 1.0f;
            for (std::size_t k = i + 1; k < drawn.size(); ++k)
                if (drawn[k].root == 1 && drawn[k].item->image && Inside(drawn[i].ink, drawn[k].box))
                    through *= 1.0f - drawn[k].item->color.a;
            if (through > kMostShowThrough)
                faults.push_back(PathOf(drawn[i].object) + " (\"" + drawn[i].item->text->text() + "\") reads through " + PathOf(over));
        }
        return faults;
    }

    static std::string Lines(const std::vector<std::string>& faults) {
        std::string s;
        for (const std::string& f : faults) s += "\n  " + f;
        return s;
    }

    engine::TextRenderer fonts;
    std::vector<engine::UiItem> items;
    A_MainMenuInformation* menu = nullptr;
    VA* abilities = nullptr;
    C_Battle_Manager* battle = nullptr;
    AU* unit = nullptr;
};

TEST_P(ScreenLayout, TheMainScreenSitsOnOneGridWithRoomForEveryLabel) {
    ToMenu(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fonts.fontAvailable());
    const engine::GameObject* canvas = engine::SceneManager::Active().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const std::vector<std::string> faults = Faults({canvas});
    EXPECT_TRUE(faults.empty()) << Language() << Lines(faults);

    // The rows of buttons below the title: equal side margins, every row as wide as the others,
    // one gutter between neighbours and between rows.
    const engine::GameObject* buttons[] = {menu->Obj_ButtonFieldClass_IN, menu->Obj_ButtonFieldResearch_IN,
                                           menu->Obj_ButtonFieldExperiment_IN, menu->Obj_ButtonFieldOption_IN,
                                           menu->Obj_ButtonBook_IN,           menu->Obj_ButtonFieldJournal_IN,
                                           menu->Obj_ButtonFieldRank_IN};
    std::vector<Box> boxes;
    for (const Drawn& d : Collect({canvas}))
        for (const engine::GameObject* b : buttons)
            if (d.object == b && d.item->image) boxes.push_back(d.box);
    ASSERT_EQ(boxes.size(), std::size(buttons));
    std::vector<std::vector<Box>> rows;
    // Buttons side by side (overlapping in height) make a row.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
    for (const Box& b : boxes) {
        if (rows.empty() || b.y0 >= rows.back().front().y1) rows.emplace_back();
        rows.back().push_back(b);
    }
    for (auto& row : rows) std::sort(row.begin(), row.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    const float left = rows.front().front().x0;
    const float right = rows.front().back().x1;
    EXPECT_NEAR(left, engine::kCanvasWidth - right, kSlack) << Language() << ": side margins differ";
    const float gutter = rows.size() > 1 ? rows[1].front().y0 - rows[0].front().y1 : 0.0f;
    EXPECT_GT(gutter, 0.0f);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_NEAR(rows[r].front().x0, left, kSlack) << Language() << ": row " << r << " starts elsewhere";
        EXPECT_NEAR(rows[r].back().x1, right, kSlack) << Language() << ": row " << r << " ends elsewhere";
        for (std::size_t k = 1; k < rows[r].size(); ++k)
            EXPECT_NEAR(rows[r][k].x0 - rows[r][k - 1].x1, gutter, kSlack) << Language() << ": row " << r << " gap " << k;
        if (r > 0) {
            EXPECT_NEAR(rows[r].front().y0 - rows[r - 1].front().y1, gutter, kSlack) << Language() << ": above row " << r;
        }
        // Every button edge is a column edge of the narrowest row.
        for (const Box& b : rows[r]) {
            for (float edge : {b.x0, b.x1}) {
                bool onGrid = false;
                for (const Box& c : rows.back()) onGrid = onGrid || std::abs(edge - c.x0) <= kSlack || std::abs(edge - c.x1) <= kSlack;
                EXPECT_TRUE(onGrid) << Language() << ": row " << r << " edge " << edge << " is off the columns";
            }
        }
    }
}

// The menu's own panels, each opened by its button from the main screen.
TEST_P(ScreenLayout, EveryMenuPanelFits) {
    ToMenu(true);
    if (HasFatalFailure()) return;
    struct PanelCase {
        const char* name;
        engine::GameObject* A_MainMenuInformation::*button;
        engine::GameObject* A_MainMenuInformation::*panel;
    };
    using M = A_MainMenuInformation;
    const PanelCase cases[] = {
        {"class", &M::Obj_ButtonFieldClass_IN, &M::Obj_FieldClass},
        {"research", &M::Obj_ButtonFieldResearch_IN, &M::Obj_FieldResearch},
        {"experiments", &M::Obj_ButtonFieldExperiment_IN, &M::Obj_FieldExperiment},
        {"options", &M::Obj_ButtonFieldOption_IN, &M::Obj_FieldOption},
        {"codex", &M::Obj_ButtonBook_IN, &M::Obj_FieldBook},
        {"journal", &M::Obj_ButtonFieldJournal_IN, &M::Obj_FieldJournal},
        {"ranks", &M::Obj_ButtonFieldRank_IN, &M::Obj_FieldRank},
        {"exit", &M::Obj_ButtonGameExit_IN, &M::Obj_CanvasGameExit},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(Language() + ", " + c.name);
        engine::GameObject* panel = menu->*c.panel;
        ASSERT_NE(panel, nullptr);
        Tap(menu->*c.button);
        Frames(30);
        ASSERT_TRUE(Shown(panel));
        const std::vector<std::string> faults = Faults({panel});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        panel->SetActive(false);
        Frames(2);
    }

    // The pages and dialogs that open over those panels or over the main screen, shown as they
    // are built (their texts filled by the menu's entry).
    const struct {
        const char* name;
        engine::GameObject* A_MainMenuInformation::*under;  // null: the main screen
        engine::GameObject* A_MainMenuInformation::*panel;
    } nested[] = {
        {"research purchase", &M::Obj_FieldResearch, &M::Obj_FieldResearchPurchase},
        {"journal A", &M::Obj_FieldJournal, &M::Obj_FieldJournalA},
        {"journal B", &M::Obj_FieldJournal, &M::Obj_FieldJournalB},
        {"journal page", &M::Obj_FieldJournal, &M::Obj_FieldJournalShow},
        {"codex abilities", &M::Obj_FieldBook, &M::Obj_FieldGroundBook_Ability},
        {"codex spells", &M::Obj_FieldBook, &M::Obj_FieldGroundBook_Magic},
        {"codex artifacts", &M::Obj_FieldBook, &M::Obj_FieldGroundBook_Artifact},
        {"continue the run", nullptr, &M::Obj_FieldAutoSave},
        {"settle the run", nullptr, &M::Obj_FieldAutoSave_Restore},
        {"special area", &M::Obj_FieldArea, &M::Obj_FieldAreaSpecialSheet},
    };
    for (const auto& c : nested) {
        SCOPED_TRACE(Language() + ", " + c.name);
        engine::GameObject* under = c.under ? menu->*c.under : nullptr;
        engine::GameObject* panel = menu->*c.panel;
        ASSERT_NE(panel, nullptr);
        if (under) under->SetActive(true);
        panel->SetActive(true);
        Frames(2);
        std::vector<const engine::GameObject*> roots;
        if (under) roots.push_back(under);
        roots.push_back(panel);
        const std::vector<std::string> faults = Faults(roots);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        panel->SetActive(false);
        if (under) under->SetActive(false);
        Frames(2);
    }

    // The cloud's warnings and notes, which open over the option panel.
    auto* online = engine::SceneManager::Active().Find("Main Camera")->GetComponent<Z_GPGSManager>();
    ASSERT_NE(online, nullptr);
    const struct {
        const char* name;
        engine::GameObject* panel;
    } cloud[] = {{"cloud save warning", online->Obj_FieldCloudSaveWarning},
                 {"cloud load warning", online->Obj_FieldCloudLoadWarning},
                 {"cloud wait", online->Obj_FieldCloudWait},
                 {"cloud result", online->Obj_FieldCloudResult}};
    for (const auto& c : cloud) {
        SCOPED_TRACE(Language() + ", " + c.name);
        ASSERT_NE(c.panel, nullptr);
        menu->Obj_FieldOption->SetActive(true);
        c.panel->SetActive(true);
        Frames(2);
        const std::vector<std::string> faults = Faults({menu->Obj_FieldOption, c.panel});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        c.panel->SetActive(false);
        menu->Obj_FieldOption->SetActive(false);
        Frames(2);
    }

    // The class chooser with the first class chosen, and the area chooser it opens over itself.
    SCOPED_TRACE(Language() + ", class chosen, then the areas");
    Tap(menu->Obj_ButtonFieldClass_IN);
    Frames(30);
    menu->Select_Class(kClassFirstId);
    Frames(2);
    std::vector<std::string> faults = Faults({menu->Obj_FieldClass});
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    Tap(menu->Obj_ButtonFieldArea_IN);
    Frames(30);
    ASSERT_TRUE(Shown(menu->Obj_FieldArea));
    faults = Faults({menu->Obj_FieldClass, menu->Obj_FieldArea});
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

struct OfferCase {
    int cards;
    int skipsUsed;  // 3: the skip is spent and shows its refusal
};

TEST_P(ScreenLayout, EveryLevelUpOfferFitsTheCanvas) {
    ToBattle();
    if (HasFatalFailure()) return;
    // No cards: an offer over an empty pool, which only the skip closes.
    const OfferCase cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(Language() + ", " + std::to_string(c.cards) + " cards, " + std::to_string(c.skipsUsed) + " skips used");
        OpenOffer(c.cards, c.skipsUsed);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Shown(abilities->Obj_ButtonAbilityExit));
        const std::vector<std::string> faults = Faults({abilities->Obj_CanvasAbility});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        VA::AbilityRetrunNum = 0;
        CloseOffers();
        if (HasFatalFailure()) return;
    }
}

// Every ability the run can offer, drawn on a card of the largest offer.
TEST_P(ScreenLayout, EveryAbilityTheRunOffersFitsItsCard) {
    ToBattle();
    if (HasFatalFailure()) return;
    const std::set<int> offered(DB::List_AllyAbilityPossible.begin(), DB::List_AllyAbilityPossible.end());
    ASSERT_FALSE(offered.empty());
    OpenOffer(4, 0);
    if (HasFatalFailure()) return;
    engine::GameObject* card = abilities->List_ObjAbility.front();
    for (int id : offered) {
        SCOPED_TRACE(Language() + ", ability " + std::to_string(id) + " (" + AbilityRow(id).Text("이름") + ")");
        DB::List_AbilitySelect.front() = id;
        card->SetActive(false);
        card->SetActive(true);
        ASSERT_EQ(card->GetComponent<X_Select_Ability>()->Apply_AbilityID, id);
        const std::vector<std::string> faults = Faults({abilities->Obj_CanvasAbility});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

// The battle's pause panel, and the learned-ability and artifact panels it opens over itself.
TEST_P(ScreenLayout, ThePausePanelAndThePanelsItOpensFit) {
    ToBattle();
    if (HasFatalFailure()) return;
    ASSERT_NE(battle->Obj_FieldStop, nullptr);
    battle->Button_StopGamePlay();
    Frames(30);
    ASSERT_TRUE(Shown(battle->Obj_FieldStop));
    std::vector<std::string> faults = Faults({battle->Obj_FieldStop});
    EXPECT_TRUE(faults.empty()) << Language() << Lines(faults);
    const struct {
        const char* button;
        engine::GameObject* panel;
    } opened[] = {{"Obj_Button_AbilityShow_IN", battle->Obj_FieldAbilityShow},
                  {"Obj_Button_ArtifactShow_IN", battle->Obj_FieldArtifactShow}};
    for (const auto& o : opened) {
        SCOPED_TRACE(Language() + ", " + o.button);
        engine::Transform* open = battle->Obj_FieldStop->transform().Find(o.button);
        ASSERT_NE(open, nullptr);
        open->gameObject()->GetComponent<engine::Button>()->onClick();
        Frames(30);
        ASSERT_TRUE(Shown(o.panel));
        faults = Faults({battle->Obj_FieldStop, o.panel});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        o.panel->SetActive(false);
        Frames(2);
    }
}

// The artifact choice of a picked-up box, before and after a slot is chosen for it.
TEST_P(ScreenLayout, TheArtifactChoiceFits) {
    ToBattle();
    if (HasFatalFailure()) return;
    auto* artifacts = battle->gameObject()->GetComponent<V_Artifact_Manager>();
    ASSERT_NE(artifacts, nullptr);
    const engine::Vec3 at = battle->Transform_UnitAlly->position();
    battle->CreateItem_Enemy(kArtifactBox, 1, at.x, at.y);
    for (int f = 0; f < 30 && !Shown(artifacts->Obj_CanvasArtifact); ++f) Frames(1);
    ASSERT_TRUE(Shown(artifacts->Obj_CanvasArtifact));
    Frames(30);
    std::vector<std::string> faults = Faults({artifacts->Obj_CanvasArtifact});
    EXPECT_TRUE(faults.empty()) << Language() << Lines(faults);
    Tap(artifacts->Obj_Artifact_Equip[1]);
    faults = Faults({artifacts->Obj_CanvasArtifact});
    EXPECT_TRUE(faults.empty()) << Language() << ", a slot chosen" << Lines(faults);
}

// Giving up from the pause panel: its confirmation over the pause panel, then the result, and the
// learned-ability panel the result opens over itself.
TEST_P(ScreenLayout, TheGiveUpAndTheResultFit) {
    ToBattle();
    if (HasFatalFailure()) return;
    AU::IsDivine = false;
    Tap(battle->Obj_ButtonStop);
    Tap(battle->Obj_ButtonGameGiveUp_IN);
    Frames(30);
    ASSERT_TRUE(Shown(battle->Obj_CanvasGameGiveUp));
    std::vector<std::string> faults = Faults({battle->Obj_FieldStop, battle->Obj_CanvasGameGiveUp});
    EXPECT_TRUE(faults.empty()) << Language() << ", give up" << Lines(faults);
    Tap(battle->Obj_ButtonGameGiveUp_ON);
    auto* open = battle->Obj_ButtonAbilityShow_IN->GetComponent<engine::Button>();
    for (int f = 0; f < 60 * 30 && !open->interactable(); ++f) Frames(1);
    ASSERT_TRUE(open->interactable()) << "no result";
    Frames(60);
    ASSERT_TRUE(Shown(battle->Obj_FieldResult));
    faults = Faults({battle->Obj_FieldResult});
    EXPECT_TRUE(faults.empty()) << Language() << ", result" << Lines(faults);
    open->onClick();
    Frames(30);
    ASSERT_TRUE(Shown(battle->Obj_FieldAbilityShow));
    faults = Faults({battle->Obj_FieldResult, battle->Obj_FieldAbilityShow});
    EXPECT_TRUE(faults.empty()) << Language() << ", learned abilities over the result" << Lines(faults);
}

// Each spell with traits, at both trait levels, every option picked in turn, over offers of three
// and four cards (the skip button lies elsewhere in each).
TEST_P(ScreenLayout, TheTraitChooserHidesTheOfferBeneathIt) {
    ToBattle();
    if (HasFatalFailure()) return;
    std::set<int> spells(DB::List_UnitAbilityCh.begin(), DB::List_UnitAbilityCh.end());
    spells.erase(0);
    ASSERT_FALSE(spells.empty());
    for (int cards : {3, 4}) {
        OpenOffer(cards, 0);
        if (HasFatalFailure()) return;
        for (int spell : spells) {
            for (int level : {1, 2}) {
                VA::AbilityChID = spell;
                VA::AbilityChLevel = level;
                abilities->Start_AbilityCh();
                Frames(2);
                ASSERT_TRUE(Shown(abilities->Obj_CanvasAbilityCh)) << spell;
                for (int option = 0; option <= 3; ++option) {
                    SCOPED_TRACE(Language() + ", " + std::to_string(cards) + " cards, spell " + std::to_string(spell) +
                                 ", trait level " + std::to_string(level) + ", option " + std::to_string(option));
                    if (option > 0) abilities->Button_AbilityCh(option);
                    Frames(1);
                    const std::vector<std::string> faults = Faults({abilities->Obj_CanvasAbility, abilities->Obj_CanvasAbilityCh});
                    EXPECT_TRUE(faults.empty()) << Lines(faults);
                }
                abilities->Obj_CanvasAbilityCh->SetActive(false);
            }
        }
        CloseOffers();
        if (HasFatalFailure()) return;
    }
}

// The detail of every named ability up to the mastered classes (spells with their trait buttons and
// each trait's view over them, run abilities, classes, mastered classes), as the learned-ability
// panel opens it.
TEST_P(ScreenLayout, AbilityDetailsKeepEverythingInsideTheirPanel) {
    ToBattle();
    if (HasFatalFailure()) return;
    auto* detail = unit->gameObject()->GetComponent<V_AbilityDetail>();
    ASSERT_NE(detail, nullptr);
    int shown = 0;
    for (int id = 1; id <= kMasteredClassLastId; ++id) {
        if (AbilityRow(id).Text("이름").empty()) continue;
        SCOPED_TRACE(Language() + ", ability " + std::to_string(id) + " (" + AbilityRow(id).Text("이름") + ")");
        detail->Display_AbilityDetail(id);
        Frames(2);
        ASSERT_TRUE(Shown(unit->Obj_FieldAbilityDetail));
        ++shown;
        const std::vector<std::string> faults = Faults({unit->Obj_FieldAbilityDetail});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        for (std::size_t t = 0; t < unit->List_ApplyAbilityChDetailID.size(); ++t) {
            SCOPED_TRACE("trait " + std::to_string(unit->List_ApplyAbilityChDetailID[t]));
            detail->Button_AbilityChDetail(static_cast<int>(t));
            Frames(2);
            ASSERT_TRUE(Shown(unit->Obj_FieldAbilityChDetail));
            const std::vector<std::string> over = Faults({unit->Obj_FieldAbilityDetail, unit->Obj_FieldAbilityChDetail});
            EXPECT_TRUE(over.empty()) << Lines(over);
            detail->Button_AbilityChDetailExit();
            Frames(2);
        }
        detail->Button_AbilityDetailExit();
        Frames(2);
    }
    EXPECT_GT(shown, 0);
}

// The back key or the application's pause during each kind of choice: the pause panel lies over
// the choice and takes the taps while play stands; its close gives the choice back, still paused;
// the choice's own end, by either of its buttons, resumes play.
enum class Choice { LevelUp, Trait, StartPick, Artifact };
enum class PauseRoad { BackKey, ApplicationPause };

struct ChoicePauseCase {
    Choice choice;
    PauseRoad road;
    bool first;  // the first way out: a card, the first trait, equip; else skip, the last trait, leave
};

std::string NameOf(const ChoicePauseCase& c) {
    static const char* kChoices[] = {"level-up offer", "trait offer", "start pick", "artifact choice"};
    static const char* kFirst[] = {"card", "first trait", "card", "equip"};
    static const char* kSecond[] = {"skip", "last trait", "skip", "leave"};
    const auto k = static_cast<std::size_t>(c.choice);
    return std::string(kChoices[k]) + (c.road == PauseRoad::BackKey ? ", back key, " : ", application pause, ") +
           (c.first ? kFirst[k] : kSecond[k]);
}

TEST_P(ScreenLayout, APauseDuringAChoiceLiesOverItAndHoldsPlayUntilTheChoiceEnds) {
    std::vector<ChoicePauseCase> cases;
    for (Choice choice : {Choice::LevelUp, Choice::Trait, Choice::StartPick, Choice::Artifact})
        for (PauseRoad road : {PauseRoad::BackKey, PauseRoad::ApplicationPause})
            for (bool first : {true, false}) cases.push_back({choice, road, first});
    for (const ChoicePauseCase& c : cases) {
        SCOPED_TRACE(Language() + ", " + NameOf(c));
        if (&c != &cases.front()) {
            // Each case from a fresh start: a process just started over an empty data folder.
            TearDown();
            for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
            SetUp();
        }
        ToMenu(false);
        if (HasFatalFailure()) return;
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = kClassFirstId;
        DB::List_AllyAbilityLearn = {kClassFirstId, kSpellFirstId};
        menu->gameObject()->GetComponent<VA>()->Start_Ability();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 200));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        abilities = cam->GetComponent<VA>();
        battle = cam->GetComponent<C_Battle_Manager>();
        auto* artifacts = cam->GetComponent<V_Artifact_Manager>();
        ASSERT_TRUE(abilities && battle && artifacts);
        // The opening offers the start pick itself once its fade is over.
        DB::ApplyStartAbilityNum = c.choice == Choice::StartPick ? 1.0f : 0.0f;
        DB::ApplyStartArtifactLevel = 0.0f;
        for (int f = 0; f < 600 && !battle->StartStopGame; ++f) {
            AU::IsDivine = true;
            Frames(1);
        }
        ASSERT_TRUE(battle->StartStopGame);
        Frames(1);
        std::vector<const engine::GameObject*> choiceRoots;
        if (c.choice == Choice::StartPick) {
            ASSERT_TRUE(Shown(abilities->Obj_CanvasAbility));
            choiceRoots = {abilities->Obj_CanvasAbility};
        } else if (c.choice == Choice::Artifact) {
            const engine::Vec3 at = battle->Transform_UnitAlly->position();
            battle->CreateItem_Enemy(kArtifactBox, 1, at.x, at.y);
            for (int f = 0; f < 30 && !Shown(artifacts->Obj_CanvasArtifact); ++f) Frames(1);
            ASSERT_TRUE(Shown(artifacts->Obj_CanvasArtifact));
            choiceRoots = {artifacts->Obj_CanvasArtifact};
        } else if (c.choice == Choice::LevelUp) {
            OpenOffer(3, 0);
            if (HasFatalFailure()) return;
            choiceRoots = {abilities->Obj_CanvasAbility};
        } else {
            // A spell one level short of its first trait level, alone in the pool: its card opens
            // the trait offer.
            int spell = 0;
            for (int id = kSpellFirstId; id <= kSpellLastId && spell == 0; ++id)
                if (AbilityRow(id).Int("특성A레벨") >= 2) spell = id;
            ASSERT_NE(spell, 0);
            while (SpellLevel(spell) + 1.0f < static_cast<float>(AbilityRow(spell).Int("특성A레벨"))) {
                DB::List_AllyAbilityLearn.push_back(spell);
                V_Ability_Manager::RebuildStatVariables();
            }
            DB::List_AllyAbilityPossible = {spell};
            OpenOffer(1, 0);
            if (HasFatalFailure()) return;
            Tap(abilities->List_ObjAbility.front());
            ASSERT_TRUE(Shown(abilities->Obj_CanvasAbilityCh));
            choiceRoots = {abilities->Obj_CanvasAbility, abilities->Obj_CanvasAbilityCh};
        }
        Frames(30);  // the tap block runs out
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);

        if (c.road == PauseRoad::BackKey)
            backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        else
            backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::FocusLost, 0.0f, 0.0f});
        Frames(2);
        ASSERT_TRUE(Shown(battle->Obj_FieldStop));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const double gameTime = engine::Time::GameTimeExact();
        Frames(30);
        EXPECT_EQ(engine::Time::GameTimeExact(), gameTime) << "the clock stands under the pause";
        // The next tap on Resume reaches the pause panel, not a card or a button beneath.
        const engine::Vec3 resume = battle->Obj_ButtonStopExit->transform().position();
        engine::GameObject* hit = engine::EventSystem::Raycast({resume.x, resume.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(Under(hit, battle->Obj_FieldStop)) << "a tap on Resume lands on " << PathOf(hit);
        std::vector<const engine::GameObject*> roots = choiceRoots;
        roots.push_back(battle->Obj_FieldStop);
        std::vector<std::string> faults = Faults(roots);
        EXPECT_TRUE(faults.empty()) << "the pause over the choice" << Lines(faults);
        for (const engine::GameObject* root : choiceRoots) {
            faults = ShowingThrough(root, battle->Obj_FieldStop);
            EXPECT_TRUE(faults.empty()) << Lines(faults);
        }
        if (c.first && c.road == PauseRoad::BackKey) {
            const std::string shot = (std::filesystem::current_path() /
                                      ("PauseOverChoice_" + std::to_string(static_cast<int>(c.choice)) + "_" + Language() + ".png"))
                                         .string();
            backend.RequestScreenshot(shot, engine::Time::frameCount() + 1);
            Frames(2);
        }

        Tap(battle->Obj_ButtonStopExit);
        Frames(2);
        EXPECT_FALSE(Shown(battle->Obj_FieldStop));
        EXPECT_FALSE(C_Battle_Manager::IsStopGame);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the choice still holds play";
        for (const engine::GameObject* root : choiceRoots) EXPECT_TRUE(Shown(root)) << PathOf(root);
        Frames(30);
        EXPECT_EQ(engine::Time::GameTimeExact(), gameTime);

        // The choice takes the next tap again and ends by it.
        engine::GameObject* way = nullptr;
        switch (c.choice) {
            case Choice::LevelUp:
            case Choice::StartPick:
                way = c.first ? abilities->List_ObjAbility.front() : abilities->Obj_ButtonAbilityExit;
                break;
            case Choice::Trait:
                Tap(abilities->Array_ButtonAbilityCh[c.first ? 1 : 3]);
                way = abilities->Obj_ButtonAbilityCh_Decision;
                break;
            case Choice::Artifact:
                if (c.first) Tap(artifacts->Obj_Artifact_Equip[1]);
                way = c.first ? artifacts->Obj_Button_ArtifactSelect : artifacts->Obj_Button_ArtifactDiscard_S;
                break;
        }
        ASSERT_NE(way, nullptr);
        const engine::Vec3 at = way->transform().position();
        hit = engine::EventSystem::Raycast({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == way || Under(hit, way)) << "the tap lands on " << PathOf(hit);
        Tap(way);
        Frames(2);
        for (const engine::GameObject* root : choiceRoots) EXPECT_FALSE(Shown(root)) << PathOf(root);
        EXPECT_FALSE(Shown(battle->Obj_FieldStop));
        EXPECT_GT(engine::Time::timeScale(), 0.0f) << "play resumes with the choice's end";
        Frames(30);
        EXPECT_GT(engine::Time::GameTimeExact(), gameTime);
    }
}

// The artifact choice over the battle's top bar, and the detail of a filled slot over the choice:
// the title leaves the clock readable, and the detail hides the choice and takes its taps.
TEST_P(ScreenLayout, TheArtifactChoiceClearsTheTopBarAndASlotsDetailCoversIt) {
    ToBattle();
    if (HasFatalFailure()) return;
    auto* artifacts = battle->gameObject()->GetComponent<V_Artifact_Manager>();
    const engine::GameObject* hud = engine::SceneManager::Active().Find("Obj_HudBar");
    ASSERT_TRUE(artifacts && hud);
    auto pickUpBox = [&] {
        const engine::Vec3 at = battle->Transform_UnitAlly->position();
        battle->CreateItem_Enemy(kArtifactBox, 1, at.x, at.y);
        for (int f = 0; f < 30 && !Shown(artifacts->Obj_CanvasArtifact); ++f) Frames(1);
        ASSERT_TRUE(Shown(artifacts->Obj_CanvasArtifact));
        Frames(30);
    };
    pickUpBox();
    if (HasFatalFailure()) return;
    std::vector<std::string> faults = Faults({hud, artifacts->Obj_CanvasArtifact});
    EXPECT_TRUE(faults.empty()) << Language() << ", the choice over the top bar" << Lines(faults);
    // Nothing of the choice lies on the top bar that holds the clock.
    for (const Drawn& d : Collect({hud, artifacts->Obj_CanvasArtifact})) {
        if (d.root != 0 || d.object != hud) continue;
        for (const Drawn& o : Collect({artifacts->Obj_CanvasArtifact})) {
            if (o.item->text) {
                EXPECT_FALSE(Overlaps(o.ink, d.box)) << Language() << ": " << PathOf(o.object) << " lies on the top bar";
            }
        }
    }
    Tap(artifacts->Obj_Artifact_Equip[1]);
    Tap(artifacts->Obj_Button_ArtifactSelect);
    ASSERT_FALSE(Shown(artifacts->Obj_CanvasArtifact));
    ASSERT_NE(V_Artifact_Manager::SlotValue(1), 0);
    Frames(30);
    pickUpBox();
    if (HasFatalFailure()) return;

    Tap(artifacts->Obj_Artifact_Equip[1]);
    ASSERT_TRUE(Shown(artifacts->Obj_FieldArtifactDetailA));
    faults = Faults({artifacts->Obj_CanvasArtifact, artifacts->Obj_FieldArtifactDetailA});
    EXPECT_TRUE(faults.empty()) << Language() << ", a slot's detail over the choice" << Lines(faults);
    faults = ShowingThrough(artifacts->Obj_CanvasArtifact, artifacts->Obj_FieldArtifactDetailA);
    EXPECT_TRUE(faults.empty()) << Language() << Lines(faults);
    for (engine::GameObject* beneath : {artifacts->Obj_Button_ArtifactSelect, artifacts->Obj_Button_ArtifactDiscard_S,
                                        artifacts->Obj_Artifact_Equip[2]}) {
        const engine::Vec3 at = beneath->transform().position();
        engine::GameObject* hit = engine::EventSystem::Raycast({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(Under(hit, artifacts->Obj_FieldArtifactDetailA)) << "a tap on " << PathOf(beneath) << " lands on " << PathOf(hit);
    }
    backend.RequestScreenshot((std::filesystem::current_path() / ("ArtifactDetailOverChoice_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);

    // A pause taken over the detail lies over it too, and gives it back when closed.
    Back();
    ASSERT_TRUE(Shown(battle->Obj_FieldStop));
    const engine::Vec3 resume = battle->Obj_ButtonStopExit->transform().position();
    engine::GameObject* hit = engine::EventSystem::Raycast({resume.x, resume.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(Under(hit, battle->Obj_FieldStop)) << "a tap on Resume lands on " << PathOf(hit);
    faults = ShowingThrough(artifacts->Obj_FieldArtifactDetailA, battle->Obj_FieldStop);
    EXPECT_TRUE(faults.empty()) << Language() << ", the pause over the detail" << Lines(faults);
    Tap(battle->Obj_ButtonStopExit);
    EXPECT_FALSE(Shown(battle->Obj_FieldStop));
    EXPECT_TRUE(Shown(artifacts->Obj_FieldArtifactDetailA));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Tap(artifacts->Obj_Button_ArtifactDetailA_OUT);
    EXPECT_FALSE(Shown(artifacts->Obj_FieldArtifactDetailA));
    EXPECT_TRUE(Shown(artifacts->Obj_CanvasArtifact));
    Tap(artifacts->Obj_Button_ArtifactDiscard_S);
    EXPECT_FALSE(Shown(artifacts->Obj_CanvasArtifact));
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The menu's rank panel and cloud result under the back key, the leaderboards asked for while
// signed out and then after signing in from that screen, and the options panel's quit button.
TEST_P(ScreenLayout, TheRankPanelTheLeaderboardsAndTheCloudResultAnswerTapsAndTheBackKey) {
    // No account name to take: the leaderboard names the player in the game's language.
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<SavedVariable> saved;
    for (const char* var : {"USER", "USERNAME", "LOGNAME"}) {
        const char* v = std::getenv(var);
        saved.push_back({var, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(var);
    }
    engine::GameServices::Activate(nullptr);
    engine::Device::SetInternetReachable(true);
    ToMenu(true);
    for (const SavedVariable& v : saved)
        if (v.value) setenv(v.name.c_str(), v.value->c_str(), 1);
    if (HasFatalFailure()) return;
    auto* online = menu->gameObject()->GetComponent<Z_GPGSManager>();
    ASSERT_NE(online, nullptr);
    auto find = [](const char* name) { return engine::SceneManager::Active().Find(name); };
    auto label = [](int row) { return TableRowAt(DB::Dictionary_Name, row).Text("메인 메뉴"); };

    Tap(menu->Obj_ButtonFieldRank_IN);
    ASSERT_TRUE(Shown(menu->Obj_FieldRank));
    Back();
    EXPECT_FALSE(Shown(menu->Obj_FieldRank)) << Language() << ": the back key closes the rank panel";
    EXPECT_FALSE(Shown(menu->Obj_CanvasGameExit)) << Language() << ": and opens no exit dialog over it";
    Back();
    EXPECT_TRUE(Shown(menu->Obj_CanvasGameExit)) << Language() << ": with nothing open the back key offers to quit";
    Back();
    EXPECT_FALSE(Shown(menu->Obj_CanvasGameExit));

    // Signed out, the leaderboard button asks the player to sign in.
    Tap(menu->Obj_ButtonFieldRank_IN);
    ASSERT_FALSE(engine::GameServices::Active()->IsAuthenticated());
    Tap(find("Obj_ButtonShowLeaderBoard"));
    Frames(3);
    engine::GameObject* overlay = LeaderboardOverlay::Shown();
    ASSERT_NE(overlay, nullptr) << Language() << ": the leaderboard button shows nothing while signed out";
    engine::GameObject* message = find("Text_LeaderboardSignIn");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<engine::Text>()->text(), label(15));
    std::vector<std::string> faults = Faults({menu->Obj_FieldRank, overlay});
    EXPECT_TRUE(faults.empty()) << Language() << ", the sign-in prompt over the rank panel" << Lines(faults);
    backend.RequestScreenshot((std::filesystem::current_path() / ("LeaderboardSignIn_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    Tap(find("Obj_ButtonLeaderboardSignIn"));
    Frames(3);
    EXPECT_TRUE(engine::GameServices::Active()->IsAuthenticated());
    overlay = LeaderboardOverlay::Shown();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* player = find("Text_LeaderboardPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<engine::Text>()->text(), label(16));
    faults = Faults({menu->Obj_FieldRank, overlay});
    EXPECT_TRUE(faults.empty()) << Language() << ", the leaderboards over the rank panel" << Lines(faults);
    backend.RequestScreenshot((std::filesystem::current_path() / ("Leaderboard_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    Back();
    EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr);
    EXPECT_TRUE(Shown(menu->Obj_FieldRank));
    Back();
    EXPECT_FALSE(Shown(menu->Obj_FieldRank));

    // The cloud save's result closes with the back key, and only it.
    Tap(menu->Obj_ButtonFieldOption_IN);
    ASSERT_TRUE(Shown(menu->Obj_FieldOption));
    Tap(online->Obj_ButtonCloudSave_Option);
    Tap(online->Obj_ButtonCloudSave_Apply);
    for (int f = 0; f < 60 && !Shown(online->Obj_FieldCloudResult); ++f) Frames(1);
    ASSERT_TRUE(Shown(online->Obj_FieldCloudResult));
    ASSERT_EQ(online->CloudID, 1);
    Back();
    EXPECT_FALSE(Shown(online->Obj_FieldCloudResult)) << Language() << ": the back key leaves the cloud result up";
    EXPECT_TRUE(Shown(menu->Obj_FieldOption));
    EXPECT_FALSE(Shown(menu->Obj_CanvasGameExit));

    // The options panel's quit button ends the application, with the click and no shrinking.
    engine::GameObject* quit = find("Obj_ButtonExit");
    ASSERT_NE(quit, nullptr) << Language() << ": no button quits through the menu's exit handler";
    faults = Faults({menu->Obj_FieldOption});
    EXPECT_TRUE(faults.empty()) << Language() << ", the options panel" << Lines(faults);
    backend.RequestScreenshot((std::filesystem::current_path() / ("Options_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    EXPECT_FALSE(engine::Engine::quitRequested());
    Tap(quit);
    EXPECT_TRUE(engine::Engine::quitRequested());
    EXPECT_EQ(quit->transform().localScale().x, 1.0f);
    LeaderboardOverlay::Close();
    engine::GameServices::Activate(nullptr);
}

// Buying the last research level switches the open purchase panel to its maximum state, laid out
// as cleanly as the state before it.
TEST_P(ScreenLayout, TheResearchPurchaseFitsUpToTheLastLevel) {
    ToMenu(true);
    if (HasFatalFailure()) return;
    // The last level is the last one the explain table prices.
    int last = 0;
    while (last + 1 < static_cast<int>(DB::Dictionary_Explain.size()) &&
           TableRowAt(DB::Dictionary_Explain, last + 1).Int("연구포인트 적용") > 0)
        ++last;
    ASSERT_GT(last, 1);
    DB::Game_ResearchLevel = last - 1;
    DB::Game_Point = 1000000000;
    Tap(menu->Obj_ButtonFieldResearch_IN);
    ASSERT_TRUE(Shown(menu->Obj_FieldResearch));
    Tap(menu->Obj_ButtonResearchPurchase_IN);
    ASSERT_TRUE(Shown(menu->Obj_FieldResearchPurchase));
    std::vector<std::string> faults = Faults({menu->Obj_FieldResearch, menu->Obj_FieldResearchPurchase});
    EXPECT_TRUE(faults.empty()) << Language() << ", the last level on offer" << Lines(faults);
    Tap(menu->Obj_ButtonResearchPurchase_Select);
    ASSERT_EQ(DB::Game_ResearchLevel, last);
    EXPECT_EQ(menu->Text_ResearchPurchase_Level_P->text(), std::to_string(last));
    EXPECT_EQ(menu->Text_ResearchPurchase_Explain->text(), TableRowAt(DB::Dictionary_Name, 4).Text("연구"));
    Frames(30);
    faults = Faults({menu->Obj_FieldResearch, menu->Obj_FieldResearchPurchase});
    EXPECT_TRUE(faults.empty()) << Language() << ", every level bought" << Lines(faults);
    backend.RequestScreenshot((std::filesystem::current_path() / ("ResearchAllDone_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
}

// The codex's magic tab shows every spell of the ability table as a card, whose tap opens the
// spell's detail; the back key closes the detail, then the codex.
TEST_P(ScreenLayout, TheCodexMagicTabShowsTheSpells) {
    ToMenu(true);
    if (HasFatalFailure()) return;
    std::set<std::string> spells;
    for (int id = kSpellFirstId; id <= kSpellLastId; ++id)
        if (AbilityRow(id).Text("유형") == "마법") spells.insert(std::to_string(id));
    ASSERT_FALSE(spells.empty());
    Tap(menu->Obj_ButtonBook_IN);
    ASSERT_TRUE(Shown(menu->Obj_FieldBook));
    Tap(menu->Obj_ButtonBook_Magic);
    ASSERT_TRUE(Shown(menu->Obj_FieldGroundBook_Magic));
    EXPECT_FALSE(Shown(menu->Obj_FieldGroundBook_Ability));
    std::set<std::string> shown;
    engine::GameObject* first = nullptr;
    std::vector<X_Select_AbilityShow*> cards;
    menu->Obj_FieldGroundBook_Magic->GetComponentsInChildren<X_Select_AbilityShow>(cards);
    for (X_Select_AbilityShow* card : cards) {
        shown.insert(card->gameObject()->name());
        if (!first) first = card->gameObject();
    }
    EXPECT_EQ(shown, spells) << Language() << ": the magic tab's cards";
    std::vector<std::string> faults = Faults({menu->Obj_FieldBook});
    EXPECT_TRUE(faults.empty()) << Language() << ", the magic tab" << Lines(faults);
    backend.RequestScreenshot((std::filesystem::current_path() / ("CodexMagic_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    ASSERT_NE(first, nullptr);
    Tap(first);
    auto* unit = menu->gameObject()->GetComponent<AU>();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(Shown(unit->Obj_FieldAbilityDetail)) << Language() << ": a spell card opens its detail";
    // The codex's own close button, dimmed by the detail's veil, must not peek out from under
    // the detail's close button as a second, fainter one.
    const engine::Image* codexClose = menu->Obj_ButtonBook_OUT->GetComponent<engine::Image>();
    const engine::Image* detailClose = unit->Obj_ButtonAbilityDetailExit->GetComponent<engine::Image>();
    const Drawn* under = nullptr;
    const Drawn* over = nullptr;
    const std::vector<Drawn> drawn = Collect({menu->Obj_FieldBook, unit->Obj_FieldAbilityDetail});
    for (const Drawn& d : drawn) {
        if (d.item->image == codexClose) under = &d;
        if (d.item->image == detailClose) over = &d;
    }
    ASSERT_NE(under, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(Inside(under->box, over->box))
        << Language() << ": the codex's close button (y " << under->box.y0 << " to " << under->box.y1
        << ") peeks out from under the detail's (y " << over->box.y0 << " to " << over->box.y1 << ")";
    Back();
    EXPECT_FALSE(Shown(unit->Obj_FieldAbilityDetail));
    EXPECT_TRUE(Shown(menu->Obj_FieldBook));
}

// A one-level passive taken from a card shows the level held on the learned-ability panel of the
// pause and of the result, and in its detail.
TEST_P(ScreenLayout, AnOwnedPassiveShowsItsLevelOnTheAbilityPanels) {
    ToBattle();
    if (HasFatalFailure()) return;
    int passive = 0;
    for (int id : DB::List_AllyAbilityPossible)
        if (id > kCountedLastId && id < kClassFirstId && passive == 0) passive = id;
    ASSERT_NE(passive, 0) << "no passive in the run's offer pool";
    const int maxLevel = AbilityRow(passive).Int("최대레벨");
    DB::List_AllyAbilityPossible = {passive};
    OpenOffer(1, 0);
    if (HasFatalFailure()) return;
    Tap(abilities->List_ObjAbility.front());
    ASSERT_EQ(std::count(DB::List_AllyAbilityLearn.begin(), DB::List_AllyAbilityLearn.end(), passive), 1);
    Frames(30);

    auto check = [&](const char* where) {
        SCOPED_TRACE(Language() + ", " + where);
        ASSERT_TRUE(Shown(battle->Obj_FieldAbilityShow));
        std::vector<X_Select_AbilityShow*> cards;
        battle->Obj_FieldAbilityShow->GetComponentsInChildren<X_Select_AbilityShow>(cards);
        X_Select_AbilityShow* card = nullptr;
        for (X_Select_AbilityShow* c : cards)
            if (c->Apply_AbilityID == passive) card = c;
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Apply_AbilityLevel, 1.0f);
        const std::string text = card->Text_AbilityLevel->text();
        EXPECT_NE(text.find("Lv 1"), std::string::npos) << text;
        EXPECT_EQ(card->Obj_AbilityShowSheet_TextLevelMax->activeSelf(), maxLevel <= 1);
        Tap(card->gameObject());
        ASSERT_TRUE(Shown(unit->Obj_FieldAbilityDetail));
        const std::string dots = unit->Text_AbilityDetailLevel->text();
        EXPECT_NE(dots.find("●"), std::string::npos) << dots;
        EXPECT_EQ(dots.find("○"), maxLevel <= 1 ? std::string::npos : dots.find("○")) << dots;
        const std::vector<std::string> faults = Faults({battle->Obj_FieldAbilityShow, unit->Obj_FieldAbilityDetail});
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        Tap(unit->Obj_ButtonAbilityDetailExit);
        EXPECT_FALSE(Shown(unit->Obj_FieldAbilityDetail));
    };
    Tap(battle->Obj_ButtonStop);
    ASSERT_TRUE(Shown(battle->Obj_FieldStop));
    engine::Transform* open = battle->Obj_FieldStop->transform().Find("Obj_Button_AbilityShow_IN");
    ASSERT_NE(open, nullptr);
    Tap(open->gameObject());
    check("the pause");
    if (HasFatalFailure()) return;
    backend.RequestScreenshot((std::filesystem::current_path() / ("PassiveOnPause_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    Back();
    EXPECT_FALSE(Shown(battle->Obj_FieldAbilityShow));
    ASSERT_TRUE(Shown(battle->Obj_FieldStop));

    GiveUpToResult();
    if (HasFatalFailure()) return;
    Tap(battle->Obj_ButtonAbilityShow_IN);
    check("the result");
}

// The end button of the result leads to the science tally: from the frame the tally's screen
// shows, nothing of the result is drawn beneath or through it.
TEST_P(ScreenLayout, TheResultGivesWayWholeToTheScienceTally) {
    ToBattle();
    if (HasFatalFailure()) return;
    // Point cells picked up during the run, so the tally has points to turn into science.
    battle->Reward_ItemCellPoint = 100;
    GiveUpToResult();
    if (HasFatalFailure()) return;
    Tap(battle->Obj_ButtonEnd);
    int scienceFrames = 0;
    bool shot = false;
    for (int f = 0; f < 300 && !Shown(battle->Obj_Button_RewardClass); ++f) {
        Frames(1);
        if (!Shown(battle->Obj_FieldScienceClass)) continue;
        ++scienceFrames;
        const std::vector<Drawn> beneath = Collect({battle->Obj_FieldResult});
        EXPECT_TRUE(beneath.empty()) << Language() << ", frame " << scienceFrames << " of the tally: "
                                     << PathOf(beneath.front().object) << " is drawn";
        if (!shot) {
            backend.RequestScreenshot((std::filesystem::current_path() / ("ScienceTally_" + Language() + ".png")).string(),
                                      engine::Time::frameCount() + 6);
            shot = true;
        }
        if (!beneath.empty()) break;
    }
    EXPECT_GT(scienceFrames, 0) << "the tally's screen never showed";
}

// The journal a run completes pops up at its end: its story lies below the portrait, inside the
// pop-up, and the tap on the pop-up closes it into the result.
TEST_P(ScreenLayout, TheJournalPopUpKeepsItsStoryOffThePortrait) {
    ToBattle();
    if (HasFatalFailure()) return;
    // Kills enough for every kill journal of the area.
    DB::Game_KillMonsterNum = 1000000;
    GiveUp();
    auto* popUp = battle->Obj_FieldJournal->GetComponent<engine::Button>();
    for (int f = 0; f < 60 * 30 && !(Shown(battle->Obj_FieldJournal) && popUp->interactable()); ++f) Frames(1);
    ASSERT_TRUE(Shown(battle->Obj_FieldJournal) && popUp->interactable()) << "no journal completed";
    const std::vector<std::string> faults = Faults({battle->Obj_FieldJournal});
    EXPECT_TRUE(faults.empty()) << Language() << Lines(faults);
    const std::vector<Drawn> drawn = Collect({battle->Obj_FieldJournal});
    const Drawn* portrait = nullptr;
    for (const Drawn& d : drawn)
        if (d.item->graphic == battle->Img_JournalPortrait) portrait = &d;
    ASSERT_NE(portrait, nullptr);
    for (const Drawn& d : drawn)
        if (d.item->text) {
            EXPECT_FALSE(Overlaps(d.ink, portrait->box)) << Language() << ": " << PathOf(d.object) << " lies on the portrait";
        }
    backend.RequestScreenshot((std::filesystem::current_path() / ("JournalPopUp_" + Language() + ".png")).string(),
                              engine::Time::frameCount() + 1);
    Frames(2);
    Tap(battle->Obj_FieldJournal);
    for (int f = 0; f < 120 && Shown(battle->Obj_FieldJournal); ++f) Frames(1);
    EXPECT_FALSE(Shown(battle->Obj_FieldJournal));
}

// In battle the back key closes what lies on top first: a spell's detail over the learned-ability
// panel, then that panel, then the pause, after which play resumes with nothing left on screen.
TEST_P(ScreenLayout, TheBattlesBackKeyClosesTheTopPanelFirst) {
    ToBattle();
    if (HasFatalFailure()) return;
    Tap(battle->Obj_ButtonStop);
    ASSERT_TRUE(Shown(battle->Obj_FieldStop));
    engine::Transform* open = battle->Obj_FieldStop->transform().Find("Obj_Button_AbilityShow_IN");
    ASSERT_NE(open, nullptr);
    Tap(open->gameObject());
    ASSERT_TRUE(Shown(battle->Obj_FieldAbilityShow));
    std::vector<X_Select_AbilityShow*> cards;
    battle->Obj_FieldAbilityShow->GetComponentsInChildren<X_Select_AbilityShow>(cards);
    X_Select_AbilityShow* spell = nullptr;
    for (X_Select_AbilityShow* c : cards)
        if (IsSpellId(c->Apply_AbilityID)) spell = c;
    ASSERT_NE(spell, nullptr);
    Tap(spell->gameObject());
    ASSERT_TRUE(Shown(unit->Obj_FieldAbilityDetail));
    Back();
    EXPECT_FALSE(Shown(unit->Obj_FieldAbilityDetail)) << Language() << ": the detail stays over the pause";
    EXPECT_TRUE(Shown(battle->Obj_FieldAbilityShow));
    Back();
    EXPECT_FALSE(Shown(battle->Obj_FieldAbilityShow));
    EXPECT_TRUE(Shown(battle->Obj_FieldStop));
    Back();
    EXPECT_FALSE(Shown(battle->Obj_FieldStop));
    Frames(90);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    for (const engine::GameObject* o : {unit->Obj_FieldAbilityDetail, unit->Obj_FieldAbilityChDetail, battle->Obj_FieldAbilityShow})
        EXPECT_FALSE(Shown(o)) << Language() << ": " << PathOf(o) << " is left over the battle";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenLayout, ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Korean),
                         [](const ::testing::TestParamInfo<engine::SystemLanguage>& info) {
                             return info.param == engine::SystemLanguage::Korean ? std::string("Korean") : std::string("English");
                         });

}  // namespace
