#pragma once

#include "core/Event.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace VEXO::Navigation {
class ProjectManager;
}
namespace VEXO::UI {
class SideBarDropdown;
}
namespace VEXO::Editor::Interfaces {
class ICaseItem;
}
namespace VEXO::Editor::Disposition {
class PageEditor;
}

namespace VEXO::Editor {

class SideBarBooleanField;
class SideBarColorField;
class SideBarNumericField;

// The side bar's properties tab: the page layout (handle mode, gutter, margins, colour) and the
// focused panel (border, paddings, colours). Values are read from and written to the page
// editor and the focused panel; the panel sections are locked while no panel is focused.
class PropertiesPanel : public QWidget {
    Q_OBJECT
public:
    enum class PropertiesMode { DEFAULT = 0, CASE_VIEW = 1 };
    enum class NumericSettings {
        ENABLE_HANDLE = 0,
        GUTTER_WIDTH = 1,
        PAGE_LEFT = 2,
        PAGE_BOTTOM = 3,
        PAGE_RIGHT = 4,
        PAGE_TOP = 5,
        BORDER_WIDTH = 6,
        CASE_LEFT = 7,
        CASE_BOTTOM = 8,
        CASE_RIGHT = 9,
        CASE_TOP = 10,
    };
    enum class ColorSettings { BORDER_COLOR = 0, PAGE_COLOR = 1, CASE_COLOR = 2 };

    using FocusChanged = Event<PropertiesMode>;
    // Raised by every focus change: each field shows the value it now stands for.
    static inline FocusChanged OnModeChanged;

    explicit PropertiesPanel(Disposition::PageEditor* editor, QWidget* parent = nullptr);
    ~PropertiesPanel() override;

    // The single instance; a second panel does not install itself.
    static PropertiesPanel* Instance() { return instance; }

    // Takes the project store, follows the page's redraws (undo and redo rebuild it) and shows
    // the current values.
    void Start();

    Interfaces::ICaseItem* CurrentCase() const;
    PropertiesMode CurrentMode() const { return currentMode; }
    bool CaseMode = false;

    float GetNumeric(NumericSettings type) const;
    // Applies a value: one undo step when it changes the page or the panel, none otherwise.
    // Widths, gutter and margins are never negative.
    void UpdateNumeric(int i, NumericSettings type);
    QColor GetColor(ColorSettings type) const;
    // Applies at once without an undo step; the next step records it.
    void UpdateColor(const QColor& c, ColorSettings type);

    void HandleFocusChange();
    void ResetProperties();
    // Shows the values again after the page changed under the panel (undo, redo, a drag).
    void RefreshValues();
    bool RefreshingValues() const { return refreshingValues_; }

    // Where handle mode hides the side bar and shows its exit button (set by the scene).
    void SetHandleModeGroups(QWidget* sideBar, QWidget* exitModeButton);

    UI::SideBarDropdown* CaseBorderProperties = nullptr;
    UI::SideBarDropdown* CaseColor = nullptr;
    UI::SideBarDropdown* CaseMargin = nullptr;

    SideBarNumericField* Numeric(NumericSettings type) const;
    SideBarColorField* Color(ColorSettings type) const;
    SideBarBooleanField* HandleSwitch() const { return handleSwitch_; }

private:
    // One undo step for a value already applied, when it moved.
    void ChangePage(int before, int after, const std::function<void(int)>& set);
    QWidget* Row(const QString& key, QWidget* field, QWidget* parent);
    void AddNumeric(QVBoxLayout* column, QWidget* parent, const QString& key, NumericSettings type, const QString& name);
    void AddColor(QVBoxLayout* column, QWidget* parent, const QString& key, ColorSettings type, const QString& name);

    static inline PropertiesPanel* instance = nullptr;

    Disposition::PageEditor* editor_;
    Navigation::ProjectManager* pm = nullptr;
    PropertiesMode currentMode = PropertiesMode::DEFAULT;
    bool refreshingValues_ = false;
    SideBarNumericField* numeric_[11] = {};
    SideBarColorField* colors_[3] = {};
    SideBarBooleanField* handleSwitch_ = nullptr;
    Subscription focusSubscription_;
    Subscription redrawSubscription_;
    Subscription stepSubscription_;
};

} // namespace VEXO::Editor
