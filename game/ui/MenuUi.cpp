/*
 * Lets menu code write to scene objects without testing each pointer first, and fetches label text
 * ready for display. The setters drop a call on a null pointer, and the two button functions also
 * drop it when the object has no Button component. Label text runs from the table row through
 * ReplaceLineBreaks in LabelCell, and LabelCellOr puts a fallback on top.
 */
#include "game/ui/MenuUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/io/InvariantNumber.h"
#include "game/state/Z_Database.h"

namespace menu_ui {

void SetText(engine::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void SetColor(engine::Text* text, engine::Color color) {
    if (text) text->setColor(color);
}

void SetColor(engine::Image* image, engine::Color color) {
    if (image) image->setColor(color);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool IsShown(const engine::GameObject* object) { return object && object->activeSelf(); }

void SetInteractable(engine::GameObject* button, bool interactable) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->setInteractable(interactable);
}

void SetButtonEnabled(engine::GameObject* button, bool enabled) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->setEnabled(enabled);
}

// A null object also gives 0, so callers cannot tell it from a tag that really reads 0.
int TagInt(const engine::GameObject* object) {
    if (!object) return 0;
    return engine::ParseInt(object->tag()).value_or(0);
}

std::string ReplaceLineBreaks(std::string text) {
    static constexpr std::string_view kMark = " @ ";
    // The search resumes just past the inserted break: "a @ b" matches at 1, shrinks to three
    // characters, and the next search starts at 2, on the b.
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + 1)) {
        text.replace(at, kMark.size(), "\n");
    }
    return text;
}

std::string LabelCell(int row, std::string_view column) {
    return ReplaceLineBreaks(TableRowAt(Z_Database::Dictionary_Name, row).Text(column));
}

std::string LabelCellOr(int row, std::string_view column, std::string_view fallback) {
    std::string text = LabelCell(row, column);
    if (text.empty() || text == "-") return std::string(fallback);
    return text;
}

}  // namespace menu_ui
