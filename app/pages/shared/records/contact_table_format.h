#pragma once

// Cell texts shared by the desktop contact tables.

#include <QString>

struct ContactData;

namespace app_clock {
class LocalBatch;
}

namespace contact_format {

// "5 Mar, 2025, 09:07" in local time; the text unchanged when it is no
// ISO-8601 date-time, "—" when it is empty.
QString formatDateTime(const QString& text);
// The same, converted in `batch` (a table's rows, formatted together).
QString formatDateTime(const QString& text, const app_clock::LocalBatch& batch);
// "Jan" … "Dec", the month clamped into 1..12.
QString monthName(int month);
// "2024-03-05 09:07" in local time, for the saved-list table; same fallbacks.
QString formatListDateTime(const QString& text);
// dd/MM/yyyy of the local date; "—" when empty, the text when it is no date.
QString formatAddedAt(const QString& text);
// Name, a blank and the last name, trimmed.
QString fullName(const ContactData& contact);

} // namespace contact_format
