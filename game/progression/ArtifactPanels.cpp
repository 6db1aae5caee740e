/*
 * Builds the artifact screens in code and stores the created objects in the components that drive
 * them. In battle, BuildArtifactPanels makes the choice and detail panel A for V_Artifact_Manager;
 * given a panel field and a camera, it adds a V_ArtifactShow with the equipped panel, detail panel
 * B and the buttons that open the equipped panel. BuildArtifactMenuUi sets up both components but
 * builds just panel B. Panels end up hidden, and button handlers hold raw pointers to the
 * components, so those must live as long as the buttons can be clicked.
 */
#include "game/progression/ArtifactPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

using DB = Z_Database;

constexpr Color kVeil{0.02f, 0.03f, 0.06f, 0.86f};
constexpr Color kFrame{0.08f, 0.1f, 0.16f, 0.97f};
constexpr Color kButton{0.24f, 0.28f, 0.4f, 1.0f};
constexpr Color kDiscardButton{0.45f, 0.2f, 0.2f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTitle{0.37f, 1.0f, 0.89f, 1.0f};

constexpr int kSlots = V_Artifact_Manager::kSlots;

// A label of the "전투 정보" column in the loaded language.
std::string Info(int row) { return TableRowAt(DB::Dictionary_Name, row).Text("전투 정보"); }

// Starts with empty text, which the caller or the component holding the pointer fills in. Raycasts
// are off so that a label lying over a button or cover does not take its tap.
engine::Text* Label(const char* name, Transform* parent, Vec2 size, Vec2 at, int fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, Color c = kWhite) {
    engine::Text* t = engine::CreateText(name, parent, size, at, "", fontSize, c);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

// Returns the object rather than the Button, since the panel fields store objects; callers that
// bind later fetch the Button from it. The click may be empty, as for the detail panel, whose
// handlers are set after the build.
GameObject* Btn(const char* name, Transform* parent, Vec2 size, Vec2 at, std::function<void()> click, const std::string& text,
                Color c = kButton, int fontSize = 34) {
    engine::Button* b = engine::CreateButton(name, parent, size, at, nullptr, std::move(click), text, fontSize);
    b->gameObject()->GetComponent<engine::Image>()->setColor(c);
    return b->gameObject();
}

// A row of five cards over two rows, centred on `y`.
Vec2 SlotPosition(int slot, float step, float y) {
    // Slots count from 1, five to a row. Slot 7 with step 132 and y -140 has column 1 and row 1,
    // so it lands at x -132 and y -140 + 66 - 132 = -206.
    const int column = (slot - 1) % 5;
    const int row = (slot - 1) / 5;
    return {step * static_cast<float>(column - 2), y + step * 0.5f - step * static_cast<float>(row)};
}

// Builds the whole choice under one root, so that hiding the root at the end hides all of it.
// BuildArtifactPanels relies on the fields set here, so this has to run before it copies them.
void BuildChoice(V_Artifact_Manager& m, Transform* canvas) {
    GameObject* panel = engine::CreateImage("Obj_CanvasArtifact", canvas, {720.0f, 1280.0f}, {}, nullptr, kVeil)->gameObject();
    Transform* p = &panel->transform();
    m.Obj_CanvasArtifact = panel;
    // Below the battle's top bar (its lower edge at y 530), so the clock stays readable beside the title.
    engine::Text* title = Label("Text_ArtifactObtain_Title", p, {660.0f, 64.0f}, {0.0f, 494.0f}, 48,
                                engine::TextAnchor::MiddleCenter, kTitle);
    title->setText(Info(3));

    // Covers y 87 to 457, just under the title, whose lower edge is at 462.
    GameObject* frame = engine::CreateImage("Obj_FieldArtifactObtain", p, {660.0f, 370.0f}, {0.0f, 272.0f}, nullptr, kFrame)
                            ->gameObject();
    frame->GetComponent<engine::Image>()->setRaycastTarget(false);
    Transform* f = &frame->transform();
    m.Img_ArtifactObtain_Portrait =
        engine::CreateImage("Img_ArtifactObtain_Portrait", f, {170.0f, 170.0f}, {-225.0f, 80.0f}, nullptr, kWhite);
    m.Img_ArtifactObtain_Portrait->setRaycastTarget(false);
    m.Text_ArtifactObtain_Name =
        Label("Text_ArtifactObtain_Name", f, {400.0f, 60.0f}, {90.0f, 120.0f}, 36, engine::TextAnchor::MiddleLeft);
    m.Text_ArtifactObtain_Grade =
        Label("Text_ArtifactObtain_Grade", f, {400.0f, 46.0f}, {90.0f, 60.0f}, 28, engine::TextAnchor::MiddleLeft);
    m.Text_ArtifactObtain_Effect =
        Label("Text_ArtifactObtain_Effect", f, {610.0f, 165.0f}, {0.0f, -92.0f}, 24, engine::TextAnchor::UpperLeft);

    m.Text_ArtifactObtain_Select = Label("Text_ArtifactObtain_Select", p, {660.0f, 56.0f}, {0.0f, 30.0f}, 30);

    // The manager's arrays are indexed by slot number, so index 0 is not filled here and they need
    // room for kSlots + 1 entries. A step of 132 with cards of 120 leaves a gap of 12.
    for (int k = 1; k <= kSlots; ++k) {
        X_Select_Artifact* card =
            BuildArtifactCard(p, m.Obj_MainCamera, m.Script_SoundManager, SlotPosition(k, 132.0f, -140.0f), 120.0f, k);
        m.Obj_Artifact_Equip[static_cast<std::size_t>(k)] = card->gameObject();
        m.Img_ArtifactSheet_Equip[static_cast<std::size_t>(k)] = card->Img_ArtifactSheet;
    }

    V_Artifact_Manager* manager = &m;
    m.Obj_Button_ArtifactSelect =
        Btn("Obj_Button_ArtifactSelect", p, {280.0f, 100.0f}, {-160.0f, -400.0f}, [manager] { manager->Button_ArtifactSelect(); },
            Info(9), {0.2f, 0.45f, 0.35f, 1.0f}, 38);
    m.Obj_Button_ArtifactDiscard_S =
        Btn("Obj_Button_ArtifactDiscard_S", p, {280.0f, 100.0f}, {160.0f, -400.0f},
            [manager] { manager->Button_Artifact_Discard(); }, Info(10), kDiscardButton, 38);
    // The select button starts disabled, while the discard button keeps its default state.
    m.Obj_Button_ArtifactSelect->GetComponent<engine::Button>()->setInteractable(false);
    panel->SetActive(false);
}

// Fills a panel object that the battle already owns instead of creating one, which is why its
// Image is checked before it is recoloured. The cards take their camera and sound manager from
// `show`, so the caller must set those two fields first.
void BuildEquippedPanel(V_ArtifactShow& show, V_Artifact_Manager& m, GameObject* field) {
    Transform* f = &field->transform();
    // It opens over the pause panel, which must not show through.
    if (auto* back = field->GetComponent<engine::Image>()) back->setColor({0.03f, 0.04f, 0.07f, 0.98f});
    engine::Text* title = Label("Text_ArtifactShow_Title", f, {660.0f, 80.0f}, {0.0f, 420.0f}, 46,
                                engine::TextAnchor::MiddleCenter, kTitle);
    title->setText(Info(2));
    for (int k = 1; k <= kSlots; ++k) {
        X_Select_Artifact* card =
            BuildArtifactCard(f, show.Obj_MainCamera, show.Script_SoundManager, SlotPosition(k, 134.0f, 150.0f), 124.0f, k);
        show.Obj_Artifact_Equip[static_cast<std::size_t>(k)] = card->gameObject();
    }
    V_ArtifactShow* s = &show;
    show.Obj_Button_ArtifactShow_OUT =
        Btn("Obj_Button_ArtifactShow_OUT", f, {260.0f, 90.0f}, {0.0f, -180.0f}, [s] { s->Button_ArtifactShow_OUT(); }, Info(4));
    // The manager and V_ArtifactShow share this one object, so when either shows or hides it, the
    // other sees the same state.
    m.Obj_FieldArifactShow = field;
    show.Obj_FieldArifactShow = field;
    field->SetActive(false);
}

// Binds the close button to V_ArtifactShow, which gets all the parts, while the manager gets just
// the root. The discard pointer is left out because panel B is built without that button. Only
// pointers are copied, so `b` may be a temporary.
void LinkDetailB(V_ArtifactShow& show, V_Artifact_Manager& m, const ArtifactDetailPanel& b) {
    V_ArtifactShow* s = &show;
    if (auto* button = b.close->GetComponent<engine::Button>()) button->onClick = [s] { s->Button_ArtifactDetail_OUT(); };
    show.Obj_FieldArtifactDetailB = b.root;
    show.Obj_Button_ArtifactDetailB_OUT = b.close;
    show.Img_ArtifactDetailB_Portrait = b.portrait;
    show.Text_ArtifactDetailB_Name = b.name;
    show.Text_ArtifactDetailB_Grade = b.grade;
    show.Text_ArtifactDetailB_Effect = b.effect;
    m.Obj_FieldArtifactDetailB = b.root;
}

}  // namespace

X_Select_Artifact* BuildArtifactCard(Transform* parent, GameObject* mainCamera, V_SoundManager* sound, Vec2 at, float size,
                                     int slot) {
    engine::Button* b = engine::CreateButton("0", parent, {size, size}, at, nullptr, {});
    b->transition = engine::Button::Transition::None;
    GameObject* card = b->gameObject();
    // Slot 0 is the default and means that the card stands for no slot.
    if (slot != 0) card->setTag(std::to_string(slot));
    auto* x = card->AddComponent<X_Select_Artifact>();
    // The captured component sits on the button's own object, so the two go away together.
    b->onClick = [x] { x->Button_Select(); };
    Transform* t = &card->transform();
    x->Obj_MainCamera = mainCamera;
    // The sheet is the button's own object and its Image is the card's background; frame, portrait
    // and mark are children. They take no raycasts, so a tap on them still reaches the button.
    x->Obj_ArtifactSheet = card;
    x->Script_SoundManager = sound;
    x->Img_ArtifactSheet = card->GetComponent<engine::Image>();
    x->Img_ArtifactGradeFrame = engine::CreateImage("Img_ArtifactGradeFrame", t, {size, size}, {}, nullptr, kWhite);
    x->Img_ArtifactGradeFrame->setRaycastTarget(false);
    x->Img_ArtifactPortrait =
        engine::CreateImage("Img_ArtifactPortrait", t, {size * 0.78f, size * 0.78f}, {}, nullptr, kWhite);
    x->Img_ArtifactPortrait->setRaycastTarget(false);
    // Sits at the upper right corner and juts out slightly: on a card of 120 it is 43.2 wide and
    // centred at 40.8, so it reaches 62.4 where the card ends at 60.
    engine::Image* mark = engine::CreateImage("Obj_ArtifactSheet_ReinforceMark", t, {size * 0.36f, size * 0.36f},
                                              {size * 0.34f, size * 0.34f}, DB::Sprite_ArtifactReinforceMark, kWhite);
    mark->setRaycastTarget(false);
    x->Obj_ArtifactSheet_ReinforceMark = mark->gameObject();
    // Comes last because the fields above have to be set first. The object is still named "0"
    // here, hence the further call by a caller that renames it.
    x->Start_Artifact();
    return x;
}

// Returns plain pointers to objects parented under the canvas, so dropping the struct does not
// remove the panel. Without a discard button that pointer stays null, and a caller must not bind
// it.
ArtifactDetailPanel BuildArtifactDetailPanel(Transform* canvas, const char* name, bool withDiscard) {
    ArtifactDetailPanel d;
    // Nearly opaque: the choice's texts and buttons beneath must not read through the detail.
    d.root = engine::CreateImage(name, canvas, {720.0f, 1280.0f}, {}, nullptr, {0.0f, 0.0f, 0.0f, 0.94f})->gameObject();
    Transform* r = &d.root->transform();
    engine::Image* back = engine::CreateImage("Img_ArtifactDetailBack", r, {660.0f, 520.0f}, {0.0f, 20.0f}, nullptr, kFrame);
    back->setRaycastTarget(false);
    d.portrait = engine::CreateImage("Img_ArtifactDetail_Portrait", r, {170.0f, 170.0f}, {-225.0f, 175.0f}, nullptr, kWhite);
    d.portrait->setRaycastTarget(false);
    d.name = Label("Text_ArtifactDetail_Name", r, {400.0f, 60.0f}, {90.0f, 215.0f}, 36, engine::TextAnchor::MiddleLeft);
    d.grade = Label("Text_ArtifactDetail_Grade", r, {400.0f, 46.0f}, {90.0f, 155.0f}, 28, engine::TextAnchor::MiddleLeft);
    d.effect = Label("Text_ArtifactDetail_Effect", r, {610.0f, 170.0f}, {0.0f, -10.0f}, 24, engine::TextAnchor::UpperLeft);
    // A lone close button is centred. With a discard button the two stand at -150 and 150, and
    // their width of 250 leaves 50 between them.
    const float closeX = withDiscard ? -150.0f : 0.0f;
    // Created without a handler: BuildArtifactPanels binds panel A to the manager, and LinkDetailB
    // binds panel B to V_ArtifactShow.
    d.close = Btn("Obj_Button_ArtifactDetail_OUT", r, {250.0f, 90.0f}, {closeX, -175.0f}, {}, Info(4));
    if (withDiscard) d.discard = Btn("Obj_Button_ArtifactDetail_Discard", r, {250.0f, 90.0f}, {150.0f, -175.0f}, {}, Info(10), kDiscardButton);
    d.root->SetActive(false);
    return d;
}

// The steps depend on each other: the choice comes first because its root and effect text are
// copied out below, then panel A, which V_ArtifactShow shares, then the equipped panel and panel
// B. The ability manager is optional and its links are skipped when it is null.
void BuildArtifactPanels(V_Artifact_Manager& m, ArtifactBattleParts& battle, Transform* canvas) {
    BuildChoice(m, canvas);
    if (battle.Script_AbilityManager) battle.Script_AbilityManager->Obj_CanvasArtifact = m.Obj_CanvasArtifact;

    V_Artifact_Manager* manager = &m;
    // Built after the choice on the same canvas so that it lies over it.
    const ArtifactDetailPanel a = BuildArtifactDetailPanel(canvas, "Obj_FieldArtifactDetailA", true);
    a.close->GetComponent<engine::Button>()->onClick = [manager] { manager->Button_ArtifactDetail_OUT(); };
    a.discard->GetComponent<engine::Button>()->onClick = [manager] { manager->Button_ArtifactDetail_Discard(); };
    m.Obj_FieldArtifactDetailA = a.root;
    m.Obj_Button_ArtifactDetailA_OUT = a.close;
    m.Obj_Button_ArtifactDetailA_Discard = a.discard;
    m.Img_ArtifactDetailA_Portrait = a.portrait;
    m.Text_ArtifactDetailA_Name = a.name;
    m.Text_ArtifactDetailA_Grade = a.grade;
    m.Text_ArtifactDetailA_Effect = a.effect;
    // English runs longer: the battle's language step shrinks these three.
    battle.Text_ArtifactDetailA_Effect = a.effect;
    battle.Text_ArtifactField_Effect = m.Text_ArtifactObtain_Effect;

    // Without the field or the camera the build stops with the choice and panel A complete;
    // Script_ArtifactShow and the panel B fields keep what they held before.
    if (!battle.Obj_FieldArtifactShow || !battle.Obj_MainCamera) return;
    auto* show = battle.Obj_MainCamera->AddComponent<V_ArtifactShow>();
    show->Obj_MainCamera = battle.Obj_MainCamera;
    show->Script_SoundManager = battle.Script_SoundManager;
    // V_ArtifactShow gets the same panel A and discard button as the manager, but their clicks
    // still go to the manager, as bound above.
    show->Obj_FieldArtifactDetailA = a.root;
    show->Obj_Button_ArtifactDetailA_Discard = a.discard;
    battle.Script_ArtifactShow = show;
    // Needs the camera and sound manager set above, and creates the close button that the next
    // line hands to the battle.
    BuildEquippedPanel(*show, m, battle.Obj_FieldArtifactShow);
    battle.Obj_ButtonArtifactShow_OUT = show->Obj_Button_ArtifactShow_OUT;
    if (battle.Script_AbilityManager) battle.Script_AbilityManager->Obj_FieldArifactShow = battle.Obj_FieldArtifactShow;

    const ArtifactDetailPanel b = BuildArtifactDetailPanel(canvas, "Obj_FieldArtifactDetailB", false);
    LinkDetailB(*show, m, b);
    battle.Text_ArtifactDetailB_Effect = b.effect;

    // This button already exists on the result, so it gets a new handler in place of its old one.
    if (battle.Obj_ButtonArtifactShow_IN) {
        show->Obj_Button_ArtifactShow_IN_Result = battle.Obj_ButtonArtifactShow_IN;
        if (auto* button = battle.Obj_ButtonArtifactShow_IN->GetComponent<engine::Button>())
            button->onClick = [show] { show->Button_ArtifactShow_IN_Result(); };
    }
    if (battle.Obj_FieldStop) {
        // Beside the learned-ability button of the pause panel.
        GameObject* abilityButton = nullptr;
        // This is why the progression panels must be built first: without V_AbilityShow or its
        // button the pointer stays null, and the artifact button goes to the middle at x 0.
        // Otherwise the two share the row at -80 and 80.
        if (auto* abilities = battle.Obj_MainCamera->GetComponent<V_AbilityShow>()) abilityButton = abilities->Obj_Button_AbilityShow_IN;
        if (abilityButton) abilityButton->transform().setLocalPosition({-80.0f, 20.0f, 0.0f});
        engine::Button* open =
            engine::CreateButton("Obj_Button_ArtifactShow_IN", &battle.Obj_FieldStop->transform(), {120.0f, 120.0f},
                                 {abilityButton ? 80.0f : 0.0f, 20.0f}, DB::SpriteList_Item[7], [show] { show->Button_ArtifactShow_IN(); });
        show->Obj_Button_ArtifactShow_IN = open->gameObject();
    }
}

// An existing manager on the camera is reused, but V_ArtifactShow is added without such a check,
// so call this once per camera. The manager gets no choice panel or panel A here, just its camera,
// sound manager and the root of panel B.
V_ArtifactShow* BuildArtifactMenuUi(GameObject* mainCamera, Transform* canvas, V_SoundManager* sound) {
    auto* m = mainCamera->GetComponent<V_Artifact_Manager>();
    if (!m) m = mainCamera->AddComponent<V_Artifact_Manager>();
    m->Obj_MainCamera = mainCamera;
    m->Script_SoundManager = sound;
    auto* show = mainCamera->AddComponent<V_ArtifactShow>();
    show->Obj_MainCamera = mainCamera;
    show->Script_SoundManager = sound;
    LinkDetailB(*show, *m, BuildArtifactDetailPanel(canvas, "Obj_FieldArtifactDetailB", false));
    return show;
}
