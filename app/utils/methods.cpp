/*
 * Converts server and form values into display texts, colours, request dates and validation
 * messages. The three date displays share one parse-and-format helper, status and stage labels
 * share one word-casing helper, and both URL validators rest on one strict parse. The only state
 * kept between calls is constant: patterns and a lookup table built on first use. The clock is
 * read in one place, the one-argument chat label, which hands the day on to the overload that
 * decides.
 */
#include "utils/methods.h"

#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/locale_format.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace {

QString formatIso(const QString& date, QStringView pattern)
{
    // The shift to the user's zone comes before formatting, so the day can change:
    // "2024-03-05T23:30:00Z" reads 06-03-2024 at UTC+2.
    const auto parsed = locale_format::parseIso8601(date);
    return parsed ? locale_format::format(app_clock::local(*parsed), pattern) : date;
}

// First letter upper-case, the rest lower-case; empty stays empty.
QString capitalised(const QString& piece)
{
    return piece.left(1).toUpper() + piece.mid(1).toLower();
}

// Underscores to spaces, each space-separated piece capitalised, joined by
// single spaces (so runs of spaces stay).
QString statusWords(const QString& text)
{
    // Works on a copy, since QString::replace changes the string it is called on. "in_PROGRESS"
    // becomes "In Progress".
    QStringList pieces = QString(text).replace(u'_', u' ').split(u' ');
    for (QString& piece : pieces)
        piece = capitalised(piece);
    return pieces.join(u' ');
}

bool hasSchemeAndHost(const QString& text, QUrl* parsed)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return false;
    // Written on success only; a caller that needs just the verdict passes null.
    if (parsed)
        *parsed = url;
    return true;
}

} // namespace

bool isDesktopHost()
{
    return true;
}

QString formatDate(const QString& date)
{
    return formatIso(date, u"dd-MM-yyyy");
}

QString formatDateTimeReadable(const QString& date)
{
    return formatIso(date, u"MMM dd, yyyy, HH:mm");
}

QString formatDateDdMmmYyyy(const QString& date)
{
    return formatIso(date, u"dd MMM yyyy");
}

QString toApiDateUtcZ(const QString& date)
{
    const QString t = date.trimmed();
    if (t.isEmpty())
        return t;
    // One-digit days and months match too, so "5-3-2024" is read as 5 March.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})-([0-9]{1,2})-([0-9]{4})$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return t;
    // The captures run day, month, year while QDate takes year, month, day. "31-02-2024" fits the
    // pattern but is no date, so it goes back as text.
    const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!day.isValid())
        return t;
    // The first moment of the day in the local zone, then written in UTC: at UTC+2, "05-03-2024"
    // becomes "2024-03-04T22:00:00Z".
    return app_clock::isoUtcSeconds(day.startOfDay());
}

QString chatDateLabel(const QDateTime& value)
{
    return chatDateLabel(value, app_clock::today());
}

QString chatDateLabel(const QDateTime& value, QDate today)
{
    // Calendar days, not 24-hour spans, so a daylight-saving change in
    // between does not move "Yesterday".
    const QDateTime local = app_clock::local(value);
    const QDate day = local.date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    // Days after today land here as well, so tomorrow shows as a date.
    return locale_format::format(local, u"MMM d, yyyy");
}

QColor getStatusColor(const std::optional<QString>& status)
{
    // An absent status and a blank one both become the empty string, which matches no case and
    // ends in grey.
    const QString s = status.value_or(QString()).trimmed().toLower();
    if (s == QLatin1String("not_started") || s == QLatin1String("not started") || s == QLatin1String("pending"))
        return tokens::color(tokens::kWarningOrange);
    if (s == QLatin1String("in_progress") || s == QLatin1String("in progress") || s == QLatin1String("active"))
        return tokens::color(tokens::kAccentBlue);
    if (s == QLatin1String("completed") || s == QLatin1String("done"))
        return tokens::color(tokens::kSuccessGreen);
    if (s == QLatin1String("failed") || s == QLatin1String("rejected"))
        return tokens::color(tokens::kDestructiveRed);
    return tokens::color(tokens::kSecondaryGrey);
}

QString formatStatus(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString()).trimmed();
    if (s.isEmpty())
        return QStringLiteral("N/A");
    return statusWords(s);
}

ActiveStatus getActiveStatus(const QVariant& value)
{
    // The type is tested before the value because QVariant::toBool would also convert the number 1
    // or the text "true"; those count as inactive.
    if (value.typeId() == QMetaType::Bool && value.toBool())
        return { QStringLiteral("Active"), tokens::color(tokens::kSuccessGreen) };
    return { QStringLiteral("Inactive"), tokens::color(tokens::kDestructiveRed) };
}

QString formatLeadStage(const QString& rawStage)
{
    const QString s = rawStage.trimmed();
    if (s.isEmpty())
        return QStringLiteral("New");
    const QString lower = s.toLower();
    // Keys are lower case, as they are compared with the lowered text, and whole strings are
    // compared, so "not interested" does not hit "interested". Underscores are not normalised at
    // this point, so a stage that can arrive in both spellings needs both as keys.
    static const QList<std::pair<QStringList, QString>> table {
        { { QStringLiteral("new"), QStringLiteral("created"), QStringLiteral("lead_captured"),
              QStringLiteral("lead captured") },
            QStringLiteral("New") },
        { { QStringLiteral("outreach_started"), QStringLiteral("outreach started"), QStringLiteral("contacted"),
              QStringLiteral("outreach") },
            QStringLiteral("Outreach Started") },
        { { QStringLiteral("responded"), QStringLiteral("interested"), QStringLiteral("responded/interested"),
              QStringLiteral("responded / interested") },
            QStringLiteral("Responded / Interested") },
        { { QStringLiteral("qualified") }, QStringLiteral("Qualified") },
        { { QStringLiteral("disqualified"), QStringLiteral("lost"), QStringLiteral("not interested") },
            QStringLiteral("Disqualified") },
    };
    for (const auto& [keys, label] : table)
        if (keys.contains(lower))
            return label;
    // A stage outside the table still gets a readable label: "demo_booked" becomes "Demo Booked".
    return statusWords(s);
}

QString StringCasing(const QString& text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Outer blanks disappear and inner runs shrink to one space, unlike in statusWords; a text of
    // blanks only gives an empty result.
    QStringList words = text.trimmed().split(space, Qt::SkipEmptyParts);
    for (QString& word : words) {
        QString out;
        bool startOfPart = true;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word.at(i);
            // The separator is kept and the next character starts a new part: "o'neil-SMITH"
            // becomes "O'Neil-Smith".
            if (c == u'-' || c == u'\'') {
                out.append(c);
                startOfPart = true;
                continue;
            }
            out.append(startOfPart ? c.toUpper() : c.toLower());
            startOfPart = false;
        }
        word = out;
    }
    return words.join(u' ');
}

QString getDisplayValue(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("Not Available");
    // Trimming serves the blank test only; the text keeps its outer blanks.
    return *text;
}

std::optional<QString> validateUrl(const std::optional<QString>& value)
{
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    if (!hasSchemeAndHost(value->trimmed(), nullptr))
        return QStringLiteral("Enter a valid URL (e.g. https://www.example.com)");
    return std::nullopt;
}

std::optional<QString> validateLinkedinUrl(const std::optional<QString>& value)
{
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    QUrl url;
    if (!hasSchemeAndHost(value->trimmed(), &url))
        return QStringLiteral("Enter a valid URL");
    // Reached only after the parse succeeded, so the host is filled in.
    if (!url.host().contains(env::value(env::kLinkedinWebDomain), Qt::CaseInsensitive))
        return QStringLiteral("Enter a valid LinkedIn URL");
    return std::nullopt;
}
