#pragma once

#include <QPointer>

class QWidget;
class QPushButton;

namespace VEXO::Editor {
class ClusterDisplay;
}

namespace VEXO::App {

// Puts the corpus browser in the running scene: built once, so it follows every rebuild of the
// corpus list from the start, and shown as a kept centre dialog by a button of the side bar's
// library panel.
class CorpusBrowserLink {
public:
    // `holder` owns the browser until its first showing; `libraryPanel` gets the button.
    static Editor::ClusterDisplay* Install(QWidget* holder, QWidget* libraryPanel);
    static void Open(Editor::ClusterDisplay* browser);
};

} // namespace VEXO::App
