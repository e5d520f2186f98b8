// The 32 physics and rendering layers; names are scene data.
#pragma once

#include <cstdint>

namespace jr {

constexpr int kLayerCount = 32;
constexpr int kNoLayer = -1;  // what a name that the scene does not define maps to
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

}  // namespace jr
