// The contact detail controller against the stand-in: loads, stale answers,
// the profile's actions and the LinkedIn enrichment through the AI routes.

#include "contacts_fixture.h"

#include "controller/contact_detail_controller.h"

using testing_support::await;
using testing_support::ToastCapture;

// Each test reaches the controller through detail(), so a test can leave values in its fields
// between steps and check what a later call keeps or replaces.
class ContactDetailTest : public ContactsTest {
protected:
    // Registers the controller on first use and returns that same instance on later calls. The
    // locator takes the unique_ptr, so the returned pointer is borrowed and must not be deleted.
    ContactDetailController* detail()
    {
        if (!core::isRegistered<ContactDetailController>())
            core::ServiceLocator::instance().put(std::make_unique<ContactDetailController>());
        return core::find<ContactDetailController>();
    }
};

TEST_F(ContactDetailTest, loadsTheContactAndItsLog)
{
    auto* d = detail();
    await(d->fetchContactDetails(2));
    ASSERT_TRUE(d->contactDetails.peek()) << d->errorMessage.peek().toStdString();
    EXPECT_EQ(d->contactDetails.peek()->id, 2);
    EXPECT_EQ(d->contactDetails.peek()->name, QStringLiteral("Tomás"));
    ASSERT_TRUE(d->contactDetails.peek()->associatedCompanyInfo);
    EXPECT_EQ(d->contactDetails.peek()->associatedCompanyInfo->companyName, QStringLiteral("Verdant Grocers"));
    EXPECT_FALSE(d->isLoading.peek());

    await(d->fetchContactLogs(2));
    ASSERT_TRUE(d->contactLogs.peek());
    ASSERT_FALSE(d->contactLogs.peek()->logs.isEmpty());
    // The log runs newest first, so the creation entry is the last one. Other tests rely on the
    // same order when they read first() for a fresh entry.
    EXPECT_EQ(d->contactLogs.peek()->logs.last().action, QStringLiteral("contact_created"));

    // Passing true as the second argument sends the load to the /mastercontacts/ route, yet the
    // result lands in the same contactDetails field.
    await(d->fetchContactDetails(5, true));
    EXPECT_EQ(server().lastRequest("/mastercontacts/5/")->method, "GET");
    EXPECT_EQ(d->contactDetails.peek()->id, 5);
}

TEST_F(ContactDetailTest, refusalsKeepTheEarlierRecord)
{
    auto* d = detail();
    // Contact 2 is loaded first so that there is a record to keep. The refused id, the 502 and the
    // malformed body that follow must each set errorMessage and leave id 2 in place.
    await(d->fetchContactDetails(2));
    await(d->fetchContactDetails(29)); // business 2's
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("It is no longer on the server: it may have been deleted."));
    EXPECT_EQ(d->contactDetails.peek()->id, 2);

    server().failNext("/contacts/3/", 502);
    await(d->fetchContactDetails(3));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    server().malformNext("/contacts/3/");
    await(d->fetchContactDetails(3));
    // Only the presence of a message is checked for an unreadable body; its wording is left open.
    EXPECT_FALSE(d->errorMessage.peek().isEmpty());
    EXPECT_EQ(d->contactDetails.peek()->id, 2);

    // Log failures are reported through logsError, apart from the errorMessage that the detail
    // loads use.
    await(d->fetchContactLogs(29));
    EXPECT_EQ(d->logsError.peek(), QStringLiteral("It is no longer on the server: it may have been deleted."));
    server().failNext("/contacts/get_contact_logs/", 500);
    await(d->fetchContactLogs(2));
    EXPECT_EQ(d->logsError.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
}

TEST_F(ContactDetailTest, aLoadOfTheSameContactIsDroppedAnotherSupersedes)
{
    auto* d = detail();
    server().resetCounts();
    // The delay keeps the first request in flight while the second call is made. Without it the
    // first could finish early, and the second would then be an ordinary reload, giving a count of
    // 2.
    server().delayNext("/contacts/2/", 300);
    auto a = d->fetchContactDetails(2);
    await(d->fetchContactDetails(2)); // the same contact: dropped
    await(std::move(a));
    EXPECT_EQ(calls("/contacts/2/"), 1);
    EXPECT_EQ(d->contactDetails.peek()->id, 2);

    // B opened while A still loads: the profile shows B, never A.
    server().delayNext("/contacts/2/", 400);
    auto slow = d->fetchContactDetails(2);
    await(d->fetchContactDetails(3));
    EXPECT_EQ(d->contactDetails.peek()->id, 3);
    // Waiting for the slow load lets its late answer arrive before the id is checked again.
    // Stopping at the check above would not show that contact 2's answer is discarded.
    await(std::move(slow));
    EXPECT_EQ(d->contactDetails.peek()->id, 3);
    EXPECT_FALSE(d->isLoading.peek());
}

TEST_F(ContactDetailTest, customLogReloadsTheLog)
{
    auto* d = detail();
    ToastCapture toasts;
    // Nothing in this test calls fetchContactLogs, so the log read below can only have been loaded
    // by addCustomLog itself.
    EXPECT_TRUE(await(d->addCustomLog(2, QStringLiteral("<p>Asked for samples</p>"))));
    ASSERT_TRUE(d->contactLogs.peek());
    EXPECT_EQ(d->contactLogs.peek()->logs.first().action, QStringLiteral("custom_log"));
    EXPECT_EQ(json::Reader(d->contactLogs.peek()->logs.first().extraInfo).string("custom_log_message"),
        QStringLiteral("<p>Asked for samples</p>"));

    EXPECT_FALSE(await(d->addCustomLog(29, QStringLiteral("x"))));
    // A message of spaces alone counts as empty and gets the controller's general failure text,
    // while contact 29 above yields "Not found."
    EXPECT_FALSE(await(d->addCustomLog(2, QStringLiteral("  "))));
    EXPECT_EQ(
        toasts.failures(), (QStringList { QStringLiteral("Not found."), QStringLiteral("Failed to add custom log") }));
}

TEST_F(ContactDetailTest, deleteCountsOnlyWhatTheServerDeleted)
{
    auto* d = detail();
    EXPECT_TRUE(await(d->deleteContact(3)));
    // The raw request goes past the controller and asks the server directly whether contact 3 is
    // gone.
    EXPECT_EQ(rawGet("/contacts/3/")->status, 404);
    EXPECT_FALSE(await(d->deleteContact(29)));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("Failed to delete contact"));
    server().failNext("/contacts/bulk_delete/", 500);
    EXPECT_FALSE(await(d->deleteContact(4)));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
}

TEST_F(ContactDetailTest, partnersPickerAssignAndUnassign)
{
    auto* d = detail();
    const QList<json::Object> page2 = await(d->fetchPartners(2, QString())).value.value_or(QList<json::Object>());
    // An empty search text leaves the search parameter out of the query altogether, instead of
    // sending it blank.
    EXPECT_EQ(lastRawQuery("/partners/"), QStringLiteral("user_group=Partner&all=false&page_size=20&page=2"));
    EXPECT_EQ(page2.size(), 20); // business 1 has more than 40 partners
    await(d->fetchPartners(1, QStringLiteral("Bay front")));
    EXPECT_EQ(lastRawQuery("/partners/"),
        QStringLiteral("user_group=Partner&all=false&page_size=20&page=1&search=Bay%20front"));

    // The steps build on each other: 8 and 9 are assigned here, 8 is then removed, and the removal
    // of 9 is made to fail. The final check therefore expects 9 without 8.
    EXPECT_TRUE(await(d->assignPartnersToContact(2, { 8, 9 })));
    EXPECT_EQ(lastBody("/contacts/bulk_assign_partners/"),
        (json::Object { { "contact_ids", json::Array { 2 } }, { "partners_id", json::Array { 8, 9 } } }));
    EXPECT_FALSE(await(d->assignPartnersToContact(2, { 40 }))); // business 2's partner
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("Unknown partner id 40."));

    // Capture starts after the assignments, so the list compared below holds only the messages
    // from the three unassign calls.
    ToastCapture toasts;
    EXPECT_TRUE(await(d->unassignPartnerFromContact(2, 8)));
    EXPECT_EQ(lastBody("/records/unassign_partners_from_contact/"),
        (json::Object { { "data", json::Object { { "id__in", json::Array { 2 } }, { "partner_id", 8 } } } }));
    // Partner 8 is already gone, so the result must be taken from the success field in the body;
    // the HTTP status alone would look like a success.
    EXPECT_FALSE(await(d->unassignPartnerFromContact(2, 8))) << "200 with success false";
    server().failNext("/records/unassign_partners_from_contact/", 500);
    EXPECT_FALSE(await(d->unassignPartnerFromContact(2, 9)));
    EXPECT_EQ(toasts.messages(),
        (QStringList { QStringLiteral("Successfully Unassigned"),
            QStringLiteral("Partner is not assigned to this contact."),
            QStringLiteral("Failed to unassign partner") }));
    await(d->fetchContactDetails(2));
    QList<qint64> partners;
    for (const json::Value& a : d->contactDetails.peek()->partnerAssignments)
        partners << json::Reader(a).integer("partner_id");
    EXPECT_FALSE(partners.contains(8));
    EXPECT_TRUE(partners.contains(9));
    // The count has to agree with the assignment list after a removal, not only after a fresh
    // load.
    EXPECT_EQ(d->contactDetails.peek()->partnersCount, partners.size());
}

TEST_F(ContactDetailTest, companyAndDealAssociations)
{
    auto* d = detail();
    await(d->fetchContactDetails(2));
    // Borrows the company of contact 1, read straight from the server, so the test has an id that
    // exists without fixing its number here.
    const qint64 companyOfOne
        = json::Reader(*json::parseObject(QByteArray::fromStdString(rawGet("/contacts/1/")->body)))
              .integer("associated_company_id");
    // The company id comes first and the contact id second, the reverse of associateDealToContact,
    // which takes the contact first. Both are plain integers in these calls, so a swap is easy to
    // miss.
    EXPECT_TRUE(await(d->assignCompanyToContact(companyOfOne, 2)));
    EXPECT_EQ(d->contactDetails.peek()->associatedCompanyInfo->id, companyOfOne) << "reloaded after the change";
    EXPECT_EQ(d->contactLogs.peek()->logs.first().action, QStringLiteral("company_assigned"));
    EXPECT_FALSE(await(d->assignCompanyToContact(9999, 2)));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("Company not found."));

    EXPECT_TRUE(await(d->associateDealToContact(2, 1)));
    // The link is stored from the deal's side: the request goes to deal 1 and carries the contact
    // id.
    EXPECT_EQ(lastBody("/deals/1/"), (json::Object { { "contact_id", 2 } }));
    await(d->fetchContactDetails(2));
    bool found = false;
    for (const AssociatedDeal& deal : d->contactDetails.peek()->associatedDeals)
        found = found || deal.id == 1;
    EXPECT_TRUE(found);
    EXPECT_FALSE(await(d->associateDealToContact(29, 1)));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("Failed to associate deal")) << "another business's contact";
    // A deal id of 0 ends in a different message from a refused contact, so the two failures stay
    // distinguishable.
    EXPECT_FALSE(await(d->associateDealToContact(2, 0)));
    EXPECT_EQ(d->errorMessage.peek(), QStringLiteral("An error occurred while associating deal"));
}

TEST_F(ContactDetailTest, enrichmentChecksTheConnectionFirst)
{
    auto* d = detail();
    ToastCapture toasts;
    server().resetCounts();
    EXPECT_FALSE(await(d->enrichContact(2, QStringLiteral("   "))));
    // A URL of spaces alone is turned down before the connection status is even asked for, hence
    // zero calls.
    EXPECT_EQ(calls("/api/linkedin/status/"), 0);

    // The spaces around the URL are deliberate: the body checked below must carry it trimmed.
    EXPECT_TRUE(await(d->enrichContact(2, QStringLiteral(" https://www.linkedin.com/in/tomas-herrera "))));
    EXPECT_EQ(lastBody("/api/profile/enrich-contact-sync"),
        (json::Object { { "id", 2 }, { "person_linkedin_url", "https://www.linkedin.com/in/tomas-herrera" } }));
    await(d->fetchContactDetails(2));
    EXPECT_TRUE(d->contactDetails.peek()->headline);
    EXPECT_FALSE(d->contactDetails.peek()->experience.isEmpty());
    EXPECT_FALSE(d->isEnriching.peek());

    EXPECT_FALSE(await(d->enrichContact(2, QStringLiteral("https://example.com/not-linkedin"))));

    signInAs(2); // Daniel has no LinkedIn account connected
    // Clears the count left by the earlier enrichments, so zero below shows that the missing
    // connection stopped this attempt before the enrich route was called.
    server().resetCounts();
    EXPECT_FALSE(await(d->enrichContact(2, QStringLiteral("https://www.linkedin.com/in/tomas-herrera"))));
    EXPECT_EQ(calls("/api/profile/enrich-contact-sync"), 0);

    // One toast per attempt, in call order: blank URL, success, a URL outside LinkedIn, then no
    // connected account.
    EXPECT_EQ(toasts.messages(),
        (QStringList { QStringLiteral("No LinkedIn profile URL to enrich from"),
            QStringLiteral("Profile enriched successfully"), QStringLiteral("Enter a valid LinkedIn profile URL."),
            QStringLiteral("Connect your LinkedIn account to proceed further.") }));
}

// Uses no fixture, since serverMessage and tryDecode are called on the class itself and need
// neither a controller nor the server.
TEST(EnrichmentMessage, serverMessageRules)
{
    struct Case {
        const char* body;
        const char* expected;
    };
    // Texts are trimmed, and a blank one passes the turn to the next key: in the second case "   "
    // trims to nothing, so detail supplies "Busy". An errors object or array gives its first text;
    // a null or empty one gives none, so " Bad " from non_field_errors is used, or else the
    // fallback.
    const Case cases[] = {
        { R"({"message":"  Done  "})", "Done" },
        { R"({"message":"   ","detail":"Busy"})", "Busy" },
        { R"({"message":" "})", "fallback" },
        { R"({"error":"Quota reached"})", "Quota reached" },
        { R"({"errors":{"person_linkedin_url":["Enter a valid LinkedIn profile URL."]}})",
            "Enter a valid LinkedIn profile URL." },
        { R"({"errors":["first","second"]})", "first" },
        { R"({"errors":null,"non_field_errors":" Bad "})", "Bad" },
        { R"({"errors":{}})", "fallback" },
        { R"([1,2])", "fallback" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ContactDetailController::serverMessage(json::parse(QByteArray(c.body)), QStringLiteral("fallback")),
            QString::fromLatin1(c.expected));
    }
    // An absent body is treated like one without a usable text: the fallback comes back unchanged.
    EXPECT_EQ(ContactDetailController::serverMessage(std::nullopt, QStringLiteral("f")), QStringLiteral("f"));
    // The byte 0xFF never occurs in valid UTF-8, so this body must be refused although its JSON
    // structure is complete. The escaped quote right after it also ends the hex escape, which
    // would otherwise swallow any hex digits that followed.
    EXPECT_FALSE(ContactDetailController::tryDecode(QByteArray("{\"a\":\"\xff\"}")));
    EXPECT_TRUE(ContactDetailController::tryDecode(QByteArray("{\"a\":1}")));
}
