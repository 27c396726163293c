#include "core/ActionStack.h"

#include "core/Log.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"

#include <QDir>

namespace VEXO::Utilities {

using Serialization::SerialisationManager;

ActionStack::ActionStack()
{
    if (!instance)
        instance = this;
    path = Navigation::UserManager::Root() + QStringLiteral("/VEXOProjects/TMP");
    QDir().mkpath(path);
}

ActionStack::~ActionStack()
{
    if (instance == this)
        instance = nullptr;
}

ActionStack* ActionStack::Instance() { return instance; }

void ActionStack::SetPageHooks(PageHooks newHooks) { hooks = std::move(newHooks); }

QString ActionStack::SlotPath(int slot) const { return path + QLatin1Char('/') + QString::number(slot) + QStringLiteral(".vexo"); }

int ActionStack::ShownSlot() const { return (maxAction + curr - int(redos.size()) % maxAction) % maxAction; }

Result ActionStack::Push(Action work, Action cancel, bool notifyChanged)
{
    if (!instance)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no undo ring"));
    return instance->PushSnapshot(std::move(work), std::move(cancel), notifyChanged);
}

Result ActionStack::PushSnapshot(Action work, Action cancel, bool notifyChanged)
{
    const int shown = ShownSlot();
    if (int(undos.size()) < maxAction)
        undos.push(Work{std::move(cancel), std::move(work)});
    curr = (shown + 1) % maxAction;
    min = curr;
    redos = {};
    Result r = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no page to snapshot"));
    if (hooks.getPageData)
        if (const auto page = hooks.getPageData())
            r = SerialisationManager::SaveBinary(SlotPath(curr), *page);
    if (!r)
        Log::Error(QStringLiteral("Undo snapshot %1 could not be written: %2").arg(curr).arg(r.detail));
    if (notifyChanged && hooks.notifyChanged)
        hooks.notifyChanged();
    return r;
}

Result ActionStack::Undo()
{
    if (!instance || instance->undos.size() < 2)
        return Result::Ok();
    instance->redos.push(std::move(instance->undos.top()));
    instance->undos.pop();
    if (Result r = instance->Reload(); !r) {
        // The snapshot is unreadable: stay where we were rather than show a wrong page.
        instance->undos.push(std::move(instance->redos.top()));
        instance->redos.pop();
        return r;
    }
    return Result::Ok();
}

Result ActionStack::Redo()
{
    if (!instance || instance->redos.empty())
        return Result::Ok();
    instance->undos.push(std::move(instance->redos.top()));
    instance->redos.pop();
    if (Result r = instance->Reload(); !r) {
        instance->redos.push(std::move(instance->undos.top()));
        instance->undos.pop();
        return r;
    }
    return Result::Ok();
}

Result ActionStack::Reload()
{
    auto page = std::make_shared<PageData>();
    if (Result r = SerialisationManager::LoadBinary(SlotPath(ShownSlot()), *page); !r)
        return r;
    if (hooks.hydrate)
        hooks.hydrate(page);
    return Result::Ok();
}

void ActionStack::Clear()
{
    if (!instance)
        return;
    instance->undos = {};
    instance->redos = {};
}

} // namespace VEXO::Utilities
