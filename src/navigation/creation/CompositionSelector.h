#pragma once

#include "core/Event.h"
#include "navigation/creation/CreationData.h"

#include <QPointer>
#include <QWidget>

namespace VEXO {
class OrientationModal;
}
namespace VEXO::Utilities {
class ToolTipStackCustom;
}

namespace VEXO::Navigation {

class CasesSizeModal;

// The composition step: one of three groups by the open project's format. An endless page
// picks its scroll direction and panel size, a waffle grid its orientation and reading
// direction, every other format its reading direction and orientation.
class CompositionSelector : public QWidget {
    Q_OBJECT
public:
    explicit CompositionSelector(const CreationData& data, QWidget* parent = nullptr);

    QWidget* ScrollGroup;
    QWidget* StandardGroup;
    QWidget* ShortGroup;
    Utilities::ToolTipStackCustom* tooltips;

    void SelectMode();

    CasesSizeModal* CaseSize() const { return caseSize_; }
    OrientationModal* WaffleOrientation() const { return waffle_; }
    OrientationModal* ShortOrientation() const { return short_; }

private:
    static void ShowGroup(QWidget* group, bool shown);

    CasesSizeModal* caseSize_;
    OrientationModal* waffle_;
    OrientationModal* short_;
    Subscription formatSelected_;
    Subscription stepChanged_;
};

} // namespace VEXO::Navigation
