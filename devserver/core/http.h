#pragma once

#include <boost/json.hpp>

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct Exchange;

void sendJson(httplib::Response& res, int status, const boost::json::value& body);
void sendDetail(httplib::Response& res, int status, std::string_view detail);
void sendNoContent(httplib::Response& res);
// 401 for a bearer that is present but not a usable access token.
void sendTokenNotValid(httplib::Response& res);
// The body the main API gives for a status when there is nothing more to say.
void sendStatus(httplib::Response& res, int status);

// The request body as a JSON object. On failure the 400/415 is already
// answered and the result is empty. An empty body counts as {} when
// emptyIsObject, as the main API's form handling does.
std::optional<boost::json::object> jsonObjectBody(Exchange& ex, bool emptyIsObject = true);

// Numbers from a request, read as the main API's integer fields are: a value
// out of range or not wholly a number is none, never a wrapped one.
// A record id: 1 .. 2^31-1, from a JSON integer.
std::optional<int> jsonId(const boost::json::value& v);
// A record id written as text (a query value): digits only.
std::optional<int> textId(std::string_view text);
// Any 32-bit integer, from a JSON integer.
std::optional<int> jsonInt(const boost::json::value& v);
// The text of member `key`; empty when it is absent or not a string.
std::string jsonText(const boost::json::object& o, const char* key);

// Page-number paging: "page" from 1 (or "last"), "page_size" default 20.
struct PageWindow {
    std::size_t offset = 0;
    std::size_t size = 0; // rows on this page
    std::size_t page = 1;
    std::size_t pageSize = 20;
    std::size_t pages = 1;
};

// The largest page a list answers, whatever page_size asks.
inline constexpr std::size_t kMaxPageSize = 1000;

// Empty after answering 404 {"detail": "Invalid page."}, or 400 for a page
// size that is not a positive number.
std::optional<PageWindow> pageWindow(Exchange& ex, std::size_t count);

// {"count", "next", "previous", "results"} with next/previous as absolute
// URLs of the same request with only "page" changed.
boost::json::object pageEnvelope(
    const Exchange& ex, const PageWindow& w, std::size_t count, boost::json::array results);

// Answers 200 with the envelope for one page of all rows, or the 404.
void paged(Exchange& ex, const boost::json::array& all);

// The envelope of one page of the records `found`, building only the rows
// of the page asked for (`row(found[i])`), so a long list costs its page,
// not its length; empty after the 404. `pagedOf` answers 200 with it.
// (`Ex` is Exchange, complete where these are used.)
template <class Ex, class Found, class Row>
std::optional<boost::json::object> pageOf(Ex& ex, const Found& found, Row&& row)
{
    const auto w = pageWindow(ex, found.size());
    if (!w)
        return std::nullopt;
    boost::json::array rows;
    rows.reserve(w->size);
    for (std::size_t i = w->offset; i < w->offset + w->size; ++i)
        rows.push_back(row(found[i]));
    return pageEnvelope(ex, *w, found.size(), std::move(rows));
}
template <class Ex, class Found, class Row> void pagedOf(Ex& ex, const Found& found, Row&& row)
{
    if (auto page = pageOf(ex, found, std::forward<Row>(row)))
        sendJson(ex.res, 200, *page);
}

// The JSON object body of a change to one stored row, read only once the
// row is found: the row of `Table`'s `rows` whose id is the path's "id" and
// that `mine` accepts (the bearer's own, its business's). A missing row
// answers 404 "Not found." whatever the body holds, as the main API looks a
// record up before it reads the request. Empty once an answer is sent.
// (`Ex` is Exchange, complete where this is used.)
template <class Table, class Ex, class Rows, class Mine>
std::optional<boost::json::object> bodyOfFoundRow(Ex& ex, Rows Table::*rows, Mine&& mine)
{
    const bool found = ex.ctx.store.read([&](const auto& data) {
        const auto id = ex.intParam("id");
        const Table* t = data.template findTable<Table>();
        return t && id && std::any_of((t->*rows).begin(), (t->*rows).end(), [&](const auto& row) {
            return row.id == *id && mine(row);
        });
    });
    if (!found) {
        sendDetail(ex.res, 404, "Not found.");
        return std::nullopt;
    }
    return jsonObjectBody(ex);
}

// ASCII lower case.
std::string lower(std::string s);

} // namespace devserver
