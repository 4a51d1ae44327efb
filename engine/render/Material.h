// Material: how a surface is drawn: a shader name, a main colour and named colour and number
// properties ("_Tint", "_Glossiness", ...) that the shader reads.
//
// A material loaded by path (Resources::LoadMaterial, content/materials/<Name>.json) is an asset
// shared by every renderer that uses it; changing it changes them all. A renderer's material()
// and a skybox's material are the owner's own copies, so the game can tint them freely.
//
// File: {"shader": "Standard", "color": "#FFFFFF", "renderQueue": 2000,
//        "properties": {"_Tint": "#80C0FF", "_Exposure": 1.2}}
//   a property given as a colour ("#RRGGBB[AA]" or [r, g, b(, a)]) is a colour property, a number
//   is a number property. "_Color" is the main colour. renderQueue (optional) orders drawing:
//   below 2500 opaque, from 2500 transparent; by default a shader whose name contains
//   "Transparent" or a main colour with alpha below 1 is transparent (3000), else opaque (2000).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
  public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kFirstTransparentQueue = 2500;  // queues from here draw as transparent

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;  // the resource path it was loaded from; "" for one made in code
    std::string shader = "Standard";
    Color color = Color::White();  // "_Color"

    // Named properties. "_Color" reads and writes `color`. An absent colour reads as white, an
    // absent number as 0.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    bool HasProperty(const std::string& property) const;
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }

    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool transparent() const { return renderQueue() >= kFirstTransparentQueue; }

    // A new material with the same values (a renderer's own copy).
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }

    // Reads a material description (see above). On a wrong shape returns null and sets `error`
    // to "<field>: <message>".
    static MaterialPtr FromJson(const nlohmann::json& description, std::string& error);

    // The white opaque material drawn where none is set.
    static const Material& Default();

  private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    int renderQueue_ = -1;  // -1: from the shader name and colour
};

}  // namespace eng
