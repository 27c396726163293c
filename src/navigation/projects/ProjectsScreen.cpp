/*
 * Stacks the name filter above the project list and fills the page behind them. The filter is
 * handed the display it works on, so the display is created first. The page is attached to the
 * open-project tab through a state element.
 */
#include "navigation/projects/ProjectsScreen.h"

#include "navigation/StateElementAdapter.h"
#include "navigation/TabElement.h"
#include "navigation/projects/ProjectFilter.h"
#include "navigation/projects/ProjectLook.h"
#include "navigation/projects/ProjectsDisplay.h"

#include <QPainter>

namespace VEXO::Navigation {

namespace {
constexpr int FilterTop = ProjectLook::TopBarHeight + 22;
constexpr int FilterWidth = 440;
constexpr int FilterHeight = 48;
} // namespace

ProjectsScreen::ProjectsScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectsScreen"));
    display_ = new ProjectsDisplay(this);
    filter_ = new ProjectFilter(display_, this);
    display_->Start();
    StateElementAdapter::Attach(this, std::make_unique<TabElement>(std::vector<TabElement::Tab>{TabElement::Tab::OPEN_PROJECT}));
}

void ProjectsScreen::resizeEvent(QResizeEvent* event)
{
    filter_->setGeometry(ProjectsDisplay::Margin, FilterTop, FilterWidth, FilterHeight);
    // The list starts at 72 + 22 + 48 + 12 = 154 pixels and takes all the height that remains
    // below.
    const int listTop = FilterTop + FilterHeight + 12;
    display_->setGeometry(0, listTop, width(), height() - listTop);
    QWidget::resizeEvent(event);
}

void ProjectsScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ProjectLook::Background());
}

} // namespace VEXO::Navigation
