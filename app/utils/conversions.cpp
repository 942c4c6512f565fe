#include "utils/conversions.h"

#include "utils/env.h"
#include "utils/query_encoder.h"
#include "utils/shown_text.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace PhoneExtension {

QString sanitizeAuto(const QString& text)
{
    QString kept;
    for (QChar c : text.trimmed())
        if ((c >= u'0' && c <= u'9') || c == u'+')
            kept.append(c);
    if (kept.contains(u'+'))
        return QStringLiteral("+") + QString(kept).remove(u'+');

    static const QRegularExpression india(QStringLiteral("^[6-9][0-9]{9}$"));
    static const QRegularExpression emirates(QStringLiteral("^0[0-9]{8,9}$"));
    static const QRegularExpression northAmerica(QStringLiteral("^[0-9]{10}$"));
    static const QRegularExpression britain(QStringLiteral("^0[0-9]{10}$"));
    if (india.match(kept).hasMatch())
        return QStringLiteral("+91") + kept;
    if (emirates.match(kept).hasMatch())
        return QStringLiteral("+971") + kept.mid(1);
    if (northAmerica.match(kept).hasMatch())
        return QStringLiteral("+1") + kept;
    if (britain.match(kept).hasMatch())
        return QStringLiteral("+44") + kept.mid(1);
    return kept;
}

bool isValidPhone(const QString& text)
{
    const qsizetype digits = sanitizeAuto(text).remove(u'+').size();
    return digits >= 9 && digits <= 15;
}

} // namespace PhoneExtension

namespace HexColorX {

std::optional<QColor> fromHEX(const QString& text)
{
    QString buffer;
    if (text.size() == 6 || text.size() == 7)
        buffer = QStringLiteral("ff");
    QString rest = text;
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.remove(hash, 1);
    buffer += rest;
    if (buffer.isEmpty() || buffer.size() > 16)
        return std::nullopt;
    for (QChar c : buffer)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return std::nullopt;
    bool ok = false;
    const quint64 value = buffer.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QColor fromHEXOr(const QString& text, QColor fallback)
{
    return fromHEX(text).value_or(fallback);
}

} // namespace HexColorX

namespace NormalizedColorExtension {

QString toHexFromNormalized(const QColor& color)
{
    auto channel = [](double f) { return QStringLiteral("%1").arg(qRound(f * 255), 2, 16, QLatin1Char('0')); };
    const QColor rgb = color.toRgb();
    return (QStringLiteral("#") + channel(rgb.redF()) + channel(rgb.greenF()) + channel(rgb.blueF())).toUpper();
}

} // namespace NormalizedColorExtension

namespace WebsiteUtils {

QString domain(const QString& whole)
{
    // Of what a label shows of the address at most: a host is far shorter,
    // and an address of megabytes is not parsed whole for it.
    const QString website = shown_text::prefix(whole, 0);
    if (website.trimmed().isEmpty())
        return {};
    // The "http" test is case-sensitive, and the untrimmed text is used.
    const QString full = website.startsWith(QLatin1String("http")) ? website : QStringLiteral("https://") + website;
    const QUrl url(full, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QString host = url.host();
    const qsizetype www = host.indexOf(QLatin1String("www."));
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

QString faviconUrl(const QString& website)
{
    const QString d = domain(website);
    const QString base = env::value(env::kFaviconBaseUrl);
    if (d.isEmpty() || base.isEmpty())
        return {};
    return base + QStringLiteral("/s2/favicons?domain=") + query::encodeComponent(d) + QStringLiteral("&sz=128");
}

} // namespace WebsiteUtils

namespace StringCasingExtension {

QString capitalizeWords(const QString& text)
{
    if (text.isEmpty())
        return text;
    QStringList words;
    for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts))
        words << piece.left(1).toUpper() + piece.mid(1).toLower();
    return words.join(u' ');
}

} // namespace StringCasingExtension

QString TextRun::toHtml() const
{
    QString inner = text.toHtmlEscaped();
    for (const TextRun& child : children)
        inner += child.toHtml();
    if (!style)
        return inner;
    QString css = QStringLiteral("font-size:%1px; font-weight:%2; color:%3;")
                      .arg(style->pixelSize)
                      .arg(style->weight)
                      .arg(style->color.name(QColor::HexArgb));
    if (!style->family.isEmpty())
        css += QStringLiteral(" font-family:'%1';").arg(style->family);
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css, inner);
}

QString TextRun::plainText() const
{
    QString out = text;
    for (const TextRun& child : children)
        out += child.plainText();
    return out;
}

namespace ListExtensions {

TextRun toCombine(const QList<TextRun>& runs)
{
    TextRun combined;
    combined.children = runs;
    return combined;
}

} // namespace ListExtensions

namespace StringInitialExtension {

bool isValidInitial(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char32_t first = text.toUcs4().value(0);
    return (first >= U'A' && first <= U'Z') || (first >= U'a' && first <= U'z');
}

QString safeInitial(const QString& text)
{
    return isValidInitial(text) ? text.left(1).toUpper() : QString();
}

} // namespace StringInitialExtension

namespace WholeNumberX {

std::optional<qint64> exact(double n)
{
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (!(std::fabs(n) < kExactIntegers) || n != std::trunc(n))
        return std::nullopt;
    return qint64(n);
}

QString plainText(double n)
{
    if (!std::isfinite(n))
        return QStringLiteral("\u2014");
    if (const auto whole = exact(n))
        return QString::number(*whole);
    return QString::number(n, 'g', 15);
}

} // namespace WholeNumberX
