/*
 * Holds one table of 32 names for the whole process, indexed by layer number, with an empty string
 * for an unnamed layer. Defining fills a slot once and lookups read the same table, so names and
 * numbers pair one to one.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {
namespace {

// Made on first use, so static initialisers of any file may name layers.
std::array<std::string, Layers::Count>& Table() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> t;
        t[Layers::Default] = "Default";
        t[Layers::UI] = "UI";
        return t;
    }();
    return names;
}

}  // namespace

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count || name.empty()) return false;
    auto& table = Table();
    if (table[size_t(layer)] == name) return true;
    // With "UI" on 5, Define(6, "UI") fails because the name is taken, and Define(5, "Menu")
    // because the slot is.
    if (!table[size_t(layer)].empty() || NameToLayer(name) >= 0) return false;
    table[size_t(layer)] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int i = 0; i < Count; ++i)
        if (table[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Table()[size_t(layer)] : std::string();
}

std::string Layers::Names() {
    std::string out;
    for (const std::string& n : Table()) {
        if (n.empty()) continue;
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace eng
