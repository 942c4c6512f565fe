#pragma once

// The filter state of one contact table: free-text filters, picked option
// values, the assignation choice and the applied filters the chips show.
// It turns the state into the query suffix a list request appends and never
// calls the server itself. A plain object: it lives as long as its owner
// (the list controller), registers nothing and survives the drawer closing.
//
// Picked entries are kept as the server sends them (maps); removing a chip
// removes the first entry equal to the one it carries.

#include "common_model/applied_filter.h"
#include "core/text_editing_controller.h"
#include "core/observable.h"
#include "models/company/company_info.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QVariant>

class ContactFilterController {
public:
    ContactFilterController() = default;
    ContactFilterController(const ContactFilterController&) = delete;
    ContactFilterController& operator=(const ContactFilterController&) = delete;

    TextEditingController titleController;
    // Bound by the master contacts drawer; no part of the query or the chips.
    TextEditingController productTagsController;
    TextEditingController emailController;
    TextEditingController corporatePhoneController;
    TextEditingController seniorityController;
    TextEditingController departmentsController;
    TextEditingController leadFromController;
    TextEditingController createdStartController; // yyyy-MM-dd
    TextEditingController createdEndController; // yyyy-MM-dd

    core::RxList<json::Object> selectedCallStatuses; // {value, label}
    core::RxList<json::Object> selectedCallRemarks; // {value, label}
    core::RxList<json::Object> selectedAssignees; // {user: {id, name}}
    core::RxList<json::Object> selectedUpdatedBy; // {user: {id, name}}
    core::RxList<json::Object> selectedCreatedBy; // {user: {id, name}}
    core::RxList<CompanyInfo> selectedCompanies;
    core::RxList<QString> selectedSources;
    core::RxList<json::Object> selectedBusinesses; // {id, business_name | name}
    core::RxList<QString> selectedCountries;
    core::RxList<json::Object> selectedTags; // {id, tag_name | name}
    // The drawer's first page of tag options without a search text.
    QList<json::Object> tagOptionsCache;
    core::Rx<QString> assignationStatus; // "", "Assigned Contacts" or "UnAssigned Contacts"

    core::RxList<AppliedFilter> appliedFilters;

    // Empty, or "&key=value" pairs in a fixed order, values URI-component
    // encoded (lists joined by "," first), the two dates as they stand.
    QString generateFilterParams() const;
    void calculateAppliedFilters();
    // Clears the filter of `key`, or removes the one entry `value` of a
    // multi-valued filter (all of them when `value` is invalid); then
    // rebuilds the applied filters.
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    // Everything but the tag option cache.
    void clear();
};
