#pragma once

// Leads on their way into an agent's list: a found lead sent into the
// pipeline, or a profile of an imported file. The pipeline takes a moment
// before a lead shows; the agents' lead list takes in each one whose time
// has come when it is read (routes/linkedin_lead_routes.cpp).

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstdint>
#include <vector>

namespace devserver {

struct ArrivingLead {
    int id = 0; // 0: the lead list gives it the next id
    int agent = 0;
    std::int64_t dueMicros = 0;
    boost::json::object record; // everything but "id" and "agent"
};

struct ArrivingLeads {
    std::vector<ArrivingLead> leads;
};

BOOST_DESCRIBE_STRUCT(ArrivingLead, (), (id, agent, dueMicros, record))
BOOST_DESCRIBE_STRUCT(ArrivingLeads, (), (leads))

} // namespace devserver
