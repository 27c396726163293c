/*
 * Passes the focus object's calls on to the page renderer and a pluggable delete handler, keeping
 * no page of its own; a null page leaves the renderer as it is.
 */
#include "layout/editor/PageObject.h"

#include "layout/editor/PageRenderer.h"

namespace VEXO::Editor::Disposition {

PageObject::PageObject(PageRenderer& renderer) : renderer_(renderer)
{
    setObjectName(QStringLiteral("PageObject"));
}

std::shared_ptr<Serialization::PageData> PageObject::GetData()
{
    return renderer_.GetPageData();
}

void PageObject::SetData(std::shared_ptr<Serialization::PageData> data)
{
    if (data)
        renderer_.Hydrate(std::move(data), false);
}

void PageObject::Delete()
{
    if (onDelete)
        onDelete();
}

} // namespace VEXO::Editor::Disposition
