#pragma once

#include "navigation/chrome/FooterFlowPlan.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace VEXO::Navigation {

// One station of the footer: a numbered circle with the step's name beside it, and the line
// that leads to the next station (its separator, a sibling in the footer's row).
class FooterFlowItem : public QWidget {
    Q_OBJECT
public:
    explicit FooterFlowItem(QWidget* parent = nullptr);

    void Init(int id, const QString& labelText, int currentStep);
    // A compact station shows its number only; the current station always keeps its name.
    void SetCompact(bool compact);
    bool IsLabelShown() const;
    void DisplayChecked();
    void DisplayCurrent();
    void DisplayFuture();

    QWidget* Separator() const { return separator; }
    void SetSeparator(QWidget* newSeparator);

    FooterFlowPlan::Look CurrentLook() const { return look_; }
    int Number() const { return number_; }
    QString LabelText() const;
    int CircleBorderWidth() const { return borderWidth_; }
    QColor CircleColor() const { return circleColor_; }
    QColor NumberColor() const { return numberColor_; }
    QColor SeparatorColor() const { return separatorColor_; }
    bool CheckMarkShown() const { return false; }

    QSize sizeHint() const override;

    QColor green;
    QColor red;
    QColor grey;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Apply(FooterFlowPlan::Look look, QColor labelColor, QColor circle, int border, QColor number, QColor line);

    QLabel* label = nullptr;
    QPointer<QWidget> separator;
    FooterFlowPlan::Look look_ = FooterFlowPlan::Look::Future;
    int number_ = 1;
    int borderWidth_ = 1;
    QColor circleColor_;
    QColor numberColor_;
    QColor separatorColor_;
};

} // namespace VEXO::Navigation
