// The platform's file dialogs themselves, answered with keys as a user does:
// a picture picked (and its scaled copy written), and a server workbook
// saved through the save dialog, a file there already replaced only once the
// program's own confirmation says so; Escape in either leaves nothing behind.

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/contact_export_helper.h"
#include "utils/file_dialog.h"
#include "utils/image_picker.h"

#include "../support/screen_support.h"
#include "../support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using testing_support::await;

TEST(FileDialogsTest, anImagePickedInTheDialogArrivesAsAScaledCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("portrait.png"));
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path));
    const std::unique_ptr<ImagePicker> picker = ImagePicker::platform();

    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::cancelFileDialog()); });
    const ImagePickResult cancelled = await(picker->pickImage(ImageSource::gallery, 80, QSize(200, 200)));
    EXPECT_FALSE(cancelled.path);
    EXPECT_TRUE(cancelled.error.isEmpty());

    testing_support::flushEvents(); // the cancelled dialog goes
    QTimer::singleShot(0, [path] { EXPECT_TRUE(testing_support::answerFileDialog(path)); });
    const ImagePickResult picked = await(picker->pickImage(ImageSource::gallery, 80, QSize(200, 200)));
    ASSERT_TRUE(picked.path) << picked.error.toStdString();
    EXPECT_EQ(QImageReader(*picked.path).size(), QSize(200, 100));
    QFile::remove(*picked.path);
}

TEST(FileDialogsTest, aWorkbookIsSavedWhereTheSaveDialogWasAnswered)
{
    ContactExportHelper::setSaveDialog({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chosen.xlsx"));
    testing_support::ToastCapture toasts;

    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::cancelFileDialog()); });
    await(ContactExportHelper::saveWorkbook(QByteArray("PK workbook"), QStringLiteral("contacts_all.xlsx"),
        QStringLiteral("Save contacts Excel"), QStringLiteral("Could not save the file.")));
    EXPECT_TRUE(toasts.messages().isEmpty()) << "a cancel says nothing";

    testing_support::flushEvents(); // the cancelled dialog goes
    QTimer::singleShot(0, [path] { EXPECT_TRUE(testing_support::answerFileDialog(path)); });
    await(ContactExportHelper::saveWorkbook(QByteArray("PK workbook"), QStringLiteral("contacts_all.xlsx"),
        QStringLiteral("Save contacts Excel"), QStringLiteral("Could not save the file.")));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("PK workbook"));
    EXPECT_EQ(toasts.messages().value(0), QStringLiteral("Saved chosen.xlsx"));
}

// A file chosen in the save dialog that is there already is not replaced
// until the program's own confirmation says so, never a question of the
// platform's: "Cancel" brings the dialog back for another name and keeps the
// file, "Replace" writes over it.
TEST(FileDialogsTest, anExistingFileIsReplacedOnlyOnceTheProgramsConfirmationSaysSo)
{
    ContactExportHelper::setSaveDialog({});
    const file_dialog::OverwriteQuestion before = file_dialog::setOverwriteQuestion({});
    DtConfirmDialog::askBeforeReplacingFiles();
    QWidget window;
    window.resize(1200, 700);
    new OverlayHost(&window);
    window.show();
    testing_support::flushEvents();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chosen.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old workbook");
    }
    testing_support::ToastCapture toasts;
    const auto shownConfirmation = [&window]() -> DtConfirmDialog* {
        for (DtConfirmDialog* d : window.findChildren<DtConfirmDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    // A question of the platform's own is modal: it is told and answered
    // from a timer, as the test would hang on it otherwise.
    bool platformAsked = false;
    bool replace = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                platformAsked = true;
                box->done(replace ? QMessageBox::Yes : QMessageBox::No);
            }
    });
    watch.start(100);
    const auto save = [] {
        await(ContactExportHelper::saveWorkbook(QByteArray("PK new workbook"), QStringLiteral("contacts_all.xlsx"),
            QStringLiteral("Save contacts Excel"), QStringLiteral("Could not save the file.")));
    };
    const auto answer = [&](bool yes) {
        replace = yes;
        testing_support::answerFileDialog(path);
        DtConfirmDialog* confirmation = nullptr;
        EXPECT_TRUE(testing_support::spinUntil([&] { return (confirmation = shownConfirmation()) || platformAsked; }));
        EXPECT_FALSE(platformAsked) << "the platform's own question";
        if (!confirmation)
            return;
        EXPECT_TRUE(confirmation->message().contains(QStringLiteral("chosen.xlsx")))
            << confirmation->message().toStdString();
        testing_support::saveScreenshot(&window, QStringLiteral("file_dialog_replace_question_1200x700"));
        testing_support::click(yes ? confirmation->confirmButton() : confirmation->cancelButton());
    };

    QTimer::singleShot(0, [&] {
        answer(false);
        // The dialog again, for another name; cancelled.
        EXPECT_TRUE(testing_support::cancelFileDialog());
    });
    save();
    {
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old workbook"));
    }
    EXPECT_TRUE(toasts.messages().isEmpty());

    testing_support::flushEvents();
    QTimer::singleShot(0, [&] { answer(true); });
    save();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("PK new workbook"));
    EXPECT_EQ(toasts.messages().value(0), QStringLiteral("Saved chosen.xlsx"));
    file_dialog::setOverwriteQuestion(before);
}
