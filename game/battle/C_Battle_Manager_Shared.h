/*
 * Small helpers for text formatting and for UI objects that may be missing. The setters do nothing
 * on a null pointer and the queries answer false, so callers need no checks of their own.
 */
#pragma once

// Helpers shared by the battle manager's files; included by them alone.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Z_Database.h"

#include <cstdio>
#include <string>

namespace battle_manager {

// The search resumes just after the inserted newline. Markers that share a space are therefore not
// both replaced: "a @ @ b" becomes "a\n@ b".
inline std::string LineBreaks(std::string s) {
    for (std::size_t at = s.find(" @ "); at != std::string::npos; at = s.find(" @ ", at + 1)) s.replace(at, 3, "\n");
    return s;
}

inline const std::string& NameCell(int row, const char* column) {
    return TableRowAt(Z_Database::Dictionary_Name, row).Text(column);
}

inline std::string Label(int row) { return NameCell(row, "전투 인터페이스"); }

// Two is a minimum width, not a limit: 7 gives "07", 123 gives "123".
inline std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

inline void SetAlpha(engine::Image* img, float r, float g, float b, float a) {
    if (img) img->setColor({r, g, b, a});
}
inline void SetAlpha(engine::Text* t, float r, float g, float b, float a) {
    if (t) t->setColor({r, g, b, a});
}

inline void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

inline bool IsActive(const engine::GameObject* o) { return o && o->activeSelf(); }

// False as well for an object that has no Button component.
inline bool IsInteractable(const engine::GameObject* o) {
    const engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable();
}

inline void SetInteractable(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->GetComponent<engine::Button>()) b->setInteractable(on);
}

// The regular bodies come first in the container, then the special ones: slot = child index.
constexpr int kRegularBodies = 501;
// Special bodies follow the 501 regular ones, so they take slots 501 to 601.
constexpr int kSpecialBodies = 101;
constexpr int kVoidZones = 15;

}  // namespace battle_manager
