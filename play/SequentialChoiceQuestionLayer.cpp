/*
 * Lays out one question as a grid of answer buttons and asks for its entries one after another
 * until the last is found. Setup makes a button for each entry not yet found, then builds the
 * queue, whose back is the entry asked now and the source of the question text. A right press
 * marks its entry found in the question's parameters, then either pops the queue and rebuilds the
 * text or, on the last find, reports to the delegate. A wrong press leaves the queue alone, so the
 * same entry stays asked. The button list by grid place ties number keys to buttons for the whole
 * life of the view.
 */
#include "play/SequentialChoiceQuestionLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Stage.h"
#include "play/AnswerButton.h"
#include "play/AnswerMark.h"
#include "play/ChoiceButtons.h"
#include "play/QuestionLayerDelegate.h"
#include "play/SequentialQueue.h"
#include "quiz/DataEntry.h"
#include "quiz/Player.h"
#include "quiz/Question.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

// A fraction of the visible width: on a screen 640 wide the text gets 576.
constexpr float kQuestionTextWidth = 0.9f;
// Without a host the grid hangs from this fraction of the height.
constexpr float kLonelyLineY = 0.8f;

using choice_buttons::paint;

}  // namespace

SequentialChoiceQuestionLayer* SequentialChoiceQuestionLayer::create(
    QuestionLayerDelegate* delegate, Question* question) {
    return eng::createAutoreleased(new SequentialChoiceQuestionLayer(delegate),
                                   [question](SequentialChoiceQuestionLayer* layer) {
                                       return layer->initWithQuestion(question);
                                   });
}

SequentialChoiceQuestionLayer::~SequentialChoiceQuestionLayer() = default;

bool SequentialChoiceQuestionLayer::initWithQuestion(Question* question) {
    if (!initChoiceView(question)) return false;
    // Must be set before the controls are built, because the buttons and the question text read
    // their field names from it.
    question_ = question;
    createControlsAndQuestions(question);
    if (queue_.empty() && delegate_) {
        // Every entry was found before the question was saved: it was answered, so the mode
        // moves on instead of showing the same finished question again.
        delegate_->onUpdateScore(true, 0, grid_.questionCenter());
        delegate_->onQuestionDone();
    }
    return true;
}

void SequentialChoiceQuestionLayer::createControlsAndQuestions(Question* question) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    // A delegate may also have no line node; the grid then hangs from the same fallback height as
    // without a delegate.
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    const float lineY = line ? line->getPosition().y : kLonelyLineY * visible.height;
    const int count = static_cast<int>(question->size());
    grid_ = SequentialGrid::compute(visible, count, lineY, Settings::settings()->bannerTop);
    // Sized before the loop because createButton writes by slot index. Slots that get no button
    // stay null.
    places_.assign(static_cast<std::size_t>(count), nullptr);

    for (int slot = 0; slot < count; ++slot) {
        DataEntry* entry = question->dataWithIndex(slot);
        // A found entry leaves its slot empty; the others keep their places.
        if (entry && question->getDataParameterWithIndex(slot) >= 0) createButton(entry, slot);
    }
    // The queue must be filled before the question node is made, since the node shows the entry at
    // its back. An empty queue gives no node.
    queue_ = sequential_queue::build(*question);
    createQuestionNode();
}

// The one answerText_ is refilled for each button, so its string has to be set just before the
// content node is created.
void SequentialChoiceQuestionLayer::createButton(DataEntry* entry, int slot) {
    const eng::Size size = grid_.buttonSize;
    answerText_->setString(
        Localization::getInstance()->localize(entry->valueWithKey(question_->getAnswerField())));
    eng::Node* content =
        answerText_->createNodeWithObjects(nullptr, size.width * kAnswerWidthFactor, 0);
    AnswerButton* button = AnswerButton::createWithContent(
        entry, content, size,
        [this](eng::Object* sender) { answerButtonPressed(static_cast<AnswerButton*>(sender)); });
    // Without a button the place stays null, and its key does nothing.
    if (!button) return;
    button->setSelectedColor(selectedColor_);
    button->setEnabled(true);
    button->setPosition(grid_.slotCenter(slot));
    button->setName(kAnswerName);
    menu_->addChild(button);
    places_[static_cast<std::size_t>(slot)] = button;
}

// Replaces the text with that of the entry at the back of the queue. The old node is dropped and
// the pointer cleared first, so an early return leaves questionNode_ null, which answeredRightly
// checks before it animates.
void SequentialChoiceQuestionLayer::createQuestionNode() {
    if (questionNode_) {
        questionNode_->removeFromParent(true);
        questionNode_ = nullptr;
    }
    const DataEntry* asked = getAskedEntry();
    if (!asked) return;
    const float w = grid_.visibleSize.width;
    questionText_->setString(
        Localization::getInstance()->localize(asked->valueWithKey(question_->getQuestionField())));
    eng::Node* node = questionText_->createNodeWithObjects(nullptr, kQuestionTextWidth * w, 0);
    if (!node) return;
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(grid_.questionCenter());
    scaleNodeFull(node, grid_.questionArea());
    addChild(node);
    questionNode_ = node;
}

DataEntry* SequentialChoiceQuestionLayer::getAskedEntry() const {
    return queue_.empty() ? nullptr : queue_.back();
}

std::vector<AnswerButton*> SequentialChoiceQuestionLayer::answerButtons() const {
    std::vector<AnswerButton*> buttons;
    choice_buttons::forEach(menu_, [&](AnswerButton* button) { buttons.push_back(button); });
    return buttons;
}

AnswerButton* SequentialChoiceQuestionLayer::buttonAtPlace(int place) const {
    // With six entries, places 0 to 5 are valid; -1 and 6 give null.
    if (place < 0 || place >= placeCount()) return nullptr;
    return places_[static_cast<std::size_t>(place)].get();
}

AnswerButton* SequentialChoiceQuestionLayer::buttonForEntry(const DataEntry* entry) const {
    AnswerButton* found = nullptr;
    choice_buttons::forEach(menu_, [&](AnswerButton* button) {
        // The visit goes on after a match, so the test on found keeps the first one.
        if (!found && button->entry == entry) found = button;
    });
    return found;
}

void SequentialChoiceQuestionLayer::answeredWrongly(AnswerButton* button, eng::Vec2 position) {
    SoundEngine::getInstance()->playEffect("wrong.mp3");
    choice_buttons::judge(button, false);
    if (delegate_) delegate_->onUpdateScore(false, 0, position);
}

void SequentialChoiceQuestionLayer::answeredRightly(AnswerButton* button, eng::Vec2 position) {
    // Set before moveToNextQuestion runs, which would otherwise enable and repaint this button
    // while it shrinks.
    button->used = true;
    choice_buttons::judge(button, true);
    AnswerMark::leaveBehind(button);  // the check stays while the flag shrinks away
    // Paid for each find, not just the last.
    if (bulbReward_) Player::player()->getHints()->addValue(1);
    // Saves the find in the question, so a restored question leaves this slot empty and does not
    // queue the entry again.
    question_->setDataParameterWithDataEntry(button->entry, sequential_queue::kFound);
    SoundEngine::getInstance()->playEffect("hint.mp3");
    // Gone after 0.07 + 0.35 = 0.42 seconds. The button is hidden, not removed, so the menu and
    // places_ still hold it and other code must check its used flag.
    button->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFoundDelay),
         eng::EaseIn::create(eng::ScaleTo::create(kFoundShrinkDuration, 0), kFoundShrinkRate),
         eng::Hide::create()}));

    // The entry just found is still at the back, so a size of 1 means it was the last. Of six
    // entries, five finds move on and the sixth falls through to the report.
    if (queue_.size() > 1) {
        moveToNextQuestion();
        return;
    }
    if (delegate_) {
        delegate_->onUpdateScore(true, 0, position);
        // Controls stay off while the text slides out; finishQuestion turns them on again.
        delegate_->enableControls(false);
    }
    if (!questionNode_) {
        finishQuestion();
        return;
    }
    // One full screen width to the left.
    const eng::Vec2 away(-grid_.visibleSize.width, 0);
    questionNode_->runAction(eng::Sequence::create(
        {motion::slideBy(questionNode_,
                         eng::EaseBackInOut::create(eng::MoveBy::create(kLeaveDuration, away)),
                         kLeaveDuration, away),
         eng::CallFunc::create([this] { finishQuestion(); })}));
}

// Ends the last find, either after the slide or at once when there is no text node. The controls
// come back before the delegate hears that the question is done, and that call is the last step.
void SequentialChoiceQuestionLayer::finishQuestion() {
    if (!delegate_) return;
    delegate_->enableControls(true);
    delegate_->onQuestionDone();
}

void SequentialChoiceQuestionLayer::moveToNextQuestion() {
    if (queue_.size() < 2) return;
    // Popped before the text is rebuilt, because createQuestionNode reads the new back.
    queue_.pop_back();
    createQuestionNode();
    choice_buttons::forEach(menu_, [](AnswerButton* button) {
        if (button->used) return;
        button->setEnabled(true);
        paint(button, kReopenedColor);
        AnswerMark::remove(button);
    });
}

void SequentialChoiceQuestionLayer::onKeyPressed(eng::KeyCode key, eng::Event* /*event*/) {
    // Key 1 means place 0. Digits beyond the grid fall outside the range and give null.
    if (AnswerButton* button = buttonAtPlace(eng::digitOfKey(key) - 1))
        eng::Menu::pressItem(button);
}

void SequentialChoiceQuestionLayer::showCorrectAnswer() {
    if (const DataEntry* asked = getAskedEntry()) choice_buttons::judgeEntryRight(menu_, asked);
}

// Adds to the list without clearing it. The digit is the place plus one, the reverse of the step
// in onKeyPressed. A button pressed wrongly is still listed, since only found ones are left out,
// and the right entry is null when the queue is empty.
bool SequentialChoiceQuestionLayer::pressableAnswers(std::vector<PressableAnswer>& answers,
                                                     const DataEntry*& right) const {
    for (int place = 0; place < placeCount(); ++place) {
        AnswerButton* button = buttonAtPlace(place);
        if (button && !button->used) answers.push_back({button, place + 1});
    }
    right = getAskedEntry();
    return true;
}
