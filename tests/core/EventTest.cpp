/*
 * Checks how handles and raises interact: a slot lives as long as its handle, changes made inside
 * a raise have defined effects, and a handle may outlive its event.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <optional>

using namespace VEXO;

TEST(EventTest, SubscriptionEndsWithItsHandle)
{
    Event<int> event;
    int sum = 0;
    {
        auto sub = event.Subscribe([&](int v) { sum += v; });
        event.Raise(2);
    }
    event.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, UnsubscribingDuringRaiseIsSafe)
{
    Event<> event;
    int calls = 0;
    std::optional<Subscription> second;
    auto first = event.Subscribe([&] { ++calls; second.reset(); });
    second = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1) << "a slot removed during a raise is not called";
}

TEST(EventTest, SubscribingDuringRaiseTakesEffectNextRaise)
{
    Event<> event;
    int late = 0;
    std::vector<Subscription> subs;
    // The second raise adds a further slot too, but runs only the one added by the first, so late
    // is 1 and not 2.
    subs.push_back(event.Subscribe([&] { subs.push_back(event.Subscribe([&] { ++late; })); }));
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingTheEventIsHarmless)
{
    Subscription sub;
    {
        Event<> event;
        sub = event.Subscribe([] {});
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();
}
