// The lead service's verdicts against the stand-in: each call judges the
// codes its endpoint answers with, and an id no lead can have sends nothing.

#include "leads_fixture.h"

#include "service/lead_service.h"
#include "utils/activity_log.h"
#include "utils/json.h"

using testing_support::await;

// The statuses are chosen where the verdicts part: 201 passes for an update or a link but not for
// a read, and 204 passes for a delete while 202, a delete merely queued, does not.
TEST_F(LeadsTest, eachLeadCallJudgesTheCodesItsEndpointAnswers)
{
    struct Case {
        const char* label;
        std::function<EndpointReply()> call;
        const char* path;
        int status;
        bool ok;
    };
    const LeadService s;
    const Case cases[] = {
        { "an update saved as created", [&] { return await(s.updateLead(5, json::Object())); }, "/records/5/", 201,
            true },
        { "a company link saved as created", [&] { return await(s.assignCompany(2, 5)); }, "/records/5/", 201, true },
        { "partners saved as created", [&] { return await(s.bulkAssignPartners({ 5 }, { 8 })); },
            "/records/bulk_assign_partners/", 201, true },
        { "a stage saved", [&] { return await(s.updateBusinessStage(5, json::Object())); },
            "/records/5/update_business_stage/", 200, true },
        { "a delete without a body", [&] { return await(s.deleteLead(5)); }, "/records/5/", 204, true },
        { "a partner unassigned without a body", [&] { return await(s.unassignPartner(5, 8)); },
            "/records/unassign_partners_from_lead/", 204, true },
        { "a delete only queued", [&] { return await(s.deleteLead(5)); }, "/records/5/", 202, false },
        { "a read answered as created", [&] { return await(s.getLeadById(5)); }, "/records/5/", 201, false },
        { "stages refused", [&] { return await(s.getLeadStages()); }, "/leads/lead_stage/", 500, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The path must be the one the call really asks: with another path the call would get its
        // normal status and the comparison below would fail.
        server().failNext(c.path, c.status);
        const EndpointReply r = c.call();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok(), c.ok);
        EXPECT_EQ(r.refused(), !c.ok);
        // The error text is empty exactly when the verdict is good, so the queued delete (202)
        // must carry a text although its status is in the 200s.
        EXPECT_EQ(r.error.isEmpty(), c.ok) << r.error.toStdString();
    }

    // Taken just before the call and compared after it, so an equal count shows that id 0 was
    // turned down before a request was sent.
    const int before = calls("/records/0/");
    const EndpointReply unsent = await(s.getLeadById(0));
    EXPECT_TRUE(unsent.unanswered());
    EXPECT_EQ(unsent.error, QStringLiteral("Invalid lead id"));
    EXPECT_EQ(calls("/records/0/"), before);
}

// The stand-in's lead log speaks the server's action keys, so the log shows
// "Lead Created" and "Lead Updated", never a bare key in capitals.
TEST_F(LeadsTest, theLeadLogCarriesTheServersActionKeys)
{
    const LeadService s;
    // The update precedes the log read, so that its entry can be in the answer.
    ASSERT_TRUE(await(s.updateLead(5, json::Object())).ok());
    const EndpointReply r = await(s.getLeadLogs(5));
    ASSERT_TRUE(r.ok());
    const auto body = json::parse(r.body);
    ASSERT_TRUE(body && body->is_object());
    const json::Value* logs = body->as_object().if_contains("logs");
    ASSERT_TRUE(logs && logs->is_array());
    QStringList titles;
    for (const json::Value& entry : logs->as_array())
        if (entry.is_object())
            if (const json::Value* action = entry.as_object().if_contains("action"))
                titles << getLogTitleByAction(json::displayText(*action));
    EXPECT_TRUE(titles.contains(QStringLiteral("Lead Created"))) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Lead Updated"))) << titles.join(u'|').toStdString();
    // A bare key such as LEAD_UPDATED equals its own upper case and fails here, while "Lead
    // Updated" differs from it. An empty title would fail too.
    for (const QString& t : titles)
        EXPECT_NE(t, t.toUpper()) << t.toStdString();
}
