/*
 * Holds the state of a lead search form, fills it from the chosen agent and turns it into search
 * arguments, or imports profile addresses from a file. Choosing an agent sets selectedAgent, whose
 * change handler runs prefillFromAgent; searchLeads hands the map from buildSearchArgs to the
 * function held by openResults. The import goes from the file picker through profileUrls and a
 * confirmation to importCSVLeads, which posts the addresses for the agent selected at that moment.
 * Both coroutines test a lifetime guard after a wait, before they touch the controller again.
 */
#include "controller/linkedin/linkedin_add_lead_controller.h"

#include "core/navigator.h"
#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/linkedin_search_service.h"
#include "utils/csv_file_mixin.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QUrl>
#include <QUrlQuery>

LinkedinAddLeadController::LinkedinAddLeadController()
{
    // Blanks alone count as text here, although buildSearchArgList trims the address before it is
    // sent.
    connect(&urlController, &TextEditingController::textChanged, this,
        [this](const QString& text) { hasUrlText = !text.isEmpty(); });
}

LinkedinAddLeadController::~LinkedinAddLeadController() = default;

// prefillFromAgent picks from this list, so a stored tone without an entry here leaves the
// selected tone as it was.
const QStringList& LinkedinAddLeadController::tones()
{
    static const QStringList list { QStringLiteral("Professional"), QStringLiteral("Casual"), QStringLiteral("Funny"),
        QStringLiteral("Cheering"), QStringLiteral("Marketing"), QStringLiteral("Thoughtful") };
    return list;
}

const QRegularExpression& LinkedinAddLeadController::profileUrlPattern()
{
    // The domain is escaped so that its dots match only dots. The pattern is built at the first
    // call and kept, so a later change of the configured domain has no effect on it. The address
    // ends at a blank or at one of , ; < > ], which lets it be cut out of surrounding text.
    static const QRegularExpression pattern(QStringLiteral("https?://(www\\.)?")
        + QRegularExpression::escape(env::value(env::kLinkedinWebDomain).trimmed())
        + QStringLiteral("/in/[^\\s,;<>\\]]+"));
    return pattern;
}

QString LinkedinAddLeadController::extractKeyword(const QString& text)
{
    // Typed keywords are no address with a query, so they leave through one of the two early
    // returns unchanged.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.hasQuery())
        return text;
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("keywords")))
        return text;
    // The raw value, with "+" as a blank, decoded once.
    QString raw = query.queryItemValue(QStringLiteral("keywords"), QUrl::FullyEncoded);
    // The plus signs must become blanks before the percent decoding: "a%2Bb+c" turns into "a%2Bb
    // c" and then "a+b c". In the other order the encoded plus would be lost as a blank too.
    raw.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(raw.toUtf8());
}

QStringList LinkedinAddLeadController::profileUrls(const QList<QStringList>& rows)
{
    QStringList urls;
    for (const QStringList& row : rows)
        for (const QString& cell : row) {
            // The match may start anywhere in the cell, and only the matched part is kept. Cells
            // without a match, such as headings, are passed over.
            const QRegularExpressionMatch m = profileUrlPattern().match(cell);
            if (m.hasMatch())
                urls << m.captured(0);
        }
    return urls;
}

void LinkedinAddLeadController::onInit()
{
    LinkedinMainController::onInit();
    // The handler covers agents chosen from now on; one that is already selected after the base
    // class has run is handled by the direct call below.
    selectedAgent.changes(lifetime(), [this](const std::optional<LinkedinAccountModel>& agent) {
        if (agent)
            prefillFromAgent(*agent);
    });
    if (const auto& agent = selectedAgent.peek())
        prefillFromAgent(*agent);
}

void LinkedinAddLeadController::onAgentChanged(std::optional<LinkedinAccountModel> agent)
{
    // The assignment is all that is needed, since the handler set up in onInit does the
    // prefilling.
    selectedAgent = std::move(agent);
}

void LinkedinAddLeadController::prefillFromAgent(const LinkedinAccountModel& agent)
{
    // The comparison ignores case and outer blanks, but the listed spelling is stored: " casual"
    // selects "Casual".
    const QString tone = agent.commentTone.trimmed().toLower();
    if (!tone.isEmpty())
        for (const QString& t : tones())
            if (t.toLower() == tone) {
                selectedTone = t;
                break;
            }
    // Without a saved search the rest of the form keeps its present values, including those taken
    // from an earlier agent.
    if (!agent.autopilotSearchConfig)
        return;
    const AutopilotSearchConfig& c = *agent.autopilotSearchConfig;
    // These names are the same ones buildSearchArgList writes as source_type, so both places must
    // change together. An unknown name leaves the mode and the search type alone.
    if (c.sourceType == u"build_via_url") {
        inputMode = 1;
    } else if (c.sourceType == u"build_via_post_search") {
        inputMode = 0;
        searchType = QStringLiteral("Post");
    } else if (c.sourceType == u"build_search") {
        inputMode = 0;
        searchType = QStringLiteral("People");
    }
    keywordController.setText(extractKeyword(c.keywords));
    jobTitleController.setText(c.jobTitle);
    companyController.setText(c.company);
    locationController.setText(c.location);
    industryController.setText(c.industry);
    // Only the three known degrees are taken over; another value keeps the current choice.
    if (c.networkDistance == u"1st" || c.networkDistance == u"2nd" || c.networkDistance == u"3rd")
        networkDegree = c.networkDistance;
    // The 64-bit limit is capped before the cast so that it cannot wrap to a negative int. Zero or
    // less keeps the limit already shown.
    if (c.maxResults > 0)
        resultLimit = int(std::min<qint64>(c.maxResults, std::numeric_limits<int>::max()));
    autopilotEnabled = c.autoPipeline;
    afterSearchMode = c.autoPipeline ? QStringLiteral("Auto") : QStringLiteral("Review");
    // Filled refine fields open the section so that the user sees them; empty ones do not close
    // it.
    if (!c.jobTitle.isEmpty() || !c.company.isEmpty() || !c.location.isEmpty() || !c.industry.isEmpty())
        isRefineExpanded = true;
}

QList<std::pair<QString, QVariant>> LinkedinAddLeadController::buildSearchArgList() const
{
    // Exactly one of the three flags is true. The address mode wins over the search type:
    // inputMode 1 with "Post" still gives build_via_url.
    const bool urlMode = inputMode.peek() == 1;
    const bool post = !urlMode && searchType.peek() == u"Post";
    const bool people = !urlMode && !post;
    const auto& agent = selectedAgent.peek();
    // The filters belong to a people search only. In the other modes they go out empty even if
    // their fields still hold text, so switching the mode need not clear the form.
    const auto refine
        = [people](const TextEditingController& field) { return people ? field.text().trimmed() : QString(); };
    // Each key is present in every mode, with an empty string or 0 where nothing applies.
    return {
        { QStringLiteral("keyword"), urlMode ? QString() : keywordController.text().trimmed() },
        { QStringLiteral("url"), urlMode ? urlController.text().trimmed() : QString() },
        { QStringLiteral("agent"), agent ? agent->id : qint64(0) },
        { QStringLiteral("unipile_account_id"), agent ? agent->unipileAccountId : QString() },
        { QStringLiteral("auto_pipeline"), afterSearchMode.peek().toLower() == u"auto" },
        { QStringLiteral("company"), refine(companyController) },
        { QStringLiteral("industry"), refine(industryController) },
        { QStringLiteral("job_title"), refine(jobTitleController) },
        { QStringLiteral("location"), refine(locationController) },
        { QStringLiteral("max_results"), resultLimit.peek() },
        { QStringLiteral("network_distance"), people ? networkDegree.peek() : QString() },
        { QStringLiteral("source_type"),
            urlMode ? QStringLiteral("build_via_url")
                    : (post ? QStringLiteral("build_via_post_search") : QStringLiteral("build_search")) },
    };
}

// The map sorts by key, so a caller that needs the order of the list must use buildSearchArgList.
QVariantMap LinkedinAddLeadController::buildSearchArgs() const
{
    QVariantMap map;
    for (const auto& [key, value] : buildSearchArgList())
        map.insert(key, value);
    return map;
}

void LinkedinAddLeadController::searchLeads()
{
    // The results route's runner reads the arguments (the compact screens).
    openResults()(QStringLiteral("/linkedin-leads-result"), buildSearchArgs());
}

// Returns a reference to one shared function, so assigning to it replaces the way the route is
// opened for all controllers of this class.
std::function<void(QString, QVariantMap)>& LinkedinAddLeadController::openResults()
{
    static std::function<void(QString, QVariantMap)> open
        = [](QString route, QVariantMap args) { core::Navigator::instance().to(route, args); };
    return open;
}

void LinkedinAddLeadController::incrementMaxResults()
{
    resultLimit = resultLimit.peek() + 1;
}

void LinkedinAddLeadController::decrementMaxResults()
{
    // The limit stops at 1 and never reaches zero.
    if (resultLimit.peek() > 1)
        resultLimit = resultLimit.peek() - 1;
}

QCoro::Task<> LinkedinAddLeadController::pickAndParseLinkedInCSV()
{
    // Taken before the first wait, while the controller is certain to exist.
    auto guard = lifetime().guard();
    // The drop zone names .txt files too: a text file of comma-separated rows.
    const SheetPick pick
        = co_await CsvFileMixin::pickAndParseRows(spreadsheet::Broken::FailFile, CsvFileMixin::Kinds::SheetsAndText);
    if (!guard)
        co_return;
    if (!pick.sheet) {
        // A refusal names the file and the reason; a cancel says nothing.
        if (!pick.error.isEmpty())
            customSnackBar(pick.message(), ToastType::failed);
        co_return;
    }
    const QStringList urls = profileUrls(pick.sheet->rows);
    if (urls.isEmpty()) {
        customSnackBar(
            QStringLiteral("No %1/in/ URLs found in this file.").arg(env::value(env::kLinkedinWebDomain).trimmed()),
            ToastType::failed);
        co_return;
    }
    const bool one = urls.size() == 1;
    const bool accepted = co_await ui().ask(QStringLiteral("Import LinkedIn Leads"),
        QStringLiteral("%1 LinkedIn profile%2 found.\nSend to import queue?").arg(urls.size()).arg(one ? "" : "s"),
        QStringLiteral("Import"));
    // The guard is tested again because the controller can also disappear while the question is
    // open.
    if (!guard || !accepted)
        co_return;
    co_await importCSVLeads(urls);
}

QCoro::Task<> LinkedinAddLeadController::importCSVLeads(QStringList urls)
{
    // A second call during a running import ends here without a message. The flag is set before
    // the wait, so the two cannot overlap.
    if (isImporting.peek())
        co_return;
    const auto& agent = selectedAgent.peek();
    // This check comes before isImporting is set, so leaving here does not block the next import.
    if (!agent) {
        customSnackBar(QStringLiteral("Please select an account first"), ToastType::failed);
        co_return;
    }
    auto guard = lifetime().guard();
    isImporting = true;
    // The agent's values are copied into the body before the wait; choosing another agent
    // meanwhile does not redirect this import.
    json::Object body { { "agent_id", agent->id }, { "delay_seconds", 90 },
        { "unipile_account_id", json::toJsonString(agent->unipileAccountId) } };
    json::Array list;
    for (const QString& url : urls)
        list.push_back(json::fromQString(url));
    body["urls"] = std::move(list);
    qCDebug(lcApp).noquote() << "[importCSVLeads] POST" << ApiPath::importLinkedinCSV() << "urls=" << urls.size();
    const EndpointReply reply = co_await linkedin_search_service::importProfiles(std::move(body));
    if (!guard)
        co_return;
    qCDebug(lcApp).noquote() << "[importCSVLeads] response" << reply.status;
    // The order matters: a refusal or a reply with program text is reported first, then any other
    // failure, and only what remains counts as queued.
    if (reply.refused() || reply.hasProgramText())
        customSnackBar(
            failure_text::orRefusal(reply, QStringLiteral("Import failed (%1)").arg(reply.status)), ToastType::failed);
    else if (!reply.ok())
        customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
    else
        customSnackBar(
            QStringLiteral("Queued %1 lead%2 successfully").arg(urls.size()).arg(urls.size() == 1 ? "" : "s"),
            ToastType::success);
    // All three outcomes come through here and allow the next import.
    isImporting = false;
}
