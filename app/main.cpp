#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Device.h"
#include "game/scenes/GameScenes.h"

namespace {

// The asset folder sits beside the executable's folder in a build (build/app, build/assets);
// the configured build path is the fallback.
std::filesystem::path FindAssetRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "Tables", ec)) return beside;
    }
    return EF_DEFAULT_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "endless-field: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opt.seed) engine::Random::Seed(*opt.seed);
    engine::Device::SetAssetRoot(FindAssetRoot());
    if (!opt.dataDir.empty()) engine::Device::SetPersistentDataPath(opt.dataDir);
    if (opt.lang == "ko") engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
    if (opt.lang == "en") engine::Device::SetSystemLanguage(engine::SystemLanguage::English);

    if (opt.headless || !engine::Audio::InitDevice()) engine::Audio::UseRecordingSink();

    engine::HeadlessBackend backend;
    engine::Engine::SetBackend(&backend);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("A_Loading");
    engine::Engine::Run(opt.frames);
    engine::Engine::Reset();
    engine::Audio::Shutdown();
    return 0;
}
