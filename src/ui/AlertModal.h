#pragma once

#include "ui/KeyHandler.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace VEXO::Utilities {

class Modal;

// Content of alerts and of the information notice: a title, a description and either one
// button (information layout) or a confirm and a cancel button (question layout). While it
// exists it holds one Abort handler (dismiss) and one Confirm handler (confirm and dismiss).
// Texts are shown as given (never as markup); the alert is never taller than MaxHeight, a
// longer description scrolls inside it.
class AlertModal : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // The reference canvas is 768 high; the alert keeps a margin above and below.
    static constexpr int MaxHeight = 768 - 2 * 40;

    explicit AlertModal(QWidget* parent = nullptr);
    ~AlertModal() override;

    // The information notice: an alert whose texts come from its own language keys.
    static AlertModal* CreateInformTemplate(QWidget* parent);

    void Init(const QString& newTitle, const QString& newDescription, const QString& buttonLabel, Action newCallback);
    void Init(Action newCallback, Action newCancel);
    void Init(const QString& newTitle, const QString& newDescription, const QString& buttonLabel,
              const QString& cancelLabel, Action newCallback, Action newCancel);

    // The confirm (or single) button.
    void OnClick();
    // The cancel button.
    void Cancel();

    QLabel* title() const { return title_; }
    QLabel* description() const { return description_; }
    QScrollArea* descriptionArea() const { return descriptionArea_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* continueButton() const { return continueButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QWidget* infoAlert() const { return infoAlert_; }
    QWidget* checkAlert() const { return checkAlert_; }
    bool Answered() const { return answered_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PushHandlers();
    void ShowLayout(bool info);
    void SetTexts(const QString& newTitle, const QString& newDescription);
    // Sizes the description's area to its text, capped so the whole alert fits MaxHeight.
    void FitHeight();
    Modal* Host() const;
    // An alert answers once, and only while its host is opening or open.
    bool CanAnswer() const;
    void Answer(const Action& action);
    void Close();

    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QScrollArea* descriptionArea_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* continueButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QWidget* infoAlert_ = nullptr;
    QWidget* checkAlert_ = nullptr;
    Action callback_;
    Action cancel_;
    bool answered_ = false;
    UI::KeyHandler abort_;
    UI::KeyHandler confirm_;
};

} // namespace VEXO::Utilities
