#pragma once

// The filter drawer of the desktop contact tables. Its sixteen rows edit one
// tab's filter in place (All Contacts: the home controller's `contactFilter`;
// My Contacts: its own controller's); "Apply" turns it into chips and reloads
// that tab from page 1, "Clear All" empties it and reloads, and the drawer
// stays open. The option lists come from the home controller.

#include "utils/json.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

class ContactFilterController;
class FilterDrawerBody;
class QWidget;

// The list a drawer filters: its filter, the controller holding it (the
// drawer stops touching the filter once that is gone) and its reload.
struct ContactFilterTarget {
    ContactFilterController* filter = nullptr;
    QPointer<QObject> owner;
    std::function<void()> reload;
};

// Opens the drawer; completes when it has closed. Without a target it
// filters All Contacts.
QCoro::Task<> showContactFilterDrawerDesktop(QWidget* context, ContactFilterTarget target = {});
// The drawer's body alone (what the drawer shows).
FilterDrawerBody* createContactFilterBody(ContactFilterTarget target = {});

namespace contact_filter {
// An assignee's name and e-mail, read from its `user` object when it has one.
QString partnerName(const json::Object& assignee);
QString partnerEmail(const json::Object& assignee);
// A tag's label: `tag_name`, else `name`; a business's: `business_name`,
// else `name`, else "Unknown".
QString tagLabel(const json::Object& tag);
QString businessLabel(const json::Object& business);
} // namespace contact_filter
