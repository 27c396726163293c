#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/UserData.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::UI {
class ToolTipToggleButton;
}

namespace VEXO::Navigation {

// The in-app profile menu: a button with the active profile's picture and name that fades a
// menu in and out (switch profile, edit profile, the profile's help switch). A touch outside the menu closes it; the mouse
// does not. Shown while the profile screens are out of the way.
class UserDropdown : public QWidget {
    Q_OBJECT
public:
    static constexpr double animationDuration = 0.5;
    static constexpr int ButtonHeight = 56;
    static constexpr int MenuWidth = 240;
    static constexpr int MenuHeight = 188;
    // Dynamic property carried by every object that keeps the menu open when touched.
    static constexpr const char* Tag = "UserDropDown";

    // `buttonWidth`: the slot the menu button fills; the menu opens below it, at least MenuWidth wide.
    explicit UserDropdown(int buttonWidth = 250, QWidget* parent = nullptr);
    ~UserDropdown() override;

    void setContent(const Serialization::UserData& newUser);
    void Switch();
    void ProfileChange();
    void ProfileEdit();

    bool IsDisplayed() const { return isDisplayed; }
    bool IsAnimating() const { return isAnimating; }
    double Alpha() const;
    const QImage& Icon() const { return icon_; }
    QString ShownName() const;
    UI::ToolTipToggleButton* HelpSwitch() const { return helpSwitch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Task Show();
    Task Hide();
    void HideNow();
    void SetAlpha(double alpha);
    void SetMenuInteractive(bool interactive);

    const int buttonWidth_;
    QWidget* userDisplay;
    QPushButton* button_;
    QLabel* userNameAlt;
    QPushButton* switchButton_;
    QPushButton* editButton_;
    QLabel* helpLabel_;
    UI::ToolTipToggleButton* helpSwitch_;
    QImage icon_;
    double alpha_ = 0.0;
    bool isDisplayed = false;
    bool isAnimating = false;
    TaskScope fades_;
    Subscription firstChosen_;
    Subscription changed_;
};

} // namespace VEXO::Navigation
