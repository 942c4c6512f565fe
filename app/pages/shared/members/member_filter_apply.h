#pragma once

// "Apply" of a compact member filter sheet (team members, partners, business
// records): a tap runs the controller's apply, and the sheet closes once it
// has ended. Nothing is sent once the controller is gone, nothing closed once
// the sheet is.

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "core/lifetime.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>

namespace member_filter {

template <class Controller>
void applyThenClose(QPushButton* apply, QWidget* sheet, const core::Lifetime& lifetime, Controller* controller,
    QCoro::Task<> (Controller::*run)())
{
    QPointer<Controller> c(controller);
    QPointer<QWidget> self(sheet);
    QObject::connect(apply, &QPushButton::clicked, sheet, [c, self, &lifetime, run] {
        if (!c)
            return;
        lifetime.then((c.data()->*run)(), [self] {
            if (self)
                CustomBottomSheet::closeCustom(self);
        });
    });
}

} // namespace member_filter
