/*
 * Builds the properties panel inside the side bar's tab and a separate exit button, then joins
 * them: the panel receives the button and side bar for handle mode, and a click goes back through
 * the panel's switch.
 */
#include "app/PropertiesLink.h"

#include "layout/editor/PropertiesPanel.h"
#include "layout/editor/SideBarBooleanField.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/chrome/EditionSideBar.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QPushButton>

namespace VEXO::App {

using Navigation::ChromeLayout;
using Navigation::EditionSideBar;

Editor::PropertiesPanel* PropertiesLink::Install(EditionSideBar* sideBar, Editor::Disposition::PageEditor* editor,
                                                 QWidget* chrome)
{
    QWidget* tab = sideBar->PanelWidget(EditionSideBar::SideBarState::Properties);
    // The tab's waiting text gives way to the panel.
    for (QWidget* child : tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    // Created after the loop above, which would otherwise hide it with the tab's other direct
    // children; the tab owns it.
    auto* panel = new Editor::PropertiesPanel(editor, tab);
    // The side bar draws its edge in the last column.
    panel->setGeometry(tab->rect().adjusted(0, 0, -1, 0));
    panel->show();

    // With a null chrome the button has no parent, so the caller must give it one.
    auto* exit = new QPushButton(chrome);
    exit->setObjectName(QStringLiteral("ExitHandleModeButton"));
    exit->setCursor(Qt::PointingHandCursor);
    exit->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 16));
    exit->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 22px; color: white; background: %1;"
                                       " padding: 0 22px; }")
                            .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    // Leaves 24 pixels on both sides of the side bar's width; the 44 height is twice the 22 px
    // radius, which rounds the ends fully.
    exit->setGeometry(24, ChromeLayout::TopBarHeight + 24, ChromeLayout::SideBarWidth - 48, 44);
    new Utilities::LocalizedText(exit, QStringLiteral("PP_exit_handles"));
    Navigation::StateElementAdapter::Apply(exit, false);
    panel->SetHandleModeGroups(sideBar, exit);
    Editor::SideBarBooleanField* field = panel->HandleSwitch();
    // The field is the connection's context, so destroying it disconnects the click before the
    // captured pointer can dangle.
    QObject::connect(exit, &QPushButton::clicked, field, [field] { field->ValueChanged(false); });
    return panel;
}

} // namespace VEXO::App
