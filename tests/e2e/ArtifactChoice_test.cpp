// Artifacts in a real battle started from the menu: a box dropped at the unit is picked up by its
// pickup area and opens the choice; scripted taps target a slot and equip the drawn artifact,
// whose effect reaches the unit's applied values and the equipped panel of the pause; a discard
// there takes effect when the panel closes. A class with a start artifact opens the choice at the
// start of its battle. Each step leaves a screenshot in the working folder, in both languages.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;
using VA = V_Ability_Manager;
using VR = V_Artifact_Manager;

// The first artifact of the table whose plain form has the effect `effectId`.
int ArtifactWithEffect(int effectId) {
    for (int id = kFirstArtifactId; id < static_cast<int>(DB::Dictionary_Ability.size()); ++id) {
        const TableRow& row = AbilityRow(id);
        if (row.Int("요구레벨") < 1) continue;
        for (int n = 1; n <= kEffectSlots; ++n)
            if (row.Int(EffectIdColumn(n)) == effectId) return id;
    }
    return 0;
}

class ArtifactE2E : public GameFixture, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Device::SetSystemLanguage(GetParam());
    }

    std::string Shot(const std::string& what) const {
        const char* lang = GetParam() == engine::SystemLanguage::Korean ? "ko" : "en";
        return (std::filesystem::current_path() / ("Artifact_" + what + "_" + lang + ".png")).string();
    }
    void Screenshot(const std::string& what) {
        backend.RequestScreenshot(Shot(what), engine::Time::frameCount() + 2);
        Frames(3);
        EXPECT_TRUE(backend.screenshotWritten()) << what;
    }

    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        const engine::Vec3 c = target->transform().position();
        const float x = c.x, y = engine::kCanvasHeight - c.y;
        const std::int64_t f = engine::Time::frameCount();
        backend.Queue(f + 1, {engine::InputKind::PointerDown, x, y});
        backend.Queue(f + 2, {engine::InputKind::PointerUp, x, y});
        Frames(3);
    }

    // Start-up, the menu, and the run start of `classId` in area 1, up to the end of the opening.
    bool ToMenu(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("A_Loading");
        return RunUntilScene("A_MainMenu", 2000);
    }
    bool StartRun(int classId, std::uint64_t seed) { return ToMenu(seed) && StartFromMenu(classId); }
    bool StartFromMenu(int classId) {
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = classId;
        DB::List_AllyAbilityLearn = {classId, 1};
        VA* menu = engine::SceneManager::Active().Find("Main Camera")->GetComponent<VA>();
        if (!menu) return false;
        menu->Start_Ability();
        if (!RunUntilScene("C_BattleField", 200)) return false;
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        abilities = cam->GetComponent<VA>();
        artifacts = cam->GetComponent<VR>();
        show = cam->GetComponent<V_ArtifactShow>();
        battle = cam->GetComponent<BM>();
        return abilities && artifacts && show && battle;
    }

    // Frames until the opening has faded in and play runs, or the start choice has opened.
    void WaitForOpening() {
        for (int f = 0; f < 600 && !battle->StartStopGame; ++f) {
            AU::IsDivine = true;
            Frames(1);
        }
    }

    bool ChoiceOpen() const { return artifacts->Obj_CanvasArtifact && artifacts->Obj_CanvasArtifact->activeSelf(); }

    // A box of `kind` dropped where the unit stands; frames until the choice opens.
    void PickUpBox(int kind) {
        const engine::Vec3 p = battle->Transform_UnitAlly->position();
        battle->CreateItem_Enemy(kind, 1, p.x, p.y);
        for (int f = 0; f < 30 && !ChoiceOpen(); ++f) Frames(1);
    }

    VA* abilities = nullptr;
    VR* artifacts = nullptr;
    V_ArtifactShow* show = nullptr;
    BM* battle = nullptr;
};

TEST_P(ArtifactE2E, ABoxOpensTheChoiceATapEquipsItAndTheEquippedPanelShowsAndDiscardsIt) {
    ASSERT_TRUE(StartRun(41, 20261227));
    WaitForOpening();
    ASSERT_TRUE(battle->StartStopGame);
    // One artifact per grade would make the test depend on the roll: every pool holds the one
    // that raises the maximum HP, whose effect the unit shows at once.
    const int titan = ArtifactWithEffect(kHpMaxUpEffectId);
    ASSERT_NE(titan, 0);
    DB::List_ArtifactPossibleGrade_C = DB::List_ArtifactPossibleGrade_B = DB::List_ArtifactPossibleGrade_A = {titan};
    const float hpMaxBefore = AU::UnitApply_HpMax;
    const float hpBefore = AU::Unit_Hp;

    PickUpBox(7);
    ASSERT_TRUE(ChoiceOpen()) << "the box was not picked up";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(DB::Scene_PresentAdd, "Artifact");
    const int drawn = artifacts->ArtifactID_Obtain;
    EXPECT_EQ(std::abs(drawn), titan);
    EXPECT_NE(std::find(DB::List_Book_Artifact.begin(), DB::List_Book_Artifact.end(), titan), DB::List_Book_Artifact.end());
    EXPECT_FALSE(artifacts->Obj_Button_ArtifactSelect->GetComponent<engine::Button>()->interactable());
    Screenshot("choice");

    Tap(artifacts->Obj_Artifact_Equip[3]);
    EXPECT_TRUE(artifacts->IsEquipChange[3]);
    EXPECT_TRUE(artifacts->Obj_Button_ArtifactSelect->GetComponent<engine::Button>()->interactable());
    Screenshot("target");
    Tap(artifacts->Obj_Button_ArtifactSelect);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(DB::List_ArtifactEquip[3], drawn);
    EXPECT_EQ(DB::Scene_PresentAdd, "");
    EXPECT_GT(engine::Time::timeScale(), 0.0f) << "play resumed";

    // The artifact's maximum-HP percent, plain or reinforced, shows in the applied maximum and in
    // the heal, which is paid from the maximum before the rebuild.
    const TableRow& row = AbilityRow(titan);
    float percent = 0.0f;
    for (int n = 1; n <= kEffectSlots; ++n)
        if (row.Int(EffectIdColumn(n)) == kHpMaxUpEffectId)
            percent += static_cast<float>(row.Int(drawn < 0 ? SpecialValueColumn(n) : EffectValueColumn(n)));
    EXPECT_GT(AU::UnitApply_HpMax, hpMaxBefore);
    EXPECT_EQ(AU::Unit_Hp, std::min(AU::UnitApply_HpMax, hpBefore + engine::RoundHalfEven(percent * hpMaxBefore * 0.01f)));

    // The pause's equipped panel shows the slot; its card opens the detail with the discard.
    Tap(battle->Obj_ButtonStop);
    ASSERT_TRUE(battle->Obj_FieldStop->activeSelf());
    Screenshot("pause");
    Tap(show->Obj_Button_ArtifactShow_IN);
    ASSERT_TRUE(show->Obj_FieldArifactShow->activeSelf());
    auto* card = show->Obj_Artifact_Equip[3]->GetComponent<X_Select_Artifact>();
    EXPECT_EQ(card->Apply_ArtifactID, drawn);
    EXPECT_EQ(show->Obj_Artifact_Equip[1]->GetComponent<X_Select_Artifact>()->Apply_ArtifactID, 0);
    Screenshot("equipped");
    Tap(show->Obj_Artifact_Equip[3]);
    ASSERT_TRUE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    EXPECT_NE(artifacts->Text_ArtifactDetailA_Name->text().find(AbilityRow(titan).Text("이름")), std::string::npos);
    Screenshot("detail");

    const float hpMaxEquipped = AU::UnitApply_HpMax;
    Tap(artifacts->Obj_Button_ArtifactDetailA_Discard);
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    EXPECT_EQ(DB::List_ArtifactEquip[3], 0);
    EXPECT_EQ(card->Apply_ArtifactID, 0) << "the card shows the empty slot at once";
    EXPECT_EQ(AU::UnitApply_HpMax, hpMaxEquipped) << "the stats change only when the panel closes";
    // The back key closes the panel through its own close: one rebuild, the pause stays up.
    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
    Frames(2);
    EXPECT_FALSE(show->Obj_FieldArifactShow->activeSelf());
    EXPECT_TRUE(battle->Obj_FieldStop->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(AU::UnitApply_HpMax, hpMaxBefore);
    EXPECT_FALSE(AU::IsArtifactShowBattleStatus) << "the status panel was rewritten";
}

// After the run the result's own button opens the equipped panel over the result; its cards
// open the read-only detail.
TEST_P(ArtifactE2E, TheResultOpensTheEquippedPanelOverItselfWithReadOnlyDetail) {
    ASSERT_TRUE(StartRun(41, 31));
    WaitForOpening();
    PickUpBox(6);
    ASSERT_TRUE(ChoiceOpen());
    Tap(artifacts->Obj_Artifact_Equip[2]);
    Tap(artifacts->Obj_Button_ArtifactSelect);
    const int equipped = DB::List_ArtifactEquip[2];
    ASSERT_NE(equipped, 0);
    // Give up: the unit falls, the result comes.
    AU::IsDivine = false;
    Tap(battle->Obj_ButtonStop);
    Tap(battle->Obj_ButtonGameGiveUp_IN);
    Tap(battle->Obj_ButtonGameGiveUp_ON);
    auto* open = battle->Obj_ButtonArtifactShow_IN->GetComponent<engine::Button>();
    for (int f = 0; f < 60 * 30 && !open->interactable(); ++f) Frames(1);
    ASSERT_TRUE(open->interactable()) << "no result";
    EXPECT_FALSE(BM::Battle_IsPlay);
    Tap(battle->Obj_ButtonArtifactShow_IN);
    ASSERT_TRUE(show->Obj_FieldArifactShow->activeSelf());
    const engine::Vec3 at = show->Obj_Artifact_Equip[2]->transform().position();
    EXPECT_EQ(engine::EventSystem::Raycast({at.x, at.y}), show->Obj_Artifact_Equip[2]) << "the panel lies over the result";
    Screenshot("result");
    Tap(show->Obj_Artifact_Equip[2]);
    ASSERT_TRUE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    EXPECT_NE(show->Text_ArtifactDetailB_Name->text().find(AbilityRow(std::abs(equipped)).Text("이름")), std::string::npos);
    Screenshot("resultdetail");
    Tap(show->Obj_Button_ArtifactDetailB_OUT);
    Tap(show->Obj_Artifact_Equip[1]);
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailB->activeSelf()) << "an empty slot opens nothing";
    Tap(show->Obj_Button_ArtifactShow_OUT);
    EXPECT_FALSE(show->Obj_FieldArifactShow->activeSelf());
    EXPECT_EQ(DB::List_ArtifactEquip[2], equipped) << "nothing changes after the run";
}

TEST_P(ArtifactE2E, AClassWithAStartArtifactBeginsItsBattleWithOne) {
    int classId = 0;
    // The first class whose row gives a start artifact.
    ASSERT_TRUE(ToMenu(5));
    for (int id = kClassFirstId; id <= kClassLastId && classId == 0; ++id) {
        const TableRow& row = AbilityRow(id);
        for (int n = 1; n <= kEffectSlots; ++n)
            if (row.Int(EffectIdColumn(n)) == 66 && row.Int(EffectValueColumn(n)) > 0) classId = id;
    }
    ASSERT_NE(classId, 0);
    ASSERT_TRUE(StartFromMenu(classId));
    for (int f = 0; f < 60 * 20 && !ChoiceOpen(); ++f) {
        AU::IsDivine = true;
        // Start picks come first; the first card is taken.
        if (abilities->Obj_CanvasAbility->activeSelf() && VA::Ability_SelectON && !abilities->List_ObjAbility.empty())
            Tap(abilities->List_ObjAbility[0]);
        Frames(1);
    }
    ASSERT_TRUE(ChoiceOpen()) << "no start artifact";
    EXPECT_EQ(DB::ApplyStartArtifactLevel, 0.0f);
    EXPECT_NE(artifacts->ArtifactID_Obtain, 0);
    Screenshot("start");
    Tap(artifacts->Obj_Artifact_Equip[1]);
    Tap(artifacts->Obj_Button_ArtifactSelect);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(DB::List_ArtifactEquip[1], artifacts->ArtifactID_Obtain);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The one artifact that raises a skill level: equipped with no level of that skill it switches
// the skill on; discarded in the pause, the close's rebuild switches it off again, flag and all.
TEST_P(ArtifactE2E, DiscardingTheArtifactThatGaveASkillStopsTheSkill) {
    ASSERT_TRUE(StartRun(41, 11));
    WaitForOpening();
    const int tome = ArtifactWithEffect(160);
    ASSERT_NE(tome, 0);
    DB::List_ArtifactPossibleGrade_C = DB::List_ArtifactPossibleGrade_B = DB::List_ArtifactPossibleGrade_A = {tome};
    AU* unit = abilities->Obj_AllyUnit->GetComponent<AU>();
    ASSERT_FALSE(unit->IsFireball_P);

    PickUpBox(6);
    ASSERT_TRUE(ChoiceOpen());
    Tap(artifacts->Obj_Artifact_Equip[1]);
    Tap(artifacts->Obj_Button_ArtifactSelect);
    EXPECT_EQ(std::abs(DB::List_ArtifactEquip[1]), tome);
    EXPECT_TRUE(unit->IsFireball_P);
    EXPECT_TRUE(unit->IsRoutineRunning("Play_Fireball"));

    Tap(battle->Obj_ButtonStop);
    Tap(show->Obj_Button_ArtifactShow_IN);
    Tap(show->Obj_Artifact_Equip[1]);
    Tap(artifacts->Obj_Button_ArtifactDetailA_Discard);
    EXPECT_TRUE(unit->IsFireball_P) << "the discard takes effect at the close";
    Tap(show->Obj_Button_ArtifactShow_OUT);
    EXPECT_EQ(unit->UnitApply_Fireball_P, 0.0f);
    EXPECT_FALSE(unit->IsFireball_P);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_Fireball"));
    EXPECT_FALSE(unit->IsRoutineRunning("Play_IsConstellation"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ArtifactE2E,
                         ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Korean),
                         [](const ::testing::TestParamInfo<engine::SystemLanguage>& info) {
                             return info.param == engine::SystemLanguage::Korean ? std::string("Korean")
                                                                                 : std::string("English");
                         });

}  // namespace
