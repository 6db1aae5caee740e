#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_steps;

// Notes which scene each end-of-frame step sees.
class StepBackend : public engine::HeadlessBackend {
public:
    void EndFrame(engine::Scene& scene) override {
        g_steps.push_back("present " + scene.name());
        HeadlessBackend::EndFrame(scene);
    }
    void Pace() override { g_steps.push_back("pace " + engine::SceneManager::ActiveName()); }
};

class FramePacingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Engine::SetBackend(&steps_);
        engine::SceneManager::Register("PacingNext", 101,
                                       [](engine::Scene&) { g_steps.push_back("build PacingNext"); });
        g_steps.clear();
    }
    StepBackend steps_;
};

// A scene asked for in a frame is built after that frame's present and before its wait, so a
// load takes the wait's place instead of coming on top of it.
TEST_F(FramePacingTest, ASceneChangeIsBuiltBetweenThePresentAndTheWait) {
    Frames(1);
    engine::SceneManager::LoadScene("PacingNext");
    Frames(2);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"present Test", "pace Test", "present Test", "build PacingNext",
                                                 "pace PacingNext", "present PacingNext", "pace PacingNext"}));
}

}  // namespace
