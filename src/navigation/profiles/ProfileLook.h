#pragma once

#include <QString>

class QLabel;
class QPushButton;

namespace VEXO::Navigation {

// The profile screens' shared look, in theme colours and fonts, so the forms, the list and the
// menu read as one family.
class ProfileLook {
public:
    static constexpr int ButtonHeight = 52;

    static void Primary(QPushButton* button);   // filled MAIN, the screen's main action
    static void Secondary(QPushButton* button); // outlined ALTERNATIVE
    static void Danger(QPushButton* button);    // outlined MAIN, destructive
    static void Title(QLabel* label);
    static void Body(QLabel* label);
    static QString FieldStyle();
    static QString Background();
};

} // namespace VEXO::Navigation
