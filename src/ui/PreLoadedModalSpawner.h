#pragma once

#include <QPointer>
#include <QWidget>

namespace VEXO::Utilities {

// Opens a content that already exists in the screen as a kept centre modal, and shows its
// tool-tips (a ToolTipStackCustom child of the content) when it has some.
class PreLoadedModalSpawner {
public:
    explicit PreLoadedModalSpawner(QWidget* preloadedModal) : PreloadedModal(preloadedModal) {}

    QPointer<QWidget> PreloadedModal;

    void ShowModal();
};

} // namespace VEXO::Utilities
