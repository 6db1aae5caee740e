/*
 * Builds the start-up scene in code: a camera, a canvas with title, progress bar and notes, and
 * the components that do the work. The interface comes first, because Z_Database is then handed
 * pointers to the bar, the cover and the two notes. C_ScenePrefetch sits on the same camera object
 * and asks each frame for the pictures the menu opens with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/C_ScenePrefetch.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Z_Database.h"

#include <vector>

// The start-up screen: a dark backdrop with the title, the progress bar and two notes, under a
// black cover that fades out before the loader runs.
void BuildLoadingScene(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->setBackgroundColor({0.05f, 0.05f, 0.08f, 1.0f});

    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    engine::Transform* root = &canvas->transform();
    const engine::Vec2 full{720.0f, 1280.0f};
    engine::CreateImage("Img_Background", root, full, {}, nullptr, {0.06f, 0.07f, 0.12f, 1.0f});
    engine::Text* title = engine::CreateText("Text_Title", root, {640.0f, 120.0f}, {0.0f, 220.0f}, "ENDLESS FIELD", 72,
                                             {0.95f, 0.85f, 0.45f, 1.0f});
    title->setAlignment(engine::TextAnchor::MiddleCenter);

    engine::CreateImage("Img_LoadingBarBack", root, {560.0f, 28.0f}, {0.0f, -360.0f}, nullptr, {0.2f, 0.2f, 0.25f, 1.0f});
    // The front is 8 units smaller than the back both ways, 552 by 20 in 560 by 28, which leaves a
    // rim of 4 units all round.
    engine::Image* bar = engine::CreateImage("Img_LoadingBarFront", root, {552.0f, 20.0f}, {0.0f, -360.0f}, nullptr,
                                             {0.95f, 0.75f, 0.25f, 1.0f});
    bar->setType(engine::ImageType::Filled);
    bar->setFillMethod(engine::FillMethod::Horizontal);
    bar->setFillOrigin(engine::FillOrigin::Left);
    // Starts empty; the database component gets this image below as its progress bar.
    bar->setFillAmount(0.0f);

    engine::Text* loading = engine::CreateText("Text_Loading", root, {560.0f, 50.0f}, {0.0f, -310.0f}, "로딩 중 ...", 30,
                                               {0.9f, 0.9f, 0.9f, 1.0f});
    loading->setAlignment(engine::TextAnchor::MiddleCenter);
    engine::Text* warning = engine::CreateText("Text_Warning", root, {660.0f, 50.0f}, {0.0f, -560.0f},
                                               "게임을 삭제하면 게임 데이터가 삭제됩니다.", 24, {0.6f, 0.6f, 0.65f, 1.0f});
    warning->setAlignment(engine::TextAnchor::MiddleCenter);

    // Created after the rest of the canvas so that it covers it. It takes no taps, so it cannot
    // block input even while it is opaque.
    engine::Image* fade = engine::CreateImage("Img_Fade", root, full, {}, nullptr, {0.0f, 0.0f, 0.0f, 1.0f});
    fade->setRaycastTarget(false);

    // The menu opens on the first intro slide (a new player) or on the title: their pictures are
    // decoded while the loader runs, as soon as it has found them.
    auto* prefetch = cameraObject->AddComponent<C_ScenePrefetch>();
    // Runs every frame and reads the static sprites anew each time, so pictures that turn up later
    // are still caught. Entries that are still null do no harm, as the prefetch skips them.
    prefetch->Upcoming = [](std::vector<const engine::Sprite*>& next) {
        next.insert(next.end(), {Z_Database::Sprite_Intro01, Z_Database::Sprite_Intro02, Z_Database::Sprite_Intro03});
        next.insert(next.end(), Z_Database::SpriteList_TitleImgFront.begin(), Z_Database::SpriteList_TitleImgFront.end());
    };

    auto* db = cameraObject->AddComponent<Z_Database>();
    db->Obj_MainCamera = cameraObject;
    db->Img_Fade = fade;
    db->Img_LoadingBarFront = bar;
    // The notes go into cells 1 and 2; cell 0 is not filled here.
    db->Array_TextLanguage_Loading[1] = loading;
    db->Array_TextLanguage_Loading[2] = warning;
}
