/*
 * Drives the look and the events of each battle area through named routines, one per area. One
 * area follows a long one-way colour curve, several loop through a table of two-part colour
 * pulses, one flashes at random, and one alternates calm with enemy rushes. Two of them also fill
 * a pool of drops and start a separate rain routine that draws from it. The routines must be
 * registered under their names before anything can start them by name, and the colour formulas are
 * kept apart from the timing so that they can be evaluated alone.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_Manager_Shared.h"
#include "game/battle/C_Battle_WeatherObj.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <string>

using engine::Clamp;
using engine::Random;
using namespace battle_manager;

namespace {

// A colour component (a + b k) / d of a tint ramp at step k; d is 255 for the components
// written in 255ths, else 1.
struct Part {
    float a, b, d;
    float At(int k) const { return (a + b * static_cast<float>(k)) / d; }
};
// Each channel has its own line over k, and step is the wait in seconds after each k.
struct Ramp {
    Part r, g, bl, al;
    float step;
};
// One cycle plays ramp A, pauseA, ramp B, pauseB. Both ramps run k from 0 to n inclusive, so n =
// 30 gives 31 colours. In each row B at k = 0 equals A at k = n, so the tint does not jump across
// the first pause; keep that when editing numbers. In the first row, red ends A at 4 * 30 = 120
// and B starts from 120.
struct Pulse {
    int area, n;
    Ramp A;
    float pauseA;
    Ramp B;
    float pauseB;
};

constexpr float F = 255.0f;
constexpr Pulse kPulses[] = {
    {3, 30, {{0, 4, F}, {0, 3, F}, {0, 0, 1}, {0.14f, -0.002f, 1}, 0.08f}, 0.5f,
     {{120, -4, F}, {90, -3, F}, {0, 0, 1}, {0.08f, 0.002f, 1}, 0.08f}, 0.2f},
    {5, 50, {{0, 0, 1}, {0, 1.5f, F}, {0, 1.5f, F}, {0, 0.006f, 1}, 0.1f}, 3.0f,
     {{0, 0, 1}, {75, -2, F}, {75, -1.5f, F}, {0.3f, -0.006f, 1}, 0.1f}, 5.0f},
    {6, 60, {{0, 1, F}, {0, 0.6f, F}, {0, 0, 1}, {0, 0.0033f, 1}, 0.1f}, 3.33f,
     {{60, -1, F}, {36, -0.6f, F}, {0, 0, 1}, {0.198f, -0.0033f, 1}, 0.1f}, 3.33f},
    {7, 13, {{0, 0.025f, 1}, {0, 0.03f, 1}, {0, 0.03f, 1}, {0, 0.01f, 1}, 0.04f}, 0.16f,
     {{0.325f, -0.025f, 1}, {0.39f, -0.03f, 1}, {0.39f, -0.03f, 1}, {0.13f, -0.01f, 1}, 0.04f}, 0.16f},
    {8, 30, {{0.05f, 0, 1}, {0.15f, 0, 1}, {0.1f, 0, 1}, {0, 0.0015f, 1}, 0.05f}, 2.0f,
     {{0.05f, 0, 1}, {0.15f, 0, 1}, {0.1f, 0, 1}, {0.045f, -0.0015f, 1}, 0.04f}, 1.0f},
};

// Null means the area has no row in the table, and callers have to check for it.
const Pulse* PulseOf(int area) {
    for (const Pulse& p : kPulses)
        if (p.area == area) return &p;
    return nullptr;
}

engine::Color RampColour(const Ramp& r, int k) { return {r.r.At(k), r.g.At(k), r.bl.At(k), r.al.At(k)}; }

}  // namespace

// The pieces meet at their borders: W = 100 gives alpha 0.1 from either of the first two formulas,
// and W = 800 gives blue (50 - 26)/255 = 24/255 with alpha 0.54, the constants returned for
// anything higher.
engine::Color C_Battle_Manager::AreaOneTint(int W) {
    const float w = static_cast<float>(W);
    if (W <= 100) return {100.0f / 255.0f, 30.0f / 255.0f, 0.0f, 0.001f * w};
    if (W <= 500) {
        const float k = w - 100.0f;
        return {(100.0f - 0.25f * k) / 255.0f, (30.0f - 0.075f * k) / 255.0f, 0.125f * k / 255.0f, 0.1f + 0.001f * k};
    }
    if (W <= 800) {
        const float k = w - 400.0f;
        return {0.0f, 0.0f, (50.0f - 0.065f * k) / 255.0f, 0.5f + 0.0001f * k};
    }
    return {0.0f, 0.0f, 24.0f / 255.0f, 0.54f};
}

// k is not checked against the row's n, so a larger value simply extends the line. An area without
// a row yields a default colour.
engine::Color C_Battle_Manager::PulseTint(int area, bool rampB, int k) {
    const Pulse* p = PulseOf(area);
    if (!p) return {};
    return RampColour(rampB ? p->B : p->A, k);
}

// Kinds below 15 become 17. Kinds 16 and 21 turn into 15 when the roll is above 20, which is 80 of
// the rolls from 1 to 100; a roll of 0 leaves them as they are.
int C_Battle_Manager::RushKind(int kind, int roll) {
    if (kind < 15) return 17;
    if ((kind == 16 || kind == 21) && roll > 20) return 15;
    return kind;
}

void C_Battle_Manager::SetWeatherTint(engine::Color c) {
    if (SpriteRenderer_Weather) SpriteRenderer_Weather->setColor(c);
}

void C_Battle_Manager::TintDecorations(float r, float g, float b) {
    for (engine::GameObject* group : List_LandDecoGroup_Location) {
        if (!group) continue;
        engine::Transform& t = group->transform();
        // Child 0 is left untouched, and at most the sixteen after it are tinted. Alpha is forced
        // to 1 on each.
        for (int c = 1; c <= 16 && c < t.childCount(); ++c)
            if (auto* sr = t.GetChild(c)->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->setColor({r, g, b, 1.0f});
    }
}

void C_Battle_Manager::DefineAtmosphereRoutines() {
    DefineRoutine("Play_Weather_Area01", [this] { return Play_Weather_Area01(); });
    DefineRoutine("Play_Weather_Area02", [this] { return Play_Weather_Area02(); });
    DefineRoutine("Play_Weather_Area04", [this] { return Play_Weather_Area04(); });
    for (const Pulse& p : kPulses) {
        // The number is captured by value because the lambda is called long after this loop has
        // ended.
        const int area = p.area;
        DefineRoutine("Play_Weather_Area0" + std::to_string(area), [this, area] { return Play_Weather_Pulse(area); });
    }
}

engine::Routine C_Battle_Manager::Play_Weather_Area01() {
    for (;;) {
        // Progress lives in WeatherNum and is advanced before the wait, so a restarted routine
        // goes on from where it was. Counted from 0, the curve takes 101 steps of 3 seconds and
        // 700 of 1 second, about 1003 seconds; the step at 801 sets the final tint and ends the
        // routine.
        const int W = WeatherNum;
        WeatherNum += 1;
        SetWeatherTint(AreaOneTint(W));
        if (W > 800) co_return;
        co_await engine::Wait(W <= 100 ? 3.0f : 1.0f);
    }
}

engine::Routine C_Battle_Manager::Play_Weather_Pulse(int area) {
    const Pulse* p = PulseOf(area);
    if (!p) co_return;
    // The pool is filled before the rain starts, because the rain routine only takes drops and
    // creates none.
    if (area == 5) {
        FillRainPool(40, {1.6f, 1.6f, 1.0f}, 0.75f);
        StartRoutine("Play_WeatherObj_RainB", Play_WeatherObj_Rain(2));
    }
    for (;;) {
        for (int k = 0; k <= p->n; ++k) {
            SetWeatherTint(RampColour(p->A, k));
            co_await engine::Wait(p->A.step);
        }
        co_await engine::Wait(p->pauseA);
        for (int k = 0; k <= p->n; ++k) {
            SetWeatherTint(RampColour(p->B, k));
            co_await engine::Wait(p->B.step);
        }
        co_await engine::Wait(p->pauseB);
    }
}

engine::Routine C_Battle_Manager::Play_Weather_Area04() {
    FillRainPool(32, {0.0f, 0.0f, 0.0f}, 0.9f);
    StartRoutine("Play_WeatherObj_RainA", Play_WeatherObj_Rain(1));
    int f = 0;
    for (;;) {
        // f counts the flashes of the current burst. At 0 no draw can end it, at 1 a draw of 0
        // does, and at 2 every draw does, so a burst has one or two flashes. The sound comes after
        // the long wait, just ahead of the next burst.
        const int r = Random::Range(0, 1);
        if (f > r) {
            co_await engine::Wait(static_cast<float>(Random::Range(12, 51)));
            if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 23);
            f = 0;
            continue;
        }
        SetWeatherTint({1.0f, 1.0f, 1.0f, Random::Range(0.3f, 0.5f)});
        co_await engine::Wait(0.1f);
        SetWeatherTint({0.0f, 0.0f, 0.0f, 0.0f});
        co_await engine::Wait(Random::Range(0.18f, 0.32f));
        f += 1;
    }
}

// Drops are parked at z 999 until the rain places them. Without a template the list stays empty,
// and the rain routine then just keeps waiting.
void C_Battle_Manager::FillRainPool(int drops, engine::Vec3 scale, float alpha) {
    List_WeatherObj_Empty.clear();
    if (!Obj_WeatherObj) return;
    for (int k = 0; k < drops; ++k) {
        engine::GameObject* o = Make(Obj_WeatherObj, nullptr);
        o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
        // A zero scale keeps the template's own.
        if (scale.x != 0.0f) o->transform().setLocalScale(scale);
        if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->setColor({1.0f, 1.0f, 1.0f, alpha});
        List_WeatherObj_Empty.push_back(o);
    }
}

engine::Routine C_Battle_Manager::Play_WeatherObj_Rain(int kind) {
    for (;;) {
        // An empty pool skips this drop and tries again after the short wait, so the pool size
        // limits how many drops can be out at once.
        if (engine::GameObject* drop = TakeFromPool(List_WeatherObj_Empty)) {
            AObj_WeatherObj = drop;
            const engine::Vec3 p = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            const float dx = Random::Range(-4.5f, 4.5f);
            const float dy = Random::Range(0.4f, 1.6f);
            drop->transform().setLocalPosition({p.x + dx, p.y + dy, 1.0f});
            drop->SetActive(true);
            if (auto* w = drop->GetComponent<C_Battle_WeatherObj>()) w->Start_WeatherObj(kind);
        }
        co_await engine::Wait(kind == 1 ? Random::Range(0.08f, 0.10f) : Random::Range(0.06f, 0.08f));
    }
}

engine::Routine C_Battle_Manager::Play_Weather_Area02() {
    using DB = Z_Database;
    for (;;) {
        co_await engine::Wait(Random::Range(33.0f - RushDelayBonus_Min, 55.0f - RushDelayBonus_Max));
        IsRushON = true;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 19);
        TintDecorations(0.2f, 0.2f, 0.2f);
        co_await engine::Wait(0.2f);
        const int c = Random::Range(5, 7);
        const auto& source = DB::List_UnitEnemyDistribution;
        // Positions 0 to 14 are the opening's kind-11 copies; a list no longer than that (a
        // damaged resume) has nothing to rush with, and the wave keeps the regular list.
        if (source.size() > 15) {
            std::vector<int> rush;
            rush.reserve(static_cast<std::size_t>(c));
            for (int k = 0; k < c; ++k) {
                const int kind = source[static_cast<std::size_t>(Random::Range(15, static_cast<int>(source.size()) - 1))];
                const bool maybe = kind == 16 || kind == 21;
                // Only kinds 16 and 21 use up a random roll; the rest pass 0, which RushKind does
                // not look at for them.
                rush.push_back(RushKind(kind, maybe ? Random::Range(1, 100) : 0));
            }
            List_ApplyUnitEnemyDistribution = std::move(rush);
        }
        // The old delay is saved, not recomputed, because of the lower limit: 0.08 would become
        // 0.02, and adding 0.07 back would give 0.09. The saved value also replaces any change
        // made to the delay during the rush.
        const float kept = EnemyCreateDelay;
        EnemyCreateDelay = Clamp(EnemyCreateDelay - 0.07f, 0.02f, engine::kNoLimit);
        TintDecorations(1.0f, 0.4f, 0.36f);
        co_await engine::Wait(Random::Range(7.0f, 10.0f + RushTimeBonus_Max));
        // The regular list is taken from the database again, which also covers a rush that never
        // replaced it.
        List_ApplyUnitEnemyDistribution = DB::List_UnitEnemyDistribution;
        IsRushON = false;
        EnemyCreateDelay = kept;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 20);
        TintDecorations(1.0f, 1.0f, 1.0f);
    }
}
