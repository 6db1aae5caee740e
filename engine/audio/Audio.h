#pragma once

#include <memory>

namespace engine {

class Mixer;
class RecordingMixer;

// Chooses where sound goes, once at start-up: the device (the backend's mixer) or the recording
// sink. Until one is chosen the recording sink is used, so tests and tools need no set-up.
class Audio {
public:
    // The backend's sound device, open; null when none opens.
    using DeviceOpener = std::unique_ptr<Mixer> (*)();
    // Opens the sound device through `open` unless one is open already. False when none opens;
    // the recording sink then stays in place and the game runs on without sound.
    static bool InitDevice(DeviceOpener open);
    // Headless runs and tests: a fresh sink that records every play.
    static RecordingMixer& UseRecordingSink();
    static Mixer& mixer();
    // The sink in use, or nullptr when the device plays.
    static RecordingMixer* recording();
    static bool hasDevice();
    // Closes the device (if open) and returns to a fresh recording sink.
    static void Shutdown();
};

}  // namespace engine
