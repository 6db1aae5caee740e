/*
 * Creates the widget trees for the level-up offer, the trait offer, the learned-ability list and
 * the ability detail panel, and stores pointers to them in the components that later fill and show
 * them. BuildProgressionPanels runs the battle's set in sequence: offer, trait panel, detail
 * panel, then the learned list, whose cards need the detail panel's owner. Sibling order on the
 * canvas decides what covers what, so the order of creation is part of the behaviour. The panels
 * and cards are left inactive, and clicks reach their components through lambdas that capture raw
 * pointers, so those components have to live as long as the buttons. BuildAbilitySheet and
 * BuildAbilityDetailPanel take what they need as arguments and can be called separately.
 */
#include "game/progression/ProgressionPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/MenuUi.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/progression/X_Select_AbilityCh.h"
#include "game/progression/X_Select_AbilityChDetail.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

// At alpha 0.78 the scene stays faintly visible behind the level-up offer. The opaque variants
// below reuse the same red, green and blue, so changing this colour changes them too.
constexpr Color kVeil{0.02f, 0.03f, 0.06f, 0.78f};
constexpr Color kCard{0.14f, 0.16f, 0.24f, 0.97f};
constexpr Color kButton{0.24f, 0.28f, 0.4f, 1.0f};
constexpr Color kFrame{0.08f, 0.1f, 0.16f, 0.95f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Panels that open over another panel hide what they cover: text beneath would read through.
constexpr Color kOpaqueVeil{kVeil.r, kVeil.g, kVeil.b, 1.0f};
constexpr Color kDetailCover{0.0f, 0.0f, 0.0f, 0.94f};
constexpr Color kOpaqueFrame{kFrame.r, kFrame.g, kFrame.b, 1.0f};

// At 0.9 the title's top edge at 580 lands at 522 and the skip button's lower edge at -687 lands
// at about -618, both inside the canvas's half height of 640.
constexpr float kOfferScale = 0.9f;

// Creates an empty white text that the owning component fills later. It is taken out of tap
// handling so that a label lying on a button or card does not swallow the tap meant for the object
// beneath it.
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

// Builds the three-choice trait panel and fills the manager's trait fields. The manager's
// Obj_MainCamera has to be set before this runs, because each choice button copies it here.
void BuildTraitPanel(V_Ability_Manager& m, Transform* canvas, V_SoundManager* sound) {
    // It opens over the level-up offer, whose title, level and skip button lie where its own are.
    GameObject* panel = Cover("Obj_CanvasAbilityCh", canvas, kOpaqueVeil)->gameObject();
    Transform* p = &panel->transform();
    m.Obj_CanvasAbilityCh = panel;
    m.Text_AbilityCh_TitleName = Label("Text_AbilityCh_TitleName", p, {640.0f, 80.0f}, {0.0f, 430.0f}, 44);
    // Options count from 1, so the buttons go into slots 1 to 3 of the array and slot 0 is not
    // written. Their centres fall at x -220, 0 and 220; scaled by 0.82, a 190-unit button is about
    // 156 wide, which leaves about 64 between neighbours.
    for (int option = 1; option <= 3; ++option) {
        auto* handler = static_cast<X_Select_AbilityCh*>(nullptr);
        engine::Button* b = engine::CreateButton(std::to_string(option), p, {190.0f, 190.0f},
                                                 {-220.0f + 220.0f * static_cast<float>(option - 1), 200.0f}, nullptr, {});
        GameObject* o = b->gameObject();
        o->transform().setLocalScale({0.82f, 0.82f, 1.0f});
        b->transition = engine::Button::Transition::None;
        // The handler lives on the button's own object, so it can be added only once the button
        // exists. That is why the button is created without a click action and gets one a few
        // lines further down.
        handler = o->AddComponent<X_Select_AbilityCh>();
        handler->Obj_MainCamera = m.Obj_MainCamera;
        handler->Obj_AbilityChSheet = o;
        handler->Script_SoundManager = sound;
        b->onClick = [handler] { handler->Button_Select(); };
        m.Array_ButtonAbilityCh[static_cast<std::size_t>(option)] = o;
    }
    // The frame spans y 80 down to -300. The scaled choice buttons above it end at about 122, so
    // the two do not overlap.
    GameObject* frame = engine::CreateImage("Obj_FieldAbilityChEffect", p, {640.0f, 380.0f}, {0.0f, -110.0f}, nullptr, kOpaqueFrame)
                            ->gameObject();
    frame->GetComponent<engine::Image>()->setRaycastTarget(false);
    m.Obj_FieldAbilityChEffect = frame;
    m.Text_AbilityCh_Name = Label("Text_AbilityCh_Name", &frame->transform(), {600.0f, 60.0f}, {0.0f, 150.0f}, 36);
    m.Text_AbilityCh_Effect = Label("Text_AbilityCh_Effect", &frame->transform(), {600.0f, 280.0f}, {0.0f, -30.0f}, 24,
                                    engine::TextAnchor::UpperLeft);
    // The name and effect texts are children of this frame, so they appear and vanish with it. It
    // starts hidden because no trait has been picked yet.
    frame->SetActive(false);
    V_Ability_Manager* manager = &m;
    engine::Button* decision = engine::CreateButton("Obj_ButtonAbilityCh_Decision", p, {360.0f, 100.0f}, {0.0f, -420.0f},
                                                    nullptr, [manager] { manager->Button_AbilityCh_Decision(); },
                                                    menu_ui::LabelCellOr(17, "전투 인터페이스", "OK"), 40);
    decision->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
    // Confirming starts disabled for the same reason: with no trait picked there is nothing to
    // decide. Nothing in this builder enables it again.
    decision->setInteractable(false);
    m.Obj_ButtonAbilityCh_Decision = decision->gameObject();
    panel->SetActive(false);
}

}  // namespace

// The manager and the battle parts must be filled in beforehand, since their pointers are copied
// into components and closures here. Missing battle parts are tolerated: without a player there is
// no detail panel, and without the learned-ability field or the camera there is no learned list
// and no button that opens it.
void BuildProgressionPanels(V_Ability_Manager& m, const ProgressionBattleParts& battle, Transform* canvas) {
    GameObject* panel = Cover("Obj_CanvasAbility", canvas, kVeil)->gameObject();
    m.Obj_CanvasAbility = panel;
    // The offer's rows are placed in the units of this frame. At full size a four-card offer
    // reaches from y 580 (the title) to -687 (the skip button), past the canvas's 640; the frame
    // shrinks every layout so that it fits with a margin.
    GameObject* offer = engine::CreateUiObject("Obj_AbilityFrame", &panel->transform(), {720.0f, 1280.0f});
    offer->transform().setLocalScale({kOfferScale, kOfferScale, 1.0f});
    Transform* p = &offer->transform();
    // Title and level each get an empty parent with the text as its child, so the manager holds
    // both the movable object and the text. The child sits at the parent's origin and follows when
    // the parent is moved.
    m.Obj_AbilityTitle = engine::CreateUiObject("Obj_AbilityTitle", p, {640.0f, 80.0f}, {0.0f, 540.0f});
    m.Text_AbilityTitle = Label("Text_AbilityTitle", &m.Obj_AbilityTitle->transform(), {640.0f, 80.0f}, {}, 48);
    m.Obj_AbilityCharacterLevel = engine::CreateUiObject("Obj_AbilityCharacterLevel", p, {640.0f, 60.0f}, {0.0f, 470.0f});
    m.Text_CharacterLevel = Label("Text_CharacterLevel", &m.Obj_AbilityCharacterLevel->transform(), {640.0f, 60.0f}, {}, 34);
    m.Obj_FieldAbility = engine::CreateUiObject("Obj_FieldAbility", p, {640.0f, 900.0f});
    V_Ability_Manager* manager = &m;
    engine::Button* exit = engine::CreateButton("Obj_ButtonAbilityExit", p, {560.0f, 90.0f}, {0.0f, -430.0f}, nullptr,
                                                [manager] { manager->Button_AbilityExit(); }, " ", 30);
    m.Obj_ButtonAbilityExit = exit->gameObject();
    m.Img_ButtonAbilityExit = exit->gameObject()->GetComponent<engine::Image>();
    m.Img_ButtonAbilityExit->setColor(kButton);
    // The label is used without a null check on the next statement, so the skip button has to be
    // created with a text child. The argument true lets the search find it even when it is
    // inactive.
    m.Text_AbilityExit = exit->gameObject()->GetComponentInChildren<engine::Text>(true);
    // The offer draws the skip button's image white; its label stays dark to read on it.
    m.Text_AbilityExit->setColor({0.1f, 0.12f, 0.2f, 1.0f});
    // This nearly invisible sheet blocks taps on the offer while it is active. It hangs from the
    // unscaled panel, not from the offer frame, where 0.9 would shrink it to 648 by 1152 and leave
    // the screen edges open. Being created after the frame, it also lies over the cards.
    engine::Image* limit = Cover("Obj_LimitGround", &panel->transform(), {1.0f, 1.0f, 1.0f, 0.05f});
    m.Obj_LimitGround = limit->gameObject();
    m.Img_LimitGround = limit;
    limit->gameObject()->SetActive(false);
    panel->SetActive(false);

    // Comes after the offer so that the trait panel is the later sibling and covers it.
    BuildTraitPanel(m, canvas, battle.Script_SoundManager);

    V_AbilityDetail* detail = nullptr;
    // The detail panel has to exist before the learned list, because the list's card factory
    // captures the object that owns it.
    if (battle.Script_AllyUnit) detail = BuildAbilityDetailPanel(*battle.Script_AllyUnit, canvas, battle.Script_SoundManager);
    if (battle.Obj_FieldAbilityShow && battle.Obj_MainCamera) {
        auto* show = battle.Obj_MainCamera->AddComponent<V_AbilityShow>();
        show->Obj_MainCamera = battle.Obj_MainCamera;
        BuildAbilityShowPanel(*show, battle.Obj_FieldAbilityShow, detail, battle.Script_SoundManager);
        // The detail panel opens from the cards, so it lies over the learned-ability panel.
        if (detail) {
            // The order of these two calls matters: the trait view is moved last, so it ends up
            // over the detail panel it is opened from.
            detail->Script_AllyUnit->Obj_FieldAbilityDetail->transform().SetAsLastSibling();
            detail->Script_AllyUnit->Obj_FieldAbilityChDetail->transform().SetAsLastSibling();
        }
        // The result screen's button already exists, so only its click action is replaced. The
        // pause panel has no such button and gets a new one below.
        if (battle.Obj_ButtonAbilityShow_IN) {
            show->Obj_Button_AbilityShow_IN_Result = battle.Obj_ButtonAbilityShow_IN;
            if (auto* b = battle.Obj_ButtonAbilityShow_IN->GetComponent<engine::Button>())
                b->onClick = [show] { show->Button_AbilityShow_IN_Result(); };
        }
        if (battle.Obj_FieldStop) {
            engine::Button* open = engine::CreateButton("Obj_Button_AbilityShow_IN", &battle.Obj_FieldStop->transform(),
                                                        {120.0f, 120.0f}, {0.0f, 20.0f}, AbilityPortrait(1),
                                                        [show] { show->Button_AbilityShow_IN(); });
            show->Obj_Button_AbilityShow_IN = open->gameObject();
        }
    }
}

// Returns an inactive card whose camera may be null; the sound and mana bar links are then left
// unset. The manager's mana bar fields are copied at this moment, so they have to be filled before
// a card is built.
GameObject* BuildAbilitySheet(Transform* parent, GameObject* mainCamera) {
    engine::Button* b = engine::CreateButton("Obj_AbilitySheet", parent, {660.0f, 200.0f}, {}, nullptr, {});
    GameObject* card = b->gameObject();
    card->GetComponent<engine::Image>()->setColor(kCard);
    auto* x = card->AddComponent<X_Select_Ability>();
    b->onClick = [x] { x->Button_SelectAbility(); };
    Transform* t = &card->transform();
    x->Obj_MainCamera = mainCamera;
    x->Obj_AbilitySheet = card;
    // The columns fit the 660-wide card without touching: the portrait covers x -315 to -165, the
    // name -150 to 170 and the level 175 to 315. The description uses the whole width from -150 to
    // 315.
    x->Img_AbilityPortrait = engine::CreateImage("Img_AbilityPortrait", t, {150.0f, 150.0f}, {-240.0f, 0.0f}, nullptr, kWhite);
    x->Img_AbilityPortrait->setRaycastTarget(false);
    // Right of the portrait: the name and level on one line, the description (up to five lines,
    // the longest rows wrapping once) beneath them.
    x->Text_AbilityName = Label("Text_AbilityName", t, {320.0f, 50.0f}, {10.0f, 65.0f}, 32, engine::TextAnchor::MiddleLeft);
    x->Text_AbilityLevel = Label("Text_AbilityLevel", t, {140.0f, 50.0f}, {245.0f, 65.0f}, 26, engine::TextAnchor::MiddleRight);
    x->Text_AbilityEffect =
        Label("Text_AbilityEffect", t, {465.0f, 134.0f}, {82.5f, -28.0f}, 18, engine::TextAnchor::UpperLeft);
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

// Adds the drawing component to the unit's object and stores the widgets in the unit's own fields,
// where V_AbilityDetail looks them up. A second call for the same unit would add another component
// and redirect those fields to the new widgets.
V_AbilityDetail* BuildAbilityDetailPanel(C_Battle_AllyUnit& u, Transform* canvas, V_SoundManager* sound) {
    V_AbilityDetail* detail = u.gameObject()->AddComponent<V_AbilityDetail>();
    detail->Script_AllyUnit = &u;
    // A sound manager the unit already has is kept. The trait buttons below use the one passed in,
    // while the exit handlers play through the unit's.
    if (!u.Script_SoundManager) u.Script_SoundManager = sound;

    GameObject* panel = Cover("Obj_FieldAbilityDetail", canvas, kDetailCover)->gameObject();
    Transform* p = &panel->transform();
    u.Obj_FieldAbilityDetail = panel;
    // The background is a sibling of the group, not its parent, so that Display_AbilityDetail can
    // resize it without moving the contents. It is created first in order to be drawn beneath
    // them.
    engine::Image* back = engine::CreateImage("Obj_FieldAbilityDetail_BackGroundB", p, {680.0f, 900.0f}, {}, nullptr, kOpaqueFrame);
    u.Obj_FieldAbilityDetail_BackGroundB = back->gameObject();
    u.Rect_FieldAbilityDetail_BackGroundB = back->rectTransform();

    // Everything in the group moves down with it: other kinds than spells get a background 105
    // shorter at each end and the group 105 lower, so the portrait and title stay inside either one.
    GameObject* group = engine::CreateUiObject("Obj_FieldAbilityDetail_P", p, {680.0f, 900.0f});
    u.Obj_FieldAbilityDetail_P = group;
    Transform* g = &group->transform();
    u.Img_AbilityDetailPortrait =
        engine::CreateImage("Img_AbilityDetailPortrait", g, {170.0f, 170.0f}, {-220.0f, 330.0f}, nullptr, kWhite);
    u.Img_AbilityDetailPortrait->setRaycastTarget(false);
    u.Text_AbilityDetailName = Label("Text_AbilityDetailName", g, {420.0f, 60.0f}, {95.0f, 380.0f}, 36, engine::TextAnchor::MiddleLeft);
    u.Text_AbilityDetailLevel = Label("Text_AbilityDetailLevel", g, {420.0f, 44.0f}, {95.0f, 322.0f}, 26, engine::TextAnchor::MiddleLeft);
    GameObject* badge = engine::CreateUiObject("Obj_AbilityDetail_ClassLevel", g, {420.0f, 36.0f}, {95.0f, 275.0f});
    u.Obj_AbilityDetail_ClassLevel = badge;
    u.Text_AbilityDetail_ClassLevel =
        Label("Text_AbilityDetail_ClassLevel", &badge->transform(), {420.0f, 36.0f}, {}, 22, engine::TextAnchor::MiddleLeft);
    badge->SetActive(false);
    u.Text_AbilityDetailExplain =
        Label("Text_AbilityDetailExplain", g, {620.0f, 240.0f}, {0.0f, 110.0f}, 22, engine::TextAnchor::UpperLeft);

    // Stat rows and trait buttons below the description.
    GameObject* labels = engine::CreateUiObject("Obj_FieldAbilityDetail_Status", g, {600.0f, 300.0f});
    GameObject* values = engine::CreateUiObject("Obj_FieldAbilityDetail_Status_Val", g, {600.0f, 300.0f});
    u.Obj_FieldAbilityDetail_Status = labels;
    u.Obj_FieldAbilityDetail_Status_Val = values;
    // Rows count from 1 to match the slot numbers V_AbilityDetail::SetRow uses, leaving slot 0
    // alone. They step down by 38, from y 120 for row 1 to -108 for row 7. Each row has a stat
    // name, a trait name and a value, in that order from left to right.
    for (int k = 1; k <= 7; ++k) {
        const float y = 120.0f - 38.0f * static_cast<float>(k - 1);
        const auto i = static_cast<std::size_t>(k);
        u.Array_TextLanguage_AbilityStatus[i] =
            Label("Text_AbilityStatus", &labels->transform(), {220.0f, 36.0f}, {-180.0f, y}, 17, engine::TextAnchor::MiddleLeft);
        u.Array_TextLanguage_AbilityStatus_P[i] =
            Label("Text_AbilityStatus_P", &labels->transform(), {200.0f, 36.0f}, {20.0f, y}, 17, engine::TextAnchor::MiddleLeft);
        u.Array_AbilityStatus_Value[i] =
            Label("Text_AbilityStatus_Value", &values->transform(), {220.0f, 36.0f}, {180.0f, y}, 17, engine::TextAnchor::MiddleRight);
    }
    GameObject* owner = u.gameObject();
    // Six is the largest number of traits a skill shows. The buttons are stacked at x 0 here, and
    // Display_AbilityDetail spreads out and activates as many as the skill needs.
    for (int b = 0; b < 6; ++b) {
        engine::Button* button = engine::CreateButton("Obj_ButtonAbilityChDetail", g, {60.0f, 60.0f}, {0.0f, -358.0f}, nullptr, {});
        button->transition = engine::Button::Transition::None;
        GameObject* o = button->gameObject();
        // The tag, 0 to 5, is the button's position in the unit's list of shown traits, not a
        // trait id. It has to match the array slot set at the end of this loop.
        o->setTag(std::to_string(b));
        auto* x = o->AddComponent<X_Select_AbilityChDetail>();
        x->Obj_AllyUnit = owner;
        x->Obj_AbilityChDetailSheet = o;
        x->Script_SoundManager = sound;
        x->Img_AbilityChDetail_Portrait = o->GetComponent<engine::Image>();
        button->onClick = [x] { x->Button_Select(); };
        o->SetActive(false);
        u.Array_Button_AbilityChDetail[static_cast<std::size_t>(b)] = o;
    }
    // Parented to the panel instead of the group, so the exit stays at y -520 when the group is
    // moved down for abilities other than spells.
    engine::Button* exit = engine::CreateButton("Obj_ButtonAbilityDetailExit", p, {200.0f, 80.0f}, {0.0f, -520.0f}, nullptr,
                                                [detail] { detail->Button_AbilityDetailExit(); }, menu_ui::LabelCellOr(4, "전투 정보", "X"), 40);
    exit->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
    u.Obj_ButtonAbilityDetailExit = exit->gameObject();

    // The trait view is a sibling of the detail panel and is created after it, so it opens on top
    // and its cover blocks the buttons underneath.
    GameObject* view = Cover("Obj_FieldAbilityChDetail", canvas, kDetailCover)->gameObject();
    Transform* v = &view->transform();
    u.Obj_FieldAbilityChDetail = view;
    // With the backdrop ignoring taps, a tap on it lands on the full-screen cover behind it and
    // still goes no further.
    engine::CreateImage("Img_AbilityChDetailBack", v, {620.0f, 460.0f}, {}, nullptr, kOpaqueFrame)->setRaycastTarget(false);
    u.Text_AbilityChDetailName = Label("Text_AbilityChDetailName", v, {580.0f, 56.0f}, {0.0f, 180.0f}, 34);
    u.Text_AbilityChDetailLevel = Label("Text_AbilityChDetailLevel", v, {580.0f, 44.0f}, {0.0f, 130.0f}, 24);
    u.Text_AbilityChDetailExplain =
        Label("Text_AbilityChDetailExplain", v, {580.0f, 230.0f}, {0.0f, -20.0f}, 22, engine::TextAnchor::UpperLeft);
    engine::Button* close = engine::CreateButton("Obj_ButtonAbilityChDetailExit", v, {160.0f, 70.0f}, {0.0f, -180.0f}, nullptr,
                                                 [detail] { detail->Button_AbilityChDetailExit(); }, menu_ui::LabelCellOr(4, "전투 정보", "X"), 36);
    close->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
    u.Obj_ButtonAbilityChDetailExit = close->gameObject();
    view->SetActive(false);
    panel->SetActive(false);
    return detail;
}

// The detail argument may be null; cards are then built without an owning unit. The field itself
// is supplied by the caller and only gains children here.
void BuildAbilityShowPanel(V_AbilityShow& panel, GameObject* field, V_AbilityDetail* detail, V_SoundManager* sound) {
    panel.Obj_FieldAbilityShow = field;
    panel.Script_SoundManager = sound;
    Transform* f = &field->transform();
    GameObject* viewport = engine::CreateUiObject("Obj_AbilityShowViewport", f, {640.0f, 900.0f}, {0.0f, 40.0f});
    // The mask cuts off whatever lies outside the 640 by 900 window, while the scroll component
    // moves the content object inside it. Things that should scroll therefore belong under the
    // content, and the close button is attached to the field so that it stays put.
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    GameObject* content = engine::CreateUiObject("Obj_FieldAbilityContent", &viewport->transform(), {640.0f, 900.0f});
    scroll->content = content->GetComponent<engine::RectTransform>();
    panel.Obj_FieldAbilityContent = content;
    panel.Obj_FieldAbility = engine::CreateUiObject("Obj_FieldAbility", &content->transform(), {640.0f, 900.0f});
    V_AbilityShow* show = &panel;
    engine::Button* out = engine::CreateButton("Obj_ButtonAbilityShow_OUT", f, {200.0f, 80.0f}, {0.0f, -520.0f}, nullptr,
                                               [show] { show->Button_AbilityShow_OUT(); }, menu_ui::LabelCellOr(4, "전투 정보", "X"), 40);
    out->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
    panel.Obj_ButtonAbilityShow_OUT = out->gameObject();
    GameObject* owner = detail ? detail->gameObject() : nullptr;
    // This is a factory, not a finished object: each call makes a new card under the given parent.
    // The two pointers are captured by value because the builder's locals are gone by then, so the
    // unit and the sound manager must outlive the panel.
    panel.Obj_AbilityShowSheet = [owner, sound](Transform* parent) {
        engine::Button* b = engine::CreateButton("Obj_AbilityShowSheet", parent, {180.0f, 260.0f}, {}, nullptr, {});
        b->transition = engine::Button::Transition::None;
        GameObject* card = b->gameObject();
        card->GetComponent<engine::Image>()->setColor(kCard);
        auto* x = card->AddComponent<X_Select_AbilityShow>();
        b->onClick = [x] { x->Button_Select(); };
        x->Obj_AbilityShowSheet = card;
        x->Obj_AllyUnit = owner;
        x->Script_SoundManager = sound;
        // Read when a card is made, not when the panel is built, so a sprite loaded in between is
        // still picked up.
        x->Sprite_Trans = Z_Database::Sprite_Trans;
        x->Img_AbilityPortrait =
            engine::CreateImage("Img_AbilityPortrait", &card->transform(), {150.0f, 150.0f}, {0.0f, 40.0f}, nullptr, kWhite);
        x->Img_AbilityPortrait->setRaycastTarget(false);
        x->Text_AbilityLevel = Label("Text_AbilityLevel", &card->transform(), {170.0f, 50.0f}, {0.0f, -80.0f}, 24);
        // A thin green bar under the level text. It starts hidden, and the card's component gets a
        // pointer to it so that it can be switched on.
        GameObject* mark = engine::CreateImage("Obj_AbilityShowSheet_TextLevelMax", &card->transform(), {170.0f, 8.0f},
                                               {0.0f, -115.0f}, nullptr, {0.0f, 1.0f, 0.0f, 1.0f})
                               ->gameObject();
        mark->GetComponent<engine::Image>()->setRaycastTarget(false);
        mark->SetActive(false);
        x->Obj_AbilityShowSheet_TextLevelMax = mark;
        // Cards come out inactive, so whoever calls the factory has to activate them after setting
        // them up.
        card->SetActive(false);
        return card;
    };
    field->SetActive(false);
}
