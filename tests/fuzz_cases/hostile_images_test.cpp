// Pictures that lie, through every image path of the program: the server's
// images, a picked picture scaled for the profile (800 × 800) and the card
// scan (16384 × 16384), and the card photo prepared for text recognition.
// A picture whose header claims more pixels than the program decodes is
// refused before it is decoded; a cut or broken one fails with its reason;
// none comes out larger than its bounds, and none holds its caller long.

#include "hostile_images.h"

#include "utils/image_read.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <iostream>

using kestrum_fuzz::ImageSpec;
using Format = ImageSpec::Format;

namespace {

enum class Outcome {
    Read, // a picture within the bounds of every path
    TooLarge, // refused by every path, as too large
    Failed, // refused by every path, with a reason
    BoundedOrFailed, // whatever the decoder makes of it: within the bounds, or refused with a reason
};

struct Path {
    const char* name;
    QSize box;
};

const Path kPaths[] = {
    { "server image", QSize(1 << 30, 1 << 30) },
    { "profile picture", QSize(800, 800) },
    { "card scan", QSize(16384, 16384) },
    { "text recognition", QSize(1 << 16, 1 << 16) },
};

QImage through(const Path& path, QByteArray bytes, QString* error)
{
    const QString name = QString::fromLatin1(path.name);
    if (name == u"server image")
        return image_read::fromBytes(bytes, error);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    if (name == u"text recognition")
        return image_read::forRecognition(reader, error);
    return image_read::scaledDown(reader, path.box, error);
}

bool readable(Format format)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    switch (format) {
    case Format::Png:
        return formats.contains("png");
    case Format::Jpeg:
        return formats.contains("jpeg") || formats.contains("jpg");
    case Format::Gif:
        return formats.contains("gif");
    case Format::Bmp:
        return formats.contains("bmp");
    case Format::Svg:
        return formats.contains("svg");
    }
    return false;
}

ImageSpec spec(Format format, QSize claimed = {}, QSize screen = {})
{
    ImageSpec s;
    s.format = format;
    s.claimed = claimed;
    s.screen = screen;
    return s;
}

ImageSpec cut(Format format, qsizetype keep)
{
    ImageSpec s = spec(format);
    s.real = QSize(32, 32);
    s.keep = keep;
    return s;
}

ImageSpec broken(Format format, qsizetype at, std::uint8_t with)
{
    ImageSpec s = spec(format);
    s.corruptAt = at;
    s.corruptWith = with;
    return s;
}

} // namespace

TEST(HostileImages, everyPathRefusesWhatItShouldNotDecodeAndBoundsWhatItReads)
{
    const struct {
        const char* name;
        ImageSpec spec;
        Outcome outcome;
    } cases[] = {
        { "a plain PNG", spec(Format::Png), Outcome::Read },
        { "a plain JPEG", spec(Format::Jpeg), Outcome::Read },
        { "a plain GIF", spec(Format::Gif), Outcome::Read },
        { "a plain BMP", spec(Format::Bmp), Outcome::Read },
        { "a plain SVG", spec(Format::Svg), Outcome::Read },
        // Headers far over what the program decodes (3.6 billion pixels,
        // 4.2 billion, 10 billion): refused before any decode.
        { "a PNG claiming 60000 x 60000", spec(Format::Png, QSize(60000, 60000)), Outcome::TooLarge },
        // The decoder may give no size for a header this wide: refused, with a reason.
        { "a PNG claiming 100000 x 1000", spec(Format::Png, QSize(100000, 1000)), Outcome::Failed },
        { "a JPEG claiming 65000 x 65000", spec(Format::Jpeg, QSize(65000, 65000)), Outcome::TooLarge },
        { "an SVG of 100000 x 100000", spec(Format::Svg, QSize(100000, 100000)), Outcome::TooLarge },
        // Headers past what the decoders themselves take: their refusal, with its reason.
        { "a PNG claiming 2^28 x 2", spec(Format::Png, QSize(1 << 28, 2)), Outcome::Failed },
        { "a JPEG claiming 65535 x 65535", spec(Format::Jpeg, QSize(65535, 65535)), Outcome::Failed },
        { "a BMP claiming 50000 x 50000", spec(Format::Bmp, QSize(50000, 50000)), Outcome::BoundedOrFailed },
        { "a GIF whose screen is 40000 x 40000", spec(Format::Gif, QSize(4, 3), QSize(40000, 40000)),
            Outcome::BoundedOrFailed },
        // A frame far over its screen's pixels, and a header over its data.
        { "a GIF frame of 30000 x 30000 on a screen of 1 x 1", spec(Format::Gif, QSize(30000, 30000), QSize(1, 1)),
            Outcome::BoundedOrFailed },
        { "a PNG claiming 6000 x 6000 over 4 x 3 pixels", spec(Format::Png, QSize(6000, 6000)),
            Outcome::BoundedOrFailed },
        { "a GIF frame of 6000 x 6000 over 4 x 3 pixels", spec(Format::Gif, QSize(6000, 6000)),
            Outcome::BoundedOrFailed },
        // Cut short, and wrong headers.
        { "a PNG cut after its header", cut(Format::Png, 40), Outcome::Failed },
        { "a PNG cut before its header ends", cut(Format::Png, 20), Outcome::Failed },
        { "a JPEG cut short", cut(Format::Jpeg, 300), Outcome::BoundedOrFailed },
        { "a GIF cut short", cut(Format::Gif, 30), Outcome::BoundedOrFailed },
        { "an SVG cut short", cut(Format::Svg, 60), Outcome::Failed },
        { "a PNG with a wrong signature", broken(Format::Png, 1, 'X'), Outcome::Failed },
        { "a JPEG with a wrong marker", broken(Format::Jpeg, 1, 0x00), Outcome::Failed },
        { "a GIF with a wrong signature", broken(Format::Gif, 0, 'X'), Outcome::Failed },
        { "a BMP with a wrong signature", broken(Format::Bmp, 0, 'X'), Outcome::Failed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!readable(c.spec.format)) {
            std::cout << "skipped, no reader for its format: " << c.name << '\n';
            continue;
        }
        const QByteArray bytes = kestrum_fuzz::hostileImage(c.spec);
        ASSERT_FALSE(bytes.isEmpty());
        for (const Path& path : kPaths) {
            SCOPED_TRACE(path.name);
            QString error;
            QElapsedTimer clock;
            clock.start();
            const QImage image = through(path, bytes, &error);
            // Never a freeze: a refused header costs no decode at all.
            EXPECT_LT(clock.elapsed(), 10'000);
            EXPECT_NE(image.isNull(), error.isEmpty()) << error.toStdString();
            if (!image.isNull()) {
                EXPECT_LE(qint64(image.width()) * image.height(), image_read::kMaxPixels);
                EXPECT_LE(image.width(), path.box.width());
                EXPECT_LE(image.height(), path.box.height());
            }
            switch (c.outcome) {
            case Outcome::Read:
                EXPECT_FALSE(image.isNull()) << error.toStdString();
                break;
            case Outcome::TooLarge:
                EXPECT_TRUE(image.isNull());
                EXPECT_TRUE(error.startsWith(QStringLiteral("The picture is too large to open")))
                    << error.toStdString();
                break;
            case Outcome::Failed:
                EXPECT_TRUE(image.isNull());
                EXPECT_FALSE(error.isEmpty());
                break;
            case Outcome::BoundedOrFailed:
                break;
            }
        }
    }
}

// The sizes the paths scale to: within the box and the pixel bound, the
// shape kept, never below a pixel a side.
TEST(HostileImages, aSizeIsFittedToItsBoxAndThePixelBound)
{
    const struct {
        QSize size, box, fitted;
    } cases[] = {
        { QSize(400, 300), QSize(800, 800), QSize(400, 300) },
        { QSize(1600, 1200), QSize(800, 800), QSize(800, 600) },
        { QSize(1, 65535), QSize(800, 800), QSize(1, 800) },
        { QSize(65535, 1), QSize(800, 800), QSize(800, 1) },
        { QSize(20000, 20000), QSize(1 << 16, 1 << 16), QSize(6324, 6324) },
        { QSize(0, 5), QSize(800, 800), QSize(0, 5) },
    };
    for (const auto& c : cases) {
        const QSize fitted = image_read::fitted(c.size, c.box);
        EXPECT_EQ(fitted, c.fitted) << c.size.width() << " x " << c.size.height();
        if (!fitted.isEmpty())
            EXPECT_LE(qint64(fitted.width()) * fitted.height(), image_read::kMaxPixels);
    }
}
