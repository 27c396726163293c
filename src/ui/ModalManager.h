#pragma once

#include "core/Event.h"
#include "ui/SideModal.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace VEXO::Utilities {

class AlertModal;

// Shows every dialog of the application through one of three hosts (centre, side, full
// screen) and keeps the host shown last. The manager's widget is the modal layer: it covers
// its parent and is visible only while a host is.
class ModalManager : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit ModalManager(QWidget* parent = nullptr);
    ~ModalManager() override;

    static ModalManager* instance();

    static void ShowModal(QWidget* content, Action fun = {});
    static void PreLoadedModal(QWidget* content, Action fun = {});
    static void SlideModal(QWidget* content, Action fun = {});
    static void SlideFullScreenModal(QWidget* content, Action fun = {});

    // One-button alert; texts arrive localized.
    static void Alert(Action callback, const QString& title, const QString& desc, const QString& buttonLabel);
    // Question alert with a confirm and a cancel button.
    static void Alert(Action callback, Action cancel, const QString& title, const QString& desc,
                      const QString& buttonLabel, const QString& cancelLabel);
    // Two-button notice with the information template's own texts.
    static void Inform(Action callback, Action cancel);

    static void DissMissModal();
    static bool IsModalConcerned(const Modal* modal);

    static Modal* currentModal();
    Modal* modal() const { return modal_; }
    SideModal* sideModal() const { return sideModal_; }
    SideModal* fullScreenModal() const { return fullScreenModal_; }

    // Raised when a centre modal is shown by ShowModal, Alert or Inform; and when the centre
    // host starts closing.
    static inline Event<> showModal;
    static inline Event<> dissmissModal;

private:
    Modal* CentreHost();
    SideModal* SideHost();
    SideModal* FullScreenHost();
    void Watch(Modal* host);
    void UpdateVisibility();
    void Show(Modal* host, QWidget* content, Action fun, bool keepAlive);

    QPointer<Modal> modal_;
    QPointer<SideModal> sideModal_;
    QPointer<SideModal> fullScreenModal_;
    QPointer<Modal> currentModal_;
};

} // namespace VEXO::Utilities
