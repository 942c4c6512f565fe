#pragma once

// Pieces the contact profile's columns and tab bodies share; the ones every
// profile shares are in common_widgets/profile/profile_widgets.h.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class ContactDetailController;
class QLabel;
struct ContactLog;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
struct ContactDetails;

namespace profile {

QString textContactProfileColumns(const std::optional<QString>& v);
QString displayName(const ContactDetails& d);
QString headlineText(const ContactDetails& d);
QString phoneOf(const ContactDetails& d);
QString locationText(const ContactDetails& d);
QList<json::Object> partnerEntries(const ContactDetails& d);
QWidget* partnerEntry(const json::Object& e);
// What an entry of the contact's activity is called, the same in the
// Overview's recent activity and in the Notes timeline: the log's own
// title where the activity log names the action ("Created Contact",
// "Contact Updated"), else the action's key in words.
QString activityLabel(const QString& action);
// The round badge of a log entry's author: `name`'s initials, `size`
// across, on `look` (rounded to a circle).
QLabel* logAuthorBadge(const QString& name, int size, DtCardLook look, QWidget* parent);
// Fills `rows`, the layout of `holder`, from the contact's activity now and
// at each change of it: `addRows` for a log with entries, "No activity
// recorded yet." for none.
void fillFromContactLogs(ContactDetailController* controller, QWidget* holder, QVBoxLayout* rows,
    std::function<void(const QList<ContactLog>& logs)> addRows);

} // namespace profile
