#pragma once

// Reading the images that come from outside: pictures the server sends
// (logos, avatars) and files the user picks (a profile picture, a business
// card to read). Each reader turns what Qt's image formats accept into an
// image, upright as its orientation tag says; anything else is a null
// image. One place, so that the fuzz targets run what the program runs.

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;
class QImageReader;

namespace image_read {

// An image the server sent.
QImage fromBytes(const QByteArray& bytes);

// A picked picture no larger than `maxSize`: scaled down (keeping its
// shape) while it is read, or after where the decoded image is larger than
// its header said; null with `error` set when unreadable.
QImage scaledDown(QImageReader& reader, QSize maxSize, QString* error);

// A card photo prepared for text recognition: upright, in 8-bit grey (what
// the recogniser reads); null with `error` set when unreadable.
QImage forRecognition(QImageReader& reader, QString* error);

} // namespace image_read
