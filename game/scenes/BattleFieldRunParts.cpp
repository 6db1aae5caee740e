#include "game/scenes/BattleFieldRunParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MadeSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/battle/C_Battle_WeatherObj.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cstdint>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// One world unit of plain white, for the overlays that the game tints.
const engine::Sprite* WhiteUnit() {
    static engine::MadeSprite s([] {
        // At the default 100 pixels a unit.
        constexpr int n = 100;
        std::vector<std::uint8_t> px(n * n * 4, 255);
        return engine::SpriteCache::Add("BattleField/White", n, n, std::move(px));
    });
    return s.get();
}

engine::SpriteRenderer* WorldSprite(const char* name, Transform* parent, Vec3 at, Vec3 scale, int order, bool on) {
    GameObject* o = engine::CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->setSortingOrder(order);
    o->SetActive(on);
    return r;
}

engine::Image* Cover(const char* name, Transform* parent, Color c, bool on) {
    engine::Image* img = engine::CreateImage(name, parent, {720.0f, 1280.0f}, {}, nullptr, c);
    img->gameObject()->SetActive(on);
    return img;
}

engine::Text* Words(const char* name, Transform* parent, Vec2 size, Vec2 at, int fontSize) {
    engine::Text* t = engine::CreateText(name, parent, size, at, "", fontSize, {1.0f, 1.0f, 1.0f, 1.0f});
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

void BuildBattleRunParts(C_Battle_Manager* bm, GameObject* cameraObject, Transform* field, Transform* ui) {
    Transform* view = &cameraObject->transform();
    // The tint over the whole view, nearer than every field object; clear until a tint step.
    engine::SpriteRenderer* tint = WorldSprite("Obj_Weather", view, {0.0f, 0.0f, 0.5f}, {12.0f, 20.0f, 1.0f}, 50, true);
    tint->setSprite(WhiteUnit());
    tint->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    bm->SpriteRenderer_Weather = tint;
    bm->Obj_WeatherObj = [](Transform* parent) {
        GameObject* drop = engine::CreateObject("Obj_WeatherObj", parent);
        auto* r = drop->AddComponent<engine::SpriteRenderer>();
        r->setSortingOrder(40);
        auto* w = drop->AddComponent<C_Battle_WeatherObj>();
        w->Obj_WeatherObj = drop;
        w->Transform_ObjWeatherObj = &drop->transform();
        w->SpriteRenderer_WeatherObj = r;
        drop->SetActive(false);
        return drop;
    };

    // The field wipe: the glow over the view, the strike and the scorch on the field, the flash
    // over the interface.
    engine::SpriteRenderer* glow = WorldSprite("Obj_ArmageddonGround_Back", view, {0.0f, 0.0f, 2.0f}, {12.0f, 20.0f, 1.0f}, 45, false);
    glow->setSprite(WhiteUnit());
    bm->Obj_ArmageddonGround_Back = glow->gameObject();
    bm->SpriteRenderer_ArmageddonGround_Back = glow;
    engine::SpriteRenderer* strike = WorldSprite("Obj_Armageddon", field, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 46, false);
    bm->Obj_Armageddon = strike->gameObject();
    bm->SpriteRenderer_Armageddon = strike;
    engine::SpriteRenderer* scorch = WorldSprite("Obj_ArmageddonLand", field, {0.0f, 0.0f, 51.0f}, {1.0f, 1.0f, 1.0f}, -4, false);
    bm->Obj_ArmageddonLand = scorch->gameObject();
    bm->SpriteRenderer_ArmageddonLand = scorch;
    engine::Image* flash = Cover("Obj_ArmageddonGround_Front", ui, {1.0f, 1.0f, 1.0f, 0.0f}, false);
    flash->setRaycastTarget(false);
    bm->Obj_ArmageddonGround_Front = flash->gameObject();
    bm->Img_ArmageddonGround_Front = flash;
    if (C_Battle_AllyUnit* unit = bm->Script_AllyUnit) {
        bm->Obj_CooltimeBar_Armageddon = unit->Obj_CooltimeBar_Armageddon;
        if (GameObject* bar = unit->Obj_CooltimeBar_Armageddon) {
            bm->Img_CooltimeBarB_Armageddon = bar->GetComponent<engine::Image>();
            if (bar->transform().childCount() > 0)
                bm->Img_CooltimeBarF_Armageddon = bar->transform().GetChild(0)->gameObject()->GetComponent<engine::Image>();
        }
    }

    // The journal pop-up: a backdrop, the panel (itself the button), and a black cover in front.
    bm->Obj_FadeJournal_Back = Cover("Obj_FadeJournal_Back", ui, {0.0f, 0.0f, 0.0f, 0.8f}, false)->gameObject();
    engine::Button* panel = engine::CreateButton("Obj_FieldJournal", ui, {660.0f, 1060.0f}, {}, nullptr,
                                                 [bm] { bm->Button_JournalExit(); }, "", 30);
    panel->setInteractable(false);
    if (auto* img = panel->gameObject()->GetComponent<engine::Image>()) img->setColor({0.12f, 0.1f, 0.08f, 0.97f});
    GameObject* journal = panel->gameObject();
    Transform* jt = &journal->transform();
    bm->Obj_FieldJournal = journal;
    bm->Text_JournalName = Words("Text_JournalName", jt, {620.0f, 80.0f}, {0.0f, 460.0f}, 44);
    bm->Img_JournalPortrait = engine::CreateImage("Img_JournalPortrait", jt, {220.0f, 220.0f}, {0.0f, 300.0f}, nullptr);
    GameObject* block = engine::CreateUiObject("Obj_JournalExplain", jt, {620.0f, 440.0f});
    block->transform().setLocalPosition({0.0f, -290.0f, 0.0f});
    bm->Obj_JournalExplain = block;
    bm->Text_JournalExplain = Words("Text_JournalExplain", &block->transform(), {620.0f, 440.0f}, {0.0f, 150.0f}, 26);
    // Thirteen lines, most of them empty: set from the top, the story starts below the portrait
    // instead of being centred up onto it.
    bm->Text_JournalExplain->setAlignment(engine::TextAnchor::UpperCenter);
    bm->Text_JournalEffect = Words("Text_JournalEffect", jt, {620.0f, 100.0f}, {0.0f, -430.0f}, 30);
    journal->SetActive(false);
    engine::Image* journalFront = Cover("Obj_FadeJournal_Front", ui, {0.0f, 0.0f, 0.0f, 0.0f}, false);
    bm->Obj_FadeJournal_Front = journalFront->gameObject();
    bm->Img_FadeJournal_Front = journalFront;

    // The ending: a black backdrop, the white cover over it, the sheet (itself the button) on top.
    // The cover takes no taps, so nothing it lies over can lock the ending.
    bm->Obj_FadeEnding_Back_Black = Cover("Obj_FadeEnding_Back_Black", ui, {0.0f, 0.0f, 0.0f, 1.0f}, false)->gameObject();
    engine::Image* white = Cover("Obj_FadeEnding_Back_White", ui, {1.0f, 1.0f, 1.0f, 0.0f}, false);
    white->setRaycastTarget(false);
    bm->Obj_FadeEnding_Back_White = white->gameObject();
    bm->Img_FadeEnding_Back_White = white;
    engine::Button* sheet =
        engine::CreateButton("Obj_EndingSheet", ui, {720.0f, 1280.0f}, {}, nullptr, [bm] { bm->Button_EndingExit(); }, "", 30);
    sheet->setInteractable(false);
    // No press look and no idle look: a tint would halve the sheet through every fade and darken
    // it under the finger.
    sheet->transition = engine::Button::Transition::None;
    bm->Obj_EndingSheet = sheet->gameObject();
    bm->Img_EndingSheet = sheet->gameObject()->GetComponent<engine::Image>();
    if (bm->Img_EndingSheet) bm->Img_EndingSheet->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    bm->Obj_EndingSheet->SetActive(false);
    // The result screen's portrait, shown after an ending only: the last sheet whole, in the space
    // the empty title and explanation leave above the lines. Beneath every text of the screen.
    if (bm->Obj_FieldResult) {
        engine::Image* portrait = engine::CreateImage("Obj_EndingPortrait", &bm->Obj_FieldResult->transform(), {252.0f, 448.0f},
                                                      {0.0f, 394.0f}, Z_Database::Sprite_EndingD, {1.0f, 1.0f, 1.0f, 0.0f});
        portrait->setRaycastTarget(false);
        portrait->gameObject()->transform().SetAsFirstSibling();
        portrait->gameObject()->SetActive(false);
        bm->Obj_EndingPortrait = portrait->gameObject();
        bm->Img_EndingPortrait = portrait;
    }
}
