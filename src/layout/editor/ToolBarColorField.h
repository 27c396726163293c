#pragma once

#include "layout/editor/ToolBarField.h"
#include "ui/ColorPicker.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace VEXO::Utilities {
class ColorSelector;
}

namespace VEXO::Editor {

// A colour of the text controls (the text's colour or its background): a swatch that opens a
// picker; a pick applies at once and the session is one undo step when the picker closes.
// Opening the background's picker first clears the background.
class ToolBarColorField : public QWidget, public ToolBarField<ToolbarManager::TextAction, QColor> {
    Q_OBJECT
public:
    // The picker opens inside `pickerHolder`, under the swatch.
    ToolBarColorField(ToolbarManager::TextAction action, QString tipKey, QWidget* pickerHolder, QWidget* parent = nullptr);
    ~ToolBarColorField() override;

    void UpdateData(QColor data) override;
    void RefreshSelection() override;
    // A colour picked by the user: painted and sent.
    void SetColor(const QColor& color);
    // Shows or hides the picker (the swatch's press).
    void Switch();

    bool PickerDisplayed() const;
    UI::ColorPicker* Picker() const { return picker; }
    Utilities::ColorSelector* Swatch() const { return imageDisplay; }
    QString tipKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Paint(const QColor& color);
    void PlacePicker();
    void HidePicker();

    Utilities::ColorSelector* imageDisplay = nullptr;
    QLabel* display = nullptr;
    QPointer<UI::ColorPicker> picker;
};

} // namespace VEXO::Editor
