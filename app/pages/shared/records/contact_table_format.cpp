#include "pages/shared/records/contact_table_format.h"

#include "models/contact/contact_model.h"
#include "utils/app_clock.h"

#include <QDateTime>

#include <algorithm>

namespace contact_format {
namespace {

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
    return QString::fromLatin1(names[std::clamp(month, 1, 12) - 1]);
}

QString formatDateTime(const QString& text)
{
    if (text.isEmpty())
        return kDash;
    const QDateTime parsed = parseIso(text);
    if (!parsed.isValid())
        return text;
    const QDateTime t = app_clock::local(parsed);
    return QString::number(t.date().day()) + u' ' + monthName(t.date().month()) + QStringLiteral(", ")
        + QString::number(t.date().year()) + QStringLiteral(", ") + t.toString(QStringLiteral("HH:mm"));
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
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString fullName(const ContactData& contact)
{
    return QString(contact.name + u' ' + contact.lastName).trimmed();
}

} // namespace contact_format
