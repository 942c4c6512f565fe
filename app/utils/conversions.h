#pragma once

// Small pure conversions shared by the screens: telephone numbers, the hex
// colour texts of option items, website domains and logos, word casing,
// styled text runs, avatar initials and whole numbers held in a double. None of them throws; `fromHEX`
// reports a text it cannot read as nothing, and the caller picks the colour
// to show instead.

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace PhoneExtension {
// A typed number in international form: "+" numbers keep their digits, ten
// digits from 6 to 9 get +91, 0 with 8 or 9 digits +971, other ten digits
// +1, 0 with ten digits +44; anything else stays as its digits.
QString sanitizeAuto(const QString& text);
// 9 to 15 digits once sanitised, the added country code included.
bool isValidPhone(const QString& text);
} // namespace PhoneExtension

namespace HexColorX {
// Six hex digits (with or without "#") are opaque; eight carry their alpha
// first; other lengths are read as they are. Nothing for an empty text or a
// character that is not a hex digit.
std::optional<QColor> fromHEX(const QString& text);
// `fromHEX`, or `fallback` when the text cannot be read.
QColor fromHEXOr(const QString& text, QColor fallback = tokens::color(tokens::kNeutralGrey));
} // namespace HexColorX

namespace NormalizedColorExtension {
// "#" and six upper-case hex digits of red, green and blue; alpha is dropped.
QString toHexFromNormalized(const QColor& color);
} // namespace NormalizedColorExtension

namespace WebsiteUtils {
// The host of a typed website without its first "www."; empty when blank or unparsable.
QString domain(const QString& website);
// The favicon service's 128-pixel image of the domain; empty without a
// domain or when the service setting is empty.
QString faviconUrl(const QString& website);
} // namespace WebsiteUtils

namespace StringCasingExtension {
// Words split at single spaces, empty pieces dropped, each with its first
// character upper-cased and the rest lower-cased, joined by single spaces.
QString capitalizeWords(const QString& text);
} // namespace StringCasingExtension

// A run of text with an optional style of its own and child runs, shown as
// one paragraph.
struct TextRun {
    QString text;
    std::optional<TextStyle> style;
    QList<TextRun> children;

    // Rich text for a label: each styled run as a span, text escaped.
    QString toHtml() const;
    // The plain text of the run and its children, in order.
    QString plainText() const;
};

namespace ListExtensions {
// One run without text or style holding the given runs as its children.
TextRun toCombine(const QList<TextRun>& runs);
} // namespace ListExtensions

namespace StringInitialExtension {
// The first code point is an ASCII letter.
bool isValidInitial(const QString& text);
// That letter upper-cased, or the empty text.
QString safeInitial(const QString& text);
} // namespace StringInitialExtension

namespace WholeNumberX {
// The integer a double holds exactly (no fraction, magnitude below 2^53);
// none otherwise, so that no cast of a huge, infinite or NaN value is made.
std::optional<qint64> exact(double n);
// `exact` as an integer text ("2" for 2.0), any other number as a real one
// ("1.5", "1e+33").
QString plainText(double n);
} // namespace WholeNumberX
