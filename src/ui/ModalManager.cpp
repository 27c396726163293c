/*
 * Sends each dialog to one of three hosts, which are created on first use as children of the
 * manager. The static functions check that a manager exists and go through Show, which hands the
 * host its end callback, then its content, and records it as current. Hosts report their activity
 * changes, and from these the manager shows or hides its own layer. DissMissModal acts on the
 * recorded host alone.
 */
#include "ui/ModalManager.h"

#include "core/GameManager.h"
#include "core/Log.h"
#include "ui/AlertModal.h"
#include "ui/FillParent.h"
#include "ui/Modal.h"
#include "ui/SideModal.h"

namespace VEXO::Utilities {

namespace {
ModalManager* instancePtr = nullptr;
} // namespace

ModalManager::ModalManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ModalLayer"));
    // The first manager is the registered one; another made while it lives does not replace it.
    if (!instancePtr)
        instancePtr = this;
    UI::FillParent::Install(this);
    hide();
}

ModalManager::~ModalManager()
{
    // Destroying an unregistered manager must leave the registered one in place.
    if (instancePtr == this)
        instancePtr = nullptr;
}

ModalManager* ModalManager::instance() { return instancePtr; }

void ModalManager::Watch(Modal* host)
{
    // With this as context, the connection ends when either the host or the manager is destroyed.
    connect(host, &Modal::ActiveChanged, this, [this] { UpdateVisibility(); });
}

void ModalManager::UpdateVisibility()
{
    bool any = false;
    // isHidden reads the host's own flag. isVisible would stay false while this layer is hidden,
    // so the layer could never appear for a host that has just opened.
    for (Modal* host : {static_cast<Modal*>(modal_), static_cast<Modal*>(sideModal_),
                        static_cast<Modal*>(fullScreenModal_)})
        any = any || (host && !host->isHidden());
    setVisible(any); // never raised: the order of the layers is fixed
}

Modal* ModalManager::CentreHost()
{
    if (!modal_) {
        // Distance from the rest position down to the closed one; the frame has to travel further
        // on mobile.
        const double distance = GameManager::IsMobileVersion() ? 1200.0 : 600.0;
        modal_ = new Modal(this, Modal::Placement::Centre, QPointF(0.0, distance));
        modal_->setObjectName(QStringLiteral("modal"));
        Watch(modal_);
    }
    return modal_;
}

SideModal* ModalManager::SideHost()
{
    if (!sideModal_) {
        sideModal_ = new SideModal(this, Modal::Placement::Side);
        sideModal_->setObjectName(QStringLiteral("sideModal"));
        Watch(sideModal_);
    }
    return sideModal_;
}

SideModal* ModalManager::FullScreenHost()
{
    if (!fullScreenModal_) {
        fullScreenModal_ = new SideModal(this, Modal::Placement::FullScreen);
        fullScreenModal_->setObjectName(QStringLiteral("fullScreenModal"));
        Watch(fullScreenModal_);
    }
    return fullScreenModal_;
}

void ModalManager::Show(Modal* host, QWidget* content, Action fun, bool keepAlive)
{
    // Replaces a callback still waiting on this host, which then never runs.
    host->SetEndCallBack(std::move(fun));
    host->ChangeContent(content, keepAlive);
    currentModal_ = host;
}

namespace {
// True when there is no manager. Owned content is then deleted here because no host will take it
// over; other content stays with the caller.
bool Missing(QWidget* content, bool owned)
{
    if (instancePtr)
        return false;
    Log::Error(QStringLiteral("A modal was asked for before the modal manager exists"));
    if (content && owned)
        content->deleteLater();
    return true;
}
} // namespace

void ModalManager::ShowModal(QWidget* content, Action fun)
{
    if (Missing(content, true))
        return;
    instancePtr->Show(instancePtr->CentreHost(), content, std::move(fun), false);
    if (showModal.SubscriberCount() > 0)
        showModal.Raise();
}

// Shares the centre host with ShowModal, but raises no showModal event and leaves the content
// alive after closing.
void ModalManager::PreLoadedModal(QWidget* content, Action fun)
{
    if (Missing(content, false))
        return;
    instancePtr->Show(instancePtr->CentreHost(), content, std::move(fun), true);
}

void ModalManager::SlideModal(QWidget* content, Action fun)
{
    if (Missing(content, true))
        return;
    instancePtr->Show(instancePtr->SideHost(), content, std::move(fun), false);
}

void ModalManager::SlideFullScreenModal(QWidget* content, Action fun)
{
    if (Missing(content, false))
        return;
    instancePtr->Show(instancePtr->FullScreenHost(), content, std::move(fun), true);
}

void ModalManager::Alert(Action callback, const QString& title, const QString& desc, const QString& buttonLabel)
{
    if (Missing(nullptr, false))
        return;
    // This parent is temporary: ChangeContent moves the alert into the wrapper of the centre host.
    auto* alert = new AlertModal(instancePtr);
    alert->Init(title, desc, buttonLabel, std::move(callback));
    ShowModal(alert);
}

void ModalManager::Alert(Action callback, Action cancel, const QString& title, const QString& desc,
                         const QString& buttonLabel, const QString& cancelLabel)
{
    if (Missing(nullptr, false))
        return;
    auto* alert = new AlertModal(instancePtr);
    alert->Init(title, desc, buttonLabel, cancelLabel, std::move(callback), std::move(cancel));
    ShowModal(alert);
}

void ModalManager::Inform(Action callback, Action cancel)
{
    if (Missing(nullptr, false))
        return;
    auto* inform = AlertModal::CreateInformTemplate(instancePtr);
    inform->Init(std::move(callback), std::move(cancel));
    ShowModal(inform);
}

void ModalManager::DissMissModal()
{
    if (!instancePtr || !instancePtr->currentModal_ || !instancePtr->currentModal_->IsActive())
        return;
    instancePtr->currentModal_->OnModalClose();
    // Cleared only after the call: while the centre host raises dissmissModal, IsModalConcerned
    // still answers true for it.
    instancePtr->currentModal_ = nullptr;
}

// Closing a host by a click on its backdrop does not reset currentModal_, so this can stay true
// after the host has closed.
bool ModalManager::IsModalConcerned(const Modal* modal)
{
    return instancePtr && modal && instancePtr->currentModal_ == modal;
}

Modal* ModalManager::currentModal() { return instancePtr ? instancePtr->currentModal_.data() : nullptr; }

} // namespace VEXO::Utilities
