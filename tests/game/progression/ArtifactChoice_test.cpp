// The artifact choice and the equipped-artifact panel: targeting a slot, equipping with its heal,
// the upgrade in place, leaving, discarding in the choice and in the panel, the card's parse and
// its tap routing, and the stat rebuild that ends each choice.

#include "ArtifactFixture.h"

#include "engine/core/Time.h"

#include <cstdlib>
#include <limits>

namespace {

// Drives the draw choice and the equipped panel over the same List_ArtifactEquip. In that list 0
// is an empty slot, a positive id the plain form and a negative id the reinforced form.
class ArtifactChoice : public ArtifactFixture {
protected:
    // A plain draw of `id`: the only candidate of every grade.
    void DrawOnly(int id) {
        // With one id in all three lists, the grade that is rolled does not affect the result.
        // Setting ApplyArtifactReinforceRanNum to 100 beforehand makes the draw reinforced, so
        // ArtifactID_Obtain becomes -id. A failed ASSERT leaves only this helper; the calling test
        // runs on.
        DB::List_ArtifactPossibleGrade_C = DB::List_ArtifactPossibleGrade_B = DB::List_ArtifactPossibleGrade_A = {id};
        Draw(5);
        ASSERT_TRUE(ChoiceOpen());
    }
    // Card of a slot in the choice. The panel has its own set of cards for the same slots, so a
    // change to a slot has to be checked on the set that is open.
    X_Select_Artifact* ChoiceCard(int slot) {
        return artifacts->Obj_Artifact_Equip[static_cast<std::size_t>(slot)]->GetComponent<X_Select_Artifact>();
    }
    X_Select_Artifact* PanelCard(int slot) {
        return show->Obj_Artifact_Equip[static_cast<std::size_t>(slot)]->GetComponent<X_Select_Artifact>();
    }
    // The stat variable an effect id names.
    static float& Var(int effectId) { return *FindAbilityEffect(effectId)->Variable; }
};

// At most one slot is the target. A tap on another empty slot clears the old flag and repaints the
// old slot by what it contains, here plain for the empty slot 4, while slot 2 keeps the reinforced
// colour of -116.
TEST_F(ArtifactChoice, TappingEmptySlotsMovesTheTargetAndEnablesEquip) {
    DB::List_ArtifactEquip[2] = -116;
    DrawOnly(101);
    artifacts->Button_ArtifactSheetSelect(4);
    EXPECT_TRUE(artifacts->IsEquipChange[4]);
    EXPECT_EQ(SlotColor(4), Rgb(VR::kColorTarget));
    EXPECT_TRUE(SelectInteractable());
    artifacts->Button_ArtifactSheetSelect(7);
    EXPECT_FALSE(artifacts->IsEquipChange[4]);
    EXPECT_TRUE(artifacts->IsEquipChange[7]);
    EXPECT_EQ(SlotColor(4), Rgb(VR::kColorPlain));
    EXPECT_EQ(SlotColor(2), Rgb(VR::kColorReinforced)) << "the others take the colour of their content";
    EXPECT_EQ(SlotColor(7), Rgb(VR::kColorTarget));
    // Out of range: recorded, nothing else.
    artifacts->Button_ArtifactSheetSelect(11);
    EXPECT_EQ(artifacts->ArtifactID_SelectEquip, 11);
    EXPECT_TRUE(artifacts->IsEquipChange[7]);
}

TEST_F(ArtifactChoice, AFilledSlotOpensItsDetailEvenWhenAnUpgradeIsPending) {
    DB::List_ArtifactEquip[3] = 101;
    DB::List_ArtifactEquip[8] = -104;
    // A reinforced draw of an artifact whose plain form is equipped becomes an upgrade of that
    // slot, so no target is needed. Taps then only open details.
    AU::ApplyArtifactReinforceRanNum = 100;
    DrawOnly(101);
    ASSERT_EQ(artifacts->ArtifactID_Obtain, -101);
    artifacts->Button_ArtifactSheetSelect(3);
    EXPECT_TRUE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    EXPECT_EQ(artifacts->Text_ArtifactDetailA_Name->text(), "<color=#E3E3E3>Artifact101</color>");
    artifacts->Button_ArtifactDetail_OUT();
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    // A reinforced slot shows the reinforced texts of row id - 100.
    artifacts->Button_ArtifactSheetSelect(8);
    EXPECT_EQ(artifacts->Text_ArtifactDetailA_Name->text(), "<color=#FF21FF>Artifact104 +</color>");
    EXPECT_EQ(artifacts->Text_ArtifactDetailA_Grade->text(), "<color=#FF21FF>Grade1</color>");
    // The cut at 32 characters ends inside the closing tag, which shows that the text is exactly
    // Reinforced4 and not a longer number such as 41.
    EXPECT_EQ(artifacts->Text_ArtifactDetailA_Effect->text().substr(0, 32), "<color=#E3A6FF>Reinforced4</colo");
    // An empty slot while the upgrade waits is no target.
    artifacts->Button_ArtifactDetail_OUT();
    artifacts->Button_ArtifactSheetSelect(5);
    EXPECT_FALSE(artifacts->IsEquipChange[5]);
}

TEST_F(ArtifactChoice, EquippingHealsByTheMaximumHpPercentOfItsForm) {
    struct Case {
        const char* name;
        int id;
        bool reinforced;
    };
    const Case cases[] = {{"plain 10 %", 102, false}, {"reinforced 18 %", 102, true}, {"two HP slots", 117, false},
                          {"no HP effect", 101, false}};
    for (const Case& c : cases) {
        // Each case needs empty slots and a cleared limit list. With slot 1 still filled by the
        // previous case, the tap would open its detail instead of making it the target, and a
        // plain 102 left there would turn the reinforced draw into an upgrade.
        DB::List_ArtifactEquip.assign(20, 0);
        DB::List_ArtifactObtainLimit.assign(501, 0);
        AU::ApplyArtifactReinforceRanNum = c.reinforced ? 100 : -1;
        AU::UnitApply_HpMax = 1234.0f;
        AU::Unit_HpRecovery = 0.0f;
        DrawOnly(c.id);
        artifacts->Button_ArtifactSheetSelect(1);
        artifacts->Button_ArtifactSelect();
        const TableRow& row = AbilityRow(c.id);
        float percent = 0.0f;
        // Sums the maximum HP effect over all effect slots of the row, since one artifact can
        // carry it twice. The plain form reads the value column and the reinforced form the
        // special value column.
        for (int n = 1; n <= kEffectSlots; ++n)
            if (row.Int(EffectIdColumn(n)) == kHpMaxUpEffectId)
                percent += static_cast<float>(row.Int(c.reinforced ? SpecialValueColumn(n) : EffectValueColumn(n)));
        // With a maximum of 1234, 10 % is 123.4 and heals 123, and 18 % is 222.12 and heals 222.
        // Without an HP effect the sum is 0 and so is the heal.
        EXPECT_EQ(AU::Unit_HpRecovery, engine::RoundHalfEven(percent * 1234.0f * 0.01f)) << c.name;
        EXPECT_EQ(DB::List_ArtifactEquip[1], c.reinforced ? -c.id : c.id) << c.name;
    }
}

TEST_F(ArtifactChoice, EquipRebuildsTheStatsClosesTheChoiceAndResumesPlay) {
    DrawOnly(102);
    // Read after the draw and before the equip, so the difference is what the stat rebuild at the
    // end of the choice added.
    const float before = Var(kHpMaxUpEffectId);
    artifacts->Button_ArtifactSheetSelect(6);
    artifacts->Button_ArtifactSelect();
    EXPECT_EQ(DB::List_ArtifactEquip[6], 102);
    EXPECT_EQ(Var(kHpMaxUpEffectId), before + static_cast<float>(AbilityRow(102).Int(EffectValueColumn(1))));
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(DB::Scene_PresentAdd, "");
    // Play resumes at the speed the player's ratio gives, not at a fixed 1: a ratio of 50 would
    // mean a time scale of 1.5.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f + DB::AllyUnitVar_TimeSpeedRatio * 0.01f);
    EXPECT_FALSE(artifacts->IsEquipChange[6]);
}

TEST_F(ArtifactChoice, WithoutATargetOrUpgradeEquipChangesNothing) {
    DrawOnly(102);
    AU::Unit_HpRecovery = 0.0f;
    // Nothing was tapped and no plain 102 is equipped, so there is neither a target nor an
    // upgrade. The choice has to stay open, or the drawn artifact would be lost.
    artifacts->Button_ArtifactSelect();
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_EQ(std::count(DB::List_ArtifactEquip.begin(), DB::List_ArtifactEquip.end(), 0), 20);
    EXPECT_EQ(AU::Unit_HpRecovery, 0.0f);
}

TEST_F(ArtifactChoice, TheUpgradeReplacesThePlainFormInPlaceWithoutACooldown) {
    DB::List_ArtifactEquip[5] = 103;
    DB::List_ArtifactObtainLimit[3] = 2;
    AU::ApplyArtifactReinforceRanNum = 100;
    DrawOnly(103);
    // Copied after the draw, so comparing the whole list proves that the equip changes slot 5 and
    // nothing else, and that no slot had to be tapped.
    const std::vector<int> before = DB::List_ArtifactEquip;
    artifacts->Button_ArtifactSelect();
    std::vector<int> expected = before;
    expected[5] = -103;
    EXPECT_EQ(DB::List_ArtifactEquip, expected);
    EXPECT_EQ(Entry(3), 2) << "the replaced plain form gets no cooldown";
    // Equality with the special value alone also shows that the plain value is gone and not added
    // to it.
    EXPECT_EQ(Var(12), static_cast<float>(AbilityRow(103).Int(SpecialValueColumn(1)))) << "the reinforced values apply";
}

TEST_F(ArtifactChoice, LeavingKeepsTheBookingHealsNothingAndResumes) {
    AU::Unit_HpRecovery = 0.0f;
    DrawOnly(102);
    artifacts->Button_Artifact_Discard();
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(std::count(DB::List_ArtifactEquip.begin(), DB::List_ArtifactEquip.end(), 0), 20);
    EXPECT_EQ(AU::Unit_HpRecovery, 0.0f);
    // The draw itself books the artifact: entry 2 belongs to 102 (id - 100) and holds 30000 plus a
    // count of 1. Leaving does not take this back, nor the entry in the book.
    EXPECT_EQ(Entry(2), 30001);
    EXPECT_EQ(DB::List_Book_Artifact, (std::vector<int>{102}));
    EXPECT_EQ(DB::Scene_PresentAdd, "");
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(ArtifactChoice, EndingTheChoiceOverAnOpenOfferKeepsThePause) {
    DrawOnly(101);
    // With the ability offer still open underneath, ending the choice hands the scene state back
    // to "Ability" and leaves time stopped. Resuming here would run the battle behind the offer.
    manager->Obj_CanvasAbility->SetActive(true);
    artifacts->Button_Artifact_Discard();
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(DB::Scene_PresentAdd, "Ability");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ArtifactChoice, ADiscardInTheChoiceCoolsTheFormKeepsTheCountAndEmptiesTheCard) {
    DB::List_ArtifactEquip[2] = 104;
    // The two forms have separate entries: plain 104 uses 104 - 100 = 4, reinforced -105 uses 105
    // + 100 = 205. A discard puts 30000 on top of the count already there, so 1 becomes 30001 and
    // 2 becomes 30002.
    DB::List_ArtifactEquip[9] = -105;
    DB::List_ArtifactObtainLimit[4] = 1;
    DB::List_ArtifactObtainLimit[205] = 2;
    DrawOnly(101);
    artifacts->Button_ArtifactSheetSelect(4);
    ASSERT_TRUE(SelectInteractable());
    // The discard button takes no slot; it works on the slot whose tap opened the detail, so the
    // tap has to come first.
    for (int slot : {2, 9}) {
        artifacts->Button_ArtifactSheetSelect(slot);
        artifacts->Button_ArtifactDetail_Discard();
        EXPECT_EQ(DB::List_ArtifactEquip[static_cast<std::size_t>(slot)], 0);
        EXPECT_EQ(ChoiceCard(slot)->Apply_ArtifactID, 0);
        EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    }
    EXPECT_EQ(Entry(4), 30001);
    EXPECT_EQ(Entry(205), 30002);
    // The target chosen before must be tapped again.
    EXPECT_FALSE(SelectInteractable());
    EXPECT_EQ(SlotColor(4), Rgb(VR::kColorPlain));
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Select->text(), Info(11));
    artifacts->Button_ArtifactSelect();
    EXPECT_TRUE(ChoiceOpen()) << "no target is left";
}

TEST_F(ArtifactChoice, DiscardingThePlainFormOfAPendingUpgradeTurnsTheDrawIntoANewArtifact) {
    DB::List_ArtifactEquip[3] = 101;
    AU::ApplyArtifactReinforceRanNum = 100;
    DrawOnly(101);
    ASSERT_TRUE(SelectInteractable());
    // Once the plain 101 is gone there is nothing to upgrade. The draw stays reinforced but now
    // needs a target like a new artifact, and the slot just emptied can be tapped for it, which an
    // empty slot could not while the upgrade was pending.
    artifacts->Button_ArtifactSheetSelect(3);
    artifacts->Button_ArtifactDetail_Discard();
    EXPECT_FALSE(SelectInteractable());
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Select->text(), Info(11));
    artifacts->Button_ArtifactSheetSelect(3);
    EXPECT_TRUE(artifacts->IsEquipChange[3]);
    artifacts->Button_ArtifactSelect();
    EXPECT_EQ(DB::List_ArtifactEquip[3], -101);
}

TEST_F(ArtifactChoice, ACardParsesItsNameAndTag) {
    struct Case {
        std::string name, tag;
        int id, slot, grade;
        bool reinforced;
    };
    // The whole name must be a number, so "12x" gives 0 and not 12. -2147483648 also gives 0, as
    // its positive counterpart does not fit an int. Name and tag are parsed independently: a bad
    // name still leaves a valid slot.
    const Case cases[] = {
        {"0", "1", 0, 1, 0, false},     {"117", "2", 117, 2, 2, false},   {"-131", "10", -131, 10, 3, true},
        {"abc", "x", 0, 0, 0, false},   {"", "", 0, 0, 0, false},         {"-2147483648", "3", 0, 3, 0, false},
        {"12x", "4", 0, 4, 0, false},
    };
    // One card is reused for every case, so each parse also has to undo the last one: after -131
    // the reinforced mark, frame and colour must go again for "abc".
    X_Select_Artifact* card = ChoiceCard(1);
    for (const Case& c : cases) {
        card->gameObject()->setName(c.name);
        card->gameObject()->setTag(c.tag);
        card->Start_Artifact();
        EXPECT_EQ(card->Apply_ArtifactID, c.id) << c.name;
        EXPECT_EQ(card->SheetTagInt, c.slot) << c.name;
        EXPECT_EQ(card->Apply_ArtifactGrade, c.grade) << c.name;
        EXPECT_EQ(card->Obj_ArtifactSheet_ReinforceMark->activeSelf(), c.reinforced) << c.name;
        EXPECT_EQ(card->Img_ArtifactGradeFrame->gameObject()->activeSelf(), c.grade > 0) << c.name;
        EXPECT_EQ(card->Img_ArtifactSheet->color(), Rgb(c.reinforced ? VR::kColorReinforced : VR::kColorPlain)) << c.name;
    }
}

TEST_F(ArtifactChoice, ACardTapGoesByTheSceneState) {
    DB::List_ArtifactEquip[2] = 116;
    show->Show_ArtifactInformation();
    X_Select_Artifact* card = PanelCard(2);
    // In a live battle the slot goes to the choice's handler: detail panel A.
    card->Button_Select();
    EXPECT_EQ(artifacts->ArtifactID_SelectEquip, 2);
    EXPECT_TRUE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    artifacts->Button_ArtifactDetail_OUT();
    // After the run the slot opens the read-only panel B; an empty slot does nothing.
    C_Battle_Manager::Battle_IsPlay = false;
    PanelCard(1)->Button_Select();
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    card->Button_Select();
    EXPECT_TRUE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    EXPECT_EQ(show->Text_ArtifactDetailB_Name->text(), "<color=#E3E3E3>Artifact116</color>");
    show->Button_ArtifactDetail_OUT();
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    // In the menu the name is the id, here a reinforced one.
    DB::Scene_Present = "MainMenu";
    // Slot 2 still holds 116, so the text of 105 proves that the menu goes by the card's name and
    // not by the equipped list.
    card->gameObject()->setName("-105");
    card->Start_Artifact();
    card->Button_Select();
    EXPECT_EQ(show->Text_ArtifactDetailB_Name->text(), "<color=#FF21FF>Artifact105 +</color>");
    EXPECT_EQ(show->Text_ArtifactDetailB_Effect->text().substr(0, 26), "<color=#E3A6FF>Reinforced5");
}

TEST_F(ArtifactChoice, TheEquippedPanelDiscardsByFormAndRebuildsOnlyAtTheClose) {
    struct Case {
        int value, entry;
    };
    // -105 books entry 205, 105 entry 5.
    for (const Case& c : {Case{-105, 205}, Case{105, 5}}) {
        DB::List_ArtifactEquip.assign(20, 0);
        DB::List_ArtifactEquip[7] = c.value;
        DB::List_ArtifactObtainLimit.assign(501, 0);
        DB::List_ArtifactObtainLimit[static_cast<std::size_t>(c.entry)] = 1;
        // Builds the stats with the artifact equipped, to get a baseline that contains its bonus.
        // Without this, the last comparison would find no bonus to lose.
        manager->AbilityStatApply(2);
        const float damage = Var(12);
        // Time is stopped before the panel opens, so the check at the end can tell whether closing
        // it touched the time scale. Unlike the choice, the panel does not resume play.
        engine::Time::setTimeScale(0.0f);
        show->Show_ArtifactInformation();
        ASSERT_TRUE(show->Obj_FieldArifactShow->activeSelf());
        EXPECT_EQ(PanelCard(7)->Apply_ArtifactID, c.value);
        artifacts->Button_ArtifactSheetSelect(7);
        ASSERT_TRUE(artifacts->Obj_FieldArtifactDetailA->activeSelf());
        artifacts->Button_ArtifactDetail_Discard();
        EXPECT_EQ(Entry(c.entry), 30001) << c.value;
        EXPECT_EQ(DB::List_ArtifactEquip[7], 0);
        EXPECT_EQ(PanelCard(7)->Apply_ArtifactID, 0) << "the card empties at once";
        EXPECT_EQ(Var(12), damage) << "the stats wait for the close";
        // An empty slot is no target while the panel is open.
        artifacts->Button_ArtifactSheetSelect(7);
        EXPECT_FALSE(artifacts->IsEquipChange[7]);
        show->Button_ArtifactShow_OUT();
        EXPECT_FALSE(show->Obj_FieldArifactShow->activeSelf());
        EXPECT_NE(Var(12), damage) << c.value;
        EXPECT_TRUE(AU::IsArtifactShowBattleStatus) << "set for the unit's status refresh";
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause stays";
        // The flag is static and would otherwise carry over, so the second pass could succeed
        // without the close having set it.
        AU::IsArtifactShowBattleStatus = false;
    }
}

TEST_F(ArtifactChoice, ClosingThePanelAfterTheRunOnlyHidesIt) {
    C_Battle_Manager::Battle_IsPlay = false;
    // A state other than "Battle" is set first, so the expectation below shows that the close
    // writes it. With the run over, the status refresh flag stays unset, in contrast to a close
    // during play.
    DB::Scene_Present = "AbilityShow";
    show->Show_ArtifactInformation();
    show->Button_ArtifactShow_OUT();
    EXPECT_FALSE(show->Obj_FieldArifactShow->activeSelf());
    EXPECT_EQ(DB::Scene_Present, "Battle");
    EXPECT_FALSE(AU::IsArtifactShowBattleStatus);
}

}  // namespace
