#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::Utilities {

// One guiding tip: a small card with a text, a "next" and a "stop" button, shown next to the
// control it points at. While shown it lives in the tool-tip layer, above the darkened
// background.
class ToolTip : public QWidget {
    Q_OBJECT
public:
    // `textKey` is a language-table key; `target` the control the tip points at (may be none).
    explicit ToolTip(const QString& textKey, QWidget* target = nullptr, QWidget* parent = nullptr);

    void DisplayTip(bool On);
    void Next();
    void Cancel();

    bool IsDisplayed() const { return displayed_; }
    QString TextKey() const { return key_; }
    QWidget* Target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on the card itself (its text, its margins) stays with the tip: only the darkened
    // background around it moves on to the next one.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Place();

    QString key_;
    QPointer<QWidget> target_;
    QPointer<QWidget> origin_; // the screen the tip belongs to while it lives in the tip layer
    QLabel* text_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* stop_ = nullptr;
    bool displayed_ = false;
};

} // namespace VEXO::Utilities
