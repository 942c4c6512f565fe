#pragma once

// The option loaders of the contact filter drawers: a page of options asked
// of the home controller (its HomeOptions), or nothing once it is gone. A free coroutine that
// takes everything by value: a lambda coroutine's captures would die with
// the closure the picker copies.

#include "common_widgets/picker/picker_page.h"
#include "controller/home_options.h"
#include "utils/json.h"

#include <QList>
#include <QPointer>
#include <QString>

// Loaders that ask the server give their failure; lists held here cannot fail.
template <class T, class Home, class F>
QCoro::Task<PickerPage<T>> viaHome(QPointer<Home> h, F call, int page, QString search)
{
    PickerPage<T> out;
    if (!h)
        co_return out;
    auto answer = co_await call(h.data(), page, std::move(search));
    if constexpr (requires { answer.error; })
        co_return PickerPage<T>::of(std::move(answer));
    else
        out.rows = std::move(answer);
    co_return out;
}

// An option's id as text: an integer id printed, any other id as given.
inline QString optionIdText(const json::Object& o)
{
    const json::Reader r(o);
    if (const auto id = r.optInteger("id"))
        return QString::number(*id);
    return r.string("id");
}
