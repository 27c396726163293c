#pragma once

#include "core/serialization/NrbfDocument.h"

#include <QByteArray>

namespace VEXO::Serialization::Nrbf {

// Writes a Document as a .NET BinaryFormatter does: the header, the root object, then every
// referenced object in the order it was first referenced; structs inline, a string inline where
// it is first used, each library record before the first class that needs it, and the full class
// metadata only for the first object of each class. Object ids are renumbered in writing order.
class NrbfWriter {
public:
    static QByteArray Write(const Document& document);
};

} // namespace VEXO::Serialization::Nrbf
