#pragma once

#include "engine/backend/InputScript.h"
#include "engine/backend/sdl/FrameLimiter.h"
#include "engine/core/Backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Painter;

// The game in a window: 720 x 1280 portrait, resizable, the canvas letterboxed into it; 60
// frames a second (vsync on a 60 Hz display, and a frame limiter in case vsync does not wait); the screen
// does not sleep. The mouse is the finger; Escape is the back key; closing the window quits.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window; false (with the reason in error()) when there is no display.
    bool Open();
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }

    // Scripted events for a frame number (frames count from 1), delivered with the real input.
    void Queue(std::int64_t frame, InputEvent e);

    double BeginFrame(std::vector<InputEvent>& events) override;
    void EndFrame(Scene& scene) override;
    void Pace() override;

    // The last drawn frame: RGBA8, 720 x 1280, top row first.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba);
    // Writes the last drawn frame as a PNG.
    bool SaveLastFrame(const std::string& path);
    // True when drawing goes to a GPU rather than SDL's software renderer.
    bool accelerated() const { return accelerated_; }

private:
    void Present();
    void WarmPresent();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;  // the frame is drawn here, then scaled into the window
    std::unique_ptr<Painter> painter_;
    std::string error_;
    bool vsync_ = false;
    bool canvasNearest_ = false;  // the canvas copy's filter, as last set
    bool accelerated_ = false;
    bool mouseDown_ = false;
    std::uint64_t lastTicks_ = 0;
    std::uint64_t lastPresent_ = 0;  // for the frame log
    std::uint64_t loadsPrepared_ = 0;  // the scene loads whose first frame has been drawn
    FrameLimiter limiter_{1.0 / 60.0};  // seconds on the performance counter
    InputQueue queued_;
};

}  // namespace engine
