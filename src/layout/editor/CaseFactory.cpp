#include "layout/editor/CaseFactory.h"

#include "layout/editor/WCase.h"

#include <QGraphicsScene>

#include <algorithm>

namespace VEXO::Editor::Disposition {

CaseFactory::CaseFactory()
{
    if (!instance)
        instance = this;
}

CaseFactory::~CaseFactory()
{
    if (instance == this)
        instance = nullptr;
    for (WCase* c : wCases)
        delete c;
}

WCase* CaseFactory::GetWCase()
{
    WCase* view = nullptr;
    if (instance && !instance->wCases.empty()) {
        view = instance->wCases.back();
        instance->wCases.pop_back();
        view->Clear();
    } else {
        view = new WCase();
    }
    view->setScale(1);
    view->setOpacity(1);
    view->setVisible(true);
    return view;
}

void CaseFactory::ReturnCase(Case* c)
{
    if (!c)
        return;
    // A panel leaving the page gives its items back at once: they are no longer shown, so
    // nothing (focus, commands, library events) may act on them while the view waits here.
    if (c->GetCaseType() == Case::CaseType::WAFFLE)
        static_cast<WCase*>(c)->Clear();
    c->setVisible(false);
    c->setParentItem(nullptr);
    if (c->scene())
        c->scene()->removeItem(c);
    c->setScale(1);
    if (!instance || c->GetCaseType() != Case::CaseType::WAFFLE) {
        c->deleteLater();
        return;
    }
    auto* view = static_cast<WCase*>(c);
    if (std::find(instance->wCases.begin(), instance->wCases.end(), view) == instance->wCases.end())
        instance->wCases.push_back(view);
}

} // namespace VEXO::Editor::Disposition
