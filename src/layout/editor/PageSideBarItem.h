#pragma once

#include "layout/editor/PageTile.h"

#include <functional>

class QMouseEvent;

namespace VEXO::Editor::Interfaces {

// A page tile of the editor's side strip: a click on another page than the open one saves
// the open page and opens that one.
class PageSideBarItem : public PageTile {
    Q_OBJECT
public:
    using Callback = std::function<void(PageSideBarItem*)>;

    explicit PageSideBarItem(QWidget* parent = nullptr);

    // Fills the tile with page `number` (from 0) of the list; the page record is not touched.
    void Init(Callback fun, std::shared_ptr<Serialization::PageData> page, int number, bool selected);
    void Select(bool b);
    void OnClick();
    // The tile of the open page does nothing.
    void OnPointerClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Callback callback;
};

} // namespace VEXO::Editor::Interfaces
