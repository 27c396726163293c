#pragma once

#include "core/Event.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

class QLabel;

namespace VEXO::Utilities {

// Shows the French or the English picture on its label, following the language.
// Lives as a child of its label.
class LocalizedImage : public QObject {
    Q_OBJECT
public:
    LocalizedImage(QLabel* image, QPixmap french, QPixmap english);

    void Refresh();

    QPixmap FR_Image;
    QPixmap EN_Image;

private:
    QPointer<QLabel> image_;
    Subscription languageChanged_;
};

} // namespace VEXO::Utilities
