#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;

namespace VEXO::App {

// The 1366 x 768 reference canvas every screen is laid out on, scaled uniformly to fit the
// window (letterboxed, centred). Screens work in canvas pixels, so their sizes and offsets are
// the design's numbers at any window size.
class ReferenceCanvas : public QGraphicsView {
public:
    static constexpr int Width = 1366;
    static constexpr int Height = 768;

    explicit ReferenceCanvas(QWidget* parent = nullptr);
    ~ReferenceCanvas() override;

    // The canvas widget: fixed at 1366 x 768; its children are the scene's layers.
    QWidget* Root() const { return root_; }
    // Window pixels per canvas pixel: the smaller ratio of the two sides, so the canvas fits.
    double Scale() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QGraphicsScene scene_;
    QPointer<QWidget> root_;
    QGraphicsProxyWidget* proxy_ = nullptr;
};

} // namespace VEXO::App
