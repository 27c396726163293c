#pragma once

#include "core/Event.h"

#include <QPointer>
#include <QWidget>

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Navigation {

class ProjectsDisplay;

// The name filter over the project list. Cleared whenever a project opens.
class ProjectFilter : public QWidget {
    Q_OBJECT
public:
    explicit ProjectFilter(ProjectsDisplay* display, QWidget* parent = nullptr);

    void Filter();
    void UnFilter();
    UI::InputFieldPlus* Input() const { return filterInput; }

private:
    void RefreshPlaceholder();

    UI::InputFieldPlus* filterInput;
    QPointer<ProjectsDisplay> display;
    Subscription projectOpened_;
    Subscription languageChanged_;
};

} // namespace VEXO::Navigation
