/*
 * Converts slider sizes to stored panel sizes and offers a general linear remap.
 */
#include "navigation/creation/CaseSizeFormula.h"

namespace VEXO::Navigation {

int CaseSizeFormula::RealSize(int caseSize)
{
    const double s = caseSize;
    // 600 gives 0.5 * 291 + 375 = 520.5, cut to 520; 1000 gives 777. Nothing is clamped.
    const double real = caseSize <= 800 ? (s - 400.0) / 400.0 * 291.0 + 375.0 : (s - 800.0) / 400.0 * 222.0 + 666.0;
    return static_cast<int>(real);
}

float CaseSizeFormula::Remap(float value, float from1, float to1, float from2, float to2)
{
    // from1 and to1 must differ.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

} // namespace VEXO::Navigation
