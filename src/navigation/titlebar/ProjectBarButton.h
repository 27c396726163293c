#pragma once

#include <QAbstractButton>

namespace VEXO::Navigation {

// A round button of the title bar with a flat drawn icon: the characters (a head and
// shoulders) or the script (a page of lines).
class ProjectBarButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Icon { Characters, Script };

    ProjectBarButton(Icon icon, QWidget* parent = nullptr);

    Icon GetIcon() const { return icon_; }
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Icon icon_;
    bool hovered_ = false;
};

} // namespace VEXO::Navigation
