/*
 * Shows a page's stored thumbnail, or a white sheet when there is none, inside a thin border. Init
 * picks the picture and derives the widget's fixed size from the page's proportions, and painting
 * stretches the picture over that size.
 */
#include "layout/editor/PagePreview.h"

#include "layout/editor/PageThumbnail.h"

#include <QPainter>

#include <cmath>

namespace VEXO::Editor::Disposition {

using Interfaces::PageThumbnail;

PagePreview::PagePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagePreview"));
    // The first preview made holds the shared slot; later ones leave it alone, and the destructor
    // clears it only for its holder.
    if (!instance)
        instance = this;
    setFixedSize(sizeHint());
}

PagePreview::~PagePreview()
{
    if (instance == this)
        instance = nullptr;
}

void PagePreview::Init(std::shared_ptr<Serialization::PageData> data)
{
    const QUuid id = data ? data->id : QUuid();
    QImage thumbnail = PageThumbnail::Load(id);
    if (thumbnail.isNull() && id != pageId) {
        // Another page without a picture yet: a blank sheet of its proportions.
        image = QImage();
    } else if (!thumbnail.isNull()) {
        image = std::move(thumbnail);
    }
    pageId = id;
    const QSizeF aspect = PageThumbnail::Aspect(image, data.get());
    // The width stays at 200 and the height follows: an aspect of 210 by 297 gives 200 / 0.707 =
    // 282.9, rounded to 283. An aspect without a positive width and height keeps the former size.
    if (aspect.width() > 0 && aspect.height() > 0)
        preferred_ = QSizeF(PreferredWidth, PreferredWidth / (aspect.width() / aspect.height()));
    setFixedSize(sizeHint());
    update();
}

QSize PagePreview::sizeHint() const
{
    return QSize(int(std::lround(preferred_.width())), int(std::lround(preferred_.height())));
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!image.isNull())
        p.drawImage(rect(), image);
    else
        p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 1));
    p.drawRect(area);
}

} // namespace VEXO::Editor::Disposition
