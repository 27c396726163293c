#pragma once

namespace VEXO::Navigation {

// The panel-size slider's value (the height the user picks, in slider units) and the panel
// size stored in the project: two straight pieces meeting at 800 -> 666 (400 -> 375,
// 1200 -> 888), truncated toward zero.
class CaseSizeFormula {
public:
    static int RealSize(int caseSize);
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

} // namespace VEXO::Navigation
