/*
 * Does the float arithmetic for positions, scales, colours and rotations. The types are plain
 * values with no shared state, and their binary operators return new values. Comparison with == is
 * exact, while NearlyEqual allows for rounding. Angles are given in degrees and turned into
 * radians inside RotateZ.
 */
#pragma once
// Small value types of the engine: vectors, colours, rotations. Layout units, y up.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr Vec3 operator*(float k, Vec3 a) { return a * k; }
  // Divides each component as it is; DivideOr is the variant for divisors that may be 0.
  friend constexpr Vec3 operator/(Vec3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Component-wise product (scales).
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Component-wise quotient a / b; a component whose divisor is 0 takes whenZero's instead.
  static constexpr Vec3 DivideOr(Vec3 a, Vec3 b, Vec3 whenZero) {
    // Each axis is decided on its own: (6, 5, 8) / (2, 0, 4) with whenZero (1, 1, 1) gives (3, 1,
    // 2).
    return {b.x == 0 ? whenZero.x : a.x / b.x, b.y == 0 ? whenZero.y : a.y / b.y, b.z == 0 ? whenZero.z : a.z / b.z};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Equality within the usual vector tolerance (squared distance below 1e-10).
  static bool NearlyEqual(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

// A unit quaternion, used for the device attitude.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat Identity() { return {}; }
  Vec3 Rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    const Vec3 u{x, y, z};
    const float s = w;
    // uv is the cross product u x v and uuv is u x uv. The short form holds only for a unit
    // quaternion. A quarter turn about z has z = w = 0.7071: for v = (1, 0, 0), uv is (0, 0.7071,
    // 0) and uuv is (-0.5, 0, 0), so the result is (0, 1, 0).
    const Vec3 uv{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const Vec3 uuv{u.y * uv.z - u.z * uv.y, u.z * uv.x - u.x * uv.z, u.x * uv.y - u.y * uv.x};
    return v + (uv * s + uuv) * 2.0f;
  }
};

inline constexpr float kDegToRad = 0.017453292f;

// Rotates (x, y) about the z axis by degrees; positive turns x towards y.
inline Vec3 RotateZ(Vec3 v, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  // With 90 degrees c is about 0 and s is 1, so (1, 0) becomes (0, 1); z passes through unchanged.
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace engine
