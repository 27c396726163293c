#pragma once

#include "export/ExportFormat.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>

namespace VEXO::Utilities::Export {

class ExportModal;

// One format of the export dialog (PNG, PDF, MP4): an icon drawn in code, active or not, and
// its name in MAIN when selected, GREY otherwise.
class ExportModalFormatButton : public QAbstractButton {
    Q_OBJECT
public:
    ExportModalFormatButton(ExportFormat format, ExportModal* modal, QWidget* parent = nullptr);

    ExportFormat Format() const { return format; }
    bool Active() const { return active; }
    void Refresh(ExportFormat selectedFormat);
    void OnClick();

    QSize sizeHint() const override { return {104, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ExportFormat format;
    bool active = false;
    QPointer<ExportModal> modal;
};

} // namespace VEXO::Utilities::Export
