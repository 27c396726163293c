/*
 * Checks that InputKeyFilter::IsTextField finds the field that has the keyboard although it sits
 * inside one or two graphics scenes. The tests move the focus between a text field and something
 * else and ask about the application's focus object each time.
 */
#include "app/ReferenceCanvas.h"
#include "core/InputKeyFilter.h"
#include "support/TempDataDir.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace VEXO;

namespace {

// Fields typed into through the scaled canvas keep Delete, arrows, Undo and Redo: the key filter
// must see through the canvas, and through a view on the canvas, to the field that has the keyboard.
class CanvasKeyFocusTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        Testing::DataDirTest::SetUp();
        canvas = std::make_unique<App::ReferenceCanvas>();
        canvas->resize(App::ReferenceCanvas::Width / 2, App::ReferenceCanvas::Height / 2);
        canvas->show();
        // Keyboard focus needs an active window, so the canvas is exposed and activated before a
        // test calls setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        canvas->activateWindow();
        QApplication::setActiveWindow(canvas.get());
    }
    std::unique_ptr<App::ReferenceCanvas> canvas;
};

TEST_F(CanvasKeyFocusTest, ALineFieldOnTheCanvasIsATextField)
{
    auto* field = new QLineEdit(canvas->Root());
    auto* other = new QWidget(canvas->Root());
    other->setFocusPolicy(Qt::StrongFocus);
    field->show();
    other->show();
    // The negative case comes first, so a filter that accepts anything on the canvas fails here.
    other->setFocus();
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    // The field keeps the focus, so the answer changes because of the read-only state alone.
    field->setReadOnly(true);
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
}

TEST_F(CanvasKeyFocusTest, AFieldOnAViewOnTheCanvasIsATextField)
{
    QGraphicsScene scene;
    auto* view = new QGraphicsView(&scene, canvas->Root());
    view->resize(400, 300);
    view->show();
    auto* field = new QLineEdit;
    // The scene embeds the field and owns it. Its view is itself embedded in the canvas, so the
    // search has to pass two nested scenes.
    scene.addWidget(field);
    view->setFocus();
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
}

} // namespace
