#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;

namespace VEXO::Navigation {

// The project screens' shared look, in theme colours and fonts.
class ProjectLook {
public:
    static constexpr int ButtonHeight = 52;
    // The desktop top bar covers the canvas down to here; the pages keep their content below.
    static constexpr int TopBarHeight = 72;

    static void Primary(QPushButton* button);   // filled MAIN, the screen's main action
    static void Secondary(QPushButton* button); // outlined ALTERNATIVE
    static void Title(QLabel* label);
    static void Body(QLabel* label);
    static QString FieldStyle();
    static QColor Background();
    static QString Rgba(const QColor& c);
};

} // namespace VEXO::Navigation
