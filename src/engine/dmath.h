// Deterministic maths: sin, cos and atan2 of our own, bit-identical on every compiler and CPU
// (the C library's versions differ between implementations). Accurate to about one ulp.
// Used by level generation and procedural art, whose results must agree between devices.
#pragma once

namespace engine::dmath {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 6.28318530717958647692;

double sin(double x);
double cos(double x);
double atan(double x);
double atan2(double y, double x);

// Fractional part x - floor(x); exact, so deterministic.
double fract(double x);

}  // namespace engine::dmath
