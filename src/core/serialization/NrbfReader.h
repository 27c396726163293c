#pragma once

#include "core/Result.h"
#include "core/serialization/NrbfDocument.h"

#include <QByteArray>

namespace VEXO::Serialization::Nrbf {

// Parses an MS-NRBF stream into a Document. Every length and count is checked against the bytes
// that remain before anything is allocated for it, nesting is bounded, and every reference must
// name an object of the stream. A failure carries "ER_file_unreadable" and says what is wrong
// and where.
class NrbfReader {
public:
    static Result Read(const QByteArray& bytes, Document& document);
};

} // namespace VEXO::Serialization::Nrbf
