#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game. Seeded once at start-up (or by a test) so runs repeat.
class Random {
public:
    // What a process that has just started draws from.
    static constexpr std::uint64_t kStartSeed = 0x5eedULL;
    static void Seed(std::uint64_t seed);
    // U{a..b}: both ends included; reversed bounds are swapped.
    static int Range(int a, int b);
    // U[a, b]: both ends included; reversed bounds are accepted.
    static float Range(float a, float b);
    // U[0, 1].
    static float Value();

private:
    static inline std::mt19937_64 engine_{kStartSeed};
};

}  // namespace engine
