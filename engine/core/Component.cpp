/*
 * Keeps a component's lifecycle hooks in step with its object's activation and its own enabled
 * flag, and starts and stops the routines and timers that belong to it. Activation changes,
 * setEnabled and attaching all funnel into RefreshLive, which compares the wanted state with live_
 * and runs hooks only for a change. Routines and timers are found by interned name ids and handed
 * to RoutineScheduler to start and stop.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() { StopAllRoutines(); }

Transform* Component::transform() const { return &owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

// Awake needs only an active object, so a disabled component still gets it; Start is queued once,
// when the component first goes live. Each flag is set before its hook runs, so a hook that leads
// back here does not fire the same hook again.
void Component::RefreshLive() {
    if (buildPending_ || !owner_) return;
    bool objectActive = owner_->activeInHierarchy() && !owner_->destroyed();
    if (objectActive && !awoken_) {
        awoken_ = true;
        Awake();
    }
    bool shouldBeLive = objectActive && enabled_;
    if (shouldBeLive && !live_) {
        live_ = true;
        owner_->scene()->RunnableChanged(this);
        OnEnable();
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            owner_->scene()->QueueStart(this);
        }
    } else if (!shouldBeLive && live_) {
        live_ = false;
        owner_->scene()->RunnableChanged(this);
        OnDisable();
    }
    // Deactivating the object (not merely disabling the component) ends its routines.
    if (!objectActive) StopAllRoutines();
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyed()) return;
    RoutineScheduler::Start(this, RoutineScheduler::InternName(name), std::move(routine));
}

bool Component::StartTimer(int nameId, float seconds, Routine::TimerAction action) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyed()) return false;
    RoutineScheduler::StartTimer(this, nameId, seconds, action);
    return true;
}

void Component::DefineRoutine(std::string_view name, std::function<Routine()> factory) {
    int id = RoutineScheduler::InternName(name);
    // One entry per name: defining it again replaces the factory, and instances already running
    // are not stopped.
    for (auto& d : definitions_) {
        if (d.first == id) {
            d.second = std::move(factory);
            return;
        }
    }
    definitions_.emplace_back(id, std::move(factory));
}

bool Component::HasRoutineDefinition(std::string_view name) const {
    int id = RoutineScheduler::InternName(name);
    for (const auto& d : definitions_)
        if (d.first == id) return true;
    return false;
}

void Component::StartRoutine(std::string_view name) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyed()) return;
    int id = RoutineScheduler::InternName(name);
    // An undefined name starts nothing and reports nothing.
    for (auto& d : definitions_) {
        if (d.first == id) {
            RoutineScheduler::Start(this, id, d.second());
            return;
        }
    }
}

void Component::StopRoutine(std::string_view name) {
    int id = RoutineScheduler::InternName(name);
    // Backwards: stopping takes the entry out (the last one moves into its place), except for a
    // routine that is on the stack.
    for (int i = static_cast<int>(routines_.size()) - 1; i >= 0; --i) {
        if (i < static_cast<int>(routines_.size()) && routines_[static_cast<std::size_t>(i)]->nameId == id)
            RoutineScheduler::Stop(routines_[static_cast<std::size_t>(i)]);
    }
    // Timers share the name ids with routines but sit in their own linked list.
    StopTimers(id);
}

void Component::StopAllRoutines() {
    for (int i = static_cast<int>(routines_.size()) - 1; i >= 0; --i) {
        if (i < static_cast<int>(routines_.size())) RoutineScheduler::Stop(routines_[static_cast<std::size_t>(i)]);
    }
    StopTimers(-1);
}

void Component::StopTimers(int nameId) {
    // Stopping takes only that timer out of the list.
    for (RoutineTimer* t = timers_; t;) {
        // Read before Stop, which takes t out of the list.
        RoutineTimer* next = t->next;
        if (nameId < 0 || t->nameId == nameId) RoutineScheduler::Stop(t);
        t = next;
    }
}

bool Component::IsRoutineRunning(std::string_view name) const {
    int id = RoutineScheduler::InternName(name);
    // A stopped routine can still be listed while it is on the stack, so the flag is checked too.
    for (const auto* p : routines_)
        if (p->nameId == id && !p->stopped) return true;
    for (const RoutineTimer* t = timers_; t; t = t->next)
        if (t->nameId == id && !t->stopped) return true;
    return false;
}

}  // namespace engine
