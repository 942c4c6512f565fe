// The deal service's verdicts against the stand-in: each call judges the
// codes its endpoint answers with, and an id no deal can have sends nothing.

#include "deals_fixture.h"

#include "service/deal_service.h"

using testing_support::await;

// Each table row arms one status for a path, makes one service call and reads the verdict from the
// reply, so acceptance is pinned per call and not per status range: 201 passes for assignContact
// but not for updateDeal on the same path. The last step asks for deal 0 and compares request
// counts before and after, which shows that the refusal is made without the server.
TEST_F(DealsTest, eachDealCallJudgesTheCodesItsEndpointAnswers)
{
    struct Case {
        const char* label;
        std::function<EndpointReply()> call;
        const char* path;
        int status;
        bool ok;
    };
    const DealService s;
    const Case cases[] = {
        { "a contact link saved as created", [&] { return await(s.assignContact(3, 5)); }, "/deals/5/", 201, true },
        { "partners saved as created", [&] { return await(s.bulkAssignPartners({ 5 }, { 8 })); }, "/deals/bulk_assign/",
            201, true },
        { "a log added", [&] { return await(s.addCustomLog(5, QStringLiteral("x"))); }, "/deals/custom_log/", 201,
            true },
        { "a delete without a body", [&] { return await(s.deleteDeal(5)); }, "/deals/5/", 204, true },
        { "an update is saved with 200 only", [&] { return await(s.updateDeal(5, boost::json::object())); },
            "/deals/5/", 201, false },
        { "a delete only queued", [&] { return await(s.deleteDeal(5)); }, "/deals/5/", 202, false },
        { "a read refused", [&] { return await(s.getDealById(5)); }, "/deals/5/", 404, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The status must be armed before c.call() runs, because the lambda sends its request only
        // then.
        server().failNext(c.path, c.status);
        const EndpointReply r = c.call();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok(), c.ok);
        // For an answered call, refused is the exact opposite of ok; the unanswered reply further
        // down is a third outcome.
        EXPECT_EQ(r.refused(), !c.ok);
        EXPECT_EQ(r.error.isEmpty(), c.ok) << r.error.toStdString();
    }

    const int before = calls("/deals/0/");
    const EndpointReply unsent = await(s.getDealById(0));
    EXPECT_TRUE(unsent.unanswered());
    EXPECT_EQ(unsent.error, QStringLiteral("Invalid deal id"));
    EXPECT_EQ(calls("/deals/0/"), before);
}
