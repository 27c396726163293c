#pragma once

#include "platform/FilePicker.h"

#include <deque>

namespace VEXO::Platform {

// Test double of the device pickers: it holds each request until the test answers it, or answers
// at once with queued replies. It takes the override slot, so it serves even in a running scene.
class ScriptedFilePicker : public FilePicker {
public:
    ScriptedFilePicker();

    void PickImage(PathCallback done, std::function<void()> cancelled) override;
    void PickFiles(const QStringList& extensions, const QString& title, const QString& buttonText,
                   PathsCallback done, std::function<void()> cancelled) override;
    void PickSaveFile(const QString& filterName, const QString& extension, const QString& suggestedName,
                      const QString& title, const QString& buttonText, PathCallback done,
                      std::function<void()> cancelled) override;

    // Replies used by the next requests, in order; an empty path is a cancel.
    void QueueAnswer(const QString& path) { queued_.push_back(path); }

    bool HasPending() const { return static_cast<bool>(pendingImage_) || static_cast<bool>(pendingFiles_); }
    int RequestCount() const { return requests_; }
    QStringList LastExtensions() const { return lastExtensions_; }
    // The name a save request suggested last.
    QString LastSuggestedName() const { return lastSuggested_; }

    // Answers the request that waits (no effect without one).
    void Choose(const QString& path);
    void Cancel();

private:
    void Answer(const QString& path);
    // Answers the request just made with the first queued path, if any.
    void AnswerQueued();

    std::deque<QString> queued_;
    PathCallback pendingImage_;
    PathsCallback pendingFiles_;
    std::function<void()> pendingCancelled_;
    QStringList lastExtensions_;
    QString lastSuggested_;
    int requests_ = 0;
};

} // namespace VEXO::Platform
