#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace engine {

class Graphic;

// A tappable button. A tap calls onClick when the button is interactable and its component
// enabled; a button that is not interactable still takes the tap (nothing beneath it gets it)
// and shows its disabled colour. A disabled component ignores taps and keeps its normal look.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };

    Button() = default;
    explicit Button(std::function<void()> click) : onClick(std::move(click)) {}

    std::function<void()> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool i);

    // The graphic that shows the state colours; the image on the button's own object by default.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);

    Transition transition = Transition::ColorTint;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};

    bool pressed() const { return pressed_; }

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    mutable Graphic* target_ = nullptr;
    mutable bool targetLooked_ = false;
};

}  // namespace engine
