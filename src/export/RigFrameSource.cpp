/*
 * Turns pages into video frames by stepping each page's animation with a frame counter. BeginPage
 * loads a page, resets the clock and builds the timeline; NextFrame then moves on by one frame per
 * call, saying whether a new picture was drawn, the old one holds or the page is over.
 * PageProgress reads the time that NextFrame last set.
 */
#include "export/RigFrameSource.h"

#include "core/Log.h"
#include "layout/editor/PageRenderer.h"

#include <QGraphicsRectItem>

#include <algorithm>

namespace VEXO::Utilities::Export {

using Editor::Disposition::PanelAnimation;

// A speed of zero or less becomes 1, as the page length is divided by it.
RigFrameSource::RigFrameSource(ExportManager& rig, ExportManager::Pages pages, double speed)
    : rig_(rig), pages_(std::move(pages)), speed_(speed > 0 ? speed : 1.0)
{
}

bool RigFrameSource::BeginPage(int index)
{
    // Cleared before the checks, so after a failed BeginPage there is no timeline and NextFrame
    // answers STOPPED.
    timeline_.reset();
    last_.reset();
    frame_ = 0;
    t_ = 0;
    wholePage_ = false;
    if (index < 0 || index >= int(pages_.size()) || !pages_[std::size_t(index)])
        return false;
    const auto& page = *pages_[std::size_t(index)];
    if (Result r = rig_.LoadPage(page); !r) {
        Log::Error(QStringLiteral("Video: %1").arg(r.detail));
        return false;
    }
    rig_.SetColor(page.pageColor ? page.pageColor->GetColor() : QColor(Qt::white));
    auto& renderer = rig_.Renderer();
    // The frame stands for the renderer's rectangle in the video: each case fills 1920 x 1080.
    timeline_ = renderer.AnimationTimeline(QSizeF(FrameWidth, FrameHeight));
    // An empty timeline differs from a missing one: a missing one still returns true here, and the
    // first NextFrame then reports STOPPED.
    if (timeline_ && timeline_->Count() == 0) {
        // Nothing to animate: the whole page, fitted, for one hold.
        wholePage_ = true;
        QGraphicsRectItem* item = renderer.PageItem();
        const QPointF centre = item->transform().map(QPointF(0, -renderer.Height() / 2.0));
        const PanelAnimation::Pose pose = PanelAnimation::FrameCase(
            QSizeF(FrameWidth, FrameHeight), QSizeF(renderer.Width(), renderer.Height()), centre, 1.0);
        item->setScale(pose.scale);
        item->setPos(pose.position);
    }
    return true;
}

double RigFrameSource::PageLength() const
{
    if (wholePage_)
        return PanelAnimation::Hold / speed_;
    return timeline_ ? timeline_->Length() / speed_ : 0.0;
}

double RigFrameSource::PageProgress() const
{
    // Length and t_ are both in animation seconds, so speed_ plays no part. A zero length counts
    // as complete.
    const double length = wholePage_ ? PanelAnimation::Hold : (timeline_ ? timeline_->Length() : 0.0);
    return length > 0 ? std::clamp(t_ / length, 0.0, 1.0) : 1.0;
}

QImage RigFrameSource::Draw()
{
    ++drawn_;
    return rig_.CaptureFrame(QSize(FrameWidth, FrameHeight));
}

VideoFrameSource::Frame RigFrameSource::NextFrame(double seconds, QImage& picture)
{
    if (!timeline_)
        return Frame::STOPPED; // a case of the reading order has no view (logged by the renderer)
    // Time from the frame count, so 300 frames make exactly 5 s whatever the rounding.
    t_ = double(frame_) * seconds * speed_;
    const double length = wholePage_ ? PanelAnimation::Hold : timeline_->Length();
    // The tolerance absorbs rounding: a product that lands just under the length would otherwise
    // add one frame too many.
    if (t_ >= length - 1e-9)
        return Frame::PAGE_END;
    // Counted after the time is computed, so a page's first frame is at time 0.
    ++frame_;
    if (wholePage_) {
        if (frame_ > 1)
            return Frame::HELD;
        picture = Draw();
        return Frame::NEW_PICTURE;
    }
    PanelAnimation::Frame f = timeline_->At(t_);
    // last_ is the last frame drawn, not the last one asked for. On HELD `picture` is left as it
    // was.
    if (last_ && last_->pose == f.pose && last_->opacity == f.opacity)
        return Frame::HELD;
    // The pose must be applied before the capture, or the picture would show the previous one.
    rig_.Renderer().ApplyAnimationFrame(*timeline_, f);
    picture = Draw();
    last_ = std::move(f);
    return Frame::NEW_PICTURE;
}

} // namespace VEXO::Utilities::Export
