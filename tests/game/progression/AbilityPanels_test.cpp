// The learned-ability panel, its cards, the ability detail panel with its trait buttons and trait
// detail view, and the item card, in the menu and in a battle.

#include "ProgressionFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/X_Select_AbilityChDetail.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/progression/X_Select_ItemShow.h"

namespace {

using DB = Z_Database;
using engine::Color;

// Rows the panel tests read their expectations from. The second number given to Offered is the
// level count: 10 for ability 1 and 5 for ability 7, which is why the detail shows ten and five
// circles. Changing it breaks the level texts below.
AbilityTableBuilder PanelTable() {
    AbilityTableBuilder t;
    t.Set(0, "기술 개수", 28);
    t.Offered(1, 10, true).Set(1, "효과 설명줄01", "Bolts").Set(1, "설명줄01 색깔", "<color=#FFFFFF>");
    // Two different trait levels, so a test can tell which column a button read: trait button 1 of
    // ability 7 shows " : 3" and button 4 shows " : 6".
    t.Offered(7, 5, true).Set(7, "특성A레벨", 3).Set(7, "특성B레벨", 6);
    t.Offered(14, 5, true).Offered(21, 5, false).Offered(22, 2, false);
    for (int id = 41; id <= 60; ++id) t.Set(id, "이름", "Class" + std::to_string(id));
    t.Set(71, "이름", "Master41");
    // Fireball's traits 416 to 421 with colour kinds 1 to 6.
    for (int id = 416; id <= 421; ++id)
        t.Set(id, "이름", "T" + std::to_string(id)).Set(id, "특성ID", id - 415).Set(id, "파생기술ID", 7);
    t.Set(416, "효과 설명줄01", "one").Set(416, "설명줄01 색깔", "<c1>");
    t.Set(417, "효과 설명줄01", "one").Set(417, "효과 설명줄02", "two").Set(417, "효과 설명줄04", "four");
    t.Set(417, "설명줄01 색깔", "<c1>").Set(417, "설명줄02 색깔", "<c2>").Set(417, "설명줄04 색깔", "<c4>");
    t.Set(305, "이름", "Potion").Set(305, "효과 설명줄01", "a").Set(305, "효과 설명줄02", "b").Set(305, "효과 설명줄03", "c");
    t.Set(305, "설명줄01 색깔", "<color=#111111>").Set(305, "설명줄02 색깔", "<color=#222222>").Set(305, "설명줄03 색깔", "<color=#333333>");
    return t;
}

// Holds one unit, its detail panel and the learned-ability panel under one canvas. The unit
// carries the text and button references of the detail panel, so most expectations read through it
// and not through V_AbilityDetail.
class AbilityPanels : public ProgressionFixture {
protected:
    // The order matters: the detail panel fills the unit's references, and the ability panel takes
    // the finished detail panel as an argument, which is how a tap on a card reaches it. The unit
    // object stays inactive, so a test that needs its start values calls StartInformation_A
    // itself.
    void SetUp() override {
        ProgressionFixture::SetUp();
        UseTable(PanelTable(), 540);
        canvas = engine::CreateCanvas("Canvas");
        engine::GameObject* unitObject = engine::CreateObject("1000");
        unitObject->SetActive(false);
        unit = unitObject->AddComponent<C_Battle_AllyUnit>();
        detail = BuildAbilityDetailPanel(*unit, &canvas->transform(), nullptr);
        camera = engine::CreateObject("Main Camera");
        show = camera->AddComponent<V_AbilityShow>();
        engine::GameObject* field = engine::CreateUiObject("Obj_FieldAbilityShow", &canvas->transform(), {720.0f, 1280.0f});
        BuildAbilityShowPanel(*show, field, detail, nullptr);
    }
    // Returns the cards in child order and skips inactive children, so an index here is the
    // position among the shown cards. It is not the index in the learned list, which is in the
    // card's name.
    std::vector<X_Select_AbilityShow*> Cards() {
        std::vector<X_Select_AbilityShow*> cards;
        for (engine::Transform* c : show->Obj_FieldAbility->transform().children())
            if (c->gameObject()->activeSelf()) cards.push_back(c->gameObject()->GetComponent<X_Select_AbilityShow>());
        return cards;
    }
    std::string Value(int k) { return unit->Array_AbilityStatus_Value[static_cast<std::size_t>(k)]->text(); }
    engine::GameObject* TraitButton(int b) { return unit->Array_Button_AbilityChDetail[static_cast<std::size_t>(b)]; }

    engine::GameObject* canvas = nullptr;
    C_Battle_AllyUnit* unit = nullptr;
    V_AbilityDetail* detail = nullptr;
    V_AbilityShow* show = nullptr;
};

// The text is exponential when the decimal exponent, taken after rounding, reaches the digit
// count. 150 with 2 digits has exponent 2 and gives 1.5E+02, while 100 with 3 digits stays 100.
// 99.5 with 2 digits first rounds to 100 and so becomes 1E+02. Halves go away from zero (-0.25 to
// -0.3), and trailing zeros after the point are dropped.
TEST(GeneralNumber, SignificantDigitsAndExponentForm) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {{150.0, 2, "1.5E+02"}, {100.0, 3, "100"},   {100.0, 2, "1E+02"},     {0.35f, 2, "0.35"},
                          {2.5, 2, "2.5"},       {0.125f, 2, "0.13"}, {30.0, 7, "30"},         {1234567.8, 7, "1234568"},
                          {0.05f, 2, "0.05"},    {99.5, 2, "1E+02"},  {-0.25, 1, "-0.3"},      {0.0, 2, "0"},
                          {12345678.0, 7, "1.234568E+07"},
                          // The exponent form starts below a decimal exponent of -4.
                          {0.0001, 7, "0.0001"}, {0.00012345, 3, "0.000123"}, {0.00001, 7, "1E-05"},
                          {-0.000012345, 3, "-1.23E-05"}};
    for (const Case& c : cases) EXPECT_EQ(GeneralNumber(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

TEST_F(AbilityPanels, GridHasOneCardPerDistinctIdUpToNinetyNine) {
    // Ids 330, 101 and 361 are above 99 and get no card, and a repeated id gets one. A card is
    // named after the first list index of its id: 41 at 0, 1 at 1, 7 at 3, 21 at 6. Ability 7 is
    // listed twice but takes level 5 from its variable, while 21 has its two entries counted as
    // level 2.
    DB::List_AllyAbilityLearn = {41, 1, 1, 7, 330, 101, 21, 361, 21, 7};
    DB::AllyUnitVar_MagicBullet_P = 2.0f;
    DB::AllyUnitVar_Fireball_P = 5.0f;
    show->Show_AbilityInformation();
    EXPECT_EQ(DB::Scene_Present, "AbilityShow");
    EXPECT_TRUE(show->Obj_FieldAbilityShow->activeSelf());
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    const std::string names[] = {"0", "1", "3", "6"};
    // A school's card shows the name table's word for it, in the table's language.
    const std::string levels[] = {"<color=#00FFC8>" + menu_ui::LabelCellOr(26, "전투 정보", "Class") + "</color>", "Lv 2", "<color=#00FF00>MAX Lv 5</color>", "Lv 2"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->gameObject()->name(), names[i]);
        EXPECT_EQ(cards[i]->Text_AbilityLevel->text(), levels[i]);
        EXPECT_EQ(cards[i]->Obj_AbilityShowSheet_TextLevelMax->activeSelf(), i == 2);
    }
    // The fourth card starts the second row, as a row holds three. Two rows would need only 37 + 2
    // * 252.8 = 542.6, so the content keeps its height of 900 and the field is not shifted.
    EXPECT_EQ(cards[3]->gameObject()->transform().localPosition(), (engine::Vec3{-195.0f, 55.5f, 0.0f}));
    EXPECT_EQ(show->Obj_FieldAbilityContent->GetComponent<engine::RectTransform>()->size().y, 900.0f);
    EXPECT_EQ(show->Obj_FieldAbility->transform().localPosition().y, 0.0f);
    show->Button_AbilityShow_OUT();
    EXPECT_EQ(DB::Scene_Present, "Battle");
    EXPECT_FALSE(show->Obj_FieldAbilityShow->activeSelf());
}

TEST_F(AbilityPanels, GridScrollsWithMoreRows) {
    DB::List_AllyAbilityLearn = {41};
    for (int id = 1; id <= 12; ++id) DB::List_AllyAbilityLearn.push_back(id);
    show->Show_AbilityInformation();
    show->Show_AbilityInformation();
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 13u) << "a second opening replaces the cards";
    EXPECT_EQ(show->Obj_FieldAbilityContent->GetComponent<engine::RectTransform>()->size().y,
              static_cast<float>(engine::RoundToInt(37.0f + 5.0f * 252.8f)));
    // Card 12 is in the same column as card 3 of the smaller grid, three rows further down: 55.5 -
    // 3 * 280 = -784.5.
    EXPECT_EQ(cards[12]->gameObject()->transform().localPosition(), (engine::Vec3{-195.0f, -784.5f, 0.0f}));
    DB::List_AllyAbilityLearn.pop_back();
    show->Show_AbilityInformation();
    // Twelve cards make four rows: 37 + 4 * 252.8 = 1048.2, rounded to 1048. That is 148 more than
    // 900, and half of it, 74, moves the field up while the content moves down by the same amount.
    EXPECT_EQ(show->Obj_FieldAbility->transform().localPosition().y, 74.0f);
    EXPECT_EQ(show->Obj_FieldAbilityContent->transform().localPosition().y, -74.0f);
}

TEST_F(AbilityPanels, MasteredClassAndMenuCards) {
    DB::List_AllyAbilityLearn = {71, 1};
    show->Show_AbilityInformation();
    X_Select_AbilityShow* card = Cards()[0];
    EXPECT_EQ(card->Apply_AbilityID, 71);
    EXPECT_EQ(card->Img_AbilityPortrait->color(), (Color{230.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f}));
    DB::Scene_Present = "MainMenu";
    // In a battle the card's name is an index into the learned list, so "0" gave id 71. In the
    // menu the name is the ability id itself, and 7 shows its full level although the list does
    // not contain it.
    card->gameObject()->setName("7");
    card->Start_AbilityShow();
    EXPECT_EQ(card->Apply_AbilityID, 7);
    EXPECT_EQ(card->Text_AbilityLevel->text(), "<color=#00FF00>MAX Lv 5</color>");
}

TEST_F(AbilityPanels, CardTapOpensTheDetailOfItsAbility) {
    // The 416 in the list marks the first trait of ability 7 as learned. It gives no card of its
    // own, but in the detail its state is 1 and its button opaque, while the five unlearned traits
    // are dimmed to alpha 0.25.
    DB::List_AllyAbilityLearn = {41, 7, 7, 7, 416};
    DB::AllyUnitVar_Fireball_P = 3.0f;
    unit->UnitApply_FireballDamage = 42.5f;
    unit->UnitApply_FireballArea = 1.25f;
    unit->UnitApply_FireballPSpeed = 150.0f;
    show->Show_AbilityInformation();
    Cards()[1]->Button_Select();
    EXPECT_TRUE(unit->Obj_FieldAbilityDetail->activeSelf());
    EXPECT_EQ(unit->Text_AbilityDetailName->text(), "Ability7");
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "● ● ● ○ ○");
    EXPECT_EQ(unit->Text_AbilityDetailLevel->color(), (Color{0.9f, 1.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Value(1), "42.5");
    EXPECT_EQ(Value(2), "x 1.3") << "halves round away from zero";
    EXPECT_EQ(Value(3), "1.5E+02 ");
    EXPECT_EQ(unit->List_ApplyAbilityChDetailID, (std::vector<int>{416, 417, 418, 419, 420, 421}));
    EXPECT_EQ(unit->List_ApplyAbilityStatusChON, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(TraitButton(0)->GetComponent<engine::Image>()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(TraitButton(1)->GetComponent<engine::Image>()->color().a, 0.25f);
    EXPECT_EQ(TraitButton(5)->transform().localPosition(), (engine::Vec3{170.0f, -358.0f, 0.0f}));
    EXPECT_TRUE(TraitButton(5)->activeSelf());

    DB::AllyUnitVar_Fireball_P = 5.0f;
    detail->Display_AbilityDetail(7);
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "● ● ● ● ●");
    EXPECT_EQ(unit->Text_AbilityDetailLevel->color(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(AbilityPanels, MenuShowsDefaultsAndEveryTraitLearned) {
    DB::Scene_Present = "MainMenu";
    // The unit object is never activated here, so the start values that the menu shows are loaded
    // by hand before the first display. No level is learned in the menu, hence the empty circles,
    // yet the traits are all reported as learned.
    unit->StartInformation_A();
    detail->Display_AbilityDetail(1);
    EXPECT_EQ(Value(1), "30");
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "○ ○ ○ ○ ○ ○ ○ ○ ○ ○");
    EXPECT_EQ(unit->Text_AbilityDetailExplain->text(), "<color=#FFFFFF>Bolts</color>");
    detail->Display_AbilityDetail(14);
    EXPECT_EQ(Value(1), "100 ");
    EXPECT_EQ(unit->List_ApplyAbilityChDetailID, (std::vector<int>{479, 480, 481}));
    EXPECT_EQ(unit->List_ApplyAbilityStatusChON, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(TraitButton(0)->transform().localPosition(), (engine::Vec3{-65.0f, -358.0f, 0.0f}));
    EXPECT_FALSE(TraitButton(3)->activeSelf());
    EXPECT_EQ(Value(2), "") << "rows of the previous ability are cleared";
    detail->Display_AbilityDetail(21);
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "○ ○ ○ ○ ○");
    EXPECT_FALSE(TraitButton(0)->activeSelf());
}

TEST_F(AbilityPanels, CountedAbilityAndMasteredClassInBattle) {
    // Ability 22 stands twice in the list and has two levels, so both circles are filled. Its
    // level comes from this count.
    DB::List_AllyAbilityLearn = {71, 1, 22, 22};
    detail->Display_AbilityDetail(22);
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "● ●");
    EXPECT_EQ(unit->Obj_FieldAbilityDetail_P->transform().localPosition().y, -105.0f);
    EXPECT_EQ(unit->Rect_FieldAbilityDetail_BackGroundB->size().y, 690.0f);
    detail->Display_AbilityDetail(71);
    EXPECT_TRUE(unit->Obj_AbilityDetail_ClassLevel->activeSelf());
    // The detail panel's tint is 0.902 and 0.745, whereas the card uses 230/255 and 190/255. The
    // values are close but are different floats, so the two expectations are not interchangeable.
    EXPECT_EQ(unit->Img_AbilityDetailPortrait->color(), (Color{0.902f, 0.745f, 0.745f, 1.0f}));
    EXPECT_EQ(unit->Text_AbilityDetailLevel->text(), "");
    detail->Display_AbilityDetail(41);
    EXPECT_FALSE(unit->Obj_AbilityDetail_ClassLevel->activeSelf());
}

TEST_F(AbilityPanels, TraitDetailViewAndItsClose) {
    DB::List_AllyAbilityLearn = {41, 7};
    detail->Display_AbilityDetail(7);
    auto* button = TraitButton(1)->GetComponent<X_Select_AbilityChDetail>();
    button->Button_Select();
    EXPECT_TRUE(unit->Obj_FieldAbilityChDetail->activeSelf());
    EXPECT_EQ(unit->Text_AbilityChDetailName->text(), "T417");
    EXPECT_EQ(unit->Text_AbilityChDetailLevel->text(), " : 3");
    EXPECT_EQ(unit->Text_AbilityChDetailExplain->text(), "<c1>one</color>\n<c2>two</color>\n\n<c4>four</color>");
    EXPECT_EQ(TraitButton(1)->GetComponent<engine::Image>()->color(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    detail->Button_AbilityChDetailExit();
    EXPECT_FALSE(unit->Obj_FieldAbilityChDetail->activeSelf());
    // Closing gives the button back its look from before the tap: the colour of kind 2, since row
    // 417 has 417 - 415 = 2, and alpha 0.25 because 417 is not in the learned list. While the view
    // was open the button was plain white.
    Color expected = *TraitKindColor(2);
    expected.a = 0.25f;
    EXPECT_EQ(TraitButton(1)->GetComponent<engine::Image>()->color(), expected);

    detail->Button_AbilityChDetail(4);
    EXPECT_EQ(unit->Text_AbilityChDetailLevel->text(), " : 6");
    detail->Button_AbilityChDetail(0);
    EXPECT_EQ(unit->Text_AbilityChDetailExplain->text(), "<c1>one</color>\n\n") << "only line 1";
    TraitButton(2)->setTag("x");
    TraitButton(2)->GetComponent<X_Select_AbilityChDetail>()->Button_Select();
    EXPECT_EQ(unit->ApplyAbilityChDetail_ID, 0) << "an unparsable tag opens button 0";
}

TEST_F(AbilityPanels, ItemCardFillsTheSameEachTimeItIsShown) {
    // The object's name is the item id that the card parses. The card is inactive until its text
    // fields are assigned, because activation is what fills them.
    engine::GameObject* card = engine::CreateObject("305", &canvas->transform());
    card->SetActive(false);
    auto* item = card->AddComponent<X_Select_ItemShow>();
    item->Text_ItemName = engine::CreateText("Name", &card->transform(), {100, 40}, {}, "", 20);
    item->Text_ItemExplain = engine::CreateText("Explain", &card->transform(), {100, 40}, {}, "", 20);
    // The second pass would show doubled text if the card appended to what the first showing left
    // behind.
    for (int shown = 0; shown < 2; ++shown) {
        card->SetActive(true);
        EXPECT_EQ(item->Text_ItemName->text(), "Potion");
        EXPECT_EQ(item->Text_ItemExplain->text(),
                  "<color=#111111>a</color>\n<color=#222222>b</color>\n<color=#333333>c</color>");
        EXPECT_EQ(item->Apply_ItemID, 305);
        card->SetActive(false);
    }
}

}  // namespace
