// Polynomial kernels after the classic freely distributable maths library: Cody-Waite reduction
// by pi/2 in three parts, then minimax polynomials on [-pi/4, pi/4]. Only +, -, *, / and
// comparisons are used, which IEEE 754 rounds the same everywhere (with contraction off).
#include "engine/dmath.h"

#include <cmath>
#include <limits>

namespace engine::dmath {
namespace {

constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// sin on [-pi/4, pi/4] of x + y, y being the tail of the reduced argument.
double kernel_sin(double x, double y) {
  double z = x * x;
  double v = z * x;
  double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernel_cos(double x, double y) {
  double z = x * x;
  double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  double hz = 0.5 * z;
  double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

constexpr double INV_PIO2 = 6.36619772367581382433e-01;
constexpr double PIO2_1 = 1.57079632673412561417e+00;
constexpr double PIO2_2 = 6.07710050630396597660e-11;
constexpr double PIO2_3 = 2.02226624871116645580e-21;
constexpr double PIO2_3T = 8.47842766036889956997e-32;

// Reduces x to y0 + y1 in [-pi/4, pi/4] and returns the quadrant. Exact enough for |x| < 2^28;
// beyond that the game has no meaningful angles and we reduce with fmod (exact, hence portable).
int reduce(double x, double& y0, double& y1) {
  if (!(std::fabs(x) < 268435456.0)) {
    if (!std::isfinite(x)) {
      y0 = std::numeric_limits<double>::quiet_NaN();
      y1 = 0;
      return 0;
    }
    x = std::fmod(x, TAU);
  }
  double n = std::nearbyint(x * INV_PIO2);
  // Three-part product keeps the reduction exact to well below an ulp for game-sized inputs.
  double r = x - n * PIO2_1;
  double w = n * PIO2_2;
  double t = r;
  r = t - w;
  w = n * PIO2_3 - ((t - r) - w);
  double t2 = r;
  r = t2 - w;
  w = n * PIO2_3T - ((t2 - r) - w);
  y0 = r - w;
  y1 = (r - y0) - w;
  long long q = static_cast<long long>(n);
  return static_cast<int>(q & 3);
}

constexpr double ATAN_HI[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double ATAN_LO[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr double AT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                         1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                         9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                         6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                         4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                         1.62858201153657823623e-02};
constexpr double PI_LO = 1.2246467991473531772E-16;

}  // namespace

double sin(double x) {
  if (std::fabs(x) < 0.7853981633974483) return kernel_sin(x, 0.0);
  double y0, y1;
  switch (reduce(x, y0, y1)) {
    case 0: return kernel_sin(y0, y1);
    case 1: return kernel_cos(y0, y1);
    case 2: return -kernel_sin(y0, y1);
    default: return -kernel_cos(y0, y1);
  }
}

double cos(double x) {
  if (std::fabs(x) < 0.7853981633974483) return kernel_cos(x, 0.0);
  double y0, y1;
  switch (reduce(x, y0, y1)) {
    case 0: return kernel_cos(y0, y1);
    case 1: return -kernel_sin(y0, y1);
    case 2: return -kernel_cos(y0, y1);
    default: return kernel_sin(y0, y1);
  }
}

double atan(double x) {
  if (std::isnan(x)) return x;
  double ax = std::fabs(x);
  if (ax >= 7.0e18) return std::copysign(ATAN_HI[3] + ATAN_LO[3], x);
  int id;
  if (ax < 0.4375) {
    if (ax < 1.0e-9) return x;
    id = -1;
  } else if (ax < 1.1875) {
    if (ax < 0.6875) {
      id = 0;
      ax = (2.0 * ax - 1.0) / (2.0 + ax);
    } else {
      id = 1;
      ax = (ax - 1.0) / (ax + 1.0);
    }
  } else if (ax < 2.4375) {
    id = 2;
    ax = (ax - 1.5) / (1.0 + 1.5 * ax);
  } else {
    id = 3;
    ax = -1.0 / ax;
  }
  double z = ax * ax;
  double w = z * z;
  double s1 = z * (AT[0] + w * (AT[2] + w * (AT[4] + w * (AT[6] + w * (AT[8] + w * AT[10])))));
  double s2 = w * (AT[1] + w * (AT[3] + w * (AT[5] + w * (AT[7] + w * AT[9]))));
  double r;
  if (id < 0) {
    r = ax - ax * (s1 + s2);
  } else {
    r = ATAN_HI[id] - ((ax * (s1 + s2) - ATAN_LO[id]) - ax);
  }
  return std::copysign(r, x);
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 1.0) return atan(y);
  if (y == 0.0) {
    if (std::signbit(x)) return std::copysign(PI, y);
    return y;  // +0 or -0
  }
  if (x == 0.0) return std::copysign(PI / 2, y);
  if (std::isinf(x)) {
    if (std::isinf(y)) return std::copysign(std::signbit(x) ? 3 * PI / 4 : PI / 4, y);
    return std::signbit(x) ? std::copysign(PI, y) : std::copysign(0.0, y);
  }
  if (std::isinf(y)) return std::copysign(PI / 2, y);
  double q = std::fabs(y / x);
  double z;
  // Quotients too large or too small lose nothing worth keeping: clamp like the reference does.
  if (q > 1.0e60) {
    z = PI / 2 + 0.5 * PI_LO;
  } else if (std::signbit(x) && q < 1.0e-60) {
    z = 0.0;
  } else {
    z = atan(q);
  }
  if (!std::signbit(x)) return std::copysign(z, y);
  return std::copysign(PI - (z - PI_LO), y);
}

double fract(double x) { return x - std::floor(x); }

}  // namespace engine::dmath
