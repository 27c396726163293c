#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/IItemData.h"
#include "core/records/TransformData.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <stdexcept>

namespace VEXO::Serialization {

// A picture placed in a panel.
class AssetData : public IItemData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.AssetData";

    QUuid sourceId;                         // picture id in the project's picture store
    QUuid groupId;                          // empty = no group; optional in older files
    Array<QString> linkedItemsIds;          // itemId of linked items; optional in older files
    std::shared_ptr<TransformData> transform;
    int depth = 0;                          // index among the panel's items, 0 = back
    QString itemId;

    std::shared_ptr<TransformData> GetTransformData() override { return transform; }
    bool IsInGroup() const override { return !groupId.isNull(); }
    QUuid GetGroupId() const override { return groupId; }
    void SetGroupId(const QUuid& id) override { groupId = id; }
    void Lock() override { throw std::logic_error("AssetData::Lock is not implemented"); }
    void Unlock() override { throw std::logic_error("AssetData::Unlock is not implemented"); }
    bool IsLocked() const override { throw std::logic_error("AssetData::IsLocked is not implemented"); }

    template <class A>
    void Describe(A& a)
    {
        a.Field("sourceId", sourceId);
        a.Field("groupId", groupId, {.binaryOptional = true});
        a.Field("linkedItemsIds", linkedItemsIds, {.binaryOptional = true});
        a.Field("transform", transform);
        a.Field("depth", depth);
        a.Field("itemId", itemId);
    }
};

} // namespace VEXO::Serialization
