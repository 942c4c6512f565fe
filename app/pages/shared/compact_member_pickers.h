#pragma once

// The pickers the compact member screens (business, partners, teams) open on
// their chosen rows, and the one way they tell an action's outcome.

#include "controller/source_list_controller.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace compact_member {

// Toasts `done` on success, else the controller's `serverError` or, without
// one, `failed`; answers `ok`, so that the caller clears its selection.
bool tell(bool ok, const QString& done, const QString& failed, const QString& serverError);

struct AddToList {
    QString countNoun; // "partners": "Sales (3 partners)"
    QPointer<SourceListController> lists; // where "Add List" creates one
    std::function<QCoro::Task<json::Array>(int page, QString search)> fetchLists;
    // Adds the chosen rows to the picked list and tells the outcome.
    std::function<QCoro::Task<>(qint64 listId)> add;
};

// The "Add to List" picker of the saved lists; its "Add List" creates one
// and opens the picker again, while `owner` lives, so that it can be chosen.
QCoro::Task<> pickListToAddTo(AddToList setup, QPointer<QObject> owner);

// The "Bulk Assign to Business" picker (several business records); `assign`
// hands the chosen ids on and tells the outcome.
QCoro::Task<> pickBusinessToAssign(std::function<QCoro::Task<>(QList<qint64> businessIds)> assign);

} // namespace compact_member
