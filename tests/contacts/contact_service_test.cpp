// The contact service against the stand-in: what each call sends, and that
// the stand-in keeps every business to its own contacts.

#include "contacts_fixture.h"

#include "service/contact_service.h"

using testing_support::await;

namespace {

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

TEST_F(ContactServiceTest, writesSendTheirBodiesInOrder)
{
    struct Case {
        const char* label;
        std::function<ApiResponse()> call;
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
        const ApiResponse r = c.call();
        EXPECT_EQ(r.statusCode, c.status) << r.text().toStdString();
        const auto seen = server().lastRequest(c.path);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->method, c.method);
        EXPECT_EQ(bodyOf(c.path), c.body);
    }
}

TEST_F(ContactServiceTest, createUpdateAndReadBack)
{
    json::Object fields;
    fields["name"] = "Ada";
    fields["last_name"] = "Quinn";
    fields["email"] = "ada.quinn@northgate.example";
    fields["title"] = "Buyer";
    const ApiResponse created = await(service.createContact(fields));
    ASSERT_EQ(created.statusCode, 201) << created.text().toStdString();
    EXPECT_EQ(bodyOf("/contacts/"),
        QByteArray(R"({"name":"Ada","last_name":"Quinn","email":"ada.quinn@northgate.example","title":"Buyer"})"));
    const qint64 id = json::Reader(*json::parseObject(created.body)).integer("id");
    ASSERT_GT(id, 0);

    json::Object change;
    change["name"] = "Ada";
    change["city"] = "Monterey";
    ASSERT_EQ(await(service.updateContact(id, change)).statusCode, 200);
    const ApiResponse read = await(service.getContactById(id));
    ASSERT_EQ(read.statusCode, 200);
    EXPECT_EQ(json::Reader(*json::parseObject(read.body)).string("city"), QStringLiteral("Monterey"));

    const ApiResponse logs = await(service.getContactLogs(id));
    ASSERT_EQ(logs.statusCode, 200);
    EXPECT_EQ(lastRawQuery("/contacts/get_contact_logs/"), QStringLiteral("contact_id=%1").arg(id));

    // A cleared field is sent as null and the server keeps nothing of it.
    json::Object cleared;
    cleared["name"] = "Ada";
    cleared["city"] = nullptr;
    ASSERT_EQ(await(service.updateContact(id, cleared)).statusCode, 200);
    EXPECT_TRUE(json::parseObject(await(service.getContactById(id)).body)->at("city").is_null());
}

TEST_F(ContactServiceTest, searchSendsThePlusEncodedQuery)
{
    const QList<ContactData> rows
        = await(service.searchContacts(QStringLiteral("Aisha Bello"))).value.value_or(QList<ContactData>());
    EXPECT_EQ(lastRawQuery("/contacts/"),
        QStringLiteral("ordering=-createdAt&minimal_data=true&search=Aisha+Bello&page=1&page_size=20"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].email, QStringLiteral("aisha.bello@coastlinefreight.example"));

    await(service.searchContacts(QStringLiteral("a&b=c"), 2));
    EXPECT_EQ(lastRawQuery("/contacts/"),
        QStringLiteral("ordering=-createdAt&minimal_data=true&search=a%26b%3Dc&page=2&page_size=20"));

    // A refused or malformed answer is a failure with its reason, never "no contacts".
    server().failNext("/contacts/", 500);
    const auto refused = await(service.searchContacts(QStringLiteral("Aisha")));
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error.isEmpty());
    server().malformNext("/contacts/");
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
        if (!line.contains(QStringLiteral("RESPONSE BODY"))) {
            EXPECT_FALSE(line.contains(QStringLiteral("secret-ish note text"))) << line.toStdString();
        }
    }
}

TEST_F(ContactServiceTest, anotherBusinessesContactsAreRefused)
{
    // Contact 29 belongs to business 2.
    EXPECT_EQ(await(service.getContactById(29)).statusCode, 404);
    EXPECT_EQ(await(service.getContactLogs(29)).statusCode, 404);
    EXPECT_EQ(await(service.updateRemark(29, QStringLiteral("x"))).statusCode, 404);
    EXPECT_EQ(await(service.updateCallStatus(29, QStringLiteral("Busy"), std::nullopt)).statusCode, 404);
    EXPECT_EQ(await(service.addCustomLog(29, QStringLiteral("x"))).statusCode, 404);
    const ApiResponse del = await(service.bulkDelete({ 1, 29 }));
    ASSERT_EQ(del.statusCode, 200);
    EXPECT_EQ(del.body, QByteArray(R"({"deleted":1,"failed":[29]})"));
    EXPECT_EQ(await(service.assignCompany(1, 2)).statusCode, 200);
    // Company ids of another business are refused too.
    const ApiResponse foreignCompany = await(service.assignCompany(999, 2));
    EXPECT_EQ(foreignCompany.statusCode, 400);
    EXPECT_EQ(await(service.getContactById(0)).statusCode, 0) << "an id that is not positive sends nothing";

    // A partner user sees only the contacts assigned to it (every ninth of business 1).
    signInAs(4);
    EXPECT_EQ(await(service.getContactById(9)).statusCode, 200);
    EXPECT_EQ(await(service.getContactById(10)).statusCode, 404);
    EXPECT_EQ(await(service.bulkDelete({ 9 })).statusCode, 403);
    for (const ContactData& row :
        await(service.searchContacts(QStringLiteral("a"))).value.value_or(QList<ContactData>()))
        EXPECT_FALSE(row.id == 10);
}
