#include "ui/ToolTipManager.h"

#include "core/UserManager.h"
#include "platform/Preferences.h"
#include "ui/FillParent.h"
#include "ui/ToolTip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QUrl>

namespace VEXO::Utilities {

namespace {
ToolTipManager* instancePtr = nullptr;
}

ToolTipManager::ToolTipManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolTipLayer"));
    if (!instancePtr)
        instancePtr = this;
    UI::FillParent::Install(this);
    hide();
    userChanged_ = Navigation::UserManager::OnUserChanged.Subscribe(
        [this](const Serialization::UserData& user) { HandleUserOpen(user); });
    // A profile replacing another brings its own preference, or the tips would follow the
    // previous profile's choice and the switch would write it under the new name.
    userSwitched_ = Navigation::UserManager::OnFirstUserChosen.Subscribe(
        [this](const Serialization::UserData& user) { HandleUserOpen(user); });
}

ToolTipManager::~ToolTipManager()
{
    // Tips still in the layer go with it; none may call back into a half-destroyed manager.
    for (ToolTip* tip : findChildren<ToolTip*>())
        disconnect(tip, nullptr, this, nullptr);
    if (currentTip_)
        disconnect(currentTip_, nullptr, this, nullptr);
    if (instancePtr == this)
        instancePtr = nullptr;
}

ToolTipManager* ToolTipManager::Instance() { return instancePtr; }

QString ToolTipManager::PreferenceKey(const QString& profileName)
{
    return QStringLiteral("ToolTips/") + QString::fromLatin1(QUrl::toPercentEncoding(profileName));
}

void ToolTipManager::SetToolTipOn(bool on)
{
    const auto* users = Navigation::UserManager::Instance();
    if (users && users->IsUserSelected())
        Platform::Preferences::SetInt(PreferenceKey(users->ActiveUser()->name), on ? 1 : 0);
    toolTipOn_ = on;
}

void ToolTipManager::ActivateToolTip()
{
    SetToolTipOn(true);
    if (OnStateChanged.SubscriberCount() > 0)
        OnStateChanged.Raise(true);
}

void ToolTipManager::CancelToolTip()
{
    SetToolTipOn(false);
    if (OnStateChanged.SubscriberCount() > 0)
        OnStateChanged.Raise(false);
    ShowBackground(false);
}

void ToolTipManager::HandleUserOpen(const Serialization::UserData& user) { HandleUserOpen(user.name); }

void ToolTipManager::HandleUserOpen(const QString& userName)
{
    if (Platform::Preferences::GetInt(PreferenceKey(userName), 0) != 0)
        ActivateToolTip();
    else
        CancelToolTip();
}

void ToolTipManager::SetStack(std::vector<QPointer<ToolTip>> newTipStack)
{
    if (currentTip_) {
        disconnect(currentTip_, nullptr, this, nullptr);
        currentTip_->DisplayTip(false);
        ShowBackground(false);
    }
    currentTipStack_ = std::move(newTipStack);
    if (toolTipOn_)
        NextToolTip();
}

void ToolTipManager::NextToolTip()
{
    if (currentTip_) {
        disconnect(currentTip_, nullptr, this, nullptr);
        currentTip_->DisplayTip(false);
        ShowBackground(false);
    }
    if (toolTipOn_ && !currentTipStack_.empty()) {
        currentTip_ = currentTipStack_.back();
        currentTipStack_.pop_back();
        if (!currentTip_)
            return; // a tip that is gone ends the sequence
        ShowBackground(true);
        currentTip_->DisplayTip(true);
        shownTip_ = currentTip_.data();
        // A shown tip that goes with its screen takes the darkening with it.
        connect(currentTip_, &QObject::destroyed, this, &ToolTipManager::TipGone, Qt::UniqueConnection);
        return;
    }
    ShowBackground(false);
}

void ToolTipManager::TipGone(QObject* gone)
{
    // Compared as a plain address: the tip is half destroyed by now.
    if (gone == shownTip_) {
        shownTip_ = nullptr;
        currentTip_ = nullptr;
        ShowBackground(false);
    }
}

void ToolTipManager::ShowBackground(bool on)
{
    backgroundShown_ = on;
    setVisible(on);
    update();
}

void ToolTipManager::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    NextToolTip();
}

void ToolTipManager::paintEvent(QPaintEvent*)
{
    // The control the tip points at stays in the light.
    QRegion shade(rect());
    if (currentTip_ && currentTip_->Target() && currentTip_->Target()->isVisible()) {
        QWidget* target = currentTip_->Target();
        const QPoint at = target->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
        shade -= QRegion(QRect(at, target->size()).adjusted(-6, -6, 6, 6), QRegion::Rectangle);
    }
    QPainter painter(this);
    painter.setClipRegion(shade);
    painter.fillRect(rect(), QColor::fromRgbF(0.05f, 0.05f, 0.08f, 0.45f));
}

} // namespace VEXO::Utilities
