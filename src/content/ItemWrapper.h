#pragma once

#include <QSizeF>

#include <any>

class QGraphicsItem;

namespace VEXO {

// What the pool, the panel views, the outline and the handles ask of any panel item. Sizes
// are panel-content units; GetRectSize answers the on-screen size (times the case zoom), and
// whoever sets a size from an on-screen one divides by the same factor.
class ItemWrapper {
public:
    virtual ~ItemWrapper() = default;
    virtual void ApplySize(QSizeF scale) = 0;
    virtual QSizeF GetRectSize() const = 0;
    // Binds a record held in `content` as a std::shared_ptr of its record type; a record of
    // another type, or none, is ignored.
    virtual void SetContent(const std::any& content) = 0;
    virtual void RefreshContent() = 0;
    virtual QGraphicsItem* GetTransform() = 0;
    virtual void RefreshDepth() = 0;
    virtual void Delete() = 0;
    virtual int GetDepth() const = 0;
};

} // namespace VEXO
