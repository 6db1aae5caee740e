#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

std::vector<std::string> g_log;

// Logs "receiver enter|stay other" for every contact it hears about.
struct Recorder : engine::Component {
    std::function<void(engine::Collider&)> onEnter;
    void OnContactEnter(engine::Collider& other) override {
        g_log.push_back(gameObject()->name() + " enter " + other.gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void OnContactStay(engine::Collider& other) override {
        g_log.push_back(gameObject()->name() + " stay " + other.gameObject()->name());
    }
};

// Records the frame of each of its two steps, the second a frame-wait after the first.
engine::Routine TwoSteps(std::vector<long>* frames) {
    frames->push_back(static_cast<long>(engine::Time::frameCount()));
    co_await engine::NextFrame();
    frames->push_back(static_cast<long>(engine::Time::frameCount()));
}

struct BoxSpec {
    Vec3 position{};
    Vec3 size{1.0f, 1.0f, 1.0f};
    float eulerZ = 0.0f;
    bool body = true;
};

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }

    GameObject* Box(const std::string& name, const BoxSpec& s, engine::Transform* parent = nullptr) {
        GameObject* go = engine::CreateObject(name, parent);
        go->transform().setLocalPosition(s.position);
        go->transform().setLocalEulerZ(s.eulerZ);
        if (s.body) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>(s.size);
        go->AddComponent<Recorder>();
        return go;
    }

    // Runs whole frames until exactly n physics steps have happened.
    void Steps(int n) {
        int done = 0;
        while (done < n) {
            engine::Engine::RunFrame();
            done += engine::Engine::physicsStepsLastFrame();
        }
        ASSERT_EQ(done, n);
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(g_log);
        return out;
    }
};

using Log = std::vector<std::string>;

TEST_F(PhysicsTest, EnterOnTheFirstOverlappingStepThenStayWhileItLasts) {
    Box("a", {.position = {0.0f, 0.0f, 0.0f}});
    GameObject* b = Box("b", {.position = {3.0f, 0.0f, 0.0f}, .body = false});
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());

    b->transform().setPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
    Steps(2);
    EXPECT_EQ(TakeLog(), (Log{"a stay b", "b stay a", "a stay b", "b stay a"}));

    // Leaving and coming back is a new contact.
    b->transform().setPosition({3.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
    b->transform().setPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
}

TEST_F(PhysicsTest, APairNeedsABodyOnOneSideAndNeverTwoCollidersOfOneBody) {
    struct Case {
        const char* name;
        bool aBody, bBody;
        bool bUnderA;  // b is a child of a: without a body of its own it belongs to a's
        bool touches;
    };
    const Case cases[] = {
        {"no bodies", false, false, false, false},
        {"body on one side", true, false, false, true},
        {"bodies on both sides", true, true, false, true},
        {"two colliders of one body", true, false, true, false},
        {"child with a body of its own", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* a = Box("a", {.body = c.aBody});
        Box("b", {.position = {0.5f, 0.0f, 0.0f}, .body = c.bBody}, c.bUnderA ? &a->transform() : nullptr);
        Steps(1);
        Log log = TakeLog();
        if (c.touches)
            EXPECT_EQ(log, (Log{"a enter b", "b enter a"}));
        else
            EXPECT_TRUE(log.empty());
        TearDown();
    }
}

TEST_F(PhysicsTest, SwitchingOffDropsThePairSoSwitchingOnEntersAgain) {
    enum class Off { Collider, Object, Parent };
    struct Case {
        const char* name;
        Off how;
        bool stepWhileOff;
    };
    const Case cases[] = {
        {"collider disabled", Off::Collider, true},
        {"object deactivated", Off::Object, true},
        {"parent deactivated", Off::Parent, true},
        {"collider off and on between two steps", Off::Collider, false},
        {"object off and on between two steps", Off::Object, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* holder = engine::CreateObject("holder");
        Box("a", {});
        GameObject* b = Box("b", {.position = {0.5f, 0.0f, 0.0f}}, &holder->transform());
        auto switchB = [&](bool on) {
            if (c.how == Off::Collider) b->GetComponent<BoxCollider>()->setEnabled(on);
            if (c.how == Off::Object) b->SetActive(on);
            if (c.how == Off::Parent) holder->SetActive(on);
        };
        Steps(2);
        EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));
        switchB(false);
        if (c.stepWhileOff) {
            Steps(1);
            EXPECT_TRUE(TakeLog().empty());
        }
        switchB(true);
        Steps(1);
        EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
        TearDown();
    }
}

TEST_F(PhysicsTest, AColliderTakingTheSlotOfOneSwitchedOffIsANewContact) {
    Box("a", {});
    GameObject* b = Box("b", {.position = {0.5f, 0.0f, 0.0f}});
    Steps(1);
    TakeLog();
    // c registers after b left, in the place b had, overlapping a just as b did.
    b->GetComponent<BoxCollider>()->setEnabled(false);
    Box("c", {.position = {0.5f, 0.0f, 0.0f}});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter c", "c enter a"}));
}

TEST_F(PhysicsTest, ResizingAnEnabledBoxReportsWhatItNewlyCovers) {
    GameObject* a = Box("a", {});
    Box("near", {.position = {2.0f, 0.0f, 0.0f}, .body = false});
    Box("far", {.position = {4.0f, 0.0f, 0.0f}, .body = false});
    auto* box = a->GetComponent<BoxCollider>();
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());

    box->size = {5.0f, 1.0f, 1.0f};
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter near", "near enter a"}));

    box->size = {9.0f, 1.0f, 1.0f};
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a stay near", "near stay a", "a enter far", "far enter a"}));

    box->size = {};
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
}

// Whether box "a" touches box "b" (a field box without a body), for shapes and placements.
TEST_F(PhysicsTest, ShapesTouchAsOrientedScaledBoxes) {
    struct Case {
        const char* name;
        BoxSpec a;
        BoxSpec b;
        Vec3 parentPosition{};
        float parentEulerZ = 0.0f;
        Vec3 parentScale{1.0f, 1.0f, 1.0f};
        Vec3 center{};  // of a's box
        bool touches;
    };
    const BoxSpec thinDiagonal{.size = {6.0f, 0.2f, 1.0f}, .eulerZ = 45.0f};
    const Case cases[] = {
        // Its axis-aligned bounds reach (1.5, -1.5); the box itself runs from (-2.1,-2.1) to (2.1,2.1).
        {"thin rotated box misses a box beside its diagonal", thinDiagonal,
         {.position = {1.5f, -1.5f, 0.0f}, .size = {0.5f, 0.5f, 1.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, false},
        {"thin rotated box hits a box on its diagonal", thinDiagonal,
         {.position = {1.5f, 1.5f, 0.0f}, .size = {0.5f, 0.5f, 1.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, true},
        {"two rotated boxes apart along the shared normal", {.size = {4.0f, 0.2f, 1.0f}, .eulerZ = 30.0f},
         {.position = {-0.25f, 0.433f, 0.0f}, .size = {4.0f, 0.2f, 1.0f}, .eulerZ = 30.0f, .body = false},
         {}, 0.0f, {1, 1, 1}, {}, false},
        {"zero-size box inside another", {.size = {0.0f, 0.0f, 0.0f}}, {.size = {2.0f, 2.0f, 1.0f}, .body = false},
         {}, 0.0f, {1, 1, 1}, {}, false},
        {"box with no width", {.size = {0.0f, 1.0f, 1.0f}}, {.size = {2.0f, 2.0f, 1.0f}, .body = false},
         {}, 0.0f, {1, 1, 1}, {}, false},
        // The field box is deep enough in z to reach the parking place, so only parking keeps them apart.
        {"parked at z 999 over a field box", {.position = {0.0f, 0.0f, 999.0f}},
         {.size = {3.0f, 3.0f, 3000.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, false},
        {"parked through its parent", {}, {.size = {3.0f, 3.0f, 3000.0f}, .body = false}, {0.0f, 0.0f, 999.0f}, 0.0f,
         {1, 1, 1}, {}, false},
        {"just below the parking place", {.position = {0.0f, 0.0f, 997.0f}},
         {.size = {3.0f, 3.0f, 3000.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, true},
        {"apart in z", {.position = {0.0f, 0.0f, 2.0f}}, {.body = false}, {}, 0.0f, {1, 1, 1}, {}, false},
        {"flat boxes at one z", {.size = {1.0f, 1.0f, 0.0f}}, {.size = {1.0f, 1.0f, 0.0f}, .body = false}, {}, 0.0f,
         {1, 1, 1}, {}, true},
        {"parent scale grows the box", {}, {.position = {2.0f, 0.0f, 0.0f}, .body = false}, {}, 0.0f,
         {4.0f, 1.0f, 1.0f}, {}, true},
        {"parent rotation turns a thin box away", {.size = {4.0f, 0.2f, 1.0f}},
         {.position = {1.5f, 0.0f, 0.0f}, .body = false}, {}, 90.0f, {1, 1, 1}, {}, false},
        {"parent rotation turns a thin box towards", {.size = {4.0f, 0.2f, 1.0f}},
         {.position = {0.0f, 1.5f, 0.0f}, .body = false}, {}, 90.0f, {1, 1, 1}, {}, true},
        {"centre offset moves the box", {}, {.position = {3.0f, 0.0f, 0.0f}, .body = false}, {}, 0.0f, {1, 1, 1},
         {2.5f, 0.0f, 0.0f}, true},
        // Edges that exactly meet are not an overlap.
        {"edges meet in x", {}, {.position = {1.0f, 0.0f, 0.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, false},
        {"edges meet in y", {.size = {2.0f, 2.0f, 1.0f}}, {.position = {0.0f, -1.5f, 0.0f}, .body = false}, {}, 0.0f,
         {1, 1, 1}, {}, false},
        {"corners meet", {}, {.position = {1.0f, 1.0f, 0.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, false},
        {"edges a hair inside", {}, {.position = {0.999f, 0.0f, 0.0f}, .body = false}, {}, 0.0f, {1, 1, 1}, {}, true},
        {"centre offset scaled and turned with the object", {.eulerZ = 90.0f},
         {.position = {0.0f, 2.0f, 0.0f}, .body = false}, {}, 0.0f, {2.0f, 2.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* parent = engine::CreateObject("parent");
        parent->transform().setLocalPosition(c.parentPosition);
        parent->transform().setLocalEulerZ(c.parentEulerZ);
        parent->transform().setLocalScale(c.parentScale);
        GameObject* a = Box("a", c.a, &parent->transform());
        a->GetComponent<BoxCollider>()->center = c.center;
        Box("b", c.b);
        Steps(1);
        EXPECT_EQ(!TakeLog().empty(), c.touches);
        TearDown();
    }
}

// Edges that exactly meet are no overlap and a hair inside is one, on each path that decides a
// pair: the grid's cells, the side list of large boxes (against a gridded box and against another
// large one), and testing every pair.
TEST_F(PhysicsTest, EdgesThatExactlyMeetDoNotTouchOnEveryPath) {
    using Broadphase = engine::PhysicsWorld::Broadphase;
    struct Path {
        const char* name;
        Broadphase broadphase;
        float cellSize;  // the 2-wide box spans more than kLargeCells cells below 0.5, the 0.5-wide one below 0.125
    };
    const Path paths[] = {
        {"grid", Broadphase::Grid, 4.0f},
        {"a large box against a gridded one", Broadphase::Grid, 0.3f},
        {"two large boxes", Broadphase::Grid, 0.05f},
        {"every pair", Broadphase::AllPairs, 1.0f},
    };
    struct Case {
        const char* name;
        Vec3 at;  // of the 0.5-wide box beside the 2-wide one at the origin
        bool touches;
    };
    const Case cases[] = {
        {"edges meet in x", {1.25f, 0.0f, 0.0f}, false},
        {"edges meet in y", {0.0f, -1.25f, 0.0f}, false},
        {"corners meet", {-1.25f, 1.25f, 0.0f}, false},
        {"a hair inside in x", {-1.249f, 0.0f, 0.0f}, true},
        {"a hair inside in y", {0.0f, 1.249f, 0.0f}, true},
    };
    for (const Path& p : paths)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ": " + c.name);
            SetUp();
            scene().physics().setBroadphase(p.broadphase);
            scene().physics().setCellSize(p.cellSize);
            Box("a", {.size = {2.0f, 2.0f, 1.0f}});
            Box("b", {.position = c.at, .size = {0.5f, 0.5f, 1.0f}, .body = false});
            Steps(1);
            EXPECT_EQ(!TakeLog().empty(), c.touches);
            TearDown();
        }
}

TEST_F(PhysicsTest, EventsOfAColliderSwitchedOffByAnEarlierCallbackAreSkipped) {
    struct Case {
        const char* name;
        bool disableColliderOnly;
    };
    const Case cases[] = {{"object deactivated", false}, {"collider disabled", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // x overlaps y and z; y and z are apart. Pairs go in registration order: (x,y) then (x,z).
        Box("x", {.size = {4.0f, 1.0f, 1.0f}});
        GameObject* y = Box("y", {.position = {-1.0f, 0.0f, 0.0f}, .body = false});
        GameObject* z = Box("z", {.position = {1.0f, 0.0f, 0.0f}, .body = false});
        y->GetComponent<Recorder>()->onEnter = [&](engine::Collider&) {
            if (c.disableColliderOnly)
                z->GetComponent<BoxCollider>()->setEnabled(false);
            else
                z->SetActive(false);
        };
        Steps(1);
        EXPECT_EQ(TakeLog(), (Log{"x enter y", "y enter x"}));
        TearDown();
    }
}

TEST_F(PhysicsTest, AComponentThatSwitchesItsObjectOffEndsThatObjectsDelivery) {
    Box("a", {});
    GameObject* b = Box("b", {.position = {0.5f, 0.0f, 0.0f}});
    // A second recorder after the first on b: it must not hear the contact once b is off.
    b->AddComponent<Recorder>();
    b->GetComponent<Recorder>()->onEnter = [&](engine::Collider&) { b->SetActive(false); };
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
}

// Contacts are dispatched before the frame's routine pass: a routine started in a callback that
// waits for the next frame resumes one frame later, not in the pass of the same frame.
TEST_F(PhysicsTest, ARoutineStartedInAContactResumesOneFrameLater) {
    GameObject* a = Box("a", {});
    Box("b", {.position = {0.5f, 0.0f, 0.0f}, .body = false});
    std::vector<long> frames;
    Recorder* r = a->GetComponent<Recorder>();
    r->onEnter = [r, &frames](engine::Collider&) { r->StartRoutine("Touched", TwoSteps(&frames)); };
    Steps(1);
    for (int k = 0; k < 3; ++k) engine::Engine::RunFrame();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 1);
}

TEST_F(PhysicsTest, ContactsReachTheObjectCarryingTheBody) {
    GameObject* enemy = engine::CreateObject("enemy");
    enemy->AddComponent<Rigidbody>();
    enemy->AddComponent<Recorder>();
    GameObject* hit = engine::CreateObject("hitbox", &enemy->transform());
    hit->AddComponent<BoxCollider>();
    hit->AddComponent<Recorder>();
    Box("bullet", {.position = {0.5f, 0.0f, 0.0f}, .body = false});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"hitbox enter bullet", "enemy enter bullet", "bullet enter hitbox"}));
}

TEST_F(PhysicsTest, SolidBodiesArePushedApartByMassAlongTheFreeAxisOfLeastOverlap) {
    struct Body {
        bool present = true;
        float mass = 1.0f;
        bool kinematic = false;
        bool freezeX = false;
        bool freezeY = false;
        bool solid = true;
    };
    struct Case {
        const char* name;
        Body a, b;
        Vec3 aMoved, bMoved;
    };
    // a at the origin and b at x 0.8, both 1 x 1: they overlap by 0.2 in x and 1 in y.
    const Case cases[] = {
        {"equal masses share the overlap", {}, {}, {-0.1f, 0, 0}, {0.1f, 0, 0}},
        {"the heavier moves less", {.mass = 3.0f}, {}, {-0.05f, 0, 0}, {0.15f, 0, 0}},
        {"a kinematic side stays", {.kinematic = true}, {}, {}, {0.2f, 0, 0}},
        {"a side frozen in x stays", {.freezeX = true}, {}, {}, {0.2f, 0, 0}},
        {"a side without a body stays", {.present = false}, {}, {}, {0.2f, 0, 0}},
        {"both frozen in x: separated in y", {.freezeX = true}, {.freezeX = true}, {0, -0.5f, 0}, {0, 0.5f, 0}},
        {"fully frozen on both sides", {.freezeX = true, .freezeY = true}, {.freezeX = true, .freezeY = true}, {}, {}},
        {"both kinematic", {.kinematic = true}, {.kinematic = true}, {}, {}},
        {"a box that is not solid does not push", {.solid = false}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto make = [](const char* name, Vec3 at, const Body& body) {
            GameObject* go = engine::CreateObject(name);
            go->transform().setPosition(at);
            if (body.present) {
                auto* rb = go->AddComponent<Rigidbody>();
                rb->mass = body.mass;
                rb->isKinematic = body.kinematic;
                rb->freezePositionX = body.freezeX;
                rb->freezePositionY = body.freezeY;
                rb->freezePositionZ = true;
            }
            go->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f}, Vec3{}, body.solid);
            return go;
        };
        const Vec3 aAt{0.0f, 0.0f, 0.0f}, bAt{0.8f, 0.0f, 0.0f};
        GameObject* a = make("a", aAt, c.a);
        GameObject* b = make("b", bAt, c.b);
        Steps(1);
        Vec3 da = a->transform().position() - aAt, db = b->transform().position() - bAt;
        EXPECT_NEAR(da.x, c.aMoved.x, 1e-5f);
        EXPECT_NEAR(da.y, c.aMoved.y, 1e-5f);
        EXPECT_NEAR(db.x, c.bMoved.x, 1e-5f);
        EXPECT_NEAR(db.y, c.bMoved.y, 1e-5f);
        EXPECT_EQ(da.z, 0.0f);
        EXPECT_EQ(db.z, 0.0f);
        TearDown();
    }
}

TEST_F(PhysicsTest, PushMovesTheObjectCarryingTheBody) {
    GameObject* enemy = engine::CreateObject("enemy");
    enemy->transform().setPosition({0.8f, 0.0f, 0.0f});
    enemy->AddComponent<Rigidbody>();
    GameObject* body = engine::CreateObject("body", &enemy->transform());
    body->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f}, Vec3{}, true);
    GameObject* player = engine::CreateObject("player");
    player->AddComponent<Rigidbody>()->isKinematic = true;
    player->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f}, Vec3{}, true);
    Steps(1);
    EXPECT_NEAR(enemy->transform().position().x, 1.0f, 1e-5f);
    EXPECT_EQ(body->transform().localPosition(), (Vec3{}));
    EXPECT_EQ(player->transform().position(), (Vec3{}));
}

TEST_F(PhysicsTest, NoStepAndNoContactAtTimeScaleZero) {
    engine::Time::setTimeScale(0.0f);
    Box("a", {});
    Box("b", {.position = {0.5f, 0.0f, 0.0f}});
    Frames(30);
    EXPECT_TRUE(TakeLog().empty());
    engine::Time::setTimeScale(1.0f);
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
}

// The grid must find exactly the pairs that testing every pair finds, including across cell
// edges, hash collisions, large boxes on the side list and rotated boxes.
TEST_F(PhysicsTest, GridFindsTheSamePairsAsTestingEveryPair) {
    engine::Random::Seed(1234);
    // Lists, not sets: a pair reported twice is a fault too.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    Pairs entered, stayed;
    struct PairRecorder : engine::Component {
        Pairs* enter;
        Pairs* stay;
        void OnContactEnter(engine::Collider& o) override { enter->emplace_back(gameObject()->name(), o.gameObject()->name()); }
        void OnContactStay(engine::Collider& o) override { stay->emplace_back(gameObject()->name(), o.gameObject()->name()); }
    };
    int large = 0;
    for (int i = 0; i < 400; ++i) {
        GameObject* go = engine::CreateObject("o" + std::to_string(i));
        go->transform().setPosition({engine::Random::Range(-12.0f, 12.0f), engine::Random::Range(-12.0f, 12.0f),
                                     engine::Random::Range(0, 9) == 0 ? 999.0f : 0.0f});
        if (engine::Random::Range(0, 2) == 0) go->transform().setEulerZ(engine::Random::Range(0.0f, 360.0f));
        if (engine::Random::Range(0, 3) != 0) go->AddComponent<Rigidbody>()->isKinematic = true;
        Vec3 size{engine::Random::Range(0.05f, 1.5f), engine::Random::Range(0.05f, 1.5f), 1.0f};
        if (i % 40 == 0) {
            size.x = 12.0f;
            ++large;
        }
        go->AddComponent<BoxCollider>(size);
        auto* r = go->AddComponent<PairRecorder>();
        r->enter = &entered;
        r->stay = &stayed;
    }
    ASSERT_GT(large, 0);
    scene().physics().setCellSize(0.7f);
    scene().physics().setBroadphase(engine::PhysicsWorld::Broadphase::AllPairs);
    Steps(1);
    ASSERT_GT(entered.size(), 100u);
    Pairs reference = entered;
    std::sort(reference.begin(), reference.end());
    ASSERT_EQ(std::adjacent_find(reference.begin(), reference.end()), reference.end());
    entered.clear();
    scene().physics().setBroadphase(engine::PhysicsWorld::Broadphase::Grid);
    Steps(1);
    EXPECT_TRUE(entered.empty());
    std::sort(stayed.begin(), stayed.end());
    EXPECT_EQ(stayed, reference);
}

// A box is computed again only when something on its chain changed: each case builds a field
// box "b" on a chain of plain objects, clear of the body box "a" at the origin, lets a step keep
// its world box, then changes one link so that "b" lands on "a".
struct ChainChange {
    const char* name;
    int levels;  // plain objects above "b"; the top one is levels[0]
    Vec3 topPosition;
    Vec3 boxLocal;  // of "b" under the lowest level
    std::function<void(std::vector<GameObject*>& levels, GameObject& b)> change;
};

class KeptBoxTest : public PhysicsTest, public testing::WithParamInterface<ChainChange> {};

TEST_P(KeptBoxTest, AChangeAnywhereOnTheChainMovesTheBox) {
    const ChainChange& c = GetParam();
    Box("a", {});
    std::vector<GameObject*> levels;
    for (int i = 0; i < c.levels; ++i) {
        levels.push_back(engine::CreateObject("level" + std::to_string(i), i ? &levels.back()->transform() : nullptr));
        if (i == 0) levels[0]->transform().setLocalPosition(c.topPosition);
    }
    GameObject* b = Box("b", {.position = c.boxLocal, .body = false}, levels.empty() ? nullptr : &levels.back()->transform());
    Steps(2);
    ASSERT_TRUE(TakeLog().empty());
    c.change(levels, *b);
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"a enter b", "b enter a"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptBoxTest,
    testing::Values(
        ChainChange{"TopMoves", 2, {3.0f, 0.0f, 0.0f}, {},
                    [](auto& l, GameObject&) { l[0]->transform().setLocalPosition({}); }},
        ChainChange{"ParentTurns", 1, {-3.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f},
                    [](auto& l, GameObject&) { l[0]->transform().setLocalEulerZ(-90.0f); }},
        ChainChange{"ParentShrinks", 1, {}, {3.0f, 0.0f, 0.0f},
                    [](auto& l, GameObject&) { l[0]->transform().setLocalScale({0.1f, 0.1f, 1.0f}); }},
        ChainChange{"BoxGoesToAnotherParent", 1, {3.0f, 0.0f, 0.0f}, {},
                    [](auto&, GameObject& b) { b.transform().SetParent(nullptr, false); }},
        ChainChange{"TopLeavesTheParkedDepth", 2, {0.0f, 0.0f, 999.0f}, {},
                    [](auto& l, GameObject&) { l[0]->transform().setLocalPosition({}); }},
        ChainChange{"TopOfADeepChainMoves", 6, {3.0f, 0.0f, 0.0f}, {},
                    [](auto& l, GameObject&) { l[0]->transform().setLocalPosition({}); }},
        ChainChange{"BoxCentreMoves", 0, {}, {3.0f, 0.0f, 0.0f},
                    [](auto&, GameObject& b) { b.GetComponent<BoxCollider>()->center = {-3.0f, 0.0f, 0.0f}; }},
        // A parked box is passed over unread; what changed on it shows once it is moved back.
        ChainChange{"ParkedBoxGrowsThenLeavesTheParkedDepth", 1, {0.0f, 0.0f, 999.0f}, {3.0f, 0.0f, 0.0f},
                    [](auto& l, GameObject& b) {
                        b.GetComponent<BoxCollider>()->size = {7.0f, 1.0f, 1.0f};
                        l[0]->transform().setLocalPosition({});
                    }},
        // The parent was moved and told its subtree before the box came back on under it; its
        // next move tells nobody again, so the box must have been marked when it came on.
        ChainChange{"BoxComesOnUnderAParentMovedTwice", 1, {3.0f, 0.0f, 0.0f}, {},
                    [](auto& l, GameObject& b) {
                        b.SetActive(false);
                        l[0]->transform().setLocalPosition({5.0f, 0.0f, 0.0f});
                        b.SetActive(true);
                        l[0]->transform().setLocalPosition({});
                    }},
        ChainChange{"BoxAndThenItsParentMove", 1, {3.0f, 0.0f, 0.0f}, {},
                    [](auto& l, GameObject& b) {
                        b.transform().setLocalPosition({0.25f, 0.0f, 0.0f});
                        l[0]->transform().setLocalPosition({});
                    }}),
    [](const testing::TestParamInfo<ChainChange>& info) { return std::string(info.param.name); });

// A parked collider that nobody moves is not read at all, step after step: pools keep
// thousands of them. Moved out, it is read again and meets what is there.
TEST_F(PhysicsTest, AParkedColliderNobodyMovesIsNotReadUntilMoved) {
    struct ReadCountingBox : BoxCollider {
        mutable int reads = 0;
        void LocalBox(Vec3& c, Vec3& s) const override {
            ++reads;
            BoxCollider::LocalBox(c, s);
        }
    };
    Box("a", {});
    GameObject* parked = engine::CreateObject("parked");
    parked->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
    auto* box = parked->AddComponent<ReadCountingBox>();
    parked->AddComponent<Recorder>();
    Steps(1);
    const int readsOnce = box->reads;
    EXPECT_GT(readsOnce, 0);
    Steps(5);
    EXPECT_EQ(box->reads, readsOnce);
    EXPECT_TRUE(TakeLog().empty());

    parked->transform().setLocalPosition({});
    Steps(1);
    EXPECT_GT(box->reads, readsOnce);
    EXPECT_EQ(TakeLog(), (Log{"a enter parked", "parked enter a"}));
}

}  // namespace
