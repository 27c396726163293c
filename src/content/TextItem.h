#pragma once

#include "content/ITextItem.h"
#include "content/Item.h"
#include "content/ItemWrapper.h"
#include "core/Event.h"
#include "core/InputManager.h"
#include "core/records/TextData.h"

#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VEXO::Editor {

class AssetItem;
class TextInputField;

// An editable text box in a panel: free text, or a speech written in the text area of a
// speech-bubble picture it follows. Bound to its TextData record (not a copy), it carries its
// own style and writes it back when saved.
//
// Geometry is the Item's: anchor units, y up, the box centred on the position. The text is laid
// out in the box's width, horizontally as aligned and always centred vertically.
//
// Editing: while the field has the keyboard the text item holds do-nothing handlers on the
// arrows, Confirm and Delete, so those keys only edit the text; the edit ends with exactly one
// undo step when the text changed. Ctrl+Z or Ctrl+Y typed during an edit first end it (the
// step is pushed), then undo or redo. A text pooled or removed while editing ends its edit
// without pushing anything, since that happens while the page is rebuilt.
class TextItem : public Item, public ItemWrapper, public Interfaces::ITextItem {
    Q_OBJECT
public:
    using TextData = Serialization::TextData;
    using TextArea = Serialization::TextArea;

    enum AlignProperty { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2, ALIGN_JUSTIFY = 3 };
    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 500;
    static int ClampFontSize(int size);

    // Raised with the text: deleted (its panel pools it), selected, left.
    static inline Event<TextItem*> OnTextDeleted;
    static inline Event<TextItem*> OnTextSelected;
    static inline Event<TextItem*> OnTextUnSelected;

    // The style new texts start from: the text the user left last. Reading makes the default
    // on first use. Writing keeps a style copy: font, flags, size, colours (own copies),
    // alignment and centre; never the text, box, placement, depth, id or follower ids.
    static const TextData& Preset();
    static void SetPreset(const TextData& data);
    // Back to the default (tests, a new layout).
    static void ResetPreset();
    // A new record in the preset's style, with colour records of its own.
    static std::shared_ptr<TextData> NewFromPreset();

    // Where the first touch is now, in scene coordinates, when set (tests); otherwise the touch
    // input's first touch taken into this text's view.
    static inline std::function<std::optional<QPointF>()> firstTouch;

    explicit TextItem(QGraphicsItem* parent = nullptr);
    ~TextItem() override;

    // ItemWrapper.
    void ApplySize(QSizeF scale) override;
    QSizeF GetRectSize() const override;
    void SetContent(const std::any& content) override;
    void RefreshContent() override;
    QGraphicsItem* GetTransform() override { return this; }
    void RefreshDepth() override;
    void Delete() override;
    int GetDepth() const override;

    // IAssetItem: the same changes as a picture's, with no undo step and no notification.
    void MoveLast() override;
    void MoveBack() override;
    void MoveFront() override;
    void MoveFirst() override;
    void MirrorX() override;
    void MirrorY() override;
    void RotateLeft() override;
    void RotateRight() override;
    void Select(bool isSelected) override;

    // ITextItem.
    void ToggleBold(bool on) override;
    void ToggleEmphasized(bool on) override;
    void ToggleItalic(bool on) override;
    void ChangeFont(int font) override;
    void ChangeAlignement(int alignEnum) override;
    // Clamped to MinFontSize..MaxFontSize.
    void ChangeFontSize(int size) override;
    void ChangeColor(const QColor& color) override;
    void ChangeBackgroundColor(const QColor& color) override;
    bool GetBold() const override;
    bool GetEmphasized() const override;
    bool GetItalic() const override;
    int GetFont() const override;
    int GetAlignement() const override;
    int GetFontSize() const override;
    QColor GetColor() const override;
    QColor GetBackgroundColor() const override;
    void HandleSelection() override;
    bool IsHandlingSelection() const override;
    void Unselect() override;

    // Following a bubble picture.
    void FrameStep() override;
    void OnLinkedItemUpdateTransform(Item* source) override;
    void OnLinkedItemDeleted(Item* source) override;

    // The record with the live placement, depth, text, size, colours, id and followers.
    std::shared_ptr<TextData> GetData();
    std::shared_ptr<TextData> Content() const { return content; }
    void SetTextArea(const TextArea& area);
    // Places the text in its area of `item` (the bubble picture); nothing without an area.
    void FitTextToArea(AssetItem* item);
    // Rewrites the area from the text's own placement inside `item`; nothing without one.
    void UpdateTextArea(Item* item);
    Item* LinkedItem() const { return linkedItem; }
    // Forgets the id, the record, the links and the style; the pool calls it on handing out.
    void FactoryClear();

    // Editing.
    void BeginEdit();
    void EndEdit();
    bool IsEditing() const { return isSuscribed; }
    // Starts editing with the caret nearest to `scenePos` (at the end when the text is empty).
    void HandleSelectionAt(std::optional<QPointF> scenePos);
    bool Selected() const { return selected; }

    // The field's text, plain.
    QString Text() const;
    TextInputField* Field() const { return inputField; }
    // The rectangle of the drawn lines, in item coordinates (y up); empty without text.
    QRectF DrawnTextRect() const;
    // Whether `scenePos` falls on the drawn words (a margin of 0.75 x the font size around them)
    // inside the box.
    bool HitsText(QPointF scenePos) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void ActiveChanged(bool active) override;
    void RectSizeChanged() override;

private:
    void FinishEdit(bool pushStep);
    std::optional<QPointF> FirstTouch() const;
    void ApplyStyle();
    void ResetStyle();
    void Layout();
    QColor PlaceholderColor() const;

    TextInputField* inputField = nullptr;
    std::shared_ptr<TextData> content;
    QPointer<Item> linkedItem;
    bool isSuscribed = false;
    bool selected = false;
    bool holdLayout_ = false; // while several properties change at once
    QString textAtBegin_;
    std::vector<InputManager::Token> editTokens_;
    // What is drawn; the record holds the same once bound.
    QColor textColor_ = Qt::black;
    QColor backgroundColor_ = Qt::transparent;
    int align_ = ALIGN_CENTER;
    QFont font_;
};

} // namespace VEXO::Editor
