#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Renders the scene as the window would show it, without any display or SDL: the software
// painter draws it into a 720 x 1280 buffer. It draws the headless backend's screenshots too.
class SoftwareFrame {
public:
    // RGBA8, top row first, 720 x 1280.
    static bool Render(Scene& scene, std::vector<std::uint8_t>& rgba);
    // Writes a PNG; false when it could not be encoded or written whole (a full disk, /dev/full).
    static bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
    // Render, then save; reports a failure on stderr.
    static bool RenderToPng(Scene& scene, const std::string& path);
    // Frees the painter and its caches (they are kept between frames otherwise).
    static void Shutdown();
};

}  // namespace engine
