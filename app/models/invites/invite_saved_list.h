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
    bool operator==(const InviteSavedList&) const = default;
};

// One page of saved lists: the objects among its `results` (a missing list
// gives none) and whether a `next` page follows.
struct InviteSavedListPage {
    QList<InviteSavedList> lists;
    bool hasMore = false;

    // Nothing when the body is no JSON object.
    static std::optional<InviteSavedListPage> fromBytes(const QByteArray& body, QString* error = nullptr);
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
