#pragma once

#include "core/Result.h"

#include <QUuid>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace VEXO::Drawings {

// The new-picture dialog: a name and a size in whole pixels. Its confirm button makes an opaque
// white picture of that size in the project store and opens the drawing editor on it.
class DimensionSelector : public QWidget {
    Q_OBJECT
public:
    // Each side is a whole number of pixels from 1 to this.
    static constexpr int MaxSide = 4096;

    explicit DimensionSelector(QWidget* parent = nullptr);

    // Shows a new dialog as the centre modal (which owns it).
    static void Show();

    // Makes the picture and opens it. Refused, with the reason shown in the dialog (which stays
    // open), when a side is not a whole number in range or the typed name is not a safe name.
    Result CreateAsset();
    // The picture made by the last CreateAsset that succeeded.
    const QUuid& CreatedId() const { return createdId; }

    QLineEdit* nameSelector = nullptr;
    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
    QPushButton* confirm = nullptr;
    // The first name tried: six hexadecimal digits of a new GUID and ".png".
    std::function<QString()> randomName;

private:
    void Refuse(const QString& key);

    QLabel* message = nullptr;
    QUuid createdId;
};

} // namespace VEXO::Drawings
