#pragma once

// The rule of a field that must not be left blank.

#include "core/app_form.h"

#include <QString>

// `message` for a blank (or only white space) value, else nothing.
inline Validator requiredRule(const QString& message)
{
    return [message](const QString& value) -> std::optional<QString> {
        if (value.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}
