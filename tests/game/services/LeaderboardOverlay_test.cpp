/*
 * Checks the overlay that LeaderboardOverlay::Show builds from board ids and their scores: a row
 * per area with its best time, and a close that leaves the menu beneath as it was. The tests find
 * the overlay's texts and button by object name in the scene.
 */
#include "game/services/OnlineFixture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LeaderboardOverlayTest : public OnlineFixture {
protected:
    std::string TextOf(const std::string& name) {
        engine::GameObject* o = scene().Find(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST_F(LeaderboardOverlayTest, ListsEveryAreaWithItsBoardsBestAsMinutesAndSeconds) {
    services.SetSignedIn(true);
    const std::string& area2 = Z_GPGSManager::LeaderboardIds[2];
    const std::string& area8 = Z_GPGSManager::LeaderboardIds[8];
    // Scores are seconds: 754 = 12 * 60 + 34 is shown as "12 : 34", and 6000 as "100 : 00", with
    // no hours. The unknown board gets no row.
    LeaderboardOverlay::Show({{area2, {754, 12}}, {area8, {6000}}, {"someone_elses_board", {9}}});
    ASSERT_NE(LeaderboardOverlay::Shown(), nullptr);

    EXPECT_EQ(TextOf("Text_LeaderboardTitle"), TableRowAt(DB::Dictionary_Name, 10).Text("메인 메뉴"));
    EXPECT_EQ(TextOf("Text_LeaderboardPlayer"), "Tester");
    for (int area = 1; area <= 8; ++area) {
        EXPECT_EQ(TextOf("Text_LeaderboardArea" + std::to_string(area)), TableRowAt(DB::Dictionary_Explain, area).Text("구역 이름"));
    }
    EXPECT_EQ(TextOf("Text_LeaderboardBest1"), "-");
    EXPECT_EQ(TextOf("Text_LeaderboardBest2"), "12 : 34");
    EXPECT_EQ(TextOf("Text_LeaderboardBest8"), "100 : 00");

    // Shown again, it replaces itself rather than stacking.
    LeaderboardOverlay::Show({});
    Frames(1);
    EXPECT_EQ(TextOf("Text_LeaderboardBest2"), "-");
}

TEST_F(LeaderboardOverlayTest, TheCloseButtonAndTheBackKeyCloseOnlyTheOverlay) {
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
    for (bool byKey : {false, true}) {
        LeaderboardOverlay::Show({});
        Frames(1);
        if (byKey) {
            BackKey();
        } else {
            ASSERT_TRUE(TapWhenReady("Obj_ButtonLeaderboardClose"));
        }
        Frames(1);
        EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr) << byKey;
        // The rank panel was opened first, so this shows that closing stops at the overlay.
        EXPECT_TRUE(menu->Obj_FieldRank->activeSelf()) << byKey;
        EXPECT_FALSE(menu->Obj_CanvasGameExit->activeSelf()) << byKey;
    }
}

}  // namespace
