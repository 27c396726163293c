#pragma once

#include "export/ExportManager.h"
#include "export/VideoFrameSource.h"
#include "layout/editor/PanelAnimation.h"

#include <optional>

namespace VEXO::Utilities::Export {

// The video's frames drawn by the render rig: each page is loaded into the rig's renderer, its
// panel animation (each case framed in the 1920 x 1080 picture) is stepped by the video's own
// clock, and the rig's camera takes the frame through the effect pass. A frame that shows
// nothing new (a hold) is not drawn again: it is reported HELD, so the recorder feeds the
// previous picture once more.
//
// `speed` is animation seconds per video second (1 in the application; tests shorten the
// holds with more). A page without cases is shown whole for one hold.
class RigFrameSource : public VideoFrameSource {
public:
    static constexpr int FrameWidth = 1920;
    static constexpr int FrameHeight = 1080;

    RigFrameSource(ExportManager& rig, ExportManager::Pages pages, double speed = 1.0);

    bool BeginPage(int index) override;
    Frame NextFrame(double seconds, QImage& picture) override;
    double PageProgress() const override;

    // Pictures drawn so far, over all pages.
    int PicturesDrawn() const { return drawn_; }
    // The current page's timeline; none when a case of its reading order has no view.
    const std::optional<Editor::Disposition::PanelAnimation>& Timeline() const { return timeline_; }
    // The current page's animation length in video seconds.
    double PageLength() const;

private:
    QImage Draw();

    ExportManager& rig_;
    ExportManager::Pages pages_;
    double speed_;
    std::optional<Editor::Disposition::PanelAnimation> timeline_;
    std::optional<Editor::Disposition::PanelAnimation::Frame> last_;
    bool wholePage_ = false;
    long long frame_ = 0;
    double t_ = 0; // animation seconds of the current frame
    int drawn_ = 0;
};

} // namespace VEXO::Utilities::Export
