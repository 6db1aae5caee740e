/*
 * Checks when coroutine routines and timers run, by recording frame numbers as they go.
 * StartRoutine runs the first step at once; from then on the scheduler resumes a routine during a
 * later frame, in start order, until it finishes, is stopped, or loses its active object or scene.
 * Tests start routines on a component, advance the engine with Frames, then compare the recorded
 * steps and the running counts. The timer tests share one static log pointer, which has to be set
 * before anything fires.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/CaseNames.h"

namespace {

using engine::Routine;

// Records the frame number at each step of its routines.
struct Recorder : engine::Component {
    // Holds frame numbers, except in StopsItself, which adds negative markers for the places it
    // reached.
    std::vector<long> steps;
    int finished = 0;

    // Records before each wait, so count waits give count steps, and the end comes one resume
    // later: three zero waits begun in frame 0 record 0, 1, 2 and finish in frame 3.
    Routine Waiting(float s, int count, bool realtime = false) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(static_cast<long>(engine::Time::frameCount()));
            if (realtime)
                co_await engine::WaitRealtime(s);
            else
                co_await engine::Wait(s);
        }
        // Reached only by a routine that ran to its end; one that was stopped leaves the count
        // alone.
        ++finished;
    }
    Routine StopsItself() {
        steps.push_back(static_cast<long>(engine::Time::frameCount()));
        co_await engine::NextFrame();
        // Works only if the routine was started under this very name. The coroutine is still
        // executing here, so its frame must stay alive until the step suspends again.
        StopRoutine("Self");
        steps.push_back(-1);  // the current step may finish after stopping itself
        co_await engine::NextFrame();
        steps.push_back(-2);  // never reached
    }
};

// Starts a waiting routine from its own Update in the frame named, as game code does.
struct StartsFromUpdate : Recorder {
    long startFrame = 0;
    void Update() override {
        // Equality with one frame number makes this start a single routine, although Update runs
        // in every live frame.
        if (static_cast<long>(engine::Time::frameCount()) == startFrame) StartRoutine("FromUpdate", Waiting(0.0f, 2));
    }
};

class RoutineTest : public EngineFixture {
protected:
    Recorder* MakeRecorder(engine::Transform* parent = nullptr) {
        return engine::CreateObject("r", parent)->AddComponent<Recorder>();
    }
};

// A routine started during a frame's updates, whose first step waits for the next frame, is not
// resumed by that same frame's routine pass.
TEST_F(RoutineTest, StartedInAnUpdateItResumesOneFrameLater) {
    auto* r = engine::CreateObject("u")->AddComponent<StartsFromUpdate>();
    // Set ahead of the current frame so that the start happens inside a running frame's updates,
    // not between frames.
    r->startFrame = static_cast<long>(engine::Time::frameCount()) + 2;
    Frames(6);
    ASSERT_EQ(r->steps.size(), 2u);
    // Zero here would mean that the routine pass of the starting frame had already resumed it.
    EXPECT_EQ(r->steps[1] - r->steps[0], 1);
    EXPECT_EQ(r->finished, 1);
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCall) {
    Recorder* r = MakeRecorder();
    r->StartRoutine("W", r->Waiting(1.0f, 1));
    // No frame has run since the start, so this step can only come from the StartRoutine call.
    ASSERT_EQ(r->steps.size(), 1u);
    EXPECT_EQ(r->steps[0], engine::Time::frameCount());
    EXPECT_TRUE(r->IsRoutineRunning("W"));
}

struct WaitCase {
    const char* name;
    float seconds;
    // Its length also sets how many waits the routine makes.
    std::vector<long> expectedFrames;  // frames at which steps run, starting at frame 0
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// Joins the engine fixture with the parameter source, so each case gets an engine set up afresh.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInFirstFrameWhoseClockHasAdvancedEnough) {
    const WaitCase& c = GetParam();
    Recorder* r = MakeRecorder();
    r->StartRoutine("W", r->Waiting(c.seconds, static_cast<int>(c.expectedFrames.size())));
    // Enough for the longest case: three waits of six frames finish in frame 18.
    Frames(20);
    EXPECT_EQ(r->steps, c.expectedFrames);
    EXPECT_EQ(r->finished, 1);
    EXPECT_FALSE(r->IsRoutineRunning("W"));
}

// A wait is measured from the frame that began it, and overshoot is not credited to the next. At
// 60 fps, 0.02 s is reached in frame 2 (0.033 s), and the second wait ends in frame 4; counted
// from frame 0, 0.04 s would already have passed in frame 3. Waits equal to a whole number of
// frames must not slip one frame later through float rounding.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"twoFramesAt60fps", 0.02f, {0, 2, 4}},
                                           WaitCase{"zeroIsTheNextFrame", 0.0f, {0, 1, 2}},
                                           WaitCase{"negativeActsAsZero", -1.0f, {0, 1, 2}},
                                           WaitCase{"threeFramesNotFour", 0.05f, {0, 3, 6}},
                                           WaitCase{"exactlyOneFrame", 1.0f / 60.0f, {0, 1, 2}},
                                           WaitCase{"sixFrames", 0.1f, {0, 6, 12}}),
                         ByCaseName());

TEST_F(RoutineTest, GameWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsRun) {
    Recorder* game = MakeRecorder();
    Recorder* real = MakeRecorder();
    engine::Time::setTimeScale(0.0f);
    game->StartRoutine("G", game->Waiting(0.05f, 2));
    real->StartRoutine("R", real->Waiting(0.05f, 2, true));
    Frames(10);
    // Only the step made by the start. The realtime routine resumed after three frames for its
    // second step and finished three frames later.
    EXPECT_EQ(game->steps.size(), 1u);
    EXPECT_EQ(real->steps.size(), 2u);
    engine::Time::setTimeScale(1.0f);
    // Three frames are 0.05 s, the whole wait: nothing was credited to it while the scale was
    // zero.
    Frames(3);
    EXPECT_EQ(game->steps.size(), 2u);
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceOfThatName) {
    Recorder* r = MakeRecorder();
    r->StartRoutine("A", r->Waiting(0.0f, 100));
    r->StartRoutine("A", r->Waiting(0.0f, 100));
    r->StartRoutine("B", r->Waiting(0.0f, 100));
    Frames(2);
    r->StopRoutine("A");
    EXPECT_FALSE(r->IsRoutineRunning("A"));
    EXPECT_TRUE(r->IsRoutineRunning("B"));
    // Taken after the stop. All three routines write to the same list, so a surviving A would add
    // more than one entry per frame.
    std::size_t before = r->steps.size();
    Frames(3);
    EXPECT_EQ(r->steps.size(), before + 3);  // only B goes on
}

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepAndEnds) {
    Recorder* r = MakeRecorder();
    r->StartRoutine("Self", r->StopsItself());
    Frames(5);
    // Frame 0 is recorded by the start and -1 in frame 1, after the stop; a -2 would mean the
    // routine had been resumed again.
    EXPECT_EQ(r->steps, (std::vector<long>{0, -1}));
    EXPECT_EQ(r->RunningRoutineCount(), 0);
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0);
}

TEST_F(RoutineTest, StoppingAnotherRoutineFromInsideARoutineIsSafe) {
    struct Stopper : engine::Component {
        Recorder* target = nullptr;
        Routine Run() {
            co_await engine::NextFrame();
            // Removes another routine while the scheduler is in the middle of its pass, the case
            // that could upset its walk over the list.
            target->StopAllRoutines();
        }
    };
    Recorder* r = MakeRecorder();
    auto* s = engine::CreateObject("s")->AddComponent<Stopper>();
    s->target = r;
    // Started before r's routine, so it is resumed first and stops W in the same pass, before W's
    // turn.
    s->StartRoutine("Stop", s->Run());
    r->StartRoutine("W", r->Waiting(0.0f, 100));
    Frames(3);
    EXPECT_EQ(r->RunningRoutineCount(), 0);
    EXPECT_EQ(r->steps.size(), 1u);  // stopped in frame 1 before its own resume
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheRoutinesOfItsChildren) {
    engine::GameObject* parent = engine::CreateObject("p");
    Recorder* child = MakeRecorder(&parent->transform());
    child->StartRoutine("W", child->Waiting(0.0f, 100));
    // Gives the child its second step, the last one it will ever record.
    Frames(1);
    parent->SetActive(false);
    EXPECT_EQ(child->RunningRoutineCount(), 0);
    // Activating again does not revive routines that were ended: three more frames leave the count
    // at two.
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(child->steps.size(), 2u);
    // Starting on an inactive object does nothing.
    parent->SetActive(false);
    // A first step would have run inside this call, so the unchanged count shows that nothing
    // started. Calling Waiting alone runs none of its body either.
    child->StartRoutine("W", child->Waiting(0.0f, 1));
    EXPECT_EQ(child->steps.size(), 2u);
}

TEST_F(RoutineTest, SceneLoadEndsAllRoutines) {
    Recorder* r = MakeRecorder();
    r->StartRoutine("W", r->Waiting(0.0f, 100));
    r->StartRoutine("X", r->Waiting(1.0f, 100, true));
    engine::SceneManager::LoadScene("Test");
    Frames(1);  // the load happens at the end of this frame
    // Asks the scheduler and not r, because the recorder went away with the old scene.
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0);
}

TEST_F(RoutineTest, DefinedRoutinesStartByName) {
    Recorder* r = MakeRecorder();
    // Registers a function that makes a fresh coroutine for a start, since a finished coroutine
    // cannot be run again.
    r->DefineRoutine("Tick", [r] { return r->Waiting(0.0f, 3); });
    r->StartRoutine("Tick");
    // A name without a definition is ignored, so only Tick adds steps and finishes.
    r->StartRoutine("Unknown");
    Frames(5);
    EXPECT_EQ(r->finished, 1);
    EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    std::vector<int> order;
    struct Tagged : engine::Component {
        std::vector<int>* order = nullptr;
        Routine Run(int tag) {
            // Never ends by itself, so both routines are still present in each frame that is
            // compared.
            for (;;) {
                order->push_back(tag);
                co_await engine::NextFrame();
            }
        }
    };
    auto* a = engine::CreateObject("a")->AddComponent<Tagged>();
    auto* b = engine::CreateObject("b")->AddComponent<Tagged>();
    a->order = b->order = &order;
    // b starts first although a's object is older, so the order seen must be start order and not
    // creation order.
    b->StartRoutine("R", b->Run(2));
    a->StartRoutine("R", a->Run(1));
    // Drops the two first steps that ran inside the start calls; only resumes are compared.
    order.clear();
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
}

// One component with many routines that end in every order, by finishing or by being stopped
// by name: each must run exactly its own steps, and the counts must stay right throughout.
TEST_F(RoutineTest, ManyRoutinesOfOneComponentEndInAnyOrder) {
    struct Counted : engine::Component {
        // Indexed by tag, so its size has to match kRoutines below.
        std::vector<int> stepsOf = std::vector<int>(60, 0);
        Routine Run(int tag, int count) {
            for (int i = 0; i < count; ++i) {
                ++stepsOf[static_cast<std::size_t>(tag)];
                co_await engine::NextFrame();
            }
        }
    };
    auto* c = engine::CreateObject("c")->AddComponent<Counted>();
    const char* names[] = {"N0", "N1", "N2", "N3", "N4"};
    constexpr int kRoutines = 60;
    // Gives lengths from 1 to 13 in a scattered order, such as 1, 8, 2, 9 for the first four tags,
    // so routines do not finish in the order they started.
    auto countOf = [](int tag) { return 1 + (tag * 7) % 13; };
    // Twelve routines share each name, so one stop by name takes out entries spread over the whole
    // list.
    for (int tag = 0; tag < kRoutines; ++tag) c->StartRoutine(names[tag % 5], c->Run(tag, countOf(tag)));
    // Name k is stopped after frame stopAfter[k] (0: never).
    const int stopAfter[] = {3, 0, 6, 1, 9};
    // One frame beyond the last possible end, as the longest routine finishes in frame 13.
    for (int frame = 1; frame <= 14; ++frame) {
        engine::Engine::RunFrame();
        // The stops come after the frame has run, so a routine stopped in frame 3 has already made
        // its step for frame 3.
        for (int k = 0; k < 5; ++k)
            if (stopAfter[k] == frame) c->StopRoutine(names[k]);
        int expectedRunning = 0;
        for (int tag = 0; tag < kRoutines; ++tag) {
            const int stop = stopAfter[tag % 5];
            // A routine of count n steps in frames 0 to n-1 and ends on its resume in frame n.
            const bool ended = frame >= countOf(tag) || (stop != 0 && frame >= stop);
            if (!ended) ++expectedRunning;
        }
        // This is the only component with routines, so its own count and the scheduler's total
        // must agree.
        ASSERT_EQ(c->RunningRoutineCount(), expectedRunning) << "frame " << frame;
        ASSERT_EQ(engine::RoutineScheduler::ActiveCount(), expectedRunning) << "frame " << frame;
    }
    for (int tag = 0; tag < kRoutines; ++tag) {
        const int stop = stopAfter[tag % 5];
        // Frame 0 counts as well, hence the + 1: tag 5 has ten steps to make, but N0 stops after
        // frame 3, leaving four (frames 0 to 3).
        const int steps = stop == 0 ? countOf(tag) : std::min(countOf(tag), stop + 1);
        EXPECT_EQ(c->stepsOf[static_cast<std::size_t>(tag)], steps) << "routine " << tag;
    }
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(c->IsRoutineRunning(names[k])) << names[k];
}

// A timer ends where a routine that waits as long would take its next step: in the same frame
// and at its place among the routines resumed then.
struct TimerLog : engine::Component {
    // Shared by all instances and used without a null check, so it must point to a live vector
    // before a wait or timer can end.
    static inline std::vector<std::pair<char, long>>* log = nullptr;
    char tag = '?';
    Routine WaitThenLog(float s) {
        co_await engine::Wait(s);
        log->push_back({tag, static_cast<long>(engine::Time::frameCount())});
    }
    // A plain function with no captured state: the owner comes in as the base type, and the cast
    // holds only for timers started on a TimerLog.
    static void Fired(engine::Component* c) {
        log->push_back({static_cast<TimerLog*>(c)->tag, static_cast<long>(engine::Time::frameCount())});
    }
};

TEST_F(RoutineTest, ATimerFiresInTheFrameAndPlaceOfTheRoutineItStandsFor) {
    // StartTimer takes the interned number, while lookups and stops by the string "T" must find
    // the same timer.
    const int name = engine::RoutineScheduler::InternName("T");
    for (float s : {0.0f, 0.05f, 0.12f, 1.0f / 60.0f, 0.5f}) {
        SCOPED_TRACE(s);
        std::vector<std::pair<char, long>> asRoutines, withTimer;
        // The first pass uses routines alone and sets the reference; the second differs only in
        // giving b a timer.
        for (auto* log : {&asRoutines, &withTimer}) {
            TimerLog::log = log;
            auto make = [](char tag) {
                auto* c = engine::CreateObject("t")->AddComponent<TimerLog>();
                c->tag = tag;
                return c;
            };
            TimerLog* a = make('a');
            TimerLog* b = make('b');
            TimerLog* c = make('c');
            const long start = static_cast<long>(engine::Time::frameCount());
            // b's wait is the middle one of three that end in the same frame.
            a->StartRoutine("T", a->WaitThenLog(s));
            if (log == &asRoutines)
                b->StartRoutine("T", b->WaitThenLog(s));
            else
                EXPECT_TRUE(b->StartTimer(name, s, &TimerLog::Fired));
            EXPECT_TRUE(b->IsRoutineRunning("T"));
            // The timer counts as one active routine, just like the one it replaces.
            EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 2);
            c->StartRoutine("T", c->WaitThenLog(s));
            // Covers the longest wait, 0.5 s or thirty frames, so all three have ended before the
            // counts are checked.
            Frames(40);
            // The second pass begins at a later frame number, so frames are made relative to the
            // start before comparing.
            for (auto& [tag, frame] : *log) frame -= start;
            EXPECT_EQ(b->RunningRoutineCount(), 0);
            EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0);
        }
        // Without this, two empty logs would compare equal and prove nothing.
        ASSERT_EQ(withTimer.size(), 3u);
        EXPECT_EQ(withTimer, asRoutines);
    }
    // The vectors it pointed to are gone once the loop ends.
    TimerLog::log = nullptr;
}

// A timer is stopped with its owner's routines: by name, all at once, or by the object going
// inactive; and an inactive object starts none.
TEST_F(RoutineTest, ATimerStopsAsARoutineDoes) {
    std::vector<std::pair<char, long>> log;
    TimerLog::log = &log;
    const int name = engine::RoutineScheduler::InternName("T");
    auto* c = engine::CreateObject("t")->AddComponent<TimerLog>();
    using Stop = void (*)(TimerLog*);
    for (Stop stop : {Stop{[](TimerLog* t) { t->StopRoutine("T"); }}, Stop{[](TimerLog* t) { t->StopAllRoutines(); }},
                      Stop{[](TimerLog* t) { t->gameObject()->SetActive(false); }}}) {
        c->gameObject()->SetActive(true);
        ASSERT_TRUE(c->StartTimer(name, 0.05f, &TimerLog::Fired));
        c->StartRoutine("Other", c->WaitThenLog(0.5f));
        // One frame is short of the 0.05 s delay, so the timer is still pending when it is
        // stopped.
        Frames(1);
        stop(c);
        EXPECT_FALSE(c->IsRoutineRunning("T"));
        // Six frames in all take the clock past the timer's end but not to Other's 0.5 s, so any
        // entry in the log would come from the timer.
        Frames(5);
        EXPECT_TRUE(log.empty());
        // Stopping by name leaves Other running; it must not carry over into the next pass.
        c->StopAllRoutines();
    }
    c->gameObject()->SetActive(false);
    // Even a zero delay is refused on an inactive object: the call reports false and nothing is
    // queued.
    EXPECT_FALSE(c->StartTimer(name, 0.0f, &TimerLog::Fired));
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0);
    TimerLog::log = nullptr;
}

}  // namespace
