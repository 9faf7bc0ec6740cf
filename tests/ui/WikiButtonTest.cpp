/*
 * Checks how a button for an online article finds its title, when it is not created at all, and
 * which address and title it hands to the host. A small German string table is loaded for each
 * test, and the host bridge records the call instead of opening anything.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Label.h"
#include "quiz/DataEntry.h"
#include "services/HostSettings.h"
#include "tests/services/support/ShippedResourceStage.h"
#include "ui/Settings.h"
#include "ui/WikiButton.h"

namespace {

using Call = RecordingHostBridge::Call;

DataEntry entryWithWiki(const std::string& wiki) {
    eng::VariantMap record;
    record["id"] = 7;
    record["name"] = "Somewhere";
    // An empty argument leaves the key out of the record, which stands for an entry without an
    // article.
    if (!wiki.empty()) record["wiki"] = wiki;
    return DataEntry(record);
}

class WikiButtonTest : public ShippedResourceStage {
  protected:
    void SetUp() override {
        ShippedResourceStage::SetUp();
        useLanguage("de",
                    "\"Germany\" = \"Deutschland\";\n"
                    "\"Germany-wiki\" = \"Deutschland (Staat)\";\n"
                    "\"Bosnia\" = \"{Bosnien|und} Herzegowina\";\n"
                    "\"Nowhere-wiki\" = \"Nirgendwo\";\n");
    }
    void TearDown() override {
        // The localization object is shared, so the language goes back to English before the base
        // class tears down.
        Localization::getInstance()->setLocale("en");
        ShippedResourceStage::TearDown();
    }
};

TEST_F(WikiButtonTest, TitleComesFromTheWikiFormOrTheMarkupFreeName) {
    struct Case {
        const char* wiki;
        std::optional<std::string> title;
    };
    const Case cases[] = {
        {"Germany", "Deutschland (Staat)"},     // the "-wiki" form wins over the name
        {"Bosnia", "Bosnien und Herzegowina"},  // braces dropped, the bar becomes a space
        {"Nowhere", "Nirgendwo"},               // only the "-wiki" form is translated
        {"Atlantis", std::nullopt},             // translated under neither key
        {"", std::nullopt},                     // no "wiki" value at all
    };
    for (const Case& c : cases) {
        const DataEntry entry = entryWithWiki(c.wiki);
        // The title is looked up by the "wiki" value, first with "-wiki" appended and then alone.
        // The entry's own name, "Somewhere", plays no part.
        EXPECT_EQ(WikiButton::articleTitle(&entry), c.title) << c.wiki;
        EXPECT_EQ(WikiButton::create(&entry) != nullptr, c.title.has_value()) << c.wiki;
    }
    EXPECT_EQ(WikiButton::create(nullptr), nullptr);
}

TEST_F(WikiButtonTest, OpensTheArticleInTheInterfaceLanguage) {
    const DataEntry entry = entryWithWiki("Bosnia");
    WikiButton* button = WikiButton::create(&entry);
    ASSERT_NE(button, nullptr);
    scene_->addChild(button);
    ASSERT_NE(button->getTextLabel(), nullptr);
    EXPECT_EQ(button->getTextLabel()->getString(), "Wiki");  // the same word in every language
    EXPECT_EQ(button->getLabelConfig().fontSize, Settings::settings()->getLabelCfg(2).fontSize);

    const std::string address =
        std::string("https://de.") + host_settings::kEncyclopediaMobileHost + "/wiki/";
    EXPECT_EQ(button->getUrl(), address);
    button->activate();
    // The address holds the language and the fixed path; the title travels as a separate argument,
    // with its markup already removed.
    EXPECT_EQ(host->callsOf("openLinkURL"),
              (std::vector<Call>{{"openLinkURL", {address, "Bosnien und Herzegowina"}}}));
}

}  // namespace
