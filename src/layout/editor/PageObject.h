#pragma once

#include "content/IPageItem.h"

#include <QObject>

#include <functional>

namespace VEXO::Editor::Disposition {

class PageRenderer;

// The page a renderer shows, as a focusable object: what the focus falls back to when no
// picture, text or panel has it. It is no item of the scene, so a tap never lands on it.
class PageObject : public QObject, public Interfaces::IPageItem {
    Q_OBJECT
public:
    explicit PageObject(PageRenderer& renderer);

    // The page with its live state written back.
    std::shared_ptr<Serialization::PageData> GetData() override;
    // Shows another page.
    void SetData(std::shared_ptr<Serialization::PageData> data) override;
    // A page has no selection look.
    void Select(bool) override {}
    // Pages are deleted from the page lists, which plug in here; without them nothing happens.
    void Delete() override;
    std::function<void()> onDelete;

private:
    PageRenderer& renderer_;
};

} // namespace VEXO::Editor::Disposition
