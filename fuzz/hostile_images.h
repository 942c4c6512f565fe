#pragma once

// Pictures made to lie: a few real pixels in PNG, JPEG, GIF, BMP or SVG,
// their header then made to claim another size (a GIF its screen too), a
// header byte overwritten, or the file cut short. The image-path target
// builds them from what the fuzzer gives, and the table test from its cases,
// so both reach the program's own checks, not only Qt's decoders (which are
// not instrumented).

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

#include <cstdint>

namespace kestrum_fuzz {

struct ImageSpec {
    enum class Format { Png, Jpeg, Gif, Bmp, Svg };
    Format format = Format::Png;
    QSize real { 4, 3 }; // the pixels encoded
    QSize claimed; // what the header says; invalid: the real size
    QSize screen; // a GIF's logical screen; invalid: as claimed
    qsizetype keep = -1; // the bytes kept of the file; -1: all
    qsizetype corruptAt = -1; // a byte overwritten (from the start); -1: none
    std::uint8_t corruptWith = 0;
};

QByteArray hostileImage(const ImageSpec& spec);

// A spec from fuzzer bytes: the format, the sizes, the cut and the
// overwritten byte, each from a few of them (the missing ones as zeros).
ImageSpec imageSpecFrom(QByteArrayView data);

} // namespace kestrum_fuzz
