#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QRectF>
#include <QUuid>

namespace VEXO::Editor::Disposition {

// The on-screen panel of one leaf of the page graph: a rectangle with a background, a border,
// a selection outline and a selection tint. Coordinates are page units, y up; the item is
// centred on its origin, so Rect() spans (-w/2, -h/2) to (w/2, h/2).
class Case : public QGraphicsObject {
public:
    enum class CaseType { WAFFLE = 0, STRIP = 1, INFINITE = 2 };

    QUuid id;                // the caseId of the matched leaf; also the nodeId of its record
    QUuid backgroundImageId; // declared for the picture background; not used yet

    explicit Case(QGraphicsItem* parent = nullptr);

    // The rectangle that holds the content, in this item's coordinates.
    virtual QRectF ContentRect() const = 0;
    virtual void SetBorderWidth(int w);
    virtual void SetBorderColor(const QColor& c);
    virtual CaseType GetCaseType() const = 0;

    QRectF Rect() const { return rect_; }
    void SetRectSize(const QSizeF& size);
    void SetBackgroundColor(const QColor& c);
    // Keeps the picture's id and turns the background white; the picture itself is drawn by
    // the panel content once pictures exist.
    void SetBackgroundImage(const QUuid& imageId);
    QColor GetBorderColor() const { return borderColor_; }
    QColor BackgroundColor() const { return backgroundColor_; }
    // The border's drawn width; 0 hides the border.
    float BorderWidth() const { return borderWidth_; }

    void SetOutlineColor(const QColor& c);
    void SetSelectionTint(const QColor& c);
    QColor OutlineColor() const { return outline_; }
    QColor SelectionTint() const { return tint_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Runs after every change of the rectangle or the border.
    virtual void GeometryChanged() {}

private:
    QRectF rect_;
    QColor backgroundColor_ = Qt::white;
    QColor borderColor_ = Qt::black;
    float borderWidth_ = 0;
    QColor outline_ = QColor(0, 0, 0, 0);
    QColor tint_ = QColor(0, 0, 0, 0);
};

} // namespace VEXO::Editor::Disposition
