#pragma once

// The task tags of a business, for the tag look-up shared with the contacts
// (`/tags/autocomplete/?tag_type=task`).

#include <boost/json/array.hpp>

#include <string>

namespace devserver {

class StoreData;

// A bare list of {id, tag_name, tag_type, color}; `search` narrows by name.
boost::json::array taskTagRows(const StoreData& data, int business, const std::string& search);

} // namespace devserver
