/*
 * Keeps a graphic's tint in step with the button's state: pointer events and setters change the
 * flags, then ApplyTint picks the colour.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The lookup runs once and even a null result is remembered; without a game object it is not
// marked done, so a later call tries again.
Graphic* Button::targetGraphic() const {
    if (!target_ && !targetLooked_ && gameObject()) {
        target_ = gameObject()->GetComponent<Graphic>();
        targetLooked_ = true;
    }
    return target_;
}

void Button::setTargetGraphic(Graphic* g) {
    target_ = g;
    targetLooked_ = true;
    ApplyTint();
}

void Button::setInteractable(bool i) {
    interactable_ = i;
    if (!i) pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = normalColor;
    // Order matters: a non-interactable button shows its disabled colour even if pressed.
    if (transition == Transition::None || !isActiveAndEnabled()) c = Color{};
    else if (!interactable_) c = disabledColor;
    else if (pressed_) c = pressedColor;
    g->setTint(c);
}

// Clearing the press here keeps a re-enabled button from coming back pressed.
void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->setTint(Color{});
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    if (onClick) onClick();
}

}  // namespace engine
