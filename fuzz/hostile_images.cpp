/*
 * Builds small image files whose headers can claim sizes their pixel data does not have.
 * imageSpecFrom turns input bytes into a description, and hostileImage turns that into a file.
 * PNG, JPEG and BMP are encoded by Qt and then patched in place, while GIF and SVG are written
 * directly with the claimed size. Damage comes last: one overwritten byte, then a cut.
 */
#include "hostile_images.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <array>

namespace kestrum_fuzz {
namespace {

// The CRC-32 that PNG chunks carry: bits reflected, with the register inverted at the start and
// the end. The text "123456789" gives 0xCBF43926.
std::uint32_t crc32(const char* data, qsizetype size)
{
    // Entry n is the result of eight single-bit steps on n, so the loop below can take a whole
    // byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ std::uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian32(QByteArray& bytes, qsizetype at, std::uint32_t v)
{
    // A field that would not fit is left unwritten, so patching a short or empty file does no
    // harm.
    if (at + 4 > bytes.size())
        return;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

void putBigEndian16(QByteArray& bytes, qsizetype at, std::uint16_t v)
{
    if (at + 2 > bytes.size())
        return;
    bytes[at] = char(v >> 8);
    bytes[at + 1] = char(v & 0xFF);
}

// Unlike its siblings that take an offset, this one appends, as the GIF is written from front to
// back.
void putLittleEndian16(QByteArray& bytes, std::uint16_t v)
{
    bytes.append(char(v & 0xFF));
    bytes.append(char(v >> 8));
}

void putLittleEndian32(QByteArray& bytes, qsizetype at, std::uint32_t v)
{
    if (at + 4 > bytes.size())
        return;
    // Lowest byte first: 320 is stored as 40 01 00 00 in hexadecimal.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}

QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, ((x + y) % 2) ? 0xFF2060A0u : 0xFFF0E0C0u);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not looked at. If the format cannot be written, the array may be
    // empty, which the patching and damage steps tolerate.
    image.save(&buffer, format);
    return bytes;
}

// The IHDR's sizes, its checksum made again so the lie is read as the header.
void claimPng(QByteArray& png, QSize claimed)
{
    // 33 bytes are the 8-byte signature and the complete IHDR chunk: length, type, 13 bytes of
    // data and checksum.
    if (png.size() < 33)
        return;
    putBigEndian32(png, 16, std::uint32_t(claimed.width()));
    putBigEndian32(png, 20, std::uint32_t(claimed.height()));
    // Must follow both size writes, as the checksum covers the 4-byte type and the 13 data bytes,
    // starting at offset 12.
    putBigEndian32(png, 29, crc32(png.constData() + 12, 17));
}

// Looks for the first baseline (C0) or progressive (C2) frame header. After the marker come two
// length bytes and one for precision, which puts height at +5 and width at +7. Both fields hold 16
// bits, so a claim of 70000 is stored as 4464.
void claimJpeg(QByteArray& jpeg, QSize claimed)
{
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (std::uint8_t(jpeg[i]) == 0xFF && (std::uint8_t(jpeg[i + 1]) == 0xC0 || std::uint8_t(jpeg[i + 1]) == 0xC2)) {
            putBigEndian16(jpeg, i + 5, std::uint16_t(claimed.height()));
            putBigEndian16(jpeg, i + 7, std::uint16_t(claimed.width()));
            return;
        }
}

void claimBmp(QByteArray& bmp, QSize claimed)
{
    putLittleEndian32(bmp, 18, std::uint32_t(claimed.width()));
    putLittleEndian32(bmp, 22, std::uint32_t(claimed.height()));
}

// A GIF of two colours whose codes never outgrow three bits: a clear code
// before every second pixel keeps the table from growing.
QByteArray gif(QSize real, QSize frame, QSize screen)
{
    // Three sizes are independent here: real sets how many pixels are encoded, frame is what the
    // image block claims, and screen is the canvas. The data can thus end early or overrun the
    // frame.
    QByteArray out("GIF89a");
    putLittleEndian16(out, std::uint16_t(screen.width()));
    putLittleEndian16(out, std::uint16_t(screen.height()));
    out.append(char(0x80)); // a global table of two colours
    out.append(char(0));
    out.append(char(0));
    out.append(QByteArray::fromHex("f0e0c02060a0"));
    out.append(char(0x2C));
    putLittleEndian16(out, 0);
    putLittleEndian16(out, 0);
    putLittleEndian16(out, std::uint16_t(frame.width()));
    putLittleEndian16(out, std::uint16_t(frame.height()));
    out.append(char(0));
    out.append(char(2)); // the smallest code size
    constexpr std::uint32_t clear = 4, end = 5;
    QByteArray data;
    std::uint32_t bits = 0;
    int held = 0;
    // Packs 3-bit codes from the lowest bit up. The first three, 4, 0 and 1, make 0x44 with one
    // bit left over; fewer than 8 bits remain held between calls.
    const auto code = [&](std::uint32_t c) {
        bits |= c << held;
        held += 3;
        while (held >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    };
    const qint64 count = qint64(real.width()) * real.height();
    for (qint64 i = 0; i < count; ++i) {
        if (i % 2 == 0)
            code(clear);
        code(std::uint32_t(i % 2));
    }
    code(end);
    if (held > 0)
        data.append(char(bits & 0xFF));
    // GIF data travels in blocks of at most 255 bytes, each led by its length, and a zero length
    // ends them. A 64x64 image has 6145 codes, or 2305 bytes: nine full blocks and one of 10.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(char(n));
        out.append(data.mid(at, n));
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

// The claim is plain text here, so no field width limits it; the drawing itself stays 4 by 3
// units.
QByteArray svg(QSize claimed)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 4 3\">"
                          "<rect width=\"4\" height=\"3\" fill=\"#2060a0\"/></svg>")
        .arg(claimed.width())
        .arg(claimed.height())
        .toUtf8();
}

} // namespace

QByteArray hostileImage(const ImageSpec& spec)
{
    // Real pixels stay within 64x64, so encoding is cheap however large the claim is.
    const QSize real(std::clamp(spec.real.width(), 1, 64), std::clamp(spec.real.height(), 1, 64));
    // A QSize with a negative side is not valid and falls back to the real size; a side of 0 is
    // valid and stays a claim.
    const QSize claimed = spec.claimed.isValid() ? spec.claimed : real;
    QByteArray bytes;
    switch (spec.format) {
    case ImageSpec::Format::Png:
        bytes = encoded(pattern(real), "PNG");
        if (claimed != real)
            claimPng(bytes, claimed);
        break;
    case ImageSpec::Format::Jpeg:
        bytes = encoded(pattern(real), "JPG");
        if (claimed != real)
            claimJpeg(bytes, claimed);
        break;
    case ImageSpec::Format::Bmp:
        bytes = encoded(pattern(real), "BMP");
        if (claimed != real)
            claimBmp(bytes, claimed);
        break;
    case ImageSpec::Format::Gif:
        bytes = gif(real, claimed, spec.screen.isValid() ? spec.screen : claimed);
        break;
    case ImageSpec::Format::Svg:
        bytes = svg(claimed);
        break;
    }
    // The offset refers to the uncut file, so the changed byte may be cut off again below. A
    // negative value switches either step off, while a keep of 0 leaves an empty file.
    if (spec.corruptAt >= 0 && spec.corruptAt < bytes.size())
        bytes[spec.corruptAt] = char(spec.corruptWith);
    if (spec.keep >= 0 && spec.keep < bytes.size())
        bytes.truncate(spec.keep);
    return bytes;
}

ImageSpec imageSpecFrom(QByteArrayView data)
{
    // Bytes past the end read as 0, so input of any length, even none, gives a complete
    // description.
    const auto byte = [&data](qsizetype i) { return i < data.size() ? std::uint8_t(data[i]) : std::uint8_t(0); };
    const auto word = [&byte](qsizetype i) { return int(byte(i)) << 8 | int(byte(i + 1)); };
    ImageSpec spec;
    spec.format = ImageSpec::Format(byte(0) % 5);
    spec.real = QSize(1 + byte(1) % 64, 1 + byte(2) % 64);
    // A claimed side of 0 is the real one; a high byte over 0xF0 reaches far
    // past 16 bits, where PNG and BMP headers can go.
    const auto side = [&](qsizetype i, int real) {
        const int w = word(i);
        if (w == 0)
            return real;
        // The extra bits come from the low four bits of the second byte: F0 02 gives 0x0200F002,
        // or 33615874, while F0 00 stays 61440. JPEG and GIF fields keep just the low 16 bits.
        return byte(i) >= 0xF0 ? (w & 0x0F) << 24 | w : w;
    };
    // Four zero bytes leave the claim unset. With 00 00 01 40 the width stays real and the height
    // becomes 320.
    if (byte(3) || byte(4) || byte(5) || byte(6))
        spec.claimed = QSize(side(3, spec.real.width()), side(5, spec.real.height()));
    if (byte(7) || byte(8) || byte(9) || byte(10))
        spec.screen = QSize(word(7), word(9));
    // The byte's top bit is the switch, so half its values leave the file uncut. Cuts fall on
    // multiples of 4, up to 1020 bytes.
    if (byte(11) >= 0x80)
        spec.keep = qsizetype(byte(12)) * 4;
    if (byte(13) >= 0x80) {
        // One byte of offset reaches positions 0 to 255, so the damage lands near the start of the
        // file.
        spec.corruptAt = byte(14);
        spec.corruptWith = byte(15);
    }
    return spec;
}

} // namespace kestrum_fuzz
