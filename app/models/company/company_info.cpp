/*
 * Fills the record by position, so the reads must follow the order of the struct's members.
 */
#include "models/company/company_info.h"

CompanyInfo CompanyInfo::fromJson(const json::Object& object)
{
    const json::Reader r(object);
    return CompanyInfo { r.integer("id"), r.string("company_name"), r.string("website"), r.string("company_email"),
        r.string("contact_number") };
}
