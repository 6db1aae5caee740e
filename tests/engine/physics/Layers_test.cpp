#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider;
using engine::ContactEvents;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using Log = std::vector<std::string>;

Log g_log;

// Overrides both hooks and declares what it is told to: on a named layer only the declared
// ones may be called.
struct Listener : engine::Component {
    ContactEvents declared = ContactEvents::EnterAndStay;
    const char* tag = "";
    ContactEvents contactEvents() const override { return declared; }
    void OnContactEnter(engine::Collider& o) override {
        g_log.push_back(gameObject()->name() + tag + " enter " + o.gameObject()->name());
    }
    void OnContactStay(engine::Collider& o) override {
        g_log.push_back(gameObject()->name() + tag + " stay " + o.gameObject()->name());
    }
};

class LayersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }

    GameObject* Box(const std::string& name, Vec3 at, int layer, bool body = true, Vec3 size = {1.0f, 1.0f, 1.0f}) {
        GameObject* go = engine::CreateObject(name);
        go->transform().setPosition(at);
        if (body) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>(size)->setLayer(layer);
        return go;
    }

    void Step() {
        int done = 0;
        while (done == 0) {
            engine::Engine::RunFrame();
            done = engine::Engine::physicsStepsLastFrame();
        }
        ASSERT_EQ(done, 1);
    }

    Log TakeLog() {
        Log out;
        out.swap(g_log);
        return out;
    }
};

TEST_F(LayersTest, PairsTouchOnlyWhereTheirLayersMeet) {
    struct Case {
        const char* name;
        int a, b;
        bool setApart;  // SetLayersMeet(3, 5, false) and SetLayersMeet(4, 4, false)
        bool touches;
    };
    const Case cases[] = {
        {"two default colliders", 0, 0, true, true},
        {"named layers meet until told otherwise", 3, 5, false, true},
        {"layers set apart", 3, 5, true, false},
        {"set apart both ways", 5, 3, true, false},
        {"a layer kept from itself", 4, 4, true, false},
        {"other pairs of layers still meet", 3, 4, true, true},
        {"the default layer meets a layer kept from others", 0, 4, true, true},
    };
    for (const Case& c : cases) {
        for (auto mode : {engine::PhysicsWorld::Broadphase::Grid, engine::PhysicsWorld::Broadphase::AllPairs}) {
            SCOPED_TRACE(std::string(c.name) + (mode == engine::PhysicsWorld::Broadphase::Grid ? " grid" : " all pairs"));
            SetUp();
            engine::PhysicsWorld& w = scene().physics();
            w.setBroadphase(mode);
            if (c.setApart) {
                w.SetLayersMeet(3, 5, false);
                w.SetLayersMeet(4, 4, false);
            }
            EXPECT_EQ(w.LayersMeet(c.a, c.b), c.touches);
            Box("a", {}, c.a)->AddComponent<Listener>();
            Box("b", {0.5f, 0.0f, 0.0f}, c.b)->AddComponent<Listener>();
            Step();
            EXPECT_EQ(w.contactCount(), c.touches ? 1u : 0u);
            EXPECT_EQ(TakeLog().size(), c.touches ? 2u : 0u);
            TearDown();
        }
    }
}

TEST_F(LayersTest, TheDefaultLayerCannotBeSetApartAndBadLayersAreIgnored) {
    engine::PhysicsWorld& w = scene().physics();
    w.SetLayersMeet(0, 0, false);
    w.SetLayersMeet(0, 6, false);
    w.SetLayersMeet(6, 0, false);
    w.SetLayersMeet(6, engine::PhysicsWorld::kLayers, false);
    w.SetLayersMeet(-1, 6, false);
    for (int l = 0; l < engine::PhysicsWorld::kLayers; ++l) EXPECT_TRUE(w.LayersMeet(0, l)) << l;
    EXPECT_TRUE(w.LayersMeet(6, 6));
    EXPECT_FALSE(w.LayersMeet(6, engine::PhysicsWorld::kLayers));

    w.SetLayersMeet(6, 6, false);
    GameObject* a = Box("a", {}, 6);
    Box("b", {0.5f, 0.0f, 0.0f}, 6);
    auto* box = a->GetComponent<BoxCollider>();
    box->setLayer(engine::PhysicsWorld::kLayers);
    box->setLayer(-1);
    EXPECT_EQ(box->layer(), 6);
    Step();
    EXPECT_EQ(w.contactCount(), 0u);
    // Moved to the default layer, the same pair meets.
    box->setLayer(0);
    Step();
    EXPECT_EQ(w.contactCount(), 1u);
}

// On a named layer a component hears only what it declares; on the default layer every
// component is called, declared or not. The order of delivery is the same either way.
TEST_F(LayersTest, NamedLayersCallOnlyTheComponentsThatDeclareTheEvent) {
    struct Case {
        const char* name;
        int layer;
        ContactEvents first, second;
        Log expected;
    };
    const Case cases[] = {
        {"default layer calls all", 0, ContactEvents::None, ContactEvents::Enter,
         {"a1 enter b", "a2 enter b", "a1 stay b", "a2 stay b"}},
        {"enter only", 2, ContactEvents::None, ContactEvents::Enter, {"a2 enter b"}},
        {"stay only", 2, ContactEvents::Stay, ContactEvents::None, {"a1 stay b"}},
        {"both declared", 2, ContactEvents::EnterAndStay, ContactEvents::Enter,
         {"a1 enter b", "a2 enter b", "a1 stay b"}},
        {"nobody declares", 2, ContactEvents::None, ContactEvents::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* a = Box("a", {}, c.layer);
        auto* l1 = a->AddComponent<Listener>();
        l1->declared = c.first;
        l1->tag = "1";
        auto* l2 = a->AddComponent<Listener>();
        l2->declared = c.second;
        l2->tag = "2";
        // b has no listener at all: its side is never queued.
        Box("b", {0.5f, 0.0f, 0.0f}, 3, false);
        Step();
        Step();
        EXPECT_EQ(TakeLog(), c.expected);
        EXPECT_EQ(scene().physics().contactCount(), 1u);
        TearDown();
    }
}

// Who listens is remembered per collider; a component added later, or a body found later on a
// parent with a listener of its own, must be heard from the next step on.
TEST_F(LayersTest, ListenersAddedLaterAreHeard) {
    GameObject* parent = engine::CreateObject("parent");
    GameObject* a = engine::CreateObject("a", &parent->transform());
    a->AddComponent<BoxCollider>()->setLayer(2);
    Box("b", {0.5f, 0.0f, 0.0f}, 3);
    auto* onParent = parent->AddComponent<Listener>();
    onParent->declared = ContactEvents::Stay;
    Step();
    EXPECT_TRUE(TakeLog().empty());  // a has no body yet: the parent is not its body's object

    a->AddComponent<Listener>()->declared = ContactEvents::Stay;
    Step();
    EXPECT_EQ(TakeLog(), (Log{"a stay b"}));

    parent->AddComponent<Rigidbody>()->isKinematic = true;
    Step();
    EXPECT_EQ(TakeLog(), (Log{"a stay b", "parent stay b"}));
}

// Delivery follows the pairs in order of (lower, higher) registration slot whichever
// broadphase found them: the grid must give the sequence of testing every pair, not merely the
// same set. Boxes on one compact field are numbered cell by cell; clusters far apart hash their
// cells.
TEST_F(LayersTest, GridDeliversInTheOrderOfTestingEveryPair) {
    struct Order : engine::Component {
        Log* out;
        void OnContactEnter(engine::Collider& o) override { out->push_back(gameObject()->name() + ">" + o.gameObject()->name()); }
        void OnContactStay(engine::Collider& o) override { out->push_back(gameObject()->name() + ">" + o.gameObject()->name()); }
    };
    for (float clusterGap : {0.0f, 1000.0f}) {
        SCOPED_TRACE(clusterGap == 0.0f ? "one field" : "scattered clusters");
        SetUp();
        engine::Random::Seed(77);
        Log seen;
        scene().physics().SetLayersMeet(2, 2, false);
        for (int i = 0; i < 300; ++i) {
            GameObject* go = engine::CreateObject(std::to_string(i));
            const float cx = clusterGap * static_cast<float>(i % 6), cy = -0.7f * clusterGap * static_cast<float>(i % 6);
            go->transform().setPosition(
                {cx + engine::Random::Range(-6.0f, 6.0f), cy + engine::Random::Range(-6.0f, 6.0f), 0.0f});
            if (engine::Random::Range(0, 1) == 0) go->transform().setEulerZ(engine::Random::Range(0.0f, 90.0f));
            if (engine::Random::Range(0, 2) != 0) go->AddComponent<Rigidbody>()->isKinematic = true;
            float w = i % 50 == 0 ? 9.0f : engine::Random::Range(0.1f, 1.2f);
            auto* box = go->AddComponent<BoxCollider>(Vec3{w, engine::Random::Range(0.1f, 1.2f), 1.0f});
            // Half on layer 2, which does not meet itself: more than the boxes without a body.
            box->setLayer(engine::Random::Range(0, 1) == 0 ? 2 : engine::Random::Range(0, 3));
            go->AddComponent<Order>()->out = &seen;
        }
        scene().physics().setBroadphase(engine::PhysicsWorld::Broadphase::AllPairs);
        Step();
        Log reference;
        reference.swap(seen);
        EXPECT_GT(reference.size(), clusterGap == 0.0f ? 100u : 20u);
        scene().physics().setBroadphase(engine::PhysicsWorld::Broadphase::Grid);
        Step();
        EXPECT_EQ(seen, reference);
        TearDown();
    }
}

// A box far taller than the grid goes on the side list; a step with several of them must not
// walk their billions of rows of cells, and they still touch what they overlap.
TEST_F(LayersTest, BoxesOnTheSideListAreNotWalkedCellByCell) {
    for (int i = 0; i < 64; ++i) {
        GameObject* tall = Box(std::to_string(i), {static_cast<float>(i) * 3.0f, 0.0f, 0.0f}, 0, true,
                               {1.0f, 3.0e9f, 1.0f});
        tall->AddComponent<Listener>();
    }
    Box("small", {0.0f, 1.0e8f, 0.0f}, 0, false)->AddComponent<Listener>();
    Step();
    EXPECT_EQ(TakeLog(), (Log{"0 enter small", "small enter 0"}));
}

// The body a collider belongs to is remembered between steps; it must follow a move to another
// parent, a body switched off or on, and a body added nearer on the chain.
TEST_F(LayersTest, TheOwningBodyFollowsTheChainAndBodiesComingAndGoing) {
    GameObject* p1 = engine::CreateObject("p1");
    auto* rb1 = p1->AddComponent<Rigidbody>();
    rb1->isKinematic = true;
    p1->AddComponent<Listener>();
    GameObject* p2 = engine::CreateObject("p2");
    p2->AddComponent<Rigidbody>()->isKinematic = true;
    p2->AddComponent<Listener>();
    GameObject* mid = engine::CreateObject("mid", &p1->transform());
    mid->AddComponent<Listener>();
    GameObject* hit = engine::CreateObject("hit", &mid->transform());
    hit->AddComponent<BoxCollider>();
    // A field box without a body: it touches hit only while hit has one.
    Box("field", {0.5f, 0.0f, 0.0f}, 0, false);

    Step();
    EXPECT_EQ(TakeLog(), (Log{"p1 enter field"}));
    mid->transform().SetParent(&p2->transform());
    Step();
    EXPECT_EQ(TakeLog(), (Log{"p2 stay field"}));  // the pair is the two colliders'; the body only hears
    mid->transform().SetParent(&p1->transform());
    rb1->setEnabled(false);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    rb1->setEnabled(true);
    Step();
    EXPECT_EQ(TakeLog(), (Log{"p1 enter field"}));
    mid->AddComponent<Rigidbody>()->isKinematic = true;
    Step();
    EXPECT_EQ(TakeLog(), (Log{"mid stay field"}));
}

// Delivery on a named layer takes a remembered list of listeners; what the callbacks do to the
// objects (add a listener, switch the body or the collider off) must give the calls that
// walking the objects gives, which is what the default layer does.
TEST_F(LayersTest, RememberedListenersGiveTheCallsOfWalkingTheObjects) {
    enum class Act { None, AddListener, BodyOff, ColliderOff };
    struct Acting : Listener {
        Act act = Act::None;
        void OnContactEnter(engine::Collider& o) override {
            Listener::OnContactEnter(o);
            GameObject* self = gameObject();
            if (act == Act::AddListener) self->AddComponent<Listener>()->tag = "+";
            if (act == Act::BodyOff) self->transform().parent()->gameObject()->GetComponent<Rigidbody>()->setEnabled(false);
            if (act == Act::ColliderOff) self->GetComponent<BoxCollider>()->setEnabled(false);
            act = Act::None;
        }
    };
    struct Case {
        const char* name;
        Act act;
    };
    const Case cases[] = {{"nothing", Act::None}, {"a listener added", Act::AddListener},
                          {"the body switched off", Act::BodyOff}, {"the collider switched off", Act::ColliderOff}};
    for (const Case& c : cases) {
        Log logs[2];
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " default layer" : " named layer"));
            SetUp();
            GameObject* holder = engine::CreateObject("holder");
            holder->AddComponent<Rigidbody>()->isKinematic = true;
            holder->AddComponent<Listener>()->tag = "h";
            GameObject* a = engine::CreateObject("a", &holder->transform());
            a->AddComponent<BoxCollider>()->setLayer(pass == 0 ? 0 : 2);
            a->AddComponent<Acting>()->act = c.act;
            a->AddComponent<Listener>()->tag = "2";
            Box("b", {0.5f, 0.0f, 0.0f}, 3, false);
            Step();
            Step();
            logs[pass] = TakeLog();
            TearDown();
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logs[1], logs[0]);
        EXPECT_FALSE(logs[0].empty());
    }
}

}  // namespace
