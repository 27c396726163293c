#pragma once

#include "core/Event.h"

#include <QWidget>

namespace VEXO::UI {

// The format help modal: three tabs (overview, rules, examples) switch three panels.
class FormatModal : public QWidget {
    Q_OBJECT
public:
    enum class Tabs { OVERVIEW = 0, RULES = 1, EXEMPLES = 2 };

    explicit FormatModal(QWidget* parent = nullptr) : QWidget(parent) {}

    void DisplayTab(Tabs t)
    {
        if (OnTabChanged.SubscriberCount() > 0)
            OnTabChanged.Raise(t);
    }

    Event<Tabs> OnTabChanged;
};

} // namespace VEXO::UI
