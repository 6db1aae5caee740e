#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"

// A fresh headless engine and random source, with an empty scene named "Test"; frames are exactly 1/60 s.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Each test draws as a fresh process would, whatever ran before it.
        engine::Random::Seed(engine::Random::kStartSeed);
        engine::Engine::SetBackend(&backend);
        engine::SceneManager::Register("Test", 100, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Test");
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetBackend(nullptr);
    }
    engine::Scene& scene() { return engine::SceneManager::Active(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::RunFrame();
    }

    engine::HeadlessBackend backend;
};
