/*
 * Builds common UI objects in layers: CreateUiObject() makes an object with its rectangle,
 * CreateImage() and CreateText() add a graphic to one, and CreateButton() combines an image, a
 * Button and an optional label. CreateCanvas() makes an overlay canvas whose transform can serve
 * as their parent.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* obj = CreateObject(std::move(name));
    obj->AddComponent<RectTransform>(Vec2{kCanvasWidth, kCanvasHeight});
    // Overlay world positions are read as canvas pixels, so this is the middle of the canvas.
    obj->transform().setLocalPosition({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f, 0.0f});
    obj->AddComponent<Canvas>(CanvasMode::Overlay, sortingOrder);
    return obj;
}

GameObject* CreateUiObject(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, Vec2 anchor, Vec2 pivot) {
    GameObject* obj = CreateObject(std::move(name), parent);
    // RectTransform takes the pivot before the anchor, the reverse of this function's parameters.
    // Both are Vec2, so a swap would still compile.
    auto* rt = obj->AddComponent<RectTransform>(size, pivot, anchor);
    rt->setAnchoredPosition(anchoredPosition);
    return obj;
}

Image* CreateImage(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, const Sprite* sprite, Color color) {
    GameObject* obj = CreateUiObject(std::move(name), parent, size, anchoredPosition);
    auto* img = obj->AddComponent<Image>(sprite);
    img->setColor(color);
    return img;
}

Text* CreateText(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, std::string text, int fontSize, Color color) {
    GameObject* obj = CreateUiObject(std::move(name), parent, size, anchoredPosition);
    auto* t = obj->AddComponent<Text>(std::move(text), fontSize);
    t->setColor(color);
    return t;
}

Button* CreateButton(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition, const Sprite* sprite,
                     std::function<void()> onClick, std::string label, int fontSize) {
    // `name` is copied, not moved, because the label's name is built from it below: "Play" gives
    // "Play_Text".
    Image* img = CreateImage(name, parent, size, anchoredPosition, sprite);
    auto* b = img->gameObject()->AddComponent<Button>(std::move(onClick));
    b->setTargetGraphic(img);
    if (!label.empty()) {
        // As a child of the image the label is drawn over it, and it shares the image's size so
        // that centring works across the whole button.
        Text* t = CreateText(name + "_Text", &img->gameObject()->transform(), size, {}, std::move(label), fontSize);
        t->setAlignment(TextAnchor::MiddleCenter);
    }
    return b;
}

}  // namespace engine
