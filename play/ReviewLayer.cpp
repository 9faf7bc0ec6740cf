/*
 * Lets the player practise flags by multiple choice, from one continent or the whole world. init
 * loads the look-alikes, starts a fit of the flag statistics and builds the choice of pools;
 * startReview then creates planner_, which picks each flag and its answers until the player goes
 * back. planner_ is also the state of the screen: null means the choice is showing, set means a
 * review is running. Answers flow from the question view through onUpdateScore into the planner,
 * and the known count in the header is refreshed from it.
 */
#include "play/ReviewLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Stage.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/DatabaseManager.h"
#include "quiz/FlagStatistics.h"
#include "quiz/Question.h"
#include "quiz/QuizDatabase.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"
#include "ui/StringHelpers.h"

namespace {

constexpr int kTitleLabelConfig = 4;
constexpr int kKnownLabelConfig = 2;
constexpr int kChoiceLabelConfig = 2;
constexpr int kLineColorConfig = 3;
constexpr float kTitleMaxWidth = 0.6f;
constexpr float kLineWidth = 0.9f;
constexpr float kLineHeight = 2;
constexpr std::uint8_t kPanelShade = 255;

// Follows the naming of the databases: the group "Africa" is looked up as "AfricaData".
std::string groupDatabaseId(const std::string& group) { return group + "Data"; }

// The picture name of a continent's map ("NorthAmerica" → "menu/icons/north-america-map.png").
std::string mapPicture(const std::string& group) {
    for (const ModeGroupDescription& description : g_mainMenuModeGroups) {
        if (description.group == group) return description.mapIcon;
    }
    // A group that is not in the main menu has no map and gets an empty name.
    return {};
}

const char* const kLearnKey = "Learn";
const char* const kWorldKey = "World";
const char* const kHardestKey = "My hardest flags";
const char* const kNoHardestKey = "No hard flags yet";
// Used as a format string after translation, so each translation must keep both %d, the known
// count first and the pool's size second.
const char* const kKnownKey = "Known %d/%d";
const char* const kKnownMeansKey = "Known means";

std::string localize(const std::string& key) { return Localization::getInstance()->localize(key); }

}  // namespace

BaseScene* ReviewLayer::scene() {
    BaseScene* scene = BaseScene::createWithTag(LayerTag::ReviewScreen);
    if (!scene) return nullptr;
    ReviewLayer* layer = eng::createAutoreleased(
        new ReviewLayer, [](ReviewLayer* review) { return review->init(); });
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ReviewLayer::~ReviewLayer() = default;

// Built on the first call and kept. The empty string at the end stands for the world throughout
// this class, and buildChoice takes each continent's place in the grid from its index here.
const std::vector<std::string>& ReviewLayer::choiceGroups() {
    static const std::vector<std::string> groups = [] {
        std::vector<std::string> list;
        for (const ModeGroupDescription& description : g_mainMenuModeGroups)
            list.push_back(description.group);
        list.emplace_back();  // the world
        return list;
    }();
    return groups;
}

// A missing database gives an empty pool for a single continent, which startReview turns down; for
// the world that continent is left out.
std::vector<DataEntry*> ReviewLayer::poolOf(const std::string& group) {
    DatabaseManager* manager = DatabaseManager::manager();
    if (!group.empty()) {
        QuizDatabase* database = manager->databaseWithId(groupDatabaseId(group));
        return database ? database->getAllDataEntries() : std::vector<DataEntry*>{};
    }
    std::vector<std::vector<DataEntry*>> continents;
    for (const ModeGroupDescription& description : g_mainMenuModeGroups) {
        if (QuizDatabase* database = manager->databaseWithId(groupDatabaseId(description.group))) {
            continents.push_back(database->getAllDataEntries());
        }
    }
    return ReviewPlanner::interleave(continents);
}

// Searches the continents in menu order and returns the first match. The planners receive it as a
// function, so they can resolve an id that lies outside the chosen pool.
DataEntry* ReviewLayer::entryWithId(int id) {
    for (const ModeGroupDescription& description : g_mainMenuModeGroups) {
        QuizDatabase* database =
            DatabaseManager::manager()->databaseWithId(groupDatabaseId(description.group));
        if (DataEntry* entry = database ? database->getDataEntryWithId(id) : nullptr) return entry;
    }
    return nullptr;
}

bool ReviewLayer::init() {
    if (!BaseLayer::init()) return false;
    // Loaded before buildChoice, whose known counts already create planners that take the
    // look-alikes.
    lookalikes_.load();
    // The session's plans and known counts use a model fitted to the player's latest answers. A
    // large fit runs on a worker thread: the questions go on with the model there was, and its
    // result is taken over (and saved) once it is done.
    FlagStatistics* statistics = FlagStatistics::getInstance();
    const FlagStatistics::FitStart fit = statistics->startFit();
    if (fit == FlagStatistics::FitStart::Done) statistics->save();
    // The second test also covers a fit that was under way before this screen opened; its result
    // is collected here too.
    if (fit == FlagStatistics::FitStart::Running || statistics->isFitting()) {
        schedule([this](float) { collectFit(); }, kFitPollInterval, kFitPollKey);
    }
    // The header comes first: the choice is laid out below its line, and the title takes its place
    // from the back button.
    buildHeader();
    buildChoice();
    PlatformHelper::setScreenForStats("Learn");
    return true;
}

// Called by the poll until no fit is running. The new model is saved and shown in the header's
// count as soon as it has been taken over.
void ReviewLayer::collectFit() {
    FlagStatistics* statistics = FlagStatistics::getInstance();
    if (statistics->collectFit()) {
        statistics->save();
        updateKnownLabel();
    }
    // Tested apart from the result, so the poll also ends when the fit has stopped without giving
    // one.
    if (!statistics->isFitting()) unschedule(kFitPollKey);
}

// --- header: back, title, known count, line ---

void ReviewLayer::buildHeader() {
    Layout layout(this);
    backButton_ = button("", "misc/back.png", [this](eng::Object*) {
        SoundEngine::getInstance()->playEffect("button.mp3");
        onBackPressed();
    });
    if (backButton_) backButton_->setName("back");
    layout.addExt(backButton_, "back");
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));

    // Starts empty and is filled by updateKnownLabel. Its anchor is the right edge, so a longer
    // count grows towards the title and not off the screen.
    knownLabel_ = createLabel("", kKnownLabelConfig, 1.0f);
    if (knownLabel_) {
        knownLabel_->setName("known");
        knownLabel_->setAnchorPoint({1, 0.5f});
        layout.addChild(knownLabel_, "known");
        layout.addConstraint(new CSLeftX("known", "right", 0.05f));
        layout.addConstraint(new CSAlignY("known", "back"));
    }
    line_ = eng::Sprite::create("1.png");
    layout.addChild(line_, "line");
    layout.addConstraint(new CSUnderY("line", "back", 0.01f));
    layout.addConstraint(new CSCenterX("line"));
    layout.layout();
    if (line_) {
        const float pixels = eng::Stage::instance().getContentScaleFactor();
        line_->setScaleX(kLineWidth * getContentSize().width * pixels);
        line_->setScaleY(kLineHeight * pixels);
        line_->setColor(Settings::settings()->getLabelCfg(kLineColorConfig).color);
    }
}

// Makes a new label for each text, so that the scale is worked out from the label's own size and
// not on top of an earlier shrink. Height limit and y come from the back button, which must have
// been laid out.
void ReviewLayer::setTitle(const std::string& text) {
    if (title_) title_->removeFromParent();
    title_ = createLabel(text, kTitleLabelConfig, 1.0f);
    if (!title_ || !backButton_) return;
    title_->setName("title");
    title_->setAnchorPoint({0.5f, 0.5f});
    scaleNodeFull(title_, kTitleMaxWidth * getContentSize().width,
                  backButton_->getContentSize().height);
    title_->setPosition(getContentSize().width / 2, backButton_->getPositionY());
    addChild(title_);
}

// "Europe" is translated through the key "Europe-mode"; the world has a key of its own.
std::string ReviewLayer::poolName(const std::string& group) const {
    return localize(group.empty() ? std::string(kWorldKey) : group + "-mode");
}

// The untranslated counterpart of poolName, for node names and statistics, which must not change
// with the language.
std::string ReviewLayer::poolKey(const std::string& group) {
    return group.empty() ? std::string("World") : group;
}

// The count is taken for the present moment, so the same planner can give another number later.
std::string ReviewLayer::knownText(const ReviewPlanner& planner) {
    return string_format(localize(kKnownKey), planner.knownCount(FlagStatistics::now()),
                         static_cast<int>(planner.pool().size()));
}

// Creates a planner for the count alone, which walks the whole pool; call it once per group and
// keep the text.
std::string ReviewLayer::knownText(const std::string& group) const {
    return knownText(
        ReviewPlanner(poolOf(group), *FlagStatistics::getInstance(), lookalikes_, entryWithId));
}

void ReviewLayer::updateKnownLabel() {
    // The count belongs to a running review; on the choice screen the label is blank, as each
    // button shows its own.
    if (knownLabel_) knownLabel_->setString(planner_ ? knownText(*planner_) : "");
}

// --- the choice of continents ---

// The configuration with its size lowered, when needed, so that every line of the captions
// fits a column of `width`: the captions keep one size.
LabelConfig ReviewLayer::fittedConfig(const LabelConfig& config, float width,
                                      const std::vector<std::string>& lines) {
    float widest = 0;
    for (const std::string& text : lines) {
        // The probe is made to be measured and is not added to the scene.
        if (eng::Label* probe = createLabel(text, config, 1.0f)) {
            widest = std::max(widest, probe->getContentSize().width);
        }
    }
    LabelConfig fitted = config;
    if (widest > width) fitted.fontSize = std::floor(config.fontSize * width / widest);
    return fitted;
}

// Divides the space between the header line and the banner into five rows: two for the continents
// in three columns, one for the world, one for the hardest flags, and the remainder as spacing.
// showChoice calls it again after each review, so it must cope with nodes left from the last time.
void ReviewLayer::buildChoice() {
    const eng::Size size = getContentSize();
    choiceMenu_ = eng::Menu::create();
    choiceMenu_->setName("choice");
    choiceMenu_->setPosition(0, 0);
    addChild(choiceMenu_, kMenuZOrder);
    const std::vector<std::string>& groups = choiceGroups();
    // Each pool's name and known count, made once (a count walks the pool's statistics).
    std::vector<std::string> names;
    std::vector<std::string> known;
    std::vector<std::string> columnLines;
    for (const std::string& group : groups) {
        names.push_back(poolName(group));
        known.push_back(knownText(group));
        // The world's caption is left out because its button has a row to itself and must not
        // shrink the column captions.
        if (!group.empty()) columnLines.insert(columnLines.end(), {names.back(), known.back()});
    }
    const LabelConfig& config = Settings::settings()->getLabelCfg(kChoiceLabelConfig);
    // Leaves 15% of each column as a gap: on a width of 360 a caption may take 102 of its 120.
    const LabelConfig columnConfig = fittedConfig(config, 0.85f * size.width / 3, columnLines);
    const float top = line_ ? line_->getPositionY() : size.height * 0.85f;
    const float bottom = Settings::settings()->bannerTop;
    // What the counts mean goes under the buttons: room for it, at most a tenth of the screen's
    // height, is kept beneath the five rows.
    if (knownMeans_) knownMeans_->removeFromParent();
    knownMeans_ = createLabel(localize(kKnownMeansKey), kKnownLabelConfig, 1.0f);
    const float lineWidth = kLineWidth * size.width;
    float reserve = 0;
    if (knownMeans_) {
        // A second label is wrapped for the measurement, so that knownMeans_ is still on one line
        // when its fit is tested below.
        eng::Ptr<eng::Label> probe(createLabel(localize(kKnownMeansKey), kKnownLabelConfig, 1.0f));
        if (probe) probe->setMaxLineWidth(lineWidth);
        const float twoLines = probe ? probe->getContentSize().height : 0;
        // The cap is a tenth of the span between line and banner: from 700 to 50 at most 65 is
        // kept, which leaves rows of (650 - 65) / 5 = 117.
        reserve = std::min(twoLines, 0.1f * (top - bottom));
    }
    const float rowHeight = (top - bottom - reserve) / 5;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string group = groups[i];
        // The callback holds its own copy of the group, as it runs long after this loop has ended.
        MenuItemPicture* item = MenuItemPicture::create(
            group.empty() ? buttonImage : mapPicture(group), [this, group](eng::Object*) {
                SoundEngine::getInstance()->playEffect("button.mp3");
                startReview(group);
            });
        if (!item) continue;
        item->setName("learn-" + poolKey(group));
        item->itemValue = static_cast<int>(i);
        if (group.empty()) {
            item->setText(names[i] + "  " + known[i], config);
            item->setPosition(size.width / 2, top - rowHeight * 3.5f);
        } else {
            item->setBottomLabel(names[i] + "\n" + known[i], columnConfig);
            const float column = static_cast<float>(i % 3);
            const float row = static_cast<float>(i / 3);
            // Columns are centred at 1/6, 3/6 and 5/6 of the width, rows at 0.8 and 2.15 row
            // heights. A third row would fall at 0.8 + 2.7 = 3.5, exactly on the world button, so
            // the grid holds six continents at most.
            item->setPosition(size.width * (1 + 2 * column) / 6,
                              top - rowHeight * (0.8f + 1.35f * row));
        }
        item->enableDelay = 0.3f;
        choiceMenu_->addChild(item);
    }
    MenuItemPicture* hardest = MenuItemPicture::create(buttonImage, [this](eng::Object*) {
        SoundEngine::getInstance()->playEffect("button.mp3");
        showHardestFlags();
    });
    if (hardest) {
        hardest->setName("hardest");
        hardest->setText(localize(kHardestKey), config);
        hardest->setPosition(size.width / 2, top - rowHeight * 4.5f);
        choiceMenu_->addChild(hardest);
    }
    // What the counts mean, under the buttons: in the room between the last button and the
    // foot, the minimum text gap from both, on two lines where one would have to shrink.
    if (knownMeans_) {
        knownMeans_->setName("known-means");
        knownMeans_->setAnchorPoint({0.5f, 0.5f});
        knownMeans_->setHorizontalAlignment(eng::TextHAlignment::Center);
        const float width = lineWidth;
        const float gap = kMinimumTextGap * size.width;
        const float low = bottom + gap;
        const float high =
            hardest ? hardest->getBoundingBox().minY() - gap : bottom + rowHeight * 0.3f;
        // One line or two, whichever shows the text larger in the room.
        const auto fit = [&](const eng::Size& text) {
            // The largest scale, up to 1, at which the text fits. In a room of 360 by 40, one line
            // of 500 by 20 gets 0.72, while the same text wrapped to 300 by 40 gets 1 and is
            // preferred. An empty text returns 1 and avoids a division by zero.
            return text.width > 0 && text.height > 0
                       ? std::min({1.0f, width / text.width, (high - low) / text.height})
                       : 1.0f;
        };
        const float oneLine = fit(knownMeans_->getContentSize());
        if (oneLine < 1.0f) {
            knownMeans_->setMaxLineWidth(width);
            // Width 0 lifts the limit and puts the text back on one line, when wrapping has made
            // it smaller still.
            if (fit(knownMeans_->getContentSize()) < oneLine) knownMeans_->setMaxLineWidth(0);
        }
        scaleNodeFull(knownMeans_, width, high - low);
        knownMeans_->setPosition(size.width / 2, (low + high) / 2);
        addChild(knownMeans_);
    }
    setTitle(localize(kLearnKey));
}

// Clearing planner_ and asked_ turns late callbacks of the removed question into no-ops. The menu
// is rebuilt, not just shown again, because the answers may have changed the known counts.
void ReviewLayer::showChoice() {
    removeQuestion();
    planner_.reset();
    asked_ = nullptr;
    group_.clear();
    removeChild(choiceMenu_);
    buildChoice();
    updateKnownLabel();
}

// --- the questions ---

void ReviewLayer::startReview(const std::string& group) {
    std::vector<DataEntry*> pool = poolOf(group);
    // A question needs a right and a wrong answer. The return comes before any state changes, so
    // the choice stays usable.
    if (pool.size() < 2) {
        std::fprintf(stderr, "ReviewLayer: no flags to review for '%s'\n", group.c_str());
        return;
    }
    // Must come before the menu is disabled below: while planner_ is null, closing the list
    // enables the menu again.
    hideHardestFlags();
    group_ = group;
    planner_ = std::make_unique<ReviewPlanner>(std::move(pool), *FlagStatistics::getInstance(),
                                               lookalikes_, entryWithId);
    if (choiceMenu_) choiceMenu_->setVisible(false);
    if (choiceMenu_) choiceMenu_->setEnabled(false);
    // Needs its own call, being a child of the layer and not of the menu.
    if (knownMeans_) knownMeans_->setVisible(false);
    setTitle(poolName(group));
    PlatformHelper::setScreenForStats("Learn-" + poolKey(group));
    nextQuestion();
}

void ReviewLayer::removeQuestion() {
    if (!questionLayer_) return;
    questionLayer_->removeFromParent(true);
    questionLayer_ = nullptr;
}

// Asks the planner for a flag and then for the answers to offer with it. If there is no flag to
// ask, the screen is left without a question, but the back button still leads to the choice.
void ReviewLayer::nextQuestion() {
    removeQuestion();
    updateKnownLabel();
    const double time = FlagStatistics::now();
    // One moment for the whole choice of the flag, read after the old view is gone.
    asked_ = planner_->nextFlag(time);
    Question* question = Question::create("name", "picture", Question::MultipleChoice);
    if (!asked_ || !question) return;
    const std::vector<DataEntry*> answers = planner_->answersFor(asked_);
    question->addDataEntries(answers);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Tells the question which of the offered entries is the one being asked; the answers can
        // come in any order.
        if (answers[i] == asked_) question->setSelectedIndex(static_cast<int>(i));
    }
    questionLayer_ = MultipleChoiceQuestionLayer::create(this, question);
    if (!questionLayer_) return;
    addChild(questionLayer_, kQuestionZOrder);
    judged_ = false;
}

// Unlike on the quiz screen, the back button is locked whenever the view locks its controls.
void ReviewLayer::enableControls(bool enabled) {
    if (backButton_) backButton_->setEnabled(enabled);
}

void ReviewLayer::onUpdateScore(bool correct, int /*rating*/, eng::Vec2 /*position*/) {
    // Only the first answer of a question tells what the player knew (the view has recorded
    // it in the flag statistics).
    if (judged_ || !asked_) return;
    judged_ = true;
    planner_->answered(asked_, correct);
    updateKnownLabel();
}

void ReviewLayer::onQuestionDone() {
    // A view that finishes after the review was left must not start another question.
    if (planner_) nextQuestion();
}

// --- the hardest flags ---

void ReviewLayer::showHardestFlags() {
    // Closes a list that is still open, so there is one panel at most. It may enable the menu,
    // which is switched off again further down.
    hideHardestFlags();
    const eng::Size size = getContentSize();
    const float top = line_ ? line_->getPositionY() - kLineHeight : size.height * 0.85f;
    // A sheet over everything under the header line.
    const eng::Color4B& background = Settings::settings()->backgroundColor;
    eng::ColorLayer* panel = eng::ColorLayer::create(
        {background.r, background.g, background.b, kPanelShade}, size.width, top);
    if (!panel) return;
    panel->setName("hardest-panel");
    hardestPanel_ = panel;
    addChild(panel, kPanelZOrder);
    if (choiceMenu_) choiceMenu_->setEnabled(false);

    // On the choice screen group_ is empty, so the list is drawn from the whole world.
    const ReviewPlanner planner(poolOf(group_), *FlagStatistics::getInstance(), lookalikes_,
                                entryWithId);
    const std::vector<DataEntry*> hardest = planner.hardestFlags(kHardestCount);
    const LabelConfig& config = Settings::settings()->getLabelCfg(kChoiceLabelConfig);
    // Two rows more than there are flags, for the heading and the margins: entry i is centred 1.8
    // + i rows below the top, which leaves more than half a row free under the last one.
    const float rowHeight =
        (top - Settings::settings()->bannerTop) / static_cast<float>(kHardestCount + 2);
    eng::Label* heading =
        createLabel(localize(hardest.empty() ? kNoHardestKey : kHardestKey), config, 1.2f);
    if (heading) {
        heading->setName("hardest-title");
        heading->setAnchorPoint({0.5f, 1});
        scaleNodeFull(heading, 0.9f * size.width, size.height * 0.08f);
        heading->setPosition(size.width / 2, top - rowHeight * 0.3f);
        panel->addChild(heading);
    }
    // One rich string serves as a template: each pass gives it a new text and makes a separate
    // node from it.
    RichString* text = RichString::create("", config, 1.0f);
    for (std::size_t i = 0; text && i < hardest.size(); ++i) {
        const FlagStatistics::Record* record =
            FlagStatistics::getInstance()->recordOf(hardest[i]->getId());
        // Wrong answers are what is left of the times asked: 7 asked and 4 right shows (3). A flag
        // without a record shows (0).
        const int wrong = record ? record->asked - record->right : 0;
        text->setString(hardest[i]->valueWithKey("flag-small") + "  " +
                        localize(hardest[i]->valueWithKey("name")) + "  (" + std::to_string(wrong) +
                        ")");
        eng::Node* row = text->createNodeWithObjects(nullptr, 0.9f * size.width, 0);
        if (!row) continue;
        row->setName("hardest-" + std::to_string(i));
        row->setAnchorPoint({0.5f, 0.5f});
        scaleNodeFull(row, 0.9f * size.width, 0.9f * rowHeight);
        row->setPosition(size.width / 2, top - rowHeight * (1.8f + static_cast<float>(i)));
        panel->addChild(row);
    }
    // Any touch closes the list; it keeps the touches from the screen under it.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch has to be claimed here, or its end would not be reported and the list would stay
    // open.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { hideHardestFlags(); };
    // Bound to the panel and not to this layer, so hideHardestFlags has no listener of its own to
    // take away.
    eng::Stage::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        panel);
}

void ReviewLayer::hideHardestFlags() {
    if (!hardestPanel_) return;
    hardestPanel_->removeFromParent(true);
    hardestPanel_ = nullptr;
    // During a review the menu is hidden and must stay disabled, or its buttons could answer under
    // the question.
    if (choiceMenu_ && !planner_) choiceMenu_->setEnabled(true);
}

void ReviewLayer::onKeyPressed(eng::KeyCode key, eng::Event* event) {
    BaseLayer::onKeyPressed(key, event);
    // Keys must not answer a question that the list is covering.
    if (questionLayer_ && !hardestPanel_) questionLayer_->onKeyPressed(key, event);
}

void ReviewLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    BaseLayer::onKeyReleased(key, event);
    if (questionLayer_ && !hardestPanel_) questionLayer_->onKeyReleased(key, event);
}

// Goes back one level at a time: from the open list to what lies under it, from a review to the
// choice, and from the choice to the previous screen.
void ReviewLayer::onBackPressed() {
    if (hardestPanel_) {
        hideHardestFlags();
    } else if (planner_) {
        showChoice();
    } else {
        // Locked before leaving, so that a second press during the transition does nothing;
        // unlocked again if there was no scene to return to.
        setControlsEnabled(false);
        if (!BaseLayer::previousScene(kBackDuration)) setControlsEnabled(true);
    }
}
