/*
 * Turns request input into checked values and writes the JSON answers that route handlers share.
 * Readers that can fail return an empty optional; jsonObjectBody() and pageWindow() have then
 * already sent the error, so the caller just returns. Paging runs in two steps: pageWindow() works
 * out which rows to show, and pageEnvelope() wraps those rows with links built from the same
 * request. The number readers refuse bad input without answering, which leaves the reply to their
 * caller.
 */
#include "core/http.h"

#include "core/router.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace json = boost::json;

namespace devserver {

namespace {

// "Application/JSON ; charset=utf-8" becomes "application/json": parameters go, then the spaces
// left before the semicolon, then the case.
std::string mediaType(const std::string& contentType)
{
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
        type.pop_back();
    return lower(std::move(type));
}

const char* pythonTypeName(const json::value& v)
{
    switch (v.kind()) {
    case json::kind::array:
        return "list";
    case json::kind::string:
        return "str";
    case json::kind::bool_:
        return "bool";
    case json::kind::double_:
        return "float";
    // Covers signed and unsigned integers. Null and objects would land here too, but
    // jsonObjectBody() deals with both before it asks for a name.
    default:
        return "int";
    }
}

std::optional<std::size_t> positiveInt(const std::string& text)
{
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so ptr must have reached the end:
    // "20x" is refused. A sign, a zero and a number too large for size_t are refused as well.
    if (text.empty() || ec != std::errc() || ptr != end || value == 0)
        return std::nullopt;
    return value;
}

// Python's quote_plus, which is what the main API's page links are built with.
std::string quotePlus(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that the shift below gives an index of 0 to 15 even for UTF-8
    // bytes above 127. "a b&c" becomes "a+b%26c".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Rebuilds the request's URL with the given page, or with no page parameter when page is empty.
json::value pageLink(const Exchange& ex, std::optional<std::size_t> page)
{
    // The client's own Host keeps the link reachable under the name it used; the local address
    // stands in when the header is missing.
    std::string host = ex.req.get_header_value("Host");
    if (host.empty())
        host = ex.req.local_addr + ':' + std::to_string(ex.req.local_port);

    // Params is a std::multimap: keys come out sorted, as the main API
    // writes them, and repeated keys keep their order.
    std::string query;
    bool pageWritten = false;
    auto append = [&query](const std::string& key, const std::string& value) {
        query += query.empty() ? "" : "&";
        query += quotePlus(key) + '=' + quotePlus(value);
    };
    for (const auto& [key, value] : ex.req.params) {
        // The page goes in before the first key that sorts after it. For page 3,
        // "ordering=name&page=2&page_size=10" becomes "ordering=name&page=3&page_size=10".
        if (page && !pageWritten && key > "page") {
            append("page", std::to_string(*page));
            pageWritten = true;
        }
        if (key != "page")
            append(key, value);
    }
    // Reached when no key sorts after "page", including a request without parameters.
    if (page && !pageWritten)
        append("page", std::to_string(*page));

    std::string url = "http://" + host + ex.req.path;
    if (!query.empty())
        url += '?' + query;
    return json::value(url);
}

} // namespace

std::optional<int> jsonInt(const json::value& v)
{
    // The range is checked on the 64-bit value, before the cast could change it. A JSON 5.0 is
    // parsed as a double and so gives none.
    if (!v.is_int64() || v.get_int64() < INT32_MIN || v.get_int64() > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(v.get_int64());
}

std::string jsonText(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

std::optional<int> jsonId(const json::value& v)
{
    const auto n = jsonInt(v);
    return n && *n >= 1 ? n : std::nullopt;
}

std::optional<int> textId(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars would accept a leading minus for a signed type, so the first character must be a
    // digit.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Refuses "12a" (ptr stops early), "2147483648" (out of range) and "0". Leading zeros pass:
    // "007" is 7.
    if (ec != std::errc() || ptr != end || value < 1)
        return std::nullopt;
    return value;
}

void sendJson(httplib::Response& res, int status, const json::value& body)
{
    res.status = status;
    res.set_content(json::serialize(body), "application/json");
}

void sendDetail(httplib::Response& res, int status, std::string_view detail)
{
    json::object body;
    body["detail"] = detail;
    sendJson(res, status, body);
}

void sendNoContent(httplib::Response& res)
{
    res.status = 204;
    res.body.clear();
}

// Beyond the usual detail, this 401 carries a code member and the WWW-Authenticate challenge,
// which is why sendStatus() hands its 401 over to it.
void sendTokenNotValid(httplib::Response& res)
{
    json::object body;
    body["detail"] = "Given token not valid for any token type";
    body["code"] = "token_not_valid";
    sendJson(res, 401, body);
    res.set_header("WWW-Authenticate", "Bearer realm=\"api\"");
}

void sendStatus(httplib::Response& res, int status)
{
    // HTTP allows no body with these two statuses, so they leave before a detail is chosen.
    if (status == 204 || status == 304) {
        res.status = status;
        res.body.clear();
        return;
    }
    const char* detail = nullptr;
    switch (status) {
    case 400:
        detail = "Bad request.";
        break;
    case 401:
        sendTokenNotValid(res);
        return;
    case 403:
        detail = "You do not have permission to perform this action.";
        break;
    case 404:
        detail = "Not found.";
        break;
    case 405:
        detail = "Method not allowed.";
        break;
    case 409:
        detail = "Conflict.";
        break;
    case 413:
        detail = "Request entity too large.";
        break;
    case 415:
        detail = "Unsupported media type in request.";
        break;
    case 429:
        detail = "Request was throttled.";
        break;
    case 500:
        detail = "A server error occurred.";
        break;
    case 502:
        detail = "Bad gateway.";
        break;
    case 503:
        detail = "Service temporarily unavailable, try again later.";
        break;
    case 504:
        detail = "Gateway timeout.";
        break;
    default:
        break;
    }
    // A status without its own text still gets a detail: 418 gives "Request failed with status
    // 418."
    if (detail)
        sendDetail(res, status, detail);
    else
        sendDetail(res, status, "Request failed with status " + std::to_string(status) + ".");
}

std::optional<json::object> jsonObjectBody(Exchange& ex, bool emptyIsObject)
{
    const std::string& body = ex.req.body;
    // Comes before the media type check, so a request with neither body nor Content-Type passes.
    // With emptyIsObject false, an empty body goes on to the parser and is answered as malformed.
    if (body.empty() && emptyIsObject)
        return json::object();

    const std::string contentType = ex.req.get_header_value("Content-Type");
    const std::string type = mediaType(contentType);
    // A body sent without a Content-Type is refused here too, since its type is the empty string.
    if (!body.empty() && type != "application/json") {
        sendDetail(ex.res, 415, "Unsupported media type \"" + contentType + "\" in request.");
        return std::nullopt;
    }

    boost::system::error_code ec;
    // The overload with an error code reports bad syntax through ec instead of throwing.
    json::value v = json::parse(body, ec);
    if (ec) {
        sendDetail(ex.res, 400, "Malformed JSON.");
        return std::nullopt;
    }
    // Null has its own message and must be caught before the general check for objects. A body of
    // [1] gets past this and is told "but got list."
    if (v.is_null()) {
        json::object err;
        err["non_field_errors"] = json::array { "No data provided" };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    if (!v.is_object()) {
        json::object err;
        err["non_field_errors"]
            = json::array { std::string("Invalid data. Expected a dictionary, but got ") + pythonTypeName(v) + "." };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    return std::move(v.get_object());
}

// The page size is settled first, because the number of pages and the check of "page" depend on
// it. With 45 rows and a size of 20 there are 3 pages, and page 3 has offset 40 and size 5.
std::optional<PageWindow> pageWindow(Exchange& ex, std::size_t count)
{
    PageWindow w;
    if (ex.req.has_param("page_size")) {
        // A size over the cap gets the cap, as a paging server clamps it;
        // one that is not a positive number is refused.
        const auto asked = positiveInt(ex.req.get_param_value("page_size"));
        if (!asked) {
            sendDetail(ex.res, 400, "page_size must be a positive number.");
            return std::nullopt;
        }
        w.pageSize = std::min(*asked, kMaxPageSize);
    }
    // Rounds up, and gives an empty list one page so that page 1 of it is valid rather than a 404.
    w.pages = std::max<std::size_t>(1, (count + w.pageSize - 1) / w.pageSize);

    if (ex.req.has_param("page")) {
        const std::string raw = ex.req.get_param_value("page");
        const auto page = raw == "last" ? std::optional<std::size_t>(w.pages) : positiveInt(raw);
        if (!page || *page > w.pages) {
            sendDetail(ex.res, 404, "Invalid page.");
            return std::nullopt;
        }
        w.page = *page;
    }
    w.offset = (w.page - 1) * w.pageSize;
    // The test keeps the unsigned subtraction from wrapping. As the page is already within range,
    // it yields 0 just for an empty list.
    w.size = w.offset >= count ? 0 : std::min(w.pageSize, count - w.offset);
    return w;
}

// Expects results to hold the rows of w already; count is the length of the whole list, not of the
// page.
json::object pageEnvelope(const Exchange& ex, const PageWindow& w, std::size_t count, json::array results)
{
    json::object envelope;
    envelope["count"] = static_cast<std::int64_t>(count);
    envelope["next"] = w.page < w.pages ? pageLink(ex, w.page + 1) : json::value(nullptr);
    // The link back to the first page carries no page parameter at all.
    envelope["previous"] = w.page > 1
        ? pageLink(ex, w.page == 2 ? std::nullopt : std::optional<std::size_t>(w.page - 1))
        : json::value(nullptr);
    envelope["results"] = std::move(results);
    return envelope;
}

void paged(Exchange& ex, const json::array& all)
{
    const auto w = pageWindow(ex, all.size());
    if (!w)
        return;
    // Copies the rows of this page alone. The window ends at or before all.size(), so both
    // iterators stay in range.
    json::array rows(all.begin() + static_cast<std::ptrdiff_t>(w->offset),
        all.begin() + static_cast<std::ptrdiff_t>(w->offset + w->size));
    sendJson(ex.res, 200, pageEnvelope(ex, *w, all.size(), std::move(rows)));
}

std::string lower(std::string s)
{
    // The lambda takes an unsigned char because tolower() is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace devserver
