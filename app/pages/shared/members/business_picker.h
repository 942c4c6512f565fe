#pragma once

// The picker of business records the member screens open (a member form's
// business, the bulk "Assign to Business" of a member list): each row named
// by its business ("Unknown" without one), paged and searched through the
// business controller.

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "models/associated/associated_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class BusinessController;

namespace business_picker {

struct Setup {
    QString title;
    bool multi = false;
    // The records the controller already holds stand for the first page of
    // no search (a form, which loaded them as it opened).
    bool heldFirstPage = false;
    QList<qint64> initialSelectedIds;
    std::function<QCoro::Task<PickerOutcome>(QList<qint64> ids)> onConfirm;
    // The chosen records themselves, before `onConfirm`.
    std::function<QCoro::Task<PickerOutcome>(QList<Business> chosen)> onConfirmItems;
};

QCoro::Task<> show(QPointer<BusinessController> b, Setup setup);

} // namespace business_picker
