#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Null-safe setters for the menu's scene references: a reference the scene leaves empty is
// skipped, never a crash.
namespace menu_ui {

void SetText(engine::Text* text, std::string value);
void SetColor(engine::Text* text, engine::Color color);
void SetColor(engine::Image* image, engine::Color color);
void SetActive(engine::GameObject* object, bool active);
bool IsShown(const engine::GameObject* object);
void SetInteractable(engine::GameObject* button, bool interactable);
void SetButtonEnabled(engine::GameObject* button, bool enabled);

// A list button's id, carried in its tag; 0 when the tag is not a whole number.
int TagInt(const engine::GameObject* object);

// A label cell of Dictionary_Name, with every " @ " turned into a line break.
std::string LabelCell(int row, std::string_view column);
std::string ReplaceLineBreaks(std::string text);
// The same cell, or `fallback` when the table has no text there (a missing row, an empty or "-"
// cell), so a damaged table still leaves a button its sign.
std::string LabelCellOr(int row, std::string_view column, std::string_view fallback);

// Colours written as whole numbers out of 255.
constexpr engine::Color Rgb255(float r, float g, float b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

}  // namespace menu_ui
