#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// What the old scene's objects did, and when, against the new scene's build.
struct Record {
    int destroyedHooks = 0;  // OnDestroy calls
    int freed = 0;           // destructors
    int updatesAfterLeaving = 0;
    int routineStepsAfterLeaving = 0;
    bool leaving = false;
    std::vector<int> freedWhenBuilt;  // `freed` as each new scene's builder ran
};
Record g;

struct Tracked : engine::Component {
    ~Tracked() override { ++g.freed; }
    void Start() override { StartRoutine("Tick", Tick()); }
    void Update() override {
        if (g.leaving) ++g.updatesAfterLeaving;
    }
    void OnDestroy() override { ++g.destroyedHooks; }
    engine::Routine Tick() {
        for (;;) {
            if (g.leaving) ++g.routineStepsAfterLeaving;
            co_await engine::NextFrame();
        }
    }
};

// Leaving a scene between frames ends every object at once and gives their memory back over the
// next frames, a bounded number a frame, before any later load builds.
class SceneRetireTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g = {};
        engine::SceneManager::Register("Next", 101, [](engine::Scene&) { g.freedWhenBuilt.push_back(g.freed); });
    }

    // `count` objects, each with a child, a tracked component and a picture renderer.
    void Populate(int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = engine::CreateObject("o" + std::to_string(i));
            o->AddComponent<Tracked>();
            o->AddComponent<engine::SpriteRenderer>();
            engine::CreateObject("c", &o->transform())->AddComponent<Tracked>();
        }
        Frames(1);
    }

    static int LiveRenderers() {
        int n = 0;
        for (const engine::SpriteRenderer* r : engine::SpriteRenderer::All()) n += r->isActiveAndEnabled() ? 1 : 0;
        return n;
    }
};

TEST_F(SceneRetireTest, TheOldSceneEndsAtTheLoadAndIsFreedOverTheNextFrames) {
    const std::size_t perFrame = engine::SceneManager::kRetiredObjectsPerFrame;
    // Two and a half frames' worth of objects (each object has a child).
    const int roots = static_cast<int>(perFrame * 5 / 4);
    const int objects = roots * 2;
    Populate(roots);
    ASSERT_EQ(LiveRenderers(), roots);

    engine::SceneManager::LoadScene("Next");
    Frames(1);  // the load happens at this frame's flush
    g.leaving = true;
    ASSERT_EQ(engine::SceneManager::ActiveName(), "Next");
    // Ended as leaving always ended them: every hook, before the new scene was built.
    EXPECT_EQ(g.destroyedHooks, objects);
    EXPECT_EQ(LiveRenderers(), 0);
    EXPECT_EQ(engine::SceneManager::Active().objectCount(), 0u);
    EXPECT_EQ(engine::SceneManager::Active().Find("o0"), nullptr);
    EXPECT_EQ(engine::SceneManager::RetiredObjectCount(), static_cast<std::size_t>(objects));

    int frames = 0;
    while (engine::SceneManager::RetiredObjectCount() > 0 && frames < 100) {
        const int before = g.freed;
        Frames(1);
        ++frames;
        EXPECT_LE(g.freed - before, static_cast<int>(perFrame));
        EXPECT_GT(g.freed, before);
    }
    EXPECT_EQ(g.freed, objects);
    EXPECT_EQ(frames, static_cast<int>((objects + perFrame - 1) / perFrame));
    EXPECT_EQ(g.updatesAfterLeaving, 0);
    EXPECT_EQ(g.routineStepsAfterLeaving, 0);
    EXPECT_EQ(g.destroyedHooks, objects);
}

// A load before the last one is freed, a load from outside the frames and a reset each give
// the whole old scene back at once.
TEST_F(SceneRetireTest, ALaterLoadOrAResetFreesWhatIsLeftFirst) {
    struct Case {
        const char* name;
        void (*leaveAgain)();
        bool builds;
    };
    const Case cases[] = {
        {"a second load between frames", [] { engine::SceneManager::LoadScene("Next"); engine::Engine::RunFrame(); }, true},
        {"a load from outside the frames", [] { engine::SceneManager::LoadSceneNow("Next"); }, true},
        {"a reset", [] { engine::Engine::Reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = {};
        engine::SceneManager::LoadSceneNow("Test");
        const int roots = static_cast<int>(engine::SceneManager::kRetiredObjectsPerFrame * 2);
        Populate(roots);
        engine::SceneManager::LoadScene("Next");
        engine::Engine::RunFrame();
        ASSERT_GT(engine::SceneManager::RetiredObjectCount(), 0u);
        g.freedWhenBuilt.clear();
        c.leaveAgain();
        if (c.builds) {
            ASSERT_EQ(g.freedWhenBuilt.size(), 1u);
            EXPECT_EQ(g.freedWhenBuilt.front(), roots * 2) << "built before the old scene was freed";
        }
        EXPECT_EQ(g.freed, roots * 2);
        EXPECT_EQ(engine::SceneManager::RetiredObjectCount(), 0u);
    }
}

}  // namespace
