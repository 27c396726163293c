#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

namespace VEXO {

// The keyboard glue of InputManager: an application-wide event filter that records the key
// presses of the running frame into the manager's pending keys. It only watches; the keys
// still reach their widgets.
class InputKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit InputKeyFilter(QObject* parent = nullptr);

    // Installs a filter on the application, owned by it.
    static InputKeyFilter* Install();

    // Whether the object holding the keyboard edits text (line edits, text boxes, editable
    // text items of a graphics view): it answers the input-method query.
    static bool IsTextField(QObject* focusObject);
    // Screens embedded in graphics views (the scaled canvas, a view on it) leave the window's
    // focus on the outermost view; the resolver answers the object inside that really has the
    // keyboard. Without one, the focus object is asked as it is.
    static void SetFocusResolver(std::function<QObject*(QObject*)> resolver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record(const QKeyEvent& key);
    static bool IsRightControl(const QKeyEvent& key);

    static inline std::function<QObject*(QObject*)> focusResolver_;

    bool leftControlDown_ = false;
    bool rightControlDown_ = false;
};

} // namespace VEXO
