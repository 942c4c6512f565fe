// The contact, company and lead pages are read from their bytes in one pass;
// each must give what reading the parsed document gives, row for row and
// failure for failure, on the stand-in's own pages and on broken ones.

#include "models/company/company_model.h"
#include "models/contact/contact_model.h"
#include "models/lead/lead_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>

namespace {

// Fetches a page from a development server that is shared by all calls in this process. A failed
// connection or a status other than 200 gives an empty string, which the caller has to check
// before parsing.
std::string served(const std::string& path)
{
    static devserver::DevServer server;
    // The comma expression makes starting the server part of a static's initialiser, so it happens
    // once, on the first call.
    static const bool started = (server.start(), true);
    (void)started;
    httplib::Client client("127.0.0.1", server.port());
    const std::string token = server.issueAccessToken(1, 600);
    auto r = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + token } });
    if (!r || r->status != 200)
        return {};
    return r->body;
}

// The served page and pages broken from it, one fault each.
std::vector<std::pair<std::string, std::string>> pagesFrom(const std::string& body)
{
    // The first entry holds the bytes exactly as served; the edited ones are serialized anew from
    // the parsed page.
    std::vector<std::pair<std::string, std::string>> out { { "as served", body } };
    const boost::json::object page = boost::json::parse(body).as_object();
    const auto edited = [&](const char* label, const std::function<void(boost::json::object&)>& edit) {
        // Each edit works on a fresh copy, so the faults do not pile up.
        boost::json::object copy = page;
        edit(copy);
        out.emplace_back(label, boost::json::serialize(copy));
    };
    // at(0) throws on an empty list, so the served page needs at least one row.
    const auto firstRow
        = [](boost::json::object& p) -> boost::json::object& { return p["results"].as_array().at(0).as_object(); };
    edited("an id as text", [&](auto& p) { firstRow(p)["id"] = "12"; });
    edited("a text as a number", [&](auto& p) {
        firstRow(p)["name"] = 5;
        firstRow(p)["company_name"] = 5;
    });
    // (A company without its date is dated now, so the date stays.)
    edited("a row of no other keys", [&](auto& p) {
        boost::json::object bare;
        if (const auto* when = firstRow(p).if_contains("created_on"))
            bare["created_on"] = *when;
        firstRow(p) = bare;
    });
    edited("members outside the readers' keys", [&](auto& p) {
        firstRow(p)["zz_unknown"] = boost::json::array { 1, "two", boost::json::object { { "three", 3 } } };
    });
    edited("a row that is a list", [&](auto& p) { p["results"].as_array().at(0) = boost::json::array { 1 }; });
    edited("a nested value of the wrong kind", [&](auto& p) {
        firstRow(p)["created_by"] = "someone";
        firstRow(p)["tags"] = 3;
        firstRow(p)["business_info"] = "x";
    });
    edited("the count as text", [](auto& p) { p["count"] = "9"; });
    edited("no totalData", [](auto& p) { p.erase("totalData"); });
    edited("no rows", [](auto& p) { p.erase("results"); });
    // Cut short in the middle of the rows.
    out.emplace_back("cut short", body.substr(0, body.size() / 2));
    return out;
}

template <class Model> bool samePage(const Model& a, const Model& b)
{
    // A model with its own equality is compared by it. Otherwise the shared fields are compared
    // one by one, and previous and totalData just where the model has totalData.
    if constexpr (requires { a == b; })
        return a == b;
    else {
        bool same = a.count == b.count && a.next == b.next && a.results == b.results && a.totalPages == b.totalPages;
        if constexpr (requires { a.totalData; })
            same = same && a.totalData == b.totalData && a.previous == b.previous;
        return same;
    }
}

// Reads every variant twice, straight from the bytes and by way of the parsed document, and
// expects the same page or the same error text from both.
template <class Model> void expectOnePassReadsAsTheDocument(const std::string& path)
{
    const std::string body = served(path);
    ASSERT_FALSE(body.empty()) << path;
    for (const auto& [label, bytes] : pagesFrom(body)) {
        SCOPED_TRACE(path + ": " + label);
        const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
        QString bytesError;
        const std::optional<Model> fromBytes = Model::fromBytes(view, &bytesError);
        QString documentError;
        std::optional<Model> fromDocument;
        // The parser and the model write to the same string, so a syntax error and a refusal by
        // the model are both compared with the one-pass reader's message.
        if (const auto object = json::parseObject(view, &documentError))
            fromDocument = Model::fromJson(*object, &documentError);
        // Both sides must agree on success before either is dereferenced. A failure here leaves
        // this helper but not the test, so the other models are still checked.
        ASSERT_EQ(fromBytes.has_value(), fromDocument.has_value()) << bytesError.toStdString();
        EXPECT_EQ(bytesError, documentError);
        if (fromBytes) {
            EXPECT_EQ(fromBytes->results.size(), fromDocument->results.size());
            EXPECT_TRUE(samePage(*fromBytes, *fromDocument));
        }
    }
}

} // namespace

TEST(PageBytes, contactCompanyAndLeadPagesReadInOnePassAsFromTheirDocument)
{
    // Large pages are requested so that many served rows are compared, not just the first row that
    // the edits touch.
    expectOnePassReadsAsTheDocument<ContactModel>("/contacts/?page_size=200");
    expectOnePassReadsAsTheDocument<CompanyResponse>("/companies/?page_size=200");
    expectOnePassReadsAsTheDocument<LeadsModel>("/records/?page=1&page_size=200&ordering=-createdAt&all=false");
}
