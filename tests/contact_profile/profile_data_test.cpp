// What the profile makes of the record's data: hostile names shown as
// written, the server's tags, stored phone numbers, the Allocation tab and
// the LinkedIn insights.

#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "controller/contact_detail_controller.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "pages/shared/profile/contact_profile_allocation.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "pages/shared/profile/contact_profile_linkedin.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/toast.h"

#include "profile_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

namespace {

// Both names carry markup that a QLabel left on its default auto text format would take for rich
// text. They also hold the two fragments the first test searches for: "<font" is in the red name
// and "<a href" in the link name.
const QString kProfileRedName = QStringLiteral("<font color=red size=6>Eve</font>");
const QString kProfileLinkName = QStringLiteral("<a href=\"file:///etc/passwd\">Zed</a>");

// The tests put data on the local server with patch(), open the page, work it with clicks and
// keys, then check three places: the widgets, the request body the server last received, and the
// record it now holds. The patch has to come before open(), so that the page loads the changed
// record. The lookups below go by object name, dynamic property or placeholder text, so renaming
// one of those in the page breaks them.
class ProfileDataTest : public ProfileWindowTest {
protected:
    ContactProfileScreenDesktop* open(qint64 id)
    {
        // Through the page catalogue, whose binding gives the page its controller.
        auto* page = place(qobject_cast<ContactProfileScreenDesktop*>(desktoppages::freshPage(
            QStringLiteral("ContactProfileScreenDesktop"), contact_links::profileArgument(id, false), QString())));
        // The page loads asynchronously, so its widgets may be searched only once the body state
        // is "profile". This is an EXPECT because ASSERT macros need a void function. A timeout is
        // therefore recorded as a failure and the page is still returned.
        EXPECT_TRUE(testing_support::spinUntil([page] { return page->bodyState() == QLatin1String("profile"); }));
        testing_support::flushEvents();
        return page;
    }

    // The machine may be busy: a client that waits.
    httplib::Client patientClient() const
    {
        httplib::Client client("127.0.0.1", server().port());
        // The arguments are seconds and then microseconds, so connecting and reading may each take
        // 30 seconds.
        client.set_connection_timeout(30, 0);
        client.set_read_timeout(30, 0);
        return client;
    }

    // Changes the record straight on the server, without the page or its controller. False covers
    // both a request that got no response, where the result is empty, and any status other than
    // 200, so callers assert on it before going on.
    bool patch(qint64 id, const json::Object& fields)
    {
        httplib::Client client = patientClient();
        auto res = client.Patch(("/contacts/" + std::to_string(id) + "/").c_str(),
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } },
            boost::json::serialize(fields), "application/json");
        return res && res->status == 200;
    }

    // Returns null when no section has that title or the section has no edit link. The title is
    // compared with the sectionTitle property, not with the text on screen.
    static QWidget* editLinkOf(QWidget* page, const QString& section)
    {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (w->property("sectionTitle").toString() == section)
                return w->findChild<QWidget*>(QStringLiteral("sectionEdit"));
        return nullptr;
    }

    // Only visible fields count, so a field on a hidden tab is passed over even though its widget
    // exists. A field that is missing and one whose value is empty both give an empty string, so
    // expect a non-empty text wherever the presence of the field matters.
    static QString fieldValue(QWidget* page, const QString& label)
    {
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w->property("fieldLabel").toString() == label && w->isVisible())
                if (auto* v = w->findChild<QLabel*>(QStringLiteral("fieldValue")))
                    return v->text();
        return {};
    }

    QLineEdit* drawerInputWithHint(const QString& hint) const
    {
        // The match is on the exact placeholder, including the ellipsis character where the hint
        // has one. Null means that no input in the open panel has it.
        for (QLineEdit* e : panel()->findChildren<QLineEdit*>())
            if (e->placeholderText() == hint)
                return e;
        return nullptr;
    }

    // What is still open, for the failure message.
    QString openLayers() const
    {
        QStringList out;
        // Each layer reads as class name, "#" and object name, and a layer without content as "?".
        for (OverlayLayer* l : host->layers())
            out << (l->content() ? QString::fromLatin1(l->content()->metaObject()->className()) + QLatin1Char('#')
                        + l->content()->objectName()
                                 : QStringLiteral("?"));
        return out.join(QStringLiteral(", "));
    }

    // The ASSERT leaves only this helper, not the test that called it. Callers therefore follow up
    // with their own check that the drawer has closed.
    void pressDrawerSave()
    {
        auto* header = panel()->findChild<EditDrawerHeader*>();
        ASSERT_NE(header, nullptr);
        click(header->saveButton());
    }

    // A contact of the signed-in user that has partners.
    json::Object contactWithPartners()
    {
        auto res = patientClient().Get("/contacts/?page=1&page_size=100&ordering=-createdAt&all=false",
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
        // A request without a response is parsed as an empty text, and a body without a "results"
        // array is skipped, so failure ends in the empty object at the bottom. The caller notices
        // through its check that the id is above zero.
        const auto body = json::parseObject(QByteArray::fromStdString(res ? res->body : std::string()));
        if (const json::Array* rows = body ? json::Reader(*body).array("results") : nullptr)
            for (const json::Value& r : *rows)
                if (const json::Array* p = json::Reader(r.as_object()).array("partner_assignments"); p && !p->empty())
                    return r.as_object();
        return {};
    }
};

} // namespace

TEST_F(ProfileDataTest, hostileNamesShowAsWrittenOnTheProfileItsDrawerAndToasts)
{
    // The names go into several fields at once because the header, the overview fields, the tabs,
    // the drawer and the toast each build their own labels. The markup search is repeated after
    // every step, since a label can be checked only once it exists.
    const qint64 id = json::Reader(firstContact()).integer("id");
    json::Object hostile;
    hostile["name"] = kProfileRedName.toStdString();
    hostile["last_name"] = kProfileLinkName.toStdString();
    hostile["title"] = kProfileLinkName.toStdString();
    hostile["city"] = kProfileRedName.toStdString();
    hostile["keywords"] = kProfileRedName.toStdString();
    hostile["remarks"] = kProfileLinkName.toStdString();
    ASSERT_TRUE(patch(id, hostile));
    ContactProfileScreenDesktop* page = open(id);
    auto* name = page->findChild<QLabel*>(QStringLiteral("profileName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), kProfileRedName + QLatin1Char(' ') + kProfileLinkName);
    // Equal text alone proves little, because text() returns the raw string even when the label
    // renders it as markup. The format has to be checked as well.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(fieldValue(page, QStringLiteral("Job title")), kProfileLinkName);
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<font")), QStringList());
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<a href")), QStringList());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_hostile_names"));

    // The enum value doubles as the index of the pill in the strip, so the order of the tabs and
    // of the enum must agree.
    for (auto tab : { ContactProfileScreenDesktop::Tab::allocation, ContactProfileScreenDesktop::Tab::notes }) {
        click(page->tabStrip()->pill(int(tab)));
        EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<font")), QStringList());
    }
    // Back to the first tab, where the Identity section and its edit link are.
    click(page->tabStrip()->pill(0));

    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<font")), QStringList());
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<a href")), QStringList());

    // The toast is raised while the drawer is still open, so the last two searches cover both. The
    // events are flushed first to let the toast reach the window.
    customSnackBar(
        QStringLiteral("Could not update ") + kProfileRedName + QLatin1Char(' ') + kProfileLinkName, ToastType::failed);
    testing_support::flushEvents();
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<font")), QStringList());
    EXPECT_EQ(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<a href")), QStringList());
}

// Tags take three forms here. The patch sends ids under "tags", the page and the drawer show names
// joined by commas, and the drawer's save sends a list of names under "product_tags". Keywords are
// set alongside to prove that the two fields do not mix.
TEST_F(ProfileDataTest, theServersTagsShowOnTheProfileAndInTheEditDrawerAndSaveBack)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    json::Object fields;
    fields["tags"] = json::Array { 1, 9 }; // VIP, Enterprise
    fields["keywords"] = "Procurement, Ontario";
    ASSERT_TRUE(patch(id, fields));
    ContactProfileScreenDesktop* page = open(id);
    EXPECT_EQ(fieldValue(page, QStringLiteral("Product tags")), QStringLiteral("VIP, Enterprise"));
    EXPECT_EQ(fieldValue(page, QStringLiteral("Keywords")), QStringLiteral("Procurement, Ontario"));

    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    QLineEdit* tags = drawerInputWithHint(QStringLiteral("Select existing tag or type to create new…"));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->text(), QStringLiteral("VIP, Enterprise"));
    tags->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is appended and replaces
    // nothing. The input then reads "VIP, Enterprise, Trade Show", which must be split at the
    // commas and trimmed into three names.
    tags->end(false);
    QTest::keyClicks(tags, QStringLiteral(", Trade Show"));
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed()) << openLayers().toStdString();
    // Read after the drawer has closed, when the save has been sent.
    const json::Object sent = lastBody(("/contacts/" + std::to_string(id) + "/").c_str(), "PUT");
    EXPECT_EQ(json::Reader(sent).stringList("product_tags"),
        (QStringList { QStringLiteral("VIP"), QStringLiteral("Enterprise"), QStringLiteral("Trade Show") }));
    // The drawer can close before the page shows the new record, hence the wait. The field is
    // looked up on each turn, so it does not matter if the page rebuilds its widgets meanwhile.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        return fieldValue(page, QStringLiteral("Product tags")) == QStringLiteral("VIP, Enterprise, Trade Show");
    }));
    // A record that cannot be read becomes empty details, so the comparisons below fail instead of
    // the test reading a missing value.
    const ContactDetails stored = ContactDetails::fromJson(contactOnServer(id)).value_or(ContactDetails());
    EXPECT_EQ(stored.tagNames,
        (QStringList { QStringLiteral("VIP"), QStringLiteral("Enterprise"), QStringLiteral("Trade Show") }));
    EXPECT_EQ(stored.keywords, QStringLiteral("Procurement, Ontario")) << "the keywords are not the tags";
}

TEST_F(ProfileDataTest, storedPhonesSplitAtTheirCallingCodeAndAnUntouchedOneSavesAsStored)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    json::Object fields;
    // One number is stored without spaces and one with them. The second shows whether saving
    // rewrites a number nobody touched: the field displays 9876543210, yet the body sent must
    // still be "+91 98765 43210".
    fields["mobile_phone"] = "+971501234567";
    fields["corporate_phone"] = "+91 98765 43210";
    ASSERT_TRUE(patch(id, fields));
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    const QList<PhoneNumberField*> phones = panel()->findChildren<PhoneNumberField*>();
    // The size is asserted because the lines below index the list, with the mobile number first
    // and the corporate one second.
    ASSERT_EQ(phones.size(), 2);
    EXPECT_EQ(phones.at(0)->codeLabel()->text(), QStringLiteral("+971"));
    EXPECT_EQ(phones.at(0)->number(), QStringLiteral("501234567"));
    EXPECT_EQ(phones.at(1)->codeLabel()->text(), QStringLiteral("+91"));
    EXPECT_EQ(phones.at(1)->number(), QStringLiteral("9876543210"));
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed()) << openLayers().toStdString();
    const std::string path = "/contacts/" + std::to_string(id) + "/";
    json::Object sent = lastBody(path.c_str(), "PUT");
    EXPECT_EQ(json::Reader(sent).string("mobile_phone"), QStringLiteral("+971501234567"));
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), QStringLiteral("+91 98765 43210")) << "kept as stored";

    // Corrected, the number keeps its own code.
    ASSERT_TRUE(testing_support::spinUntil([&] { return page->bodyState() == QLatin1String("profile"); }));
    // The first save may refresh the page, so the test waits for the loaded state and lets pending
    // events run before clicking the edit link again. The fields are then searched anew, since
    // those of the first drawer must not be reused.
    testing_support::flushEvents();
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    QLineEdit* mobile = panel()->findChildren<PhoneNumberField*>().at(0)->numberInput();
    mobile->setFocus();
    mobile->end(false);
    // Backspace turns 501234567 into 50123456 and the 8 makes it 501234568. With its code in front
    // the number must be sent as +971501234568, again without spaces.
    QTest::keyClick(mobile, Qt::Key_Backspace);
    QTest::keyClicks(mobile, QStringLiteral("8"));
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed()) << openLayers().toStdString();
    sent = lastBody(path.c_str(), "PUT");
    EXPECT_EQ(json::Reader(sent).string("mobile_phone"), QStringLiteral("+971501234568"));
}

TEST_F(ProfileDataTest, theAllocationTabListsThePartnersAndUnassignsOnlyAfterConfirmation)
{
    const json::Object row = contactWithPartners();
    const qint64 id = json::Reader(row).integer("id");
    ASSERT_GT(id, 0) << "the seed has contacts with partners";
    ContactProfileScreenDesktop* page = open(id);
    // The server's own record is the baseline. Its number of partners is compared with the count
    // field and the cards, and must drop by exactly one at the end.
    const ContactDetails before = ContactDetails::fromJson(contactOnServer(id)).value_or(ContactDetails());
    const qsizetype partners = before.partnerAssignments.size();
    ASSERT_GT(partners, 0);
    click(page->tabStrip()->pill(1));
    ASSERT_EQ(page->activeTab(), ContactProfileScreenDesktop::Tab::allocation);
    QWidget* body = page->findChild<QWidget*>(QStringLiteral("allocationBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(shownSection(body, QStringLiteral("Partner Assignments")));
    EXPECT_EQ(fieldValue(body, QStringLiteral("Partners count")), QString::number(partners));
    EXPECT_EQ(fieldValue(body, QStringLiteral("Contact ID")), QString::number(id));
    const QList<QWidget*> cards = body->findChildren<QWidget*>(QStringLiteral("allocationCard"));
    EXPECT_EQ(cards.size(), partners);
    // The first card is taken to show the first assignment in the record, so the order of the
    // cards must follow the order of the data.
    const json::Object first = before.partnerAssignments.front().as_object();
    bool assignedAtShown = false;
    // The flag starts false and is set only in the matching row, so a missing "Assigned at" row
    // fails the check just as a wrong date does.
    for (QWidget* r : cards.value(0)->findChildren<QWidget*>(QStringLiteral("allocMetaRow")))
        if (r->property("metaLabel").toString() == QStringLiteral("Assigned at"))
            assignedAtShown = r->findChild<QLabel*>(QStringLiteral("allocMetaValue"))->text()
                == allocation_tab::formatAssignedAt(json::Reader(first).string("assigned_at"));
    EXPECT_TRUE(assignedAtShown);
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_allocation_tab"));

    auto* unassign = cards.value(0)->findChild<QPushButton*>(QStringLiteral("unassignButton"));
    ASSERT_NE(unassign, nullptr);
    EXPECT_TRUE(unassign->isEnabled());
    // The counts are cleared before the first click, so the 0 after Cancel and the 1 after the
    // confirmation concern this button alone.
    server().resetCounts();
    click(unassign);
    auto* dialog = host->findChild<ContactConfirmDialog*>(QStringLiteral("unassignConfirmDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Unassign partner?"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to unassign this partner from the contact?"));
    click(dialog->cancelButton());
    ASSERT_TRUE(drawerClosed());
    EXPECT_EQ(calls("/records/unassign_partners_from_contact/"), 0) << "Cancel sends nothing";

    // The capture has to exist before the confirmation, because the success message is read from
    // it at the end.
    testing_support::ToastCapture toasts;
    click(page->findChild<QWidget*>(QStringLiteral("allocationBody"))
              ->findChild<QPushButton*>(QStringLiteral("unassignButton")));
    dialog = host->findChild<ContactConfirmDialog*>(QStringLiteral("unassignConfirmDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // The request goes out asynchronously, so its body is read only after the server has counted
    // it.
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/records/unassign_partners_from_contact/") == 1; }));
    const json::Object sent = lastBody("/records/unassign_partners_from_contact/", "PUT");
    const json::Object data = sent.at("data").as_object();
    EXPECT_EQ(data.at("partner_id").as_int64(), allocation_tab::partnerIdOf(first));
    EXPECT_EQ(data.at("id__in").as_array().at(0).as_int64(), id);
    // The allocation body may be replaced when the contact reloads. It is therefore searched on
    // every turn, and a moment without one counts as not ready yet.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        QWidget* b = page->findChild<QWidget*>(QStringLiteral("allocationBody"));
        return b && fieldValue(b, QStringLiteral("Partners count")) == QString::number(partners - 1);
    }));
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Successfully Unassigned")));
}

TEST(AllocationRules, statusColoursDatesAndPartnerIds)
{
    // Capitals do not matter, as "Active" shows. A status without a colour of its own, such as "on
    // hold", gets the same grey as an empty one.
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("accepted")), 0xFF22C55Eu);
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("Active")), 0xFF22C55Eu);
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("new")), 0xFF0A66C2u);
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("pending")), 0xFFF59E0Bu);
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("rejected")), 0xFFEF4444u);
    EXPECT_EQ(allocation_tab::statusColor(QStringLiteral("on hold")), 0xFF64748Bu);
    EXPECT_EQ(allocation_tab::statusColor(QString()), 0xFF64748Bu);
    // Text that is no date is shown unchanged, while blank text becomes empty.
    EXPECT_EQ(allocation_tab::formatAssignedAt(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    EXPECT_EQ(allocation_tab::formatAssignedAt(QStringLiteral("  ")), QString());
    const QDateTime utc(QDate(2024, 3, 5), QTime(21, 5), Qt::UTC);
    // The expected text is computed through local time, so the test holds in any time zone. At
    // UTC+4, for example, 21:05 on 5 March becomes "06 Mar 2024, 01:05 AM".
    EXPECT_EQ(allocation_tab::formatAssignedAt(utc.toString(Qt::ISODate)),
        QLocale(QLocale::English).toString(utc.toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP")));
    const auto entry = [](const char* text) { return json::parseObject(QByteArray(text)).value_or(json::Object()); };
    // A numeric string is accepted as an id, "id" stands in when "partner_id" is absent, and 0
    // means there is no usable id.
    EXPECT_EQ(allocation_tab::partnerIdOf(entry(R"({"partner_id":"17"})")), 17);
    EXPECT_EQ(allocation_tab::partnerIdOf(entry(R"({"id":9})")), 9);
    EXPECT_EQ(allocation_tab::partnerIdOf(entry(R"({"partner_id":"x"})")), 0);
    EXPECT_EQ(allocation_tab::partnerIdOf(entry(R"({})")), 0);
}

TEST_F(ProfileDataTest, aTabWithoutPartnersSaysSoAndAnEntryWithoutAnIdCannotBeUnassigned)
{
    ContactDetails d;
    d.id = 77;
    const json::Object withoutId = json::parseObject(QByteArray(R"({"partner_name":"Ana Ruiz","status":"accepted",)"
                                                                R"("partner_phone":"null","remarks":"null"})"))
                                       .value_or(json::Object());
    // The second entry is not an object. It must be left out of both the cards and the count,
    // which is why 1 is expected below and not 2.
    d.partnerAssignments = json::Array { withoutId, json::Value("stray text") };
    QWidget* tab = place(profile::buildAllocationBody(nullptr, d, window.get(), [] {}));
    EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("allocationCard")).size(), 1);
    EXPECT_EQ(fieldValue(tab, QStringLiteral("Partners count")), QStringLiteral("1"));
    auto* status = tab->findChild<QLabel*>(QStringLiteral("allocationStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("ACCEPTED"));
    // Without an id there is no partner to name in the request, so the button is there but
    // disabled.
    EXPECT_FALSE(tab->findChild<QPushButton*>(QStringLiteral("unassignButton"))->isEnabled());
    bool remarks = false;
    QString phone;
    for (QWidget* r : tab->findChildren<QWidget*>(QStringLiteral("allocMetaRow"))) {
        // The text "null" counts as no value, with a different result per row: Remarks is left out
        // altogether, while Phone stays and shows a dash.
        remarks |= r->property("metaLabel").toString() == QStringLiteral("Remarks");
        if (r->property("metaLabel").toString() == QStringLiteral("Phone"))
            phone = r->findChild<QLabel*>(QStringLiteral("allocMetaValue"))->text();
    }
    EXPECT_FALSE(remarks);
    EXPECT_EQ(phone, QStringLiteral("—"));
    delete tab;

    d.partnerAssignments = {};
    tab = place(profile::buildAllocationBody(nullptr, d, window.get(), [] {}));
    EXPECT_EQ(fieldValue(tab, QStringLiteral("Partners count")), QStringLiteral("0"));
    EXPECT_TRUE(shownText(tab, QStringLiteral("No partners allocated to this contact yet.")));
}

// ---- LinkedIn insights -------------------------------------------------------

TEST(LinkedInInsights, countsTiersAndActivityLevels)
{
    using namespace linkedin_insights;
    // The unit is chosen before rounding. So 9999 gives "10.0K" with its decimal, 99999 gives
    // "100K" without one, and 999999 stays "1000K" and does not become "1.0M". Negative counts
    // show as 0.
    const std::pair<qint64, const char*> counts[] = { { -5, "0" }, { 0, "0" }, { 999, "999" }, { 1000, "1.0K" },
        { 9999, "10.0K" }, { 99999, "100K" }, { 100000, "100K" }, { 999999, "1000K" }, { 2500000, "2.5M" } };
    for (const auto& [n, text] : counts)
        EXPECT_EQ(fmtCount(n), QString::fromLatin1(text)) << n;
    // The lower bound belongs to the higher tier: 999 is still EMERGING and 1000 is GROWING. Zero
    // and below mean no data.
    const std::pair<qint64, const char*> tiers[] = { { -1, "NO DATA" }, { 0, "NO DATA" }, { 999, "EMERGING" },
        { 1000, "GROWING" }, { 99999, "ESTABLISHED" }, { 100000, "INFLUENCER" } };
    for (const auto& [n, label] : tiers)
        EXPECT_EQ(audienceTier(n).label, QString::fromLatin1(label)) << n;
    const std::pair<qint64, const char*> levels[] = { { 0, "Inactive" }, { 1, "Occasional" }, { 2, "Occasional" },
        { 3, "Active" }, { 9, "Active" }, { 10, "Highly active" } };
    for (const auto& [n, label] : levels)
        EXPECT_EQ(activitySignal(n).label, QString::fromLatin1(label)) << n;
    // The ratio is taken against 30000 and clamped to the range 0 to 1: 27000 / 30000 is 0.9,
    // 45000 would be 1.5 and becomes 1.
    EXPECT_DOUBLE_EQ(connectionsRatio(27000), 0.9);
    EXPECT_DOUBLE_EQ(connectionsRatio(45000), 1.0);
    EXPECT_DOUBLE_EQ(connectionsRatio(-10), 0.0);
}

TEST(LinkedInInsights, careerDatesRangesAndTenures)
{
    using namespace career_dates;
    // Today is passed in, so open-ended tenures do not change with the clock.
    const QDate today(2026, 12, 15);
    const auto t = [](const char* s) { return Text(QString::fromUtf8(s)); };
    EXPECT_EQ(parse(t("01/15/2020")), QDate(2020, 1, 15));
    // A day or month that no calendar has is no date, never another day.
    for (const char* impossible : { "15/01/2020", "02/30/2021", "00/10/2020", "13/13/2020", "2020-13-01", "2021-02-29",
             "2020-04-31", "2020-00-10", "20201301" })
        EXPECT_EQ(parse(t(impossible)), std::nullopt) << impossible;
    EXPECT_EQ(parse(t("02/29/2020")), QDate(2020, 2, 29));
    EXPECT_EQ(parse(t("2020-02-29")), QDate(2020, 2, 29));
    // An unreadable start is dropped: the range shows the end alone, and there is no tenure
    // because nothing can be counted from.
    EXPECT_EQ(range(t("15/01/2020"), t("2021-02-15")), QStringLiteral("Feb 2021"));
    EXPECT_EQ(tenure(t("15/01/2020"), t("2021-02-15"), today), std::nullopt);
    EXPECT_EQ(parse(t("20190301")), QDate(2019, 3, 1));
    EXPECT_EQ(parse(t("2019-03-01T10:00:00Z")), QDate(2019, 3, 1));
    // A year and month without a day is not accepted as a date.
    EXPECT_EQ(parse(t("2019-03")), std::nullopt);
    EXPECT_EQ(parse(t("Present")), std::nullopt);
    EXPECT_EQ(parse(std::nullopt), std::nullopt);
    EXPECT_EQ(range(t("2019-03-01"), t("2021-02-15")), QStringLiteral("Mar 2019 \u2014 Feb 2021"));
    // March 2019 to February 2021 is 23 whole months, so 1 year and 11 months. Less than one
    // month, as in the January 2020 case below, gives no tenure at all.
    EXPECT_EQ(tenure(t("2019-03-01"), t("2021-02-15"), today), t("1y 11mo"));
    EXPECT_EQ(range(t("2020-01-10"), t("2020-01-31")), QStringLiteral("Jan 2020 \u2014 Jan 2020"));
    EXPECT_EQ(tenure(t("2020-01-10"), t("2020-01-31"), today), std::nullopt);
    EXPECT_EQ(range(std::nullopt, t("2020-06-30")), QStringLiteral("Jun 2020"));
    EXPECT_EQ(tenure(std::nullopt, t("2020-06-30"), today), std::nullopt);
    EXPECT_EQ(range(t("2024-06-01"), t("Present")), QStringLiteral("Jun 2024 \u2014 Present"));
    // "Present" counts up to the given today: June 2024 to December 2026 is 30 months, or 2 years
    // and 6 months. Exact years drop the months part.
    EXPECT_EQ(tenure(t("2024-06-01"), t("Present"), today), t("2y 6mo"));
    EXPECT_EQ(tenure(t("2018-09-01"), t("2022-09-01"), today), t("4 yrs"));
    EXPECT_EQ(tenure(t("2021-09-01"), t("2022-09-01"), today), t("1 yr"));
    EXPECT_EQ(tenure(t("2022-01-01"), t("2022-06-01"), today), t("5mo"));
    // Equal years collapse into one. A missing end reads as Present only when there is a start;
    // with neither, the text is empty.
    EXPECT_EQ(yearRange(t("2018-01-01"), t("2018-12-31")), QStringLiteral("2018"));
    EXPECT_EQ(yearRange(t("2014-09-01"), t("2018-06-30")), QStringLiteral("2014 \u2014 2018"));
    EXPECT_EQ(yearRange(t("2014-09-01"), std::nullopt), QStringLiteral("2014 \u2014 Present"));
    EXPECT_EQ(yearRange(std::nullopt, std::nullopt), QString());
}

TEST_F(ProfileDataTest, theIdentityColumnGradesTheInsightsAndFoldsLongCareers)
{
    const auto details = [](const char* text) {
        return ContactDetails::fromJson(json::parseObject(QByteArray(text)).value_or(json::Object()))
            .value_or(ContactDetails());
    };
    QWidget* column = place(profile::buildLeftSidebar(details(R"({"id":5,"name":"Ana"})")));
    EXPECT_NE(column->findChild<QWidget*>(QStringLiteral("linkedInEmpty")), nullptr);
    EXPECT_TRUE(shownText(column, QStringLiteral("No LinkedIn data yet. Enrich this contact to see insights.")));
    EXPECT_TRUE(shownText(column, QStringLiteral("No work history yet. Enrich this contact to import it.")));
    delete column;

    // The experience entries use two sets of keys, "company_name" with "start_date" and
    // "end_date", and "company" with "start" and "end". Five entries are given so that some must
    // be folded away.
    column = place(
        profile::buildLeftSidebar(details(R"({"id":5,"name":"Ana","follower_count":1000,)"
                                          R"("connections_count":27000,"recent_post_count":2,"experience":[)"
                                          R"({"company_name":"Harbor","position":"Buyer","start_date":"2019-03-01",)"
                                          R"("end_date":"2021-02-15"},)"
                                          R"({"company_name":"Pine","start_date":"2021-03-01","end_date":null},)"
                                          R"({"company":"Old Co","start":"2015-01-01","end":"2016-01-01"},)"
                                          R"({"company":"Older Co"},{"company":"Oldest Co"}]})")));
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("audienceTier"))->text(), QStringLiteral("GROWING"));
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("followerCount"))->text(), QStringLiteral("1.0K"));
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("connectionsCount"))->text(), QStringLiteral("27K"));
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("connectionsCaption"))->text(),
        QStringLiteral("90% of LinkedIn cap (30K)"));
    // 27000 connections are 90% of the 30000 cap, and at that level the bar must already carry its
    // warning state.
    EXPECT_TRUE(column->findChild<QWidget*>(QStringLiteral("connectionsBar"))->property("warning").toBool());
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("activityLevel"))->text(), QStringLiteral("Occasional"));
    QWidget* experience = column->findChild<QWidget*>(QStringLiteral("experienceSection"));
    ASSERT_NE(experience, nullptr);
    const auto entries = [experience] {
        int n = 0;
        // Only visible entries are counted, so folded ones may exist as hidden widgets: 2 of 5 are
        // seen at first, which leaves the 3 named in the link.
        for (QWidget* w : experience->findChildren<QWidget*>(QStringLiteral("experienceEntry")))
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(entries(), 2);
    EXPECT_TRUE(shownText(experience, QStringLiteral("Mar 2019 \u2014 Feb 2021")));
    EXPECT_TRUE(shownText(experience, QStringLiteral("1y 11mo")));
    EXPECT_NE(experience->findChild<QLabel*>(QStringLiteral("currentTag")), nullptr);
    auto* more = experience->findChild<QLabel*>(QStringLiteral("showMoreLink"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("+ Show 3 more"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_linkedin_column"));
    click(more);
    testing_support::flushEvents();
    EXPECT_EQ(entries(), 5);
    // The link is looked up again after the click, in case unfolding replaced it.
    more = experience->findChild<QLabel*>(QStringLiteral("showMoreLink"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("Show less"));
    delete column;

    // A start written day first is no date: the card never shows it moved.
    column = place(profile::buildLeftSidebar(details(R"({"id":5,"name":"Ana","experience":[)"
                                                     R"({"company_name":"Harbor","start_date":"15/01/2020",)"
                                                     R"("end_date":"2021-02-15"}]})")));
    experience = column->findChild<QWidget*>(QStringLiteral("experienceSection"));
    ASSERT_NE(experience, nullptr);
    EXPECT_TRUE(shownText(experience, QStringLiteral("Feb 2021")));
    // This is the range a lenient parser would give: month 15 of 2020 rolls over to March 2021, a
    // start later than the end.
    EXPECT_FALSE(shownText(experience, QStringLiteral("Mar 2021 \u2014 Feb 2021")));
}
