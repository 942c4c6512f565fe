/*
 * Turns the date texts and names of contacts into what a table cell shows. The date formatters
 * share one path: an empty text gives a dash, a text that cannot be read comes back unchanged, and
 * a date-time is converted to local time before it is written. `formatDateTimeBy` takes that
 * conversion as a parameter, so that single cells and batches get the same layout.
 */
#include "pages/shared/records/contact_table_format.h"

#include "models/contact/contact_model.h"
#include "utils/app_clock.h"

#include <QDateTime>

#include <algorithm>

namespace contact_format {
namespace {

// Tries the form with milliseconds before the plain one. The result can still be invalid, so
// callers test it.
QDateTime parseIso(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t;
}

const QString kDash = QStringLiteral("—");

} // namespace

QString monthName(int month)
{
    static const char* const names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // Clamped before indexing: 0 gives "Jan" and 13 gives "Dec" instead of reading outside the
    // array.
    return QString::fromLatin1(names[std::clamp(month, 1, 12) - 1]);
}

namespace {

// "5 Mar, 2025, 09:07" of `text`, made local by `toLocal`.
template <class ToLocal> QString formatDateTimeBy(const QString& text, ToLocal toLocal)
{
    if (text.isEmpty())
        return kDash;
    const QDateTime parsed = parseIso(text);
    if (!parsed.isValid())
        return text;
    const QDateTime t = toLocal(parsed);
    return QString::number(t.date().day()) + u' ' + monthName(t.date().month()) + QStringLiteral(", ")
        + QString::number(t.date().year()) + QStringLiteral(", ") + t.toString(QStringLiteral("HH:mm"));
}

} // namespace

QString formatDateTime(const QString& text)
{
    return formatDateTimeBy(text, [](const QDateTime& at) { return app_clock::local(at); });
}

QString formatDateTime(const QString& text, const app_clock::LocalBatch& batch)
{
    return formatDateTimeBy(text, [&batch](const QDateTime& at) { return batch.local(at); });
}

QString formatListDateTime(const QString& text)
{
    if (text.isEmpty())
        return kDash;
    const QDateTime parsed = parseIso(text);
    return parsed.isValid() ? app_clock::local(parsed).toString(QStringLiteral("yyyy-MM-dd HH:mm")) : text;
}

QString formatAddedAt(const QString& text)
{
    if (text.isEmpty())
        return kDash;
    const QDateTime parsed = parseIso(text);
    if (parsed.isValid())
        return app_clock::local(parsed).toString(QStringLiteral("dd/MM/yyyy"));
    // A date read here has no time of day, so it is written as it stands; a conversion to local
    // time could move it to the neighbouring day.
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString fullName(const ContactData& contact)
{
    return QString(contact.name + u' ' + contact.lastName).trimmed();
}

} // namespace contact_format
