// The legal page addresses are deployment settings, read from the running engine.
#include <gtest/gtest.h>

#include "data/Const.h"
#include "engine/core/Engine.h"

TEST(Const, LegalPageAddressesComeFromTheSettings) {
    eng::EngineConfig cfg;
    cfg.settings.Set(Const::kTermsUrlKey, "https://legal.test/policy#terms");
    cfg.settings.Set(Const::kPolicyUrlKey, "https://legal.test/policy#privacy");
    eng::Engine engine(cfg);
    EXPECT_EQ(Const::TermsURL(), "https://legal.test/policy#terms");
    EXPECT_EQ(Const::PolicyURL(), "https://legal.test/policy#privacy");
}
