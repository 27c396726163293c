/*
 * Opening slides the wrapper to its position and closing moves it away by its offset, with the
 * state set before the slide starts.
 */
#include "ui/SideModal.h"

namespace VEXO::Utilities {

SideModal::SideModal(QWidget* parent, Placement placement) : Modal(parent, placement, QPointF(1366.0, 0.0)) {}

void SideModal::OnModalOpen()
{
    SetState(State::Opening);
    StartSlide(SideSlide(WrapperPosition()));
}

void SideModal::OnModalClose()
{
    if (!IsOpenOrOpening())
        return;
    SetState(State::Closing);
    StartSlide(SideSlide(WrapperPosition() + WrapperOffset()));
}

} // namespace VEXO::Utilities
