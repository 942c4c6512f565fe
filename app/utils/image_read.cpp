#include "utils/image_read.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <mutex>

namespace image_read {
namespace {

// The smallest a scaling decoder gets below its header's size: JPEG's
// decoder reads an eighth of each side at best, and the rest is scaled.
constexpr qint64 kBestScaledDecode = 8 * 8;

qint64 pixels(QSize size)
{
    return size.isValid() ? qint64(size.width()) * qint64(size.height()) : 0;
}

std::atomic<qint64> g_maxPixels { kMaxPixels };

void setAllocationLimitFor(qint64 pixels)
{
    QImageReader::setAllocationLimit(int((pixels * 4) >> 20) + 1);
}

// Qt's decoders refuse an image of more bytes than this before allocating.
void limitAllocations()
{
    static std::once_flag once;
    std::call_once(once, [] { setAllocationLimitFor(g_maxPixels.load()); });
}

QString tooLarge(QSize size)
{
    return QStringLiteral("The picture is too large to open (%1 × %2 pixels).").arg(size.width()).arg(size.height());
}

QString unreadable(const QImageReader& reader)
{
    // Qt's "Unknown error" says nothing the sentence does not.
    const QString why = reader.error() == QImageReader::UnknownError ? QString() : reader.errorString();
    return why.isEmpty() ? QStringLiteral("The picture could not be read.")
                         : QStringLiteral("The picture could not be read: %1").arg(why);
}

// The size the reader's header gives (invalid when it gives none); `why`
// set when it holds no picture Qt reads. Asked once, before anything else
// of the reader: the PNG reader gives no size when asked again.
QSize headerSize(QImageReader& reader, QString* why)
{
    limitAllocations();
    if (!reader.canRead()) {
        *why = unreadable(reader);
        return {};
    }
    const QSize header = reader.size();
    if (header.isValid() && (header.width() <= 0 || header.height() <= 0)) {
        *why = unreadable(reader);
        return {};
    }
    return header;
}

// Why a picture of `header` is not decoded at `decodeAt` (its header's size
// when none is given): it would decode to more than maxPixels(). Empty when
// it may be read; a header without a size is checked once decoded.
QString tooLargeToDecode(const QImageReader& reader, QSize header, QSize decodeAt)
{
    if (!header.isValid())
        return {};
    qint64 decoded = pixels(header);
    if (decodeAt.isValid() && decodeAt != header && reader.supportsOption(QImageIOHandler::ScaledSize))
        decoded = std::max(pixels(decodeAt), decoded / kBestScaledDecode);
    return decoded > maxPixels() ? tooLarge(header) : QString();
}

// What came out of a decode: a null image is the reader's failure; one of
// more pixels than maxPixels() (more than its header said) is refused.
QImage checked(QImageReader& reader, QImage image, QString* error)
{
    QString why;
    if (image.isNull())
        why = unreadable(reader);
    else if (pixels(image.size()) > maxPixels())
        why = tooLarge(image.size());
    if (why.isEmpty())
        return image;
    if (error)
        *error = why;
    return {};
}

} // namespace

qint64 maxPixels()
{
    return g_maxPixels.load();
}

void setMaxPixels(qint64 pixels)
{
    limitAllocations();
    g_maxPixels = pixels;
    setAllocationLimitFor(pixels);
}

QSize fitted(QSize size, QSize box)
{
    if (!size.isValid() || size.isEmpty())
        return size;
    double w = size.width();
    double h = size.height();
    const double toBox = std::min({ 1.0, box.width() / w, box.height() / h });
    const double toPixels = std::min(1.0, std::sqrt(double(maxPixels()) / (w * h)));
    const double f = std::min(toBox, toPixels);
    if (f >= 1.0)
        return size;
    return QSize(std::max(1, int(std::floor(w * f))), std::max(1, int(std::floor(h * f))));
}

QImage fromBytes(const QByteArray& bytes, QString* error)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QString why;
    const QSize header = headerSize(reader, &why);
    if (why.isEmpty())
        why = tooLargeToDecode(reader, header, QSize());
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    return checked(reader, reader.read(), error);
}

QImage scaledDown(QImageReader& reader, QSize maxSize, QString* error)
{
    reader.setAutoTransform(true);
    QString why;
    const QSize header = headerSize(reader, &why);
    const QSize target = fitted(header, maxSize);
    if (why.isEmpty())
        why = tooLargeToDecode(reader, header, target);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    if (target.isValid() && target != header)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return checked(reader, image, error);
    // A header may promise a size other than the one decoded (a GIF's first
    // frame against its screen), or none: what came out is scaled after.
    const QSize shown = fitted(image.size(), maxSize);
    if (shown != image.size())
        image = image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage forRecognition(QImageReader& reader, QString* error)
{
    // As large as it comes, within maxPixels(): the recogniser reads small print.
    const QImage image = scaledDown(reader, QSize(1 << 16, 1 << 16), error);
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace image_read
