/*
 * Checks the URL text that the ApiPath getters return, against two made-up server addresses loaded
 * through the env helpers. The fixture loads and captures both addresses before each test and
 * clears them afterwards, because the getters take their base from that shared process state and
 * not from an argument. One test walks a table of plain getters, while the others cover escaping,
 * optional query parts, a base that changes between calls and the onboarding routes. The
 * comparisons are between whole strings, so a slash, a parameter order or a trailing question mark
 * counts as part of the result. No request is sent.
 */
#include "service/api_path.h"
#include "utils/env.h"

#include <gtest/gtest.h>

namespace {
// The two hosts differ so that a getter built on the wrong base fails its comparison. Neither ends
// in a slash, because the expected paths start with one and the getters join base and path as they
// are.
const QString kMain = QStringLiteral("https://api.example.test");
// In the table this base is expected only for paths that start with /api/. The similar looking
// /ai-sdr/ paths belong to kMain, so the base can't be told from the word "ai" in a path.
const QString kAi = QStringLiteral("https://ai.example.test");

// googletest builds a fresh fixture object for each test, but the env state outlives that object.
// The fixture therefore has no fields and does its work entirely through calls that set and clear
// the shared state. Tests that use it must not run concurrently in one process, since one could
// change the base while another is comparing.
class ApiPathTest : public ::testing::Test {
protected:
    // The order is clear, load, capture. A getter called after these three steps sees the two test
    // hosts, whatever an earlier test loaded.
    void SetUp() override
    {
        // Clearing first keeps values left by an earlier test, or by other code in the same
        // process, from mixing with the two keys loaded next.
        env::resetForTests();
        env::loadText(QStringLiteral("BASE_URL=") + kMain + QStringLiteral("\nAI_BASE_URL=") + kAi);
        // Capturing comes after loading, so that the addresses taken are the ones just loaded. Any
        // test that changes BASE_URL midway has to repeat this pair of steps in the same order, as
        // the base test further down does.
        env::captureServerAddresses();
    }
    // googletest calls this even when an expectation in the test body has failed, so a failing
    // test doesn't leave its hosts behind for the next one.
    void TearDown() override
    {
        // The reset is followed by a second capture because the loaded values and the captured
        // addresses are handled by separate calls.
        env::resetForTests();
        // With nothing loaded, this capture leaves the main base empty. The base test below shows
        // the effect of the same two calls: a getter then returns its path alone, with no host in
        // front.
        env::captureServerAddresses();
    }
};
} // namespace

// Each row pairs a getter's result with the complete URL expected from it. To add a getter, add
// its row with the right base constant and raise the count at the end. Getters whose query depends
// on their arguments, such as vendaroV2Logs and downloadContacts, are covered in a separate test,
// as are the onboarding ones. Small differences between rows are deliberate parts of the check:
// /login_otp has no final slash while /token/obtain/ has one, and some results end in a bare
// question mark or ampersand.
TEST_F(ApiPathTest, everyGetterBuildsItsUrlOnTheRightBase)
{
    // The getters run while this list is being initialised, so it has to be built inside the test
    // body, after SetUp has captured the hosts. At namespace scope they would run before any
    // fixture existed. Arguments are given as 7 throughout, so a 7 in an expected URL marks a
    // place filled by an argument: getWorkflowEmailLogs(7, 7, 7) fills page_size, page and
    // workflow_id. Other numbers, such as page_size=200 in getLinkedinLeadsByJob, come from the
    // getter itself.
    const QList<QPair<QString, QString>> table {
        { ApiPath::login(), kMain + QStringLiteral("/token/obtain/") },
        { ApiPath::loginOtp(), kMain + QStringLiteral("/login_otp") },
        { ApiPath::verifyLoginOtp(), kMain + QStringLiteral("/verify_login_otp") },
        { ApiPath::otpVerify(), kMain + QStringLiteral("/otp_verify/") },
        { ApiPath::verifyEmail(), kMain + QStringLiteral("/verify_email/") },
        { ApiPath::forgotPassword(), kMain + QStringLiteral("/forgot_password/") },
        { ApiPath::resetOldPassword(), kMain + QStringLiteral("/reset_old_password/") },
        { ApiPath::userDeleteAccount(), kMain + QStringLiteral("/user/delete_account/") },
        { ApiPath::userSelfDetail(), kMain + QStringLiteral("/user/self_detail/") },
        { ApiPath::getWorkflowSidebar(), kMain + QStringLiteral("/user_preference/?page=workflow_sidebar") },
        { ApiPath::accountDetails(), kMain + QStringLiteral("/business/") },
        { ApiPath::getBusiness(), kMain + QStringLiteral("/business/?") },
        { ApiPath::getBusinessName(), kMain + QStringLiteral("/business/?ordering=-createdAt&page=1&page_size=20") },
        { ApiPath::exportBusiness(7, 7), kMain + QStringLiteral("/business/export/?page=7&page_size=7") },
        { ApiPath::signUp(), kMain + QStringLiteral("/business/sign_up/") },
        { ApiPath::getAccountById(7), kMain + QStringLiteral("/business/7/") },
        { ApiPath::fetchCountryUrl(), kMain + QStringLiteral("/country/?all=true") },
        { ApiPath::getCurrencies(), kMain + QStringLiteral("/currency/?all=true") },
        { ApiPath::createContact(), kMain + QStringLiteral("/contacts/") },
        { ApiPath::getContactData(), kMain + QStringLiteral("/contacts/?") },
        { ApiPath::assignCompanyToContacts(), kMain + QStringLiteral("/contacts/assign_company/") },
        { ApiPath::bulkAssignPartners(), kMain + QStringLiteral("/contacts/bulk_assign_partners/") },
        { ApiPath::bulkDeleteContacts(), kMain + QStringLiteral("/contacts/bulk_delete/") },
        { ApiPath::bulkUpload(), kMain + QStringLiteral("/contacts/bulk_upload/") },
        { ApiPath::getContactsCallRemark(), kMain + QStringLiteral("/contacts/call_remark/") },
        { ApiPath::getContactsCallStatus(), kMain + QStringLiteral("/contacts/call_status/") },
        { ApiPath::contactUs(), kMain + QStringLiteral("/contacts/contact_us_data/") },
        { ApiPath::addCustomLog(), kMain + QStringLiteral("/contacts/custom_log/") },
        { ApiPath::getDepartment(), kMain + QStringLiteral("/contacts/filter-dropdowns/") },
        { ApiPath::getContactLogs(7), kMain + QStringLiteral("/contacts/get_contact_logs/?contact_id=7") },
        { ApiPath::moveToLeads(), kMain + QStringLiteral("/contacts/move_to_leads/") },
        { ApiPath::getContactSources(), kMain + QStringLiteral("/contacts/sources/") },
        { ApiPath::updateCallStatus(), kMain + QStringLiteral("/contacts/update_call_status/") },
        { ApiPath::updateRemarks(), kMain + QStringLiteral("/contacts/update_remarks/") },
        { ApiPath::updateContact(7), kMain + QStringLiteral("/contacts/7/") },
        { ApiPath::getMasterContacts(), kMain + QStringLiteral("/mastercontacts/") },
        { ApiPath::getMasterContactById(7), kMain + QStringLiteral("/mastercontacts/7/") },
        { ApiPath::createList(), kMain + QStringLiteral("/lists/") },
        { ApiPath::getContactLists(), kMain + QStringLiteral("/lists/?") },
        { ApiPath::getBusinessListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::getCompanyListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::getContactListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::getDealListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::getLeadListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::getPartnerListById(7), kMain + QStringLiteral("/lists/7/") },
        { ApiPath::addPartnersToList(7), kMain + QStringLiteral("/lists/7/add_records/") },
        { ApiPath::createCompany(), kMain + QStringLiteral("/companies/") },
        { ApiPath::getCompanyData(), kMain + QStringLiteral("/companies/?") },
        { ApiPath::getCompanyIndustries(), kMain + QStringLiteral("/companies/?distinct_field=industry") },
        { ApiPath::companiesBulkUpload(), kMain + QStringLiteral("/companies/bulk_upload/") },
        { ApiPath::addCustomCompanyLog(), kMain + QStringLiteral("/companies/custom_log/") },
        { ApiPath::getCompanyLogs(7), kMain + QStringLiteral("/companies/get_company_logs/?company_id=7") },
        { ApiPath::updateCompany(7), kMain + QStringLiteral("/companies/7/") },
        { ApiPath::allocateCompanyContacts(7), kMain + QStringLiteral("/companies/7/allocate_contacts/") },
        { ApiPath::getMasterCompanies(), kMain + QStringLiteral("/mastercompanies/") },
        { ApiPath::getMasterCompanyById(7), kMain + QStringLiteral("/mastercompanies/7/") },
        { ApiPath::createLead(), kMain + QStringLiteral("/records/") },
        { ApiPath::getRecords(), kMain + QStringLiteral("/records/?") },
        { ApiPath::getIndustriesRecords(),
            kMain + QStringLiteral("/records/?ordering=-createdAt&distinct_field=industry") },
        { ApiPath::bulkAssignLeadsPartners(), kMain + QStringLiteral("/records/bulk_assign_partners/") },
        { ApiPath::leadsBulkUpload(), kMain + QStringLiteral("/records/bulk_upload/") },
        { ApiPath::addCustomLeadLog(), kMain + QStringLiteral("/records/custom_log/") },
        { ApiPath::getLeadLogs(7), kMain + QStringLiteral("/records/get_lead_logs/?lead_id=7") },
        { ApiPath::unassignPartnersFromContact(), kMain + QStringLiteral("/records/unassign_partners_from_contact/") },
        { ApiPath::unassignPartnersFromLead(), kMain + QStringLiteral("/records/unassign_partners_from_lead/") },
        { ApiPath::getLeadById(7), kMain + QStringLiteral("/records/7/") },
        { ApiPath::updateStage(7), kMain + QStringLiteral("/records/7/update_business_stage/") },
        { ApiPath::addToContacts(), kMain + QStringLiteral("/leads/add-to-contacts/") },
        { ApiPath::getLeadCallRemark(), kMain + QStringLiteral("/leads/call_remark/") },
        { ApiPath::getLeadStage(), kMain + QStringLiteral("/leads/lead_stage/") },
        { ApiPath::userIcps(), kMain + QStringLiteral("/leads/user-icps/") },
        { ApiPath::userIcpsQuestionnaireGenerate(),
            kMain + QStringLiteral("/leads/user-icps/generate-from-questionnaire/") },
        { ApiPath::userIcpsGenerate(), kMain + QStringLiteral("/leads/user-icps/generate/") },
        { ApiPath::userIcpsQuestionnaire(), kMain + QStringLiteral("/leads/user-icps/questionnaire/") },
        { ApiPath::userIcpById(7), kMain + QStringLiteral("/leads/user-icps/7/") },
        { ApiPath::getTagsAutocomplete(), kMain + QStringLiteral("/tags/autocomplete/") },
        { ApiPath::getDeals(), kMain + QStringLiteral("/deals/") },
        { ApiPath::bulkAssignDealsPartners(), kMain + QStringLiteral("/deals/bulk_assign/") },
        { ApiPath::addCustomDealLog(), kMain + QStringLiteral("/deals/custom_log/") },
        { ApiPath::getDealStage(), kMain + QStringLiteral("/deals/deal_stage/") },
        { ApiPath::getDealLogs(7), kMain + QStringLiteral("/deals/get_deal_logs/?deal_id=7") },
        { ApiPath::getDealPipeline(), kMain + QStringLiteral("/deals/pipeline/") },
        { ApiPath::getDealPriority(), kMain + QStringLiteral("/deals/priority/") },
        { ApiPath::getDealReferralSource(), kMain + QStringLiteral("/deals/referral_source/") },
        { ApiPath::getDealType(), kMain + QStringLiteral("/deals/type/") },
        { ApiPath::updateDeal(7), kMain + QStringLiteral("/deals/7/") },
        { ApiPath::createTeam(), kMain + QStringLiteral("/partners/") },
        { ApiPath::getDealOwnersRecords(), kMain + QStringLiteral("/partners/?ordering=-createdAt&all=true") },
        { ApiPath::getPartners(), kMain + QStringLiteral("/partners/?user_group=Partner") },
        { ApiPath::getTeams(), kMain + QStringLiteral("/partners/?user_group_exclude=Partner&from_source=teams") },
        { ApiPath::bulkAssignTeamsBusiness(), kMain + QStringLiteral("/partners/bulk_assign_business/") },
        { ApiPath::getAssigneeName(),
            kMain + QStringLiteral("/partners/get-all-partners/?user_group=Sales,Sub-Admin&all=true") },
        { ApiPath::getContactAssignees(),
            kMain + QStringLiteral("/partners/get-all-partners/?user_group_exclude=Partner&all=true") },
        { ApiPath::moveTeamsToPartners(), kMain + QStringLiteral("/partners/move_to_partners/") },
        { ApiPath::movePartnersToTeams(), kMain + QStringLiteral("/partners/move_to_teams/") },
        { ApiPath::getTeamById(7), kMain + QStringLiteral("/partners/7/") },
        { ApiPath::createRole(), kMain + QStringLiteral("/group/") },
        { ApiPath::getRoles(), kMain + QStringLiteral("/group/?ordering=-createdAt&all=false") },
        { ApiPath::getRoleById(7), kMain + QStringLiteral("/group/7/") },
        { ApiPath::getAllPermissions(), kMain + QStringLiteral("/permission/?all=true") },
        { ApiPath::sendInvites(), kMain + QStringLiteral("/invitation/") },
        { ApiPath::getInvites(), kMain + QStringLiteral("/invitation/?ordering=-invited_date&") },
        { ApiPath::bulkDeleteInvites(), kMain + QStringLiteral("/invitation/bulk_delete/") },
        { ApiPath::exportInvitations(), kMain + QStringLiteral("/invitation/export/") },
        { ApiPath::getTasks(), kMain + QStringLiteral("/tasks/") },
        { ApiPath::getTaskPriority(), kMain + QStringLiteral("/tasks/priority/") },
        { ApiPath::getTaskStatus(), kMain + QStringLiteral("/tasks/status/") },
        { ApiPath::getTaskType(), kMain + QStringLiteral("/tasks/task_type/") },
        { ApiPath::updateTask(7), kMain + QStringLiteral("/tasks/7/") },
        { ApiPath::createMeeting(), kMain + QStringLiteral("/meetings/") },
        { ApiPath::deleteBulkMeetings(), kMain + QStringLiteral("/meetings/bulk_delete/") },
        { ApiPath::deleteEventMeeting(), kMain + QStringLiteral("/event-types") },
        { ApiPath::getEvent(), kMain + QStringLiteral("/event-types/") },
        { ApiPath::updateMeetingTypes(7), kMain + QStringLiteral("/event-types/7/") },
        { ApiPath::selectAvailableMeeting(), kMain + QStringLiteral("/working-hours/") },
        { ApiPath::updateAvailableMeeting(7), kMain + QStringLiteral("/working-hours/7/") },
        { ApiPath::getMeetingsSlot(), kMain + QStringLiteral("/google/calendar/slots/?") },
        { ApiPath::gmailLogin(), kMain + QStringLiteral("/google/login/") },
        { ApiPath::getSheetData(7, 7), kMain + QStringLiteral("/google/sheet-data/7/7/") },
        { ApiPath::getSheetTabs(7), kMain + QStringLiteral("/google/sheets/7") },
        { ApiPath::createTemplate(), kMain + QStringLiteral("/templates/") },
        { ApiPath::getTemplates(), kMain + QStringLiteral("/templates/?") },
        { ApiPath::vendaroV2Templates(), kMain + QStringLiteral("/templates/?template_type=OUTREACH") },
        { ApiPath::whatsappTemplates(), kMain + QStringLiteral("/templates/?template_type=WHATSAPP") },
        { ApiPath::getTemplateById(7), kMain + QStringLiteral("/templates/7/") },
        { ApiPath::whatsappDisconnect(), kMain + QStringLiteral("/whatsapp/disconnect/") },
        { ApiPath::whatsappMessages(7), kMain + QStringLiteral("/whatsapp/messages/7/") },
        { ApiPath::whatsappSend(), kMain + QStringLiteral("/whatsapp/send/") },
        { ApiPath::whatsappStatus(), kMain + QStringLiteral("/whatsapp/status/") },
        { ApiPath::createCampaign(), kMain + QStringLiteral("/campaigns/") },
        { ApiPath::getCampaigns(), kMain + QStringLiteral("/campaigns/?") },
        { ApiPath::getCampaignById(7), kMain + QStringLiteral("/campaigns/7/") },
        { ApiPath::getCampaignRecipients(7), kMain + QStringLiteral("/campaigns/7/recipients/?") },
        { ApiPath::getCampaignRecipientsSummary(7), kMain + QStringLiteral("/campaigns/7/recipients_summary/") },
        { ApiPath::getEmailAiTemplates(), kMain + QStringLiteral("/email-ai-templates/") },
        { ApiPath::vendaroV2GenerateTemplate(), kMain + QStringLiteral("/email-ai-templates/generate/") },
        { ApiPath::updateEmailAiTemplate(7), kMain + QStringLiteral("/email-ai-templates/7/") },
        { ApiPath::getOutreachSettings(), kMain + QStringLiteral("/hiring-outreach-settings/") },
        { ApiPath::getOutreachIntegrationsStatus(),
            kMain + QStringLiteral("/hiring-outreach-settings/integrations_status/") },
        { ApiPath::patchOutreachSettings(7), kMain + QStringLiteral("/hiring-outreach-settings/7/") },
        { ApiPath::postOutreachRunNow(7), kMain + QStringLiteral("/hiring-outreach-settings/7/run_now/") },
        { ApiPath::getEmailSchedulerConfig(),
            kMain + QStringLiteral("/hiring-outreach-results/automation/scheduler/config/") },
        { ApiPath::getEmailSchedulerStatus(),
            kMain + QStringLiteral("/hiring-outreach-results/automation/scheduler/status/") },
        { ApiPath::getEmailCombinedContacts(), kMain + QStringLiteral("/hiring-outreach-results/combined_contacts/") },
        { ApiPath::getEmailCombinedLeads(), kMain + QStringLiteral("/hiring-outreach-results/combined_leads/") },
        { ApiPath::getEmailFunnelStats(), kMain + QStringLiteral("/hiring-outreach-results/funnel_stats/") },
        { ApiPath::vendaroV2ActivityTimeline(), kMain + QStringLiteral("/outreach/activity/?page=1&page_size=20") },
        { ApiPath::vendaroV2Config(), kMain + QStringLiteral("/outreach/config/") },
        { ApiPath::vendaroV2UpdateConfig(7), kMain + QStringLiteral("/outreach/config/7/") },
        { ApiPath::vendaroV2Companies(), kMain + QStringLiteral("/outreach/discovered-companies/?page_size=200") },
        { ApiPath::vendaroV2Peoples(), kMain + QStringLiteral("/outreach/discovered-peoples/?page_size=500") },
        { ApiPath::vendaroV2Emails(), kMain + QStringLiteral("/outreach/emails/?page_size=500") },
        { ApiPath::vendaroV2Draft(), kMain + QStringLiteral("/outreach/emails/draft/") },
        { ApiPath::vendaroV2ImportContacts(), kMain + QStringLiteral("/outreach/emails/import-contacts/") },
        { ApiPath::vendaroV2RunLogs(7, 7), kMain + QStringLiteral("/outreach/logs/?run_id=7&event=7&page_size=100") },
        { ApiPath::vendaroV2ActivityRuns(), kMain + QStringLiteral("/outreach/logs/runs/") },
        { ApiPath::vendaroV2ActivitySummary(), kMain + QStringLiteral("/outreach/logs/summary/") },
        { ApiPath::vendaroV2Senders(), kMain + QStringLiteral("/outreach/senders/") },
        { ApiPath::vendaroV2AvailableGmail(), kMain + QStringLiteral("/outreach/senders/available-gmail/") },
        { ApiPath::vendaroV2UpdateSender(7), kMain + QStringLiteral("/outreach/senders/7/") },
        { ApiPath::vendaroV2AiPreview(), kMain + QStringLiteral("/outreach/templates/ai-preview/") },
        { ApiPath::vendaroV2Warmup(), kMain + QStringLiteral("/outreach/warmup/") },
        { ApiPath::getLinkedinAgents(), kMain + QStringLiteral("/ai-sdr/agents/") },
        { ApiPath::getLinkedinAgentDetail(7), kMain + QStringLiteral("/ai-sdr/agents/7/") },
        { ApiPath::getLinkedinStat(), kMain + QStringLiteral("/ai-sdr/dashboard/stats/") },
        { ApiPath::getLinkedinSearchJobs(), kMain + QStringLiteral("/ai-sdr/jobs/") },
        { ApiPath::getLinkedinJobProgress(7), kMain + QStringLiteral("/ai-sdr/jobs/7/progress/") },
        { ApiPath::getLinkedinLeads(), kMain + QStringLiteral("/ai-sdr/leads/") },
        { ApiPath::getLinkedinLeadsByJob(7, 7),
            kMain + QStringLiteral("/ai-sdr/leads/?agent=7&page_size=200&ordering=-updated_at&source_job=7") },
        { ApiPath::getLeadPlanLeads(7, 7),
            kMain
                + QStringLiteral(
                    "/ai-sdr/leads/?agent=7&sdr_status=connected,chitchat_active,replied&page=7&page_size=20") },
        { ApiPath::getNewConnectionNotifications(),
            kMain + QStringLiteral("/ai-sdr/notifications/?type=new_relation") },
        { ApiPath::findLeadsAnalytics(7), kMain + QStringLiteral("/find-leads/analytics/?range=7") },
        { ApiPath::findLeadsFind(), kMain + QStringLiteral("/find-leads/find/") },
        { ApiPath::findLeadsRuns(7), kMain + QStringLiteral("/find-leads/runs/?page=7") },
        { ApiPath::findLeadsRunDownload(7), kMain + QStringLiteral("/find-leads/runs/7/download/") },
        { ApiPath::findLeadsRunEnrich(7), kMain + QStringLiteral("/find-leads/runs/7/enrich/") },
        { ApiPath::findLeadsRunLeads(7), kMain + QStringLiteral("/find-leads/runs/7/leads/") },
        { ApiPath::findLeadsRunOutreach(7), kMain + QStringLiteral("/find-leads/runs/7/outreach/") },
        { ApiPath::findLeadsRunStatus(7), kMain + QStringLiteral("/find-leads/runs/7/status/") },
        { ApiPath::findLeadsSchedules(), kMain + QStringLiteral("/find-leads/schedules/") },
        { ApiPath::findLeadsSchedule(7), kMain + QStringLiteral("/find-leads/schedules/7/") },
        { ApiPath::findLeadsSettings(), kMain + QStringLiteral("/find-leads/settings/") },
        { ApiPath::getWorkflowList(), kMain + QStringLiteral("/workflows/") },
        { ApiPath::getWorkflowDetail(7), kMain + QStringLiteral("/workflows/7/") },
        { ApiPath::activateWorkflow(7), kMain + QStringLiteral("/workflows/7/activate/") },
        { ApiPath::getWorkflowAnalytics(7), kMain + QStringLiteral("/workflows/7/analytics/?page=1&page_size=20") },
        { ApiPath::duplicateWorkflow(7), kMain + QStringLiteral("/workflows/7/duplicate/") },
        { ApiPath::pauseWorkflow(7), kMain + QStringLiteral("/workflows/7/pause/") },
        { ApiPath::getWorkflowRuns(7), kMain + QStringLiteral("/workflows/7/runs/?page=1&page_size=20") },
        { ApiPath::getWorkflowEmailLogs(7, 7, 7),
            kMain + QStringLiteral("/workflow/email-logs/?page_size=7&page=7&workflow_id=7") },
        { ApiPath::getWorkflowChatList(), kMain + QStringLiteral("/workflow-chats/") },
        { ApiPath::getWorkflowChatDetail(7), kMain + QStringLiteral("/workflow-chats/7/") },
        { ApiPath::sendWorkflowChatMessage(7), kMain + QStringLiteral("/workflow-chats/7/send/") },
        { ApiPath::googleSheetConfigs(), kMain + QStringLiteral("/google-sheet-configs/") },
        { ApiPath::deleteGoogleSheetConfig(7), kMain + QStringLiteral("/google-sheet-configs/7/") },
        { ApiPath::syncGoogleSheetConfig(7), kMain + QStringLiteral("/google-sheet-configs/7/sync/") },
        { ApiPath::unsubscribeList(), kMain + QStringLiteral("/unsubscribe-list/") },
        { ApiPath::invoiceList(), kMain + QStringLiteral("/invoices/") },
        { ApiPath::generateInvoiceId(), kMain + QStringLiteral("/invoices/generate-invoice-id/") },
        { ApiPath::invoiceStats(), kMain + QStringLiteral("/invoices/stats/") },
        { ApiPath::invoiceDelete(7), kMain + QStringLiteral("/invoices/7/") },
        { ApiPath::invoiceDownloadPdf(7), kMain + QStringLiteral("/invoices/7/download-pdf/") },
        { ApiPath::getProducts(), kMain + QStringLiteral("/products/") },
        { ApiPath::getNotifications(7), kMain + QStringLiteral("/notification/?is_read=false&user=7&created_by=7") },
        { ApiPath::clearAllNotifications(), kMain + QStringLiteral("/notification/mark-all-clear/") },
        { ApiPath::markNotificationRead(7), kMain + QStringLiteral("/notification/7/") },
        { ApiPath::getAcademyVideos(), kMain + QStringLiteral("/academy_videos/") },
        { ApiPath::metaAdsAccount(), kMain + QStringLiteral("/meta-ads/account/") },
        { ApiPath::getMetaAdsAnalytics(), kMain + QStringLiteral("/meta-ads/analytics/") },
        { ApiPath::metaAdsDisconnect(), kMain + QStringLiteral("/meta-ads/disconnect/") },
        { ApiPath::metaAdsStatus(), kMain + QStringLiteral("/meta-ads/status/") },
        { ApiPath::gmailDisconnect(), kMain + QStringLiteral("/gmail/disconnect/") },
        { ApiPath::gmailStatus(), kMain + QStringLiteral("/gmail/status/") },
        { ApiPath::getLinkedinDisconnect(), kAi + QStringLiteral("/api/linkedin/disconnect/") },
        { ApiPath::getLinkedinStatus(), kAi + QStringLiteral("/api/linkedin/status/") },
        { ApiPath::getLinkedinMobileConnect(), kAi + QStringLiteral("/api/mobile/linkedin/connect/") },
        { ApiPath::getLinkedinMobileRegister(), kAi + QStringLiteral("/api/mobile/linkedin/register/") },
        { ApiPath::getLinkedinMobileStatus(), kAi + QStringLiteral("/api/mobile/linkedin/status/") },
        { ApiPath::enrichContactSync(), kAi + QStringLiteral("/api/profile/enrich-contact-sync") },
        { ApiPath::getRagCrawlUrl(7), kAi + QStringLiteral("/api/rag/agents/7/crawl-url") },
        { ApiPath::getRagUpload(), kAi + QStringLiteral("/api/rag/upload") },
        { ApiPath::getSdrAgentsGenerateText(), kAi + QStringLiteral("/api/sdr/agents/generate-text") },
        { ApiPath::syncSdrAgentProfile(7), kAi + QStringLiteral("/api/sdr/agents/7/sync-profile") },
        { ApiPath::getLinkedinLeadChatHistory(7), kAi + QStringLiteral("/api/sdr/chat/leads/7/history?limit=20") },
        { ApiPath::sendLinkedinLeadChatMessage(7), kAi + QStringLiteral("/api/sdr/chat/leads/7/send") },
        { ApiPath::triggerLinkedinJob(), kAi + QStringLiteral("/api/sdr/jobs/trigger/") },
        { ApiPath::importLinkedinCSV(), kAi + QStringLiteral("/api/sdr/leads/import-csv/") },
        { ApiPath::triggerLeadPipeline(), kAi + QStringLiteral("/api/sdr/leads/trigger-pipeline/") },
        { ApiPath::regenerateLeadPlan(7), kAi + QStringLiteral("/api/sdr/leads/7/regenerate-plan") },
        { ApiPath::skipLeadNextAction(7), kAi + QStringLiteral("/api/sdr/leads/7/skip-next") },
        { ApiPath::getLeadWorkerStatus(7), kAi + QStringLiteral("/api/sdr/leads/7/worker-status") },
        { ApiPath::getSdrStagePrompts(), kAi + QStringLiteral("/api/sdr/stage-prompts") },
        { ApiPath::getSdrStagePromptsPreview(), kAi + QStringLiteral("/api/sdr/stage-prompts/preview") },
    };
    // EXPECT_EQ records a failure and carries on, so one run reports all the rows that differ
    // instead of stopping at the first. The loop variables have the same names for each row, so
    // use the expected URL to find the row that failed.
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);
    // The loop alone would still pass if a row were deleted, because it checks only what is
    // present. Fixing the size makes a lost row fail here. The number counts rows, not distinct
    // URLs: the six getters that return /lists/7/ count as six.
    EXPECT_EQ(table.size(), 233);
}

// The list getters have different names for each kind of record but lead to the same /lists/
// route. Giving one of them a route of its own means changing this test as well as its row in the
// table.
TEST_F(ApiPathTest, listGettersShareOneUrl)
{
    // This compares two getters with each other, so it shows that they agree but not what they
    // return. The literal URLs for both are in the table.
    EXPECT_EQ(ApiPath::getPartnerListById(3), ApiPath::getContactListById(3));
    // The id here is 3 where the table uses 7, which shows that the number in the path follows the
    // argument and isn't a constant.
    EXPECT_EQ(ApiPath::getLeadListById(3), kMain + QStringLiteral("/lists/3/"));
}

// Text arguments are percent-encoded before they are joined to the URL, so characters that
// separate parts of a URL lose that role. Removing the encoding from either getter would let its
// argument add path segments or query parameters. The table calls the same two getters with
// numbers, where encoding changes nothing.
TEST_F(ApiPathTest, textPlacedIntoAPathCannotRewriteTheRequest)
{
    // Each argument has to stay a single path segment. In the first, the slashes become %2F, the
    // question mark %3F and the equals sign %3D, while the dots stay as they are. In the second,
    // the space becomes %20 and the slash %2F. Using two different texts also fixes the order: the
    // first argument fills the segment directly after sheet-data.
    EXPECT_EQ(ApiPath::getSheetData(QStringLiteral("../../admin?x=1"), QStringLiteral("Tab A/B")),
        kMain + QStringLiteral("/google/sheet-data/..%2F..%2Fadmin%3Fx%3D1/Tab%20A%2FB/"));
    // Here the argument is a query value. The ampersand becomes %26 and the equals sign %3D, so
    // the server receives one range parameter with the value 7d&all=1, not range=7d followed by a
    // separate all=1.
    EXPECT_EQ(ApiPath::findLeadsAnalytics(QStringLiteral("7d&all=1")),
        kMain + QStringLiteral("/find-leads/analytics/?range=7d%26all%3D1"));
}

// These getters add or leave out query parts according to their arguments. Each case fixes the
// parts that appear, their order and the separators between them. Several getters take their
// arguments in a different order from the one in the URL, so match values to parameter names here
// before changing a call.
TEST_F(ApiPathTest, gettersWithConditionalQueries)
{
    // The single id is written twice, as user and as created_by, and is_read=false is added
    // without an argument for it.
    EXPECT_EQ(ApiPath::getNotifications(7), kMain + QStringLiteral("/notification/?is_read=false&user=7&created_by=7"));
    // The level "all" means no filter, so no level parameter is written. The second argument
    // becomes page_size, and the page is 1 without being passed in.
    EXPECT_EQ(ApiPath::vendaroV2Logs(QStringLiteral("all"), 50),
        kMain + QStringLiteral("/outreach/logs/?page=1&page_size=50"));
    // A null string gives the same URL as "all", so a caller with no level chosen gets no empty
    // level= in the query.
    EXPECT_EQ(ApiPath::vendaroV2Logs(QString(), 50), kMain + QStringLiteral("/outreach/logs/?page=1&page_size=50"));
    // Any filter is added at the end, so the part before it is identical to the two unfiltered
    // cases above.
    EXPECT_EQ(ApiPath::vendaroV2Logs(QStringLiteral("error"), 50),
        kMain + QStringLiteral("/outreach/logs/?page=1&page_size=50&level=error"));
    // With no dates the question mark is left out too, and the URL ends at the path.
    EXPECT_EQ(ApiPath::dashboardAnalytics(), kMain + QStringLiteral("/dashboard-analytics/"));
    // The end date is the first parameter and the start date the second, while the URL writes the
    // start first. Here 2026-12-31 goes in first and comes out as endDate. Both are strings, so
    // the compiler won't notice if a caller swaps them.
    EXPECT_EQ(ApiPath::dashboardAnalytics(QStringLiteral("2026-12-31"), QStringLiteral("2026-12-01")),
        kMain + QStringLiteral("/dashboard-analytics/?startDate=2026-12-01&endDate=2026-12-31"));
    // The arguments are end date, page, page size, search, sort field and start date. Empty dates
    // are dropped, so page directly follows the question mark. A search made only of spaces counts
    // as empty and is dropped as well. The sort field is treated differently: sort_by= is written
    // even when it has no value.
    EXPECT_EQ(ApiPath::dashboardEntityAnalytics({}, 2, 20, QStringLiteral("   "), {}, {}),
        kMain + QStringLiteral("/dashboard-analytics/entity-analytics/?page=2&page_size=20&sort_by="));
    // With all the arguments given, the dates come first and sort_by last. The search text is
    // trimmed at both ends and then encoded, so " Acme & Co " becomes Acme%20%26%20Co. The inner
    // spaces are kept, and the encoded ampersand doesn't start a new parameter.
    EXPECT_EQ(ApiPath::dashboardEntityAnalytics(QStringLiteral("2026-12-31"), 1, 50, QStringLiteral(" Acme & Co "),
                  QStringLiteral("revenue"), QStringLiteral("2026-12-01")),
        kMain
            + QStringLiteral("/dashboard-analytics/entity-analytics/?startDate=2026-12-01&endDate=2026-12-31"
                             "&page=1&page_size=50&search=Acme%20%26%20Co&sort_by=revenue"));
    // The first and third arguments are ready-made query fragments that bring their own leading
    // ampersand and are added unchanged. The third comes before the first in the URL, so
    // search=ada precedes city=Pune. The flag set to true adds download_type=page, and because the
    // last two arguments are left out, no page or page_size appears.
    EXPECT_EQ(ApiPath::downloadContacts(
                  QStringLiteral("&city=Pune"), true, QStringLiteral("&search=ada"), QStringLiteral("my"), 42),
        kMain
            + QStringLiteral("/contacts/download/?file_format=excel&download_type=page&section=my&total_count=42"
                             "&search=ada&city=Pune"));
    // A page-wise export names its page after the count; an export of all names none.
    EXPECT_EQ(ApiPath::downloadContacts({}, true, {}, QStringLiteral("all"), 41, 25, 50),
        kMain
            + QStringLiteral("/contacts/download/"
                             "?file_format=excel&download_type=page&section=all&total_count=41&page=25&page_size=50"));
    // The same page 25 and page size 50 are passed as in the case above, but the flag is false, so
    // both are ignored and download_type disappears as well. The flag decides, not the presence of
    // page numbers.
    EXPECT_EQ(ApiPath::downloadContacts({}, false, {}, QStringLiteral("all"), 41, 25, 50),
        kMain + QStringLiteral("/contacts/download/?file_format=excel&section=all&total_count=41"));
    // A total of zero is still written as total_count=0. It is a real count here, not a sign that
    // the value is absent.
    EXPECT_EQ(ApiPath::downloadContacts({}, false, {}, QStringLiteral("all"), 0),
        kMain + QStringLiteral("/contacts/download/?file_format=excel&section=all&total_count=0"));
    // The flag set to true adds page=3. The search text loses its outer spaces, giving it's, and
    // the apostrophe stays unencoded. The null first argument adds nothing, not even an extra
    // ampersand.
    EXPECT_EQ(ApiPath::downloadLeads(QString(), 3, true, QStringLiteral("  it's ")),
        kMain + QStringLiteral("/records/download/?from_source=leads&page=3&search=it's"));
    // With the flag false the page is dropped although 3 is passed. The filter text is trimmed and
    // the getter supplies the ampersand in front of it, unlike downloadContacts, whose fragments
    // carry their own. An empty search adds no parameter.
    EXPECT_EQ(ApiPath::downloadLeads(QStringLiteral(" stage=won "), 3, false, {}),
        kMain + QStringLiteral("/records/download/?from_source=leads&stage=won"));
}

// One getter is called twice with a different base each time, and both results must follow the
// base in force at that moment. Storing the finished URL, or the base, in a static inside the
// getter would break the second expectation.
TEST_F(ApiPathTest, baseIsReadAtEveryCallAndNeverCorrected)
{
    // SetUp has already captured the test hosts, so they have to be cleared and captured again to
    // reach the state with no address.
    env::resetForTests();
    env::captureServerAddresses();
    // With no address the result is the bare path. The getter reports no error and puts in no
    // default host, so a caller that runs before the addresses are captured gets a URL without
    // scheme or host.
    EXPECT_EQ(ApiPath::userSelfDetail(), QStringLiteral("/user/self_detail/"));
    // The final slash is intentional. It shows what happens to a base that already ends in the
    // character each path begins with.
    env::loadText(QStringLiteral("BASE_URL=https://h/"));
    env::captureServerAddresses();
    EXPECT_EQ(ApiPath::userSelfDetail(), QStringLiteral("https://h//user/self_detail/"));
}

// These three sit on the AI base but, unlike the AI rows in the table, have no /api prefix. They
// also end without a slash. They aren't in the table, so they don't count towards its fixed size.
TEST_F(ApiPathTest, theOnboardingChatGettersAreOnTheAiService)
{
    EXPECT_EQ(ApiPath::getOnboardingKickoff(), kAi + QStringLiteral("/onboarding/kickoff"));
    EXPECT_EQ(ApiPath::getOnboardingChat(), kAi + QStringLiteral("/onboarding/chat"));
    EXPECT_EQ(ApiPath::getOnboardingFinalize(), kAi + QStringLiteral("/onboarding/finalize"));
}
