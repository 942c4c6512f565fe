/*
 * Lets the user choose an image file and hands back a scaled JPEG copy in the cache folder,
 * leaving the chosen file untouched. The platform picker only asks for the path; the shared
 * scaledCopy step decodes, shrinks and writes. Failures come back as error text in the result.
 */
#include "utils/image_picker.h"

#include "utils/file_dialog.h"
#include "utils/image_read.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QUuid>

namespace {

class PlatformImagePicker : public ImagePicker {
public:
    QCoro::Task<ImagePickResult> pickImage(ImageSource source, int imageQuality, QSize maxSize) override
    {
        if (source == ImageSource::camera)
            co_return ImagePickResult { std::nullopt, QStringLiteral("No camera is available on this device") };
        const QString chosen = co_await askOpenPath(QStringLiteral("Choose Image"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QString::fromLatin1(kImageFileFilter));
        // Cancelling returns a default result with no error text set, unlike the failures below.
        if (chosen.isEmpty())
            co_return ImagePickResult {};
        co_return scaledCopy(chosen, imageQuality, maxSize);
    }
};

} // namespace

std::unique_ptr<ImagePicker> ImagePicker::platform()
{
    return std::make_unique<PlatformImagePicker>();
}

ImagePickResult ImagePicker::scaledCopy(const QString& path, int quality, QSize maxSize)
{
    QImageReader reader(path);
    QString error;
    const QImage image = image_read::scaledDown(reader, maxSize, &error);
    if (image.isNull())
        return ImagePickResult { std::nullopt, error };
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(dir);
    // Eight hex digits of a fresh UUID keep copies of equally named pictures apart: photo.png may
    // become photo_1a2b3c4d.jpg.
    const QString out = QDir(dir).filePath(QFileInfo(path).completeBaseName() + u'_'
        + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".jpg"));
    QImageWriter writer(out, "jpg");
    writer.setQuality(quality);
    // A cache folder that could not be made also shows up here, as a failed write.
    if (!writer.write(image))
        return ImagePickResult { std::nullopt, writer.errorString() };
    return ImagePickResult { out, {} };
}
