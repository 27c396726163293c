#pragma once

#include "app/ReferenceCanvas.h"
#include "app/SceneOne.h"
#include "core/FrameClock.h"
#include "ui/LoadingManager.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace VEXO::Testing {

// Drives the application the way a person does: finds a widget by its objectName, clicks its
// centre through the scaled canvas (so whatever covers it gets the click instead), types on
// the keyboard, and waits by stepping the frame clock, never by sleeping.
class UserDriver {
public:
    explicit UserDriver(App::SceneOne& scene) : scene_(scene) {}

    App::ReferenceCanvas* Canvas() const { return scene_.Canvas(); }
    QWidget* Root() const { return scene_.Canvas()->Root(); }

    // Runs events and frames (1/64 s each) until `done`, at most `frames` rounds.
    static bool WaitFor(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            QCoreApplication::processEvents();
            FrameClock::Main().Tick(1.0 / 64.0);
        }
        QCoreApplication::processEvents();
        return done();
    }
    static void Frames(int frames)
    {
        WaitFor([] { return false; }, frames);
    }

    // The visible widget of that name, on the canvas; the last one made when there are several.
    QWidget* Find(const QString& name) const
    {
        QWidget* found = nullptr;
        for (QWidget* w : Root()->findChildren<QWidget*>(name))
            if (w->isVisible())
                found = w;
        return found;
    }
    template <class W>
    W* Find(const QString& name) const
    {
        return qobject_cast<W*>(Find(name));
    }
    bool Shows(const QString& name) const
    {
        QWidget* w = Find(name);
        return w && w->isEnabled();
    }
    bool WaitFor(const QString& name, int frames = 600) const
    {
        return WaitFor([&] { return Shows(name); }, frames);
    }

    // The window point over the centre of `w`.
    QPoint WindowPoint(QWidget* w) const
    {
        const QPoint onRoot = w->mapTo(Root(), w->rect().center());
        return Canvas()->mapFromScene(Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
    }

    // Waits for the widget, for the loading overlay to let the pointer through and for the
    // widget to be the one under its own centre, then clicks there.
    ::testing::AssertionResult ClickObject(const QString& name, int frames = 600)
    {
        QWidget* target = nullptr;
        const bool ready = WaitFor(
            [&] {
                target = Find(name);
                if (!target || !target->isEnabled())
                    return false;
                if (auto* loading = Utilities::LoadingManager::Instance(); loading && loading->BlocksInput())
                    return false;
                QWidget* hit = Root()->childAt(target->mapTo(Root(), target->rect().center()));
                return hit && (hit == target || target->isAncestorOf(hit));
            },
            frames);
        if (!ready) {
            QWidget* hit = target ? Root()->childAt(target->mapTo(Root(), target->rect().center())) : nullptr;
            return ::testing::AssertionFailure()
                   << "cannot click " << name.toStdString() << (target ? "" : " (not shown)")
                   << (hit ? " (covered by " + hit->objectName().toStdString() + " " + hit->metaObject()->className() + ")" : "");
        }
        ClickWidget(target);
        return ::testing::AssertionSuccess();
    }

    // Moves the pointer over the centre of `w` (so it hovers) and clicks there.
    void ClickWidget(QWidget* w) const
    {
        const QPoint at = WindowPoint(w);
        QTest::mouseMove(Canvas()->viewport(), at);
        QCoreApplication::processEvents();
        QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Types into whatever has the keyboard focus, as the platform delivers keys: to the window,
    // so the application's keyboard actions see them too (ASCII text).
    void Type(const QString& text) const
    {
        for (const QChar c : text)
            QTest::keyClick(Window(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Window(), key, modifiers);
        QCoreApplication::processEvents();
    }
    QWindow* Window() const { return scene_.windowHandle(); }

    // Clicks the field, selects what it holds and types `text` over it.
    ::testing::AssertionResult Fill(const QString& name, const QString& text)
    {
        auto clicked = ClickObject(name);
        if (!clicked)
            return clicked;
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Backspace);
        Type(text);
        return ::testing::AssertionSuccess();
    }

    // The whole window as a user sees it, saved under `folder` as name.png.
    bool Screenshot(const QString& folder, const QString& name) const
    {
        QCoreApplication::processEvents();
        return scene_.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

private:
    App::SceneOne& scene_;
};

} // namespace VEXO::Testing
