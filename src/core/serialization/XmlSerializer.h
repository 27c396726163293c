#pragma once

#include "core/Result.h"

#include <QByteArray>

namespace VEXO::Serialization {

// Reads and writes records as XML documents.
// (Placeholder until the codec lands: every call fails.)
class XmlSerializer {
public:
    template <class T>
    static QByteArray Write(const T& record)
    {
        return {};
    }
    template <class T>
    static Result Read(const QByteArray& bytes, T& record)
    {
        return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("xml codec missing"));
    }
};

} // namespace VEXO::Serialization
