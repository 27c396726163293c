#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace VEXO::Utilities {

// Makes a label follow the language: it shows the text of `key`, in upper case with `isCaps`.
// A QLabel keeps its previous text while the key is missing; any other widget with a "text"
// property (buttons) shows the key itself. A missing key is looked up again every 0.5 s on
// the frame clock, with one retry pending per label however often the language changes.
// Lives as a child of its label.
class LocalizedText : public QObject {
    Q_OBJECT
public:
    LocalizedText(QWidget* label, QString key, bool isCaps = false);

    // Takes the new key and refreshes at once.
    void SetKey(const QString& newKey);
    // Back to the key the label was made with.
    void ResetKey();
    void Refresh();

    bool RetryPending() const { return retryPending_; }
    // Retry tasks alive; at most one, whatever the number of language changes.
    std::size_t RetryCount() const { return retries_.RunningCount(); }
    const QString& Key() const { return key; }

    bool isCaps = false;

private:
    Task WaitUntilReady();
    Task RetryLater();
    void Show(const QString& text);

    QString key;
    QString initialKey;
    QPointer<QWidget> label_;
    bool advanced_ = false;
    bool retryPending_ = false;
    Subscription languageChanged_;
    TaskScope ready_;
    TaskScope retries_;
};

} // namespace VEXO::Utilities
