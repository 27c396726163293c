#pragma once

#include "core/Event.h"
#include "ui/ToolTip.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace VEXO::Serialization {
class UserData;
}

namespace VEXO::Utilities {

// Shows one stack of guiding tips at a time, one tip at a time over a darkened background.
// Whether tips are on is a per-profile preference. The manager's widget is the tool-tip
// layer: the darkened background, visible only while a tip is shown.
class ToolTipManager : public QWidget {
    Q_OBJECT
public:
    explicit ToolTipManager(QWidget* parent = nullptr);
    ~ToolTipManager() override;

    static ToolTipManager* Instance();

    // Setting stores 1 or 0 for the active profile (when one is selected), then the field.
    bool ToolTipOn() const { return toolTipOn_; }
    void SetToolTipOn(bool on);

    void ActivateToolTip();
    void CancelToolTip();
    void HandleUserOpen(const Serialization::UserData& user);
    void HandleUserOpen(const QString& userName);
    // Replaces the remaining tips by `newTipStack` (its last entry shows first).
    void SetStack(std::vector<QPointer<ToolTip>> newTipStack);
    void NextToolTip();

    bool BackgroundShown() const { return backgroundShown_; }
    ToolTip* currentTip() const { return currentTip_; }
    std::size_t RemainingTips() const { return currentTipStack_.size(); }

    // The preference key of a profile's switch: its own group, the name percent-encoded so
    // no profile name can reach another setting.
    static QString PreferenceKey(const QString& profileName);

    static inline Event<bool> OnStateChanged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowBackground(bool on);
    void TipGone(QObject* gone);

    bool toolTipOn_ = false;
    bool backgroundShown_ = false;
    std::vector<QPointer<ToolTip>> currentTipStack_;
    QPointer<ToolTip> currentTip_;
    const QObject* shownTip_ = nullptr; // identity only, never dereferenced
    Subscription userChanged_;
    Subscription userSwitched_;
};

} // namespace VEXO::Utilities
