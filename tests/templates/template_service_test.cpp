// The template endpoints of the stand-in through TemplateService.

#include "templates_fixture.h"

#include "service/template_service.h"

using testing_support::await;

namespace {

// Each test calls TemplateService, waits for the reply with await and checks its status, its
// error, or the page this helper parses from its body. A refused or unreadable reply is recorded
// with EXPECT, so the helper still returns an empty TemplatesModel and the test runs on. That is
// why a size is asserted before rows are indexed. What was really sent is checked apart, through
// the fixture's record of the raw query and the number of calls.
TemplatesModel pageOf(const EndpointReply& r)
{
    EXPECT_TRUE(r.ok()) << r.body.toStdString();
    QString error;
    auto page = TemplatesModel::fromBytes(r.body, &error);
    EXPECT_TRUE(page) << error.toStdString();
    return page.value_or(TemplatesModel());
}

} // namespace

TEST_F(TemplatesTest, listsTheBusinessTemplatesNewestFirstInPagesOfTwenty)
{
    const TemplateService service;
    const TemplatesModel first
        = pageOf(await(service.list({ { "page", "1" }, { "page_size", "20" }, { "ordering", "-created_on" } })));
    EXPECT_EQ(first.count, 60);
    ASSERT_EQ(first.results.size(), 20);
    EXPECT_TRUE(first.hasNext());
    // The creation times are compared as stored text, which orders like time as long as the rows
    // share one ISO format and zone.
    EXPECT_GT(*first.results[0].createdOn, *first.results[19].createdOn);
    EXPECT_EQ(lastRawQuery("/templates/"), QStringLiteral("page=1&page_size=20&ordering=-created_on"));
    // 60 templates at 20 a page make three pages, so page 3 is full and still the last one.
    const TemplatesModel last = pageOf(await(service.list({ { "page", "3" }, { "page_size", "20" } })));
    EXPECT_EQ(last.results.size(), 20);
    EXPECT_FALSE(last.hasNext());

    // One matching row on either page is enough to set a flag; page 2 is not looked at.
    bool sawEmail = false, sawWhatsapp = false, sawButtons = false, sawCreatedByOnly = false;
    QSet<QString> statuses;
    for (const TemplatesModel& p : { first, last })
        for (const Template& t : p.results) {
            sawEmail |= t.templateType == u"EMAIL";
            sawWhatsapp |= t.templateType == u"WHATSAPP";
            sawButtons |= !t.buttonLabels().isEmpty();
            sawCreatedByOnly |= t.createdByName && !t.createdByName->isEmpty();
            statuses.insert(t.templateStatus);
        }
    EXPECT_TRUE(sawEmail && sawWhatsapp && sawButtons && sawCreatedByOnly);
    EXPECT_GE(statuses.size(), 6);
}

TEST_F(TemplatesTest, searchesAndFiltersByTypeWithEncodedValues)
{
    const TemplateService service;
    const TemplatesModel found = pageOf(await(service.list({ { "search", "payment reminder" } })));
    ASSERT_FALSE(found.results.isEmpty());
    for (const Template& t : found.results)
        EXPECT_TRUE(t.templateName.contains(QStringLiteral("Payment Reminder"))) << t.templateName.toStdString();
    // The space must go out as %20, not as a plus sign.
    EXPECT_EQ(lastRawQuery("/templates/"), QStringLiteral("search=payment%20reminder"));
    const TemplatesModel whatsapp
        = pageOf(await(service.list({ { "template_type", "WHATSAPP" }, { "page_size", "100" } })));
    EXPECT_EQ(whatsapp.count, 24);
    for (const Template& t : whatsapp.results)
        EXPECT_EQ(t.templateType, QStringLiteral("WHATSAPP"));
}

TEST_F(TemplatesTest, refusesForeignIdsAndBodiesWithoutAName)
{
    const TemplateService service;
    EXPECT_EQ(await(service.details(3)).status, 200);
    EXPECT_EQ(await(service.details(61)).status, 404); // business 2
    EXPECT_EQ(await(service.update(61, json::Object { { "template_name", "x" } })).status, 404);
    EXPECT_EQ(await(service.remove(62)).status, 404);
    EXPECT_EQ(await(service.create(json::Object { { "template_type", "EMAIL" } })).status, 400);
    EXPECT_EQ(
        await(service.create(json::Object { { "template_name", "  " }, { "template_type", "EMAIL" } })).status, 400);
    // An update needs the name as well, even for a template of the user's own business.
    EXPECT_EQ(await(service.update(3, json::Object { { "template_type", "EMAIL" } })).status, 400);
    // Id 0 is refused before a request is made: the reply is unanswered, carries its own error
    // text, and the call count stays 0.
    const EndpointReply skipped = await(service.details(0));
    EXPECT_TRUE(skipped.unanswered());
    EXPECT_EQ(skipped.error, QStringLiteral("Invalid template id"));
    EXPECT_EQ(calls("/templates/0/"), 0);
}

TEST_F(TemplatesTest, deletesAnswerNoContentOrAMessageAndOneTemplateIsRefused)
{
    const TemplateService service;
    EXPECT_EQ(await(service.remove(7)).status, 400);
    int email = 0, whatsapp = 0;
    for (const Template& t : pageOf(await(service.list({ { "page_size", "100" } }))).results) {
        // Template 7 was refused above with 400, so it must not be picked for the deletes that
        // have to succeed.
        if (t.id == 7)
            continue;
        // 0 stands for "none found yet", so the first id of each type is kept.
        if (t.templateType == u"EMAIL" && !email)
            email = int(t.id);
        if (t.templateType == u"WHATSAPP" && !whatsapp)
            whatsapp = int(t.id);
    }
    // A 204 without content and a 200 with a message must both count as ok().
    const EndpointReply noContent = await(service.remove(email));
    EXPECT_EQ(noContent.status, 204);
    EXPECT_TRUE(noContent.ok());
    const EndpointReply message = await(service.remove(whatsapp));
    EXPECT_EQ(message.status, 200);
    EXPECT_TRUE(message.ok());
    EXPECT_EQ(await(service.details(email)).status, 404);
}
