#include "UiTestFixture.h"

#include "core/FrameClock.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"

#include <map>

namespace VEXO::Utilities {

using Testing::UiTest;

class ToastTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        toasts = new ToastManager(root.get());
    }
    ToastManager* toasts = nullptr;
};

TEST_F(ToastTest, SlideInPositionsAndAlpha)
{
    ToastManager::Toast(QStringLiteral("Saved"));
    Toast* toast = toasts->DisplayedToastQueue().front();
    const struct {
        int ticks;
        double y, alpha;
    } table[] = {{0, 484.375, 1.0 / 32}, {15, 250.0, 0.5}, {31, 0.0, 1.0}, {40, 0.0, 1.0}};
    int done = 0;
    for (const auto& row : table) {
        Step(row.ticks - done);
        done = row.ticks;
        EXPECT_NEAR(toast->ContentPosition().y(), row.y, 1e-9) << row.ticks;
        EXPECT_NEAR(toast->Alpha(), row.alpha, 1e-9) << row.ticks;
    }
}

TEST_F(ToastTest, ToastsLeaveOneAtATimeOldestFirst)
{
    struct Life {
        double shown = -1, leaves = -1, pooled = -1;
    };
    std::map<Toast*, Life> lives;
    std::vector<Toast*> order;
    auto show = [&](const char* text) {
        ToastManager::Toast(QString::fromLatin1(text));
        Toast* t = toasts->DisplayedToastQueue().back();
        order.push_back(t);
        lives[t].shown = FrameClock::Main().Time();
    };
    auto watch = [&] {
        for (Toast* t : order) {
            const auto& q = toasts->DisplayedToastQueue();
            const bool queued = std::find(q.begin(), q.end(), QPointer<Toast>(t)) != q.end();
            if (!queued && lives[t].leaves < 0)
                lives[t].leaves = FrameClock::Main().Time();
            if (t->isHidden() && lives[t].pooled < 0)
                lives[t].pooled = FrameClock::Main().Time();
        }
    };
    show("one");
    Step(16);
    show("two");
    Step(16);
    show("three");
    for (int i = 0; i < 64 * 6; ++i) {
        Step();
        watch();
    }
    ASSERT_EQ(order.size(), 3u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Life& l = lives[order[i]];
        SCOPED_TRACE(i);
        EXPECT_GE(l.leaves - l.shown, 3.0) << "each stays at least three seconds";
        EXPECT_NEAR(l.pooled - l.leaves, 0.5, 1.0 / 32) << "the removal lasts half a second";
        if (i > 0)
            EXPECT_GE(l.leaves, lives[order[i - 1]].pooled) << "removals run one after another";
    }
    EXPECT_NEAR(lives[order[2]].pooled - lives[order[0]].shown, 4.5, 0.1) << "the third waits for the two before it";
    EXPECT_EQ(toasts->AvailableCount(), 3u);
    EXPECT_EQ(toasts->AnchorPosition(), QPointF(0, 0));
}

TEST_F(ToastTest, RemovalRaisesTheStackAndFadesTheOldest)
{
    ToastManager::Toast(QStringLiteral("first"));
    Toast* first = toasts->DisplayedToastQueue().front();
    Step(193); // the timer asks for removal once it has passed 3 s
    ASSERT_TRUE(toasts->removedLock());
    ASSERT_TRUE(toasts->DisplayedToastQueue().empty());
    Step(15);
    EXPECT_NEAR(toasts->AnchorPosition().y(), -250.0, 1e-9);
    EXPECT_NEAR(first->Alpha(), 0.5, 1e-9);
    Step(17);
    EXPECT_EQ(toasts->AnchorPosition(), QPointF(0, 0)) << "the anchor snaps back without the toast";
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(toasts->removedLock());
}

TEST_F(ToastTest, PooledToastStartsAfreshAndWaitsBehindARemoval)
{
    ToastManager::Toast(QStringLiteral("a"));
    Toast* a = toasts->DisplayedToastQueue().front();
    Step(193 + 40);
    ASSERT_EQ(toasts->AvailableCount(), 1u);
    ToastManager::Toast(QStringLiteral("b"), ToastManager::ToastStyle::Alert);
    EXPECT_EQ(toasts->DisplayedToastQueue().front(), a) << "the pooled toast is reused";
    EXPECT_EQ(toasts->AvailableCount(), 0u);
    EXPECT_FALSE(a->removed);
    EXPECT_LT(a->t, 0.1);
    EXPECT_EQ(a->Background(), colors.GetColor(UI::ColorManager::MAIN));
    EXPECT_EQ(a->Content(), QStringLiteral("b"));

    // c arrives while b is being removed: it stays behind and waits its own three seconds.
    Step(193);
    ASSERT_TRUE(toasts->removedLock());
    ToastManager::Toast(QStringLiteral("c"));
    Toast* c = toasts->DisplayedToastQueue().back();
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Background(), colors.GetColor(UI::ColorManager::GREEN));
    Step(100);
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(toasts->DisplayedToastQueue().size(), 1u);
    Step(150);
    EXPECT_TRUE(c->isHidden());
}

} // namespace VEXO::Utilities
