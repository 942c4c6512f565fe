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

// The chosen rows of `c`'s `list` into a saved list of `lists`: `fetch`
// pages through the lists, `add` adds the rows; the outcome told with
// `done` or `failed`, and the selection ends on success.
struct ListTexts {
    QString countNoun;
    QString done;
    QString failed;
};
template <class Controller>
QCoro::Task<> addChosenToList(QPointer<Controller> c, SourceListController* lists,
    QCoro::Task<json::Array> (Controller::*fetch)(int, QString), QCoro::Task<bool> (Controller::*add)(qint64),
    ListTexts texts, QPointer<QObject> owner)
{
    AddToList a;
    a.countNoun = texts.countNoun;
    a.lists = lists;
    a.fetchLists = [c, fetch](int page, QString search) -> QCoro::Task<json::Array> {
        if (!c)
            co_return json::Array();
        co_return co_await (c.data()->*fetch)(page, std::move(search));
    };
    a.add = [c, add, texts](qint64 listId) -> QCoro::Task<> {
        if (!c)
            co_return;
        const bool ok = co_await (c.data()->*add)(listId);
        if (c && tell(ok, texts.done, texts.failed, c->errorMessage.peek()))
            c->list.state.clearSelection();
    };
    return pickListToAddTo(std::move(a), owner);
}

// The "Bulk Assign to Business" picker (several business records); `assign`
// hands the chosen ids on and tells the outcome.
QCoro::Task<> pickBusinessToAssign(std::function<QCoro::Task<>(QList<qint64> businessIds)> assign);

// `act` on the chosen rows of `c`'s `list` (a move to the teams or the
// partners); the outcome told with `done` or `failed`, the selection
// ending on success.
template <class Controller>
QCoro::Task<> actOnChosen(QPointer<Controller> c, QCoro::Task<bool> (Controller::*act)(), QString done, QString failed)
{
    if (!c)
        co_return;
    const bool ok = co_await (c.data()->*act)();
    if (c && tell(ok, done, failed, c->errorMessage.peek()))
        c->list.state.clearSelection();
}

// The chosen rows of `c`'s `list` assigned by `assign` to the business
// records picked; told as `actOnChosen` tells.
template <class Controller>
QCoro::Task<> assignChosenToBusiness(
    QPointer<Controller> c, QCoro::Task<bool> (Controller::*assign)(QList<qint64>), QString done, QString failed)
{
    return pickBusinessToAssign([c, assign, done, failed](QList<qint64> ids) -> QCoro::Task<> {
        if (!c)
            co_return;
        const bool ok = co_await (c.data()->*assign)(std::move(ids));
        if (c && tell(ok, done, failed, c->errorMessage.peek()))
            c->list.state.clearSelection();
    });
}

} // namespace compact_member
