#pragma once

#include "core/Event.h"
#include "navigation/chrome/EditionSideBar.h"
#include "ui/UnderlineAnimator.h"

#include <QAbstractButton>
#include <QPointer>

namespace VEXO::Navigation {

// One tab of the side bar: a label over an underline that widens to the tab's width when its
// state is the side bar's.
class EditionSideTab : public QAbstractButton {
    Q_OBJECT
public:
    using SideBarState = EditionSideBar::SideBarState;
    static inline const UI::UnderlineOffsets ActiveBar{{0, 0}, {0, 4}};
    static inline const UI::UnderlineOffsets InactiveBar{{85, 0}, {-85, 4}};

    EditionSideTab(EditionSideBar* sideBar, SideBarState tab, const QString& labelKey, QWidget* parent = nullptr);
    ~EditionSideTab() override;

    void OnClick();
    void HandleTabChanged(SideBarState newState);

    bool IsFocused() const { return focused_; }
    UI::UnderlineOffsets BarOffsets() const { return offsets_; }

    QPointer<EditionSideBar> SideBar;
    SideBarState tab;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetBar(const UI::UnderlineOffsets& offsets);

    QWidget* bar = nullptr;
    UI::UnderlineOffsets offsets_ = InactiveBar;
    bool focused_ = false;
    Subscription tabChanged_;
};

} // namespace VEXO::Navigation
