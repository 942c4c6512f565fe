/*
 * Builds the full addresses that the services send their requests to; it sends nothing itself and
 * keeps no state. Table getters hand a path with "{}" marks to mainApi or aiApi, which pick the
 * host and let filledApiPath put the arguments in. Text arguments are encoded once, when they
 * become a PathArg. The getters after the table that take optional or filter values add their
 * query piece by piece and encode free text themselves, while ready-made query pieces go in as
 * they came. The host is asked of env at each call, so no address is held here between calls.
 */
#include "service/api_path.h"

#include "models/customization/customization_list.h"

#include "utils/env.h"
#include "utils/query_encoder.h"

#include <QStringList>

#include <string_view>

// The text is encoded here and not again later, so callers pass it raw: text encoded beforehand
// would go through the encoder a second time. filledApiPath then pastes the stored text in without
// looking at it.
PathArg::PathArg(const QString& v)
    : m_text(query::encodeComponent(v))
{
}

namespace {

// `base` then `path` with each "{}" replaced by the next argument's text.
template <class... Args> QString filledApiPath(const QString& base, std::u16string_view path, const Args&... args)
{
    // The empty string at the end keeps the array from having no elements when a path takes no
    // arguments, which C++ does not allow. It also means that one mark more than there are
    // arguments is filled with nothing. Beyond that there is no element to read, and next is not
    // checked, so a path must hold exactly one mark for each argument; a surplus argument is
    // dropped without a word.
    const QString pieces[] = { args.text()..., QString() };
    QString out = base;
    qsizetype next = 0;
    std::size_t from = 0;
    // Copies the path in stretches: from is where the uncopied part begins, at is the next mark.
    // With the path /contacts/{}/ and the argument 42, at is 10, so /contacts/ and 42 are added
    // and from becomes 12; the next search finds nothing and the last slash is left for the
    // return.
    for (std::size_t at = path.find(u"{}"); at != std::u16string_view::npos; at = path.find(u"{}", from)) {
        // Only the path is searched, not the text built so far, so a {} inside an argument or the
        // base stays as it is. The view avoids a copy of the stretch and needs the path's
        // characters to live until the function returns.
        out += QStringView(path.data() + from, qsizetype(at - from)) + pieces[next++];
        from = at + 2;
    }
    // A path without marks never enters the loop, so from is still 0 and the whole path is added
    // here. When the path ends in a mark, as in /google/sheets/{}, the rest is empty and adds
    // nothing.
    return out + QStringView(path.data() + from, qsizetype(path.size() - from));
}

template <class... Args> QString mainApi(std::u16string_view path, const Args&... args)
{
    // Base and path are joined as they are, with no slash put in or taken out. The paths here
    // bring their own leading slash, so a base that ended in one would give a double slash.
    return filledApiPath(env::baseUrl(), path, args...);
}

template <class... Args> QString aiApi(std::u16string_view path, const Args&... args)
{
    // The choice between the two helpers is the only thing that decides the host; the path text
    // says nothing about it, as the /ai-sdr/ paths on the main API show.
    return filledApiPath(env::aiBaseUrl(), path, args...);
}

} // namespace

// The endpoint table: each getter with its host (the main API or the AI
// service) and its path as the server names it; "{}" takes the getter's
// arguments in order. The verbs are beside the declarations in the header.
// clang-format off
QString ApiPath::login()                                         { return mainApi(u"/token/obtain/"); }
// This path and the next have no closing slash, while those of login and otpVerify have one. The
// helpers do not even this out, so the slash is part of what has to be kept when a path is edited.
QString ApiPath::loginOtp()                                      { return mainApi(u"/login_otp"); }
QString ApiPath::verifyLoginOtp()                                { return mainApi(u"/verify_login_otp"); }
QString ApiPath::otpVerify()                                     { return mainApi(u"/otp_verify/"); }
QString ApiPath::verifyEmail()                                   { return mainApi(u"/verify_email/"); }
QString ApiPath::forgotPassword()                                { return mainApi(u"/forgot_password/"); }
QString ApiPath::resetOldPassword()                              { return mainApi(u"/reset_old_password/"); }
QString ApiPath::userDeleteAccount()                             { return mainApi(u"/user/delete_account/"); }
QString ApiPath::userSelfDetail()                                { return mainApi(u"/user/self_detail/"); }
QString ApiPath::getWorkflowSidebar()                            { return mainApi(u"/user_preference/?page=workflow_sidebar"); }
QString ApiPath::accountDetails()                                { return mainApi(u"/business/"); }
// The open ? lets a caller add its first parameter directly: getBusiness() followed by page=2 ends
// in /business/?page=2. accountDetails gives the same collection without it, and there the caller
// would have to bring the ? itself. The same pair of forms comes back for contacts, lists,
// companies, records, templates and campaigns.
QString ApiPath::getBusiness()                                   { return mainApi(u"/business/?"); }
QString ApiPath::getBusinessName()                               { return mainApi(u"/business/?ordering=-createdAt&page=1&page_size=20"); }
// Both parameters have the same type, so swapped arguments compile. The page comes first:
// exportBusiness(2, 50) ends in ?page=2&page_size=50.
QString ApiPath::exportBusiness(const PathArg& page, const PathArg& size) { return mainApi(u"/business/export/?page={}&page_size={}", page, size); }
QString ApiPath::signUp()                                        { return mainApi(u"/business/sign_up/"); }
// The UTF-16 copy is a temporary that lives until the end of the return expression, long enough
// for mainApi to read it through its string view. Holding the view in a variable first would leave
// it pointing at freed text.
QString ApiPath::customizationList(CustomizationSubCategory list)  { return mainApi(customization::listPath(list).toStdU16String()); }
// The suffix has no leading slash, so the text from listPath has to end in one for bulk-sync to be
// a segment of its own. The outer QString(...) makes a real string of the sum, which in builds
// with Qt's string builder would otherwise be a builder object without toStdU16String.
QString ApiPath::customizationBulkSync(CustomizationSubCategory list) { return mainApi(QString(customization::listPath(list) + u"bulk-sync/").toStdU16String()); }
QString ApiPath::getAccountById(const PathArg& id)               { return mainApi(u"/business/{}/", id); }
QString ApiPath::fetchCountryUrl()                               { return mainApi(u"/country/?all=true"); }
QString ApiPath::getCurrencies()                                 { return mainApi(u"/currency/?all=true"); }
QString ApiPath::createContact()                                 { return mainApi(u"/contacts/"); }
QString ApiPath::getContactData()                                { return mainApi(u"/contacts/?"); }
QString ApiPath::assignCompanyToContacts()                       { return mainApi(u"/contacts/assign_company/"); }
QString ApiPath::bulkAssignPartners()                            { return mainApi(u"/contacts/bulk_assign_partners/"); }
QString ApiPath::bulkDeleteContacts()                            { return mainApi(u"/contacts/bulk_delete/"); }
QString ApiPath::bulkUpload()                                    { return mainApi(u"/contacts/bulk_upload/"); }
QString ApiPath::getContactsCallRemark()                         { return mainApi(u"/contacts/call_remark/"); }
QString ApiPath::getContactsCallStatus()                         { return mainApi(u"/contacts/call_status/"); }
QString ApiPath::contactUs()                                     { return mainApi(u"/contacts/contact_us_data/"); }
QString ApiPath::addCustomLog()                                  { return mainApi(u"/contacts/custom_log/"); }
QString ApiPath::addContactNote()                                { return mainApi(u"/contacts/notes/"); }
QString ApiPath::getDepartment()                                 { return mainApi(u"/contacts/filter-dropdowns/"); }
// The id goes in as a query value and not as a path segment, so the ? is used up and further
// parameters need a leading &. The company, lead and deal logs are built the same way.
QString ApiPath::getContactLogs(const PathArg& contact)          { return mainApi(u"/contacts/get_contact_logs/?contact_id={}", contact); }
QString ApiPath::moveToLeads()                                   { return mainApi(u"/contacts/move_to_leads/"); }
QString ApiPath::getContactSources()                             { return mainApi(u"/contacts/sources/"); }
QString ApiPath::updateCallStatus()                              { return mainApi(u"/contacts/update_call_status/"); }
QString ApiPath::updateRemarks()                                 { return mainApi(u"/contacts/update_remarks/"); }
QString ApiPath::updateContact(const PathArg& id)                { return mainApi(u"/contacts/{}/", id); }
QString ApiPath::getMasterContacts()                             { return mainApi(u"/mastercontacts/"); }
QString ApiPath::getMasterContactById(const PathArg& id)         { return mainApi(u"/mastercontacts/{}/", id); }
QString ApiPath::createList()                                    { return mainApi(u"/lists/"); }
QString ApiPath::getContactLists()                               { return mainApi(u"/lists/?"); }
// This getter and the five after it give one and the same address; the kind of list shows only in
// the name. The address cannot tell a wrong kind of id apart, and a change of the path has to be
// made in all six. Their shape, one PathArg in and a QString out, is the one
// answer_read::getSavedList takes as its path function, so an extra parameter would stop them from
// being passed there.
QString ApiPath::getBusinessListById(const PathArg& id)          { return mainApi(u"/lists/{}/", id); }
QString ApiPath::getCompanyListById(const PathArg& id)           { return mainApi(u"/lists/{}/", id); }
QString ApiPath::getContactListById(const PathArg& id)           { return mainApi(u"/lists/{}/", id); }
QString ApiPath::getDealListById(const PathArg& id)              { return mainApi(u"/lists/{}/", id); }
QString ApiPath::getLeadListById(const PathArg& id)              { return mainApi(u"/lists/{}/", id); }
QString ApiPath::getPartnerListById(const PathArg& id)           { return mainApi(u"/lists/{}/", id); }
QString ApiPath::addPartnersToList(const PathArg& list)          { return mainApi(u"/lists/{}/add_records/", list); }
QString ApiPath::createCompany()                                 { return mainApi(u"/companies/"); }
QString ApiPath::getCompanyData()                                { return mainApi(u"/companies/?"); }
QString ApiPath::getCompanyIndustries()                          { return mainApi(u"/companies/?distinct_field=industry"); }
QString ApiPath::companiesBulkUpload()                           { return mainApi(u"/companies/bulk_upload/"); }
QString ApiPath::addCustomCompanyLog()                           { return mainApi(u"/companies/custom_log/"); }
QString ApiPath::getCompanyLogs(const PathArg& company)          { return mainApi(u"/companies/get_company_logs/?company_id={}", company); }
QString ApiPath::updateCompany(const PathArg& id)                { return mainApi(u"/companies/{}/", id); }
QString ApiPath::allocateCompanyContacts(const PathArg& id)      { return mainApi(u"/companies/{}/allocate_contacts/", id); }
QString ApiPath::getMasterCompanies()                            { return mainApi(u"/mastercompanies/"); }
QString ApiPath::getMasterCompanyById(const PathArg& id)         { return mainApi(u"/mastercompanies/{}/", id); }
// The lead getters are split over two roots: a lead itself is addressed under /records/, while
// getLeadStage and getLeadCallRemark use /leads/. A search for one root alone misses the other
// group.
QString ApiPath::createLead()                                    { return mainApi(u"/records/"); }
QString ApiPath::getRecords()                                    { return mainApi(u"/records/?"); }
QString ApiPath::getIndustriesRecords()                          { return mainApi(u"/records/?ordering=-createdAt&distinct_field=industry"); }
QString ApiPath::bulkAssignLeadsPartners()                       { return mainApi(u"/records/bulk_assign_partners/"); }
QString ApiPath::leadsBulkUpload()                               { return mainApi(u"/records/bulk_upload/"); }
QString ApiPath::addCustomLeadLog()                              { return mainApi(u"/records/custom_log/"); }
QString ApiPath::getLeadLogs(const PathArg& lead)                { return mainApi(u"/records/get_lead_logs/?lead_id={}", lead); }
QString ApiPath::unassignPartnersFromContact()                   { return mainApi(u"/records/unassign_partners_from_contact/"); }
QString ApiPath::unassignPartnersFromLead()                      { return mainApi(u"/records/unassign_partners_from_lead/"); }
QString ApiPath::getLeadById(const PathArg& id)                  { return mainApi(u"/records/{}/", id); }
QString ApiPath::updateStage(const PathArg& lead)                { return mainApi(u"/records/{}/update_business_stage/", lead); }
QString ApiPath::addToContacts()                                 { return mainApi(u"/leads/add-to-contacts/"); }
QString ApiPath::getLeadCallRemark()                             { return mainApi(u"/leads/call_remark/"); }
QString ApiPath::getLeadStage()                                  { return mainApi(u"/leads/lead_stage/"); }
QString ApiPath::userIcps()                                      { return mainApi(u"/leads/user-icps/"); }
QString ApiPath::userIcpsQuestionnaireGenerate()                 { return mainApi(u"/leads/user-icps/generate-from-questionnaire/"); }
QString ApiPath::userIcpsGenerate()                              { return mainApi(u"/leads/user-icps/generate/"); }
QString ApiPath::userIcpsQuestionnaire()                         { return mainApi(u"/leads/user-icps/questionnaire/"); }
QString ApiPath::userIcpById(const PathArg& id)                  { return mainApi(u"/leads/user-icps/{}/", id); }
QString ApiPath::getTagsAutocomplete()                           { return mainApi(u"/tags/autocomplete/"); }
QString ApiPath::bulkCreateTags()                                { return mainApi(u"/tags/bulk-create/"); }
// Unlike getRecords, this address ends without a ?, so a caller with parameters has to add the ?
// first. Appending page=2 directly would make it part of the path: /deals/page=2.
QString ApiPath::getDeals()                                      { return mainApi(u"/deals/"); }
QString ApiPath::bulkAssignDealsPartners()                       { return mainApi(u"/deals/bulk_assign/"); }
QString ApiPath::addCustomDealLog()                              { return mainApi(u"/deals/custom_log/"); }
QString ApiPath::getDealStage()                                  { return mainApi(u"/deals/deal_stage/"); }
QString ApiPath::getDealLogs(const PathArg& deal)                { return mainApi(u"/deals/get_deal_logs/?deal_id={}", deal); }
QString ApiPath::getDealPipeline()                               { return mainApi(u"/deals/pipeline/"); }
QString ApiPath::getDealPriority()                               { return mainApi(u"/deals/priority/"); }
QString ApiPath::getDealReferralSource()                         { return mainApi(u"/deals/referral_source/"); }
QString ApiPath::getDealType()                                   { return mainApi(u"/deals/type/"); }
QString ApiPath::updateDeal(const PathArg& id)                   { return mainApi(u"/deals/{}/", id); }
QString ApiPath::createTeam()                                    { return mainApi(u"/partners/"); }
QString ApiPath::getDealOwnersRecords()                          { return mainApi(u"/partners/?ordering=-createdAt&all=true"); }
// Teams and partners come from one collection and are told apart by the query alone:
// user_group=Partner here, user_group_exclude=Partner in getTeams. The group name has to stay the
// same in both for the two lists to complement each other.
QString ApiPath::getPartners()                                   { return mainApi(u"/partners/?user_group=Partner"); }
QString ApiPath::getTeams()                                      { return mainApi(u"/partners/?user_group_exclude=Partner&from_source=teams"); }
QString ApiPath::bulkAssignTeamsBusiness()                       { return mainApi(u"/partners/bulk_assign_business/"); }
QString ApiPath::getAssigneeName()                               { return mainApi(u"/partners/get-all-partners/?user_group=Sales,Sub-Admin&all=true"); }
QString ApiPath::getContactAssignees()                           { return mainApi(u"/partners/get-all-partners/?user_group_exclude=Partner&all=true"); }
QString ApiPath::moveTeamsToPartners()                           { return mainApi(u"/partners/move_to_partners/"); }
QString ApiPath::movePartnersToTeams()                           { return mainApi(u"/partners/move_to_teams/"); }
QString ApiPath::getTeamById(const PathArg& id)                  { return mainApi(u"/partners/{}/", id); }
QString ApiPath::createRole()                                    { return mainApi(u"/group/"); }
QString ApiPath::getRoles()                                      { return mainApi(u"/group/?ordering=-createdAt&all=false"); }
QString ApiPath::getRoleById(const PathArg& id)                  { return mainApi(u"/group/{}/", id); }
QString ApiPath::getAllPermissions()                             { return mainApi(u"/permission/?all=true"); }
QString ApiPath::sendInvites()                                   { return mainApi(u"/invitation/"); }
// The closing & plays the part that ? plays in getContactData: a caller adds page=2 directly and
// gets ?ordering=-invited_date&page=2. A second & from the caller would leave an empty parameter
// between them.
QString ApiPath::getInvites()                                    { return mainApi(u"/invitation/?ordering=-invited_date&"); }
QString ApiPath::bulkDeleteInvites()                             { return mainApi(u"/invitation/bulk_delete/"); }
QString ApiPath::exportInvitations()                             { return mainApi(u"/invitation/export/"); }
QString ApiPath::resendInvite(const PathArg& id)                 { return mainApi(u"/invitation/{}/resend/", id); }
QString ApiPath::getTasks()                                      { return mainApi(u"/tasks/"); }
QString ApiPath::getTaskPriority()                               { return mainApi(u"/tasks/priority/"); }
QString ApiPath::getTaskStatus()                                 { return mainApi(u"/tasks/status/"); }
QString ApiPath::getTaskType()                                   { return mainApi(u"/tasks/task_type/"); }
QString ApiPath::updateTask(const PathArg& id)                   { return mainApi(u"/tasks/{}/", id); }
QString ApiPath::createMeeting()                                 { return mainApi(u"/meetings/"); }
QString ApiPath::deleteBulkMeetings()                            { return mainApi(u"/meetings/bulk_delete/"); }
QString ApiPath::deleteEventMeeting()                            { return mainApi(u"/event-types"); }
QString ApiPath::getEvent()                                      { return mainApi(u"/event-types/"); }
QString ApiPath::updateMeetingTypes(const PathArg& id)           { return mainApi(u"/event-types/{}/", id); }
QString ApiPath::selectAvailableMeeting()                        { return mainApi(u"/working-hours/"); }
QString ApiPath::updateAvailableMeeting(const PathArg& id)       { return mainApi(u"/working-hours/{}/", id); }
QString ApiPath::getMeetingsSlot()                               { return mainApi(u"/google/calendar/slots/?"); }
QString ApiPath::gmailLogin()                                    { return mainApi(u"/google/login/"); }
// Spreadsheet and tab are encoded apart, each as its own PathArg, and the slash between them comes
// from the path. Joining them into one argument would send that slash through the encoder too.
QString ApiPath::getSheetData(const PathArg& spreadsheet, const PathArg& tab) { return mainApi(u"/google/sheet-data/{}/{}/", spreadsheet, tab); }
QString ApiPath::getSheetTabs(const PathArg& spreadsheet)        { return mainApi(u"/google/sheets/{}", spreadsheet); }
QString ApiPath::createTemplate()                                { return mainApi(u"/templates/"); }
QString ApiPath::getTemplates()                                  { return mainApi(u"/templates/?"); }
QString ApiPath::vendaroV2Templates()                            { return mainApi(u"/templates/?template_type=OUTREACH"); }
QString ApiPath::whatsappTemplates()                             { return mainApi(u"/templates/?template_type=WHATSAPP"); }
QString ApiPath::getTemplateById(const PathArg& id)              { return mainApi(u"/templates/{}/", id); }
QString ApiPath::whatsappDisconnect()                            { return mainApi(u"/whatsapp/disconnect/"); }
QString ApiPath::whatsappMessages(const PathArg& id)             { return mainApi(u"/whatsapp/messages/{}/", id); }
QString ApiPath::whatsappSend()                                  { return mainApi(u"/whatsapp/send/"); }
QString ApiPath::whatsappStatus()                                { return mainApi(u"/whatsapp/status/"); }
QString ApiPath::createCampaign()                                { return mainApi(u"/campaigns/"); }
QString ApiPath::getCampaigns()                                  { return mainApi(u"/campaigns/?"); }
QString ApiPath::getCampaignById(const PathArg& id)              { return mainApi(u"/campaigns/{}/", id); }
QString ApiPath::getCampaignRecipients(const PathArg& id)        { return mainApi(u"/campaigns/{}/recipients/?", id); }
QString ApiPath::getCampaignRecipientsSummary(const PathArg& id) { return mainApi(u"/campaigns/{}/recipients_summary/", id); }
QString ApiPath::getEmailAiTemplates()                           { return mainApi(u"/email-ai-templates/"); }
QString ApiPath::vendaroV2GenerateTemplate()                     { return mainApi(u"/email-ai-templates/generate/"); }
QString ApiPath::updateEmailAiTemplate(const PathArg& id)        { return mainApi(u"/email-ai-templates/{}/", id); }
QString ApiPath::getOutreachSettings()                           { return mainApi(u"/hiring-outreach-settings/"); }
QString ApiPath::getOutreachIntegrationsStatus()                 { return mainApi(u"/hiring-outreach-settings/integrations_status/"); }
QString ApiPath::patchOutreachSettings(const PathArg& id)        { return mainApi(u"/hiring-outreach-settings/{}/", id); }
QString ApiPath::postOutreachRunNow(const PathArg& id)           { return mainApi(u"/hiring-outreach-settings/{}/run_now/", id); }
QString ApiPath::getEmailSchedulerConfig()                       { return mainApi(u"/hiring-outreach-results/automation/scheduler/config/"); }
QString ApiPath::getEmailSchedulerStatus()                       { return mainApi(u"/hiring-outreach-results/automation/scheduler/status/"); }
QString ApiPath::getEmailCombinedContacts()                      { return mainApi(u"/hiring-outreach-results/combined_contacts/"); }
QString ApiPath::getEmailCombinedLeads()                         { return mainApi(u"/hiring-outreach-results/combined_leads/"); }
QString ApiPath::getEmailFunnelStats()                           { return mainApi(u"/hiring-outreach-results/funnel_stats/"); }
QString ApiPath::vendaroV2ActivityTimeline()                     { return mainApi(u"/outreach/activity/?page=1&page_size=20"); }
QString ApiPath::vendaroV2Config()                               { return mainApi(u"/outreach/config/"); }
QString ApiPath::vendaroV2UpdateConfig(const PathArg& id)        { return mainApi(u"/outreach/config/{}/", id); }
// The size is part of the text here and in the next two getters (200, then 500 and 500), and no
// page is named. A longer collection needs a page parameter added with &, as one answer is asked
// to hold no more than that.
QString ApiPath::vendaroV2Companies()                            { return mainApi(u"/outreach/discovered-companies/?page_size=200"); }
QString ApiPath::vendaroV2Peoples()                              { return mainApi(u"/outreach/discovered-peoples/?page_size=500"); }
QString ApiPath::vendaroV2Emails()                               { return mainApi(u"/outreach/emails/?page_size=500"); }
QString ApiPath::vendaroV2Draft()                                { return mainApi(u"/outreach/emails/draft/"); }
QString ApiPath::vendaroV2ImportContacts()                       { return mainApi(u"/outreach/emails/import-contacts/"); }
// Both keys are sent whatever their values. vendaroV2Logs uses the same path but leaves its level
// out when there is nothing to filter by.
QString ApiPath::vendaroV2RunLogs(const PathArg& run, const PathArg& event) { return mainApi(u"/outreach/logs/?run_id={}&event={}&page_size=100", run, event); }
QString ApiPath::vendaroV2ActivityRuns()                         { return mainApi(u"/outreach/logs/runs/"); }
QString ApiPath::vendaroV2ActivitySummary()                      { return mainApi(u"/outreach/logs/summary/"); }
QString ApiPath::vendaroV2Senders()                              { return mainApi(u"/outreach/senders/"); }
QString ApiPath::vendaroV2AvailableGmail()                       { return mainApi(u"/outreach/senders/available-gmail/"); }
QString ApiPath::vendaroV2UpdateSender(const PathArg& id)        { return mainApi(u"/outreach/senders/{}/", id); }
QString ApiPath::vendaroV2AiPreview()                            { return mainApi(u"/outreach/templates/ai-preview/"); }
QString ApiPath::vendaroV2Warmup()                               { return mainApi(u"/outreach/warmup/"); }
// The /ai-sdr/ paths go to the main API although the /api/sdr/ ones further down go to the AI
// service. Work on one job can thus cross hosts: triggerLinkedinJob uses the AI service,
// getLinkedinJobProgress the main API.
QString ApiPath::getLinkedinAgents()                             { return mainApi(u"/ai-sdr/agents/"); }
QString ApiPath::getLinkedinAgentDetail(const PathArg& id)       { return mainApi(u"/ai-sdr/agents/{}/", id); }
QString ApiPath::getLinkedinStat()                               { return mainApi(u"/ai-sdr/dashboard/stats/"); }
QString ApiPath::getLinkedinSearchJobs()                         { return mainApi(u"/ai-sdr/jobs/"); }
QString ApiPath::getLinkedinJobProgress(const PathArg& job)      { return mainApi(u"/ai-sdr/jobs/{}/progress/", job); }
QString ApiPath::getLinkedinLeads()                              { return mainApi(u"/ai-sdr/leads/"); }
// The job lands at the end of the query, behind the fixed parts, and is the second argument
// because marks are filled from left to right: agent 3 and job 8 give agent=3, page_size=200,
// ordering=-updated_at and source_job=8.
QString ApiPath::getLinkedinLeadsByJob(const PathArg& agent, const PathArg& job) { return mainApi(u"/ai-sdr/leads/?agent={}&page_size=200&ordering=-updated_at&source_job={}", agent, job); }
QString ApiPath::getLeadPlanLeads(const PathArg& agent, const PathArg& page) { return mainApi(u"/ai-sdr/leads/?agent={}&sdr_status=connected,chitchat_active,replied&page={}&page_size=20", agent, page); }
QString ApiPath::getNewConnectionNotifications()                 { return mainApi(u"/ai-sdr/notifications/?type=new_relation"); }
QString ApiPath::findLeadsAnalytics(const PathArg& range)        { return mainApi(u"/find-leads/analytics/?range={}", range); }
QString ApiPath::findLeadsFind()                                 { return mainApi(u"/find-leads/find/"); }
QString ApiPath::findLeadsRuns(const PathArg& page)              { return mainApi(u"/find-leads/runs/?page={}", page); }
QString ApiPath::findLeadsRunDownload(const PathArg& run)        { return mainApi(u"/find-leads/runs/{}/download/", run); }
QString ApiPath::findLeadsRunEnrich(const PathArg& run)          { return mainApi(u"/find-leads/runs/{}/enrich/", run); }
QString ApiPath::findLeadsRunLeads(const PathArg& run)           { return mainApi(u"/find-leads/runs/{}/leads/", run); }
QString ApiPath::findLeadsRunOutreach(const PathArg& run)        { return mainApi(u"/find-leads/runs/{}/outreach/", run); }
QString ApiPath::findLeadsRunStatus(const PathArg& run)          { return mainApi(u"/find-leads/runs/{}/status/", run); }
QString ApiPath::findLeadsSchedules()                            { return mainApi(u"/find-leads/schedules/"); }
QString ApiPath::findLeadsSchedule(const PathArg& id)            { return mainApi(u"/find-leads/schedules/{}/", id); }
QString ApiPath::findLeadsSettings()                             { return mainApi(u"/find-leads/settings/"); }
QString ApiPath::getWorkflowList()                               { return mainApi(u"/workflows/"); }
QString ApiPath::getWorkflowDetail(const PathArg& workflow)      { return mainApi(u"/workflows/{}/", workflow); }
QString ApiPath::activateWorkflow(const PathArg& workflow)       { return mainApi(u"/workflows/{}/activate/", workflow); }
QString ApiPath::getWorkflowAnalytics(const PathArg& workflow)   { return mainApi(u"/workflows/{}/analytics/?page=1&page_size=20", workflow); }
QString ApiPath::duplicateWorkflow(const PathArg& workflow)      { return mainApi(u"/workflows/{}/duplicate/", workflow); }
QString ApiPath::pauseWorkflow(const PathArg& workflow)          { return mainApi(u"/workflows/{}/pause/", workflow); }
QString ApiPath::getWorkflowRuns(const PathArg& workflow)        { return mainApi(u"/workflows/{}/runs/?page=1&page_size=20", workflow); }
// The order is size, page, workflow: (50, 2, 9) gives page_size=50&page=2&workflow_id=9.
// exportBusiness takes the page before the size, so arguments cannot be carried over from one call
// to the other. The root is /workflow/ in the singular, unlike the /workflows/ of the getters
// above.
QString ApiPath::getWorkflowEmailLogs(const PathArg& size, const PathArg& page, const PathArg& workflow) { return mainApi(u"/workflow/email-logs/?page_size={}&page={}&workflow_id={}", size, page, workflow); }
QString ApiPath::getWorkflowChatList()                           { return mainApi(u"/workflow-chats/"); }
QString ApiPath::getWorkflowChatDetail(const PathArg& chat)      { return mainApi(u"/workflow-chats/{}/", chat); }
QString ApiPath::sendWorkflowChatMessage(const PathArg& chat)    { return mainApi(u"/workflow-chats/{}/send/", chat); }
QString ApiPath::googleSheetConfigs()                            { return mainApi(u"/google-sheet-configs/"); }
QString ApiPath::deleteGoogleSheetConfig(const PathArg& id)      { return mainApi(u"/google-sheet-configs/{}/", id); }
QString ApiPath::syncGoogleSheetConfig(const PathArg& id)        { return mainApi(u"/google-sheet-configs/{}/sync/", id); }
QString ApiPath::unsubscribeList()                               { return mainApi(u"/unsubscribe-list/"); }
QString ApiPath::invoiceList()                                   { return mainApi(u"/invoices/"); }
QString ApiPath::generateInvoiceId()                             { return mainApi(u"/invoices/generate-invoice-id/"); }
QString ApiPath::invoiceStats()                                  { return mainApi(u"/invoices/stats/"); }
QString ApiPath::invoiceDelete(const PathArg& invoice)           { return mainApi(u"/invoices/{}/", invoice); }
QString ApiPath::invoiceDownloadPdf(const PathArg& invoice)      { return mainApi(u"/invoices/{}/download-pdf/", invoice); }
QString ApiPath::getProducts()                                   { return mainApi(u"/products/"); }
// The user is passed twice because each mark uses up one argument: user 12 gives
// user=12&created_by=12. Passed once, the second mark would take the empty string at the end of
// pieces and created_by would go out without a value.
QString ApiPath::getNotifications(const PathArg& user)           { return mainApi(u"/notification/?is_read=false&user={}&created_by={}", user, user); }
QString ApiPath::clearAllNotifications()                         { return mainApi(u"/notification/mark-all-clear/"); }
QString ApiPath::markNotificationRead(const PathArg& id)         { return mainApi(u"/notification/{}/", id); }
QString ApiPath::getAcademyVideos()                              { return mainApi(u"/academy_videos/"); }
QString ApiPath::metaAdsAccount()                                { return mainApi(u"/meta-ads/account/"); }
QString ApiPath::getMetaAdsAnalytics()                           { return mainApi(u"/meta-ads/analytics/"); }
QString ApiPath::metaAdsDisconnect()                             { return mainApi(u"/meta-ads/disconnect/"); }
QString ApiPath::metaAdsStatus()                                 { return mainApi(u"/meta-ads/status/"); }
QString ApiPath::gmailDisconnect()                               { return mainApi(u"/gmail/disconnect/"); }
QString ApiPath::gmailStatus()                                   { return mainApi(u"/gmail/status/"); }
// From here to getSdrStagePromptsPreview the host is the AI service. Some of these paths close
// with a slash and some do not, such as /api/sdr/jobs/trigger/ and /api/sdr/stage-prompts; both
// forms are sent as they stand.
QString ApiPath::getLinkedinDisconnect()                         { return aiApi(u"/api/linkedin/disconnect/"); }
QString ApiPath::getLinkedinStatus()                             { return aiApi(u"/api/linkedin/status/"); }
QString ApiPath::getLinkedinMobileConnect()                      { return aiApi(u"/api/mobile/linkedin/connect/"); }
QString ApiPath::getLinkedinMobileRegister()                     { return aiApi(u"/api/mobile/linkedin/register/"); }
QString ApiPath::getLinkedinMobileStatus()                       { return aiApi(u"/api/mobile/linkedin/status/"); }
QString ApiPath::enrichContactSync()                             { return aiApi(u"/api/profile/enrich-contact-sync"); }
QString ApiPath::getRagCrawlUrl(const PathArg& agent)            { return aiApi(u"/api/rag/agents/{}/crawl-url", agent); }
QString ApiPath::getRagUpload()                                  { return aiApi(u"/api/rag/upload"); }
QString ApiPath::getSdrAgentsGenerateText()                      { return aiApi(u"/api/sdr/agents/generate-text"); }
QString ApiPath::syncSdrAgentProfile(const PathArg& agent)       { return aiApi(u"/api/sdr/agents/{}/sync-profile", agent); }
QString ApiPath::getLinkedinLeadChatHistory(const PathArg& lead) { return aiApi(u"/api/sdr/chat/leads/{}/history?limit=20", lead); }
QString ApiPath::sendLinkedinLeadChatMessage(const PathArg& lead) { return aiApi(u"/api/sdr/chat/leads/{}/send", lead); }
QString ApiPath::triggerLinkedinJob()                            { return aiApi(u"/api/sdr/jobs/trigger/"); }
QString ApiPath::importLinkedinCSV()                             { return aiApi(u"/api/sdr/leads/import-csv/"); }
QString ApiPath::triggerLeadPipeline()                           { return aiApi(u"/api/sdr/leads/trigger-pipeline/"); }
QString ApiPath::regenerateLeadPlan(const PathArg& lead)         { return aiApi(u"/api/sdr/leads/{}/regenerate-plan", lead); }
QString ApiPath::skipLeadNextAction(const PathArg& lead)         { return aiApi(u"/api/sdr/leads/{}/skip-next", lead); }
QString ApiPath::getLeadWorkerStatus(const PathArg& lead)        { return aiApi(u"/api/sdr/leads/{}/worker-status", lead); }
QString ApiPath::getSdrStagePrompts()                            { return aiApi(u"/api/sdr/stage-prompts"); }
QString ApiPath::getSdrStagePromptsPreview()                     { return aiApi(u"/api/sdr/stage-prompts/preview"); }
QString ApiPath::tokenRefresh()                                  { return mainApi(u"/token/refresh/"); }
QString ApiPath::createMobileContact()                           { return mainApi(u"/contacts/create_mobile_contact/"); }
// clang-format on

QString ApiPath::getOnboardingChat()
{
    // Joins host and path by hand and gives what aiApi would for the same text. The three
    // onboarding paths sit directly under the host, without the /api/ that the AI service's table
    // entries begin with.
    return env::aiBaseUrl() + QStringLiteral("/onboarding/chat");
}

QString ApiPath::getOnboardingFinalize()
{
    return env::aiBaseUrl() + QStringLiteral("/onboarding/finalize");
}

QString ApiPath::getOnboardingKickoff()
{
    return env::aiBaseUrl() + QStringLiteral("/onboarding/kickoff");
}

QString ApiPath::downloadContacts(const QString& filterQuery, bool pageWise, const QString& searchQuery,
    const QString& section, qint64 totalCount, int page, int pageSize)
{
    // The query is opened here with a parameter that is always present, so the pieces below can
    // each start with &. A page-wise call for section contacts, total 120, page 2 and size 50
    // gives
    // file_format=excel&download_type=page&section=contacts&total_count=120&page=2&page_size=50.
    QString url = env::baseUrl() + QStringLiteral("/contacts/download/?file_format=excel");
    if (pageWise)
        url += QStringLiteral("&download_type=page");
    url += QStringLiteral("&section=") + query::encodeComponent(section);
    url += QStringLiteral("&total_count=") + QString::number(totalCount);
    // pageWise alone sets download_type=page, but the numbers also need to be above zero. With
    // page 0 the request still says it is page-wise and names no page. The arg calls bind to the
    // literal alone, before it is added, so a percent sign in the address built so far is left as
    // it is.
    if (pageWise && page > 0 && pageSize > 0)
        url += QStringLiteral("&page=%1&page_size=%2").arg(page).arg(pageSize);
    // The two ready-made pieces are added raw, the search before the filter although the
    // parameters come the other way round. Each has to be encoded already and, unless empty, bring
    // its own leading &; without it the search text would run on from the last value.
    return url + searchQuery + filterQuery;
}

QString ApiPath::downloadLeads(const QString& filterQuery, qint64 page, bool pageWise, const QString& search)
{
    QString url = env::baseUrl() + QStringLiteral("/records/download/?from_source=leads");
    if (pageWise)
        url += QStringLiteral("&page=") + QString::number(page);
    // Search text of blanks only counts as none, and outer blanks are cut before encoding, so "
    // acme " is sent as search=acme.
    const QString s = search.trimmed();
    if (!s.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(s);
    const QString f = filterQuery.trimmed();
    // Here the function supplies the & itself, so the filter comes without one: stage=won adds
    // &stage=won. That is the reverse of downloadContacts, and a filter made for one does not fit
    // the other. The text is not encoded, since its own = and & have to keep their meaning.
    if (!f.isEmpty())
        url += u'&' + f;
    return url;
}

QString ApiPath::vendaroV2Logs(const QString& level, qint64 size)
{
    QString url = env::baseUrl() + QStringLiteral("/outreach/logs/?page=1&page_size=") + QString::number(size);
    // An empty level and the word all both mean no filter, and the parameter is then left out. The
    // comparison minds upper and lower case: All would be sent as level=All.
    if (!level.isEmpty() && level != u"all")
        url += QStringLiteral("&level=") + query::encodeComponent(level);
    return url;
}

QString ApiPath::dashboardStats()
{
    return mainApi(u"/dashboard/stats/");
}
QString ApiPath::dashboardPipelineFunnel()
{
    return mainApi(u"/dashboard-deal-pipeline/pipeline-funnel/");
}
QString ApiPath::dashboardContactSources()
{
    return mainApi(u"/dashboard/contact-sources/");
}

QString ApiPath::dashboardTeamPerformance(qint64 page, qint64 pageSize)
{
    // The numbers are added outside mainApi, through arg on the literal: page 2 and size 10 give
    // ?page=2&page_size=10. Neither is checked, so zero or a negative number goes out as it is.
    return mainApi(u"/dashboard/team-performance/") + QStringLiteral("?page=%1&page_size=%2").arg(page).arg(pageSize);
}

// The end date is the first parameter, but startDate comes first in the query. Both are strings,
// so swapped arguments compile and ask for a period that runs backwards.
QString ApiPath::dashboardAnalytics(const QString& endDate, const QString& startDate)
{
    // Collecting the pieces first puts & only between them, whichever are there. With the start
    // date alone the address goes on with ?startDate= and its value, with both dates one & joins
    // them, and with neither the ? is left out as well.
    QStringList parts;
    if (!startDate.isEmpty())
        parts << QStringLiteral("startDate=") + query::encodeComponent(startDate);
    if (!endDate.isEmpty())
        parts << QStringLiteral("endDate=") + query::encodeComponent(endDate);
    QString url = env::baseUrl() + QStringLiteral("/dashboard-analytics/");
    if (!parts.isEmpty())
        url += u'?' + parts.join(u'&');
    return url;
}

// Page, size and sort order go into the query of each call, so unlike in dashboardAnalytics the
// list is never empty and the ? can be part of the path. The parameters stand in alphabetical
// order, which puts endDate first and startDate last.
QString ApiPath::dashboardEntityAnalytics(const QString& endDate, qint64 page, qint64 pageSize, const QString& search,
    const QString& sortBy, const QString& startDate)
{
    QStringList parts;
    if (!startDate.isEmpty())
        parts << QStringLiteral("startDate=") + query::encodeComponent(startDate);
    if (!endDate.isEmpty())
        parts << QStringLiteral("endDate=") + query::encodeComponent(endDate);
    parts << QStringLiteral("page=") + QString::number(page);
    parts << QStringLiteral("page_size=") + QString::number(pageSize);
    const QString s = search.trimmed();
    if (!s.isEmpty())
        parts << QStringLiteral("search=") + query::encodeComponent(s);
    // sort_by is sent even when it is empty; no default is filled in here, so the caller picks the
    // field. With no dates and no search, page 1, size 10 and the field name give
    // ?page=1&page_size=10&sort_by=name.
    parts << QStringLiteral("sort_by=") + query::encodeComponent(sortBy);
    return env::baseUrl() + QStringLiteral("/dashboard-analytics/entity-analytics/?") + parts.join(u'&');
}
