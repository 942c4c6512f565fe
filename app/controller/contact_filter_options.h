#pragma once

// The option loaders of the contact filter drawers' pickers: the assignees
// (read once per drawer, then searched here) and the contact tags (the
// first unsearched page is kept in the filter). A failed read gives its
// reason, never an empty page.

#include "utils/json.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class ContactFilterController;

namespace contact_filter_options {

struct AssigneeCache {
    QList<json::Object> items;
};

// An assignee's name and e-mail, read from its `user` object when it has one.
QString partnerName(const json::Object& assignee);
QString partnerEmail(const json::Object& assignee);

QCoro::Task<Result<QList<json::Object>>> fetchAssignees(std::shared_ptr<AssigneeCache> cache, int page, QString search);
// `filter` belongs to `owner` (the list's controller): nothing is read once
// the owner is gone, and the cache is only written while it is alive.
QCoro::Task<Result<QList<json::Object>>> fetchTagOptions(
    ContactFilterController* filter, QPointer<QObject> owner, int page, QString search);

} // namespace contact_filter_options
