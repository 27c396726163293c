/*
 * Keeps a group's id, depth and placement, which are stored (the placement in binary only), and
 * its member items, which live in memory. Add and Remove both create the item list if it is
 * missing.
 */
#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/IItemData.h"
#include "core/records/TransformData.h"

#include <QRectF>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace VEXO::Serialization {

// A group of items with its own placement (declared, never created by the editor).
class GroupData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.GroupData";

    QUuid groupId;
    std::optional<std::vector<std::shared_ptr<IItemData>>> items; // not stored
    int depth = 0;

    std::shared_ptr<TransformData>& Transform() { return transform; }

    void Add(std::shared_ptr<IItemData> item)
    {
        if (!items)
            items.emplace();
        items->push_back(std::move(item));
    }
    // Matches by pointer, not content, and erases each occurrence, so an item added twice goes
    // entirely. On a missing list it leaves an empty one.
    void Remove(const std::shared_ptr<IItemData>& item)
    {
        if (!items)
            items.emplace();
        std::erase(*items, item);
    }
    QRectF GetBounds() const { return {}; }
    void Dissolve() {}

    template <class A>
    void Describe(A& a)
    {
        a.Field("groupId", groupId);
        a.Field("transform", transform, {.xmlSkip = true});
        a.Field("depth", depth);
    }

private:
    std::shared_ptr<TransformData> transform;
};

} // namespace VEXO::Serialization
