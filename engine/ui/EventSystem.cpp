/*
 * Turns the frame's input events into calls on UI handlers, through static state that holds one
 * pointer. Route sends each event to Down, Move or Up; Down raycasts once and remembers the
 * objects that own the press and the drag, and the later steps work from that memory rather than
 * from what lies under the pointer. Beside each remembered object stands a token of one of its
 * handlers, and the pair must be set and cleared together, because the token is tested before the
 * object pointer is used.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {

namespace {

// The first handler of type H on the object whose component is live, or null.
template <typename H>
H* FirstHandler(const GameObject* obj) {
    for (const auto& c : obj->components()) {
        if (!c->isActiveAndEnabled()) continue;
        // The handler interfaces do not derive from Component, so only a dynamic_cast can get from
        // one to the other.
        if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
}

template <typename H, typename Fn>
void EachHandler(GameObject* obj, Fn fn) {
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

// Climbs from the given object to the first one with an enabled H, so a disabled handler lets the
// search pass on to the parent. The token is written only on success; callers clear it themselves
// when this returns null.
template <typename H>
GameObject* FindUp(GameObject* from, HandlerToken* token) {
    for (GameObject* o = from; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        if (H* h = FirstHandler<H>(o)) {
            if (token) *token = HandlerToken::Of(h);
            return o;
        }
    }
    return nullptr;
}

bool Alive(GameObject* obj, const HandlerToken& token) {
    // The token first: only a live handler vouches that its object still exists.
    return obj && token.live() && obj->activeInHierarchy();
}

}  // namespace

void EventSystem::Install() {
    Input::SetRouter(&EventSystem::Route);
}

// Drops the press without calling OnPointerUp. The record is assigned in place, so references to
// it stay valid.
void EventSystem::Reset() {
    pointer_ = PointerEventData{};
    press_ = drag_ = nullptr;
    pressToken_ = dragToken_ = {};
}

GameObject* EventSystem::Raycast(Vec2 ui) {
    static std::vector<UiItem> items;
    CollectUi(nullptr, items);
    // Clip rectangles are compared with y down, while ContainsScreenPoint takes the UI position
    // with y up, so both forms are needed.
    Vec2 canvas{ui.x, kCanvasHeight - ui.y};
    // Walks the list backwards because later items draw over earlier ones; the first match is the
    // topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->overlay || !it->graphic->raycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(canvas)) continue;
        const RectTransform* rt = it->graphic->rectTransform();
        if (rt && rt->ContainsScreenPoint(ui)) return it->graphic->gameObject();
    }
    return nullptr;
}

void EventSystem::Route(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputKind::PointerDown:
                Down(ToUi(e.x, e.y));
                break;
            case InputKind::PointerMove:
                Move(ToUi(e.x, e.y));
                break;
            case InputKind::PointerUp:
                Up(ToUi(e.x, e.y));
                break;
            default:
                break;
        }
    }
}

void EventSystem::Down(Vec2 p) {
    // A second press without a release first ends the old one at its last position, so its
    // handlers still hear of the release.
    if (pointer_.pressed) Up(pointer_.position);
    pointer_.position = p;
    pointer_.pressPosition = p;
    pointer_.delta = {};
    pointer_.pressed = true;
    pointer_.dragging = false;

    GameObject* hit = Raycast(p);
    press_ = FindUp<IPointerDownHandler>(hit, &pressToken_);
    if (press_) {
        EachHandler<IPointerDownHandler>(press_, [](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    } else {
        // With no down handler up the chain, an object with only a click handler takes the press.
        press_ = FindUp<IPointerClickHandler>(hit, &pressToken_);
    }
    if (!press_) pressToken_ = {};
    pointer_.pointerPress = press_;
    drag_ = FindUp<IDragHandler>(hit, &dragToken_);
    if (!drag_) dragToken_ = {};
}

void EventSystem::Move(Vec2 p) {
    if (!pointer_.pressed) {
        pointer_.position = p;
        return;
    }
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    if (!Alive(drag_, dragToken_)) return;
    if (!pointer_.dragging) {
        Vec2 d = p - pointer_.pressPosition;
        // Measured from the press position, not the last move: an offset of (6, 8) has length 10
        // and starts the drag. The first OnDrag still gets only the latest delta.
        if (std::sqrt(d.x * d.x + d.y * d.y) < kDragThreshold) return;
        pointer_.dragging = true;
        // A drag taken by another object (a scroll view under a button) ends the button's press.
        if (drag_ != press_ && Alive(press_, pressToken_)) {
            EachHandler<IPointerUpHandler>(press_, [](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            press_ = nullptr;
            pressToken_ = {};
            pointer_.pointerPress = nullptr;
        }
    }
    EachHandler<IDragHandler>(drag_, [](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Up(Vec2 p) {
    if (!pointer_.pressed) return;
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    GameObject* press = press_;
    bool pressAlive = Alive(press_, pressToken_);
    if (pressAlive) EachHandler<IPointerUpHandler>(press, [](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // OnPointerUp may destroy or deactivate the object, or reset the event system, so the press is
    // checked again before the click.
    if (pressAlive && Alive(press_, pressToken_)) {
        // Searching up from the release point lets a click count when the pointer ends on another
        // child of the same button.
        GameObject* clickAt = FindUp<IPointerClickHandler>(Raycast(p), nullptr);
        if (clickAt == press) EachHandler<IPointerClickHandler>(press, [](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // Cleared after the callbacks, so handlers still see the press and whether it was dragging.
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.pointerPress = nullptr;
    press_ = drag_ = nullptr;
    pressToken_ = dragToken_ = {};
}

}  // namespace engine
