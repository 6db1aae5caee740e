/*
 * Follows a sign-in from the button or OnLogin through the scripted client to its visible results:
 * console lines, eight score reports, the leaderboard screen and the message on the rank panel. A
 * request waits in the client until the test resolves or fails it, and its console line appears
 * only once a frame has run. The tests therefore go in the order request, answer, Frames, check.
 * The client's log records which requests were made and in what order.
 */
#include "game/services/OnlineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class SignInTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Area 1 gets 101 and area 8 gets 801, so each report can be told apart by its score. Area
        // 3 stays at 0 to show that an area without a record is reported too.
        for (int area = 1; area <= 8; ++area) DB::Array_AreaBestScoreNum[static_cast<std::size_t>(area)] = area == 3 ? 0 : 100 * area + 1;
        // Slots 0 and 9 lie outside the eight areas; a 999 in a report would mean that the loop
        // ran too far.
        DB::Array_AreaBestScoreNum[0] = 999;
        DB::Array_AreaBestScoreNum[9] = 999;
    }

    // The eight reports go out area 8 first, each with its best record and its board id; then the
    // screen, naming no board.
    void ExpectReportsAndScreen(std::size_t first) {
        const auto& log = services.log();
        // first is the number of requests logged before the reports: 1 after a sign-in, 0 when the
        // leaderboard button is used directly. Eight reports and one screen follow.
        ASSERT_EQ(log.size(), first + 9);
        for (int k = 0; k < 8; ++k) {
            const int area = 8 - k;
            const auto& r = log[first + static_cast<std::size_t>(k)];
            EXPECT_EQ(r.kind, Kind::Report);
            EXPECT_EQ(r.score, DB::Array_AreaBestScoreNum[static_cast<std::size_t>(area)]) << area;
            EXPECT_EQ(r.boardId, Z_GPGSManager::LeaderboardIds[static_cast<std::size_t>(area)]);
        }
        EXPECT_EQ(log[first + 8].kind, Kind::Show);
        EXPECT_EQ(log[first + 8].boardId, "");
    }
};

TEST_F(SignInTest, TheBoardIdsAreTheSettingsOfTheEightAreas) {
    for (int area = 1; area <= 8; ++area) {
        EXPECT_EQ(Z_GPGSManager::LeaderboardIds[static_cast<std::size_t>(area)], "endless_field_area_" + std::to_string(area));
    }
}

TEST_F(SignInTest, WithoutInternetOnlyTheConsoleLineIsWrittenAndNothingIsAsked) {
    engine::Device::SetInternetReachable(false);
    online->OnLogin();
    // A few frames pass so that a late request or overlay would still be caught.
    Frames(3);
    EXPECT_EQ(Z_GPGSManager::ConsoleLog, Lines{"인터넷 연결 : X"});
    EXPECT_TRUE(services.log().empty());
    EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr);
}

TEST_F(SignInTest, ARefusedSignInWritesFallAndReportsNothing) {
    online->OnLogin();
    ASSERT_EQ(services.log().size(), 1u);
    EXPECT_EQ(services.log()[0].kind, Kind::SignIn);
    ASSERT_TRUE(services.Fail(Kind::SignIn));
    // The answer comes on a frame, never inside the call that gave it.
    EXPECT_TRUE(Z_GPGSManager::ConsoleLog.empty());
    Frames(1);
    EXPECT_EQ(Z_GPGSManager::ConsoleLog, Lines{"Fall"});
    Frames(3);
    EXPECT_EQ(services.log().size(), 1u);
}

TEST_F(SignInTest, ASignInReportsTheEightAreasFromTheLastAndOpensTheScreen) {
    online->OnLogin();
    ASSERT_TRUE(services.Resolve(Kind::SignIn));
    Frames(1);
    ASSERT_FALSE(Z_GPGSManager::ConsoleLog.empty());
    EXPECT_EQ(Z_GPGSManager::ConsoleLog[0], "Success : Tester");
    // Entry 0 of the log is the sign-in itself, so the reports start at 1.
    ExpectReportsAndScreen(1);

    // The feedback after the reports scales the object that carries the manager.
    engine::Transform& camera = online->gameObject()->transform();
    EXPECT_EQ(camera.localScale().x, 0.95f);
    // The scale is 0.95 right after the sign-in and must be back at exactly 1 within these 13
    // frames.
    Frames(13);
    EXPECT_EQ(camera.localScale().x, 1.0f);

    // A refused report costs only its own line.
    ASSERT_TRUE(services.Fail(Kind::Report));
    for (int k = 0; k < 7; ++k) ASSERT_TRUE(services.Resolve(Kind::Report));
    Frames(1);
    Lines expected{"Success : Tester", "ReportLeaderBoard Fall"};
    for (int k = 0; k < 7; ++k) expected.push_back("ReportLeaderBoard Success");
    EXPECT_EQ(Z_GPGSManager::ConsoleLog, expected);
}

TEST_F(SignInTest, TheLeaderboardButtonWhileSignedOutStillReportsAndOpensTheScreen) {
    ASSERT_FALSE(online->CheckLogin());
    online->OnShowLeaderBoard();
    ExpectReportsAndScreen(0);
    for (int k = 0; k < 8; ++k) ASSERT_TRUE(services.Fail(Kind::Report, engine::ServiceStatus::NotSignedIn));
    Frames(1);
    EXPECT_EQ(Z_GPGSManager::ConsoleLog, Lines(8, "ReportLeaderBoard Fall"));
}

TEST_F(SignInTest, SignOutAndTheSignedInTestGoToTheClient) {
    // Sets the state in the client directly, without a request, so the log can be checked for
    // emptiness at the end.
    services.SetSignedIn(true);
    EXPECT_TRUE(online->CheckLogin());
    online->OnLogOut();
    EXPECT_FALSE(online->CheckLogin());
    EXPECT_TRUE(Z_GPGSManager::ConsoleLog.empty());
    EXPECT_TRUE(services.log().empty());
}

TEST_F(SignInTest, TheRankPanelButtonsSignInAndOut) {
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
    ASSERT_EQ(services.Waiting(Kind::SignIn), 1);
    services.ResolveAll();
    EXPECT_TRUE(online->CheckLogin());
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogOut"));
    EXPECT_FALSE(online->CheckLogin());
    ASSERT_TRUE(TapWhenReady("Obj_ButtonShowLeaderBoard"));
    // The player is signed out again by now, yet all eight reports are still sent.
    EXPECT_EQ(services.Waiting(Kind::Report), 8);
}

// A sign-in that fails says so on the rank panel, in the player's language, and the next tap on
// the button clears it.
struct LoginFailure {
    const char* name;
    int language;
    bool internet;
    // The row of the name table whose cell, in the current language, is the message expected.
    int row;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class SignInFailureShown : public SignInTest, public ::testing::WithParamInterface<LoginFailure> {};

TEST_P(SignInFailureShown, OnTheRankPanelUntilTheNextTry) {
    const LoginFailure& c = GetParam();
    // SetUp has already entered the menu once. Entering it again in the case's language replaces
    // the scene, so both pointers must be fetched anew.
    menu = EnterMenu(c.language);
    online = scene().Find("Main Camera")->GetComponent<Z_GPGSManager>();
    Frames(90);
    const std::string cell = TableRowAt(DB::Dictionary_Name, c.row).Text("메인 메뉴");
    // Guards the comparison below: with an empty or "-" cell it would prove nothing about the
    // message.
    ASSERT_FALSE(cell.empty() || cell == "-");
    engine::Text* line = online->Text_LoginResult;
    ASSERT_NE(line, nullptr);

    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
    EXPECT_EQ(line->text(), "");
    engine::Device::SetInternetReachable(c.internet);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
    // Without internet no request reaches the client, so there is nothing to fail and the message
    // has to be there at once.
    if (c.internet) {
        ASSERT_TRUE(services.Fail(Kind::SignIn));
        Frames(2);
    }
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_TRUE(line->gameObject()->transform().IsChildOf(&menu->Obj_FieldRank->transform()));
    EXPECT_EQ(line->text(), "<color=#FF3232>" + cell + "</color>");

    // Tried again, and this time it goes through: the line goes.
    engine::Device::SetInternetReachable(true);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
    // The line is cleared by the tap itself, before the client has answered.
    EXPECT_EQ(line->text(), "");
    ASSERT_TRUE(services.Resolve(Kind::SignIn));
    Frames(2);
    EXPECT_EQ(line->text(), "");
    EXPECT_TRUE(online->CheckLogin());
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInFailureShown,
                         ::testing::Values(LoginFailure{"RefusedInKorean", 1, true, Z_GPGSManager::kLoginFailedRow},
                                           LoginFailure{"RefusedInEnglish", 2, true, Z_GPGSManager::kLoginFailedRow},
                                           LoginFailure{"NoInternetInKorean", 1, false, Z_GPGSManager::kLoginNoInternetRow},
                                           LoginFailure{"NoInternetInEnglish", 2, false, Z_GPGSManager::kLoginNoInternetRow}),
                         [](const ::testing::TestParamInfo<LoginFailure>& info) { return std::string(info.param.name); });

// A scene without the manager gets one object named "GPGSManager"; later reads find it.
TEST_F(SignInTest, InstanceFindsTheSceneComponentOrMakesOne) {
    EXPECT_EQ(Z_GPGSManager::Instance(), online);
    // The new scene has no manager, and online must not be used after this line.
    engine::SceneManager::LoadSceneNow("Test");
    Z_GPGSManager* made = Z_GPGSManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "GPGSManager");
    EXPECT_EQ(Z_GPGSManager::Instance(), made);
}

}  // namespace
