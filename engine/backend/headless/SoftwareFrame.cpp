#include "engine/backend/headless/SoftwareFrame.h"

#include "engine/backend/headless/SoftPainter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// Static so that another stb_image_write user in the program cannot clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Never destroyed at exit; Shutdown() frees it on purpose.
std::unique_ptr<SoftPainter>& ThePainter() {
    static auto* p = new std::unique_ptr<SoftPainter>;
    return *p;
}

std::string& LastError() {
    static auto* e = new std::string;
    return *e;
}

}  // namespace

bool SoftwareFrame::Render(Scene& scene, std::vector<std::uint8_t>& rgba) {
    std::unique_ptr<SoftPainter>& p = ThePainter();
    if (!p) p = std::make_unique<SoftPainter>();
    p->DrawFrame(scene);
    rgba = p->pixels();
    return true;
}

bool SoftwareFrame::SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    LastError().clear();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        LastError() = "no picture to write";
        return false;
    }
    // Encoded in memory and written here, so that a write that fails (a full disk, /dev/full)
    // is reported instead of passing for a written screenshot.
    std::string png;
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); },
        &png, width, height, 4, rgba.data(), width * 4);
    if (!encoded || png.empty()) {
        LastError() = "cannot encode the picture";
        return false;
    }
    // Written in place, not through a temporary and a rename: the target may be a device.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        LastError() = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const int why = errno;
    const bool closed = ::close(fd) == 0;
    if (done < png.size() || !closed) {
        LastError() = std::strerror(done < png.size() ? why : errno);
        return false;
    }
    return true;
}

bool SoftwareFrame::RenderToPng(Scene& scene, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    if (!Render(scene, rgba)) return false;
    if (!SavePng(path, rgba, SoftPainter::kWidth, SoftPainter::kHeight)) {
        std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), LastError().c_str());
        return false;
    }
    return true;
}

void SoftwareFrame::Shutdown() { ThePainter().reset(); }

}  // namespace engine
