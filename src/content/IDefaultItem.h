#pragma once

namespace VEXO::Editor::Interfaces {

// What every focusable object of the editor offers: pictures, texts, groups, panels, pages.
class IDefaultItem {
public:
    virtual ~IDefaultItem() = default;
    // Takes the object off its page. Items push no undo step; the next step records the page.
    virtual void Delete() = 0;
    // Pictures, texts and groups toggle the one selection outline on every call, so callers
    // deselect the previous object before selecting the next.
    virtual void Select(bool isSelected) = 0;
};

} // namespace VEXO::Editor::Interfaces
