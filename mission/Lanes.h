// Eight floats worked on side by side: the same arithmetic as on one float, lane by lane, in
// loops the compiler turns into vector instructions. Maths written once over `F` (float or
// Lanes) gives each lane bit for bit what the float version gives, since every operation is
// the same rounded IEEE one.
#pragma once

#include <cmath>
#include <cstdint>

namespace jr {

inline constexpr int kLanes = 8;

// Lane arithmetic is only quick folded into the code that uses it.
#define JR_LANES_INLINE [[gnu::always_inline]] inline

// A function doing lane work, built twice: a second copy for processors with 256-bit vectors,
// where eight lanes are one register, is chosen as the program loads when the processor has
// them. Every operation is still the same rounded IEEE one (no fused multiply-add), so both
// copies give the same bits. Clang's builds (for the sanitizers) keep the one copy.
#if defined(__x86_64__) && !defined(__clang__)
#define JR_LANES_WIDE [[gnu::target_clones("avx2", "default")]]
#else
#define JR_LANES_WIDE
#endif

/// A lane-by-lane truth value: all bits set for true, clear for false.
struct LaneMask {
  std::int32_t m[kLanes];
  JR_LANES_INLINE friend LaneMask operator&(LaneMask a, LaneMask b) {
    LaneMask r;
    for (int i = 0; i < kLanes; ++i) r.m[i] = a.m[i] & b.m[i];
    return r;
  }
  JR_LANES_INLINE friend LaneMask operator|(LaneMask a, LaneMask b) {
    LaneMask r;
    for (int i = 0; i < kLanes; ++i) r.m[i] = a.m[i] | b.m[i];
    return r;
  }
  JR_LANES_INLINE friend LaneMask operator!(LaneMask a) {
    LaneMask r;
    for (int i = 0; i < kLanes; ++i) r.m[i] = ~a.m[i];
    return r;
  }
  bool operator[](int lane) const { return m[lane] != 0; }
};

struct Lanes {
  float v[kLanes];

  Lanes() = default;
  Lanes(float each) {  // NOLINT: a float broadcasts, as in the float version's arithmetic
    for (float& x : v) x = each;
  }
  float& operator[](int lane) { return v[lane]; }
  float operator[](int lane) const { return v[lane]; }
};

#define JR_LANE_OPERATOR(op)                                                    \
  JR_LANES_INLINE Lanes operator op(Lanes a, Lanes b) {                         \
    Lanes r;                                                                    \
    for (int i = 0; i < kLanes; ++i) r.v[i] = a.v[i] op b.v[i];                 \
    return r;                                                                   \
  }                                                                             \
  JR_LANES_INLINE Lanes operator op(Lanes a, float b) { return a op Lanes(b); } \
  JR_LANES_INLINE Lanes operator op(float a, Lanes b) { return Lanes(a) op b; }
JR_LANE_OPERATOR(+)
JR_LANE_OPERATOR(-)
JR_LANE_OPERATOR(*)
JR_LANE_OPERATOR(/)
#undef JR_LANE_OPERATOR

#define JR_LANE_COMPARISON(op)                                                     \
  JR_LANES_INLINE LaneMask operator op(Lanes a, Lanes b) {                         \
    LaneMask r;                                                                    \
    for (int i = 0; i < kLanes; ++i) r.m[i] = a.v[i] op b.v[i] ? -1 : 0;           \
    return r;                                                                      \
  }                                                                                \
  JR_LANES_INLINE LaneMask operator op(Lanes a, float b) { return a op Lanes(b); } \
  JR_LANES_INLINE LaneMask operator op(float a, Lanes b) { return Lanes(a) op b; }
JR_LANE_COMPARISON(<)
JR_LANE_COMPARISON(<=)
JR_LANE_COMPARISON(>)
#undef JR_LANE_COMPARISON

JR_LANES_INLINE Lanes operator-(Lanes a) {
  Lanes r;
  for (int i = 0; i < kLanes; ++i) r.v[i] = -a.v[i];
  return r;
}

// The same names for a float and for lanes, so that maths over F reads alike for both.
JR_LANES_INLINE float select(bool when, float a, float b) { return when ? a : b; }
JR_LANES_INLINE Lanes select(LaneMask when, Lanes a, Lanes b) {
  Lanes r;
  for (int i = 0; i < kLanes; ++i) r.v[i] = when.m[i] ? a.v[i] : b.v[i];
  return r;
}
JR_LANES_INLINE bool both(bool a, bool b) { return a && b; }
JR_LANES_INLINE LaneMask both(LaneMask a, LaneMask b) { return a & b; }
JR_LANES_INLINE bool anyOf(bool when) { return when; }
JR_LANES_INLINE bool anyOf(LaneMask when) {
  std::int32_t any = 0;
  for (int i = 0; i < kLanes; ++i) any |= when.m[i];
  return any != 0;
}
JR_LANES_INLINE float sqrtOf(float a) { return std::sqrt(a); }
JR_LANES_INLINE Lanes sqrtOf(Lanes a) {
  Lanes r;
  for (int i = 0; i < kLanes; ++i) r.v[i] = std::sqrt(a.v[i]);
  return r;
}
JR_LANES_INLINE float absOf(float a) { return std::abs(a); }
JR_LANES_INLINE Lanes absOf(Lanes a) {
  Lanes r;
  for (int i = 0; i < kLanes; ++i) r.v[i] = std::abs(a.v[i]);
  return r;
}
/// The size of `size` with the sign of `sign`.
JR_LANES_INLINE float copysignOf(float size, float sign) { return std::copysign(size, sign); }
JR_LANES_INLINE Lanes copysignOf(Lanes size, Lanes sign) {
  Lanes r;
  for (int i = 0; i < kLanes; ++i) r.v[i] = std::copysign(size.v[i], sign.v[i]);
  return r;
}

}  // namespace jr
