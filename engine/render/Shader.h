#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind {
    Sprite,     // the picture tinted by the renderer's colour
    FlatColor,  // every visible pixel painted in the renderer's colour (hit flashes, freeze tint)
};

// The materials the game swaps by name. Unknown names give nullptr, as a failed lookup would.
class Shader {
public:
    static constexpr std::string_view kSpritesDefault = "Sprites/Default";
    static constexpr std::string_view kGuiText = "GUI/Text Shader";

    static const Shader* Find(std::string_view name);
    static const Shader* Default();

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }

    Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}

private:
    std::string name_;
    ShaderKind kind_;
};

}  // namespace engine
