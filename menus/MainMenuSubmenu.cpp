// The submenu of a continent: one button per mode in a grid, the continent's title and the
// button that resets the continent's progress.
#include <algorithm>
#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "menus/MainMenuLayer.h"
#include "menus/RemoteOrder.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Localization.h"
#include "services/RemoteConfig.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

eng::Size visibleSize() { return eng::Stage::instance().getVisibleSize(); }

// A name the layout does not hold counts as height zero, so the sums in placeSubmenuVertically()
// may list titles and texts that some modes lack.
float objectHeight(const Layout& layout, const std::string& name) {
    const BaseLayoutObject* object = layout.objectByName(name);
    return object ? object->height : 0;
}

// The gap from a row's buttons down to the next row's titles, as a share of the height `H`: a
// tenth, or more where the texts beneath a button of the row (its subtitle and its progress,
// taller at a larger text size) would come closer than the minimum gap to those titles. The
// titles of a row stand on their buttons, which are aligned.
float rowGap(const Layout& layout, int first, int columns, int count, float H, float minimum) {
    if (!(H > 0)) return 0.1f;
    float beneath = 0;
    for (int i = first; i < std::min(first + columns, count); ++i) {
        float below = 0;
        for (const char* prefix : {"title2-", "info-"}) {
            const float height = objectHeight(layout, prefix + std::to_string(i));
            if (height > 0) below += 0.01f * H + height;
        }
        beneath = std::max(beneath, below);
    }
    // The gap is set to the next row's first title; a taller title of that row (on two lines)
    // reaches higher by the difference.
    const int next = first + columns;
    const float firstTitle = objectHeight(layout, "title-" + std::to_string(next));
    float taller = 0;
    for (int i = next; i < std::min(next + columns, count); ++i)
        taller = std::max(taller, objectHeight(layout, "title-" + std::to_string(i)) - firstTitle);
    return std::max(0.1f, (beneath + taller + minimum) / H);
}

// The first of `names` the layout holds; empty when none.
std::string firstExisting(const Layout& layout, std::initializer_list<const char*> names) {
    // The order of `names` is the order of preference: callers put the lowest possible element
    // first and fall back to higher ones.
    for (const char* name : names)
        if (layout.objectByName(name)) return name;
    return {};
}

}  // namespace

std::vector<eng::Ptr<QuizData>> MainMenuLayer::orderedModes(const std::string& group) {
    return RemoteOrder::apply(Player::player()->quizModesInGroup(group),
                              RemoteConfig::getModesOrder(),
                              [](const eng::Ptr<QuizData>& mode) { return mode->name; });
}

void MainMenuLayer::createSubmenuButtons(const std::string& group, const std::string& titleKey) {
    submenuMenu->removeAllChildren();
    submenuPanel->removeAllChildren();
    Layout layout(submenuPanel);
    Localization* texts = Localization::getInstance();
    const std::vector<eng::Ptr<QuizData>> modes = orderedModes(group);
    int position = 0;
    for (const eng::Ptr<QuizData>& mode : modes) {
        addButton(
            submenuMenu, mode.get(), 0, std::to_string(position++), layout,
            [this](eng::Object* sender) { startQuiz(sender); }, mode->icon, "",
            texts->localize(mode->title), texts->localize(mode->subtitle));
    }
    const int count = static_cast<int>(modes.size());
    layOutSubmenuGrid(count, layout);
    placeSubmenuVertically(count, layout);
    addSubmenuTitle(titleKey, layout);
    eng::Ptr<eng::Node> marker(addColumnMarker(count, layout));
    layout.layout();
    keepColumnTextsApart(count);
    keepGroupTitleApart(count);
    addResetButton(group, marker->getPositionY());
}

void MainMenuLayer::keepColumnTextsApart(int count) {
    // Buttons shrunk for a tall grid bring their columns closer than the texts' width allows
    // for: each text above and beneath a button is narrowed, about its centre, to the distance
    // to the nearest neighbouring column less the minimum gap.
    const int columns = (count == 4 && twoColumnsForFour) ? 2 : 3;
    const float gap = kMinimumTextGap * visibleSize().width;
    for (int i = 0; i < count; ++i) {
        eng::Node* button = submenuMenu->getChildByName(std::to_string(i));
        if (!button) continue;
        float room = -1;
        for (int neighbour : {i - 1, i + 1}) {
            if (neighbour < 0 || neighbour >= count || neighbour / columns != i / columns) continue;
            eng::Node* other = submenuMenu->getChildByName(std::to_string(neighbour));
            if (!other) continue;
            const float distance =
                std::fabs(other->getBoundingBox().midX() - button->getBoundingBox().midX()) - gap;
            room = room < 0 ? distance : std::min(room, distance);
        }
        if (room <= 0) continue;
        for (const char* prefix : {"title-", "title2-", "info-"}) {
            eng::Node* text = submenuPanel->getChildByName(prefix + std::to_string(i));
            if (!text || scaledSize(text).width <= room) continue;
            const float middle = text->getBoundingBox().midX();
            scaleNode(text, room);
            text->setPositionX(text->getPositionX() + middle - text->getBoundingBox().midX());
        }
    }
}

namespace {

// The node's rectangle on the screen.
eng::Rect screenRect(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().applyToRect(node->getBoundingBox())
                  : node->getBoundingBox();
}

}  // namespace

void MainMenuLayer::keepGroupTitleApart(int count) {
    // The continent's title sits between the line and the first row's titles; titles on two
    // lines leave it less room, and it shrinks to keep the minimum gap to both.
    eng::Node* title = submenuPanel->getChildByName("title");
    if (!title || !titleLine || !titleLine->getParent() || !title->getParent()) return;
    const float gap = kMinimumTextGap * visibleSize().width;
    const eng::Rect line = screenRect(titleLine);
    float top = -1;
    for (int i = 0; i < std::min(count, 3); ++i)
        if (eng::Node* text = submenuPanel->getChildByName("title-" + std::to_string(i)))
            top = std::max(top, screenRect(text).maxY());
    const eng::Rect now = screenRect(title);
    if (top < 0 || now.size.height <= 0) return;
    const float room = line.minY() - top - 2 * gap;
    if (room <= 0 || now.size.height <= room) return;
    const float factor = room / now.size.height;
    title->setScale(title->getScale() * factor);
    // Back to the middle between the line and the titles.
    const float shift = (line.minY() + top) / 2 - screenRect(title).midY();
    const float parentScale =
        title->getParent()->getNodeToWorldTransform().applyToRect({0, 0, 1, 1}).size.height;
    title->setPositionY(title->getPositionY() + shift / (parentScale > 0 ? parentScale : 1));
}

void MainMenuLayer::layOutSubmenuGrid(int count, Layout& layout) {
    const int columns = (count == 4 && twoColumnsForFour) ? 2 : 3;
    std::vector<std::string> firstRow = {"left"};
    for (int i = 0; i < std::min(columns, count); ++i) {
        if (i > 0) layout.addConstraint(new CSAlignY(std::to_string(i), std::to_string(i - 1)));
        firstRow.push_back(std::to_string(i));
    }
    firstRow.push_back("right");
    layout.addConstraint(new CSSameDistanceX(firstRow));
    const float H = visibleSize().height;
    const float minimum = kMinimumTextGap * visibleSize().width;
    for (int i = columns; i < count; ++i) {
        const std::string item = std::to_string(i);
        const std::string above = std::to_string(i - columns);
        if (i % columns == 0) {
            layout.addConstraint(new CSUnder(
                "title-" + item, above, rowGap(layout, i - columns, columns, count, H, minimum)));
        } else {
            layout.addConstraint(new CSAlignX(item, above));
            layout.addConstraint(new CSAlignY(item, std::to_string(i - 1)));
        }
    }
}

void MainMenuLayer::placeSubmenuVertically(int count, Layout& layout) {
    const float H = visibleSize().height;
    if (count <= 6) {
        const int columns = (count == 4 && twoColumnsForFour) ? 2 : 3;
        const bool oneRow = count <= columns;
        layout.addConstraint(new CSCenterEdgesY("0", oneRow ? "0" : std::to_string(count - 1)));
        return;
    }
    const float bannerTop = Settings::settings()->bannerTop;
    const float h0 = std::max(objectHeight(layout, "0"), 1.0f);
    const float ht = std::max({objectHeight(layout, "title-0"), objectHeight(layout, "title-1"),
                               objectHeight(layout, "title-2")});
    float hb = 0;
    for (const char* name : {"title-3", "3", "title-6", "6", "title2-6", "info-6"})
        hb += objectHeight(layout, name);
    const float minimum = kMinimumTextGap * visibleSize().width;
    const float gaps =
        (rowGap(layout, 0, 3, count, H, minimum) + rowGap(layout, 3, 3, count, H, minimum)) * H;
    const float total = h0 + ht + gaps + hb + 4 * 0.01f * H;
    const float B = std::max(titleLine->getPositionY() - 0.1f * H, bannerTop + 100);
    if ((H + total) / 2 <= B && bannerTop <= (H - total) / 2) {
        layout.addConstraint(new CSCenterEdgesY("title-0", "6"));
        return;
    }
    // The block hangs from B; shrunk first when it would reach into the banner.
    if (bannerTop - (B - total) > 0) {
        const float factor = std::max(0.2f, ((B - bannerTop) - (total - 3 * h0)) / 3 / h0);
        for (int i = 0; i <= 8; ++i)
            if (BaseLayoutObject* object = layout.objectByName(std::to_string(i)))
                object->scaleObject(factor);
    }
    layout.addConstraint(new CSUnderY("title-0", "top", (H - B) / H));
}

void MainMenuLayer::addSubmenuTitle(const std::string& titleKey, Layout& layout) {
    if (titleKey.empty()) return;
    eng::Label* title = createLabel(groupTitle(titleKey), 3, 1);
    if (!title) return;
    scaleNode(title, 0.9f * visibleSize().width);
    layout.addChild(title, "title");
    layout.addExtFixed(titleLine, "line");
    std::string tallest = "0";
    // Starts below zero so that even a title of height zero is preferred to button "0", which is
    // used only when no title exists.
    float height = -1;
    for (const char* name : {"title-0", "title-1", "title-2"}) {
        const BaseLayoutObject* object = layout.objectByName(name);
        if (object && object->height > height) {
            height = object->height;
            tallest = name;
        }
    }
    layout.addConstraint(new CSCenterX("title"));
    layout.addConstraint(new CSBetweenEdgesY("title", "line", tallest));
}

// Adds an empty node under the right column, whose y tells addResetButton() where the free space
// in the lower right corner begins. With five modes there is no button 5, so the marker goes under
// button 2.
eng::Node* MainMenuLayer::addColumnMarker(int count, Layout& layout) {
    eng::Node* marker = eng::Node::create();
    layout.addExt(marker, "phantom1");
    const bool twoColumns = count == 4 && twoColumnsForFour;
    const std::string lowest = twoColumns ? firstExisting(layout, {"info-3", "title2-3", "3", "1"})
                                          : firstExisting(layout, {"info-5", "title2-5", "5", "2"});
    // Too few modes to reach the right column: the corner is free up to the top.
    if (lowest.empty()) {
        layout.addConstraint(new CSUnder("phantom1", "top", 0));
    } else {
        layout.addConstraint(new CSUnder("phantom1", lowest, 0.01f));
    }
    return marker;
}

void MainMenuLayer::addResetButton(const std::string& group, float markerY) {
    MenuItemPicture* reset = button(
        "", "settings/reset.png", [this](eng::Object* sender) { resetProgress(sender); },
        submenuMenu);
    if (!reset) return;
    reset->setName("reset");
    reset->setUpdateChildrenColor(true);
    const ModeGroupDescription* row = findModeGroup(group);
    reset->itemValue = row ? row->index : -1;

    eng::Label* label =
        createLabel(Localization::getInstance()->localize("Reset Progress"), 2, 0.9f);
    const eng::Size panel = submenuPanel->getContentSize();
    const float bannerTop = Settings::settings()->bannerTop;
    const float m = 0.01f * panel.height;
    if (label) {
        // Named after the button, so that scripts tap the button through its caption.
        label->setName("title-reset");
        submenuPanel->addChild(label);
        fitToColumn(label);
    }
    const float labelHeight = label ? scaledSize(label).height : 0;
    const float labelWidth = label ? scaledSize(label).width : 0;
    const float space = markerY - (m + bannerTop);
    const float room = space - (m + labelHeight);
    if (room >= scaledSize(reset).height / 2) {
        // The caption under the button, in the lower right corner.
        const float widthBefore = scaledSize(reset).width;
        scaleNodeFull(reset, panel.width, room);
        reset->setAnchorPoint({0.5f, 0});
        const float x = 0.95f * panel.width - std::max(widthBefore, labelWidth) / 2;
        reset->setPosition({x, bannerTop + labelHeight + 2 * m});
        if (label) {
            label->setAnchorPoint({0.5f, 0});
            label->setPosition({x, bannerTop + m});
        }
        return;
    }
    // Too low for both: the caption goes left of the button.
    if (space - m > 10) scaleNodeFull(reset, panel.width, space - m);
    reset->setAnchorPoint({1, 0});
    reset->setPosition({0.95f * panel.width, bannerTop + m});
    if (label) {
        const eng::Size size = scaledSize(reset);
        label->setAnchorPoint({1, 0.5f});
        label->setPosition({reset->getPositionX() - size.width - 0.01f * panel.width,
                            reset->getPositionY() + size.height / 2});
    }
}
