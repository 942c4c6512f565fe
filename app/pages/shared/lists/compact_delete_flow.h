#pragma once

// The delete of a phone-width list's chosen rows: the kit's live question
// (`compact_list::askDelete`), then the controller's delete of the chosen
// rows, its outcome told in the list's own words. And the delete of the one
// record a compact record screen shows, from its menu. Nothing happens once
// the controller is gone.

#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/list/bulk_action.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace compact_delete {

template <class Controller>
QCoro::Task<> askThenDelete(QPointer<Controller> c, QString title, const core::RxList<qint64>* selection,
    QString (*question)(qsizetype), QCoro::Task<BulkOutcome> (Controller::*remove)(QList<qint64>), BulkTexts texts)
{
    const bool yes = co_await compact_list::askDelete(title, selection, question);
    if (!yes || !c)
        co_return;
    const BulkOutcome outcome = co_await (c.data()->*remove)(selection->peek());
    if (c)
        bulk::tell(outcome, texts);
}

struct ShownRecord {
    QString title; // "Delete deal"
    QString question; // "Are you sure you want to delete 1 deal?"
    QString done; // "Deals deleted successfully"
    QString failed; // the server gave no reason
    std::function<QCoro::Task<bool>()> remove;
    std::function<QString()> error; // the controller's reason of a failed delete
};

// The alert question, then `record.remove` while `controller` lives; a
// success is told and goes back while `screen` is the page shown, a failure
// is told with the controller's reason. Nothing is told once the controller
// or `screen` is gone.
QCoro::Task<> askThenDeleteShown(QPointer<QObject> controller, QPointer<QWidget> screen, ShownRecord record);

} // namespace compact_delete
