#include "core/InputKeyFilter.h"

#include "core/InputManager.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

namespace VEXO {

InputKeyFilter::InputKeyFilter(QObject* parent) : QObject(parent) {}

InputKeyFilter* InputKeyFilter::Install()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    auto* filter = new InputKeyFilter(app);
    app->installEventFilter(filter);
    return filter;
}

void InputKeyFilter::SetFocusResolver(std::function<QObject*(QObject*)> resolver)
{
    focusResolver_ = std::move(resolver);
}

bool InputKeyFilter::IsTextField(QObject* focusObject)
{
    if (focusObject && focusResolver_)
        focusObject = focusResolver_(focusObject);
    if (!focusObject)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focusObject, &query);
    // Read-only fields still answer the query; their "readOnly" property tells them apart.
    return query.value(Qt::ImEnabled).toBool() && !focusObject->property("readOnly").toBool();
}

bool InputKeyFilter::IsRightControl(const QKeyEvent& key)
{
    // Native codes of the right Control key: X11/Wayland keysym, Windows extended scan code,
    // macOS virtual key. Synthetic events carry none and count as the left key.
    return key.nativeVirtualKey() == 0xffe4 || key.nativeScanCode() == 0x11d
#ifdef Q_OS_MACOS
           || key.nativeVirtualKey() == 0x3e
#endif
        ;
}

bool InputKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A key event travels from the window to the focus widget and up its parents, passing this
    // filter at every stop; the window's copy is seen exactly once per key.
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control) {
            const bool down = event->type() == QEvent::KeyPress;
            (IsRightControl(*key) ? rightControlDown_ : leftControlDown_) = down;
        } else if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            Record(*key);
        }
    }
    return false;
}

void InputKeyFilter::Record(const QKeyEvent& key)
{
    auto* manager = InputManager::Instance();
    if (!manager)
        return;
    InputManager::KeyFrame& frame = manager->PendingKeys();
    // Only the left Control key makes a chord.
    const bool leftControl = key.modifiers().testFlag(Qt::ControlModifier)
                             && !(rightControlDown_ && !leftControlDown_);
    switch (key.key()) {
    case Qt::Key_Return: frame.returnPressed = true; break;
    case Qt::Key_Escape: frame.escapePressed = true; break;
    case Qt::Key_S: frame.saveChord |= leftControl; break;
    case Qt::Key_Z: frame.undoChord |= leftControl; break;
    case Qt::Key_Y: frame.redoChord |= leftControl; break;
    case Qt::Key_Delete: frame.deletePressed = true; break;
    case Qt::Key_Up: frame.upPressed = true; break;
    case Qt::Key_Down: frame.downPressed = true; break;
    case Qt::Key_Left: frame.leftPressed = true; break;
    case Qt::Key_Right: frame.rightPressed = true; break;
    default: return;
    }
    if (IsTextField(QGuiApplication::focusObject()))
        frame.textFieldFocused = true;
}

} // namespace VEXO
