#pragma once

#include "ui/Modal.h"

namespace VEXO::Utilities {

// The side and full-screen hosts: they slide in from the right over a fixed 0.5 s with a
// smooth step, take no keyboard handlers and raise no dismiss event.
class SideModal : public Modal {
    Q_OBJECT
public:
    static constexpr double SlideDuration = 0.5;

    SideModal(QWidget* parent, Placement placement);
    void OnModalOpen() override;
    void OnModalClose() override;
};

} // namespace VEXO::Utilities
