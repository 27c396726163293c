/*
 * Builds a column of text controls and keeps it in step with the focused text. An edit goes from a
 * control to Change, which alters the text, marks the page edited, pushes the undo step and calls
 * Refresh to read the values back. Focus changes, page redraws and language changes end in Refresh
 * as well. The focused text is looked up anew through Target each time, never stored, and
 * refreshing_ keeps the values Refresh writes into the controls from being taken for edits.
 */
#include "layout/editor/TextTools.h"

#include "layout/editor/TextMode.h"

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
#include "layout/editor/WCase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace VEXO::Editor::Disposition {

using Global::EditorManager;
using Utilities::ActionStack;
using Utilities::CaseSelector;

namespace {
// The position in this array is the alignment value itself: the box's item data, its index and
// TextItem's alignment all use the same 0 to 3, so the order must not change.
const char* const kAlignKeys[] = {"PE_text_align_left", "PE_text_align_center", "PE_text_align_right",
                                  "PE_text_align_justify"};

QString Text(const char* key)
{
    return GameManager::GetSafeTextForKey(QString::fromLatin1(key));
}
} // namespace

// The editor and its renderer must exist already, because the redraw subscription at the end
// reaches through both. Retranslate comes last: it fills in the labels and runs Refresh, which
// touches controls that all have to be built by then.
TextTools::TextTools(PageEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("TextTools"));
    const QString field = QStringLiteral(
        "background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 6px; padding: 2px 6px;"
        " font-size: 14px;");
    const QString disabled = QStringLiteral("color: #aeaeb2; border-color: #e5e5ea;");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    newText_ = new QPushButton(this);
    newText_->setObjectName(QStringLiteral("NewTextButton"));
    newText_->setCursor(Qt::PointingHandCursor);
    newText_->setFixedHeight(36);
    newText_->setMinimumWidth(150);
    newText_->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 18px;"
        " padding: 0 16px; font-size: 15px; }"
        "QPushButton:disabled { color: #aeaeb2; border-color: #e5e5ea; }"));
    grid->addWidget(newText_, 0, 0, 1, 2);

    textMode_ = std::make_unique<TextMode>(editor);
    textModeButton_ = new QPushButton(this);
    textModeButton_->setObjectName(QStringLiteral("TextModeButton"));
    textModeButton_->setCheckable(true);
    textModeButton_->setCursor(Qt::PointingHandCursor);
    textModeButton_->setFixedHeight(36);
    textModeButton_->setMinimumWidth(150);
    textModeButton_->setStyleSheet(newText_->styleSheet() +
                                   QStringLiteral("QPushButton:checked { background: #007aff; color: white; border-color: #007aff; }"));
    grid->addWidget(textModeButton_, 4, 0, 1, 2);
    // Qt has already toggled the checkable button when clicked arrives, but SwitchTextMode may
    // refuse the change. The look is therefore set again from the mode's real state.
    connect(textModeButton_, &QPushButton::clicked, this, [this] {
        textMode_->SwitchTextMode();
        textModeButton_->setChecked(textMode_->TexteModeOn());
    });
    // The mode also switches itself off once a text is made, with no click on the button; this
    // keeps the button right in that case.
    modeSubscription_ = textMode_->OnModeChanged.Subscribe([this](bool on) { textModeButton_->setChecked(on); });

    fontLabel_ = new QLabel(this);
    fontLabel_->setTextFormat(Qt::PlainText);
    font_ = new QComboBox(this);
    font_->setObjectName(QStringLiteral("TextFontBox"));
    font_->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox:disabled { %2 }").arg(field, disabled));
    // Each face is listed by its family name, drawn in that face.
    for (int value = 0; value < TextFonts::Count; ++value) {
        // Items are added in value order, so an item's index equals its font value. The
        // setItemData call below and setCurrentIndex in Refresh both count on that.
        font_->addItem(TextFonts::Family(value), value);
        QFont face = TextFonts::Font(value);
        face.setPixelSize(15);
        font_->setItemData(value, face, Qt::FontRole);
    }
    grid->addWidget(fontLabel_, 1, 0);
    grid->addWidget(font_, 1, 1);

    sizeLabel_ = new QLabel(this);
    sizeLabel_->setTextFormat(Qt::PlainText);
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("TextSizeBox"));
    // Set before valueChanged is connected, so a value moved into the range here cannot reach a
    // text.
    size_->setRange(TextItem::MinFontSize, TextItem::MaxFontSize);
    size_->setKeyboardTracking(false); // one change (one undo step) per value entered
    size_->setStyleSheet(QStringLiteral("QSpinBox { %1 } QSpinBox:disabled { %2 }").arg(field, disabled));
    grid->addWidget(sizeLabel_, 2, 0);
    grid->addWidget(size_, 2, 1);

    align_ = new QComboBox(this);
    align_->setObjectName(QStringLiteral("TextAlignBox"));
    align_->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox:disabled { %2 }").arg(field, disabled));
    for (int value = 0; value < 4; ++value)
        align_->addItem(QString(), value);
    grid->addWidget(align_, 3, 0, 1, 2);

    connect(newText_, &QPushButton::clicked, this, [this] { NewText(); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex in
    // Refresh. Picking the font the text already has is ignored, which avoids an undo step that
    // changes nothing.
    connect(font_, &QComboBox::activated, this, [this](int index) {
        const int value = font_->itemData(index).toInt();
        if (TextItem* t = Target(); t && t->GetFont() != value)
            Change([value](TextItem& t) { t.ChangeFont(value); });
    });
    // Unlike activated, valueChanged is also raised by setValue, so Refresh can land here; Change
    // then stops it through refreshing_.
    connect(size_, &QSpinBox::valueChanged, this, [this](int size) {
        if (TextItem* t = Target(); t && t->GetFontSize() != size)
            Change([size](TextItem& t) { t.ChangeFontSize(size); });
    });
    connect(align_, &QComboBox::activated, this, [this](int index) {
        const int value = align_->itemData(index).toInt();
        if (TextItem* t = Target(); t && t->GetAlignement() != value)
            Change([value](TextItem& t) { t.ChangeAlignement(value); });
    });

    undoKey_ = UI::KeyHandler(UI::KeyAction::Undo, [this] {
        if (!TypingInAField())
            ActionStack::Undo();
    });
    redoKey_ = UI::KeyHandler(UI::KeyAction::Redo, [this] {
        if (!TypingInAField())
            ActionStack::Redo();
    });
    // While a text is edited its own do-nothing handler is on top, so Delete only edits it.
    deleteKey_ = UI::KeyHandler(UI::KeyAction::Delete, [this] {
        TextItem* text = TypingInAField() ? nullptr : Target();
        if (!text)
            return;
        text->Delete();
        editor_->MarkEdited();
        ActionStack::Push(nullptr, nullptr, true);
        Refresh();
    });
    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Retranslate(); });
    focusSubscription_ = EditorManager::OnFocusChanged.Subscribe([this] { Refresh(); });
    redrawSubscription_ = editor_->Renderer()->OnRedraw.Subscribe([this] { Refresh(); });
    Retranslate();
}

TextTools::~TextTools() = default;

bool TextTools::TypingInAField() const
{
    // Widgets on the scaled canvas are not seen by the keyboard glue as text fields (the
    // window's focus is the canvas); the canvas root knows which one has the keyboard.
    QWidget* f = window() ? window()->focusWidget() : nullptr;
    return qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f) || qobject_cast<QTextEdit*>(f) ||
           qobject_cast<QPlainTextEdit*>(f);
}

// Only the item texts of the alignment box are replaced, so its values and current choice survive
// a language change.
void TextTools::Retranslate()
{
    newText_->setText(Text("PE_new_text"));
    textModeButton_->setText(Text("PE_text_mode"));
    fontLabel_->setText(Text("PE_text_font"));
    sizeLabel_->setText(Text("PE_text_size"));
    for (int value = 0; value < 4; ++value)
        align_->setItemText(value, Text(kAlignKeys[value]));
    Refresh();
}

// Gives null when there is no focus manager, when the focus is not a TextItem, or when the text is
// not active. Callers treat all three alike, as no text to act on.
TextItem* TextTools::Target() const
{
    EditorManager* focus = EditorManager::Instance();
    auto* text = focus ? dynamic_cast<TextItem*>(focus->Get<Interfaces::ITextItem>()) : nullptr;
    return text && text->IsActive() ? text : nullptr;
}

// The focused panel counts only if it is among this renderer's panels and visible; the focus may
// be on something else. Otherwise the first visible panel in the renderer's order is taken, and
// null means that none is shown.
WCase* TextTools::TargetCase() const
{
    const auto& cases = editor_->Renderer()->Cases();
    auto shown = [&](WCase* c) { return c && std::find(cases.begin(), cases.end(), c) != cases.end() && c->isVisible(); };
    if (EditorManager* focus = EditorManager::Instance())
        if (auto* c = dynamic_cast<WCase*>(focus->GetCurrentCase()); shown(c))
            return c;
    for (WCase* c : cases)
        if (shown(c))
            return c;
    return nullptr;
}

TextItem* TextTools::NewText()
{
    WCase* panel = TargetCase();
    if (!panel)
        return nullptr;
    const QRectF room = panel->ContentRect();
    // The box leaves 10 units of the panel free in each direction, is at most 220 x 60 and at
    // least 20 x 20. A 400 x 300 panel gives 220 x 60, a 150 x 50 one gives 140 x 40, and a 25 x
    // 25 one gives 15 x 15, raised to 20 x 20.
    const QSizeF box(std::min<qreal>(room.width() - 10, 220), std::min<qreal>(room.height() - 10, 60));
    TextItem* text = panel->Content()->AddText(TextItem::NewFromPreset(), room.center(), box.expandedTo({20, 20}));
    editor_->MarkEdited();
    ActionStack::Push(nullptr, nullptr, true);
    if (CaseSelector* selector = CaseSelector::Instance())
        selector->FocusItem(text, false);
    // The page view takes the keyboard from the column's controls before editing starts, so that
    // typing goes to the page.
    if (EditorView* view = editor_->View())
        view->setFocus(Qt::OtherFocusReason);
    text->HandleSelectionAt(std::nullopt);
    Refresh();
    return text;
}

void TextTools::Change(const std::function<void(TextItem&)>& change)
{
    // Without this guard, merely focusing a text could alter it: a font size outside the spin
    // box's range is clamped by setValue, the clamped value differs from the text's own, and the
    // handler would write it back with an undo step.
    if (refreshing_)
        return;
    TextItem* text = Target();
    if (!text)
        return;
    change(*text);
    editor_->MarkEdited();
    ActionStack::Push(nullptr, nullptr, true);
    // Reads the values back, so the controls show what the text really took rather than what was
    // asked of it.
    Refresh();
}

void TextTools::Refresh()
{
    TextItem* text = Target();
    // Has to stay set until all three controls are written, and there must be no early return
    // before it is cleared, or later edits would be ignored.
    refreshing_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{font_, size_, align_})
        w->setEnabled(text != nullptr);
    newText_->setEnabled(TargetCase() != nullptr);
    // Without a focused text the controls show what a new text would take.
    const Serialization::TextData& preset = TextItem::Preset();
    font_->setCurrentIndex(text ? text->GetFont() : TextFonts::ValueOf(preset.font));
    size_->setValue(text ? text->GetFontSize() : TextItem::ClampFontSize(preset.fontSize));
    // An alignment outside 0 to 3 is shown as the nearest valid one: 5 as 3, -1 as 0. Unclamped,
    // it would leave the box with nothing selected.
    align_->setCurrentIndex(std::clamp(text ? text->GetAlignement() : preset.textAlign, 0, 3));
    refreshing_ = false;
}

} // namespace VEXO::Editor::Disposition
