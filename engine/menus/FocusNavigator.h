#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/events/KeyCode.h"

namespace eng {

class DrawNode;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class MenuItem;
class Node;

// Keyboard focus over the menus on screen. The arrow keys move a ring to the nearest item in
// their direction, Tab and Shift+Tab go through the items in reading order, and Enter or Space
// activate the focused item just as a tap would. The ring shows only after such a key and goes
// away at the next touch. It follows its item as it moves or fades; an item that can no longer
// be pressed (its menu switched off, hidden, gone, or off the screen) loses the focus, and the
// next key takes the item nearest to where the ring was, unless an item that asks to take the
// focus first is on screen. While a modal node (a dialog) is on screen, only its own items take
// the focus. A screen can keep keys for itself while it is shown (a flashcard turns with Space
// whatever the ring is on; a table's rows take Up and Down).
class FocusNavigator {
  public:
    // Sees keys before screens and dialogs.
    static constexpr int kListenerPriority = -100;
    static constexpr float kRingPadding = 4;
    static constexpr float kRingWidth = 4;
    // The space the ring keeps from a text beside it, and how far it may come into its item
    // (a share of the item's width or height) to keep it.
    static constexpr float kTextGap = 0;
    static constexpr float kMostInset = 0.25f;

    static FocusNavigator& instance();

    // Listens to the stage's keys and touches; again after the stage was reset. Starts without
    // focus.
    void install();
    void uninstall();
    [[nodiscard]] bool isInstalled() const;

    // While `node` runs, focus stays among the items under it; the last one added wins.
    void addModal(Node* node);
    void removeModal(Node* node);
    // While `owner` is shown and no dialog covers it, `key` goes on to the screen even when the
    // ring is visible (a flashcard's Space, a table's Up and Down).
    void reserveKey(Node* owner, KeyCode key);
    void releaseKeys(Node* owner);

    // A key went down; true when it moved or used the focus (and so is not for anyone else).
    bool keyPressed(KeyCode key);
    // Drops the focus and hides the ring (a touch came).
    void clearFocus();
    // Puts the ring on `item` now, as if the keyboard had moved it there; false when it cannot
    // take the focus.
    bool showFocusOn(MenuItem* item);
    // The last input was a key rather than a touch. Each change is announced by the custom event
    // kKeyboardInUseEvent, so that screens can show what only a keyboard needs.
    [[nodiscard]] bool isKeyboardInUse() const { return keyboardInUse_; }
    static constexpr const char* kKeyboardInUseEvent = "focus-keyboard-in-use";
    // Checks the focused item and places the ring on it; the stage calls it before every drawn
    // frame.
    void refresh();

    [[nodiscard]] MenuItem* getFocusedItem() const { return focused_; }
    // The ring, in the running scene above everything, or null before the first key.
    [[nodiscard]] DrawNode* getRing() const { return ring_; }
    [[nodiscard]] bool isRingVisible() const;
    // The rectangle (in world points) the ring was last drawn around, and the ring's outer edge.
    [[nodiscard]] const Rect& getRingItemRect() const { return ringRect_; }
    [[nodiscard]] const Rect& getRingBounds() const { return ringBounds_; }
    // The ring's outer edge around `item` on `screen` (world points): kRingPadding and
    // kRingWidth outside the item and the texts centred in it, pushed inside the screen where the
    // item touches its edge, and on a side where the ring's line would cross one of `texts`, moved
    // in past it (up to kMostInset into the item), so that it neither is cut off nor cuts through a
    // caption or a neighbour's title.
    [[nodiscard]] static Rect ringBounds(const Rect& item, const Rect& screen,
                                         const std::vector<Rect>& texts);
    // The boxes of the texts shown (inside the dialog on screen, if there is one), as far as
    // their clipping lets them show, in world points.
    [[nodiscard]] std::vector<Rect> shownTexts() const;
    // The items that can take the focus now, in reading order (top to bottom, then left to right).
    [[nodiscard]] std::vector<MenuItem*> focusableItems() const;
    // Whether `item` could take the focus now.
    [[nodiscard]] bool canFocus(const MenuItem* item) const;

  private:
    FocusNavigator() = default;

    // On screen, visible, in a menu that is on, inside the modal if there is one; maybe disabled.
    [[nodiscard]] bool isPresent(const MenuItem* item) const;
    void focus(MenuItem* item);
    void activateFocused();
    [[nodiscard]] MenuItem* stepInOrder(int step) const;
    [[nodiscard]] MenuItem* nearestInDirection(Vec2 direction) const;
    [[nodiscard]] MenuItem* nearestTo(Vec2 point) const;
    [[nodiscard]] MenuItem* firstChoice() const;
    [[nodiscard]] bool isReservedNow(KeyCode key) const;
    void setKeyboardInUse(bool inUse);
    [[nodiscard]] Node* activeModal() const;
    void drawRing(const Rect& item, const Rect& bounds, std::uint8_t opacity);

    Ptr<EventListenerKeyboard> keys_;
    Ptr<EventListenerTouchOneByOne> touches_;
    Ptr<MenuItem> focused_;
    Ptr<DrawNode> ring_;
    std::vector<Node*> modals_;  // not owned: each removes itself when it leaves the screen
    struct ReservedKey {
        Node* owner;  // not owned: it releases its keys when it leaves the screen
        KeyCode key;
    };
    std::vector<ReservedKey> reservedKeys_;
    bool keyboardInUse_ = false;
    Rect ringRect_;
    Rect ringBounds_;
    std::uint8_t ringOpacity_ = 0;
    // Where the ring was last, for the key after the focus was lost.
    Vec2 lastCenter_;
    bool hadFocus_ = false;
    // The keys that moved the focus are swallowed when released too.
    std::vector<KeyCode> swallowedKeys_;
};

}  // namespace eng
