/*
 * Moves a focus ring over the running scene's menu items by keyboard and presses the focused one.
 * The key listener hands each press to keyPressed(), which chooses from the list focusableItems()
 * builds afresh and passes the choice to focus(); a touch drops the focus. Before each drawn frame
 * refresh() checks that the focused item is still present and has the ring redrawn if its place or
 * opacity changed. These paths share focused_, ring_ and lastCenter_. A shown modal narrows items,
 * texts and reserved keys alike. Input arrives only after install().
 */
#include "engine/menus/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

namespace eng {

namespace {

constexpr int kRingZOrder = 1 << 24;
// Items whose centres are this close vertically stand in one row of the reading order.
constexpr float kRowTolerance = 4;

Rect worldRect(const MenuItem* item) {
    const Node* parent = item->getParent();
    return parent ? parent->getNodeToWorldTransform().applyToRect(item->getBoundingBox())
                  : item->getBoundingBox();
}

Vec2 middle(const Rect& rect) { return {rect.midX(), rect.midY()}; }

bool isUnder(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Running in the running scene with every ancestor visible.
bool isShown(const Node* node) {
    const Scene* scene = Stage::instance().getRunningScene();
    if (!scene || !node->isRunning()) return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == scene) return true;
    }
    return false;
}

void collectItems(const Node* node, std::vector<MenuItem*>& items) {
    if (!node->isVisible()) return;
    for (const Ptr<Node>& child : node->getChildren()) {
        // Only an item directly in a Menu is taken, since activation goes through that menu. The
        // walk does not go into a taken item, but it does search the children of an item that
        // stands elsewhere.
        if (auto* item = dynamic_cast<MenuItem*>(child.get());
            item && dynamic_cast<const Menu*>(node)) {
            items.push_back(item);
            continue;
        }
        collectItems(child.get(), items);
    }
}

Rect worldBox(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().applyToRect(node->getBoundingBox())
                  : node->getBoundingBox();
}

// The texts shown under `node`, each as the part of its box its clipping ancestors let show.
void collectTexts(const Node* node, const Rect& clip, std::vector<Rect>& texts) {
    if (!node->isVisible() || node == FocusNavigator::instance().getRing()) return;
    if (const auto* label = dynamic_cast<const Label*>(node);
        label && !label->getString().empty() && label->getDisplayedOpacity() > 0) {
        const Rect shown = worldBox(label).intersectionWith(clip);
        if (shown.size.width > 0) texts.push_back(shown);
    }
    // A clipper narrows what its children show, not its own box: a clip of x 0 to 100 and a
    // clipper from 50 to 200 leave 50 to 100 for the texts below it.
    Rect inner = clip;
    if (const auto* clipper = dynamic_cast<const ClipNode*>(node);
        clipper && clipper->isClippingEnabled())
        inner = clip.intersectionWith(worldBox(clipper));
    if (inner.size.width <= 0) return;
    for (const Ptr<Node>& child : node->getChildren()) collectTexts(child.get(), inner, texts);
}

// The strict comparisons let ranges touch without overlapping. ringBounds() relies on it: with
// kTextGap at 0 an edge moved to a text's end touches that text, and counting this as a crossing
// would repeat the same move forever.
bool overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

}  // namespace

Rect FocusNavigator::ringBounds(const Rect& itemBox, const Rect& screen,
                                const std::vector<Rect>& texts) {
    // The item's own texts (centred inside it) are taken in whole where they reach out of it,
    // as a placed letter's does at the larger text sizes.
    Rect item = itemBox;
    for (const Rect& text : texts) {
        if (itemBox.containsPoint({text.midX(), text.midY()})) item = item.unionWith(text);
    }
    // With 4 points of padding and 4 of line the outset is 8, so an item from x 100 to 200 starts
    // with a ring from 92 to 208.
    const float outset = kRingPadding + kRingWidth;
    float x0 = item.minX() - outset, y0 = item.minY() - outset;
    float x1 = item.maxX() + outset, y1 = item.maxY() + outset;
    // Pushed inside the screen where the item touches its edge, so that no side is cut off.
    if (screen.size.width > 2 * outset && screen.size.height > 2 * outset) {
        // The size check above keeps each lower bound at or below its upper one, which std::clamp
        // needs. An item from x 0 to 50 on a wide screen starting at 0 gets x0 = 0 instead of -8,
        // while x1 stays 58.
        x0 = std::clamp(x0, screen.minX(), screen.maxX() - 2 * outset);
        y0 = std::clamp(y0, screen.minY(), screen.maxY() - 2 * outset);
        x1 = std::clamp(x1, x0 + 2 * outset, screen.maxX());
        y1 = std::clamp(y1, y0 + 2 * outset, screen.maxY());
    }
    // Each side moves in, past the texts its band would cross (a caption under a button, the
    // title of the next button), as far as a quarter of the item into it; where that is not
    // enough it stays where it was.
    const float band = kRingWidth + 1;
    // The lowest edge from `start` up to `limit` whose band [edge, edge + band] along
    // [from, to] crosses no text (`rising`), or the highest from `start` down (not `rising`).
    auto clear = [&](float start, float limit, bool rising, bool vertical, float from, float to) {
        float edge = start;
        // Moving past one text can put the band on another, even one already looked at, so the
        // pass repeats until nothing moves. Each move goes further in the same direction, so the
        // loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Rect& text : texts) {
                const float a0 = vertical ? text.minX() : text.minY();
                const float a1 = vertical ? text.maxX() : text.maxY();
                const float b0 = vertical ? text.minY() : text.minX();
                const float b1 = vertical ? text.maxY() : text.maxX();
                if (!overlaps(a0, a1, from, to)) continue;
                const float lo = rising ? edge : edge - band;
                if (!overlaps(b0, b1, lo, lo + band)) continue;
                edge = rising ? b1 + kTextGap : b0 - kTextGap;
                moved = true;
            }
            // For an item from y 100 to 140 the bottom edge starts at 92 and may rise to 110. A
            // caption from 80 to 98 moves it to 98; one from 80 to 112 would need 112, so the edge
            // goes back to 92.
            if (rising ? edge > limit : edge < limit) return start;
        }
        return edge;
    };
    const float insetX = item.size.width * kMostInset, insetY = item.size.height * kMostInset;
    // Bottom and top are settled first. The left and right sides then look only at texts that
    // reach into the new height, so a caption already cleared below does not push them in as well.
    y0 = clear(y0, item.minY() + insetY, true, true, x0, x1);
    y1 = clear(y1, item.maxY() - insetY, false, true, x0, x1);
    x0 = clear(x0, item.minX() + insetX, true, false, y0, y1);
    x1 = clear(x1, item.maxX() - insetX, false, false, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Rect> FocusNavigator::shownTexts() const {
    std::vector<Rect> texts;
    const Node* root = activeModal();
    if (!root) root = Stage::instance().getRunningScene();
    if (!root) return texts;
    const Stage& stage = Stage::instance();
    collectTexts(root, Rect(stage.getVisibleOrigin(), stage.getVisibleSize()), texts);
    return texts;
}

FocusNavigator& FocusNavigator::instance() {
    static FocusNavigator navigator;
    return navigator;
}

void FocusNavigator::install() {
    uninstall();
    Stage& stage = Stage::instance();
    keys_ = EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](KeyCode key, Event* event) {
        setKeyboardInUse(true);
        if (keyPressed(key)) {
            // A held key comes again without a release between: one entry each.
            if (std::find(swallowedKeys_.begin(), swallowedKeys_.end(), key) ==
                swallowedKeys_.end())
                swallowedKeys_.push_back(key);
            event->stopPropagation();
        }
    };
    keys_->onKeyReleased = [this](KeyCode key, Event* event) {
        // Only a key whose press was used here has its release stopped, so that a screen does not
        // get a release whose press it never saw.
        auto swallowed = std::find(swallowedKeys_.begin(), swallowedKeys_.end(), key);
        if (swallowed == swallowedKeys_.end()) return;
        swallowedKeys_.erase(swallowed);
        event->stopPropagation();
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(keys_, kListenerPriority);
    touches_ = EventListenerTouchOneByOne::create();
    touches_->onTouchBegan = [this](Touch*, Event*) {
        clearFocus();
        setKeyboardInUse(false);
        return false;  // the touch goes on to the screen
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(touches_, kListenerPriority);
    // Only a drawn frame can show the item moved, faded or gone: no work while the screen is
    // still.
    stage.setBeforeDraw(this, [this] { refresh(); });
}

void FocusNavigator::uninstall() {
    Stage& stage = Stage::instance();
    for (EventListener* listener :
         {static_cast<EventListener*>(keys_.get()), static_cast<EventListener*>(touches_.get())})
        if (listener && listener->isRegistered())
            stage.getEventDispatcher()->removeEventListener(listener);
    keys_ = nullptr;
    touches_ = nullptr;
    stage.removeBeforeDraw(this);
    // This stores the ring's centre, but hadFocus_ is reset after it, so the first key after a new
    // install does not start from that old place.
    clearFocus();
    hadFocus_ = false;
    modals_.clear();
    reservedKeys_.clear();
    swallowedKeys_.clear();
    keyboardInUse_ = false;
}

bool FocusNavigator::isInstalled() const { return keys_ && keys_->isRegistered(); }

void FocusNavigator::addModal(Node* node) {
    // Adding a node again moves it to the end, so it is listed once and takes precedence over the
    // others.
    removeModal(node);
    if (node) modals_.push_back(node);
}

void FocusNavigator::removeModal(Node* node) { std::erase(modals_, node); }

void FocusNavigator::reserveKey(Node* owner, KeyCode key) {
    if (!owner) return;
    for (const ReservedKey& r : reservedKeys_)
        if (r.owner == owner && r.key == key) return;
    reservedKeys_.push_back({owner, key});
}

void FocusNavigator::releaseKeys(Node* owner) {
    // Only pointers are compared here, but isReservedNow() follows them, so this must run before
    // the owner is destroyed.
    std::erase_if(reservedKeys_, [owner](const ReservedKey& r) { return r.owner == owner; });
}

bool FocusNavigator::isReservedNow(KeyCode key) const {
    const Node* modal = activeModal();
    return std::any_of(reservedKeys_.begin(), reservedKeys_.end(), [&](const ReservedKey& r) {
        // A key whose owner is outside the shown modal is not reserved, so the dialog's items can
        // use it.
        return r.key == key && isShown(r.owner) && (!modal || isUnder(r.owner, modal));
    });
}

void FocusNavigator::setKeyboardInUse(bool inUse) {
    if (inUse == keyboardInUse_) return;
    keyboardInUse_ = inUse;
    Stage::instance().getEventDispatcher()->dispatchCustomEvent(kKeyboardInUseEvent);
}

Node* FocusNavigator::activeModal() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (isShown(*it)) return *it;
    return nullptr;
}

// Does not ask whether the item itself is enabled: one disabled while focused keeps the ring,
// though canFocus() would not let it be chosen anew.
bool FocusNavigator::isPresent(const MenuItem* item) const {
    if (!item || !isShown(item)) return false;
    const auto* menu = dynamic_cast<const Menu*>(item->getParent());
    if (!menu || !menu->isEnabled() || item->getDisplayedOpacity() == 0) return false;
    if (const Node* modal = activeModal(); modal && !isUnder(item, modal)) return false;
    const Stage& stage = Stage::instance();
    const Rect screen(stage.getVisibleOrigin(), stage.getVisibleSize());
    return screen.containsPoint(middle(worldRect(item)));
}

bool FocusNavigator::canFocus(const MenuItem* item) const {
    return isPresent(item) && item->isEnabled();
}

std::vector<MenuItem*> FocusNavigator::focusableItems() const {
    std::vector<MenuItem*> items;
    const Node* root = activeModal();
    if (!root) root = Stage::instance().getRunningScene();
    if (!root) return items;
    collectItems(root, items);
    std::erase_if(items, [this](const MenuItem* item) { return !canFocus(item); });
    std::stable_sort(items.begin(), items.end(), [](const MenuItem* a, const MenuItem* b) {
        const Vec2 pa = middle(worldRect(a));
        const Vec2 pb = middle(worldRect(b));
        if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return items;
}

bool FocusNavigator::keyPressed(KeyCode key) {
    // A focus that went stale since the last frame is dropped first, so that Enter cannot press it
    // and an arrow starts from its last place.
    if (focused_ && !isPresent(focused_)) clearFocus();
    if (isReservedNow(key)) return false;
    switch (key) {
        case KeyCode::ENTER:
        case KeyCode::SPACE:
            // Without a visible ring the key goes on to the screen. With one it is used up even if
            // the item is disabled and activateItem() refuses.
            if (!focused_ || !isRingVisible()) return false;
            activateFocused();
            return true;
        case KeyCode::TAB:
        case KeyCode::BACK_TAB:
        case KeyCode::LEFT_ARROW:
        case KeyCode::RIGHT_ARROW:
        case KeyCode::UP_ARROW:
        case KeyCode::DOWN_ARROW:
            break;
        default:
            return false;
    }
    MenuItem* next = nullptr;
    // The first key only brings the ring on, and an arrow's direction does not matter. An item
    // asking to be first wins, then the one nearest to the last centre; if nothing had the focus
    // before, BACK_TAB takes the last item and other keys the first.
    if (!focused_) {
        next = firstChoice();
        if (!next)
            next =
                hadFocus_ ? nearestTo(lastCenter_) : stepInOrder(key == KeyCode::BACK_TAB ? -1 : 1);
    } else if (key == KeyCode::TAB || key == KeyCode::BACK_TAB) {
        next = stepInOrder(key == KeyCode::TAB ? 1 : -1);
    } else {
        const Vec2 direction = key == KeyCode::LEFT_ARROW    ? Vec2(-1, 0)
                               : key == KeyCode::RIGHT_ARROW ? Vec2(1, 0)
                               : key == KeyCode::UP_ARROW    ? Vec2(0, 1)
                                                             : Vec2(0, -1);
        next = nearestInDirection(direction);
        if (!next) next = focused_;  // nothing further that way: the ring stays
    }
    if (!next) return false;
    focus(next);
    return true;
}

MenuItem* FocusNavigator::stepInOrder(int step) const {
    const std::vector<MenuItem*> items = focusableItems();
    if (items.empty()) return nullptr;
    const auto at = std::find(items.begin(), items.end(), focused_.get());
    // The focused item is missing from the list when there is no focus or when it has been
    // disabled; stepping then starts at the matching end.
    if (at == items.end()) return step > 0 ? items.front() : items.back();
    const auto count = static_cast<long>(items.size());
    // Adding count keeps the left side from going negative, as % would keep the sign: from index 0
    // of 3, a step of -1 gives (0 - 1 + 3) % 3 = 2.
    const long index = ((at - items.begin()) + step + count) % count;
    return items[static_cast<std::size_t>(index)];
}

MenuItem* FocusNavigator::nearestInDirection(Vec2 direction) const {
    const Vec2 from = middle(worldRect(focused_));
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : focusableItems()) {
        if (item == focused_.get()) continue;
        const Vec2 delta = middle(worldRect(item)) - from;
        // The dot product is the distance ahead and the cross product below the distance to the
        // side. Items behind, level, or at most a point ahead are out.
        const float along = delta.x * direction.x + delta.y * direction.y;
        if (along <= 1) continue;
        const float across = std::abs(delta.x * direction.y - delta.y * direction.x);
        // Straight ahead beats a nearer item off to the side.
        const float score = along + 2 * across;
        // Going right, an item at (100, 0) from here scores 100 and one at (60, 30) scores 60 + 2
        // * 30 = 120, so the farther one wins. On a tie the earlier in reading order stays.
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

MenuItem* FocusNavigator::nearestTo(Vec2 point) const {
    MenuItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MenuItem* item : focusableItems()) {
        const Vec2 delta = middle(worldRect(item)) - point;
        const float distance = delta.x * delta.x + delta.y * delta.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item;
        }
    }
    return best;
}

MenuItem* FocusNavigator::firstChoice() const {
    for (MenuItem* item : focusableItems())
        if (item->isFocusFirst()) return item;
    return nullptr;
}

bool FocusNavigator::showFocusOn(MenuItem* item) {
    if (!canFocus(item)) return false;
    focus(item);
    return true;
}

void FocusNavigator::focus(MenuItem* item) {
    focused_ = item;
    hadFocus_ = true;
    refresh();
}

void FocusNavigator::activateFocused() {
    // Activation can clear focused_ or remove the item from its menu, so this reference keeps the
    // item alive until the call returns.
    Ptr<MenuItem> item = focused_;
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    if (menu) menu->activateItem(item);
    refresh();
}

void FocusNavigator::clearFocus() {
    if (focused_) lastCenter_ = middle(worldRect(focused_));
    focused_ = nullptr;
    if (ring_) ring_->setVisible(false);
}

bool FocusNavigator::isRingVisible() const {
    return ring_ && ring_->isVisible() && ring_->getParent();
}

void FocusNavigator::refresh() {
    if (!focused_) return;
    if (!isPresent(focused_)) {
        clearFocus();
        return;
    }
    Scene* scene = Stage::instance().getRunningScene();
    if (!scene) return;
    if (!ring_) ring_ = DrawNode::create();
    if (ring_->getParent() != scene) {
        ring_->removeFromParent();
        scene->addChild(ring_, kRingZOrder);
        // Resetting the remembered values makes drawRing() draw again after a change of scene
        // instead of taking the ring as up to date.
        ringOpacity_ = 0;
        ringRect_ = Rect();
        ringBounds_ = Rect();
    }
    ring_->setVisible(true);
    // A disabled item keeps the ring, dimmed, until an arrow moves it on.
    const std::uint8_t opacity = static_cast<std::uint8_t>(focused_->getDisplayedOpacity() *
                                                           (focused_->isEnabled() ? 1.0f : 0.4f));
    const Rect item = worldRect(focused_);
    const Stage& stage = Stage::instance();
    // Texts are gathered anew on each refresh, so the ring also adapts when a caption moves while
    // the item stands still.
    drawRing(item,
             ringBounds(item, Rect(stage.getVisibleOrigin(), stage.getVisibleSize()), shownTexts()),
             opacity);
    lastCenter_ = middle(item);
}

void FocusNavigator::drawRing(const Rect& item, const Rect& bounds, std::uint8_t opacity) {
    if (item == ringRect_ && bounds == ringBounds_ && opacity == ringOpacity_) return;
    ringRect_ = item;
    ringBounds_ = bounds;
    ringOpacity_ = opacity;
    ring_->clear();
    const float alpha = static_cast<float>(opacity) / 255.0f;
    const float x0 = bounds.minX(), y0 = bounds.minY(), x1 = bounds.maxX(), y1 = bounds.maxY();
    // A light line inside a dark one shows on any background.
    auto frame = [this, x0, y0, x1, y1](float inset, float width, const Color4F& color) {
        const float a0 = x0 + inset, b0 = y0 + inset, a1 = x1 - inset, b1 = y1 - inset;
        ring_->drawSolidRect({a0, b0}, {a1, b0 + width}, color);
        ring_->drawSolidRect({a0, b1 - width}, {a1, b1}, color);
        ring_->drawSolidRect({a0, b0}, {a0 + width, b1}, color);
        ring_->drawSolidRect({a1 - width, b0}, {a1, b1}, color);
    };
    // The dark line covers 0 to 5 points from the outer edge and the light one, drawn over it, 2
    // to 4, leaving 2 dark points outside and 1 inside. The 5 points match the band ringBounds()
    // tries to keep off the texts.
    frame(0, kRingWidth + 1, Color4F(0.05f, 0.05f, 0.05f, alpha));
    frame(kRingWidth / 2, kRingWidth / 2, Color4F(1.0f, 0.85f, 0.1f, alpha));
}

}  // namespace eng
