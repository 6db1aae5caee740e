/*
 * Keeps one constant shader per kind and finds them by exact name. Callers share pointers to these
 * static objects and must not delete them.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {
const Shader kDefault{std::string(Shader::kSpritesDefault), ShaderKind::Sprite};
const Shader kFlat{std::string(Shader::kGuiText), ShaderKind::FlatColor};
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    if (name == kSpritesDefault) return &kDefault;
    if (name == kGuiText) return &kFlat;
    return nullptr;
}

const Shader* Shader::Default() { return &kDefault; }

}  // namespace engine
