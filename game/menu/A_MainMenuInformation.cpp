// The menu build, its label texts and second-language layout, the fades and title animation, the
// press feedback, and the back key with the exit dialog and the rank panel.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/PressFeedback.h"

#include <string_view>

using namespace menu_ui;
using DB = Z_Database;

namespace {

struct LabelColumn {
    A_MainMenuInformation::Labels A_MainMenuInformation::*array;
    std::string_view column;
};

constexpr LabelColumn kLabelColumns[] = {
    {&A_MainMenuInformation::Array_TextLanguage_MainMenu, "메인 메뉴"},
    {&A_MainMenuInformation::Array_TextLanguage_AutoSave, "자동 저장"},
    {&A_MainMenuInformation::Array_TextLanguage_Class, "학파선택"},
    {&A_MainMenuInformation::Array_TextLanguage_Area, "구역선택"},
    {&A_MainMenuInformation::Array_TextLanguage_Research, "연구"},
    {&A_MainMenuInformation::Array_TextLanguage_Expleriment, "실험체"},
    {&A_MainMenuInformation::Array_TextLanguage_Option, "설정"},
    {&A_MainMenuInformation::Array_TextLanguage_GoogleCloud, "구글 클라우드"},
    {&A_MainMenuInformation::Array_TextLanguage_Book, "도감"},
    {&A_MainMenuInformation::Array_TextLanguage_Journal, "일지"},
    {&A_MainMenuInformation::Array_TextLanguage_Exit, "게임종료"},
};

void Place(engine::GameObject* object, float x, float y) {
    if (object) object->transform().setLocalPosition({x, y, 0.0f});
}

void Place(engine::Text* text, float x, float y) {
    if (text) Place(text->gameObject(), x, y);
}

void Resize(engine::GameObject* object, float width, float height) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->setSize({width, height});
    // A button's label fills the button, so it follows the new size.
    if (auto* label = object->GetComponentInChildren<engine::Text>(true)) {
        if (label->gameObject() != object) {
            if (auto* r = label->gameObject()->GetComponent<engine::RectTransform>()) r->setSize({width, height});
        }
    }
}

void FontSize(engine::Text* text, int size) {
    if (text) text->setFontSize(size);
}

}  // namespace

void A_MainMenuInformation::Apply_Labels() {
    for (int k = 1; k <= 29; ++k) {
        for (const LabelColumn& c : kLabelColumns) {
            if (engine::Text* text = (this->*c.array)[k]) text->setText(LabelCell(k, c.column));
        }
    }
}

// The English texts are longer: wider buttons, smaller fonts. Korean keeps the scene's layout.
// Our font runs wider than the one these sizes were first chosen for, so the labels of the four
// small buttons take a few points less and keep room at their edges. The main screen's buttons
// stay on the scene's grid in both languages (game/menu/MainMenuGrid.h): only their fonts change.
void A_MainMenuInformation::Apply_SecondLanguageLayout() {
    FontSize(Text_ArtifactDetail_Effect, 20);
    if (Text_JournalExplain) {
        FontSize(Text_JournalExplain, 24);
        Text_JournalExplain->setLineSpacing(1.6f);
    }
    FontSize(Array_TextLanguage_MainMenu[1], 75);
    FontSize(Array_TextLanguage_MainMenu[2], 37);
    FontSize(Array_TextLanguage_MainMenu[3], 37);
    FontSize(Array_TextLanguage_MainMenu[5], 30);
    FontSize(Array_TextLanguage_MainMenu[6], 30);
    FontSize(Array_TextLanguage_MainMenu[7], 30);
    FontSize(Array_TextLanguage_MainMenu[8], 30);
    FontSize(Array_TextLanguage_AutoSave[3], 50);
    FontSize(Array_TextLanguage_AutoSave[4], 50);
    FontSize(Text_AreaName, 42);
    FontSize(Array_TextLanguage_Area[1], 58);
    Place(Array_TextLanguage_Area[2], 0.0f, -363.0f);
    FontSize(Array_TextLanguage_Area[2], 19);
    Place(Array_TextLanguage_Area[3], 0.0f, -414.0f);
    Place(Array_TextLanguage_Area[4], 0.0f, -445.0f);
    if (Text_ResearchName) {
        Place(Text_ResearchName, 0.0f, 35.0f);
        FontSize(Text_ResearchName, 45);
    }
    Resize(Obj_ButtonResearchPurchase_IN, 400.0f, 70.0f);
    FontSize(Text_ButtonResearchPurchase_IN, 38);
    Place(Obj_ButtonResearch_Select, -120.0f, -587.0f);
    Resize(Obj_ButtonResearch_Select, 200.0f, 70.0f);
    FontSize(Array_TextLanguage_Research[6], 42);
    Place(Obj_ButtonResearch_Cancel, 120.0f, -587.0f);
    Resize(Obj_ButtonResearch_Cancel, 200.0f, 70.0f);
    FontSize(Array_TextLanguage_Research[7], 42);
    for (int k : {9, 10, 11}) FontSize(Array_TextLanguage_Option[k], 33);
    // Our encyclopedia lays its four tabs out in one even row in both languages, so the tabs keep
    // their places here and only their captions shrink, all four alike (slot 3 is Abilities).
    for (int k : {2, 3, 4, 5}) FontSize(Array_TextLanguage_Book[k], 32);
    FontSize(Array_TextLanguage_Journal[2], 32);
    FontSize(Array_TextLanguage_Journal[3], 32);
    FontSize(Array_TextLanguage_Exit[1], 28);
}

void A_MainMenuInformation::MainMenuInformation() {
    Apply_Labels();
    if (DB::Game_SystemLanguage != 1) Apply_SecondLanguageLayout();
    if (Obj_MainCamera) {
        if (auto* unit = Obj_MainCamera->GetComponent<C_Battle_AllyUnit>()) unit->UI_AbilityDetail();
    }
    DB::Scene_Present = "MainMenu";
    StartRoutine("Fade_IN", Fade_IN());
    if (DB::Game_IsAutoSave) AutoSave_Check();

    SetColor(Img_TitleBack, Rgb255(80.0f, 255.0f, 200.0f));
    StartRoutine("Play_TitleImgFront", Play_TitleImgFront());
    StartRoutine("Play_TitleImgBack", Play_TitleImgBack());

    Show_LanguageOption();
    Show_SoundOption();
    Show_JoyStickFixOption();
    Show_JoyStickLocationOption();
    Show_JoyStickSizeOption();

    Refresh_PointTexts();
    Research_Information();
    Experiment_Information();
    Journal_BuildStep();
    Book_Information();

    Area_Unlock();
    Area_Information(DB::Game_AreaID);
    SetText(Text_AreaSpecialSheet_Explain, LabelCell(3, "구역선택"));
    SetText(Text_AreaSpecialSheet_Start, TableRowAt(DB::Dictionary_Name, 4).Text("구역선택"));

    if (Audio_BGM) Audio_BGM->setVolume(DB::Game_SoundVolume * 1.25f);
    if (Audio_Effect) Audio_Effect->setVolume(DB::Game_SoundVolume);
    if (Audio_EffectLoop) Audio_EffectLoop->setVolume(DB::Game_SoundVolume);
    if (Script_SoundManager) Script_SoundManager->PlaySound("BGM", 10);

    SelectClassID = 0;
    if (DB::Game_IsStartBattle) {
        DB::Game_IsStartBattle = false;
        SetActive(Obj_FieldClass, true);
        SetActive(Obj_FieldArea, true);
    }
    Create_Class();
}

engine::Routine A_MainMenuInformation::Fade_IN() {
    for (int i = 0; i <= 20; ++i) {
        SetColor(Img_Fade, {0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
    // The cover keeps the menu from taps: the entry's saves have landed before it goes.
    SaveFiles::FinishDeferredWrites();
    SetActive(Obj_Fade, false);
}

engine::Routine A_MainMenuInformation::Play_TitleImgFront() {
    std::vector<int> candidates{1, 2, 3};
    for (;;) {
        const int pick = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size()) - 1))];
        if (Img_TitleFront) Img_TitleFront->setSprite(DB::SpriteList_TitleImgFront[static_cast<std::size_t>(pick)]);
        candidates.clear();
        for (int id : {1, 2, 3}) {
            if (id != pick) candidates.push_back(id);
        }
        co_await engine::Wait(0.15f);
    }
}

engine::Routine A_MainMenuInformation::Play_TitleImgBack() {
    const engine::Color base = Img_TitleBack ? Img_TitleBack->color() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    auto alpha = [&](float a) { SetColor(Img_TitleBack, {base.r, base.g, base.b, a}); };
    alpha(1.0f);
    for (;;) {
        co_await engine::Wait(0.03f);
        for (int step = 1; step < 40; ++step) {
            alpha(1.0f - 0.005f * static_cast<float>(step));
            co_await engine::Wait(0.03f);
        }
        alpha(0.8f);
        co_await engine::Wait(0.03f);
        for (int step = 1; step < 40; ++step) {
            alpha(0.8f + 0.005f * static_cast<float>(step));
            co_await engine::Wait(0.03f);
        }
        alpha(1.0f);
    }
}

void A_MainMenuInformation::PlayClick() {
    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 1);
}

engine::Routine A_MainMenuInformation::ButtonClickEffect(engine::Transform* Button) {
    return PressFeedback(Script_SoundManager, Button);
}

void A_MainMenuInformation::Feedback(engine::GameObject* button) {
    StartRoutine("ButtonClickEffect", ButtonClickEffect(button ? &button->transform() : nullptr));
}

void A_MainMenuInformation::Save() {
    if (!Obj_MainCamera) return;
    if (auto* saves = Obj_MainCamera->GetComponent<Z_GPGSManager>()) saves->SaveLocalData(0);
}

void A_MainMenuInformation::Update() {
    // This build is the phone build: Escape stands for the back key.
    if (engine::Input::GetBackKeyDown()) BackKey();
}

void A_MainMenuInformation::BackKey() {
    Z_GPGSManager* online = Obj_MainCamera ? Obj_MainCamera->GetComponent<Z_GPGSManager>() : nullptr;
    // The cloud result closes as its OK button closes it. A cloud wait, or the leaderboard screen,
    // holds the screen: nothing under it moves.
    if (online && online->BackKey_CloudResult()) return;
    if (online && online->IsCloudModal()) return;
    if (IsShown(Obj_CanvasGameExit)) {
        SetActive(Obj_CanvasGameExit, false);
        return;
    }
    if (IsShown(Obj_FieldArea)) return Button_FieldArea_OUT();
    if (IsShown(Obj_FieldClass)) return Button_Class_OUT();
    if (IsShown(Obj_FieldResearchPurchase)) return Button_ResearchPurchase_OUT();
    if (IsShown(Obj_FieldResearch)) return Button_Research_OUT();
    // The ability and artifact details open from the encyclopedia's cards and lie over it: they
    // close first, or the encyclopedia would close beneath them and leave them over the menu.
    if (IsShown(Obj_FieldBook) && CloseBookDetail()) return;
    if (IsShown(Obj_FieldBook)) return Button_Book_OUT();
    if (IsShown(Obj_FieldExperiment)) return Button_FieldExperiment_OUT();
    if (IsShown(Obj_FieldJournalShow)) return Button_JournalShow_OUT();
    if (IsShown(Obj_FieldJournal)) return Button_FieldJournal_OUT();
    if (online && online->BackKey_CloudWarnings()) return;
    // The rank panel closes before the exit dialog can open over it; its online buttons open no
    // panel of their own in the menu.
    if (IsShown(Obj_FieldRank)) return Button_FieldRank_OUT();
    if (IsShown(Obj_FieldOption)) return Button_Option_OUT();
    SetActive(Obj_CanvasGameExit, true);
}

void A_MainMenuInformation::Button_GameExit_IN() {
    Feedback(Obj_ButtonGameExit_IN);
    SetActive(Obj_CanvasGameExit, true);
}

void A_MainMenuInformation::Button_GameExit_OUT() {
    Feedback(Obj_ButtonGameExit_OUT);
    SetActive(Obj_CanvasGameExit, false);
}

// Quitting saves nothing: every lasting change was saved when it was made.
void A_MainMenuInformation::Button_GameExit_ON() {
    Feedback(Obj_ButtonGameExit_ON);
    engine::Engine::Quit();
}

void A_MainMenuInformation::Button_Exit() {
    PlayClick();
    engine::Engine::Quit();
}

void A_MainMenuInformation::Button_FieldRank_IN() {
    Feedback(Obj_ButtonFieldRank_IN);
    SetActive(Obj_FieldRank, true);
}

void A_MainMenuInformation::Button_FieldRank_OUT() {
    Feedback(Obj_ButtonFieldRank_OUT);
    SetActive(Obj_FieldRank, false);
}

bool A_MainMenuInformation::CloseBookDetail() {
    if (!Obj_MainCamera) return false;
    if (auto* artifacts = Obj_MainCamera->GetComponent<V_ArtifactShow>(); artifacts && IsShown(artifacts->Obj_FieldArtifactDetailB)) {
        artifacts->Button_ArtifactDetail_OUT();
        return true;
    }
    auto* detail = Obj_MainCamera->GetComponent<V_AbilityDetail>();
    return detail && detail->CloseOpenDetail();
}
