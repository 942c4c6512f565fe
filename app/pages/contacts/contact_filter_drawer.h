#pragma once

// The filter drawer of the desktop contact tables. Its sixteen rows edit the
// All Contacts filter (the home controller's `contactFilter`) in place;
// "Apply" turns it into chips and reloads All Contacts from page 1, "Clear
// All" empties it and reloads, and the drawer stays open.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>

class FilterDrawerBody;
class QWidget;

// Opens the drawer; completes when it has closed.
QCoro::Task<> showContactFilterDrawerDesktop(QWidget* context);
// The drawer's body alone (what the drawer shows).
FilterDrawerBody* createContactFilterBody();

namespace contact_filter {
// An assignee's name and e-mail, read from its `user` object when it has one.
QString partnerName(const json::Object& assignee);
QString partnerEmail(const json::Object& assignee);
// A tag's label: `tag_name`, else `name`; a business's: `business_name`,
// else `name`, else "Unknown".
QString tagLabel(const json::Object& tag);
QString businessLabel(const json::Object& business);
} // namespace contact_filter
