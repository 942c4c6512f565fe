#pragma once

// How a saved list's members are searched on the client: a member matches
// when one of the texts it names contains the needle (already lower-cased),
// whatever the case of the text.

#include <QString>

#include <initializer_list>
#include <optional>

inline bool anyTextContains(std::initializer_list<const std::optional<QString>*> texts, const QString& needle)
{
    for (const std::optional<QString>* text : texts)
        if (text->value_or(QString()).toLower().contains(needle))
            return true;
    return false;
}
