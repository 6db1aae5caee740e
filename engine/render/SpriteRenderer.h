#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;
class Shader;

// Draws a sprite centred on its object, in the world, through the camera.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    // Breaks ties between sprites at the same z: higher draws later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // Never null: a null shader (a failed lookup) falls back to the default sprite shader.
    const Shader* shader() const { return shader_; }
    void setShader(const Shader* s);
    void setShader(std::string_view name);

    // Creation order, the last tie-break of the draw order.
    std::uint64_t serial() const { return serial_; }

    // Every renderer alive, in no particular order.
    static const std::vector<SpriteRenderer*>& All() { return Registry(); }

private:
    // Never destroyed: objects still alive at exit may unregister after static destruction began.
    static std::vector<SpriteRenderer*>& Registry() {
        static auto* all = new std::vector<SpriteRenderer*>;
        return *all;
    }

    const Sprite* sprite_ = nullptr;
    Color color_{};
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    const Shader* shader_;
    std::uint64_t serial_;
    std::size_t index_;

    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
