#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Table.h"
#include "game/state/SaveFiles.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;

// How much of an image's box on the drawn frame shows its picture in its colour, and how much of
// it the cover beneath would show alone. Sampled on a grid of cell centres; a picture is
// stretched over its box.
struct PictureReading {
    int samples = 0;
    int like = 0;     // within a few levels of texel x colour
    int cover = 0;    // within a few levels of the cover's colour
    int flat = 0;     // samples where the picture, drawn whole, looks like the cover: such a picture proves nothing
};

PictureReading ReadPicture(const std::vector<std::uint8_t>& frame, const engine::Image& img, engine::Color cover) {
    PictureReading r;
    const engine::Sprite* sprite = img.sprite();
    if (!sprite || sprite->pixels().empty()) return r;
    const engine::Transform& t = img.gameObject()->transform();
    const auto* rect = img.gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vec3 at = t.position(), scale = t.lossyScale();  // canvas pixels, y up, pivot at the centre
    const float w = rect->size().x * scale.x, h = rect->size().y * scale.y;
    const float left = at.x - w / 2.0f, top = engine::kCanvasHeight - (at.y + h / 2.0f);
    const engine::Color tint = img.color();
    constexpr int kGrid = 24, kNear = 16;
    auto near = [](float a, float b) { return std::abs(a - b) <= static_cast<float>(kNear); };
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const float u = (static_cast<float>(gx) + 0.5f) / kGrid, v = (static_cast<float>(gy) + 0.5f) / kGrid;
            const int x = static_cast<int>(left + u * w), y = static_cast<int>(top + v * h);
            if (x < 0 || y < 0 || x >= static_cast<int>(engine::kCanvasWidth) || y >= static_cast<int>(engine::kCanvasHeight)) continue;
            const std::size_t tx = static_cast<std::size_t>(u * static_cast<float>(sprite->width));
            const std::size_t ty = static_cast<std::size_t>(v * static_cast<float>(sprite->height));
            const std::uint8_t* texel = &sprite->pixels()[(ty * static_cast<std::size_t>(sprite->width) + tx) * 4u];
            const std::uint8_t* drawn = &frame[(static_cast<std::size_t>(y) * static_cast<std::size_t>(engine::kCanvasWidth) +
                                                static_cast<std::size_t>(x)) * 4u];
            const float opaque = static_cast<float>(texel[3]) / 255.0f, a = tint.a * opaque;
            const float tc[3] = {tint.r, tint.g, tint.b}, cc[3] = {cover.r, cover.g, cover.b};
            bool like = true, onCover = true, flat = true;
            for (int k = 0; k < 3; ++k) {
                const float under = cc[k] * 255.0f;
                const float want = static_cast<float>(texel[k]) * tc[k] * a + under * (1.0f - a);
                like = like && near(drawn[k], want);
                onCover = onCover && near(drawn[k], under);
                flat = flat && near(static_cast<float>(texel[k]) * tc[k] * opaque + under * (1.0f - opaque), under);
            }
            ++r.samples;
            r.like += like;
            r.cover += onCover;
            r.flat += flat;
        }
    return r;
}

// A run that completes its area's final journal plays the ending: the player taps the journal
// away, taps through the four sheets where they show, and reaches the result, the tally and the
// menu; the ending's bonus, count and tally are on the disk afterwards. On the drawn frame each
// sheet shows its picture over the white cover, and the result shows the ending's portrait over
// the black one; the frames are left in the working folder as PNGs.
class EndingE2E : public MenuTapFixture, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    void SetUp() override {
        MenuTapFixture::SetUp();
        engine::Device::SetSystemLanguage(GetParam());
    }

    BM* Battle() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }

    // The first card of any offer, so nothing holds the clock.
    void TakeOffer() {
        if (DB::Scene_PresentAdd != "Ability") return;
        engine::GameObject* cam = Find("Main Camera");
        auto* offer = cam ? cam->GetComponent<V_Ability_Manager>() : nullptr;
        if (offer && !offer->List_ObjAbility.empty()) TapObject(offer->List_ObjAbility.front());
    }

    // A finger on the middle of the canvas, whatever lies there.
    void TapMiddle() {
        const auto next = engine::Time::frameCount() + 1;
        const float x = engine::kCanvasWidth / 2.0f, y = engine::kCanvasHeight / 2.0f;
        backend.Queue(next, {engine::InputKind::PointerDown, x, y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, x, y});
        Frames(3);
    }

    bool WaitUntilTappable(const std::string& name) {
        for (int f = 0; f < 60 * 20; ++f) {
            engine::GameObject* o = Find(name);
            auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
            if (button && button->interactable() && button->enabled() && o->activeInHierarchy()) return true;
            Frames(1);
        }
        return false;
    }

    // Draws the frame, leaves it as a picture, and checks that `img` shows its picture whole
    // over `cover`, not the cover alone.
    void ExpectPictureShown(const std::string& stage, const engine::Image* img, engine::Color cover) {
        SCOPED_TRACE(stage);
        std::vector<std::uint8_t> frame;
        ASSERT_TRUE(engine::SoftwareFrame::Render(scene(), frame));
        const char* lang = GetParam() == engine::SystemLanguage::Korean ? "ko" : "en";
        engine::SoftwareFrame::SavePng(
            (std::filesystem::current_path() / ("Ending_" + stage + "_" + lang + "_screenshot.png")).string(), frame,
            static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));
        ASSERT_NE(img, nullptr);
        ASSERT_TRUE(img->gameObject()->activeInHierarchy()) << img->gameObject()->name() << " is switched off";
        const PictureReading r = ReadPicture(frame, *img, cover);
        ASSERT_GT(r.samples, 0) << img->gameObject()->name() << " has no picture on the canvas";
        EXPECT_LT(r.flat * 4, r.samples) << "the picture would look like the cover";
        EXPECT_GE(r.like * 10, r.samples * 9) << img->gameObject()->name() << ": " << r.like << " of " << r.samples
                                              << " samples show the picture";
        EXPECT_LT(r.cover * 2, r.samples) << img->gameObject()->name() << ": " << r.cover << " of " << r.samples
                                          << " samples show only the cover";
    }

    // The final journal of `area`: the group B row of that area.
    static int FinalJournalOf(int area) {
        const int nB = TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수");
        for (int r = 41; r <= 40 + nB; ++r)
            if (TableRowAt(DB::Dictionary_Explain, r).Int("일지 구역ID") == area) return r;
        return 0;
    }
};

TEST_P(EndingE2E, TheSheetsAreTappedThroughToTheResultTheTallyAndTheMenu) {
    ASSERT_NO_FATAL_FAILURE(StartFirstBattle(1));
    BM* bm = Battle();
    ASSERT_NE(bm, nullptr);
    const int journal = FinalJournalOf(1);
    ASSERT_GT(journal, 0);
    const TableRow& row = TableRowAt(DB::Dictionary_Explain, journal);
    ASSERT_EQ(row.Text("일지 조건 유형"), "생존횟수");
    const float needed = static_cast<float>(row.Int("일지 조건 값B") * 60);

    // Prepared progress: the area's first journal done, and a run a few seconds short of the
    // final journal's time. The player plays those seconds out and gives up.
    for (int f = 0; f < 600 && !BM::Battle_IsPlay; ++f) {
        TakeOffer();
        Frames(1);
    }
    ASSERT_TRUE(BM::Battle_IsPlay);
    for (int r = 1; r <= 8; ++r) DB::Array_JournalProgress[static_cast<std::size_t>(r)] = 1;
    DB::Game_SurvivalTime = needed - 4.0f;
    const int pointsBefore = DB::Game_Point;
    const int scienceBefore = DB::Game_SciencePoint;
    const std::size_t classesBefore = DB::List_AbilityClassObtain.size();
    for (int f = 0; f < 60 * 30 && DB::Game_SurvivalTime < needed; ++f) {
        AU::IsDivine = true;
        TakeOffer();
        Frames(1);
    }
    ASSERT_GE(DB::Game_SurvivalTime, needed);
    AU::IsDivine = false;
    ASSERT_TRUE(TapWhenReady("Obj_ButtonStop"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_ON"));

    ASSERT_TRUE(TapWhenReady("Obj_FieldJournal", 60 * 20));
    EXPECT_EQ(bm->Text_JournalName->text(), row.Text("일지 이름"));

    // Each tap lands on the sheet where it shows and moves to the next picture; the last one
    // leaves for the result. Under the finger and through its fades a sheet is its picture in
    // the fade's alpha over the cover, with no look of a pressed or idle button.
    const std::vector<const engine::Sprite*> pictures = {DB::Sprite_EndingA, DB::Sprite_EndingB, DB::Sprite_EndingC,
                                                         DB::Sprite_EndingD};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
    const engine::AudioSource* bgm = bm->Script_SoundManager ? bm->Script_SoundManager->Audio_BGM : nullptr;
    ASSERT_NE(bgm, nullptr);
    for (int tap = 0; tap < 4; ++tap) {
        const std::string sheet = std::string("sheet") + static_cast<char>('A' + tap);
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(WaitUntilTappable("Obj_EndingSheet"));
        ASSERT_EQ(bm->Img_EndingSheet->sprite(), pictures[static_cast<std::size_t>(tap)]);
        if (tap == 3) EXPECT_EQ(bgm->volume(), 0.0f) << "the music plays on over the last sheet";
        if (tap == 2) EXPECT_GT(bgm->volume(), 0.0f) << "no music to silence";
        const engine::Vec3 at = bm->Obj_EndingSheet->transform().position();
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerDown, at.x, engine::kCanvasHeight - at.y});
        Frames(2);
        ExpectPictureShown(sheet, bm->Img_EndingSheet, white);
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerUp, at.x, engine::kCanvasHeight - at.y});
        Frames(2);
        EXPECT_EQ(bm->EndingNum, tap + 1);
        // Taps while the sheet fades are lost: they neither skip a sheet nor reach the field.
        TapMiddle();
        EXPECT_EQ(bm->EndingNum, tap + 1) << "a tap during the fade moved on";
        // Half way through the next sheet's fade-in over the white, or the last one's fade-out
        // over the black.
        const bool last = tap == 3;
        const engine::Sprite* next = last ? pictures.back() : pictures[static_cast<std::size_t>(tap + 1)];
        auto halfWay = [&] {
            const float a = bm->Img_EndingSheet->color().a;
            return bm->Img_EndingSheet->sprite() == next && (last ? a <= 0.5f : a >= 0.5f);
        };
        for (int f = 0; f < 60 * 5 && !halfWay(); ++f) Frames(1);
        ASSERT_TRUE(halfWay());
        ExpectPictureShown(sheet + "_fading", bm->Img_EndingSheet, last ? black : white);
    }
    EXPECT_EQ(DB::Game_JournalLevel, 1);

    const int beforeBonus = bm->RewardPoint;
    // The result has faded in whole once its end button takes taps.
    ASSERT_TRUE(WaitUntilTappable("Obj_ButtonEnd"));
    ExpectPictureShown("result", bm->Img_EndingPortrait, black);
    EXPECT_EQ(bgm->volume(), 0.0f) << "the music came back after the ending";
    ASSERT_TRUE(TapWhenReady("Obj_ButtonEnd", 60 * 20));
    const int reward = bm->RewardPoint;
    EXPECT_EQ(reward, beforeBonus + 200) << "the ending's bonus";
    EXPECT_EQ(bm->Text_ResultPoint->text(), TableRowAt(DB::Dictionary_Name, 8).Text("전투 인터페이스") + " +" + std::to_string(reward));
    EXPECT_EQ(bm->Text_ResultTitle->text(), "");
    EXPECT_GE(reward, 200 + row.Int("일지 보상 포인트")) << "the ending's and the journal's points";

    for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
        engine::GameObject* next = Find("Obj_Button_RewardClass");
        if (next && next->activeInHierarchy()) TapWhenReady("Obj_Button_RewardClass");
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    Frames(30);

    // The disk holds the ending's count, the bonus in the points and the tally's science.
    SaveFiles::FinishDeferredWrites();
    DB::Game_Point = DB::Game_JournalLevel = DB::Game_SciencePoint = -1;
    DB::List_AbilityClassObtain.clear();
    DB::Array_JournalProgress.fill(0);
    for (SaveFiles::ProgressFile f : {SaveFiles::ProgressFile::SingleValue, SaveFiles::ProgressFile::AbilityClassObtain,
                                      SaveFiles::ProgressFile::JournalProgress})
        ASSERT_EQ(SaveFiles::ReadProgressFile(f), SaveFiles::ReadOutcome::Read);
    EXPECT_EQ(DB::Game_Point, pointsBefore + reward);
    EXPECT_EQ(DB::Game_JournalLevel, 1);
    EXPECT_EQ(DB::Array_JournalProgress[static_cast<std::size_t>(journal)], row.Int("일지 조건 값A"));
    const int science = scienceBefore + BM::ScienceTally(reward);
    const int cost = DB::Game_SciencePointCost;
    ASSERT_GT(cost, 0);
    EXPECT_EQ(DB::Game_SciencePoint, science % cost);
    EXPECT_EQ(DB::List_AbilityClassObtain.size(), classesBefore + static_cast<std::size_t>(science / cost));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EndingE2E, ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Korean),
                         [](const auto& info) { return info.param == engine::SystemLanguage::Korean ? "Korean" : "English"; });

}  // namespace
