#pragma once

#include "core/records/ProjectData.h"

#include <QRectF>
#include <QWidget>

#include <vector>

namespace VEXO::Navigation {

// A flat drawing of a format: the page's proportions and its panels, centred in the widget.
// The format cards, the format dialogs and the validation summary use it as their icon.
class FormatPreview : public QWidget {
    Q_OBJECT
public:
    using Format = Serialization::ProjectData::Format;

    explicit FormatPreview(Format format, QWidget* parent = nullptr);

    void SetFormat(Format format);
    Format GetFormat() const { return format_; }
    // Landscape turns the page a quarter (strips and grids only).
    void SetVertical(bool vertical);

    // The page's width / height for the drawing.
    static double Aspect(Format format, bool vertical = true);
    // The panels in a unit page (0..1 both ways, y down).
    static std::vector<QRectF> Panels(Format format, bool vertical = true);

    QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Format format_;
    bool vertical_ = true;
};

} // namespace VEXO::Navigation
