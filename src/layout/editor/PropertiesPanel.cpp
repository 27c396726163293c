/*
 * Builds a column of fields for the page and for the focused panel, and carries values between
 * those fields and the page editor. A focus change or a page redraw leads to HandleFocusChange,
 * which raises OnModeChanged, and the fields answer by reading GetNumeric or GetColor. Edits come
 * back through UpdateNumeric and UpdateColor, which write to the editor, its renderer or the
 * focused panel. Number changes to the page and the border become undo steps whose replay ends in
 * the same refresh. Start has to follow construction, to attach the project store and the redraw
 * event.
 */
#include "layout/editor/PropertiesPanel.h"

#include "core/ActionStack.h"
#include "core/ProjectManager.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/SideBarBooleanField.h"
#include "layout/editor/SideBarColorField.h"
#include "layout/editor/SideBarNumericField.h"
#include "navigation/StateManager.h"
#include "ui/ColorPicker.h"
#include "ui/ColorSelector.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"
#include "ui/LocalizedText.h"
#include "ui/SideBarDropdown.h"
#include "ui/ToggleButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Editor {

using Disposition::PageEditor;
using Disposition::PageRenderer;
using Global::EditorManager;
using Interfaces::ICaseItem;
using Utilities::ActionStack;

namespace {
// Shared by all rows, so the height of a section follows from its row count.
constexpr int RowHeight = 34;
const QColor Grey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);

QLabel* Caption(const QString& key, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setFont(UI::FontManager::Themed(bold ? UI::FontManager::BOLD : UI::FontManager::REGULAR, bold ? 17 : 15));
    label->setStyleSheet(QStringLiteral("color: #333340;"));
    new Utilities::LocalizedText(label, key);
    return label;
}
} // namespace

// The fields built here subscribe to OnModeChanged in their own constructors, so the panel
// refreshes them by raising that event instead of visiting them. Building a field does not load
// its value; that waits for the first HandleFocusChange.
PropertiesPanel::PropertiesPanel(PageEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("PropertiesPanel"));
    if (!instance)
        instance = this;
    focusSubscription_ = EditorManager::OnFocusChanged.Subscribe([this] { HandleFocusChange(); });
    // Handle mode belongs to the page being edited: leaving the page editor ends it, so its exit
    // button never floats over another screen.
    stepSubscription_ = Navigation::StateManager::OnStepChanged.Subscribe(
        [this](Navigation::StateManager::ProjectCreationStep step) {
            // Runs for any step other than the page editor's; LeaveStep does nothing when handle
            // mode is not shown as on.
            if (step != Navigation::StateManager::ProjectCreationStep::EDITION_PAGE)
                handleSwitch_->LeaveStep();
        });

    using N = NumericSettings;
    using C = ColorSettings;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);

    auto* page = new QWidget(this);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 0, 16, 4);
    pageColumn->setSpacing(0);
    auto* title = Caption(QStringLiteral("PP_page"), page, true);
    title->setFixedHeight(RowHeight + 4);
    pageColumn->addWidget(title);
    // Held in handleSwitch_ and not in numeric_, so slot 0 of that array stays null.
    handleSwitch_ = new SideBarBooleanField(this, N::ENABLE_HANDLE, page);
    handleSwitch_->setObjectName(QStringLiteral("PropHandleMode"));
    handleSwitch_->Switch()->setObjectName(QStringLiteral("PropHandleModeSwitch"));
    pageColumn->addWidget(Row(QStringLiteral("PP_handles"), handleSwitch_, page));
    AddNumeric(pageColumn, page, QStringLiteral("PP_gutter"), N::GUTTER_WIDTH, QStringLiteral("PropGutterWidth"));
    AddNumeric(pageColumn, page, QStringLiteral("PP_margin_left"), N::PAGE_LEFT, QStringLiteral("PropPageLeft"));
    AddNumeric(pageColumn, page, QStringLiteral("PP_margin_bottom"), N::PAGE_BOTTOM, QStringLiteral("PropPageBottom"));
    AddNumeric(pageColumn, page, QStringLiteral("PP_margin_right"), N::PAGE_RIGHT, QStringLiteral("PropPageRight"));
    AddNumeric(pageColumn, page, QStringLiteral("PP_margin_top"), N::PAGE_TOP, QStringLiteral("PropPageTop"));
    AddColor(pageColumn, page, QStringLiteral("PP_page_color"), C::PAGE_COLOR, QStringLiteral("PropPageColor"));
    column->addWidget(page);

    // The panel's sections: each a fold-out whose content is a column of rows.
    const auto section = [&](const QString& key, const QString& name, const std::function<void(QVBoxLayout*, QWidget*)>& fill) {
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->setContentsMargins(16, 0, 16, 4);
        rows->setSpacing(0);
        fill(rows, content);
        // The rows must be in place before the size hint is read. With no spacing, the four
        // padding rows give 4 * 34 + 4 = 140 as the minimum height, which keeps layouts from
        // squeezing them.
        content->setMinimumHeight(content->sizeHint().height());
        auto* drop = new UI::SideBarDropdown(QString(), content, this);
        drop->setObjectName(name);
        drop->button()->setObjectName(name + QStringLiteral("Header"));
        new Utilities::LocalizedText(drop->button(), key);
        column->addWidget(drop);
        return drop;
    };
    // The three fold-outs are kept in members because ResetProperties locks each by its own
    // condition. The page rows above sit outside them, so they stay usable with no panel focused.
    CaseBorderProperties = section(QStringLiteral("PP_border"), QStringLiteral("PropCaseBorder"), [&](QVBoxLayout* rows, QWidget* c) {
        AddNumeric(rows, c, QStringLiteral("PP_border_width"), N::BORDER_WIDTH, QStringLiteral("PropBorderWidth"));
    });
    CaseColor = section(QStringLiteral("PP_colors"), QStringLiteral("PropCaseColor"), [&](QVBoxLayout* rows, QWidget* c) {
        AddColor(rows, c, QStringLiteral("PP_case_color"), C::CASE_COLOR, QStringLiteral("PropCaseBackground"));
        AddColor(rows, c, QStringLiteral("PP_border_color"), C::BORDER_COLOR, QStringLiteral("PropBorderColor"));
    });
    CaseMargin = section(QStringLiteral("PP_paddings"), QStringLiteral("PropCaseMargin"), [&](QVBoxLayout* rows, QWidget* c) {
        AddNumeric(rows, c, QStringLiteral("PP_padding_left"), N::CASE_LEFT, QStringLiteral("PropCaseLeft"));
        AddNumeric(rows, c, QStringLiteral("PP_padding_bottom"), N::CASE_BOTTOM, QStringLiteral("PropCaseBottom"));
        AddNumeric(rows, c, QStringLiteral("PP_padding_right"), N::CASE_RIGHT, QStringLiteral("PropCaseRight"));
        AddNumeric(rows, c, QStringLiteral("PP_padding_top"), N::CASE_TOP, QStringLiteral("PropCaseTop"));
    });
    // Takes up the leftover height, so the sections stay packed at the top.
    column->addStretch(1);
    // Pickers open over the rows, so they come last in the stacking order.
    for (SideBarColorField* f : colors_)
        if (f && f->colorPicker)
            f->colorPicker->raise();
}

PropertiesPanel::~PropertiesPanel()
{
    // Only the panel that holds the slot clears it: destroying a second panel leaves Instance()
    // pointing at the first.
    if (instance == this)
        instance = nullptr;
}

// Puts the caption on the left and lets the stretch push the field to the right edge. The field is
// reparented to the row and so is destroyed with it, whatever parent it was built with.
QWidget* PropertiesPanel::Row(const QString& key, QWidget* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setFixedHeight(RowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Caption(key, row));
    line->addStretch(1);
    field->setParent(row);
    line->addWidget(field);
    return row;
}

// The enum value is the index into numeric_: CASE_TOP is 10 and takes the last of the 11 slots. A
// new setting therefore needs a larger array as well as a row.
void PropertiesPanel::AddNumeric(QVBoxLayout* column, QWidget* parent, const QString& key, NumericSettings type,
                                 const QString& name)
{
    auto* field = new SideBarNumericField(this, type, parent);
    field->setObjectName(name);
    field->text->setObjectName(name + QStringLiteral("Input"));
    field->MinusButton()->setObjectName(name + QStringLiteral("Minus"));
    field->PlusButton()->setObjectName(name + QStringLiteral("Plus"));
    numeric_[static_cast<int>(type)] = field;
    column->addWidget(Row(key, field, parent));
}

void PropertiesPanel::AddColor(QVBoxLayout* column, QWidget* parent, const QString& key, ColorSettings type,
                               const QString& name)
{
    // The second `this` is the picker's holder: as a child of the whole panel rather than of a
    // row, the picker is not clipped to the 34-pixel row.
    auto* field = new SideBarColorField(this, type, this, parent);
    field->setObjectName(name);
    field->Swatch()->setObjectName(name + QStringLiteral("Swatch"));
    field->colorPicker->setObjectName(name + QStringLiteral("Picker"));
    colors_[static_cast<int>(type)] = field;
    column->addWidget(Row(key, field, parent));
}

void PropertiesPanel::Start()
{
    // Until this is set, ResetProperties leaves the project kind out of the border lock.
    pm = Navigation::ProjectManager::Instance();
    if (editor_)
        redrawSubscription_ = editor_->Renderer()->OnRedraw.Subscribe([this] { RefreshValues(); });
    // Fills the fields and sets the locks once, without waiting for a focus change or a redraw.
    HandleFocusChange();
}

// Looked up afresh on each call and null when there is no manager or no focused panel, so callers
// check the result and do not keep it across a focus change.
ICaseItem* PropertiesPanel::CurrentCase() const
{
    EditorManager* manager = EditorManager::Instance();
    return manager ? manager->Get<ICaseItem>() : nullptr;
}

// Null for ENABLE_HANDLE, whose field is reached through HandleSwitch().
SideBarNumericField* PropertiesPanel::Numeric(NumericSettings type) const { return numeric_[static_cast<int>(type)]; }
SideBarColorField* PropertiesPanel::Color(ColorSettings type) const { return colors_[static_cast<int>(type)]; }

// Until this is called the switch still changes the editor's mode, but no widget is shown or
// hidden with it.
void PropertiesPanel::SetHandleModeGroups(QWidget* sideBar, QWidget* exitModeButton)
{
    handleSwitch_->sideBar = sideBar;
    handleSwitch_->exitModeButton = exitModeButton;
}

// Page settings fall back to 0 without an editor, panel settings to 1 without a focused panel.
// Handle mode is reported as 1 or 0, the same coding UpdateNumeric accepts, so the switch can
// share the numeric path.
float PropertiesPanel::GetNumeric(NumericSettings type) const
{
    const ICaseItem* c = CurrentCase();
    switch (type) {
    case NumericSettings::ENABLE_HANDLE: return editor_ && editor_->isToggle() ? 1.0f : 0.0f;
    case NumericSettings::GUTTER_WIDTH: return editor_ ? float(editor_->GutterWidth()) : 0.0f;
    case NumericSettings::PAGE_LEFT: return editor_ ? float(editor_->MarginLeft()) : 0.0f;
    case NumericSettings::PAGE_BOTTOM: return editor_ ? float(editor_->MarginBottom()) : 0.0f;
    case NumericSettings::PAGE_RIGHT: return editor_ ? float(editor_->MarginRight()) : 0.0f;
    case NumericSettings::PAGE_TOP: return editor_ ? float(editor_->MarginTop()) : 0.0f;
    case NumericSettings::BORDER_WIDTH: return c ? float(c->GetBorderWidth()) : 1.0f;
    case NumericSettings::CASE_LEFT: return c ? float(c->GetPaddingLeft()) : 1.0f;
    case NumericSettings::CASE_BOTTOM: return c ? float(c->GetPaddingBottom()) : 1.0f;
    case NumericSettings::CASE_RIGHT: return c ? float(c->GetPaddingRight()) : 1.0f;
    case NumericSettings::CASE_TOP: return c ? float(c->GetPaddingTop()) : 1.0f;
    }
    return 0.0f;
}

// `after` is what was really kept, not what was asked for. If a margin goes from 20 to a requested
// 50 and the page keeps 40, redo sets 40 and undo sets 20; if the page keeps 20, nothing is
// pushed.
void PropertiesPanel::ChangePage(int before, int after, const std::function<void(int)>& set)
{
    // The page may keep less than asked (its cases keep their smallest size): only a value
    // that moved is an undo step.
    if (after == before)
        return;
    // The undo stack can hold these closures longer than the panel lives, so the refresh is
    // skipped once the panel is gone.
    QPointer<PropertiesPanel> self(this);
    auto work = [self, set, after] {
        set(after);
        if (self)
            self->HandleFocusChange();
    };
    auto cancel = [self, set, before] {
        set(before);
        if (self)
            self->HandleFocusChange();
    };
    ActionStack::Push(work, cancel, true);
}

void PropertiesPanel::UpdateNumeric(int i, NumericSettings type)
{
    if (!editor_)
        return;
    PageRenderer* r = editor_->Renderer();
    // Widths, the gutter and the margins are lengths: never below zero.
    const int length = std::max(0, i);
    // Applies the value first, then reads it back through `get`, since ChangePage needs the value
    // the page settled on. Asking for -5 when the margin is 20 gives a length of 0, and the step
    // runs from 20 to 0; asking again finds 0 equal to `before` and stops.
    const auto page = [&](int before, const std::function<void(int)>& set, const std::function<int()>& get) {
        if (length == before)
            return;
        set(length);
        ChangePage(before, get(), set);
    };
    ICaseItem* c = CurrentCase();
    switch (type) {
    // Only 1 means on. The comparison makes a repeated request a no-op, so a switch that reports
    // the mode the editor already has changes nothing.
    case NumericSettings::ENABLE_HANDLE:
        // A mode of the editor, not of the page: the undo ring keeps pages only.
        if ((i == 1) != editor_->isToggle())
            editor_->EnableHandle(i == 1);
        break;
    case NumericSettings::GUTTER_WIDTH:
        page(editor_->GutterWidth(), [e = editor_](int v) { e->SetGutterWidth(v); }, [this] { return editor_->GutterWidth(); });
        break;
    case NumericSettings::PAGE_LEFT:
        page(r->MarginLeft(), [r](int v) { r->SetMarginLeft(v); }, [r] { return r->MarginLeft(); });
        break;
    case NumericSettings::PAGE_BOTTOM:
        page(r->MarginBottom(), [r](int v) { r->SetMarginBottom(v); }, [r] { return r->MarginBottom(); });
        break;
    case NumericSettings::PAGE_RIGHT:
        page(r->MarginRight(), [r](int v) { r->SetMarginRight(v); }, [r] { return r->MarginRight(); });
        break;
    case NumericSettings::PAGE_TOP:
        page(r->MarginTop(), [r](int v) { r->SetMarginTop(v); }, [r] { return r->MarginTop(); });
        break;
    case NumericSettings::BORDER_WIDTH:
        if (c && c->GetBorderWidth() != length) {
            // Read before the setter runs, because undo needs the old width.
            const int before = c->GetBorderWidth();
            c->SetBorderWidth(length);
            QPointer<PropertiesPanel> self(this);
            // Finds the focused panel each time the step is replayed instead of holding on to `c`,
            // which a rebuild of the page could leave dangling. With no panel focused, it does
            // nothing.
            ChangePage(before, c->GetBorderWidth(), [self](int v) {
                if (ICaseItem* now = self ? self->CurrentCase() : nullptr)
                    now->SetBorderWidth(v);
            });
        }
        break;
    // The panel view pushes its own undo step for a padding that changes.
    case NumericSettings::CASE_LEFT:
        // Bypasses ChangePage, which would record the same change a second time.
        if (c)
            c->SetPaddingLeft(i);
        break;
    case NumericSettings::CASE_BOTTOM:
        if (c)
            c->SetPaddingBottom(i);
        break;
    case NumericSettings::CASE_RIGHT:
        if (c)
            c->SetPaddingRight(i);
        break;
    case NumericSettings::CASE_TOP:
        if (c)
            c->SetPaddingTop(i);
        break;
    }
}

// Grey stands in when there is no panel or editor to read from, so the swatches still have a
// colour to show.
QColor PropertiesPanel::GetColor(ColorSettings type) const
{
    const ICaseItem* c = CurrentCase();
    switch (type) {
    case ColorSettings::CASE_COLOR: return c ? c->GetColor() : Grey;
    case ColorSettings::BORDER_COLOR: return c ? c->GetBorderColor() : Grey;
    case ColorSettings::PAGE_COLOR: return editor_ ? editor_->Renderer()->PageColor() : Grey;
    }
    return Grey;
}

// With no focused panel, the two panel colours return before MarkEdited, so a pick that changed
// nothing does not mark the page as edited.
void PropertiesPanel::UpdateColor(const QColor& c, ColorSettings type)
{
    if (!editor_)
        return;
    ICaseItem* item = CurrentCase();
    switch (type) {
    case ColorSettings::CASE_COLOR:
        if (!item)
            return;
        item->SetColor(c);
        break;
    case ColorSettings::BORDER_COLOR:
        if (!item)
            return;
        item->SetBorderColor(c);
        break;
    case ColorSettings::PAGE_COLOR:
        editor_->Renderer()->SetPageColor(c);
        break;
    }
    // No undo step of its own, but the page is edited: leaving asks to save it.
    editor_->MarkEdited();
}

void PropertiesPanel::HandleFocusChange()
{
    const PropertiesMode m = CurrentCase() ? PropertiesMode::CASE_VIEW : PropertiesMode::DEFAULT;
    // Both mode members are set before the event goes out, so a listener that reads them sees the
    // same mode it is handed.
    CaseMode = m == PropertiesMode::CASE_VIEW;
    currentMode = m;
    OnModeChanged.Raise(m);
    ResetProperties();
}

void PropertiesPanel::ResetProperties()
{
    const bool noCase = !CurrentCase();
    // Locking restyles the header: only a lock that changes is applied (redraws come often).
    const auto lock = [](UI::SideBarDropdown* section, bool locked) {
        if (section->IsLocked() != locked)
            section->SetLock(locked);
    };
    // The border has a second reason to be locked: in a short project it stays locked even while a
    // panel is focused.
    lock(CaseBorderProperties, noCase || (pm && pm->IsShortProject()));
    lock(CaseColor, noCase);
    lock(CaseMargin, noCase);
}

// The flag is up only while the fields refresh. Numeric fields test it to keep text still being
// typed, which an ordinary focus change overwrites.
void PropertiesPanel::RefreshValues()
{
    refreshingValues_ = true;
    HandleFocusChange();
    refreshingValues_ = false;
}

} // namespace VEXO::Editor
