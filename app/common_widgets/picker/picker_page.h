#pragma once

// One page of a picker's rows as its loader answered: the rows, or the short
// text of why the page could not be loaded. The pickers show that text with
// a Retry, never as an empty list.

#include "core/list_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The rows a picker's loader answers for a page.
inline constexpr int kPickerPageSize = 10;

template <class T> struct PickerPage {
    QList<T> rows;
    std::optional<QString> error; // set when the page could not be loaded

    // A full page promises another.
    static bool promisesMore(qsizetype received) { return core::fullPage(received, kPickerPageSize); }

    static PickerPage failed(QString message)
    {
        PickerPage p;
        p.error = std::move(message);
        return p;
    }

    // From a loader's answer: the rows it loaded (`value`), else its `error`.
    template <class Answer> static PickerPage of(Answer answer)
    {
        if (!answer.value)
            return failed(std::move(answer.error));
        PickerPage p;
        p.rows = std::move(*answer.value);
        return p;
    }
};

// A loader's running answer (`Result<QList<T>>` or alike) as the page it gives.
template <class T, class Answer> QCoro::Task<PickerPage<T>> pickerPageOf(QCoro::Task<Answer> loading)
{
    co_return PickerPage<T>::of(co_await std::move(loading));
}
