#include "service/api_path.h"

#include "utils/env.h"
#include "utils/query_encoder.h"

#include <QStringList>

PathArg::PathArg(const QString& v)
    : m_text(query::encodeComponent(v))
{
}

QString ApiPath::login()
{
    return env::baseUrl() + QStringLiteral("/token/obtain/");
}

QString ApiPath::loginOtp()
{
    return env::baseUrl() + QStringLiteral("/login_otp");
}

QString ApiPath::verifyLoginOtp()
{
    return env::baseUrl() + QStringLiteral("/verify_login_otp");
}

QString ApiPath::otpVerify()
{
    return env::baseUrl() + QStringLiteral("/otp_verify/");
}

QString ApiPath::verifyEmail()
{
    return env::baseUrl() + QStringLiteral("/verify_email/");
}

QString ApiPath::forgotPassword()
{
    return env::baseUrl() + QStringLiteral("/forgot_password/");
}

QString ApiPath::resetOldPassword()
{
    return env::baseUrl() + QStringLiteral("/reset_old_password/");
}

QString ApiPath::userDeleteAccount()
{
    return env::baseUrl() + QStringLiteral("/user/delete_account/");
}

QString ApiPath::userSelfDetail()
{
    return env::baseUrl() + QStringLiteral("/user/self_detail/");
}

QString ApiPath::getWorkflowSidebar()
{
    return env::baseUrl() + QStringLiteral("/user_preference/?page=workflow_sidebar");
}

QString ApiPath::accountDetails()
{
    return env::baseUrl() + QStringLiteral("/business/");
}

QString ApiPath::getBusiness()
{
    return env::baseUrl() + QStringLiteral("/business/?");
}

QString ApiPath::getBusinessName()
{
    return env::baseUrl() + QStringLiteral("/business/?ordering=-createdAt&page=1&page_size=20");
}

QString ApiPath::exportBusiness(const PathArg& page, const PathArg& size)
{
    return env::baseUrl() + QStringLiteral("/business/export/?page=") + page.text() + QStringLiteral("&page_size=")
        + size.text();
}

QString ApiPath::signUp()
{
    return env::baseUrl() + QStringLiteral("/business/sign_up/");
}

QString ApiPath::getAccountById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/business/") + id.text() + QStringLiteral("/");
}

QString ApiPath::fetchCountryUrl()
{
    return env::baseUrl() + QStringLiteral("/country/?all=true");
}

QString ApiPath::getCurrencies()
{
    return env::baseUrl() + QStringLiteral("/currency/?all=true");
}

QString ApiPath::createContact()
{
    return env::baseUrl() + QStringLiteral("/contacts/");
}

QString ApiPath::getContactData()
{
    return env::baseUrl() + QStringLiteral("/contacts/?");
}

QString ApiPath::assignCompanyToContacts()
{
    return env::baseUrl() + QStringLiteral("/contacts/assign_company/");
}

QString ApiPath::bulkAssignPartners()
{
    return env::baseUrl() + QStringLiteral("/contacts/bulk_assign_partners/");
}

QString ApiPath::bulkDeleteContacts()
{
    return env::baseUrl() + QStringLiteral("/contacts/bulk_delete/");
}

QString ApiPath::bulkUpload()
{
    return env::baseUrl() + QStringLiteral("/contacts/bulk_upload/");
}

QString ApiPath::getContactsCallRemark()
{
    return env::baseUrl() + QStringLiteral("/contacts/call_remark/");
}

QString ApiPath::getContactsCallStatus()
{
    return env::baseUrl() + QStringLiteral("/contacts/call_status/");
}

QString ApiPath::contactUs()
{
    return env::baseUrl() + QStringLiteral("/contacts/contact_us_data/");
}

QString ApiPath::addCustomLog()
{
    return env::baseUrl() + QStringLiteral("/contacts/custom_log/");
}

QString ApiPath::addContactNote()
{
    return env::baseUrl() + QStringLiteral("/contacts/notes/");
}

QString ApiPath::getDepartment()
{
    return env::baseUrl() + QStringLiteral("/contacts/filter-dropdowns/");
}

QString ApiPath::getContactLogs(const PathArg& contact)
{
    return env::baseUrl() + QStringLiteral("/contacts/get_contact_logs/?contact_id=") + contact.text();
}

QString ApiPath::moveToLeads()
{
    return env::baseUrl() + QStringLiteral("/contacts/move_to_leads/");
}

QString ApiPath::getContactSources()
{
    return env::baseUrl() + QStringLiteral("/contacts/sources/");
}

QString ApiPath::updateCallStatus()
{
    return env::baseUrl() + QStringLiteral("/contacts/update_call_status/");
}

QString ApiPath::updateRemarks()
{
    return env::baseUrl() + QStringLiteral("/contacts/update_remarks/");
}

QString ApiPath::updateContact(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/contacts/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getMasterContacts()
{
    return env::baseUrl() + QStringLiteral("/mastercontacts/");
}

QString ApiPath::getMasterContactById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/mastercontacts/") + id.text() + QStringLiteral("/");
}

QString ApiPath::createList()
{
    return env::baseUrl() + QStringLiteral("/lists/");
}

QString ApiPath::getContactLists()
{
    return env::baseUrl() + QStringLiteral("/lists/?");
}

QString ApiPath::getBusinessListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getCompanyListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getContactListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getDealListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getLeadListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getPartnerListById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/lists/") + id.text() + QStringLiteral("/");
}

QString ApiPath::addPartnersToList(const PathArg& list)
{
    return env::baseUrl() + QStringLiteral("/lists/") + list.text() + QStringLiteral("/add_records/");
}

QString ApiPath::createCompany()
{
    return env::baseUrl() + QStringLiteral("/companies/");
}

QString ApiPath::getCompanyData()
{
    return env::baseUrl() + QStringLiteral("/companies/?");
}

QString ApiPath::getCompanyIndustries()
{
    return env::baseUrl() + QStringLiteral("/companies/?distinct_field=industry");
}

QString ApiPath::companiesBulkUpload()
{
    return env::baseUrl() + QStringLiteral("/companies/bulk_upload/");
}

QString ApiPath::addCustomCompanyLog()
{
    return env::baseUrl() + QStringLiteral("/companies/custom_log/");
}

QString ApiPath::getCompanyLogs(const PathArg& company)
{
    return env::baseUrl() + QStringLiteral("/companies/get_company_logs/?company_id=") + company.text();
}

QString ApiPath::updateCompany(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/companies/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getMasterCompanies()
{
    return env::baseUrl() + QStringLiteral("/mastercompanies/");
}

QString ApiPath::getMasterCompanyById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/mastercompanies/") + id.text() + QStringLiteral("/");
}

QString ApiPath::createLead()
{
    return env::baseUrl() + QStringLiteral("/records/");
}

QString ApiPath::getRecords()
{
    return env::baseUrl() + QStringLiteral("/records/?");
}

QString ApiPath::getIndustriesRecords()
{
    return env::baseUrl() + QStringLiteral("/records/?ordering=-createdAt&distinct_field=industry");
}

QString ApiPath::bulkAssignLeadsPartners()
{
    return env::baseUrl() + QStringLiteral("/records/bulk_assign_partners/");
}

QString ApiPath::leadsBulkUpload()
{
    return env::baseUrl() + QStringLiteral("/records/bulk_upload/");
}

QString ApiPath::addCustomLeadLog()
{
    return env::baseUrl() + QStringLiteral("/records/custom_log/");
}

QString ApiPath::getLeadLogs(const PathArg& lead)
{
    return env::baseUrl() + QStringLiteral("/records/get_lead_logs/?lead_id=") + lead.text();
}

QString ApiPath::unassignPartnersFromContact()
{
    return env::baseUrl() + QStringLiteral("/records/unassign_partners_from_contact/");
}

QString ApiPath::unassignPartnersFromLead()
{
    return env::baseUrl() + QStringLiteral("/records/unassign_partners_from_lead/");
}

QString ApiPath::getLeadById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/records/") + id.text() + QStringLiteral("/");
}

QString ApiPath::updateStage(const PathArg& lead)
{
    return env::baseUrl() + QStringLiteral("/records/") + lead.text() + QStringLiteral("/update_business_stage/");
}

QString ApiPath::addToContacts()
{
    return env::baseUrl() + QStringLiteral("/leads/add-to-contacts/");
}

QString ApiPath::getLeadCallRemark()
{
    return env::baseUrl() + QStringLiteral("/leads/call_remark/");
}

QString ApiPath::getLeadStage()
{
    return env::baseUrl() + QStringLiteral("/leads/lead_stage/");
}

QString ApiPath::userIcps()
{
    return env::baseUrl() + QStringLiteral("/leads/user-icps/");
}

QString ApiPath::userIcpsQuestionnaireGenerate()
{
    return env::baseUrl() + QStringLiteral("/leads/user-icps/generate-from-questionnaire/");
}

QString ApiPath::userIcpsGenerate()
{
    return env::baseUrl() + QStringLiteral("/leads/user-icps/generate/");
}

QString ApiPath::userIcpsQuestionnaire()
{
    return env::baseUrl() + QStringLiteral("/leads/user-icps/questionnaire/");
}

QString ApiPath::userIcpById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/leads/user-icps/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getTagsAutocomplete()
{
    return env::baseUrl() + QStringLiteral("/tags/autocomplete/");
}

QString ApiPath::getDeals()
{
    return env::baseUrl() + QStringLiteral("/deals/");
}

QString ApiPath::bulkAssignDealsPartners()
{
    return env::baseUrl() + QStringLiteral("/deals/bulk_assign/");
}

QString ApiPath::addCustomDealLog()
{
    return env::baseUrl() + QStringLiteral("/deals/custom_log/");
}

QString ApiPath::getDealStage()
{
    return env::baseUrl() + QStringLiteral("/deals/deal_stage/");
}

QString ApiPath::getDealLogs(const PathArg& deal)
{
    return env::baseUrl() + QStringLiteral("/deals/get_deal_logs/?deal_id=") + deal.text();
}

QString ApiPath::getDealPipeline()
{
    return env::baseUrl() + QStringLiteral("/deals/pipeline/");
}

QString ApiPath::getDealPriority()
{
    return env::baseUrl() + QStringLiteral("/deals/priority/");
}

QString ApiPath::getDealReferralSource()
{
    return env::baseUrl() + QStringLiteral("/deals/referral_source/");
}

QString ApiPath::getDealType()
{
    return env::baseUrl() + QStringLiteral("/deals/type/");
}

QString ApiPath::updateDeal(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/deals/") + id.text() + QStringLiteral("/");
}

QString ApiPath::createTeam()
{
    return env::baseUrl() + QStringLiteral("/partners/");
}

QString ApiPath::getDealOwnersRecords()
{
    return env::baseUrl() + QStringLiteral("/partners/?ordering=-createdAt&all=true");
}

QString ApiPath::getPartners()
{
    return env::baseUrl() + QStringLiteral("/partners/?user_group=Partner");
}

QString ApiPath::getTeams()
{
    return env::baseUrl() + QStringLiteral("/partners/?user_group_exclude=Partner&from_source=teams");
}

QString ApiPath::bulkAssignTeamsBusiness()
{
    return env::baseUrl() + QStringLiteral("/partners/bulk_assign_business/");
}

QString ApiPath::getAssigneeName()
{
    return env::baseUrl() + QStringLiteral("/partners/get-all-partners/?user_group=Sales,Sub-Admin&all=true");
}

QString ApiPath::getContactAssignees()
{
    return env::baseUrl() + QStringLiteral("/partners/get-all-partners/?user_group_exclude=Partner&all=true");
}

QString ApiPath::moveTeamsToPartners()
{
    return env::baseUrl() + QStringLiteral("/partners/move_to_partners/");
}

QString ApiPath::movePartnersToTeams()
{
    return env::baseUrl() + QStringLiteral("/partners/move_to_teams/");
}

QString ApiPath::getTeamById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/partners/") + id.text() + QStringLiteral("/");
}

QString ApiPath::createRole()
{
    return env::baseUrl() + QStringLiteral("/group/");
}

QString ApiPath::getRoles()
{
    return env::baseUrl() + QStringLiteral("/group/?ordering=-createdAt&all=false");
}

QString ApiPath::getRoleById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/group/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getAllPermissions()
{
    return env::baseUrl() + QStringLiteral("/permission/?all=true");
}

QString ApiPath::sendInvites()
{
    return env::baseUrl() + QStringLiteral("/invitation/");
}

QString ApiPath::getInvites()
{
    return env::baseUrl() + QStringLiteral("/invitation/?ordering=-invited_date&");
}

QString ApiPath::bulkDeleteInvites()
{
    return env::baseUrl() + QStringLiteral("/invitation/bulk_delete/");
}

QString ApiPath::exportInvitations()
{
    return env::baseUrl() + QStringLiteral("/invitation/export/");
}

QString ApiPath::getTasks()
{
    return env::baseUrl() + QStringLiteral("/tasks/");
}

QString ApiPath::getTaskPriority()
{
    return env::baseUrl() + QStringLiteral("/tasks/priority/");
}

QString ApiPath::getTaskStatus()
{
    return env::baseUrl() + QStringLiteral("/tasks/status/");
}

QString ApiPath::getTaskType()
{
    return env::baseUrl() + QStringLiteral("/tasks/task_type/");
}

QString ApiPath::updateTask(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/tasks/") + id.text() + QStringLiteral("/");
}

QString ApiPath::createMeeting()
{
    return env::baseUrl() + QStringLiteral("/meetings/");
}

QString ApiPath::deleteBulkMeetings()
{
    return env::baseUrl() + QStringLiteral("/meetings/bulk_delete/");
}

QString ApiPath::deleteEventMeeting()
{
    return env::baseUrl() + QStringLiteral("/event-types");
}

QString ApiPath::getEvent()
{
    return env::baseUrl() + QStringLiteral("/event-types/");
}

QString ApiPath::updateMeetingTypes(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/event-types/") + id.text() + QStringLiteral("/");
}

QString ApiPath::selectAvailableMeeting()
{
    return env::baseUrl() + QStringLiteral("/working-hours/");
}

QString ApiPath::updateAvailableMeeting(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/working-hours/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getMeetingsSlot()
{
    return env::baseUrl() + QStringLiteral("/google/calendar/slots/?");
}

QString ApiPath::gmailLogin()
{
    return env::baseUrl() + QStringLiteral("/google/login/");
}

QString ApiPath::getSheetData(const PathArg& spreadsheet, const PathArg& tab)
{
    return env::baseUrl() + QStringLiteral("/google/sheet-data/") + spreadsheet.text() + QStringLiteral("/")
        + tab.text() + QStringLiteral("/");
}

QString ApiPath::getSheetTabs(const PathArg& spreadsheet)
{
    return env::baseUrl() + QStringLiteral("/google/sheets/") + spreadsheet.text();
}

QString ApiPath::createTemplate()
{
    return env::baseUrl() + QStringLiteral("/templates/");
}

QString ApiPath::getTemplates()
{
    return env::baseUrl() + QStringLiteral("/templates/?");
}

QString ApiPath::vendaroV2Templates()
{
    return env::baseUrl() + QStringLiteral("/templates/?template_type=OUTREACH");
}

QString ApiPath::whatsappTemplates()
{
    return env::baseUrl() + QStringLiteral("/templates/?template_type=WHATSAPP");
}

QString ApiPath::getTemplateById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/templates/") + id.text() + QStringLiteral("/");
}

QString ApiPath::whatsappDisconnect()
{
    return env::baseUrl() + QStringLiteral("/whatsapp/disconnect/");
}

QString ApiPath::whatsappMessages(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/whatsapp/messages/") + id.text() + QStringLiteral("/");
}

QString ApiPath::whatsappSend()
{
    return env::baseUrl() + QStringLiteral("/whatsapp/send/");
}

QString ApiPath::whatsappStatus()
{
    return env::baseUrl() + QStringLiteral("/whatsapp/status/");
}

QString ApiPath::createCampaign()
{
    return env::baseUrl() + QStringLiteral("/campaigns/");
}

QString ApiPath::getCampaigns()
{
    return env::baseUrl() + QStringLiteral("/campaigns/?");
}

QString ApiPath::getCampaignById(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/campaigns/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getCampaignRecipients(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/campaigns/") + id.text() + QStringLiteral("/recipients/?");
}

QString ApiPath::getCampaignRecipientsSummary(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/campaigns/") + id.text() + QStringLiteral("/recipients_summary/");
}

QString ApiPath::getEmailAiTemplates()
{
    return env::baseUrl() + QStringLiteral("/email-ai-templates/");
}

QString ApiPath::vendaroV2GenerateTemplate()
{
    return env::baseUrl() + QStringLiteral("/email-ai-templates/generate/");
}

QString ApiPath::updateEmailAiTemplate(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/email-ai-templates/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getOutreachSettings()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-settings/");
}

QString ApiPath::getOutreachIntegrationsStatus()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-settings/integrations_status/");
}

QString ApiPath::patchOutreachSettings(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-settings/") + id.text() + QStringLiteral("/");
}

QString ApiPath::postOutreachRunNow(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-settings/") + id.text() + QStringLiteral("/run_now/");
}

QString ApiPath::getEmailSchedulerConfig()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-results/automation/scheduler/config/");
}

QString ApiPath::getEmailSchedulerStatus()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-results/automation/scheduler/status/");
}

QString ApiPath::getEmailCombinedContacts()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-results/combined_contacts/");
}

QString ApiPath::getEmailCombinedLeads()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-results/combined_leads/");
}

QString ApiPath::getEmailFunnelStats()
{
    return env::baseUrl() + QStringLiteral("/hiring-outreach-results/funnel_stats/");
}

QString ApiPath::vendaroV2ActivityTimeline()
{
    return env::baseUrl() + QStringLiteral("/outreach/activity/?page=1&page_size=20");
}

QString ApiPath::vendaroV2Config()
{
    return env::baseUrl() + QStringLiteral("/outreach/config/");
}

QString ApiPath::vendaroV2UpdateConfig(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/outreach/config/") + id.text() + QStringLiteral("/");
}

QString ApiPath::vendaroV2Companies()
{
    return env::baseUrl() + QStringLiteral("/outreach/discovered-companies/?page_size=200");
}

QString ApiPath::vendaroV2Peoples()
{
    return env::baseUrl() + QStringLiteral("/outreach/discovered-peoples/?page_size=500");
}

QString ApiPath::vendaroV2Emails()
{
    return env::baseUrl() + QStringLiteral("/outreach/emails/?page_size=500");
}

QString ApiPath::vendaroV2Draft()
{
    return env::baseUrl() + QStringLiteral("/outreach/emails/draft/");
}

QString ApiPath::vendaroV2ImportContacts()
{
    return env::baseUrl() + QStringLiteral("/outreach/emails/import-contacts/");
}

QString ApiPath::vendaroV2RunLogs(const PathArg& run, const PathArg& event)
{
    return env::baseUrl() + QStringLiteral("/outreach/logs/?run_id=") + run.text() + QStringLiteral("&event=")
        + event.text() + QStringLiteral("&page_size=100");
}

QString ApiPath::vendaroV2ActivityRuns()
{
    return env::baseUrl() + QStringLiteral("/outreach/logs/runs/");
}

QString ApiPath::vendaroV2ActivitySummary()
{
    return env::baseUrl() + QStringLiteral("/outreach/logs/summary/");
}

QString ApiPath::vendaroV2Senders()
{
    return env::baseUrl() + QStringLiteral("/outreach/senders/");
}

QString ApiPath::vendaroV2AvailableGmail()
{
    return env::baseUrl() + QStringLiteral("/outreach/senders/available-gmail/");
}

QString ApiPath::vendaroV2UpdateSender(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/outreach/senders/") + id.text() + QStringLiteral("/");
}

QString ApiPath::vendaroV2AiPreview()
{
    return env::baseUrl() + QStringLiteral("/outreach/templates/ai-preview/");
}

QString ApiPath::vendaroV2Warmup()
{
    return env::baseUrl() + QStringLiteral("/outreach/warmup/");
}

QString ApiPath::getLinkedinAgents()
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/agents/");
}

QString ApiPath::getLinkedinAgentDetail(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/agents/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getLinkedinStat()
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/dashboard/stats/");
}

QString ApiPath::getLinkedinSearchJobs()
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/jobs/");
}

QString ApiPath::getLinkedinJobProgress(const PathArg& job)
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/jobs/") + job.text() + QStringLiteral("/progress/");
}

QString ApiPath::getLinkedinLeads()
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/leads/");
}

QString ApiPath::getLinkedinLeadsByJob(const PathArg& agent, const PathArg& job)
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/leads/?agent=") + agent.text()
        + QStringLiteral("&page_size=200&ordering=-updated_at&source_job=") + job.text();
}

QString ApiPath::getLeadPlanLeads(const PathArg& agent, const PathArg& page)
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/leads/?agent=") + agent.text()
        + QStringLiteral("&sdr_status=connected,chitchat_active,replied&page=") + page.text()
        + QStringLiteral("&page_size=20");
}

QString ApiPath::getNewConnectionNotifications()
{
    return env::baseUrl() + QStringLiteral("/ai-sdr/notifications/?type=new_relation");
}

QString ApiPath::findLeadsAnalytics(const PathArg& range)
{
    return env::baseUrl() + QStringLiteral("/find-leads/analytics/?range=") + range.text();
}

QString ApiPath::findLeadsFind()
{
    return env::baseUrl() + QStringLiteral("/find-leads/find/");
}

QString ApiPath::findLeadsRuns(const PathArg& page)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/?page=") + page.text();
}

QString ApiPath::findLeadsRunDownload(const PathArg& run)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/") + run.text() + QStringLiteral("/download/");
}

QString ApiPath::findLeadsRunEnrich(const PathArg& run)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/") + run.text() + QStringLiteral("/enrich/");
}

QString ApiPath::findLeadsRunLeads(const PathArg& run)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/") + run.text() + QStringLiteral("/leads/");
}

QString ApiPath::findLeadsRunOutreach(const PathArg& run)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/") + run.text() + QStringLiteral("/outreach/");
}

QString ApiPath::findLeadsRunStatus(const PathArg& run)
{
    return env::baseUrl() + QStringLiteral("/find-leads/runs/") + run.text() + QStringLiteral("/status/");
}

QString ApiPath::findLeadsSchedules()
{
    return env::baseUrl() + QStringLiteral("/find-leads/schedules/");
}

QString ApiPath::findLeadsSchedule(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/find-leads/schedules/") + id.text() + QStringLiteral("/");
}

QString ApiPath::findLeadsSettings()
{
    return env::baseUrl() + QStringLiteral("/find-leads/settings/");
}

QString ApiPath::getWorkflowList()
{
    return env::baseUrl() + QStringLiteral("/workflows/");
}

QString ApiPath::getWorkflowDetail(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text() + QStringLiteral("/");
}

QString ApiPath::activateWorkflow(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text() + QStringLiteral("/activate/");
}

QString ApiPath::getWorkflowAnalytics(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text()
        + QStringLiteral("/analytics/?page=1&page_size=20");
}

QString ApiPath::duplicateWorkflow(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text() + QStringLiteral("/duplicate/");
}

QString ApiPath::pauseWorkflow(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text() + QStringLiteral("/pause/");
}

QString ApiPath::getWorkflowRuns(const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflows/") + workflow.text()
        + QStringLiteral("/runs/?page=1&page_size=20");
}

QString ApiPath::getWorkflowEmailLogs(const PathArg& size, const PathArg& page, const PathArg& workflow)
{
    return env::baseUrl() + QStringLiteral("/workflow/email-logs/?page_size=") + size.text() + QStringLiteral("&page=")
        + page.text() + QStringLiteral("&workflow_id=") + workflow.text();
}

QString ApiPath::getWorkflowChatList()
{
    return env::baseUrl() + QStringLiteral("/workflow-chats/");
}

QString ApiPath::getWorkflowChatDetail(const PathArg& chat)
{
    return env::baseUrl() + QStringLiteral("/workflow-chats/") + chat.text() + QStringLiteral("/");
}

QString ApiPath::sendWorkflowChatMessage(const PathArg& chat)
{
    return env::baseUrl() + QStringLiteral("/workflow-chats/") + chat.text() + QStringLiteral("/send/");
}

QString ApiPath::googleSheetConfigs()
{
    return env::baseUrl() + QStringLiteral("/google-sheet-configs/");
}

QString ApiPath::deleteGoogleSheetConfig(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/google-sheet-configs/") + id.text() + QStringLiteral("/");
}

QString ApiPath::syncGoogleSheetConfig(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/google-sheet-configs/") + id.text() + QStringLiteral("/sync/");
}

QString ApiPath::unsubscribeList()
{
    return env::baseUrl() + QStringLiteral("/unsubscribe-list/");
}

QString ApiPath::invoiceList()
{
    return env::baseUrl() + QStringLiteral("/invoices/");
}

QString ApiPath::generateInvoiceId()
{
    return env::baseUrl() + QStringLiteral("/invoices/generate-invoice-id/");
}

QString ApiPath::invoiceStats()
{
    return env::baseUrl() + QStringLiteral("/invoices/stats/");
}

QString ApiPath::invoiceDelete(const PathArg& invoice)
{
    return env::baseUrl() + QStringLiteral("/invoices/") + invoice.text() + QStringLiteral("/");
}

QString ApiPath::invoiceDownloadPdf(const PathArg& invoice)
{
    return env::baseUrl() + QStringLiteral("/invoices/") + invoice.text() + QStringLiteral("/download-pdf/");
}

QString ApiPath::getProducts()
{
    return env::baseUrl() + QStringLiteral("/products/");
}

QString ApiPath::getNotifications(const PathArg& user)
{
    return env::baseUrl() + QStringLiteral("/notification/?is_read=false&user=") + user.text()
        + QStringLiteral("&created_by=") + user.text();
}

QString ApiPath::clearAllNotifications()
{
    return env::baseUrl() + QStringLiteral("/notification/mark-all-clear/");
}

QString ApiPath::markNotificationRead(const PathArg& id)
{
    return env::baseUrl() + QStringLiteral("/notification/") + id.text() + QStringLiteral("/");
}

QString ApiPath::getAcademyVideos()
{
    return env::baseUrl() + QStringLiteral("/academy_videos/");
}

QString ApiPath::metaAdsAccount()
{
    return env::baseUrl() + QStringLiteral("/meta-ads/account/");
}

QString ApiPath::getMetaAdsAnalytics()
{
    return env::baseUrl() + QStringLiteral("/meta-ads/analytics/");
}

QString ApiPath::metaAdsDisconnect()
{
    return env::baseUrl() + QStringLiteral("/meta-ads/disconnect/");
}

QString ApiPath::metaAdsStatus()
{
    return env::baseUrl() + QStringLiteral("/meta-ads/status/");
}

QString ApiPath::gmailDisconnect()
{
    return env::baseUrl() + QStringLiteral("/gmail/disconnect/");
}

QString ApiPath::gmailStatus()
{
    return env::baseUrl() + QStringLiteral("/gmail/status/");
}

QString ApiPath::getLinkedinDisconnect()
{
    return env::aiBaseUrl() + QStringLiteral("/api/linkedin/disconnect/");
}

QString ApiPath::getLinkedinStatus()
{
    return env::aiBaseUrl() + QStringLiteral("/api/linkedin/status/");
}

QString ApiPath::getLinkedinMobileConnect()
{
    return env::aiBaseUrl() + QStringLiteral("/api/mobile/linkedin/connect/");
}

QString ApiPath::getLinkedinMobileRegister()
{
    return env::aiBaseUrl() + QStringLiteral("/api/mobile/linkedin/register/");
}

QString ApiPath::enrichContactSync()
{
    return env::aiBaseUrl() + QStringLiteral("/api/profile/enrich-contact-sync");
}

QString ApiPath::getRagCrawlUrl(const PathArg& agent)
{
    return env::aiBaseUrl() + QStringLiteral("/api/rag/agents/") + agent.text() + QStringLiteral("/crawl-url");
}

QString ApiPath::getRagUpload()
{
    return env::aiBaseUrl() + QStringLiteral("/api/rag/upload");
}

QString ApiPath::getSdrAgentsGenerateText()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/agents/generate-text");
}

QString ApiPath::syncSdrAgentProfile(const PathArg& agent)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/agents/") + agent.text() + QStringLiteral("/sync-profile");
}

QString ApiPath::getLinkedinLeadChatHistory(const PathArg& lead)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/chat/leads/") + lead.text()
        + QStringLiteral("/history?limit=20");
}

QString ApiPath::sendLinkedinLeadChatMessage(const PathArg& lead)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/chat/leads/") + lead.text() + QStringLiteral("/send");
}

QString ApiPath::triggerLinkedinJob()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/jobs/trigger/");
}

QString ApiPath::importLinkedinCSV()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/leads/import-csv/");
}

QString ApiPath::triggerLeadPipeline()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/leads/trigger-pipeline/");
}

QString ApiPath::regenerateLeadPlan(const PathArg& lead)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/leads/") + lead.text() + QStringLiteral("/regenerate-plan");
}

QString ApiPath::skipLeadNextAction(const PathArg& lead)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/leads/") + lead.text() + QStringLiteral("/skip-next");
}

QString ApiPath::getLeadWorkerStatus(const PathArg& lead)
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/leads/") + lead.text() + QStringLiteral("/worker-status");
}

QString ApiPath::getSdrStagePrompts()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/stage-prompts");
}

QString ApiPath::getSdrStagePromptsPreview()
{
    return env::aiBaseUrl() + QStringLiteral("/api/sdr/stage-prompts/preview");
}

QString ApiPath::getOnboardingChat()
{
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

QString ApiPath::downloadContacts(
    const QString& filterQuery, bool pageWise, const QString& searchQuery, const QString& section, qint64 totalCount)
{
    QString url = env::baseUrl() + QStringLiteral("/contacts/download/?file_format=excel");
    if (pageWise)
        url += QStringLiteral("&download_type=page");
    url += QStringLiteral("&section=") + query::encodeComponent(section);
    url += QStringLiteral("&total_count=") + QString::number(totalCount);
    return url + searchQuery + filterQuery;
}

QString ApiPath::downloadLeads(const QString& filterQuery, qint64 page, bool pageWise, const QString& search)
{
    QString url = env::baseUrl() + QStringLiteral("/records/download/?from_source=leads");
    if (pageWise)
        url += QStringLiteral("&page=") + QString::number(page);
    const QString s = search.trimmed();
    if (!s.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(s);
    const QString f = filterQuery.trimmed();
    if (!f.isEmpty())
        url += u'&' + f;
    return url;
}

QString ApiPath::vendaroV2Logs(const QString& level, qint64 size)
{
    QString url = env::baseUrl() + QStringLiteral("/outreach/logs/?page=1&page_size=") + QString::number(size);
    if (!level.isEmpty() && level != u"all")
        url += QStringLiteral("&level=") + query::encodeComponent(level);
    return url;
}

QString ApiPath::dashboardAnalytics(const QString& endDate, const QString& startDate)
{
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
    parts << QStringLiteral("sort_by=") + query::encodeComponent(sortBy);
    return env::baseUrl() + QStringLiteral("/dashboard-analytics/entity-analytics/?") + parts.join(u'&');
}

QString ApiPath::tokenRefresh()
{
    return env::baseUrl() + QStringLiteral("/token/refresh/");
}

QString ApiPath::createMobileContact()
{
    return env::baseUrl() + QStringLiteral("/contacts/create_mobile_contact/");
}
