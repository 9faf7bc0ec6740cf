/*
 * Builds the answer grid and the question above it, then judges the presses and plays the exit.
 * createControls makes the buttons, keeps the entry at the selected index in correctEntry_ and
 * gives its nodes names that the layout constraints refer to. Number keys and the key digits both
 * find their buttons through answerButton, which counts along menu_. After a right answer the
 * buttons slide out, and the one holding correctEntry_ calls finishQuestion, which hands the host
 * its controls back before ending the question. Without a delegate the same animations play, but
 * nothing is reported.
 */
#include "play/MultipleChoiceQuestionLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Stage.h"
#include "play/AnswerButton.h"
#include "play/AnswerMark.h"
#include "play/ChoiceButtons.h"
#include "play/QuestionLayerDelegate.h"
#include "quiz/DataEntry.h"
#include "quiz/Player.h"
#include "quiz/Question.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"

namespace {

// The gap around the question area, as a fraction of the height.
constexpr float kGapFraction = 0.01f;
// Without a host the question sits at this fraction of the height, its area below 0.8 of it.
constexpr float kLonelyQuestionY = 0.67f;
constexpr float kLonelyQuestionTop = 0.8f;
constexpr float kQuestionAreaWidth = 0.98f;
// Points between neighbouring buttons.
constexpr float kButtonGap = 2;

// Layout names count from 1, so index 0 becomes "1"; the constraints in createControls use these
// literal names. Sixteen bytes hold any 32-bit int with its sign and terminator.
std::string answerName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", index + 1);
    return name;
}

}  // namespace

MultipleChoiceQuestionLayer* MultipleChoiceQuestionLayer::create(QuestionLayerDelegate* delegate,
                                                                 Question* question) {
    return eng::createAutoreleased(new MultipleChoiceQuestionLayer(delegate),
                                   [question](MultipleChoiceQuestionLayer* layer) {
                                       return layer->initWithQuestion(question);
                                   });
}

MultipleChoiceQuestionLayer::~MultipleChoiceQuestionLayer() = default;

bool MultipleChoiceQuestionLayer::initWithQuestion(Question* question) {
    // A failure stops here, before createControls starts adding buttons to menu_ and writing into
    // the shared texts.
    if (!initChoiceView(question)) return false;
    createControls(question);
    return true;
}

eng::Size MultipleChoiceQuestionLayer::getAnswerButtonSize(const Question* /*question*/,
                                                           const eng::Size& visibleSize) {
    // The point taken off each width is half of kButtonGap, so the two must change together: at
    // 400 points wide, 199 + 2 + 199 fills the row.
    return {visibleSize.width * 0.5f - 1, visibleSize.height * 0.16f};
}

eng::Node* MultipleChoiceQuestionLayer::createAnswerNode(const DataEntry* entry,
                                                         const std::string& field, float width) {
    // One text object serves all the answers, so the string has to be set before each node is
    // built from it.
    answerText_->setString(Localization::getInstance()->localize(entry->valueWithKey(field)));
    return answerText_->createNodeWithObjects(nullptr, width, 0);
}

AnswerButton* MultipleChoiceQuestionLayer::createAnswerButton(DataEntry* entry,
                                                              const std::string& field,
                                                              const eng::Size& size) {
    eng::Node* content = createAnswerNode(entry, field, size.width * kAnswerWidthFactor);
    // The callback keeps a bare pointer to this layer, so the button must not outlive it.
    AnswerButton* button = AnswerButton::createWithContent(
        entry, content, size,
        [this](eng::Object* sender) { answerButtonPressed(static_cast<AnswerButton*>(sender)); });
    if (!button) return nullptr;
    button->setSelectedColor(selectedColor_);
    button->setEnabled(true);
    return button;
}

eng::Node* MultipleChoiceQuestionLayer::createQuestionNode(const DataEntry* entry,
                                                           const std::string& field,
                                                           const eng::Size& area) {
    questionText_->setString(Localization::getInstance()->localize(entry->valueWithKey(field)));
    // Built at the full layer width first; only afterwards is the finished node scaled against the
    // area left for the question.
    eng::Node* node = questionText_->createNodeWithObjects(nullptr, getContentSize().width, 0);
    if (!node) return nullptr;
    node->setAnchorPoint({0.5f, 0.5f});
    scaleNodeFull(node, area);
    return node;
}

void MultipleChoiceQuestionLayer::createControls(Question* question) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const eng::Size buttonSize = getAnswerButtonSize(question, visible);
    const float gap = kGapFraction * visible.height;

    Layout layout(this);
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    if (line) layout.addExtFixed(line, "line");

    // With a host the space ends one gap below its line; alone, at a height of 1000, it ends at
    // 800 - 10 = 790.
    const float top =
        line ? line->getPosition().y - gap : kLonelyQuestionTop * visible.height - gap;
    // What remains once both button rows, the banner and another gap are taken off. At a height of
    // 1000 with no host and a banner top of 100: 790 - (320 + 100 + 10) = 360.
    const float questionHeight =
        top - (2 * buttonSize.height + Settings::settings()->bannerTop + gap);
    const eng::Size questionArea(kQuestionAreaWidth * visible.width, questionHeight);

    const int count = static_cast<int>(question->size());
    for (int i = 0; i < count; ++i) {
        DataEntry* entry = question->dataWithIndex(i);
        if (!entry) continue;
        AnswerButton* button = createAnswerButton(entry, question->getAnswerField(), buttonSize);
        if (!button) continue;
        menu_->addChild(button);
        // Named by the entry's index and not by the number of buttons made, so a skipped entry
        // does not rename those after it.
        layout.addExt(button, answerName(i));

        // The right entry supplies both its answer button and the question text, each read from a
        // different field.
        if (i == question->getSelectedIndex()) {
            correctEntry_ = entry;
            questionNode_ = createQuestionNode(entry, question->getQuestionField(), questionArea);
            layout.addChild(questionNode_, "question");
        }
    }

    if (line) {
        layout.addConstraint(new CSBetweenEdgesY("question", "line", "1"));
        layout.addConstraint(new CSCenterX("question"));
    } else {
        layout.addConstraint(new CSRelPos("question", {0.5f, kLonelyQuestionY}));
    }
    // Gaps are defined in points but passed as shares of the layer's size, hence the divisions by
    // w and h. The grid hangs together as a chain: "3" stands on the banner, "1" is tied to "3",
    // and "2" and "4" follow their left neighbours.
    layout.addConstraint(new CSRight("2", "1", kButtonGap / w));
    layout.addConstraint(new CSRight("4", "3", kButtonGap / w));
    layout.addConstraint(new CSUnder("3", "1", kButtonGap / h));
    layout.addConstraint(new CSAboveY("3", "banner-top", 0));
    layout.addConstraint(new CSCenterEdgesX("1", "2"));
    layout.layout();
}

// Counts buttons in menu order from 0; a negative or too large index matches none and gives null,
// which pressableAnswers uses to end its loop.
AnswerButton* MultipleChoiceQuestionLayer::answerButton(int i) const {
    AnswerButton* found = nullptr;
    int index = 0;
    choice_buttons::forEach(menu_, [&](AnswerButton* button) {
        if (index++ == i) found = button;
    });
    return found;
}

// One full layer width, the same distance the buttons travel when they leave.
float MultipleChoiceQuestionLayer::enterDistance() const { return getContentSize().width; }

// Touches only the pressed button and never calls finishQuestion, so the question stays open for
// another try.
void MultipleChoiceQuestionLayer::answeredWrongly(AnswerButton* button, eng::Vec2 position) {
    SoundEngine::getInstance()->playEffect("wrong.mp3");
    button->used = true;
    choice_buttons::judge(button, false);
    if (delegate_) delegate_->onUpdateScore(false, 0, position);
}

void MultipleChoiceQuestionLayer::answeredRightly(AnswerButton* button, eng::Vec2 position) {
    SoundEngine::getInstance()->playEffect("hint.mp3");
    if (delegate_) {
        delegate_->onUpdateScore(true, 0, position);
        // Host controls stay off during the slide; finishQuestion turns them on again.
        delegate_->enableControls(false);
    }
    if (bulbReward_) Player::player()->getHints()->addValue(1);
    if (fadeQuestion_ && questionNode_)
        questionNode_->runAction(eng::FadeOut::create(kLeaveDuration));
    choice_buttons::judge(button, true);
    AnswerMark::leaveBehind(button);  // the check stays readable while the answers slide out
    const float w = getContentSize().width;
    choice_buttons::forEach(menu_, [&](AnswerButton* each) {
        // Every button is locked, not just the pressed one, so no second answer can be judged
        // during the slide.
        each->setEnabled(false);
        each->used = true;
        eng::FiniteTimeAction* slide = motion::slideBy(
            each, eng::EaseBackInOut::create(eng::MoveBy::create(kLeaveDuration, {-w, 0})),
            kLeaveDuration, {-w, 0});
        // Only the right entry's button carries the callback; putting it on each slide would
        // report the end once per button.
        if (each->entry == correctEntry_) {
            each->runAction(eng::Sequence::create(
                {slide, eng::CallFunc::create([this] { finishQuestion(); })}));
        } else {
            each->runAction(slide);
        }
    });
}

void MultipleChoiceQuestionLayer::finishQuestion() {
    if (!delegate_) return;
    // Controls come back first, because onQuestionDone lets the host move on and remove this view;
    // nothing here may follow that call.
    delegate_->enableControls(true);
    delegate_->onQuestionDone();
}

void MultipleChoiceQuestionLayer::onKeyPressed(eng::KeyCode key, eng::Event* /*event*/) {
    // Keys count from 1 and buttons from 0: key 3 presses button 2, and key 0 presses nothing.
    const int digit = eng::digitOfKey(key);
    if (digit >= 1) eng::Menu::pressItem(answerButton(digit - 1));
}

void MultipleChoiceQuestionLayer::showCorrectAnswer() {
    choice_buttons::judgeEntryRight(menu_, correctEntry_);
}

bool MultipleChoiceQuestionLayer::pressableAnswers(std::vector<PressableAnswer>& answers,
                                                   const DataEntry*& right) const {
    // The key number has to mirror onKeyPressed, since the digits drawn on the buttons come from
    // this list.
    for (int i = 0; AnswerButton* button = answerButton(i); ++i) answers.push_back({button, i + 1});
    right = correctEntry_;
    return true;
}
