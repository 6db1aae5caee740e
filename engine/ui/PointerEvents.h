#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <unordered_set>

namespace engine {

class GameObject;

// The pointer as UI handlers see it. Positions are canvas pixels in the UI's space: origin
// bottom-left, y up (the space UI objects are placed in). The event system keeps one record per
// pointer for the whole run and updates it in place, so a handler may keep a reference to it and
// read where the finger is now.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous event of this pointer
    bool pressed = false;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the press
};

// Base of the handler interfaces: tracks which handlers are alive, so the event system never
// calls one whose component went away between the press and the release. Each handler also gets
// a serial number, because a new handler may take the address of one destroyed earlier.
class PointerHandlerBase {
public:
    PointerHandlerBase() : serial_(++LastSerial()) { Live().insert(this); }
    virtual ~PointerHandlerBase() { Live().erase(this); }
    PointerHandlerBase(const PointerHandlerBase&) = delete;
    PointerHandlerBase& operator=(const PointerHandlerBase&) = delete;
    static bool IsLive(const PointerHandlerBase* h) { return Live().count(h) != 0; }
    std::uint64_t serial() const { return serial_; }

private:
    // Never destroyed: handlers still alive at exit may unregister after static destruction began.
    static std::unordered_set<const PointerHandlerBase*>& Live() {
        static auto* live = new std::unordered_set<const PointerHandlerBase*>;
        return *live;
    }
    static std::uint64_t& LastSerial() {
        static std::uint64_t last = 0;
        return last;
    }
    std::uint64_t serial_;
};

// One particular handler, which may since have gone away.
struct HandlerToken {
    const PointerHandlerBase* handler = nullptr;
    std::uint64_t serial = 0;
    static HandlerToken Of(const PointerHandlerBase* h) { return h ? HandlerToken{h, h->serial()} : HandlerToken{}; }
    bool live() const { return handler && PointerHandlerBase::IsLive(handler) && handler->serial() == serial; }
};

// Implemented by components next to (or above) a raycast target. The press goes to the nearest
// object up from the hit that has a down or click handler; drags to the nearest with a drag
// handler; the release to the handler that took the press, wherever the pointer is then.
class IPointerDownHandler : public PointerHandlerBase {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public PointerHandlerBase {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IDragHandler : public PointerHandlerBase {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
// A click: released over the object that took the press, without a scroll drag in between.
class IPointerClickHandler : public PointerHandlerBase {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

}  // namespace engine
