#pragma once

// Free functions every feature shares: the host test, dates for display and
// for the server, the chat day label, status colours and labels, the lead
// stage label, word casing, the "Not Available" placeholder and URL
// validators for form fields. (The multi-select picker bound to an
// observable text is the kit's `pickMulti`.)
// Results are reported to the user with `customSnackBar` (utils/toast.h).
// None of them throws: a text that cannot be read comes back unchanged and a
// key without an entry falls back to a neutral label and grey.

#include "utils/toast.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Always true: this application only runs on desktop hosts.
bool isDesktopHost();

// "dd-MM-yyyy", "MMM dd, yyyy, HH:mm" and "dd MMM yyyy" of an ISO-8601 date
// or date-time, shown in the user's zone (a time without a zone as written);
// any other text comes back unchanged.
QString formatDate(const QString& date);
QString formatDateTimeReadable(const QString& date);
QString formatDateDdMmmYyyy(const QString& date);

// A form date "dd-MM-yyyy" as the UTC moment of its local midnight,
// "yyyy-MM-ddTHH:mm:ssZ"; anything else comes back trimmed.
QString toApiDateUtcZ(const QString& date);

// "Today", "Yesterday" or "MMM d, yyyy" of the value's local day.
QString chatDateLabel(const QDateTime& value);
// Same, with "today" given (tests).
QString chatDateLabel(const QDateTime& value, QDate today);

QColor getStatusColor(const std::optional<QString>& status);
QString formatStatus(const std::optional<QString>& status);

struct ActiveStatus {
    QString text;
    QColor color;
};
// Only the boolean true is "Active".
ActiveStatus getActiveStatus(const QVariant& value);

QString formatLeadStage(const QString& rawStage);

// Every word capitalised, the parts after hyphens and apostrophes included.
QString StringCasing(const QString& text);

// "Not Available" for an absent or blank text, else the text unchanged.
QString getDisplayValue(const std::optional<QString>& text);

// Form validators: nothing when valid (blank counts as valid), else the message.
std::optional<QString> validateUrl(const std::optional<QString>& value);
std::optional<QString> validateLinkedinUrl(const std::optional<QString>& value);
