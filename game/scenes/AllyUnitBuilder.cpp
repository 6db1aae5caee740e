/*
 * Builds the player's unit, its touch stick, its HUD overlays and its status texts as object trees
 * in code, and links them by pointer. BuildJoyStick comes first, because BuildAllyUnit takes its
 * result and joins the two: the touch area gets the unit, and the walker gets the stick.
 * BuildAllyUnit makes the body pieces and the life bar, copies their pointers into the unit, and
 * only then adds the HUD pieces and the companion objects. BuildBattleStatusValues needs a
 * finished unit, so it runs after that.
 */
#include "game/scenes/AllyUnitBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MadeSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/BattleLayers.h"
#include "game/skills/C_Battle_AllyElectricZone.h"
#include "game/skills/C_Battle_AllyHydraZone.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/skills/CompanionObjects.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickBackGround.h"
#include "game/unit/V_JoyStickController.h"
#include "game/unit/V_JoyStickLocation.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// Pictures drawn in code: a soft disc (stick, knob, shadow) and a red edge glow (hit and low-HP
// overlays). Made once under paths of their own, and again after a cache clear.
const engine::Sprite* Disc() {
    static engine::MadeSprite s([] {
        constexpr int n = 64;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples at the pixel's centre and maps it to -1..1: column 0 gives about -0.984
                // and column 63 about 0.984, so the disc is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to a distance of 11/12, then falling to 0 at the rim, a soft edge of
                // under three pixels. A distance of 0.96 gives 0.48, stored as 122; the corners
                // lie beyond 1 and are clamped to 0.
                const float a = engine::Clamp((1.0f - d) * 12.0f, 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
                // White, so the colour of the renderer or image alone decides the tint: the same
                // disc serves as a black shadow and as a pale knob.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f);
            }
        return engine::SpriteCache::Add("UnitHud/Disc", n, n, std::move(px));
    });
    return s.get();
}

const engine::Sprite* EdgeGlow() {
    static engine::MadeSprite s([] {
        constexpr int w = 36, h = 64;
        std::vector<std::uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the centre on each axis without its sign, 0 in the middle and
                // nearly 1 at the edge. Taking the larger of the two below makes the glow follow
                // the rectangle instead of a circle.
                const float ex = std::fabs((static_cast<float>(x) + 0.5f) / w * 2.0f - 1.0f);
                const float ey = std::fabs((static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f);
                // Clear up to 0.55 of the way out, then rising evenly to the edge: 0.775 gives a
                // half, stored as 127.
                const float e = engine::Clamp((std::fmax(ex, ey) - 0.55f) / 0.45f, 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                // The red is in the pixels themselves, so the overlays that use this picture keep
                // a white colour and vary only their alpha.
                p[0] = 230;
                p[1] = 20;
                p[2] = 20;
                p[3] = static_cast<std::uint8_t>(e * 255.0f);
            }
        return engine::SpriteCache::Add("UnitHud/EdgeGlow", w, h, std::move(px));
    });
    return s.get();
}

// Darkness all round but for a clear circle in the middle: the vision overlay of the dark area.
const engine::Sprite* VisionMask() {
    static engine::MadeSprite s([] {
        constexpr int w = 72, h = 128;
        std::vector<std::uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - w * 0.5f) / w;
                // Divided by the width as dx is, not by the height; otherwise the clear area would
                // be a tall ellipse. The picture has the same 9 to 16 shape as the 720 by 1280
                // overlay, so the circle stays round on screen.
                const float dy = (static_cast<float>(y) + 0.5f - h * 0.5f) / w;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Clear within 0.28 widths of the centre and darkest from 0.42 on, which is about
                // 202 and 302 units on the 720 wide overlay. The darkness stops at 0.92, so the
                // ground stays faintly visible.
                const float a = engine::Clamp((d - 0.28f) / 0.14f, 0.0f, 1.0f) * 0.92f;
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = p[1] = p[2] = 0;
                p[3] = static_cast<std::uint8_t>(a * 255.0f);
            }
        return engine::SpriteCache::Add("UnitHud/VisionMask", w, h, std::move(px));
    });
    return s.get();
}

// Position is relative to the parent. The sprite may be null for a piece that has no picture yet.
// The orders used here are 2 for the magic circles, 3 for the zones, 4 for the shadow, 5 for the
// body and 6 for the shield.
GameObject* SpriteChild(const char* name, Transform* parent, const engine::Sprite* sprite, int order, Vec3 at,
                        engine::SpriteRenderer** out = nullptr) {
    GameObject* o = engine::CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    if (out) *out = r;
    return o;
}

// An image that takes no presses, so a picture as large as the screen does not keep them from the
// stick's touch area.
engine::Image* Overlay(const char* name, Transform* parent, Vec2 size, Vec2 at, const engine::Sprite* sprite, Color c) {
    engine::Image* img = engine::CreateImage(name, parent, size, at, sprite, c);
    img->setRaycastTarget(false);
    return img;
}

// A bar with its back and a left-to-right fill; returns the fill.
engine::Image* Bar(const char* name, Transform* parent, Vec2 size, Color back, Color front, GameObject** outObj) {
    // The fill is a child of the back, so moving or hiding the back carries both. That is why the
    // back's object goes out through outObj, while the fill, whose amount changes, is the return
    // value.
    engine::Image* b = Overlay(name, parent, size, {}, nullptr, back);
    engine::Image* f = Overlay("Fill", &b->gameObject()->transform(), size, {}, nullptr, front);
    f->setType(engine::ImageType::Filled);
    f->setFillAmount(0.0f);
    if (outObj) *outObj = b->gameObject();
    return f;
}

// The entry with key 1 in the first motion table. The emptiness test must come before look[0] is
// read; an empty table or a missing key gives null, and the unit then starts without a picture.
const engine::Sprite* StandingFrame() {
    const auto& look = Z_Database::Dictionary_UnitAllyMotion01;
    if (look.empty()) return nullptr;
    auto it = look[0].find(1);
    return it == look[0].end() ? nullptr : it->second;
}

}  // namespace

JoyStickParts BuildJoyStick(Transform* ui) {
    JoyStickParts parts;
    // A transparent image so the touch area takes the presses.
    engine::Image* area = engine::CreateImage("Obj_JoyStickClickGround", ui, {720.0f, 900.0f}, {0.0f, -190.0f}, nullptr,
                                              {1.0f, 1.0f, 1.0f, 0.0f});
    parts.Obj_JoyStickClickGround = area->gameObject();

    // The stick's input maths wants its pivot at the lower-left corner; 292 wide, so the
    // floating stick placed 146 left of and below the finger is centred on it.
    GameObject* back = engine::CreateUiObject("Obj_JoyStickBackGround", ui, {292.0f, 292.0f}, {-146.0f, -470.0f},
                                              {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* backImg = back->AddComponent<engine::Image>(Disc());
    backImg->setColor({1.0f, 1.0f, 1.0f, 0.22f});
    parts.Obj_JoyStickBackGround = back;

    engine::Image* knob = engine::CreateImage("Obj_JoyStickFront", &back->transform(), {120.0f, 120.0f}, {}, Disc(),
                                              {1.0f, 1.0f, 1.0f, 0.55f});
    // A press on the knob passes to what lies behind it, so the knob cannot block its own stick.
    knob->setRaycastTarget(false);
    parts.Obj_JoyStickFront = knob->gameObject();

    auto* stick = back->AddComponent<V_JoyStickBackGround>();
    stick->Obj_Joystick = back;
    stick->bgImg = backImg;
    stick->joystickImg = knob;
    parts.Script_JoyStick = stick;

    // This component sits on the touch area, not on the stick, and gets the stick to work with.
    // Its link to the unit is set later by BuildAllyUnit, since no unit exists yet.
    auto* location = parts.Obj_JoyStickClickGround->AddComponent<V_JoyStickLocation>();
    location->Obj_JoyStick = back;
    location->Script_JoyStick = stick;
    parts.Script_JoyStickLocation = location;
    return parts;
}

namespace {

// The unit's children but its life bar, in their creation order.
struct BodyPieces {
    // The return in BuildBodyPieces fills these by position. A new member needs its value at the
    // same place there, and two swapped pointers of one type would still compile.
    GameObject *shadow, *sprite, *pickup, *shield, *zone, *hydra, *circle, *circleObjA, *circleObjB;
    engine::BoxCollider *pickupBox, *shieldBox;
    engine::SpriteRenderer *motion, *shieldR, *zoneR, *circleA, *circleB;
};

// Gives its result in two ways: the pieces the unit is linked to are returned, while the pickup
// and shield entries of parts are written directly.
BodyPieces BuildBodyPieces(Transform* at, AllyUnitParts& parts) {
    engine::SpriteRenderer* shadowR = nullptr;
    GameObject* shadow = SpriteChild("Obj_UnitShadow", at, Disc(), 4, {0.0f, -0.52f, 0.5f}, &shadowR);
    shadow->transform().setLocalScale({0.75f, 0.22f, 1.0f});
    shadowR->setColor({0.0f, 0.0f, 0.0f, 0.35f});

    engine::SpriteRenderer* motion = nullptr;
    GameObject* sprite = SpriteChild("Obj_UnitSprite", at, StandingFrame(), 5, {}, &motion);

    // The pickup area and the shield have bodies of their own, so their touches stay theirs and
    // never reach the unit's contact handler. The pickup spans the items' depth (20).
    GameObject* pickup = engine::CreateObject("1001", at);
    pickup->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The unit stands at z 10 in its field, so a box 30 deep round it reaches from -5 to 25 there.
    // A box as deep as the body's 10 would end at 15 and miss the items.
    auto* pickupBox = pickup->AddComponent<engine::BoxCollider>(Vec3{1.5f, 1.5f, 30.0f});
    pickupBox->setLayer(battle_layers::kPickup);

    engine::SpriteRenderer* shieldR = nullptr;
    GameObject* shield = SpriteChild("Obj_Shield", at, nullptr, 6, {0.0f, 0.0f, -0.5f}, &shieldR);
    shield->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* shieldBox = shield->AddComponent<engine::BoxCollider>(Vec3{1.2f, 1.2f, 10.0f});
    shieldBox->setLayer(battle_layers::kShield);
    // Both the box and its object start switched off, so a working shield needs setEnabled on the
    // box as well as SetActive on the object.
    shieldBox->setEnabled(false);
    shield->AddComponent<C_Battle_AllyUnit_Shield>();
    shield->SetActive(false);
    parts.Obj_ItemObtainArea = pickup;
    parts.Obj_Shield = shield;
    parts.BoxCollider_ObjShield = shieldBox;

    engine::SpriteRenderer* zoneR = nullptr;
    GameObject* zone = SpriteChild("Obj_ElectricZone", at, nullptr, 3, {0.0f, 0.0f, 1.0f}, &zoneR);
    zone->AddComponent<C_Battle_AllyElectricZone>();
    zone->SetActive(false);
    GameObject* hydra = SpriteChild("Obj_HydraZone", at, nullptr, 3, {0.0f, 0.0f, 1.0f});
    hydra->AddComponent<C_Battle_AllyHydraZone>();
    hydra->SetActive(false);
    // Both circle sprites hang under one empty parent, so a single SetActive on it shows or hides
    // the pair, and each can still be turned or scaled alone.
    GameObject* circle = engine::CreateObject("Obj_MagicCircleMid", at);
    engine::SpriteRenderer* circleA = nullptr;
    engine::SpriteRenderer* circleB = nullptr;
    GameObject* circleObjA = SpriteChild("Obj_MagicCircleA", &circle->transform(), nullptr, 2, {0.0f, 0.0f, 1.0f}, &circleA);
    GameObject* circleObjB = SpriteChild("Obj_MagicCircleB", &circle->transform(), nullptr, 2, {0.0f, 0.0f, 1.0f}, &circleB);
    circle->SetActive(false);
    return {shadow, sprite, pickup, shield, zone, hydra, circle, circleObjA, circleObjB, pickupBox, shieldBox,
            motion, shieldR, zoneR, circleA, circleB};
}

// Filled by position as well; the four images share a type, so their order in the return of
// BuildLifeBar matters.
struct LifeBar {
    GameObject* hpBar;
    engine::Image *hpBack, *hpLeast, *hpFront, *hpPlus;
};

LifeBar BuildLifeBar(Transform* at) {
    // The life bar: a world canvas under the unit at 0.01 units per pixel.
    GameObject* hpBar = engine::CreateObject("Obj_UnitHpBar", at);
    hpBar->AddComponent<engine::RectTransform>(Vec2{90.0f, 12.0f});
    hpBar->AddComponent<engine::Canvas>(engine::CanvasMode::World);
    hpBar->transform().setLocalPosition({0.0f, -0.72f, -1.0f});
    // The 90 by 12 pixel bar becomes 0.9 by 0.12 units in the world.
    hpBar->transform().setLocalScale({0.01f, 0.01f, 1.0f});
    // A light frame round an opaque dark well: on a light ground the well marks the bar, on a
    // dark one the frame does, and the fill stands out from the well whatever its colour.
    Overlay("Obj_UnitHpBar_Frame", &hpBar->transform(), {96.0f, 18.0f}, {}, nullptr, {0.93f, 0.92f, 0.86f, 1.0f});
    // The frame is 96 by 18 and this well 90 by 12, which leaves a rim of 3 pixels. The fill is 86
    // by 8, so 2 pixels of the well stay visible round it.
    engine::Image* hpBack = Overlay("Obj_UnitHpBar_Back", &hpBar->transform(), {90.0f, 12.0f}, {}, nullptr, {0.06f, 0.06f, 0.08f, 1.0f});
    // Under the fill and as wide as a tenth of it: the least a living unit's bar shows.
    engine::Image* hpLeast = Overlay("Img_UnitHpBar_Least", &hpBar->transform(), {9.0f, 8.0f}, {-38.5f, 0.0f}, nullptr,
                                     {0.0f, 1.0f, 0.0f, 0.0f});
    // At 86 wide and centred, the fill begins at x -43. The least piece, 9 wide and centred at
    // -38.5, begins at -43 too, so the two line up on the left; a change to one width needs a new
    // position for that piece. It has alpha 0 at the start and so stays unseen.
    engine::Image* hpFront = Overlay("Obj_UnitHpBar_Front", &hpBar->transform(), {86.0f, 8.0f}, {}, nullptr, {0.0f, 1.0f, 0.0f, 1.0f});
    hpFront->setType(engine::ImageType::Filled);
    // Half as high as the fill and 2 lower, so it covers the fill's lower half, y -4 to 0, and
    // leaves the upper half readable.
    engine::Image* hpPlus = Overlay("Img_UnitHpPlusBar_Front", &hpBar->transform(), {86.0f, 4.0f}, {0.0f, -2.0f}, nullptr,
                                    {0.55f, 0.8f, 1.0f, 1.0f});
    hpPlus->setType(engine::ImageType::Filled);
    hpPlus->setFillAmount(0.0f);
    return {hpBar, hpBack, hpLeast, hpFront, hpPlus};
}

// Overlay pieces, in the HUD's space (its centre at the screen's centre).
void BuildHudPieces(Transform* hud, C_Battle_AllyUnit* unit) {
    unit->Obj_Vision01 = Overlay("Obj_Vision01", hud, {720.0f, 1280.0f}, {}, VisionMask(), {1.0f, 1.0f, 1.0f, 1.0f})->gameObject();
    unit->Obj_Vision01->SetActive(false);
    // The two red glows stay active and are hidden by alpha 0, so a change of colour is enough to
    // show them. The vision mask and the white fade are switched off as objects instead.
    unit->Img_HurtGround = Overlay("Img_HurtGround", hud, {720.0f, 1280.0f}, {}, EdgeGlow(), {1.0f, 1.0f, 1.0f, 0.0f});
    unit->Img_HitEffectGround =
        Overlay("Img_HitEffectGround", hud, {720.0f, 1280.0f}, {}, EdgeGlow(), {1.0f, 1.0f, 1.0f, 0.0f});
    // The unit gets both the image, for its colour, and the object, for switching it on and off;
    // both belong to this one piece.
    unit->Img_Fade_White = Overlay("Obj_Fade_White", hud, {720.0f, 1280.0f}, {}, nullptr, {1.0f, 1.0f, 1.0f, 0.5f});
    unit->Obj_Fade_White = unit->Img_Fade_White->gameObject();
    unit->Obj_Fade_White->SetActive(false);

    const Vec2 barSize{90.0f, 14.0f};
    unit->Img_CooltimeBarF_Divine = Bar("Obj_CooltimeBar_Divine", hud, barSize, {0.1f, 0.1f, 0.1f, 0.7f},
                                        {1.0f, 1.0f, 1.0f, 1.0f}, &unit->Obj_CooltimeBar_Divine);
    unit->Img_CooltimeBarF_Ghost = Bar("Obj_CooltimeBar_Ghost", hud, barSize, {0.1f, 0.1f, 0.1f, 0.7f},
                                       {0.6f, 0.4f, 1.0f, 1.0f}, &unit->Obj_CooltimeBar_Ghost);
    unit->Img_CooltimeBarF_Spring = Bar("Obj_CooltimeBar_Spring", hud, barSize, {0.1f, 0.1f, 0.1f, 0.7f},
                                        {0.4f, 1.0f, 0.6f, 1.0f}, &unit->Obj_CooltimeBar_Spring);
    Bar("Obj_CooltimeBar_Armageddon", hud, barSize, {0.1f, 0.1f, 0.1f, 0.7f}, {1.0f, 0.5f, 0.2f, 1.0f},
        &unit->Obj_CooltimeBar_Armageddon);
    // All four bars start hidden on the same spot near the upper left. At 90 wide round x -303 the
    // left edge is -348, 12 units inside the HUD's edge at -360.
    for (GameObject* b : {unit->Obj_CooltimeBar_Divine, unit->Obj_CooltimeBar_Ghost, unit->Obj_CooltimeBar_Spring,
                          unit->Obj_CooltimeBar_Armageddon}) {
        b->transform().setLocalPosition({-303.0f, 485.0f, 0.0f});
        b->SetActive(false);
    }
    unit->Obj_StateBar_DeathdoorAttack =
        Overlay("Obj_StateBar_DeathdoorAttack", hud, {70.0f, 70.0f}, {}, Disc(), {1.0f, 0.3f, 0.2f, 0.9f})->gameObject();
    unit->Obj_StateBar_StopHpRegen =
        Overlay("Obj_StateBar_StopHpRegen", hud, {70.0f, 70.0f}, {}, Disc(), {0.3f, 1.0f, 0.5f, 0.9f})->gameObject();
    unit->Obj_StateBar_DeathdoorAttack->SetActive(false);
    unit->Obj_StateBar_StopHpRegen->SetActive(false);
}

}  // namespace

// The parts are for the caller, and the unit holds its own copies of the same pointers. With a
// null hud no overlay pieces are made, and their fields in the unit are not set here.
AllyUnitParts BuildAllyUnit(Transform* field, Transform* hud, GameObject* mainCamera, V_SoundManager* sound,
                            const JoyStickParts& stick) {
    WireBattleCalls();
    AllyUnitParts parts;
    GameObject* ally = engine::CreateObject("1000", field);
    ally->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    Transform* at = &ally->transform();
    parts.Obj_UnitAlly = ally;

    // Kinematic until the first recompute wakes the body.
    auto* body = ally->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    // Ten deep round z 10, so the body reaches from 5 to 15 in the field.
    auto* bodyBox = ally->AddComponent<engine::BoxCollider>(Vec3{0.21f, 0.5f, 10.0f}, Vec3{}, true);
    bodyBox->setLayer(battle_layers::kUnitBody);
    auto* unit = ally->AddComponent<C_Battle_AllyUnit>();
    auto* walker = ally->AddComponent<V_JoyStickController>();
    parts.Script_AllyUnit = unit;
    parts.Script_JoyStickController = walker;
    parts.Rigidbody_ObjUnit = body;
    parts.BoxCollider_ObjUnit = bodyBox;
    // The touch area was built before the unit existed, so its link can only be set here.
    if (stick.Script_JoyStickLocation) stick.Script_JoyStickLocation->Obj_UnitAlly = ally;

    // Both builders hang their pieces under the unit's transform, so the shadow, zones and life
    // bar follow it as it moves.
    const BodyPieces pieces = BuildBodyPieces(at, parts);
    const LifeBar life = BuildLifeBar(at);

    // The pieces are known only by these pointers from here on, so a new piece needs its line in
    // this block to reach the unit. Some pieces are handed over twice, as the object for switching
    // and as the renderer, image or transform for changing its look or place.
    unit->Obj_MainCamera = mainCamera;
    unit->Obj_Unit = ally;
    unit->Obj_UnitSprite = pieces.sprite;
    unit->Obj_UnitShadow = pieces.shadow;
    unit->Obj_Shield = pieces.shield;
    unit->Obj_ElectricZone = pieces.zone;
    unit->Obj_HydraZone = pieces.hydra;
    unit->Obj_MagicCircleMid = pieces.circle;
    unit->Obj_UnitHpBar = life.hpBar;
    unit->Obj_UnitHpBar_Back = life.hpBack->gameObject();
    unit->Obj_UnitHpBar_Front = life.hpFront->gameObject();
    unit->Img_UnitHpBar_Front = life.hpFront;
    unit->Img_UnitHpBar_Least = life.hpLeast;
    unit->Img_UnitHpPlusBar_Front = life.hpPlus;
    unit->Rigidbody_ObjUnit = body;
    unit->BoxCollider_ObjUnit = bodyBox;
    unit->BoxCollider_ObjItemObtainArea = pieces.pickupBox;
    unit->BoxCollider_ObjShield = pieces.shieldBox;
    unit->Transform_ObjUnit = at;
    unit->Transform_ObjUnitSprite = &pieces.sprite->transform();
    unit->Transform_ObjItemObtainArea = &pieces.pickup->transform();
    unit->Transform_Obj_FieldAllyUnit = field;
    unit->Transform_ObjElectricZone = &pieces.zone->transform();
    unit->Transform_ObjMagicCircleA = &pieces.circleObjA->transform();
    unit->Transform_ObjMagicCircleB = &pieces.circleObjB->transform();
    unit->Motion_Unit = pieces.motion;
    unit->SpriteRenderer_Shield = pieces.shieldR;
    unit->SpriteRenderer_ObjElectricZone = pieces.zoneR;
    unit->SpriteRenderer_MagicCircleA = pieces.circleA;
    unit->SpriteRenderer_MagicCircleB = pieces.circleB;
    unit->Sprite_Trans = Z_Database::Sprite_Trans;
    unit->Script_SoundManager = sound;
    // The transform is copied above even when null, but asking it for its object needs a real one.
    if (field) unit->Obj_FieldAllyUnit = field->gameObject();

    if (hud) BuildHudPieces(hud, unit);

    // Comes after the links above because it is handed the unit and can then find the pieces
    // already in its fields.
    skills::BuildCompanionObjects(*unit);

    // The walker works on the unit's own sprite renderer and rigid body, not on copies, so what it
    // changes there is what the unit sees.
    walker->joystick = stick.Script_JoyStick;
    walker->Motion_Unit = pieces.motion;
    walker->_rigidbody = body;
    return parts;
}

// Does nothing without a panel or a unit. A second call would add sixteen more texts to the panel
// and point the unit at those.
void BuildBattleStatusValues(Transform* panel, C_Battle_AllyUnit* unit) {
    if (!panel || !unit) return;
    // Counts from 1 to match the names, so entry 0 of the array is left untouched and the array
    // needs at least 17 entries.
    for (int k = 1; k <= 16; ++k) {
        // Rows are 40 apart and 36 high, leaving a gap of 4: row 1 lies at y 300, row 2 at 260 and
        // row 16 at -300, so the column is centred on the panel.
        engine::Text* t = engine::CreateText("Text_BattleStatus_Value" + std::to_string(k), panel, {220.0f, 36.0f},
                                             {200.0f, 300.0f - 40.0f * static_cast<float>(k - 1)}, std::string(), 28);
        t->setAlignment(engine::TextAnchor::MiddleRight);
        t->setRaycastTarget(false);
        unit->Array_BattleStatus_Value[static_cast<std::size_t>(k)] = t;
    }
}
