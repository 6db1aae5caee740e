/*
 * Pins down when component hooks run and in what order: Hooks components append to the shared
 * g_log, and the tests compare that log with exact lists. The usual path is to create objects, run
 * a frame, clear the log and then do the step under test, so moving a clear changes what a
 * comparison sees. Creation order governs Start and Update, while the object tree governs
 * teardown. Further cases cover physics step counts, world transforms, and the math and random
 * helpers, which need no engine fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// One log for all components, so the order between different objects shows as well as the order
// within one.
std::vector<std::string> g_log;

struct Hooks : engine::Component {
    std::string id;
    explicit Hooks(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    // Counted rather than logged: the number of physics steps differs from frame to frame and
    // would upset the exact log comparisons.
    void FixedUpdate() override { ++fixedSteps; }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
    int fixedSteps = 0;
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base set-up, so a test begins with an empty log whatever ran before
        // it.
        g_log.clear();
    }
};

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstFrame) {
    engine::GameObject* go = engine::CreateObject("unit");
    go->SetActive(false);
    // The object is already inactive here, so adding the component must not wake it, and the frame
    // that follows must log nothing.
    go->AddComponent<Hooks>("u");
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    // Awake and OnEnable run inside SetActive itself; Start is held back until the next frame,
    // just ahead of the first Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"u.Awake", "u.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"u.Awake", "u.OnEnable", "u.Start", "u.Update"}));
    // Switching off and on again repeats OnDisable and OnEnable, but must not bring back the
    // one-time hooks counted below.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    // Awake and Start happen once only.
    EXPECT_EQ(g_log.back(), "u.Update");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "u.Start"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "u.Awake"), 1);
}

TEST_F(LifecycleTest, BuildDefersHooksUntilTheTemplateIsWired) {
    Hooks* seen = nullptr;
    std::string idAtAwake;
    struct Reader : engine::Component {
        std::string* out;
        Hooks** ref;
        void Awake() override { *out = *ref ? (*ref)->id : "unwired"; }
    };
    engine::Prefab prefab = [&](engine::Transform* parent) {
        engine::GameObject* root = engine::CreateObject("root", parent);
        // Reader is added before its pointers are set and before the Hooks it looks for exists. An
        // Awake run inside AddComponent would read through pointers not yet wired, so Instantiate
        // has to hold hooks back until the prefab function returns.
        auto* r = root->AddComponent<Reader>();
        r->out = &idAtAwake;
        r->ref = &seen;
        // Filled in last: "wired" can reach idAtAwake only if Awake ran after this line.
        seen = root->AddComponent<Hooks>("wired");
        return root;
    };
    scene().Instantiate(prefab);
    EXPECT_EQ(idAtAwake, "wired");
}

TEST_F(LifecycleTest, DestroyHappensAtTheFlushAndTearsDownChildren) {
    engine::GameObject* parent = engine::CreateObject("p");
    parent->AddComponent<Hooks>("p");
    engine::GameObject* child = engine::CreateObject("c", &parent->transform());
    child->AddComponent<Hooks>("c");
    Frames(1);
    g_log.clear();
    // Destroy only marks the object. Nothing is logged until the next frame, in which both objects
    // still get their Update before the flush takes them down, the parent's two hooks ahead of the
    // child's.
    engine::Destroy(parent);
    EXPECT_TRUE(g_log.empty());
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Update", "c.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable",
                                               "c.OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(scene().Find("p"), nullptr);
}

// Objects that go before their first frame never start; the rest start in creation order; and
// leaving the scene tears every object down from its root, parents before children.
TEST_F(LifecycleTest, ObjectsGoneBeforeTheirFirstFrameNeverStartAndLeavingTearsDownRootFirst) {
    // Holds the expected roots in creation order, kept in step by hand with what the test
    // destroys.
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 4; ++i) {
        const std::string id = std::to_string(i);
        engine::GameObject* o = engine::CreateObject("o" + id);
        o->AddComponent<Hooks>("o" + id);
        engine::CreateObject("c" + id, &o->transform())->AddComponent<Hooks>("c" + id);
        roots.push_back(o);
    }
    // A child made before its parent is placed under it later.
    engine::GameObject* late = engine::CreateObject("late");
    late->AddComponent<Hooks>("late");
    engine::GameObject* host = engine::CreateObject("host");
    host->AddComponent<Hooks>("host");
    // late is older than host but ends up below it, which separates the two orders: late starts
    // first because it was created first, yet host is destroyed first because it is the parent.
    late->transform().SetParent(&host->transform());
    roots.push_back(host);
    // Takes o1 together with its child c1, while the next line takes only c2 and leaves its parent
    // o2 alive.
    engine::Destroy(roots[1]);
    engine::Destroy(roots[2]->transform().GetChild(0)->gameObject());
    // Flushing by hand carries out the destroys without running a frame, so none of the three has
    // had a chance to start.
    scene().Flush();
    roots.erase(roots.begin() + 1);
    // o0, o2, o3 and host remain; late is missing because it now has a parent.
    EXPECT_EQ(scene().roots(), roots);
    g_log.clear();
    Frames(1);
    std::vector<std::string> starts;
    for (const std::string& e : g_log)
        if (e.ends_with(".Start")) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"o0.Start", "c0.Start", "o2.Start", "o3.Start", "c3.Start",
                                                "late.Start", "host.Start"}));

    g_log.clear();
    // Replaces the scene within the call, so the teardown is already in the log on the next line.
    engine::SceneManager::LoadSceneNow("Test");
    std::vector<std::string> destroyed;
    for (const std::string& e : g_log)
        if (e.ends_with(".OnDestroy")) destroyed.push_back(e);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"o0.OnDestroy", "c0.OnDestroy", "o2.OnDestroy", "o3.OnDestroy",
                                                   "c3.OnDestroy", "host.OnDestroy", "late.OnDestroy"}));
}

// The frame loops pass over idle components by flags kept beside them. Over a crowd wider than
// the flags' eight-at-a-time scan, switched off and on by object and by component, destroyed and
// compacted away, and grown from inside an update, each frame updates exactly the components that
// are live, in creation order.
TEST_F(LifecycleTest, EachFrameUpdatesExactlyTheLiveComponentsInCreationOrder) {
    struct Spawner : engine::Component {
        void Update() override {
            g_log.push_back("spawner.Update");
            // Adds to the component list while the frame is walking it. The flag limits this to
            // one object, so later frames have a fixed expectation.
            if (!spawned) engine::CreateObject("grown")->AddComponent<Hooks>("grown");
            spawned = true;
        }
        bool spawned = false;
    };
    // Four full groups of eight and five left over, so the scan's tail is exercised too.
    constexpr int kCrowd = 37;
    std::vector<engine::GameObject*> objects;
    std::vector<Hooks*> hooks;
    for (int i = 0; i < kCrowd; ++i) {
        objects.push_back(engine::CreateObject("o" + std::to_string(i)));
        hooks.push_back(objects.back()->AddComponent<Hooks>(std::to_string(i)));
    }
    // Tested before a hooks pointer is used, since that pointer dangles once its object has been
    // destroyed.
    std::vector<bool> gone(kCrowd, false);
    // Works out the updates due from the present state, in index order, which is also creation
    // order.
    auto expected = [&] {
        std::vector<std::string> e;
        for (int i = 0; i < kCrowd; ++i)
            if (!gone[static_cast<std::size_t>(i)] && hooks[static_cast<std::size_t>(i)]->isActiveAndEnabled())
                e.push_back(std::to_string(i) + ".Update");
        return e;
    };
    auto updates = [] {
        std::vector<std::string> u;
        for (const std::string& e : g_log)
            if (e.ends_with(".Update")) u.push_back(e);
        return u;
    };
    Frames(1);
    // Each step changes some of the crowd, then one frame runs.
    const std::vector<std::function<void()>> steps = {
        [&] { for (int i = 0; i < kCrowd; i += 3) objects[static_cast<std::size_t>(i)]->SetActive(false); },
        [&] { for (int i = 1; i < kCrowd; i += 4) hooks[static_cast<std::size_t>(i)]->setEnabled(false); },
        [&] { for (int i = 0; i < kCrowd; i += 6) objects[static_cast<std::size_t>(i)]->SetActive(true); },
        [&] {
            // 9 was already switched off by the first two steps, so the other four are the live
            // ones. 9, 10 and 11 are neighbours, which makes a run of gaps to close up.
            for (int i : {2, 9, 10, 11, 30}) {
                engine::Destroy(objects[static_cast<std::size_t>(i)]);
                gone[static_cast<std::size_t>(i)] = true;
            }
        },
        [&] {
            // Re-enables 1, 17, 25 and 33, all disabled by the second step; 9 is skipped because
            // it is destroyed by now.
            for (int i = 1; i < kCrowd; i += 8)
                if (!gone[static_cast<std::size_t>(i)]) hooks[static_cast<std::size_t>(i)]->setEnabled(true);
        },
        [&] { for (int i = 0; i < kCrowd; ++i) if (!gone[static_cast<std::size_t>(i)]) objects[static_cast<std::size_t>(i)]->SetActive(i >= 20); },
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        steps[s]();
        // A destroy lands at the frame's flush, after its updates: the frame still sees it.
        std::vector<std::string> want = expected();
        // expected() leaves out whatever is marked gone, so for this one frame the destroyed
        // components that were live are put back at their sorted places.
        if (s == 3)
            for (int i : {2, 9, 10, 11, 30})
                if (hooks[static_cast<std::size_t>(i)]->isActiveAndEnabled())
                    want.insert(std::lower_bound(want.begin(), want.end(), std::to_string(i) + ".Update",
                                                 [](const std::string& a, const std::string& b) {
                                                     // stoi stops at the dot, so names compare as
                                                     // numbers; compared as text, "10.Update" would sort
                                                     // before "2.Update".
                                                     return std::stoi(a) < std::stoi(b);
                                                 }),
                                std::to_string(i) + ".Update");
        g_log.clear();
        Frames(1);
        EXPECT_EQ(updates(), want) << "step " << s;
    }
    g_log.clear();
    Frames(1);
    EXPECT_EQ(updates(), expected()) << "after the destroyed left the list";

    // One made by an update starts and updates from the next frame on, after the others.
    engine::CreateObject("spawner")->AddComponent<Spawner>();
    // The spawn happens in this frame. Its log is dropped, and the frame after it must show both
    // newcomers.
    Frames(1);
    g_log.clear();
    Frames(1);
    std::vector<std::string> want = expected();
    want.push_back("spawner.Update");
    want.push_back("grown.Update");
    EXPECT_EQ(updates(), want);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto* h = engine::CreateObject("h")->AddComponent<Hooks>("h");
    Frames(60);  // one second of game time = 50 steps of 0.02 s
    EXPECT_EQ(h->fixedSteps, 50);
    // At scale zero a frame adds no game time, so sixty more frames owe no physics step.
    engine::Time::setTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(h->fixedSteps, 50);
    // Doubled, sixty frames make two seconds of game time: 100 more steps on top of the 50.
    engine::Time::setTimeScale(2.0f);
    Frames(60);
    EXPECT_EQ(h->fixedSteps, 150);
}

TEST_F(LifecycleTest, ANewSceneStepsItsPhysicsOnTheSameFramesWhateverCameBefore) {
    // Makes its own component on each call, because the one from the first scene does not survive
    // the load.
    auto stepsInFirstFrames = [this] {
        auto* h = engine::CreateObject("h")->AddComponent<Hooks>("h");
        std::vector<int> steps;
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            steps.push_back(h->fixedSteps);
        }
        return steps;
    };
    const std::vector<int> fresh = stepsInFirstFrames();
    Frames(1);  // leaves part of a step owed
    engine::SceneManager::LoadScene("Test");
    // The load comes at the end of this frame, the eighth: 8/60 s is six steps of 0.02 s with
    // about 0.013 s left over. Carried into the new scene, that remainder would bring its steps
    // forward.
    Frames(1);
    EXPECT_EQ(stepsInFirstFrames(), fresh);
}

TEST_F(LifecycleTest, WorldTransformFollowsTheParentChain) {
    engine::GameObject* p = engine::CreateObject("p");
    p->transform().setLocalPosition({10.0f, 0.0f, 1.0f});
    p->transform().setLocalEulerZ(90.0f);
    p->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    engine::GameObject* c = engine::CreateObject("c", &p->transform());
    c->transform().setLocalPosition({1.0f, 0.0f, 2.0f});
    engine::Vec3 w = c->transform().position();
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2) and moves to (10, 2). Depth adds up as 1 + 2 = 3.
    EXPECT_NEAR(w.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
    EXPECT_NEAR(w.z, 3.0f, 1e-5f);
    // Takes a world position, so it must undo the parent's transform: the world origin is (0, 5,
    // -1) in the parent's space.
    c->transform().setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(c->transform().position().x, 0.0f, 1e-5f);
    // Re-parenting keeps the world position by default.
    c->transform().SetParent(nullptr);
    // Without a parent, local and world position are the same thing.
    EXPECT_NEAR(c->transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(p->transform().Find("c"), nullptr);
    EXPECT_EQ(scene().roots().size(), 2u);
}

TEST(MathTest, ClampRoundingAndRandomRanges) {
    EXPECT_EQ(engine::Clamp(5, 10, 1), 10);  // below lo gives lo even when lo > hi
    EXPECT_EQ(engine::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_EQ(engine::Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(engine::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(engine::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(engine::RoundHalfEven(-2.5f), -2.0f);

    engine::Random::Seed(7);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range includes both ends, as the two flags prove over 2000 draws; the fixed
        // seed makes the outcome repeatable.
        int v = engine::Random::Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLo |= v == 1;
        sawHi |= v == 3;
        // Bounds given in reverse order are accepted and still enclose the result.
        float f = engine::Random::Range(2.0f, -2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLo && sawHi);
    // Seeding again restarts the sequence, so the first draw after it must repeat.
    engine::Random::Seed(99);
    int a = engine::Random::Range(0, 1000000);
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

}  // namespace
