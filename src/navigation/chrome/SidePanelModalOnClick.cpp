/*
 * Shows a panel as a modal on click, building it only when there is none.
 */
#include "navigation/chrome/SidePanelModalOnClick.h"

#include "ui/ModalManager.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

SidePanelModalOnClick::SidePanelModalOnClick(QAbstractButton* button, Template modal)
    : QObject(button), modalToDisplay(std::move(modal))
{
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void SidePanelModalOnClick::OnClick()
{
    // The QPointer turns null once the panel is destroyed, which leads to a new one here.
    if (!content && modalToDisplay)
        content = modalToDisplay();
    if (content)
        Utilities::ModalManager::ShowModal(content);
}

} // namespace VEXO::Navigation
