#include "utils/locale_format.h"

#include "utils/app_clock.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <iterator>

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

QString withYear(QStringView pattern)
{
    // The day and month as the short forms write them, whole runs of letters.
    static const QRegularExpression monthDay(QStringLiteral("(?<![A-Za-z])(MMMM?\\s+dd?)(?![A-Za-z])"));
    static const QRegularExpression dayMonth(QStringLiteral("(?<![A-Za-z])(dd?\\s+MMMM?)(?![A-Za-z])"));
    static const QRegularExpression numeric(QStringLiteral("(?<![A-Za-z])(MM-dd)(?![A-Za-z])"));
    QString out = pattern.toString();
    if (const QRegularExpressionMatch m = monthDay.match(out); m.hasMatch())
        return out.insert(m.capturedEnd(1), QStringLiteral(", yyyy"));
    if (const QRegularExpressionMatch m = dayMonth.match(out); m.hasMatch())
        return out.insert(m.capturedEnd(1), QStringLiteral(" yyyy"));
    if (const QRegularExpressionMatch m = numeric.match(out); m.hasMatch())
        return out.insert(m.capturedStart(1), QStringLiteral("yyyy-"));
    return out;
}

QString formatShort(const QDateTime& value, QStringView pattern)
{
    if (value.isValid() && value.date().year() != app_clock::today().year())
        return format(value, withYear(pattern));
    return format(value, pattern);
}

QString formatShort(QDate value, QStringView pattern)
{
    if (value.isValid() && value.year() != app_clock::today().year())
        return format(value, withYear(pattern));
    return format(value, pattern);
}

namespace {

// The fields of an ISO-8601 text as the pattern below reads them.
struct IsoFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    bool zone = false; // "Z" or an offset
    bool offset = false;
    bool negative = false;
    int offsetHours = 0;
    int offsetMinutes = 0;
};

bool isoDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What follows the year, read as the pattern does: -?MM-?DD, then an
// optional [ T]hh[:mm[:ss[.fff]]] with an optional zone, to the end.
bool readIsoAfterYear(QStringView t, qsizetype i, IsoFields& f)
{
    const qsizetype n = t.size();
    const auto two = [&](int& out) {
        if (i + 1 >= n || !isoDigit(t[i]) || !isoDigit(t[i + 1]))
            return false;
        out = (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0');
        i += 2;
        return true;
    };
    if (i < n && t[i] == u'-')
        ++i;
    if (!two(f.month))
        return false;
    if (i < n && t[i] == u'-')
        ++i;
    if (!two(f.day))
        return false;
    if (i == n)
        return true;
    if (t[i] != u' ' && t[i] != u'T')
        return false;
    ++i;
    if (!two(f.hour))
        return false;
    const qsizetype beforeMinutes = i;
    if (i < n && t[i] == u':')
        ++i;
    if (two(f.minute)) {
        const qsizetype beforeSeconds = i;
        if (i < n && t[i] == u':')
            ++i;
        if (two(f.second)) {
            if (i + 1 < n && (t[i] == u'.' || t[i] == u',') && isoDigit(t[i + 1])) {
                ++i;
                int taken = 0;
                for (; i < n && isoDigit(t[i]); ++i)
                    if (taken < 3) {
                        f.msec = f.msec * 10 + (t[i].unicode() - u'0');
                        ++taken;
                    }
                for (; taken < 3; ++taken)
                    f.msec *= 10;
            }
        } else {
            i = beforeSeconds;
        }
    } else {
        i = beforeMinutes;
    }
    const qsizetype beforeZone = i;
    if (i < n && t[i] == u' ')
        ++i;
    if (i < n && (t[i] == u'z' || t[i] == u'Z')) {
        ++i;
        f.zone = true;
    } else if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        f.negative = t[i] == u'-';
        ++i;
        if (two(f.offsetHours)) {
            f.zone = f.offset = true;
            const qsizetype beforeOffsetMinutes = i;
            if (i < n && t[i] == u':')
                ++i;
            if (!two(f.offsetMinutes))
                i = beforeOffsetMinutes;
        } else {
            i = beforeZone;
        }
    } else {
        i = beforeZone;
    }
    return i == n;
}

// The year takes 4 to 6 digits, as many as leave the rest readable.
bool readIsoAscii(QStringView t, IsoFields& f)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    qsizetype run = 0;
    while (i + run < t.size() && run < 6 && isoDigit(t[i + run]))
        ++run;
    for (qsizetype length = run; length >= 4; --length) {
        IsoFields tried;
        if (!readIsoAfterYear(t, i + length, tried))
            continue;
        int year = 0;
        for (qsizetype k = i; k < i + length; ++k)
            year = year * 10 + (t[k].unicode() - u'0');
        tried.year = negative ? -year : year;
        f = tried;
        return true;
    }
    return false;
}

// The system's zone as Qt reads it, looked up again only when TZ changes,
// and whether it ever changes its offset for summer time.
struct SystemZone {
    QTimeZone zone;
    bool summers = true;
};

const SystemZone& systemZone()
{
    struct Held {
        bool made = false;
        QByteArray tz;
        SystemZone system;
    };
    thread_local Held held;
    QByteArray tz = qgetenv("TZ");
    if (!held.made || tz != held.tz) {
        held.made = true;
        held.tz = std::move(tz);
        held.system.zone = QTimeZone::systemTimeZone();
        held.system.summers = held.system.zone.hasDaylightTime();
    }
    return held.system;
}

// No change of offset within a day either side of `at`: near one (an hour
// skipped or repeated) the local time is left to the C library's choice.
bool steadyAround(const SystemZone& local, const QDateTime& at)
{
    if (!local.summers)
        return true;
    constexpr qint64 kDay = 24 * 3600 * 1000;
    const qint64 ms = at.toMSecsSinceEpoch();
    return local.zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms - kDay, Qt::UTC))
        == local.zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms + kDay, Qt::UTC));
}

// `inSystemZone`: a time without a zone is made in the system's zone, where
// that names the same wall time and moment as the local time would (else as
// local time). The zone is looked up only for such a time: a list page's
// times mostly carry their zone.
std::optional<QDateTime> isoDateTime(const IsoFields& f, bool inSystemZone = false)
{
    const QDate date(f.year, f.month, f.day);
    if (!date.isValid())
        return std::nullopt;
    const QTime time(f.hour, f.minute, f.second, f.msec);
    if (!time.isValid())
        return std::nullopt;
    if (!f.zone) {
        if (const SystemZone* local = inSystemZone ? &systemZone() : nullptr; local && local->zone.isValid()) {
            QDateTime in(date, time, local->zone);
            if (in.isValid() && in.date() == date && in.time() == time && steadyAround(*local, in))
                return in;
        }
        return QDateTime(date, time);
    }
    QDateTime utc(date, time, Qt::UTC);
    if (f.offset) {
        if (f.offsetMinutes > 59)
            return std::nullopt;
        const int offset = (f.offsetHours * 60 + f.offsetMinutes) * 60;
        utc = utc.addSecs(f.negative ? offset : -offset);
    }
    return utc;
}

// The same pattern by regular expression, for texts with other than ASCII
// characters (its digits are any script's, read as Qt reads them).
std::optional<QDateTime> parseIso8601ByPattern(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    IsoFields f;
    f.year = m.captured(1).toInt();
    f.month = m.captured(2).toInt();
    f.day = m.captured(3).toInt();
    f.hour = m.captured(4).toInt();
    f.minute = m.captured(5).toInt();
    f.second = m.captured(6).toInt();
    if (m.hasCaptured(7))
        f.msec = QString(m.captured(7) + QStringLiteral("000")).left(3).toInt();
    f.zone = m.hasCaptured(8);
    f.offset = m.hasCaptured(9);
    f.negative = m.captured(9) == u'-';
    f.offsetHours = m.captured(10).toInt();
    f.offsetMinutes = m.captured(11).toInt();
    return isoDateTime(f);
}

// Read by hand: a list page reads a date or two per row, and the regular
// expression (with its captured texts) cost more than the rest of the row.
std::optional<QDateTime> readIso8601(const QString& text, bool inSystemZone)
{
    // Both readings start at a sign or a digit (of any script, one outside
    // the first plane as a surrogate pair): a text of megabytes that is no
    // date, a name or a label sent where a date goes, is turned down
    // without being scanned for its script.
    if (text.isEmpty())
        return std::nullopt;
    if (const QChar first = text.front();
        first != u'+' && first != u'-' && !first.isDigit() && !first.isHighSurrogate())
        return std::nullopt;
    for (QChar c : text)
        if (c.unicode() > 0x7F) {
            const std::optional<QDateTime> at = parseIso8601ByPattern(text);
            if (!inSystemZone || !at || at->timeSpec() != Qt::LocalTime)
                return at;
            IsoFields f;
            f.year = at->date().year();
            f.month = at->date().month();
            f.day = at->date().day();
            f.hour = at->time().hour();
            f.minute = at->time().minute();
            f.second = at->time().second();
            f.msec = at->time().msec();
            return isoDateTime(f, inSystemZone);
        }
    // "$" of the pattern also stands before one final line break.
    QStringView view(text);
    if (view.endsWith(u'\n'))
        view.chop(1);
    IsoFields f;
    if (!readIsoAscii(view, f))
        return std::nullopt;
    return isoDateTime(f, inSystemZone);
}

} // namespace

std::optional<QDateTime> parseIso8601(const QString& text)
{
    return readIso8601(text, false);
}

std::optional<QDateTime> parseIso8601InSystemZone(const QString& text)
{
    return readIso8601(text, true);
}

std::optional<QDateTime> parseTrimmedIso8601InSystemZone(std::string_view utf8)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!utf8.empty() && blank(utf8.front()))
        utf8.remove_prefix(1);
    while (!utf8.empty() && blank(utf8.back()))
        utf8.remove_suffix(1);
    // A list page reads a date or two per row: the ASCII ones (all that the
    // server writes) go straight to the reading by hand, as readIso8601
    // takes them, without a text made for each.
    char16_t wide[64];
    bool ascii = utf8.size() <= std::size(wide);
    for (std::size_t i = 0; ascii && i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        ascii = c < 0x80;
        wide[i] = char16_t(c);
    }
    if (!ascii)
        return readIso8601(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).trimmed(), true);
    if (utf8.empty() || (utf8.front() != '+' && utf8.front() != '-' && (utf8.front() < '0' || utf8.front() > '9')))
        return std::nullopt;
    IsoFields f;
    if (!readIsoAscii(QStringView(wide, qsizetype(utf8.size())), f))
        return std::nullopt;
    return isoDateTime(f, true);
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
