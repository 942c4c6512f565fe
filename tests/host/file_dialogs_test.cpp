// The platform's file dialogs themselves, answered with keys as a user does:
// a picture picked (and its scaled copy written), and a server workbook
// saved through the save dialog; Escape in either leaves nothing behind.

#include "controller/contact_export_helper.h"
#include "utils/image_picker.h"

#include "../support/screen_support.h"
#include "../support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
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
