#include "ui/UiLayers.h"

#include "core/CharacterManager.h"
#include "core/ProjectManager.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "ui/ToolTipManager.h"

#include <QObject>
#include <QWidget>

namespace VEXO::Utilities {

namespace {
// Owns the theme services for the life of the root.
class ThemeHolder : public QObject {
public:
    explicit ThemeHolder(QObject* parent) : QObject(parent) {}
    UI::ColorManager colors;
    UI::FontManager fonts;
};
} // namespace

UiLayers InstallUiLayers(QWidget* root)
{
    UiLayers layers;
    auto* theme = new ThemeHolder(root);
    layers.colors = &theme->colors;
    layers.fonts = &theme->fonts;
    layers.modals = new ModalManager(root);
    layers.toolTips = new ToolTipManager(root);
    layers.toasts = new ToastManager(root);
    layers.loading = new LoadingManager(root);
    // The toast layer never takes the pointer and stays shown; the others show themselves
    // only while they have something to show. Raising in order keeps the stacking fixed.
    layers.toasts->show();
    for (QWidget* layer : {static_cast<QWidget*>(layers.modals), static_cast<QWidget*>(layers.toolTips),
                           static_cast<QWidget*>(layers.toasts), static_cast<QWidget*>(layers.loading)})
        layer->raise();
    // The stores show their long work behind the overlay; without one the work runs at once.
    auto overlay = [](bool shown, std::function<void()> work) {
        if (LoadingManager* loading = LoadingManager::Instance())
            loading->SetLoadingStatus(shown, std::move(work));
        else if (work)
            work();
    };
    Navigation::ProjectManager::LoadingOverlay = overlay;
    Navigation::CharacterManager::LoadingOverlay = overlay;
    return layers;
}

} // namespace VEXO::Utilities
