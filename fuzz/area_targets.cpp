// The readers of the newer areas, one target a family: invoices, workflows
// with their chats, analytics and runs, the dashboard and its analytics,
// partners and business records, invitations, the academy, Meta Ads, the
// ICPs, the lead-finding runs, the LinkedIn leads with their statistics and
// worker status, the sheet imports with the integrations and unsubscribe
// list; and the event-stream reader of the onboarding and chat replies and
// the lenient number reader of the contact records.

#include "area_targets.h"
#include "record_reading.h"

#include "models/academy/academy_video.h"
#include "models/brain/user_icp_model.h"
#include "models/bulk_import/google_sheet_config_model.h"
#include "models/business/business_list_detail.h"
#include "models/contact/lenient_numbers.h"
#include "models/dashboard/contact_sources_model.h"
#include "models/dashboard/dashboard_analytics_model.h"
#include "models/dashboard/dashboard_stats.h"
#include "models/dashboard/team_member.h"
#include "models/dashboard/team_performance_model.h"
#include "models/find_leads/find_leads_records.h"
#include "models/integration/integration_status.h"
#include "models/invites/invitation.h"
#include "models/invites/invite_saved_list.h"
#include "models/invoices/invoice.h"
#include "models/linkedin/linkedin_chat_message_model.h"
#include "models/linkedin/linkedin_job_model.h"
#include "models/linkedin/linkedin_lead_detail_styles.h"
#include "models/linkedin/linkedin_leads_model.h"
#include "models/linkedin/linkedin_stat_model.h"
#include "models/linkedin/linkedin_worker_sheet_status.h"
#include "models/linkedin/linkedin_worker_status.h"
#include "models/meta_ads/meta_ads_analytics.h"
#include "models/partners/partner_model.h"
#include "models/unsubscribe/unsubscribe_data.h"
#include "models/unsubscribe/unsubscribe_export.h"
#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_chat_models.h"
#include "models/workflow/workflow_detail_model.h"
#include "models/workflow/workflow_json.h"
#include "models/workflow/workflow_list_model.h"
#include "models/workflow/workflow_node_type.h"
#include "models/workflow/workflow_run_models.h"
#include "utils/json.h"
#include "utils/sse_reader.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>

namespace kestrum_fuzz {
namespace {

using reading::check;
using reading::objectsOf;
using reading::readBodies;
using reading::readRecords;

// A fixed day instead of the real date, so that texts which depend on today come out the same on
// each run and an input that trips a check trips it again.
const QDate kToday(2026, 3, 15);

// Noon of kToday with the zone given as UTC, so the machine's local time zone cannot shift what
// the LinkedIn readers take as now.
QDateTime fixedNow()
{
    return QDateTime(kToday, QTime(12, 0), QTimeZone::utc());
}

// The answer's objects, when it is JSON.
template <class Each> void forEachObject(QByteArrayView data, Each each)
{
    // Bytes that are not JSON end here without a call to each, so the lambdas passed in only see
    // objects of a parsed document. The pointers are used while value is still in scope; a lambda
    // that keeps something beyond its call must copy it.
    if (const auto value = json::parse(data))
        for (const json::Object* o : objectsOf(*value))
            each(*o);
}

// The cards' texts of each invoice read, and the catalogue and currency lists.
void fuzzInvoiceRecords(QByteArrayView data)
{
    // A view does not own its bytes; one deep copy here serves the readers below that are called
    // with body. Most results in these targets are cast to void: what is tried there is that the
    // call returns at all, whatever the input holds.
    const QByteArray body = data.toByteArray();
    readBodies<InvoiceModel, InvoiceListResponse, InvoiceStatsModel, ProductCatalogResponse>(data);
    (void)CurrencyModel::listFromBytes(body);
    if (const auto page = InvoiceListResponse::fromBytes(body))
        for (const InvoiceModel& i : page->results) {
            (void)invoice_format::badgeText(i, kToday);
            (void)invoice_format::timingText(i, kToday);
            (void)invoice_format::money(i.currency.symbol, i.amount);
            // The due date is optional, and dereferencing it without this test would be undefined
            // for an invoice that has none.
            if (i.dueDate)
                (void)invoice_format::cardDate(invoice_format::dayOf(*i.dueDate));
            for (const InvoiceProduct& p : i.invoiceProducts)
                (void)invoice_format::quantity(p.quantity);
        }
    // An object that is an invoice by itself reaches the texts here, without needing a well-formed
    // page around it as in the loop above.
    forEachObject(data, [](const json::Object& o) {
        if (const auto i = InvoiceModel::fromJson(o)) {
            (void)invoice_format::badgeText(*i, kToday);
            (void)invoice_format::timingText(*i, kToday);
        }
        if (const auto c = CurrencyModel::fromJson(o))
            (void)c->displayLabel();
        (void)ProductCatalogModel::fromJson(o);
        (void)InvoiceStatsModel::fromJson(o);
    });
}

// The workflow records; a workflow read, written and read again writes the
// same.
void fuzzWorkflowRecords(QByteArrayView data)
{
    const QByteArray body = data.toByteArray();
    // The same body under three page sizes; the pages are not compared with each other.
    for (int pageSize : { 1, 10, 100 })
        (void)WorkflowListModel::readPage(body, pageSize);
    // Read from its bytes (into an arena), a definition is the one of the
    // parsed document, and writes back the same.
    if (const auto parsed = json::parseObject(body)) {
        // Both ways of reading start only once the body has parsed as an object, so a difference
        // between them comes from the workflow readers and not from broken JSON.
        const auto fromDocument = WorkflowDetailModel::fromJson(*parsed);
        const auto fromBytes = WorkflowDetailModel::read(body);
        // The two must agree on refusing as well as on accepting: one giving a workflow where the
        // other gives none fails here, before the contents are compared.
        check(fromDocument.has_value() == fromBytes.has_value());
        // Both are tested before either is dereferenced. The comparison is between serialized
        // texts, so the order of members and the spelling of numbers count too, not just the
        // values.
        if (fromDocument && fromBytes)
            check(fromBytes->toJsonText() == json::serialize(fromDocument->toJson()));
        // The analytics reader has to accept any body that parses as an object, even {} with no
        // member at all.
        check(WorkflowAnalyticsModel::read(body).has_value());
    }
    (void)workflow_chat::readList(body);
    (void)workflow_chat::readDetail(body);
    readRecords<TopStats, DailyCount, TriggerStat, NodeStat, DelayNodeStat, FailedNode, DailyRun, HourlyHeat, RunStep,
        RecentRun, WorkflowAnalyticsModel, WorkflowChatModel, WorkflowChatMessageModel, WorkflowChatDetailModel,
        WorkflowViewport, WorkflowConditionFilter, WorkflowNode, WorkflowEdge, StepLog, TriggerContactInfo,
        WorkflowDetailsLeadModel, WorkflowEmailLogModel>(data);
    forEachObject(data, [](const json::Object& o) {
        // The list row comes back as a plain value rather than an optional, so each object,
        // however unlike a workflow, yields a row whose texts must cope with it.
        const WorkflowListModel row = WorkflowListModel::fromJson(o);
        (void)row.rateText();
        (void)row.isPaused();
        if (const auto detail = WorkflowDetailModel::fromJson(o)) {
            const json::Object once = detail->toJson();
            // The second writing is compared with the first and not with o. What the first read
            // leaves out or changes is therefore allowed, but from then on reading and writing
            // must change nothing, and the written form must itself be readable.
            const auto reread = WorkflowDetailModel::fromJson(once);
            check(reread.has_value() && reread->toJson() == once);
            // The node types come straight from the input, so the three lookups also meet types
            // they do not know.
            for (const WorkflowNode& n : detail->nodes) {
                (void)WorkflowNodeType::resolveLabel(n.nodeType);
                (void)WorkflowNodeType::resolveIcon(n.nodeType);
                (void)WorkflowNodeType::resolveColor(n.nodeType);
            }
        }
        const json::Reader r(o, json::Rule::Default);
        // Each member is asked for as a number, an optional number and a date, whatever it really
        // holds, so a string or a nested object reaches the numeric readers too.
        for (const auto& kv : o) {
            const std::string_view key(kv.key().data(), kv.key().size());
            (void)workflow_json::real(r, key);
            (void)workflow_json::optReal(r, key);
            (void)workflow_json::date(r, key);
        }
    });
    const QString text = reading::text(data);
    (void)workflow_json::parseDate(text);
    // One input supplies both arguments: five characters "abcde" give half = 2, so "ab" and "cde".
    // Empty text gives two empty halves.
    const qsizetype half = text.size() / 2;
    (void)WorkflowNodeType::statLook(text.left(half), text.mid(half));
}

void fuzzDashboardRecords(QByteArrayView data)
{
    const QByteArray body = data.toByteArray();
    readBodies<DashboardAnalyticsModel, EntityAnalyticsModel>(data);
    // Receives the reader's message; neither it nor the page is looked at, so a refused body is as
    // good an outcome here as an accepted one.
    QString error;
    (void)EntityAnalyticsModel::readPage(body, &error);
    readRecords<ContactSource, ContactSourcesData, ContactSourcesModel, DashboardAnalyticsModel, EntityAnalyticsModel,
        DashboardStatsData, DashboardStatsModel, TeamMember, TeamPerformanceData, TeamPerformanceModel>(data);
    forEachObject(data, [](const json::Object& o) {
        // Every member's value goes to the counter by address, whatever its type; the address is
        // good only while o lives.
        for (const auto& kv : o)
            (void)analyticsCounter(&kv.value());
    });
}

void fuzzPartnerAndBusinessRecords(QByteArrayView data)
{
    // No checks of its own: the whole input is read as a partners answer, then the shared record
    // reader takes the single types.
    readBodies<PartnersModel>(data);
    readRecords<StatusCounts, Partner, PartnersModel, PartnerListDetail, BusinessListDetail>(data);
}

// The invitations as the lists keep them, and the saved lists offered.
void fuzzInvitationRecords(QByteArrayView data)
{
    const QByteArray body = data.toByteArray();
    if (const auto answer = InvitationResponse::fromBytes(body))
        for (const Invitation& i : answer->results) {
            const InviteRow row = InviteRow::from(i);
            // A row must carry exactly one entry for each key in number, whatever the invitation
            // left out; a key added on one side alone fails here.
            check(row.entries.size() == InviteRow::keys().size());
            (void)invite::formatDate(row.value(QStringLiteral("created_on")));
        }
    (void)InviteSavedListPage::fromBytes(body);
    readRecords<Invitation, InvitationResponse, InviteSavedList>(data);
    // The raw input, JSON or not, serves in turn as a date, an invitation type and the variable
    // part of a sign-up link.
    const QString text = reading::text(data);
    (void)invite::formatDate(text);
    (void)inviteTypeOf(text);
    (void)invite::signupLink(QStringLiteral("https://app.example"), text);
}

void fuzzAcademyRecords(QByteArrayView data)
{
    if (const auto videos = AcademyVideosResponse::parse(data))
        for (const AcademyVideo& v : videos->videos) {
            (void)v.idOrFromUrl();
            (void)v.thumbUrl();
        }
    const QString text = reading::text(data);
    const QString id = AcademyVideo::extractYouTubeId(text);
    // Either no id was found and the text is empty, or it has the 11 characters of a YouTube video
    // id; a shorter or longer piece of a link must not come out.
    check(id.isEmpty() || id.size() == 11);
    (void)AcademyVideo::sanitizeYouTubeId(text);
    (void)AcademyVideo::idFromLink(text);
    (void)AcademyVideo::isDuration(text);
}

// The analytics answer, and the chart rows and texts made of it.
void fuzzMetaAdsRecords(QByteArrayView data)
{
    const auto answer = MetaAdsAnalyticsModel::fromBytes(data);
    // Runs before the early return below, so objects are still read one by one when the input as a
    // whole is no analytics answer.
    forEachObject(data, [](const json::Object& o) { (void)MetaAdsAnalyticsModel::fromJson(o); });
    if (!answer)
        return;
    namespace f = meta_ads_format;
    (void)f::leadConversionRate(answer->kpis);
    (void)f::currencySymbol(answer->currency);
    (void)f::money(answer->kpis.spend, 2, answer->currency);
    // The same flag goes to the grouping and to the label, so each row is labelled in the mode it
    // was made for.
    for (bool daily : { true, false })
        for (const MetaAdsDayModel& d : f::leadsOverTime(answer->dailySeries, daily))
            (void)f::dayLabel(d.date, daily);
    (void)f::cplDays(answer->dailySeries);
    (void)f::sortedDays(answer->dailySeries);
    for (const MetaAdsCampaignModel& c : answer->campaigns) {
        (void)f::shortCampaignName(c.name);
        (void)f::cardCount(f::orNone(c.leads));
    }
    (void)f::shortCount(answer->kpis.impressions);
    (void)f::funnelCount(answer->kpis.clicks);
    const double share = f::funnelFraction(answer->kpis.clicks, answer->kpis.impressions);
    // The fraction must stay in this range for any pair of counts: at least 0.02 with no clicks,
    // at most 1 with more clicks than impressions. With zero impressions a NaN from 0 / 0 would
    // fail as well, since both comparisons are false for it.
    check(share >= 0.02 && share <= 1);
    (void)f::stepConversion(answer->kpis.impressions, answer->kpis.clicks);
}

void fuzzIcpRecords(QByteArrayView data)
{
    readRecords<IcpFirmographic, IcpPersona, UserIcpModel, IcpQuestionnaireQuestion, StagePromptsModel>(data);
    forEachObject(data, [](const json::Object& o) {
        // Each value passes through all the readers regardless of its type, and what number()
        // makes of it is then written out by plainNumber().
        for (const auto& kv : o) {
            const json::Value* v = &kv.value();
            (void)icp_read::text(v);
            (void)icp_read::integer(v);
            (void)icp_read::plainNumber(icp_read::number(v));
            (void)icp_read::flag(v);
            (void)icp_read::textList(v);
            (void)icp_read::map(v);
        }
    });
}

// The runs, their leads grouped by company, and the forms filled from a
// schedule and the settings.
void fuzzFindLeadsRecords(QByteArrayView data)
{
    readRecords<FindLeadsRunModel, FindRunStatusModel, AnalyticsLabelValue, AnalyticsBucket, AnalyticsPrev,
        AnalyticsOutreach, FindLeadsAnalyticsModel>(data);
    // Gathered over all objects of the input, since grouping needs the leads together. The lambda
    // takes the list by reference because forEachObject receives the lambda itself by value, and
    // the leads must land in this list.
    QList<FindLeadsRunLeadModel> leads;
    forEachObject(data, [&leads](const json::Object& o) {
        if (auto lead = FindLeadsRunLeadModel::fromJson(o))
            leads.append(std::move(*lead));
        if (const auto schedule = FindLeadsScheduleModel::fromJson(o)) {
            // A schedule read from the input fills the form, and the form is turned back into a
            // request body; the day label uses the draft's own frequency and day.
            const FindLeadsScheduleDraft draft = FindLeadsScheduleDraft::of(*schedule);
            (void)draft.body();
            (void)schedule_options::dayLabel(draft.frequency, draft.day);
        }
        if (const auto settings = FindLeadsSettingsModel::fromJson(o))
            (void)FindLeadsSettingsDraft::of(*settings).body();
    });
    qsizetype grouped = 0;
    for (const LeadsCompanyGroup& g : LeadsCompanyGroup::group(leads))
        grouped += g.leads.size();
    // Grouping must keep the number of leads: five leads split into groups of 3 and 2 add up to 5
    // again. Without leads both sides are 0.
    check(grouped == leads.size());
    const QString text = reading::text(data);
    (void)schedule_options::parseTime(text);
    // Pairs each known frequency with arbitrary text as its day, which a draft made from a
    // schedule need not produce.
    for (const QString& frequency : schedule_options::frequencies())
        (void)schedule_options::dayLabel(frequency, text);
}

// The leads with the texts of their rows and detail, the statistics, the
// jobs, the chat and the worker's status in both answers.
void fuzzLinkedinLeadRecords(QByteArrayView data)
{
    const QByteArray body = data.toByteArray();
    (void)LinkedinLeadModel::fromBytes(body);
    // Rows of a page that was read get their labels here; the priority is given fixedNow() so that
    // it does not depend on the clock.
    if (const auto page = LinkedinLeadModel::pageFromBytes(body))
        for (const LinkedinLeadModel& lead : page->results) {
            (void)leadDetailStage(lead);
            (void)linkedinChatLabel(lead);
            (void)linkedinPriorityLabel(lead, fixedNow());
            (void)leadDetailStatus(lead.sdrStatus);
            (void)linkedinStatusConfig(lead.sdrStatus);
            (void)linkedinSourceCellLabel(lead.sourceType);
            (void)linkedinDegreeLabel(lead.rawUnipileData.networkDistance);
            (void)lead.inviteState();
        }
    if (const auto sheet = WorkerSheetStatus::fromBytes(body)) {
        (void)worker_sheet::upNextTime(sheet->countdownSeconds());
        (void)worker_sheet::countdown(std::chrono::milliseconds(sheet->countdownSeconds()));
    }
    if (const auto status = LinkedinWorkerStatus::fromBytes(body))
        (void)status->taskTitle();
    readRecords<UnipileDataModel, LinkedinLeadModel, LinkedinStatsModel, LinkedinJobModel>(data);
    forEachObject(data, [](const json::Object& o) {
        (void)LinkedInChatMessage::fromJson(o, fixedNow());
        (void)ConversionModel::fromJson(&o);
        (void)ScoreDistributionModel::fromJson(&o);
        (void)RecentActivityModel::fromJson(&o);
        (void)DailyLeadsTrendModel::fromJson(&o);
        (void)FunnelModel::fromJson(&o);
        (void)AgentModel::fromJson(&o);
        // Any member may be taken for a text, a time or a number of seconds, so nulls, arrays and
        // nested objects reach these three too.
        for (const auto& kv : o) {
            const json::Value* v = &kv.value();
            (void)linkedin_worker_reading::textOf(v);
            (void)linkedin_worker_reading::timeOf(v);
            (void)linkedin_worker_reading::secondsOf(v);
        }
    });
    // Arbitrary text stands in for a source, a status and a stage, so the lookups also meet names
    // they do not list.
    const QString text = reading::text(data);
    (void)linkedinSourceLabel(text);
    (void)linkedinStatusChipLabel(text);
    (void)linkedinFormatStage(text);
    (void)worker_sheet::capitalizeWords(text);
    (void)worker_sheet::upNextIcon(text);
    (void)worker_sheet::statusColour(text);
}

// The sheet imports, the integrations' states and the unsubscribe list with
// its export.
void fuzzImportAndIntegrationRecords(QByteArrayView data)
{
    // The export is built from whatever rows were read, so names and addresses with quotes, commas
    // or line breaks can reach the CSV writer.
    if (const auto page = UnsubscribeModel::fromBytes(data.toByteArray()))
        (void)unsubscribe_export::buildCsv(page->results);
    readRecords<GoogleSheetConfigModel, UnsubscribeData, UnsubscribeModel, MetaAdsStatus, MetaAdsAccount>(data);
    forEachObject(data, [](const json::Object& o) { (void)GmailStatus::fromJson(o); });
    // This reader takes the whole parsed value rather than an object, so an answer that is an
    // array or a bare string reaches it as well.
    if (const auto value = json::parse(data))
        (void)WhatsappStatus::fromJson(*value);
}

// An answer cut anywhere reads as the answer in one piece: the same events,
// the same failure.
void fuzzEventStream(QByteArrayView data)
{
    QList<sse::Event> whole;
    sse::Reader oneReader;
    const bool wholeFed = oneReader.feed(data, whole);
    // finish() is called only after a successful feed(); the cut reading below keeps to the same
    // order, so the two verdicts can be compared.
    const bool wholeOk = wholeFed && oneReader.finish(whole);

    QList<sse::Event> pieces;
    sse::Reader cutReader;
    bool piecesOk = true;
    // The first byte picks the first piece's length, 1 to 7, so the cuts follow from the input and
    // repeat with it. A first byte of 100 gives 100 % 7 + 1 = 3, and the lengths go on 4, 5, 6, 7,
    // 1, 2. Empty input has no first byte to read; it takes 1 and skips the loop.
    std::size_t step = data.isEmpty() ? 1 : std::size_t(quint8(data[0])) % 7 + 1;
    for (qsizetype at = 0; at < data.size() && piecesOk; step = step % 7 + 1) {
        // The last piece is shortened to what is left, as sliced() must not reach past the end:
        // ten bytes starting with step 3 are cut into 3, 4 and 3.
        const qsizetype length = std::min<qsizetype>(qsizetype(step), data.size() - at);
        piecesOk = cutReader.feed(data.sliced(at, length), pieces);
        at += length;
    }
    piecesOk = piecesOk && cutReader.finish(pieces);
    check(piecesOk == wholeOk);
    // Events are compared only when both readings succeeded. After a failure just the verdict has
    // to match, not the events gathered until then.
    if (wholeOk)
        check(pieces == whole);
    (void)sse::eventOfLine(reading::text(data));
}

// Every lenient reading of every value: an integer reads as itself, and a
// value read as text and read again gives the same number.
void fuzzLenientNumbers(QByteArrayView data)
{
    forEachObject(data, [](const json::Object& o) {
        const json::Reader r(o, json::Rule::Default);
        for (const auto& kv : o) {
            const json::Value* v = &kv.value();
            const std::optional<qint64> n = lenient::parsedInteger(v);
            // n is an optional, so this fails both when the integer is changed and when it is
            // refused.
            if (v->is_int64())
                check(n == v->get_int64());
            (void)lenient::toInt(v);
            (void)lenient::parsedNumber(v);
            if (const auto text = lenient::text(v)) {
                const json::Value again(text->toStdString());
                // The text is wrapped as a JSON string and parsed again: 42 becomes "42" and must
                // give 42. It holds for absence too, so a value that gave no integer must not gain
                // one by passing through its text.
                check(lenient::parsedInteger(&again) == n);
            }
            const std::string_view key(kv.key().data(), kv.key().size());
            (void)lenient::firstText(r, { key, "id", "name" });
        }
    });
}

} // namespace

// Adds to the end and leaves the targets already in the list as they are. The functions are local
// to this unit, so this table is their only way out: a new one needs its row here to be run.
void appendAreaTargets(std::vector<Target>& all)
{
    all.insert(all.end(),
        {
            { "invoice_records", &fuzzInvoiceRecords },
            { "workflow_records", &fuzzWorkflowRecords },
            { "dashboard_records", &fuzzDashboardRecords },
            { "partner_and_business_records", &fuzzPartnerAndBusinessRecords },
            { "invitation_records", &fuzzInvitationRecords },
            { "academy_records", &fuzzAcademyRecords },
            { "meta_ads_records", &fuzzMetaAdsRecords },
            { "icp_records", &fuzzIcpRecords },
            { "find_leads_records", &fuzzFindLeadsRecords },
            { "linkedin_lead_records", &fuzzLinkedinLeadRecords },
            { "import_and_integration_records", &fuzzImportAndIntegrationRecords },
            { "event_stream", &fuzzEventStream },
            { "lenient_numbers", &fuzzLenientNumbers },
        });
}

} // namespace kestrum_fuzz
