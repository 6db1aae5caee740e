#pragma once

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

// The real scenes played as a finger and the back key would, for the tests that walk the menus.
class MenuTapFixture : public GameFixture {
protected:
    engine::GameObject* Find(const std::string& name) { return scene().Find(name); }

    // Taps the centre of a shown button that takes taps, as a finger would; false otherwise.
    bool TapObject(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !button->enabled() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();  // canvas pixels, origin bottom-left
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
        Frames(3);
        return true;
    }

    // Waits up to `maxFrames` until the named button can be tapped, then taps it.
    bool TapWhenReady(const std::string& name, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (TapObject(Find(name))) return true;
            Frames(1);
        }
        ADD_FAILURE() << "never ready to tap: " << name;
        return false;
    }

    void BackKey() {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(2);
    }
};
