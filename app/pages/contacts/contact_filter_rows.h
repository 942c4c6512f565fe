#pragma once

// The rows the contact filter drawers (the contacts' and the master
// contacts') both show, over one ContactFilterController, their options
// asked of the home controller `h` (none once it is gone).

#include "utils/json.h"

#include <QPointer>

#include <functional>

class ContactFilterController;
class FilterDrawerBody;
class HomeOptions;

namespace contact_filter_rows {

// "Call Remark" and "Call Status": options by label, chosen by value.
void addCallRows(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h);
// "Company": the companies by name, chosen by id.
void addCompanyRow(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h);
// "Email", "Corporate Phone", "Seniority", "Departments" and "Assignation Status".
void addContactRows(FilterDrawerBody* body, ContactFilterController* f);
// "Country" and "Source".
void addCountryAndSourceRows(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h);
// "Created On", then "Business": the businesses by `label`, chosen by id.
void addCreatedAndBusinessRows(
    FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h, QString (*label)(const json::Object&));

} // namespace contact_filter_rows
