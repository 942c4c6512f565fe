#pragma once

// Reading the images that come from outside: pictures the server sends
// (logos, avatars) and files the user picks (a profile picture, a business
// card to read). Each reader turns what Qt's image formats accept into an
// image, upright as its orientation tag says; anything else is a null
// image. One place, so that the fuzz targets run what the program runs.
//
// No picture is decoded to more than maxPixels() (kMaxPixels): a header that claims more
// than that would decode to is refused before anything is allocated, and a
// decode that gives more than its header said (a GIF frame larger than its
// screen) is refused after. Qt's own allocation limit is set to the same
// bound, so a decoder never allocates past it either.

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;
class QImageReader;

namespace image_read {

// 40 million pixels: 160 MB at four bytes a pixel, more than any photo a
// card or a profile picture needs (it is scaled down while it is read).
inline constexpr qint64 kMaxPixels = 40'000'000;

// The cap every reader below checks against: kMaxPixels, unless lowered
// (a fuzz target does, so that a picture that passes the checks decodes in
// a moment and its inputs are explored, not waited for). Qt's allocation
// limit follows it.
qint64 maxPixels();
void setMaxPixels(qint64 pixels);

// An image the server sent; null, with `error` set when given, when it
// cannot be read or is larger than kMaxPixels.
QImage fromBytes(const QByteArray& bytes, QString* error = nullptr);

// A picked picture no larger than `maxSize` (nor than kMaxPixels): scaled
// down (keeping its shape) while it is read, or after where the decoded
// image is larger than its header said; null with `error` set when
// unreadable or too large to decode.
QImage scaledDown(QImageReader& reader, QSize maxSize, QString* error);

// A card photo prepared for text recognition: upright, in 8-bit grey (what
// the recogniser reads), no larger than kMaxPixels; null with `error` set
// when unreadable.
QImage forRecognition(QImageReader& reader, QString* error);

// `size` shrunk, keeping its shape, to fit `box` and kMaxPixels; as it is
// when it fits. Never below one pixel a side.
QSize fitted(QSize size, QSize box);

} // namespace image_read
