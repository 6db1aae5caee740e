#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// One file the generator makes, relative to the asset folder.
struct PlannedFile {
    std::string path;  // with extension
    bool picture = true;
};

// Every picture of every family of the bank table and every clip the game plays, each path once.
std::vector<PlannedFile> PlanAssets();

struct GenerateResult {
    std::size_t pictures = 0;
    std::size_t sounds = 0;
    std::size_t written = 0;
    std::size_t unchanged = 0;
    std::vector<std::string> failed;
    bool withoutTexts = false;  // the font could not be opened
    bool withoutIcons = false;  // the portraits keep their drawn shapes
    std::string iconNote;       // why, or which symbols are missing
};

// Draws and synthesises everything into `assetDir`. A file whose content is the same as the
// last run (by the manifest kept in the folder) and still exists is left alone, so a rebuild
// rewrites only what changed. Texts are drawn with `fontFile`, by default the font the build
// copies into the folder.
// The portraits' symbols come from the game-icons set at `iconJson` when it is there.
GenerateResult GenerateAssets(const std::filesystem::path& assetDir, const std::filesystem::path& fontFile = {},
                              const std::filesystem::path& iconJson = {});

}  // namespace assetgen
