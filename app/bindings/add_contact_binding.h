#pragma once

#include <QString>

// The binding of the desktop add-contact page: a new AddContactController
// for each page (under the page's `tag`), so every opening starts empty.
class AddContactBinding {
public:
    static void dependencies(const QString& tag);
};
