#pragma once

#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

class TransformData;

// An item record that can belong to a group.
class IItemData {
public:
    virtual ~IItemData() = default;
    virtual std::shared_ptr<TransformData> GetTransformData() = 0;
    virtual bool IsInGroup() const = 0;
    virtual QUuid GetGroupId() const = 0;
    virtual void SetGroupId(const QUuid& id) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool IsLocked() const = 0;
};

} // namespace VEXO::Serialization
