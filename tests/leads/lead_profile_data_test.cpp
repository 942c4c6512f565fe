// What the lead profile reads and writes beyond the record: the associated
// company and contact, the allocations with their partners, the partner
// list of the picker, and a refused section save.

#include "leads_fixture.h"

#include "controller/lead_profile_writes.h"
#include "models/lead/lead_details.h"
#include "service/api_path.h"
#include "service/api_service.h"

using testing_support::await;
using testing_support::waitForAnswers;

namespace {

// Exercises the lead profile against the test server by writing through the leads controller,
// fetching the lead again and comparing the parsed details with the requests the server recorded.
// The server keeps its state between calls, so order matters within a test: assignments come
// before the fetch that should show them, and a count is taken before the change it is compared
// with. The last test bypasses the controller and inspects the reply of a section save itself.
TEST_F(LeadsTest, aLeadsCompanyAndContactAreLookedUpWithTheRecord)
{
    auto* c = leads();
    const auto companies = get("/companies/?page=1&page_size=5");
    ASSERT_TRUE(companies);
    ASSERT_EQ(companies->status, 200);
    const auto page = json::parseObject(QByteArray::fromStdString(companies->body));
    ASSERT_TRUE(page);
    const json::Array* rows = json::Reader(*page).array("results");
    ASSERT_TRUE(rows && !rows->empty());
    const qint64 companyId = json::Reader(rows->front().as_object()).integer("id");
    const QString companyName = json::Reader(rows->front().as_object()).string("company_name");
    const qint64 leadId = c->all.state.rows.peek().first().id;
    ASSERT_TRUE(await(c->assignCompanyToLead(companyId, leadId)));
    ASSERT_TRUE(await(c->assignContactToLead(1, leadId)));

    await(c->fetchLeadById(leadId));
    ASSERT_TRUE(c->leadDetails.peek());
    const LeadDetails& lead = *c->leadDetails.peek();
    EXPECT_EQ(lead.id, leadId);
    EXPECT_EQ(c->leadError.peek(), QString());
    ASSERT_TRUE(lead.associatedCompanyInfo);
    EXPECT_EQ(json::Reader(*lead.associatedCompanyInfo).string("company_name"), companyName);
    ASSERT_TRUE(lead.associatedContactInfo);
    EXPECT_EQ(json::Reader(*lead.associatedContactInfo).integer("id"), 1);
    EXPECT_EQ(server().callCount("/companies/" + std::to_string(companyId) + "/"), 1);
    EXPECT_EQ(server().callCount("/contacts/1/"), 1);
}

TEST_F(LeadsTest, allocationsNameTheirPartnersAndFollowAssignAndUnassign)
{
    auto* c = leads();
    // Lead 1 is allocated to four partners, the first of them Luis.
    await(c->fetchLeadById(1));
    ASSERT_TRUE(c->leadDetails.peek());
    // A reference into the controller's current details, so it must be read before the fetch of
    // lead 2 replaces them.
    const json::Array& assigned = c->leadDetails.peek()->partnerAssignments;
    ASSERT_EQ(assigned.size(), 4u);
    const json::Reader first(assigned.front().as_object());
    EXPECT_EQ(first.integer("partner_id"), 7);
    EXPECT_FALSE(first.string("partner_name").isEmpty());
    EXPECT_FALSE(first.string("partner_email").isEmpty());
    EXPECT_FALSE(first.string("business_name").isEmpty());
    // The trailing Z marks the time as UTC in ISO 8601.
    EXPECT_TRUE(first.string("assigned_at").endsWith(u'Z'));
    EXPECT_FALSE(first.string("status").isEmpty());

    // The picker's partners, a page at a time; a search narrows them.
    const QList<json::Object> partners = await(c->fetchPartners(1, QString())).value.value_or(QList<json::Object>());
    ASSERT_FALSE(partners.isEmpty());
    // An upper bound, because the page may be short; it matches the `page_size=20` expected in the
    // query.
    EXPECT_LE(partners.size(), 20);
    // Taken before the search below, which sends another request to the same path and would become
    // the last one.
    const auto seen = server().lastRequest("/partners/");
    ASSERT_TRUE(seen);
    const QString query = QString::fromStdString(seen->query);
    EXPECT_TRUE(query.contains(QStringLiteral("user_group=Partner"))) << query.toStdString();
    EXPECT_TRUE(query.contains(QStringLiteral("page_size=20"))) << query.toStdString();
    // Searching for the last partner of the page, not the first, shows that the search text
    // narrows the result: an unfiltered page would not start with this name unless it held a
    // single partner or repeated it.
    const QString someone = json::Reader(partners.back()).string("name");
    const QList<json::Object> found = await(c->fetchPartners(1, someone)).value.value_or(QList<json::Object>());
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(json::Reader(found.first()).string("name"), someone);

    // Lead 2 goes to one more partner, then leaves it again.
    await(c->fetchLeadById(2));
    // The counts are compared relative to this value, so the test does not depend on how many
    // partners lead 2 starts with. It does need the chosen partner not to be among them, or the
    // count would not rise by one.
    const std::size_t before = c->leadDetails.peek()->partnerAssignments.size();
    const qint64 partnerId = json::Reader(partners.back()).integer("id");
    ASSERT_TRUE(await(c->assignPartnersToLead(2, { partnerId })));
    const auto put = server().lastRequest("/records/bulk_assign_partners/", "PUT");
    ASSERT_TRUE(put);
    // Compared byte for byte, so key order and spacing count too: partner 9 would have to give
    // `{"lead_ids":[2],"partners_id":[9]}`.
    EXPECT_EQ(QByteArray::fromStdString(put->body),
        QByteArray(R"({"lead_ids":[2],"partners_id":[)") + QByteArray::number(partnerId) + "]}");
    // Fetched again so that the count comes from the server's record and not from the details
    // loaded before the change.
    await(c->fetchLeadById(2));
    EXPECT_EQ(c->leadDetails.peek()->partnerAssignments.size(), before + 1);

    ASSERT_TRUE(await(c->unassignPartnerFromLead(2, partnerId)));
    const auto del = server().lastRequest("/records/unassign_partners_from_lead/", "DELETE");
    ASSERT_TRUE(del);
    // This body is parsed first, so unlike the PUT above its key order does not matter.
    const auto body = json::parseObject(QByteArray::fromStdString(del->body));
    ASSERT_TRUE(body);
    EXPECT_EQ(json::Reader(*body).integer("lead_id"), 2);
    EXPECT_EQ(json::Reader(*body).integer("partner_id"), partnerId);
    await(c->fetchLeadById(2));
    EXPECT_EQ(c->leadDetails.peek()->partnerAssignments.size(), before);
    // A partner the lead does not have is not removed twice.
    EXPECT_FALSE(await(c->unassignPartnerFromLead(2, partnerId)));
}

TEST_F(LeadsTest, aTooLongValueFailsWithTheServersErrorPage)
{
    json::Object fields;
    // 256 characters are too many for `city`, while 600 pass for `technologies` below: the limit
    // belongs to the field, not to the request.
    fields["city"] = std::string(256, 'x');
    const EndpointReply r = await(lead_profile_writes::updateLead(5, fields));
    EXPECT_FALSE(r.ok());
    // The reply keeps the server's status and raw body even when the save fails, and a body that
    // is not JSON must not get in the way of that.
    EXPECT_EQ(r.status, 500);
    EXPECT_FALSE(json::parse(r.body).has_value()) << "a text page, not JSON";
    EXPECT_TRUE(r.body.contains("Server Error (500)"));
    // The long texts have room.
    json::Object text;
    text["technologies"] = std::string(600, 'y');
    EXPECT_TRUE(await(lead_profile_writes::updateLead(5, text)).ok());
}

} // namespace
