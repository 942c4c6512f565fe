#pragma once

// A template of a business as other areas embed it (the campaigns' template
// summary); none when the business has no template of that id.

#include <boost/json/object.hpp>

#include <optional>
#include <string>

namespace devserver {

class StoreData;

struct TemplateSummary {
    std::string type; // "EMAIL" or "WHATSAPP"
    boost::json::object info; // id, name, type, status, subject, body, created_on
};

std::optional<TemplateSummary> templateSummaryOf(const StoreData& data, int business, int id);

} // namespace devserver
