#include "models/invites/invitation.h"

#include "models/record_bytes.h"

#include "utils/export_file.h"
#include "utils/query_encoder.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

enum class InviteValueKind { Text, Integer };

// Present and not null, and of another kind than `kind`.
bool inviteKindWrong(const json::Object& object, std::string_view key, InviteValueKind kind)
{
    const auto it = object.find(key);
    if (it == object.end() || it->value().is_null())
        return false;
    return kind == InviteValueKind::Text ? !it->value().is_string() : !it->value().is_int64();
}

bool inviteRefuse(QString* error, QString text)
{
    if (error)
        *error = std::move(text);
    return false;
}

bool inviteKindsOk(const json::Object& object, QString* error)
{
    for (const char* key : { "email", "inviter_email", "inviter_name", "invite_code", "status", "invited_date",
             "signup_date", "phone", "country_code", "type" })
        if (inviteKindWrong(object, key, InviteValueKind::Text))
            return inviteRefuse(error, QStringLiteral("%1: expected a text").arg(QLatin1String(key)));
    return true;
}

} // namespace

std::optional<Invitation> Invitation::fromJson(const json::Object& object, QString* error)
{
    const auto id = object.find("id");
    if (id == object.end() || !id->value().is_int64()) {
        inviteRefuse(error, QStringLiteral("id: expected an integer"));
        return std::nullopt;
    }
    if (!inviteKindsOk(object, error))
        return std::nullopt;
    const json::Reader r(object);
    Invitation i;
    i.id = id->value().get_int64();
    i.email = r.string("email");
    i.inviterEmail = r.string("inviter_email");
    i.inviterName = r.string("inviter_name");
    i.inviteCode = r.string("invite_code");
    i.status = r.string("status");
    i.invitedDate = r.string("invited_date");
    i.signupDate = r.optString("signup_date");
    i.phone = r.optString("phone");
    i.countryCode = r.optString("country_code");
    i.type = r.optString("type");
    return i;
}

std::optional<InvitationResponse> InvitationResponse::fromJson(const json::Object& object, QString* error)
{
    const auto count = object.find("count");
    if (count == object.end() || !count->value().is_int64()) {
        inviteRefuse(error, QStringLiteral("count: expected an integer"));
        return std::nullopt;
    }
    for (const char* key : { "next", "previous" })
        if (inviteKindWrong(object, key, InviteValueKind::Text)) {
            inviteRefuse(error, QStringLiteral("%1: expected a text").arg(QLatin1String(key)));
            return std::nullopt;
        }
    const auto results = object.find("results");
    if (results == object.end() || !results->value().is_array()) {
        inviteRefuse(error, QStringLiteral("results: expected a list"));
        return std::nullopt;
    }
    const json::Reader r(object);
    InvitationResponse page;
    page.count = count->value().get_int64();
    page.next = r.optString("next");
    page.previous = r.optString("previous");
    const json::Array& rows = results->value().get_array();
    page.results.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QString rowError;
        std::optional<Invitation> row;
        if (rows[i].is_object())
            row = Invitation::fromJson(rows[i].get_object(), &rowError);
        else
            rowError = QStringLiteral("expected an object");
        if (!row) {
            inviteRefuse(error, QStringLiteral("results[%1].%2").arg(i).arg(rowError));
            return std::nullopt;
        }
        page.results.append(std::move(*row));
    }
    return page;
}

std::optional<InvitationResponse> InvitationResponse::fromBytes(const QByteArray& body, QString* error)
{
    // An invitation keeps texts and numbers only: the page is parsed into
    // the call's arena.
    return readTransientRecord<InvitationResponse>(body, error);
}

InviteType inviteTypeOf(const QString& type)
{
    const QString t = type.toLower();
    if (t == u"email")
        return InviteType::email;
    if (t == u"whatsapp")
        return InviteType::whatsapp;
    return InviteType::url;
}

const QStringList& InviteRow::keys()
{
    static const QStringList names { "id", "email", "status", "inviter_name", "invite_code", "invited_date",
        "signup_date", "date", "phone", "country_code", "type" };
    return names;
}

InviteRow InviteRow::from(const Invitation& i)
{
    InviteRow row;
    row.id = i.id;
    row.entries = { { QStringLiteral("id"), QString::number(i.id) }, { QStringLiteral("email"), i.email },
        { QStringLiteral("status"), i.status.toLower() }, { QStringLiteral("inviter_name"), i.inviterName },
        { QStringLiteral("invite_code"), i.inviteCode }, { QStringLiteral("invited_date"), i.invitedDate },
        { QStringLiteral("signup_date"), invite::formatDate(i.signupDate) },
        { QStringLiteral("date"), invite::formatDate(i.invitedDate) },
        { QStringLiteral("phone"), i.phone.value_or(QString()) },
        { QStringLiteral("country_code"), i.countryCode.value_or(QString()) },
        { QStringLiteral("type"), i.type.value_or(QString()) } };
    return row;
}

InviteRow InviteRow::of(QList<QPair<QString, QString>> entries)
{
    InviteRow row;
    row.entries = std::move(entries);
    bool ok = false;
    const qint64 id = row.value(QStringLiteral("id")).toLongLong(&ok);
    row.id = ok ? id : -1;
    return row;
}

QString InviteRow::value(const QString& key) const
{
    for (const auto& [k, v] : entries)
        if (k == key)
            return v;
    return {};
}

QString InviteRow::firstOf(std::initializer_list<const char*> names) const
{
    for (const char* key : names)
        if (QString v = value(QLatin1String(key)); !v.isEmpty())
            return v;
    return {};
}

bool InviteRow::hasKey(const QString& key) const
{
    for (const auto& entry : entries)
        if (entry.first == key)
            return true;
    return false;
}

namespace invite {

QString formatDate(const std::optional<QString>& iso)
{
    if (!iso)
        return {};
    const QString text = iso->trimmed();
    QDate day;
    // The date as the stamp names it: a zone or "Z" is honoured (the date in
    // UTC), a stamp without one is read as written.
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-]\\d\\d(:?\\d\\d)?)$"));
    if (text.contains(u'T') || text.contains(u' ')) {
        QString stamp = text;
        stamp.replace(u' ', u'T');
        const QDateTime at = QDateTime::fromString(stamp, Qt::ISODateWithMs);
        if (at.isValid())
            day = zoned.match(stamp).hasMatch() ? at.toUTC().date() : at.date();
    } else {
        day = QDate::fromString(text, Qt::ISODate);
    }
    if (!day.isValid())
        return *iso;
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString exportFileName(const QDateTime& local)
{
    return export_file::stampedName(QStringLiteral("invitations_"), QStringLiteral(".xlsx"), local);
}

QString signupLink(const QString& webBase, const QString& code)
{
    return webBase + QStringLiteral("/auth/signup?invite_code=") + query::encodeComponent(code);
}

} // namespace invite
