#include "models/invites/invitation.h"

#include "models/record_bytes.h"
#include "utils/app_clock.h"

#include "utils/export_file.h"
#include "utils/query_encoder.h"
#include "utils/json_fields.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace {

bool inviteRefuse(QString* error, QString text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// Present and not null, and no text.
bool inviteNoText(const json::Value* v)
{
    return v && !v->is_null() && !v->is_string();
}

const json::KeyTable& inviteKeys()
{
    static const json::KeyTable keys { "id", "email", "inviter_email", "inviter_name", "invite_code", "status",
        "invited_date", "signup_date", "phone", "country_code", "type" };
    return keys;
}

// One invitation from `r` (Rule::Strict over inviteKeys()); the texts that
// repeat down a page (who invited, the status, the kind) from `pool`.
std::optional<Invitation> readInvitation(const json::Reader& r, json::TextPool* pool, QString* error)
{
    const json::Value* id = r.get("id");
    if (!id || !id->is_int64()) {
        inviteRefuse(error, QStringLiteral("id: expected an integer"));
        return std::nullopt;
    }
    Invitation i;
    i.id = id->get_int64();
    i.email = r.string("email");
    i.inviterEmail = r.string("inviter_email", pool);
    i.inviterName = r.string("inviter_name", pool);
    i.inviteCode = r.string("invite_code");
    i.status = r.string("status", pool);
    json::readFields(r, { { "invited_date", i.invitedDate }, { "signup_date", i.signupDate }, { "phone", i.phone } });
    i.countryCode = r.optString("country_code", pool);
    i.type = r.optString("type", pool);
    if (!r.failed())
        return i;
    // The first key, in this order, whose value is no text.
    for (const char* key : { "email", "inviter_email", "inviter_name", "invite_code", "status", "invited_date",
             "signup_date", "phone", "country_code", "type" })
        if (inviteNoText(r.get(key))) {
            inviteRefuse(error, QStringLiteral("%1: expected a text").arg(QLatin1String(key)));
            break;
        }
    return std::nullopt;
}

// The envelope's own keys into `page`; false, with `error`, when one breaks
// its rule or `results` is no list.
bool readInviteEnvelope(const json::Object& object, InvitationResponse& page, QString* error)
{
    const auto count = object.find("count");
    if (count == object.end() || !count->value().is_int64())
        return inviteRefuse(error, QStringLiteral("count: expected an integer"));
    for (const char* key : { "next", "previous" })
        if (inviteNoText(object.if_contains(key)))
            return inviteRefuse(error, QStringLiteral("%1: expected a text").arg(QLatin1String(key)));
    const auto results = object.find("results");
    if (results == object.end() || !results->value().is_array())
        return inviteRefuse(error, QStringLiteral("results: expected a list"));
    const json::Reader r(object);
    page.count = count->value().get_int64();
    page.next = r.optString("next");
    page.previous = r.optString("previous");
    return true;
}

QString inviteRowFailure(std::size_t i, const QString& rowError)
{
    return QStringLiteral("results[%1].%2").arg(i).arg(rowError);
}

} // namespace

std::optional<Invitation> Invitation::fromJson(const json::Object& object, QString* error)
{
    return readInvitation(json::Reader(object, inviteKeys(), json::Rule::Strict), nullptr, error);
}

std::optional<InvitationResponse> InvitationResponse::fromJson(const json::Object& object, QString* error)
{
    InvitationResponse page;
    if (!readInviteEnvelope(object, page, error))
        return std::nullopt;
    const json::Array& rows = object.at("results").get_array();
    json::TextPool pool;
    page.results.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QString rowError;
        std::optional<Invitation> row;
        if (rows[i].is_object())
            row = readInvitation(
                json::Reader(rows[i].get_object(), inviteKeys(), json::Rule::Strict), &pool, &rowError);
        else
            rowError = QStringLiteral("expected an object");
        if (!row) {
            inviteRefuse(error, inviteRowFailure(i, rowError));
            return std::nullopt;
        }
        page.results.append(std::move(*row));
    }
    return page;
}

std::optional<InvitationResponse> InvitationResponse::fromBytes(const QByteArray& body, QString* error)
{
    // The rows are read as the parser meets them, from the page's own text;
    // the envelope, read last, fails the page before any row does.
    InvitationResponse page;
    json::TextPool pool;
    bool envelopeRead = false;
    std::optional<std::size_t> failedAt;
    QString rowError;
    const json::PageSinks sinks {
        [&](const json::Reader& row, std::size_t i) {
            if (failedAt)
                return;
            if (std::optional<Invitation> read = readInvitation(row, &pool, &rowError))
                page.results.append(std::move(*read));
            else
                failedAt = i;
        },
        [&](std::size_t i) {
            if (!failedAt) {
                failedAt = i;
                rowError = QStringLiteral("expected an object");
            }
        },
        [&](std::size_t rows) { page.results.reserve(qsizetype(std::min<std::size_t>(rows, 2000))); },
        [&](const json::Object& envelope) { envelopeRead = readInviteEnvelope(envelope, page, error); },
    };
    const json::PageRead status
        = json::readTransientPage(body, "results", inviteKeys(), json::Rule::Strict, sinks, error);
    if (status == json::PageRead::RowsTwice) // the document keeps the last rows: read it whole
        return readTransientRecord<InvitationResponse>(body, error);
    if (status != json::PageRead::Read || !envelopeRead)
        return std::nullopt;
    if (failedAt) {
        inviteRefuse(error, inviteRowFailure(*failedAt, rowError));
        return std::nullopt;
    }
    return page;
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
    // The user's day of the stamp: a zone or "Z" makes it a moment, shown on
    // its local day; a stamp without one is read as written.
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-]\\d\\d(:?\\d\\d)?)$"));
    if (text.contains(u'T') || text.contains(u' ')) {
        QString stamp = text;
        stamp.replace(u' ', u'T');
        const QDateTime at = QDateTime::fromString(stamp, Qt::ISODateWithMs);
        if (at.isValid())
            day = zoned.match(stamp).hasMatch() ? app_clock::localDate(at) : at.date();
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
