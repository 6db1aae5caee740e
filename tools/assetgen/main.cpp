/*
 * Runs the asset generator once from the command line and turns its result into messages, a
 * summary and an exit code: 0 when all went well, 1 when a file could not be written, 2 for wrong
 * usage.
 */
#include "tools/assetgen/Generator.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>

// Writes our placeholder pictures and sounds into the asset folder given on the command line.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 4 || std::string_view(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: ef_assetgen <asset folder> [font file] [game-icons icons.json]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // Arguments go by position, so icons can only follow a font; one left out becomes an empty
    // path.
    const std::filesystem::path font = argc >= 3 ? std::filesystem::path(argv[2]) : std::filesystem::path();
    const std::filesystem::path icons = argc == 4 ? std::filesystem::path(argv[3]) : std::filesystem::path();
    assetgen::GenerateResult r = assetgen::GenerateAssets(std::filesystem::path(argv[1]), font, icons);
    // Missing texts or icons only cause a warning; the exit code depends on failed writes alone.
    if (r.withoutTexts) std::fprintf(stderr, "assetgen: the font could not be opened: the intro and title are drawn without texts\n");
    if (r.withoutIcons)
        std::fprintf(stderr, "assetgen: %s: the portraits are drawn with the built-in shapes\n", r.iconNote.c_str());
    else if (!r.iconNote.empty())
        std::fprintf(stderr, "assetgen: %s\n", r.iconNote.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu pictures, %zu sounds; %zu written, %zu unchanged, %zu failed in %.2f s\n", r.pictures,
                r.sounds, r.written, r.unchanged, r.failed.size(), seconds);
    for (const auto& path : r.failed) std::fprintf(stderr, "assetgen: could not write %s\n", path.c_str());
    return r.failed.empty() ? 0 : 1;
}
