#pragma once

#include <QImage>
#include <QString>

namespace VEXO {

// What a decode gives: always a picture to draw (the placeholder when the bytes are no picture)
// and whether the bytes really decoded, so an importer can skip a failure a display still draws.
struct DecodedPicture {
    QImage texture;        // Format_ARGB32, not premultiplied
    bool ok = false;       // false: `texture` is the placeholder
    bool bilinear = true;  // filtering when drawn scaled; point sampling when false
    QString detail;        // why the decode failed, for the log
};

} // namespace VEXO
