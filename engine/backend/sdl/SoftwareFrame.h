#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Renders the scene as the window would show it, without any display: SDL's software renderer
// draws into a 720 x 1280 surface with the same drawing code as the window. It draws the
// headless backend's screenshots too.
class SoftwareFrame {
public:
    // RGBA8, top row first, 720 x 1280. False when the renderer could not be made.
    static bool Render(Scene& scene, std::vector<std::uint8_t>& rgba);
    static bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
    // Render, then save; reports a failure on stderr.
    static bool RenderToPng(Scene& scene, const std::string& path);
    // Frees the renderer and its textures (they are kept between frames otherwise).
    static void Shutdown();
};

}  // namespace engine
