#pragma once

// The check of a new password's confirmation field (sign-up, a new password).

#include <QString>

#include <optional>

// "Please Enter Confirm Password" for an empty `text`, "Passwords Do Not
// Match" when it is not `password`, else nothing.
inline std::optional<QString> confirmPasswordError(const QString& text, const QString& password)
{
    if (text.isEmpty())
        return QStringLiteral("Please Enter Confirm Password");
    if (text != password)
        return QStringLiteral("Passwords Do Not Match");
    return std::nullopt;
}
