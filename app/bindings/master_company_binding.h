#pragma once

// The binding of /master-company: a MasterCompanyController, built on its
// first look-up.
class MasterCompanyBinding {
public:
    static void dependencies();
};
