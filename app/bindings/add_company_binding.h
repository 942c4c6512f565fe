#pragma once

#include <QString>

// The binding of the desktop add-company page: the run's AddCompanyController
// (registered for the rest of the run the first time, so the country and
// dial code chosen stay for the next company) and a new AddContactController
// under the page's `tag` for the contacts it is associated with.
class AddCompanyBinding {
public:
    static void dependencies(const QString& tag);
};
