/*
 * Drives the desktop file picker through three rounds on one picker object: accept an image,
 * reject an image, then let an image request replace a file request. Each round finds the live
 * dialog among the application's top-level widgets, acts on it as a user would, and runs the event
 * loop before reading the captured results.
 */
#include "ui/FileDialogPicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;

namespace {

// Returns the first visible file dialog, or null when none is open, so a closed dialog that still
// awaits deletion is not picked up.
QFileDialog* OpenDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The desktop picker opens without blocking and answers through its callbacks: a chosen file
// reaches `done`, a cancel reaches only `cancelled`, and a second request replaces the first.
TEST(FileDialogPickerTest, AnswersThroughItsCallbacks)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("me.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(picture);

    Utilities::FileDialogPicker picker;
    ASSERT_EQ(Platform::FilePicker::Current(), &picker);
    QString chosen;
    int cancels = 0;
    picker.PickImage([&](const QString& p) { chosen = p; }, [&] { ++cancels; });
    QFileDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(dir.path());
    dialog->selectFile(picture);
    // QFileDialog declares accept() protected while QDialog has it public; the call is virtual, so
    // the file dialog's own override still runs.
    static_cast<QDialog*>(dialog)->accept();
    QCoreApplication::processEvents();
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(chosen).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());
    EXPECT_EQ(cancels, 0);

    chosen.clear();
    picker.PickImage([&](const QString& p) { chosen = p; }, [&] { ++cancels; });
    ASSERT_NE(OpenDialog(), nullptr);
    OpenDialog()->reject();
    QCoreApplication::processEvents();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(cancels, 1);

    QStringList files;
    picker.PickFiles({QStringLiteral(".zip")}, QStringLiteral("Load"), QStringLiteral("Select"),
                     [&](const QStringList& f) { files = f; }, [&] { ++cancels; });
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.zip")});
    picker.PickImage([&](const QString& p) { chosen = p; }, [&] { ++cancels; });
    QCoreApplication::processEvents();
    // The old pointer is only compared here, since its dialog may already be destroyed.
    EXPECT_EQ(QApplication::topLevelWidgets().count(dialog), 0) << "the older dialog is gone";
    ASSERT_NE(OpenDialog(), nullptr);
    OpenDialog()->reject();
    QCoreApplication::processEvents();
    EXPECT_TRUE(files.isEmpty());
}

} // namespace
