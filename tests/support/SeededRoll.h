#pragma once

#include "engine/core/Random.h"

#include <cstdint>

// Seeds the random source so that its next draw of U{lo..hi} is `roll`, which puts a chance
// exactly at its border. The seed is found by trying: every roll of a small range turns up soon.
inline void SeedNextRoll(int lo, int hi, int roll) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random::Seed(seed);
        if (engine::Random::Range(lo, hi) == roll) {
            engine::Random::Seed(seed);
            return;
        }
    }
}
