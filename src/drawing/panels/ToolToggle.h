#pragma once

#include "drawing/DrawProperties.h"
#include "drawing/panels/ToolIcon.h"
#include "navigation/StateElement.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QLabel;

namespace VEXO::Drawings {

// A tool button that follows the current tool: highlighted (background MAIN, icon and text
// white) while the tool is one of its list, plain (white background, icon and text GREY)
// otherwise. What a click selects is bound by the screen (clicked()).
class ToolToggle : public QAbstractButton, public Navigation::StateElement<DrawProperties::DrawTool> {
    Q_OBJECT
public:
    ToolToggle(DrawProperties& properties, std::vector<DrawProperties::DrawTool> tools, ToolIcon::Kind icon,
               const QString& textKey, const QString& toolTipKey, QWidget* parent = nullptr);

    void Subscribe() override;
    void UnSubscribe() override;
    void HandleStepChanged(DrawProperties::DrawTool newStep) override;

    bool IsHighlighted() const { return highlighted_; }
    QColor BackgroundColor() const { return backGround_; }
    QColor IconColor() const { return iconColor_; }
    QColor TextColor() const { return textColor_; }
    QString Text() const;

    QSize sizeHint() const override { return {126, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawProperties& properties_;
    ToolIcon::Kind iconKind_;
    QLabel* label_ = nullptr;
    QColor backGround_;
    QColor iconColor_;
    QColor textColor_;
    bool highlighted_ = false;
    Subscription toolChanged_;
};

} // namespace VEXO::Drawings
