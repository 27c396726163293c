#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace VEXO::Platform {

// The device's picture gallery and file browser, behind one small interface so a test can answer
// in place of a native dialog. Answers arrive later on the main thread through the callbacks;
// nothing here blocks. A cancelled pick never calls `done`; it calls `cancelled` (may be empty),
// so a caller that marks a pick as pending can clear it.
//
// Two slots: the application installs its dialog picker as the default, a test double installs
// itself as the override, and the override serves while it lives, whichever was made first.
class FilePicker {
public:
    enum class Slot { Default, Override };

    using PathCallback = std::function<void(const QString& path)>;
    using PathsCallback = std::function<void(const QStringList& paths)>;

    virtual ~FilePicker();
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    // The picker that serves now, or nullptr when none is installed (then nothing answers).
    static FilePicker* Current();

    // One picture ("image/*") from the gallery; `done` gets its absolute path.
    virtual void PickImage(PathCallback done, std::function<void()> cancelled) = 0;
    // Files whose names end with one of `extensions` (e.g. ".zip"), for loading.
    virtual void PickFiles(const QStringList& extensions, const QString& title,
                           const QString& buttonText, PathsCallback done,
                           std::function<void()> cancelled) = 0;
    // A file to write: one filter `filterName` of files ending with `extension` (e.g. ".mp4",
    // the default) and one for all files, starting in the user's documents folder with
    // `suggestedName`. A picker without a save mode cancels.
    virtual void PickSaveFile(const QString& filterName, const QString& extension, const QString& suggestedName,
                              const QString& title, const QString& buttonText, PathCallback done,
                              std::function<void()> cancelled);

protected:
    // Takes `slot` when it is free; a second picker in a taken slot does not install itself.
    explicit FilePicker(Slot slot);

private:
    Slot slot_;
};

} // namespace VEXO::Platform
