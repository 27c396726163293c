#pragma once

#include "core/records/ProjectData.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace VEXO::Navigation {

// The flat badge of a project type: a glyph in white on a disc of the type's colour. Every
// type has its own, so a reused card never keeps the badge of the project it showed before;
// NONE draws nothing.
class ProjectTypeIcon : public QWidget {
    Q_OBJECT
public:
    using ProjectType = Serialization::ProjectData::ProjectType;

    explicit ProjectTypeIcon(QWidget* parent = nullptr);

    void SetType(ProjectType type);
    ProjectType Type() const { return type_; }

    static QColor DiscColor(ProjectType type);
    // Draws the disc and glyph of `type` inside `box`.
    static void Paint(QPainter& painter, const QRectF& box, ProjectType type);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectType type_ = ProjectType::NONE;
};

} // namespace VEXO::Navigation
