#pragma once

// How the compact campaign screens word and colour a campaign's values: the
// status and type as read, the time span, the dates (the calendar day as
// written, "N/A" when missing) and the recipient statuses and channel.

#include "utils/design_tokens.h"

#include <QRgb>
#include <QString>

#include <optional>

struct Campaign;

namespace campaign_compact {

// Trimmed; empty "N/A"; IN_PROGRESS, COMPLETED and PENDING (any case) by
// name; else each "_"-separated part capitalised, joined with blanks.
QString formatStatus(const QString& status);
// IN_PROGRESS and COMPLETED blue, PENDING orange, the rest grey.
tokens::Colour campaignStatusColor(const QString& status);
// "BULK_EMAIL" reads "Bulk Email".
QString formatCampaignType(const QString& type);
// "5-10 seconds"; "mins" without a unit; "N/A" without both ranges.
QString formatTimeSpan(const Campaign& campaign);
// "dd-MM-yyyy" of the local day (a time without a zone as written); the
// text itself when it does not parse; `missing` when absent or empty.
QString formatDate(const std::optional<QString>& date, const QString& missing = QStringLiteral("N/A"));
// The moment in local time, "MMM d, yyyy, HH:mm"; "N/A" when it does not parse.
QString formatCreatedOn(const std::optional<QString>& date);
// DELIVERED green, FAILED red, PENDING orange, SENT blue, else grey (exact, upper-cased).
tokens::Colour recipientStatusColor(const std::optional<QString>& status);

struct Channel {
    QString label; // "WhatsApp", "Email" or "Message"
    QString icon; // Material icon name
    QRgb color;
};
Channel channelOf(const QString& campaignType);

// "whatsapp" when the type holds WHATSAPP (case as sent), else "email".
QString setupType(const QString& campaignType);

} // namespace campaign_compact
