#pragma once

#include <QRect>

namespace VEXO::Navigation {

// Where the desktop chrome sits on the 1366 x 768 reference canvas. Pages that live under the
// chrome keep their own content inside ContentArea() (or inside EditorArea() in the page
// editor) so nothing of theirs is covered.
struct ChromeLayout {
    static constexpr int CanvasWidth = 1366;
    static constexpr int CanvasHeight = 768;

    // Top bar: home at the left, then the project title bar's slot, the tabs, options and quit.
    static constexpr int TopBarHeight = 72;
    static constexpr int HomeButtonX = 16;
    static constexpr int TitleSlotX = 80;      // the project title bar goes here ...
    static constexpr int TitleSlotWidth = 420; // ... and is at most this wide
    static constexpr int TabsX = 520;
    static constexpr int TabWidth = 190;
    static constexpr int TabCount = 3;
    // Between the tabs and the options button: the profile menu.
    static constexpr int ProfileSlotX = TabsX + TabWidth * TabCount + 10;
    static constexpr int ProfileSlotWidth = 150;
    static constexpr int RoundButtonSize = 44;

    // Footer of the creation steps: Previous, the stations, Next.
    static constexpr int FooterHeight = 84;

    // The page editor's side bar, on the left under the top bar.
    static constexpr int SideBarWidth = 320;
    static constexpr int SideTabHeight = 56;

    static constexpr QRect TopBar() { return {0, 0, CanvasWidth, TopBarHeight}; }
    static constexpr QRect Footer() { return {0, CanvasHeight - FooterHeight, CanvasWidth, FooterHeight}; }
    static constexpr QRect SideBar() { return {0, TopBarHeight, SideBarWidth, CanvasHeight - TopBarHeight}; }
    // Between the top bar and the footer.
    static constexpr QRect ContentArea()
    {
        return {0, TopBarHeight, CanvasWidth, CanvasHeight - TopBarHeight - FooterHeight};
    }
    // Right of the side bar, under the top bar.
    static constexpr QRect EditorArea()
    {
        return {SideBarWidth, TopBarHeight, CanvasWidth - SideBarWidth, CanvasHeight - TopBarHeight};
    }
};

} // namespace VEXO::Navigation
