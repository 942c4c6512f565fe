/*
 * Reads a saved business list through the shared saved-list reader, adding only what a business
 * member's data holds.
 */
#include "models/business/business_list_detail.h"

#include "models/alias_read.h"
#include "models/saved_list_read.h"

std::optional<BusinessListDetail> BusinessListDetail::fromJson(const json::Object& object, QString* error)
{
    return saved_list_read::read<BusinessListDetail, BusinessRecord>(
        object, error, [](BusinessRecord& r, const json::Object&, const json::Object* data) {
            // Without data, recordData stays empty; with data it is set, even if none of the five
            // keys is there.
            if (data)
                r.recordData = BusinessListRecordData { alias_read::firstScalar(*data, { "business_name" }),
                    alias_read::firstScalar(*data, { "email" }), alias_read::firstScalar(*data, { "address" }),
                    alias_read::firstScalar(*data, { "city" }), alias_read::firstScalar(*data, { "state" }) };
        });
}
