/*
 * Opens an existing widget in the centre modal host, and hides and disables it when closing ends.
 */
#include "ui/PreLoadedModalSpawner.h"

#include "ui/ModalManager.h"
#include "ui/ToolTipStackCustom.h"

namespace VEXO::Utilities {

void PreLoadedModalSpawner::ShowModal()
{
    if (!PreloadedModal)
        return;
    // The callback may run after the widget is destroyed; the guarded pointer is null then.
    QPointer<QWidget> content = PreloadedModal;
    content->setEnabled(true);
    content->show();
    ModalManager::PreLoadedModal(content, [content] {
        if (content) {
            content->hide();
            content->setEnabled(false);
        }
    });
    if (auto* tips = content->findChild<ToolTipStackCustom*>(QString(), Qt::FindDirectChildrenOnly))
        tips->DisplayStack();
}

} // namespace VEXO::Utilities
