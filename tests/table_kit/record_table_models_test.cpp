// Every record-table model of the desktop tables under the item-model tester
// in fatal mode: a page of realistic records set, replaced by fewer and by
// more, read in every role, ticked, selected and unselected, then cleared.
// The models the list-detail pages keep to themselves run under the tester
// in their pages' tests.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "pages/campaigns/campaign_table_model.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_list_table_model.h"
#include "pages/contacts/contact_list_table_model.h"
#include "pages/contacts/contacts_table_model.h"
#include "pages/deals/deal_list_table_model.h"
#include "pages/deals/deals_table_model.h"
#include "pages/dev/table_kit_sample.h"
#include "pages/leads/lead_list_table_model.h"
#include "pages/leads/leads_table_model.h"
#include "pages/meetings/meetings_screen_desktop.h"
#include "pages/shared/performance/team_performance_table.h"
#include "pages/teams/teams_tables.h"
#include "pages/templates/template_table_model.h"
#include "utils/plain_text.h"
#include "utils/shown_text.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTimeZone>

#include <functional>

namespace {

// Each role a cell or a header answers, the kit's own included.
const int kRoles[]
    = { Qt::DisplayRole, Qt::DecorationRole, Qt::EditRole, Qt::ToolTipRole, Qt::FontRole, Qt::TextAlignmentRole,
          Qt::BackgroundRole, Qt::ForegroundRole, Qt::CheckStateRole, Qt::SizeHintRole, dt::SortValueRole,
          dt::ImageUrlRole, dt::SubtitleRole, dt::RowIdRole, dt::SortableRole, dt::ColumnWidthRole, Qt::UserRole + 600,
          Qt::UserRole + 601, Qt::UserRole + 602, Qt::UserRole + 603, Qt::UserRole + 604, Qt::UserRole + 620,
          Qt::UserRole + 621, Qt::UserRole + 622, Qt::UserRole + 700, Qt::UserRole + 720, Qt::UserRole + 721 };

// Values are thrown away on purpose: what counts is that each header and cell answers each role
// without a crash or a failed check. It works at any row count; after `show(0)` the row loop does
// not run and just the headers are read.
void readEveryCell(const DtRecordTableModel& model)
{
    for (int column = 0; column < model.columnCount(); ++column)
        for (int role : kRoles)
            (void)model.headerData(column, Qt::Horizontal, role);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            // An ASSERT returns from this helper alone. The test is marked as failed, but
            // `exercise` carries on after the call.
            ASSERT_TRUE(index.isValid()) << row << "," << column;
            (void)model.flags(index);
            for (int role : kRoles)
                (void)model.data(index, role);
        }
}

// Runs a model through what its table does to it. `show(n)` sets the first
// `n` of the records (0 clears); `all` is how many there are (at least 3).
void exercise(DtRecordTableModel& model, const std::function<void(int)>& show, int all)
{
    // Three rows keep the first, the second and the last apart. With two, row 1 would also be the
    // last row, so it would be selected below and the check that it reads Unchecked would fail.
    ASSERT_GE(all, 3);
    // Attached before the first fill, so that going from no rows to `all` is watched as well. In
    // fatal mode a broken model rule ends the whole test program at the call that broke it, not
    // just this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<qint64> toggled;
    // The model's own handler is set aside and put back at the end, because the replacement holds
    // a reference to the local `toggled`, which is gone once this function returns. In between, a
    // tick is only recorded here and the model's own handler does not run.
    const auto ownToggle = model.onToggle;
    model.onToggle = [&](qint64 id) { toggled << id; };

    show(all);
    ASSERT_EQ(model.rowCount(), all);
    readEveryCell(model);
    // Ids are taken while all rows are present, since they are used again below when the table is
    // shorter or empty.
    const qint64 first = model.recordId(0);
    const qint64 last = model.recordId(all - 1);

    // Ticking goes through `setData` on the select column and must report exactly one id through
    // `onToggle`. The same write to the last column has to be refused, so a check state cannot
    // land on an ordinary cell.
    if (model.isSelectable()) {
        EXPECT_TRUE(model.setData(model.index(1, DtRecordTableModel::kSelectColumn), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(toggled.size(), 1);
        EXPECT_FALSE(model.setData(model.index(1, model.columnCount() - 1), Qt::Checked, Qt::CheckStateRole));
    }
    // The selection is handed in from outside as record ids, not row numbers, and replaces what
    // was there. Of four rows, 0 and 3 end up selected; row 1 must read Unchecked although it was
    // ticked just above.
    model.setSelection({ first, last });
    EXPECT_EQ(model.selectedCount(), 2);
    EXPECT_TRUE(model.isSelected(first));
    if (model.isSelectable()) {
        EXPECT_EQ(model.index(0, DtRecordTableModel::kSelectColumn).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(model.index(1, DtRecordTableModel::kSelectColumn).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    }
    readEveryCell(model);

    // The selection still holds the id read from the last row while the table is one row shorter,
    // so cells are read with a selected id that may no longer have a row.
    show(all - 1); // replaced by fewer, the selection kept by its owner
    EXPECT_EQ(model.rowCount(), all - 1);
    readEveryCell(model);
    show(all); // and by more again
    EXPECT_EQ(model.rowCount(), all);
    model.setSelection({});
    EXPECT_EQ(model.selectedCount(), 0);
    readEveryCell(model);

    // Emptied with nothing selected, then given a selection while there are no rows: an id without
    // a row has to be accepted without upsetting the tester.
    show(0);
    EXPECT_EQ(model.rowCount(), 0);
    model.setSelection({ first });
    readEveryCell(model);
    model.setSelection({});
    // From empty to a single row, where the first row is also the last.
    show(1);
    EXPECT_EQ(model.rowCount(), 1);
    readEveryCell(model);
    model.onToggle = ownToggle;
}

// Returns a new list and leaves `rows` whole, so a later `show` can grow the table again. `mid`
// gives an empty list for 0 and stops at the end if `n` is larger than the list.
template <class Row> QList<Row> firstOf(const QList<Row>& rows, int n)
{
    return rows.mid(0, n);
}

// Sets the id and the name only; the other fields of UserInfo keep their defaults.
UserInfo user(qint64 id, const char* name)
{
    UserInfo u;
    u.id = id;
    u.name = QString::fromUtf8(name);
    return u;
}

// Four companies with gaps in different places: the second alone has a website, the third has no
// creator, and the fourth has neither a name nor a contact person. The loop bound has to match the
// length of `names`.
QList<CompanyData> companies()
{
    QList<CompanyData> out;
    const char* names[] = { "Harbour Supplies", "Pine & Co", "Nordlicht GmbH", "" };
    for (int i = 0; i < 4; ++i) {
        CompanyData c;
        c.id = 101 + i;
        c.companyName = QString::fromUtf8(names[i]);
        c.contactPerson = i == 3 ? QString() : QStringLiteral("Mira Patel");
        c.annualRevenue = QStringLiteral("$1.2M");
        // One day later for each record: 5 to 8 January 2024, at 09:30 UTC.
        c.createdOn = QDateTime(QDate(2024, 1, 5 + i), QTime(9, 30), QTimeZone::utc());
        c.website = i == 1 ? QStringLiteral("https://pine.example") : QString();
        c.companyCountry = QStringLiteral("India");
        c.industry = QStringLiteral("Logistics");
        c.employees = QStringLiteral("51-200");
        c.technologies = QStringLiteral("Salesforce, Slack");
        c.companyEmail = QStringLiteral("hello@harbour.example");
        c.source = QStringLiteral("Import");
        if (i != 2)
            c.createdBy = user(7, "Asha Rao");
        out << c;
    }
    return out;
}

// Members with differing user types, the last one empty. The loop bound has to match the length of
// `types`.
QList<Team> teams()
{
    QList<Team> out;
    const char* types[] = { "Master Admin", "Sales Executive", "Sub-Admin", "" };
    for (int i = 0; i < 4; ++i) {
        Team t;
        t.id = 11 + i;
        t.userId = 200 + i;
        t.name = QStringLiteral("Member %1").arg(i + 1);
        t.email = QStringLiteral("member%1@acme.example").arg(i + 1);
        t.businessName = QStringLiteral("Acme");
        t.country = QStringLiteral("India");
        t.contact = QStringLiteral("+91 98765 4321%1").arg(i);
        t.userType = QString::fromUtf8(types[i]);
        // The fourth member carries text that is no date, so the model is also read with a
        // creation time it cannot parse. The others run from 2024-03-01 to 2024-03-03.
        t.createdOn = i == 3 ? QStringLiteral("yesterday") : QStringLiteral("2024-03-0%1T10:00:00Z").arg(i + 1);
        // Leads go 0, 3, 6, 9 and deals 0, 1, 2, 3, so the first member has zero for both.
        t.leads_count = 3 * i;
        t.deals_count = i;
        out << t;
    }
    return out;
}

// The roles hold one, two and three permissions. Ids start at 40 in each role, so the roles share
// permissions: the third has 40, 41 and 42, the first just 40.
QList<RoleModel> roles()
{
    QList<RoleModel> out;
    const char* names[] = { "Admin", "Sales Executive", "Custom reviewers" };
    for (int i = 0; i < 3; ++i) {
        RoleModel r;
        r.id = 1 + i;
        r.name = QString::fromUtf8(names[i]);
        for (int p = 0; p <= i; ++p)
            r.permissions << PermissionModel { 40 + p, QStringLiteral("view_contact_%1").arg(p),
                QStringLiteral("Can view contact %1").arg(p) };
        out << r;
    }
    return out;
}

QList<DealModel> deals()
{
    QList<DealModel> out;
    for (int i = 0; i < 4; ++i) {
        DealModel d;
        d.id = 501 + i;
        d.dealName = i == 3 ? QString() : QStringLiteral("Harbour renewal %1").arg(i + 1);
        // The second deal has no partner. For the others an empty PartnerData is assigned first,
        // because the lines after it write through `->` and need a value to be there.
        if (i != 1) {
            d.partnersData = PartnerData {};
            d.partnersData->id = 7;
            d.partnersData->userName = QStringLiteral("Asha Rao");
            d.partnersData->businessName = QStringLiteral("Acme");
        }
        d.pipeline = QStringLiteral("sales");
        d.priority = i % 2 ? QStringLiteral("high") : QStringLiteral("low");
        d.referralSource = QStringLiteral("website");
        d.type = QStringLiteral("new_business");
        d.dealStage = QStringLiteral("qualification");
        // The third deal is left without an amount; the others get 125000, 250000 and 500000.
        if (i != 2)
            d.dealAmount = 125000 * (i + 1);
        d.closedDate = QStringLiteral("2025-06-30");
        d.createdOn = QStringLiteral("2025-01-1%1T08:00:00Z").arg(i);
        out << d;
    }
    return out;
}

// TeamMember is filled by position, so a change in the order of its fields changes what these
// values mean. The first rep has zeros in all the figures; the third is 33, "Rep 3", with 20, 8, 2
// and 72.5.
QList<TeamMember> members()
{
    QList<TeamMember> out;
    for (int i = 0; i < 3; ++i)
        out << TeamMember { 31 + i, QStringLiteral("Rep %1").arg(i + 1),
            QStringLiteral("rep%1@acme.example").arg(i + 1), 10 * i, 4 * i, i, i == 0 ? 0.0 : 72.5 };
    return out;
}

QList<MeetingModel> meetings()
{
    QList<MeetingModel> out;
    for (int i = 0; i < 3; ++i) {
        MeetingModel m;
        m.id = 900 + i;
        m.eventTitle = QStringLiteral("Quarterly review %1").arg(i + 1);
        m.organizerName = QStringLiteral("Asha Rao");
        m.organizerEmail = QStringLiteral("asha@acme.example");
        // Markup in the second description, and none at all in the others.
        m.desc = i == 1 ? QStringLiteral("<b>Agenda</b>") : QString();
        if (i > 0)
            m.guests = { QStringLiteral("guest@client.example") };
        m.duration = 30;
        m.timezone = QStringLiteral("Asia/Kolkata");
        m.gmt = QStringLiteral("(GMT+5:30)");
        // Gives 2025-03-07 to 2025-03-09. The zero is fixed in the text, so a fourth meeting would
        // turn into "2025-03-010".
        m.date = QStringLiteral("2025-03-0%1").arg(i + 7);
        m.slot = QStringLiteral("09:30 AM - 10:00 AM");
        // The third meeting's creation time is not a date, as with the fourth member in `teams`.
        m.createdAt = i == 2 ? QStringLiteral("soon") : QStringLiteral("2025-03-01T09:30:00Z");
        m.scheduleByLink = i == 2;
        out << m;
    }
    return out;
}

// Status, type and activity vary apart from each other: the second template is approved but
// inactive, and the third is the one WhatsApp template and has no update time. Only the first has
// a subject.
QList<Template> templates()
{
    QList<Template> out;
    for (int i = 0; i < 3; ++i) {
        Template t;
        t.id = 61 + i;
        t.templateName = QStringLiteral("Welcome %1").arg(i + 1);
        t.templateStatus = i == 1 ? QStringLiteral("APPROVED") : QStringLiteral("PENDING");
        t.templateType = i == 2 ? QStringLiteral("WHATSAPP") : QStringLiteral("EMAIL");
        t.templateBody = QStringLiteral("<p>Hello {{name}}</p>");
        if (i == 0)
            t.templateSubject = QStringLiteral("Welcome aboard");
        t.isActive = i != 1;
        t.createdOn = QStringLiteral("2025-02-0%1T12:00:00Z").arg(i + 1);
        if (i != 2)
            t.updatedOn = QStringLiteral("2025-02-1%1T12:00:00Z").arg(i + 1);
        out << t;
    }
    return out;
}

// The first lead also serves as the base of the huge-name test below. The third has a last name
// but no first name, so its full name is built from one part.
QList<Lead> leads()
{
    QList<Lead> out;
    for (int i = 0; i < 3; ++i) {
        Lead l;
        l.id = 301 + i;
        l.name = i == 2 ? QString() : QStringLiteral("Amy");
        l.lastName = QStringLiteral("Lee");
        l.email = QStringLiteral("amy%1@lead.example").arg(i);
        l.corporatePhone = QStringLiteral("+1 415 555 013%1").arg(i);
        l.company = QStringLiteral("Harbour Supplies");
        l.industry = QStringLiteral("Logistics");
        l.createdOn = QStringLiteral("2024-03-0%1T10:00:00Z").arg(i + 1);
        l.city = QStringLiteral("Austin");
        l.country = QStringLiteral("United States");
        l.leadStage = QStringLiteral("New");
        l.remark = i == 1 ? QStringLiteral("Call back") : QString();
        out << l;
    }
    return out;
}

QList<ContactData> contacts()
{
    QList<ContactData> out;
    for (int i = 0; i < 3; ++i) {
        ContactData c;
        c.id = 701 + i;
        c.name = QStringLiteral("Omar");
        c.lastName = QStringLiteral("Haddad %1").arg(i);
        c.title = QStringLiteral("Buyer");
        c.email = QStringLiteral("omar%1@haddad.example").arg(i);
        c.corporatePhone = QStringLiteral("9876543210");
        c.departments = QStringLiteral("Sales");
        c.country = QStringLiteral("India");
        c.createdOn = QStringLiteral("2024-05-0%1T10:00:00Z").arg(i + 1);
        // The third contact has no update time, and only the first has a call status.
        c.updatedAt = i == 2 ? QString() : QStringLiteral("2024-06-01T10:00:00Z");
        c.source = QStringLiteral("Manual");
        c.callStatus = i == 0 ? QStringLiteral("connected") : QString();
        out << c;
    }
    return out;
}

// Fits list types that share these field names; here it is used for CompanyList and LeadList.
// ContactList names its title and its creator differently and so has its own builder below.
template <class List> QList<List> savedLists()
{
    QList<List> out;
    for (int i = 0; i < 3; ++i) {
        List l;
        l.id = 41 + i;
        l.name = QStringLiteral("Hot prospects %1").arg(i + 1);
        if (i != 1)
            l.description = QStringLiteral("From the spring fair");
        l.recordCount = 9 + i;
        l.createdOn = QStringLiteral("2024-04-0%1T10:00:00Z").arg(i + 1);
        l.updatedAt = QStringLiteral("2024-04-1%1T10:00:00Z").arg(i + 1);
        l.createdBy = QStringLiteral("Asha Rao");
        out << l;
    }
    return out;
}

// Record counts are 0, 20 and 40, so the first list is an empty one; it also has no creator.
QList<ContactList> contactLists()
{
    QList<ContactList> out;
    for (int i = 0; i < 3; ++i) {
        ContactList l;
        l.id = 51 + i;
        l.listName = QStringLiteral("Webinar %1").arg(i + 1);
        l.recordCount = 20 * i;
        l.createdOn = QStringLiteral("2024-04-0%1T10:00:00Z").arg(i + 1);
        if (i != 0)
            l.createdByName = QStringLiteral("Asha Rao");
        out << l;
    }
    return out;
}

// One campaign for each status in `statuses`, with 0, 1 and 2 executions. The second is a WhatsApp
// campaign, the others are email.
QList<Campaign> campaigns()
{
    QList<Campaign> out;
    const char* statuses[] = { "COMPLETED", "RUNNING", "FAILED" };
    for (int i = 0; i < 3; ++i) {
        Campaign c;
        c.id = 81 + i;
        c.campaignName = QStringLiteral("Spring outreach %1").arg(i + 1);
        c.campaignType = i == 1 ? QStringLiteral("BULK_WHATSAPP") : QStringLiteral("BULK_EMAIL");
        c.campaignStatus = QString::fromLatin1(statuses[i]);
        c.sourceModelName = QStringLiteral("contacts");
        c.listName = QStringLiteral("Webinar 1");
        c.startDatetime = QStringLiteral("2025-03-10T09:00:00Z");
        c.timeSpanStartRange = 2;
        c.timeSpanEndRange = 5;
        c.timeSpanType = QStringLiteral("MINUTES");
        c.executionCount = i;
        c.totalRecipients = 40;
        out << c;
    }
    return out;
}

TEST(RecordTableModels, companies)
{
    CompaniesTableModel model;
    // The lambda refers to `rows` and `model` by reference. That holds because `exercise` calls it
    // only while it runs, and both outlive that call.
    const auto rows = companies();
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n)); }, int(rows.size()));
}

TEST(RecordTableModels, teamMembersAndRoles)
{
    TeamTableModel team;
    const auto members = teams();
    exercise(
        team, [&](int n) { team.setRows(firstOf(members, n), 20); }, int(members.size()));
    RoleTableModel role;
    const auto rows = roles();
    exercise(
        role, [&](int n) { role.setRows(firstOf(rows, n), 0); }, int(rows.size()));
}

TEST(RecordTableModels, deals)
{
    DealsTableModel model;
    const auto rows = deals();
    DealsTableModel::Labels labels;
    // The label ignores the code it is given, so all deals show the same type text. The other
    // labels are left as Labels creates them.
    labels.type = [](const QString&) { return QStringLiteral("New Business"); };
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n), labels); }, int(rows.size()));
}

TEST(RecordTableModels, teamPerformance)
{
    TeamPerformanceTableModel model;
    const auto rows = members();
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n)); }, int(rows.size()));
}

TEST(RecordTableModels, theTableKitSample)
{
    // This model makes its rows for each count instead of cutting a fixed list, so the total is
    // given directly as 5.
    table_kit_sample::Model model;
    exercise(
        model, [&](int n) { model.setRows(table_kit_sample::rows(n)); }, 5);

    // The sample keeps its own selection and sorts on a header click.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tester inside `exercise` went away when that call returned; the one created above
    // watches the selecting, sorting and appending from here on.
    model.setRows(table_kit_sample::rows(6));
    model.setSelected(1, true);
    model.setSelected(4, true);
    EXPECT_EQ(model.selectedIds().size(), 2);
    // Two sorts by different columns and in opposite directions move the rows; the number of
    // selected records must stay at two.
    model.sort(table_kit_sample::Name, Qt::DescendingOrder);
    model.sort(table_kit_sample::Leads, Qt::AscendingOrder);
    EXPECT_EQ(model.selectedIds().size(), 2);
    // Appending adds to the six rows already there: 6 + 3 = 9.
    model.appendRows(table_kit_sample::rows(3, 100));
    EXPECT_EQ(model.rowCount(), 9);
    // Replacing the rows must drop selected records that are gone. At most one of the two may be
    // left with these two rows, and the check does not depend on which.
    model.setRows(table_kit_sample::rows(2));
    EXPECT_LE(model.selectedIds().size(), 1);
    model.clearSelection();
    EXPECT_TRUE(model.selectedIds().isEmpty());
    readEveryCell(model);
}

TEST(RecordTableModels, meetings)
{
    MeetingTableModel model;
    const auto rows = meetings();
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n)); }, int(rows.size()));
}

TEST(RecordTableModels, templates)
{
    TemplateTableModel model;
    const auto rows = templates();
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n), 40); }, int(rows.size()));
}

TEST(RecordTableModels, leads)
{
    LeadsTableModel model;
    const auto rows = leads();
    LeadsTableModel::OptionCodes codes;
    // Turns the stage text "New" into "new", so the model runs with a code that differs from the
    // text in the record.
    codes.stage = [](const QString& s) { return s.toLower(); };
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n), codes); }, int(rows.size()));
}

// A lead's name of megabytes: its cell and its tooltip show what they did,
// and the row keeps no more of the joined name than its tooltip shows.
TEST(RecordTableModels, aLeadsHugeNameIsKeptAsFarAsItIsShown)
{
    // A copy is needed: the list returned by `leads()` is gone at the end of this statement.
    Lead lead = leads().front();
    lead.name = QString(2 * 1024 * 1024, u'N');
    lead.lastName = QStringLiteral("Last");
    LeadsTableModel model;
    model.setRows({ lead }, {});
    const QModelIndex name = model.index(0, LeadsTableModel::Name);
    const QString shown = name.data(Qt::DisplayRole).toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("NNNN")));
    // One character beyond the limit is allowed for. Without a cut the text would have over two
    // million characters.
    EXPECT_LE(shown.size(), shown_text::kMaxShownCharacters + 1);
    // The expected tooltip is made from the full, uncut name, so shortening what the row keeps
    // must not change the tooltip.
    EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), plainToolTip(lead.fullName()));
}

TEST(RecordTableModels, workspaceAndMasterContacts)
{
    // Both kinds are given the same records, each in a new model, so nothing carries over from one
    // kind to the other.
    const auto rows = contacts();
    for (ContactsTableModel::Kind kind : { ContactsTableModel::Kind::Workspace, ContactsTableModel::Kind::Master }) {
        ContactsTableModel model(kind);
        exercise(
            model, [&](int n) { model.setRows(firstOf(rows, n), 20); }, int(rows.size()));
    }
}

TEST(RecordTableModels, savedLists)
{
    ContactListTableModel contactsModel;
    const auto contactRows = contactLists();
    exercise(
        contactsModel, [&](int n) { contactsModel.setRows(firstOf(contactRows, n)); }, int(contactRows.size()));
    CompanyListTableModel companiesModel;
    const auto companyRows = savedLists<CompanyList>();
    exercise(
        companiesModel, [&](int n) { companiesModel.setRows(firstOf(companyRows, n)); }, int(companyRows.size()));
    LeadListTableModel leadsModel;
    const auto leadRows = savedLists<LeadList>();
    exercise(
        leadsModel, [&](int n) { leadsModel.setRows(firstOf(leadRows, n)); }, int(leadRows.size()));
    // The deal list model takes the same LeadList rows as the lead list model, so no separate
    // records are built for it.
    DealListTableModel dealsModel;
    exercise(
        dealsModel, [&](int n) { dealsModel.setRows(firstOf(leadRows, n)); }, int(leadRows.size()));
}

TEST(RecordTableModels, campaigns)
{
    CampaignTableModel model;
    const auto rows = campaigns();
    exercise(
        model, [&](int n) { model.setRows(firstOf(rows, n), 20); }, int(rows.size()));
}

} // namespace
