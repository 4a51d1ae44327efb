/*
 * Stores a material's named values, derives its drawing queue and builds materials from JSON. The
 * main colour lives in its own member, and the accessors route "_Color" to it. FromJson fills a
 * fresh material and returns it only if each field it reads is well formed, so callers never get a
 * half-read one.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Accepts colour text or three or four numbers; with three, alpha is 1. Array numbers are taken as
// they are, without clamping.
bool ReadColour(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return Color::Parse(v.get<std::string>(), out);
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

}  // namespace

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color") {
        color = value;
    } else {
        colors_[property] = value;
    }
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
}

// Colours and numbers are separate maps, so a property known here may still read as white through
// GetColor if it holds a number.
bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || colors_.count(property) || floats_.count(property);
}

int Material::renderQueue() const {
    // An explicit queue wins over the derived one: 2000 with alpha 0.5 still draws as opaque. A
    // negative value means derive it.
    if (renderQueue_ >= 0) return renderQueue_;
    if (shader.find("Transparent") != std::string::npos || color.a < 1.0f) return kTransparentQueue;
    return kOpaqueQueue;
}

MaterialPtr Material::FromJson(const nlohmann::json& d, std::string& error) {
    if (!d.is_object()) {
        error = "expected a material object {\"shader\", \"color\", \"properties\"}";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    if (auto it = d.find("shader"); it != d.end()) {
        if (!it->is_string()) {
            error = "shader: expected a text";
            return nullptr;
        }
        m->shader = it->get<std::string>();
    }
    if (auto it = d.find("color"); it != d.end() && !ReadColour(*it, m->color)) {
        error = "color: expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]";
        return nullptr;
    }
    if (auto it = d.find("renderQueue"); it != d.end()) {
        // Compared as 64 bits before narrowing, so 4294967296 is refused instead of wrapping to 0.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 5000) {
            error = "renderQueue: expected a whole number 0..5000";
            return nullptr;
        }
        m->renderQueue_ = it->get<int>();
    }
    if (auto it = d.find("properties"); it != d.end()) {
        if (!it->is_object()) {
            error = "properties: expected an object of named colours and numbers";
            return nullptr;
        }
        // Read after "color", so a colour given here as "_Color" replaces the main one.
        for (auto& [key, value] : it->items()) {
            Color c;
            if (value.is_number()) {
                m->SetFloat(key, value.get<float>());
            } else if (ReadColour(value, c)) {
                m->SetColor(key, c);
            } else {
                error = "properties." + key + ": expected a colour or a number";
                return nullptr;
            }
        }
    }
    return m;
}

const Material& Material::Default() {
    // Built on first use and shared by all callers, hence const: a tint here would show
    // everywhere.
    static const Material white;
    return white;
}

}  // namespace eng
