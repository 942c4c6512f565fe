// The contact service against the stand-in: what each call sends, and that
// the stand-in keeps every business to its own contacts.

#include "contacts_fixture.h"

#include "service/contact_service.h"

using testing_support::await;

namespace {

// Gives the body of the last request recorded for a path. A path that was not asked yields an
// empty array, so a comparison with the expected JSON fails plainly instead of reading an empty
// optional.
QByteArray bodyOf(const char* path)
{
    const auto seen = ServiceTest::server().lastRequest(path);
    return seen ? QByteArray::fromStdString(seen->body) : QByteArray();
}

} // namespace

class ContactServiceTest : public ContactsTest {
protected:
    ContactService service;
};

// Every expected body is compared byte for byte, so the order of the keys counts as much as their
// values. Rows that leave out an argument, such as "call remark only", also prove that its key is
// absent rather than sent as null.
TEST_F(ContactServiceTest, writesSendTheirBodiesInOrder)
{
    struct Case {
        const char* label;
        // The call waits inside a closure until the loop runs it, so the rows are sent one after
        // another under their own trace label.
        std::function<EndpointReply()> call;
        const char* path;
        const char* method;
        QByteArray body;
        int status;
    };
    ContactService& s = service;
    const Case cases[] = {
        { "call remark only",
            [&] { return await(s.updateCallStatus(5, std::nullopt, QStringLiteral("Left voicemail"))); },
            "/contacts/update_call_status/", "PUT", R"({"contact_id":5,"call_remark":"Left voicemail"})", 200 },
        { "call status only", [&] { return await(s.updateCallStatus(5, QStringLiteral("Busy"), std::nullopt)); },
            "/contacts/update_call_status/", "PUT", R"({"contact_id":5,"call_status":"Busy"})", 200 },
        { "remark", [&] { return await(s.updateRemark(5, QStringLiteral("Prefers e-mail"))); },
            "/contacts/update_remarks/", "PUT", R"({"contact_id":5,"remark":"Prefers e-mail"})", 200 },
        { "empty bulk delete is still sent", [&] { return await(s.bulkDelete({})); }, "/contacts/bulk_delete/",
            "DELETE", R"({"id__in":[]})", 400 },
        { "company as single-element lists", [&] { return await(s.assignCompany(2, 5)); }, "/contacts/assign_company/",
            "PUT", R"({"contact_ids":[5],"companies_id":[2]})", 200 },
        { "partners",
            [&] {
                // Contacts come first here and partners second, so { 5, 6 } lands in contact_ids
                // and { 8 } in partners_id. assignCompany takes them the other way round:
                // assignCompany(2, 5) means company 2 and contact 5.
                return await(s.bulkAssignPartners({ 5, 6 }, { 8 }));
            },
            "/contacts/bulk_assign_partners/", "PUT", R"({"contact_ids":[5,6],"partners_id":[8]})", 200 },
        { "move to leads", [&] { return await(s.moveToLeads({ 5 })); }, "/contacts/move_to_leads/", "POST",
            R"({"contact_ids":[5]})", 200 },
        { "custom log", [&] { return await(s.addCustomLog(5, QStringLiteral("<p>Called back</p>"))); },
            "/contacts/custom_log/", "POST", R"({"contact_id":5,"message":"<p>Called back</p>"})", 201 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The call has to finish before lastRequest is read. The first two rows share a path, so
        // an earlier look would find the previous row's request.
        const EndpointReply r = c.call();
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        // Integer division leaves the class of the status: 201 / 100 is 2 and must count as ok,
        // while the empty bulk delete's 400 / 100 is 4 and must not.
        EXPECT_EQ(r.ok(), c.status / 100 == 2) << r.error.toStdString();
        const auto seen = server().lastRequest(c.path);
        // Stops the test here if nothing was sent, because the next line dereferences the
        // optional.
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->method, c.method);
        EXPECT_EQ(bodyOf(c.path), c.body);
    }
}

// The steps build on one another: the id read from the creation's answer is the one that is
// updated, read back, asked for its logs and finally cleared.
TEST_F(ContactServiceTest, createUpdateAndReadBack)
{
    json::Object fields;
    fields["name"] = "Ada";
    fields["last_name"] = "Quinn";
    fields["email"] = "ada.quinn@northgate.example";
    fields["title"] = "Buyer";
    const EndpointReply created = await(service.createContact(fields));
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    EXPECT_TRUE(created.ok());
    // The keys are expected in the order in which they were assigned above, with nothing added by
    // the service.
    EXPECT_EQ(bodyOf("/contacts/"),
        QByteArray(R"({"name":"Ada","last_name":"Quinn","email":"ada.quinn@northgate.example","title":"Buyer"})"));
    const qint64 id = json::Reader(*json::parseObject(created.body)).integer("id");
    // An id of 0 or less would make the later reads pointless, since the service turns such an id
    // away without sending a request.
    ASSERT_GT(id, 0);

    json::Object change;
    change["name"] = "Ada";
    change["city"] = "Monterey";
    ASSERT_EQ(await(service.updateContact(id, change)).status, 200);
    const EndpointReply read = await(service.getContactById(id));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(json::Reader(*json::parseObject(read.body)).string("city"), QStringLiteral("Monterey"));

    const EndpointReply logs = await(service.getContactLogs(id));
    ASSERT_TRUE(logs.ok());
    EXPECT_EQ(lastRawQuery("/contacts/get_contact_logs/"), QStringLiteral("contact_id=%1").arg(id));

    // A cleared field is sent as null and the server keeps nothing of it.
    json::Object cleared;
    cleared["name"] = "Ada";
    cleared["city"] = nullptr;
    ASSERT_EQ(await(service.updateContact(id, cleared)).status, 200);
    // at() throws when the key is missing, so the server must still list the city, with null as
    // its value.
    EXPECT_TRUE(json::parseObject(await(service.getContactById(id)).body)->at("city").is_null());
}

TEST_F(ContactServiceTest, searchSendsThePlusEncodedQuery)
{
    // A failed search becomes an empty list here, which the size check below then reports.
    const QList<ContactData> rows
        = await(service.searchContacts(QStringLiteral("Aisha Bello"))).value.value_or(QList<ContactData>());
    // The raw query is compared because decoding would hide the encoding under test: the space in
    // the search text has to travel as a plus sign. It also pins page=1 as the default when no
    // page is given.
    EXPECT_EQ(lastRawQuery("/contacts/"),
        QStringLiteral("ordering=-createdAt&minimal_data=true&search=Aisha+Bello&page=1&page_size=20"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].email, QStringLiteral("aisha.bello@coastlinefreight.example"));

    // An unescaped & or = in the text would split it into further query items, so "a&b=c" must
    // travel as a%26b%3Dc. The second argument is the page and becomes page=2.
    await(service.searchContacts(QStringLiteral("a&b=c"), 2));
    EXPECT_EQ(lastRawQuery("/contacts/"),
        QStringLiteral("ordering=-createdAt&minimal_data=true&search=a%26b%3Dc&page=2&page_size=20"));

    // A refused or malformed answer is a failure with its reason, never "no contacts".
    server().failNext("/contacts/", 500);
    // The 500 armed above is used up by this search, which leaves the next one free to receive the
    // malformed answer.
    const auto refused = await(service.searchContacts(QStringLiteral("Aisha")));
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error.isEmpty());
    server().malformNext("/contacts/");
    // The capture has to exist before the call, as the line it is checked for is written while the
    // malformed answer is handled.
    testing_support::LogCapture log;
    const auto malformed = await(service.searchContacts(QStringLiteral("Aisha")));
    EXPECT_FALSE(malformed.ok());
    EXPECT_EQ(malformed.error, QStringLiteral("Failed to load contacts"));
    EXPECT_TRUE(log.text().contains(QStringLiteral("searchContacts error =>")));
}

TEST_F(ContactServiceTest, writeLogsNameKeysButNeverValues)
{
    testing_support::LogCapture log;
    await(service.addCustomLog(5, QStringLiteral("secret-ish note text")));
    EXPECT_TRUE(log.text().contains(QStringLiteral("AddCustomLog payload => {contact_id, message}")));
    // The server's echo of the stored log is a response body, not the payload.
    for (const QString& line : log.text().split(QLatin1Char('\n'))) {
        // The exemption holds for one line at a time: a log entry that ran over several lines
        // would be exempt just where the marker itself stands.
        if (!line.contains(QStringLiteral("RESPONSE BODY"))) {
            EXPECT_FALSE(line.contains(QStringLiteral("secret-ish note text"))) << line.toStdString();
        }
    }
}

TEST_F(ContactServiceTest, anotherBusinessesContactsAreRefused)
{
    // Contact 29 belongs to business 2.
    EXPECT_EQ(await(service.getContactById(29)).status, 404);
    // A foreign contact is answered 404 rather than 403 in these calls, the same answer as for a
    // contact that does not exist.
    EXPECT_EQ(await(service.getContactLogs(29)).status, 404);
    EXPECT_EQ(await(service.updateRemark(29, QStringLiteral("x"))).status, 404);
    EXPECT_EQ(await(service.updateCallStatus(29, QStringLiteral("Busy"), std::nullopt)).status, 404);
    EXPECT_EQ(await(service.addCustomLog(29, QStringLiteral("x"))).status, 404);
    // A mixed list is not refused as a whole. Contact 1 is deleted, 29 comes back under "failed",
    // and the reply still counts as ok, so ok() alone does not mean that every id went.
    const EndpointReply del = await(service.bulkDelete({ 1, 29 }));
    ASSERT_TRUE(del.ok());
    EXPECT_EQ(del.body, QByteArray(R"({"deleted":1,"failed":[29]})"));
    EXPECT_EQ(await(service.assignCompany(1, 2)).status, 200);
    // Company ids of another business are refused too.
    const EndpointReply foreignCompany = await(service.assignCompany(999, 2));
    // The line before linked company 1 to the same contact 2 with a 200, so this refusal can be
    // due to nothing but company 999.
    EXPECT_TRUE(foreignCompany.badRequest());
    const EndpointReply unsent = await(service.getContactById(0));
    // Unanswered is a state of its own, apart from a refusal by the server: the service rejects
    // the id itself and supplies the error text.
    EXPECT_TRUE(unsent.unanswered()) << "an id that is not positive sends nothing";
    EXPECT_EQ(unsent.error, QStringLiteral("Invalid contact id"));

    // A partner user sees only the contacts assigned to it (every ninth of business 1).
    signInAs(4);
    // Contact 9 is a ninth one and therefore visible to the partner, while 10 is not.
    EXPECT_EQ(await(service.getContactById(9)).status, 200);
    EXPECT_EQ(await(service.getContactById(10)).status, 404);
    // Being able to see a contact does not allow deleting it: the same user reads 9 with a 200 and
    // gets a 403 here.
    EXPECT_EQ(await(service.bulkDelete({ 9 })).status, 403);
    // value_or returns the list by value, so the loop keeps it alive after the temporary reply is
    // gone.
    for (const ContactData& row :
        await(service.searchContacts(QStringLiteral("a"))).value.value_or(QList<ContactData>()))
        EXPECT_FALSE(row.id == 10);
}

TEST_F(ContactServiceTest, eachCallJudgesItsOwnSuccessCodes)
{
    // What the server may answer for a write beyond its verb's usual code is
    // the service's to know: a PUT answered 201 is saved, a 202 is not.
    struct Case {
        const char* label;
        std::function<EndpointReply()> call;
        const char* path;
        int status;
        // The expected verdict stands beside the status because it cannot be derived from it: 201
        // is a success for a remark and a failure for partners.
        bool ok;
    };
    ContactService& s = service;
    const Case cases[] = {
        { "remark saved as created", [&] { return await(s.updateRemark(5, QStringLiteral("x"))); },
            "/contacts/update_remarks/", 201, true },
        { "call status saved as created",
            [&] { return await(s.updateCallStatus(5, QStringLiteral("Busy"), std::nullopt)); },
            "/contacts/update_call_status/", 201, true },
        { "company link saved as created", [&] { return await(s.assignCompany(2, 5)); }, "/contacts/assign_company/",
            201, true },
        { "a delete without a body", [&] { return await(s.bulkDelete({ 5 })); }, "/contacts/bulk_delete/", 204, true },
        { "remark only queued", [&] { return await(s.updateRemark(5, QStringLiteral("x"))); },
            "/contacts/update_remarks/", 202, false },
        { "partners are saved with 200 only", [&] { return await(s.bulkAssignPartners({ 5 }, { 8 })); },
            "/contacts/bulk_assign_partners/", 201, false },
        { "a refused move", [&] { return await(s.moveToLeads({ 5 })); }, "/contacts/move_to_leads/", 500, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Despite its name this sets the status of the next answer, success codes such as 201 and
        // 204 included. It has to be armed before the call.
        server().failNext(c.path, c.status);
        const EndpointReply r = c.call();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok(), c.ok);
        // All these calls are answered, so refused() must be the exact opposite of ok().
        EXPECT_EQ(r.refused(), !c.ok);
        // The error text follows the verdict and not the status class: a 202 for a remark carries
        // an error although it is a 2xx code.
        EXPECT_EQ(r.error.isEmpty(), c.ok) << r.error.toStdString();
    }
}
