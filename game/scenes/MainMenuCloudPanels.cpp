/*
 * Builds the main menu's cloud and sign-in interface and wires it both ways. Button taps call
 * methods of the Z_GPGSManager, while the objects and texts it has to show, hide or fill are
 * stored in its fields. Captions are created empty and most are put into the menu's label arrays
 * by cell number, so those numbers are a contract with whatever fills the arrays. The dialogs are
 * created hidden, straight under the root, and the option and rank panels must exist beforehand to
 * receive their buttons.
 */
#include "game/scenes/MainMenuCloudPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/ui/MenuUi.h"
#include "game/services/Z_GPGSManager.h"

#include <functional>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vec2;

constexpr Vec2 kFull{720.0f, 1280.0f};
// The cloud dialogs open over the option panel, full of text: their veil all but hides it.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.92f};
constexpr Color kBox{0.13f, 0.15f, 0.23f, 1.0f};
constexpr Color kButton{0.24f, 0.31f, 0.46f, 1.0f};
constexpr Color kButtonMain{0.62f, 0.36f, 0.18f, 1.0f};
constexpr Color kButtonQuiet{0.19f, 0.21f, 0.29f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHeading{0.95f, 0.85f, 0.5f, 1.0f};
constexpr Color kSoft{0.8f, 0.82f, 0.88f, 1.0f};

Transform* T(GameObject* o) { return &o->transform(); }

// Starts with empty text, which is filled in later through a label array or a manager field. It
// takes no taps, so it does not get in the way of the button beneath it.
Text* Label(const std::string& name, Transform* parent, Vec2 size, Vec2 position, int fontSize, Color color = kWhite) {
    Text* t = engine::CreateText(name, parent, size, position, "", fontSize, color);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

struct MenuButton {
    GameObject* object;
    Text* label;
};

// The caption is a child as large as the button itself, so it is centred on it and is shown and
// hidden with it. Both pointers are returned because callers store the object and the caption in
// different places.
MenuButton Button(const std::string& name, Transform* parent, Vec2 size, Vec2 position, Color color, std::function<void()> onClick,
                  int fontSize) {
    engine::Button* b = engine::CreateButton(name, parent, size, position, nullptr, std::move(onClick));
    GameObject* o = b->gameObject();
    o->GetComponent<engine::Image>()->setColor(color);
    return {o, Label(name + "_Text", T(o), size, {}, fontSize)};
}

// A full-screen dim layer that takes every tap, with a centred box.
GameObject* Dialog(const std::string& name, Transform* parent, Vec2 boxSize, Transform** box) {
    // The box is a child of the dim layer, so switching the returned object on or off handles the
    // whole dialog. The box comes back through the out pointer, just for placing the contents.
    GameObject* dim = engine::CreateImage(name, parent, kFull, {}, nullptr, kDim)->gameObject();
    *box = T(engine::CreateImage(name + "_Box", T(dim), boxSize, {}, nullptr, kBox)->gameObject());
    return dim;
}

// A cloud warning: title, body, confirm and close. Both warnings share the close label, which the
// label array can give only one of them; the other reads its cell here.
void BuildWarning(A_MainMenuInformation& menu, Z_GPGSManager& online, Transform* root, bool save) {
    auto& labels = menu.Array_TextLanguage_GoogleCloud;
    Transform* box = nullptr;
    GameObject* panel = Dialog(save ? "Obj_FieldCloudSaveWarning" : "Obj_FieldCloudLoadWarning", root, {640.0f, 560.0f}, &box);
    const std::string side = save ? "Save" : "Load";
    // Save and load use neighbouring cells: titles in 2 and 3, explanations in 4 and 5, confirm
    // captions in 6 and 7. Swapping a pair would put the load text on the save dialog.
    labels[save ? 2 : 3] = Label("Text_Cloud" + side + "WarningTitle", box, {600.0f, 64.0f}, {0.0f, 200.0f}, 42, kHeading);
    labels[save ? 4 : 5] = Label("Text_Cloud" + side + "WarningExplain", box, {600.0f, 200.0f}, {0.0f, 50.0f}, 28, kSoft);
    // The callbacks keep this raw pointer, so the manager has to live as long as the buttons.
    Z_GPGSManager* o = &online;
    // The two buttons are 270 wide and centred at -145 and 145, so their inner edges stand at -10
    // and 10 with a gap of 20 between them.
    MenuButton apply = Button("Obj_ButtonCloud" + side + "_Apply", box, {270.0f, 100.0f}, {-145.0f, -185.0f}, kButtonMain,
                              [o, save] { save ? o->Button_CloudSave_Apply() : o->Button_CloudLoad_Apply(); }, 40);
    labels[save ? 6 : 7] = apply.label;
    MenuButton exit = Button("Obj_ButtonCloud" + side + "_Exit", box, {270.0f, 100.0f}, {145.0f, -185.0f}, kButtonQuiet,
                             [o, save] { save ? o->Button_CloudSave_Exit() : o->Button_CloudLoad_Exit(); }, 40);
    if (save) {
        labels[8] = exit.label;
    } else {
        // Set once, while building. Since this caption is in no array, refilling the array later
        // does not change it.
        exit.label->setText(menu_ui::LabelCell(8, "구글 클라우드"));
    }
    (save ? online.Obj_FieldCloudSaveWarning : online.Obj_FieldCloudLoadWarning) = panel;
    (save ? online.Obj_ButtonCloudSave_Apply : online.Obj_ButtonCloudLoad_Apply) = apply.object;
    (save ? online.Obj_ButtonCloudSave_Exit : online.Obj_ButtonCloudLoad_Exit) = exit.object;
    // Hidden only after its parts are made and stored; the manager's fields are what reach it from
    // then on.
    panel->SetActive(false);
}

}  // namespace

void BuildMainMenuCloudPanels(A_MainMenuInformation& menu, Z_GPGSManager& online, Transform* root) {
    Z_GPGSManager* o = &online;
    online.Obj_MainCamera = menu.Obj_MainCamera;

    // The option panel's two cloud buttons, under the joystick rows.
    if (GameObject* options = menu.Obj_FieldOption) {
        // Without an option panel neither button is made, and the manager's two fields and label
        // cells 20 and 21 are left as they were.
        MenuButton save = Button("Obj_ButtonCloudSave_Option", T(options), {290.0f, 80.0f}, {-155.0f, -440.0f}, kButton,
                                 [o] { o->Button_CloudSave_Option(); }, 32);
        online.Obj_ButtonCloudSave_Option = save.object;
        menu.Array_TextLanguage_Option[20] = save.label;
        MenuButton load = Button("Obj_ButtonCloudLoad_Option", T(options), {290.0f, 80.0f}, {155.0f, -440.0f}, kButton,
                                 [o] { o->Button_CloudLoad_Option(); }, 32);
        online.Obj_ButtonCloudLoad_Option = load.object;
        menu.Array_TextLanguage_Option[21] = load.label;
    }

    // The rank panel: sign in, sign out, and the leaderboards.
    if (GameObject* rank = menu.Obj_FieldRank) {
        auto& labels = menu.Array_TextLanguage_MainMenu;
        // The three buttons are 100 high and stand 140 apart, at 260, 120 and -20, which leaves
        // gaps of 40. The result text goes below them.
        labels[11] = Button("Obj_ButtonLogin", T(rank), {420.0f, 100.0f}, {0.0f, 260.0f}, kButtonMain, [o] { o->OnLogin(); }, 40).label;
        labels[13] = Button("Obj_ButtonShowLeaderBoard", T(rank), {420.0f, 100.0f}, {0.0f, 120.0f}, kButton,
                            [o] { o->OnShowLeaderBoard(); }, 40)
                         .label;
        MenuButton out = Button("Obj_ButtonLogOut", T(rank), {420.0f, 100.0f}, {0.0f, -20.0f}, kButtonQuiet, [o] { o->OnLogOut(); }, 40);
        // Signing out gives no feedback at all.
        out.object->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
        labels[12] = out.label;
        // Kept in the manager and not in a label array, as it shows an outcome and not a fixed
        // caption.
        online.Text_LoginResult = Label("Text_LoginResult", T(rank), {620.0f, 110.0f}, {0.0f, -160.0f}, 30);
    }

    BuildWarning(menu, online, root, true);
    BuildWarning(menu, online, root, false);

    // Used again for the result dialog below; each Dialog call overwrites it, so the contents of
    // one dialog must be added before the next is made.
    Transform* box = nullptr;
    GameObject* wait = Dialog("Obj_FieldCloudWait", root, {560.0f, 240.0f}, &box);
    menu.Array_TextLanguage_GoogleCloud[9] = Label("Text_CloudWait", box, {520.0f, 120.0f}, {}, 36);
    online.Obj_FieldCloudWait = wait;
    wait->SetActive(false);

    GameObject* result = Dialog("Obj_FieldCloudResult", root, {640.0f, 500.0f}, &box);
    online.Obj_FieldCloudResult = result;
    // Name and explanation belong to the manager, so one dialog can serve different results. Only
    // the OK caption comes from the label array.
    online.Text_CloudResultName = Label("Text_CloudResultName", box, {600.0f, 70.0f}, {0.0f, 170.0f}, 44);
    online.Text_CloudResultExplain = Label("Text_CloudResultExplain", box, {600.0f, 180.0f}, {0.0f, 20.0f}, 30);
    MenuButton ok = Button("Obj_ButtonCloudResult", box, {280.0f, 100.0f}, {0.0f, -170.0f}, kButtonMain,
                           [o] { o->Button_CloudResult(); }, 40);
    // The OK button gives no feedback at all.
    ok.object->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
    online.Obj_ButtonCloudResult = ok.object;
    menu.Array_TextLanguage_GoogleCloud[22] = ok.label;
    result->SetActive(false);

    // Created last so that it lies over the warnings, the wait panel and the result panel as well.
    // It is fully opaque and stays off until it is needed.
    online.Obj_FadeGPGS = engine::CreateImage("Obj_FadeGPGS", root, kFull, {}, nullptr, {0.0f, 0.0f, 0.0f, 1.0f})->gameObject();
    online.Obj_FadeGPGS->SetActive(false);
}
