/*
 * Serialises the page to bytes and reads them back into a new PageData, so the copy shares no
 * objects with its source.
 */
#include "layout/editor/PageCopy.h"

#include "core/serialization/BinaryFormatter.h"
#include "layout/graph/PageGraph.h"

namespace VEXO::Editor::Disposition {

Result PageCopy::Copy(const Serialization::PageData& page, std::shared_ptr<Serialization::PageData>& copy)
{
    QByteArray bytes;
    if (Result r = Serialization::BinaryFormatter::Serialize(page, bytes); !r)
        return r;
    auto result = std::make_shared<Serialization::PageData>();
    if (Result r = Serialization::BinaryFormatter::Deserialize(bytes, *result); !r)
        return r;
    // Assigned last: a failed step leaves the caller's pointer unchanged.
    copy = std::move(result);
    return Result::Ok();
}

} // namespace VEXO::Editor::Disposition
