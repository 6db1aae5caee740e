// The spear thrust and the spirit bullets: short straight shots that fade and return after a
// fixed number of steps, and two standing strikes whose hit boxes sweep through step tables.
// None of them clears its hit list, so each hits an enemy at most once.
#include "game/projectiles/C_Battle_AllyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/FrameTables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using engine::Wait;

namespace {

// A long soft glow for the ground under the spear, tinted by the thrust.
const engine::Sprite* SpearGlow() {
    // The image is built on the first call only; later calls return the same pointer, so every
    // spear shares one sprite.
    static const engine::Sprite* s = [] {
        constexpr int w = 128, h = 32;
        std::vector<std::uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // dx and dy run from -1 to 1 across pixel centres, so d is 1 on an ellipse that
                // fills the image. Near the middle (x 63, y 15) d is about 0.03 and alpha 246; at
                // a corner d is about 1.39, and the clamp keeps the negative result from reaching
                // the unsigned cast.
                const float dx = (static_cast<float>(x) + 0.5f) / w * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(engine::Clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
            }
        return engine::SpriteCache::Add("Companion/SpearGlow", w, h, std::move(px));
    }();
    return s;
}

// One step of a standing strike: its frame and the hit box's centre and length; a length of
// 0 switches the box off.
struct StrikeStep {
    // Alpha of the ground glow; only the spear's routine reads it, so kStrike leaves it 0.
    float glow;
    float centre;
    float length;
};

// The front edge is centre + length / 2. It advances to 3.05 at the fourth row and stays there
// through the seventh (0.3 + 2.75, 0.8 + 2.25, 1.55 + 1.5) while the rear edge catches up from
// -3.05 to 0.05. Change centre and length together to keep that. Row k shows Sprite_Bullet[k + 1],
// so the row count must match the frames loaded for type 69.
constexpr std::array<StrikeStep, 10> kSpear = {{{0.03f, -2.9f, 1.0f},
                                                {0.08f, -2.28f, 2.2f},
                                                {0.15f, -1.17f, 4.5f},
                                                {0.33f, 0.0f, 6.1f},
                                                {0.18f, 0.3f, 5.5f},
                                                {0.15f, 0.8f, 4.5f},
                                                {0.11f, 1.55f, 3.0f},
                                                {0.08f, 0.0f, 0.0f},
                                                {0.05f, 0.0f, 0.0f},
                                                {0.03f, 0.0f, 0.0f}}};

// The same sweep on a smaller scale: the front edge holds at about 1.03 to 1.08 from the second
// row on, while the rear edge moves from -1.025 to 0.78. The eight rows pair with the eight frames
// loaded for type 56.
constexpr std::array<StrikeStep, 8> kStrike = {{{0.0f, -0.76f, 0.5f},
                                                {0.0f, 0.0f, 2.05f},
                                                {0.0f, 0.0f, 2.05f},
                                                {0.0f, 0.3f, 1.5f},
                                                {0.0f, 0.55f, 1.0f},
                                                {0.0f, 0.72f, 0.7f},
                                                {0.0f, 0.93f, 0.3f},
                                                {0.0f, 0.0f, 0.0f}}};

}  // namespace

// Other types are turned away before any field changes, so the caller can still set them up
// another way. Size, angle and facing must already be set, because the scale, the smoke angle and
// Move depend on them.
bool C_Battle_AllyBullet::StartSpearOrSpirit(int id) {
    if (id != 19 && id != 31 && id != 43 && id != 56 && id != 69) return false;
    const float s = UnitApply_BulletSize;
    // Fills the slots from 1 whatever `first` is: column(0, 0, 5) puts entry 0 into slot 1,
    // column(1, 10, 12) puts entries 1 to 10 into slots 1 to 10.
    auto column = [&](int first, int last, int col) {
        for (int k = first; k <= last; ++k) Sprite_Bullet[static_cast<std::size_t>(k - first + 1)] = frames::Of(*frames::kColumn[static_cast<std::size_t>(k)], col);
    };
    auto box = [&](float x, float y) {
        if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->size = {x, y, 4.0f};
    };
    auto scale = [&](float x, float y) { Transform_ObjBullet->setLocalScale({x, y, 1.0f}); };

    switch (id) {
        case 19:
        case 31:
        case 43:
            column(0, 0, id == 43 ? 10 : 5);
            scale(id == 31 ? 1.35f * s : s, id == 31 ? 1.35f * s : s);
            box(0.5f, 0.12f);
            // Starts the shot a little ahead along its facing; SpiritBullet_Moving then begins
            // with a hop back.
            Move(id == 19 ? 0.33f : id == 31 ? 0.66f : 0.6f);
            Apply_BulletSmokeID = id;
            BulletSmokeAngle = BulletAngle;
            break;
        case 56:
            column(1, 8, 18);
            scale(1.5f * s, 1.5f * s);
            // No extent yet: the first table row gives the box its size.
            box(0.0f, 0.0f);
            break;
        default:
            column(1, 10, 12);
            scale(3.8f * s, 3.3f * s);
            box(0.0f, 0.0f);
            break;
    }
    // The object is reused from a pool, so enemies struck in its last life must be forgotten, and
    // a box that a strike's closing rows switched off must come back on.
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(true);
    if (id == 69) {
        StartRoutine("Gaebolg_Animation", Gaebolg_Animation());
    } else if (id == 56) {
        StartRoutine("SpiritBulletD_Animation", SpiritBulletD_Animation());
    } else {
        // The three types share two routine bodies, which tell them apart by Apply_BulletID; only
        // the registered names differ.
        const char* names[2] = {id == 19   ? "SpiritBulletA_Animation"
                                : id == 31 ? "SpiritBulletB_Animation"
                                           : "SpiritBulletC_Animation",
                                id == 19   ? "SpiritBulletA_Moving"
                                : id == 31 ? "SpiritBulletB_Moving"
                                           : "SpiritBulletC_Moving"};
        StartRoutine(names[0], SpiritBullet_Animation());
        StartRoutine(names[1], SpiritBullet_Moving());
    }
    return true;
}

engine::Routine C_Battle_AllyBullet::Gaebolg_Animation() {
    auto glow = [this](float a) {
        if (SpriteRenderer_EffectGround_Gaebolg) SpriteRenderer_EffectGround_Gaebolg->setColor({1.0f, 0.5f, 0.5f, a});
    };
    // Made transparent before the glow object is switched on, so the alpha left by an earlier
    // thrust never shows.
    glow(0.0f);
    if (SpriteRenderer_EffectGround_Gaebolg) SpriteRenderer_EffectGround_Gaebolg->setSprite(SpearGlow());
    if (Obj_EffectGround_Gaebolg) Obj_EffectGround_Gaebolg->SetActive(true);
    for (std::size_t k = 0; k < kSpear.size(); ++k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[k + 1]);
        glow(kSpear[k].glow);
        if (BoxCollider_ObjBullet) {
            if (kSpear[k].length > 0.0f) {
                BoxCollider_ObjBullet->center = {kSpear[k].centre, 0.0f, 0.0f};
                BoxCollider_ObjBullet->size = {kSpear[k].length, 2.2f, 4.0f};
            } else {
                // The last three rows still show frames, but they can no longer hit.
                BoxCollider_ObjBullet->setEnabled(false);
            }
        }
        // Here UnitApply_BulletSpeed is the time per step, so a larger value makes a slower
        // thrust: 0.05 gives ten steps in half a second.
        co_await Wait(UnitApply_BulletSpeed);
    }
    // Switched off by hand, so the glow is not left on for the object's next use.
    if (Obj_EffectGround_Gaebolg) Obj_EffectGround_Gaebolg->SetActive(false);
    Bullet_Destroy();
}

// Works like the spear's routine without the glow: eight steps, a thin box 0.12 high, and only the
// last step has the box off.
engine::Routine C_Battle_AllyBullet::SpiritBulletD_Animation() {
    for (std::size_t k = 0; k < kStrike.size(); ++k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[k + 1]);
        if (BoxCollider_ObjBullet) {
            if (kStrike[k].length > 0.0f) {
                BoxCollider_ObjBullet->center = {kStrike[k].centre, 0.0f, 0.0f};
                BoxCollider_ObjBullet->size = {kStrike[k].length, 0.12f, 4.0f};
            } else {
                BoxCollider_ObjBullet->setEnabled(false);
            }
        }
        co_await Wait(UnitApply_BulletSpeed);
    }
    Bullet_Destroy();
}

// Also "SpiritBulletB_Animation" and "SpiritBulletC_Animation": frame 1, then a colour per step
// that stays opaque most of the life (channels above 1 show as 1) and fades at the end.
engine::Routine C_Battle_AllyBullet::SpiritBullet_Animation() {
    const int id = Apply_BulletID;
    // Steps times wait give the life: 0.375 s for type 19, 0.5 s for 31 and 0.6 s for 43.
    const int steps = id == 19 ? 15 : id == 31 ? 20 : 10;
    const float wait = id == 43 ? 0.06f : 0.025f;
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[1]);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i);
        if (SpriteRenderer_Bullet) {
            // Type 19 drops below full alpha at step 14 (0.9) and goes out at 0.75. Type 31 starts
            // to fade at step 16 (0.8) and type 43 at step 7 (0.9); both reach 0 on their last
            // step.
            if (id == 19) SpriteRenderer_Bullet->setColor({1.0f, 1.0f, 1.0f, 3.0f - 0.15f * f});
            else if (id == 31) SpriteRenderer_Bullet->setColor({1.0f, 1.0f, 1.0f, 4.0f - 0.2f * f});
            else SpriteRenderer_Bullet->setColor({1.0f, 1.0f - 0.08f * f, 1.0f - 0.22f * f, 3.0f - 0.3f * f});
        }
        // The puff takes the bullet's present colour, so this must come before Create_BulletSmoke
        // below.
        if (id == 43) {
            BulletSmoke_ColorR = 1.0f;
            BulletSmoke_ColorG = 1.0f - 0.08f * f;
            BulletSmoke_ColorB = 1.0f - 0.22f * f;
        }
        co_await Wait(wait);
        // Type 43 smokes once per colour step here; the other two smoke from SpiritBullet_Moving,
        // so no type gets both trails.
        if (id == 43) Create_BulletSmoke();
    }
    Bullet_Destroy();
}

// Also "SpiritBulletB_Moving" and "SpiritBulletC_Moving": a hop back on the first step, then a
// step forward by the frame's time at every wait.
engine::Routine C_Battle_AllyBullet::SpiritBullet_Moving() {
    const int id = Apply_BulletID;
    const float wait = id == 19 ? 0.03f : id == 31 ? 0.025f : 0.0266f;
    const float factor = id == 19 ? 1.3f : 1.0f;
    // At 60 frames a second this is about 0.33, which cancels the 0.33 that type 19 was moved
    // ahead at launch.
    Move(-20.0f * engine::Time::deltaTime());
    for (;;) {
        // Each pass moves by one frame's time, not by the time waited, so changing the wait also
        // changes how far the shot gets. The loop has no end of its own; the animation's
        // Bullet_Destroy closes the life.
        Move(UnitApply_BulletSpeed * engine::Time::deltaTime() * factor);
        if (id != 43) Create_BulletSmoke();
        co_await Wait(wait);
    }
}
