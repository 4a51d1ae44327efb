// ResourcesConfig: the pictures and materials that belong to skins and countries, a hand-authored
// data asset ("Config/ResourcesConfig", content/config/ResourcesConfig.json). Lists are indexed by
// skin index (0 to 8) or by country index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {
class Material;
}

class ResourcesConfig {
  public:
    // Reads the data asset at `path` and loads the pictures and materials it names (resource
    // paths). A missing asset gives empty lists; a bad entry is reported and stays null (so the
    // entries after it keep their indices). Both are logged.
    static std::unique_ptr<ResourcesConfig> Load(const std::string& path);

    std::vector<eng::SpritePtr> HatIcons, GreyHatIcons;
    std::vector<eng::SpritePtr> ColorIcons, GreyColorIcons;
    std::vector<eng::SpritePtr> GlassIcons, GreyGlassIcons;
    std::vector<int> HatWeights, GlassesWeights;
    // One body material per body colour.
    std::vector<std::shared_ptr<eng::Material>> ColorMats;
    // Country flags, by the country index of the battle identities.
    std::vector<eng::SpritePtr> CountryIcons;
};
