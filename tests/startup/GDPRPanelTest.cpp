// The consent panel on the panel framework: its layer and logo when it opens, the two legal
// pages, and the consent stored by Accept, which closes the panel and unwires its buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"
#include "startup/GDPRPanel.h"
#include "tests/ui/UiFixture.h"

namespace {

class GDPRPanelTest : public uifixture::UiFixture {
  protected:
    void SetUp() override {
        // The shipped layout and its pictures, so that its element paths are what the panel
        // finds.
        for (const char* file : {"ui/GDPRPanel.json", "sprites/Startup.json"}) {
            std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/" + file);
            std::stringstream text;
            text << in.rdbuf();
            Write(file, text.str());
        }
        settings_.Set("legal.terms_url", "https://legal.example/policy#terms");
        settings_.Set("legal.policy_url", "https://legal.example/policy#privacy");
        root = MakeRoot({});
        ASSERT_TRUE(root);
        panel = root->Add<GDPRPanel>();
        ASSERT_TRUE(panel);
        Frame();
    }
    UIRoot* root = nullptr;
    GDPRPanel* panel = nullptr;
};

TEST_F(GDPRPanelTest, OpensOnLayerHundredWithoutTheLogo) {
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
    EXPECT_EQ(panel->GetCurrentSortLayer(), GDPRPanel::kSortLayer);
    ASSERT_TRUE(panel->PanelCanvas());
    EXPECT_EQ(panel->PanelCanvas()->sortingOrder(), GDPRPanel::kSortLayer);
    ASSERT_TRUE(panel->Logo);
    EXPECT_FALSE(panel->Logo->activeSelf());
}

TEST_F(GDPRPanelTest, TeamAndPolicyOpenTheLegalPages) {
    panel->Team->Press();
    panel->Policy->Press();
    EXPECT_EQ(engine().application().openedUrls(),
              (std::vector<std::string>{"https://legal.example/policy#terms",
                                        "https://legal.example/policy#privacy"}));
    EXPECT_EQ(root->Get<GDPRPanel>(), panel);
}

TEST_F(GDPRPanelTest, AcceptStoresTheConsentAndCloses) {
    EXPECT_FALSE(engine().saveStore().HasKey(GDPRPanel::kConsentKey));
    eng::Button* accept = panel->Accept.get();
    panel->Accept->Press();
    EXPECT_EQ(engine().saveStore().Read(GDPRPanel::kConsentKey), nlohmann::json(true));
    EXPECT_TRUE(MaxADHandler::Inst()->IsInit());
    EXPECT_EQ(root->Get<GDPRPanel>(), nullptr);
    EXPECT_EQ(accept->onClick.listenerCount(), 0u);  // unwired before it goes
    Frame();
    EXPECT_TRUE(root->m_currentUI.empty());
}

}  // namespace
