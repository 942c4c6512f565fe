#include "core/timefmt.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <chrono>
#include <cstdio>

namespace devserver {

std::int64_t nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

double nowSeconds()
{
    return static_cast<double>(nowMicros()) / 1e6;
}

std::string isoTime(std::int64_t micros)
{
    std::int64_t seconds = micros / 1000000;
    std::int64_t fraction = micros % 1000000;
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    std::string out = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    if (fraction != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(fraction));
        out += buf;
    }
    out += 'Z';
    return out;
}

std::optional<std::int64_t> parseIsoTime(std::string_view text)
{
    // Accepts what isoTime() writes (any fraction length) plus explicit offsets.
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    std::int64_t fraction = 0;
    QString whole = s;
    if (dot > 0) {
        qsizetype end = dot + 1;
        while (end < s.size() && s.at(end).isDigit())
            ++end;
        QString digits = s.mid(dot + 1, end - dot - 1).left(6);
        while (digits.size() < 6)
            digits += QLatin1Char('0');
        fraction = digits.toLongLong();
        whole = s.left(dot) + s.mid(end);
    }
    // Without a zone Qt would read local time; the main API always sends one.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    const QDateTime t = QDateTime::fromString(whole, Qt::ISODate);
    if (!t.isValid() || !zone.match(whole).hasMatch())
        return std::nullopt;
    return t.toSecsSinceEpoch() * 1000000 + fraction;
}

} // namespace devserver
