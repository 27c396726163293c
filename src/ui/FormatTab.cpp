/*
 * Joins a tab to the modal's tab event: a click raises the tab's own state, which comes back to
 * HandleTabChanged through the subscription, just like a change made elsewhere.
 */
#include "ui/FormatTab.h"

namespace VEXO::UI {

FormatTab::FormatTab(FormatModal* modal, FormatModal::Tabs tabState, const QString& text, QWidget* parent)
    : Tab(tabState, text, parent), modal_(modal)
{
    Subscribe();
}

FormatTab::~FormatTab() { UnSubscribe(); }

void FormatTab::Subscribe()
{
    if (modal_)
        subscription_ = modal_->OnTabChanged.Subscribe([this](FormatModal::Tabs t) { HandleTabChanged(t); });
}

void FormatTab::UnSubscribe() { subscription_.Reset(); }

void FormatTab::OnClick()
{
    if (modal_ && modal_->OnTabChanged.SubscriberCount() > 0)
        modal_->OnTabChanged.Raise(state);
}

} // namespace VEXO::UI
