/*
 * Builds the whole main menu in code: each Build function creates one screen or dialog under the
 * canvas root and stores the pieces it makes in fields of the menu controller. Taps run the other
 * way, through small lambdas that hold the controller pointer and call its handlers. Most texts
 * start empty and are placed in numbered slots of the controller's language arrays, so a slot
 * number ties a label to its wording. BuildMainMenuScene runs last in the file and first at run
 * time: it adds the components to the camera, wires them together, calls the builders in drawing
 * order and adds Z_Database at the end.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/menu/MainMenuGrid.h"
#include "game/menu/V_Select_Class.h"
#include "game/progression/ArtifactPanels.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/scenes/C_ScenePrefetch.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuCloudPanels.h"
#include "game/scenes/MainMenuProgressPanels.h"
#include "game/scenes/UpdateNoticePanel.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>
#include <functional>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vec2;
using Menu = A_MainMenuInformation;

// Reference size of the layout. Positions are offsets from the parent's centre with y upwards, so
// a full-screen panel runs from -360 to 360 across and from -640 to 640 down its height; a 70-high
// title at y 595 therefore ends at 630, ten units under the top edge.
constexpr Vec2 kFull{720.0f, 1280.0f};
constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 1.0f};
// Fully opaque, so a full-screen panel in this colour hides the main screen without the main
// screen being switched off.
constexpr Color kPanel{0.07f, 0.08f, 0.13f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
// A dialog over a panel full of text all but hides it.
constexpr Color kDimOverPanel{0.0f, 0.0f, 0.0f, 0.92f};
constexpr Color kBox{0.13f, 0.15f, 0.23f, 1.0f};
constexpr Color kButton{0.24f, 0.31f, 0.46f, 1.0f};
constexpr Color kButtonMain{0.62f, 0.36f, 0.18f, 1.0f};
constexpr Color kButtonQuiet{0.19f, 0.21f, 0.29f, 1.0f};
// The area button's orange label reads on a deep blue, not on the paler one of the other buttons.
constexpr Color kButtonDeep{0.14f, 0.2f, 0.34f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHeading{0.95f, 0.85f, 0.5f, 1.0f};
constexpr Color kSoft{0.8f, 0.82f, 0.88f, 1.0f};

// Gives the address of a transform that belongs to the object: the object must not be null, and
// the pointer is good only as long as the object lives.
Transform* T(GameObject* o) { return &o->transform(); }

// An image without a sprite, which makes a flat rectangle in the given colour. Used for
// backgrounds, veils and dialog boxes alike.
GameObject* Panel(const char* name, Transform* parent, Vec2 size, Vec2 position, Color color) {
    return engine::CreateImage(name, parent, size, position, nullptr, color)->gameObject();
}

// Creates the text empty; the wording comes later, from the language tables, the controller or a
// setText by the caller. Alignment defaults to the middle, so text of varying length spreads both
// up and down from the position.
Text* Label(const char* name, Transform* parent, Vec2 size, Vec2 position, int fontSize, Color color = kWhite,
            engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Text* t = engine::CreateText(name, parent, size, position, "", fontSize, color);
    t->setAlignment(align);
    // A label often covers its whole button. If it took raycasts it would catch the tap in place
    // of the button under it.
    t->setRaycastTarget(false);
    return t;
}

// Two views of one button, neither of them owning: callers keep the object for the controller's
// Obj_ field and the label for a language slot.
struct MenuButton {
    GameObject* object;
    Text* label;
};

// A plain button with a centred label that the label tables fill (or a fixed symbol).
MenuButton Button(const char* name, Transform* parent, Vec2 size, Vec2 position, Color color, std::function<void()> onClick,
                  int fontSize, std::string text = {}) {
    engine::Button* b = engine::CreateButton(name, parent, size, position, nullptr, std::move(onClick));
    GameObject* o = b->gameObject();
    // Relies on CreateButton having put an Image on the same object; the result is used without a
    // null check.
    o->GetComponent<engine::Image>()->setColor(color);
    // The label has the button's own size and no offset, so it is centred on it. Its name is
    // derived from the button's: Obj_ButtonAreaStart gets Obj_ButtonAreaStart_Text. The temporary
    // string behind that name lives only until this statement ends.
    Text* label = Label((std::string(name) + "_Text").c_str(), T(o), size, {}, fontSize);
    label->setText(std::move(text));
    return {o, label};
}

// A full-screen dim layer with a centred box; taps outside the box are swallowed.
GameObject* Dialog(const char* name, Transform* parent, Vec2 boxSize, GameObject** box, Color veil = kDim) {
    // The box is a child of the veil and the veil is what gets returned, so one SetActive on the
    // result shows or hides the whole dialog. Contents must be parented to the box, which is
    // written through the out parameter and makes their positions relative to the box centre. The
    // parameter must not be null.
    GameObject* dim = Panel(name, parent, kFull, {}, veil);
    *box = Panel((std::string(name) + "_Box").c_str(), T(dim), boxSize, {}, kBox);
    return dim;
}

void BuildMainScreen(Menu* m, Transform* root) {
    // Created first so that everything else on the main screen lies over it.
    Panel("Img_Background", root, kFull, {}, kBackdrop);
    // The far hills behind the title, tinted by the menu.
    m->Img_TitleBack = engine::CreateImage("Img_TitleBack", root, {720.0f, 400.0f}, {0.0f, 300.0f},
                                           Z_Database::SpriteList_TitleImgFront[4], kWhite);
    m->Img_TitleBack->setRaycastTarget(false);
    // Starts without a sprite, unlike the back layer, which gets its picture at creation. It is
    // made second so that it overlaps the hills.
    m->Img_TitleFront = engine::CreateImage("Img_TitleFront", root, {720.0f, 400.0f}, {0.0f, 330.0f}, nullptr, kWhite);
    m->Img_TitleFront->setRaycastTarget(false);

    // The top line keeps the grid's side margins.
    m->Text_Point = Label("Text_Point", root, {300.0f, 60.0f}, {170.0f, 580.0f}, 36, kHeading, engine::TextAnchor::MiddleRight);
    // Only the object is kept: the label is a fixed symbol, so it takes no language slot and stays
    // the same in both languages.
    m->Obj_ButtonGameExit_IN =
        Button("Obj_ButtonGameExit_IN", root, {90.0f, 70.0f}, {-275.0f, 580.0f}, kButtonQuiet, [m] { m->Button_GameExit_IN(); }, 36, "X")
            .object;

    namespace grid = main_menu_grid;
    // A reference, so each assignment writes straight into the controller's array. The slots are
    // not consecutive: 4 is left alone in this function, and BuildRankPanel puts its own labels
    // into 10 and 14 of the same array.
    auto& labels = m->Array_TextLanguage_MainMenu;
    // Size and centre must come from the same grid cell, or the button drifts away from its place.
    // The handlers capture the controller pointer by value, because they run long after this
    // function has returned.
    MenuButton b = Button("Obj_ButtonFieldClass_IN", root, grid::Size(grid::kBattle), grid::Centre(grid::kBattle), kButtonMain,
                          [m] { m->ButtonClick_StartGame(); }, 60);
    // The variable b is reused for each button below, so both its object and its label have to be
    // stored before the next assignment overwrites them.
    m->Obj_ButtonFieldClass_IN = b.object;
    labels[1] = b.label;
    b = Button("Obj_ButtonFieldResearch_IN", root, grid::Size(grid::kResearch), grid::Centre(grid::kResearch), kButton,
               [m] { m->Button_Research_IN(); }, 40);
    m->Obj_ButtonFieldResearch_IN = b.object;
    labels[2] = b.label;
    b = Button("Obj_ButtonFieldExperiment_IN", root, grid::Size(grid::kExperiment), grid::Centre(grid::kExperiment), kButton,
               [m] { m->Button_FieldExperiment_IN(); }, 40);
    m->Obj_ButtonFieldExperiment_IN = b.object;
    labels[3] = b.label;
    b = Button("Obj_ButtonFieldOption_IN", root, grid::Size(grid::kOption), grid::Centre(grid::kOption), kButton,
               [m] { m->Button_Option_IN(); }, 36);
    m->Obj_ButtonFieldOption_IN = b.object;
    labels[5] = b.label;
    b = Button("Obj_ButtonBook_IN", root, grid::Size(grid::kBook), grid::Centre(grid::kBook), kButton, [m] { m->Button_Book_IN(); }, 36);
    m->Obj_ButtonBook_IN = b.object;
    labels[6] = b.label;
    b = Button("Obj_ButtonFieldJournal_IN", root, grid::Size(grid::kJournal), grid::Centre(grid::kJournal), kButton,
               [m] { m->Button_FieldJournal_IN(); }, 36);
    m->Obj_ButtonFieldJournal_IN = b.object;
    labels[7] = b.label;
    b = Button("Obj_ButtonFieldRank_IN", root, grid::Size(grid::kRank), grid::Centre(grid::kRank), kButton,
               [m] { m->Button_FieldRank_IN(); }, 36);
    m->Obj_ButtonFieldRank_IN = b.object;
    labels[8] = b.label;
}

// Builds the frame of the class screen but no class cards. Those are made on demand by the factory
// stored in Obj_ClassSheet, which is why the camera and the sound player are passed in.
void BuildClassPanel(Menu* m, Transform* root, GameObject* camera, V_SoundManager* sound) {
    GameObject* panel = Panel("Obj_FieldClass", root, kFull, {}, kPanel);
    m->Obj_FieldClass = panel;
    Transform* p = T(panel);
    m->Array_TextLanguage_Class[6] = Label("Text_ClassTitle", p, {600.0f, 60.0f}, {0.0f, 595.0f}, 40, kHeading);
    m->Text_ClassName = Label("Text_ClassName", p, {680.0f, 56.0f}, {0.0f, 525.0f}, 40);
    m->Text_ClassPractice = Label("Text_ClassPractice", p, {680.0f, 40.0f}, {0.0f, 478.0f}, 28);
    m->Text_ClassEffect = Label("Text_ClassEffect", p, {680.0f, 120.0f}, {0.0f, 395.0f}, 24);
    // Anchored to the top so that a longer effect text grows downwards. The box is 120 high around
    // y 395, so its first line starts at 455, just under the practice line, which ends at 458.
    m->Text_ClassEffect->setAlignment(engine::TextAnchor::UpperCenter);

    // Despite its prefix this field holds a function, not an object: each call builds a new card
    // under the given parent and returns it. Camera and sound are captured by value since the
    // calls come after this builder has returned.
    m->Obj_ClassSheet = [camera, sound](Transform* parent) {
        engine::Image* image = engine::CreateImage("ClassSheet", parent, {240.0f, 256.0f}, {}, nullptr, kWhite);
        GameObject* card = image->gameObject();
        // Shrinks the card together with anything placed under it: 240 by 256 becomes about 125 by
        // 133 in the parent's units. Spacing between cards has to be worked out from the scaled
        // size.
        card->transform().setLocalScale({0.52f, 0.52f, 1.0f});
        auto* select = card->AddComponent<V_Select_Class>();
        // Both references are set after AddComponent has returned, so V_Select_Class cannot count
        // on them while it is being added.
        select->Obj_MainCamera = camera;
        select->Script_SoundManager = sound;
        // The handler points at a component on the same card, so the button and its target share
        // one lifetime.
        auto* button = card->AddComponent<engine::Button>([select] { select->Button_SelectClass(); });
        // This button is added by hand rather than through CreateButton, so it has to be told
        // which image shows its press feedback.
        button->setTargetGraphic(image);
        return card;
    };

    MenuButton b = Button("Obj_ButtonFieldClass_OUT", p, {200.0f, 84.0f}, {-230.0f, -590.0f}, kButtonQuiet,
                          [m] { m->Button_Class_OUT(); }, 34);
    m->Obj_ButtonFieldClass_OUT = b.object;
    m->Array_TextLanguage_Class[7] = b.label;
    b = Button("Obj_ButtonFieldArea_IN", p, {380.0f, 96.0f}, {110.0f, -590.0f}, kButtonDeep, [m] { m->Button_FieldArea_IN(); }, 40);
    m->Obj_ButtonFieldArea_IN = b.object;
    // The same Text is reachable through two fields, Text_BattleStart and class slot 3. A write
    // through either one replaces what the other wrote.
    m->Text_BattleStart = b.label;
    m->Array_TextLanguage_Class[3] = b.label;
    // Hidden only after all its children exist; the controller opens it on demand. The other
    // panels and dialogs of this file follow the same order.
    panel->SetActive(false);
}

// Builds two separate things: the area screen and the special sheet that opens over it. Both hang
// from the root, so hiding the area screen does not hide the sheet.
void BuildAreaPanel(Menu* m, Transform* root) {
    GameObject* panel = Panel("Obj_FieldArea", root, kFull, {}, kPanel);
    m->Obj_FieldArea = panel;
    Transform* p = T(panel);
    m->Array_TextLanguage_Area[1] = Label("Text_AreaTitle", p, {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);
    m->Img_AreaPortrait = engine::CreateImage("Img_AreaPortrait", p, {256.0f, 256.0f}, {0.0f, 390.0f}, nullptr, kWhite);
    // The arrows show their state through the image's alpha over a white plate, so the arrow
    // itself is dark.
    for (bool left : {true, false}) {
        // One pass per arrow. The flag picks the name, side, handler, symbol and target field
        // together, and the lambda copies it because the loop variable is gone by the time of a
        // tap.
        MenuButton arrow = Button(left ? "Obj_ButtonAreaMoveL" : "Obj_ButtonAreaMoveR", p, {100.0f, 130.0f},
                                  {left ? -270.0f : 270.0f, 390.0f}, kWhite,
                                  [m, left] { left ? m->Button_AreaMoveL() : m->Button_AreaMoveR(); }, 64, left ? "<" : ">");
        arrow.label->setColor(kBackdrop);
        (left ? m->Obj_ButtonAreaMoveL : m->Obj_ButtonAreaMoveR) = arrow.object;
    }
    m->Text_AreaName = Label("Text_AreaName", p, {680.0f, 64.0f}, {0.0f, 222.0f}, 48, kHeading);

    // An empty holder without an image, so the record's heading and score move and hide as one.
    // Child positions add up: the score sits at -48 inside a holder at 165, which is 117 on the
    // panel.
    GameObject* record = engine::CreateUiObject("Obj_AreaRecord", p, {400.0f, 140.0f}, {0.0f, 165.0f});
    m->Array_TextLanguage_Area[6] = Label("Text_AreaBestTitle", T(record), {400.0f, 40.0f}, {0.0f, 0.0f}, 26, kSoft);
    GameObject* best = engine::CreateUiObject("Obj_AreaBestScore", T(record), {320.0f, 60.0f}, {0.0f, -48.0f});
    // The score has a holder of its own inside the record, so it can be animated or hidden while
    // the heading stays put.
    m->Obj_AreaBestScore = best;
    m->Text_AreaBestScore = Label("Text_AreaBestScore", T(best), {320.0f, 60.0f}, {}, 46);

    for (int i = 0; i < 2; ++i) {
        // The two plates are 258 wide and centred at -131 and 131, so they cover -260 to -2 and 2
        // to 260. That leaves a gap of 4 and makes them read as one long bar in two parts.
        const float x = i == 0 ? -131.0f : 131.0f;
        engine::CreateImage(i == 0 ? "Img_AreaProgressBack_A" : "Img_AreaProgressBack_B", p, {258.0f, 26.0f}, {x, 40.0f}, nullptr,
                            {0.2f, 0.22f, 0.3f, 1.0f});
        // At 252 by 20 inside a plate of 258 by 26, the bar leaves an even rim of 3 on each side.
        // Created after its plate so that it lies on top.
        engine::Image* bar = engine::CreateImage(i == 0 ? "Img_AreaProgressBar_A" : "Img_AreaProgressBar_B", p, {252.0f, 20.0f},
                                                 {x, 40.0f}, nullptr, i == 0 ? Color{0.4f, 0.85f, 0.45f, 1.0f} : Color{0.95f, 0.7f, 0.3f, 1.0f});
        // A filled image shows only the part given by its fill amount, so progress changes the
        // amount and not the width. With the origin at the left, both halves grow rightwards and
        // the second carries on where the first ends.
        bar->setType(engine::ImageType::Filled);
        bar->setFillMethod(engine::FillMethod::Horizontal);
        bar->setFillOrigin(engine::FillOrigin::Left);
        (i == 0 ? m->Img_AreaProgressBar_A : m->Img_AreaProgressBar_B) = bar;
    }
    // The three captions stand at the left end, the joint and the right end of the double bar, so
    // they mark its limits and not the middle of either half.
    m->Text_AreaProgressBar01 = Label("Text_AreaProgressBar01", p, {80.0f, 36.0f}, {-262.0f, 2.0f}, 26);
    m->Text_AreaProgressBar02 = Label("Text_AreaProgressBar02", p, {80.0f, 36.0f}, {0.0f, 2.0f}, 26);
    m->Text_AreaProgressBar03 = Label("Text_AreaProgressBar03", p, {80.0f, 36.0f}, {262.0f, 2.0f}, 26);

    m->Text_AreaExplain = Label("Text_AreaExplain", p, {660.0f, 130.0f}, {0.0f, -110.0f}, 26, kSoft);
    m->Text_AreaPointBonus = Label("Text_AreaPointBonus", p, {660.0f, 40.0f}, {0.0f, -210.0f}, 28, {0.5f, 1.0f, 0.6f, 1.0f});
    m->Text_AreaEffect = Label("Text_AreaEffect", p, {660.0f, 80.0f}, {0.0f, -268.0f}, 26, {1.0f, 0.75f, 0.45f, 1.0f});

    MenuButton b = Button("Obj_ButtonAreaStart", p, {320.0f, 104.0f}, {0.0f, -410.0f}, kButtonMain, [m] { m->Button_AreaStart(); }, 48);
    m->Obj_ButtonAreaStart = b.object;
    m->Array_TextLanguage_Area[5] = b.label;
    b = Button("Obj_ButtonFieldArea_OUT", p, {220.0f, 84.0f}, {0.0f, -565.0f}, kButtonQuiet, [m] { m->Button_FieldArea_OUT(); }, 34);
    m->Obj_ButtonFieldArea_OUT = b.object;
    m->Array_TextLanguage_Area[7] = b.label;
    panel->SetActive(false);

    GameObject* box = nullptr;
    // Created after the area panel under the same root, so it covers that panel, buttons included,
    // while it is open.
    GameObject* sheet = Dialog("Obj_FieldAreaSpecialSheet", root, {620.0f, 560.0f}, &box, kDimOverPanel);
    m->Obj_FieldAreaSpecialSheet = sheet;
    Transform* s = T(box);
    m->Text_AreaSpecialSheet_Explain = Label("Text_AreaSpecialSheet_Explain", s, {580.0f, 120.0f}, {0.0f, 160.0f}, 30);
    m->Text_AreaSpecialSheet_Cost = Label("Text_AreaSpecialSheet_Cost", s, {400.0f, 56.0f}, {0.0f, 50.0f}, 44);
    // A fixed string that belongs to no language slot. Nothing in this builder ties the figure to
    // what the start handler does.
    m->Text_AreaSpecialSheet_Cost->setText("- 1000 P");
    // A separate Text from Text_Point, which the area screen covers. Setting one does not update
    // the other.
    m->Text_Point_AreaSpecialSheet = Label("Text_Point_AreaSpecialSheet", s, {400.0f, 44.0f}, {0.0f, -10.0f}, 30, kHeading);
    b = Button("Obj_ButtonFieldAreaSpecialSheet_Start", s, {320.0f, 100.0f}, {0.0f, -130.0f}, kButtonMain,
               [m] { m->Button_AreaSpecialSheet_Start(); }, 44);
    m->Obj_ButtonFieldAreaSpecialSheet_Start = b.object;
    m->Text_AreaSpecialSheet_Start = b.label;
    // Sits in the top right corner: centred at 265, 235 with a half size of 35, it reaches 300,
    // 270 in a box whose edges are at 310, 280.
    m->Obj_ButtonFieldAreaSpecialSheet_OUT = Button("Obj_ButtonFieldAreaSpecialSheet_OUT", s, {70.0f, 70.0f}, {265.0f, 235.0f},
                                                    kButtonQuiet, [m] { m->Button_AreaSpecialSheet_OUT(); }, 34, "X")
                                                 .object;
    sheet->SetActive(false);
}

// Builds two dialogs that share one language array: the question uses slots 1 to 4, the restore
// message 5, 6 and 9.
void BuildAutoSavePanels(Menu* m, Transform* root) {
    auto& labels = m->Array_TextLanguage_AutoSave;
    GameObject* box = nullptr;
    GameObject* panel = Dialog("Obj_FieldAutoSave", root, {640.0f, 540.0f}, &box);
    m->Obj_FieldAutoSave = panel;
    labels[1] = Label("Text_AutoSaveTitle", T(box), {600.0f, 60.0f}, {0.0f, 200.0f}, 40, kHeading);
    labels[2] = Label("Text_AutoSaveExplain", T(box), {600.0f, 150.0f}, {0.0f, 70.0f}, 28);
    MenuButton b = Button("Obj_ButtonAutoSave_IN", T(box), {280.0f, 110.0f}, {-150.0f, -160.0f}, kButtonMain,
                          [m] { m->Button_AutoSave_IN(); }, 44);
    m->Obj_ButtonAutoSave_IN = b.object;
    labels[3] = b.label;
    b = Button("Obj_ButtonAutoSave_OUT", T(box), {280.0f, 110.0f}, {150.0f, -160.0f}, kButtonQuiet, [m] { m->Button_AutoSave_OUT(); },
               44);
    m->Obj_ButtonAutoSave_OUT = b.object;
    labels[4] = b.label;
    // Has to happen before the variable is pointed at the second dialog below, or the first one
    // would stay visible.
    panel->SetActive(false);

    // Reuses both variables: from here on box means the restore dialog's box, and new children
    // land there.
    panel = Dialog("Obj_FieldAutoSave_Restore", root, {640.0f, 540.0f}, &box);
    m->Obj_FieldAutoSave_Restore = panel;
    labels[5] = Label("Text_AutoSaveRestoreTitle", T(box), {600.0f, 60.0f}, {0.0f, 200.0f}, 40, kHeading);
    labels[6] = Label("Text_AutoSaveRestoreExplain", T(box), {600.0f, 150.0f}, {0.0f, 80.0f}, 28);
    m->Text_AutoSaveRestore_Point = Label("Text_AutoSaveRestore_Point", T(box), {600.0f, 56.0f}, {0.0f, -40.0f}, 36, kHeading);
    b = Button("Obj_ButtonAutoSave_Restore_OUT", T(box), {280.0f, 100.0f}, {0.0f, -170.0f}, kButtonMain,
               [m] { m->Button_AutoSave_Restore_OUT(); }, 44);
    m->Obj_ButtonAutoSave_Restore_OUT = b.object;
    labels[9] = b.label;
    panel->SetActive(false);
}

// Each setting is a heading with a row of choice buttons. The controller gets each choice label
// twice, as a named field for marking the current choice and as a language slot for its wording.
void BuildOptionPanel(Menu* m, Transform* root) {
    auto& labels = m->Array_TextLanguage_Option;
    GameObject* panel = Panel("Obj_FieldOption", root, kFull, {}, kPanel);
    m->Obj_FieldOption = panel;
    Transform* p = T(panel);
    labels[1] = Label("Text_OptionTitle", p, {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);

    // A row of value buttons whose labels are the option's choice marks.
    auto choice = [&](const char* name, float x, float y, float width, int slot, std::function<void()> onClick) {
        // The helper captures the panel and the label array by reference, which is fine because it
        // is called only inside this function. The click handlers outlive it, so they must capture
        // the controller by value.
        MenuButton b = Button(name, p, {width, 76.0f}, {x, y}, kButtonQuiet, std::move(onClick), 32);
        // The label itself shows which choice is active, so the button adds no press effect of its
        // own.
        b.object->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
        // The slot is not range-checked, and a repeated number would silently replace the earlier
        // label.
        labels[static_cast<std::size_t>(slot)] = b.label;
        return b.label;
    };
    labels[2] = Label("Text_OptionLanguage", p, {600.0f, 44.0f}, {0.0f, 480.0f}, 32, kSoft);
    m->Text_Language_Korea = choice("Button_Language_Korea", -140.0f, 410.0f, 250.0f, 3, [m] { m->Button_Language_Korea(); });
    m->Text_Language_English = choice("Button_Language_English", 140.0f, 410.0f, 250.0f, 4, [m] { m->Button_Language_English(); });
    labels[5] = Label("Text_OptionSound", p, {600.0f, 44.0f}, {0.0f, 310.0f}, 32, kSoft);
    m->Text_SoundON = choice("Button_SoundON", -140.0f, 240.0f, 250.0f, 6, [m] { m->Button_SoundON(); });
    m->Text_SoundOFF = choice("Button_SoundOFF", 140.0f, 240.0f, 250.0f, 7, [m] { m->Button_SoundOFF(); });
    labels[8] = Label("Text_OptionJoyStick", p, {600.0f, 50.0f}, {0.0f, 135.0f}, 36, kHeading);
    labels[9] = Label("Text_OptionJoyStickSize", p, {600.0f, 52.0f}, {0.0f, 75.0f}, 30, kSoft);
    // Three buttons of 190 at -210, 0 and 210 leave gaps of 20. Headings of the joystick rows take
    // slots 9 to 11, and their choices run on from 12 to 19.
    m->Text_JoyStickSizeA = choice("Button_JoyStickSizeA", -210.0f, 5.0f, 190.0f, 12, [m] { m->Button_JoyStickSizeA(); });
    m->Text_JoyStickSizeB = choice("Button_JoyStickSizeB", 0.0f, 5.0f, 190.0f, 13, [m] { m->Button_JoyStickSizeB(); });
    m->Text_JoyStickSizeC = choice("Button_JoyStickSizeC", 210.0f, 5.0f, 190.0f, 14, [m] { m->Button_JoyStickSizeC(); });
    labels[10] = Label("Text_OptionJoyStickFix", p, {600.0f, 52.0f}, {0.0f, -85.0f}, 30, kSoft);
    m->Text_JoyStickFixON = choice("Button_JoyStickFixON", -140.0f, -155.0f, 250.0f, 15, [m] { m->Button_JoyStickFixON(); });
    m->Text_JoyStickFixOFF = choice("Button_JoyStickFixOFF", 140.0f, -155.0f, 250.0f, 16, [m] { m->Button_JoyStickFixOFF(); });
    // This heading and its row must stay within the veil created after them, which spans y -370 to
    // -200. The heading covers -271 to -219 and the buttons -353 to -277, while the fix buttons
    // above end at -193 and so remain tappable.
    labels[11] = Label("Text_OptionJoyStickLocation", p, {600.0f, 52.0f}, {0.0f, -245.0f}, 30, kSoft);
    m->Text_JoyStickLocationA = choice("Button_JoyStickLocationA", -210.0f, -315.0f, 190.0f, 17, [m] { m->Button_JoyStickLocationA(); });
    m->Text_JoyStickLocationB = choice("Button_JoyStickLocationB", 0.0f, -315.0f, 190.0f, 18, [m] { m->Button_JoyStickLocationB(); });
    m->Text_JoyStickLocationC = choice("Button_JoyStickLocationC", 210.0f, -315.0f, 190.0f, 19, [m] { m->Button_JoyStickLocationC(); });
    // A floating joystick has no place to set: its location row lies under a veil that takes the taps.
    m->Obj_JoyStickFixLimitGround = Panel("Obj_JoyStickFixLimitGround", p, {680.0f, 170.0f}, {0.0f, -285.0f}, {0.07f, 0.08f, 0.13f, 0.75f});

    MenuButton b =
        Button("Obj_ButtonFieldOption_OUT", p, {220.0f, 84.0f}, {-125.0f, -560.0f}, kButtonQuiet, [m] { m->Button_Option_OUT(); }, 34);
    m->Obj_ButtonFieldOption_OUT = b.object;
    labels[22] = b.label;
    // Quits at once with only the click sound: no shrinking feedback.
    b = Button("Obj_ButtonExit", p, {220.0f, 84.0f}, {125.0f, -560.0f}, kButtonQuiet, [m] { m->Button_Exit(); }, 34);
    b.object->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
    // Only the label is handed to the controller; the exit button's object is not stored in a
    // field.
    labels[23] = b.label;
    panel->SetActive(false);

    // A full-screen veil beside the option panel, not inside it. Being created later it covers
    // that panel, but whatever is added to the root afterwards lies over it.
    m->Obj_LimitGround = Panel("Obj_LimitGround", root, kFull, {}, kDim);
    m->Obj_LimitGround->SetActive(false);
}

void BuildRankPanel(Menu* m, Transform* root) {
    GameObject* panel = Panel("Obj_FieldRank", root, kFull, {}, kPanel);
    m->Obj_FieldRank = panel;
    // The rank screen has no language array of its own: its title and back button borrow slots 10
    // and 14 of the main menu's.
    m->Array_TextLanguage_MainMenu[10] = Label("Text_RankTitle", T(panel), {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);
    MenuButton b = Button("Obj_ButtonFieldRank_OUT", T(panel), {220.0f, 84.0f}, {0.0f, -560.0f}, kButtonQuiet,
                          [m] { m->Button_FieldRank_OUT(); }, 34);
    m->Obj_ButtonFieldRank_OUT = b.object;
    m->Array_TextLanguage_MainMenu[14] = b.label;
    panel->SetActive(false);
}

// The dialog opened by the X button on the main screen. It hangs from the root and not from any
// panel, so it can appear over whichever one is open.
void BuildExitDialog(Menu* m, Transform* root) {
    GameObject* box = nullptr;
    GameObject* dialog = Dialog("Obj_CanvasGameExit", root, {580.0f, 380.0f}, &box);
    m->Obj_CanvasGameExit = dialog;
    m->Array_TextLanguage_Exit[1] = Label("Text_GameExit", T(box), {540.0f, 120.0f}, {0.0f, 80.0f}, 34);
    MenuButton b = Button("Obj_ButtonGameExit_ON", T(box), {220.0f, 90.0f}, {-130.0f, -95.0f}, kButtonMain,
                          [m] { m->Button_GameExit_ON(); }, 36);
    m->Obj_ButtonGameExit_ON = b.object;
    m->Array_TextLanguage_Exit[2] = b.label;
    b = Button("Obj_ButtonGameExit_OUT", T(box), {220.0f, 90.0f}, {130.0f, -95.0f}, kButtonQuiet, [m] { m->Button_GameExit_OUT(); }, 36);
    m->Obj_ButtonGameExit_OUT = b.object;
    m->Array_TextLanguage_Exit[3] = b.label;
    dialog->SetActive(false);
}

void BuildCoversAndIntro(Menu* m, Transform* root) {
    // Shown when the scene loads; the menu's fade-in hides it.
    engine::Image* fade = engine::CreateImage("Obj_Fade", root, kFull, {}, nullptr, {0.0f, 0.0f, 0.0f, 1.0f});
    // The cover is stored both as object and as image: the first to switch it on and off, the
    // second to change its alpha. It is left active and opaque so that the menu is not seen before
    // the fade-in.
    m->Obj_Fade = fade->gameObject();
    m->Img_Fade = fade;

    m->Obj_FadeIntro_Back = Panel("Obj_FadeIntro_Back", root, kFull, {}, {0.0f, 0.0f, 0.0f, 1.0f});
    m->Obj_FadeIntro_Back->SetActive(false);
    // The intro picture is itself a full-screen button, so a tap anywhere on it reaches
    // ButtonClick_Intro. It is created after its black backing and therefore lies on top of it.
    engine::Button* intro = engine::CreateButton("Obj_ButtonIntro", root, kFull, {}, nullptr, [m] { m->ButtonClick_Intro(); });
    intro->transition = engine::Button::Transition::None;
    // Starts locked, transparent and inactive. All three have to be undone before the intro can be
    // seen and tapped; activating the object alone shows only a clear image that ignores taps.
    intro->setInteractable(false);
    m->Obj_ButtonIntro = intro->gameObject();
    m->Img_Intro = intro->gameObject()->GetComponent<engine::Image>();
    m->Img_Intro->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    m->Obj_ButtonIntro->SetActive(false);
}

}  // namespace

// The menu scene: its camera carries the save manager, the menu controller, the run start, the
// unit whose ability detail the menu shows, and the sound player; the Z_Database component wakes
// last, when the references are in place, and enters the menu.
void BuildMainMenuScene(engine::Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->setBackgroundColor({0.05f, 0.06f, 0.1f, 1.0f});

    GameObject* canvas = engine::CreateCanvas("Canvas");
    Transform* root = T(canvas);
    auto* saves = cameraObject->AddComponent<Z_GPGSManager>();
    auto* menu = cameraObject->AddComponent<A_MainMenuInformation>();
    // While the intro or the menu's opening runs, the pictures the menu swaps in are decoded.
    auto* prefetch = cameraObject->AddComponent<C_ScenePrefetch>();
    // Appends a whole list to the prefetch component. The parameter is generic because the lists
    // passed in may differ in length and so in type.
    auto extra = [prefetch](const auto& list) { prefetch->Extra.insert(prefetch->Extra.end(), list.begin(), list.end()); };
    extra(std::array{Z_Database::Sprite_Intro01, Z_Database::Sprite_Intro02, Z_Database::Sprite_Intro03});
    extra(Z_Database::SpriteList_TitleImgFront);
    extra(Z_Database::SpriteList_AreaPortrait);
    extra(Z_Database::SpriteList_AbilityPortrait);
    auto* abilities = cameraObject->AddComponent<V_Ability_Manager>();
    // The pointer is not kept, as nothing below sets a field on this component.
    cameraObject->AddComponent<C_Battle_AllyUnit>();
    V_SoundManager* sound = AddSoundPlayer(cameraObject);

    // Callbacks let the save manager enter the menu or start the intro without holding the
    // controller's type. They capture a component of the same camera object and must be in place
    // before Z_Database is added.
    saves->Menu_Information = [menu] { menu->MainMenuInformation(); };
    saves->Menu_StartIntro = [menu] { menu->Start_Intro(); };
    menu->Obj_MainCamera = cameraObject;
    menu->Script_SoundManager = sound;
    // These are the sound player's own sources, not copies, so stopping or adjusting one through
    // the menu also affects the player.
    menu->Audio_BGM = sound->Audio_BGM;
    menu->Audio_Effect = sound->Audio_Effect01;
    menu->Audio_EffectLoop = sound->Audio_EffectLoop;

    // The order of these calls is the drawing order: what is built later lies over what came
    // before. Panels therefore follow the main screen, the save dialogs follow the panels, and the
    // covers come after those. Moving a call changes what hides what.
    BuildMainScreen(menu, root);
    BuildClassPanel(menu, root, cameraObject, sound);
    BuildAreaPanel(menu, root);
    BuildRankPanel(menu, root);
    BuildOptionPanel(menu, root);
    BuildMainMenuProgressPanels(menu, root, cameraObject, sound);
    BuildAutoSavePanels(menu, root);
    BuildMainMenuCloudPanels(*menu, *saves, root);
    BuildCoversAndIntro(menu, root);
    // Over the intro too: the back key opens it at any time.
    BuildExitDialog(menu, root);
    BuildUpdateNoticePanel(*saves, root);
    // The read-only artifact detail of the encyclopedia's cards.
    if (V_ArtifactShow* artifacts = BuildArtifactMenuUi(cameraObject, root, sound))
        menu->Text_ArtifactDetail_Effect = artifacts->Text_ArtifactDetailB_Effect;
    // The run start fades out over the menu's own cover.
    abilities->Obj_MainCamera = cameraObject;
    abilities->Script_SoundManager = sound;
    // Valid only because BuildCoversAndIntro has already filled these two fields; copied any
    // earlier, they would not yet point at the cover.
    abilities->Obj_Fade = menu->Obj_Fade;
    abilities->Img_Fade = menu->Img_Fade;

    // New wiring belongs above this line, since adding this component is what sets the menu going.
    auto* db = cameraObject->AddComponent<Z_Database>();
    db->Obj_MainCamera = cameraObject;
}
