/*
 * Maps a pointer position to a stick deflection and moves the knob to match; press and drag share
 * one path, and release zeroes both.
 */
#include "game/unit/V_JoyStickBackGround.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/Z_Database.h"
#include "game/unit/V_JoyStickController.h"

void V_JoyStickBackGround::OnPointerDown(engine::PointerEventData& e) {
    engine::RectTransform* bg = bgImg ? bgImg->rectTransform() : nullptr;
    if (!bg) return;
    engine::Vec2 p;
    if (!bg->ScreenPointToLocalPoint(e.position, p)) return;
    const engine::Vec2 size = bg->size();
    if (size.x == 0.0f || size.y == 0.0f) return;
    p.x /= size.x;
    p.y /= size.y;
    const engine::Vec2 pivot = bg->pivot();
    // Rescales each axis to -1..1 around the centre: with pivot 0 and width 300, a local x of 225
    // becomes 0.75, then 0.5. With pivot 1 the scaled values run from -1 to 0, hence the +1.
    inputVector = {pivot.x == 1.0f ? 2.0f * p.x + 1.0f : 2.0f * p.x - 1.0f,
                   pivot.y == 1.0f ? 2.0f * p.y + 1.0f : 2.0f * p.y - 1.0f, 0.0f};
    // Only vectors longer than 1 are shortened, so a partial deflection keeps its length.
    if (inputVector.Magnitude() > 1.0f) inputVector = inputVector.Normalized();
    if (joystickImg)
        if (engine::RectTransform* knob = joystickImg->rectTransform())
            knob->setAnchoredPosition({inputVector.x * size.x / 3.0f, inputVector.y * size.y / 3.0f});
}

void V_JoyStickBackGround::OnDrag(engine::PointerEventData& e) { OnPointerDown(e); }

void V_JoyStickBackGround::OnPointerUp(engine::PointerEventData& /*e*/) {
    if (Z_Database::Game_JoyStickFix == 1) V_JoyStickController::_moveVectorLast = V_JoyStickController::_moveVector;
    inputVector = {};
    if (joystickImg)
        if (engine::RectTransform* knob = joystickImg->rectTransform()) knob->setAnchoredPosition({0.0f, 0.0f});
}
