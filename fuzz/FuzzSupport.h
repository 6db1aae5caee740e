#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"

// A data folder of its own for the whole fuzzing process, removed at exit.
inline const std::filesystem::path& FuzzDataFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ef-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::filesystem::path made = pattern;
        engine::Device::SetPersistentDataPath(made);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzDataFolder(), ec);
        });
        return made;
    }();
    return folder;
}

// A property the code under test promises was broken: libFuzzer keeps the input as a crash.
inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}
