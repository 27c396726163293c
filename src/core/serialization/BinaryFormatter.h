#pragma once

#include "core/Result.h"

#include <QByteArray>

namespace VEXO::Serialization {

// Reads and writes record graphs in the MS-NRBF binary format.
// (Placeholder until the codec lands: every call fails.)
class BinaryFormatter {
public:
    template <class T>
    static Result Serialize(const T& root, QByteArray& out)
    {
        return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("binary codec missing"));
    }
    template <class T>
    static Result Deserialize(const QByteArray& bytes, T& root)
    {
        return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("binary codec missing"));
    }
};

} // namespace VEXO::Serialization
