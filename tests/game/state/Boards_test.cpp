#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A value other than the start, for each kind of field the boards hold.
char gSentinelTarget[4];

template <class T>
void Scramble(T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        field = !field;
    } else if constexpr (std::is_arithmetic_v<T>) {
        field = static_cast<T>(field + 7);
    } else if constexpr (std::is_pointer_v<T>) {
        field = reinterpret_cast<T>(&gSentinelTarget[1]);
    } else if constexpr (std::is_same_v<T, std::string>) {
        field += "#";
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        field.x += 7.0f;
    } else if constexpr (std::is_same_v<T, ObjectPool>) {
        field.push_back(reinterpret_cast<engine::GameObject*>(&gSentinelTarget[1]));
    } else if constexpr (requires { field.push_back(typename T::value_type{}); }) {
        field.push_back(typename T::value_type{});
    } else {
        for (auto& item : field) Scramble(item);
    }
}

template <class T>
bool SameAsStart(const T& field, const T& start) {
    if constexpr (std::is_same_v<T, ObjectPool> || std::is_same_v<T, Table>) {
        // Both start empty; a pool or a table has no comparison of its own.
        return field.size() == start.size() && field.empty();
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        return field.x == start.x && field.y == start.y && field.z == start.z;
    } else {
        return field == start;
    }
}

#define EF_SCRAMBLE_FIELD(type, name, start) Scramble(Board::name);
#define EF_CHECK_FIELD(type, name, start)                                                  \
    {                                                                                      \
        std::remove_cvref_t<decltype(Board::name)> fresh = start;                         \
        EXPECT_TRUE(SameAsStart(Board::name, fresh)) << #name " is not back at its start"; \
    }
#define EF_SCRAMBLE_STAT_VARIABLE(name, rebuildStart, resets) DatabaseBoard::name = 7.0f;
#define EF_CHECK_STAT_VARIABLE(name, rebuildStart, resets) EXPECT_EQ(DatabaseBoard::name, 0.0f) << #name;

#define EF_SCRAMBLE_BOARD(board, list) \
    {                                  \
        using Board = board;           \
        list(EF_SCRAMBLE_FIELD)        \
    }
#define EF_CHECK_BOARD(board, list) \
    {                               \
        using Board = board;        \
        list(EF_CHECK_FIELD)        \
    }

// Every listed field of every board set to a sentinel, then the boards' resets: each is back at the
// start value its list gives.
TEST(Boards, ResetPutsEveryListedFieldBackToItsStart) {
    EF_EACH_BOARD(EF_SCRAMBLE_BOARD)
    EF_STAT_VARIABLES(EF_SCRAMBLE_STAT_VARIABLE)

    ResetGameBoards();

    EF_EACH_BOARD(EF_CHECK_BOARD)
    EF_STAT_VARIABLES(EF_CHECK_STAT_VARIABLE)
    ResetGameStatics();
}

// The classes whose shared statics live on a board declare none of their own, so a field added to
// the class instead of its board's list, and so left out of the reset, fails here.
TEST(Boards, ClassesWithABoardDeclareNoStaticFieldsOfTheirOwn) {
    for (const char* header : {"game/state/Z_Database.h", "game/unit/C_Battle_AllyUnit.h",
                               "game/battle/C_Battle_Manager.h", "game/skills/C_Battle_AllyUnit_Shield.h",
                               "game/progression/V_Ability_Manager.h", "game/unit/V_JoyStickController.h",
                               "game/progression/V_Artifact_Manager.h", "game/menu/A_MainMenuInformation.h",
                               "game/services/Z_GPGSManager.h", "game/state/SaveSettings.h",
                               "game/state/Z_AESCrypto.h"}) {
        std::ifstream in(std::string(EF_SOURCE_DIR) + "/" + header);
        ASSERT_TRUE(in) << header;
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::regex field(R"(\bstatic\s+inline\b(?!\s+constexpr))");
        EXPECT_FALSE(std::regex_search(source, field)) << header << " declares a static field outside its board";
    }
}

}  // namespace
