#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

using engine::InputEvent;
using engine::InputKind;
using engine::Vec2;

// Records what a stick-like handler receives, in UI space (origin bottom-left, y up).
struct Stick : engine::Component, engine::IPointerDownHandler, engine::IDragHandler, engine::IPointerUpHandler {
    std::vector<Vec2> downs, drags, ups;
    std::vector<Vec2> localDrags;
    void OnPointerDown(engine::PointerEventData& e) override { downs.push_back(e.position); }
    void OnDrag(engine::PointerEventData& e) override {
        drags.push_back(e.position);
        Vec2 local;
        if (gameObject()->GetComponent<engine::RectTransform>()->ScreenPointToLocalPoint(e.position, local)) localDrags.push_back(local);
    }
    void OnPointerUp(engine::PointerEventData& e) override { ups.push_back(e.position); }
};

class UiInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::EventSystem::Reset();
        canvas = engine::CreateCanvas("Canvas");
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        EngineFixture::TearDown();
    }
    // Canvas pixels, origin top-left, as input files and the window give them.
    void Tap(std::int64_t frame, float x, float y, float upX, float upY) {
        backend.Queue(frame, {InputKind::PointerDown, x, y});
        backend.Queue(frame + 1, {InputKind::PointerUp, upX, upY});
    }
    // A 200 x 100 button around the canvas centre (360, 640).
    engine::Button* CentreButton() {
        return engine::CreateButton("Button", &canvas->transform(), {200.0f, 100.0f}, {}, nullptr, [this] { ++clicks; }, "OK");
    }
    engine::GameObject* canvas = nullptr;
    int clicks = 0;
};

struct TapCase {
    const char* name;
    std::function<void(engine::Button*, engine::GameObject* canvas)> arrange;
    Vec2 down;
    Vec2 up;
    int clicks;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class UiTapTest : public UiInputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(UiTapTest, TapReachesTheButtonOnlyWhenItShould) {
    const TapCase& c = GetParam();
    engine::Button* b = CentreButton();
    if (c.arrange) c.arrange(b, canvas);
    Tap(1, c.down.x, c.down.y, c.up.x, c.up.y);
    Frames(3);
    EXPECT_EQ(clicks, c.clicks);
}

engine::Image* Veil(engine::GameObject* canvas) {
    return engine::CreateImage("Veil", &canvas->transform(), {720.0f, 1280.0f}, {}, nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiTapTest,
    ::testing::Values(
        TapCase{"tap", nullptr, {360, 640}, {360, 640}, 1},
        TapCase{"nearItsEdge", nullptr, {455, 685}, {455, 685}, 1},
        TapCase{"besideIt", nullptr, {470, 640}, {470, 640}, 0},
        TapCase{"releasedElsewhere", nullptr, {360, 640}, {360, 900}, 0},
        TapCase{"notInteractable", [](engine::Button* b, engine::GameObject*) { b->setInteractable(false); }, {360, 640}, {360, 640}, 0},
        TapCase{"componentDisabled", [](engine::Button* b, engine::GameObject*) { b->setEnabled(false); }, {360, 640}, {360, 640}, 0},
        TapCase{"objectHidden", [](engine::Button* b, engine::GameObject*) { b->gameObject()->SetActive(false); }, {360, 640}, {360, 640}, 0},
        TapCase{"transparentVeilOnTop", [](engine::Button*, engine::GameObject* c) { Veil(c); }, {360, 640}, {360, 640}, 0},
        TapCase{"veilThatLetsTapsThrough", [](engine::Button*, engine::GameObject* c) { Veil(c)->setRaycastTarget(false); }, {360, 640},
                {360, 640}, 1},
        TapCase{"veilBeneath",
                [](engine::Button* b, engine::GameObject* c) {
                    Veil(c);
                    b->transform()->SetAsLastSibling();
                },
                {360, 640}, {360, 640}, 1},
        TapCase{"onAChildImage",
                [](engine::Button* b, engine::GameObject*) {
                    engine::CreateImage("Icon", b->transform(), {40.0f, 40.0f}, {60.0f, 0.0f});
                },
                {420, 640}, {420, 640}, 1},
        TapCase{"scaledDown",
                [](engine::Button* b, engine::GameObject*) { b->transform()->setLocalScale({0.5f, 0.5f, 1.0f}); }, {440, 640}, {440, 640},
                0}),
    [](const ::testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

TEST_F(UiInputTest, PressTintsTheButtonAndDisabledLookFollowsInteractable) {
    engine::Button* b = CentreButton();
    engine::Graphic* g = b->targetGraphic();
    backend.Queue(1, {InputKind::PointerDown, 360, 640});
    Frames(1);
    EXPECT_EQ(g->tint(), b->pressedColor);
    backend.Queue(2, {InputKind::PointerUp, 360, 640});
    Frames(1);
    EXPECT_EQ(g->tint(), b->normalColor);
    b->setInteractable(false);
    EXPECT_EQ(g->tint(), b->disabledColor);
    b->setEnabled(false);
    EXPECT_EQ(g->tint(), b->normalColor);
}

TEST_F(UiInputTest, DragHandlerGetsPositionsInUiSpace) {
    // A 300 x 300 stick base with its lower-left corner at UI (70, 68).
    engine::GameObject* base = engine::CreateUiObject("Stick", &canvas->transform(), {300.0f, 300.0f}, {}, {0.5f, 0.5f}, {0.0f, 0.0f});
    base->AddComponent<engine::Image>();
    base->transform().setPosition({70.0f, 68.0f, 0.0f});
    auto* stick = base->AddComponent<Stick>();
    // Canvas y 1062 is UI y 218.
    backend.Queue(1, {InputKind::PointerDown, 220.0f, 1062.0f});
    backend.Queue(2, {InputKind::PointerMove, 225.0f, 1062.0f});  // within the drag threshold
    backend.Queue(3, {InputKind::PointerMove, 270.0f, 1000.0f});
    backend.Queue(4, {InputKind::PointerMove, 900.0f, 1000.0f});  // far outside: drags keep coming
    backend.Queue(5, {InputKind::PointerUp, 900.0f, 1000.0f});
    Frames(6);
    ASSERT_EQ(stick->downs.size(), 1u);
    EXPECT_EQ(stick->downs[0], (Vec2{220.0f, 218.0f}));
    ASSERT_EQ(stick->drags.size(), 2u);
    EXPECT_EQ(stick->drags[0], (Vec2{270.0f, 280.0f}));
    EXPECT_EQ(stick->localDrags[0], (Vec2{200.0f, 212.0f}));
    EXPECT_EQ(stick->drags[1], (Vec2{900.0f, 280.0f}));
    ASSERT_EQ(stick->ups.size(), 1u);
    EXPECT_EQ(stick->ups[0], (Vec2{900.0f, 280.0f}));
    EXPECT_EQ(engine::EventSystem::pointer().pointerPress, nullptr);
}

TEST_F(UiInputTest, HandlerDestroyedDuringThePressIsNotCalled) {
    engine::GameObject* base = engine::CreateUiObject("Stick", &canvas->transform(), {300.0f, 300.0f});
    base->AddComponent<engine::Image>();
    base->AddComponent<Stick>();
    // A second stick under the same point sees the press, so the test can tell that the events
    // kept flowing after the pressed one was destroyed.
    engine::GameObject* witness = engine::CreateUiObject("Witness", &canvas->transform(), {300.0f, 300.0f});
    witness->AddComponent<engine::Image>();
    Stick* kept = witness->AddComponent<Stick>();
    witness->transform().SetAsFirstSibling();
    backend.Queue(1, {InputKind::PointerDown, 360.0f, 640.0f});
    Frames(1);
    engine::Destroy(base);
    Frames(1);
    backend.Queue(3, {InputKind::PointerMove, 400.0f, 700.0f});
    backend.Queue(4, {InputKind::PointerUp, 400.0f, 700.0f});
    Frames(2);  // would crash on a dangling handler
    // The destroyed stick took the press, so nothing else is dragged or released by it.
    EXPECT_TRUE(kept->downs.empty());
    EXPECT_TRUE(kept->drags.empty());
    EXPECT_TRUE(kept->ups.empty());
    // A new press now reaches what is left under the finger.
    backend.Queue(5, {InputKind::PointerDown, 360.0f, 640.0f});
    backend.Queue(6, {InputKind::PointerUp, 360.0f, 640.0f});
    Frames(2);
    EXPECT_EQ(kept->downs.size(), 1u);
    EXPECT_EQ(kept->ups.size(), 1u);
}

class ScrollTest : public UiInputTest {
protected:
    void SetUp() override {
        UiInputTest::SetUp();
        // A 400 x 400 viewport around the canvas centre (UI y 440..840) and 1000 tall content whose top
        // meets the viewport's top.
        view = engine::CreateUiObject("View", &canvas->transform(), {400.0f, 400.0f});
        view->AddComponent<engine::Image>()->setColor({1, 1, 1, 0});
        view->AddComponent<engine::RectMask>();
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = engine::CreateUiObject("Content", &view->transform(), {400.0f, 1000.0f}, {}, {0.5f, 1.0f}, {0.5f, 1.0f});
        scroll->content = content->GetComponent<engine::RectTransform>();
        // Positions are from the content's centre (UI y 340): the top row fills UI y 740..840, the
        // low row 190..290, below the viewport.
        engine::CreateButton("Top", &content->transform(), {400.0f, 100.0f}, {0.0f, 450.0f}, nullptr, [this] { ++clicks; });
        engine::CreateButton("Low", &content->transform(), {400.0f, 100.0f}, {0.0f, -100.0f}, nullptr, [this] { ++lowClicks; });
    }
    float ContentTop() const { return scroll->content->transform()->position().y; }
    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    int lowClicks = 0;
};

TEST_F(ScrollTest, DraggingScrollsWithinBoundsAndCancelsTheTap) {
    EXPECT_EQ(ContentTop(), 840.0f);
    // Press on the top row (UI y 790 = canvas y 490) and pull up 100 px.
    backend.Queue(1, {InputKind::PointerDown, 360.0f, 490.0f});
    backend.Queue(2, {InputKind::PointerMove, 360.0f, 390.0f});
    backend.Queue(3, {InputKind::PointerUp, 360.0f, 390.0f});
    Frames(4);
    EXPECT_EQ(ContentTop(), 940.0f);
    EXPECT_EQ(clicks, 0);
    // Pulling far up stops with the content's bottom on the viewport's bottom: top at 440 + 1000.
    backend.Queue(5, {InputKind::PointerDown, 360.0f, 640.0f});
    backend.Queue(6, {InputKind::PointerMove, 360.0f, 0.0f});
    backend.Queue(6, {InputKind::PointerMove, 360.0f, -2000.0f});
    backend.Queue(7, {InputKind::PointerUp, 360.0f, -2000.0f});
    Frames(4);
    EXPECT_EQ(ContentTop(), 1440.0f);
    // And down again, no further than the top edge.
    backend.Queue(9, {InputKind::PointerDown, 360.0f, 640.0f});
    backend.Queue(10, {InputKind::PointerMove, 360.0f, 3000.0f});
    backend.Queue(11, {InputKind::PointerUp, 360.0f, 3000.0f});
    Frames(4);
    EXPECT_EQ(ContentTop(), 840.0f);
}

TEST_F(ScrollTest, RowsOutsideTheViewportTakeNoTaps) {
    // The low row lies at canvas y 990..1090, below the viewport: masked out.
    Tap(1, 360.0f, 1040.0f, 360.0f, 1040.0f);
    // A tap without movement on the visible row is a click.
    Tap(3, 360.0f, 490.0f, 360.0f, 490.0f);
    Frames(5);
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(clicks, 1);
}

TEST(RectTransformTest, AnchoredPositionAndScreenToLocal) {
    engine::Engine::Reset();
    engine::SceneManager::Register("RectTest", 101, [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("RectTest");
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    // Anchored at the parent's top-left corner with a top-left pivot.
    engine::GameObject* panel = engine::CreateUiObject("Panel", &canvas->transform(), {200.0f, 100.0f}, {20.0f, -30.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    EXPECT_EQ(panel->transform().position(), (engine::Vec3{20.0f, 1250.0f, 0.0f}));
    auto* rt = panel->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{20.0f, -30.0f}));
    panel->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    Vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({70.0f, 1200.0f}, local));
    EXPECT_EQ(local, (Vec2{100.0f, -100.0f}));
    // The scaled rectangle spans x 20..120, y 1200..1250.
    EXPECT_FALSE(rt->ContainsScreenPoint({70.0f, 1195.0f}));
    EXPECT_TRUE(rt->ContainsScreenPoint({70.0f, 1210.0f}));
    EXPECT_FALSE(rt->ContainsScreenPoint({125.0f, 1210.0f}));
    panel->transform().setLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(rt->ScreenPointToLocalPoint({70.0f, 1200.0f}, local));
    engine::Engine::Reset();
}

}  // namespace

namespace {

struct BareHandler : engine::IPointerDownHandler {
    void OnPointerDown(engine::PointerEventData&) override {}
};

}  // namespace

// A handler made where a destroyed one stood does not revive the old one's press: the event
// system would otherwise call through a pointer to the destroyed handler's object.
TEST(HandlerTokenTest, ANewHandlerAtAnOldAddressIsNotTheOldOne) {
    alignas(BareHandler) unsigned char place[sizeof(BareHandler)];
    auto* first = new (place) BareHandler;
    const engine::HandlerToken token = engine::HandlerToken::Of(first);
    EXPECT_TRUE(token.live());
    first->~BareHandler();
    EXPECT_FALSE(token.live());
    auto* second = new (place) BareHandler;
    EXPECT_FALSE(token.live()) << "same address, another handler";
    EXPECT_TRUE(engine::HandlerToken::Of(second).live());
    second->~BareHandler();
}
