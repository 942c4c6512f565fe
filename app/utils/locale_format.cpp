#include "utils/locale_format.h"

#include <QRegularExpression>

#include <cmath>

namespace locale_format {

const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString qtPattern(QStringView pattern)
{
    QString out;
    out.reserve(pattern.size() + 4);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // A quoted literal, "''" inside standing for one quote: copied as is.
            const qsizetype start = i++;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += pattern.mid(start, i - start);
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case u'a':
            out += QLatin1String("AP");
            break;
        case u'E':
            out += run >= 4 ? QLatin1String("dddd") : QLatin1String("ddd");
            break;
        case u'y':
            out += run == 2 ? QLatin1String("yy") : QLatin1String("yyyy");
            break;
        case u'S':
            out += QLatin1String("zzz");
            break;
        default:
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString format(const QDateTime& value, QStringView pattern)
{
    return english().toString(value, qtPattern(pattern));
}

QString format(QDate value, QStringView pattern)
{
    return english().toString(value, qtPattern(pattern));
}

std::optional<QDateTime> parseIso8601(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int msec = 0;
    if (m.hasCaptured(7)) {
        const QString fraction = QString(m.captured(7) + QStringLiteral("000")).left(3);
        msec = fraction.toInt();
    }
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time);
    QDateTime utc(date, time, Qt::UTC);
    if (m.hasCaptured(9)) {
        const int hours = m.captured(10).toInt();
        const int minutes = m.captured(11).toInt();
        if (minutes > 59)
            return std::nullopt;
        const int offset = (hours * 60 + minutes) * 60;
        utc = utc.addSecs(m.captured(9) == u'-' ? offset : -offset);
    }
    return utc;
}

QString fixedDecimals(double value, int decimals, int shift)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    decimals = std::max(0, decimals);
    shift = std::max(0, shift);

    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    const QString whole = dot < 0 ? text : text.left(dot);
    QString digits = whole + (dot < 0 ? QString() : text.mid(dot + 1));
    qsizetype point = whole.size() + shift;
    const qsizetype needed = point + decimals + 1;
    if (digits.size() < needed)
        digits += QString(needed - digits.size(), u'0');

    QString kept = digits.left(point + decimals);
    if (digits[point + decimals] >= u'5') {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
                continue;
            }
            kept[i] = QChar(kept[i].unicode() + 1);
            break;
        }
        if (i < 0) {
            kept.prepend(u'1');
            ++point;
        }
    }
    QString intPart = kept.left(point);
    while (intPart.size() > 1 && intPart.front() == u'0')
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    const QString fracPart = kept.mid(point);
    QString out = fracPart.isEmpty() ? intPart : intPart + u'.' + fracPart;
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

qint64 roundHalfAwayFromZero(double value, int shift)
{
    if (!std::isfinite(value))
        return 0;
    return fixedDecimals(value, 0, shift).toLongLong();
}

QString groupThousands(const QString& plainNumber)
{
    const bool negative = plainNumber.startsWith(u'-');
    const QString body = negative ? plainNumber.mid(1) : plainNumber;
    const qsizetype dot = body.indexOf(u'.');
    const QString whole = dot < 0 ? body : body.left(dot);
    if (!std::all_of(whole.cbegin(), whole.cend(), [](QChar c) { return c.isDigit(); }))
        return plainNumber;
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u',';
        grouped += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + (dot < 0 ? QString() : body.mid(dot));
}

} // namespace locale_format
