#pragma once

#include <QString>

// The binding of a desktop contact profile page: a detail controller of the
// page's own (under `tag`, so two open profiles never share one) and the
// deals controller its deal picker pages through.
class ContactProfileBinding {
public:
    static void dependencies(const QString& tag);
};
