/*
 * Builds the battle scene in code: the camera object with its managers, the world field with its
 * ground and containers, and the canvas with bars, panels and covers. The builders hang objects
 * under the field or the canvas and store plain pointers to them in the battle controller, which
 * is how the parts find each other. Pooled things are given as functions that make one object
 * under a parent whenever they are called. Order matters: the field comes before the player, the
 * player before the templates that capture it, and on the canvas a later sibling lies over an
 * earlier one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/C_AllDestroy_Armageddon.h"
#include "game/battle/C_Battle_EnemyExplosion.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/battle/C_LandChange.h"
#include "game/battle/C_LandTiles.h"
#include "game/ui/MenuUi.h"
#include "game/progression/ArtifactPanels.h"
#include "game/progression/ProgressionPanels.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/projectiles/AllyPrefabs.h"
#include "game/projectiles/C_Battle_AllyMeteorLandPool.h"
#include "game/projectiles/C_Battle_AllyPoolFill.h"
#include "game/scenes/BattleFieldAhead.h"
#include "game/scenes/BattleFieldLeftBehind.h"
#include "game/scenes/BattleFieldPrefetch.h"
#include "game/scenes/BattleFieldProgressionUi.h"
#include "game/scenes/BattleFieldRunParts.h"
#include "game/scenes/C_ScenePrefetch.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Z_GPGSManager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/skills/AreaSpellObjects.h"
#include "game/skills/SkillObjects.h"
#include "game/state/Z_Database.h"
#include "game/scenes/AllyUnitBuilder.h"
#include "game/unit/C_Battle_AllyUnit.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// About 2 ms of uploading a frame in a window on a software GPU.
constexpr std::size_t kOpeningUploadPixelsPerFrame = 160u * 1024u;

// Half the view's height in world units: the spawners place enemies at about 5.2 across and
// 8.2 up from the player, just outside a portrait view of 9 x 16 units.
constexpr float kViewHalfHeight = 8.0f;

// Fully opaque, used for the two covers that start as solid black: the opening's and the science
// screen's.
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// An alpha of 0.86 lets 14 percent of what lies beneath show through; kPanelOver takes the same
// colour with alpha 1.
const Color kPanel{0.05f, 0.05f, 0.08f, 0.86f};
// The panels that open over the pause or result panel hide the texts beneath them.
const Color kPanelOver{kPanel.r, kPanel.g, kPanel.b, 1.0f};
// The buttons here have no sprite, so this tint is their whole look. Btn sets it after creation,
// over whatever colour the factory gave.
const Color kButton{0.22f, 0.24f, 0.32f, 1.0f};
const Color kHudText{1.0f, 1.0f, 1.0f, 1.0f};

// The sorting order decides what covers what in the field. The values used here are -10 for the
// ground, -5 for decorations, 0 for items and void zones, 1 for enemy bodies, 2 for a special
// body's parts and 3 for effects and enemy blasts. A new kind of object needs a value that fits
// between these.
GameObject* SpriteObject(const std::string& name, Transform* parent, int sortingOrder = 0) {
    GameObject* o = engine::CreateObject(name, parent);
    o->AddComponent<engine::SpriteRenderer>()->setSortingOrder(sortingOrder);
    return o;
}

// The text starts empty and is filled later through the returned pointer. Raycasts are off so that
// a label laid over a button, as on the result screen, does not take the tap meant for the button.
engine::Text* Label(const std::string& name, Transform* parent, Vec2 size, Vec2 at, int fontSize, Color c = kHudText,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = engine::CreateText(name, parent, size, at, "", fontSize, c);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

// Returns the object rather than the image, since callers mostly switch it on and off or hang
// children on it. Raycasts stay as the factory leaves them; a panel that has to let taps through
// must turn them off itself, as BuildHud does for its bar.
GameObject* Panel(const std::string& name, Transform* parent, Vec2 size, Vec2 at, Color c, bool on) {
    engine::Image* img = engine::CreateImage(name, parent, size, at, nullptr, c);
    img->gameObject()->SetActive(on);
    return img->gameObject();
}

// Callers that want the caption later through LabelOf pass a short text such as "-", which shows
// until it is replaced. Callers that pass an empty text add a Label of their own as a child
// instead. The click runs long after this returns, so it must capture by value.
GameObject* Btn(const std::string& name, Transform* parent, Vec2 size, Vec2 at, std::function<void()> click,
                const std::string& text = {}, int fontSize = 34) {
    engine::Button* b = engine::CreateButton(name, parent, size, at, nullptr, std::move(click), text, fontSize);
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->setColor(kButton);
    return b->gameObject();
}

// An enemy body of the regular or the special pool; a special body carries the five parts a
// boss arranges as traps or layers.
GameObject* BuildEnemyBody(Transform* parent, bool special, C_Battle_Manager* bm, GameObject* cameraObject,
                           GameObject* ally, GameObject* shield) {
    // Collider, rigid body and script sit on the body, while the picture is a child with its own
    // transform. Moving or scaling the picture therefore leaves the hit box as it is, whereas
    // moving the body carries both.
    GameObject* body = engine::CreateObject(special ? "Obj_UnitEnemySpecial" : "Obj_UnitEnemy", parent);
    auto* rb = body->AddComponent<engine::Rigidbody>();
    // Depth is held fixed, so physics moves the body across the field but never toward or away
    // from the view.
    rb->freezePositionZ = true;
    auto* box = body->AddComponent<engine::BoxCollider>(Vec3{0.5f, 0.5f, 1.0f}, Vec3{}, true);
    box->setLayer(battle_layers::kEnemy);
    // Off from the start, so a body waiting in the pool touches nothing; the code that brings it
    // into play has to switch the box on.
    box->setEnabled(false);
    auto* e = body->AddComponent<C_Battle_EnemyUnit>();
    // Room for the body's routines is set aside while it is built, not in the middle of a fight.
    e->ReserveRoutines(kEnemyRoutinesAhead);
    GameObject* picture = SpriteObject("Sprite", &body->transform(), 1);
    // These are plain pointers with no null checks: `ally` is dereferenced a few lines below for
    // its transform. The player must exist before the first body is built and must outlive the
    // bodies.
    e->Obj_MainCamera = cameraObject;
    e->Obj_PlayUnit = ally;
    e->Obj_PlayUnitShield = shield;
    e->Obj_Unit = body;
    e->Obj_UnitSprite = picture;
    e->Rigidbody_ObjUnit = rb;
    e->BoxCollider_ObjUnit = box;
    e->Transform_ObjUnit = &body->transform();
    e->Transform_ObjEGUnit = &ally->transform();
    e->Transform_ObjUnitSprite = &picture->transform();
    e->Motion_Unit = picture->GetComponent<engine::SpriteRenderer>();
    // Takes the value the static holds at this moment, so it has to be loaded before the pools are
    // filled.
    e->Sprite_Trans = Z_Database::Sprite_Trans;
    e->Script_BattleManager = bm;
    if (special) {
        // The part number is also its slot in both arrays, so Dummy0 lands at index 0 and Dummy4
        // at index 4, and both arrays need at least five slots. The parts are children and move
        // with the body, but their boxes lie on the zone layer instead of the enemy layer. Box and
        // object both start off, so using a part takes switching on both.
        for (int k = 0; k < 5; ++k) {
            GameObject* part = SpriteObject("Dummy" + std::to_string(k), &body->transform(), 2);
            auto* partBox = part->AddComponent<engine::BoxCollider>();
            partBox->setEnabled(false);
            partBox->setLayer(battle_layers::kEnemyZone);
            auto* dummy = part->AddComponent<C_Battle_EnemyUnitDummy>();
            dummy->Obj_Unit = part;
            dummy->Obj_PlayUnit = ally;
            dummy->Obj_PlayUnitShield = shield;
            dummy->BoxCollider_ObjUnit = partBox;
            dummy->Transform_ObjUnit = &part->transform();
            dummy->Motion_Unit = part->GetComponent<engine::SpriteRenderer>();
            part->SetActive(false);
            e->Array_ObjUnitSpecialDummy[static_cast<std::size_t>(k)] = part;
            e->Array_SpriteRendererUnitSpecialDummy[static_cast<std::size_t>(k)] =
                part->GetComponent<engine::SpriteRenderer>();
        }
    }
    // The body itself is returned active, unlike its parts; it is the disabled box that keeps it
    // out of contacts.
    return body;
}

// The pooled templates; the bodies know the player, its shield and the controller.
void WireTemplates(C_Battle_Manager* bm, GameObject* cameraObject, GameObject* ally, GameObject* shield) {
    // The functions are stored in the controller and called after this one has returned, so they
    // capture the pointers by value; a captured reference to a parameter would be dangling by
    // then.
    bm->Obj_UnitEnemy = [bm, cameraObject, ally, shield](Transform* parent) {
        return BuildEnemyBody(parent, false, bm, cameraObject, ally, shield);
    };
    // The same builder with `special` true: the object's name and the five extra parts are the
    // only differences from a regular body.
    bm->Obj_UnitEnemySpecial = [bm, cameraObject, ally, shield](Transform* parent) {
        return BuildEnemyBody(parent, true, bm, cameraObject, ally, shield);
    };
    // A void zone needs no child picture: renderer, box and script share one object, so scaling
    // the zone scales its box as well. The 1.6 x 1.6 box is over three times as wide as an enemy's
    // 0.5.
    bm->Obj_UnitEnemyVoid = [ally, shield](Transform* parent) {
        GameObject* zone = SpriteObject("Obj_UnitEnemyVoid", parent, 0);
        auto* box = zone->AddComponent<engine::BoxCollider>(Vec3{1.6f, 1.6f, 1.0f});
        box->setEnabled(false);
        box->setLayer(battle_layers::kEnemyZone);
        auto* v = zone->AddComponent<C_Battle_EnemyUnitVoid>();
        v->Obj_Unit = zone;
        v->Obj_PlayUnit = ally;
        v->Obj_PlayUnitShield = shield;
        v->BoxCollider_ObjUnit = box;
        v->Transform_ObjUnit = &zone->transform();
        v->Transform_ObjEGUnit = &ally->transform();
        v->Motion_Unit = zone->GetComponent<engine::SpriteRenderer>();
        return zone;
    };
    // Only three pointers are captured; the managers are read through `bm` each time an item is
    // built. They may be set after this wiring but must be set before the first item is made, or
    // the item keeps the null it copied.
    bm->Obj_Item = [bm, cameraObject, ally](Transform* parent) {
        GameObject* item = SpriteObject("Obj_Item", parent, 0);
        auto* box = item->AddComponent<engine::BoxCollider>(Vec3{0.24f, 0.24f, 2.0f});
        box->setLayer(battle_layers::kItem);
        auto* it = item->AddComponent<C_Battle_Item>();
        it->Obj_Item = item;
        it->Transform_ObjItem = &item->transform();
        it->BoxCollider_ObjItem = box;
        it->SpriteRenderer_ObjItem = item->GetComponent<engine::SpriteRenderer>();
        it->Obj_MainCamera = cameraObject;
        it->Obj_UnitAlly = ally;
        it->Transform_UnitAlly = &ally->transform();
        it->Script_SoundManager = bm->Script_SoundManager;
        it->Script_BattleManager = bm;
        it->Script_AbilityManager = bm->Script_AbilityManager;
        it->Script_ArtifactManager = bm->Script_ArtifactManager;
        it->Script_AllyUnit = bm->Script_AllyUnit;
        // Read when the item is built, so a canvas assigned after WireTemplates still counts.
        // Without an ability manager the item gets null.
        it->Obj_CanvasArtifact = bm->Script_AbilityManager ? bm->Script_AbilityManager->Obj_CanvasArtifact : nullptr;
        return item;
    };
    // The group's box is thin in depth, level with the unit's body below the enemies' (z 10), so
    // only the unit touches it; and a cell short of 20 on each side, so the unit never touches two
    // groups at once and a re-centring cannot bounce back at the border.
    bm->Obj_LandDecoGroup = [](Transform* parent) {
        GameObject* group = engine::CreateObject("Obj_LandDecoGroup", parent);
        // Neighbouring groups 20 apart have boxes that end at 9.5 and begin again at 10.5, a gap
        // of 1 unit. For the depth, the -72 that puts the items at 20 means the group lies at 92,
        // so the box is centred at 92 - 85 = 7 and spans 6 to 8, short of the enemies' 10. Moving
        // the group in depth means changing both offsets.
        auto* box = group->AddComponent<engine::BoxCollider>(Vec3{19.0f, 19.0f, 2.0f}, Vec3{0.0f, 0.0f, -85.0f});
        box->setLayer(battle_layers::kLand);
        auto* land = group->AddComponent<C_LandChange>();
        land->BoxCollider_LandDecoGroup = box;
        land->List_LandDecoGroup_Change.reserve(9);  // the nine groups of the grid
        // Items lie at depth 20 like the drops, where the pickup collider reaches them.
        engine::CreateObject("Items", &group->transform())->transform().setLocalPosition({0.0f, 0.0f, -72.0f});
        // Switched off after its child exists, so the whole group, box included, stays out of play
        // until it is placed.
        group->SetActive(false);
        return group;
    };
    // The decoration carries the trap script and box from the start, so making a trap of one needs
    // no new components. Until then the disabled box leaves it a plain picture, drawn over the
    // ground and under everything else in the field.
    bm->Obj_LandDeco = [ally, shield](Transform* parent) {
        GameObject* deco = SpriteObject("Obj_LandDeco", parent, -5);
        auto* box = deco->AddComponent<engine::BoxCollider>();
        box->setEnabled(false);
        // Area 8 makes traps of them: they touch only the unit and its shield.
        box->setLayer(battle_layers::kEnemyZone);
        auto* trap = deco->AddComponent<C_Battle_EnemyUnitIncubation>();
        trap->ReserveRoutines(kEnemyRoutinesAhead);
        trap->Obj_Unit = deco;
        trap->Obj_PlayUnit = ally;
        trap->Obj_PlayUnitShield = shield;
        trap->BoxCollider_ObjUnit = box;
        deco->SetActive(false);
        return deco;
    };
    // A bare picture with no script or collider; whoever takes it from the pool has to drive and
    // hide it.
    bm->Obj_EffectObject = [](Transform* parent) {
        GameObject* o = SpriteObject("Obj_Effect", parent, 3);
        o->SetActive(false);
        return o;
    };
    // The sound manager is read from the controller at the call, so it need not be known when the
    // template is wired, only when the pool is filled.
    bm->Obj_ExplosionAlly = [bm](Transform* parent) {
        return ally_prefabs::BuildAllyExplosion(parent, bm->Script_SoundManager);
    };
    // Ice novas stand at depth 50.03, above the field; their hit box reaches down to the enemies.
    bm->Obj_IceNova = [bm](Transform* parent) {
        // The last argument is the only difference from Obj_ExplosionAlly, which leaves it at its
        // default.
        return ally_prefabs::BuildAllyExplosion(parent, bm->Script_SoundManager, 10.0f);
    };
    bm->Obj_BulletHit = [bm](Transform* parent) { return ally_prefabs::BuildBulletHit(parent, bm->Script_SoundManager); };
    bm->Obj_BulletSmoke = [](Transform* parent) { return ally_prefabs::BuildBulletSmoke(parent); };
    bm->Obj_BulletFire = [](Transform* parent) { return ally_prefabs::BuildBulletFire(parent); };
    // The two bullet templates share one builder and differ only in the flag, so a change to that
    // builder reaches both.
    bm->Obj_BulletAlly = [ally](Transform* parent) { return ally_prefabs::BuildAllyBullet(parent, false, ally); };
    bm->Obj_BulletAllyOnChild = [ally](Transform* parent) { return ally_prefabs::BuildAllyBullet(parent, true, ally); };
    // The hit box sits on the picture, so it grows with the blast's area like the picture.
    bm->Obj_ExplosionEnemy = [bm](Transform* parent) {
        GameObject* o = SpriteObject("Obj_ExplosionEnemy", parent, 3);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setEnabled(false);
        // A blast hurts only the unit, like the zones.
        box->setLayer(battle_layers::kEnemyZone);
        // Renderer, transform and box all belong to the one object, so the script's scaling of the
        // picture through Transform_ObjExplosionSprite scales the hit area too.
        auto* ex = o->AddComponent<C_Battle_EnemyExplosion>();
        ex->Obj_Explosion = o;
        ex->Motion_Explosion = o->GetComponent<engine::SpriteRenderer>();
        ex->Transform_ObjExplosionSprite = &o->transform();
        ex->BoxCollider_ObjExplosionSprite = box;
        ex->Script_SoundManager = bm->Script_SoundManager;
        o->SetActive(false);
        return o;
    };
    // Makes an empty, inactive sheet. BuildBattleFieldScene assigns another builder to this same
    // member once the ability panels exist, so this one can serve only calls made before that.
    bm->Obj_AbilitySheet = [](Transform* parent) {
        GameObject* o = engine::CreateObject("Obj_AbilitySheet", parent);
        o->SetActive(false);
        return o;
    };

}

// The label text of a button made by Btn.
engine::Text* LabelOf(GameObject* button) {
    // Looks at the first child alone, so the caption must stay at index 0; a child placed before
    // it would make this return the wrong text or null. A button without children gives null as
    // well, and the callers store the result unchecked.
    Transform& t = button->transform();
    return t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// The two field objects the scene still needs after BuildField: the parent for the player and the
// run parts, and the tiles whose pictures are prefetched.
struct FieldParts {
    GameObject* fieldBattle;
    GameObject* landTiles;
};

// The field: containers in the world at the origin, so local and world positions agree.
FieldParts BuildField(engine::Scene& scene, C_Battle_Manager* bm, GameObject* cameraObject) {
    // Made by the scene itself, so it has no parent. Everything in the field hangs under it and
    // would shift with it, which is why its transform is left at the origin.
    GameObject* fieldBattle = scene.CreateObject("Obj_FieldBattle");
    bm->Obj_FieldBattle = fieldBattle;
    // The ground: tiles in the world that follow the view by whole tiles, so they scroll with it.
    GameObject* landTiles = engine::CreateObject("Obj_LandTiles", &fieldBattle->transform());
    // Depth 120 puts the ground behind the items at 20 and the decoration groups. The tiles are
    // children, so they inherit the scale of 3 across and up, while the depth scale stays 1.
    landTiles->transform().setLocalPosition({0.0f, 0.0f, 120.0f});
    landTiles->transform().setLocalScale({3.0f, 3.0f, 1.0f});
    auto* tiler = landTiles->AddComponent<C_LandTiles>();
    tiler->Follow = &cameraObject->transform();
    // The middle index comes from whole-number division: for a side of 3, 9 / 2 = 4, which is the
    // centre of slots 0 to 8. This needs an odd side; with 4, slot 8 of 16 would be no centre.
    for (int i = 0; i < C_LandTiles::kSide * C_LandTiles::kSide; ++i) {
        const bool centre = i == C_LandTiles::kSide * C_LandTiles::kSide / 2;
        GameObject* tile = SpriteObject(centre ? "Obj_Land" : "Obj_LandTile", &landTiles->transform(), -10);
        tiler->Tiles[static_cast<std::size_t>(i)] = tile->GetComponent<engine::SpriteRenderer>();
    }
    // The tiler and the controller hold the same centre renderer. The other tiles are reached
    // through the tiler's array alone, so the controller has one ground picture to deal with.
    tiler->Land = tiler->Tiles[C_LandTiles::kSide * C_LandTiles::kSide / 2];
    bm->Obj_Land = tiler->Land;
    // Separate containers for decorations, items and enemies. They keep the default transform, so
    // a child's local position is also its place in the world.
    bm->Obj_FieldLandDeco = engine::CreateObject("Obj_FieldLandDeco", &fieldBattle->transform());
    bm->Obj_FieldItem = engine::CreateObject("Obj_FieldItem", &fieldBattle->transform());
    bm->Obj_FieldEnemyUnit = engine::CreateObject("Obj_FieldEnemyUnit", &fieldBattle->transform());
    return {fieldBattle, landTiles};
}

// The floating texts' layer and template, and the bar of clock, money, mana and pause; returns the bar.
GameObject* BuildHud(C_Battle_Manager* bm, Transform* ui) {
    // Created before the bar, so floating texts pass beneath the clock and the money instead of
    // over them.
    GameObject* textField = engine::CreateUiObject("Obj_FieldTextEffect", ui, {720.0f, 1280.0f});
    bm->Obj_FieldTextEffect = textField;
    bm->Obj_TextEffect = [](Transform* parent) {
        // A dark plate under the text (drawn first, on the same object), so it reads over the
        // palest and the darkest ground alike.
        engine::Image* plate = engine::CreateImage("Obj_TextEffect", parent, {110.0f, 30.0f}, {}, nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
        // The plate starts fully clear and the text empty, so a fresh effect shows nothing until
        // its script fills in both. Neither takes raycasts, so numbers floating over the field
        // never catch a tap.
        plate->setRaycastTarget(false);
        GameObject* o = plate->gameObject();
        auto* t = o->AddComponent<engine::Text>("", 30);
        t->setAlignment(engine::TextAnchor::MiddleCenter);
        // Overflow lets a text wider than the 110 unit plate run past it on one line instead of
        // wrapping.
        t->setHorizontalOverflow(engine::HorizontalWrap::Overflow);
        t->setRaycastTarget(false);
        auto* fx = o->AddComponent<C_Battle_TextEffect>();
        fx->Obj_TextEffect = o;
        fx->Transform_ObjTextEffect = &o->transform();
        fx->Text_TextEffect = t;
        fx->Img_TextEffectBack = plate;
        o->SetActive(false);
        return o;
    };

    // Dark enough that the clock and the money read over the palest ground.
    GameObject* hud = Panel("Obj_HudBar", ui, {720.0f, 110.0f}, {0.0f, 585.0f}, {0.0f, 0.0f, 0.0f, 0.7f}, true);
    // The bar is 110 high and centred at 585, so it spans 530 to 640, flush with the canvas top.
    // With its raycasts off, the pause button is the part of it that takes taps.
    hud->GetComponent<engine::Image>()->setRaycastTarget(false);
    bm->Text_Time = Label("Text_Time", &hud->transform(), {300.0f, 70.0f}, {0.0f, 10.0f}, 52);
    // Gives the clock a value to show before the controller first writes to it.
    bm->Text_Time->setText("00 : 00");
    // The money spans x -350 to -150, the clock -150 to 150 and the pause button 255 to 345. Money
    // and clock touch exactly, so widening either one makes them overlap.
    bm->Text_Money = Label("Text_Money", &hud->transform(), {200.0f, 50.0f}, {-250.0f, 10.0f}, 34,
                           {1.0f, 0.85f, 0.3f, 1.0f}, engine::TextAnchor::MiddleLeft);
    engine::Image* manaBack =
        engine::CreateImage("Img_ManaBar_Back", &hud->transform(), {680.0f, 16.0f}, {0.0f, -42.0f}, nullptr, {0.1f, 0.1f, 0.2f, 1.0f});
    manaBack->setRaycastTarget(false);
    engine::Image* manaFront = engine::CreateImage("Img_ManaBar_Front", &manaBack->gameObject()->transform(), {680.0f, 16.0f},
                                                   {}, nullptr, {0.3f, 0.55f, 1.0f, 1.0f});
    // The front has the same size as its back and is cut by the fill amount, from 0 for empty to 1
    // for full, so the mana is shown without resizing anything. It starts at 0.
    manaFront->setType(engine::ImageType::Filled);
    manaFront->setFillAmount(0.0f);
    manaFront->setRaycastTarget(false);
    bm->Img_ManaBar_Front = manaFront;
    bm->Obj_ButtonStop = Btn("Obj_ButtonStop", &hud->transform(), {90.0f, 80.0f}, {300.0f, 10.0f},
                             [bm] { bm->Button_StopGamePlay(); }, "II", 40);
    return hud;
}

// Handed back so that the scene can lift these three over panels that are built after them.
struct PauseParts {
    GameObject* stop;
    GameObject* giveUp;
    GameObject* exitDlg;
};

// Pause panel with its give-up dialog; exit dialog.
PauseParts BuildPausePanels(C_Battle_Manager* bm, Transform* ui) {
    // Built switched off. Its children keep their own active state, so opening the panel shows
    // them all except the cover, which is switched separately.
    GameObject* stop = Panel("Obj_FieldStop", ui, {720.0f, 1280.0f}, {}, kPanel, false);
    Transform* st = &stop->transform();
    bm->Obj_FieldStop = stop;
    // Shown while a choice lies beneath the pause, so none of its cards reads through the panel.
    engine::Image* stopCover = engine::CreateImage("Img_FieldStopCover", st, {720.0f, 1280.0f}, {}, nullptr, kPanelOver);
    // The cover is the panel's first child, so the texts and buttons added after it still draw on
    // top when it is on.
    stopCover->setRaycastTarget(false);
    stopCover->gameObject()->SetActive(false);
    // Both names are references to the controller's arrays, so each assignment below registers a
    // text for translation. The index is a fixed slot and not a layout order: quit[2] is set
    // first, then 4, 5, 1 and 3. A wrong index puts another caption on the button.
    auto& face = bm->Array_TextLanguage_BattleInterface;
    auto& quit = bm->Array_TextLanguage_Exit;
    face[4] = Label("Text_Paused", st, {600.0f, 90.0f}, {0.0f, 420.0f}, 64);
    bm->Text_Stop_CharacterLevel = Label("Text_Stop_CharacterLevel", st, {600.0f, 60.0f}, {0.0f, 300.0f}, 40);
    bm->Text_Stop_Time = Label("Text_Stop_Time", st, {600.0f, 60.0f}, {0.0f, 230.0f}, 40);
    bm->Text_Stop_KillCount = Label("Text_Stop_KillCount", st, {600.0f, 60.0f}, {0.0f, 160.0f}, 40);
    bm->Obj_ButtonStopExit =
        Btn("Obj_ButtonStopExit", st, {300.0f, 90.0f}, {0.0f, -200.0f}, [bm] { bm->Button_StopExit(); }, "-", 40);
    // LabelOf finds the caption the button was made with, so the language fill can replace the "-"
    // through the array.
    face[5] = LabelOf(bm->Obj_ButtonStopExit);
    bm->Obj_ButtonGameGiveUp_IN = Btn("Obj_ButtonGameGiveUp_IN", st, {300.0f, 90.0f}, {0.0f, -320.0f},
                                      [bm] { bm->Button_GameGiveUp_IN(); }, "-", 36);
    face[6] = LabelOf(bm->Obj_ButtonGameGiveUp_IN);
    bm->Obj_ButtonGameExit_IN =
        Btn("Obj_ButtonGameExit_IN", st, {300.0f, 90.0f}, {0.0f, -440.0f}, [bm] { bm->Button_GameExit_IN(); }, "-", 36);
    quit[2] = LabelOf(bm->Obj_ButtonGameExit_IN);
    // A child of the canvas and not of the pause panel, so switching the pause panel off does not
    // close this dialog; it has to be hidden on its own.
    GameObject* giveUp = Panel("Obj_CanvasGameGiveUp", ui, {560.0f, 360.0f}, {}, {0.1f, 0.05f, 0.05f, 0.95f}, false);
    bm->Obj_CanvasGameGiveUp = giveUp;
    quit[4] = Label("Text_GiveUp", &giveUp->transform(), {520.0f, 160.0f}, {0.0f, 60.0f}, 34);
    // The pair sits evenly in the 560 wide dialog: this button spans x -220 to -20 and its partner
    // 20 to 220, leaving 40 between them.
    bm->Obj_ButtonGameGiveUp_ON = Btn("Obj_ButtonGameGiveUp_ON", &giveUp->transform(), {200.0f, 90.0f}, {-120.0f, -100.0f},
                                      [bm] { bm->Button_GameGiveUp_ON(); }, "-", 32);
    quit[5] = LabelOf(bm->Obj_ButtonGameGiveUp_ON);
    // This caption is settled while the scene is built and is not registered in either language
    // array, so filling those arrays leaves it alone.
    bm->Obj_ButtonGameGiveUp_OUT = Btn("Obj_ButtonGameGiveUp_OUT", &giveUp->transform(), {200.0f, 90.0f}, {120.0f, -100.0f},
                                       [bm] { bm->Button_GameGiveUp_OUT(); }, menu_ui::LabelCellOr(3, "게임종료", "X"), 32);
    GameObject* exitDlg = Panel("Obj_CanvasGameExit", ui, {560.0f, 360.0f}, {}, {0.05f, 0.05f, 0.1f, 0.95f}, false);
    bm->Obj_CanvasGameExit = exitDlg;
    quit[1] = Label("Text_Exit01", &exitDlg->transform(), {520.0f, 160.0f}, {0.0f, 60.0f}, 34);
    bm->Obj_ButtonGameExit_ON = Btn("Obj_ButtonGameExit_ON", &exitDlg->transform(), {200.0f, 90.0f}, {-120.0f, -100.0f},
                                    [bm] { bm->Button_GameExit_ON(); }, menu_ui::LabelCellOr(2, "게임종료", "O"), 32);
    bm->Obj_ButtonGameExit_OUT = Btn("Obj_ButtonGameExit_OUT", &exitDlg->transform(), {200.0f, 90.0f}, {120.0f, -100.0f},
                                     [bm] { bm->Button_GameExit_OUT(); }, "-", 32);
    quit[3] = LabelOf(bm->Obj_ButtonGameExit_OUT);
    // These two use the opaque colour because they open over another panel, whose texts would
    // otherwise be readable through them.
    bm->Obj_FieldAbilityShow = Panel("Obj_FieldAbilityShow", ui, {720.0f, 1280.0f}, {}, kPanelOver, false);
    bm->Obj_FieldArtifactShow = Panel("Obj_FieldArtifactShow", ui, {720.0f, 1280.0f}, {}, kPanelOver, false);
    return {stop, giveUp, exitDlg};
}

// The result screen and the status page it opens; returns the result screen.
GameObject* BuildResultScreen(C_Battle_Manager* bm, Transform* ui, C_Battle_AllyUnit* u) {
    auto& face = bm->Array_TextLanguage_BattleInterface;
    // A bare container without an image, so it has no backdrop: the result texts stand on whatever
    // cover lies beneath it.
    GameObject* result = engine::CreateUiObject("Obj_FieldResult", ui, {720.0f, 1280.0f});
    result->SetActive(false);
    Transform* rs = &result->transform();
    bm->Obj_FieldResult = result;
    // The alpha of 0 here and in the labels below makes the result texts invisible even when the
    // screen is switched on. They appear once their colours are changed, so a label added here
    // with a solid colour would show ahead of the rest.
    bm->Text_ResultTitle = Label("Text_ResultTitle", rs, {700.0f, 140.0f}, {0.0f, 480.0f}, 90, {1, 0, 0, 0});
    bm->Text_ResultExplain = Label("Text_ResultExplain", rs, {660.0f, 230.0f}, {0.0f, 290.0f}, 28, {0, 0, 0, 0});
    bm->Text_ResultTime = Label("Text_ResultTime", rs, {600.0f, 56.0f}, {0.0f, 120.0f}, 40, {0, 0, 0, 0});
    bm->Text_ResultCount = Label("Text_ResultCount", rs, {600.0f, 56.0f}, {0.0f, 60.0f}, 40, {0, 0, 0, 0});
    bm->Text_ResultPoint = Label("Text_ResultPoint", rs, {600.0f, 56.0f}, {0.0f, 0.0f}, 40, {0, 0, 0, 0});
    bm->Text_ResultCellPoint = Label("Text_ResultCellPoint", rs, {600.0f, 56.0f}, {0.0f, -60.0f}, 34, {0, 0, 0, 0});
    bm->Text_ResultCharacterLevel = Label("Text_ResultCharacterLevel", rs, {600.0f, 56.0f}, {0.0f, -120.0f}, 40, {0, 0, 0, 0});
    bm->Text_AreaBestScore = Label("Text_AreaBestScore", rs, {680.0f, 50.0f}, {0.0f, -185.0f}, 30, {0, 0, 0, 0});
    bm->Obj_ButtonEnd = Btn("Obj_ButtonEnd", rs, {320.0f, 100.0f}, {0.0f, -480.0f}, [bm] { bm->Button_SceneMove(); }, "-", 40);
    face[18] = LabelOf(bm->Obj_ButtonEnd);
    // The button's own caption is empty because Text_ResultAbilityInf is laid over it a few lines
    // below; a caption here would be drawn together with that text.
    bm->Obj_ButtonAbilityShow_IN = Btn("Obj_ButtonAbilityShow_IN", rs, {200.0f, 80.0f}, {-220.0f, -330.0f}, [] {}, "", 30);
    bm->Obj_ButtonArtifactShow_IN = Btn("Obj_ButtonArtifactShow_IN", rs, {200.0f, 80.0f}, {220.0f, -330.0f}, [] {}, "", 30);
    bm->Text_ResultAbilityInf = Label("Text_ResultAbilityInf", &bm->Obj_ButtonAbilityShow_IN->transform(), {200.0f, 80.0f}, {}, 28);
    bm->Text_ResultArtifactInf = Label("Text_ResultArtifactInf", &bm->Obj_ButtonArtifactShow_IN->transform(), {200.0f, 80.0f}, {}, 28);
    // The same Text is held under its own name and in the language slot, so writing through one
    // changes what the other shows.
    face[14] = bm->Text_ResultAbilityInf;
    face[15] = bm->Text_ResultArtifactInf;
    bm->Obj_ButtonStatus_IN_Result =
        Btn("Obj_ButtonStatus_IN_Result", rs, {200.0f, 80.0f}, {0.0f, -330.0f}, [bm] { bm->Button_Status_IN_Result(); }, "", 30);
    bm->Text_ResultStatus_IN = Label("Text_ResultStatus_IN", &bm->Obj_ButtonStatus_IN_Result->transform(), {200.0f, 80.0f}, {}, 28);
    face[16] = bm->Text_ResultStatus_IN;
    // These three ignore taps until they are made interactable again, so the player cannot leave
    // or open a page while the result is still hidden. The status button is not in the list.
    for (GameObject* b : {bm->Obj_ButtonEnd, bm->Obj_ButtonAbilityShow_IN, bm->Obj_ButtonArtifactShow_IN})
        b->GetComponent<engine::Button>()->setInteractable(false);
    GameObject* status = Panel("Obj_FieldResultStatus", ui, {720.0f, 1280.0f}, {}, kPanelOver, false);
    bm->Obj_FieldResultStatus = status;
    bm->Text_ResultStatus_Title = Label("Text_ResultStatus_Title", &status->transform(), {600.0f, 80.0f}, {0.0f, 540.0f}, 50);
    bm->Text_ResultStatus_CharacterLevel =
        Label("Text_ResultStatus_CharacterLevel", &status->transform(), {600.0f, 60.0f}, {0.0f, 460.0f}, 36);
    bm->Obj_ButtonStatus_OUT_Result = Btn("Obj_ButtonStatus_OUT_Result", &status->transform(), {300.0f, 90.0f},
                                          {0.0f, -540.0f}, [bm] { bm->Button_Status_OUT_Result(); },
                                          menu_ui::LabelCellOr(4, "전투 정보", "X"), 40);
    // Also a direct child of the canvas, so at this point it is switched apart from the status
    // panel: showing one does not show the other.
    bm->Obj_FieldStatusGround = engine::CreateUiObject("Obj_FieldStatusGround", ui, {680.0f, 800.0f});
    BuildBattleStatusValues(&bm->Obj_FieldStatusGround->transform(), u);
    // The names beside the values, filled from the name table in the player's language.
    for (int k = 1; k <= 16; ++k)
        bm->Array_TextLanguage_BattleStatus[static_cast<std::size_t>(k)] =
            Label("Text_BattleStatus_Name" + std::to_string(k), &bm->Obj_FieldStatusGround->transform(), {400.0f, 36.0f},
                  {-130.0f, 300.0f - 40.0f * static_cast<float>(k - 1)}, 28, kHudText, engine::TextAnchor::MiddleLeft);
    // The name rows run from y 300 for k = 1 down to 300 - 40 * 15 = -300 for k = 16, inside the
    // 800 high ground, which reaches 400 each way. Slot 0 of the name array is left unset.
    // Switching the ground off here hides names and values together.
    bm->Obj_FieldStatusGround->SetActive(false);
    return result;
}

// Returned so that the scene can place the three screens over the black cover, which is built
// after them.
struct ClassScreens {
    GameObject* science;
    GameObject* reward;
    GameObject* practice;
};

// The science, reward and practice screens and the reward screen's button.
ClassScreens BuildClassScreens(C_Battle_Manager* bm, Transform* ui) {
    auto& face = bm->Array_TextLanguage_BattleInterface;
    GameObject* science = engine::CreateUiObject("Obj_FieldScienceClass", ui, {720.0f, 1280.0f});
    science->SetActive(false);
    bm->Obj_FieldScienceClass = science;
    engine::Image* scienceBack = engine::CreateImage("Img_ScienceBar_Back", &science->transform(), {600.0f, 40.0f},
                                                     {0.0f, 0.0f}, nullptr, {0.15f, 0.15f, 0.2f, 1.0f});
    // The bar's front is a child of its back and equal in size, so the fill amount alone shows the
    // progress and moving the back moves both.
    bm->Img_ScienceBar_Front = engine::CreateImage("Img_ScienceBar_Front", &scienceBack->gameObject()->transform(),
                                                   {600.0f, 40.0f}, {}, nullptr, {0.3f, 0.9f, 0.5f, 1.0f});
    bm->Img_ScienceBar_Front->setType(engine::ImageType::Filled);
    bm->Text_SciencePoint = Label("Text_SciencePoint", &science->transform(), {600.0f, 60.0f}, {0.0f, 70.0f}, 40);
    bm->Text_ScienceLevelNum = Label("Text_ScienceLevelNum", &science->transform(), {600.0f, 60.0f}, {0.0f, -80.0f}, 40);
    bm->Text_RewardPoint_Science = Label("Text_RewardPoint_Science", &science->transform(), {600.0f, 60.0f}, {0.0f, 200.0f}, 44);
    // Added last within the science screen, so it covers the bar and the texts. It is opaque from
    // the start: switching the screen on shows black until this image is faded or hidden.
    GameObject* scienceFade = engine::CreateImage("Img_Fade_ScienceClass", &science->transform(), {720.0f, 1280.0f}, {}, nullptr, kBlack)
                                  ->gameObject();
    bm->Obj_Fade_ScienceClass = scienceFade;
    bm->Img_Fade_ScienceClass = scienceFade->GetComponent<engine::Image>();

    GameObject* reward = engine::CreateUiObject("Obj_FieldRewardClass", ui, {720.0f, 1280.0f});
    reward->SetActive(false);
    bm->Obj_FieldRewardClass = reward;
    // No sprite is given, so the portrait has to be set before the screen is shown.
    bm->Img_RewardClassPortrait =
        engine::CreateImage("Img_RewardClassPortrait", &reward->transform(), {360.0f, 360.0f}, {0.0f, 150.0f}, nullptr);
    bm->Text_RewardClassName = Label("Text_RewardClassName", &reward->transform(), {600.0f, 70.0f}, {0.0f, -90.0f}, 46);
    face[13] = Label("Text_NewSchool", &reward->transform(), {600.0f, 80.0f}, {0.0f, 420.0f}, 56);
    GameObject* practice = engine::CreateUiObject("Obj_FieldPracticeClass", ui, {720.0f, 1280.0f});
    practice->SetActive(false);
    bm->Obj_FieldPracticeClass = practice;
    bm->Img_PracticeClassPortrait =
        engine::CreateImage("Img_PracticeClassPortrait", &practice->transform(), {360.0f, 360.0f}, {0.0f, 150.0f}, nullptr);
    bm->Text_PracticeClassName = Label("Text_PracticeClassName", &practice->transform(), {600.0f, 70.0f}, {0.0f, -90.0f}, 46);
    face[19] = Label("Text_Practice", &practice->transform(), {600.0f, 80.0f}, {0.0f, 420.0f}, 56);
    // Placed at -180, this bar spans y -200 to -160, just under the class name, which ends at
    // -125. The number below it starts at -220.
    engine::Image* practiceBack = engine::CreateImage("Img_PracticeBar_Back", &practice->transform(), {600.0f, 40.0f},
                                                      {0.0f, -180.0f}, nullptr, {0.15f, 0.15f, 0.2f, 1.0f});
    bm->Img_PracticeBar_Front = engine::CreateImage("Img_PracticeBar_Front", &practiceBack->gameObject()->transform(),
                                                    {600.0f, 40.0f}, {}, nullptr, {1.0f, 0.6f, 0.2f, 1.0f});
    bm->Img_PracticeBar_Front->setType(engine::ImageType::Filled);
    bm->Text_PracticePoint = Label("Text_PracticePoint", &practice->transform(), {600.0f, 60.0f}, {0.0f, -250.0f}, 40);

    // Hung on the canvas and not on the reward screen, so it can lie over the reward cover, which
    // itself lies over that screen. It must therefore be shown and hidden separately.
    bm->Obj_Button_RewardClass =
        Btn("Obj_Button_RewardClass", ui, {320.0f, 100.0f}, {0.0f, -480.0f}, [bm] { bm->Button_RewardClass(); }, "-", 40);
    face[17] = LabelOf(bm->Obj_Button_RewardClass);
    bm->Obj_Button_RewardClass->SetActive(false);
    return {science, reward, practice};
}

// Covers last, over everything: the pause-exit light, the reward cover and the opening's black;
// returns the reward cover.
GameObject* BuildCovers(C_Battle_Manager* bm, Transform* ui) {
    // Starts off, as a quarter-strength white. Image and object are both handed over, so the
    // controller can fade the one and switch the other.
    GameObject* fadeStop = Panel("Obj_FadeStop", ui, {720.0f, 1280.0f}, {}, {1.0f, 1.0f, 1.0f, 0.25f}, false);
    bm->Obj_FadeStop = fadeStop;
    bm->Img_FadeStop = fadeStop->GetComponent<engine::Image>();
    // Black with alpha 0: switching it on changes nothing to the eye until its alpha is raised.
    GameObject* fadeReward = Panel("Obj_Fade_RewardClass", ui, {720.0f, 1280.0f}, {}, {0, 0, 0, 0}, false);
    bm->Obj_Fade_RewardClass = fadeReward;
    bm->Img_Fade_RewardClass = fadeReward->GetComponent<engine::Image>();
    // The only cover that starts switched on. It hides the scene from the first frame, so the
    // field stays unseen until the controller fades it.
    GameObject* fade = Panel("Obj_Fade", ui, {720.0f, 1280.0f}, {}, kBlack, true);
    bm->Obj_Fade = fade;
    bm->Img_Fade = fade->GetComponent<engine::Image>();
    return fadeReward;
}

// The field wipe's clearing ground follows the view; it is switched on under the result cover.
void BuildFieldWipe(C_Battle_Manager* bm, GameObject* cameraObject) {
    // Parented to the camera object, so it follows the view without any code of its own.
    GameObject* wipe = engine::CreateObject("Obj_ArmageddonGround_Destroy", &cameraObject->transform());
    // Half the size is 20 across, 20 up and 200 in depth. The view reaches 8 up from its centre
    // and enemies appear about 8.2 away, so the box covers them with room to spare, and its depth
    // takes in objects at very different distances. A smaller box could miss enemies on their way
    // in.
    wipe->AddComponent<engine::BoxCollider>(Vec3{40.0f, 40.0f, 400.0f})->setLayer(battle_layers::kWipe);
    wipe->AddComponent<C_AllDestroy_Armageddon>();
    wipe->SetActive(false);
    bm->Obj_ArmageddonGround_Destroy = wipe;
}

}  // namespace

// Later steps use what earlier ones stored in `bm` and `unit`, so moving a call up usually means
// reading a null pointer. The components added to the camera object also depend on their order,
// since their starts follow it.
void BuildBattleFieldScene(engine::Scene& scene) {
    // The heap and the reserves for timers, routines, frames and physics come before the first
    // object, so the thousands of pooled objects that follow find the room ready.
    SettleBattleFieldHeap();
    engine::RoutineScheduler::Reserve(kBattleTimersAhead, kBattleRoutinesAhead);
    engine::RoutineScheduler::ReserveFrames(kBattleRoutineFramesAhead);
    scene.physics().Reserve(kBattleBoxesAhead, kBattleGridEntriesAhead, kBattleGridCellsAhead, kBattlePairsAhead);
    // Applied before the first box is created, since the builders below only give their boxes a
    // layer and rely on the rules for it being in place.
    battle_layers::Apply(scene.physics());
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->setOrthographicSize(kViewHalfHeight);
    camera->setBackgroundColor({0.08f, 0.1f, 0.08f, 1.0f});
    // Far enough to take in the ground tiles at depth 120.
    camera->farClip = 500.0f;

    // The ability, artifact and sound managers go on before the controller, so their pointers can
    // be handed to it right after it is added.
    auto* gpgs = cameraObject->AddComponent<Z_GPGSManager>();
    auto* ability = cameraObject->AddComponent<V_Ability_Manager>();
    auto* artifact = cameraObject->AddComponent<V_Artifact_Manager>();
    V_SoundManager* sound = AddSoundPlayer(cameraObject);
    auto* bm = cameraObject->AddComponent<C_Battle_Manager>();
    bm->Obj_MainCamera = cameraObject;
    bm->Transform_MainCamera = &cameraObject->transform();
    bm->Script_SoundManager = sound;
    bm->Script_AbilityManager = ability;
    bm->Script_ArtifactManager = artifact;
    bm->Script_GPGSManager = gpgs;
    // After the controller, so its start finds the pools the controller has just filled.
    auto* poolFill = cameraObject->AddComponent<C_Battle_AllyPoolFill>();
    // The sound manager is known already, but the player is not built yet, so Obj_AllyUnit is
    // filled in further down, after WireTemplates.
    poolFill->Script_SoundManager = sound;

    // Has to run before the player is built: the player hangs under the field, and the enemy
    // container made here is handed to its script.
    const FieldParts field = BuildField(scene, bm, cameraObject);
    GameObject* fieldBattle = field.fieldBattle;

    // The interface on the 720 x 1280 canvas; (0, 0) is the centre, y up.
    GameObject* canvas = engine::CreateCanvas("Canvas");
    Transform* ui = &canvas->transform();

    // The bar is the first thing on the canvas after the floating texts, so the joystick and the
    // panels that follow lie over it.
    GameObject* hud = BuildHud(bm, ui);

    // The joystick and the player: the unit is off until the opening switches it on.
    const JoyStickParts stick = BuildJoyStick(ui);
    // The controller gets the joystick's objects, while the player gets the same set whole through
    // BuildAllyUnit.
    bm->Obj_JoyStickClickGround = stick.Obj_JoyStickClickGround;
    bm->Obj_JoyStickBackGround = stick.Obj_JoyStickBackGround;
    bm->Obj_JoyStickFront = stick.Obj_JoyStickFront;
    GameObject* unitHud = engine::CreateUiObject("Obj_UnitHud", ui, {720.0f, 1280.0f});
    const AllyUnitParts unit = BuildAllyUnit(&fieldBattle->transform(), &unitHud->transform(), cameraObject, sound, stick);
    GameObject* ally = unit.Obj_UnitAlly;
    // Gives the player the same enemy container the controller uses. It is set before the skill
    // objects are built from this script, so they can read it.
    unit.Script_AllyUnit->Obj_FieldEnemyUnit = bm->Obj_FieldEnemyUnit;
    skills::BuildSkillObjects(*unit.Script_AllyUnit);
    skills::BuildAreaSpellObjects(*unit.Script_AllyUnit);
    // Switched off only after the skills and area spells have been built from its script.
    ally->SetActive(false);
    bm->Obj_UnitAlly = ally;
    bm->Transform_UnitAlly = &ally->transform();
    // The item template copies this pointer into each item it builds, so it must be set before the
    // first pool is filled.
    bm->Script_AllyUnit = unit.Script_AllyUnit;
    bm->BoxCollider_ObjUnit = unit.BoxCollider_ObjUnit;
    bm->BoxCollider_ObjShield = unit.BoxCollider_ObjShield;
    GameObject* shield = unit.Obj_Shield;
    // Must follow the player: the functions capture `ally` and `shield` by value, so null pointers
    // captured too early would stay null in all pooled bodies.
    WireTemplates(bm, cameraObject, ally, shield);
    poolFill->Obj_AllyUnit = ally;
    // After the controller, so its Start finds the patch pool filled.
    cameraObject->AddComponent<C_Battle_AllyMeteorLandPool>()->Script_SoundManager = sound;

    const PauseParts pause = BuildPausePanels(bm, ui);
    // Takes the unit's script because the status page shows that unit's values.
    GameObject* result = BuildResultScreen(bm, ui, unit.Script_AllyUnit);
    const ClassScreens classes = BuildClassScreens(bm, ui);

    // The level-up and trait offers, the learned-ability panel and the ability detail panel.
    BuildProgressionBattleUi(*ability, *bm, ui);
    BuildArtifactBattleUi(*artifact, *bm, ui);
    // Nothing in this function adds this component directly, so the lookup must come after the
    // ability panels are built; too early, it would find nothing.
    bm->Script_AbilityShow = cameraObject->GetComponent<V_AbilityShow>();
    // Replaces the empty sheet set in WireTemplates. It captures the camera object by value, as
    // the function is called later.
    bm->Obj_AbilitySheet = [cameraObject](Transform* parent) { return BuildAbilitySheet(parent, cameraObject); };

    // Covers made now lie over all panels built so far. The loop further down then moves its
    // objects to the end one after another, so its list order becomes their stacking order:
    // pause.stop ends lowest of them and the reward button on top. To place a new screen, insert
    // it in that list at the right height; null entries are skipped.
    GameObject* fadeReward = BuildCovers(bm, ui);
    BuildBattleRunParts(bm, cameraObject, &fieldBattle->transform(), ui);
    // The end screens show over the black cover, the reward cover over them, its button on top.
    // The panels the result opens, and the detail panels they open, lie over the result.
    C_Battle_AllyUnit* u = unit.Script_AllyUnit;
    // The status page too: under the result it opened unseen. The pause panel and its dialogs lie
    // over the offers and the artifact choice, so a pause taken during a choice shows whole and
    // takes the taps; the panels it opens lie over it.
    for (GameObject* o : {pause.stop, pause.giveUp, pause.exitDlg, result, bm->Obj_FieldResultStatus, bm->Obj_FieldAbilityShow, u->Obj_FieldAbilityDetail, u->Obj_FieldAbilityChDetail,
                          bm->Obj_FieldArtifactShow, artifact->Obj_FieldArtifactDetailB, artifact->Obj_FieldArtifactDetailA,
                          classes.science, classes.reward, classes.practice, fadeReward, bm->Obj_Button_RewardClass})
        if (o) o->transform().SetAsLastSibling();

    // Belongs to the world and not the canvas, so it has no part in the stacking order settled
    // above.
    BuildFieldWipe(bm, cameraObject);
    BuildLeftBehindFrame(cameraObject);

    // Last, so it starts after the controller has chosen the ground and the enemy kinds: while the
    // opening's black holds, the pictures the first seconds show are decoded and uploaded, not on
    // the frame the field first shows through the fade. Only the few objects shown first are
    // walked, not the thousands in the pools.
    auto* prefetch = cameraObject->AddComponent<C_ScenePrefetch>();
    // The player is listed although it is still switched off, because the opening shows it. The
    // upload limit set below is 160 * 1024 = 163840 pixels a frame, so a picture of 1024 x 1024
    // amounts to a little over six frames' worth.
    prefetch->Roots = {field.landTiles, bm->Obj_FieldLandDeco, ally, hud, unitHud, stick.Obj_JoyStickClickGround,
                       stick.Obj_JoyStickBackGround};
    // A few frames of the black's second upload it all without a long one.
    prefetch->UploadPixelsPerFrame = kOpeningUploadPixelsPerFrame;
    // Adds pictures that no listed object shows yet. The flag lives inside the function, which is
    // why it is `mutable`: the first call appends the opening pictures, and later calls leave
    // `next` untouched, so nothing is queued twice. The controller is read at that first call and
    // not here, when its choices are not made yet.
    prefetch->Upcoming = [bm, asked = false](std::vector<const engine::Sprite*>& next) mutable {
        if (asked) return;
        asked = true;
        BattleOpeningPictures(*bm, next);
    };
}
