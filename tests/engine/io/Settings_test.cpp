/*
 * Checks settings read from lines of the form key = value. Texts merge into one set of keys in
 * which a later value replaces an earlier one, and that is how a file in the data folder overrides
 * the shipped one. A missing key gives an empty optional, unlike a key that is present with an
 * empty value.
 */
#include "engine/io/Settings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as given. The stream closes on return, so the file is complete
// before a test loads it.
void WritePlain(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(Settings, ParsesKeysValuesAndComments) {
    engine::Settings settings;
    settings.MergeText(
        "\xEF\xBB\xBF# shipped defaults\r\n"
        "save_passphrase = abc def = ghi \r\n"
        "   # indented comment = not a key\n"
        "\n"
        "no equals sign here\n"
        " = value without key\n"
        "save_format_marker=QBRNTLE\n"
        "empty =\n"
        "save_format_marker = LATER");
    // Only the first equals sign splits the line. Blanks and the carriage return at the ends are
    // dropped, while inner spaces stay.
    EXPECT_EQ(settings.Get("save_passphrase"), "abc def = ghi");
    // The last of two equal keys wins, even on a final line with no newline.
    EXPECT_EQ(settings.Get("save_format_marker"), "LATER");
    EXPECT_EQ(settings.Get("empty"), "");
    // This comment line holds an equals sign, so it would become a key if the indent hid its mark.
    EXPECT_FALSE(settings.Get("# indented comment").has_value());
    EXPECT_FALSE(settings.Get("no equals sign here").has_value());
    EXPECT_FALSE(settings.Get("").has_value());
    EXPECT_EQ(settings.GetOr("missing", "fallback"), "fallback");
}

TEST(Settings, DataFolderFileOverridesKeyByKey) {
    TempFolder assets;
    TempFolder data;
    WritePlain(assets.path() / "settings.ini", "save_passphrase = shipped\nsave_format_marker = QBRNTLE\n");
    WritePlain(data.path() / "settings.ini", "# local\nsave_passphrase = local\nextra = 1\n");

    auto settings = engine::Settings::LoadShippedWithOverride(assets.path(), data.path());
    EXPECT_EQ(settings.Get("save_passphrase"), "local");
    EXPECT_EQ(settings.Get("save_format_marker"), "QBRNTLE");
    EXPECT_EQ(settings.Get("extra"), "1");

    // With no local file the reload falls back to the shipped value, and nothing lingers from the
    // earlier load.
    fs::remove(data.path() / "settings.ini");
    settings = engine::Settings::LoadShippedWithOverride(assets.path(), data.path());
    EXPECT_EQ(settings.Get("save_passphrase"), "shipped");

    fs::remove(assets.path() / "settings.ini");
    settings = engine::Settings::LoadShippedWithOverride(assets.path(), data.path());
    EXPECT_FALSE(settings.Get("save_passphrase").has_value());
}

TEST(Settings, ShippedFileHoldsTheSaveKeys) {
    engine::Settings settings;
    ASSERT_TRUE(settings.MergeFile(fs::path(EF_SOURCE_DIR) / "assets" / "settings.ini"));
    // A missing key counts as length 0 and fails the check. Only the lengths are compared, not the
    // values.
    EXPECT_EQ(settings.Get("save_passphrase").value_or("").size(), 30u);
    EXPECT_EQ(settings.Get("save_format_marker").value_or("").size(), 7u);
}

// A FIFO or a folder in place of the settings file must not hold start-up: it reads as absent.
TEST(Settings, NonRegularSettingsFilesAreSkippedWithoutBlocking) {
    TempFolder data;
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo((data.path() / engine::Settings::kFileName).c_str(), 0600), 0);
    engine::Settings fifo;
    EXPECT_FALSE(fifo.MergeFile(data.path() / engine::Settings::kFileName));
    engine::Settings folder;
    EXPECT_FALSE(folder.MergeFile(data.path()));
    EXPECT_FALSE(folder.Get("anything"));
}

}  // namespace
