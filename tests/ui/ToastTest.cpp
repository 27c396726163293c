/*
 * Drives toasts frame by frame through their life: they slide in, stay for at least three seconds,
 * fade out and return to a pool for reuse. A static call asks for a toast, and the tests then pick
 * it from the displayed queue, where the oldest is at the front and the newest at the back.
 * Removals run one at a time, and toasts that do not fit wait outside that queue. The counts
 * assume 64 frames a second, so 32 frames make the half second of a slide or fade, and 193 are
 * just over three seconds.
 */
#include "UiTestFixture.h"

#include "core/FrameClock.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"

#include <QFontMetrics>

#include <map>

namespace VEXO::Utilities {

using Testing::UiTest;

class ToastTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The manager needs the root widget that the base SetUp prepares, so it is created after
        // that call.
        toasts = new ToastManager(root.get());
    }
    ToastManager* toasts = nullptr;
};

TEST_F(ToastTest, SlideInPositionsAndAlpha)
{
    ToastManager::Toast(QStringLiteral("Saved"));
    Toast* toast = toasts->DisplayedToastQueue().front();
    // The first slide step is already taken when the toast appears, so after n ticks the progress
    // is (n + 1) / 32, capped at 1. Alpha equals the progress and y is 500 * (1 - progress): at
    // tick 0 that is 500 * 31 / 32 = 484.375, at tick 15 it is 250.
    const struct {
        int ticks;
        double y, alpha;
    } table[] = {{0, 484.375, 1.0 / 32}, {15, 250.0, 0.5}, {31, 0.0, 1.0}, {40, 0.0, 1.0}};
    int done = 0;
    for (const auto& row : table) {
        // The table holds ticks since the start, so only the difference to the row before is
        // stepped: 0, 15, 16 and 9 frames.
        Step(row.ticks - done);
        done = row.ticks;
        EXPECT_NEAR(toast->ContentPosition().y(), row.y, 1e-9) << row.ticks;
        EXPECT_NEAR(toast->Alpha(), row.alpha, 1e-9) << row.ticks;
    }
}

TEST_F(ToastTest, ToastsLeaveOneAtATimeOldestFirst)
{
    // The three moments of a toast in clock seconds. A value of -1 means not reached yet, which
    // lets the watcher record the first time only.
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
            // Leaving the displayed queue marks the start of the removal, while being hidden marks
            // its end. The toast is still visible in between, so both have to be watched.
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
    // Six seconds leave room for the whole sequence, which should end about 4.5 seconds after the
    // first toast was shown.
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
    // The toasts appear at 0, 0.25 and 0.5 seconds. The first fades from 3.0 to 3.5, the second
    // from 3.5 to 4.0 and the third from 4.0 to 4.5, although the last two had served their three
    // seconds earlier.
    EXPECT_NEAR(lives[order[2]].pooled - lives[order[0]].shown, 4.5, 0.1) << "the third waits for the two before it";
    EXPECT_EQ(toasts->AvailableCount(), 3u);
    EXPECT_EQ(toasts->AnchorPosition(), QPointF(0, 0));
}

TEST_F(ToastTest, RemovalFadesTheOldestWhereItIsAndTheOthersStay)
{
    ToastManager::Toast(QStringLiteral("first"));
    Toast* first = toasts->DisplayedToastQueue().front();
    Step(8);
    ToastManager::Toast(QStringLiteral("second, a little longer"));
    ToastManager::Toast(QStringLiteral("third"));
    // The slides take 32 frames, so after 40 the toasts are at rest and their places can be
    // recorded.
    Step(40);
    const QRect firstAt = first->geometry();
    std::vector<std::pair<Toast*, QRect>> others;
    for (const auto& t : toasts->DisplayedToastQueue())
        if (t != first)
            others.emplace_back(t, t->geometry());
    ASSERT_EQ(others.size(), 2u);
    // Of the 193 frames counted from the first toast's appearance, 8 + 40 = 48 have already
    // passed.
    Step(193 - 48); // the first toast's timer asks for its removal
    ASSERT_TRUE(toasts->removedLock());
    for (int i = 0; i < 32; ++i) {
        // The checks run before each step. At i = 15 the fade has taken 16 of its 32 steps,
        // counting the one made when the removal began, so alpha is 1 - 16 / 32 = 0.5.
        if (i == 15)
            EXPECT_NEAR(first->Alpha(), 0.5, 1e-9);
        // Once the fade ends the toast is hidden and its geometry no longer matters.
        if (!first->isHidden())
            EXPECT_EQ(first->geometry(), firstAt) << "the oldest fades where it is, frame " << i;
        for (const auto& [toast, at] : others)
            EXPECT_EQ(toast->geometry(), at) << "the others are not carried away, frame " << i;
        EXPECT_EQ(toasts->AnchorPosition(), QPointF(0, 0));
        Step();
    }
    EXPECT_TRUE(first->isHidden());
    for (const auto& [toast, at] : others)
        EXPECT_EQ(toast->geometry(), at) << "nothing snaps back after the removal";
}

TEST_F(ToastTest, ToastsThatDoNotFitWaitTheirTurn)
{
    constexpr int count = 20;
    // Keyed by the text and not by the object, because a pooled toast comes back with other
    // content.
    std::map<QString, std::pair<double, double>> seen; // first and last time visible
    std::vector<QString> appearance;
    auto watch = [&] {
        for (auto* t : toasts->anchor()->findChildren<Toast*>()) {
            if (t->isHidden())
                continue;
            // A toast's geometry is relative to the anchor, so the anchor's position is added
            // before comparing with the layer.
            const QRect onLayer = t->geometry().translated(toasts->anchor()->pos());
            // A content position of zero means the slide has ended. Toasts still sliding in are
            // left out, as they may start beyond the edge.
            if (t->ContentPosition().isNull())
                EXPECT_TRUE(toasts->rect().contains(onLayer)) << t->Content().toStdString() << " off the layer at y " << onLayer.y();
            // The entry is created on the first sighting only, which keeps the first time
            // unchanged. The second time is overwritten in each frame the toast is visible, and so
            // ends up as the last sighting.
            auto [it, fresh] = seen.try_emplace(t->Content(), FrameClock::Main().Time(), FrameClock::Main().Time());
            it->second.second = FrameClock::Main().Time();
            if (fresh)
                appearance.push_back(t->Content());
        }
    };
    for (int i = 0; i < count; ++i)
        ToastManager::Toast(QStringLiteral("toast %1").arg(i));
    EXPECT_LT(toasts->DisplayedToastQueue().size(), std::size_t(count));
    // No request may get lost: a toast is either displayed or waiting, and the two counts add up
    // to 20.
    EXPECT_EQ(toasts->DisplayedToastQueue().size() + toasts->WaitingCount(), std::size_t(count));
    // 1280 frames are 20 seconds, enough for all the toasts to be shown and removed in turn.
    for (int frame = 0; frame < 64 * 20; ++frame) {
        watch();
        Step();
    }
    ASSERT_EQ(seen.size(), std::size_t(count)) << "every toast shows in the end";
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("toast %1").arg(i);
        EXPECT_EQ(appearance[i], name) << "in the order they were asked for";
        EXPECT_GE(seen[name].second - seen[name].first, 3.0) << name.toStdString() << " is shown its three seconds";
    }
    EXPECT_EQ(toasts->WaitingCount(), 0u);
    EXPECT_TRUE(toasts->DisplayedToastQueue().empty());
}

TEST_F(ToastTest, AToastJoiningMovesTheOthersStraightUp)
{
    ToastManager::Toast(QStringLiteral("one"));
    Step(40);
    Toast* one = toasts->DisplayedToastQueue().front();
    const QRect before = one->geometry();
    ToastManager::Toast(QStringLiteral("two"));
    // The older toast has to make room for the newcomer's height plus a gap of 12 pixels. A
    // newcomer 60 pixels high would lift it by 72.
    const int lift = toasts->DisplayedToastQueue().back()->SlotSize().height() + 12;
    int last = before.y();
    for (int i = 0; i < 32; ++i) {
        Step();
        EXPECT_EQ(one->x(), before.x());
        // Widget y grows downwards, so moving up means that y may stay equal or shrink but not
        // grow from one frame to the next.
        EXPECT_LE(one->y(), last) << "only upwards";
        EXPECT_GE(one->y(), before.y() - lift) << "never past its new place";
        last = one->y();
    }
    EXPECT_EQ(one->y(), before.y() - lift);
}

TEST_F(ToastTest, LongToastsWrapToThreeLinesAsTyped)
{
    const QString sentence = QStringLiteral("The picture could not be copied into the project library. ");
    // The lines field is the exact number expected. Text beyond three lines is cut there and ends
    // in an ellipsis, whether it consists of words or of one unbroken run.
    const struct Case {
        const char* name;
        QString text;
        int lines;
        bool elided;
    } cases[] = {
        {"short", QStringLiteral("Saved"), 1, false},
        {"two lines", sentence + sentence.left(30), 2, false},
        {"too long", sentence.repeated(6), 3, true},
        {"unbroken", QString(200, QLatin1Char('W')), 3, true},
        {"markup", QStringLiteral("<b>Tom</b> & Jerry"), 1, false},
    };
    root->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToastManager::Toast(c.text);
        // The back of the queue is the toast just asked for only as long as it fits on the layer.
        // The cases pile up without a step between them, so a further case could end up waiting
        // instead.
        Toast* toast = toasts->DisplayedToastQueue().back();
        const QStringList lines = toast->Lines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.elided);
        // The widths below are meaningful only if this is the font the toast draws with, the
        // regular style at size 20.
        const QFontMetrics metrics(UI::FontManager::Themed(UI::FontManager::REGULAR, 20));
        // The slot includes 32 pixels of margin on each side, so a toast of the full 640 pixels
        // leaves 576 for a line.
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), toast->SlotSize().width() - 2 * 32) << line.toStdString();
        EXPECT_LE(toast->SlotSize().width(), 640);
        EXPECT_GE(toast->SlotSize().height(), c.lines * metrics.lineSpacing());
        // Each break replaces one blank, so joining the lines with blanks must restore the text.
        // An elided toast has lost its end and cannot be compared this way.
        if (!c.elided)
            EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text.trimmed()) << "shown as typed";
    }
    Step(40);
    SaveShot(*root, QStringLiteral("vexo-ui-long-toast.png"));
}

TEST_F(ToastTest, PooledToastStartsAfreshAndWaitsBehindARemoval)
{
    ToastManager::Toast(QStringLiteral("a"));
    Toast* a = toasts->DisplayedToastQueue().front();
    // 193 frames bring the toast to its removal and 32 more finish the fade, which leaves 8 to
    // spare before the pool is checked.
    Step(193 + 40);
    ASSERT_EQ(toasts->AvailableCount(), 1u);
    ToastManager::Toast(QStringLiteral("b"), ToastManager::ToastStyle::Alert);
    EXPECT_EQ(toasts->DisplayedToastQueue().front(), a) << "the pooled toast is reused";
    EXPECT_EQ(toasts->AvailableCount(), 0u);
    EXPECT_FALSE(a->removed);
    // The time must restart with the reuse. If the old value were kept, the toast would count as
    // having served its three seconds already.
    EXPECT_LT(a->t, 0.1);
    EXPECT_EQ(a->Background(), colors.GetColor(UI::ColorManager::MAIN));
    EXPECT_EQ(a->Content(), QStringLiteral("b"));

    // c arrives while b is being removed: it stays behind and waits its own three seconds.
    Step(193);
    ASSERT_TRUE(toasts->removedLock());
    ToastManager::Toast(QStringLiteral("c"));
    Toast* c = toasts->DisplayedToastQueue().back();
    // While b fades, its object has not returned to the pool, so c needs another one.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Background(), colors.GetColor(UI::ColorManager::GREEN));
    // After 100 frames b's fade is over, but c has not yet reached the 193 frames of its own stay.
    Step(100);
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(toasts->DisplayedToastQueue().size(), 1u);
    // That makes 250 frames for c, more than the 193 of its stay plus the 32 of its fade.
    Step(150);
    EXPECT_TRUE(c->isHidden());
}

} // namespace VEXO::Utilities
