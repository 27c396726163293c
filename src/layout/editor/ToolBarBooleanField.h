#pragma once

#include "layout/editor/ToolBarField.h"
#include "layout/editor/ToolbarIcons.h"

#include <QToolButton>

namespace VEXO::Editor {

// A switch of the text controls (an alignment, bold, italic, underline): its pressed look
// shows `state`; a press flips it and sends it.
class ToolBarBooleanField : public QToolButton, public ToolBarField<ToolbarManager::TextAction, bool> {
    Q_OBJECT
public:
    ToolBarBooleanField(ToolbarManager::TextAction action, ToolbarIcons::Glyph glyph, QString tipKey,
                        QWidget* parent = nullptr);

    void Switch();
    void UpdateData(bool data) override;
    void RefreshSelection() override;
    bool State() const { return state; }

    QString tipKey;

private:
    void Show();

    bool state = false;
};

} // namespace VEXO::Editor
