#pragma once

#include "layout/editor/SideBarField.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace VEXO::UI {
class ColorPicker;
}
namespace VEXO::Utilities {
class ColorSelector;
}

namespace VEXO::Editor {

// A colour of the properties panel: a swatch opening a picker whose picks apply at once.
class SideBarColorField : public QWidget, public SideBarField<PropertiesPanel::ColorSettings, QColor> {
    Q_OBJECT
public:
    // The picker opens inside `pickerHolder` (the panel), under the swatch.
    SideBarColorField(PropertiesPanel* panel, PropertiesPanel::ColorSettings action, QWidget* pickerHolder,
                      QWidget* parent = nullptr);
    ~SideBarColorField() override;

    void UpdateData(QColor data) override;
    void RefreshSelection(PropertiesPanel::PropertiesMode newMode) override;

    QPointer<UI::ColorPicker> colorPicker;
    Utilities::ColorSelector* Swatch() const { return swatch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlacePicker();

    PropertiesPanel* panel_;
    Utilities::ColorSelector* swatch_ = nullptr;
};

} // namespace VEXO::Editor
