#pragma once

#include "core/Event.h"
#include "navigation/StateManager.h"
#include "navigation/chrome/ChromeIcon.h"
#include "ui/UnderlineAnimator.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

namespace VEXO::Utilities {
class LocalizedText;
}

namespace VEXO::Navigation {

// One top tab: an icon and a label over an underline. The tab of the current top state is drawn
// REGULAR in MAIN with its full-width underline; the others LIGHT in GREY, the underline pulled
// in by 85 units from each side. Clicking asks the step machine for its tab.
class NavBarButton : public QAbstractButton {
    Q_OBJECT
public:
    using Tab = StateManager::NavBarTabState;
    static inline const UI::UnderlineOffsets ActiveBar{{0, 0}, {0, 4}};
    static inline const UI::UnderlineOffsets InactiveBar{{85, 0}, {-85, 4}};

    NavBarButton(Tab tab, ChromeIcon::Kind icon, const QString& labelKey, QWidget* parent = nullptr);
    ~NavBarButton() override;

    void OnClick();
    // Restyles the button and moves its underline; a hidden or disabled button keeps its look.
    void HandleTabChanged(Tab newState);

    bool IsFocused() const { return focused_; }
    UI::UnderlineOffsets BarOffsets() const { return offsets_; }
    QWidget* Bar() const { return bar; }
    QString Label() const { return text(); }

    Tab tab;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetBar(const UI::UnderlineOffsets& offsets);

    QPixmap focusIcon;
    QPixmap unfocusIcon;
    QPixmap disabledIcon;
    QWidget* bar = nullptr;
    UI::UnderlineOffsets offsets_ = InactiveBar;
    bool focused_ = false;
    Subscription tabChanged_;
};

} // namespace VEXO::Navigation
