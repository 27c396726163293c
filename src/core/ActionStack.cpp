/*
 * Keeps undo and redo as a ring of page snapshots on disk. PushSnapshot serializes the page,
 * writes the next slot and stamps it with page id, digest and size; Undo and Redo move one entry
 * between the two stacks, then Reload checks and loads the slot that ShownSlot works out. That
 * slot follows from curr and the size of the redo stack, so the two must stay in step.
 * SetPageHooks has to come before the first push, which fails without getPageData.
 */
#include "core/ActionStack.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/UserManager.h"
#include "core/serialization/BinaryFormatter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VEXO::Utilities {

using Serialization::BinaryFormatter;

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

// curr is the slot last written, and each redo entry is one step back from it, wrapping round the
// ring. With 10 slots, curr 2 and 3 redo entries this gives (10 + 2 - 3) % 10 = 9; adding
// maxAction first keeps the value from going negative.
int ActionStack::ShownSlot() const { return (maxAction + curr - int(redos.size()) % maxAction) % maxAction; }

Result ActionStack::Push(Action work, Action cancel, bool notifyChanged)
{
    if (!instance)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no undo ring"));
    return instance->PushSnapshot(std::move(work), std::move(cancel), notifyChanged);
}

Result ActionStack::PushSnapshot(Action work, Action cancel, bool notifyChanged)
{
    // Take the snapshot first: a step is recorded only once its slot holds the page.
    const auto page = hooks.getPageData ? hooks.getPageData() : nullptr;
    if (!page) {
        Log::Error(QStringLiteral("Undo snapshot not taken: no page"));
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no page to snapshot"));
    }
    QByteArray bytes;
    if (Result r = BinaryFormatter::Serialize(*page, bytes); !r) {
        Log::Error(QStringLiteral("Binary Save - Serialisation error: %1").arg(r.detail));
        return r;
    }
    // After undos this is the slot of the first undone step, which the push replaces: curr 5 with
    // 2 redo entries shows slot 3, so slot 4 is written.
    const int next = (ShownSlot() + 1) % maxAction;
    if (Result r = AtomicFile::Write(SlotPath(next), bytes); !r) {
        Log::Error(QStringLiteral("Undo snapshot %1 could not be written: %2").arg(next).arg(r.detail));
        return r;
    }
    // A snapshot of another page starts that page's history: the old steps would load the
    // wrong page.
    if (page->id != historyPage) {
        undos = {};
        redos = {};
        historyPage = page->id;
    }
    stamps[std::size_t(next)] = {page->id, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                                 qint64(bytes.size())};
    // Ten entries stand for the ten slots: the one shown and nine to go back to. Once full, the
    // stack stops growing while each push overwrites the oldest slot, so undo cannot run back into
    // a reused one.
    if (int(undos.size()) < maxAction)
        undos.push(Work{std::move(cancel), std::move(work)});
    curr = next;
    min = curr;
    redos = {};
    if (notifyChanged && hooks.notifyChanged)
        hooks.notifyChanged();
    return Result::Ok();
}

Result ActionStack::Undo()
{
    // The bottom entry stands for the oldest snapshot kept, with nothing before it to show, so two
    // are needed. Having nothing to undo counts as success.
    if (!instance || instance->undos.size() < 2)
        return Result::Ok();
    // The entry moves before Reload because ShownSlot counts the redo stack; Reload then reads the
    // slot one step back.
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
    const int slot = ShownSlot();
    const SlotStamp& stamp = stamps[std::size_t(slot)];
    const auto refuse = [slot](const QString& why) {
        Log::Error(QStringLiteral("Undo snapshot %1 refused: %2").arg(slot).arg(why));
        return Result::Fail(QStringLiteral("ER_file_unreadable"), why);
    };
    if (stamp.digest.isEmpty())
        return refuse(QStringLiteral("not written in this run"));
    if (stamp.page != historyPage)
        return refuse(QStringLiteral("holds another page"));
    QFile file(SlotPath(slot));
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink() || info.size() != stamp.size || !file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("%1 is not the file written").arg(file.fileName()));
    const QByteArray bytes = file.readAll();
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != stamp.digest)
        return refuse(QStringLiteral("changed since it was written"));
    auto page = std::make_shared<PageData>();
    if (Result r = BinaryFormatter::Deserialize(bytes, *page); !r)
        return refuse(r.detail);
    // Comes after every check, so a refused snapshot never touches the page.
    if (hooks.hydrate)
        hooks.hydrate(page);
    return Result::Ok();
}

void ActionStack::Clear()
{
    if (!instance)
        return;
    // curr and the stamps stay, so the next push carries on round the ring instead of restarting
    // at slot 0.
    instance->undos = {};
    instance->redos = {};
    instance->historyPage = QUuid();
}

} // namespace VEXO::Utilities
