/*
 * Draws scenes with SDL's software renderer into a memory surface and writes pixel buffers out as
 * PNG. The surface, renderer and painter are built on the first Render and reused until Shutdown,
 * after which another Render builds them again. RenderToPng chains Render and SavePng, and static
 * initialisation installs it as the headless backend's frame writer. Failures return false, with
 * the reason taken from SDL's error string.
 */
#include "engine/backend/sdl/SoftwareFrame.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/core/Input.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace engine {

namespace {

// The renderer draws into the surface and the painter through the renderer, so they are made in
// this order and freed in reverse. The painter is set last: when it exists, the other two do as
// well.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
};

// Never destroyed at exit: tearing SDL objects down during static destruction, after other
// code may have shut SDL down, is unsafe. Shutdown() frees it on purpose.
Target& TheTarget() {
    static auto* t = new Target;
    return *t;
}

bool Ready() {
    Target& t = TheTarget();
    if (t.painter) return true;
    const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!t.surface) return false;
    t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    if (!t.renderer) {
        SDL_FreeSurface(t.surface);
        // Cleared so that a later Shutdown does not free the surface a second time.
        t.surface = nullptr;
        return false;
    }
    t.painter = std::make_unique<Painter>(t.renderer, nullptr);
    return true;
}

// The headless backend's screenshots; its slot is constant-initialised, so this runs first
// whatever the order of the files.
const bool kDrawsHeadlessFrames = (HeadlessBackend::SetFrameWriter(&SoftwareFrame::RenderToPng), true);

}  // namespace

bool SoftwareFrame::Render(Scene& scene, std::vector<std::uint8_t>& rgba) {
    if (!Ready()) {
        std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
        return false;
    }
    Target& t = TheTarget();
    t.painter->DrawFrame(scene);
    // SDL may hold drawing commands in a batch; presenting carries them out, so it has to come
    // before the pixels are read.
    SDL_RenderPresent(t.renderer);
    const std::size_t row = static_cast<std::size_t>(t.surface->w) * 4u;
    rgba.resize(row * static_cast<std::size_t>(t.surface->h));
    SDL_LockSurface(t.surface);
    for (int y = 0; y < t.surface->h; ++y)
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(t.surface->pixels) + static_cast<std::size_t>(t.surface->pitch) * static_cast<std::size_t>(y), row);
    SDL_UnlockSurface(t.surface);
    return true;
}

bool SoftwareFrame::SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // A 720 x 1280 picture needs 3,686,400 bytes; a shorter buffer is refused because the surface
    // would read past its end.
    if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return false;
    // The surface borrows the caller's pixels without copying them. The const_cast is only to fit
    // SDL's signature, as encoding just reads them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Encoded in memory and written here: SDL's file writer does not report a write that fails
    // (a full disk, /dev/full), so a lost screenshot would pass for a written one.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    bool ok = sink != nullptr;
    if (ok) {
        sink->type = SDL_RWOPS_UNKNOWN;
        sink->hidden.unknown.data1 = &png;
        sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
        // The sink can only append, so any seek reports the current end, which is also the right
        // answer when the position is asked for.
        sink->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
        };
        sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
            return count;
        };
        sink->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
        // The last argument makes SDL_image close the sink, which frees it through the close
        // callback; the encoded bytes stay in png.
        ok = IMG_SavePNG_RW(s, sink, 1) == 0;
    }
    SDL_FreeSurface(s);
    if (!ok) return false;
    // Written in place, not through a temporary and a rename: the target may be a device.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // One write may take only part of the data, so the loop resumes at done. An interrupted call
    // is retried; any other error, or a write of nothing, ends the loop short.
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Saved before close, which can overwrite errno. A failing close counts as a failed save too,
    // since some file systems report a write error only then.
    const int why = errno;
    const bool closed = ::close(fd) == 0;
    if (done < png.size() || !closed) {
        SDL_SetError("Couldn't write %s: %s", path.c_str(), std::strerror(done < png.size() ? why : errno));
        return false;
    }
    return true;
}

bool SoftwareFrame::RenderToPng(Scene& scene, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    if (!Render(scene, rgba)) return false;
    if (!SavePng(path, rgba, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight))) {
        std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

// The painter goes first, while its renderer still exists. With the pointers back at null, a
// second call does nothing and Ready can start over.
void SoftwareFrame::Shutdown() {
    Target& t = TheTarget();
    t.painter.reset();
    if (t.renderer) SDL_DestroyRenderer(t.renderer);
    if (t.surface) SDL_FreeSurface(t.surface);
    t.renderer = nullptr;
    t.surface = nullptr;
}

}  // namespace engine
