#pragma once

#include <QWidget>

namespace VEXO::Navigation {

class ProjectFilter;
class ProjectsDisplay;

// The whole-canvas page of the projects tab: the name filter over the card list.
class ProjectsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsScreen(QWidget* parent = nullptr);

    ProjectsDisplay* Display() const { return display_; }
    ProjectFilter* Filter() const { return filter_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectsDisplay* display_;
    ProjectFilter* filter_;
};

} // namespace VEXO::Navigation
