#pragma once

#include <cmath>

namespace engine {

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.01745329f;
// Stands for "no limit" in the game's clamps.
inline constexpr float kNoLimit = 9999999.0f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit length, or zero for a (near) zero vector, as the engine the game was written for does.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

// Below lo gives lo, else above hi gives hi: safe (and deterministic) when lo > hi.
template <typename T>
constexpr T Clamp(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Halves go to the even neighbour (the default rounding mode), never away from zero.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

inline float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }

}  // namespace engine
