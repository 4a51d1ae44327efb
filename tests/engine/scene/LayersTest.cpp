// Layer names: the engine's own two, and the names a game gives its layers at start-up.
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"

namespace {

TEST(LayersTest, AGameNamesItsLayersOnceAndNoNameOrLayerIsTakenTwice) {
    EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(eng::Layers::NameToLayer(""), -1);

    ASSERT_TRUE(eng::Layers::Define(30, "Weather"));
    EXPECT_EQ(eng::Layers::NameToLayer("Weather"), 30);
    EXPECT_EQ(eng::Layers::LayerToName(30), "Weather");
    EXPECT_NE(eng::Layers::Names().find("Weather"), std::string::npos);
    EXPECT_TRUE(eng::Layers::Define(30, "Weather"));  // the same name again

    const struct {
        int layer;
        const char* name;
    } refused[] = {
        {30, "Clouds"},   // the layer has a name
        {31, "Weather"},  // the name belongs to another layer
        {31, "UI"},       // so does the engine's own
        {32, "Beyond"},   // no such layer
        {-1, "Below"},   {31, ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.layer) + " " + c.name);
        EXPECT_FALSE(eng::Layers::Define(c.layer, c.name));
    }
    EXPECT_EQ(eng::Layers::LayerToName(30), "Weather");
    EXPECT_EQ(eng::Layers::LayerToName(31), "");
    EXPECT_EQ(eng::Layers::NameToLayer("Clouds"), -1);
    EXPECT_EQ(eng::Layers::LayerToName(40), "");
}

}  // namespace
