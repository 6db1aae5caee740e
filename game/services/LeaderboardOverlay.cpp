/*
 * Builds the leaderboard and sign-in screens from code on a canvas of their own, created anew each
 * time one is opened. Both entry points go through one helper that closes an earlier overlay,
 * records the new canvas as the current one and returns the box to fill. Closing only asks the
 * scene to destroy that canvas; the shared pointer is cleared later, when the component on the
 * canvas root is destroyed. The sign-in button leads back here: it closes the overlay and starts a
 * login, and a login that succeeds asks the client for the leaderboard again.
 */
#include "game/services/LeaderboardOverlay.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/Z_Database.h"

#include <string>

namespace LeaderboardOverlay {
namespace {

using engine::Color;

// Areas are numbered from 1, here and in the id table, so slot 0 of LeaderboardIds is not read.
constexpr int kAreaCount = 8;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.78f};
constexpr Color kBox{0.1f, 0.12f, 0.19f, 1.0f};
constexpr Color kRow{0.15f, 0.18f, 0.27f, 1.0f};
constexpr Color kHeading{0.95f, 0.85f, 0.5f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSoft{0.75f, 0.78f, 0.86f, 1.0f};
constexpr Color kButton{0.24f, 0.31f, 0.46f, 1.0f};
// The sign-in button, in the colour of the rank panel's own sign-in button.
constexpr Color kButtonMain{0.62f, 0.36f, 0.18f, 1.0f};

// The one overlay that counts as open. After Close it stays set until the canvas is really
// destroyed, so Shown still reports the overlay for the rest of that frame.
engine::GameObject* current = nullptr;

// Lives on the overlay's root: forgets the overlay when it goes, and closes it on the back key.
class OverlayRoot : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetBackKeyDown()) Close();
    }
    void OnDestroy() override {
        // The comparison matters when one overlay replaces another: by the time the old root is
        // destroyed, current already names the new one and must be kept.
        if (current == gameObject()) current = nullptr;
    }
};

// Pads to at least two digits and cuts nothing: 5 gives "05", 125 gives "125".
std::string TwoDigits(std::int64_t v) { return std::string(v < 10 ? 1 : 0, '0') + std::to_string(v); }

// The record as the area panel writes it: a survival time as minutes and seconds, a kill count as
// a number.
std::string Record(int area, std::int64_t best) {
    const TableRow& row = TableRowAt(Z_Database::Dictionary_Explain, area);
    // The area's own table row decides the unit of its score. A time of 754 seconds becomes "12 :
    // 34", and one of 3725 becomes "62 : 05", since minutes do not roll over into hours.
    if (row.Text("구역 기록") == "적 처치횟수") return std::to_string(best);
    return TwoDigits(best / 60) + " : " + TwoDigits(best % 60);
}

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vec2 size, engine::Vec2 at, std::string text,
                    int fontSize, Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = engine::CreateText(name, parent, size, at, std::move(text), fontSize, color);
    t->setAlignment(align);
    // A label is only for reading, so it is kept out of pointer hits.
    t->setRaycastTarget(false);
    return t;
}

std::string MenuLabel(int row) { return TableRowAt(Z_Database::Dictionary_Name, row).Text("메인 메뉴"); }

}  // namespace

engine::GameObject* Shown() { return current; }

void Close() {
    if (!current) return;
    engine::SceneManager::Active().Destroy(current);
}

namespace {

// A fresh overlay: its canvas, the dim layer and the box of `boxSize`.
engine::Transform* OpenBox(engine::Vec2 boxSize) {
    // The old overlay goes first, while current still points to it; once current is overwritten,
    // Close could no longer reach it.
    Close();
    engine::GameObject* canvas = engine::CreateCanvas("Canvas_Leaderboard", 100);
    current = canvas;
    canvas->AddComponent<OverlayRoot>();
    engine::Transform* root = &canvas->transform();
    engine::CreateImage("Img_LeaderboardDim", root, {720.0f, 1280.0f}, {}, nullptr, kDim);
    return &engine::CreateImage("Img_LeaderboardBox", root, boxSize, {}, nullptr, kBox)->gameObject()->transform();
}

}  // namespace

void ShowSignIn() {
    engine::Transform* box = OpenBox({620.0f, 440.0f});
    Label("Text_LeaderboardTitle", box, {580.0f, 70.0f}, {0.0f, 150.0f}, MenuLabel(10), 44, kHeading);
    Label("Text_LeaderboardSignIn", box, {560.0f, 110.0f}, {0.0f, 30.0f}, MenuLabel(15), 30, kWhite);
    engine::Button* signIn = engine::CreateButton("Obj_ButtonLeaderboardSignIn", box, {250.0f, 90.0f}, {-135.0f, -140.0f}, nullptr,
                                                  [] {
                                                      // The overlay is closed before the login starts, so
                                                      // an answer that opens the standings finds this
                                                      // screen already dismissed. Instance creates a
                                                      // manager when the scene has none, so the button
                                                      // works in such a scene too.
                                                      Close();
                                                      Z_GPGSManager::Instance()->OnLogin();
                                                  },
                                                  MenuLabel(11), 34);
    signIn->gameObject()->GetComponent<engine::Image>()->setColor(kButtonMain);
    engine::Button* close = engine::CreateButton("Obj_ButtonLeaderboardClose", box, {250.0f, 90.0f}, {135.0f, -140.0f}, nullptr,
                                                 [] { Close(); }, MenuLabel(14), 34);
    close->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
}

void Show(const std::vector<engine::LeaderboardStanding>& standings) {
    engine::Transform* box = OpenBox({660.0f, 1000.0f});
    Label("Text_LeaderboardTitle", box, {600.0f, 70.0f}, {0.0f, 440.0f}, MenuLabel(10), 44, kHeading);
    std::string player;
    if (engine::GameServicesClient* client = engine::GameServices::Active()) player = client->UserName();
    Label("Text_LeaderboardPlayer", box, {600.0f, 40.0f}, {0.0f, 385.0f}, player, 26, kSoft);

    for (int area = 1; area <= kAreaCount; ++area) {
        // Rows are 74 high and 86 apart, leaving a gap of 12: area 1 sits at 310 and area 8 at 310
        // - 7 * 86 = -292, above the close button at -430.
        const float y = 310.0f - static_cast<float>(area - 1) * 86.0f;
        const std::string suffix = std::to_string(area);
        engine::Transform* row =
            &engine::CreateImage("Img_LeaderboardRow" + suffix, box, {600.0f, 74.0f}, {0.0f, y}, nullptr, kRow)->gameObject()->transform();
        Label(("Text_LeaderboardArea" + suffix).c_str(), row, {380.0f, 74.0f}, {-95.0f, 0.0f},
              TableRowAt(Z_Database::Dictionary_Explain, area).Text("구역 이름"), 28, kWhite, engine::TextAnchor::MiddleLeft);
        // The dash stays when the area has no board id, no standing matches it, or the matching
        // standing holds no scores.
        std::string record = "-";
        const std::string& board = Z_GPGSManager::LeaderboardIds[static_cast<std::size_t>(area)];
        for (const engine::LeaderboardStanding& s : standings) {
            // An empty id is skipped so that it cannot match a standing whose id is empty too. If
            // several standings name the same board, the last one with scores is shown.
            if (!board.empty() && s.boardId == board && !s.bestScores.empty()) record = Record(area, s.bestScores.front());
        }
        Label(("Text_LeaderboardBest" + suffix).c_str(), row, {200.0f, 74.0f}, {190.0f, 0.0f}, record, 32, kHeading,
              engine::TextAnchor::MiddleRight);
    }

    engine::Button* close = engine::CreateButton("Obj_ButtonLeaderboardClose", box, {240.0f, 84.0f}, {0.0f, -430.0f}, nullptr,
                                                 [] { Close(); }, MenuLabel(14), 34);
    close->gameObject()->GetComponent<engine::Image>()->setColor(kButton);
}

}  // namespace LeaderboardOverlay
