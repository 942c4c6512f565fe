// The deal list addresses through the one query encoder: All Deals always
// sends a form-encoded search first, My Deals and the picker a
// component-encoded one only when there is a text; the partner scope; the
// bulk assignment body.

#include "controller/access/access_controller.h"
#include "controller/deal_form.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "core/service_locator.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The tests build addresses and JSON bodies as text and compare them whole, so the order of the
// keys counts as much as their values. The fixture resets the shared state around each test,
// because the role, the partner id and the controllers are held in process-wide places that would
// otherwise carry over. The form tests need none of that state and run without the fixture.
class DealUrls : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetAppState();
        env::loadText(QStringLiteral("BASE_URL=http://127.0.0.1:9"));
        Session::partnerId = 0;
    }
    void TearDown() override
    {
        Session::partnerId = 0;
        testing_support::resetAppState();
    }
    void role(UserRole r)
    {
        // An AccessController already registered is reused, so a test can change the role midway
        // while the controllers it has made stay in place.
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = r;
    }
    // Without a question mark indexOf gives -1, so the whole address comes back and the comparison
    // fails with it in view.
    static QString query(const QString& url) { return url.mid(url.indexOf(u'?') + 1); }
};

} // namespace

TEST_F(DealUrls, theThreeListAddressesForEachSearch)
{
    role(UserRole::admin);
    struct Case {
        QString search;
        QString all, mine, picker;
    };
    // The three lists put the same keys in different orders. A space is a plus sign in the first
    // and %20 in the others, while & and = inside the search are escaped in all three, so "R&D=1"
    // cannot split into a second parameter.
    const Case cases[] = {
        { QStringLiteral("big deal"), QStringLiteral("search=big+deal&ordering=-createdAt&page=1&page_size=20"),
            QStringLiteral("ordering=-createdAt&page=1&page_size=20&search=big%20deal"),
            QStringLiteral("page=1&page_size=20&ordering=-createdAt&search=big%20deal") },
        { QString(), QStringLiteral("search=&ordering=-createdAt&page=1&page_size=20"),
            QStringLiteral("ordering=-createdAt&page=1&page_size=20"),
            QStringLiteral("page=1&page_size=20&ordering=-createdAt") },
        { QStringLiteral("R&D=1"), QStringLiteral("search=R%26D%3D1&ordering=-createdAt&page=1&page_size=20"),
            QStringLiteral("ordering=-createdAt&page=1&page_size=20&search=R%26D%3D1"),
            QStringLiteral("page=1&page_size=20&ordering=-createdAt&search=R%26D%3D1") },
    };
    auto* all = core::ServiceLocator::instance().put(std::make_unique<DealsController>());
    auto* mine = core::ServiceLocator::instance().put(std::make_unique<MyDealsController>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        EXPECT_EQ(query(all->dealsUrl(1, c.search)), c.all);
        EXPECT_EQ(query(mine->myDealsUrl(1, c.search)), c.mine);
        EXPECT_EQ(query(DealsController::pickerUrl(1, c.search)), c.picker);
    }
    EXPECT_TRUE(all->dealsUrl(1, {}).startsWith(env::baseUrl() + QStringLiteral("/deals/?")))
        << all->dealsUrl(1, {}).toStdString();
}

TEST_F(DealUrls, aPartnerCarriesItsIdFromTheBoxUntilTheRoleIsKnownAndAnAdminNone)
{
    // SetUp has set Session::partnerId to 0, so the 42 seen below can come only from the box.
    KeyValueBox::write(QString::fromLatin1(boxkeys::partnerIdKey), 42);
    auto* all = core::ServiceLocator::instance().put(std::make_unique<DealsController>());
    // No role loaded yet: a partner.
    EXPECT_TRUE(all->dealsUrl(1, {}).endsWith(QStringLiteral("&partner_id=42")));
    // The id read from the box has also been stored in the session by now.
    EXPECT_EQ(Session::partnerId, 42);
    role(UserRole::partner);
    EXPECT_TRUE(all->dealsUrl(2, {}).endsWith(QStringLiteral("page=2&page_size=20&partner_id=42")));
    // The picker's address leaves the partner id out even while the role is partner.
    EXPECT_FALSE(DealsController::pickerUrl(1, {}).contains(QStringLiteral("partner_id")));
    role(UserRole::admin);
    EXPECT_FALSE(all->dealsUrl(1, {}).contains(QStringLiteral("partner_id")));
}

TEST_F(DealUrls, theBulkAssignmentBodyKeepsBothOrders)
{
    // Deals go out as objects with an id, partners as bare numbers.
    EXPECT_EQ(json::serialize(json::Value(DealService::bulkAssignBody({ 7, 9 }, { 3 }))),
        QByteArray(R"({"deal_ids":[{"id":7},{"id":9}],"partners_id":[3]})"));
}

TEST(DealForm, amountsAreWholeNumbersOrRefused)
{
    using deal_form::EmptyAmount;
    struct Case {
        const char* text;
        EmptyAmount empty;
        std::optional<QByteArray> sent; // none: refused
    };
    // Commas and spaces are dropped before the number is read. The caller decides what an empty
    // text means, 0 or null. Twenty nines exceed the largest qint64, which has nineteen digits, so
    // that text is refused and not cut to fit.
    const Case cases[] = {
        { "1,25,000", EmptyAmount::Zero, QByteArray("125000") },
        { "12 500", EmptyAmount::Zero, QByteArray("12500") },
        { " -300 ", EmptyAmount::Zero, QByteArray("-300") },
        { "", EmptyAmount::Zero, QByteArray("0") },
        { "", EmptyAmount::Null, QByteArray("null") },
        { "12.5", EmptyAmount::Zero, std::nullopt },
        { "abc", EmptyAmount::Null, std::nullopt },
        { "99999999999999999999", EmptyAmount::Zero, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = deal_form::amountValue(QString::fromLatin1(c.text), c.empty);
        // An assert, because the next step compares against c.sent, which is empty for a refused
        // text.
        ASSERT_EQ(v.has_value(), c.sent.has_value());
        if (v) {
            EXPECT_EQ(json::serialize(*v), *c.sent);
        }
    }
}

TEST(DealForm, theBusinessRecordBodySendsClearedFieldsAndTheOwnerAsUser)
{
    // The held texts decide what an emptied field means. City was "Pune" and is now empty, so it
    // is sent as "" to clear it; state is empty and was not held, so it is left out. The name is
    // sent though unchanged, and name and email move into the nested user object.
    deal_form::RecordTexts held { { QStringLiteral("business_name"), QStringLiteral("Acme") },
        { QStringLiteral("city"), QStringLiteral("Pune") }, { QStringLiteral("name"), QStringLiteral("Ada") } };
    deal_form::RecordTexts edited { { QStringLiteral("business_name"), QStringLiteral(" Acme Ltd ") },
        { QStringLiteral("city"), QString() }, { QStringLiteral("state"), QString() },
        { QStringLiteral("name"), QStringLiteral("Ada") }, { QStringLiteral("email"), QStringLiteral("a@x.io") } };
    EXPECT_EQ(json::serialize(json::Value(deal_form::businessRecordBody(edited, held))),
        QByteArray(
            R"({"business_record_data":{"business_name":"Acme Ltd","city":"","user":{"name":"Ada","email":"a@x.io"}}})"));
}
