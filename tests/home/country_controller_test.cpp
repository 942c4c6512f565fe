/*
 * Checks how CountryController finds the user's country through a geolocation service, how it
 * looks up dial codes, and how strictly CountryModel reads JSON. A local server plays the service:
 * useGeolocation points the environment setting at it, and each case sets its answer before
 * detectCountry runs. Server and environment are shared by the tests, so counts are reset before
 * they are checked, and the environment is reset at the end of each test that sets it.
 */
#include "controller/country_controller.h"
#include "models/country/country_model.h"
#include "utils/env.h"

#include "../support/test_support.h"

#include <core/http.h>
#include <core/router.h>
#include <dev_server.h>

#include <gtest/gtest.h>

#include <mutex>

using namespace testing_support;

namespace {

// A geolocation service on this machine answering what the test sets.
class GeolocationServer {
public:
    GeolocationServer()
    {
        m_server.addRoutes([this](devserver::Router& router, devserver::Context&) {
            router.get("/json", devserver::Access::Public, [this](devserver::Exchange& ex) {
                std::lock_guard lock(m_mutex);
                ex.res.set_content(m_answer, "application/json");
            });
        });
        m_server.start();
    }
    void answer(std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(body);
    }
    devserver::DevServer& server() { return m_server; }
    QString baseUrl() const { return QString::fromStdString(m_server.baseUrl()); }

private:
    devserver::DevServer m_server;
    std::mutex m_mutex;
    std::string m_answer;
};

// Built at first use and never deleted, so it serves every test until the process ends, and no
// destructor runs during static teardown.
GeolocationServer& geolocation()
{
    static GeolocationServer* s = new GeolocationServer();
    return *s;
}

// Replaces the whole environment with this one setting. An empty base still writes the line,
// giving a setting that is present but blank.
void useGeolocation(const QString& base)
{
    env::resetForTests();
    env::loadText(QStringLiteral("IP_GEOLOCATION_BASE_URL=") + base + u'\n');
}

// A delayMs of 0 means the answer is not held back; it also selects the long time-out in the loop.
struct DetectionCase {
    const char* name;
    std::string answer;
    int delayMs;
    const char* iso;
    const char* dialCode;
    const char* country;
};

} // namespace

TEST(CountryController, detectionSettlesOnTheServiceCountryOrOnIndia)
{
    // The fallback is IN, 91, India. "QQ" is shaped like a code but matches no country, and the
    // blank code is two spaces, so testing for an empty string alone would not catch it.
    const DetectionCase cases[] = {
        { "status fail", R"({"status":"fail","message":"private range"})", 0, "IN", "91", "India" },
        { "blank code", R"({"status":"success","countryCode":"  "})", 0, "IN", "91", "India" },
        { "emirates", R"({"status":"success","countryCode":"AE"})", 0, "AE", "971", "United Arab Emirates" },
        { "unknown code", R"({"status":"success","countryCode":"QQ"})", 0, "IN", "91", "India" },
        { "not json", "<html>", 0, "IN", "91", "India" },
        // Held far past the lookup's time-out; the other answers get all the time they need.
        { "too slow", R"({"status":"success","countryCode":"AE"})", 5000, "IN", "91", "India" },
    };
    useGeolocation(geolocation().baseUrl());
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        geolocation().answer(c.answer);
        if (c.delayMs > 0)
            geolocation().server().delayNext("/json", c.delayMs);
        // A new controller for each case, so the country found by an earlier one cannot pass for
        // this one's result.
        CountryController controller;
        // The slow answer is held 5000 ms against a limit of 200 ms, so the lookup gives up
        // although the answer itself names a valid country.
        controller.setLookupTimeout(c.delayMs > 0 ? 200 : 30000);
        await(controller.detectCountry());
        EXPECT_EQ(controller.isoCode.peek(), QString::fromLatin1(c.iso));
        EXPECT_EQ(controller.dialCode.peek(), QString::fromLatin1(c.dialCode));
        EXPECT_EQ(controller.countryName.peek(), QString::fromUtf8(c.country));
        // Must hold before the next line dereferences it.
        ASSERT_TRUE(controller.selectedCountry.peek());
        EXPECT_EQ(controller.selectedCountry.peek()->code, QString::fromLatin1(c.iso));
    }
    env::resetForTests();
}

TEST(CountryController, anEmptySettingAsksNobody)
{
    useGeolocation(QString());
    // The detection test may already have called this same server, so its count starts again from
    // zero.
    geolocation().server().resetCounts();
    CountryController controller;
    EXPECT_EQ(await(controller.getCountryFromIP()), QStringLiteral("IN"));
    EXPECT_EQ(geolocation().server().callCount("/json"), 0);
    env::resetForTests();
}

TEST(CountryController, countryNamesAndDialCodes)
{
    CountryController controller;
    // The list has to be loaded before the names and dial codes below are looked up in it.
    await(controller.loadCountries());
    EXPECT_FALSE(controller.isLoading.peek());
    EXPECT_GT(controller.countries.peek().size(), 100);
    EXPECT_TRUE(controller.countries.peek().contains(QStringLiteral("India")));
    EXPECT_EQ(controller.getDialCodeByCountryName(QStringLiteral("India")), QStringLiteral("91"));
    // An unknown name gives no value at all, not the fallback country's code.
    EXPECT_FALSE(controller.getDialCodeByCountryName(QStringLiteral("Atlantis")));
}

TEST(CountryModel, readsStrictlyAndWritesEveryKey)
{
    // Each text is valid JSON, so a refusal comes from the model: an id in quotes is not converted
    // to a number, nor a numeric dial code to text. A dial code may be absent, as the first case
    // shows, but isoalpha3 may not.
    struct Case {
        const char* name;
        const char* json;
        bool parses;
    } cases[] = {
        { "without enabled", R"({"id":5,"name":"India","isoalpha2":"IN","isoalpha3":"IND"})", true },
        { "text id", R"({"id":"5","name":"India","isoalpha2":"IN","isoalpha3":"IND"})", false },
        { "missing isoalpha3", R"({"id":5,"name":"India","isoalpha2":"IN"})", false },
        { "numeric dial code", R"({"id":5,"name":"India","isoalpha2":"IN","isoalpha3":"IND","dialcode":91})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = json::parseObject(QByteArray(c.json));
        ASSERT_TRUE(object);
        const auto model = CountryModel::fromJson(*object);
        EXPECT_EQ(model.has_value(), c.parses);
        if (model) {
            // The one case that parses leaves "enabled" out, and a missing flag reads as false.
            EXPECT_FALSE(model->enabled);
        }
    }
    const auto model = CountryModel::fromJson(*json::parseObject(
        R"({"id":5,"name":"India","isoalpha2":"IN","isoalpha3":"IND","dialcode":"91","enabled":true})"));
    ASSERT_TRUE(model);
    // Compared as exact text, which fixes the key order too. Fields absent from the input are
    // written as null, not dropped.
    EXPECT_EQ(json::serialize(model->toJson()),
        QByteArray(R"({"id":5,"name":"India","code":null,"dialcode":"91","isoalpha2":"IN","isoalpha3":"IND",)"
                   R"("isoalpha4":null,"region":null,"sub_region":null,"icon":null,"enabled":true})"));
}
