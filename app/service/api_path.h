#pragma once

// The catalogue of server endpoints: one getter per endpoint (its verbs in
// the comment beside it), each the base address (read at every call)
// followed by the endpoint's path exactly as the server names it, trailing
// slash included. The paths are one table in api_path.cpp. A path that ends
// with "?" or "&" is completed by its caller with its own query, joined by "&".
//
// Values placed into a path or query are written as decimal integers, or as
// text percent-encoded (component encoding), so a value from outside can
// never change which resource is addressed.

#include <QString>

class PathArg {
public:
    PathArg(qint64 v)
        : m_text(QString::number(v))
    {
    }
    PathArg(int v)
        : m_text(QString::number(v))
    {
    }
    PathArg(const QString& v);
    PathArg(const char* v)
        : PathArg(QString::fromUtf8(v))
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

enum class CustomizationSubCategory;

class ApiPath {
public:
    static QString login(); // POST
    static QString loginOtp(); // POST
    static QString verifyLoginOtp(); // POST
    static QString otpVerify(); // POST
    static QString verifyEmail(); // POST
    static QString forgotPassword(); // POST
    static QString resetOldPassword(); // POST
    static QString userDeleteAccount(); // DELETE
    static QString userSelfDetail(); // GET
    static QString getWorkflowSidebar(); // GET
    static QString accountDetails(); // GET, POST
    static QString getBusiness(); // GET
    static QString getBusinessName(); // GET
    static QString exportBusiness(const PathArg& page, const PathArg& size); // GET
    static QString signUp(); // POST
    // An option list (GET) and its whole-list replacement (PUT).
    static QString customizationList(CustomizationSubCategory list); // GET
    static QString customizationBulkSync(CustomizationSubCategory list); // PUT
    static QString getAccountById(const PathArg& id); // DELETE, GET, PUT
    static QString fetchCountryUrl(); // GET
    static QString getCurrencies(); // GET
    static QString createContact(); // POST
    static QString getContactData(); // GET
    static QString assignCompanyToContacts(); // PUT
    static QString bulkAssignPartners(); // PUT
    static QString bulkDeleteContacts(); // DELETE
    static QString bulkUpload(); // POST
    static QString getContactsCallRemark(); // GET
    static QString getContactsCallStatus(); // GET
    static QString contactUs(); // POST
    static QString addCustomLog(); // POST
    static QString addContactNote(); // POST: the note editor's note with its associations
    static QString getDepartment(); // GET
    static QString getContactLogs(const PathArg& contact); // GET
    static QString moveToLeads(); // POST
    static QString getContactSources(); // GET
    static QString updateCallStatus(); // PUT
    static QString updateRemarks(); // PUT
    static QString updateContact(const PathArg& id); // GET, PUT
    static QString getMasterContacts(); // GET
    static QString getMasterContactById(const PathArg& id); // GET
    static QString createList(); // POST
    static QString getContactLists(); // GET
    static QString getBusinessListById(const PathArg& id); // GET
    static QString getCompanyListById(const PathArg& id); // GET
    static QString getContactListById(const PathArg& id); // GET
    static QString getDealListById(const PathArg& id); // GET
    static QString getLeadListById(const PathArg& id); // GET
    static QString getPartnerListById(const PathArg& id); // GET
    static QString addPartnersToList(const PathArg& list); // POST
    static QString createCompany(); // POST
    static QString getCompanyData(); // GET
    static QString getCompanyIndustries(); // GET
    static QString companiesBulkUpload(); // POST
    static QString addCustomCompanyLog(); // POST
    static QString getCompanyLogs(const PathArg& company); // GET
    static QString updateCompany(const PathArg& id); // DELETE, GET, PUT
    static QString allocateCompanyContacts(const PathArg& id); // PATCH
    static QString getMasterCompanies(); // GET
    static QString getMasterCompanyById(const PathArg& id); // DELETE, GET
    static QString createLead(); // PATCH, POST
    static QString getRecords(); // GET
    static QString getIndustriesRecords(); // GET
    static QString bulkAssignLeadsPartners(); // PUT
    static QString leadsBulkUpload(); // POST
    static QString addCustomLeadLog(); // POST
    static QString getLeadLogs(const PathArg& lead); // GET
    static QString unassignPartnersFromContact(); // PUT
    static QString unassignPartnersFromLead(); // DELETE
    static QString getLeadById(const PathArg& id); // DELETE, GET, PUT
    static QString updateStage(const PathArg& lead); // POST
    static QString addToContacts(); // POST
    static QString getLeadCallRemark(); // GET
    static QString getLeadStage(); // GET
    static QString userIcps(); // GET, POST
    static QString userIcpsQuestionnaireGenerate(); // POST
    static QString userIcpsGenerate(); // POST
    static QString userIcpsQuestionnaire(); // POST
    static QString userIcpById(const PathArg& id); // DELETE, PATCH
    static QString getTagsAutocomplete(); // GET
    static QString bulkCreateTags(); // POST
    static QString getDeals(); // GET, PATCH, POST
    static QString bulkAssignDealsPartners(); // PUT
    static QString addCustomDealLog(); // POST
    static QString getDealStage(); // GET
    static QString getDealLogs(const PathArg& deal); // GET
    static QString getDealPipeline(); // GET
    static QString getDealPriority(); // GET
    static QString getDealReferralSource(); // GET
    static QString getDealType(); // GET
    static QString updateDeal(const PathArg& id); // DELETE, GET, PUT
    static QString createTeam(); // GET, POST
    static QString getDealOwnersRecords(); // GET
    static QString getPartners(); // GET
    static QString getTeams(); // GET
    static QString bulkAssignTeamsBusiness(); // PUT
    static QString getAssigneeName(); // GET
    static QString getContactAssignees(); // GET
    static QString moveTeamsToPartners(); // POST
    static QString movePartnersToTeams(); // POST
    static QString getTeamById(const PathArg& id); // DELETE, GET, PUT
    static QString createRole(); // POST
    static QString getRoles(); // GET
    static QString getRoleById(const PathArg& id); // DELETE, GET, PUT
    static QString getAllPermissions(); // GET
    static QString sendInvites(); // POST
    static QString getInvites(); // GET
    static QString bulkDeleteInvites(); // POST
    static QString exportInvitations(); // GET
    static QString resendInvite(const PathArg& id); // POST
    static QString getTasks(); // GET, POST
    static QString getTaskPriority(); // GET
    static QString getTaskStatus(); // GET
    static QString getTaskType(); // GET
    static QString updateTask(const PathArg& id); // DELETE, PATCH, PUT
    static QString createMeeting(); // GET, POST, PUT
    static QString deleteBulkMeetings(); // DELETE
    static QString deleteEventMeeting(); // DELETE
    static QString getEvent(); // GET, POST
    static QString updateMeetingTypes(const PathArg& id); // PUT
    static QString selectAvailableMeeting(); // GET
    static QString updateAvailableMeeting(const PathArg& id); // PUT
    static QString getMeetingsSlot(); // GET
    static QString gmailLogin(); // GET
    static QString getSheetData(const PathArg& spreadsheet, const PathArg& tab); // GET
    static QString getSheetTabs(const PathArg& spreadsheet); // GET
    static QString createTemplate(); // POST
    static QString getTemplates(); // GET
    static QString vendaroV2Templates(); // GET
    static QString whatsappTemplates(); // GET
    static QString getTemplateById(const PathArg& id); // DELETE, GET, PUT
    static QString whatsappDisconnect(); // POST
    static QString whatsappMessages(const PathArg& id); // GET
    static QString whatsappSend(); // POST
    static QString whatsappStatus(); // GET
    static QString createCampaign(); // POST
    static QString getCampaigns(); // GET
    static QString getCampaignById(const PathArg& id); // DELETE, GET, PATCH, PUT
    static QString getCampaignRecipients(const PathArg& id); // GET
    static QString getCampaignRecipientsSummary(const PathArg& id); // GET
    static QString getEmailAiTemplates(); // GET
    static QString vendaroV2GenerateTemplate(); // POST
    static QString updateEmailAiTemplate(const PathArg& id); // PATCH
    static QString getOutreachSettings(); // GET
    static QString getOutreachIntegrationsStatus(); // GET
    static QString patchOutreachSettings(const PathArg& id); // PATCH, PUT
    static QString postOutreachRunNow(const PathArg& id); // POST
    static QString getEmailSchedulerConfig(); // GET
    static QString getEmailSchedulerStatus(); // GET
    static QString getEmailCombinedContacts(); // GET
    static QString getEmailCombinedLeads(); // GET
    static QString getEmailFunnelStats(); // GET
    static QString vendaroV2ActivityTimeline(); // GET
    static QString vendaroV2Config(); // GET
    static QString vendaroV2UpdateConfig(const PathArg& id); // PATCH
    static QString vendaroV2Companies(); // GET
    static QString vendaroV2Peoples(); // GET
    static QString vendaroV2Emails(); // GET
    static QString vendaroV2Draft(); // POST
    static QString vendaroV2ImportContacts(); // POST
    static QString vendaroV2RunLogs(const PathArg& run, const PathArg& event); // GET
    static QString vendaroV2ActivityRuns(); // GET
    static QString vendaroV2ActivitySummary(); // GET
    static QString vendaroV2Senders(); // GET, POST
    static QString vendaroV2AvailableGmail(); // GET
    static QString vendaroV2UpdateSender(const PathArg& id); // DELETE, PATCH
    static QString vendaroV2AiPreview(); // POST
    static QString vendaroV2Warmup(); // POST
    static QString getLinkedinAgents(); // DELETE, GET, PATCH
    static QString getLinkedinAgentDetail(const PathArg& id); // PATCH
    static QString getLinkedinStat(); // GET
    static QString getLinkedinSearchJobs(); // POST
    static QString getLinkedinJobProgress(const PathArg& job); // GET
    static QString getLinkedinLeads(); // DELETE, GET, PATCH, POST
    static QString getLinkedinLeadsByJob(const PathArg& agent, const PathArg& job); // GET
    static QString getLeadPlanLeads(const PathArg& agent, const PathArg& page); // GET
    static QString getNewConnectionNotifications(); // GET
    static QString findLeadsAnalytics(const PathArg& range); // GET
    static QString findLeadsFind(); // POST
    static QString findLeadsRuns(const PathArg& page); // GET
    static QString findLeadsRunDownload(const PathArg& run); // GET
    static QString findLeadsRunEnrich(const PathArg& run); // POST
    static QString findLeadsRunLeads(const PathArg& run); // GET
    static QString findLeadsRunOutreach(const PathArg& run); // POST
    static QString findLeadsRunStatus(const PathArg& run); // GET
    static QString findLeadsSchedules(); // GET, POST
    static QString findLeadsSchedule(const PathArg& id); // DELETE, PATCH
    static QString findLeadsSettings(); // GET, PATCH
    static QString getWorkflowList(); // GET, POST
    static QString getWorkflowDetail(const PathArg& workflow); // DELETE, GET, PATCH
    static QString activateWorkflow(const PathArg& workflow); // POST
    static QString getWorkflowAnalytics(const PathArg& workflow); // GET
    static QString duplicateWorkflow(const PathArg& workflow); // POST
    static QString pauseWorkflow(const PathArg& workflow); // POST
    static QString getWorkflowRuns(const PathArg& workflow); // GET
    static QString getWorkflowEmailLogs(const PathArg& size, const PathArg& page, const PathArg& workflow); // GET
    static QString getWorkflowChatList(); // GET, POST
    static QString getWorkflowChatDetail(const PathArg& chat); // DELETE, GET
    static QString sendWorkflowChatMessage(const PathArg& chat); // POST
    static QString googleSheetConfigs(); // GET
    static QString deleteGoogleSheetConfig(const PathArg& id); // DELETE
    static QString syncGoogleSheetConfig(const PathArg& id); // POST
    static QString unsubscribeList(); // GET
    static QString invoiceList(); // GET, POST
    static QString generateInvoiceId(); // GET
    static QString invoiceStats(); // GET
    static QString invoiceDelete(const PathArg& invoice); // DELETE
    static QString invoiceDownloadPdf(const PathArg& invoice); // GET
    static QString getProducts(); // GET
    static QString getNotifications(const PathArg& user); // GET
    static QString clearAllNotifications(); // POST
    static QString markNotificationRead(const PathArg& id); // PATCH
    static QString getAcademyVideos(); // GET, POST
    static QString metaAdsAccount(); // GET
    static QString getMetaAdsAnalytics(); // GET
    static QString metaAdsDisconnect(); // POST
    static QString metaAdsStatus(); // GET
    static QString gmailDisconnect(); // POST
    static QString gmailStatus(); // GET
    static QString getLinkedinDisconnect(); // POST
    static QString getLinkedinStatus(); // GET
    static QString getLinkedinMobileConnect(); // GET
    static QString getLinkedinMobileRegister(); // POST
    static QString getLinkedinMobileStatus(); // GET
    static QString enrichContactSync(); // POST
    static QString getRagCrawlUrl(const PathArg& agent); // POST
    static QString getRagUpload(); // POST
    static QString getSdrAgentsGenerateText(); // POST
    static QString syncSdrAgentProfile(const PathArg& agent); // POST
    static QString getLinkedinLeadChatHistory(const PathArg& lead); // GET
    static QString sendLinkedinLeadChatMessage(const PathArg& lead); // POST
    static QString triggerLinkedinJob(); // POST
    static QString importLinkedinCSV(); // POST
    static QString triggerLeadPipeline(); // POST
    static QString regenerateLeadPlan(const PathArg& lead); // POST
    static QString skipLeadNextAction(const PathArg& lead); // POST
    static QString getLeadWorkerStatus(const PathArg& lead); // GET
    static QString getSdrStagePrompts(); // GET
    static QString getSdrStagePromptsPreview(); // POST
    static QString getOnboardingChat(); // POST
    static QString getOnboardingFinalize(); // POST
    static QString getOnboardingKickoff(); // POST
    // Getters whose query depends on their arguments.

    // "/contacts/download/?file_format=excel", "&download_type=page" when
    // page-wise, "&section=", "&total_count=", then the caller's search and
    // filter suffixes unchanged (each empty or starting with "&").
    // A page-wise export names its page and page size after the count (the
    // count is then the rows of that page); `page` 0 names none.
    static QString downloadContacts(const QString& filterQuery, bool pageWise, const QString& searchQuery,
        const QString& section, qint64 totalCount, int page = 0, int pageSize = 0);
    // "/records/download/?from_source=leads", "&page=" when page-wise, the
    // trimmed encoded search when not empty, then "&" and the trimmed filter
    // query when not empty.
    static QString downloadLeads(const QString& filterQuery, qint64 page, bool pageWise, const QString& search);
    // "/outreach/logs/?page=1&page_size=" and the size, then "&level=" unless
    // the level is empty or "all".
    static QString vendaroV2Logs(const QString& level, qint64 size);
    // The home dashboard's sections (the date filter's keys are added by the caller).
    static QString dashboardStats(); // GET
    static QString dashboardPipelineFunnel(); // GET
    static QString dashboardContactSources(); // GET
    // "/dashboard/team-performance/?page=<n>&page_size=<n>"
    static QString dashboardTeamPerformance(qint64 page, qint64 pageSize); // GET
    // "/dashboard-analytics/" with "?startDate=..&endDate=.." for the dates given.
    static QString dashboardAnalytics(const QString& endDate = {}, const QString& startDate = {});
    // "/dashboard-analytics/entity-analytics/?" with startDate, endDate (when
    // given), page, page_size, search (when the trimmed text is not empty) and
    // sort_by (always).
    static QString dashboardEntityAnalytics(const QString& endDate, qint64 page, qint64 pageSize, const QString& search,
        const QString& sortBy, const QString& startDate);

    // Built in place by their owners; kept here so every URL has one home.
    static QString tokenRefresh();
    static QString createMobileContact();
};

// A server id put into a path must be a positive integer; callers skip the
// call otherwise.
inline bool isValidServerId(qint64 id)
{
    return id > 0;
}
