#pragma once

// A saved list as the send-invite page offers it: its id, name and record
// count (both numbers as a JSON number or a text holding one, else 0), and
// the six kinds of list with the model name the list endpoint takes and
// the list type an invitation is sent with.

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct InviteSavedList {
    qint64 id = 0;
    QString name;
    qint64 recordCount = 0;

    static InviteSavedList fromJson(const json::Object& object);
    // The objects among a page's `results` (a missing list gives none);
    // nothing when the body is no JSON object.
    static std::optional<QList<InviteSavedList>> pageFromBytes(const QByteArray& body, QString* error = nullptr);
    bool operator==(const InviteSavedList&) const = default;
};

struct InviteListKind {
    QString label; // "Contact"
    QString sourceModel; // "lead.Contact"
    QString listType; // "contact"
    QString one; // "contact"
    QString many; // "contacts"
};

namespace invite {

const QList<InviteListKind>& listKinds();
// "1 contact", "12 companies".
QString recordCountText(qint64 count, const InviteListKind& kind);

} // namespace invite
