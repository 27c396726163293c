/*
 * Sends key events to a real window and records which actions come out. The filter sits on the
 * application, so it sees each event before the widgets do; InputManager then calls the
 * subscribers on the next frame, which the tests trigger with Step. Focus decides the result, so
 * each test sets it before pressing keys.
 */
#include "core/InputKeyFilter.h"
#include "core/InputManager.h"

#include "support/TempDataDir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

using namespace VEXO;
using Action = InputManager::InputAction;

namespace {

// A window with a focusable canvas and a line edit; key events enter through the window, as real ones do.
class InputKeyFilterTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        filter_ = std::make_unique<InputKeyFilter>();
        qApp->installEventFilter(filter_.get());
        // The layout makes the window the parent of the widgets added to it, so canvas_ and field_
        // are deleted with window_ and must not be deleted here.
        auto* layout = new QVBoxLayout(&window_);
        canvas_ = new QWidget; // stands for the page editor, which takes the focus but edits no text
        canvas_->setFocusPolicy(Qt::StrongFocus);
        field_ = new QLineEdit;
        layout->addWidget(canvas_);
        layout->addWidget(field_);
        // The window must be shown before any key is sent, because Press needs its native window
        // handle. Processing events lets the activation take effect before a test sets the focus.
        window_.show();
        window_.activateWindow();
        QApplication::processEvents();
        for (int i = 0; i < InputManager::ActionCount; ++i) {
            // Each action adds one character, '0' plus its number, so calls_ records both which
            // actions ran and in what order. Marks builds the expected text in the same way.
            const char mark = static_cast<char>('0' + i);
            InputManager::Subscribe([this, mark] { calls_ += mark; }, static_cast<Action>(i));
        }
    }
    void TearDown() override
    {
        qApp->removeEventFilter(filter_.get());
        DataDirTest::TearDown();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 nativeVirtualKey = 0,
               QEvent::Type type = QEvent::KeyPress, bool autoRepeat = false)
    {
        // The event carries no text, and the native key code is what tells the left Control key
        // from the right. sendEvent returns only once the event has been handled.
        QKeyEvent event(type, key, modifiers, 0, nativeVirtualKey, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(window_.windowHandle(), &event);
    }
    static std::string Marks(std::initializer_list<Action> actions)
    {
        std::string s;
        for (Action a : actions)
            s += static_cast<char>('0' + static_cast<int>(a));
        return s;
    }

    // Members are destroyed in reverse order, so the window and its widgets go before the filter
    // and the manager.
    InputManager manager_;
    std::unique_ptr<InputKeyFilter> filter_;
    QWidget window_;
    QWidget* canvas_ = nullptr;
    QLineEdit* field_ = nullptr;
    std::string calls_;
};

TEST_F(InputKeyFilterTest, KeysBecomeActionsOnceEachOnTheNextFrame)
{
    canvas_->setFocus();
    Press(Qt::Key_Return);
    Press(Qt::Key_Delete);
    // Left and Up both stand for MoveUp. Pressed within the same frame, they give one call, not
    // two.
    Press(Qt::Key_Left);
    Press(Qt::Key_Up);
    EXPECT_EQ(calls_, "");
    Step();
    EXPECT_EQ(calls_, Marks({Action::Confirm, Action::Delete, Action::MoveUp}));
}

TEST_F(InputKeyFilterTest, ChordsNeedTheLeftControlKey)
{
    canvas_->setFocus();
    // No Control key press was sent before this, and the modifier alone is then enough for a
    // chord.
    Press(Qt::Key_S, Qt::ControlModifier);
    Step();
    Press(Qt::Key_S);
    Step();
    EXPECT_EQ(calls_, Marks({Action::Save}));

    calls_.clear();
    Press(Qt::Key_Control, Qt::ControlModifier, 0xffe4); // right Control down
    Press(Qt::Key_Z, Qt::ControlModifier);
    Step();
    EXPECT_EQ(calls_, "") << "right Control makes no chord";
    // The right key has not been released, so this shows that the left one makes chords even while
    // both are down.
    Press(Qt::Key_Control, Qt::ControlModifier, 0xffe3); // left Control too
    Press(Qt::Key_Y, Qt::ControlModifier);
    Step();
    EXPECT_EQ(calls_, Marks({Action::Redo}));
}

TEST_F(InputKeyFilterTest, AutoRepeatDoesNotFireAgain)
{
    canvas_->setFocus();
    Press(Qt::Key_Delete, Qt::NoModifier, 0, QEvent::KeyPress, true);
    Step();
    EXPECT_EQ(calls_, "");
}

TEST_F(InputKeyFilterTest, TextFieldKeepsDeleteArrowsUndoAndRedo)
{
    field_->setFocus();
    field_->setText(QStringLiteral("abc"));
    ASSERT_TRUE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    Press(Qt::Key_Delete);
    Press(Qt::Key_Left);
    Press(Qt::Key_Z, Qt::ControlModifier);
    // Return is not among the keys a text field keeps, so Confirm is the one action that gets
    // through.
    Press(Qt::Key_Return);
    Step();
    EXPECT_EQ(calls_, Marks({Action::Confirm}));

    field_->setReadOnly(true);
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject())) << "a read-only field is no text field";
    canvas_->setFocus();
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
}

TEST_F(InputKeyFilterTest, TextItemBeingEditedInAGraphicsViewIsATextField)
{
    QGraphicsScene scene;
    auto* text = scene.addText(QStringLiteral("bubble"));
    auto* view = new QGraphicsView(&scene);
    window_.layout()->addWidget(view);
    view->show();
    view->setFocus();
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject())) << "the page itself";
    // A text item takes no editing by default. The focus stays in the view throughout; what
    // changes the answer is the item inside the scene becoming editable and focused.
    text->setTextInteractionFlags(Qt::TextEditorInteraction);
    text->setFocus();
    EXPECT_TRUE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    Press(Qt::Key_Delete);
    Step();
    EXPECT_EQ(calls_, "");
}

} // namespace
