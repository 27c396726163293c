#pragma once

#include "core/Event.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace VEXO::Utilities {

// Of two language versions of a screen part, shows the French one exactly while French is in
// force and the English one exactly while English is. Lives as a child of `parent`.
class LocalizedItem : public QObject {
    Q_OBJECT
public:
    LocalizedItem(QObject* parent, QWidget* french, QWidget* english);

    void Refresh();

    QPointer<QWidget> FR;
    QPointer<QWidget> EN;

private:
    Subscription languageChanged_;
};

} // namespace VEXO::Utilities
