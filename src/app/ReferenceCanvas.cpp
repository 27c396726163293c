#include "app/ReferenceCanvas.h"

#include "core/InputKeyFilter.h"
#include "ui/EmbeddedFocus.h"

#include <QGraphicsProxyWidget>
#include <QResizeEvent>

#include <algorithm>

namespace VEXO::App {

ReferenceCanvas::ReferenceCanvas(QWidget* parent) : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::black);
    setAlignment(Qt::AlignCenter);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);

    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("ReferenceCanvas"));
    root_->setFixedSize(Width, Height);
    root_->setAutoFillBackground(true);
    proxy_ = scene_.addWidget(root_);   // the proxy owns the root from here
    proxy_->setAcceptTouchEvents(true); // else touches stop at the view and never reach a screen
    scene_.setSceneRect(0, 0, Width, Height);
    setScene(&scene_);
    Fit();
    // The window's focus stays on this view; the key filter looks through it to the field typed in.
    InputKeyFilter::SetFocusResolver(&UI::EmbeddedFocus);
}

ReferenceCanvas::~ReferenceCanvas()
{
    // The scene (and with it the proxy and the root) goes before the view's own members.
    setScene(nullptr);
    scene_.clear();
}

double ReferenceCanvas::Scale() const
{
    return std::min(viewport()->width() / double(Width), viewport()->height() / double(Height));
}

void ReferenceCanvas::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    Fit();
}

void ReferenceCanvas::Fit()
{
    const double scale = Scale() > 0 ? Scale() : 1.0;
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(Width / 2.0, Height / 2.0);
}

} // namespace VEXO::App
