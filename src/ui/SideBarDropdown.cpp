/*
 * Builds a side-bar section from a clickable header and a content widget, and changes its own
 * height to show or hide that content. A click goes through OnClick to Fold, which sets the fixed
 * height, places the children and repaints the arrow from the new state. SetLock recolours the
 * header, disables the content and shows a tinted overlay, while the header stays clickable.
 */
#include "ui/SideBarDropdown.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace VEXO::UI {

namespace {
// The header's arrow: points down when unfolded, right when folded.
class Arrow : public QWidget {
public:
    Arrow(QWidget* parent, const SideBarDropdown* owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        // Qt turns clockwise for positive angles, so the 90 of a folded section is negated to
        // swing the down arrow to the right.
        p.rotate(-owner_->ArrowAngle());
        p.setPen(QPen(ColorManager::Themed(ColorManager::GREY), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(-6, -3), QPointF(0, 3), QPointF(6, -3)}));
    }

private:
    const SideBarDropdown* owner_;
};
} // namespace

SideBarDropdown::SideBarDropdown(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content)
{
    overlayColor_ = ColorManager::Themed(ColorManager::GREY).lighter(160);
    button_ = new QPushButton(title, this);
    button_->setFont(FontManager::Themed(FontManager::BOLD, 17));
    button_->setFocusPolicy(Qt::NoFocus);
    arrow_ = new Arrow(button_, this);
    overlay_ = new QWidget(this);
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay_->hide();
    if (content_)
        content_->setParent(this);
    connect(button_, &QPushButton::clicked, this, [this] { OnClick(); });
    // Must come last: Fold uses the button, arrow and overlay, and shows the content again after
    // setParent hid it.
    Fold(false);
}

void SideBarDropdown::Fold(bool isFold)
{
    isFold_ = isFold;
    const int contentHeight = content_ ? std::max(content_->sizeHint().height(), content_->minimumHeight()) : 0;
    // A content 120 high gives 164 unfolded and 44 folded.
    setFixedHeight(HeaderHeight + (isFold ? 0 : contentHeight));
    if (content_)
        content_->setVisible(!isFold);
    // Called directly because a widget not yet shown gets its resize event later.
    Layout();
    arrow_->update();
}

void SideBarDropdown::SetLock(bool isLock)
{
    locked_ = isLock;
    if (content_)
        content_->setEnabled(!isLock);
    headerColor_ = isLock ? overlayColor_ : QColor(Qt::white);
    overlay_->setVisible(isLock);
    Restyle();
}

void SideBarDropdown::Restyle()
{
    button_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #333340; border: none; text-align: left;"
                                          " padding-left: 16px; } QPushButton:pressed { background: %2; }")
                               .arg(headerColor_.name(), headerColor_.darker(110).name()));
    // Alpha 90 of 255 lets the content show through; HexArgb keeps that alpha in the colour name.
    overlay_->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(overlayColor_.red(), overlayColor_.green(),
                                                                          overlayColor_.blue(), 90).name(QColor::HexArgb)));
}

void SideBarDropdown::Layout()
{
    button_->setGeometry(0, 0, width(), HeaderHeight);
    arrow_->setGeometry(width() - 36, (HeaderHeight - 20) / 2, 20, 20);
    if (content_)
        content_->setGeometry(0, HeaderHeight, width(), height() - HeaderHeight);
    overlay_->setGeometry(rect());
    // The content was parented after the overlay and would otherwise cover it.
    overlay_->raise();
}

void SideBarDropdown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
    // The constructor sets no style sheet; the first resize does.
    Restyle();
}

} // namespace VEXO::UI
