#pragma once

#include "platform/FilePicker.h"

#include <QPointer>

class QFileDialog;

namespace VEXO::Utilities {

// The desktop's pickers: a window-modal QFileDialog opened without blocking. The gallery is the
// "VEXO" folder under the user's Pictures folder. Installs itself as the default picker.
class FileDialogPicker : public Platform::FilePicker {
public:
    FileDialogPicker();
    ~FileDialogPicker() override;

    void PickImage(PathCallback done, std::function<void()> cancelled) override;
    void PickFiles(const QStringList& extensions, const QString& title, const QString& buttonText,
                   PathsCallback done, std::function<void()> cancelled) override;
    void PickSaveFile(const QString& filterName, const QString& extension, const QString& suggestedName,
                      const QString& title, const QString& buttonText, PathCallback done,
                      std::function<void()> cancelled) override;

    static QString GalleryFolder();

private:
    QFileDialog* NewDialog(const QString& title, const QString& folder);

    QPointer<QFileDialog> open_;
};

} // namespace VEXO::Utilities
