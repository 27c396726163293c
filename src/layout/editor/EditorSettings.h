#pragma once

#include <QColor>

namespace VEXO::Editor {

// Defaults of the page editor: new pages copy the page values, new panel records the panel
// values, and the editor's page getters fall back on them while no renderer exists.
// Sizes are in page units (one unit is one page pixel at zoom 1).
struct EditorSettings {
    int width = 650;
    int height = 800;
    QColor pageColor = QColor(255, 255, 255);
    int gutterWidth = 10;
    int marginLeft = 20;
    int marginRight = 20;
    int marginTop = 20;
    int marginBottom = 20;
    QColor borderColor = QColor(0, 0, 0);
    int borderWidth = 4;
    QColor caseColor = QColor(255, 255, 255);
    int paddingLeft = 5;
    int paddingRight = 5;
    int paddingTop = 5;
    int paddingBottom = 5;
};

} // namespace VEXO::Editor
