#pragma once

#include "ui/ToolTip.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace VEXO::Utilities {

// A tip sequence shown on demand (not bound to a step): at most once per instance.
class ToolTipStackCustom : public QObject {
    Q_OBJECT
public:
    explicit ToolTipStackCustom(QObject* parent = nullptr) : QObject(parent) {}

    std::vector<QPointer<ToolTip>> stack; // shown last entry first
    bool wasDisplayed = false;

    void DisplayStack();
    // Hides the current tip and the background; a later DisplayStack still shows nothing.
    void HideStack();
};

} // namespace VEXO::Utilities
