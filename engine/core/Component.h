#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// The contact hooks a component handles, declared by the component (see contactEvents()).
enum class ContactEvents : std::uint8_t { None = 0, Enter = 1, Stay = 2, EnterAndStay = 3 };

// Base of every behaviour. The hooks follow the lifecycle the game was written for: Awake when
// the object is first active, OnEnable/OnDisable as the component goes live or not, Start once
// before its first frame, Update every frame, FixedUpdate every physics step.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark themselves empty when first called, so the frame loop stops calling
    // the thousands of pooled objects that have no per-frame work.
    virtual void Update() { noUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnContactEnter(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    // Which of the two contact hooks above this component overrides. Colliders on a named layer
    // queue and deliver only the events some component beside them declares; colliders on the
    // default layer call every component, as before layers. Constant over the component's life.
    virtual ContactEvents contactEvents() const { return ContactEvents::None; }
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs the routine's first step inside this call. Ignored when the object is inactive.
    void StartRoutine(std::string_view name, Routine routine);
    // Starts a timer (RoutineScheduler::StartTimer) under an interned name; false, and nothing
    // started, when the object is inactive.
    bool StartTimer(int nameId, float seconds, Routine::TimerAction action);
    // Starts a routine defined with DefineRoutine under that name.
    void StartRoutine(std::string_view name);
    void DefineRoutine(std::string_view name, std::function<Routine()> factory);
    bool HasRoutineDefinition(std::string_view name) const;
    // Ends every running instance of that name on this component.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    // Room for this many routines at once, so a busy object's list does not grow mid-frame.
    void ReserveRoutines(int n) { routines_.reserve(static_cast<std::size_t>(n)); }
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()) + timerCount_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    // Brings the hooks in line with the object's activation and the enabled flag.
    void RefreshLive();
    // Stops this component's timers of that name, or all of them for a negative id.
    void StopTimers(int nameId);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool buildPending_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    int sceneIndex_ = -1;
    std::vector<Routine::promise_type*> routines_;
    RoutineTimer* timers_ = nullptr;
    int timerCount_ = 0;
    std::vector<std::pair<int, std::function<Routine()>>> definitions_;
};

}  // namespace engine
