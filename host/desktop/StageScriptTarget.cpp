/*
 * Carries out a script's requests on the running stage and answers its questions about what is
 * showing. Input goes through the stage's event dispatcher as touch, wheel, key and text events,
 * and advance then moves time on. Questions about the screen are answered from the live scene
 * tree, walked afresh at each call, while saved values are read from the files on disk. Requests
 * that can fail return false and put the cause in reason. The one order to keep is checkRedraws
 * before redrawCheck, since the first stores the count the second subtracts.
 */
#include "host/desktop/StageScriptTarget.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/BaseScene.h"
#include "app/LayerTag.h"
#include "app/QuizApplication.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/Files.h"
#include "engine/storage/Plist.h"
#include "engine/widgets/Widget.h"
#include "host/desktop/DemoAdScene.h"
#include "host/desktop/QuitRequest.h"
#include "host/desktop/QuizAnswerProbe.h"
#include "menus/DialogLayer.h"
#include "play/Letter.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "play/QuizLayer.h"
#include "services/Localization.h"

namespace vexilla {
namespace {

// The names scripts use for the screens, those of the game's screen tags.
const char* layerTagName(LayerTag tag) {
    // With no default case, a compiler can warn when a new tag lacks a name here; the return after
    // the switch serves values outside the list.
    switch (tag) {
        case LayerTag::NoLayer:
            return "NoLayer";
        case LayerTag::MainMenu:
            return "MainMenu";
        case LayerTag::QuizScreen:
            return "QuizScreen";
        case LayerTag::SettingsScreen:
            return "SettingsScreen";
        case LayerTag::TableScreen:
            return "TableScreen";
        case LayerTag::TestScreen1:
            return "TestScreen1";
        case LayerTag::TestScreen2:
            return "TestScreen2";
        case LayerTag::ReviewScreen:
            return "ReviewScreen";
    }
    return "unknown";
}

// The node's content rectangle on the screen.
eng::Rect screenRect(const eng::Node* node) {
    // All four corners are converted because rotation or a negative scale can make any of them the
    // lowest or highest. The result is the upright box around them: a 10 by 4 node turned by a
    // quarter gives a box 4 wide and 10 high.
    const eng::Size size = node->getContentSize();
    const eng::Vec2 corners[] = {
        {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    eng::Vec2 low = node->convertToWorldSpace(corners[0]), high = low;
    for (const eng::Vec2& corner : corners) {
        eng::Vec2 p = node->convertToWorldSpace(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

bool clips(const eng::Node* node) {
    // A widget's own answer is final; the ClipNode test is for nodes that are not widgets.
    if (auto* widget = dynamic_cast<const eng::Widget*>(node)) return widget->isClippingContainer();
    auto* clip = dynamic_cast<const eng::ClipNode*>(node);
    return clip && clip->isClippingEnabled();
}

// Walks the scene in drawing order and keeps what a player could see and a script could name.
class NodeCollector {
  public:
    explicit NodeCollector(eng::Rect screen) : screen_(screen) {}

    // Handles one subtree. button is the index in nodes_ of the button that encloses the node, or
    // -1. screen_ is narrowed for the time of the subtree and put back at the end, so that
    // siblings are not cut by this node's clipping. An invisible node takes its whole subtree with
    // it.
    void visit(const eng::Node* node, int button) {
        if (!node->isVisible()) return;
        // What a scrolling container clips away is not seen: its children count only inside it.
        const eng::Rect outer = screen_;
        if (clips(node)) screen_ = screen_.intersectionWith(screenRect(node));
        const auto& children = node->getChildren();
        auto child = children.begin();
        // Children with a negative order are drawn behind their parent, so they are listed before
        // it and keep the outer button even if this node is one. The loop stops at the first child
        // that is not negative, and so relies on the children being sorted by order.
        for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
            visit(child->get(), button);
        // A transparent node hides only itself; its children fade with it only by cascading.
        if (node->getDisplayedOpacity() > 0) button = add(node, button);
        for (; child != children.end(); ++child) visit(child->get(), button);
        screen_ = outer;
    }

    // Captions such as "title-mode1" (a label above the button "mode1") belong to that button.
    std::vector<ScriptNode> finish() {
        // Runs after the walk because a label may be collected before its button. The owner's name
        // is what follows the first dash: "tile-key0" looks for "key0". Labels already inside a
        // button keep it, and a match that is not a button is ignored. The list is moved out, so
        // this is the collector's last call.
        for (ScriptNode& node : nodes_) {
            std::size_t dash = node.name.find('-');
            if (node.button >= 0 || node.type != "label" || dash == std::string::npos) continue;
            int owner = findName(nodes_, node.name.substr(dash + 1));
            if (owner >= 0 && nodes_[static_cast<std::size_t>(owner)].type == "button")
                node.button = owner;
        }
        return std::move(nodes_);
    }

  private:
    // Adds the node when it is worth naming; answers the button its children belong to.
    int add(const eng::Node* node, int button) {
        ScriptNode entry;
        entry.name = node->getName();
        entry.rect = screenRect(node);
        if (auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
            entry.type = "button";
            auto* menu = dynamic_cast<const eng::Menu*>(node->getParent());
            // An item in a disabled menu counts as disabled, whatever its own state.
            entry.enabled = item->isEnabled() && (!menu || menu->isEnabled());
        } else if (auto* label = dynamic_cast<const eng::Label*>(node)) {
            entry.type = "label";
            entry.text = label->getString();
            const float height = node->getContentSize().height;
            // The font size is scaled as the node is on screen: size 20 in a label 24 high that
            // shows 12 high gives 10. A label without height keeps the default and avoids dividing
            // by zero.
            if (height > 0)
                entry.textSize = label->getSystemFontSize() * entry.rect.size.height / height;
        } else if (dynamic_cast<const eng::Sprite*>(node)) {
            entry.type = "sprite";
        } else {
            entry.type = "node";
        }
        // The overlap must have both width and height, so a node that merely touches the edge of
        // the visible area is left out.
        const eng::Rect seen = entry.rect.intersectionWith(screen_);
        const bool onScreen = seen.size.width > 0 && seen.size.height > 0;
        const bool worthNaming =
            entry.type == "button" || !entry.text.empty() || !entry.name.empty();
        // A node that is left out passes on the button it was given, so its children still belong
        // to the enclosing one.
        if (!onScreen || !worthNaming) return button;
        // A button is its own owner; its index is the list's size just before it is appended.
        // Nodes are only ever appended, so stored indexes stay valid.
        entry.button = entry.type == "button" ? static_cast<int>(nodes_.size()) : button;
        nodes_.push_back(std::move(entry));
        // The type is read from the stored node because entry has just been moved from.
        return nodes_.back().type == "button" ? static_cast<int>(nodes_.size()) - 1 : button;
    }

    eng::Rect screen_;
    std::vector<ScriptNode> nodes_;
};

// Adds visible dialogs parent first, so a dialog named "quit" over the main menu gives "MainMenu >
// quit".
void collectDialogs(const eng::Node* node, std::string& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const DialogLayer*>(node)) out += " > " + node->getName();
    for (const auto& child : node->getChildren()) collectDialogs(child.get(), out);
}

// Follows a '/'-separated path of keys through dictionaries.
const eng::Variant* valueAtPath(const eng::Variant& root, const std::string& path) {
    // For "a/b" the first pass looks up "a" (start 0, end 1) and the second "b" (start 2, end 3);
    // start then becomes 4, past the size of 3, and the loop ends. Null means that a key is
    // missing or that the path goes on below something that is not a dictionary. The result points
    // into root and lives no longer than it does.
    const eng::Variant* current = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (current->getType() != eng::Variant::Type::Map) return nullptr;
        const eng::VariantMap& map = current->asVariantMap();
        auto found = map.find(path.substr(start, end - start));
        if (found == map.end()) return nullptr;
        current = &found->second;
        start = end + 1;
    }
    return current;
}

}  // namespace

StageScriptTarget::StageScriptTarget(std::string shotsDir, std::function<void()> afterFrame)
    : shotsDir_(std::move(shotsDir)), afterFrame_(std::move(afterFrame)) {}

void StageScriptTarget::advance(float dt) {
    eng::Stage::instance().tick(dt);
    // The callback may be empty; when set, it runs after the tick and so sees the finished step.
    if (afterFrame_) afterFrame_();
}

void StageScriptTarget::touchBegan(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchBegan(kTouchId, point);
}

void StageScriptTarget::touchMoved(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchMoved(kTouchId, point);
}

void StageScriptTarget::touchEnded(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchEnded(kTouchId, point);
}

void StageScriptTarget::backKey() { key(eng::KeyCode::BACK); }

void StageScriptTarget::wheel(eng::Vec2 point, float steps) {
    eng::Stage::instance().getEventDispatcher()->dispatchWheel(point, steps);
}

void StageScriptTarget::key(eng::KeyCode code) {
    eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();
    // As on the desktop: Backspace is the back key where no screen takes it.
    if (!dispatcher->dispatchKey(code, true) && code == eng::KeyCode::BACKSPACE) {
        dispatcher->dispatchKey(eng::KeyCode::BACK, true);
        dispatcher->dispatchKey(eng::KeyCode::BACK, false);
        return;
    }
    dispatcher->dispatchKey(code, false);
}

void StageScriptTarget::typeText(const std::string& text) {
    eng::Stage::instance().getEventDispatcher()->dispatchTextInput(text);
}

bool StageScriptTarget::screenshot(const std::string& name, std::string& reason) {
    if (shotsDir_.empty()) {
        reason = "no screenshot folder was given (--shots DIR)";
        return false;
    }
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails, and that is what
    // gets reported.
    std::filesystem::create_directories(shotsDir_, error);
    std::string path = (std::filesystem::path(shotsDir_) / (name + ".png")).string();
    if (!eng::Stage::instance().saveScreenshot(path)) {
        reason = "writing " + path + " failed";
        return false;
    }
    return true;
}

bool StageScriptTarget::hasEnded() const {
    return eng::Stage::instance().isEnded() || QuitRequest::isRequested();
}

std::vector<ScriptNode> StageScriptTarget::visibleNodes() const {
    eng::Stage& stage = eng::Stage::instance();
    eng::Scene* scene = stage.getRunningScene();
    if (!scene) return {};
    NodeCollector collector({stage.getVisibleOrigin(), stage.getVisibleSize()});
    // -1 says that the scene itself lies in no button.
    collector.visit(scene, -1);
    return collector.finish();
}

std::string StageScriptTarget::screenName() const {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return "none";
    // During a fade the running scene is the transition itself, so this test comes first. Only the
    // incoming screen is named, and dialogs are not listed until the fade is over.
    if (auto* fade = dynamic_cast<eng::TransitionFade*>(scene)) {
        auto* incoming = dynamic_cast<BaseScene*>(fade->getInScene());
        return std::string("fading to ") + (incoming ? layerTagName(incoming->tag) : "a screen");
    }
    if (dynamic_cast<DemoAdScene*>(scene)) return "DemoAd";
    auto* screen = dynamic_cast<BaseScene*>(scene);
    // Whatever running scene is not a BaseScene ends up here as "Intro".
    std::string name = screen ? layerTagName(screen->tag) : "Intro";
    collectDialogs(scene, name);
    return name;
}

std::string StageScriptTarget::localize(const std::string& key) const {
    return Localization::getInstance()->localize(key);
}

bool StageScriptTarget::save(std::string& reason) {
    QuizApplication* application = QuizApplication::getInstance();
    if (!application) {
        reason = "the game is not running";
        return false;
    }
    if (!application->saveData()) {
        reason = "the progress or the settings could not be written";
        return false;
    }
    return true;
}

unsigned StageScriptTarget::drawnFrames() const { return eng::Stage::instance().getDrawnFrames(); }

void StageScriptTarget::checkRedraws() {
    eng::Stage& stage = eng::Stage::instance();
    stage.setCheckingRedraws(true);
    // Remembered so that redrawCheck counts only the partial frames drawn since this call; the
    // mismatches are handed on as the stage counts them.
    partialFramesBeforeCheck_ = stage.getPartialFrames();
}

ScriptTarget::RedrawCheck StageScriptTarget::redrawCheck() const {
    const eng::Stage& stage = eng::Stage::instance();
    return {stage.getPartialFrames() - partialFramesBeforeCheck_, stage.getRedrawMismatches(),
            stage.getFirstRedrawMismatch()};
}

bool StageScriptTarget::hasWorkDue() const {
    // Work counts as due when it falls within the next script step, its end included.
    return eng::Stage::instance().secondsUntilWork() <= ScriptRunner::kStep;
}

std::string StageScriptTarget::processStats() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Stays -1 where /proc/self/status cannot be opened or has no VmRSS line, so an unknown size
    // differs from a real one.
    long residentKb = -1;
    std::ifstream status("/proc/self/status");
    // Skips the 6 characters of "VmRSS:"; strtol passes over the blanks and stops at the unit, so
    // "VmRSS:  5120 kB" gives 5120.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) residentKb = std::strtol(line.c_str() + 6, nullptr, 10);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time together: 1 s 250000 us and 0 s 500000 us give 1750000. The LL constant
    // keeps the product in at least 64 bits even where the seconds are a 32-bit type.
    const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return "wall-us=" +
           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
           " rss-kb=" + std::to_string(residentKb) + " cpu-us=" + std::to_string(cpuUs) +
           " frames=" + std::to_string(eng::Stage::instance().getDrawnFrames()) +
           " partial=" + std::to_string(eng::Stage::instance().getPartialFrames());
}

bool StageScriptTarget::savedValue(const std::string& file, const std::string& path,
                                   std::string& value, std::string& reason) const {
    // file is relative to the game's writable folder. An unreadable file, a malformed list and a
    // missing key each give their own reason, and value is set only on success.
    const std::string full = eng::Files::instance().getWritablePath() + file;
    std::optional<std::string> text = eng::Files::instance().readText(full);
    if (!text) {
        reason = "the file cannot be read";
        return false;
    }
    std::string error;
    std::optional<eng::Variant> root = eng::Plist::tryParse(*text, error);
    if (!root) {
        reason = "not a property list (" + error + ")";
        return false;
    }
    const eng::Variant* found = valueAtPath(*root, path);
    if (!found) {
        reason = "no such key";
        return false;
    }
    // Copied out while root is still alive, since found points into it.
    value = found->asString();
    return true;
}

bool StageScriptTarget::findAnswer(bool right, eng::Vec2& point, std::string& country,
                                   std::string& reason) const {
    QuizAnswerProbe::Answer answer;
    // point and country are written only when an answer was found; otherwise the probe has filled
    // in reason.
    if (!QuizAnswerProbe::find(right, answer, reason)) return false;
    point = answer.point;
    country = answer.text;
    return true;
}

bool StageScriptTarget::findAnswerKey(bool right, int& digit, std::string& reason) const {
    QuizAnswerProbe::Answer answer;
    if (!QuizAnswerProbe::find(right, answer, reason)) return false;
    digit = answer.key;
    return true;
}

bool StageScriptTarget::letterAnswer(std::vector<std::string>& placed, std::string& next,
                                     std::string& reason) const {
    QuizLayer* quiz = QuizAnswerProbe::runningQuizLayer();
    // No quiz and a quiz with another kind of question both end as a null view.
    const auto* view =
        quiz ? dynamic_cast<const LetterQuestionLayer*>(quiz->getQuestionLayer()) : nullptr;
    if (!view) {
        reason = "no letter question is showing";
        return false;
    }
    placed.clear();
    for (const auto& box : view->getBoxes()) {
        const Letter* letter = box->getOccupant();
        // One entry a box keeps the positions. A letter that has a box but has not arrived counts
        // as empty: with F in place, the second letter on its way and the third box free, the list
        // is "F", "", "", which the script runner shows as F__.
        placed.push_back(letter && letter->isInPlace() ? letter->getLetter() : std::string());
    }
    // The script runner takes an empty next as the sign that there is no box left to fill.
    next = view->nextExpectedLetter();
    return true;
}

}  // namespace vexilla
