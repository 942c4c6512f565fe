#pragma once

// An invitation to sign up (by e-mail, a WhatsApp number, a saved list or
// the signup link) as the invitation list answers it, read strictly: a value
// of the wrong JSON kind fails the whole page, nothing is converted. The
// lists keep each invitation as a row of eleven text keys, which the
// screens and the client filter read.

#include "core/list_state.h"
#include "utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct Invitation {
    qint64 id = 0;
    QString email;
    QString inviterEmail;
    QString inviterName;
    QString inviteCode;
    QString status;
    QString invitedDate; // ISO-8601 as sent
    std::optional<QString> signupDate;
    std::optional<QString> phone;
    std::optional<QString> countryCode;
    std::optional<QString> type;

    static std::optional<Invitation> fromJson(const json::Object& object, QString* error = nullptr);
};

// The page envelope: `count` and `results` are required, `next` and
// `previous` texts or null.
struct InvitationResponse {
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<Invitation> results;

    static std::optional<InvitationResponse> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<InvitationResponse> fromBytes(const QByteArray& body, QString* error = nullptr);
};

enum class InviteType { email, whatsapp, url };
// "email", "whatsapp" (any case); anything else, empty included, is a link.
InviteType inviteTypeOf(const QString& type);

// One invitation as the lists keep it: the keys of `keys()` in that order.
struct InviteRow {
    QList<QPair<QString, QString>> entries;
    // The id, when the row's `id` is a decimal integer; -1 otherwise.
    qint64 id = -1;

    static const QStringList& keys();
    static InviteRow from(const Invitation& invitation);
    // A row of the given pairs (rows made elsewhere, tests).
    static InviteRow of(QList<QPair<QString, QString>> entries);

    // The value under `key`; empty when the row has none.
    QString value(const QString& key) const;
    // The first non-empty value among `keys`.
    QString firstOf(std::initializer_list<const char*> keys) const;
    bool hasKey(const QString& key) const;
    bool operator==(const InviteRow&) const = default;
};

namespace invite {

// "dd/MM/yyyy" of the user's day of the time stamp (its local day when it
// carries "Z" or an offset, as written otherwise); empty for none; a text
// that is no date unchanged.
QString formatDate(const std::optional<QString>& iso);

// The page size of every invitation list.
inline constexpr int kPageSize = core::kPageSize;

// "invitations_yyyyMMdd_HHmmss.xlsx".
QString exportFileName(const QDateTime& local);

// The signup link: the web front end's base, "/auth/signup?invite_code=" and
// the code, percent-encoded.
QString signupLink(const QString& webBase, const QString& code);

} // namespace invite
