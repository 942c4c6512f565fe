#pragma once

// The way a sign-up or password page sends its form: once, while the page's
// controller lives, is not already sending (`isLoading`) and the form's
// fields pass their checks. The outcome shows on the controller.

#include "core/app_form.h"

#include <QPointer>

#include <QCoroTask>

template <class Controller, class Result>
void submitWhenValid(const QPointer<Controller>& c, AppForm* form, QCoro::Task<Result> (Controller::*send)())
{
    if (c && !c->isLoading.peek() && form->validate())
        QCoro::connect((c.data()->*send)(), c.data(), [] {});
}
