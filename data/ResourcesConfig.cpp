/*
 * Turns a JSON data asset into lists of loaded sprites, materials and whole numbers. Load fetches
 * the asset, and the helpers read one named field each, logging a bad field or entry and carrying
 * on, so one mistake does not cost the rest of the configuration. Bad entries leave a placeholder,
 * which keeps the position in a list equal to the index used to look it up.
 */
#include "data/ResourcesConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"

namespace {

// The list field `key` of the asset as resource paths; a missing field is an empty list.
std::vector<std::string> Paths(const nlohmann::json& asset, const char* key,
                               const std::string& at) {
    std::vector<std::string> paths;
    auto it = asset.find(key);
    if (it == asset.end()) return paths;
    if (!it->is_array()) {
        eng::Log::Error(at, ": ", key, ": expected a list of resource paths");
        return paths;
    }
    for (const auto& e : *it) {
        if (e.is_string()) {
            paths.push_back(e.get<std::string>());
        } else {
            eng::Log::Error(at, ": ", key, ": ", e.dump(), " is not a resource path");
            paths.emplace_back();  // keeps the indices of the entries after it
        }
    }
    return paths;
}

std::vector<eng::SpritePtr> Sprites(const nlohmann::json& asset, const char* key,
                                    const std::string& at) {
    std::vector<eng::SpritePtr> sprites;
    // The empty path that Paths leaves for a bad entry becomes a null sprite without asking the
    // loader. If entry 3 of 9 is bad, index 3 is null, index 4 still holds its own picture and the
    // list still has 9 entries.
    for (const std::string& p : Paths(asset, key, at))
        sprites.push_back(p.empty() ? nullptr : eng::Engine::Current().resources().LoadSprite(p));
    return sprites;
}

// Follows the same rule as Paths, with 0 as the placeholder: the list 5, "x", 7 gives 5, 0, 7. A
// number written with a fraction, such as 3.0, is not a whole number to the JSON library and also
// becomes 0.
std::vector<int> Ints(const nlohmann::json& asset, const char* key, const std::string& at) {
    std::vector<int> values;
    auto it = asset.find(key);
    if (it == asset.end()) return values;
    if (!it->is_array()) {
        eng::Log::Error(at, ": ", key, ": expected a list of whole numbers");
        return values;
    }
    for (const auto& e : *it) {
        if (!e.is_number_integer()) {
            eng::Log::Error(at, ": ", key, ": ", e.dump(), " is not a whole number");
            values.push_back(0);
        } else {
            values.push_back(e.get<int>());
        }
    }
    return values;
}

}  // namespace

std::unique_ptr<ResourcesConfig> ResourcesConfig::Load(const std::string& path) {
    // Created before the asset is read so that a failed read can still return an object. The
    // result is therefore never null, but its lists may be empty or shorter than expected, so an
    // index needs a size check.
    auto config = std::make_unique<ResourcesConfig>();
    auto asset = eng::Engine::Current().resources().LoadData(path);
    if (!asset || !asset->is_object()) {
        eng::Log::Error("ResourcesConfig: ", path, " is missing or not an object; no skin or ",
                        "country pictures");
        return config;
    }
    config->HatIcons = Sprites(*asset, "HatIcons", path);
    config->GreyHatIcons = Sprites(*asset, "GreyHatIcons", path);
    config->ColorIcons = Sprites(*asset, "ColorIcons", path);
    config->GreyColorIcons = Sprites(*asset, "GreyColorIcons", path);
    config->GlassIcons = Sprites(*asset, "GlassIcons", path);
    config->GreyGlassIcons = Sprites(*asset, "GreyGlassIcons", path);
    config->HatWeights = Ints(*asset, "HatWeights", path);
    config->GlassesWeights = Ints(*asset, "GlassesWeights", path);
    // Materials follow the sprite rule: an empty path gives a null entry, so a body colour keeps
    // its index even when an earlier one is bad.
    for (const std::string& p : Paths(*asset, "ColorMats", path))
        config->ColorMats.push_back(p.empty() ? nullptr
                                              : eng::Engine::Current().resources().LoadMaterial(p));
    config->CountryIcons = Sprites(*asset, "CountryIcons", path);
    return config;
}
