#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/SceneManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

constexpr double kTargetFrame = 1.0 / 60.0;
// A stall (a dragged window, a debugger) is not allowed to push the game forward by more.
constexpr double kMaxFrame = 1.0 / 3.0;
constexpr double kVsyncSlack = 0.002;

double Seconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    SpriteCache::SetDecoder(nullptr);
    painter_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // The window's pictures decode through SDL_image, as its renderer loads them.
    SpriteCache::SetDecoder(&DecodePictureWithSdl);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow("Endless Field", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A 1280-pixel-tall window does not fit most desktop screens: start at the largest fitting size.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0 && usable.h < 1300) {
        int h = std::max(320, usable.h - 60);
        SDL_SetWindowSize(window_, h * 9 / 16, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        accelerated_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    // Vsync paces 60 frames a second only on a 60 Hz display; elsewhere the frame limiter does.
    SDL_DisplayMode mode;
    if (vsync_ && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate != 0 &&
        (mode.refresh_rate < 59 || mode.refresh_rate > 61) && SDL_RenderSetVSync(renderer_, 0) == 0)
        vsync_ = false;
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    if (!canvas_) {
        error_ = SDL_GetError();
        return false;
    }
    // Every canvas pixel is opaque (each frame starts with an opaque clear), so the copy to the
    // window needs no blending, which a software GPU pays for on every pixel.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    painter_ = std::make_unique<Painter>(renderer_, canvas_);
    if (accelerated_) WarmPresent();
    SDL_DisableScreenSaver();
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::Queue(std::int64_t frame, InputEvent e) { queued_.Queue(frame, e); }

double SdlBackend::BeginFrame(std::vector<InputEvent>& events) {
    int ww = 720, wh = 1280;
    SDL_GetWindowSize(window_, &ww, &wh);
    Letterbox box = FitCanvas(ww, wh);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                events.push_back({InputKind::Quit});
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.push_back({InputKind::FocusLost});
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.push_back({InputKind::FocusGained});
                break;
            case SDL_KEYDOWN:
                if ((ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) && !ev.key.repeat) events.push_back({InputKind::Key, 0.0f, 0.0f, Key::Back});
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                Vec2 c;
                // A press on a bar is outside the game.
                if (!WindowToCanvas(box, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), c)) break;
                mouseDown_ = true;
                events.push_back({InputKind::PointerDown, c.x, c.y});
                break;
            }
            case SDL_MOUSEMOTION: {
                if (!mouseDown_) break;
                Vec2 c;
                WindowToCanvas(box, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), c);
                events.push_back({InputKind::PointerMove, c.x, c.y});
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                Vec2 c;
                WindowToCanvas(box, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), c);
                mouseDown_ = false;
                events.push_back({InputKind::PointerUp, c.x, c.y});
                break;
            }
            default:
                break;
        }
    }
    queued_.Deliver(Time::frameCount() + 1, events);

    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = Seconds(now - lastTicks_);
    lastTicks_ = now;
    if (Time::frameCount() == 0 || dt <= 0.0) dt = kTargetFrame;
    return std::min(dt, kMaxFrame);
}

void SdlBackend::EndFrame(Scene& scene) {
    // The first frame of a scene change comes after the scene's build: it draws what it must and
    // leaves the uploads and font openings ahead to the frames after it. The first scene is built
    // before the window shows anything, so its first frame prepares as usual.
    if (SceneManager::LoadCount() != loadsPrepared_) {
        if (Time::frameCount() > 1) painter_->SkipPrepareOnce();
        loadsPrepared_ = SceneManager::LoadCount();
    }
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    SDL_SetRenderTarget(renderer_, canvas_);
    painter_->DrawFrame(scene);
    const std::uint64_t painted = SDL_GetPerformanceCounter();
    Present();
    // A developer's frame log (EF_FRAME_LOG=file): each frame's work from its input poll to the
    // present, before the limiter's sleep, the time since the previous present, which also holds
    // what runs between frames (a scene load): a player sees that one as the hitch; the scene;
    // and the work's three parts: the game's update, the drawing and the present (under a
    // software GPU the present also waits for the machine's other work).
    static std::FILE* frameLog = [] {
        const char* path = std::getenv("EF_FRAME_LOG");
        return path && *path ? std::fopen(path, "w") : nullptr;
    }();
    if (frameLog) {
        const std::uint64_t presented = SDL_GetPerformanceCounter();
        std::fprintf(frameLog, "%lld %.3f %.3f %s %.3f %.3f %.3f\n", static_cast<long long>(Time::frameCount()),
                     Seconds(presented - lastTicks_) * 1000.0, lastPresent_ ? Seconds(presented - lastPresent_) * 1000.0 : 0.0,
                     SceneManager::ActiveName().c_str(), Seconds(drawn - lastTicks_) * 1000.0, Seconds(painted - drawn) * 1000.0,
                     Seconds(presented - painted) * 1000.0);
        std::fflush(frameLog);
        lastPresent_ = presented;
    }
}

void SdlBackend::Pace() {
    // Sleep until the frame's deadline (see FrameLimiter). Some drivers claim vsync and do not
    // wait (offscreen, remote desktops), so the limiter always runs; with vsync it stops a little
    // early to leave the wait for the display to the driver.
    double now = Seconds(SDL_GetPerformanceCounter());
    double wake = limiter_.Next(Seconds(lastTicks_), now) - (vsync_ ? kVsyncSlack : 0.0);
    if (now < wake) SDL_Delay(static_cast<Uint32>((wake - now) * 1000.0));
}

void SdlBackend::WarmPresent() {
    // The canvas's copy into the window is a drawing state of its own for the GPU driver (see
    // Painter::Warm), unfiltered pixel for pixel and filtered when scaled: both are built here
    // rather than in the first frame or the first resize.
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect texels{0, 0, 2, 2};
    for (SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
        SDL_SetTextureScaleMode(canvas_, mode);
        SDL_RenderCopy(renderer_, canvas_, &texels, &texels);
    }
    SDL_RenderFlush(renderer_);
    canvasNearest_ = false;
}

void SdlBackend::Present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = 720, oh = 1280;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Letterbox box = FitCanvas(ow, oh);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{static_cast<int>(box.offsetX + 0.5f), static_cast<int>(box.offsetY + 0.5f), static_cast<int>(box.width + 0.5f),
                 static_cast<int>(box.height + 0.5f)};
    // Pixel for pixel, filtering gives the same colours as the nearest texel at several times
    // the cost under a software GPU; scaled, it keeps the letterboxed picture smooth.
    const bool oneToOne = dst.w == 720 && dst.h == 1280;
    if (oneToOne != canvasNearest_) {
        SDL_SetTextureScaleMode(canvas_, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        canvasNearest_ = oneToOne;
    }
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::ReadLastFrame(std::vector<std::uint8_t>& rgba) {
    if (!canvas_) return false;
    rgba.resize(720u * 1280u * 4u);
    SDL_SetRenderTarget(renderer_, canvas_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 720 * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

bool SdlBackend::SaveLastFrame(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    bool ok = ReadLastFrame(rgba) && SoftwareFrame::SavePng(path, rgba, 720, 1280);
    if (!ok) std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace engine
