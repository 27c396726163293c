#pragma once

#include "core/records/ProjectData.h"

#include <QObject>

class QAbstractButton;

namespace VEXO::Navigation {

// The choose button of a format dialog. Lives as a child of its button.
class FormatSelector : public QObject {
    Q_OBJECT
public:
    using Format = Serialization::ProjectData::Format;

    FormatSelector(QAbstractButton* button, Format format);

    // Gives the open project the format, moves the flow on and closes the dialog. A format that
    // cannot be written leaves the flow where it is (the user is told with a toast).
    void Next() const;

    Format format;
};

} // namespace VEXO::Navigation
