#pragma once

// The delete of a phone-width list's chosen rows: the kit's live question
// (`compact_list::askDelete`), then the controller's delete of the chosen
// rows, its outcome told in the list's own words. Nothing happens once the
// controller is gone.

#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/bulk_action.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace compact_delete {

template <class Controller>
QCoro::Task<> askThenDelete(QPointer<Controller> c, QString title, const core::RxList<qint64>* selection,
    QString (*question)(qsizetype), QCoro::Task<BulkOutcome> (Controller::*remove)(), BulkTexts texts)
{
    const bool yes = co_await compact_list::askDelete(title, selection, question);
    if (!yes || !c)
        co_return;
    const BulkOutcome outcome = co_await (c.data()->*remove)();
    if (c)
        bulk::tell(outcome, texts);
}

} // namespace compact_delete
