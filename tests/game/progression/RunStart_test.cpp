// Run start: what a fresh run learns and in which order, the start picks it hands to the battle,
// the fade into the battle scene, and the resumed run that only rebuilds.

#include "ProgressionFixture.h"

#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"

namespace {

using DB = Z_Database;

AbilityTableBuilder RunStartTable() {
    AbilityTableBuilder t;
    t.Set(0, "기술 개수", 28);
    for (int id : {1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20}) t.Offered(id, 5, true);
    // Unlike the spells in the loop above, 14 has a required level, 20, and the all-spells test
    // expects no copies of it in the pool.
    t.Offered(14, 5, true).Set(14, "요구레벨", 20);
    t.Offered(3, 5, true).Offered(21, 5, false);
    // Class 41 starts with spell 3 and ability 29 (not a pool ability); class 42 has every spell.
    t.Set(41, "기술 습득01", 3).Set(41, "기술 습득02", 29).Set(41, "기술 습득03", -4).Effect(41, 1, 2, 2);
    // The -99 stands in the first slot, yet the expected list has ability 21 from the second slot
    // ahead of the sixteen spells.
    t.Set(42, "기술 습득01", -99).Set(42, "기술 습득02", 21);
    // Experiment 2 starts with spell 3 again and the start artifact 1.
    t.Set(332, "기술 습득01", 3).Effect(332, 1, 66, 1);
    return t;
}

class RunStart : public ProgressionFixture {
protected:
    // Builds a smaller scene than BuildScene: a camera, the ability manager and the fade image.
    // Scene_Present is set after UseTable, which writes "Battle" to it; the fade test later
    // expects "MainMenu" as the past scene.
    void SetUp() override {
        ProgressionFixture::SetUp();
        engine::SceneManager::Register("C_BattleField", 2, [](engine::Scene&) {});
        UseTable(RunStartTable(), 400);
        DB::Scene_Present = "MainMenu";
        camera = engine::CreateObject("Main Camera");
        manager = camera->AddComponent<V_Ability_Manager>();
        engine::GameObject* canvas = engine::CreateCanvas("Canvas");
        engine::Image* fade = engine::CreateImage("Obj_Fade", &canvas->transform(), {720.0f, 1280.0f});
        // Hidden at first, so a visible fade shows that Start_Ability turned it on.
        fade->gameObject()->SetActive(false);
        manager->Obj_Fade = fade->gameObject();
        manager->Img_Fade = fade;
        // With all levels at zero, only the research a test sets can add entries to the learned
        // list.
        DB::Array_Research_Level.fill(0);
    }
    int Copies(const std::vector<int>& list, int id) { return static_cast<int>(std::count(list.begin(), list.end(), id)); }
};

// After the class and spell 1 come experiment row 332 and the research rows 223 and 265, then the
// class picks 3 and 29, and last the experiment's own spell 3. The class's -4 adds no entry. The
// start pick count 2 matches effect 2 on row 41, and the artifact level 1 matches effect 66 on row
// 332.
TEST_F(RunStart, LearnedListOrderAndPoolCopies) {
    DB::Game_ApplyExperimentID = 2;
    DB::Array_Research_Level[3] = 1;
    DB::Array_Research_Level[5] = 2;
    DB::Array_Research_Level[7] = 4;
    DB::List_AllyAbilityLearn = {41, 1};
    // Taken before the start, so the check measures copies removed and does not depend on the
    // pool's size.
    const int spell3Copies = Copies(DB::List_AllyAbilityPossible, 3);
    manager->Start_Ability();
    EXPECT_EQ(DB::List_AllyAbilityLearn, (std::vector<int>{41, 1, 332, 223, 265, 3, 29, 3}));
    EXPECT_EQ(Copies(DB::List_AllyAbilityPossible, 3), spell3Copies - 2) << "learned twice, two copies gone";
    EXPECT_EQ(DB::ApplyStartAbilityNum, 2.0f);
    EXPECT_EQ(DB::ApplyStartArtifactLevel, 1.0f);
}

TEST_F(RunStart, AllSpellsClassLearnsSixteenSpellsAfterTheExperiment) {
    DB::List_AllyAbilityLearn = {42, 1};
    manager->Start_Ability();
    const std::vector<int> expected = {42, 1, 331, 21, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(DB::List_AllyAbilityLearn, expected);
    // Spell 7 has five levels and is learned once, which leaves four copies; the same holds for
    // ability 21 below.
    EXPECT_EQ(Copies(DB::List_AllyAbilityPossible, 7), 4);
    EXPECT_EQ(Copies(DB::List_AllyAbilityPossible, 14), 0) << "Armageddon is not in the pool: nothing to remove";
    EXPECT_EQ(Copies(DB::List_AllyAbilityPossible, 21), 4);
}

TEST_F(RunStart, FadeIntoTheBattleOnGameTime) {
    DB::List_AllyAbilityLearn = {41, 1};
    manager->Start_Ability();
    EXPECT_TRUE(manager->Obj_Fade->activeSelf());
    engine::Time::setTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Test") << "the fade waits on game time";
    engine::Time::setTimeScale(1.0f);
    // After 41 running frames the image is fully opaque but the old scene is still active; the
    // switch shows within the next three.
    Frames(41);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Test");
    EXPECT_FLOAT_EQ(manager->Img_Fade->color().a, 1.0f);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "C_BattleField");
    EXPECT_EQ(DB::Scene_Present, "C_BattleField");
    EXPECT_EQ(DB::Scene_PresentAdd, "");
    EXPECT_EQ(DB::Scene_Past, "MainMenu");
}

TEST_F(RunStart, ResumedRunOnlyRebuilds) {
    DB::Game_IsLoadAutoSave = true;
    DB::List_AllyAbilityLearn = {41, 1, 3};
    // Row 41 would give 2 picks, so a kept 1 shows that the saved value was not overwritten, while
    // the rebuilt stat below does reach 2.
    DB::ApplyStartAbilityNum = 1.0f;
    DB::AllyUnitGlobal_ManaStock = 60.0f;
    engine::GameObject* unit = engine::CreateObject("1000");
    unit->SetActive(false);
    manager->Obj_AllyUnit = unit;
    manager->Start_Ability();
    EXPECT_EQ(DB::List_AllyAbilityLearn, (std::vector<int>{41, 1, 3}));
    EXPECT_EQ(DB::ApplyStartAbilityNum, 1.0f) << "restored picks are kept";
    EXPECT_EQ(DB::AllyUnitGlobal_StartAbilityNum, 2.0f);
    EXPECT_TRUE(unit->activeSelf());
    EXPECT_FALSE(manager->Obj_Fade->activeSelf());
    // Sixty frames exceed the 44 running frames in which the fade test sees its switch, so a
    // pending scene load would show up here.
    Frames(60);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Test");
}

}  // namespace
