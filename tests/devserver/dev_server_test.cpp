// The devserver over real HTTP on 127.0.0.1: what the app's tests rely on.

#include "dev_server.h"

#include "core/router.h"
#include "core/timefmt.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace json = boost::json;
using devserver::DevServer;

namespace {

// One password serves every account the tests sign in with, since signIn takes only an e-mail.
constexpr const char* kPassword = "kestrum-dev";
constexpr const char* kPriya = "priya.raman@harborpine.example"; // 1, Master Admin, business 1
constexpr const char* kHannah = "hannah.lindqvist@meridiansolar.example"; // 5, Admin, business 2
// Error bodies here are compared byte for byte with what the server sends, so key order and
// spacing count. A server change that only reorders the keys breaks the tests that use them.
constexpr const char* kTokenNotValid
    = R"({"detail":"Given token not valid for any token type","code":"token_not_valid"})";
constexpr const char* kNotProvided = R"({"detail":"Authentication credentials were not provided."})";
constexpr const char* kNotFound = R"({"detail":"Not found."})";
constexpr const char* kInvalidPage = R"({"detail":"Invalid page."})";

// Encodes bytes as unpadded base64url, the form JWT segments use. Bits gather in value and leave
// six at a time from the top; older bits overflow out of the unsigned harmlessly because each
// lookup masks with 63. For "M" (77), 77 >> 2 = 19 gives 'T', and the two bits left over become
// the tail character.
std::string b64url(const std::string& in)
{
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (unsigned char c : in) {
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += abc[(value >> bits) & 63];
        }
    }
    // One or two input bytes past a multiple of three leave 2 or 4 bits, which are padded with
    // zeros on the right. For "M" that is (77 << 4) & 63 = 16, 'Q', so the result is "TQ" with no
    // '='.
    if (bits > 0)
        out += abc[(value << (6 - bits)) & 63];
    return out;
}

// Reverses b64url: each character adds six bits and a byte leaves once eight are there. "TQ" is 19
// and 16, so value is 19 * 64 + 16 = 1232 and 1232 >> 4 = 77, "M"; the four bits left over are
// dropped without a check.
std::string unb64url(const std::string& in)
{
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : in) {
        int v = c >= 'A' && c <= 'Z' ? c - 'A'
            : c >= 'a' && c <= 'z'   ? c - 'a' + 26
            : c >= '0' && c <= '9'   ? c - '0' + 52
            : c == '-'               ? 62
            : c == '_'               ? 63
                                     : -1;
        // Padding counts as foreign too: a '=' throws, so a token segment written with padding
        // fails the test that decodes it.
        if (v < 0)
            throw std::invalid_argument("not base64url");
        value = (value << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Splits at each dot and keeps empty pieces, so a token ending in a dot still has three parts, the
// last one empty. A string without a dot comes back as a single part.
std::vector<std::string> jwtParts(const std::string& token)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = token.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(token.substr(start, dot - start));
    // The rest after the last dot is added even when empty, so the result has at least one
    // element.
    parts.push_back(token.substr(start));
    return parts;
}

// Reads the claims without checking the signature, which lets the tests inspect a token without
// knowing the server's key. A string without a dot makes at(1) throw.
json::object jwtPayload(const std::string& token)
{
    return json::parse(unb64url(jwtParts(token).at(1))).as_object();
}

// Boost.JSON objects iterate in insertion order, and a parsed object keeps the order of its text.
// Comparing this list with an expected one therefore checks the order of the fields as well as
// their names.
std::vector<std::string> keysOf(const json::object& o)
{
    std::vector<std::string> keys;
    for (const auto& kv : o)
        keys.emplace_back(kv.key());
    return keys;
}

// Text of a string value; "<null>"/"<kind>" otherwise, so a mismatch shows up readable.
std::string text(const json::value& v)
{
    if (v.is_string())
        return std::string(v.get_string());
    // The angle brackets keep other kinds apart from real strings: the number 5 becomes "<5>",
    // which cannot equal the string "5".
    return v.is_null() ? "<null>" : "<" + json::serialize(v) + ">";
}

httplib::Headers bearer(const std::string& token)
{
    return { { "Authorization", "Bearer " + token } };
}

// Gives each test its own running server with freshly loaded data, because gtest builds a new
// fixture object per test. Contacts deleted, failures queued or lifetimes changed in one test
// therefore cannot reach the next. Tests talk to the server through HTTP with the helpers below
// and steer or inspect it through the server pointer in the same process.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::Options options;
        options.testControls = true; // ControlsOverHttp drives them over HTTP
        server = std::make_unique<DevServer>(options);
        port = server->start();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may take the port
        // as given.
        ASSERT_GT(port, 0);
    }

    // Returns a new client per call, hence a separate connection. HoldNextAnswersOnlyOnceReleased
    // depends on that: one request stays blocked while another goes through. The read timeout must
    // stay above the delays the tests ask for.
    httplib::Client client() const
    {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(30, 0);
        return c;
    }

    // The Result is false when no response arrived at all, for example after a timeout. Callers
    // have to test it before they use r->status or r->body; an HTTP error status still counts as a
    // response.
    httplib::Result postJson(const std::string& path, const std::string& body, const httplib::Headers& headers = {})
    {
        return client().Post(path.c_str(), headers, body, "application/json");
    }

    // Signs in over HTTP and returns the access token for bearer().
    std::string signIn(const std::string& email)
    {
        json::object body { { "email", email }, { "password", kPassword } };
        auto r = postJson("/token/obtain/", json::serialize(body));
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void. After a failure the code runs on: no response gives an empty token, and
        // a reply without "access" makes at() throw, which also fails the test.
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no response");
        return r ? std::string(json::parse(r->body).at("access").as_string()) : "";
    }

    // Fetches with a bearer token and returns the parsed object. A wrong status is recorded but
    // does not stop the call, so the caller may get an error body and then fail on a missing key.
    // The reply has to be a JSON object; an empty body or a bare array throws.
    json::object getJson(const std::string& path, const std::string& token, int expectedStatus = 200)
    {
        auto r = client().Get(path.c_str(), bearer(token));
        EXPECT_TRUE(r);
        if (!r)
            return {};
        EXPECT_EQ(r->status, expectedStatus) << path << ": " << r->body;
        return json::parse(r->body).as_object();
    }

    std::unique_ptr<DevServer> server;
    int port = 0;
};

TEST_F(DevServerTest, SignInThenSelfDetailThenRefresh)
{
    // E-mail matching ignores case, as the main API's sign-in does.
    auto r = postJson("/token/obtain/", R"({"email": "PRIYA.Raman@harborpine.example", "password": "kestrum-dev"})");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
    const json::object tokens = json::parse(r->body).as_object();
    EXPECT_EQ(keysOf(tokens), (std::vector<std::string> { "refresh", "access", "name", "email" }));
    EXPECT_EQ(tokens.at("name"), "Priya Raman");
    EXPECT_EQ(tokens.at("email"), kPriya);

    const std::string access(tokens.at("access").as_string());
    const std::string refresh(tokens.at("refresh").as_string());
    ASSERT_EQ(jwtParts(access).size(), 3u);
    EXPECT_EQ(json::parse(unb64url(jwtParts(access)[0])), json::parse(R"({"alg":"HS256","typ":"JWT"})"));
    const json::object a = jwtPayload(access);
    EXPECT_EQ(keysOf(a), (std::vector<std::string> { "token_type", "exp", "iat", "jti", "user_id" }));
    EXPECT_EQ(a.at("token_type"), "access");
    EXPECT_EQ(a.at("user_id"), 1);
    // Both claims are in seconds, so an access token lives 15 minutes by default.
    EXPECT_EQ(a.at("exp").as_int64() - a.at("iat").as_int64(), 900);
    const json::object rp = jwtPayload(refresh);
    EXPECT_EQ(rp.at("token_type"), "refresh");
    // Seven days, 604800 seconds.
    EXPECT_EQ(rp.at("exp").as_int64() - rp.at("iat").as_int64(), 7 * 24 * 3600);
    // The two tokens of one sign-in must carry separate identifiers.
    EXPECT_NE(a.at("jti"), rp.at("jti"));

    // A user_id in the query must not change whose record this is.
    const json::object me = getJson("/user/self_detail/?user_id=5", access);
    EXPECT_EQ(keysOf(me),
        (std::vector<std::string> { "id", "form_id", "partner_id", "email", "first_name", "last_name", "full_name",
            "name", "username", "contact", "business_name", "business", "invite_code", "groups" }));
    EXPECT_EQ(me.at("id"), 1);
    EXPECT_EQ(me.at("email"), kPriya);
    EXPECT_EQ(me.at("full_name"), "Priya Raman");
    EXPECT_EQ(me.at("business"), 1);
    EXPECT_EQ(me.at("business_name"), "Harbor & Pine Trading Co.");
    EXPECT_EQ(me.at("groups"), json::parse(R"([{"id":1,"name":"Master Admin"}])"));

    // Only the refresh token goes in the body and no Authorization header is sent, so the refresh
    // route has to work without a bearer.
    auto rr = postJson("/token/refresh/", json::serialize(json::object { { "refresh", refresh } }));
    ASSERT_TRUE(rr);
    ASSERT_EQ(rr->status, 200) << rr->body;
    const json::object renewed = json::parse(rr->body).as_object();
    EXPECT_EQ(keysOf(renewed), std::vector<std::string> { "access" }); // not rotated
    const std::string access2(renewed.at("access").as_string());
    // HS256 gives the same signature for the same input, and both tokens may be issued within one
    // second with equal iat and exp. They can differ even then only if a claim such as jti is
    // fresh for every token.
    EXPECT_NE(access2, access);
    EXPECT_EQ(getJson("/user/self_detail/", access2).at("id"), 1);
}

TEST_F(DevServerTest, SelfDetailIsTheTokensUser)
{
    struct Case {
        const char* email;
        int id;
        int business;
        const char* group;
        const char* partnerId; // JSON
    };
    // The accounts cover two businesses and four group names, and just one of them has a
    // partner_id. A server that answered with a fixed user or the wrong business would fail on at
    // least one row.
    const Case cases[] = {
        { kPriya, 1, 1, "Master Admin", "null" },
        { "daniel.okafor@harborpine.example", 2, 1, "Admin", "null" },
        { "marta.kowalczyk@harborpine.example", 3, 1, "Sub-Admin", "null" },
        { "luis.fernandez@bayfront-partners.example", 4, 1, "Partner", "7" },
        { kHannah, 5, 2, "Admin", "null" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        const json::object me = getJson("/user/self_detail/", signIn(c.email));
        EXPECT_EQ(me.at("id"), c.id);
        EXPECT_EQ(me.at("email"), c.email);
        EXPECT_EQ(me.at("business"), c.business);
        EXPECT_EQ(me.at("groups").as_array().at(0).at("name"), c.group);
        // partnerId is held as JSON text so that one column can express both null and the number
        // 7; parsing turns it into a value that compares by kind as well as content.
        EXPECT_EQ(me.at("partner_id"), json::parse(c.partnerId));
        // Issued directly, for the same user: same record.
        EXPECT_EQ(getJson("/user/self_detail/", server->issueAccessToken(c.id, 60)), me);
    }
}

// Each row pairs a request with the exact refusal. A wrong password, an unknown e-mail and an
// inactive user have to give the same body, so the reply does not tell which of the three it was.
// A blank or absent field gets a different message, and that includes an entirely empty body,
// which is treated like "{}" and not as malformed JSON.
TEST_F(DevServerTest, SignInRefusals)
{
    struct Case {
        const char* label;
        std::string body;
        const char* contentType;
        int status;
        std::string expected;
    };
    const std::string invalid = R"({"detail":"Invalid email or password."})";
    const std::string required = R"({"detail":"Email and password are required."})";
    const Case cases[] = {
        { "wrong password", R"({"email":"priya.raman@harborpine.example","password":"kestrum"})", "application/json",
            400, invalid },
        { "unknown e-mail", R"({"email":"nobody@harborpine.example","password":"kestrum-dev"})", "application/json",
            400, invalid },
        { "inactive user", R"({"email":"former.employee@harborpine.example","password":"kestrum-dev"})",
            "application/json", 400, invalid },
        { "no password", R"({"email":"priya.raman@harborpine.example"})", "application/json", 400, required },
        { "no e-mail", R"({"password":"kestrum-dev"})", "application/json", 400, required },
        { "blank e-mail", R"({"email":"","password":"kestrum-dev"})", "application/json", 400, required },
        { "empty object", "{}", "application/json", 400, required },
        { "empty body", "", "application/json", 400, required },
        { "truncated JSON", R"({"email":"priya.raman@harborpine.example",)", "application/json", 400,
            R"({"detail":"Malformed JSON."})" },
        { "array", "[]", "application/json", 400,
            R"({"non_field_errors":["Invalid data. Expected a dictionary, but got list."]})" },
        { "not JSON at all", "email=a&password=b", "application/x-www-form-urlencoded", 415,
            R"({"detail":"Unsupported media type \"application/x-www-form-urlencoded\" in request."})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Posts directly instead of through postJson because the content type is one of the things
        // that vary: the form-encoded row has to end in 415 before its body is looked at as JSON.
        auto r = client().Post("/token/obtain/", c.body, c.contentType);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.expected);
    }
}

// Builds tokens that are each wrong in one way and sends them to two protected routes. Most rows
// start from the same valid token, which is used unchanged at the end, so a refusal can only come
// from the alteration.
TEST_F(DevServerTest, BearerRefusals)
{
    const std::string good = server->issueAccessToken(1, 600);
    const auto parts = jwtParts(good);

    // Changed in its first character: the last one carries unused bits.
    std::string badSignature = parts[0] + '.' + parts[1] + '.' + parts[2];
    // The signature starts after both earlier parts and their two dots. With parts of 36 and 100
    // characters the dots sit at 36 and 137, and the signature begins at 36 + 100 + 2 = 138.
    char& sig0 = badSignature[parts[0].size() + parts[1].size() + 2];
    // Swapping in 'B' when the character is already 'A' guarantees a real change. The last
    // character would not do: 32 signature bytes are 256 bits, but 43 characters hold 258, so two
    // bits of the last one may be ignored when decoding.
    sig0 = sig0 == 'A' ? 'B' : 'A';

    json::object otherUser = jwtPayload(good);
    otherUser["user_id"] = 5;
    // The claims now name user 5 while the signature still belongs to the claims of user 1.
    // Accepting it would mean the server reads the payload without verifying it.
    const std::string forgedPayload = parts[0] + '.' + b64url(json::serialize(otherUser)) + '.' + parts[2];
    // Ends in a dot so that the token still has three parts, the last one empty. It has to be
    // refused for its algorithm or missing signature, not merely for a wrong number of parts.
    const std::string algNone = b64url(R"({"alg":"none","typ":"JWT"})") + '.' + parts[1] + '.';

    // A second server that is never started; issuing a token needs no listening port. Its token is
    // well formed and unexpired and names an existing user, so only a signing key of its own can
    // make it invalid here.
    DevServer other;
    const std::string foreignKey = other.issueAccessToken(1, 600);

    struct Case {
        const char* label;
        // nullopt sends no Authorization header at all, which is a different case from a header
        // with an unusable value.
        std::optional<std::string> authorization;
        std::string expected;
    };
    // No header and a foreign scheme both count as "no credentials"; once the scheme is Bearer, a
    // fault in the token gives the token error. A lifetime of 0 must be refused too, so a token is
    // already expired in the second its exp names. User 999 passes the signature and expiry checks
    // and fails only at the user lookup, hence its own body.
    const Case cases[] = {
        { "no header", std::nullopt, kNotProvided },
        { "other scheme", "Basic cHJpeWE6a2VzdHJ1bS1kZXY=", kNotProvided },
        { "bearer without token", "Bearer", kTokenNotValid },
        { "garbage", "Bearer not.a.jwt", kTokenNotValid },
        { "two tokens", "Bearer " + good + " " + good, kTokenNotValid },
        { "bad signature", "Bearer " + badSignature, kTokenNotValid },
        { "forged payload", "Bearer " + forgedPayload, kTokenNotValid },
        { "alg none", "Bearer " + algNone, kTokenNotValid },
        { "another server's key", "Bearer " + foreignKey, kTokenNotValid },
        { "expired", "Bearer " + server->issueAccessToken(1, -5), kTokenNotValid },
        { "zero lifetime", "Bearer " + server->issueAccessToken(1, 0), kTokenNotValid },
        { "refresh token as bearer", "Bearer " + server->issueRefreshToken(1, 600), kTokenNotValid },
        { "unknown user", "Bearer " + server->issueAccessToken(999, 600),
            R"({"detail":"User not found","code":"user_not_found"})" },
    };
    // Two unrelated routes get the same rows, to show that the refusal comes from the shared
    // bearer check and not from one handler.
    for (const char* path : { "/user/self_detail/", "/contacts/" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.label);
            httplib::Headers h;
            if (c.authorization)
                h.emplace("Authorization", *c.authorization);
            auto r = client().Get(path, h);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 401);
            EXPECT_EQ(r->body, c.expected);
            EXPECT_EQ(r->get_header_value("WWW-Authenticate"), "Bearer realm=\"api\"");
        }
    }
    EXPECT_EQ(getJson("/user/self_detail/", good).at("id"), 1);
}

// Separates two kinds of refusal: a refresh field that is missing, null or blank is a 400 with a
// message under the field's name, while a string that is no usable refresh token is a 401.
TEST_F(DevServerTest, RefreshRefusals)
{
    const std::string expired = R"({"detail":"Token is invalid or expired","code":"token_not_valid"})";
    struct Case {
        const char* label;
        std::string body;
        int status;
        std::string expected;
    };
    // The access token is valid and unexpired, so it can be refused only for its token_type.
    // Without that check a short-lived token could be exchanged for new ones without end.
    const Case cases[] = {
        { "missing", "{}", 400, R"({"refresh":["This field is required."]})" },
        { "empty body", "", 400, R"({"refresh":["This field is required."]})" },
        { "null", R"({"refresh":null})", 400, R"({"refresh":["This field may not be null."]})" },
        { "blank", R"({"refresh":""})", 400, R"({"refresh":["This field may not be blank."]})" },
        { "access token", json::serialize(json::object { { "refresh", server->issueAccessToken(1, 600) } }), 401,
            expired },
        { "expired", json::serialize(json::object { { "refresh", server->issueRefreshToken(1, -1) } }), 401, expired },
        { "garbage", R"({"refresh":"abc.def.ghi"})", 401, expired },
        { "malformed", R"({"refresh":)", 400, R"({"detail":"Malformed JSON."})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto r = postJson("/token/refresh/", c.body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.expected);
    }
}

TEST_F(DevServerTest, AccessLifetimeChangesAtRunTime)
{
    // Has to come before the sign-in: the lifetime is applied when a token is issued. With 0 the
    // sign-in itself still succeeds, but the access token it returns is expired from the start.
    server->setAccessTokenLifetime(0);
    auto r = postJson("/token/obtain/", R"({"email":"priya.raman@harborpine.example","password":"kestrum-dev"})");
    ASSERT_TRUE(r && r->status == 200);
    const json::object tokens = json::parse(r->body).as_object();
    const std::string refresh(tokens.at("refresh").as_string());
    auto dead = client().Get("/user/self_detail/", bearer(std::string(tokens.at("access").as_string())));
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->status, 401);
    EXPECT_EQ(dead->body, kTokenNotValid);

    server->setAccessTokenLifetime(600);
    // The refresh token was issued while the access lifetime was 0 and still works, so the setting
    // leaves refresh tokens alone. Tests of the app can use the same sequence to force a refresh
    // at a chosen moment.
    auto rr = postJson("/token/refresh/", json::serialize(json::object { { "refresh", refresh } }));
    ASSERT_TRUE(rr && rr->status == 200);
    const std::string fresh(json::parse(rr->body).at("access").as_string());
    EXPECT_EQ(getJson("/user/self_detail/", fresh).at("id"), 1);
}

TEST_F(DevServerTest, ContactsArePagedLikeTheMainApi)
{
    const std::string token = signIn(kPriya);
    // Links in the replies are absolute, so the expected values need the port this server was
    // given.
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    const std::string base = origin + "/contacts/";

    const json::object first = getJson("/contacts/?page_size=5&search=", token);
    EXPECT_EQ(keysOf(first), (std::vector<std::string> { "count", "next", "previous", "results" }));
    const auto count = first.at("count").as_int64();
    // More than ten contacts are needed so that page 2 at five per page still has a page 3 to link
    // to.
    ASSERT_GT(count, 10);
    EXPECT_EQ(first.at("previous"), nullptr);
    // Absolute links with the other parameters kept, sorted as the main API writes them.
    EXPECT_EQ(text(first.at("next")), base + "?page=2&page_size=5&search=");

    const json::object second = getJson("/contacts/?page=2&page_size=5", token);
    EXPECT_EQ(second.at("count"), count);
    EXPECT_EQ(text(second.at("previous")), base + "?page_size=5"); // the first page has no page parameter
    EXPECT_EQ(text(second.at("next")), base + "?page=3&page_size=5");

    // Walking the next links visits every contact of the business exactly once.
    std::set<std::int64_t> ids;
    std::string next = "/contacts/?page_size=5";
    int pages = 0;
    // Follows the server's own links instead of counting pages, so a wrong link shows up as a
    // missing or repeated contact.
    while (!next.empty()) {
        const json::object page = getJson(next, token);
        const auto& results = page.at("results").as_array();
        EXPECT_LE(results.size(), 5u);
        for (const auto& row : results) {
            EXPECT_EQ(row.at("business_id"), 1);
            // insert().second is false for an id already in the set, which catches a contact that
            // appears on two pages.
            EXPECT_TRUE(ids.insert(row.at("id").as_int64()).second);
        }
        ++pages;
        // The client is bound to host and port and wants only the path, so the origin is cut off
        // the absolute link, leaving for example "/contacts/?page=2&page_size=5". A null link on
        // the last page becomes an empty string and ends the loop.
        next = page.at("next").is_null() ? "" : std::string(page.at("next").as_string()).substr(origin.size());
    }
    EXPECT_EQ(static_cast<std::int64_t>(ids.size()), count);
    // Division rounded up: 23 contacts give (23 + 4) / 5 = 5 pages, and 25 give 29 / 5 = 5 as
    // well.
    EXPECT_EQ(pages, (count + 4) / 5);

    const json::object last = getJson("/contacts/?page=last&page_size=5", token);
    EXPECT_EQ(last.at("next"), nullptr);
    // What remains after the full pages: with 23 contacts on 5 pages, 23 - 5 * 4 = 3. When the
    // count divides evenly the last page is full, not empty.
    EXPECT_EQ(last.at("results").as_array().size(), static_cast<size_t>(count - 5 * (pages - 1)));

    // Without page_size a page holds up to 20 contacts.
    EXPECT_EQ(getJson("/contacts/", token).at("results").as_array().size(), std::min<size_t>(20, count));

    // The first page past the end needs the same page_size as the walk above, because pages was
    // counted at five per page. It is answered with 404 and not with an empty list, the same as a
    // page that is zero, negative or not a number.
    for (const std::string& query : std::vector<std::string> {
             "?page=0", "?page=abc", "?page=-1", "?page=" + std::to_string(pages + 1) + "&page_size=5" }) {
        SCOPED_TRACE(query);
        auto r = client().Get(("/contacts/" + query).c_str(), bearer(token));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        EXPECT_EQ(r->body, kInvalidPage);
    }
}

TEST_F(DevServerTest, ContactSearch)
{
    const std::string priya = signIn(kPriya);
    struct Case {
        const char* search;
        const char* field; // every hit has every term in one of the searched fields; checked on this one
        bool expectHits;
    };
    // The rows mix upper and lower case, two terms at once, and different fields. "Nordvik" exists
    // only in the other business, so its empty result shows that a search stays within the user's
    // own contacts.
    const Case cases[] = {
        { "COASTLINE freight", "business_name", true },
        { "verdantgrocers.example", "email", true },
        { "nakamura", "last_name", true },
        { "Nordvik", "business_name", false }, // business 2's company
        { "zzzz-nothing", "name", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Passing Params lets httplib encode the query, which the space in the two-term search
        // needs.
        httplib::Params q { { "search", c.search }, { "page_size", "100" } };
        auto r = client().Get("/contacts/", q, bearer(priya));
        ASSERT_TRUE(r && r->status == 200);
        const json::object page = json::parse(r->body).as_object();
        const auto& rows = page.at("results").as_array();
        // count is the total over all pages, so it equals the number of rows only while the hits
        // fit on one page; the page_size of 100 is there for that.
        EXPECT_EQ(page.at("count").as_int64(), static_cast<std::int64_t>(rows.size()));
        EXPECT_EQ(!rows.empty(), c.expectHits);
        std::string firstTerm = c.search;
        // Only the first word is checked, since the terms may match in different fields. For a
        // search without a space, find returns npos and substr keeps the whole string.
        firstTerm = firstTerm.substr(0, firstTerm.find(' '));
        for (auto& ch : firstTerm)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const auto& row : rows) {
            std::string value(row.at(c.field).as_string());
            for (auto& ch : value)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_NE(value.find(firstTerm), std::string::npos) << value;
        }
    }
}

// A contact of another business must look exactly like one that does not exist: 404 with the usual
// body and not 403, which would confirm that the id is in use. The test takes an id as its owner,
// tries four methods on it as a user of business 1, then reads it again as the owner.
TEST_F(DevServerTest, AnotherBusinessesContactIsNotFound)
{
    const std::string priya = signIn(kPriya);
    const std::string hannah = signIn(kHannah);
    const json::object theirs = getJson("/contacts/?page_size=1", hannah);
    const auto id = theirs.at("results").as_array().at(0).at("id").as_int64();
    const std::string path = "/contacts/" + std::to_string(id) + "/";

    auto c = client();
    const std::string patch = R"({"city":"Elsewhere"})";
    // The results are collected with emplace_back because httplib::Result can be moved but not
    // copied, and an initializer list would have to copy. The lambda lets the finished vector
    // still be const.
    const std::vector<std::pair<const char*, httplib::Result>> attempts = [&] {
        std::vector<std::pair<const char*, httplib::Result>> v;
        v.emplace_back("GET", c.Get(path.c_str(), bearer(priya)));
        v.emplace_back("PUT", c.Put(path.c_str(), bearer(priya), R"({"name":"X"})", "application/json"));
        v.emplace_back("PATCH", c.Patch(path.c_str(), bearer(priya), patch, "application/json"));
        v.emplace_back("DELETE", c.Delete(path.c_str(), bearer(priya)));
        return v;
    }();
    for (const auto& [method, r] : attempts) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        EXPECT_EQ(r->body, kNotFound);
    }
    const json::object still = getJson(path, hannah);
    EXPECT_EQ(still.at("id"), id);
    // The PATCH above tried to set this very city, so the check catches a server that changes the
    // record and answers 404 anyway.
    EXPECT_NE(still.at("city"), "Elsewhere");
}

// Follows one contact from creation through reading, changing, refused writes and deletion. The
// steps build on each other: path comes from the created id, and the count taken first is compared
// again at the end.
TEST_F(DevServerTest, ContactLifecycle)
{
    const std::string token = signIn(kPriya);
    const auto before = getJson("/contacts/", token).at("count").as_int64();

    // Sends id, business_id and created_by along with the ordinary fields. The checks below expect
    // a new id, the signed-in user's business and that user as creator, so a client cannot place a
    // contact in another business.
    auto created = postJson("/contacts/", R"({"name":"Ada","last_name":"Quinn","email":"ada.quinn@northgate.example",
        "business_name":"Northgate Mills","city":"Monterey","id":1,"business_id":2,"created_by":5,"stage":"New"})",
        bearer(token));
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 201) << created->body;
    const json::object c = json::parse(created->body).as_object();
    const auto keys = keysOf(c);
    // Only the first five keys are compared in order; the loop after it checks that the others
    // exist wherever they stand. The iterator arithmetic needs a reply with at least five fields.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
        (std::vector<std::string> { "id", "name", "last_name", "title", "email" }));
    for (const char* key : { "business_id", "created_on", "updated_at", "country_object", "partner_assignments",
             "created_by", "tags", "associated_company_info", "associated_deals", "experience" })
        EXPECT_TRUE(c.contains(key)) << key;
    EXPECT_NE(c.at("id"), 1); // read-only fields from the client are ignored
    EXPECT_EQ(c.at("name"), "Ada");
    // A field the client left out is present as null, not missing.
    EXPECT_EQ(c.at("mobile_phone"), nullptr);
    EXPECT_EQ(c.at("created_by").at("id"), 1);
    EXPECT_EQ(c.at("business_id"), 1);
    EXPECT_EQ(c.at("stage"), "New");
    // The fraction of a second is either absent or exactly six digits, and the time has to end in
    // Z. A fraction of three digits or an offset such as +00:00 does not match.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?Z)");
    EXPECT_TRUE(std::regex_match(std::string(c.at("created_on").as_string()), iso)) << c.at("created_on");
    EXPECT_EQ(getJson("/contacts/", token).at("count").as_int64(), before + 1);
    EXPECT_EQ(getJson("/contacts/?page_size=1", token).at("results").as_array().at(0).at("id"), c.at("id"))
        << "newest first";

    const std::string path = "/contacts/" + std::to_string(c.at("id").as_int64()) + "/";
    // Compares the whole object, so the reply to the POST and a later read must agree in every
    // field.
    EXPECT_EQ(getJson(path, token), c);

    auto patched = client().Patch(
        path.c_str(), bearer(token), R"({"last_name":"Quinn-Hale","call_remark":null})", "application/json");
    ASSERT_TRUE(patched && patched->status == 200) << (patched ? patched->body : "");
    const json::object p = json::parse(patched->body).as_object();
    EXPECT_EQ(p.at("last_name"), "Quinn-Hale");
    // PATCH replaces only what it names: the city from the creation stays, and so does created_on.
    EXPECT_EQ(p.at("city"), "Monterey");
    EXPECT_EQ(p.at("created_on"), c.at("created_on"));

    struct Refusal {
        const char* method;
        const char* body;
        const char* expected;
    };
    // PUT demands the name although the contact already has one, because it replaces the record;
    // PATCH may leave the name out, as the change above did, but may not blank it.
    const Refusal refusals[] = {
        { "PUT", R"({"city":"Carmel"})", R"({"name":["This field is required."]})" },
        { "PATCH", R"({"name":""})", R"({"name":["This field may not be blank."]})" },
        { "PATCH", R"({"email":"not-an-address"})", R"({"email":["Enter a valid email address."]})" },
        { "PATCH", R"({"city":["a"]})", R"({"city":["Not a valid string."]})" },
        { "POST", R"({"last_name":"Only"})", R"({"name":["This field is required."]})" },
    };
    for (const Refusal& f : refusals) {
        SCOPED_TRACE(std::string(f.method) + " " + f.body);
        auto cl = client();
        // Everything but PUT and PATCH falls through to a POST, which goes to the collection
        // because it would create a contact rather than change this one.
        auto r = std::string(f.method) == "PUT" ? cl.Put(path.c_str(), bearer(token), f.body, "application/json")
            : std::string(f.method) == "PATCH"  ? cl.Patch(path.c_str(), bearer(token), f.body, "application/json")
                                                : cl.Post("/contacts/", bearer(token), f.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400);
        EXPECT_EQ(r->body, f.expected);
    }
    EXPECT_EQ(getJson(path, token).at("last_name"), "Quinn-Hale") << "refused writes change nothing";

    auto del = client().Delete(path.c_str(), bearer(token));
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 204);
    EXPECT_TRUE(del->body.empty());
    auto gone = client().Get(path.c_str(), bearer(token));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
    // Back to the starting count, which also shows that the refused POST among the cases above
    // left no contact behind.
    EXPECT_EQ(getJson("/contacts/", token).at("count").as_int64(), before);
}

TEST_F(DevServerTest, BulkDelete)
{
    const std::string priya = signIn(kPriya);
    const auto mine = getJson("/contacts/?page_size=3", priya).at("results").as_array();
    const auto theirs = getJson("/contacts/?page_size=1", signIn(kHannah)).at("results").as_array();
    const auto m0 = mine.at(0).at("id").as_int64(), m1 = mine.at(1).at("id").as_int64(),
               m2 = mine.at(2).at("id").as_int64(), t0 = theirs.at(0).at("id").as_int64();

    struct Case {
        const char* label;
        std::string body;
        int status;
        std::string expected;
    };
    // The rows run in order against the same data, so they cannot be shuffled. "mixed" removes m0
    // and m1 and reports the other business's id and the unknown one alike, in the order they were
    // sent. "all mine" then removes m2, and the last row finds it gone. The failed list appears
    // only when it has entries: with none, the reply is just the deleted count.
    const Case cases[] = {
        { "no body", "", 400, R"({"detail":"id__in is required."})" },
        { "no ids", "{}", 400, R"({"detail":"id__in is required."})" },
        { "empty ids", R"({"id__in":[]})", 400, R"({"detail":"id__in is required."})" },
        { "not a list", R"({"id__in":"1,2"})", 400, R"({"detail":"id__in must be a list of integers."})" },
        { "mixed", json::serialize(json::object { { "id__in", json::array { m0, t0, m1, 999999 } } }), 200,
            json::serialize(json::object { { "deleted", 2 }, { "failed", json::array { t0, 999999 } } }) },
        { "all mine", json::serialize(json::object { { "id__in", json::array { m2 } } }), 200, R"({"deleted":1})" },
        { "already gone", json::serialize(json::object { { "id__in", json::array { m2 } } }), 200,
            json::serialize(json::object { { "deleted", 0 }, { "failed", json::array { m2 } } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty string means a DELETE with neither body nor content type, for which httplib has
        // a separate overload.
        auto r = c.body.empty() ? client().Delete("/contacts/bulk_delete/", bearer(priya))
                                : client().Delete("/contacts/bulk_delete/", bearer(priya), c.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.expected);
    }
    // Confirms that the three contacts really are gone, since the counts in the replies alone
    // would not prove it.
    for (auto id : { m0, m1, m2 }) {
        auto r = client().Get(("/contacts/" + std::to_string(id) + "/").c_str(), bearer(priya));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404) << id;
    }
    auto r = client().Delete("/contacts/bulk_delete/", httplib::Headers {}, R"({"id__in":[1]})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
}

TEST_F(DevServerTest, BulkUpload)
{
    const std::string token = signIn(kPriya);
    // Two data rows: the second has nothing under Given and so counts as skipped, not as an error.
    // The last line has no line break and must still be read. The email column stays out of the
    // mapping, so a header without an entry there does not stop the import.
    const std::string csv = "Given,Family,email\r\nRosa,Delgado,rosa@fieldstone.example\r\n,No Name,x@y.example";
    const std::string mapping
        = R"({"Given":{"attribute":"name","countryCode":null},"Family":{"attribute":"last_name","countryCode":null}})";
    // Each item is name, content, file name and content type. Only the file part has a file name,
    // and that name comes back in the reply as file_name.
    httplib::MultipartFormDataItems items {
        { "assignment_config", R"({"enabled":true,"method":"ROUND_ROBIN","assignees":[2]})", "", "" },
        { "product_tags", R"(["Trade Show"])", "", "" },
        { "mapping", mapping, "", "" },
        { "file", csv, "leads.csv", "application/octet-stream" },
    };
    auto r = client().Post("/contacts/bulk_upload/", bearer(token), items);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201);
    EXPECT_EQ(r->body,
        R"({"message":"1 contacts imported, 1 rows without a name skipped","created":1,"skipped":1,"file_name":"leads.csv"})");
    // The message only claims an import; finding the row through the ordinary search shows that it
    // was stored, with Family mapped to last_name.
    auto listed = client().Get("/contacts/?search=Delgado", bearer(token));
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("Rosa"), std::string::npos);

    const auto seen = server->lastRequest("/contacts/bulk_upload/");
    ASSERT_TRUE(seen);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // boundary after it is made up by the client and cannot be compared.
    EXPECT_EQ(seen->contentType.rfind("multipart/form-data; boundary=", 0), 0u) << seen->contentType;
    ASSERT_EQ(seen->parts.size(), 4u);

    const auto form = [&](std::initializer_list<httplib::MultipartFormData> parts) {
        return httplib::MultipartFormDataItems(parts);
    };
    struct Case {
        const char* label;
        // Holds the whole request as a callable because the rows differ in path, body type and
        // overload. Capturing by reference is fine here: each callable runs while token, csv,
        // mapping and items are still in scope.
        std::function<httplib::Result()> send;
        int status;
        std::string expected;
    };
    // The refusals are spread over the contacts, records and companies upload routes, so all three
    // have to check their input in the same way. A JSON body gives 400 here and not 415. The sheet
    // row is refused for its missing tab name although it also carries a usable file and mapping.
    const Case cases[] = {
        { "JSON instead of multipart",
            [&] {
                return client().Post("/contacts/bulk_upload/", bearer(token), R"({"file":"x"})", "application/json");
            },
            400, R"({"message":"Expected multipart/form-data with a \"file\" part."})" },
        { "no file part",
            [&] {
                return client().Post("/contacts/bulk_upload/", bearer(token), form({ { "mapping", mapping, "", "" } }));
            },
            400, R"({"message":"No file was submitted."})" },
        { "no mapping",
            [&] {
                return client().Post("/records/bulk_upload/", bearer(token), form({ { "file", csv, "a.csv", "" } }));
            },
            400, R"({"message":"mapping must be a JSON object of column names."})" },
        { "no name column",
            [&] {
                return client().Post("/companies/bulk_upload/", bearer(token),
                    form({ { "mapping", R"({"email":{"attribute":"email","countryCode":null}})", "", "" },
                        { "file", csv, "a.csv", "" } }));
            },
            400, R"({"message":"Map a column to First Name before importing."})" },
        { "a quoted field never closed",
            [&] {
                return client().Post("/contacts/bulk_upload/", bearer(token),
                    form({ { "mapping", mapping, "", "" }, { "file", "Given\r\n\"Rosa", "a.csv", "" } }));
            },
            400, R"({"message":"The file is not a valid CSV: a quoted field is never closed."})" },
        { "a sheet without its tab",
            [&] {
                return client().Post("/contacts/bulk_upload/", bearer(token),
                    form({ { "sheet_url", "https://docs.google.com/spreadsheets/d/x/edit", "", "" },
                        { "mapping", mapping, "", "" }, { "file", csv, "a.csv", "" } }));
            },
            400, R"({"message":"A sheet import needs both sheet_url and sheet_tab_name."})" },
        { "no bearer", [&] { return client().Post("/contacts/bulk_upload/", httplib::Headers {}, items); }, 401,
            kNotProvided },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto res = c.send();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->body, c.expected);
    }

    // A tab is one segment: an unencoded slash splits it and finds nothing.
    const std::string sheet = "/google/sheet-data/1Qf3x9HarborPineTradeFair2026_leads-A7/";
    auto split = client().Get(sheet + "North/South/", bearer(token));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->status, 404);
    // Here the slash is sent as %2F. The path has to be split into segments before it is decoded;
    // decoding first would turn this request into the one above and give 404.
    auto one = client().Get(sheet + "North%2FSouth/", bearer(token));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 200);
    EXPECT_NE(one->body.find("Ivan Petrov"), std::string::npos);
}

TEST_F(DevServerTest, FailNextAnswersTheGivenStatusThenRecovers)
{
    const std::string token = signIn(kPriya);
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {
        { 401, kTokenNotValid },
        { 403, R"({"detail":"You do not have permission to perform this action."})" },
        { 500, R"({"detail":"A server error occurred."})" },
        { 503, R"({"detail":"Service temporarily unavailable, try again later."})" },
    };
    const std::string path = "/user/self_detail/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server->resetCounts();
        // Two failures are queued for the path, so the loop gets both and the third request
        // reaches the real route. The body follows from the status: 401 looks like an expired
        // token, for instance, so the app sees what it would see in earnest.
        server->failNext(path, c.status, 2);
        for (int i = 0; i < 2; ++i) {
            auto r = client().Get("/user/self_detail/?x=1", bearer(token)); // the query does not matter
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, c.status);
            EXPECT_EQ(r->body, c.body);
            EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        }
        EXPECT_EQ(getJson(path, token).at("id"), 1);
        // Failed answers count as calls too: two failures and one success make 3.
        EXPECT_EQ(server->callCount(path), 3);
    }

    // Controls queue up, and apply to public routes and to paths without a route too.
    server->failNext("/token/obtain/", 401, 1);
    server->failNext("/token/obtain/", 502, 1);
    server->failNext("/no/such/route/", 500, 1);
    const std::string signInBody = R"({"email":"priya.raman@harborpine.example","password":"kestrum-dev"})";
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(postJson("/token/obtain/", signInBody)->status);
    // The queued statuses come out in the order they were set, one per request, and then the route
    // answers normally.
    EXPECT_EQ(statuses, (std::vector<int> { 401, 502, 200 }));
    EXPECT_EQ(client().Get("/no/such/route/")->status, 500);
    // With its one failure used up, the unknown path is a plain 404 again.
    EXPECT_EQ(client().Get("/no/such/route/")->status, 404);

    // Another path is unaffected.
    server->failNext("/contacts/", 500, 5);
    EXPECT_EQ(getJson(path, token).at("id"), 1);
}

TEST_F(DevServerTest, DelayNextHoldsTheAnswerBack)
{
    const std::string token = signIn(kPriya);
    // Set after signing in, and the clock starts only after that, so the measured time covers the
    // delayed request alone.
    server->delayNext("/user/self_detail/", 300, 1);
    const auto start = std::chrono::steady_clock::now();
    const json::object me = getJson("/user/self_detail/", token);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(me.at("id"), 1);
    // A lower bound only: the wait cannot end early, however slow the machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));

    // A delay combines with a failure on the same request.
    server->delayNext("/user/self_detail/", 50, 1);
    server->failNext("/user/self_detail/", 500, 1);
    auto r = client().Get("/user/self_detail/", bearer(token));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    // Both delayed requests are counted, including the one that also failed.
    EXPECT_EQ(server->callCount("/user/self_detail/"), 2);
}

// A held request is answered only once released, however long that takes;
// the next one is not held.
TEST_F(DevServerTest, HoldNextAnswersOnlyOnceReleased)
{
    const std::string token = signIn(kPriya);
    server->holdNext("/user/self_detail/");
    // 0 means no answer yet and -1 no response at all. It is atomic because the held thread writes
    // it while the main thread reads it.
    std::atomic<int> status = 0;
    std::thread held([&] {
        auto r = client().Get("/user/self_detail/", bearer(token));
        status = r ? r->status : -1;
    });
    // Waiting until the server really holds the request fixes the order: otherwise the request
    // below could arrive first and be held in its place. On a timeout the thread has to be
    // released and joined before FAIL returns, because destroying a joinable std::thread ends the
    // whole process.
    if (!server->waitUntilHeld(std::chrono::seconds(30))) {
        server->releaseHeld();
        held.join();
        FAIL() << "the request was never held";
    }
    // Goes through while the first request is still blocked, so a hold applies to one request and
    // does not occupy the server for others.
    EXPECT_EQ(getJson("/user/self_detail/", token).at("id"), 1);
    EXPECT_EQ(status, 0) << "answered before it was released";
    server->releaseHeld();
    // The join makes sure the thread has stored its status before it is read.
    held.join();
    EXPECT_EQ(status, 200);
}

TEST_F(DevServerTest, MalformNextSendsTruncatedJson)
{
    const std::string token = signIn(kPriya);
    server->malformNext("/contacts/", 2);
    for (int i = 0; i < 2; ++i) {
        auto r = client().Get("/contacts/", bearer(token));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        EXPECT_FALSE(r->body.empty());
        boost::system::error_code ec;
        // The overload with an error_code reports bad JSON through ec instead of throwing, which
        // suits a body that is expected to be broken. The status and content type look normal, so
        // a client can notice the damage only by parsing.
        json::parse(r->body, ec);
        EXPECT_TRUE(ec) << "should not parse: " << r->body;
    }
    EXPECT_TRUE(getJson("/contacts/", token).contains("results"));
    EXPECT_EQ(server->callCount("/contacts/"), 3);

    // It answers even without a valid bearer: the route does not run at all.
    server->malformNext("/contacts/", 1);
    auto r = client().Get("/contacts/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

TEST_F(DevServerTest, CountsAndRemembersEveryRequest)
{
    const std::string token = signIn(kPriya);
    // Signing in was itself a request, so the counts are cleared first; the next line shows that
    // it no longer counts.
    server->resetCounts();
    EXPECT_EQ(server->callCount("/token/obtain/"), 0);

    auto c = client();
    c.Get("/contacts/"); // 401
    c.Get("/contacts/", bearer(token)); // 200
    c.Get("/contacts/?page=99", bearer(token)); // 404
    c.Post("/contacts/", bearer(token), "{", "application/json"); // 400
    EXPECT_EQ(server->callCount("/contacts/"), 4);
    // Paths are compared as sent, trailing slash included, but without the query: the request with
    // page=99 is one of the four above, while "/contacts" is a separate path that nobody asked
    // for.
    EXPECT_EQ(server->callCount("/contacts"), 0);
    EXPECT_FALSE(server->lastRequest("/never/called/"));

    httplib::Headers headers = bearer(token);
    headers.emplace("X-Kestrum-Trace", "trace-42");
    const std::string body = R"({"name":"Nia","business_name":"Orchard Row"})";
    auto r = c.Post("/contacts/?dry=1&x=%20y", headers, body, "application/json");
    ASSERT_TRUE(r && r->status == 201);

    const auto seen = server->lastRequest("/contacts/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->path, "/contacts/");
    // The query is kept as it came over the wire: %20 is not decoded and the question mark is left
    // out.
    EXPECT_EQ(seen->query, "dry=1&x=%20y");
    EXPECT_EQ(seen->body, body);
    EXPECT_EQ(seen->contentType, "application/json");
    EXPECT_EQ(seen->headers.at("authorization"), "Bearer " + token);
    EXPECT_EQ(seen->headers.at("x-kestrum-trace"), "trace-42");
    EXPECT_EQ(seen->headers.at("content-type"), "application/json");
    EXPECT_EQ(seen->headers.at("content-length"), std::to_string(body.size()));
    // Header names are stored in lower case, so tests can look them up without knowing how the
    // client spelled them. The address entries excluded here are ones httplib adds to a request's
    // headers on the server side.
    for (const auto& [name, value] : seen->headers) {
        EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << name;
        EXPECT_TRUE(name != "remote_addr" && name != "remote_port" && name != "local_addr" && name != "local_port")
            << "added by the server, never sent: " << name;
    }

    // Every request of the path, oldest first, without its body.
    const std::vector<devserver::SeenRequest> all = server->requests("/contacts/");
    // Four requests from the first block plus the POST with a query. Index 2 is therefore the one
    // with page=99 and index 4 the last POST. Its body is empty here although lastRequest had it,
    // so a test that needs a body has to use lastRequest.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].method, "GET");
    EXPECT_EQ(all[2].query, "page=99");
    EXPECT_EQ(all[4].method, "POST");
    EXPECT_EQ(all[4].query, "dry=1&x=%20y");
    EXPECT_TRUE(all[4].body.empty());
    EXPECT_TRUE(server->requests("/never/called/").empty());

    server->resetCounts();
    EXPECT_EQ(server->callCount("/contacts/"), 0);
    EXPECT_TRUE(server->lastRequest("/contacts/")) << "resetting counts keeps the seen requests";
    // Unlike resetCounts, this also forgets the remembered requests.
    server->resetControls();
    EXPECT_FALSE(server->lastRequest("/contacts/"));
    EXPECT_TRUE(server->requests("/contacts/").empty());
}

TEST_F(DevServerTest, ControlsOverHttp)
{
    const std::string token = signIn(kPriya);
    auto c = client();
    struct Step {
        const char* path;
        std::string body;
    };
    // Queues three controls for one path. The failure and the malformed answer are used up in this
    // order, one per request, while the delay takes no answer of its own. The malformed step gives
    // no count and affects a single request, since the third GET below succeeds.
    const Step steps[] = {
        { "/__dev/fail", R"({"path":"/contacts/","status":503,"count":1})" },
        { "/__dev/malformed", R"({"path":"/contacts/"})" },
        { "/__dev/delay", R"({"path":"/contacts/","ms":10,"count":1})" },
    };
    for (const Step& s : steps) {
        // curl -d sends a form content type; the control routes take it anyway.
        auto r = c.Post(s.path, s.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << s.path << ": " << r->body;
    }
    EXPECT_EQ(c.Get("/contacts/", bearer(token))->status, 503);
    auto malformed = c.Get("/contacts/", bearer(token));
    EXPECT_EQ(malformed->status, 200);
    boost::system::error_code ec;
    json::parse(malformed->body, ec);
    EXPECT_TRUE(ec);
    EXPECT_EQ(c.Get("/contacts/", bearer(token))->status, 200);

    auto calls = c.Get("/__dev/calls?path=/contacts/");
    ASSERT_TRUE(calls);
    // Three GETs were made on the path, and the failed and malformed ones are included.
    EXPECT_EQ(calls->body, R"({"path":"/contacts/","count":3})");
    EXPECT_EQ(server->callCount("/__dev/calls"), 0) << "the control routes are not counted";

    struct Bad {
        const char* path;
        const char* body;
    };
    // In turn: no path, no status, a status outside the HTTP range, a path without its leading
    // slash, and broken JSON. Each has to be refused, since a control accepted with a mistake in
    // it would leave a test waiting for an effect that never comes.
    const Bad bad[] = {
        { "/__dev/fail", R"({"status":500})" },
        { "/__dev/fail", R"({"path":"/contacts/"})" },
        { "/__dev/fail", R"({"path":"/contacts/","status":42})" },
        { "/__dev/delay", R"({"path":"contacts","ms":5})" },
        { "/__dev/malformed", "{" },
    };
    for (const Bad& b : bad) {
        auto r = c.Post(b.path, b.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << b.path << " " << b.body;
    }

    auto issued = c.Post("/__dev/token", R"({"user_id":5})", "application/json");
    ASSERT_TRUE(issued && issued->status == 200);
    EXPECT_EQ(
        getJson("/user/self_detail/", std::string(json::parse(issued->body).at("token").as_string())).at("id"), 5);
    // With a lifetime of 0, signIn still gets its 200, but the token it returns is refused at
    // once.
    auto lifetime = c.Post("/__dev/access_lifetime", R"({"seconds":0})", "application/json");
    ASSERT_TRUE(lifetime && lifetime->status == 200);
    EXPECT_EQ(c.Get("/user/self_detail/", bearer(signIn(kPriya)))->status, 401);

    // Needs no body. The count it clears was at least 3 from the requests above.
    auto reset = c.Post("/__dev/reset", "", "application/json");
    ASSERT_TRUE(reset && reset->status == 200);
    EXPECT_EQ(server->callCount("/contacts/"), 0);
}

TEST_F(DevServerTest, ResetDataRestoresTheSeed)
{
    const std::string token = signIn(kPriya);
    const auto before = getJson("/contacts/", token).at("count").as_int64();
    // A reset after reads only leaves the data as it was; a change after it
    // is still undone by the next.
    server->resetData();
    EXPECT_EQ(getJson("/contacts/", token).at("count").as_int64(), before);
    // Relies on contacts 1, 2 and 3 being in the seed and belonging to this user's business;
    // otherwise the count would drop by less than three. The token from the start stays valid
    // through the resets.
    auto r = client().Delete("/contacts/bulk_delete/", bearer(token), R"({"id__in":[1,2,3]})", "application/json");
    ASSERT_TRUE(r && r->status == 200);
    EXPECT_EQ(getJson("/contacts/", token).at("count").as_int64(), before - 3);
    server->resetData();
    EXPECT_EQ(getJson("/contacts/", token).at("count").as_int64(), before);

    // A feature's own table (the companies) comes back as seeded after each
    // change: a reset's copy of the seed shares nothing with the next one.
    const auto companies = getJson("/companies/", token).at("count").as_int64();
    // Two rounds with different ids: if the first deletion had reached the stored seed, the count
    // after the reset or in the second round would be one short.
    for (const char* id : { "1", "2" }) {
        SCOPED_TRACE(id);
        auto removed = client().Delete(std::string("/companies/") + id + "/", bearer(token));
        ASSERT_TRUE(removed && removed->status < 300) << (removed ? removed->body : "");
        EXPECT_EQ(getJson("/companies/", token).at("count").as_int64(), companies - 1);
        server->resetData();
        EXPECT_EQ(getJson("/companies/", token).at("count").as_int64(), companies);
    }
}

TEST_F(DevServerTest, RoutingAnswersLikeTheMainApi)
{
    const std::string token = signIn(kPriya);
    auto c = client();

    auto unknown = c.Get("/nothing/here/", bearer(token));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, kNotFound);

    // The path exists but takes only POST, so the answer is 405 with the permitted methods in
    // Allow, not 404. It comes without a bearer token because the route is public.
    auto wrongMethod = c.Get("/token/obtain/");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(wrongMethod->body, R"({"detail":"Method \"GET\" not allowed."})");
    EXPECT_EQ(wrongMethod->get_header_value("Allow"), "POST, OPTIONS");

    auto noSlash = c.Get("/contacts?page=2", bearer(token));
    ASSERT_TRUE(noSlash);
    // httplib does not follow redirects unless told to, so the 301 itself is visible here. The
    // query has to survive in the new location.
    EXPECT_EQ(noSlash->status, 301);
    EXPECT_EQ(noSlash->get_header_value("Location"), "/contacts/?page=2");

    auto notAnId = c.Get("/contacts/abc/", bearer(token));
    ASSERT_TRUE(notAnId);
    // An id that is not a number counts as an unknown path and gives 404, not a 400 about its
    // format.
    EXPECT_EQ(notAnId->status, 404);
}

// Adds routes of its own to a server without the fixture: one that throws and one that echoes its
// path parameter and the signed-in user.
TEST(DevServerStandalone, HandlerExceptionsAnswer500AndTheServerCarriesOn)
{
    DevServer server;
    // Routes can be added only before start(); the second call below, made on a running server,
    // has to throw std::logic_error.
    server.addRoutes([](devserver::Router& router, devserver::Context&) {
        router.get("/boom/", devserver::Access::Public,
            [](devserver::Exchange&) -> void { throw std::runtime_error("exploded on purpose"); });
        router.get("/stub/{name}/", devserver::Access::Bearer, [](devserver::Exchange& ex) {
            ex.res.status = 200;
            ex.res.set_content(ex.params.at("name") + " for " + std::to_string(ex.me().id), "text/plain");
        });
    });
    const int port = server.start();
    EXPECT_THROW(server.addRoutes([](devserver::Router&, devserver::Context&) {}), std::logic_error);

    httplib::Client c("127.0.0.1", port);
    // Repeating the request on the same client shows that the exception ends just that one answer
    // and the server goes on serving.
    for (int i = 0; i < 3; ++i) {
        auto r = c.Get("/boom/");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 500);
        EXPECT_EQ(r->body, R"({"detail":"A server error occurred."})");
    }
    EXPECT_EQ(server.callCount("/boom/"), 3);
    auto stub = c.Get("/stub/widgets/", bearer(server.issueAccessToken(4, 60)));
    ASSERT_TRUE(stub);
    EXPECT_EQ(stub->status, 200);
    // Joins "widgets" from the {name} segment and 4 from the bearer token, so both reached the
    // handler.
    EXPECT_EQ(stub->body, "widgets for 4");
    EXPECT_EQ(c.Get("/stub/widgets/")->status, 401);
}

// Eight threads each create ten contacts and read the list after each one. If two writes got the
// same id or one was lost, the set of ids would hold fewer than 80.
TEST(DevServerStandalone, ConcurrentWritesKeepTheStoreConsistent)
{
    DevServer server;
    const int port = server.start();
    const std::string token = server.issueAccessToken(2, 600);
    constexpr int kThreads = 8, kEach = 10;
    // One list per thread, all made before the threads start. Each thread appends only to its own
    // list, so no lock is needed; a single shared list would be a data race.
    std::vector<std::vector<std::int64_t>> ids(kThreads);
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run;
        // everything else is shared by reference and outlives them through the joins.
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            // The store's consistency is under test, not its speed: on a loaded
            // machine a sanitized build can take longer than the default 5 s.
            c.set_read_timeout(60, 0);
            c.set_write_timeout(60, 0);
            for (int i = 0; i < kEach; ++i) {
                // For thread 3 and round 7 this gives {"name":"T3","last_name":"N7"}.
                const std::string body
                    = R"({"name":"T)" + std::to_string(t) + R"(","last_name":"N)" + std::to_string(i) + "\"}";
                auto r = c.Post("/contacts/", bearer(token), body, "application/json");
                if (!r || r->status != 201) {
                    ++failures;
                    // Skips the list request as well, so after a failure the call count at the end
                    // is off too.
                    continue;
                }
                ids[t].push_back(json::parse(r->body).at("id").as_int64());
                if (!c.Get("/contacts/?page_size=5", bearer(token)))
                    ++failures;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    std::set<std::int64_t> unique;
    for (const auto& v : ids)
        unique.insert(v.begin(), v.end());
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kEach));
    // One POST and one GET per round on the same path: 2 * 8 * 10 = 160. A counter updated without
    // protection could come out lower.
    EXPECT_EQ(server.callCount("/contacts/"), 2 * kThreads * kEach);
}

TEST(DevServerStandalone, StartStopAndBrokenSeed)
{
    devserver::Options broken;
    broken.seedDir = "/nonexistent/devserver-seed";
    // The seed is read in the constructor, so a bad directory shows up there and not at start().
    EXPECT_THROW(DevServer { broken }, std::runtime_error);

    DevServer server;
    // The port is 0 whenever the server is not running: here before the first start, and again
    // after stop() below.
    EXPECT_EQ(server.port(), 0);
    const int first = server.start();
    EXPECT_EQ(server.start(), first) << "start() on a running server is a no-op";
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(first));
    // A delayed request in flight must not hold stop() up for the whole delay.
    server.delayNext("/contacts/", 60000, 1);
    std::thread inFlight([first] { httplib::Client("127.0.0.1", first).Get("/contacts/"); });
    // The request has to be inside the server before stop() is called, or nothing would be tested.
    // It is counted on arrival and not after its delay, so a count of 1 means it is now waiting.
    while (server.callCount("/contacts/") == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.stop();
    inFlight.join();
    // Stopping a second time must do nothing.
    server.stop();
    EXPECT_EQ(server.port(), 0);
    const int second = server.start();
    // Uses the port from the second start, which need not be the first one. A 401 without a token
    // is enough to show that the routes answer again after a restart.
    auto r = httplib::Client("127.0.0.1", second).Get("/user/self_detail/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
}

} // namespace

TEST_F(DevServerTest, ProductTagsByNameReuseTheBusinessesTagsAndAddNewOnes)
{
    const std::string token = signIn(kPriya);
    const std::string path = "/contacts/1/";
    // Three names produce two tags: spaces around a name are trimmed and case is ignored, so " vip
    // " and "VIP" are the same tag, listed where it first appears.
    auto r = client().Patch(
        path.c_str(), bearer(token), R"({"product_tags":[" vip ","Trade Show","VIP"]})", "application/json");
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "");
    const json::array tags = json::parse(r->body).at("tags").as_array();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags.at(0).at("id"), 1); // the seeded "VIP", matched whatever the case
    EXPECT_EQ(tags.at(0).at("tag_name"), "VIP");
    EXPECT_EQ(tags.at(1).at("tag_name"), "Trade Show");
    const auto again = getJson(path, token).at("tags").as_array();
    EXPECT_EQ(again, tags);

    // A bare string, a number in the list and a name of only spaces are each refused; the blank
    // one shows that trimming comes before the check for emptiness.
    for (const char* bad : { R"({"product_tags":"VIP"})", R"({"product_tags":[1]})", R"({"product_tags":["  "]})" }) {
        auto refused = client().Patch(path.c_str(), bearer(token), bad, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << bad;
    }
    // An empty list is a valid value that removes all tags, unlike leaving the field out.
    r = client().Patch(path.c_str(), bearer(token), R"({"product_tags":[]})", "application/json");
    ASSERT_TRUE(r && r->status == 200);
    EXPECT_TRUE(json::parse(r->body).at("tags").as_array().empty());
}

// A campaign's messages are spaced by its time span: 10 to 20 minutes apart
// for a span of 10-20 MINUTES, as the sender would space them.
TEST_F(DevServerTest, CampaignRecipientsAreSpacedByTheTimeSpan)
{
    const std::string token = server->issueAccessToken(1, 600);
    const auto patched = client().Patch("/campaigns/1/", bearer(token),
        R"({"time_span_type": "MINUTES", "time_span_start_range": 10, "time_span_end_range": 20})", "application/json");
    ASSERT_TRUE(patched);
    ASSERT_EQ(patched->status, 200) << patched->body;
    const json::object page = getJson("/campaigns/1/recipients/?page=1&page_size=25", token);
    const json::array& rows = page.at("results").as_array();
    ASSERT_GE(rows.size(), 3u);
    std::vector<std::int64_t> at;
    for (const json::value& row : rows) {
        const auto& r = row.as_object();
        const std::string status(r.at("message_status").as_string());
        // Only messages still to be sent are compared; the times of the others need not follow the
        // span set above.
        if (status != "PENDING" && status != "SCHEDULED")
            continue;
        const auto t = devserver::parseIsoTime(std::string(r.at("scheduled_time").as_string()));
        ASSERT_TRUE(t);
        at.push_back(*t);
    }
    // At least two times are needed for a single gap; with fewer, the loop below would check
    // nothing and still pass.
    ASSERT_GE(at.size(), 2u);
    std::set<std::int64_t> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) {
        // The times are taken as microseconds, so the division gives seconds: 10 to 20 minutes are
        // 600 to 1200. The difference is not made absolute, so rows out of time order fail the
        // lower bound.
        const std::int64_t gap = (at[i] - at[i - 1]) / 1000000;
        EXPECT_GE(gap, 600) << i;
        EXPECT_LE(gap, 1200) << i;
        gaps.insert(gap);
    }
    // Two messages have a single gap and cannot show any spread. From three on, at least two gaps
    // must differ, so a fixed interval fails even when it lies within the range.
    if (at.size() > 2)
        EXPECT_GT(gaps.size(), 1u) << "spread over the range";
}
