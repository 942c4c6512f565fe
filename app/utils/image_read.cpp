#include "utils/image_read.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace image_read {

QImage fromBytes(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage scaledDown(QImageReader& reader, QSize maxSize, QString* error)
{
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height()))
        reader.setScaledSize(size.scaled(maxSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    // A header may promise a size other than the one decoded (a GIF's first
    // frame against its screen), or none: what came out is scaled after.
    if (image.width() > maxSize.width() || image.height() > maxSize.height()) {
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.isNull() && error)
            *error
                = QStringLiteral("The image is too narrow to fit %1 x %2").arg(maxSize.width()).arg(maxSize.height());
    }
    return image;
}

QImage forRecognition(QImageReader& reader, QString* error)
{
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace image_read
