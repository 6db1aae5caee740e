#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// A timed routine: a coroutine that does one step, then waits. Created suspended; a component
// starts it by name (Component::StartRoutine), which runs the first step at once.
class Routine {
public:
    enum class Clock : std::uint8_t { Game, Real };

    // What a timer does when its wait is over; a timer is a routine of that one step, with no
    // coroutine frame behind it.
    using TimerAction = void (*)(Component* owner);

    struct promise_type {
        Component* owner = nullptr;
        TimerAction timerAction = nullptr;
        int nameId = -1;
        int schedulerIndex = -1;
        int ownerIndex = -1;  // place in the owner's list of routines
        Clock clock = Clock::Game;
        bool running = false;
        bool stopped = false;
        double waitStart = 0.0;
        double waitSeconds = 0.0;
        std::int64_t waitFrame = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a recycling pool: starting routines allocates nothing in steady state.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// A timer's record: a routine's bookkeeping without a coroutine, linked into its owner's timers
// rather than its list of routines, so a component may hold any number without that list growing.
struct RoutineTimer : Routine::promise_type {
    RoutineTimer* prev = nullptr;
    RoutineTimer* next = nullptr;
};

struct WaitAwaiter {
    double seconds;
    Routine::Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    void Begin(Routine::promise_type& p) const noexcept;
};

// Waits on game time: resumes in the first frame whose game clock has advanced by at least s
// since the wait began; s <= 0 resumes in the next frame.
inline WaitAwaiter Wait(float s) { return {s, Routine::Clock::Game}; }
// Waits on real time, unaffected by the time scale.
inline WaitAwaiter WaitRealtime(float s) { return {s, Routine::Clock::Real}; }
inline WaitAwaiter NextFrame() { return {0.0, Routine::Clock::Game}; }

// Runs the routines of every component, in the order they were started.
class RoutineScheduler {
public:
    static void Start(Component* owner, int nameId, Routine routine);
    // Runs `action` once the game clock has moved on by `seconds`, at the place in the frame's pass
    // a routine started now and waiting that long would take; stopped, listed and counted as one.
    static void StartTimer(Component* owner, int nameId, float seconds, Routine::TimerAction action);
    // Sets aside room for this many timers at once and as many routines in the pass, so the
    // frames of a swelling load do not grow them.
    static void Reserve(int timers, int entries);
    // Sets aside this many bytes for coroutine frames in all: a routine started at a new peak of
    // live routines takes its frame from there instead of the heap.
    static void ReserveFrames(std::size_t bytes);
    static void Stop(Routine::promise_type* p);
    static void ResumeReady();
    static int ActiveCount();
    static int InternName(std::string_view name);

    // A routine's wait, kept in the scheduler's own array so the per-frame scan does not touch
    // thousands of coroutine frames spread over the heap.
    static void NoteWait(const Routine::promise_type& p);

private:
    struct Entry {
        Routine::promise_type* promise;
        double readyAt;  // on the routine's clock
        std::int64_t waitFrame;
        Routine::Clock clock;
    };
    static void Enlist(Component* owner, int nameId, Routine::promise_type& p);
    static void Resume(Routine::promise_type* p);
    static void Destroy(Routine::promise_type* p);
    static inline std::vector<Entry> active_;
    static inline int holes_ = 0;
};

}  // namespace engine
