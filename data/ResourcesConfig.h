// ResourcesConfig: the pictures and materials that belong to skins and countries, a hand-authored
// data asset ("Config/ResourcesConfig", content/config/ResourcesConfig.json). Lists are indexed by
// skin index (0 to 8) or by country index.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {
class Material;
}

class ResourcesConfig {
  public:
    std::vector<eng::SpritePtr> HatIcons, GreyHatIcons;
    std::vector<eng::SpritePtr> ColorIcons, GreyColorIcons;
    std::vector<eng::SpritePtr> GlassIcons, GreyGlassIcons;
    std::vector<int> HatWeights, GlassesWeights;
    // One body material per body colour.
    std::vector<std::shared_ptr<eng::Material>> ColorMats;
    // Country flags, by the country index of the battle identities.
    std::vector<eng::SpritePtr> CountryIcons;
};
