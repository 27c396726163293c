#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace VEXO::Navigation {

// The look shared by the creation screens and dialogs: theme fonts and colours, rounded
// buttons, and labels that follow the language.
class CreationStyle {
public:
    // A rounded button showing the text of `key` in upper case; primary is filled with MAIN.
    static QPushButton* Button(QWidget* parent, const QString& key, bool primary, const QString& objectName);
    // A label showing the text of `key` (no key: the caller sets the text).
    static QLabel* Label(QWidget* parent, const QString& key, int pixelSize, bool bold, bool main = false);
    // A white rounded panel behind a group of controls.
    static QWidget* Card(QWidget* parent, const QString& objectName);
    // The backdrop of a whole-canvas creation page.
    static QString PageSheet();
};

} // namespace VEXO::Navigation
