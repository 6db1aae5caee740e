// Every text on the main screens reads against what is drawn behind it: a contrast ratio of at
// least 4.5:1 by relative luminance. Each screen is drawn twice by the software renderer, once
// with the texts hidden (what lies behind them) and once with them; the pixels that change are a
// text's glyphs, and each colour the text uses is weighed against the pixels behind those glyphs.
// The screens are reached through the real scenes, in both languages, and left as PNGs in the
// working folder.

#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/ui/MenuUi.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;
using VA = V_Ability_Manager;
using VR = V_Artifact_Manager;

constexpr double kMinimumRatio = 4.5;

double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Ratio(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

void Record(const engine::UiDraw& d, void* user) { static_cast<std::vector<engine::UiDraw>*>(user)->push_back(d); }

struct Frame {
    std::vector<std::uint8_t> behind, drawn;
    std::vector<engine::UiDraw> draws;  // texts and pictures in drawing order
};

// The hook is the painter's only state these tests touch: it is cleared whatever happens.
struct HookGuard {
    ~HookGuard() { engine::SetUiDrawHook({}); }
};

bool DrawTwice(engine::Scene& scene, Frame& f) {
    HookGuard guard;
    std::vector<engine::UiDraw> hidden;
    engine::SetUiDrawHook({&Record, &hidden, true});
    if (!engine::SoftwareFrame::Render(scene, f.behind)) return false;
    engine::SetUiDrawHook({&Record, &f.draws, false});
    return engine::SoftwareFrame::Render(scene, f.drawn);
}

// The worst contrast of one text: for each colour it uses, the ratio at the tenth percentile of
// its glyph pixels. A percentile, not the minimum: a glyph may cross a speck of the ground or the
// edge of a picture, and the eye reads a word by most of its strokes. Negative when no glyph shows.
struct TextReading {
    double ratio = -1.0;
    engine::Color colour;
};

// Glyph pixels under a picture drawn after the text are left out: a panel laid over a text is the
// layout's matter (it must hide what it covers), not the text's colour.
TextReading Read(const Frame& f, std::size_t index) {
    const engine::UiDraw& d = f.draws[index];
    const int w = static_cast<int>(engine::kCanvasWidth), h = static_cast<int>(engine::kCanvasHeight);
    const int x0 = std::max(0, static_cast<int>(std::floor(d.box.x0))), x1 = std::min(w, static_cast<int>(std::ceil(d.box.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(d.box.y0))), y1 = std::min(h, static_cast<int>(std::ceil(d.box.y1)));
    std::vector<engine::UiClip> over;
    for (std::size_t k = index + 1; k < f.draws.size(); ++k) {
        const engine::UiDraw& o = f.draws[k];
        if (o.image && o.color.a > 0.0f && o.box.x0 < x1 && o.box.x1 > x0 && o.box.y0 < y1 && o.box.y1 > y0) over.push_back(o.box);
    }
    std::vector<std::array<double, 3>> behind;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
            int diff = 0;
            for (int k = 0; k < 3; ++k) diff += std::abs(static_cast<int>(f.drawn[i + k]) - static_cast<int>(f.behind[i + k]));
            if (diff < 24) continue;  // below that, an anti-aliased fringe or nothing
            const engine::Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (std::any_of(over.begin(), over.end(), [&](const engine::UiClip& c) { return c.Contains(centre); })) continue;
            behind.push_back({f.behind[i] / 255.0, f.behind[i + 1] / 255.0, f.behind[i + 2] / 255.0});
        }
    TextReading worst;
    if (behind.empty()) return worst;
    const engine::Color tint = d.text->tint();
    std::vector<engine::Color> colours;
    for (const engine::RichSpan& span : engine::ParseRichText(d.text->text())) {
        if (span.text.find_first_not_of(" \n\t") == std::string::npos) continue;
        engine::Color c = span.hasColor ? engine::Color{span.color.r * tint.r, span.color.g * tint.g, span.color.b * tint.b,
                                                         span.color.a * d.color.a}
                                        : d.color;
        colours.push_back(c);
    }
    for (const engine::Color& c : colours) {
        std::vector<double> ratios;
        ratios.reserve(behind.size());
        const double a = std::clamp(static_cast<double>(c.a), 0.0, 1.0);
        for (const auto& b : behind) {
            const double r = c.r * a + b[0] * (1.0 - a), g = c.g * a + b[1] * (1.0 - a), bl = c.b * a + b[2] * (1.0 - a);
            ratios.push_back(Ratio(Luminance(r, g, bl), Luminance(b[0], b[1], b[2])));
        }
        const std::size_t k = ratios.size() / 10;
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(k), ratios.end());
        const double ratio = ratios[k];
        if (worst.ratio < 0.0 || ratio < worst.ratio) worst = {ratio, c};
    }
    return worst;
}

std::string Shown(const std::string& text) {
    std::string s;
    for (const engine::RichSpan& span : engine::ParseRichText(text)) s += span.text;
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s.size() > 48 ? s.substr(0, 48) + "..." : s;
}

// The labels of inactive controls are left out, as the contrast rule leaves them out: a disabled
// button's faded label says that it cannot be used. A mark laid on a disabled control (the "?"
// of a locked entry) is read all the same, so it counts.
bool OnInactiveControl(const engine::Text& text) {
    const engine::Transform* parent = text.gameObject()->transform().parent();
    if (const auto* b = parent ? parent->gameObject()->GetComponent<engine::Button>() : nullptr)
        return !b->interactable() || !b->enabled();
    return false;
}

class ScreenContrast : public MenuTapFixture {
protected:
    virtual engine::SystemLanguage Language() const = 0;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Device::SetSystemLanguage(Language());
        DB::Game_IsIntro = true;
        DB::Game_SystemLanguage = 0;
        DB::List_AbilityClassObtain = {41};
        engine::SetUiDrawHook({});
    }
    void TearDown() override {
        engine::SetUiDrawHook({});
        GameFixture::TearDown();
    }

    const char* Lang() const { return Language() == engine::SystemLanguage::Korean ? "ko" : "en"; }

    // Draws the screen and checks every text on it; returns the names of the texts that showed.
    std::vector<std::string> Check(const std::string& screen) {
        Frame f;
        std::vector<std::string> shown;
        if (!DrawTwice(scene(), f)) {
            ADD_FAILURE() << "the software renderer could not draw " << screen;
            return shown;
        }
        engine::SoftwareFrame::SavePng((std::filesystem::current_path() / ("Contrast_" + screen + "_" + Lang() + ".png")).string(),
                                       f.drawn, static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));
        for (std::size_t i = 0; i < f.draws.size(); ++i) {
            const engine::UiDraw& d = f.draws[i];
            if (!d.text || OnInactiveControl(*d.text)) continue;
            const TextReading r = Read(f, i);
            if (r.ratio < 0.0) continue;
            shown.push_back(d.text->gameObject()->name());
            EXPECT_GE(r.ratio, kMinimumRatio) << screen << " (" << Lang() << "): \"" << Shown(d.text->text()) << "\" ("
                                               << d.text->gameObject()->name() << ", " << Hex(r.colour) << ") reads at "
                                               << r.ratio << ":1";
        }
        EXPECT_FALSE(shown.empty()) << screen << " showed no text";
        return shown;
    }

    // Shown or not.
    engine::GameObject* FindAny(const std::string& name) {
        for (engine::GameObject* root : scene().roots())
            if (engine::GameObject* o = FindBelow(root, name)) return o;
        return nullptr;
    }
    static engine::GameObject* FindBelow(engine::GameObject* o, const std::string& name) {
        if (o->name() == name) return o;
        for (const engine::Transform* child : o->transform().children())
            if (engine::GameObject* hit = FindBelow(child->gameObject(), name)) return hit;
        return nullptr;
    }

    void Play(int frames) { PlayDivine(frames); }

    // Start-up, the menu, and a run of the first class in area 1 up to the end of its opening.
    BM* StartBattle() { return StartDivineBattle(20261227, {41, 1}); }
};

class TextContrast : public ScreenContrast, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    engine::SystemLanguage Language() const override { return GetParam(); }
};

TEST_P(TextContrast, MenuScreensRead) {
    engine::Random::Seed(20261227);
    engine::SceneManager::LoadSceneNow("A_Loading");
    ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
    Frames(90);
    Check("menu");

    // The menu's own screens, each opened from the menu and closed with the back key.
    const std::pair<const char*, const char*> screens[] = {
        {"options", "Obj_ButtonFieldOption_IN"}, {"research", "Obj_ButtonFieldResearch_IN"},
        {"experiments", "Obj_ButtonFieldExperiment_IN"}, {"codex", "Obj_ButtonBook_IN"},
        {"journal", "Obj_ButtonFieldJournal_IN"},
    };
    for (const auto& [screen, button] : screens) {
        ASSERT_TRUE(TapWhenReady(button));
        Frames(60);
        Check(screen);
        BackKey();
        Frames(30);
    }

    // The applied experiment's detail, with its mark on the apply button.
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldExperiment_IN"));
    Frames(30);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonExperiment"));
    Frames(30);
    const std::vector<std::string> detail = Check("experiment_detail");
    EXPECT_NE(std::find(detail.begin(), detail.end(), "Obj_ButtonExperiment_Select_Text"), detail.end())
        << "the applied experiment's mark is not shown";
    BackKey();
    Frames(30);

    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameExit_IN"));
    Frames(30);
    Check("menu_quit_dialog");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameExit_OUT"));
    Frames(30);

    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldClass_IN"));
    Frames(60);
    Check("class_chooser");
    ASSERT_TRUE(TapWhenReady("41"));
    Frames(60);
    Check("class_detail");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldArea_IN"));
    Frames(60);
    Check("area_chooser");
}

TEST_P(TextContrast, BattleScreensRead) {
    BM* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    engine::GameObject* cam = Find("Main Camera");
    auto* abilities = cam->GetComponent<VA>();
    auto* artifacts = cam->GetComponent<VR>();
    ASSERT_TRUE(abilities && artifacts);
    Play(600);
    Check("battle_hud");

    // Floating texts over the ground, as a picked point cell and an evaded hit show them.
    battle->ItemCellObtain(1);
    Frames(4);
    Check("point_text");
    Play(60);
    AU::IsDivine = false;
    C_Battle_AllyUnit_Shield::IsShieldActive = false;
    battle->Script_AllyUnit->UnitApply_EvasionChance = 101;
    battle->Script_AllyUnit->Unit_Damage(1.0f, 0.0f, 0);
    Frames(4);
    Check("evade_text");
    Play(60);

    ASSERT_TRUE(TapWhenReady("Obj_ButtonStop"));
    Frames(60);
    Check("pause");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_IN"));
    Frames(30);
    Check("give_up");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_OUT"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameExit_IN"));
    Frames(30);
    Check("quit_dialog");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameExit_OUT"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonStopExit"));
    Play(120);

    abilities->ManaGain(DB::AllyUnitGlobal_ManaCost);
    ASSERT_TRUE(abilities->Obj_CanvasAbility->activeSelf());
    Frames(60);
    Check("level_up_offer");
    // The trait chooser as a card whose spell reaches its first trait level opens it.
    VA::AbilityChID = 1;
    VA::AbilityChLevel = 1;
    abilities->Start_AbilityCh();
    ASSERT_TRUE(abilities->Obj_CanvasAbilityCh->activeSelf());
    Frames(30);
    ASSERT_TRUE(TapObject(abilities->Array_ButtonAbilityCh[1]));
    Frames(30);
    Check("trait_chooser");
    ASSERT_TRUE(TapObject(abilities->Obj_ButtonAbilityCh_Decision));
    Play(120);

    const engine::Vec3 p = battle->Transform_UnitAlly->position();
    battle->CreateItem_Enemy(7, 1, p.x, p.y);
    for (int f = 0; f < 60 && !artifacts->Obj_CanvasArtifact->activeSelf(); ++f) Frames(1);
    ASSERT_TRUE(artifacts->Obj_CanvasArtifact->activeSelf()) << "the artifact box was not picked up";
    Frames(60);
    Check("artifact_choice");
    ASSERT_TRUE(TapObject(artifacts->Obj_Button_ArtifactDiscard_S));
    Play(120);
}

// The pages the result screen opens: the learned abilities, the equipped artifacts, the status.
TEST_P(TextContrast, ResultPagesRead) {
    BM* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    Play(60);
    DB::Array_JournalProgress.fill(1 << 20);
    battle->End_Battle();
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAbilityShow_IN"));
    Frames(30);
    Check("learned_abilities");
    // The first card is the school; its detail opens over the list.
    ASSERT_TRUE(TapWhenReady("0"));
    Frames(30);
    Check("ability_detail");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAbilityDetailExit"));
    // The spell's card, found in the list itself: other objects share its plain name.
    Frames(30);
    ASSERT_TRUE(TapObject(FindBelow(battle->Obj_FieldAbilityShow, "1")));
    Frames(30);
    Check("spell_detail");
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAbilityDetailExit"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAbilityShow_OUT"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonArtifactShow_IN"));
    Frames(30);
    Check("equipped_artifacts");
    ASSERT_TRUE(TapWhenReady("Obj_Button_ArtifactShow_OUT"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonStatus_IN_Result"));
    Frames(30);
    const std::vector<std::string> status = Check("result_status");
    EXPECT_NE(std::find(status.begin(), status.end(), "Text_ResultStatus_Title"), status.end()) << "the status page is hidden";
}

// The battle's confirm and close buttons carry the name table's words in the player's language,
// not fixed signs.
TEST_P(TextContrast, BattleButtonsSayTheTablesWords) {
    ASSERT_NE(StartBattle(), nullptr);
    struct Case {
        const char* button;
        int row;
        const char* column;
    };
    const Case cases[] = {
        {"Obj_ButtonGameGiveUp_OUT", 3, "게임종료"},         {"Obj_ButtonGameExit_ON", 2, "게임종료"},
        {"Obj_ButtonStatus_OUT_Result", 4, "전투 정보"},     {"Obj_ButtonAbilityDetailExit", 4, "전투 정보"},
        {"Obj_ButtonAbilityChDetailExit", 4, "전투 정보"},   {"Obj_ButtonAbilityShow_OUT", 4, "전투 정보"},
        {"Obj_ButtonAbilityCh_Decision", 17, "전투 인터페이스"},
    };
    for (const Case& c : cases) {
        engine::GameObject* button = FindAny(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        const auto* label = button->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(label, nullptr) << c.button;
        const std::string want = menu_ui::LabelCell(c.row, c.column);
        ASSERT_FALSE(want.empty() || want == "-") << "the table has no word for " << c.button;
        EXPECT_EQ(label->text(), want) << c.button << " (" << Lang() << ")";
    }
}

// The result screen colours its texts by the band of the area's table the run's time reached;
// one case per band and language, the first band below every mark.
struct ResultCase {
    engine::SystemLanguage language;
    const char* band;  // the column whose time the run lasted, or null for a run short of all
};

class ResultContrast : public ScreenContrast, public ::testing::WithParamInterface<ResultCase> {
protected:
    engine::SystemLanguage Language() const override { return GetParam().language; }
};

TEST_P(ResultContrast, EveryTextReads) {
    BM* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    Play(60);
    const char* band = GetParam().band;
    DB::Game_SurvivalTime = band ? static_cast<float>(TableRowAt(DB::Dictionary_Explain, DB::Game_AreaID).Int(band)) : 0.0f;
    // Every journal entry already done, so a long run goes straight to its result.
    DB::Array_JournalProgress.fill(1 << 20);
    battle->End_Battle();
    auto* next = battle->Obj_ButtonEnd->GetComponent<engine::Button>();
    for (int f = 0; f < 600 && !next->interactable(); ++f) Frames(1);
    ASSERT_TRUE(next->interactable());
    Frames(60);
    Check(std::string("result_") + (band ? std::string(1, band[std::char_traits<char>::length(band) - 1]) : std::string("none")));
}

const ResultCase kResultCases[] = {
    {engine::SystemLanguage::English, nullptr},  {engine::SystemLanguage::English, "결과01"},
    {engine::SystemLanguage::English, "결과02"}, {engine::SystemLanguage::English, "결과03"},
    {engine::SystemLanguage::English, "결과04"}, {engine::SystemLanguage::Korean, nullptr},
    {engine::SystemLanguage::Korean, "결과01"},  {engine::SystemLanguage::Korean, "결과02"},
    {engine::SystemLanguage::Korean, "결과03"},  {engine::SystemLanguage::Korean, "결과04"},
};

INSTANTIATE_TEST_SUITE_P(Bands, ResultContrast, ::testing::ValuesIn(kResultCases),
                         [](const ::testing::TestParamInfo<ResultCase>& i) {
                             const std::string lang = i.param.language == engine::SystemLanguage::Korean ? "Korean" : "English";
                             const char* b = i.param.band;
                             return lang + (b ? "_Band" + std::to_string(b[std::char_traits<char>::length(b) - 1] - '0') : "_NoBand");
                         });

INSTANTIATE_TEST_SUITE_P(Languages, TextContrast, ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Korean),
                         [](const ::testing::TestParamInfo<engine::SystemLanguage>& i) {
                             return i.param == engine::SystemLanguage::Korean ? std::string("Korean") : std::string("English");
                         });

}  // namespace
