#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Canvas;
class Image;
class Text;
class Button;
struct Sprite;

// Building blocks for scene builders: what an editor's "create UI object" menu makes.

// A root overlay canvas (720 x 1280, pivot centre, at (360, 640)).
GameObject* CreateCanvas(std::string name, int sortingOrder = 0);

// A UI object with a rect transform, placed by anchored position (relative to the anchor point
// of the parent's rectangle).
GameObject* CreateUiObject(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition = {},
                           Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f});

Image* CreateImage(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition = {}, const Sprite* sprite = nullptr,
                   Color color = {});

Text* CreateText(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, std::string text, int fontSize,
                 Color color = {});

// An image with a button on it and, when `label` is not empty, a centred label text filling it.
Button* CreateButton(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, const Sprite* sprite,
                     std::function<void()> onClick, std::string label = {}, int fontSize = 30);

}  // namespace engine
