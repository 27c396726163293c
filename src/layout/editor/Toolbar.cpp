/*
 * Builds the editor's row of controls and puts new texts and pictures into a panel. The
 * constructor passes each widget through Add, which names it, appends it to the row layout and
 * attaches a ToolbarItem holding the modes it shows in. Clicks then run the button's own action or
 * a lambda given here, while subscriptions to mode, focus, style, redraw and language events keep
 * enabled states and tool-tips current. NewText and Place follow one path: TargetCase picks the
 * panel, the content is added, the edit is marked and pushed as an undo step, and the new object
 * gets the focus.
 */
#include "layout/editor/Toolbar.h"

#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/TextFonts.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/TextMode.h"
#include "layout/editor/ToolBarBooleanField.h"
#include "layout/editor/ToolBarColorField.h"
#include "layout/editor/ToolBarNumericField.h"
#include "layout/editor/ToolbarAssetButton.h"
#include "layout/editor/ToolbarButtonEnabler.h"
#include "layout/editor/ToolbarCaseButton.h"
#include "layout/editor/ToolbarDefaultButton.h"
#include "layout/editor/ToolbarDropdownField.h"
#include "layout/editor/ToolbarItem.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <type_traits>

namespace VEXO::Editor {

using BarMode = ToolbarManager::ToolBarMode;
using Default = ToolbarManager::DefaultAction;
using ItemA = ToolbarManager::ItemAction;
using CaseA = ToolbarManager::CaseAction;
using TextA = ToolbarManager::TextAction;
using Glyph = ToolbarIcons::Glyph;
using Disposition::PageEditor;
using Disposition::WCase;
using Utilities::ActionStack;

namespace {
// Add takes its mask by value and moves it on, so each element owns a copy and these shared lists
// stay unchanged.
const std::vector<BarMode> kEveryMode{BarMode::DEFAULT, BarMode::CASE_VIEW, BarMode::ITEM_VIEW, BarMode::TEXT_VIEW};
// The text controls need the room: the page's less frequent buttons give it to them.
const std::vector<BarMode> kBesideText{BarMode::DEFAULT, BarMode::CASE_VIEW, BarMode::ITEM_VIEW};

QString Text(const QString& key)
{
    return GameManager::GetSafeTextForKey(key);
}
} // namespace

// The row layout must already be set on the toolbar, because layout() is used here without a
// check. The attached item is kept in items_ so that Refresh can reach it later.
template <class W>
W* Toolbar::Add(W* widget, const char* objectName, std::vector<BarMode> mask, std::function<bool()> available)
{
    // Element looks widgets up by this name. The gaps all share one name, so they cannot be told
    // apart that way.
    widget->setObjectName(QString::fromLatin1(objectName));
    layout()->addWidget(widget);
    items_.push_back(Navigation::StateElementAdapter::Attach(
        static_cast<QWidget*>(widget), std::make_unique<ToolbarItem>(std::move(mask), std::move(available))));
    return widget;
}

// For buttons whose work the toolbar does itself instead of sending an action to ToolbarManager.
// Only the tool-tip's key is stored here; Retranslate turns it into text at the end of the
// constructor.
QToolButton* Toolbar::Command(const char* objectName, int glyph, const char* tipKey, std::vector<BarMode> mask,
                              std::function<void()> run)
{
    auto* b = new QToolButton(this);
    ToolbarIcons::Style(*b, Glyph(glyph));
    connect(b, &QToolButton::clicked, this, std::move(run));
    tips_.emplace_back(b, QString::fromLatin1(tipKey));
    return Add(b, objectName, std::move(mask));
}

void Toolbar::Gap(std::vector<BarMode> mask, std::function<bool()> available)
{
    // A group's leading space, shown with the group only.
    auto* gap = new QWidget(this);
    // The row's spacing of 2 is added on both sides, so the widgets around a shown gap stand 2 +
    // 12 + 2 = 16 pixels apart.
    gap->setFixedSize(12, 1);
    Add(gap, "ToolbarGap", std::move(mask), std::move(available));
}

Toolbar::Toolbar(PageEditor* editor, QWidget* pickerHolder, QWidget* parent)
    : QWidget(parent), editor_(editor), textMode_(std::make_unique<TextMode>(editor))
{
    setObjectName(QStringLiteral("Toolbar"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white ground and the bottom line of the `#Toolbar` rule would not appear.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "#Toolbar { background: white; border-bottom: 1px solid #e0e0e5; }"
        "QComboBox, QSpinBox { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 6px;"
        " padding: 2px 6px; font-size: 14px; min-height: 24px; }"
        "QComboBox:disabled, QSpinBox:disabled { color: #aeaeb2; border-color: #e5e5ea; }"));
    setFixedHeight(Height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 5, 12, 5);
    row->setSpacing(2);

    // Makes one action button of class B and returns it with its own type. The class is passed as
    // an empty type_identity value so that it is deduced from the argument; a lambda cannot be
    // given its template type in angle brackets in a plain call.
    auto button = [this]<class B, class A>(std::type_identity<B>, A action, Glyph glyph, const char* name,
                                            const char* tip, std::vector<BarMode> mask, std::function<bool()> available = {}) {
        auto* b = new B(action, glyph, QString::fromLatin1(tip), this);
        tips_.emplace_back(b, b->tipKey);
        return Add(b, name, std::move(mask), std::move(available));
    };
    constexpr std::type_identity<ToolbarDefaultButton> page;
    constexpr std::type_identity<ToolbarAssetButton> item;
    constexpr std::type_identity<ToolbarCaseButton> panel;

    button(page, Default::SAVE, Glyph::Save, "SavePageButton", "TB_save", kEveryMode);
    button(page, Default::UNDO, Glyph::Undo, "ToolbarUndo", "TB_undo", kEveryMode);
    button(page, Default::REDO, Glyph::Redo, "ToolbarRedo", "TB_redo", kEveryMode);
    button(page, Default::DELETE, Glyph::Delete, "ToolbarDelete", "TB_delete", kEveryMode);
    Gap(kEveryMode);
    button(page, Default::ZOOM_OUT, Glyph::ZoomOut, "ZoomOutButton", "TB_zoom_out", kEveryMode);
    button(page, Default::ZOOM_IN, Glyph::ZoomIn, "ZoomInButton", "TB_zoom_in", kEveryMode);
    Gap(kBesideText);
    newTextButton_ = Command("NewTextButton", int(Glyph::NewText), "TB_new_text", kBesideText, [this] { NewText(); });
    // The lambda reads textModeButton_ through `this` when it is clicked, by which time the member
    // has been assigned.
    textModeButton_ = Command("TextModeButton", int(Glyph::TextMode), "TB_text_mode", kBesideText, [this] {
        textMode_->SwitchTextMode();
        // A checkable button has already flipped its own check mark when clicked is emitted, so
        // the mark is set again from the mode really reached.
        textModeButton_->setChecked(textMode_->TexteModeOn());
    });
    textModeButton_->setCheckable(true);
    // Covers mode changes that do not start from a click on this button.
    textModeSubscription_ = textMode_->OnModeChanged.Subscribe([this](bool on) { textModeButton_->setChecked(on); });
    Command("ImportPictureButton", int(Glyph::Import), "TB_import", kBesideText, [this] {
        Navigation::AssetManager* store = Navigation::AssetManager::Instance();
        if (!store || !store->IsProjectActive())
            return;
        // The callback may only touch the toolbar while it exists: the QPointer turns null if the
        // toolbar is deleted first, and the imported pictures are then not placed.
        QPointer<Toolbar> self(this);
        store->ImportNewLocalAsset([self](const std::vector<QUuid>& added) {
            if (self)
                self->Place(added);
        });
    });
    Gap(kBesideText);
    addPageButton_ = button(page, Default::ADD_PAGE, Glyph::AddPage, "ToolbarAddPage", "TB_add_page", kBesideText);
    auto* newRow = button(page, Default::ADD_CASE, Glyph::AddCase, "NewRowButton", "TB_add_case", kBesideText);
    // Rows are added to the endless page only.
    newRowEnabler_ = std::make_unique<Utilities::ToolbarButtonEnabler>(
        newRow, std::vector{Serialization::ProjectData::Format::INFINITE_SCROLLER});
    newRowEnabler_->Subscribe(Global::EditorManager::OnFocusChanged);
    // Sets the button at once instead of leaving it as created until the focus changes.
    newRowEnabler_->Refresh();
    Gap(kBesideText, &ToolbarManager::CanExport);
    // Until the export dialog is plugged in, these two are not offered.
    button(page, Default::EXPORT, Glyph::Export, "ToolbarExport", "TB_export", kBesideText, &ToolbarManager::CanExport);
    button(page, Default::SHARE, Glyph::Share, "ToolbarShare", "TB_share", kBesideText, &ToolbarManager::CanExport);

    Gap({BarMode::CASE_VIEW});

    button(panel, CaseA::SPLIT_H, Glyph::SplitH, "ToolbarSplitH", "TB_split_h", {BarMode::CASE_VIEW});
    button(panel, CaseA::SPLIT_V, Glyph::SplitV, "ToolbarSplitV", "TB_split_v", {BarMode::CASE_VIEW});

    Gap({BarMode::ITEM_VIEW});
    button(item, ItemA::ROTATE_LEFT, Glyph::RotateLeft, "ToolbarRotateLeft", "TB_rotate_left", {BarMode::ITEM_VIEW});
    button(item, ItemA::ROTATE_RIGHT, Glyph::RotateRight, "ToolbarRotateRight", "TB_rotate_right", {BarMode::ITEM_VIEW});
    button(item, ItemA::MIRROR_X, Glyph::MirrorX, "ToolbarMirrorX", "TB_mirror_x", {BarMode::ITEM_VIEW});
    button(item, ItemA::MIRROR_Y, Glyph::MirrorY, "ToolbarMirrorY", "TB_mirror_y", {BarMode::ITEM_VIEW});

    // The text controls.
    Gap({BarMode::TEXT_VIEW});
    // With `false` the field uses an option's index as its value, so the faces must be added in
    // number order from 0 without a hole: face 3 has to be the fourth entry. Sorting the list or
    // putting a heading in it would select the wrong face.
    font_ = Add(new ToolbarDropdownField(TextA::FONT, false, this), "TextFontBox", {BarMode::TEXT_VIEW});
    // Each face is listed by its family name, drawn in that face.
    for (int value = 0; value < TextFonts::Count; ++value) {
        font_->addItem(TextFonts::Family(value), value);
        QFont face = TextFonts::Font(value);
        // One pixel size for all entries, so that the list differs by face and not by size.
        face.setPixelSize(15);
        font_->setItemData(value, face, Qt::FontRole);
    }
    font_->setFixedWidth(150);
    tips_.emplace_back(font_, QStringLiteral("TB_font"));
    size_ = Add(new ToolBarNumericField(TextA::FONTSIZE, TextItem::MinFontSize, TextItem::MaxFontSize, this), "TextSizeBox",
                {BarMode::TEXT_VIEW});
    // The width is fixed, so the box does not resize with the numbers it shows.
    size_->setFixedWidth(56);
    // Typed, or stepped with the arrow keys and the wheel: the spin buttons would not fit.
    size_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    size_->setAlignment(Qt::AlignCenter);
    tips_.emplace_back(size_, QStringLiteral("TB_font_size"));
    const std::tuple<TextA, Glyph, const char*, const char*> switches[] = {
        {TextA::BOLD, Glyph::Bold, "ToolbarBold", "TB_bold"},
        {TextA::ITALIC, Glyph::Italic, "ToolbarItalic", "TB_italic"},
        {TextA::UNDERLINE, Glyph::Underline, "ToolbarUnderline", "TB_underline"},
        {TextA::ALIGN_LEFT, Glyph::AlignLeft, "ToolbarAlignLeft", "TB_align_left"},
        {TextA::ALIGN_CENTER, Glyph::AlignCenter, "ToolbarAlignCenter", "TB_align_center"},
        {TextA::ALIGN_RIGHT, Glyph::AlignRight, "ToolbarAlignRight", "TB_align_right"},
        {TextA::ALIGN_JUSTIFY, Glyph::AlignJustify, "ToolbarAlignJustify", "TB_align_justify"},
    };
    for (const auto& [action, glyph, name, tip] : switches) {
        // BOLD and ALIGN_LEFT are the first of their groups in the table, so a gap goes in front
        // of each: three style switches, then four alignments. Reordering the table moves the gaps
        // too.
        if (action == TextA::BOLD || action == TextA::ALIGN_LEFT)
            Gap({BarMode::TEXT_VIEW});
        auto* s = Add(new ToolBarBooleanField(action, glyph, QString::fromLatin1(tip), this), name, {BarMode::TEXT_VIEW});
        tips_.emplace_back(s, s->tipKey);
        switches_.push_back(s);
    }
    Gap({BarMode::TEXT_VIEW});
    for (auto [action, name, tip] : {std::tuple{TextA::FONTCOLOR, "ToolbarFontColor", "TB_font_color"},
                                     std::tuple{TextA::FONTBACKGROUND, "ToolbarBackgroundColor", "TB_background_color"}}) {
        auto* c = Add(new ToolBarColorField(action, QString::fromLatin1(tip), pickerHolder, this), name, {BarMode::TEXT_VIEW});
        tips_.emplace_back(c, c->tipKey);
        // ColorField searches this list and Refresh goes through it.
        colors_.push_back(c);
    }
    // Layers serve pictures and texts alike.
    const std::vector<BarMode> layered{BarMode::ITEM_VIEW, BarMode::TEXT_VIEW};
    Gap(layered);
    button(item, ItemA::MOVE_LAST, Glyph::MoveLast, "ToolbarMoveLast", "TB_move_last", layered);
    button(item, ItemA::MOVE_BACKWARD, Glyph::MoveBackward, "ToolbarMoveBackward", "TB_move_backward", layered);
    button(item, ItemA::MOVE_UPWARD, Glyph::MoveUpward, "ToolbarMoveUpward", "TB_move_upward", layered);
    button(item, ItemA::MOVE_FRONT, Glyph::MoveFront, "ToolbarMoveFront", "TB_move_front", layered);
    // Takes up the spare width at the end, which keeps the controls packed to the left. The
    // connections made next reach only the direct child buttons that exist by then, so a new
    // button has to be created above this point.
    row->addStretch(1);
    // A button pressed while the size or face field has the keyboard hands it back to the page
    // (the field applies what was typed), so the page's keys work again after the click. The
    // buttons themselves never take the keyboard, which stays with a text being typed.
    for (QAbstractButton* b : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        connect(b, &QAbstractButton::pressed, this, [this] { HandBackKeyboard(); });

    modeSubscription_ = ToolbarManager::OnModeChanged.Subscribe([this](BarMode) { RefreshEnabled(); });
    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Retranslate(); });
    // Undo, redo and another page rebuild the panels: the focused object may be gone.
    redrawSubscription_ = editor_->Renderer()->OnRedraw.Subscribe([this] {
        if (ToolbarManager* manager = ToolbarManager::Instance())
            manager->RefreshBarStatus();
    });
    styleSubscription_ = PageEditor::OnEditorStyleChanged.Subscribe([this](PageEditor::EditorStyle) { RefreshEnabled(); });
    focusSubscription_ = Global::EditorManager::OnFocusChanged.Subscribe([this] { RefreshEnabled(); });
    // Has to follow the last tips_ entry, since it gives the tool-tips collected above their first
    // text.
    Retranslate();
    Refresh();
}

// Defined here because TextMode and ToolbarButtonEnabler are only forward-declared in the header,
// and the unique_ptr members need the complete types to delete them.
Toolbar::~Toolbar() = default;

// Null when no direct child has the name; widgets nested inside a field are not searched.
QWidget* Toolbar::Element(const QString& objectName) const
{
    return findChild<QWidget*>(objectName, Qt::FindDirectChildrenOnly);
}

// Null for an action without an on/off button: FONTSIZE, for example, passes all seven switches
// without a match.
ToolBarBooleanField* Toolbar::Switch(ToolbarManager::TextAction action) const
{
    for (ToolBarBooleanField* s : switches_)
        if (s->action == action)
            return s;
    return nullptr;
}

// FONTCOLOR and FONTBACKGROUND have a field; other actions give null.
ToolBarColorField* Toolbar::ColorField(ToolbarManager::TextAction action) const
{
    for (ToolBarColorField* c : colors_)
        if (c->action == action)
            return c;
    return nullptr;
}

void Toolbar::Refresh()
{
    for (ToolbarItem* i : items_)
        i->Refresh();
    RefreshEnabled();
    // RefreshSelection is called directly below, so the focused-text test that
    // ToolBarField::Refresh makes is repeated here. Without it the controls would lose the values
    // they keep while no text is focused.
    if (ToolbarManager* manager = ToolbarManager::Instance(); manager && manager->GetCurrentTextItem()) {
        for (ToolBarBooleanField* s : switches_)
            s->RefreshSelection();
        for (ToolBarColorField* c : colors_)
            c->RefreshSelection();
        font_->RefreshSelection();
        size_->RefreshSelection();
    }
}

void Toolbar::HandBackKeyboard()
{
    QWidget* f = window() ? window()->focusWidget() : nullptr;
    // Focus outside the toolbar, such as in a text being typed on the page, stays where it is.
    if (!f || !isAncestorOf(f))
        return;
    // The view takes the keyboard when there is one; otherwise the field just gives it up.
    if (Disposition::EditorView* view = editor_->View())
        view->setFocus(Qt::OtherFocusReason);
    else
        f->clearFocus();
}

void Toolbar::RefreshEnabled()
{
    // New pages belong to page lists; a panel to hold a new text must be shown.
    addPageButton_->setEnabled(editor_->CurrentStyle() == PageEditor::EditorStyle::MULTI_PAGE);
    newTextButton_->setEnabled(TargetCase() != nullptr);
}

void Toolbar::Retranslate()
{
    // Keys are stored instead of texts, so a language change only has to look each one up again.
    for (auto& [widget, key] : tips_)
        widget->setToolTip(Text(key));
}

// Tries the focused panel, then the editor's current one, then the first shown in the renderer's
// order. With the focus on hidden panel 2, no current panel, and panels 1 and 3 visible, the
// result is panel 1.
WCase* Toolbar::TargetCase() const
{
    const auto& cases = editor_->Renderer()->Cases();
    // The list is searched by address before isVisible is called, so a panel the renderer no
    // longer holds is turned down without that call.
    auto shown = [&](WCase* c) { return c && std::find(cases.begin(), cases.end(), c) != cases.end() && c->isVisible(); };
    Global::EditorManager* focus = Global::EditorManager::Instance();
    if (auto* focused = focus ? dynamic_cast<WCase*>(focus->GetCurrentCase()) : nullptr; shown(focused))
        return focused;
    if (WCase* zoomed = editor_->CurrentCase(); shown(zoomed))
        return zoomed;
    for (WCase* c : cases)
        if (shown(c))
            return c;
    return nullptr;
}

TextItem* Toolbar::NewText()
{
    WCase* panel = TargetCase();
    if (!panel)
        return nullptr;
    const QRectF room = panel->ContentRect();
    // At most 220 by 60, otherwise 10 less than the panel, and at least 20 by 20. A 100 by 40
    // panel gives 90 by 30; a 25 by 200 panel gives 15 by 60, which expandedTo raises to 20 by 60.
    const QSizeF box(std::min<qreal>(room.width() - 10, 220), std::min<qreal>(room.height() - 10, 60));
    TextItem* text = panel->Content()->AddText(TextItem::NewFromPreset(), room.center(), box.expandedTo({20, 20}));
    editor_->MarkEdited();
    // Pushed once, with the text already in the panel, so a single undo covers the whole
    // insertion.
    ActionStack::Push(nullptr, nullptr, true);
    if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
        selector->FocusItem(text, false);
    // The keyboard goes to the page's view before the text opens its selection, so the user can
    // type without clicking the page first.
    if (Disposition::EditorView* view = editor_->View())
        view->setFocus(Qt::OtherFocusReason);
    text->HandleSelectionAt(std::nullopt);
    // Comes after FocusItem, so the controls read their values under the new focus.
    Refresh();
    return text;
}

void Toolbar::Place(const std::vector<QUuid>& pictures)
{
    WCase* panel = TargetCase();
    // An empty list stops here, before anything is marked or pushed, so it leaves no undo step. It
    // also means the loop below runs at least once and sets `last`.
    if (!panel || pictures.empty())
        return;
    AssetItem* last = nullptr;
    // Several pictures are all placed at this same point.
    const QPointF centre = panel->ContentRect().center();
    for (const QUuid& id : pictures) {
        // A fresh record for each picture: even an id listed twice gives two separate records.
        auto record = std::make_shared<Serialization::AssetData>();
        record->sourceId = id;
        last = panel->Content()->AddAsset(record, centre);
        // A speech bubble comes with one text per writable box, each following it.
        Navigation::AssetManager* store = Navigation::AssetManager::Instance();
        // The picture is placed whether or not the store finds its asset; only the bubble texts
        // depend on it. The asset, its bubble data and the fields are tested in that order because
        // each is reached through the one before.
        if (const auto source = store ? store->FindLocalAsset(id) : nullptr;
            source && source->bubbleData && source->bubbleData->fields)
            panel->Content()->AddBubbleTexts(last, *source->bubbleData->fields);
    }
    // Stands after the loop so that a batch is one undo step: three pictures with their bubble
    // texts are undone together, not one by one.
    editor_->MarkEdited();
    ActionStack::Push(nullptr, nullptr, true);
    if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
        selector->FocusItem(last, false);
    Refresh();
}

} // namespace VEXO::Editor
