// The country list (countries.json): public, read-only.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"

namespace json = boost::json;

namespace devserver {

namespace {

struct Countries {
    json::array rows;
};

void seedCountries(StoreData& data, const SeedFiles& files)
{
    const json::value root = files.load("countries.json");
    const json::object& top = seed::object(root, "countries.json");
    auto& table = data.table<Countries>();
    for (const json::value& v : seed::array(top, "countries")) {
        const json::object& o = seed::object(v, "countries[]");
        // The results of these three calls are dropped, so they serve only to check the row before
        // it is added. The whole JSON object is stored, so further fields in the file reach the
        // client too.
        seed::integer(o, "id");
        seed::string(o, "name");
        seed::string(o, "isoalpha2");
        table.rows.push_back(o);
    }
}

void installCountryRoutes(Router& router, Context&)
{
    router.get("/country/", Access::Public, [](Exchange& ex) {
        // The lambda returns a copy of the rows, so the answer is built from data that no later
        // change of the store can touch. Without a Countries table the answer is an empty list,
        // not an error.
        const json::array all = ex.ctx.store.read([](const StoreData& data) {
            const auto* t = data.findTable<Countries>();
            return t ? t->rows : json::array();
        });
        // ?all=true answers the whole list unpaged, as the main API does.
        if (ex.req.get_param_value("all") == "true")
            sendJson(ex.res, 200, all);
        else
            paged(ex, all);
    });
}

} // namespace

Feature countryFeature()
{
    return { "countries", &seedCountries, &installCountryRoutes };
}

} // namespace devserver
