#include "engine/core/Random.h"

#include <utility>

namespace engine {

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

int Random::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    // Width in 64 bits so INT_MIN..INT_MAX does not overflow.
    std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(engine_() % width));
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    return a + (b - a) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    std::uint32_t bits = static_cast<std::uint32_t>(engine_() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

}  // namespace engine
