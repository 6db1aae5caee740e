/*
 * Builds the menu's update notice and the black fade cover as children of one canvas, and stores
 * pointers to the parts in the manager, which later fills and shows them. The function only
 * creates and wires: texts start empty, apart from the button's label, and both roots end up
 * inactive.
 */
#include "game/scenes/UpdateNoticePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <string>

namespace {

constexpr engine::Color kPanelColor{0.08f, 0.09f, 0.13f, 0.96f};
constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kButtonColor{0.25f, 0.32f, 0.45f, 1.0f};

engine::Text* NoticeText(engine::Transform* panel, const char* name, float y, float height, int fontSize) {
    engine::Text* text = engine::CreateText(name, panel, {600.0f, height}, {0.0f, y}, "", fontSize, kTextColor);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace

void BuildUpdateNoticePanel(Z_GPGSManager& manager, engine::Transform* canvas) {
    engine::Image* panelImage =
        engine::CreateImage("Obj_FieldUpdateNotice", canvas, {720.0f, 1280.0f}, {}, nullptr, kPanelColor);
    engine::GameObject* panel = panelImage->gameObject();
    engine::Transform* p = &panel->transform();

    // Looked up only when not already set, so an existing link is kept.
    if (!manager.Script_SoundManager) manager.Script_SoundManager = manager.gameObject()->GetComponent<V_SoundManager>();
    manager.Obj_FieldUpdateNotice = panel;
    manager.Text_UpdateNoticeName = NoticeText(p, "Text_UpdateNoticeName", 420.0f, 80.0f, 44);
    manager.Text_UpdateNoticeExplain01 = NoticeText(p, "Text_UpdateNoticeExplain01", 340.0f, 50.0f, 30);
    manager.Text_UpdateNoticeExplain02 = NoticeText(p, "Text_UpdateNoticeExplain02", 160.0f, 260.0f, 22);
    manager.Text_UpdateNoticeExplain03 = NoticeText(p, "Text_UpdateNoticeExplain03", -80.0f, 160.0f, 22);
    manager.Text_UpdateNoticeExplain04 = NoticeText(p, "Text_UpdateNoticeExplain04", -200.0f, 50.0f, 28);

    // The label until a notice opens: the name table's confirm text; a short table still gets a
    // label object for the notice to write into.
    std::string label = TableRowAt(Z_Database::Dictionary_Name, 8).Text("자동 저장");
    if (label.empty()) label = "OK";
    Z_GPGSManager* target = &manager;
    // The click handler keeps a plain pointer to the manager, so the manager must outlive this
    // button.
    engine::Button* ok = engine::CreateButton(
        "Obj_ButtonUpdateNoticeOK", p, {260.0f, 90.0f}, {0.0f, -400.0f}, nullptr,
        [target] { target->Button_UpdateNoticeOK(); }, label, 32);
    manager.Obj_ButtonUpdateNoticeOK = ok->gameObject();
    // The button is created without a sprite, so its image gets a flat colour to stand out from
    // the panel.
    if (auto* image = ok->gameObject()->GetComponent<engine::Image>()) image->setColor(kButtonColor);
    // Finds the label that CreateButton made, so that a notice can replace its wording.
    manager.Text_UpdateNoticeOK = ok->gameObject()->GetComponentInChildren<engine::Text>(true);
    panel->SetActive(false);

    // Created after the panel, so as a later sibling it covers the notice when both are on.
    engine::Image* fade = engine::CreateImage("Obj_FadeA", canvas, {720.0f, 1280.0f}, {}, nullptr, {0.0f, 0.0f, 0.0f, 1.0f});
    manager.Obj_FadeA = fade->gameObject();
    manager.Img_FadeA = fade;
    fade->gameObject()->SetActive(false);
}
