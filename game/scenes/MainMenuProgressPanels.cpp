/*
 * Builds the main menu's research, experiment, journal and encyclopedia panels, and the ability
 * detail panel when the camera carries a unit. Each builder creates its objects, stores them in
 * the menu's fields and label arrays, binds the buttons to menu methods and leaves the panel
 * hidden. Buttons that stand for a numbered entry carry the id as their tag and call a small relay
 * component that knows the camera. Tables and sprites are read from Z_Database while building, so
 * they must be loaded first. Later panels lie over earlier ones, which makes the order of creation
 * matter.
 */
#include "game/scenes/MainMenuProgressPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menu/A_Button_Experiment.h"
#include "game/menu/A_Button_JournalShow.h"
#include "game/menu/A_Button_Research.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/ArtifactPanels.h"
#include "game/progression/ProgressionPanels.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/progression/X_Select_ItemShow.h"
#include "game/state/IdFamilies.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <functional>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vec2;
using Menu = A_MainMenuInformation;

constexpr Vec2 kFull{720.0f, 1280.0f};
constexpr Color kPanel{0.07f, 0.08f, 0.13f, 1.0f};
// The dialogs here open over a panel full of text: their veil all but hides it.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.92f};
constexpr Color kBox{0.13f, 0.15f, 0.23f, 1.0f};
constexpr Color kSlot{0.1f, 0.12f, 0.19f, 1.0f};
constexpr Color kButton{0.24f, 0.31f, 0.46f, 1.0f};
constexpr Color kButtonMain{0.62f, 0.36f, 0.18f, 1.0f};
constexpr Color kButtonQuiet{0.19f, 0.21f, 0.29f, 1.0f};
// Tabs sit almost black, so that the half grey of an unchosen caption still reads on them.
constexpr Color kTab{0.04f, 0.045f, 0.07f, 1.0f};
// The "Applied" mark's light red reads on a deep blue, not on the paler one of the other buttons.
constexpr Color kButtonDeep{0.14f, 0.2f, 0.34f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHeading{0.95f, 0.85f, 0.5f, 1.0f};
constexpr Color kSoft{0.8f, 0.82f, 0.88f, 1.0f};
// The encyclopedia's card fields are drawn at nine tenths, the scale their row spacing and the
// content heights are worked out for.
constexpr float kBookFieldScale = 0.9f;

Transform* T(GameObject* o) { return &o->transform(); }

GameObject* Panel(const char* name, Transform* parent, Vec2 size, Vec2 position, Color color) {
    return engine::CreateImage(name, parent, size, position, nullptr, color)->gameObject();
}

// Text starts empty and is filled through the label arrays or the menu's text fields. It takes no
// taps, so a caption never covers its own button.
Text* Label(const std::string& name, Transform* parent, Vec2 size, Vec2 position, int fontSize, Color color = kWhite,
            engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Text* t = engine::CreateText(name, parent, size, position, "", fontSize, color);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

struct MenuButton {
    GameObject* object;
    Text* label;
};

// Leave the text out for captions that come from a label array; pass it for fixed ones such as the
// +1 of the research purchase.
MenuButton Button(const std::string& name, Transform* parent, Vec2 size, Vec2 position, Color color, std::function<void()> onClick,
                  int fontSize, std::string text = {}) {
    engine::Button* b = engine::CreateButton(name, parent, size, position, nullptr, std::move(onClick));
    GameObject* o = b->gameObject();
    o->GetComponent<engine::Image>()->setColor(color);
    Text* label = Label(name + "_Text", T(o), size, {}, fontSize);
    label->setText(std::move(text));
    return {o, label};
}

// A corner close button with a fixed mark; the panel's own close handler is bound to it.
GameObject* CloseMark(const std::string& name, Transform* parent, Vec2 position, std::function<void()> onClick) {
    // The X is the same in any language, so just the object is returned and the caption gets no
    // label cell.
    return Button(name, parent, {84.0f, 72.0f}, position, kButtonQuiet, std::move(onClick), 36, "X").object;
}

// Returns the dim layer, which is the object to switch on and off, and gives the box through the
// out pointer as the parent for the contents. The layer fills the screen and the box is its child,
// so one SetActive covers both.
GameObject* Dialog(const char* name, Transform* parent, Vec2 boxSize, Vec2 boxPosition, GameObject** box) {
    GameObject* dim = Panel(name, parent, kFull, {}, kDim);
    *box = Panel((std::string(name) + "_Box").c_str(), T(dim), boxSize, boxPosition, kBox);
    return dim;
}

void BuildResearchPanel(Menu* m, Transform* root, GameObject* camera) {
    auto& labels = m->Array_TextLanguage_Research;
    // The panel itself is a button, so a tap beside the nodes reaches the menu as a background
    // tap. Its transition is off, or the whole screen would change its look with each press.
    engine::Button* back = engine::CreateButton("Obj_FieldResearch", root, kFull, {}, nullptr, [m] { m->Button_ResearchBackGround(); });
    back->transition = engine::Button::Transition::None;
    GameObject* panel = back->gameObject();
    panel->GetComponent<engine::Image>()->setColor(kPanel);
    m->Obj_FieldResearch = panel;
    Transform* p = T(panel);
    labels[1] = Label("Text_ResearchTitle", p, {480.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);
    m->Obj_ButtonFieldResearch_OUT = CloseMark("Obj_ButtonFieldResearch_OUT", p, {300.0f, 595.0f}, [m] { m->Button_Research_OUT(); });
    labels[5] = Label("Text_ResearchPointTitle", p, {380.0f, 50.0f}, {-75.0f, 535.0f}, 30, kSoft, engine::TextAnchor::MiddleRight);
    m->Text_ResearchPoint = Label("Text_ResearchPoint", p, {160.0f, 50.0f}, {205.0f, 535.0f}, 40, kHeading, engine::TextAnchor::MiddleLeft);

    // Six nodes to a row, four rows; each portrait is drawn at half its size, a little more when chosen.
    for (int id = 1; id <= 24; ++id) {
        // Ids start at 1, so 1 is taken off before dividing. Id 8 gives column 1 and row 1, which
        // lies at -165, 338; id 24 gives column 5 and row 3, at 275, 114.
        const int column = (id - 1) % 6;
        const int row = (id - 1) / 6;
        // The slot is a sibling of the node and not its parent, so scaling the node leaves the
        // slot's size alone. Created first, it lies behind.
        GameObject* slot = Panel("Img_ResearchSlot", p, {104.0f, 104.0f},
                                 {-275.0f + 110.0f * static_cast<float>(column), 450.0f - 112.0f * static_cast<float>(row)}, kSlot);
        slot->GetComponent<engine::Image>()->setRaycastTarget(false);
        // Made with an empty callback, because the relay that the callback needs can be added only
        // once the button's object exists. At half scale the 200 units become 100, which leaves 2
        // units of the 104 slot on each side.
        engine::Button* node = engine::CreateButton("Obj_ButtonResearch", p, {200.0f, 200.0f},
                                                    {-275.0f + 110.0f * static_cast<float>(column), 450.0f - 112.0f * static_cast<float>(row)},
                                                    Z_Database::SpriteList_AbilityPortrait[static_cast<std::size_t>(kResearchLevel1Base + id)], {});
        node->transition = engine::Button::Transition::None;
        GameObject* o = node->gameObject();
        // The relay is not given the id; the tag is where the object carries it. It must stay a
        // plain number that matches the cell in the portrait array.
        o->setTag(std::to_string(id));
        o->transform().setLocalScale({0.5f, 0.5f, 1.0f});
        auto* relay = o->AddComponent<A_Button_Research>();
        relay->Obj_MainCamera = camera;
        node->onClick = [relay] { relay->Button_ResearchON(); };
        // Cells are numbered like the ids, so cell 0 is not filled here.
        m->Array_ReseachPortrait[static_cast<std::size_t>(id)] = o->GetComponent<engine::Image>();
    }

    m->Text_ResearchName = Label("Text_ResearchName", p, {680.0f, 64.0f}, {0.0f, 35.0f}, 48, kWhite);
    m->Text_ResearchLevel = Label("Text_ResearchLevel", p, {400.0f, 50.0f}, {0.0f, -30.0f}, 34);
    m->Text_ResearchEffect = Label("Text_ResearchEffect", p, {660.0f, 140.0f}, {0.0f, -130.0f}, 28, kSoft, engine::TextAnchor::UpperCenter);

    MenuButton b = Button("Obj_ButtonResearchPurchase_IN", p, {360.0f, 84.0f}, {0.0f, -470.0f}, kButton,
                          [m] { m->Button_ResearchPurchase_IN(); }, 34);
    m->Obj_ButtonResearchPurchase_IN = b.object;
    m->Text_ButtonResearchPurchase_IN = b.label;
    // Captions of this button and the next are held twice, as a named field and as a label cell.
    // Both point to the same text, so a write through either shows.
    b = Button("Obj_ButtonResearch_Select", p, {200.0f, 84.0f}, {-120.0f, -587.0f}, kButtonMain, [m] { m->Button_Research_Select(); }, 42);
    m->Obj_ButtonResearch_Select = b.object;
    m->Text_ButtonResearch_Select = b.label;
    labels[6] = b.label;
    // Select and Cancel start hidden, apart from the panel's own state, so opening the panel does
    // not bring them up by itself.
    b.object->SetActive(false);
    b = Button("Obj_ButtonResearch_Cancel", p, {200.0f, 84.0f}, {120.0f, -587.0f}, kButtonQuiet, [m] { m->Button_Research_Cancel(); }, 42);
    m->Obj_ButtonResearch_Cancel = b.object;
    m->Text_ButtonResearch_Cancel = b.label;
    labels[7] = b.label;
    b.object->SetActive(false);
    panel->SetActive(false);

    // The purchase panel lies over the research panel.
    GameObject* box = nullptr;
    // A child of the root and not of the research panel, so it has to be hidden separately.
    GameObject* purchase = Dialog("Obj_FieldResearchPurchase", root, {620.0f, 660.0f}, {}, &box);
    m->Obj_FieldResearchPurchase = purchase;
    Transform* s = T(box);
    labels[8] = Label("Text_ResearchPurchaseTitle", s, {500.0f, 60.0f}, {0.0f, 265.0f}, 36, kHeading);
    m->Obj_ButtonResearchPurchase_OUT = CloseMark("Obj_ButtonResearchPurchase_OUT", s, {255.0f, 275.0f}, [m] { m->Button_ResearchPurchase_OUT(); });
    // The maximum state moves the level to (0, 50) of its parent: this holder puts that point at
    // the height of the levels' row, clear of the explanation beneath it.
    GameObject* levelRow = engine::CreateUiObject("Obj_ResearchPurchase_LevelRow", s, {560.0f, 110.0f}, {0.0f, 80.0f});
    // At -150, 50 within the row, whose centre is at 0, 80 in the box, so it stands at -150, 130.
    // That lines it up with the arrow and the next level, which are placed at height 130 in the
    // box directly. Moved to 0, 50 in the row it lands on 0, 130, the middle of the same line.
    GameObject* levelP = engine::CreateUiObject("Obj_ResearchPurchase_Level_P", T(levelRow), {180.0f, 110.0f}, {-150.0f, 50.0f});
    m->Obj_ResearchPurchase_Level_P = levelP;
    m->Text_ResearchPurchase_Level_P = Label("Text_ResearchPurchase_Level_P", T(levelP), {180.0f, 110.0f}, {}, 80, kSoft);
    GameObject* display = engine::CreateUiObject("Obj_ResearchPurchase_Display", s, {120.0f, 110.0f}, {0.0f, 130.0f});
    m->Obj_ResearchPurchase_Display = display;
    Label("Text_ResearchPurchase_Arrow", T(display), {120.0f, 110.0f}, {}, 70, kHeading)->setText(">");
    GameObject* levelU = engine::CreateUiObject("Obj_ResearchPurchase_Level_U", s, {180.0f, 110.0f}, {150.0f, 130.0f});
    m->Obj_ResearchPurchase_Level_U = levelU;
    m->Text_ResearchPurchase_Level_U = Label("Text_ResearchPurchase_Level_U", T(levelU), {180.0f, 110.0f}, {}, 80, {0.4f, 1.0f, 0.5f, 1.0f});
    m->Text_ResearchPurchase_Explain = Label("Text_ResearchPurchase_Explain", s, {560.0f, 56.0f}, {0.0f, 20.0f}, 32);
    // The same text also sits in the label array, so a refill of the array overwrites whatever was
    // set through the named field.
    labels[3] = m->Text_ResearchPurchase_Explain;
    m->Text_ResearchPurchase_Cost = Label("Text_ResearchPurchase_Cost", s, {400.0f, 64.0f}, {0.0f, -60.0f}, 48);
    m->Text_Point_ResearchPurchase = Label("Text_Point_ResearchPurchase", s, {400.0f, 44.0f}, {0.0f, -125.0f}, 30, kHeading);
    b = Button("Obj_ButtonResearchPurchase_Select", s, {300.0f, 100.0f}, {0.0f, -235.0f}, kButtonMain,
               [m] { m->Button_ResearchPurchase_Select(); }, 44, "+1");
    m->Obj_ButtonResearchPurchase_Select = b.object;
    purchase->SetActive(false);
}

void BuildExperimentPanel(Menu* m, Transform* root, GameObject* camera) {
    auto& labels = m->Array_TextLanguage_Expleriment;
    GameObject* panel = Panel("Obj_FieldExperiment", root, kFull, {}, kPanel);
    m->Obj_FieldExperiment = panel;
    Transform* p = T(panel);
    labels[1] = Label("Text_ExperimentTitle", p, {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);
    labels[2] = Label("Text_ExperimentExplainTitle", p, {660.0f, 80.0f}, {0.0f, 515.0f}, 26, kSoft);
    m->Text_Point_Experiment = Label("Text_Point_Experiment", p, {400.0f, 50.0f}, {0.0f, 445.0f}, 36, kHeading);

    for (int id = 1; id <= 5; ++id) {
        // Five columns spaced evenly about the centre: id 1 at -264, id 3 at 0, id 5 at 264. The
        // shadows are 124 wide and 132 apart, so 8 units stay free between them.
        const float x = -264.0f + 132.0f * static_cast<float>(id - 1);
        // Shadow, plate and button are siblings at one point, and their order of creation stacks
        // them. The plate is 12 units smaller than the shadow both ways, which leaves a coloured
        // rim of 6.
        engine::Image* shadow = engine::CreateImage("Img_Experiment_Shadow", p, {124.0f, 170.0f}, {x, 300.0f}, nullptr, kWhite);
        shadow->setRaycastTarget(false);
        m->Array_Experiment_Shadow[static_cast<std::size_t>(id)] = shadow;
        // The shadow's colour shows as a rim round a dark plate, so every look keeps its contrast.
        engine::CreateImage("Img_Experiment_Plate", p, {112.0f, 158.0f}, {x, 300.0f}, nullptr, kSlot)->setRaycastTarget(false);
        // No sprite is given here; its image is handed to the menu through the motion array, under
        // the same id as the shadow.
        engine::Button* look = engine::CreateButton("Obj_ButtonExperiment", p, {110.0f, 132.0f}, {x, 300.0f}, nullptr, {});
        look->transition = engine::Button::Transition::None;
        GameObject* o = look->gameObject();
        o->setTag(std::to_string(id));
        auto* relay = o->AddComponent<A_Button_Experiment>();
        relay->Obj_MainCamera = camera;
        look->onClick = [relay] { relay->Button_Experiment(); };
        m->Array_Experiment_Motion[static_cast<std::size_t>(id)] = o->GetComponent<engine::Image>();
    }

    GameObject* info = Panel("Obj_ExperimentInf", p, {660.0f, 560.0f}, {0.0f, -130.0f}, kBox);
    m->Obj_ExperimentInf = info;
    Transform* d = T(info);
    m->Text_ExperimentName = Label("Text_ExperimentName", d, {620.0f, 64.0f}, {0.0f, 225.0f}, 42, kHeading);
    m->Text_ExperimentExplain = Label("Text_ExperimentExplain", d, {620.0f, 100.0f}, {0.0f, 130.0f}, 28);
    m->Text_ExperimentEffect = Label("Text_ExperimentEffect", d, {620.0f, 100.0f}, {0.0f, 25.0f}, 26, {0.55f, 1.0f, 0.6f, 1.0f});
    m->Text_ExperimentCost = Label("Text_ExperimentCost", d, {400.0f, 60.0f}, {0.0f, -70.0f}, 44);
    // This button and the select button below have the same place and size, so the later one
    // covers this one while both are active. Moving one means moving the other.
    MenuButton b = Button("Obj_ButtonExperiment_Sale", d, {300.0f, 96.0f}, {0.0f, -190.0f}, kButtonMain,
                          [m] { m->Button_Experiment_Sale(); }, 40);
    m->Obj_ButtonExperiment_Sale = b.object;
    labels[5] = b.label;
    b = Button("Obj_ButtonExperiment_Select", d, {300.0f, 96.0f}, {0.0f, -190.0f}, kButtonDeep, [m] { m->Button_Experiment_Select(); }, 40);
    m->Obj_ButtonExperiment_Select = b.object;
    m->Text_ExperimentSelect = b.label;
    // The details stay hidden when the panel is opened, since their state is separate from the
    // panel's.
    info->SetActive(false);

    b = Button("Obj_ButtonFieldExperiment_OUT", p, {220.0f, 84.0f}, {0.0f, -560.0f}, kButtonQuiet, [m] { m->Button_FieldExperiment_OUT(); }, 34);
    m->Obj_ButtonFieldExperiment_OUT = b.object;
    labels[6] = b.label;
    panel->SetActive(false);
}

// One entry button: portrait (child 0), name (child 1) and the lock overlay (child 2), whose
// children 1 to 3 carry texts the menu empties while the entry is locked.
GameObject* JournalEntry(Transform* parent, int id, Vec2 at, GameObject* camera) {
    // The callback is set at the end, once the relay exists. The children are reached by index, so
    // a new child must go after the lock or the existing indexes shift.
    engine::Button* b = engine::CreateButton("Obj_ButtonJournal", parent, {150.0f, 200.0f}, at, nullptr, {});
    GameObject* o = b->gameObject();
    o->GetComponent<engine::Image>()->setColor(kBox);
    o->setTag(std::to_string(id));
    // Blank until the entry opens and the menu gives it its portrait.
    engine::CreateImage("Img_JournalEntryPortrait", T(o), {110.0f, 110.0f}, {0.0f, 30.0f}, Z_Database::Sprite_Trans, kWhite)
        ->setRaycastTarget(false);
    Label("Text_JournalEntryName", T(o), {146.0f, 64.0f}, {0.0f, -62.0f}, 19);
    GameObject* lock = Panel("Obj_JournalLock", T(o), {150.0f, 200.0f}, {}, {0.05f, 0.06f, 0.1f, 0.92f});
    // The lock covers the whole entry but takes no taps, so a locked entry can still be pressed
    // and its relay still runs.
    lock->GetComponent<engine::Image>()->setRaycastTarget(false);
    // Quieter than a name, but a mark the player reads: 4.5:1 on the lock.
    Label("Text_JournalLockMark", T(lock), {150.0f, 110.0f}, {0.0f, 30.0f}, 72, {0.62f, 0.66f, 0.78f, 1.0f})->setText("?");
    // The question mark was made first and is child 0, so these three become children 1 to 3. They
    // stand at -40, -62 and -84.
    for (int k = 1; k <= 3; ++k) Label("Text_JournalLock", T(lock), {146.0f, 30.0f}, {0.0f, -40.0f - 22.0f * static_cast<float>(k - 1)}, 16, kSoft);
    auto* relay = o->AddComponent<A_Button_JournalShow>();
    relay->Obj_MainCamera = camera;
    b->onClick = [relay] { relay->Button_JournalShow(); };
    return o;
}

void BuildJournalPanel(Menu* m, Transform* root, GameObject* camera) {
    auto& labels = m->Array_TextLanguage_Journal;
    GameObject* panel = Panel("Obj_FieldJournal", root, kFull, {}, kPanel);
    m->Obj_FieldJournal = panel;
    Transform* p = T(panel);
    labels[1] = Label("Text_JournalTitle", p, {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);
    MenuButton a = Button("Obj_ButtonJournalASelect", p, {300.0f, 76.0f}, {-160.0f, 505.0f}, kTab, [m] { m->Button_JournalASelect(); }, 36);
    MenuButton b = Button("Obj_ButtonJournalBSelect", p, {300.0f, 76.0f}, {160.0f, 505.0f}, kTab, [m] { m->Button_JournalBSelect(); }, 36);
    // The tabs show their state through the caption's colour, so the press effect is turned off to
    // keep it from mixing in.
    for (GameObject* tab : {a.object, b.object}) tab->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
    m->Obj_ButtonJournalASelect = a.object;
    m->Obj_ButtonJournalBSelect = b.object;
    labels[2] = a.label;
    labels[3] = b.label;

    // Four entries to a row; group A starts at id 1, group B at 41.
    const int counts[2] = {TableRowAt(Z_Database::Dictionary_Explain, 0).Int("일지개수"), TableRowAt(Z_Database::Dictionary_Explain, 1).Int("일지개수")};
    for (int group = 0; group < 2; ++group) {
        GameObject* field = engine::CreateUiObject(group == 0 ? "Obj_FieldJournalA" : "Obj_FieldJournalB", p, {720.0f, 900.0f}, {0.0f, -40.0f});
        (group == 0 ? m->Obj_FieldJournalA : m->Obj_FieldJournalB) = field;
        // Group A must have 40 entries or fewer to stay clear of group B's cells. Group B can hold
        // 39, ids 41 to 79, because the loop stops before 80.
        const int first = group == 0 ? 1 : 41;
        for (int k = 0; k < counts[group] && first + k < 80; ++k) {
            // Filled row by row. For k = 5 the column is 1 and the row is 1, which gives -80, 120.
            // Entries of 150 by 200 on steps of 160 by 215 leave gaps of 10 and 15.
            const Vec2 at{-240.0f + 160.0f * static_cast<float>(k % 4), 335.0f - 215.0f * static_cast<float>(k / 4)};
            m->Array_JournalButton[static_cast<std::size_t>(first + k)] = JournalEntry(T(field), first + k, at, camera);
        }
        // Both groups share the same area, so just group A starts active.
        field->SetActive(group == 0);
    }
    MenuButton out = Button("Obj_ButtonFieldJournal_OUT", p, {220.0f, 84.0f}, {0.0f, -580.0f}, kButtonQuiet, [m] { m->Button_FieldJournal_OUT(); }, 34);
    m->Obj_ButtonFieldJournal_OUT = out.object;
    labels[7] = out.label;
    panel->SetActive(false);

    GameObject* box = nullptr;
    GameObject* show = Dialog("Obj_FieldJournalShow", root, {680.0f, 1120.0f}, {}, &box);
    m->Obj_FieldJournalShow = show;
    Transform* s = T(box);
    m->Img_JournalPortrait = engine::CreateImage("Img_JournalPortrait", s, {150.0f, 150.0f}, {0.0f, 450.0f}, nullptr, kWhite);
    m->Img_JournalPortrait->setRaycastTarget(false);
    m->Text_JournalName = Label("Text_JournalName", s, {640.0f, 60.0f}, {0.0f, 335.0f}, 38, kHeading);
    m->Text_JournalEffect = Label("Text_JournalEffect", s, {640.0f, 76.0f}, {0.0f, 262.0f}, 26, kWhite, engine::TextAnchor::UpperCenter);
    // The text hangs 240 above the centre of this block, which puts its own centre at -50 in the
    // box and its top at 210. The effect text above ends at 224, so the two stay 14 apart. Moving
    // the block moves the explanation with it.
    GameObject* block = engine::CreateUiObject("Obj_JournalExplain", s, {640.0f, 560.0f}, {0.0f, -290.0f});
    m->Obj_JournalExplain = block;
    m->Text_JournalExplain = Label("Text_JournalExplain", T(block), {620.0f, 520.0f}, {0.0f, 240.0f}, 26, kSoft, engine::TextAnchor::UpperCenter);
    m->Text_JournalExplain->setLineSpacing(1.3f);
    m->Obj_ButtonFieldJournalShow_OUT =
        CloseMark("Obj_ButtonFieldJournalShow_OUT", s, {285.0f, 505.0f}, [m] { m->Button_JournalShow_OUT(); });
    show->SetActive(false);
}

// A scrolled page: a masked viewport, its content, and the card field inside it.
void BookPage(Transform* page, const char* field, const char* content, GameObject** fieldOut, GameObject** contentOut) {
    // Viewport, content and field are nested for separate jobs: the viewport clips and takes
    // drags, the content is what the scroll moves, and the field holds the cards at their reduced
    // scale. Scaling the content instead would also shrink the area that is scrolled.
    GameObject* viewport = engine::CreateUiObject(std::string(field) + "_Viewport", page, {660.0f, 850.0f}, {0.0f, -75.0f});
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    // The viewport takes the drags that start between the cards.
    engine::CreateImage(std::string(field) + "_Back", T(viewport), {660.0f, 850.0f}, {}, nullptr, {0.1f, 0.11f, 0.17f, 1.0f});
    GameObject* c = engine::CreateUiObject(content, T(viewport), {660.0f, 850.0f});
    // Without this link the ScrollRect has nothing to move.
    scroll->content = c->GetComponent<engine::RectTransform>();
    GameObject* f = engine::CreateUiObject(field, T(c), {660.0f, 850.0f});
    // At 0.9 the field's 660 units are drawn as 594, inside the unscaled 660 of the viewport.
    f->transform().setLocalScale({kBookFieldScale, kBookFieldScale, 1.0f});
    *fieldOut = f;
    *contentOut = c;
}

void BuildBookPanel(Menu* m, Transform* root, GameObject* camera, V_SoundManager* sound) {
    auto& labels = m->Array_TextLanguage_Book;
    GameObject* panel = Panel("Obj_FieldBook", root, kFull, {}, kPanel);
    m->Obj_FieldBook = panel;
    Transform* p = T(panel);
    labels[1] = Label("Text_BookTitle", p, {600.0f, 70.0f}, {0.0f, 595.0f}, 44, kHeading);

    // One row ties a tab to everything that belongs to it: its menu fields by member pointer, its
    // label cell and its handler. The loop below can then treat the four tabs alike.
    struct Tab {
        const char* name;
        GameObject* Menu::*object;
        Text* Menu::*caption;
        GameObject* Menu::*page;
        int slot;
        void (Menu::*handler)();
    };
    const Tab tabs[] = {
        {"Obj_ButtonBook_Item", &Menu::Obj_ButtonBook_Item, &Menu::Text_ButtonBook_Item, &Menu::Obj_FieldGroundBook_Item, 2, &Menu::Button_BookItem},
        {"Obj_ButtonBook_Ability", &Menu::Obj_ButtonBook_Ability, &Menu::Text_ButtonBook_Ability, &Menu::Obj_FieldGroundBook_Ability, 3,
         &Menu::Button_BookAbility},
        {"Obj_ButtonBook_Magic", &Menu::Obj_ButtonBook_Magic, &Menu::Text_ButtonBook_Magic, &Menu::Obj_FieldGroundBook_Magic, 4, &Menu::Button_BookMagic},
        {"Obj_ButtonBook_Artifact", &Menu::Obj_ButtonBook_Artifact, &Menu::Text_ButtonBook_Artifact, &Menu::Obj_FieldGroundBook_Artifact, 5,
         &Menu::Button_BookArtifact},
    };
    for (int t = 0; t < 4; ++t) {
        const Tab& tab = tabs[t];
        // Copied out so that the callback holds the value. The table is local to this function and
        // is gone by the time a tab is pressed.
        auto handler = tab.handler;
        // Four tabs of 168 on steps of 176, at -264, -88, 88 and 264, with 8 units between
        // neighbours.
        MenuButton b = Button(tab.name, p, {168.0f, 72.0f}, {-264.0f + 176.0f * static_cast<float>(t), 440.0f}, kTab,
                              [m, handler] { (m->*handler)(); }, 34);
        b.object->GetComponent<engine::Button>()->transition = engine::Button::Transition::None;
        m->*tab.object = b.object;
        m->*tab.caption = b.label;
        labels[static_cast<std::size_t>(tab.slot)] = b.label;
        // Skips the 15 characters of "Obj_ButtonBook_", so "Obj_ButtonBook_Item" gives
        // "Obj_FieldGroundBook_Item". A new tab's name must start with the same prefix.
        m->*tab.page = engine::CreateUiObject(std::string("Obj_FieldGroundBook_") + (tab.name + 15), p, {720.0f, 1000.0f}, {0.0f, 0.0f});
    }
    m->Text_BookArifactNum = Label("Text_BookArifactNum", p, {300.0f, 40.0f}, {0.0f, 385.0f}, 28);
    // These calls need the page objects that the loop above has just stored in the menu.
    BookPage(T(m->Obj_FieldGroundBook_Item), "Obj_FieldBook_Item", "Obj_FieldBook_ItemContent", &m->Obj_FieldBook_Item, &m->Obj_FieldBook_ItemContent);
    BookPage(T(m->Obj_FieldGroundBook_Ability), "Obj_FieldBook_Ability", "Obj_FieldBook_AbilityContent", &m->Obj_FieldBook_Ability,
             &m->Obj_FieldBook_AbilityContent);
    BookPage(T(m->Obj_FieldGroundBook_Magic), "Obj_FieldBook_Magic", "Obj_FieldBook_MagicContent", &m->Obj_FieldBook_Magic,
             &m->Obj_FieldBook_MagicContent);
    BookPage(T(m->Obj_FieldGroundBook_Artifact), "Obj_FieldBook_Artifact", "Obj_FieldBook_ArtifactContent", &m->Obj_FieldBook_Artifact,
             &m->Obj_FieldBook_ArtifactContent);
    // Sits on the page and not in the scrolled content, so it stays put and is not clipped. Coming
    // after the scrolled part, it lies over it.
    GameObject* zero = engine::CreateUiObject("Obj_FieldBook_ArtifactZeroExplain", T(m->Obj_FieldGroundBook_Artifact), {600.0f, 120.0f}, {0.0f, 0.0f});
    m->Obj_FieldBook_ArtifactZeroExplain = zero;
    labels[6] = Label("Text_BookArtifactZero", T(zero), {600.0f, 120.0f}, {}, 30, kSoft);
    MenuButton out = Button("Obj_ButtonBook_OUT", p, {220.0f, 84.0f}, {0.0f, -570.0f}, kButtonQuiet, [m] { m->Button_Book_OUT(); }, 34);
    m->Obj_ButtonBook_OUT = out.object;
    labels[7] = out.label;

    // A factory and not a finished object: each call makes a new card under the given parent and
    // returns it inactive, so the caller has to fill it and switch it on. Under the field's 0.9
    // scale the 680 wide card is drawn 612 wide, within the 660 of the viewport.
    m->Obj_ItemSheet = [](Transform* parent) {
        GameObject* card = Panel("Obj_ItemSheet", parent, {680.0f, 180.0f}, {}, kBox);
        auto* x = card->AddComponent<X_Select_ItemShow>();
        x->Obj_ItemShowSheet = card;
        x->Sprite_Trans = Z_Database::Sprite_Trans;
        x->Img_ItemPortrait = engine::CreateImage("Img_ItemPortrait", T(card), {140.0f, 140.0f}, {-255.0f, 0.0f}, nullptr, kWhite);
        x->Img_ItemPortrait->setRaycastTarget(false);
        x->Text_ItemName = Label("Text_ItemName", T(card), {480.0f, 50.0f}, {80.0f, 55.0f}, 34, kHeading, engine::TextAnchor::MiddleLeft);
        x->Text_ItemExplain = Label("Text_ItemExplain", T(card), {480.0f, 110.0f}, {80.0f, -30.0f}, 23, kWhite, engine::TextAnchor::UpperLeft);
        card->SetActive(false);
        return card;
    };
    // Captures the two pointers by value, because the factory is called long after this function
    // has returned. Camera and sound player must therefore outlive the menu's use of it.
    m->Obj_AbilitySheet = [camera, sound](Transform* parent) {
        engine::Button* b = engine::CreateButton("Obj_AbilitySheet", parent, {180.0f, 260.0f}, {}, nullptr, {});
        b->transition = engine::Button::Transition::None;
        GameObject* card = b->gameObject();
        card->GetComponent<engine::Image>()->setColor(kBox);
        auto* x = card->AddComponent<X_Select_AbilityShow>();
        b->onClick = [x] { x->Button_Select(); };
        x->Obj_AbilityShowSheet = card;
        // Unit and camera are the same object here; the camera is also where the detail panel's
        // C_Battle_AllyUnit is looked up.
        x->Obj_AllyUnit = camera;
        x->Obj_MainCamera = camera;
        x->Script_SoundManager = sound;
        x->Sprite_Trans = Z_Database::Sprite_Trans;
        x->Img_AbilityPortrait = engine::CreateImage("Img_AbilityPortrait", T(card), {160.0f, 160.0f}, {0.0f, 35.0f}, nullptr, kWhite);
        x->Img_AbilityPortrait->setRaycastTarget(false);
        x->Text_AbilityLevel = Label("Text_AbilityLevel", T(card), {186.0f, 50.0f}, {0.0f, -90.0f}, 24);
        // A thin green bar from -118 to -126, between the level text and the card's lower edge at
        // -130. It starts hidden and is shown through the field set below.
        GameObject* mark = Panel("Obj_AbilityShowSheet_TextLevelMax", T(card), {170.0f, 8.0f}, {0.0f, -122.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
        mark->GetComponent<engine::Image>()->setRaycastTarget(false);
        mark->SetActive(false);
        x->Obj_AbilityShowSheet_TextLevelMax = mark;
        card->SetActive(false);
        return card;
    };
    // The slot card of the artifact panels; a tap opens the menu's read-only artifact detail.
    m->Obj_ArtifactSheet = [camera, sound](Transform* parent) {
        GameObject* card = BuildArtifactCard(parent, camera, sound, {}, 170.0f)->gameObject();
        // Returned inactive like the other two cards, so callers can treat the three factories
        // alike.
        card->SetActive(false);
        return card;
    };
    panel->SetActive(false);
}

}  // namespace

// Call once per menu, after the database is loaded. The book panel has to be built before the
// close buttons are matched, since it creates the one that is copied.
void BuildMainMenuProgressPanels(Menu* m, Transform* root, GameObject* camera, V_SoundManager* sound) {
    BuildResearchPanel(m, root, camera);
    BuildExperimentPanel(m, root, camera);
    BuildJournalPanel(m, root, camera);
    BuildBookPanel(m, root, camera, sound);
    // The encyclopedia's ability cards open the detail panel, which lies over every panel here.
    auto* unit = camera->GetComponent<C_Battle_AllyUnit>();
    // Without a unit on the camera the four panels still stand; just the detail panel is left out.
    if (!unit) return;
    BuildAbilityDetailPanel(*unit, root, sound);
    // The detail's close button takes the codex's close place, so the codex's one, dimmed by the
    // detail's veil, does not peek out beneath it as a second, fainter button.
    GameObject* codexClose = m->Obj_ButtonBook_OUT;
    GameObject* detailClose = unit->Obj_ButtonAbilityDetailExit;
    auto* from = codexClose ? codexClose->GetComponent<engine::RectTransform>() : nullptr;
    auto* to = detailClose ? detailClose->GetComponent<engine::RectTransform>() : nullptr;
    if (!from || !to) return;
    // Both buttons are known to exist from here on, as a missing one would have left its rectangle
    // null and returned above.
    to->setSize(from->size());
    // The buttons hang under different parents, so the position is passed through setPosition and
    // not as a local one, which would be measured from another origin.
    detailClose->transform().setPosition(codexClose->transform().position());
}
