#pragma once

#include "core/records/ProjectData.h"

#include <QWidget>

class QPushButton;

namespace VEXO::Navigation {

class FormatSelector;

// The dialog a format card opens: the format's drawing, name and description, with a button
// that chooses it (FormatSelector) and one that closes the dialog.
class FormatDialog : public QWidget {
    Q_OBJECT
public:
    using Format = Serialization::ProjectData::Format;

    explicit FormatDialog(Format format, QWidget* parent = nullptr);

    QPushButton* ChooseButton() const { return choose_; }
    QPushButton* CancelButton() const { return cancel_; }
    FormatSelector* Selector() const { return selector_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* choose_;
    QPushButton* cancel_;
    FormatSelector* selector_;
};

} // namespace VEXO::Navigation
