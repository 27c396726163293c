#pragma once

#include "core/records/ProjectData.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

// One choice of the project-type step: the type's badge, its name and a one-line description.
class ProjectTypeCard : public QAbstractButton {
    Q_OBJECT
public:
    using ProjectType = Serialization::ProjectData::ProjectType;

    static constexpr int CardWidth = 232;
    static constexpr int CardHeight = 270;

    explicit ProjectTypeCard(ProjectType type, QWidget* parent = nullptr);

    ProjectType Type() const { return type_; }
    // Language keys of the name and the description ("EP_type_short", "EP_type_short_desc").
    static QString NameKey(ProjectType type);
    static QString DescriptionKey(ProjectType type);
    // Member-style suffix of the object names ("Short" in "ProjectTypeShort").
    static QString Suffix(ProjectType type);

    QSize sizeHint() const override { return {CardWidth, CardHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectType type_;
};

} // namespace VEXO::Navigation
