/*
 * Keeps a dense list of living renderers that each can leave in constant time.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Shader.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : shader_(Shader::Default()), serial_(nextSerial_++), index_(Registry().size()) {
    Registry().push_back(this);
}

// The last entry takes the freed slot; for the last renderer itself this changes nothing.
SpriteRenderer::~SpriteRenderer() {
    auto& all = Registry();
    SpriteRenderer* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

void SpriteRenderer::setShader(const Shader* s) { shader_ = s ? s : Shader::Default(); }

void SpriteRenderer::setShader(std::string_view name) { setShader(Shader::Find(name)); }

}  // namespace engine
