#include "engine/runtime/Engine.h"

#include "engine/core/Backend.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/SceneManager.h"
#include "engine/services/GameServices.h"

namespace engine {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
// Game time owed to physics is compared with this slack so 0.02 s steps do not slip a frame
// through summed rounding.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void Engine::RunFrame() {
    std::vector<InputEvent> events;
    double dt = backend_ ? backend_->BeginFrame(events) : kHeadlessFrame;
    Time::BeginFrame(dt);
    Input::BeginFrame(std::move(events));

    Scene& scene = SceneManager::Active();
    // A new scene starts its physics clock afresh, however it was loaded, so a seeded run steps
    // its physics on the same frames whatever the scenes before it left owing.
    if (SceneManager::LoadCount() != loadsSeen_) {
        loadsSeen_ = SceneManager::LoadCount();
        physicsDebt_ = 0.0;
    }
    for (const InputEvent& e : Input::events()) {
        if (e.kind == InputKind::FocusLost) scene.BroadcastApplicationPause(true);
        if (e.kind == InputKind::FocusGained) scene.BroadcastApplicationPause(false);
        if (e.kind == InputKind::Quit) quit_ = true;
    }
    Input::Route();

    scene.RunStarts();

    // Physics runs on game time: no step while the time scale is 0.
    physicsDebt_ += Time::DeltaExact();
    int steps = 0;
    const double step = Time::kFixedDeltaTime;
    while (physicsDebt_ + kStepTolerance >= step && steps < Time::kMaxPhysicsStepsPerFrame) {
        physicsDebt_ -= step;
        scene.RunFixedUpdates();
        scene.physics().Step(Time::kFixedDeltaTime);
        ++steps;
    }
    if (steps == Time::kMaxPhysicsStepsPerFrame && physicsDebt_ >= step) physicsDebt_ = 0.0;
    stepsLastFrame_ = steps;

    scene.RunUpdates();
    // Game-services answers arrive here, once a frame, on the main thread.
    if (GameServicesClient* services = GameServices::Active()) services->Pump();
    RoutineScheduler::ResumeReady();
    if (backend_) backend_->EndFrame(scene);
    SceneManager::Flush();
    if (backend_) backend_->Pace();
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    std::int64_t n = 0;
    // The game quits through the device service (the exit dialog), the window through Quit.
    while (!quit_ && !Device::IsQuitRequested() && (maxFrames < 0 || n < maxFrames)) {
        RunFrame();
        ++n;
    }
    return n;
}

void Engine::Reset() {
    SceneManager::Shutdown();
    Time::Reset();
    Input::Reset();
    quit_ = false;
    Device::ClearQuitRequest();
    physicsDebt_ = 0.0;
    stepsLastFrame_ = 0;
}

}  // namespace engine
