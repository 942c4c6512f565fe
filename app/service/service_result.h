#pragma once

// The outcome of a service call that decodes its answer: the value, or the
// error text the caller shows. Nothing is thrown across an await.

#include <QString>
#include <QtGlobal>

#include <optional>

template <class T> struct Result {
    std::optional<T> value;
    QString error;
    // The records of a list's answer left out because they could not be read.
    qint64 unreadable = 0;
    bool ok() const { return value.has_value(); }

    // No value, with the text the caller shows.
    static Result failure(QString text)
    {
        Result r;
        r.error = std::move(text);
        return r;
    }
};
