/*
 * Checks the battle's weather on two levels: the tint and rush-kind functions called on their own
 * against exact values, then the routines running inside an entered battle. The scene tests choose
 * the area before the battle loads, since its first frame already starts that area's routine. They
 * then read the weather sprite, the drop pool and the spawner's fields as frames pass.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace {
engine::Color Rgba(float r, float g, float b, float a) { return {r, g, b, a}; }
// Compares the floats exactly, so wanted colours are written as arithmetic instead of rounded
// decimals.
void ExpectColour(engine::Color got, engine::Color want, const char* what) {
    EXPECT_EQ(got.r, want.r) << what;
    EXPECT_EQ(got.g, want.g) << what;
    EXPECT_EQ(got.b, want.b) << what;
    EXPECT_EQ(got.a, want.a) << what;
}
}  // namespace

TEST(AreaTint, AreaOneDarkensInThreeRanges) {
    using BM = C_Battle_Manager;
    ExpectColour(BM::AreaOneTint(0), Rgba(100.0f / 255.0f, 30.0f / 255.0f, 0.0f, 0.0f), "W 0");
    ExpectColour(BM::AreaOneTint(100), Rgba(100.0f / 255.0f, 30.0f / 255.0f, 0.0f, 0.001f * 100.0f), "W 100");
    // The second range counts from 100: W 250 gives 150, so red is 100 - 37.5 = 62.5 of 255 and
    // alpha 0.1 + 0.15 = 0.25.
    const float k = 150.0f;
    ExpectColour(BM::AreaOneTint(250),
                 Rgba((100.0f - 0.25f * k) / 255.0f, (30.0f - 0.075f * k) / 255.0f, 0.125f * k / 255.0f, 0.1f + 0.001f * k), "W 250");
    // The third range counts from 400, so W 501 gives 101. At 400 the same formula reaches blue 50
    // - 26 = 24 and alpha 0.54, the colour wanted at W 801.
    const float k2 = 101.0f;
    ExpectColour(BM::AreaOneTint(501), Rgba(0.0f, 0.0f, (50.0f - 0.065f * k2) / 255.0f, 0.5f + 0.0001f * k2), "W 501");
    ExpectColour(BM::AreaOneTint(801), Rgba(0.0f, 0.0f, 24.0f / 255.0f, 0.54f), "W 801");
}

TEST(AreaTint, PulseRampsByArea) {
    using BM = C_Battle_Manager;
    struct Case {
        int area;
        bool b;
        int k;
        engine::Color want;
    };
    // Phase B leads back from the colour A ends on: area 6 wants the same for A at 60 and B at 0,
    // while area 8 keeps its colour and moves alpha from 0.045 back to 0.
    const Case cases[] = {
        {3, false, 10, Rgba(40.0f / 255.0f, 30.0f / 255.0f, 0.0f, 0.14f - 0.002f * 10.0f)},
        {3, true, 30, Rgba((120.0f - 120.0f) / 255.0f, (90.0f - 90.0f) / 255.0f, 0.0f, 0.08f + 0.002f * 30.0f)},
        {5, false, 50, Rgba(0.0f, 75.0f / 255.0f, 75.0f / 255.0f, 0.006f * 50.0f)},
        {5, true, 10, Rgba(0.0f, (75.0f - 20.0f) / 255.0f, (75.0f - 15.0f) / 255.0f, 0.3f - 0.006f * 10.0f)},
        {6, false, 60, Rgba(60.0f / 255.0f, 0.6f * 60.0f / 255.0f, 0.0f, 0.0033f * 60.0f)},
        {6, true, 0, Rgba(60.0f / 255.0f, 36.0f / 255.0f, 0.0f, 0.198f)},
        {7, false, 13, Rgba(0.025f * 13.0f, 0.03f * 13.0f, 0.03f * 13.0f, 0.01f * 13.0f)},
        {7, true, 13, Rgba(0.325f - 0.025f * 13.0f, 0.39f - 0.03f * 13.0f, 0.39f - 0.03f * 13.0f, 0.13f - 0.01f * 13.0f)},
        {8, false, 30, Rgba(0.05f, 0.15f, 0.1f, 0.0015f * 30.0f)},
        {8, true, 30, Rgba(0.05f, 0.15f, 0.1f, 0.045f - 0.0015f * 30.0f)},
    };
    for (const Case& c : cases) {
        const std::string what = "area " + std::to_string(c.area) + (c.b ? " B " : " A ") + std::to_string(c.k);
        ExpectColour(BM::PulseTint(c.area, c.b, c.k), c.want, what.c_str());
    }
}

TEST(RushWave, KindsOfARush) {
    struct Case {
        int kind, roll, rushed;
    };
    // The roll matters for 16 and 21 here: 16 stays at a roll of 20 and turns into 15 at 21.
    for (Case c : {Case{11, 0, 17}, Case{12, 0, 17}, Case{14, 0, 17}, Case{15, 0, 15}, Case{16, 21, 15}, Case{16, 20, 16},
                   Case{21, 100, 15}, Case{21, 1, 21}, Case{17, 0, 17}, Case{18, 0, 18}, Case{22, 0, 22}, Case{24, 0, 24}})
        EXPECT_EQ(C_Battle_Manager::RushKind(c.kind, c.roll), c.rushed) << c.kind << " roll " << c.roll;
}

class AtmosphereTest : public BattleFixture {
protected:
    void Enter(int area) {
        // Must follow SetUp, which puts the area back to 1, and precede the load.
        DB::Game_AreaID = area;
        EnterBattle();
    }
    engine::Color Tint() const { return bm->SpriteRenderer_Weather->color(); }
};

// Each area's battle starts its own routine; area 1 goes on from a resumed step count and ends
// on its last colour.
TEST_F(AtmosphereTest, EveryAreaStartsItsOwnRoutine) {
    for (int area = 1; area <= 8; ++area) {
        // A fresh setup per area keeps one battle's routine and state out of the next.
        SetUp();
        Enter(area);
        EXPECT_EQ(bm->WeatherName, "Play_Weather_Area0" + std::to_string(area));
        EXPECT_TRUE(bm->IsRoutineRunning(bm->WeatherName)) << area;
        TearDown();
    }
}

TEST_F(AtmosphereTest, AreaOneResumesItsStepsAndEndsOnItsLastColour) {
    Enter(1);
    bm->StopRoutine("Play_Weather_Area01");
    bm->WeatherNum = 250;
    bm->StartRoutine("Play_Weather_Area01");
    // No frame has passed: starting the routine runs its first step at once, which colours for 250
    // and then counts on.
    EXPECT_EQ(bm->WeatherNum, 251);
    ExpectColour(Tint(), C_Battle_Manager::AreaOneTint(250), "resumed at k 150");
    // Jumping close to the end spares playing through the steps between; three seconds are enough
    // for the rest.
    bm->WeatherNum = 799;
    Seconds(1.05f);
    Seconds(2.0f);
    ExpectColour(Tint(), Rgba(0.0f, 0.0f, 24.0f / 255.0f, 0.54f), "last colour");
    EXPECT_FALSE(bm->IsRoutineRunning("Play_Weather_Area01"));
}

// Area 4 flashes at once, without thunder; its drops come from a pool of 32 that never runs dry,
// and area 5's from 40.
TEST_F(AtmosphereTest, RainPoolsNeverRunDry) {
    for (int area : {4, 5}) {
        SetUp();
        Enter(area);
        if (area == 4) {
            EXPECT_EQ(Tint().r, 1.0f);
            EXPECT_GE(Tint().a, 0.3f);
            EXPECT_LE(Tint().a, 0.5f);
        }
        // Tracks the lowest number of free drops seen over 300 frames, about five seconds.
        std::size_t least = BM::List_WeatherObj_Empty.size();
        for (int f = 0; f < 300; ++f) {
            Frames(1);
            least = std::min(least, BM::List_WeatherObj_Empty.size());
        }
        EXPECT_GT(least, 0u) << area;
        // Without this bound, a routine that drops nothing would pass the check above.
        EXPECT_LT(least, area == 4 ? 32u : 40u) << "drops are falling in area " << area;
        TearDown();
    }
}

// Area 2's first rush wave comes within 55 s: while it runs the regular spawner draws only from
// the rush list and spawns 0.07 s faster; at its end both come back.
TEST_F(AtmosphereTest, AreaTwoRushWave) {
    Enter(2);
    bm->Obj_UnitAlly->SetActive(false);
    float delayBefore = 0.0f;
    int frames = 0;
    while (!bm->IsRushON && frames < 60 * 60) {
        // Read before each frame, so it keeps the delay from just before the wave lowered it.
        delayBefore = bm->EnemyCreateDelay;
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(bm->IsRushON);
    // 33 * 60 - 60 = 1920 frames, or 32 s: one second of slack under a 33 s wait.
    EXPECT_GE(frames, 33 * 60 - 60) << "not before its first wait";
    Seconds(0.3f);
    const auto& rush = bm->List_ApplyUnitEnemyDistribution;
    EXPECT_GE(rush.size(), 5u);
    EXPECT_LE(rush.size(), 7u);
    for (int kind : rush) EXPECT_GE(kind, 15) << "kinds below 15 come as 17";
    // The floor counts for short delays: 0.5 becomes 0.43, but 0.05 becomes 0.02 and not -0.02.
    EXPECT_EQ(bm->EnemyCreateDelay, engine::Clamp(delayBefore - 0.07f, 0.02f, engine::kNoLimit));
    while (bm->IsRushON) Frames(1);
    // The old value itself must return; adding 0.07 back would turn a floored 0.05 into 0.09.
    EXPECT_EQ(bm->EnemyCreateDelay, delayBefore);
    EXPECT_EQ(bm->List_ApplyUnitEnemyDistribution, DB::List_UnitEnemyDistribution);
}
