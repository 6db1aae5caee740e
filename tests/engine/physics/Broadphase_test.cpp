#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::PhysicsWorld;
using engine::Vec3;

using Log = std::vector<std::string>;

// Logs every contact it is told of, enter or stay alike, in the order told.
struct PairLog : engine::Component {
    Log* log = nullptr;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::EnterAndStay; }
    void OnContactEnter(engine::Collider& o) override { log->push_back(gameObject()->name() + " " + o.gameObject()->name()); }
    void OnContactStay(engine::Collider& o) override { log->push_back(gameObject()->name() + " " + o.gameObject()->name()); }
};

struct FieldShape {
    const char* name;
    float apart;     // between the four clusters the boxes lie in: far apart, the cells are hashed
    float cellSize;
    friend void PrintTo(const FieldShape& f, std::ostream* os) { *os << f.name; }
};

class BroadphaseTest : public EngineFixture, public testing::WithParamInterface<FieldShape> {
protected:
    // Boxes of every size from a sliver to many times the field's cells, turned or not, on
    // layers of which some pairs never meet, some parked, some sharing a body.
    void Build(float apart, int count = 700) {
        PhysicsWorld& w = scene().physics();
        w.SetLayersMeet(2, 2, false);
        w.SetLayersMeet(1, 3, false);
        GameObject* holder = nullptr;
        for (int i = 0; i < count; ++i) {
            const int kind = engine::Random::Range(0, 19);
            float side = kind < 11 ? engine::Random::Range(0.05f, 1.5f)    // on the grid
                         : kind < 16 ? engine::Random::Range(1.5f, 14.0f)  // a coarser grid
                         : kind < 18 ? engine::Random::Range(14.0f, 50.0f)
                                     : engine::Random::Range(50.0f, 150.0f);
            // Some boxes hang under a body of another object and share it.
            const bool child = holder && engine::Random::Range(0, 9) == 0;
            GameObject* go = engine::CreateObject("o" + std::to_string(i), child ? &holder->transform() : nullptr);
            go->transform().setLocalPosition(Spot(apart));
            if (engine::Random::Range(0, 1) == 0) go->transform().setLocalEulerZ(engine::Random::Range(0.0f, 360.0f));
            if (engine::Random::Range(0, 2) != 0 && !child) {
                go->AddComponent<engine::Rigidbody>()->isKinematic = true;
                if (engine::Random::Range(0, 4) == 0) holder = go;
            }
            Vec3 size{side * engine::Random::Range(0.3f, 1.0f), side, engine::Random::Range(0.5f, 2.0f)};
            auto* box = go->AddComponent<engine::BoxCollider>(size);
            box->setLayer(engine::Random::Range(0, 3));
            go->AddComponent<PairLog>()->log = &log_;
            objects_.push_back(go);
        }
    }

    Vec3 Spot(float apart) {
        // One in ten parked, the others in the field at a few depths.
        const float z = engine::Random::Range(0, 9) == 0 ? 999.0f : engine::Random::Range(-1.0f, 1.0f);
        const int cluster = engine::Random::Range(0, 3);
        const float cx = (cluster & 1) * apart, cy = (cluster >> 1) * apart;
        return {cx + engine::Random::Range(-25.0f, 25.0f), cy + engine::Random::Range(-25.0f, 25.0f), z};
    }

    // A fifth of the boxes move, a few change size.
    void Shuffle(float apart) {
        for (GameObject* go : objects_) {
            if (engine::Random::Range(0, 4) != 0) continue;
            go->transform().setLocalPosition(Spot(apart));
            if (engine::Random::Range(0, 5) == 0) go->transform().setLocalScale({engine::Random::Range(0.2f, 3.0f), 1.0f, 1.0f});
        }
    }

    Log StepWith(PhysicsWorld::Broadphase mode) {
        scene().physics().setBroadphase(mode);
        log_.clear();
        scene().physics().Step(0.02f);
        return log_;
    }

    Log log_;
    std::vector<GameObject*> objects_;
};

TEST_P(BroadphaseTest, TheGridFindsThePairsOfAllPairsInTheSameOrder) {
    const FieldShape& f = GetParam();
    scene().physics().setCellSize(f.cellSize);
    Build(f.apart);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const Log reference = StepWith(PhysicsWorld::Broadphase::AllPairs);
        ASSERT_GT(reference.size(), 100u);
        EXPECT_EQ(StepWith(PhysicsWorld::Broadphase::Grid), reference);
        Shuffle(f.apart);
    }
}

// Split over threads, a step finds the pairs of one thread, in the same order.
TEST_F(BroadphaseTest, SeveralThreadsFindThePairsOfOneInTheSameOrder) {
    PhysicsWorld& w = scene().physics();
    Build(0.0f, 3000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.setThreads(1);
        const Log one = StepWith(PhysicsWorld::Broadphase::Grid);
        ASSERT_EQ(w.lanesLastStep(), 1);
        ASSERT_GT(one.size(), 1000u);
        for (int threads : {2, 3, 4}) {
            SCOPED_TRACE(threads);
            w.setThreads(threads);
            EXPECT_EQ(StepWith(PhysicsWorld::Broadphase::Grid), one);
            EXPECT_EQ(w.lanesLastStep(), threads);
        }
        Shuffle(0.0f);
    }
    w.setThreads(1);
}

INSTANTIATE_TEST_SUITE_P(Fields, BroadphaseTest,
                         testing::Values(FieldShape{"crowded", 0.0f, 1.0f}, FieldShape{"fine_cells", 0.0f, 0.7f},
                                         FieldShape{"scattered", 40000.0f, 1.0f}),
                         [](const testing::TestParamInfo<FieldShape>& i) { return std::string(i.param.name); });

}  // namespace
