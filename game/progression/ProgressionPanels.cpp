#include "game/progression/ProgressionPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/progression/X_Select_AbilityCh.h"
#include "game/state/V_SoundManager.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kVeil{0.02f, 0.03f, 0.06f, 0.78f};
constexpr Color kCard{0.14f, 0.16f, 0.24f, 0.97f};
constexpr Color kButton{0.24f, 0.28f, 0.4f, 1.0f};
constexpr Color kFrame{0.08f, 0.1f, 0.16f, 0.95f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Text* Label(const char* name, Transform* parent, Vec2 size, Vec2 at, int fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = engine::CreateText(name, parent, size, at, "", fontSize, kWhite);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

// A full-screen image that takes every tap, so nothing beneath it can be pressed.
engine::Image* Cover(const char* name, Transform* parent, Color c) {
    return engine::CreateImage(name, parent, {720.0f, 1280.0f}, {}, nullptr, c);
}

void BuildTraitPanel(V_Ability_Manager& m, Transform* canvas, V_SoundManager* sound) {
    GameObject* panel = Cover("Obj_CanvasAbilityCh", canvas, kVeil)->gameObject();
    Transform* p = &panel->transform();
    m.Obj_CanvasAbilityCh = panel;
    m.Text_AbilityCh_TitleName = Label("Text_AbilityCh_TitleName", p, {640.0f, 80.0f}, {0.0f, 430.0f}, 44);
    for (int option = 1; option <= 3; ++option) {
        auto* handler = static_cast<X_Select_AbilityCh*>(nullptr);
        engine::Button* b = engine::CreateButton(std::to_string(option), p, {190.0f, 190.0f},
                                                 {-220.0f + 220.0f * static_cast<float>(option - 1), 200.0f}, nullptr, {});
        GameObject* o = b->gameObject();
        o->transform().setLocalScale({0.82f, 0.82f, 1.0f});
        b->transition = engine::Button::Transition::None;
        handler = o->AddComponent<X_Select_AbilityCh>();
        handler->Obj_MainCamera = m.Obj_MainCamera;
        handler->Obj_AbilityChSheet = o;
        handler->Script_SoundManager = sound;
        b->onClick = [handler] { handler->Button_Select(); };
        m.Array_ButtonAbilityCh[static_cast<std::size_t>(option)] = o;
    }
    GameObject* frame = engine::CreateImage("Obj_FieldAbilityChEffect", p, {640.0f, 380.0f}, {0.0f, -110.0f}, nullptr, kFrame)
                            ->gameObject();
    frame->GetComponent<engine::Image>()->setRaycastTarget(false);
    m.Obj_FieldAbilityChEffect = frame;
    m.Text_AbilityCh_Name = Label("Text_AbilityCh_Name", &frame->transform(), {600.0f, 60.0f}, {0.0f, 150.0f}, 36);
    m.Text_AbilityCh_Effect = Label("Text_AbilityCh_Effect", &frame->transform(), {600.0f, 280.0f}, {0.0f, -30.0f}, 24,
                                    engine::TextAnchor::UpperLeft);
    frame->SetActive(false);
    V_Ability_Manager* manager = &m;
    engine::Button* decision = engine::CreateButton("Obj_ButtonAbilityCh_Decision", p, {360.0f, 100.0f}, {0.0f, -420.0f},
                                                    nullptr, [manager] { manager->Button_AbilityCh_Decision(); }, "OK", 40);
    decision->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
    decision->setInteractable(false);
    m.Obj_ButtonAbilityCh_Decision = decision->gameObject();
    panel->SetActive(false);
}

}  // namespace

void BuildProgressionBattleUi(V_Ability_Manager& m, C_Battle_Manager& battle, Transform* canvas) {
    m.Obj_MainCamera = battle.Obj_MainCamera;
    m.Obj_AllyUnit = battle.Obj_UnitAlly;
    m.Script_SoundManager = battle.Script_SoundManager;
    m.Obj_Fade = battle.Obj_Fade;
    m.Img_Fade = battle.Img_Fade;
    m.Img_ManaBar_Front = battle.Img_ManaBar_Front;
    m.Sprite_ManaBar_Normal = battle.Sprite_ManaBar_Normal;
    m.Sprite_ManaBar_Max = battle.Sprite_ManaBar_Max;
    m.Obj_FieldArifactShow = battle.Obj_FieldArtifactShow;

    GameObject* panel = Cover("Obj_CanvasAbility", canvas, kVeil)->gameObject();
    Transform* p = &panel->transform();
    m.Obj_CanvasAbility = panel;
    m.Obj_AbilityTitle = engine::CreateUiObject("Obj_AbilityTitle", p, {640.0f, 80.0f}, {0.0f, 540.0f});
    m.Text_AbilityTitle = Label("Text_AbilityTitle", &m.Obj_AbilityTitle->transform(), {640.0f, 80.0f}, {}, 48);
    m.Obj_AbilityCharacterLevel = engine::CreateUiObject("Obj_AbilityCharacterLevel", p, {640.0f, 60.0f}, {0.0f, 470.0f});
    m.Text_CharacterLevel = Label("Text_CharacterLevel", &m.Obj_AbilityCharacterLevel->transform(), {640.0f, 60.0f}, {}, 34);
    m.Obj_FieldAbility = engine::CreateUiObject("Obj_FieldAbility", p, {640.0f, 900.0f});
    V_Ability_Manager* manager = &m;
    engine::Button* exit = engine::CreateButton("Obj_ButtonAbilityExit", p, {460.0f, 90.0f}, {0.0f, -430.0f}, nullptr,
                                                [manager] { manager->Button_AbilityExit(); }, " ", 30);
    m.Obj_ButtonAbilityExit = exit->gameObject();
    m.Img_ButtonAbilityExit = exit->gameObject()->GetComponent<engine::Image>();
    m.Img_ButtonAbilityExit->setColor(kButton);
    m.Text_AbilityExit = exit->gameObject()->GetComponentInChildren<engine::Text>(true);
    engine::Image* limit = Cover("Obj_LimitGround", p, {1.0f, 1.0f, 1.0f, 0.05f});
    m.Obj_LimitGround = limit->gameObject();
    m.Img_LimitGround = limit;
    limit->gameObject()->SetActive(false);
    panel->SetActive(false);

    BuildTraitPanel(m, canvas, battle.Script_SoundManager);
}

GameObject* BuildAbilitySheet(Transform* parent, GameObject* mainCamera) {
    engine::Button* b = engine::CreateButton("Obj_AbilitySheet", parent, {600.0f, 200.0f}, {}, nullptr, {});
    GameObject* card = b->gameObject();
    card->GetComponent<engine::Image>()->setColor(kCard);
    auto* x = card->AddComponent<X_Select_Ability>();
    b->onClick = [x] { x->Button_SelectAbility(); };
    Transform* t = &card->transform();
    x->Obj_MainCamera = mainCamera;
    x->Obj_AbilitySheet = card;
    x->Img_AbilityPortrait = engine::CreateImage("Img_AbilityPortrait", t, {150.0f, 150.0f}, {-210.0f, 0.0f}, nullptr, kWhite);
    x->Img_AbilityPortrait->setRaycastTarget(false);
    x->Text_AbilityName = Label("Text_AbilityName", t, {300.0f, 50.0f}, {20.0f, 65.0f}, 32, engine::TextAnchor::MiddleLeft);
    x->Text_AbilityLevel = Label("Text_AbilityLevel", t, {130.0f, 50.0f}, {225.0f, 65.0f}, 26, engine::TextAnchor::MiddleRight);
    x->Text_AbilityEffect =
        Label("Text_AbilityEffect", t, {420.0f, 120.0f}, {80.0f, -25.0f}, 20, engine::TextAnchor::UpperLeft);
    if (mainCamera) {
        x->Script_SoundManager = mainCamera->GetComponent<V_SoundManager>();
        if (auto* m = mainCamera->GetComponent<V_Ability_Manager>()) {
            x->Img_ManaBar_Front = m->Img_ManaBar_Front;
            x->Sprite_ManaBar_Normal = m->Sprite_ManaBar_Normal;
            x->Sprite_ManaBar_Max = m->Sprite_ManaBar_Max;
        }
    }
    card->SetActive(false);
    return card;
}
