#include "controller/access/access_controller.h"
#include "pages/customization/compact/customization_screen.h"
#include "pages/customization/customization_controller.h"
#include "pages/customization/customization_screen_desktop.h"
#include "routes/feature_routes.h"

#include "bindings/workflow_analysis_binding.h"
#include "controller/academy_controller.h"
#include "controller/integration_controller.h"
#include "controller/meta_ads_controller.h"
#include "pages/academy/compact/academy_screen.h"
#include "pages/integration/compact/integration_screen.h"
#include "pages/meta_ads/compact/meta_ads_main_screen.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "bindings/add_contact_list_binding.h"
#include "bindings/campaign_binding.h"
#include "bindings/add_from_leads_binding.h"
#include "bindings/master_company_binding.h"
#include "bindings/master_contacts_binding.h"
#include "bindings/meeting_binding.h"
#include "bindings/task_binding.h"
#include "bindings/template_binding.h"
#include "bindings/vendaro_v2_binding.h"
#include "controller/add_contact_controller.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "controller/campaigns/campaign_controller.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "controller/add_page_note_controller.h"
#include "controller/country_controller.h"
#include "controller/business_controller.h"
#include "controller/master_company_controller.h"
#include "controller/master_contacts_controller.h"
#include "controller/meeting_controller.h"
#include "controller/task_controller.h"
#include "controller/partners_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/navigator.h"
#include "controller/team_performance_controller.h"
#include "core/service_locator.h"
#include "pages/associated_record/compact/associated_detail_screen.h"
#include "pages/campaigns/compact/add_edit_campaign_screen.h"
#include "pages/campaigns/compact/campaign_detail_screen.h"
#include "pages/campaigns/compact/campaign_screen.h"
#include "pages/companies/compact/add_new_company.h"
#include "pages/companies/compact/company_list_detail_screen.h"
#include "pages/companies/compact/company_profile_screen.h"
#include "pages/companies/compact/company_screen.h"
#include "pages/contacts/compact/add_contact_screen.h"
#include "pages/contacts/compact/contact_us_data.h"
#include "pages/contacts/compact/add_note_page.h"
#include "pages/contacts/compact/contact_profile_screen.h"
#include "pages/deals/compact/deal_detail_screen.h"
#include "pages/leads/compact/add_lead_screen.h"
#include "pages/master_companies/compact/master_company_screen.h"
#include "pages/master_contacts/compact/master_contacts_screen.h"
#include "pages/meetings/compact/add_meetings.h"
#include "pages/meetings/compact/edit_meeting.h"
#include "pages/meetings/compact/meeting_detail_screen.h"
#include "pages/meetings/compact/meeting_screen.h"
#include "pages/task/compact/add_task_screen.h"
#include "pages/task/compact/task_detail_screen.h"
#include "pages/task/compact/task_screen.h"
#include "controller/linkedin/agent_controller.h"
#include "pages/linkedin/compact/agent_setup_screen.h"
#include "pages/linkedin/compact/agent_detail_screen.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "controller/linkedin/agent_configuration_controller.h"
#include "pages/linkedin/compact/agent_configuration_screen.h"
#include "pages/linkedin/compact/launching_soon_screens.h"
#include "pages/linkedin/compact/linkedin_stat_screen.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "pages/linkedin/compact/linkedin_dashboard/linkedin_dashboard_screen.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_screen.h"
#include "controller/linkedin/linkedin_lead_details_controller.h"
#include "controller/linkedin_lead_chat_controller.h"
#include "pages/linkedin/compact/linkedin_lead_chat/linkedin_lead_chat_screen.h"
#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "pages/linkedin/compact/linkedin_add_lead/linkedin_add_lead_screen.h"
#include "pages/linkedin/compact/linkedin_leads_result/linkedin_leads_result_screen.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/linkedin_lead_details_screen.h"
#include "pages/linkedin/compact/manage_linkedin_accounts_screen.h"
#include "bindings/email_main_binding.h"
#include "bindings/find_leads_binding.h"
#include "controller/find_leads/find_leads_controller.h"
#include "pages/find_leads/compact/find_leads_screen.h"
#include "bindings/import_contact_binding.h"
#include "pages/find_leads/compact/add_schedule_screen.h"
#include "pages/find_leads/compact/run_leads_screen.h"
#include "controller/find_leads/add_schedule_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "bindings/import_csv_binding.h"
#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"
#include "pages/email/compact/email_main_screen.h"
#include "pages/email/compact/email_settings_screens.h"
#include "pages/email/compact/email_templates_tab.h"
#include "pages/leads/compact/lead_details_screen.h"
#include "pages/shared/add_leads/compact/add_via_list_screen.h"
#include "pages/bulk_import/compact/import_contact_from_source_screen.h"
#include "pages/bulk_import/compact/import_source_screens.h"
#include "pages/shared/add_leads/compact/import_csv_screen.h"
#include "pages/shared/add_leads/compact/picker_screens.h"
#include "pages/teams/compact/add_team_screen.h"
#include "pages/teams/compact/role_compact_screens.h"
#include "pages/business/compact/add_business_screen.h"
#include "pages/business/compact/business_screen.h"
#include "pages/partners/compact/add_partner_screen.h"
#include "pages/partners/compact/partners_screen.h"
#include "pages/teams/compact/teams_screen.h"
#include "pages/templates/compact/add_template_screens.h"
#include "pages/templates/compact/template_preview_screen.h"
#include "pages/templates/compact/templates_screen.h"
#include "pages/chat/compact/whatsapp_chat_screen.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "pages/vendaro_v2/compact/vendaro_v2_screen.h"
#include "pages/unsubscribe_list/compact/unsubscribe_list_page.h"
#include "pages/team_performance/compact/team_performance_screen.h"
#include "pages/workflow_analysis/compact/workflow_analysis_dashboard.h"
#include "pages/invites/compact/invites_screen.h"
#include "pages/invoices/compact/add_invoice_screen.h"
#include "pages/invoices/compact/invoice_detail_screen.h"
#include "pages/invoices/compact/invoices_screen.h"
#include "bindings/invoice_binding.h"
#include "controller/add_invoice_controller.h"
#include "controller/invoice_controller.h"
#include "pages/brain/compact/brain_screen.h"
#include "pages/brain/compact/icp_detail_screen.h"
#include "pages/brain/compact/lead_plan_detail_screen.h"
#include "pages/brain/compact/onboard_chat_screen.h"
#include "controller/brain/brain_controller.h"
#include "controller/brain/icp_detail_controller.h"
#include "bindings/brain_binding.h"
#include "controller/invites_controller.h"
#include "bindings/workflow_list_binding.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "pages/workflow/chat/compact/chat_workflow_screens.h"
#include "pages/workflow/workflow_list/compact/workflow_list_screen.h"
#include "pages/workflow/workflow_template/compact/workflow_template_screen.h"

namespace {

// The kind's controller, registered lazily for the route; one registered
// already is claimed by it, so the route it replaces does not take it along.
template <class C> void lazyForTheRoute()
{
    core::ServiceLocator::instance().lazyPut<C>();
}

// The kind's controller, registered for the rest of the run unless one is
// (that one is claimed by the route): the team and role screens share theirs
// with the desktop pages.
template <class C> void lazyForTheRun()
{
    core::ServiceLocator::instance().lazyPut<C>(core::PutOptions { QString(), true });
}

} // namespace

// What each screen reads from the route is noted beside it ("args"): the keys
// of the arguments map, or the arguments object itself. Bindings whose
// controllers are still to come are left out here and named in the pending
// list; each lands with its screen.
QList<core::RouteDefinition> featureRoutes()
{
    return {
        // Contacts and companies
        // Above the shell; the one shared detail controller, found or made by the page.
        { QStringLiteral("/contact-profile"),
            [] {
                return ContactProfileScreen::fromArguments(core::Navigator::instance().arguments());
            } }, // args: id, isFromMaster
        // the route's own AddContactController, then lazy CountryController; args: initial (map) or id
        { QStringLiteral("/add-new-contact"), [] { return AddContactScreen::fromRoute(); },
            [] {
                core::putOwn(std::make_unique<AddContactController>());
                lazyForTheRoute<CountryController>();
            } },
        // lazy CountryController, then the route's own AddContactController and AddCompanyController;
        // args: fromContactProfile, initial (map), id
        { QString::fromLatin1(AddNewCompany::kRoute), [] { return AddNewCompany::fromRoute(); },
            [] { AddNewCompany::bindRoute(); } },
        { QStringLiteral("/companies"), [] { return new CompanyScreen; } },
        { QStringLiteral("/company-profile"),
            [] { return CompanyProfileScreen::fromArguments(core::Navigator::instance().arguments()); } }, // args: id
        { QStringLiteral("/company-list-detail"),
            [] {
                return CompanyListDetailScreen::fromArguments(core::Navigator::instance().arguments());
            } }, // args: id
        // A view over the one DealsController; args: id
        { QStringLiteral("/deal-detail"),
            [] { return DealDetailScreen::fromArguments(core::Navigator::instance().arguments()); } },
        // lazy CountryController; a view over the one LeadsController; args: id (edit)
        { QString::fromLatin1(AddLeadScreen::kRoute), [] { return AddLeadScreen::fromRoute(); },
            [] { AddLeadScreen::bindRoute(); } },
        // A view over the one LeadsController; args: id
        { QStringLiteral("/lead-detail"),
            [] { return LeadDetailsScreen::fromArguments(core::Navigator::instance().arguments()); } },
        // Built with the card capture after the first frame on, the form link off.
        { QStringLiteral("/contact-us-data"), [] { return new ContactUsData(std::nullopt, true); } },
        // A new WhatsAppController per opening; args: phoneNumber, contactName, contactId, templateText
        { QStringLiteral("/whatsapp-chat"), [] { return new WhatsAppChatScreen; },
            [] { core::put<WhatsAppController>(WhatsAppController::routeTag()); } },

        // Teams, partners and business records (each lazy, unless registered)
        { QStringLiteral("/teams"), [] { return new TeamsScreen; }, [] { lazyForTheRun<TeamsController>(); } },
        { QStringLiteral("/team-profile"), [] { return AssociatedDetailScreen::fromRoute(); },
            [] { lazyForTheRun<TeamsController>(); } }, // args: id, source
        { QStringLiteral("/add-new-team"), [] { return AddTeamScreen::fromRoute(); },
            [] { lazyForTheRun<TeamsController>(); } }, // args: id (update)
        { QStringLiteral("/role-detail"), [] { return RoleDetailScreen::fromRoute(); },
            [] { lazyForTheRun<RolesController>(); } }, // args: id
        { QStringLiteral("/add-edit-role"), [] { return AddEditRoleScreen::fromRoute(); },
            [] { lazyForTheRun<RolesController>(); } }, // args: id (edit)
        { QStringLiteral("/partners"), [] { return new PartnersScreen; },
            [] { lazyForTheRoute<PartnersController>(); } },
        { QStringLiteral("/partner-profile"), [] { return AssociatedDetailScreen::fromRoute(); },
            [] { lazyForTheRoute<PartnersController>(); } }, // args: id, source
        { QStringLiteral("/add-new-partner"), [] { return AddPartnerScreen::fromRoute(); },
            [] { lazyForTheRoute<PartnersController>(); } }, // args: id (update)
        // The compact business pages check nothing more: the stand-in and the
        // server refuse business records to any role but a master administrator.
        { QStringLiteral("/business"), [] { return new BusinessScreen; },
            [] { lazyForTheRoute<BusinessController>(); } },
        { QStringLiteral("/business-profile"), [] { return AssociatedDetailScreen::fromRoute(); },
            [] { lazyForTheRoute<BusinessController>(); } }, // args: id, source
        { QStringLiteral("/add-new-business"), [] { return AddBusinessScreen::fromRoute(); },
            [] { lazyForTheRoute<BusinessController>(); } }, // args: id (update)

        // Templates and campaigns
        { QStringLiteral("/templates"), [] { return new TemplatesScreen; },
            [] { TemplateBinding::dependencies(); } }, // lazy TemplateController
        { QStringLiteral("/template-preview"), [] { return new TemplatePreviewScreen; },
            [] { TemplateBinding::dependencies(); } }, // lazy TemplateController; args: id
        { QStringLiteral("/add-email-template"), [] { return createAddEmailTemplateScreen(); },
            [] { TemplateBinding::dependencies(); } },
        { QStringLiteral("/add-whatsapp-template"), [] { return createAddWhatsappTemplateScreen(); },
            [] { TemplateBinding::dependencies(); } },
        { QStringLiteral("/campaigns"), [] { return new CampaignScreen(core::find<CampaignController>()); },
            [] { CampaignBinding::dependencies(); } },
        // args: id
        { QStringLiteral("/campaign-detail"),
            [] {
                return new CampaignDetailScreen(core::find<CampaignDetailController>(CampaignBinding::compactTag()));
            },
            [] { CampaignBinding::compactDetailDependencies(); } },
        // args: type, and id to edit
        { QStringLiteral("/add-edit-campaign"),
            [] {
                return new AddEditCampaignScreen(core::find<AddEditCampaignController>(CampaignBinding::compactTag()));
            },
            [] { CampaignBinding::compactSetupDependencies(); } },
        { QStringLiteral("/academy"), [] { return new AcademyScreen; }, [] { lazyForTheRoute<AcademyController>(); } },
        { QStringLiteral("/integration"), [] { return new IntegrationScreen; },
            [] { lazyForTheRoute<IntegrationController>(); } },
        { QStringLiteral("/tasks"), [] { return new TaskScreen; }, [] { TaskBinding::dependencies(); } },
        { QStringLiteral("/task-detail"),
            [] { return new TaskDetailScreen(core::find<TaskController>(), core::Navigator::instance().arguments()); },
            [] { TaskBinding::dependencies(); } }, // args: task
        // args: task (a Task, to edit)
        { QStringLiteral("/add-new-task"), [] { return AddTaskScreen::fromRoute(); },
            [] { TaskBinding::dependencies(); } },
        // The one InvitesController, kept for the run.
        { QStringLiteral("/invites"), [] { return new InvitesScreen; }, [] { core::findOrPut<InvitesController>(); } },

        // Meetings (MeetingBinding, a new one per route); /meetings gets a new pull-to-refresh controller
        { QStringLiteral("/meetings"), [] { return new MeetingScreen(core::find<MeetingController>()); },
            [] { MeetingBinding::dependencies(); } },
        { QStringLiteral("/add-new-meeting"), [] { return new AddMeetings(core::find<MeetingController>()); },
            [] { MeetingBinding::dependencies(); } },
        // The controller's selectedMeeting, set by the opener
        { QStringLiteral("/edit-meeting"), [] { return new EditMeeting(core::find<MeetingController>()); },
            [] { MeetingBinding::dependencies(); } },
        { QStringLiteral("/meeting-detail"), [] { return new MeetingDetailScreen(core::find<MeetingController>()); },
            [] { MeetingBinding::dependencies(); } }, // args: meeting (its id; the screen shows selectedMeeting)

        // Notes, imports, customisation and the master lists
        { QStringLiteral("/add-note-page"), [] { return AddNotePage::fromRoute(); },
            [] { AddNoteBinding::dependencies(); } }, // args: contactId
        { QStringLiteral("/bulk-import-contact"), [] { return new BulkImportContactScreen; },
            [] { ImportContactBinding::dependencies(); } },
        // args: an ImportContactType (the arguments object itself)
        { QStringLiteral("/import-contact-from-source"), [] { return ImportContactFromSourceScreen::fromRoute(); },
            [] { ImportContactBinding::dependencies(); } },
        { QStringLiteral("/import-google-sheet"), [] { return new ImportGoogleSheetScreen; },
            [] { ImportContactBinding::dependencies(); } },
        // Only administrators customise the option lists, whoever opens the route.
        { QStringLiteral("/customization"),
            []() -> QWidget* {
                const auto* access = core::find<AccessController>();
                if (!access || !access->canManageTeams())
                    return customizationRefusedPage();
                return new CustomizationScreen;
            },
            [] { lazyForTheRoute<CustomizationController>(); } },
        { QStringLiteral("/master-contacts"),
            [] { return new MasterContactsScreen(core::find<MasterContactsController>()); },
            [] { MasterContactsBinding::dependencies(); } },
        // The one UnsubscribeListController, kept for the run; the page checks the role.
        { QStringLiteral("/unsubscribe-list"), [] { return createUnsubscribeListPage(); }, {} },
        { QStringLiteral("/master-company"),
            [] { return new MasterCompanyScreen(core::find<MasterCompanyController>()); },
            [] { MasterCompanyBinding::dependencies(); } },
        // The route's own list controller over the dashboard's team rows.
        { QStringLiteral("/team-performance"),
            [] { return new TeamPerformanceScreen(core::find<TeamPerformanceController>()); },
            [] { core::put<TeamPerformanceController>(); } },

        // LinkedIn accounts, agents and leads
        { QStringLiteral("/linkedin-stat"), [] { return new LinkedinStatScreen(core::find<LinkedinMainController>()); },
            [] { LinkedinStatBinding::dependencies(); } },
        { QStringLiteral("/linkedin-dashboard"),
            [] { return new LinkedinDashboardScreen(core::find<LinkedinDashboardController>()); },
            [] { LinkedinDashboardBinding::dependencies(); } },
        { QStringLiteral("/linkedin-leads"),
            [] { return new LinkedinLeadsScreen(core::find<LinkedinLeadsController>()); },
            [] { LinkedinLeadsBinding::dependencies(); } },
        { QStringLiteral("/grow-your-page"), [] { return createGrowYourPageScreen(); },
            [] { GrowYourPageBinding::dependencies(); } },
        { QStringLiteral("/auto-post"), [] { return createAutoPostScreen(); },
            [] { AutoPostBinding::dependencies(); } },
        { QStringLiteral("/linkedin-add-lead"),
            [] { return new LinkedinAddLeadScreen(core::find<LinkedinAddLeadController>()); },
            [] { LinkedinAddLeadBinding::dependencies(); } },
        // Registered twice, one runner each; args: the search map
        // (keyword, url, agent, unipile_account_id, auto_pipeline, company, industry, job_title,
        // location, max_results, network_distance, source_type)
        { QStringLiteral("/linkedin-leads-result"),
            [] { return new LinkedinLeadsResultScreen(core::find<LinkedinLeadsResultController>()); },
            [] { LinkedinLeadsResultBinding::dependencies(); } },
        { QStringLiteral("/linkedin-leads-result"),
            [] { return new LinkedinLeadsResultScreen(core::find<LinkedinLeadsResultController>()); },
            [] { LinkedinLeadsResultBinding::dependencies(); } },
        { QStringLiteral("/agent-setup"), [] { return new AgentScreen(core::find<AgentController>()); },
            [] { AgentBinding::dependencies(); } },
        { QStringLiteral("/manage-linkedin-accounts"),
            [] { return new ManageLinkedinAccountsScreen(core::find<LinkedinMainController>()); },
            [] { ManageLinkedinAccountsBinding::dependencies(); } },
        { QStringLiteral("/agent-detail"), [] { return new AgentDetailScreen(core::find<LinkedinMainController>()); },
            [] { AgentDetailBinding::dependencies(); } },
        // args: agent (a LinkedinAccountModel)
        { QStringLiteral("/linkedin-agent-configuration"),
            [] { return new AgentConfigurationScreen(core::find<AgentConfigurationController>()); },
            [] { AgentConfigurationBinding::dependencies(); } },
        // args: a LinkedinLeadModel (the arguments object itself)
        { QStringLiteral("/linkedin-lead-chat"),
            [] { return new LinkedInLeadChatScreen(core::find<LinkedInLeadChatController>()); },
            [] { LinkedInLeadChatBinding::dependencies(); } },
        // args: lead (a LinkedinLeadModel)
        { QStringLiteral("/linkedin-lead-detail"),
            [] { return new LinkedinLeadDetailsScreen(core::find<LinkedinLeadDetailsController>()); },
            [] { LinkedinLeadDetailsBinding::dependencies(); } },

        // Workflows
        // The list, template and chat controllers are kept for the run.
        { QStringLiteral("/workflow-list"), [] { return new WorkflowListScreen(core::find<WorkflowListController>()); },
            [] { WorkflowListBindings::dependencies(); } },
        { QStringLiteral("/workflow-chat"), [] { return new ChatWorkflowScreen(core::find<ChatWorkflowController>()); },
            [] { ChatWorkflowBindings::dependencies(); } },
        { QStringLiteral("/workflow-chat-details"),
            [] { return new ChatWorkflowDetailsScreen(core::find<ChatWorkflowController>()); },
            [] { ChatWorkflowBindings::dependencies(); } },
        // The one analysis controller, kept for the run; args: workflowId, fromChat
        { QStringLiteral("/workflow-analysis-details"),
            [] { return new WorkflowAnalysisDashboard(core::find<WorkflowAnalysisController>()); },
            [] { WorkflowAnalysisBinding::routeDependencies(); } },
        { QStringLiteral("/workflow-template"),
            [] { return new WorkflowTemplateScreen(core::find<WorkflowTemplateController>()); },
            [] { WorkflowTemplateBindings::dependencies(); } },

        // The e-mail outreach agent
        { QStringLiteral("/email-stat"), [] { return createEmailMainScreen(core::find<EmailMainController>()); },
            [] { EmailMainBinding::dependencies(); } },
        { QStringLiteral("/email-settings"), [] { return createEmailSettingsScreen(); },
            [] { EmailMainBinding::dependencies(); } },
        { QStringLiteral("/email-outreach-schedule"),
            [] { return createOutreachScheduleScreen(core::find<OutreachSettingsController>()); }, {} },
        { QStringLiteral("/email-discovery-frequency"),
            [] { return createDiscoveryFrequencyScreen(core::find<OutreachSettingsController>()); }, {} },
        { QStringLiteral("/email-search-filters"),
            [] { return createSearchFiltersScreen(core::find<OutreachSettingsController>()); }, {} },
        // args: the template's id
        { QStringLiteral("/email-ai-template-preview"),
            [] {
                return createEmailAiTemplatePreviewScreen(
                    core::find<EmailMainController>(), core::Navigator::instance().arguments().toLongLong());
            },
            {} },
        { QStringLiteral("/email-ai-template-edit"),
            [] {
                return createEmailAiTemplateEditScreen(
                    core::find<EmailMainController>(), core::Navigator::instance().arguments().toLongLong());
            },
            {} },

        // Invoices, Meta Ads, lead finding, the brain and the outreach agent
        { QStringLiteral("/invoices"), [] { return new InvoicesScreen(core::find<InvoiceController>()); },
            [] { InvoiceBinding::dependencies(); } },
        // args: an InvoiceModel (the arguments object itself)
        { QStringLiteral("/invoice-detail"), [] { return InvoiceDetailScreen::fromRoute(); }, {} },
        // args: {"clientType": "contact" | "lead" | "deal"}
        { QStringLiteral("/add-invoice"),
            [] { return new AddInvoiceScreen(core::find<AddInvoiceController>(AddInvoiceBinding::routeTag())); },
            [] { AddInvoiceBinding::dependencies(); } },
        // A new controller, and with it one load, for every opening.
        { QStringLiteral("/meta-ads"), [] { return new MetaAdsMainScreen(core::find<MetaAdsController>()); },
            [] { core::put<MetaAdsController>(); } },
        { QStringLiteral("/find-leads"), [] { return createFindLeadsScreen(core::find<FindLeadsController>()); },
            [] { FindLeadsBinding::dependencies(); } },
        { QStringLiteral("/brain"), [] { return new BrainScreen(core::find<BrainController>()); },
            [] { BrainBinding::dependencies(); } },
        // args: icp (a UserIcpModel); a new editor for each opening
        { QStringLiteral("/icp-detail"), [] { return new IcpDetailScreen(core::findOwn<IcpDetailController>()); },
            [] {
                BrainBinding::dependencies();
                const UserIcpModel icp
                    = core::Navigator::instance().argumentMap().value(QStringLiteral("icp")).value<UserIcpModel>();
                core::putOwn(std::make_unique<IcpDetailController>(icp));
            } },
        // args: agentId, agentName, companyName, companyDomain
        { QStringLiteral("/onboard-chat"), [] { return OnboardChatScreen::fromRoute(); }, {} },
        // args: a LinkedinLeadModel (the arguments object itself)
        { QStringLiteral("/lead-plan-detail"), [] { return new LeadPlanDetailScreen(core::find<BrainController>()); },
            [] { BrainBinding::dependencies(); } },
        { QStringLiteral("/vendarov2"), [] { return createVendaroV2Screen(); },
            [] { VendaroV2Binding::dependencies(); } },
        // args: a FindLeadsRunModel (the arguments object itself)
        { QStringLiteral("/find-leads/run"), [] { return createRunLeadsScreen(core::findOwn<RunLeadsController>()); },
            [] { RunLeadsBinding::dependencies(); } },
        // args: a FindLeadsScheduleModel to edit, or nothing
        { QStringLiteral("/find-leads/schedule"),
            [] { return createAddScheduleScreen(core::findOwn<AddScheduleController>()); },
            [] { AddScheduleBinding::dependencies(); } },

        // The shared add-leads screens
        // args: an optional AddLeadsCallback that takes the mapped rows instead of the agent
        { QStringLiteral("/import-csv"), [] { return new ImportCsvScreen; }, [] { ImportCsvBinding::dependencies(); } },
        // args: the callback that receives the picked records (AddFromLeadsCallback)
        { QStringLiteral("/add-from-leads"), [] { return new AddFromLeadsScreen; },
            [] { AddFromLeadsBinding::dependencies(); } },
        // args: an optional AddContactListController::ImportCallback
        { QStringLiteral("/add-contact-list"), [] { return new SelectContactsScreen; },
            [] { AddContactListBinding::dependencies(); } },
        // args: an optional AddLeadsCallback; the saved-lists controller is the screen's own unless one is registered
        { QStringLiteral("/add-via-list"), [] { return new AddViaListScreen; } },
    };
}
