#pragma once

#include "core/Event.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Navigation {

// The new-project name form: a title of free text (1 to 40 characters, no control or format
// characters) makes the pending project and moves the creation flow on to the type choice.
// A name the store refuses keeps what was typed and says why.
class CreateProjectButton : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectButton(QWidget* parent = nullptr);

    // Whether `name` may title a new project (the store's title rule).
    static bool CanCreate(const QString& name);

    void UpdateName(const QString& name);
    void OnClick();

    UI::InputFieldPlus* Field() const { return field; }
    QPushButton* Button() const { return createButton; }
    QLabel* Message() const { return message_; }
    const QString& TemporaryName() const { return temporaryName; }

private:
    void ShowMessage(const QString& key);
    void RefreshPlaceholder();

    UI::InputFieldPlus* field;
    QPushButton* createButton;
    QLabel* counter_;
    QLabel* message_;
    QString temporaryName;
    QString messageKey_;
    Subscription languageChanged_;
};

} // namespace VEXO::Navigation
