/*
 * Shows a text record as an item on the page, lets the user edit it in a child TextInputField, and
 * keeps it in place on a picture it follows. A record enters through SetContent and is shared, not
 * copied: style commands write into it at once, while typed words reach it when an edit finishes
 * or GetData is called. RefreshContent rebuilds the look from the record, ApplyStyle passes it to
 * the field and Layout places the field in the box. An edit runs from BeginEdit to FinishEdit,
 * which releases the input subscriptions and decides on an undo step.
 */
#include "content/TextItem.h"

#include "content/AssetItem.h"
#include "content/ItemOutlineManager.h"
#include "content/TextFonts.h"
#include "content/TextInputField.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "ui/TouchInput.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace VEXO::Editor {

using Serialization::ColorData;
using Utilities::ActionStack;

namespace {
// The style new texts start from, shared by all text items. It stays empty until Preset first asks
// for it.
std::optional<Serialization::TextData> presetStore;

float Unit(float v)
{
    // The finite test comes first because clamp would let NaN through. For example 1.7 gives 1,
    // -0.2 gives 0 and NaN gives 0.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// A colour read from a file may hold anything; it is drawn within range.
QColor ColorOf(const ColorData& c)
{
    return QColor::fromRgbF(Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a));
}

bool IsAlignment(int value)
{
    return value >= TextItem::ALIGN_LEFT && value <= TextItem::ALIGN_JUSTIFY;
}

Qt::Alignment HorizontalOf(int align)
{
    switch (align) {
    case TextItem::ALIGN_LEFT: return Qt::AlignLeft;
    case TextItem::ALIGN_RIGHT: return Qt::AlignRight;
    case TextItem::ALIGN_JUSTIFY: return Qt::AlignJustify;
    // Centre is also the answer for values outside the enum, matching the default in ResetStyle.
    default: return Qt::AlignHCenter;
    }
}
} // namespace

int TextItem::ClampFontSize(int size)
{
    return std::clamp(size, MinFontSize, MaxFontSize);
}

// The reference must not be held across ResetPreset, which destroys the object behind it;
// SetPreset changes the values it shows.
const Serialization::TextData& TextItem::Preset()
{
    if (!presetStore)
        presetStore.emplace();
    return *presetStore;
}

void TextItem::SetPreset(const TextData& data)
{
    TextData copy = TextData::CopyStyle(data);
    // A new text names no followers, and shares no colour record with the text it copies.
    copy.linkedItemsIds.reset();
    if (data.fontcolor)
        copy.fontcolor = std::make_shared<ColorData>(*data.fontcolor);
    if (data.backgroundColor)
        copy.backgroundColor = std::make_shared<ColorData>(*data.backgroundColor);
    copy.fontSize = ClampFontSize(copy.fontSize);
    presetStore = std::move(copy);
}

// Colours are duplicated here as in SetPreset. A shared pointer would let a change to one record's
// colour show up in the preset and in other texts.
std::shared_ptr<Serialization::TextData> TextItem::NewFromPreset()
{
    const TextData& preset = Preset();
    auto record = std::make_shared<TextData>(TextData::CopyStyle(preset));
    record->linkedItemsIds.reset();
    if (preset.fontcolor)
        record->fontcolor = std::make_shared<ColorData>(*preset.fontcolor);
    if (preset.backgroundColor)
        record->backgroundColor = std::make_shared<ColorData>(*preset.backgroundColor);
    return record;
}

void TextItem::ResetPreset()
{
    presetStore.reset();
}

TextItem::TextItem(QGraphicsItem* parent) : Item(parent), inputField(new TextInputField(this))
{
    setAcceptedMouseButtons(Qt::NoButton);
    // The field reports focus and keys through these callbacks. For undo and redo the edit is
    // ended first, so freshly typed words become a step of their own before the stack moves.
    inputField->onBeginEdit = [this] { BeginEdit(); };
    inputField->onEndEdit = [this] { EndEdit(); };
    inputField->onUndo = [this] {
        EndEdit();
        ActionStack::Undo();
    };
    inputField->onRedo = [this] {
        EndEdit();
        ActionStack::Redo();
    };
    // Typing changes the text's height, so each change of the document places the field again.
    connect(inputField->document(), &QTextDocument::contentsChanged, this, [this] { Layout(); });
    ResetStyle();
    ApplyStyle();
}

TextItem::~TextItem()
{
    // Gives back the input subscriptions of an edit still running; an item being destroyed records
    // no undo step.
    FinishEdit(false);
}

void TextItem::ApplySize(QSizeF scale)
{
    SetRectSize(scale);
}

QSizeF TextItem::GetRectSize() const
{
    return ZoomedRectSize();
}

void TextItem::SetContent(const std::any& value)
{
    // The pointer form of any_cast yields null for another type instead of throwing. A wrong type
    // or an empty pointer leaves the present record in place.
    const auto* record = std::any_cast<std::shared_ptr<TextData>>(&value);
    if (!record || !*record)
        return;
    TakeRecordId(**record);
    content = *record;
    RefreshContent();
}

void TextItem::ResetStyle()
{
    textColor_ = Qt::black;
    backgroundColor_ = Qt::transparent;
    align_ = ALIGN_CENTER;
}

void TextItem::RefreshContent()
{
    if (!content)
        return;
    // Every visible property comes from this record or from the defaults, never from the
    // item's previous use.
    ResetStyle();
    // The clamped size is written back, so the record and the drawn text agree on it.
    content->fontSize = ClampFontSize(content->fontSize);
    if (IsAlignment(content->textAlign))
        align_ = content->textAlign;
    if (content->fontcolor)
        textColor_ = ColorOf(*content->fontcolor);
    if (content->backgroundColor)
        backgroundColor_ = ColorOf(*content->backgroundColor);
    // The style first, then the words: the field lays its text out once.
    holdLayout_ = true;
    ApplyStyle();
    // Setting equal text would still rebuild the document and lose the caret, so it is skipped.
    if (inputField->toPlainText() != content->text)
        inputField->setPlainText(content->text);
    holdLayout_ = false;
    // ApplyStyle and contentsChanged both asked for a layout while it was held; this one call
    // stands in for them.
    Layout();
    RefreshDepth();
}

void TextItem::ApplyStyle()
{
    // Before a record arrives the font comes from a default one. Colours and alignment come from
    // the members instead, so callers must update those before calling.
    const TextData defaults;
    const TextData& r = content ? *content : defaults;
    QFont font = TextFonts::Font(TextFonts::ValueOf(r.font));
    font.setPixelSize(ClampFontSize(r.fontSize));
    font.setBold(r.bold);
    font.setItalic(r.italic);
    font.setUnderline(r.emphasized);
    // Each setter can make the document lay itself out again, so values are set only when they
    // differ. font_ is kept for the placeholder drawn in paint.
    if (font != font_ || inputField->font() != font) {
        font_ = font;
        inputField->setFont(font_);
    }
    if (inputField->defaultTextColor() != textColor_)
        inputField->setDefaultTextColor(textColor_);
    QTextOption option = inputField->document()->defaultTextOption();
    if (option.alignment() != HorizontalOf(align_) || option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) {
        option.setAlignment(HorizontalOf(align_));
        // Breaks at words where it can, and inside a word only when the word alone is wider than
        // the box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        inputField->document()->setDefaultTextOption(option);
    }
    Layout();
}

void TextItem::Layout()
{
    if (holdLayout_)
        return;
    const QSizeF s = RectSize();
    // Kept at 1 or more because a negative text width would switch wrapping off in Qt.
    const qreal width = std::max<qreal>(1, s.width());
    if (inputField->textWidth() != width)
        inputField->setTextWidth(width);
    const qreal h = inputField->document()->size().height();
    // The field lays out top down; flipped into the item's y-up box and centred vertically.
    inputField->setTransform(QTransform::fromScale(1, -1));
    // With the flip, a point y down the text lands at h / 2 - y in the item. For a box 200 wide
    // and text 40 high the field sits at (-100, 20), and its lines run from y = 20 down to -20.
    inputField->setPos(-s.width() / 2, h / 2);
    update();
}

void TextItem::RectSizeChanged()
{
    if (inputField)
        Layout();
}

void TextItem::RefreshDepth()
{
    if (!content) {
        Log::Error(QStringLiteral("Content is null on this TextItem, it shouldn't be."));
        return;
    }
    SetSiblingIndex(content->depth);
}

int TextItem::GetDepth() const
{
    return content ? content->depth : 0;
}

// Brings the record up to date and returns the live object, not a snapshot: later style commands
// show up in it. An item without a record gets a new one here.
std::shared_ptr<TextItem::TextData> TextItem::GetData()
{
    if (!content)
        content = std::make_shared<TextData>();
    content->text = Text();
    content->fontSize = ClampFontSize(content->fontSize);
    // The colours change only through their commands, which write the record at once.
    if (!content->fontcolor)
        content->fontcolor = std::make_shared<ColorData>(textColor_);
    if (!content->backgroundColor)
        content->backgroundColor = std::make_shared<ColorData>(backgroundColor_);
    WriteItemRecord(*content);
    if (content->linkedItemsIds && !content->linkedItemsIds->empty())
        Log::Error(QStringLiteral("Text are not supposed have linkedItems"));
    return content;
}

void TextItem::SetTextArea(const TextArea& area)
{
    // A new area object replaces the old one, so another holder of the old pointer sees no change.
    if (content)
        content->area = std::make_shared<TextArea>(area);
}

void TextItem::FactoryClear()
{
    // Must come before the field is emptied and the record dropped: it writes the current words
    // into the old record, which would otherwise receive an empty string or nothing.
    FinishEdit(false);
    itemId.clear();
    content.reset();
    linkedItem = nullptr;
    ClearLinkedItems();
    selected = false;
    // The next record sets every drawn property; until then the field shows nothing.
    holdLayout_ = true;
    inputField->setPlainText(QString());
    ResetStyle();
    holdLayout_ = false;
}

// Layer, mirror and turn: the picture's changes, no undo step, nobody told.
void TextItem::MoveLast() { SetSiblingIndex(LayerTarget(NotificationType::MoveLast)); }
void TextItem::MoveBack() { SetSiblingIndex(LayerTarget(NotificationType::MoveBack)); }
void TextItem::MoveFront() { SetSiblingIndex(LayerTarget(NotificationType::MoveFront)); }
void TextItem::MoveFirst() { SetSiblingIndex(LayerTarget(NotificationType::MoveFirst)); }
void TextItem::MirrorX() { Mirror(true, false); }
void TextItem::MirrorY() { Mirror(false, true); }
void TextItem::RotateLeft() { Turn(90); }
void TextItem::RotateRight() { Turn(-90); }

void TextItem::Select(bool isSelected)
{
    Layout();
    selected = isSelected;
    Utilities::ItemOutlineManager::Select(this, isSelected);
    if (isSelected) {
        // Raised last, when the selected flag and the outline are already set.
        if (OnTextSelected.SubscriberCount() > 0)
            OnTextSelected.Raise(this);
        return;
    }
    // Leaving a text ends its edit, and its style becomes the one new texts start from.
    Unselect();
    if (content)
        SetPreset(*content);
    if (OnTextUnSelected.SubscriberCount() > 0)
        OnTextUnSelected.Raise(this);
}

void TextItem::ToggleBold(bool on)
{
    // Only the record keeps the flag. Without one, ApplyStyle draws the default style again and
    // the call has no lasting effect.
    if (content)
        content->bold = on;
    ApplyStyle();
}

void TextItem::ToggleEmphasized(bool on)
{
    if (content)
        content->emphasized = on;
    ApplyStyle();
}

void TextItem::ToggleItalic(bool on)
{
    if (content)
        content->italic = on;
    ApplyStyle();
}

void TextItem::ChangeFont(int fontvalue)
{
    if (!TextFonts::IsDefined(fontvalue) || !content)
        return;
    // Stores the name rather than the number; ApplyStyle turns it back through ValueOf.
    content->font = TextFonts::MemberName(fontvalue);
    ApplyStyle();
}

void TextItem::ChangeAlignement(int alignValue)
{
    if (!IsAlignment(alignValue))
        return;
    if (content)
        content->textAlign = alignValue;
    // ApplyStyle reads align_ and not the record, so both have to be set before it runs.
    align_ = alignValue;
    ApplyStyle();
}

void TextItem::ChangeFontSize(int size)
{
    if (!content)
        return;
    content->fontSize = ClampFontSize(size);
    ApplyStyle();
}

void TextItem::ChangeColor(const QColor& c)
{
    if (content)
        content->fontcolor = std::make_shared<ColorData>(c);
    textColor_ = c;
    inputField->setDefaultTextColor(c);
    update();
}

void TextItem::ChangeBackgroundColor(const QColor& c)
{
    if (content)
        content->backgroundColor = std::make_shared<ColorData>(c);
    backgroundColor_ = c;
    update();
}

bool TextItem::GetBold() const { return content && content->bold; }
bool TextItem::GetEmphasized() const { return content && content->emphasized; }
bool TextItem::GetItalic() const { return content && content->italic; }
int TextItem::GetFont() const { return content ? TextFonts::ValueOf(content->font) : int(TextFonts::Brushline); }
int TextItem::GetAlignement() const { return content ? content->textAlign : int(ALIGN_CENTER); }
int TextItem::GetFontSize() const { return content ? content->fontSize : Serialization::TextData::DefaultFontSize(); }

QColor TextItem::GetColor() const
{
    // The record's colour is read through ColorOf, so callers get the same range-limited value
    // that is drawn.
    return content && content->fontcolor ? ColorOf(*content->fontcolor) : textColor_;
}

QColor TextItem::GetBackgroundColor() const
{
    return content && content->backgroundColor ? ColorOf(*content->backgroundColor) : backgroundColor_;
}

QString TextItem::Text() const
{
    return inputField->toPlainText();
}

// Unites the rectangles of the words actually laid out, so a short word in a wide box gives a
// rectangle about as wide as the word. Blank paragraphs are skipped. The result is in item
// coordinates, and empty when there is nothing to draw.
QRectF TextItem::DrawnTextRect() const
{
    QRectF lines;
    const QTextDocument* doc = inputField->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || block.text().isEmpty())
            continue;
        // Line rectangles are relative to their paragraph, so its position in the document is
        // added.
        const QPointF at = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines |= layout->lineAt(i).naturalTextRect().translated(at);
    }
    return lines.isEmpty() ? QRectF() : inputField->mapRectToParent(lines);
}

bool TextItem::HitsText(QPointF scenePos) const
{
    const QRectF words = DrawnTextRect();
    if (words.isEmpty())
        return false;
    const QPointF p = mapFromScene(scenePos);
    // Allows a near miss of three quarters of the font size, 30 units at size 40, but not beyond
    // the item's own bounds.
    const qreal k = 0.75 * GetFontSize();
    return words.adjusted(-k, -k, k, k).contains(p) && boundingRect().contains(p);
}

std::optional<QPointF> TextItem::FirstTouch() const
{
    // When this callback is set its answer is final, even an empty one; the touch input is not
    // consulted.
    if (firstTouch)
        return firstTouch();
    TouchInput* input = TouchInput::Instance();
    const TouchInput::Touch* touch = input ? input->GetTouch(0) : nullptr;
    if (!touch || !scene())
        return std::nullopt;
    // Touches are canvas positions; the view showing this text takes them into the scene.
    for (QGraphicsView* view : scene()->views()) {
        QWidget* viewport = view->viewport();
        const QPoint at = viewport->mapFrom(viewport->window(), touch->position.toPoint());
        // Overlapping or several views may show the scene; the first visible one that contains the
        // point decides.
        if (view->isVisible() && viewport->rect().contains(at))
            return view->mapToScene(at);
    }
    return std::nullopt;
}

bool TextItem::IsHandlingSelection() const
{
    // A text that is empty or only spaces has no words to hit, so any selection counts. Otherwise
    // the touch must land on or near the words.
    if (Text().trimmed().isEmpty())
        return true;
    const std::optional<QPointF> touch = FirstTouch();
    if (!touch)
        return false;
    return HitsText(*touch);
}

void TextItem::HandleSelection()
{
    HandleSelectionAt(FirstTouch());
}

void TextItem::HandleSelectionAt(std::optional<QPointF> scenePos)
{
    if (!IsActive())
        return;
    // Comes first because the field accepts focus only while it is interactable.
    inputField->SetInteractable(true);
    QTextCursor cursor(inputField->document());
    cursor.movePosition(QTextCursor::End);
    if (scenePos && !Text().isEmpty()) {
        // Mapping into the field undoes the flip made in Layout, giving the top-down coordinates
        // hitTest expects. The fuzzy hit picks the nearest position; without a point or a hit the
        // caret stays at the end.
        const QPointF at = inputField->mapFromScene(*scenePos);
        const int hit = inputField->document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
        if (hit >= 0)
            cursor.setPosition(hit);
    }
    inputField->setTextCursor(cursor);
    // Called before setFocus so the edit starts even if no focus event arrives. If one does, it
    // calls BeginEdit again, which returns at once.
    BeginEdit();
    inputField->setFocus(Qt::MouseFocusReason);
}

void TextItem::Unselect()
{
    FinishEdit(IsActive());
    // Repeated here because FinishEdit returns early when no edit is running, while the field may
    // still be interactable.
    inputField->SetInteractable(false);
}

void TextItem::BeginEdit()
{
    // Keeps the subscriptions to one set per edit and preserves textAtBegin_, since this is
    // reached both directly and through focus.
    if (isSuscribed || !IsActive())
        return;
    using A = InputManager::InputAction;
    for (A action : {A::MoveLeft, A::MoveDown, A::MoveUp, A::MoveRight, A::Confirm, A::Delete}) {
        // The handlers do nothing themselves. Valid tokens are kept so that FinishEdit can release
        // exactly these subscriptions.
        const InputManager::Token token = InputManager::Subscribe([] {}, action);
        if (token.Valid())
            editTokens_.push_back(token);
    }
    isSuscribed = true;
    textAtBegin_ = Text();
}

void TextItem::EndEdit()
{
    FinishEdit(IsActive());
}

void TextItem::FinishEdit(bool pushStep)
{
    if (!isSuscribed)
        return;
    // Cleared before anything else: a focus-out raised by the steps below calls EndEdit again and
    // must find no edit running.
    isSuscribed = false;
    for (const InputManager::Token& token : editTokens_)
        InputManager::UnSubscribe(token);
    editTokens_.clear();
    QTextCursor cursor = inputField->textCursor();
    cursor.clearSelection();
    inputField->setTextCursor(cursor);
    inputField->SetInteractable(false);
    Layout();
    const QString now = Text();
    // Written before the push, so the record already holds the new words when the step is made.
    // Typing a letter and deleting it again leaves the text equal and adds no step.
    if (content)
        content->text = now;
    // One undo step per edit that changed the text; none while the page is being rebuilt.
    if (pushStep && now != textAtBegin_)
        ActionStack::Push(nullptr, nullptr, true);
}

void TextItem::FrameStep()
{
    if (HasChanged()) {
        // Cleared before the followers are told, so a change made in response is left for the next
        // call.
        ClearChanged();
        NotifyLinkedItems(NotificationType::UpdateTransform);
        UpdateTextArea(linkedItem);
    }
    CheckLinkedItems();
}

void TextItem::OnLinkedItemUpdateTransform(Item* source)
{
    const QVector3D s = LocalScale();
    // The absolute values keep the letters readable when the text follows a mirrored picture.
    SetLocalScale(QVector3D(std::abs(s.x()), std::abs(s.y()), std::abs(s.z())));
    linkedItem = source;
    if (auto* picture = qobject_cast<AssetItem*>(source); picture && content && content->area)
        FitTextToArea(picture);
    // This move came from the picture. Left marked as a change, it would make FrameStep notify
    // followers and compute the area again.
    ClearChanged();
}

void TextItem::OnLinkedItemDeleted(Item* source)
{
    if (OnTextDeleted.SubscriberCount() > 0)
        OnTextDeleted.Raise(this);
    ClearLinkedItems();
}

// Places the text on the picture from its stored area. The corner is found from the picture's
// centre, mirrored through the sign of its scale, then turned with the picture. A 200 x 100
// picture at (100, 50) with offset factors (-0.5, 0.5) and size factors (0.5, 0.2) gives corner
// (0, 100), size 100 x 20 and centre (50, 90); mirrored in x, the centre becomes (150, 90).
void TextItem::FitTextToArea(AssetItem* item)
{
    if (!item || !content || !content->area)
        return;
    const TextArea& area = *content->area;
    const QVector3D P = item->LocalPosition();
    const QSizeF S = item->RectSize();
    const QVector3D L = item->LocalScale();
    const QPointF sizeF = area.SizeFactor();
    const QPointF offsetF = area.OffsetFactor();
    const QVector3D size(float(S.width() * sizeF.x()), float(S.height() * sizeF.y()), 0);
    const QVector3D offset(float(S.width() * offsetF.x()), float(S.height() * offsetF.y()), 0);
    const QVector3D corner = P + offset * QVector3D(L.x(), L.y(), 1);
    const QVector3D centre = corner + size * QVector3D(0.5f * L.x(), -0.5f * L.y(), 0);
    QVector3D at = RotateAround(centre, P, item->LocalRotation());
    // The turn affects only the place on the page; the text keeps its own z.
    at.setZ(LocalPosition().z());
    SetLocalPosition(at);
    SetRectSize(QSizeF(size.x(), size.y()));
}

// Does the reverse of FitTextToArea, storing the text's place as percentages of the picture
// measured from its top left corner. For a 200 x 100 picture at (100, 50) and a 100 x 20 text at
// (50, 90), the area is 50 by 20, the centre (25, 10) and the position (0, 0).
void TextItem::UpdateTextArea(Item* item)
{
    if (!item || !content || !content->area)
        return;
    // Only against the picture the text still follows: a pooled picture may be another one now.
    const auto& followers = item->LinkedItems();
    if (!item->IsActive() || std::find(followers.begin(), followers.end(), this) == followers.end())
        return;
    const QVector3D p = item->LocalPosition();
    const qreal pw = item->RectSize().width();
    const qreal ph = item->RectSize().height();
    // Written as a negated comparison so that NaN is turned away along with zero, before the
    // divisions below.
    if (!(pw > 0) || !(ph > 0))
        return;
    const QPointF corner(p.x() - pw / 2, p.y() + ph / 2);
    // The turn is undone before the mirroring, the opposite order to FitTextToArea. Mirrored in x
    // about 100, a text at 150 goes back to 50.
    QVector3D q = RotateAround(LocalPosition(), p, item->LocalRotation().inverted());
    if (item->LocalScale().x() < 0)
        q.setX(q.x() + 2 * (p.x() - q.x()));
    if (item->LocalScale().y() < 0)
        q.setY(q.y() + 2 * (p.y() - q.y()));
    TextArea& area = *content->area;
    area.width = float(RectSize().width() * 100 / pw);
    area.height = float(RectSize().height() * 100 / ph);
    content->centerX = float((q.x() - corner.x()) * 100 / pw);
    content->centerY = float((corner.y() - q.y()) * 100 / ph);
    area.posX = content->centerX - area.width / 2;
    area.posY = content->centerY - area.height / 2;
}

void TextItem::Delete()
{
    // Followers are told while the links still exist; ClearLinkedItems comes last.
    NotifyLinkedItems(NotificationType::Delete);
    if (content)
        SetPreset(*content);
    FinishEdit(false);
    if (OnTextDeleted.SubscriberCount() > 0)
        OnTextDeleted.Raise(this);
    if (selected) {
        // Goes straight to the outline manager, because this item's Select would store the preset
        // again and raise OnTextUnSelected.
        selected = false;
        Utilities::ItemOutlineManager::Select(this, false);
    }
    ClearLinkedItems();
}

void TextItem::ActiveChanged(bool active)
{
    if (active)
        return;
    // Leaving the panel (pooled, the panel emptied or rebuilt): the edit ends without a step.
    FinishEdit(false);
    inputField->SetInteractable(false);
    selected = false;
    ClearLinkedItems();
    // The picture may be reused for something else, so the pointer is dropped with the links.
    linkedItem = nullptr;
}

QColor TextItem::PlaceholderColor() const
{
    QColor c = textColor_;
    // Scales the text's own alpha, so an opaque colour becomes 0.8 and a half transparent one 0.4.
    c.setAlphaF(0.8f * c.alphaF());
    return c;
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    // Only the background and the placeholder are drawn here; the words are painted by the child
    // field.
    const QRectF r = boundingRect();
    if (backgroundColor_.alpha() > 0)
        painter->fillRect(r, backgroundColor_);
    // The placeholder is for the editor's view only: a page drawn off screen (thumbnails,
    // exports) has no widget and shows an empty text as nothing.
    if (Text().isEmpty() && widget) {
        painter->save();
        // The same rectangle can serve after the flip because the box is centred on the origin, as
        // Layout also assumes.
        painter->scale(1, -1); // y up to the top-down text
        painter->setFont(font_);
        painter->setPen(PlaceholderColor());
        painter->drawText(r, int(HorizontalOf(align_) | Qt::AlignVCenter) | Qt::TextWordWrap, GameManager::GetSafeTextForKey(QStringLiteral("PE_text_placeholder")));
        painter->restore();
    }
}

} // namespace VEXO::Editor
