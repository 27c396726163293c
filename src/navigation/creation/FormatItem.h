#pragma once

#include "core/records/ProjectData.h"

#include <QAbstractButton>

#include <functional>

class QLabel;

namespace VEXO::Navigation {
class FormatPreview;
}

namespace VEXO::Format {

// A format card of a format step: the format's drawing and name. A click shows a new copy of
// its dialog as the modal.
class FormatItem : public QAbstractButton {
    Q_OBJECT
public:
    using FormatValue = Serialization::ProjectData::Format;

    FormatItem(FormatValue format, QWidget* parent = nullptr);

    // Makes the dialog this card opens (a fresh copy each time; the modal owns it).
    std::function<QWidget*()> ModalToDisplay;

    void OnClick();
    FormatValue GetFormat() const { return format_; }

    QSize sizeHint() const override { return {220, 230}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FormatValue format_;
    Navigation::FormatPreview* preview_;
    QLabel* name_;
    bool hovered_ = false;
};

} // namespace VEXO::Format
