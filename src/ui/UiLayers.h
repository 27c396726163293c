#pragma once

class QWidget;

namespace VEXO::UI {

class ColorManager;
class FontManager;

} // namespace VEXO::UI

namespace VEXO::Utilities {

class ModalManager;
class ToolTipManager;
class ToastManager;
class LoadingManager;

// The toolkit's layers over the page and its chrome, bottom to top.
struct UiLayers {
    UI::ColorManager* colors = nullptr;
    UI::FontManager* fonts = nullptr;
    ModalManager* modals = nullptr;
    ToolTipManager* toolTips = nullptr;
    ToastManager* toasts = nullptr;
    LoadingManager* loading = nullptr;
};

// Creates the theme services and the modal, tool-tip, toast and loading layers as the last
// children of `root` (so above the page and the chrome made before), each covering `root`.
// All of them belong to `root` and go with it. The stores' loading hooks are pointed at the
// overlay.
UiLayers InstallUiLayers(QWidget* root);

} // namespace VEXO::Utilities
