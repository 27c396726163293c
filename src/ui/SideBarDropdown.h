#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;

namespace VEXO::UI {

// A fold-out side-bar section: a header button with an arrow over a content that shows only
// while unfolded. Locking leaves folding possible but makes the content non-interactive.
class SideBarDropdown : public QWidget {
    Q_OBJECT
public:
    SideBarDropdown(const QString& title, QWidget* content, QWidget* parent = nullptr);

    void Fold(bool isFold);
    void OnClick() { Fold(!isFold_); }
    void SetLock(bool isLock);

    bool IsFold() const { return isFold_; }
    bool IsLocked() const { return locked_; }
    double ArrowAngle() const { return isFold_ ? 90.0 : 0.0; }
    QPushButton* button() const { return button_; }
    QWidget* content() const { return content_; }
    QWidget* overlay() const { return overlay_; }
    QColor HeaderNormalColor() const { return headerColor_; }

    static constexpr int HeaderHeight = 44;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Restyle();
    void Layout();

    QPushButton* button_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* overlay_ = nullptr;
    QWidget* arrow_ = nullptr;
    QColor overlayColor_;
    QColor headerColor_ = Qt::white;
    bool isFold_ = false;
    bool locked_ = false;
};

} // namespace VEXO::UI
