#pragma once

#include "content/IDefaultItem.h"
#include "core/records/PageData.h"

#include <memory>

namespace VEXO::Editor::Interfaces {

// A page tile of the page lists.
class IPageItem : public IDefaultItem {
public:
    virtual std::shared_ptr<Serialization::PageData> GetData() = 0;
    virtual void SetData(std::shared_ptr<Serialization::PageData> data) = 0;
};

} // namespace VEXO::Editor::Interfaces
