#pragma once

#include "drawing/panels/ToolOptionPanel.h"

#include "core/Event.h"

#include <functional>

class QToolButton;

namespace VEXO::Drawings {

// The options of the magic wand and the paint bucket: which one is in hand, its tolerance, and
// the confirm and abort buttons of a pending preview (shown by the canvas while one waits).
class ConfirmWandPanel : public ToolOptionPanel {
    Q_OBJECT
public:
    enum class Anchor { None, Wand, Paint };

    ConfirmWandPanel(DrawProperties& properties, QWidget* parent = nullptr);

    static Anchor AnchorFor(DrawProperties::DrawTool tool);
    // trunc(sensibility x 100) followed by "%" (0.333 gives "33%"; 0.53f gives "53%").
    static QString SensibilityText(double sensibility);

    void UpdateDisplay(DrawProperties::DrawTool tool);
    // Bound to the tolerance slider; the value is the tolerance, 0 to 1.
    void UpdateSensibilityDisplay(double sensibility);
    // The buttons' actions: what the screen's canvas does to end its preview.
    void Confirm();
    void Abort();
    void EnableConfirmation(bool on);

protected:
    // The confirm buttons sit on the value row of whichever form shows.
    void FormChanged(bool complete) override;

public:
    // Set by the screen: the canvas's confirm and abort of the pending preview.
    std::function<void()> confirmHook;
    std::function<void()> abortHook;

    Anchor ShownAnchorKind() const { return shown_; }
    QWidget* WandAnchor() const { return wandAnchor_; }
    QWidget* PaintAnchor() const { return paintAnchor_; }
    QWidget* ConfirmCanvas() const { return confirmCanvas_; }
    bool IsConfirmationShown() const;
    QToolButton* ConfirmButton() const { return confirmButton_; }
    QToolButton* AbortButton() const { return abortButton_; }

private:
    QWidget* wandAnchor_ = nullptr;
    QWidget* paintAnchor_ = nullptr;
    QWidget* confirmCanvas_ = nullptr;
    QToolButton* confirmButton_ = nullptr;
    QToolButton* abortButton_ = nullptr;
    Anchor shown_ = Anchor::None;
    bool confirmShown_ = false;
    Subscription toolChanged_;
};

} // namespace VEXO::Drawings
