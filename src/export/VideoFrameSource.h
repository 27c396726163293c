#pragma once

#include <QImage>

namespace VEXO::Utilities::Export {

// What a video films: the panel animation of each exported page, one frame at a time on the
// video's own clock (1/60 s a frame), so the film never depends on how fast the machine draws.
// The rig's page renderer playing the panel animation is one; tests use synthetic ones.
class VideoFrameSource {
public:
    enum class Frame {
        NEW_PICTURE, // a new picture was drawn into `picture`
        HELD,        // the previous picture is shown again (nothing drawn)
        PAGE_END,    // the page's animation has shown its last case
        STOPPED,     // the animation stopped early (a case without a view)
    };

    virtual ~VideoFrameSource() = default;
    // Readies page `index` of the export; false when it cannot be animated.
    virtual bool BeginPage(int index) = 0;
    // Moves the animation on by `seconds` and tells what the frame shows. The first frame of a
    // page is always a new picture.
    virtual Frame NextFrame(double seconds, QImage& picture) = 0;
    // How far the current page's animation is, 0 to 1.
    virtual double PageProgress() const = 0;
};

} // namespace VEXO::Utilities::Export
