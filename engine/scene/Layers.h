// Object layers: a number 0..31 on every game object. Cameras draw the layers of their culling
// mask (bit 1 << layer) and the UI raycaster is blocked by a layer mask. Scene files may name
// the layers the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Crowd = 8;  // the crowd rivals; the main camera shows or hides them
    static constexpr int Count = 32;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // "Default", "UI", "Crowd" -> their numbers; -1 for any other name.
    static int NameToLayer(std::string_view name);
    // The name of a named layer, or "" for an unnamed one.
    static std::string LayerToName(int layer);
    // The mask bit of a layer (0 for a layer outside 0..31).
    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < Count ? (1u << layer) : 0u;
    }
};

}  // namespace eng
