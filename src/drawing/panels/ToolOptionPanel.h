#pragma once

#include "drawing/DrawProperties.h"
#include "drawing/panels/ToolIcon.h"

#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace VEXO::Drawings {

// What the two option panels share: a card whose `Main` group shows only for its tools, with a
// complete form (135 high: the tool's anchor and its value) and a reduced one (60 high: the
// value alone), and both value texts. Subclasses add their anchors and say which shows.
class ToolOptionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int CompleteHeight = 135;
    static constexpr int ReducedHeight = 60;

    // Complete form shown, reduced hidden, height 135.
    void Show();
    // Reduced form shown, complete hidden, height 60. Bound to the panel's fold button.
    void Hide();
    bool IsComplete() const { return complete_; }

    QWidget* Main() const { return main_; }
    QWidget* Complete() const { return completeGroup_; }
    QWidget* Reduced() const { return reducedGroup_; }
    QLabel* SensibilityDisplay() const { return sensibilityDisplay_; }
    QLabel* SensibilityDisplayAlt() const { return sensibilityDisplayAlt_; }
    bool IsMainShown() const;
    // The anchor at alpha 1, or null.
    QWidget* ShownAnchor() const;

protected:
    explicit ToolOptionPanel(QWidget* parent);

    // A tool's title, icon and hint, stacked with the panel's other anchors in one place.
    QWidget* AddAnchor(ToolIcon::Kind icon, const QString& titleKey, const QString& hintKey);
    // Shows `Main` with exactly `anchor` of the anchors, or hides `Main` when it is null.
    void ShowOnly(QWidget* anchor);
    void SetValueText(const QString& text);
    // The rows holding the value text in each form, where a subclass may add controls.
    QHBoxLayout* CompleteValueRow() const { return completeValueRow_; }
    QHBoxLayout* ReducedRow() const { return reducedRow_; }
    // Runs after Show and Hide, with the form now shown.
    virtual void FormChanged(bool complete) {}

    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* main_ = nullptr;
    QWidget* completeGroup_ = nullptr;
    QWidget* reducedGroup_ = nullptr;
    QGridLayout* anchors_ = nullptr;
    QHBoxLayout* completeValueRow_ = nullptr;
    QHBoxLayout* reducedRow_ = nullptr;
    QLabel* sensibilityDisplay_ = nullptr;
    QLabel* sensibilityDisplayAlt_ = nullptr;
    std::vector<QWidget*> anchorList_;
    bool complete_ = true;
};

} // namespace VEXO::Drawings
