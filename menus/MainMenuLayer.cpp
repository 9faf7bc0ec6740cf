/*
 * Builds the start screen as two panels on one sliding node: the continents with a row of general
 * buttons, and one screen width to the right the submenu of a chosen continent. A button carries a
 * group index in its itemValue or a quiz mode in its user object, and the handlers read these back
 * to open a submenu, start a screen or reset progress. Set-up has a fixed order, because the title
 * measures itself against the back button and the first row of buttons hangs from the line under
 * the title. Progress, locks and stars are read while the nodes are built, so a change shows once
 * they are built again.
 */
#include "menus/MainMenuLayer.h"

#include <algorithm>
#include <cstdio>

#include "app/BaseScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "menus/PromoDialog.h"
#include "menus/ResetProgressDialog.h"
#include "menus/SettingsLayer.h"
#include "menus/TableLayer.h"
#include "play/QuizLayer.h"
#include "play/ReviewLayer.h"
#include "quiz/Player.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuizData.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/TableData.h"
#include "services/Analytics.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/ParameterSet.h"
#include "ui/Settings.h"
#include "ui/StringHelpers.h"

namespace {

constexpr const char* kButtonSound = "button.mp3";
constexpr const char* kStarPicture = "misc/star.png";
constexpr const char* kEmptyStarPicture = "misc/star-empty.png";
constexpr const char* kModeButtonPicture = "menu/mode-button.png";
constexpr const char* kCompletedModeButtonPicture = "menu/mode-button-complete.png";
// Above the panels and the title.
constexpr int kQuitNoteZOrder = 100;

void playButtonSound() { SoundEngine::getInstance()->playEffect(kButtonSound); }

eng::Size visibleSize() { return eng::Stage::instance().getVisibleSize(); }

// The continents of the main panel by layout name, top row first.
struct GroupButton {
    const char* name;
    const char* group;
};
// The names tie in with addModeButtons, whose constraints spell them out: mode1 to mode3 form the
// top row, mode4 to mode6 the second. A group missing from g_mainMenuModeGroups gets no button.
constexpr GroupButton kGroupButtons[] = {
    {"mode1", "Europe"}, {"mode2", "Asia"},      {"mode3", "NorthAmerica"},
    {"mode4", "Africa"}, {"mode5", "Australia"}, {"mode6", "SouthAmerica"},
};

// Without a banner, the bottom row keeps this much of the screen height under it.
constexpr float kNoBannerMargin = 0.04f;

}  // namespace

// Returns null when the scene or the layer cannot be made. The layer joins the scene only after
// its initialisation has succeeded, so the scene does not end up with a half-built menu.
// `parameters` may be null, which opens the main panel.
BaseScene* MainMenuLayer::scene(ParameterSet* parameters) {
    BaseScene* screen = BaseScene::createWithTag(LayerTag::MainMenu);
    if (!screen) return nullptr;
    MainMenuLayer* layer = eng::createAutoreleased(
        new MainMenuLayer, [&](MainMenuLayer* l) { return l->initWithParameters(parameters); });
    if (!layer) return nullptr;
    screen->addChild(layer);
    return screen;
}

bool MainMenuLayer::initWithParameters(ParameterSet* parameters) {
    if (!BaseLayer::init()) return false;
    const eng::Size screen = visibleSize();

    // Anchored at its corner and as large as the screen, so its x position alone says which panel
    // shows: 0 for the main one, minus the screen width for the submenu.
    slidingPanel = eng::Node::create();
    slidingPanel->setAnchorPoint({0, 0});
    slidingPanel->setPosition({0, 0});
    slidingPanel->setContentSize(screen);
    addChild(slidingPanel);
    mainMenu = eng::Menu::create();
    mainMenu->setPosition({0, 0});
    slidingPanel->addChild(mainMenu, kMenuZOrder);
    submenuPanel = eng::Node::create();
    submenuPanel->setAnchorPoint({0, 0});
    submenuPanel->setPosition({screen.width, 0});
    submenuPanel->setContentSize(screen);
    slidingPanel->addChild(submenuPanel);
    // A child of the sliding panel and not of submenuPanel, so it needs the offset of one screen
    // width itself. With a 400-point screen it stands at 400, and comes to 0 when the panel slides
    // to -400.
    submenuMenu = eng::Menu::create();
    submenuMenu->setAnchorPoint({0, 0});
    submenuMenu->setPosition({screen.width, 0});
    slidingPanel->addChild(submenuMenu, kMenuZOrder);

    // Without groups there is no submenu to come back from, and backButton stays null; the code
    // that uses it later tests for that.
    if (!g_mainMenuModeGroups.empty()) {
        backButton = MenuItemPicture::create("misc/back.png", Settings::settings()->buttonColor,
                                             [this](eng::Object*) { showMainMenu(); });
    }
    if (backButton) {
        // The button goes into baseMenu and not onto the sliding panel, so it stays in place
        // during a slide and is faded in and out by showBackButton instead.
        baseMenu->addChild(backButton);
        backButton->setVisible(false);
        backButton->setAnchorPoint({0, 0});
        Layout layout(this);
        layout.addExt(backButton, "back");
        layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
        layout.addConstraint(new CSRightX("back", "left", 0.05f));
        layout.layout();
        // Taken after the layout has run; showBackButton puts the button back here each time it
        // shows it.
        backButtonPosition = backButton->getPosition();
    }
    // The back button must be in place by now, as statusBar reads its edges, and addModeButtons
    // needs the titleLine that statusBar creates.
    statusBar();
    addModeButtons();

    if (parameters) {
        const std::string group = parameters->stringValue("group");
        // startQuiz stores the continent under the same key, so a menu built with those parameters
        // opens on that continent's submenu, without a slide. A group that matches no entry leaves
        // the main panel showing.
        for (std::size_t i = 0; i < g_mainMenuModeGroups.size(); ++i) {
            if (g_mainMenuModeGroups[i].group != group) continue;
            showSubmenu(static_cast<int>(i), true);
            break;
        }
    }
    return true;
}

void MainMenuLayer::statusBar() {
    const float width = visibleSize().width;
    Layout layout(this);
    eng::Label* name = createLabel(Localization::getInstance()->localize("game-name"), 4, 1);
    if (name) {
        name->setAnchorPoint({0.5f, 0.5f});
        scaleNode(name, (backButton ? 0.65f : 0.85f) * width);
        layout.addChild(name, "name");
    }
    layout.addConstraint(new CSCenterX("name"));
    layout.addConstraint(new CSUnderY("name", "status-bar-bottom", 0.01f));
    titleLine = eng::Sprite::create("1.png");
    if (!titleLine) titleLine = eng::Sprite::create();  // keeps the layout's "line" reference
    layout.addChild(titleLine, "line");
    layout.addConstraint(new CSUnderY("line", "name", 0.01f));
    layout.addConstraint(new CSCenterX("line"));
    layout.layout();
    // Where the back button is large for the screen, the title keeps clear of it.
    if (name && backButton) {
        // The title is centred, so the space the back button takes on the left is also taken off
        // on the right. With a width of 400 and a button ending at 70, each side loses 70 + 8 and
        // the room is 400 - 156 = 244. A room of zero or less leaves the title as it was.
        const float room = width - 2 * (backButton->getBoundingBox().maxX() + 0.02f * width);
        if (room > 0 && scaledSize(name).width > room) scaleNode(name, room);
    }

    // Under a tall back button the line moves down, and the title stays midway above it.
    if (backButton) {
        // Three points below the button's lower edge. The title is anchored at its middle, so
        // halfway between the status bar and this limit is where its centre goes.
        const float limit = leftBottomCorner(backButton).y - 3;
        if (titleLine->getPositionY() > limit) {
            titleLine->setPositionY(limit);
            if (name) name->setPositionY((Settings::settings()->statusBarBottom + limit) / 2);
        }
    }
    const float c = eng::Stage::instance().getContentScaleFactor();
    const eng::Size picture = titleLine->getContentSize();
    // Guards the divisions below: the empty sprite that stands in for a picture that failed to
    // load can have no size. The content scale factor cancels out, so the line's length and height
    // in points do not depend on it.
    if (picture.width > 0 && picture.height > 0) {
        // The one-pixel picture becomes a line 0.9 of the width long and 2 points high.
        titleLine->setScaleX(0.9f * width * c / (picture.width * c));
        titleLine->setScaleY(2 * c / (picture.height * c));
    }
    titleLine->setColor(Settings::settings()->getLabelCfg(3).color);
}

void MainMenuLayer::addModeButtons() {
    const eng::Size screen = visibleSize();
    const float W = screen.width, H = screen.height;
    // starScale and textWidth have to be set before the first addButton, which uses them for the
    // star rows and the labels. Five stars of 30 points measure 162; on a 400-point screen the
    // limit is 112, which gives a scale of about 0.69.
    const float fiveStars = getStarProgreeNodeSize(5).width;
    if (fiveStars > 0.28f * W) starScale = 0.28f * W / fiveStars;
    textWidth = 0.29f * W;

    Layout layout(slidingPanel);
    Localization* texts = Localization::getInstance();
    for (const GroupButton& entry : kGroupButtons) {
        // The entry's index travels as the button's itemValue and is used again as a position in
        // g_mainMenuModeGroups, by addButton for the stars and by showSubmenu. It therefore has to
        // equal the entry's place in that table.
        const ModeGroupDescription* row = findModeGroup(entry.group);
        if (!row) continue;
        addButton(
            mainMenu, nullptr, row->index, entry.name, layout,
            [this](eng::Object* sender) { onSubmenuButton(sender); }, row->mapIcon,
            kModeButtonPicture, texts->localize(row->titleKey), "@stars");
    }
    // Without a store (the desktop) the button in its place sends the feedback mail.
    MenuItemPicture* rateButton = addButton(
        mainMenu, nullptr, 0, "rate", layout, [this](eng::Object*) { rate(); }, "", "menu/rate.png",
        "", texts->localize(PlatformHelper::hasStore() ? "Rate" : "Feedback"));
    if (rateButton) rateButton->enableDelay = 0.3f;
    addButton(
        mainMenu, nullptr, 0, "settings", layout, [this](eng::Object*) { settings(); }, "",
        "menu/settings-circle.png", "", texts->localize("Settings"));
    const Settings* look = Settings::settings();
    // Both parts are needed: entries for the dialog to be worth opening and a picture for the
    // button. The same flag picks the constraints further down, so that they name "promo" only
    // when the button was asked for.
    const bool withPromo = !look->promoEntries.empty() && !look->promoButtonPicture.empty();
    if (withPromo) {
        addButton(
            mainMenu, nullptr, 0, "promo", layout, [this](eng::Object*) { showPromo(); }, "",
            look->promoButtonPicture, "", texts->localize(look->promoButtonName));
    }
    // The review path takes the place the row keeps for a further button.
    addButton(
        mainMenu, nullptr, 0, "learn", layout, [this](eng::Object*) { learn(); }, "",
        "menu/learn.png", "", texts->localize("Learn"));

    // Gaps tuned for the common heights: tight on 800-point screens, wider on tall ones.
    const float a = (H >= 780 && H <= 820) ? 0.005f : 0.02f;
    // The gap between rows, chosen by screen height: 800 gives 0.003, 855 gives 0.015, 900 gives
    // 0.02, 1200 gives 0.03. The test for 1500 has to come before the one for 1000, which would
    // also accept the tall screens.
    float g = 0.02f;
    if (H >= 850 && H <= 860) {
        g = 0.015f;
    } else if (H >= 780 && H <= 820) {
        g = 0.003f;
    } else if (H >= 1500) {
        g = 0.04f;
    } else if (H >= 1000) {
        g = 0.03f;
    }
    // statusBar has already placed the line with a layout of its own; here it serves as the
    // reference the rows hang from. Each row then follows from the one above: mode3's title under
    // the line, mode5's title under mode1's stars, and the bottom row under mode4's stars, with
    // the rest of each row aligned to one button.
    layout.addExtFixed(titleLine, "line");
    layout.addConstraint(new CSUnderY("title-mode3", "line", a));
    layout.addConstraint(new CSAlignY("mode1", "mode2"));
    layout.addConstraint(new CSAlignY("mode1", "mode3"));
    layout.addConstraint(new CSSameDistanceX({"left", "mode1", "mode2", "mode3", "right"}));
    layout.addConstraint(new CSUnderY("title-mode5", "title2-mode1", g));
    layout.addConstraint(new CSAlignY("mode4", "mode5"));
    layout.addConstraint(new CSAlignY("mode4", "mode6"));
    layout.addConstraint(new CSSameDistanceX({"left", "mode4", "mode5", "mode6", "right"}));
    layout.addConstraint(
        new CSUnderY("rate", "title2-mode4", static_cast<float>(1.8 * static_cast<double>(g))));
    layout.addConstraint(new CSAlignY("settings", "rate"));
    layout.addConstraint(new CSAlignY("learn", "rate"));
    if (withPromo) {
        layout.addConstraint(new CSAlignY("settings", "promo"));
        layout.addConstraint(
            new CSSameDistanceX({"left", "rate", "settings", "promo", "learn", "right"}));
    } else {
        layout.addConstraint(new CSSameDistanceX({"left", "rate", "settings", "learn", "right"}));
    }
    layout.layout();
    // Runs after the layout because it shifts finished positions. "promo" may be listed even when
    // it was not added, since a name without a node contributes nothing.
    spreadRowsWithoutBanner({{"mode1", "mode2", "mode3"},
                             {"mode4", "mode5", "mode6"},
                             {"rate", "settings", "promo", "learn"}});
}

// Moves the rows down into the space a banner would have taken, sharing it out evenly. It finds
// the nodes by name, so the prefixes here have to match those that addButton and addModeInfo give
// their labels.
void MainMenuLayer::spreadRowsWithoutBanner(const std::vector<std::vector<std::string>>& rows) {
    if (Settings::settings()->hasBanner || rows.empty()) return;
    // A button and the labels and star row registered after it.
    auto parts = [this](const std::string& name) {
        std::vector<eng::Node*> nodes;
        if (eng::Node* button = mainMenu->getChildByName(name)) nodes.push_back(button);
        for (const char* prefix : {"title-", "title2-", "info-"})
            if (eng::Node* node = slidingPanel->getChildByName(prefix + name))
                nodes.push_back(node);
        return nodes;
    };
    float lowest = 0;
    bool found = false;
    for (const std::string& name : rows.back())
        for (eng::Node* node : parts(name)) {
            const float bottom = leftBottomCorner(node).y;
            lowest = found ? std::min(lowest, bottom) : bottom;
            found = true;
        }
    const float margin = kNoBannerMargin * visibleSize().height;
    // With the lowest node at or under the margin there is nothing to share out, and a negative
    // step would push the rows up.
    if (!found || lowest <= margin) return;
    // The gaps above every row and the one under the last grow alike.
    const float step = (lowest - margin) / static_cast<float>(rows.size() + 1);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const std::string& name : rows[row])
            for (eng::Node* node : parts(name))
                node->setPositionY(node->getPositionY() - step * static_cast<float>(row + 1));
}

void MainMenuLayer::fitToColumn(eng::Label* label) const {
    if (!label || textWidth <= 0) return;
    // A text that would have to shrink by more than a tenth to fit its column is wrapped at the
    // column's width instead; a word wider than that still shrinks.
    if (textWidth < 0.9f * label->getContentSize().width) label->setMaxLineWidth(textWidth);
    scaleNode(label, textWidth);
}

// Makes one button with everything around it and registers the parts under names derived from
// `name`: "title-" above, "title2-" beneath, "info-" below that. The caller still has to add
// constraints that place the button and then run the layout. `mode` is null for buttons that do
// not start a quiz; the result is null when the button cannot be made.
MenuItemPicture* MainMenuLayer::addButton(eng::Menu* menu, QuizData* mode, int value,
                                          const std::string& name, Layout& layout,
                                          const MenuItemPicture::Callback& callback,
                                          const std::string& icon, const std::string& buttonPicture,
                                          const std::string& title, const std::string& subtitle) {
    std::string picture = buttonPicture.empty() ? kModeButtonPicture : buttonPicture;
    if (mode && mode->getCompletionFlag()) picture = kCompletedModeButtonPicture;
    MenuItemPicture* item = button("", picture, callback, menu);
    if (!item) return nullptr;
    item->setUpdateChildrenColor(true);
    // Two ways to tell a handler what was tapped: onSubmenuButton and resetProgress read itemValue
    // as a group index, startQuiz reads the mode from the user object.
    item->itemValue = value;
    if (mode) item->setUserObject(mode);
    layout.addExt(item, name);

    eng::Sprite* iconSprite = icon.empty() ? nullptr : eng::Sprite::create(icon);
    if (iconSprite) {
        iconSprite->setPosition(center(item));
        item->addChild(iconSprite);
    }
    if (!title.empty()) {
        if (eng::Label* label = createLabel(title, 2, 0.9f)) {
            fitToColumn(label);
            layout.addChild(label, "title-" + name);
            layout.addConstraint(new CSAbove("title-" + name, name, 0.01f));
        }
    }
    eng::Node* beneath = nullptr;
    // "@stars" is a marker and not a text: it asks for the star row of the group at index `value`.
    // An index outside the table gives no row, and the marker itself is never shown.
    if (subtitle == "@stars") {
        if (value >= 0 && static_cast<std::size_t>(value) < g_mainMenuModeGroups.size())
            beneath =
                createStarProgressNode(g_mainMenuModeGroups[static_cast<std::size_t>(value)], true);
    } else if (!subtitle.empty()) {
        if (eng::Label* label = createLabel(subtitle, 2, 0.9f)) {
            scaleNode(label, textWidth);
            beneath = label;
        }
    }
    if (beneath) {
        layout.addChild(beneath, "title2-" + name);
        layout.addConstraint(new CSUnder("title2-" + name, name, 0.01f));
    }
    // The progress line hangs from the lowest part so far, which is the subtitle or star row if
    // there is one and otherwise the button itself.
    if (mode) addModeInfo(mode, item, iconSprite, name, beneath ? "title2-" + name : name, layout);
    return item;
}

// Adds either what is missing to open the mode or what the player has reached in it, not both.
// `anchor` is the node the text goes under; `icon` may be null.
void MainMenuLayer::addModeInfo(QuizData* mode, MenuItemPicture* item, eng::Sprite* icon,
                                const std::string& name, const std::string& anchor,
                                Layout& layout) {
    const std::string info = "info-" + name;
    // Points count for the whole group, so playing one mode can open another. With 30 earned and
    // 100 needed, the label is given 70, the points still missing.
    const int experience = Player::player()->getGroupProgress(mode->group);
    if (experience < mode->experienceToOpen) {
        // Locked until the continent has earned enough points.
        const std::string text =
            string_format(Localization::getInstance()->localize("%d XP to open"),
                          mode->experienceToOpen - experience);
        item->setEnabled(false);
        if (icon) icon->setColor({170, 170, 170});
        LabelConfig accent = Settings::settings()->getLabelCfg(1);
        accent.color = Settings::settings()->accentColor;
        if (eng::Label* label = createLabel(text, accent, 1)) {
            layout.addChild(label, info);
            layout.addConstraint(new CSUnder(info, anchor, 0));
        }
        return;
    }
    const std::string text = progressText(*mode);
    if (text.empty()) return;
    eng::Label* label = createLabel(text, 2, 0.9f);
    if (!label) return;
    layout.addChild(label, info);
    layout.addConstraint(new CSUnder(info, anchor, 0.01f));
    if (!showModeStars) return;
    eng::Sprite* star =
        eng::Sprite::create(mode->getCompletionFlag() ? kStarPicture : kEmptyStarPicture);
    if (!star) return;
    star->setScale(0.8f);
    layout.addChild(star, "star-" + name);
    // The star stands to the right of the progress text, but its height is taken from the button
    // `name`, not from the text.
    layout.addConstraint(new CSRightX("star-" + name, info, 0.01f));
    layout.addConstraint(new CSUnderY("star-" + name, name, 0.01f));
}

// Gives an empty text for a mode that cannot be completed, and addModeInfo then adds neither label
// nor star. A kind that is unknown or counted against a target shows the best result over the
// target, a timed one its best alone, and the others two lines with current and best progress.
// Progress values are capped at kMaxShownProgress; the target is not.
std::string MainMenuLayer::progressText(const QuizData& mode) {
    if (!mode.isCompletable()) return {};
    Localization* texts = Localization::getInstance();
    const int best = std::min(mode.getBestProgress(), kMaxShownProgress);
    const QuestionKind* kind = findQuestionKind(mode.questionType);
    if (!kind || kind->progressText == ProgressText::OutOfTarget)
        return string_format(texts->localize("%d/%d"), best, mode.completionTarget);
    const std::string bestText = string_format(texts->localize("Best %d"), best);
    if (mode.timed) return bestText;
    // A lost game starts afresh, so its progress reads 0.
    const int progress =
        mode.getResetOnStart() ? 0 : std::min(mode.getProgress(), kMaxShownProgress);
    return string_format(texts->localize("Progress %d"), progress) + "\n" + bestText;
}

// The unscaled size of a row of `stars` stars with gaps of a tenth of a star: five stars of 30
// points take 30 * (5 + 0.4) = 162. This must agree with the step of 1.1 star widths in
// createStarProgressNode, or starScale would be worked out for the wrong width. Zero stars or a
// missing picture give an empty size.
eng::Size MainMenuLayer::getStarProgreeNodeSize(int stars) {
    if (stars <= 0) return {0, 0};
    eng::Sprite* star = eng::Sprite::create(kStarPicture);
    if (!star) return {0, 0};
    eng::Size size = star->getContentSize();
    size.width *= static_cast<float>(stars) + static_cast<float>(stars - 1) * 0.1f;
    return size;
}

eng::Node* MainMenuLayer::getStarNode(const std::string& group) const {
    auto found = starNodes.find(group);
    return found == starNodes.end() ? nullptr : found->second.get();
}

// Builds a group's star row afresh from the player's modes. An earlier row is replaced where it
// stands; with `create` false, a group that has no row yet gets none and the result is null. A
// first row comes back without a parent, and addButton hands it to the layout.
eng::Node* MainMenuLayer::createStarProgressNode(const ModeGroupDescription& group, bool create) {
    eng::Ptr<eng::Node> old(getStarNode(group.group));
    if (!old && !create) return nullptr;
    int completable = 0, completed = 0;
    for (const eng::Ptr<QuizData>& mode : Player::player()->quizModesInGroup(group.group)) {
        if (!mode->isCompletable()) continue;
        ++completable;
        if (mode->getCompletionFlag()) ++completed;
    }
    eng::Node* row = eng::Node::create();
    for (int i = 0; i < completable; ++i) {
        // Full stars come first, whichever modes were completed: two completed out of five show as
        // two full and three empty.
        const bool full = i < completed;
        eng::Sprite* star = eng::Sprite::create(full ? kStarPicture : kEmptyStarPicture);
        if (!star) continue;
        // Named by continent and state, so that scripts can count a continent's stars.
        star->setName(group.group + (full ? "-star" : "-star-empty"));
        star->setAnchorPoint({0, 0});
        star->setPosition({static_cast<float>(i) * 1.1f * star->getContentSize().width, 0});
        row->addChild(star);
    }
    row->setContentSize(computeChildrenSize(row));
    row->setAnchorPoint({0.5f, 1});
    if (starScale > 0) row->setScale(starScale);
    if (old) {
        // The new row takes over position, name and z-order, so no layout has to run again and a
        // search by name still finds it.
        row->setPosition(old->getPosition());
        if (eng::Node* parent = old->getParent()) {
            row->setName(old->getName());
            parent->addChild(row, old->getLocalZOrder());
            old->removeFromParent();
        }
    }
    starNodes[group.group] = row;
    return row;
}

// The pointer leads into g_mainMenuModeGroups itself, so it holds only as long as that table is
// not changed. Null when no entry has this group.
const ModeGroupDescription* MainMenuLayer::findModeGroup(const std::string& group) {
    for (const ModeGroupDescription& row : g_mainMenuModeGroups)
        if (row.group == group) return &row;
    return nullptr;
}

// Prefers a separate wording for headings: for a key "Asia" it looks for "Asia-title" first and
// falls back to "Asia".
std::string MainMenuLayer::groupTitle(const std::string& titleKey) {
    Localization* texts = Localization::getInstance();
    const std::string titled = titleKey + "-title";
    return texts->isLocalized(titled) ? texts->localize(titled) : texts->localize(titleKey);
}

// Fills the submenu for the group before the panel moves, so the buttons are there as it slides
// in. An index outside the table does nothing.
void MainMenuLayer::showSubmenu(int groupIndex, bool immediately) {
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= g_mainMenuModeGroups.size())
        return;
    const ModeGroupDescription& row = g_mainMenuModeGroups[static_cast<std::size_t>(groupIndex)];
    showBackButton(true, immediately);
    createSubmenuButtons(row.group, row.titleKey);
    // Stopping a slide also drops the call at its end that turns the controls back on; the new
    // slide below brings a call of its own.
    slidingPanel->stopAllActions();
    const eng::Vec2 target{-visibleSize().width, 0};
    if (immediately) {
        slidingPanel->setPosition(target);
        return;
    }
    setControlsEnabled(false);
    slidingPanel->runAction(eng::Sequence::create(
        {motion::slideTo(slidingPanel, eng::MoveTo::create(kSlideDuration, target), kSlideDuration,
                         target),
         eng::CallFunc::create([this] { setControlsEnabled(true); })}));
}

// Used by the back button on the screen and by the back key. The submenu's buttons are left in
// place, so they stay in view while the panel slides away.
void MainMenuLayer::showMainMenu() {
    setControlsEnabled(false);
    playButtonSound();
    showBackButton(false, false);
    slidingPanel->stopAllActions();
    slidingPanel->runAction(eng::Sequence::create(
        {motion::slideTo(slidingPanel, eng::MoveTo::create(kSlideDuration, {0, 0}), kSlideDuration,
                         {0, 0}),
         eng::CallFunc::create([this] { setControlsEnabled(true); })}));
}

// The button's visible flag also tells onBackPressed which panel is up. When fading out, the flag
// is cleared by Hide only after the fade has run.
void MainMenuLayer::showBackButton(bool visible, bool immediately) {
    if (!backButton) return;
    backButton->stopAllActions();
    if (immediately) {
        backButton->setVisible(visible);
        // An earlier fade-out leaves the opacity at 0, so making the button visible is not enough.
        if (visible) backButton->setOpacity(255);
        backButton->setPosition(backButtonPosition);
    } else if (visible) {
        backButton->setVisible(true);
        backButton->setOpacity(0);
        backButton->setPosition(backButtonPosition);
        backButton->runAction(eng::FadeIn::create(kSlideDuration));
    } else {
        backButton->runAction(
            eng::Sequence::create({eng::FadeOut::create(kSlideDuration), eng::Hide::create()}));
    }
}

// The null tests let this run before initWithParameters has created the menus.
void MainMenuLayer::setControlsEnabled(bool enabled) {
    BaseLayer::setControlsEnabled(enabled);
    if (mainMenu) mainMenu->setEnabled(enabled);
    if (submenuMenu) submenuMenu->setEnabled(enabled);
}

// From the submenu the key leads to the main panel. There, where the platform wants a second
// press, the first one only shows the note; a press while the note is waiting goes on to the
// platform.
void MainMenuLayer::onBackPressed() {
    if (backButton && backButton->isVisible()) {
        showMainMenu();
    } else if (PlatformHelper::wantsSecondBackPress() && !(quitNote && quitNote->isWaiting())) {
        askForSecondBackPress();
    } else {
        PlatformHelper::backPressed();
    }
}

void MainMenuLayer::askForSecondBackPress() {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    // The note is made and placed once and stays a child of the layer; later presses only show it
    // again.
    if (!quitNote) {
        quitNote = QuitNote::create(visible.width * 0.9f);
        if (!quitNote) {
            PlatformHelper::backPressed();  // nothing could say so: quit as before
            return;
        }
        const float bottom = Settings::settings()->bannerTop;
        quitNote->setPosition(
            {visible.width / 2, bottom + scaledSize(quitNote).height / 2 + visible.height * 0.03f});
        addChild(quitNote, kQuitNoteZOrder);
    }
    quitNote->show();
}

void MainMenuLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    PlatformHelper::setScreenForStats("MainMenu");
}

void MainMenuLayer::onSubmenuButton(eng::Object* sender) {
    playButtonSound();
    if (auto* item = dynamic_cast<MenuItemPicture*>(sender)) showSubmenu(item->itemValue, false);
}

// `mode` must not be null. Null comes back for an unknown question type, and for a mode that is
// not played on the quiz screen and is not a TableData either.
BaseScene* MainMenuLayer::createModeScreen(QuizData* mode) {
    const QuestionKind* kind = findQuestionKind(mode->questionType);
    if (!kind) return nullptr;
    if (kind->playedOnQuizScreen) return QuizLayer::sceneWithQuizData(mode);
    auto* table = dynamic_cast<TableData*>(mode);
    return table ? TableLayer::sceneWithTableData(table) : nullptr;
}

void MainMenuLayer::startQuiz(eng::Object* sender) {
    auto* item = dynamic_cast<MenuItemPicture*>(sender);
    auto* mode = item ? dynamic_cast<QuizData*>(item->getUserObject()) : nullptr;
    if (!mode) return;
    playButtonSound();
    BaseScene* next = createModeScreen(mode);
    // Without a screen the menu stays as it is, with its controls on.
    if (!next) return;
    // Turned off only once the next screen exists, so that no second tap can start another change
    // while this one runs.
    setControlsEnabled(false);
    ParameterSet* parameters = ParameterSet::create();
    parameters->add("group", mode->group);
    BaseLayer::changeSceneAndSaveParameters(next, parameters, kSceneChangeDuration);
}

void MainMenuLayer::resetProgress(eng::Object* sender) {
    playButtonSound();
    auto* item = dynamic_cast<MenuItemPicture*>(sender);
    if (!item || item->itemValue < 0 ||
        static_cast<std::size_t>(item->itemValue) >= g_mainMenuModeGroups.size())
        return;
    const ModeGroupDescription& row =
        g_mainMenuModeGroups[static_cast<std::size_t>(item->itemValue)];
    // The callback runs after this function has returned. `row` refers to an entry of the global
    // table and not to a local copy, so it is still valid then, provided the table stays
    // unchanged.
    ResetProgressDialog* dialog = ResetProgressDialog::create(
        [this, &row](bool yes) {
            if (!yes) return;
            // Clearing comes first because both rebuilds read the progress anew: the submenu for
            // its locks and texts, the star row on the main panel for its completed modes.
            Player::player()->clearGroupProgress(row.group);
            createSubmenuButtons(row.group, row.titleKey);
            createStarProgressNode(row, false);
        },
        groupTitle(row.titleKey));
    if (dialog) addChild(dialog, DialogLayer::kZOrder);
}

// No parameters go along here or in learn, as both buttons sit on the main panel and there is no
// open continent to note.
void MainMenuLayer::settings() {
    playButtonSound();
    BaseLayer::changeSceneAndSaveParameters(SettingsLayer::scene(false), nullptr,
                                            kSceneChangeDuration);
}

void MainMenuLayer::learn() {
    playButtonSound();
    BaseLayer::changeSceneAndSaveParameters(ReviewLayer::scene(), nullptr, kSceneChangeDuration);
}

// Makes the same hasStore test that chose the button's label in addModeButtons, so label and
// action agree.
void MainMenuLayer::rate() const {
    if (!PlatformHelper::hasStore()) {
        Analytics::logAppSelectedEvent("feedback", 0);
        PlatformHelper::composeFeedbackMail();
        return;
    }
    Analytics::logAppSelectedEvent("rate", 0);
    PlatformHelper::rate();
}

void MainMenuLayer::showPromo() {
    playButtonSound();
    // The dialog's answer is not needed here, so the callback is empty.
    if (PromoDialog* dialog = PromoDialog::create([](const std::string&) {}))
        addChild(dialog, DialogLayer::kZOrder);
}
