#pragma once

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "engine/services/GameServices.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuFixture.h"
#include "game/services/CloudSnapshot.h"
#include "game/services/LeaderboardOverlay.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"

#include <array>
#include <optional>
#include <string>

// The menu scene with a scripted game-services client in place of the local one, so each call is
// answered (or refused) when the test says.
class OnlineFixture : public MenuFixture {
protected:
    using Kind = engine::ScriptedGameServices::Kind;
    using Files = std::array<std::optional<std::string>, SaveFiles::kProgressFileCount>;

    void SetUp() override {
        MenuFixture::SetUp();
        services.Initialize({true});
        engine::GameServices::Activate(&services);
        engine::Device::SetInternetReachable(true);
        Z_GPGSManager::LoadLeaderboardIds();
        DB::Array_ExperimentON[1] = true;
        DB::Game_ApplyExperimentID = 1;
        menu = EnterMenu();
        online = scene().Find("Main Camera")->GetComponent<Z_GPGSManager>();
        // Past the menu's fade-in, whose cover takes the taps.
        Frames(90);
    }
    void TearDown() override {
        LeaderboardOverlay::Close();
        engine::GameServices::Activate(nullptr);
        engine::Device::SetInternetReachable(true);
        MenuFixture::TearDown();
    }

    // Taps the centre of a shown button that takes taps, as a finger would; false otherwise.
    bool TapObject(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !button->enabled() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();  // canvas pixels, origin bottom-left
        Tap(p.x, engine::kCanvasHeight - p.y);
        return true;
    }

    bool TapWhenReady(const std::string& name, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (TapObject(scene().Find(name))) return true;
            Frames(1);
        }
        ADD_FAILURE() << "never ready to tap: " << name;
        return false;
    }

    static Files ReadFiles() {
        Files files;
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
            files[static_cast<std::size_t>(i)] =
                engine::ReadWholeFile(SaveFiles::PathOf(SaveFiles::kProgressFileNames[static_cast<std::size_t>(i)]));
        }
        return files;
    }

    void Store(const std::string& text, double played = 0.0) {
        services.SetStored("CloudData_Base", {std::vector<std::uint8_t>(text.begin(), text.end()), played, "earlier"});
    }

    // Answers the load chain up to the read, each answer on its own frame.
    void AnswerLoadChain() {
        for (Kind k : {Kind::SignIn, Kind::Open, Kind::Read}) {
            ASSERT_TRUE(services.Resolve(k));
            Frames(1);
        }
    }

    engine::ScriptedGameServices services;
    A_MainMenuInformation* menu = nullptr;
    Z_GPGSManager* online = nullptr;
};
