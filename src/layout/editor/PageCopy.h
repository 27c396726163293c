#pragma once

#include "core/Result.h"
#include "core/records/PageData.h"

#include <memory>

namespace VEXO::Editor::Disposition {

// A deep copy of a page (record, panels and split tree with its shared corners), made by a
// round trip through the page file form, so a copy holds exactly what a saved page would.
class PageCopy {
public:
    static Result Copy(const Serialization::PageData& page, std::shared_ptr<Serialization::PageData>& copy);
};

} // namespace VEXO::Editor::Disposition
