#pragma once

#include "content/ICaseItem.h"
#include "core/Event.h"
#include "core/records/FrameData.h"
#include "layout/editor/Case.h"

#include <QVector2D>

#include <memory>

class QGraphicsRectItem;

namespace VEXO::Editor {
class CaseContent;
}
namespace VEXO::Editor::Graph {
class CaseNode;
}
namespace VEXO::Editor::Disposition {
class Face;
}

namespace VEXO::Editor::Disposition {

class PageRenderer;

// The case view of one leaf: takes the leaf's face as its rectangle (the gutter taken off),
// holds the panel's content under its content anchor and carries the panel commands (split,
// delete, colours, paddings) that the toolbar and the properties panel use.
//
// The panel's items live in its CaseContent, which fills the anchor from the panel's record
// and writes them back, so what the page file holds is shown and saved again.
class WCase : public Case, public Interfaces::ICaseItem {
    Q_OBJECT
public:
    using FrameData = Serialization::FrameData;

    Graph::CaseNode* matchingNode = nullptr; // the leaf shown; null when the frame matched none
    Face* matchingFace = nullptr;            // the leaf's face, re-read at every fit
    int paddingRight = 5;
    int paddingLeft = 5;
    int paddingTop = 5;
    int paddingBottom = 5;
    QColor outlineColor = QColor(0, 122, 255);
    QColor selectionColor = QColor(0, 122, 255, 40);
    QString label; // debug text of the node, refreshed by Redraw

    explicit WCase(QGraphicsItem* parent = nullptr);
    ~WCase() override;

    QRectF ContentRect() const override;
    void SetBorderWidth(int w) override;
    void SetBorderColor(const QColor& c) override { Case::SetBorderColor(c); }
    QColor GetBorderColor() const override { return Case::GetBorderColor(); }
    CaseType GetCaseType() const override { return CaseType::WAFFLE; }

    // The renderer that owns the view gives the gutter its fit uses.
    void SetRenderer(PageRenderer* renderer) { renderer_ = renderer; }
    PageRenderer* Renderer() const { return renderer_; }

    // Binds the view to a leaf. Without a leaf the view stays unbound (and hidden).
    void Init(Graph::CaseNode* node);
    void Hydrate(const FrameData& f);
    std::shared_ptr<FrameData> GetFrameData() const;
    void Redraw();
    void FitFace();
    // Midpoint of the face's top-left and bottom-right corners, in page units.
    QVector2D GetPosition() const;
    void SetOpacity(float opacity);
    void Clear();
    // Where the panel's items go; its rectangle is ContentRect().
    QGraphicsRectItem* ContentAnchor() const { return content_; }
    Editor::CaseContent* Content() const { return caseContent_.get(); }

    // Panel commands.
    void Select(bool isSelected) override;
    void Delete() override;
    void DeleteCase();
    // Answer whether the split was made (false: refused with an alert).
    bool SplitH() override;
    bool SplitV() override;
    void SetColor(const QColor& c) override;
    void SetPaddingTop(int p) override;
    void SetPaddingBottom(int p) override;
    void SetPaddingLeft(int p) override;
    void SetPaddingRight(int p) override;
    QColor GetColor() const override { return BackgroundColor(); }
    int GetBorderWidth() const override;
    int GetPaddingTop() const override { return paddingTop; }
    int GetPaddingBottom() const override { return paddingBottom; }
    int GetPaddingLeft() const override { return paddingLeft; }
    int GetPaddingRight() const override { return paddingRight; }

    // The renderer's redraw reaches the view through this subscription; a view leaving the
    // page loses it first, so pooled views are never redrawn.
    Subscription redrawSubscription;

protected:
    void GeometryChanged() override;

private:
    bool Split(bool sideBySide);
    void SetPadding(int WCase::*field, int p);
    int Gutter() const;

    QGraphicsRectItem* content_ = nullptr;
    // Declared after the anchor: its items go back to the pool before the anchor's children die.
    std::unique_ptr<Editor::CaseContent> caseContent_;
    PageRenderer* renderer_ = nullptr;
};

} // namespace VEXO::Editor::Disposition
