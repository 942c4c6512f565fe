// The record readers of every area, the paged envelope, the template HTML
// dialect and variables, the spreadsheet readers and the meeting slot grid,
// each as a fuzz target (see fuzz_targets.h).

#include "record_targets.h"
#include "record_reading.h"

#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/time_zone_picker/time_zones.h"
#include "models/associated/associated_records.h"
#include "models/campaign/campaign_model.h"
#include "models/company/company_details.h"
#include "models/company/company_info.h"
#include "models/company/company_list.h"
#include "models/company/company_logs_response.h"
#include "models/company/company_model.h"
#include "models/contact/contact_model.h"
#include "models/deal/deal_model.h"
#include "models/email/email_agent_models.h"
#include "models/email/outreach_settings_model.h"
#include "models/lead/lead_details.h"
#include "models/lead/lead_list.h"
#include "models/lead/lead_logs_response.h"
#include "models/lead/lead_model.h"
#include "models/linkedin/linkedin_agent_model.h"
#include "models/meeting/meeting_model.h"
#include "models/meeting/meeting_schedule.h"
#include "models/paged_response.h"
#include "models/task/task_model.h"
#include "models/task/task_texts.h"
#include "models/teams/role_model.h"
#include "models/teams/teams_model.h"
#include "models/template/template_model.h"
#include "models/vendaro_v2/vendaro_v2_records.h"
#include "models/whatsapp/whatsapp_message.h"
#include "utils/json.h"
#include "utils/spreadsheet_rows.h"
#include "utils/template_variables.h"

#include <QDateTime>
#include <QTimeZone>

namespace kestrum_fuzz {
namespace {

using reading::objectsOf;
using reading::readBodies;
using reading::readRecords;
// Plain function pointers to the two helpers, called below like functions. A false condition given
// to recordCheck aborts the process, so whatever is passed to it has to hold for arbitrary bytes,
// not only for well-formed answers.
constexpr auto recordCheck = &reading::check;
constexpr auto recordText = &reading::text;

// The two calls enter the readers at different points. readBodies hands the raw bytes to each
// type's fromBytes, so these also meet bodies that are not JSON, while readRecords parses first
// and reads no record when that fails. The results are dropped: a crash or a sanitizer report is
// the finding here, and the other record targets built from these two calls work the same way.
void fuzzCompanyRecords(QByteArrayView data)
{
    readBodies<CompanyResponse, CompanyDetailsModel, CompanyLogsResponse>(data);
    // The kinds are not matched to the objects they were written for. For {"results":[{"id":1}]}
    // the walk finds the outer object at depth 0 and the row at depth 2, and all nine kinds are
    // read from both, so a reader has to cope with fields that belong to another record.
    readRecords<AssociatedContact, CompanyDetailsModel, CompanyInfo, CompanyList, CompanyListResponse,
        CompanyListDetail, CompanyLogsResponse, CompanyData, CompanyResponse>(data);
}

void fuzzLeadRecords(QByteArrayView data)
{
    readBodies<LeadsModel>(data);
    readRecords<LeadDetails, LeadList, LeadListResponse, LeadListDetail, LeadLog, LeadLogsResponse, BusinessInfo,
        PartnerAssignment, Lead, LeadsModel>(data);
}

void fuzzDealRecords(QByteArrayView data)
{
    readBodies<DealResponse, DealDetailModel, DealLogsResponse>(data);
    readRecords<DealModel, DealResponse, DealDetailModel, DealLog, DealLogsResponse, DealPipelineModel>(data);
}

// The records, and the texts the task rows make of them.
void fuzzTaskRecords(QByteArrayView data)
{
    // The row texts need a page that reads as a whole. When it does not, the loop is skipped, but
    // the record readers and the text helpers below still run on the same bytes.
    if (const auto page = TaskModel::fromBytes(data))
        for (const Task& t : page->results) {
            (void)task_text::repeatText(t);
            (void)task_text::notesPlainText(t.notes);
            (void)task_text::stripHtmlToPlain(t.notes);
        }
    readRecords<Repeat, AssignedToDetail, AssociateWith, Task, TaskModel>(data);
    // The same bytes once more, now as free text. Invalid UTF-8 turns into replacement characters
    // instead of failing, so the helpers get a string for any input, including ones no task record
    // would hold.
    const QString text = recordText(data);
    (void)task_text::colorFromHex(text);
    (void)task_text::reminderText(text);
    (void)task_text::reminderDisplayLabel(text);
    (void)task_text::stripHtmlToPlain(text);
    (void)task_text::notesPlainText(text);
}

// The meeting records with their place on the calendar, and the zone texts
// of the meeting form.
void fuzzMeetingAndZones(QByteArrayView data)
{
    if (const auto page = MeetingPage::fromBytes(data))
        for (const MeetingModel& m : page->results)
            (void)meeting_schedule::meetingPlace(m);
    (void)readMeetingRecordList<MeetingTypeModel>(data);
    (void)readMeetingRecordList<AvailabilityModel>(data);
    readRecords<MeetingModel, FreeSlot, TimeSlotModel, MeetingTypeModel, AvailabilityModel>(data);
    // Here the body itself is taken as one meeting, so an input that is a bare meeting object
    // reaches meetingPlace without the page around it that the first loop needs.
    if (const auto o = json::parseObject(data))
        if (const auto m = MeetingModel::fromJson(*o))
            (void)meeting_schedule::meetingPlace(*m);

    const QString text = recordText(data);
    namespace ms = meeting_schedule;
    (void)ms::zoneToSend(text, text);
    (void)ms::labelFirstPart(text);
    (void)ms::labelLastPart(text);
    (void)timeZoneLabelFor(text);
    (void)ms::durationMinutes(text);
    (void)ms::durationCodeLabel(text);
    (void)ms::durationChoices({ QStringLiteral("30m"), QStringLiteral("1h") }, text);
    (void)ms::to12HourFormat(text);
    (void)ms::hexToColor(text);
    (void)ms::isValidEmail(text);
    (void)ms::slotShownText(text);
    // An id Qt does not know makes an invalid QTimeZone, and the next call then uses UTC, so
    // slotBounds is given a valid zone for any text. The date is fixed so that the result depends
    // on the input alone.
    const QTimeZone zone(ms::zoneToSend(text, QString()).toUtf8());
    (void)ms::slotBounds(QDate(2025, 3, 10), text, zone.isValid() ? zone : QTimeZone::utc());
}

void fuzzTeamAndRoleRecords(QByteArrayView data)
{
    // This area calls no whole-body reader, so bytes that do not parse as JSON end inside
    // readRecords without reaching any of these kinds.
    readRecords<PermissionModel, RoleModel, RoleListModel, AvailablePermission, TeamStatusCounts, Team, TeamsModel,
        TeamUser, TeamDetails, PartnerDetails, BusinessUser, Business>(data);
}

void fuzzTemplateRecords(QByteArrayView data)
{
    readBodies<Template, TemplatesModel>(data);
    readRecords<Template, TemplatesModel>(data);
}

void fuzzCampaignRecords(QByteArrayView data)
{
    readBodies<Campaign, CampaignModel, CampaignRecipientsResponse, CampaignSummary>(data);
    readRecords<MessageTemplateInfo, RecipientStats, Campaign, CampaignModel, CampaignRecipient,
        CampaignRecipientsResponse, CampaignSummary>(data);
}

void fuzzEmailAgentRecords(QByteArrayView data)
{
    // The two list answers are read from raw bytes only. Their row kinds appear again in the call
    // below, where they are read from each object found, whether or not a list surrounds it.
    readBodies<EmailFunnelStatsModel, EmailListResponse<EmailContactModel>, EmailListResponse<EmailCompanyLeadModel>>(
        data);
    readRecords<EmailSeriesDayModel, EmailFunnelStatsModel, EmailTrackedEmail, EmailFoundContact, EmailCompanyLeadModel,
        EmailContactModel, EmailAiTemplateModel, EmailSchedulerConfigModel, OutreachSettingsModel,
        OutreachIntegrationsStatusModel>(data);
}

void fuzzOutreachAgentRecords(QByteArrayView data)
{
    readRecords<VendaroV2Sender, VendaroV2Config, VendaroV2Email, VendaroV2People, VendaroV2Company, VendaroV2Template,
        VendaroV2GeneratedTemplate, VendaroV2GmailAccount, ActivityLogEntry, ActivityTimelineEntry, ActivitySummary,
        ActivityRun>(data);
    // readRecords keeps its parsed document to itself, so the body is parsed again for the list
    // reader.
    const auto value = json::parse(data);
    if (!value)
        return;
    // The order of the tests matters: if_contains gives null for a missing key, and get_array may
    // be called only on a value that is an array. A "results" list in any object the walk finds is
    // used, not just the outermost one, and is read as each of the four kinds.
    for (const json::Object* o : objectsOf(*value))
        if (const json::Value* results = o->if_contains("results"); results && results->is_array()) {
            (void)vendaro_records::readList<VendaroV2Email>(results->get_array());
            (void)vendaro_records::readList<VendaroV2People>(results->get_array());
            (void)vendaro_records::readList<VendaroV2Company>(results->get_array());
            (void)vendaro_records::readList<ActivityLogEntry>(results->get_array());
        }
}

// The account record read, written back and read again, and the shared
// reading rules on every value of it.
void fuzzLinkedinRecords(QByteArrayView data)
{
    // objectsOf returns pointers into this document, so it has to stay alive and unchanged until
    // the loop has ended.
    const auto value = json::parse(data);
    if (!value)
        return;
    for (const json::Object* o : objectsOf(*value)) {
        (void)AutopilotSearchConfig::fromJson(o);
        if (const auto account = LinkedinAccountModel::fromJson(*o)) {
            (void)LinkedinAccountModel::fromJson(account->toJson());
            (void)account->getLeadCount(QStringLiteral("connected"));
            (void)account->messagingModeEnum();
            // A text and a number laid over whatever account the input gave. The copy is only
            // written out, which exercises toJson on a mix of read and changed fields.
            LinkedinAccountChanges changes;
            changes.companyName = QStringLiteral("Kestrel");
            changes.dailyInviteLimit = 5;
            (void)account->copyWith(changes).toJson();
        }
        // The values are passed on without looking at their type, so each rule meets null,
        // numbers, strings, lists and objects alike and has to give some answer for all of them.
        for (const auto& kv : *o) {
            const json::Value* v = &kv.value();
            (void)linkedin_rules::toInt(v);
            (void)linkedin_rules::toText(v);
            (void)linkedin_rules::toBool(v);
            (void)linkedin_rules::toUniqueStringList(v);
            (void)linkedin_rules::toObjectList(v);
            (void)linkedin_rules::toMap(v);
            (void)linkedin_rules::toDate(v);
        }
    }
}

void fuzzWhatsappRecords(QByteArrayView data)
{
    const auto value = json::parse(data);
    if (!value)
        return;
    (void)WhatsAppTemplatesResponse::fromJson(*value);
    // The message reader takes the current time as an argument. A fixed moment makes the same
    // bytes give the same result on any day, so a finding can be replayed.
    const QDateTime now(QDate(2025, 6, 15), QTime(12, 0), QTimeZone::utc());
    for (const json::Object* o : objectsOf(*value)) {
        (void)WhatsAppMessage::fromJson(*o, now);
        (void)WhatsAppMessagesResponse::fromJson(*o);
        (void)WhatsAppTemplate::fromJson(*o);
    }
}

// A page read from its bytes in one pass reads as the page read from its
// document: the same rows and the same failure.
template <class Page> void readsAsTheDocument(QByteArrayView data)
{
    // Each path gets its own error text, so that the two can be compared afterwards. The document
    // path can fail at two steps, the parse and the record, and both write to the same string.
    QString bytesError;
    const std::optional<Page> fromBytes = Page::fromBytes(data, &bytesError);
    QString documentError;
    std::optional<Page> fromDocument;
    if (const auto object = json::parseObject(data, &documentError))
        fromDocument = Page::fromJson(*object, &documentError);
    // This has to come before the rows are compared: once it holds, a page in fromBytes means
    // there is one in fromDocument too, so the dereference below is valid.
    recordCheck(fromBytes.has_value() == fromDocument.has_value() && bytesError == documentError);
    if (fromBytes)
        recordCheck(
            fromBytes->count == fromDocument->count && fromBytes->results.size() == fromDocument->results.size());
}

// The one envelope reader under every rule, the raw rows of the pickers, and
// the pages read in one pass.
void fuzzPagedEnvelope(QByteArrayView data)
{
    (void)paged::readObjects(data);
    readsAsTheDocument<ContactModel>(data);
    readsAsTheDocument<CompanyResponse>(data);
    readsAsTheDocument<LeadsModel>(data);
    const auto object = json::parseObject(data);
    if (!object)
        return;
    // The rules may judge the same object differently, so no result is compared across them. Each
    // page is held only against the envelope read under its own rule.
    for (paged::Envelope envelope :
        { paged::Envelope::Strict, paged::Envelope::Lenient, paged::Envelope::Truncating }) {
        (void)paged::readEnvelope(*object, envelope);
        // The smallest possible row reader: a row is its id, and one whose id does not read gives
        // nothing. That lets the input decide which rows fail, while the paging code is the part
        // under test.
        auto id = [](const json::Object& row, QString*) -> std::optional<qint64> {
            const json::Reader r(row, json::Rule::Strict);
            return r.requiredId("id");
        };
        const auto page = paged::read<qint64>(*object, id, { envelope });
        if (page) {
            // Every row is read or counted, never more than were sent.
            const auto parts = paged::readEnvelope(*object, envelope);
            // With three rows sent and one without a readable id, a page that is returned must
            // hold 2 results and 1 unreadable, 3 in all. A row dropped silently or counted twice
            // breaks the sum. Without a results list there is nothing to count against, so only
            // the envelope itself is required.
            recordCheck(parts
                && (!parts->results || page->results.size() + page->unreadable == qsizetype(parts->results->size())));
        }
    }
}

// Reading any text: no link but http, https and mailto survives. Writing
// what was read and reading it again writes the same (a second save changes
// nothing), and so do runs made up from the bytes.
void fuzzTemplateHtml(QByteArrayView data)
{
    const QString html = recordText(data);
    const QList<RichTextRun> read = template_html::parse(html);
    for (const RichTextRun& r : read)
        recordCheck(r.link.isEmpty() || template_html::isAllowedLink(r.link));
    // The comparison starts from the first writing and not from the input, because the input may
    // spell the same runs in ways the writer does not use.
    const QString once = template_html::toHtml(read);
    const QList<RichTextRun> reread = template_html::parse(once);
    for (const RichTextRun& r : reread)
        recordCheck(r.link.isEmpty() || template_html::isAllowedLink(r.link));
    recordCheck(template_html::toHtml(reread) == once);
    (void)template_html::toPlainText(html);

    // Runs from the bytes: a flags byte, a length byte, that many bytes of text.
    static const QString links[] = { QString(), QStringLiteral("https://a.example/?q=\"<x>\""),
        QStringLiteral("javascript:alert(1)"), QStringLiteral("mailto:a@b.example") };
    QList<RichTextRun> made;
    // The bytes 25 02 68 69 (hex) make one run: flags 0x25 set bold and underline and pick link 2,
    // the length is 2 and the text is "hi", then at moves on by 4. A length of zero gives an empty
    // run but still moves on by 2, so the loop ends.
    for (qsizetype at = 0; at + 2 <= data.size() && made.size() < 32;) {
        const auto flags = quint8(data[at]);
        // The length byte may promise more than is left; cutting it to the rest keeps sliced
        // within the data. The loop condition has already made sure that both header bytes exist.
        const qsizetype length = std::min<qsizetype>(quint8(data[at + 1]), data.size() - at - 2);
        RichTextRun run { QString::fromUtf8(data.sliced(at + 2, length)) };
        run.bold = flags & 1;
        run.italic = flags & 2;
        run.underline = flags & 4;
        run.numbered = flags & 8;
        // Bits 4 and 5 give an index from 0 to 3, which matches the four entries of links; a
        // change in their number needs another mask. The entries include a link with characters
        // HTML must escape and one whose scheme must not survive.
        run.link = links[(flags >> 4) & 3];
        made.append(run);
        at += 2 + length;
    }
    // The made runs may themselves carry the refused link, so the check is on what comes back from
    // the written HTML, not on the runs that went in.
    const QString written = template_html::toHtml(made);
    for (const RichTextRun& r : template_html::parse(written))
        recordCheck(r.link.isEmpty() || template_html::isAllowedLink(r.link));
    // Stricter than the check on read text: the first writing must already be stable, even for
    // runs such as empty ones or neighbours with the same flags.
    recordCheck(template_html::toHtml(template_html::parse(written)) == written);
}

// Text without a placeholder goes out as it came.
void fuzzTemplateVariables(QByteArrayView data)
{
    const QString text = recordText(data);
    // The value filled in is the first third of the text itself, so it can contain placeholders of
    // its own. Texts under three characters give an empty value.
    const qsizetype third = text.size() / 3;
    const QString value = text.left(third);
    const QDate day(2025, 6, 15);
    const QString filled = applyTemplateVariablesOn(day, text, value, value, value);
    // As the value is a piece of the text, a text without "{{" also means a value without it.
    if (!text.contains(QStringLiteral("{{")))
        recordCheck(filled == text);
    (void)replaceTemplateContactName(text, value);
    (void)fillTemplateSamples(text);
}

void fuzzCsvReader(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    const spreadsheet::ReadResult r = spreadsheet::readCsv(bytes);
    // A failed read must leave no rows behind, so that a caller cannot take part of a file for the
    // whole.
    if (r.ok())
        recordCheck(r.rows.size() <= spreadsheet::kMaxRows);
    else
        recordCheck(r.rows.isEmpty());
    // Reporting broken rows instead reads the same rows from a file that has
    // none, and gives every row kept its line.
    const spreadsheet::ReadResult lenient = spreadsheet::readCsv(bytes, spreadsheet::Broken::ReportRows);
    if (lenient.ok())
        recordCheck(lenient.lines.size() == lenient.rows.size());
    // This holds in one direction only: a file the strict reading accepts must read the same
    // leniently, while one it refuses may still give rows in the lenient reading.
    if (r.ok())
        recordCheck(lenient.ok() && lenient.rows == r.rows);
    (void)spreadsheet::detectDelimiter(QString::fromUtf8(bytes));
    (void)spreadsheet::read(QStringLiteral("people.csv"), bytes);
}

void fuzzXlsxReader(QByteArrayView data)
{
    const spreadsheet::ReadResult r = spreadsheet::readXlsx(data.toByteArray());
    if (r.ok())
        recordCheck(r.rows.size() <= spreadsheet::kMaxRows);
    else
        recordCheck(r.rows.isEmpty());
}

// A free-slots answer on a day, length and zone taken from its first bytes:
// the grid is the day's, whatever the windows (and however long they are).
void fuzzSlotGrid(QByteArrayView data)
{
    // Three bytes choose length, zone and day, and the rest is the JSON answer. Exactly three
    // bytes pass this test and leave an empty body.
    if (data.size() < 3)
        return;
    namespace ms = meeting_schedule;
    // Besides the usual lengths there are 7, which does not divide a day evenly, and 1440, a whole
    // day. The zones include offsets that are not whole hours, and Lord Howe, whose clock change
    // is half an hour.
    static const int lengths[] = { 15, 30, 45, 60, 90, 120, 7, 1440 };
    static const char* const zones[] = { "UTC", "Asia/Kolkata", "America/New_York", "Europe/London",
        "Australia/Lord_Howe", "Pacific/Chatham", "America/St_Johns", "Asia/Kathmandu" };
    // The cast to quint8 comes first because char may be signed: 0xFF as -1 would give index -1,
    // but as 255 it gives 255 % 8 = 7, so 1440 minutes. The 8 is the size of both tables and has
    // to change with them.
    const int minutes = lengths[quint8(data[0]) % 8];
    const QTimeZone zone(zones[quint8(data[1]) % 8]);
    // Steps of three days stretch one byte over more than two years, up to 765 days after the
    // start, so days on both sides of clock changes are reached.
    const QDate day = QDate(2025, 1, 1).addDays(quint8(data[2]) * 3);
    const auto object = json::parseObject(data.sliced(3));
    if (!object)
        return;
    const auto answer = TimeSlotModel::fromJson(*object);
    if (!answer)
        return;
    // The same day is built with and without the free windows. The windows may affect other
    // details of a slot, but must not add, drop, move or relabel one.
    const QList<ms::Slot> grid = ms::gridFor(day, minutes, zone, answer->freeSlots, {});
    const QList<ms::Slot> bare = ms::dayGrid(day, minutes, zone);
    // Checked before the loop, which uses the index of one list in the other.
    recordCheck(grid.size() == bare.size());
    for (qsizetype i = 0; i < grid.size(); ++i) {
        recordCheck(grid.at(i).start == bare.at(i).start && grid.at(i).label == bare.at(i).label);
        (void)ms::slotBounds(day, grid.at(i).text(), zone);
    }
}

} // namespace

void appendRecordTargets(std::vector<Target>& all)
{
    // Inserting at the end keeps the entries already in the table. The functions above are local
    // to this file, so a new one runs only once it has a row here.
    all.insert(all.end(),
        {
            { "company_records", &fuzzCompanyRecords },
            { "lead_records", &fuzzLeadRecords },
            { "deal_records", &fuzzDealRecords },
            { "task_records", &fuzzTaskRecords },
            { "meeting_and_zones", &fuzzMeetingAndZones },
            { "team_and_role_records", &fuzzTeamAndRoleRecords },
            { "template_records", &fuzzTemplateRecords },
            { "campaign_records", &fuzzCampaignRecords },
            { "email_agent_records", &fuzzEmailAgentRecords },
            { "outreach_agent_records", &fuzzOutreachAgentRecords },
            { "linkedin_records", &fuzzLinkedinRecords },
            { "whatsapp_records", &fuzzWhatsappRecords },
            { "paged_envelope", &fuzzPagedEnvelope },
            { "template_html", &fuzzTemplateHtml },
            { "template_variables", &fuzzTemplateVariables },
            { "csv_reader", &fuzzCsvReader },
            { "xlsx_reader", &fuzzXlsxReader },
            { "slot_grid", &fuzzSlotGrid },
        });
}

} // namespace kestrum_fuzz
