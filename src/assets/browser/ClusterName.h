#pragma once

#include "core/Event.h"

#include <QPushButton>

namespace VEXO::Editor {

// One entry of the browser's index of corpus names; a click raises OnClick with the entry.
// `handleAnchor` is its section's place as a scroll value (1 at the top, 0 at the bottom).
class ClusterName : public QPushButton {
    Q_OBJECT
public:
    using ClusterNameEvent = Event<ClusterName*>;

    explicit ClusterName(QWidget* parent = nullptr);
    ~ClusterName() override;

    void Init(const QString& name, double anchor);
    void Select(bool selected);
    bool IsSelected() const { return selected_; }
    void Click() { OnClick.Raise(this); }
    // Follows the language: the name through the table, the name itself when it is no key.
    void RefreshText();

    QString clusterName;
    double handleAnchor = 1;
    ClusterNameEvent OnClick;
    Subscription clicked_; // the browser listening to OnClick, for as long as the entry lives

private:
    bool selected_ = false;
    Subscription language_;
};

} // namespace VEXO::Editor
