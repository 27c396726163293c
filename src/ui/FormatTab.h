/*
 * Declares a tab that both raises the modal's tab event and listens to it, holding the modal
 * weakly so that it may be destroyed first.
 */
#pragma once

#include "ui/FormatModal.h"
#include "ui/Tab.h"

#include <QPointer>

namespace VEXO::UI {

// One tab of the format help modal.
class FormatTab : public Tab<FormatModal::Tabs> {
public:
    FormatTab(FormatModal* modal, FormatModal::Tabs tabState, const QString& text, QWidget* parent = nullptr);
    ~FormatTab() override;

    void Subscribe() override;
    void UnSubscribe() override;
    void OnClick() override;

private:
    QPointer<FormatModal> modal_;
    Subscription subscription_;
};

} // namespace VEXO::UI
