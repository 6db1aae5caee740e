/*
 * Checks how a deflection of the on-screen stick turns into a walking unit: the direction picks a
 * walk motion and the idle motion to show on release, physics steps move the unit, and resting
 * brings a regeneration bonus. The walker reads the stick's input vector in Update and acts on it
 * in FixedUpdate, so a test that drives it by hand must call them in that order. The earlier tests
 * write the input vector themselves, while the last two queue pointer events and so cover the path
 * from finger to movement direction.
 */
#include "AllyUnitFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/unit/V_JoyStickBackGround.h"
#include "game/unit/V_JoyStickLocation.h"

#include <cmath>

TEST(JoyStickMotion, DirectionsPickTheirWalkMotions) {
    struct Case {
        float x, y;
        int motion;
        int idle;
    };
    // Columns are x, y, walk motion and idle motion. The steep and shallow rows lie on the unit
    // circle (0.3122499² + 0.95² = 1) and probe both sides of the sector borders: y = 0.95 is
    // still a diagonal, while y = 0.25 already counts as sideways. Idle 9 goes with the upward
    // motions 1 to 3 and idle 0 with the rest, even a sideways push that leans up.
    const Case cases[] = {
        {0.0f, 1.0f, 1, 9},           {0.3122499f, 0.95f, 2, 9}, {-0.3122499f, 0.95f, 3, 9},
        {0.5f, 0.8660254f, 2, 9},     {0.0f, -1.0f, 4, 0},       {0.5f, -0.8660254f, 5, 0},
        {-0.5f, -0.8660254f, 6, 0},   {0.9682458f, 0.25f, 7, 0}, {-0.9682458f, 0.25f, 8, 0},
        {0.9682458f, -0.25f, 7, 0},   {1.0f, 0.0f, 7, 0},        {-1.0f, 0.0f, 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(V_JoyStickController::MotionFor({c.x, c.y, 0.0f}), c.motion) << c.x << ", " << c.y;
        EXPECT_EQ(V_JoyStickController::IdleMotionAfter({c.x, c.y, 0.0f}), c.idle) << c.x << ", " << c.y;
    }
}

class JoyStickTest : public AllyUnitTest {
protected:
    // The stick is driven directly: the floating touch area, which holds it at rest while no
    // finger is down, stays off except where a test puts a finger on it.
    void SetUp() override {
        AllyUnitTest::SetUp();
        stick.Obj_JoyStickClickGround->SetActive(false);
    }
    engine::Vec3 Position() const { return parts.Obj_UnitAlly->transform().position(); }
    V_JoyStickController* walker() const { return parts.Script_JoyStickController; }
    // Holds the stick at a deflection for n frames.
    void Hold(engine::Vec3 input, int n) {
        for (int i = 0; i < n; ++i) {
            // Written again before each frame, so the deflection holds whatever the previous frame
            // left in the vector.
            stick.Script_JoyStick->inputVector = input;
            Frames(1);
        }
    }
    void Release() {
        stick.Script_JoyStick->inputVector = {};
        Frames(1);
    }
};

TEST_F(JoyStickTest, HalfAPushWalksAsFastAsAFullOne) {
    // Physics steps driven one by one, so both pushes get exactly 25 steps of 0.02 s.
    auto walk = [this](engine::Vec3 input) {
        stick.Script_JoyStick->inputVector = input;
        walker()->Update();
        // The second walk starts where the first ended, so only the distance covered is compared:
        // 0.02 x 2.72 = 0.0544 units a step.
        const engine::Vec3 from = Position();
        for (int i = 0; i < 25; ++i) walker()->FixedUpdate();
        return Position() - from;
    };
    const engine::Vec3 half = walk({0.5f, 0.0f, 0.0f});
    const engine::Vec3 full = walk({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(half.x, full.x, 1e-5f);  // summed from different positions
    // Half a second at 2.72 units a second.
    EXPECT_NEAR(full.x, 0.5f * 2.72f, 1e-4f);
    EXPECT_EQ(full.y, 0.0f);
}

TEST_F(JoyStickTest, ReleasingShowsTheIdleMotionOfTheLastDirection) {
    // Up and left are chosen because their idle motions differ: 1 falls back to 9, and 8 falls
    // back to 0.
    Hold({0.0f, 1.0f, 0.0f}, 20);
    EXPECT_EQ(walker()->UnitMotionNumP, 1);
    Release();
    Frames(2);
    EXPECT_EQ(walker()->UnitMotionNumP, 9);
    Hold({-1.0f, 0.0f, 0.0f}, 20);
    EXPECT_EQ(walker()->UnitMotionNumP, 8);
    Release();
    Frames(2);
    EXPECT_EQ(walker()->UnitMotionNumP, 0);
}

TEST_F(JoyStickTest, ChangingDirectionShowsTheNewMotionAtOnce) {
    Hold({1.0f, 0.0f, 0.0f}, 9);
    EXPECT_EQ(walker()->UnitMotionNumP, 7);
    // The next physics step after the frame that reads the new direction, without the 0.08 s wait.
    stick.Script_JoyStick->inputVector = {0.0f, 1.0f, 0.0f};
    walker()->Update();
    walker()->FixedUpdate();
    EXPECT_EQ(walker()->UnitMotionNumP, 1);
    // A single physics step is enough for both the motion number and its progress to belong to the
    // new direction.
    EXPECT_EQ(walker()->UnitMotionProgress, 1);
}

TEST_F(JoyStickTest, StandingStillEarnsTheRegenerationBonus) {
    DB::AllyUnitVar_StopHpRegenRateNum = 100.0f;  // 1 % of 200 per tick
    Recompute();
    // This diagonal is longer than the unit circle and still counts as walking, so there is no
    // bonus while it is held.
    Hold({1.0f, 1.0f, 0.0f}, 5);
    EXPECT_EQ(V_JoyStickController::StopHpRegenRateNum, 0.0f);
    Release();
    Frames(1);
    EXPECT_EQ(V_JoyStickController::StopHpRegenRateNum, 2.0f);
}

TEST_F(JoyStickTest, ADeadUnitNeitherWalksNorAnimates) {
    AU::Unit_IsLive = false;
    // Position and motion are taken after the unit is marked dead and compared exactly, so even
    // one small step or one motion change during the push fails the test.
    const engine::Vec3 start = Position();
    const int shown = walker()->UnitMotionNumP;
    Hold({1.0f, 0.0f, 0.0f}, 20);
    EXPECT_EQ(Position(), start);
    EXPECT_EQ(walker()->UnitMotionNumP, shown);
}

TEST_F(JoyStickTest, TheFloatingStickFollowsTheFinger) {
    stick.Obj_JoyStickClickGround->SetActive(true);
    // Hidden first, so that only the press can be what shows it.
    stick.Obj_JoyStickBackGround->SetActive(false);
    // Canvas pixels, origin top-left: the finger lands in the lower half and slides right.
    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerDown, 360.0f, 900.0f});
    Frames(1);
    EXPECT_TRUE(stick.Obj_JoyStickBackGround->activeSelf());
    EXPECT_TRUE(stick.Script_JoyStickLocation->ClickFirst);
    const engine::Vec3 corner = stick.Obj_JoyStickBackGround->transform().position();
    // The background is 292 wide, so a corner 146 left of and below the finger centres it there.
    // World y grows upwards, hence the flip: 1280 - 900 - 146 = 234.
    EXPECT_FLOAT_EQ(corner.x, 360.0f - 146.0f);
    EXPECT_FLOAT_EQ(corner.y, 1280.0f - 900.0f - 146.0f);

    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerMove, 460.0f, 900.0f});
    // The move arrives in the first frame; the second gives the walker an Update after the stick
    // has its new input, whichever of the two runs first.
    Frames(2);
    // A slide of 100 pixels over a half width of 146 is about 0.68.
    EXPECT_GT(stick.Script_JoyStick->inputVector.x, 0.6f);
    EXPECT_NEAR(stick.Script_JoyStick->inputVector.y, 0.0f, 0.01f);
    // The partial deflection is normalised to full length, which is why the walking speed does not
    // depend on how far the stick is pushed.
    EXPECT_FLOAT_EQ(V_JoyStickController::_moveVector.x, 1.0f);
    const engine::Vec2 knob = stick.Obj_JoyStickFront->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(knob.x, stick.Script_JoyStick->inputVector.x * 292.0f / 3.0f);

    // Far past the rim the input stays on the unit circle.
    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerMove, 700.0f, 600.0f});
    Frames(2);
    EXPECT_NEAR(stick.Script_JoyStick->inputVector.Magnitude(), 1.0f, 1e-5f);

    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerUp, 700.0f, 600.0f});
    Frames(2);
    EXPECT_FALSE(stick.Obj_JoyStickBackGround->activeSelf());
    EXPECT_EQ(stick.Script_JoyStick->inputVector, engine::Vec3{});
    EXPECT_EQ(V_JoyStickController::_moveVector, engine::Vec3{});
    // The last direction outlives the release, as the idle motion is chosen from it. The finger
    // ended 340 right of and 300 above the press, so x is about 0.75.
    EXPECT_GT(V_JoyStickController::_moveVectorLast.x, 0.5f);
}

TEST_F(JoyStickTest, TheFixedStickTakesPressesAndDragsItself) {
    DB::Game_JoyStickFix = 1;
    stick.Obj_JoyStickClickGround->SetActive(false);
    stick.Obj_JoyStickBackGround->SetActive(true);
    const engine::Vec3 corner = stick.Obj_JoyStickBackGround->transform().position();
    // Turns the corner, measured from the bottom, into the centre in pointer pixels, measured from
    // the top.
    const float cx = corner.x + 146.0f, cy = 1280.0f - (corner.y + 146.0f);
    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerDown, cx, cy});
    // A smaller pixel y is higher on the screen, so this pushes the stick up. Press and move come
    // in successive frames, and the third lets the walker read the result.
    backend.Queue(engine::Time::frameCount() + 2, {engine::InputKind::PointerMove, cx, cy - 100.0f});
    Frames(3);
    EXPECT_NEAR(stick.Script_JoyStick->inputVector.x, 0.0f, 0.01f);
    EXPECT_GT(stick.Script_JoyStick->inputVector.y, 0.6f);
    EXPECT_FLOAT_EQ(V_JoyStickController::_moveVector.y, 1.0f);
    backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::PointerUp, cx, cy - 100.0f});
    Frames(2);
    EXPECT_EQ(stick.Script_JoyStick->inputVector, engine::Vec3{});
    EXPECT_FLOAT_EQ(V_JoyStickController::_moveVectorLast.y, 1.0f);
}
