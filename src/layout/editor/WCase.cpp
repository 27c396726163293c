/*
 * Shows one panel of a page: it ties a pooled graphics view to a leaf of the panel tree, fits it
 * to the leaf's face and carries its content to and from FrameData. Init binds the leaf, and
 * Redraw fits the view again when the face has changed; both go through FitFace and end in
 * GeometryChanged, which insets the clipped content area. Splitting and deleting change the tree
 * first, then have PageEditor add or remove views. A null `matchingNode` means the view is
 * unbound, and the methods that need a leaf test for it.
 */
#include "layout/editor/WCase.h"

#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "layout/disposition/Face.h"
#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/graph/CaseNode.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace VEXO::Editor::Disposition {

using Utilities::ActionStack;

namespace {
// The test in Split includes this value: a leaf at depth 5 can still be split, one at depth 6
// cannot.
constexpr int kMaxSplitDepth = 5;
} // namespace

WCase::WCase(QGraphicsItem* parent) : Case(parent)
{
    content_ = new QGraphicsRectItem(this);
    content_->setPen(Qt::NoPen);
    content_->setBrush(Qt::NoBrush);
    // Pictures and texts are children of this item, so whatever reaches past the panel's content
    // area is cut off.
    content_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    caseContent_ = std::make_unique<Editor::CaseContent>(content_);
    Select(false);
}

WCase::~WCase()
{
    // `content_` is a child item that Qt deletes in the base destructor; the content built on it
    // goes first, while the item still exists.
    caseContent_.reset();
}

QRectF WCase::ContentRect() const
{
    return content_->rect();
}

void WCase::SetBorderWidth(int w)
{
    Case::SetBorderWidth(w);
}

int WCase::Gutter() const
{
    // The view's own renderer comes first and the editor is only the fallback. With neither, the
    // gutter is 0 and FitFace takes nothing off the face.
    if (renderer_)
        return renderer_->GutterWidth();
    if (PageEditor* editor = PageEditor::Instance())
        return editor->GutterWidth();
    return 0;
}

void WCase::GeometryChanged()
{
    // Content insets: the paddings, plus one unit inside a visible border.
    const QRectF r = Rect();
    const qreal inset = BorderWidth() != 0 ? 1 : 0;
    // `top()` is the smallest y of a QRectF, and that edge takes the bottom padding. A panel 100
    // wide with side paddings of 10 and a border keeps 11 to 89. Paddings of 60 on both sides
    // cross over without a border, and `normalized` turns 60 to 40 into 40 to 60, so the width is
    // not negative.
    content_->setRect(QRectF(QPointF(r.left() + paddingLeft + inset, r.top() + paddingBottom + inset),
                             QPointF(r.right() - paddingRight - inset, r.bottom() - paddingTop - inset))
                          .normalized());
}

void WCase::Init(Graph::CaseNode* node)
{
    if (!node) {
        Log::Error(QStringLiteral("Node should not be null"));
        // Unbound: the view must not keep the id of the leaf it showed before it was pooled,
        // or the page would be written back with this panel under another panel's id.
        matchingNode = nullptr;
        matchingFace = nullptr;
        id = QUuid();
        setVisible(false);
        return;
    }
    // Empties a pooled view of its last panel's content before the new binding. It must come
    // before the id is set, as Hydrate writes the frame's own id into an unbound view.
    Hydrate(FrameData());
    matchingNode = node;
    matchingFace = node->face;
    id = node->caseId;
    setVisible(true);
    Select(false);
    FitFace();
}

void WCase::Hydrate(const FrameData& f)
{
    Clear();
    paddingLeft = f.paddingLeft;
    paddingRight = f.paddingRight;
    paddingTop = f.paddingTop;
    paddingBottom = f.paddingBottom;
    // A frame without a colour leaves the view's present colour as it is; the same goes for the
    // background.
    if (f.borderColor)
        SetBorderColor(f.borderColor->GetColor());
    if (f.backgroundColor)
        SetBackgroundColor(f.backgroundColor->GetColor());
    SetBorderWidth(f.borderWidth);
    // The anchor's rectangle first, so the items are placed in the panel they fill.
    GeometryChanged();
    caseContent_->Fill(f);
    // A view that matched no leaf still writes its panel back under the panel's own id.
    if (!matchingNode)
        id = f.nodeId;
    GeometryChanged();
}

std::shared_ptr<WCase::FrameData> WCase::GetFrameData() const
{
    auto f = std::make_shared<FrameData>();
    f->nodeId = id;
    f->paddingLeft = paddingLeft;
    f->paddingRight = paddingRight;
    f->paddingTop = paddingTop;
    f->paddingBottom = paddingBottom;
    f->borderColor = std::make_shared<Serialization::ColorData>(GetBorderColor());
    f->backgroundColor = std::make_shared<Serialization::ColorData>(BackgroundColor());
    f->borderWidth = GetBorderWidth();
    caseContent_->Collect(*f);
    return f;
}

void WCase::Redraw()
{
    if (matchingNode && matchingNode->face)
        FitFace();
    if (!matchingNode || !matchingFace)
        return;
    // A missing segment or vertex prints as a dash, so the label can be built for a face that is
    // only partly connected.
    auto point = [](const Vertice* v) {
        if (!v)
            return QStringLiteral("-");
        const QVector3D p = v->Position();
        return QStringLiteral("(%1, %2, %3)").arg(p.x()).arg(p.y()).arg(p.z());
    };
    const Segment* up = matchingFace->up;
    const Segment* bottom = matchingFace->bottom;
    label = QStringLiteral("Node : ") + matchingNode->label + QStringLiteral("\n Depth : ") +
            QString::number(matchingNode->depth) + QStringLiteral("\n U1: ") + point(up ? up->v1 : nullptr) +
            QStringLiteral("\n U2: ") + point(up ? up->v2 : nullptr) + QStringLiteral("\n B1: ") +
            point(bottom ? bottom->v1 : nullptr) + QStringLiteral("\n B2: ") + point(bottom ? bottom->v2 : nullptr);
}

void WCase::FitFace()
{
    if (!matchingNode)
        return;
    // Read again on each call, since the leaf may have been given another face since Init.
    matchingFace = matchingNode->face;
    if (!matchingFace || !matchingFace->up || !matchingFace->left)
        return;
    const int g = Gutter();
    // The lowest padding allowed, so content may reach into the gutter by half its width: a gutter
    // of 20 gives -10. The paddings are raised in place, so a raised value stays even if the
    // gutter grows later.
    const int a = g / -2;
    paddingLeft = std::max(paddingLeft, a);
    paddingRight = std::max(paddingRight, a);
    paddingTop = std::max(paddingTop, a);
    paddingBottom = std::max(paddingBottom, a);
    const int half = g / 2;
    // With a gutter of 20, a side 200 long gives a width of 190. A side shorter than half the
    // gutter gives 0, not a negative size.
    const float w = std::max(0.f, matchingFace->up->Length() - half);
    const float h = std::max(0.f, matchingFace->left->Length() - half);
    const QVector3D c = matchingFace->Center();
    setPos(c.x(), c.y());
    SetRectSize(QSizeF(w, h));
    GeometryChanged();
}

QVector2D WCase::GetPosition() const
{
    if (!matchingFace || !matchingFace->up || !matchingFace->bottom || !matchingFace->up->v1 ||
        !matchingFace->bottom->v2)
        return {};
    // The midpoint of two corners: (0, 0) and (100, 60) give (50, 30). When a piece of the face is
    // missing the result is (0, 0), which looks the same as a real position at the origin.
    const QVector3D m = (matchingFace->up->v1->Position() + matchingFace->bottom->v2->Position()) / 2.f;
    return QVector2D(m.x(), m.y());
}

void WCase::SetOpacity(float opacity)
{
    setOpacity(std::clamp(opacity, 0.f, 1.f));
}

void WCase::Clear()
{
    caseContent_->ClearContent();
}

void WCase::Select(bool isSelected)
{
    if (isSelected) {
        // The phone works inside the panel it selects. On the full layout a tap only selects,
        // so the next tap lands where the user sees the page; the case navigation and a double
        // tap zoom.
        if (PageEditor* editor = PageEditor::Instance(); editor && GameManager::IsMobileVersion())
            editor->SelectCase(this);
        SetOutlineColor(outlineColor);
        SetSelectionTint(selectionColor);
    } else {
        SetOutlineColor(QColor(0, 0, 0, 0));
        SetSelectionTint(QColor(0, 0, 0, 0));
    }
}

void WCase::Delete()
{
    PageEditor* editor = PageEditor::Instance();
    if (!editor)
        return;
    // A page keeps at least one panel: with a single one left the user gets a message and nothing
    // is deleted or pushed.
    if (editor->Renderer() && editor->Renderer()->Cases().size() == 1) {
        editor->Alert(QStringLiteral("PE_case_deletion_prevent"), QStringLiteral("PE_case_deletion_impossible"),
                      QStringLiteral("Action_Understood"), false);
        return;
    }
    DeleteCase();
    // Pushed here and not in DeleteCase, because DeleteCase also serves as the cancel action of a
    // split, which must not add a step of its own.
    ActionStack::Push(nullptr, nullptr, true);
}

void WCase::DeleteCase()
{
    PageEditor* editor = PageEditor::Instance();
    if (editor)
        editor->SelectCase(nullptr);
    // The leaf leaves the tree while this view still names it; only then does the editor take the
    // view away.
    if (matchingNode)
        matchingNode->Delete();
    if (editor) {
        editor->RemoveCase(this);
        editor->MarkEdited();
    }
}

bool WCase::SplitH()
{
    // H stands for halves side by side, with the dividing line upright; V stacks them.
    return Split(true);
}

bool WCase::SplitV()
{
    return Split(false);
}

bool WCase::Split(bool sideBySide)
{
    PageEditor* editor = PageEditor::Instance();
    // Without an editor or a leaf the split is refused silently; the message below is for a panel
    // that is too deep or too small.
    if (!editor || !matchingNode)
        return false;
    // Both halves must keep the smallest case size, so a split never makes a case too small.
    const bool allowed = matchingNode->depth <= kMaxSplitDepth &&
                         matchingNode->CanSplit(2, sideBySide ? Handle::HandleType::HORIZONTAL
                                                              : Handle::HandleType::VERTICAL);
    if (!allowed) {
        editor->Alert(QStringLiteral("PE_case_split_title"), QStringLiteral("PE_case_split_desc"),
                      QStringLiteral("TT_ok"), true);
        return false;
    }
    const std::vector<Graph::CaseNode*> leaves = sideBySide ? matchingNode->SplitH(2) : matchingNode->SplitV(2);
    const std::vector<WCase*> views = editor->AddCases(leaves);
    editor->MarkEdited();
    // The ring restores pages from its snapshots; these actions are only kept. They hold
    // guarded pointers, since pooled views change hands.
    QPointer<WCase> self(this);
    // AddCases may return no views, and `front` on an empty vector is undefined, so the pointer
    // stays null then and the cancel action does nothing.
    QPointer<WCase> first(views.empty() ? nullptr : views.front());
    auto work = [self, sideBySide] {
        PageEditor* e = PageEditor::Instance();
        if (!self || !self->matchingNode || !e)
            return;
        e->AddCases(sideBySide ? self->matchingNode->SplitH(2) : self->matchingNode->SplitV(2));
        e->NotifyChanged();
    };
    auto cancel = [first] {
        if (first)
            first->DeleteCase();
    };
    ActionStack::Push(work, cancel, true);
    return true;
}

void WCase::SetColor(const QColor& c)
{
    SetBackgroundColor(c);
    Handle::DispatchRedraw();
}

int WCase::GetBorderWidth() const
{
    return static_cast<int>(std::lround(BorderWidth()));
}

// The member pointer lets the four padding setters share one path. Going from 4 to 10 applies 10
// at once and pushes actions that set 10 and 4; setting 10 again returns early, so no empty step
// is pushed.
void WCase::SetPadding(int WCase::*field, int p)
{
    const int old = this->*field;
    if (p == old)
        return;
    QPointer<WCase> self(this);
    // Both stored actions hold this guarded pointer, as they can outlive the view.
    auto set = [self, field](int value) {
        if (!self)
            return;
        self->*field = value;
        self->GeometryChanged();
        Handle::DispatchRedraw();
    };
    auto work = [set, p] { set(p); };
    auto cancel = [set, old] { set(old); };
    work();
    ActionStack::Push(work, cancel, true);
}

void WCase::SetPaddingTop(int p) { SetPadding(&WCase::paddingTop, p); }
void WCase::SetPaddingBottom(int p) { SetPadding(&WCase::paddingBottom, p); }
void WCase::SetPaddingLeft(int p) { SetPadding(&WCase::paddingLeft, p); }
void WCase::SetPaddingRight(int p) { SetPadding(&WCase::paddingRight, p); }

} // namespace VEXO::Editor::Disposition
