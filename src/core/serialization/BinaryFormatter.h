#pragma once

#include "core/Result.h"
#include "core/serialization/BinaryCodec.h"
#include "core/serialization/NrbfReader.h"
#include "core/serialization/NrbfWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <exception>

namespace VEXO::Serialization {

// Reads and writes record graphs in the MS-NRBF binary format of page files, undo snapshots and
// picture indexes. The root is a record class (PageData) or a container (the picture index,
// Dictionary<QUuid, std::shared_ptr<AssetSourceData>>). Neither call throws; a file that cannot
// be read leaves `root` unchanged and fails with "ER_file_unreadable" and a detail.
class BinaryFormatter {
public:
    template <class T>
    static Result Serialize(const T& root, QByteArray& out)
    {
        try {
            // Graphs of one kind keep their size from one save to the next (pages, the undo
            // ring's snapshots): room for the largest seen so far saves regrowing the tables.
            static thread_local std::size_t objectsSeen = 1024, linksSeen = 256;
            ScratchDocument scratch;
            Nrbf::Document& document = scratch.document;
            document.Reserve(objectsSeen);
            BinaryWriteArchive archive(document, linksSeen);
            if (!archive.WriteRoot(root))
                return Result::Fail(QStringLiteral("TO_save_failed"), archive.Error());
            objectsSeen = std::min<std::size_t>(std::max(objectsSeen, document.Objects().size()), 1 << 18);
            linksSeen = std::min<std::size_t>(std::max(linksSeen, archive.ObjectsLinked()), 1 << 16);
            out = Nrbf::NrbfWriter::Write(document);
            return Result::Ok();
        } catch (const std::exception& e) {
            return Result::Fail(QStringLiteral("TO_save_failed"), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("unknown error"));
        }
    }

    template <class T>
    static Result Deserialize(const QByteArray& bytes, T& root)
    {
        try {
            ScratchDocument scratch;
            Nrbf::Document& document = scratch.document;
            if (Result r = Nrbf::NrbfReader::Read(bytes, document); !r)
                return r;
            T result{};
            BinaryReadArchive archive(document);
            if (!archive.ReadRoot(result))
                return Result::Fail(QStringLiteral("ER_file_unreadable"), archive.Error());
            root = std::move(result);
            return Result::Ok();
        } catch (const std::exception& e) {
            return Result::Fail(QStringLiteral("ER_file_unreadable"), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("unknown error"));
        }
    }

private:
    // The document of a call: the thread's own, whose tables outlive the call so the next graph
    // of a similar size does not allocate them afresh, or a new one while that one is in use.
    struct ScratchDocument {
        static constexpr std::size_t kKeptObjects = std::size_t(1) << 16;
        struct Slot {
            Nrbf::Document document;
            bool busy = false;
        };
        static Slot& ThreadSlot()
        {
            static thread_local Slot slot;
            return slot;
        }

        ScratchDocument() : slot(ThreadSlot().busy ? nullptr : &ThreadSlot()), document(slot ? slot->document : own)
        {
            if (slot)
                slot->busy = true;
        }
        ~ScratchDocument()
        {
            if (slot) {
                slot->document.Clear(kKeptObjects);
                slot->busy = false;
            }
        }
        ScratchDocument(const ScratchDocument&) = delete;
        ScratchDocument& operator=(const ScratchDocument&) = delete;

        Nrbf::Document own;
        Slot* slot;
        Nrbf::Document& document;
    };
};

} // namespace VEXO::Serialization
