// The contact filter state: its query suffix and its chips.

#include "controller/contact_filter_controller.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the two things the filter controller derives from its state: generateFilterParams gives
// the query suffix, and calculateAppliedFilters fills appliedFilters with the chips. The tests set
// the text controllers and selected lists directly, with objOrEmpty making the JSON entries, and
// compare chips flattened to "key=label" texts. After setting state a test must call
// calculateAppliedFilters before it reads the chips, whereas removeAppliedFilter and clear refresh
// them on their own. The suffix is worked out from the state and needs no such call.
json::Object objOrEmpty(const char* text)
{
    // The length comes from strlen, so the text must end in a null character. Text that does not
    // parse gives an empty object without failing the test, and a mistyped literal then shows only
    // as a missing id or label.
    return json::parseObject(QByteArrayView(text, qsizetype(std::strlen(text)))).value_or(json::Object());
}

// Order and duplicates are kept, so a comparison is strict about both. The entry's value is left
// out, which is why the removal tests read appliedFilters itself.
QStringList chips(const ContactFilterController& f)
{
    QStringList out;
    for (const AppliedFilter& a : f.appliedFilters.peek())
        out << a.key + QStringLiteral("=") + a.label;
    return out;
}

} // namespace

TEST(ContactFilterController, filterStatesGiveTheExactSuffixAndChips)
{
    struct Case {
        const char* label;
        std::function<void(ContactFilterController&)> set;
        // The whole suffix, with its leading ampersand. A state that selects nothing gives an
        // empty text, so the suffix can be appended to a query as it stands.
        QString suffix;
        QStringList chips;
    };
    const Case cases[] = {
        { "empty", [](ContactFilterController&) {}, QString(), {} },
        { "title and assignation",
            [](ContactFilterController& f) {
                // The query gets the encoded text, Head%20Buyer, while the chip shows it as typed.
                f.titleController.setText(QStringLiteral("Head Buyer"));
                // The choice is held as its display text and translated for the query: "Assigned
                // Contacts" is sent as assigned, but the chip keeps the display text.
                f.assignationStatus = QStringLiteral("Assigned Contacts");
            },
            QStringLiteral("&title=Head%20Buyer&assignation_status=assigned"),
            { QStringLiteral("title=Head Buyer"), QStringLiteral("assignation_status=Assigned Contacts") } },
        { "unassigned and an unknown choice passes as typed",
            [](ContactFilterController& f) { f.assignationStatus = QStringLiteral("UnAssigned Contacts"); },
            QStringLiteral("&assignation_status=unassigned"),
            { QStringLiteral("assignation_status=UnAssigned Contacts") } },
        { "dates stay unencoded",
            [](ContactFilterController& f) {
                // The chips are keyed created_after and created_before, the query created_on_after
                // and created_on_before. Removal goes by the chip's key.
                f.createdStartController.setText(QStringLiteral("2024-01-01"));
                f.createdEndController.setText(QStringLiteral("2024-03-31"));
            },
            QStringLiteral("&created_on_after=2024-01-01&created_on_before=2024-03-31"),
            { QStringLiteral("created_after=2024-01-01"), QStringLiteral("created_before=2024-03-31") } },
        { "two call statuses joined then encoded",
            [](ContactFilterController& f) {
                // The values are joined with a comma and the result is encoded once, so the comma
                // itself becomes %2C: "call_back,no answer" gives call_back%2Cno%20answer. The
                // chips use the labels, one for each entry.
                f.selectedCallStatuses.append(objOrEmpty(R"({"value":"call_back","label":"Call Back"})"));
                f.selectedCallStatuses.append(objOrEmpty(R"({"value":"no answer","label":"No Answer"})"));
            },
            QStringLiteral("&call_status=call_back%2Cno%20answer"),
            { QStringLiteral("call_status=Call Back"), QStringLiteral("call_status=No Answer") } },
        { "tags without ids are skipped; a tag without a name has no chip",
            [](ContactFilterController& f) {
                // Query and chips each leave out a different tag. The ids 3, 9 and 10 are sent,
                // while the chips are VIP, No id and Fallback: the second tag has no id to send,
                // the third has no name to show, and the last takes its label from name because
                // tag_name is absent.
                f.selectedTags.append(objOrEmpty(R"({"id":3,"tag_name":"VIP"})"));
                f.selectedTags.append(objOrEmpty(R"({"tag_name":"No id"})"));
                f.selectedTags.append(objOrEmpty(R"({"id":9})"));
                f.selectedTags.append(objOrEmpty(R"({"id":10,"name":"Fallback"})"));
            },
            QStringLiteral("&tags=3%2C9%2C10"),
            { QStringLiteral("tags=VIP"), QStringLiteral("tags=No id"), QStringLiteral("tags=Fallback") } },
        { "no tag id left: no pair",
            [](ContactFilterController& f) { f.selectedTags.append(objOrEmpty(R"({"tag_name":"No id"})")); }, QString(),
            { QStringLiteral("tags=No id") } },
        { "users, companies, businesses, sources and countries",
            [](ContactFilterController& f) {
                f.selectedAssignees.append(objOrEmpty(R"({"user":{"id":2,"name":"Daniel Okafor"}})"));
                // Without a name the user still counts: id 3 is sent and the chip reads Unknown.
                f.selectedAssignees.append(objOrEmpty(R"({"user":{"id":3}})"));
                // The users who created or updated a contact go into the query but get no chip.
                f.selectedCreatedBy.append(objOrEmpty(R"({"user":{"id":1,"name":"Priya"}})"));
                f.selectedUpdatedBy.append(objOrEmpty(R"({"user":{"id":4,"name":"Luis"}})"));
                // Only the id 12 is sent, so the ampersand in the company's name never reaches the
                // query and shows just in the chip.
                f.selectedCompanies.append(CompanyInfo { 12, QStringLiteral("Harbor & Pine") });
                f.selectedSources.append(QStringLiteral("Trade Show"));
                f.selectedSources.append(QStringLiteral("Web"));
                f.selectedBusinesses.append(objOrEmpty(R"({"id":1,"business_name":"Harbor"})"));
                f.selectedBusinesses.append(objOrEmpty(R"({"id":2})"));
                // Chips have an order of their own: company, source, business and country come
                // before the assignees, although assigned_to_user leads the query.
                f.selectedCountries.append(QStringLiteral("United States"));
            },
            QStringLiteral("&assigned_to_user=2%2C3&created_by=1&updated_by=4&associated_company__id=12"
                           "&source=Trade%20Show%2CWeb&business__id=1%2C2&country__in=United%20States"),
            { QStringLiteral("company=Harbor & Pine"), QStringLiteral("source=Trade Show"),
                QStringLiteral("source=Web"), QStringLiteral("business=Harbor"), QStringLiteral("business=Unknown"),
                QStringLiteral("country=United States"), QStringLiteral("assigned_to_user=Daniel Okafor"),
                QStringLiteral("assigned_to_user=Unknown") } },
        { "texts are sent as typed, blanks included, in the fixed order",
            [](ContactFilterController& f) {
                // The fields are set in another order than the suffix lists them, so the order
                // must come from the controller and not from the calls.
                f.leadFromController.setText(QStringLiteral("Inbound"));
                f.emailController.setText(QStringLiteral("a+b@x.example"));
                // A single blank counts as text: it is sent as %20 and has a chip, so the
                // controller must not trim.
                f.departmentsController.setText(QStringLiteral(" "));
                // The apostrophe and the parentheses stay as they are, while a plus sign or an at
                // sign is encoded, as in the email and phone above.
                f.seniorityController.setText(QStringLiteral("VP's (EU)"));
                f.corporatePhoneController.setText(QStringLiteral("+1 555"));
                // This text reaches neither the suffix nor the chips, though clear still empties
                // it.
                f.productTagsController.setText(QStringLiteral("ignored"));
            },
            QStringLiteral("&email=a%2Bb%40x.example&corporate_phone=%2B1%20555&seniority=VP's%20(EU)&departments=%20"
                           "&lead_from=Inbound"),
            { QStringLiteral("email=a+b@x.example"), QStringLiteral("corporate_phone=+1 555"),
                QStringLiteral("seniority=VP's (EU)"), QStringLiteral("departments= "),
                QStringLiteral("lead_from=Inbound") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ContactFilterController f;
        c.set(f);
        // Read before the chips are calculated, so the suffix cannot depend on them.
        EXPECT_EQ(f.generateFilterParams(), c.suffix);
        f.calculateAppliedFilters();
        EXPECT_EQ(chips(f), c.chips);
    }
}

TEST(ContactFilterController, removingAChipChangesTheQueryAndTheChips)
{
    ContactFilterController f;
    f.selectedCallStatuses.append(objOrEmpty(R"({"value":"busy","label":"Busy"})"));
    f.selectedCallStatuses.append(objOrEmpty(R"({"value":"connected","label":"Connected"})"));
    f.createdStartController.setText(QStringLiteral("2024-01-01"));
    f.createdEndController.setText(QStringLiteral("2024-02-01"));
    f.titleController.setText(QStringLiteral("Owner"));
    f.calculateAppliedFilters();
    // One title, two call statuses and two dates. The title comes first, so index 1 is the busy
    // status, and the assertion guards that access.
    ASSERT_EQ(f.appliedFilters.peek().size(), 5);

    // The chip hands back the very entry it stands for.
    const AppliedFilter busy = f.appliedFilters.peek().at(1);
    ASSERT_EQ(busy.key, QStringLiteral("call_status"));
    // busy is a copy, so its key and value stay valid while the removal changes appliedFilters.
    // The value tells which of the two statuses goes.
    f.removeAppliedFilter(busy.key, busy.value);
    EXPECT_EQ(f.generateFilterParams(),
        QStringLiteral("&title=Owner&call_status=connected&created_on_after=2024-01-01&created_on_before=2024-02-01"));
    EXPECT_EQ(chips(f),
        (QStringList { QStringLiteral("title=Owner"), QStringLiteral("call_status=Connected"),
            QStringLiteral("created_after=2024-01-01"), QStringLiteral("created_before=2024-02-01") }));

    // Each date has its own chip, so removing the start leaves the end in place.
    f.removeAppliedFilter(QStringLiteral("created_after"));
    EXPECT_EQ(f.createdStartController.text(), QString());
    EXPECT_EQ(f.createdEndController.text(), QStringLiteral("2024-02-01"));

    // With connected still selected this makes two entries, so the next removal shows a key
    // without a value clearing more than one.
    f.selectedCallStatuses.append(objOrEmpty(R"({"value":"busy","label":"Busy"})"));
    f.removeAppliedFilter(QStringLiteral("call_status"));
    EXPECT_TRUE(f.selectedCallStatuses.peek().isEmpty()) << "no value: the whole list goes";

    // An unknown key changes nothing and is no error.
    f.removeAppliedFilter(QStringLiteral("no_such_key"));
    EXPECT_EQ(f.generateFilterParams(), QStringLiteral("&title=Owner&created_on_before=2024-02-01"));

    f.removeAppliedFilter(QStringLiteral("title"));
    f.removeAppliedFilter(QStringLiteral("created_before"));
    EXPECT_EQ(f.generateFilterParams(), QString());
    EXPECT_TRUE(f.appliedFilters.peek().isEmpty());
}

TEST(ContactFilterController, removingOneOfEqualSourcesOrCompanies)
{
    ContactFilterController f;
    f.selectedSources.assign({ QStringLiteral("Web"), QStringLiteral("Fair") });
    f.selectedCompanies.assign({ CompanyInfo { 1, QStringLiteral("A") }, CompanyInfo { 2, QStringLiteral("B") } });
    f.calculateAppliedFilters();
    // A copy of the list is walked, because each removal changes appliedFilters during the loop.
    const auto applied = f.appliedFilters.peek();
    for (const AppliedFilter& a : applied)
        if (a.label == u"Fair" || a.label == u"A")
            f.removeAppliedFilter(a.key, a.value);
    EXPECT_EQ(f.generateFilterParams(), QStringLiteral("&associated_company__id=2&source=Web"));
    EXPECT_EQ(chips(f), (QStringList { QStringLiteral("company=B"), QStringLiteral("source=Web") }));
}

TEST(ContactFilterController, clearEmptiesEverythingButTheTagCache)
{
    ContactFilterController f;
    f.productTagsController.setText(QStringLiteral("x"));
    f.titleController.setText(QStringLiteral("y"));
    f.assignationStatus = QStringLiteral("Assigned Contacts");
    f.selectedTags.append(objOrEmpty(R"({"id":1,"tag_name":"VIP"})"));
    f.selectedCountries.append(QStringLiteral("Sweden"));
    // The cache holds the tags on offer and not a choice of the user, so clear leaves it filled.
    f.tagOptionsCache.append(objOrEmpty(R"({"id":1,"tag_name":"VIP"})"));
    f.calculateAppliedFilters();
    int notices = 0;
    QObject context;
    // Listening starts after calculateAppliedFilters, so only what clear causes is counted. The
    // subscription is bound to context, which therefore has to live past that call.
    f.appliedFilters.changes(core::lifetimeOf(&context), [&notices](const QList<AppliedFilter>&) { ++notices; });
    f.clear();
    EXPECT_EQ(f.productTagsController.text(), QString());
    EXPECT_EQ(f.generateFilterParams(), QString());
    EXPECT_TRUE(f.appliedFilters.peek().isEmpty());
    // Several fields are reset, yet listeners hear of it once, with the chips already empty, and
    // not once for each field.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(f.assignationStatus.peek(), QString());
    EXPECT_EQ(f.tagOptionsCache.size(), 1);
}
