// Localization: the table by language setting, its fallbacks, and missing terms.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// Looks up terms in two small language tables, with the language chosen by a setting or switched
// at run time. The engine, and with it the localization, is made on the first call of loc(), so
// settings must be in place before that call. Load problems are read back from the captured log.
class LocalizationTest : public testing_content::ContentFixture {
  protected:
    LocalizationTest() {
        Write("localization/zh-CN.json",
              R"({"Item": {"Apple": "苹果"}, "buff_x2": "双倍", "broken": 5})");
        Write("localization/en.json", R"({"buff_x2": "Double"})");
    }
    eng::Localization& loc() { return engine().localization(); }
};

TEST_F(LocalizationTest, TheLanguageSettingPicksTheTableWithFallbackToChinese) {
    struct Case {
        const char* setting;  // nullptr: not set
        const char* language;
        const char* text;    // of "buff_x2"
        const char* logged;  // a fragment of the error line, or nullptr
    } cases[] = {
        {nullptr, "zh-CN", "双倍", nullptr},
        {"en", "en", "Double", nullptr},
        {"fr", "zh-CN", "双倍", "no table for language 'fr' (content/localization/fr.json)"},
        {"../../secrets", "zh-CN", "双倍", "'../../secrets' is not a language code"},
    };
    // Read at first use, or read ahead: the same table and the same lines, logged at first use.
    for (bool ahead : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.setting ? c.setting : "(default)") +
                         (ahead ? ", read ahead" : ""));
            engine_.reset();
            settings_ = {};
            if (c.setting) settings_.Set("language", c.setting);
            log_.Clear();
            if (ahead) {
                loc().ReadAhead();
                EXPECT_TRUE(log_.errors().empty());
            }
            EXPECT_EQ(loc().Get("buff_x2"), c.text);
            EXPECT_EQ(loc().language(), c.language);
            if (c.logged) {
                EXPECT_TRUE(log_.Contains(c.logged));
            }
            EXPECT_EQ(log_.Contains("zh-CN.json: broken: expected a text"), c.text[0] != 'D');
        }
    }
}

TEST_F(LocalizationTest, NestedTermsResolveAndMissingTermsShowTheirKeyLoggedOnce) {
    EXPECT_EQ(loc().Get("Item/Apple"), "苹果");
    // Must come before the Clear below, since the bad entry is reported when the table is loaded.
    EXPECT_TRUE(log_.Contains("content/localization/zh-CN.json: broken: expected a text"));
    log_.Clear();
    EXPECT_EQ(loc().Get("const_Sec"), "const_Sec");
    EXPECT_EQ(loc().Get("const_Sec"), "const_Sec");
    EXPECT_EQ(loc().Get("broken"), "broken");
    // Three lookups give two lines: one for const_Sec, asked twice, and one for broken, whose
    // value 5 was dropped.
    EXPECT_EQ(log_.errors().size(), 2u);

    // Switching language: the new table, and a term missing there is the key (no mixing).
    EXPECT_TRUE(loc().SetLanguage("en"));
    EXPECT_EQ(loc().Get("buff_x2"), "Double");
    EXPECT_EQ(loc().Get("Item/Apple"), "Item/Apple");
    EXPECT_FALSE(loc().SetLanguage("de"));
    EXPECT_FALSE(loc().SetLanguage("en/../zh-CN"));
    // Both refused switches, one without a table and one that is no language code, leave the
    // current language in place.
    EXPECT_EQ(loc().language(), "en");
}

// A layout's text that is a term shows the term's text in the player's language; any other text,
// a term's text among them, shows as written.
TEST_F(LocalizationTest, LayoutTextsThatAreTermsShowTheirText) {
    engine_.reset();
    settings_.Set("language", "en");
    Write("ui/Labels.json", R"({"name": "Labels", "children": [
      {"name": "Term", "components": [{"type": "Text", "text": "buff_x2"}]},
      {"name": "Plain", "components": [{"type": "Text", "text": "正在吃"}]},
      {"name": "Nested", "components": [{"type": "Text", "text": "Item/Apple"}]}]})");
    eng::GameObject* labels = engine().resources().Instantiate("UI/Labels");
    ASSERT_NE(labels, nullptr);
    auto textOf = [&](const char* child) {
        return labels->transform()->Find(child)->gameObject()->GetComponent<eng::Text>()->text();
    };
    EXPECT_EQ(textOf("Term"), "Double");
    EXPECT_EQ(textOf("Plain"), "正在吃");
    EXPECT_EQ(textOf("Nested"), "Item/Apple");  // no English text: shown as written, not logged
    EXPECT_FALSE(log_.Contains("no text for term"));
}

}  // namespace
