/*
 * Takes the program from its command line to an exit status: settings first, then sound and one
 * backend, then the scenes until the run ends, then the screenshot and the teardown. The seed,
 * folders and language are set before the first scene loads. main owns both backends and lends the
 * engine a plain pointer, so the engine has to let go before a backend is destroyed. The status is
 * 2 for a bad command line or input script, 1 when no window can be had or the screenshot fails,
 * and otherwise 0.
 */
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/backend/InputScript.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/SoftwareFrame.h"
#if EF_WITH_WINDOW
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlMixer.h"
#endif
#include "engine/core/Random.h"
#include "engine/io/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveFiles.h"

namespace {

// The asset folder sits beside the executable's folder in a build (build/app, build/assets);
// the configured build path is the fallback.
std::filesystem::path FindAssetRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the file: /x/build/app/endless-field gives /x/build/assets. The
        // error_code overloads make a failed lookup fall through to the configured path instead of
        // throwing.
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
    engine::InputScript script;
    if (!opt.inputFile.empty()) {
        script = engine::LoadInputScript(opt.inputFile);
        if (!script.error.empty()) {
            if (script.errorLine > 0)
                std::fprintf(stderr, "endless-field: %s:%d: %s\n", opt.inputFile.c_str(), script.errorLine, script.error.c_str());
            else
                std::fprintf(stderr, "endless-field: %s\n", script.error.c_str());
            return 2;
        }
    }
    // This tests whether a seed was given, not its value, so --seed 0 still seeds.
    if (opt.seed) engine::Random::Seed(*opt.seed);
    engine::Device::SetAssetRoot(FindAssetRoot());
    if (!opt.dataDir.empty()) engine::Device::SetPersistentDataPath(opt.dataDir);
    if (opt.lang == "ko") engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
    if (opt.lang == "en") engine::Device::SetSystemLanguage(engine::SystemLanguage::English);

#if EF_WITH_WINDOW
    // With --headless the sound device is never tried; in a windowed run a device that fails to
    // open leaves the recording sink, and the game goes on.
    if (opt.headless || !engine::Audio::InitDevice(engine::SdlMixer::OpenDevice)) engine::Audio::UseRecordingSink();
#else
    if (!opt.headless) {
        std::fprintf(stderr, "endless-field: built without a window; use --headless\n");
        return 1;
    }
    engine::Audio::UseRecordingSink();
#endif

    engine::HeadlessBackend headless;
#if EF_WITH_WINDOW
    // Stays null in a headless run, which is how the screenshot step below tells the backends
    // apart.
    std::unique_ptr<engine::SdlBackend> window;
#endif
    if (opt.headless) {
        for (const auto& e : script.events) headless.Queue(e.frame, e.event);
        // Headless frames are drawn only for the screenshot: the last one.
        if (!opt.screenshot.empty()) headless.RequestScreenshot(opt.screenshot, opt.frames);
        engine::Engine::SetBackend(&headless);
    }
#if EF_WITH_WINDOW
    else {
        window = std::make_unique<engine::SdlBackend>();
        if (!window->Open()) {
            std::fprintf(stderr, "endless-field: cannot open a window (%s); use --headless without a display\n", window->error().c_str());
            // This return skips the teardown at the end, so the sound set up above is shut down
            // here.
            engine::Audio::Shutdown();
            return 1;
        }
        for (const auto& e : script.events) window->Queue(e.frame, e.event);
        engine::Engine::SetBackend(window.get());
    }
#endif
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("A_Loading");
    engine::Engine::Run(opt.frames);
    // A save the last frames handed to the file worker lands, and a failure is said, before the end.
    SaveFiles::FinishDeferredWrites();

    int rc = 0;
    if (!opt.screenshot.empty()) {
        bool ok = false;
#if EF_WITH_WINDOW
        // Must come before Engine::Reset, since the headless fallback writes from the active
        // scene. That fallback serves a run in which the requested screenshot was never tried.
        if (window) ok = window->SaveLastFrame(opt.screenshot);
        else
#endif
            ok = headless.screenshotTried() ? headless.screenshotWritten() : headless.WriteScreenshot(engine::SceneManager::Active());
        if (!ok) rc = 1;
    }
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
    engine::SoftwareFrame::Shutdown();
#if EF_WITH_WINDOW
    window.reset();
#endif
    engine::Audio::Shutdown();
    return rc;
}
