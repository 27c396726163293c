/*
 * Keeps at most one file request waiting and settles it with a path or a cancel. Each Pick call
 * records what was asked, stores its callbacks over the earlier ones and then tries the queue;
 * with no queued reply the request waits for Choose or Cancel. All replies end in Answer.
 */
#include "platform/ScriptedFilePicker.h"

namespace VEXO::Platform {

ScriptedFilePicker::ScriptedFilePicker() : FilePicker(Slot::Override) {}

void ScriptedFilePicker::PickImage(PathCallback done, std::function<void()> cancelled)
{
    ++requests_;
    pendingFiles_ = nullptr;
    pendingImage_ = std::move(done);
    pendingCancelled_ = std::move(cancelled);
    AnswerQueued();
}

void ScriptedFilePicker::PickFiles(const QStringList& extensions, const QString&, const QString&,
                                   PathsCallback done, std::function<void()> cancelled)
{
    ++requests_;
    lastExtensions_ = extensions;
    pendingImage_ = nullptr;
    pendingFiles_ = std::move(done);
    pendingCancelled_ = std::move(cancelled);
    AnswerQueued();
}

void ScriptedFilePicker::PickSaveFile(const QString&, const QString& extension, const QString& suggestedName,
                                      const QString&, const QString&, PathCallback done,
                                      std::function<void()> cancelled)
{
    ++requests_;
    lastExtensions_ = QStringList{extension};
    lastSuggested_ = suggestedName;
    // A save request shares the single-path slot with PickImage. The other slot is cleared so that
    // HasPending and Answer see only the newest request.
    pendingFiles_ = nullptr;
    pendingImage_ = std::move(done);
    pendingCancelled_ = std::move(cancelled);
    AnswerQueued();
}

void ScriptedFilePicker::AnswerQueued()
{
    if (queued_.empty())
        return;
    const QString path = queued_.front();
    // Removed before answering, so a request made inside the callback takes the next reply.
    queued_.pop_front();
    Answer(path);
}

void ScriptedFilePicker::Choose(const QString& path)
{
    // An empty path would mean a cancel to Answer.
    if (!path.isEmpty())
        Answer(path);
}

void ScriptedFilePicker::Cancel() { Answer(QString()); }

void ScriptedFilePicker::Answer(const QString& path)
{
    // Moved out first: the callback may ask again.
    PathCallback image = std::move(pendingImage_);
    PathsCallback files = std::move(pendingFiles_);
    std::function<void()> cancelled = std::move(pendingCancelled_);
    // A moved-from std::function has no specified content; the explicit null makes HasPending
    // false.
    pendingImage_ = nullptr;
    pendingFiles_ = nullptr;
    pendingCancelled_ = nullptr;
    if (path.isEmpty()) {
        if (cancelled)
            cancelled();
        return;
    }
    if (image)
        image(path);
    else if (files)
        files(QStringList{path});
}

} // namespace VEXO::Platform
