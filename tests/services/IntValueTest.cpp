/*
 * Checks an observable integer that keeps itself within limits and tells its listeners about
 * changes. A new value, whether set, added or forced by new limits, is first brought into range
 * and then compared with the current one; listeners hear the resulting value, and nothing when it
 * is unchanged. They are told in the order of registration, and the list may change while that is
 * going on. Listeners are registered by plain pointer and stay owned by the tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "services/IntValue.h"

namespace {

// Records every notification it hears.
class RecordingListener : public IntValueChangeListener {
  public:
    void onValueChanged(int newValue) override { heard.push_back(newValue); }
    std::vector<int> heard;
};

TEST(IntValue, InitialValueIsNotClampedAndLimitsPullItInsideWithOneNotification) {
    IntValue value(5);
    RecordingListener listener;
    value.addListener(&listener);
    EXPECT_EQ(value.getMinValue(), INT_MIN);
    EXPECT_EQ(value.getMaxValue(), INT_MAX);
    // The value 5 lies above the new maximum and drops to 3. The limits 10 to 20 then lift it to
    // 10, so each call causes one notification.
    value.setLimits(0, 3);
    EXPECT_EQ(value.getValue(), 3);
    EXPECT_EQ(listener.heard, std::vector<int>{3});
    value.setLimits(10, 20);
    EXPECT_EQ(value.getValue(), 10);
    EXPECT_EQ(listener.heard, (std::vector<int>{3, 10}));
}

TEST(IntValue, SettingTheCurrentOrAClampedEqualValueNotifiesNobody) {
    IntValue value(2);
    value.setLimits(0, 2);
    RecordingListener listener;
    value.addListener(&listener);
    value.setValue(2);
    value.setValue(50);  // clamps to 2, the value it already has
    EXPECT_TRUE(listener.heard.empty());
    // The listener hears 0, the value after clamping to the minimum, and not the requested -4.
    value.setValue(-4);
    EXPECT_EQ(listener.heard, std::vector<int>{0});
}

TEST(IntValue, AddValueSaturatesInsteadOfOverflowing) {
    struct Case {
        int initial, lo, hi, delta, expected;
    };
    // Each initial value lies within its limits, so setLimits() changes nothing and the result
    // comes from addValue() alone. For example -5 + -10 gives -15, which stops at -8. The rows
    // with INT_MAX and INT_MIN have sums that do not fit an int, where plain signed addition would
    // be undefined behaviour.
    const Case cases[] = {
        {INT_MAX, INT_MIN, INT_MAX, 1, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, -1, INT_MIN},
        {-5, -8, 8, -10, -8},
        {5, -8, 8, 10, 8},
        {5, -8, 8, -3, 2},
        {0, 0, 99999997, INT_MAX, 99999997},
        {-1, INT_MIN, INT_MAX, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        IntValue value(c.initial);
        value.setLimits(c.lo, c.hi);
        value.addValue(c.delta);
        EXPECT_EQ(value.getValue(), c.expected) << c.initial << " + " << c.delta;
    }
}

TEST(IntValue, ListenersAreToldInOrderAndRemovalDropsEveryRegistration) {
    IntValue value(0);
    std::vector<int> order;
    struct Tagged : IntValueChangeListener {
        Tagged(std::vector<int>* o, int t) : out(o), tag(t) {}
        void onValueChanged(int) override { out->push_back(tag); }
        std::vector<int>* out;
        int tag;
    } first(&order, 1), second(&order, 2);
    value.addListener(&first);
    value.addListener(&second);
    // A second registration counts separately, so first is told twice per change, while the null
    // pointer after it is not counted. One removeListener() call later takes out both entries and
    // leaves second alone.
    value.addListener(&first);
    value.addListener(nullptr);
    EXPECT_EQ(value.listenerCount(), 3u);
    value.setValue(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    value.removeListener(&first);
    EXPECT_EQ(value.listenerCount(), 1u);
    value.setValue(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST(IntValue, ListenerMayUnregisterItselfWhileBeingTold) {
    IntValue value(0);
    struct OneShot : IntValueChangeListener {
        explicit OneShot(IntValue* v) : value(v) {}
        void onValueChanged(int) override {
            ++calls;
            value->removeListener(this);
        }
        IntValue* value;
        int calls = 0;
    } oneShot(&value);
    RecordingListener after;
    value.addListener(&oneShot);
    value.addListener(&after);
    value.setValue(1);
    value.setValue(2);
    EXPECT_EQ(oneShot.calls, 1);
    // The listener behind the one that removed itself must not be skipped when the list shrinks:
    // it hears 1 as well as 2.
    EXPECT_EQ(after.heard, (std::vector<int>{1, 2}));
}

TEST(IntValue, ListenerRemovedByAnEarlierOneDuringANotificationIsNotTold) {
    // A screen that closes while it hears the change may take a label that listens later with
    // it: the label is unregistered and destroyed before its turn comes.
    IntValue value(0);
    auto later = std::make_unique<RecordingListener>();
    struct Closer : IntValueChangeListener {
        Closer(IntValue* v, std::unique_ptr<RecordingListener>* l) : value(v), later(l) {}
        void onValueChanged(int) override {
            // Unregistering has to come before the reset, since later->get() is null afterwards
            // and the value would keep a pointer to a destroyed listener.
            value->removeListener(later->get());
            later->reset();
        }
        IntValue* value;
        std::unique_ptr<RecordingListener>* later;
    } closer(&value, &later);
    RecordingListener last;
    value.addListener(&closer);
    value.addListener(later.get());
    value.addListener(&last);
    value.setValue(4);
    EXPECT_EQ(later, nullptr);
    EXPECT_EQ(last.heard, std::vector<int>{4}) << "the listeners still registered are told";
    EXPECT_EQ(value.listenerCount(), 2u);
}

TEST(IntValue, CreateHandsTheValueToTheAutoreleasePool) {
    eng::AutoreleasePool pool;
    eng::Ptr<IntValue> kept = IntValue::create(7);
    ASSERT_TRUE(kept);
    // Two references exist at this point, one in the pool and one in kept. Draining removes the
    // first, and without kept it would destroy the value.
    EXPECT_TRUE(pool.contains(kept.get()));
    EXPECT_EQ(kept->getValue(), 7);
    pool.drain();
    EXPECT_EQ(kept->referenceCount(), 1u);
}

}  // namespace
