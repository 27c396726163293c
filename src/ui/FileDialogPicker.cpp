/*
 * Opens file dialogs for picking an image, picking files by extension or choosing a save path, and
 * reports through callbacks. Each request gets its dialog from NewDialog, which sets the shared
 * open-file defaults and records it in open_. The request then adds its filters and labels,
 * connects the selected and rejected signals and opens the dialog. Control returns at once, and
 * the answer arrives later from the event loop.
 */
#include "ui/FileDialogPicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace VEXO::Utilities {

FileDialogPicker::FileDialogPicker() : FilePicker(Slot::Default) {}

FileDialogPicker::~FileDialogPicker()
{
    // The guarded pointer is null when the dialog has already deleted itself.
    if (open_)
        delete open_.data();
}

QString FileDialogPicker::GalleryFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString gallery = QDir(pictures).filePath(QStringLiteral("VEXO"));
    // The folder is not created here; without it the dialog starts in Pictures.
    return QDir(gallery).exists() ? gallery : pictures;
}

QFileDialog* FileDialogPicker::NewDialog(const QString& title, const QString& folder)
{
    // One dialog at a time: a second request while one is open replaces it, so an answer never
    // reaches a caller that asked earlier.
    if (open_)
        delete open_.data();
    auto* dialog = new QFileDialog(QApplication::activeWindow(), title, folder);
    // The dialog frees itself on closing, which also resets open_.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    open_ = dialog;
    return dialog;
}

void FileDialogPicker::PickImage(PathCallback done, std::function<void()> cancelled)
{
    QFileDialog* dialog = NewDialog(QString(), GalleryFolder());
    dialog->setNameFilter(QStringLiteral("*.png *.jpg *.jpeg"));
    // The callback moves into the lambda, so it outlives this call and is released with the
    // dialog.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [done = std::move(done)](const QString& path) {
                         if (!path.isEmpty() && done)
                             done(path);
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [cancelled = std::move(cancelled)] {
        if (cancelled)
            cancelled();
    });
    dialog->open();
}

void FileDialogPicker::PickFiles(const QStringList& extensions, const QString& title,
                                 const QString& buttonText, PathsCallback done,
                                 std::function<void()> cancelled)
{
    QFileDialog* dialog = NewDialog(title, QString());
    QStringList patterns;
    // Extensions must carry their dot: ".png" and ".jpg" become "*.png *.jpg", a single filter
    // matching both.
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*") + extension;
    dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    // An empty text keeps the dialog's own button label.
    if (!buttonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, buttonText);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [done = std::move(done)](const QStringList& paths) {
                         if (!paths.isEmpty() && done)
                             done(paths);
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [cancelled = std::move(cancelled)] {
        if (cancelled)
            cancelled();
    });
    dialog->open();
}

void FileDialogPicker::PickSaveFile(const QString& filterName, const QString& extension,
                                    const QString& suggestedName, const QString& title,
                                    const QString& buttonText, PathCallback done,
                                    std::function<void()> cancelled)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog* dialog = NewDialog(title, documents);
    // Replaces the open-file defaults from NewDialog; AnyFile allows a name that does not exist
    // yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // "Text" with ".txt" gives "Text (*.txt)"; the second entry shows every file.
    dialog->setNameFilters({filterName + QStringLiteral(" (*") + extension + QStringLiteral(")"),
                            QStringLiteral("* (*)")});
    // Drops the leading dot, so ".txt" becomes "txt", which Qt appends to a name typed without a
    // suffix.
    dialog->setDefaultSuffix(extension.mid(1));
    if (!suggestedName.isEmpty())
        dialog->selectFile(QDir(documents).filePath(suggestedName));
    if (!buttonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, buttonText);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [done = std::move(done)](const QString& path) {
                         if (done)
                             done(path);
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [cancelled = std::move(cancelled)] {
        if (cancelled)
            cancelled();
    });
    dialog->open();
}

} // namespace VEXO::Utilities
