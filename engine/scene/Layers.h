// Object layers: a number 0..31 on every game object. Cameras draw the layers of their culling
// mask (bit 1 << layer) and the UI raycaster is blocked by a layer mask.
//
// Scene files may name layers instead of numbering them. The engine names only its own two,
// "Default" (0) and "UI" (5); a game names the layers it uses once at start-up (Define, usually
// from a static initialiser with ENG_NAME_LAYER), before any scene is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Count = 32;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // Names layer `layer`. Naming a layer again with the same name does nothing; false (and no
    // change) for a layer outside 0..31, an empty name, a layer that has another name or a name
    // that another layer has.
    static bool Define(int layer, std::string_view name);
    // The number of a named layer; -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The name of a named layer, or "" for an unnamed one.
    static std::string LayerToName(int layer);
    // The names of the named layers in layer order, for messages: "Default, UI, ...".
    static std::string Names();
    // The mask bit of a layer (0 for a layer outside 0..31).
    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < Count ? (1u << layer) : 0u;
    }
};

// Names a layer from a static initialiser, at start-up:
//   ENG_NAME_LAYER(Water, 4)   (scene files may then say "layer": "Water")
#define ENG_NAME_LAYER(Name, Number) \
    static const bool eng_named_layer_##Name = ::eng::Layers::Define(Number, #Name)

}  // namespace eng
