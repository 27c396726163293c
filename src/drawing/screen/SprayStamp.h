#pragma once

#include <QImage>

namespace VEXO::Drawings {

// The spray's stamp: soft black dots scattered in a disc, the same every run (fixed seed).
class SprayStamp {
public:
    static constexpr int Size = 32;
    static QImage Make();
};

} // namespace VEXO::Drawings
