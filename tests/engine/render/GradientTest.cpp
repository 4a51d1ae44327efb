// Gradient evaluation: blending between keys and holding beyond the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Gradient.h"

namespace {

// Samples one three-key gradient at a table of times, comparing the four channels within 1e-5,
// then samples a gradient with no keys, which gives white.
TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondTheEnds) {
    // The keys are deliberately out of time order. At 0.25, halfway from (1, 0, 0, 1) to (0, 1, 0,
    // 0), the result is (0.5, 0.5, 0, 0.5).
    eng::Gradient g({{1.0f, {0, 0, 1, 1}}, {0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 0}}});
    struct Case {
        float t;
        eng::Color expected;
    } cases[] = {
        {-3, {1, 0, 0, 1}},
        {0, {1, 0, 0, 1}},
        {0.25f, {0.5f, 0.5f, 0, 0.5f}},
        {0.5f, {0, 1, 0, 0}},
        {0.75f, {0, 0.5f, 0.5f, 0.5f}},
        {1, {0, 0, 1, 1}},
        {40, {0, 0, 1, 1}},
        {NAN, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        eng::Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
    EXPECT_EQ(eng::Gradient().Evaluate(0.3f), eng::Color::White());
}

}  // namespace
