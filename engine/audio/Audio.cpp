/*
 * Keeps one process-wide mixer, which starts as a recording one and can be swapped for a device
 * and back. A swap destroys the old mixer, so references taken from it earlier dangle.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/RecordingMixer.h"

#include <memory>

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<Mixer> mixer = std::make_unique<RecordingMixer>();
    // Points into mixer, and is null once a device has taken over; mixer must stay declared first
    // because this initializer reads it.
    RecordingMixer* recording = static_cast<RecordingMixer*>(mixer.get());
};

AudioState& State() {
    // Never destroyed: sources torn down during static destruction may still stop their voices.
    static AudioState* state = new AudioState();
    return *state;
}

}  // namespace

// A second call after success returns true without calling the opener; a null opener or result
// leaves the recording mixer in place.
bool Audio::InitDevice(DeviceOpener open) {
    AudioState& s = State();
    if (!s.recording) return true;
    std::unique_ptr<Mixer> device = open ? open() : nullptr;
    if (!device) return false;
    s.mixer = std::move(device);
    s.recording = nullptr;
    return true;
}

RecordingMixer& Audio::UseRecordingSink() {
    AudioState& s = State();
    auto sink = std::make_unique<RecordingMixer>();
    s.recording = sink.get();
    s.mixer = std::move(sink);
    return *s.recording;
}

Mixer& Audio::mixer() { return *State().mixer; }

RecordingMixer* Audio::recording() { return State().recording; }

bool Audio::hasDevice() { return State().mixer->hasDevice(); }

void Audio::Shutdown() { UseRecordingSink(); }

}  // namespace engine
