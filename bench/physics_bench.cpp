#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <time.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"

#include <box2d/box2d.h>

namespace {

// Heap allocations made inside the timed step: a steady step should make none.
bool g_countAllocations = false;
std::int64_t g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (g_countAllocations) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vec3;

// Time this thread spent on a CPU: on a shared machine it holds where wall time jumps with the
// load of the other processes.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One timed step: wall and thread CPU seconds.
struct StepTime {
    double wall = 0.0, cpu = 0.0;
};

// Wall time is what the benchmark reports; the thread's CPU time goes beside it as a counter.
template <typename F>
StepTime TimeStep(F&& step) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ThreadCpuSeconds();
    g_countAllocations = true;
    step();
    g_countAllocations = false;
    double c1 = ThreadCpuSeconds();
    auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), c1 - c0};
}

// Runs steps of a field under the benchmark's loop and reports pairs, allocations and the CPU
// time per step beside the wall time.
template <typename FieldT, typename Pairs>
void TimeField(benchmark::State& state, FieldT& field, Pairs&& pairsOf) {
    double pairs = 0.0, cpu = 0.0;
    g_allocations = 0;
    for (auto _ : state) {
        StepTime t = field.Advance();
        state.SetIterationTime(t.wall);
        cpu += t.cpu;
        pairs += static_cast<double>(pairsOf(field));
    }
    auto steps = static_cast<double>(state.iterations());
    state.counters["pairs"] = benchmark::Counter(pairs / steps);
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(g_allocations) / steps);
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6 / steps);
}

constexpr int kEnemies = 600;
constexpr int kAttacks = 2500;
constexpr int kPlainObjects = 1400;
constexpr float kEnemyRadius = 15.0f;
constexpr float kAttackRadius = 10.0f;
// The colliders of the field: the player, the enemies and the attacks.
constexpr int kColliders = 1 + kEnemies + kAttacks;

// The field's mix for n colliders at its density: counts in proportion, radii grown with the
// square root so that the area per collider stays.
struct FieldSize {
    int enemies = kEnemies, attacks = kAttacks, plain = kPlainObjects;
    float enemyRadius = kEnemyRadius, attackRadius = kAttackRadius;

    static FieldSize ForColliders(int n) {
        const double f = static_cast<double>(n) / kColliders;
        FieldSize s;
        s.enemies = static_cast<int>(std::lround(kEnemies * f));
        s.attacks = std::max(0, n - 1 - s.enemies);
        s.plain = static_cast<int>(std::lround(kPlainObjects * f));
        s.enemyRadius = kEnemyRadius * static_cast<float>(std::sqrt(f));
        s.attackRadius = kAttackRadius * static_cast<float>(std::sqrt(f));
        return s;
    }
};
// Enemies that come this close to the player are taken off and spawned again at the edge.
constexpr float kEnemyReach = 2.5f;
constexpr float kStep = 0.02f;

// The field's layers: attacks hit enemies only, as the game's do; enemies meet each other and
// the player.
constexpr int kEnemyLayer = 1;
constexpr int kPlayerLayer = 2;
constexpr int kAttackLayer = 3;

// Counts contacts the way the game's units and bullets listen to them.
struct ContactCounter : engine::Component {
    std::int64_t hits = 0;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::EnterAndStay; }
    void OnContactEnter(engine::Collider&) override { ++hits; }
    void OnContactStay(engine::Collider&) override { ++hits; }
};

struct Mover {
    engine::Transform* t;
    float vx, vy;
};

Vec3 InDisc(float radius) {
    float r = radius * std::sqrt(engine::Random::Value());
    float a = engine::Random::Range(0.0f, 6.2831853f);
    return {r * std::cos(a), r * std::sin(a), 0.0f};
}

// A battle field: the player's body at the centre, a crowd of solid enemies closing in, and
// small kinematic attack boxes (a third of them turned) flying through it.
class Field {
public:
    explicit Field(engine::PhysicsWorld::Broadphase mode, FieldSize size = {}, int threads = 1) : size_(size) {
        engine::Engine::Reset();
        engine::SceneManager::Register("PhysicsBench", 900, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("PhysicsBench");
        engine::Scene& scene = engine::SceneManager::Active();
        scene.physics().setBroadphase(mode);
        scene.physics().setThreads(threads);
        scene.physics().SetLayersMeet(kAttackLayer, kAttackLayer, false);
        scene.physics().SetLayersMeet(kAttackLayer, kPlayerLayer, false);
        engine::Random::Seed(20261227);

        engine::GameObject* player = scene.CreateObject("Player");
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        player->AddComponent<engine::BoxCollider>(Vec3{0.8f, 0.8f, 1.0f}, Vec3{}, true)->setLayer(kPlayerLayer);

        for (int i = 0; i < size_.enemies; ++i) {
            engine::GameObject* e = scene.CreateObject(std::to_string(i));
            e->transform().setPosition(InDisc(size_.enemyRadius));
            auto* rb = e->AddComponent<engine::Rigidbody>();
            rb->mass = 1.0f;
            rb->freezePositionZ = true;
            e->AddComponent<engine::BoxCollider>(Vec3{0.7f, 0.9f, 1.0f}, Vec3{0.0f, 0.1f, 0.0f}, true)->setLayer(kEnemyLayer);
            e->AddComponent<ContactCounter>();
            enemies_.push_back({&e->transform(), 0.0f, 0.0f});
        }
        for (int i = 0; i < size_.attacks; ++i) {
            engine::GameObject* b = scene.CreateObject("Bullet");
            b->transform().setPosition(InDisc(size_.attackRadius));
            float heading = engine::Random::Range(0.0f, 360.0f);
            bool turned = i % 3 == 0;
            if (turned) b->transform().setEulerZ(heading);
            b->AddComponent<engine::Rigidbody>()->isKinematic = true;
            Vec3 size = turned ? Vec3{0.9f, 0.15f, 1.0f} : Vec3{0.3f, 0.3f, 1.0f};
            b->AddComponent<engine::BoxCollider>(size)->setLayer(kAttackLayer);
            b->AddComponent<ContactCounter>();
            float speed = engine::Random::Range(3.0f, 8.0f);
            float rad = heading * 0.01745329f;
            attacks_.push_back({&b->transform(), speed * std::cos(rad), speed * std::sin(rad)});
        }
        for (int i = 0; i < size_.plain; ++i) {
            engine::GameObject* o = scene.CreateObject("Effect");
            o->transform().setPosition(InDisc(size_.enemyRadius));
        }
        world_ = &scene.physics();
        // Let the crowd reach its steady spread and the pair lists their working size.
        for (int i = 0; i < 400; ++i) Advance();
    }
    ~Field() { engine::Engine::Reset(); }

    // What the game's fixed updates do between steps: enemies walk to the player and the ones
    // that reach it fall and come back at the edge (the field keeps its spread, as in a battle
    // where enemies die and spawn), attacks fly and come back in from the other side.
    void Move() {
        for (Mover& m : enemies_) {
            Vec3 p = m.t->position();
            float d = std::sqrt(p.x * p.x + p.y * p.y);
            if (d < kEnemyReach) {
                float a = engine::Random::Range(0.0f, 6.2831853f);
                m.t->setPosition({size_.enemyRadius * std::cos(a), size_.enemyRadius * std::sin(a), p.z});
            } else {
                m.t->setPosition({p.x - p.x / d * 2.0f * kStep, p.y - p.y / d * 2.0f * kStep, p.z});
            }
        }
        for (Mover& m : attacks_) {
            Vec3 p = m.t->position() + Vec3{m.vx * kStep, m.vy * kStep, 0.0f};
            if (p.x * p.x + p.y * p.y > size_.attackRadius * size_.attackRadius) p = Vec3{-p.x * 0.98f, -p.y * 0.98f, 0.0f};
            m.t->setPosition(p);
        }
    }
    StepTime Advance() {
        Move();
        return TimeStep([this] { world_->Step(kStep); });
    }
    engine::PhysicsWorld& world() { return *world_; }

private:
    FieldSize size_;
    std::vector<Mover> enemies_;
    std::vector<Mover> attacks_;
    engine::PhysicsWorld* world_ = nullptr;
};

void RunSteps(benchmark::State& state, engine::PhysicsWorld::Broadphase mode) {
    Field field(mode);
    TimeField(state, field, [](Field& f) { return f.world().contactCount(); });
}

// Only the physics step is timed; the movement between steps is the game's, not the world's.
void BM_PhysicsStep_CrowdedField(benchmark::State& state) { RunSteps(state, engine::PhysicsWorld::Broadphase::Grid); }
BENCHMARK(BM_PhysicsStep_CrowdedField)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_AllPairs(benchmark::State& state) { RunSteps(state, engine::PhysicsWorld::Broadphase::AllPairs); }
BENCHMARK(BM_PhysicsStep_AllPairs)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same field in Box2D: dynamic boxes for the enemies (fixed rotation, as ours never turn),
// kinematic sensors for the attacks, a kinematic box for the player, the same layers as filter
// bits. The game's movement becomes velocities for the step (teleports stay teleports); a step
// is one Step(0.02) and a walk over the touching contacts, as a game would read them.
class Box2DField {
public:
    explicit Box2DField(FieldSize size = {}) : world_(b2Vec2(0.0f, 0.0f)), size_(size) {
        engine::Random::Seed(20261227);
        b2BodyDef pd;
        pd.type = b2_kinematicBody;
        b2Body* player = world_.CreateBody(&pd);
        b2PolygonShape playerShape;
        playerShape.SetAsBox(0.4f, 0.4f);
        b2FixtureDef pf;
        pf.shape = &playerShape;
        pf.filter.categoryBits = 1u << kPlayerLayer;
        pf.filter.maskBits = 1u << kEnemyLayer;
        player->CreateFixture(&pf);

        for (int i = 0; i < size_.enemies; ++i) {
            Vec3 p = InDisc(size_.enemyRadius);
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.fixedRotation = true;
            bd.position.Set(p.x, p.y);
            b2Body* body = world_.CreateBody(&bd);
            b2PolygonShape shape;
            shape.SetAsBox(0.35f, 0.45f, b2Vec2(0.0f, 0.1f), 0.0f);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1.0f / (0.7f * 0.9f);  // mass 1
            fd.friction = 0.0f;
            fd.filter.categoryBits = 1u << kEnemyLayer;
            fd.filter.maskBits = (1u << kEnemyLayer) | (1u << kPlayerLayer) | (1u << kAttackLayer);
            body->CreateFixture(&fd);
            enemies_.push_back({body, 0.0f, 0.0f});
        }
        for (int i = 0; i < size_.attacks; ++i) {
            Vec3 p = InDisc(size_.attackRadius);
            float heading = engine::Random::Range(0.0f, 360.0f);
            bool turned = i % 3 == 0;
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.position.Set(p.x, p.y);
            bd.angle = turned ? heading * 0.01745329f : 0.0f;
            b2Body* body = world_.CreateBody(&bd);
            b2PolygonShape shape;
            if (turned)
                shape.SetAsBox(0.45f, 0.075f);
            else
                shape.SetAsBox(0.15f, 0.15f);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.filter.categoryBits = 1u << kAttackLayer;
            fd.filter.maskBits = 1u << kEnemyLayer;
            body->CreateFixture(&fd);
            float speed = engine::Random::Range(3.0f, 8.0f);
            float rad = heading * 0.01745329f;
            attacks_.push_back({body, speed * std::cos(rad), speed * std::sin(rad)});
        }
        for (int i = 0; i < 400; ++i) Advance();
    }

    void Move() {
        for (Mover2& m : enemies_) {
            b2Vec2 p = m.body->GetPosition();
            float d = std::sqrt(p.x * p.x + p.y * p.y);
            if (d < kEnemyReach) {
                float a = engine::Random::Range(0.0f, 6.2831853f);
                m.body->SetTransform(b2Vec2(size_.enemyRadius * std::cos(a), size_.enemyRadius * std::sin(a)), 0.0f);
                m.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            } else {
                m.body->SetLinearVelocity(b2Vec2(-p.x / d * 2.0f, -p.y / d * 2.0f));
            }
        }
        for (Mover2& m : attacks_) {
            b2Vec2 p = m.body->GetPosition();
            b2Vec2 next(p.x + m.vx * kStep, p.y + m.vy * kStep);
            if (next.x * next.x + next.y * next.y > size_.attackRadius * size_.attackRadius)
                m.body->SetTransform(b2Vec2(-next.x * 0.98f, -next.y * 0.98f), m.body->GetAngle());
            m.body->SetLinearVelocity(b2Vec2(m.vx, m.vy));
        }
    }
    StepTime Advance() {
        Move();
        return TimeStep([this] {
            world_.Step(kStep, 8, 3);
            touching_ = 0;
            for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
                if (c->IsTouching()) ++touching_;
        });
    }
    int touching() const { return touching_; }

private:
    struct Mover2 {
        b2Body* body;
        float vx, vy;
    };
    b2World world_;
    FieldSize size_;
    std::vector<Mover2> enemies_;
    std::vector<Mover2> attacks_;
    int touching_ = 0;
};

void BM_PhysicsStep_CrowdedField_Box2D(benchmark::State& state) {
    Box2DField field;
    TimeField(state, field, [](Box2DField& f) { return f.touching(); });
}
BENCHMARK(BM_PhysicsStep_CrowdedField_Box2D)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The grid's phases split over 1, 2 and 4 threads (the argument). Wall time is the figure here:
// cpu_us counts the stepping thread alone.
void BM_PhysicsStep_CrowdedField_Threads(benchmark::State& state) {
    Field field(engine::PhysicsWorld::Broadphase::Grid, FieldSize{}, static_cast<int>(state.range(0)));
    TimeField(state, field, [](Field& f) { return f.world().contactCount(); });
    state.counters["lanes"] = field.world().lanesLastStep();
}
BENCHMARK(BM_PhysicsStep_CrowdedField_Threads)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The crowded field at n colliders, same mix and density: how the step grows with n, beside
// Box2D at the same n. t / (n log2 n) is the figure to hold flat.
void ReportGrowth(benchmark::State& state) {
    const auto n = static_cast<double>(state.range(0));
    state.counters["cpu_ns_per_nlogn"] = benchmark::Counter(state.counters["cpu_us"] * 1e3 / (n * std::log2(n)));
}

void BM_PhysicsStep_Scaling(benchmark::State& state) {
    Field field(engine::PhysicsWorld::Broadphase::Grid, FieldSize::ForColliders(static_cast<int>(state.range(0))));
    TimeField(state, field, [](Field& f) { return f.world().contactCount(); });
    ReportGrowth(state);
}
BENCHMARK(BM_PhysicsStep_Scaling)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The largest field over 1, 2 and 4 threads: {colliders, threads}.
void BM_PhysicsStep_Scaling_Threads(benchmark::State& state) {
    Field field(engine::PhysicsWorld::Broadphase::Grid, FieldSize::ForColliders(static_cast<int>(state.range(0))),
                static_cast<int>(state.range(1)));
    TimeField(state, field, [](Field& f) { return f.world().contactCount(); });
    state.counters["lanes"] = field.world().lanesLastStep();
}
BENCHMARK(BM_PhysicsStep_Scaling_Threads)->Args({8000, 1})->Args({8000, 2})->Args({8000, 4})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_Scaling_Box2D(benchmark::State& state) {
    Box2DField field(FieldSize::ForColliders(static_cast<int>(state.range(0))));
    TimeField(state, field, [](Box2DField& f) { return f.touching(); });
    ReportGrowth(state);
}
BENCHMARK(BM_PhysicsStep_Scaling_Box2D)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
