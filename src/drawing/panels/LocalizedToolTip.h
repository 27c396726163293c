#pragma once

#include "core/Event.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace VEXO::Drawings {

// Keeps a widget's tool-tip on a language-table key, following language changes. Lives as a
// child of its widget.
class LocalizedToolTip : public QObject {
    Q_OBJECT
public:
    LocalizedToolTip(QWidget* widget, QString key);

    const QString& Key() const { return key_; }
    void Refresh();

private:
    QPointer<QWidget> widget_;
    QString key_;
    Subscription languageChanged_;
};

} // namespace VEXO::Drawings
