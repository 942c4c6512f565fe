// LeadsController and its neighbours against the stand-in: loads that
// supersede each other, the stage back-fill, filters with a search, row
// updates, partial deletes, a partner's scope, the export and the home
// area's lead steps.

#include "leads_fixture.h"

#include "controller/add_from_leads_controller.h"
#include "controller/companies_controller.h"
#include "controller/contact_export_helper.h"
#include "controller/home_controller.h"
#include "controller/lead_export_helper.h"
#include "controller/lead_list_controller.h"
#include "controller/my_leads_controller.h"
#include "utils/off_thread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

int detailCalls(const QList<qint64>& ids)
{
    int n = 0;
    for (qint64 id : ids)
        n += ServiceTest::server().callCount("/records/" + std::to_string(id) + "/");
    return n;
}

// The ids of the rows without a stage in `raw`, the stand-in's answer of the
// first page of 100 leads, in their order; none (and a failure) when it
// cannot be read.
template <class Answer> QList<qint64> stagelessIds(const Answer& raw)
{
    QList<qint64> ids;
    if (!raw || raw->status != 200) {
        // ADD_FAILURE with a return, since the ASSERT macros return void and cannot stand in a
        // function that gives back a list. The caller must check the list for emptiness or size
        // itself.
        ADD_FAILURE() << "the stand-in did not answer the first page of leads";
        return ids;
    }
    const auto page = LeadsModel::fromBytes(QByteArray::fromStdString(raw->body));
    if (!page) {
        ADD_FAILURE() << "the first page of leads could not be read";
        return ids;
    }
    // Trimmed, so a stage made of blanks counts as missing too.
    for (const Lead& l : page->results)
        if (l.leadStage.trimmed().isEmpty())
            ids.append(l.id);
    return ids;
}

} // namespace

TEST_F(LeadsTest, theHomeAreaStartsTheLeadControllersAndTheProfileReloadsTheLeads)
{
    auto* c = leads();
    ASSERT_TRUE(c);
    ASSERT_TRUE(core::find<MyLeadsController>());
    ASSERT_TRUE(core::find<LeadListController>());
    EXPECT_EQ(c->all.state.rows.peek().size(), 20);
    // The total is the server's count, not the number of rows held: 20 rows of more than 1000,
    // which is why hasMore is set.
    EXPECT_GT(c->all.state.total.peek(), 1000);
    EXPECT_TRUE(c->all.state.hasMore.peek());
    EXPECT_FALSE(c->leadStages.peek().isEmpty());
    EXPECT_EQ(c->leadStages.peek().size(), 5); // the hidden one left out
    EXPECT_EQ(c->leadCallRemarks.peek().size(), 10);
    EXPECT_FALSE(core::find<LeadListController>()->lists.state.rows.peek().isEmpty());

    // A refused profile still reloads the leads.
    const int before = calls("/records/");
    // Set before the profile is asked for, so it is this request that is refused.
    server().failNext("/user/self_detail/", 500);
    await(core::find<HomeController>()->getUserSelfDetail());
    // Exactly one more list request: the reload must happen in spite of the 500, and must not
    // happen twice.
    EXPECT_EQ(calls("/records/"), before + 1);
    EXPECT_EQ(c->all.state.rows.peek().size(), 20);
}

TEST_F(LeadsTest, backFillAsksForTheFirstFifteenStagelessRowsOnly)
{
    auto* c = leads();
    c->all.state.pageSize = 100;
    // Asks for the same page, size and ordering as the controller's load below, so position 0 to
    // 14 in this list are the rows the back-fill should pick.
    const QList<qint64> stageless = stagelessIds(get("/records/?page=1&page_size=100&ordering=-createdAt&all=false"));
    ASSERT_GT(stageless.size(), 15) << "the seed gives a page of 100 more than 15 stageless rows";
    // The home area has already loaded its first page and may have asked for some of these leads,
    // so the calls so far are taken off later.
    const int before = detailCalls(stageless);
    await(c->fetchLeads(true));
    // The detail requests run on after fetchLeads has finished, so their answers are waited for
    // separately; without this the counts and stages would be read too early.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(detailCalls(stageless.mid(0, 15)) - before, 15);
    // Compared with zero and not with a difference: these rows must not have been asked for by the
    // earlier load either. It also keeps the subtraction above right, since "before" covers the
    // whole list.
    EXPECT_EQ(detailCalls(stageless.mid(15)), 0);
    for (const Lead& l : c->all.state.rows.peek()) {
        // Gives -1 for a row that had a stage from the start, and neither branch checks it. Index
        // 14 is the last that must be filled, index 15 the first that must stay empty.
        const qsizetype at = stageless.indexOf(l.id);
        if (at >= 0 && at < 15) {
            EXPECT_FALSE(l.leadStage.isEmpty()) << l.id;
        } else if (at >= 15) {
            EXPECT_TRUE(l.leadStage.isEmpty()) << l.id;
        }
    }
}

// A lead asked for its stage whose answer carries a text of megabytes is read
// on the reading pool: it held the window wherever the user was.
TEST_F(LeadsTest, aLongStageAnswerIsReadOffTheWindowsThread)
{
    auto* c = leads();
    c->all.state.pageSize = 100;
    const QList<qint64> stageless = stagelessIds(get("/records/?page=1&page_size=100&ordering=-createdAt&all=false"));
    ASSERT_FALSE(stageless.isEmpty()) << "the seed gives a page with stageless rows";
    const qint64 first = stageless.first();
    const std::string path = "/records/" + std::to_string(first) + "/";
    // Both the hold and the rewrite are set before the load, because the detail request leaves as
    // soon as the list has been read.
    server().holdNext(path);
    // Puts the long member straight after the opening brace, followed by a comma, so the object
    // stays readable: {"id":1} becomes {"description":"xx...","id":1}. The text is 7 * 1024 * 1024
    // = 7,340,032 characters long.
    server().rewriteNext(path, [](const std::string& body) {
        const std::size_t open = body.find('{');
        if (open == std::string::npos)
            return body;
        return body.substr(0, open + 1) + "\"description\":\"" + std::string(7 * 1024 * 1024, 'x') + "\","
            + body.substr(open + 1);
    });
    await(c->fetchLeads(true));
    ASSERT_TRUE(server().waitUntilHeld(std::chrono::seconds(60)));
    // The pool must be idle before the answer is let go, or work left over from reading the list
    // would be taken for the reading of this answer.
    ASSERT_TRUE(spinUntil([] { return off_thread::pool()->activeThreadCount() == 0; }));
    // Looks the row up by id on each call instead of keeping a reference, since a patch may
    // replace the list's contents.
    const auto patched = [c, first] {
        for (const Lead& l : c->all.state.rows.peek())
            if (l.id == first)
                return !l.leadStage.isEmpty();
        return false;
    };
    // Shows that the stage is still missing while the answer is held, so the later change can be
    // put down to that answer.
    ASSERT_FALSE(patched());
    server().releaseHeld();
    bool pooled = false;
    EXPECT_TRUE(spinUntil([&] {
        // Remembered once seen: the pool is usually idle again by the time the row is patched, so
        // a single look at the end would miss the work.
        pooled = pooled || off_thread::pool()->activeThreadCount() > 0;
        return patched();
    }));
    EXPECT_TRUE(pooled);
}

TEST_F(LeadsTest, aSearchTypedDuringALoadWins)
{
    auto* c = leads();
    // Delays the first answer so that it comes in after the second one, the order in which a stale
    // answer could overwrite newer rows.
    server().delayNext("/records/", 600);
    c->all.state.searchText = QStringLiteral("zzzz-no-such-lead");
    // The task starts at once and runs to its first wait, so this request carries the text set
    // above and not the one set on the next line.
    auto first = c->fetchLeads();
    c->all.state.searchText = QStringLiteral("Adaeze");
    await(c->fetchLeads());
    // The overtaken load is waited for as well; the rows are checked after its late answer has had
    // its chance to replace them.
    await(std::move(first));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const Lead& l : c->all.state.rows.peek())
        EXPECT_TRUE(l.name.contains(QStringLiteral("Adaeze"))) << l.name.toStdString();
    EXPECT_FALSE(c->all.state.isLoading.peek());
    // An equal request while one runs is not sent again.
    server().delayNext("/records/", 300);
    // Counted before the pair below: the running load and the equal one together may add one
    // request. Unlike the changed search above, the second asks for nothing new.
    const int before = calls("/records/");
    auto again = c->fetchLeads(true);
    auto same = c->fetchLeads();
    await(std::move(same));
    await(std::move(again));
    EXPECT_EQ(calls("/records/"), before + 1);
}

TEST_F(LeadsTest, aSearchAfterAnApplyAndAfterClearAllCounts)
{
    auto* c = leads();
    c->filters.industryFilter.setText(QStringLiteral("Media"));
    await(c->applyLeadFilters());
    // Starts the debounce timer and does not load at once, so there is no task here to wait for.
    c->onSearchChanged(QStringLiteral("Adaeze"));
    auto* debounce = c->findChild<QTimer*>(QStringLiteral("leadSearchDebounce"));
    // Both conditions are needed: while the timer still runs nothing is loading yet, and a check
    // of isLoading alone would pass before the search was sent.
    ASSERT_TRUE(spinUntil([&] { return !debounce->isActive() && !c->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    const QUrlQuery q = lastQuery("/records/");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("industry")), QStringLiteral("Media"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("search")), QStringLiteral("Adaeze"));
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const Lead& l : c->all.state.rows.peek()) {
        EXPECT_EQ(l.industry, QStringLiteral("Media"));
        EXPECT_EQ(l.name, QStringLiteral("Adaeze"));
    }
    // Drops the filters but not the typed search, so the next request still has search and no
    // longer has industry.
    c->clearLeadFilter();
    ASSERT_TRUE(spinUntil([&] { return !c->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(lastQuery("/records/").queryItemValue(QStringLiteral("search")), QStringLiteral("Adaeze"));
    EXPECT_FALSE(lastQuery("/records/").hasQueryItem(QStringLiteral("industry")));
}

TEST_F(LeadsTest, aRemarkOnARowWithoutABusinessBlock)
{
    auto* c = leads();
    c->all.state.pageSize = 100;
    await(c->fetchLeads(true));
    ASSERT_TRUE(waitForAnswers());
    std::optional<Lead> bare;
    for (const Lead& l : c->all.state.rows.peek())
        if (!l.businessInfo) {
            // A copy, so the stage the row had before the update is still at hand for the
            // comparison after it.
            bare = l;
            break;
        }
    ASSERT_TRUE(bare) << "the seed has rows without a business block";
    testing_support::LogCapture log;
    json::Object fields;
    fields["call_remark"] = "REFERRED";
    await(c->updateBusinessStageWithId(bare->id, fields));
    const auto row = c->getLeadById(bare->id);
    // The update has to create the missing block. Fields that were not sent get their defaults, an
    // empty stage and false flags, instead of values made up from the row.
    ASSERT_TRUE(row && row->businessInfo);
    EXPECT_EQ(row->businessInfo->callRemark, QStringLiteral("REFERRED"));
    EXPECT_EQ(row->businessInfo->leadStage, QString());
    EXPECT_FALSE(row->businessInfo->noShow || row->businessInfo->addressShared || row->businessInfo->panShared);
    // The lead's own stage stands apart from the block's and must survive an update that sent just
    // a remark.
    EXPECT_EQ(row->leadStage, bare->leadStage);
    // The same update also fills the open profile, so list and details show the same remark.
    ASSERT_TRUE(c->leadDetails.peek());
    EXPECT_EQ(c->leadDetails.peek()->businessInfo->callRemark, QStringLiteral("REFERRED"));
    // The log names the ids and the keys, never the values.
    EXPECT_TRUE(
        log.text().contains(QStringLiteral("updateBusinessStage payload => {id: %1, call_remark}").arg(bare->id)))
        << log.text().toStdString();
    // A colon after the key would mean that its value follows: "{id: 5, call_remark}" passes,
    // "{id: 5, call_remark: REFERRED}" would not.
    EXPECT_FALSE(log.text().contains(QStringLiteral("payload => {id: %1, call_remark: ").arg(bare->id)));
}

TEST_F(LeadsTest, partialDeletesReportTheirCounts)
{
    auto* c = leads();
    // A copy again: the deletes take rows out of the list, while the ids are needed afterwards.
    const QList<Lead> rows = c->all.state.rows.peek();
    const qint64 total = c->all.state.total.peek();
    for (int i : { 0, 1, 2 })
        c->all.state.toggle(rows[i].id);
    // Off and on again must leave one entry. Were the id held twice, the counts below would no
    // longer come to 2 and 1.
    c->all.state.toggle(rows[0].id);
    c->all.state.toggle(rows[0].id); // selected again: once
    // One of the three deletes is refused. The outcome must count it as failed, the total must
    // fall by 2 and not 3, and the refused row must stay both listed and selected.
    server().failNext("/records/" + std::to_string(rows[1].id) + "/", 500);
    const BulkOutcome leadsOutcome = await(c->deleteRows(c->all.state.selectedIds.peek()));
    EXPECT_TRUE(leadsOutcome.anyDone());
    EXPECT_EQ(
        bulk::outcomeText(leadsOutcome, LeadsController::leadDeleteTexts()), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(c->all.state.total.peek(), total - 2);
    EXPECT_EQ(c->all.state.selectedIds.peek(), QList<qint64> { rows[1].id });
    EXPECT_TRUE(c->getLeadById(rows[1].id));
    EXPECT_FALSE(c->getLeadById(rows[0].id));

    auto* mine = core::find<MyLeadsController>();
    // Loaded after the deletes above, so this list does not offer leads that are already gone.
    await(mine->fetchMyLeads());
    ASSERT_GE(mine->list.state.rows.peek().size(), 3);
    const QList<Lead> own = mine->list.state.rows.peek();
    for (int i : { 0, 1, 2 })
        mine->list.state.toggle(own[i].id);
    // The last of the three fails here and the middle one in the other two lists, so the result
    // does not hang on the place of the failure.
    server().failNext("/records/" + std::to_string(own[2].id) + "/", 500);
    const BulkOutcome outcome = await(mine->deleteRows(mine->list.state.selectedIds.peek()));
    EXPECT_TRUE(outcome.anyDone());
    EXPECT_EQ(bulk::outcomeText(outcome, {}), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(mine->list.state.selectedIds.peek(), QList<qint64> { own[2].id });

    auto* lists = core::find<LeadListController>();
    ASSERT_GE(lists->lists.state.rows.peek().size(), 3);
    const QList<LeadList> saved = lists->lists.state.rows.peek();
    const qint64 listTotal = lists->lists.state.total.peek();
    for (int i : { 0, 1, 2 })
        lists->lists.state.toggle(saved[i].id);
    server().failNext("/lists/" + std::to_string(saved[1].id) + "/", 500);
    const BulkOutcome listsOutcome = await(lists->deleteRows(lists->lists.state.selectedIds.peek()));
    EXPECT_TRUE(listsOutcome.anyDone());
    EXPECT_EQ(bulk::outcomeText(listsOutcome, {}), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(lists->lists.state.total.peek(), listTotal - 2);
    EXPECT_EQ(lists->lists.state.selectedIds.peek(), QList<qint64> { saved[1].id });
}

TEST_F(LeadsTest, aPartnersScopeIsTheServers)
{
    signInAsPartner();
    // Set before the load, since the scope is read from the session when the address is built.
    Session::partnerId = 7;
    auto* c = leads();
    await(c->fetchLeads(true));
    EXPECT_EQ(lastQuery("/records/").queryItemValue(QStringLiteral("partner_id")), QStringLiteral("7"));
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const Lead& l : c->all.state.rows.peek()) {
        // A lead may be assigned to several partners; one assignment to partner 7 is enough for it
        // to be in scope.
        const bool mine = std::any_of(l.partnerAssignments.begin(), l.partnerAssignments.end(),
            [](const PartnerAssignment& a) { return a.partnerId == 7; });
        EXPECT_TRUE(mine) << l.id;
    }
    // Unscoped, the partner still sees only his; a foreign partner id is refused.
    const auto unscoped = get("/records/?page=1&page_size=500");
    ASSERT_TRUE(unscoped && unscoped->status == 200);
    const auto all = LeadsModel::fromBytes(QByteArray::fromStdString(unscoped->body));
    ASSERT_TRUE(all);
    // The unscoped count equals the scoped total, which shows that the server narrows by the
    // bearer and not merely by the partner_id it is sent.
    EXPECT_EQ(all->count, c->all.state.total.peek());
    const auto foreign = get("/records/?page=1&partner_id=8");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
}

TEST_F(LeadsTest, exportRefusesPastTenThousandAndOverwritesAConfirmedFile)
{
    auto* c = leads();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("leads.xlsx"));
    {
        // Its own block, so the file is closed and its text written out before the export replaces
        // it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    QString proposed;
    // The dialog is shared by the export helpers, so the former one is kept and put back at the
    // end. The replacement refers to locals of this test and must not outlive them.
    const auto previous
        = ContactExportHelper::setSaveDialog([&](QString title, QString name, QString) -> QCoro::Task<QString> {
              EXPECT_EQ(title, QStringLiteral("Save leads Excel"));
              proposed = name;
              co_return path;
          });
    testing_support::ToastCapture toasts;
    // Set by hand, so the limit is tried on both sides without that many rows: 10001 is refused
    // before a download request is sent, 10000 is let through.
    c->all.state.total = 10001;
    const int before = calls("/records/download/");
    await(LeadExportHelper::exportXlsxAllData());
    EXPECT_EQ(calls("/records/download/"), before);
    EXPECT_TRUE(toasts.messages().last().endsWith(QStringLiteral("(current: 10001).")));

    c->all.state.total = 10000;
    await(LeadExportHelper::exportXlsxAllData());
    EXPECT_EQ(calls("/records/download/"), before + 1);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("leads_all_")) && proposed.endsWith(QStringLiteral(".xlsx")));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // An xlsx file is a zip package and starts with these four bytes. Finding them at the start
    // also shows that "old contents" was replaced.
    EXPECT_TRUE(saved.readAll().startsWith("PK\x03\x04"));

    // A 400's own text.
    c->filterQuery = QStringLiteral("lead_stage=NO_SUCH&ordering=-createdAt&all=false&is_master=false");
    await(LeadExportHelper::exportXlsxAllData());
    EXPECT_EQ(toasts.failures().last(), QStringLiteral("No leads match the filters."));
    ContactExportHelper::setSaveDialog(previous);
}

TEST_F(LeadsTest, anotherLeadsProfileSupersedesAndADanglingContactIsReported)
{
    auto* c = leads();
    // Lead 1 is slowed down so that its answer arrives after lead 3's. The later request must win,
    // not the later answer.
    server().delayNext("/records/1/", 500);
    auto first = c->fetchLeadById(1);
    await(c->fetchLeadById(3));
    await(std::move(first));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(c->leadDetails.peek());
    EXPECT_EQ(c->leadDetails.peek()->id, 3);
    // The missing contact sets the error and yet leaves the profile in place, so both can be
    // checked on the same lead.
    EXPECT_EQ(c->leadError.peek(), QStringLiteral("Associated contact not found"));
    EXPECT_FALSE(c->isLeadLoading.peek());

    // The log is loaded first to have a size to compare with; adding an entry must then show up in
    // it as exactly one more.
    await(c->fetchLeadLogs(3));
    ASSERT_TRUE(c->leadLogs.peek());
    const qsizetype logs = c->leadLogs.peek()->logs.size();
    EXPECT_TRUE(await(c->addCustomLeadLog(3, QStringLiteral("Called, no answer"))));
    EXPECT_EQ(c->leadLogs.peek()->logs.size(), logs + 1);
}

TEST_F(LeadsTest, prefillSplitsTheDialCodeAndAnEditSendsEmptiedFields)
{
    auto* c = leads();
    // A copy to change locally. The list's row and the server's lead keep their values until the
    // save further down.
    Lead lead = c->all.state.rows.peek().first();
    lead.corporatePhone = QStringLiteral("+919876543210");
    lead.website = QStringLiteral("www.example.org");
    c->prefillFromLead(lead);
    // The number is split into the code without its plus, 91, and the remaining ten digits;
    // building the body joins them to +919876543210 again.
    EXPECT_EQ(c->dialCode.peek(), QStringLiteral("91"));
    EXPECT_EQ(c->corporatePhone.text(), QStringLiteral("9876543210"));
    c->website.clear();
    // With true, the body keeps emptied fields as empty texts, so that an edit can clear a value
    // on the server. Without it, as used for a new lead below, empty fields are left out and a
    // lone name gives a body of one member.
    json::Object body = c->buildLeadBody(true);
    EXPECT_EQ(json::displayText(body.at("corporate_phone")), QStringLiteral("+919876543210"));
    EXPECT_EQ(json::displayText(body.at("website")), QString());
    EXPECT_TRUE(await(c->saveLead(lead.id)));
    // Checks the body that was really sent and not just the one built above.
    EXPECT_EQ(json::displayText(lastBody(("/records/" + std::to_string(lead.id) + "/").c_str(), "PUT").at("website")),
        QString());
    c->clearLeadForm();
    c->name.setText(QStringLiteral("Only"));
    body = c->buildLeadBody();
    EXPECT_EQ(body.size(), 1u);
    c->website.setText(QStringLiteral("HTTPS://x.example"));
    EXPECT_EQ(json::displayText(c->buildLeadBody().at("website")), QStringLiteral("https://HTTPS://x.example"));
    // Read before the save without an id, which creates a lead: the total must rise by one and the
    // new row must stand first, although the form was saved from the same controller as the edit.
    const qint64 total = c->all.state.total.peek();
    EXPECT_TRUE(await(c->saveLead()));
    EXPECT_EQ(c->all.state.total.peek(), total + 1);
    EXPECT_EQ(c->all.state.rows.peek().first().name, QStringLiteral("Only"));
}

TEST_F(LeadsTest, pickCompanyOffersTheLoadedCompaniesAndTakesThePick)
{
    auto* c = leads();
    // The lead form registers the companies list it picks from, as here.
    core::findOrPut<CompaniesController>();
    QString shownTitle;
    QList<QPair<qint64, QString>> offered;
    await(c->pickCompany(
        [&](QString title, QList<QPair<qint64, QString>> companies) -> QCoro::Task<std::optional<qint64>> {
            shownTitle = title;
            offered = companies;
            co_return companies.size() > 1 ? std::optional<qint64>(companies.at(1).first) : std::nullopt;
        }));
    EXPECT_EQ(shownTitle, QStringLiteral("Select Company"));
    // More than one is needed, because the chooser takes the second company; picking the first
    // could not be told from a default.
    ASSERT_GT(offered.size(), 1) << "the companies are loaded from the stand-in first";
    EXPECT_EQ(c->selectedCompanyId.peek(), offered.at(1).first);
    EXPECT_EQ(c->selectedCompanyName.peek(), offered.at(1).second);
    // The pick reaches the request body as an integer id, not as the name shown in the form.
    EXPECT_EQ(c->buildLeadBody().at("associated_company").as_int64(), offered.at(1).first);

    // Closing the sheet changes nothing.
    await(c->pickCompany(
        [](QString, QList<QPair<qint64, QString>>) -> QCoro::Task<std::optional<qint64>> { co_return std::nullopt; }));
    // An empty answer from the chooser must not be taken as "no company": the earlier pick stays.
    EXPECT_EQ(c->selectedCompanyId.peek(), offered.at(1).first);
}

TEST_F(LeadsTest, aMoveToLeadsCreatesLeadsAndReloadsThem)
{
    auto* home = core::find<HomeController>();
    const auto contacts = get("/contacts/?page=1&page_size=1");
    ASSERT_TRUE(contacts && contacts->status == 200);
    const auto page = paged::readObjects(QByteArray::fromStdString(contacts->body));
    ASSERT_TRUE(page && !page->results.isEmpty());
    const qint64 total = leads()->all.state.total.peek();
    // Both figures are read before the move, since it changes the total and sets off a new list
    // request.
    const int before = calls("/records/");
    // Selected directly by id; the contact comes from a separate request and need not be one of
    // the rows the home area shows.
    home->all.state.selectedIds.append(json::Reader(page->results.first()).integer("id"));
    EXPECT_TRUE(await(home->moveContactsToLeads()));
    // The count must have risen as well as the loading ended. Right after the move isLoading may
    // still be false because the reload has not begun.
    ASSERT_TRUE(spinUntil([&] { return calls("/records/") > before && !leads()->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(leads()->all.state.total.peek(), total + 1);
}

TEST_F(LeadsTest, closingTheControllerMidLoad)
{
    server().delayNext("/records/", 400);
    auto* c = leads();
    auto load = c->fetchLeads(true);
    // Makes sure the load is really under way, otherwise the removal below would test nothing.
    EXPECT_TRUE(c->all.state.isLoading.peek());
    // From here on c is not used again. The suspended load has to end without its controller, and
    // waiting for it shows that it neither hangs nor registers a new one.
    core::ServiceLocator::instance().remove<LeadsController>(QString(), true);
    await(std::move(load));
    EXPECT_TRUE(waitForAnswers());
    EXPECT_FALSE(core::isRegistered<LeadsController>());
}

TEST_F(LeadsTest, addFromLeadsHandsOverTheVisibleSelection)
{
    // Collects one entry per call of the callback, so both the number of handovers and the size of
    // each can be checked.
    QList<QList<QVariantMap>> handed;
    core::ServiceLocator::instance().put(
        std::make_unique<AddFromLeadsController>([&handed](QList<QVariantMap> maps) -> QCoro::Task<bool> {
            handed.append(maps);
            co_return true;
        }));
    auto* picker = core::find<AddFromLeadsController>();
    // The picker starts loading by itself once it is put in the locator, so there is no task to
    // wait for, just its flag.
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading.peek(); }));
    // all=true: the bearer's own leads, in one page.
    const auto own = get("/records/?all=true");
    ASSERT_TRUE(own && own->status == 200);
    const auto ownPage = LeadsModel::fromBytes(QByteArray::fromStdString(own->body));
    ASSERT_TRUE(ownPage);
    EXPECT_EQ(picker->leads.all().size(), ownPage->count);
    // More than a page of twenty, so an equal size above means that the picker did not stop at the
    // first page.
    EXPECT_GT(ownPage->count, 20);
    const QList<Lead> all = picker->leads.all();
    const Lead a = all[0];
    // The search runs over first and last name together: the whole first name, a space and two
    // letters of the last name must still find the lead.
    picker->setSearchQuery(a.name + u' ' + a.lastName.left(2));
    const QList<Lead> shown = picker->filtered();
    ASSERT_FALSE(shown.isEmpty());
    picker->toggleSelect(shown[0].id);
    // The first lead the search hides. One must exist, since the result of the search is
    // dereferenced at once.
    const Lead hidden = *std::find_if(all.begin(), all.end(), [&](const Lead& l) { return !shown.contains(l); });
    picker->toggleSelect(hidden.id);
    await(picker->addSelected());
    ASSERT_EQ(handed.size(), 1);
    // Two leads were selected and one is handed over: the hidden one is left out, though its
    // selection is cleared along with the other.
    ASSERT_EQ(handed[0].size(), 1);
    EXPECT_EQ(handed[0][0].value(QStringLiteral("name")).toString(), shown[0].fullName());
    EXPECT_TRUE(picker->selectedIds.peek().isEmpty());
    EXPECT_TRUE(picker->addedIds.peek().contains(shown[0].id));
    // A lead without a name has no letters to take, so a question mark stands in.
    Lead nameless;
    EXPECT_EQ(AddFromLeadsController::initials(nameless), QStringLiteral("?"));
}

// A server that answers 3,000 rows to the picker's page of twenty: the
// picker holds its page, the rest dropped where they were read.
TEST_F(LeadsTest, thePickerKeepsThePageItAskedForOfALargeAnswer)
{
    ASSERT_TRUE(leads());
    // Set before the picker's request, whose answer then holds 3,000 rows; the size of the
    // returned list must follow the page asked for, not what arrived.
    server().inflateNext("/records/", 3000);
    const QList<Lead> rows = await(leads()->fetchLeadsForPicker(1, QString()));
    EXPECT_EQ(rows.size(), 20);
}
