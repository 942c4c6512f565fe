// The desktop pages of the page catalogue that features have built so far,
// each with the binding that gives it its controllers. A page that can be
// open more than once finds its controllers under the page's own tag.

#include "pages/academy/academy_screen_desktop.h"
#include "pages/integration/integration_screen_desktop.h"
#include "bindings/add_company_binding.h"
#include "bindings/add_contact_binding.h"
#include "bindings/brain_binding.h"
#include "bindings/campaign_binding.h"
#include "bindings/contact_profile_binding.h"
#include "bindings/linkedin_binding.h"
#include "bindings/master_company_binding.h"
#include "bindings/master_contacts_binding.h"
#include "bindings/template_binding.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "pages/shell/workflow_open.h"
#include "controller/access/access_controller.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/brain/brain_controller.h"
#include "controller/dashboard/dashboard_analytics_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "controller/integration_controller.h"
#include "controller/invites_controller.h"
#include "controller/unsubscribe_list_controller.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "controller/master_company_controller.h"
#include "controller/my_companies_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_list_detail_controller.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/deal_list_detail_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "pages/companies/add_company/add_new_company_screen_desktop.h"
#include "pages/companies/company_list_detail_desktop.h"
#include "pages/companies/company_screen_desktop.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/contacts/add_contact/add_new_contact_screen_desktop.h"
#include "pages/contacts/contact_list_detail_desktop.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/dashboard/dashboard_analytics_screen_desktop.h"
#include "pages/forms/forms_screen_desktop.h"
#include "pages/leads/add_lead_screen_desktop.h"
#include "pages/leads/lead_list_detail_desktop.h"
#include "pages/leads/profile/lead_profile_screen_desktop.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"
#include "pages/deals/deal_list_detail_desktop.h"
#include "pages/deals/profile/deal_profile_screen_desktop.h"
#include "pages/deals/add_deal_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/master_companies/master_companies_screen_desktop.h"
#include "pages/meetings/add_meeting_screen_desktop.h"
#include "pages/meetings/meeting_edit_screen_desktop.h"
#include "pages/meetings/meetings_screen_desktop.h"
#include "pages/task/task_edit_screen_desktop.h"
#include "pages/master_contacts/master_contacts_screen_desktop.h"
#include "pages/account/account_screen_desktop.h"
#include "pages/account/edit_password_screen_desktop.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/customization/customization_screen_desktop.h"
#include "pages/bulk_import/desktop/import_landing_desktop.h"
#include "pages/campaigns/add_campaign_screen_desktop.h"
#include "pages/campaigns/campaign_profile_screen_desktop.h"
#include "pages/campaigns/campaign_setup_screen_desktop.h"
#include "pages/campaigns/campaigns_screen_desktop.h"
#include "pages/templates/create_template_screen_desktop.h"
#include "pages/workflow/chat/chat_workflow_screen_desktop.h"
#include "pages/workflow/workflow_list/workflow_list_screen_desktop.h"
#include "pages/workflow/workflow_template/workflow_template_screen_desktop.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "pages/team_performance/team_performance_screen_desktop.h"
#include "pages/teams/add_team_member_screen_desktop.h"
#include "pages/teams/role_profile_screen_desktop.h"
#include "pages/teams/team_profile_screen_desktop.h"
#include "pages/business/add_business_screen_desktop.h"
#include "pages/business/business_profile_screen_desktop.h"
#include "pages/business/business_screen_desktop.h"
#include "pages/partners/add_partner_screen_desktop.h"
#include "pages/partners/partner_list_detail_desktop.h"
#include "pages/partners/partner_profile_screen_desktop.h"
#include "pages/invites/invites_screen_desktop.h"
#include "pages/invites/send_invite_screen_desktop.h"
#include "pages/partners/partners_screen_desktop.h"
#include "pages/teams/teams_screen_desktop.h"
#include "pages/templates/templates_screen_desktop.h"
#include "pages/unsubscribe_list/unsubscribe_list_screen_desktop.h"
#include "pages/workflow_analysis/workflow_analysis_screen_desktop.h"

#include <QUrlQuery>

namespace {

// The page's controller, registered with the page (one registered already is
// claimed by it, so the page it replaces does not take it along): closing the
// last page that holds it drops it with the answers it keeps, and the next
// opening builds a new one that loads afresh.
template <class C> void withThePage()
{
    core::ServiceLocator::instance().lazyPut<C>();
}

const bool kDesktopPageCatalogueRegistered = [] {
    using desktoppages::pageTag;
    using desktoppages::registerPage;

    // "id=<contact>&master=<0|1>"
    registerPage(
        QStringLiteral("ContactProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            const QUrlQuery query(argument);
            return new ContactProfileScreenDesktop(core::find<ContactDetailController>(pageTag()),
                query.queryItemValue(QStringLiteral("id")).toLongLong(),
                query.queryItemValue(QStringLiteral("master")) == u"1", parent);
        },
        [] { ContactProfileBinding::dependencies(pageTag()); });

    registerPage(
        QStringLiteral("AddNewContactScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new AddNewContactScreenDesktop(core::find<AddContactController>(pageTag()), parent);
        },
        [] { AddContactBinding::dependencies(pageTag()); });

    // The list id.
    registerPage(
        QStringLiteral("ContactListDetailScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new ContactListDetailScreenDesktop(
                core::find<ContactListDetailController>(pageTag()), argument.toLongLong(), parent);
        },
        [] { core::put<ContactListDetailController>(pageTag()); });

    // "id=<lead>", with "&edit=personal" to open its Personal Information drawer.
    // The lead lives in the shell's LeadsController; the page registers one
    // of its own only when the shell has none, and holds the shell's else.
    registerPage(
        QStringLiteral("LeadProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            const QUrlQuery query(argument);
            return new LeadProfileScreenDesktop(core::find<LeadsController>(),
                query.queryItemValue(QStringLiteral("id")).toLongLong(),
                query.queryItemValue(QStringLiteral("edit")) == u"personal", parent);
        },
        [] { withThePage<LeadsController>(); });

    registerPage(
        QStringLiteral("AddLeadScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new AddLeadScreenDesktop(core::find<LeadsController>(), parent);
        },
        [] { withThePage<LeadsController>(); });

    // The saved lead list's id.
    registerPage(
        QStringLiteral("LeadListDetailScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new LeadListDetailScreenDesktop(
                core::find<LeadListDetailController>(pageTag()), argument.toLongLong(), parent);
        },
        [] { core::put<LeadListDetailController>(pageTag()); });

    registerPage(
        QStringLiteral("MasterContactsScreenDesktop"),
        [](const QString&, QWidget* parent) { return createMasterContactsScreenDesktop(parent); },
        [] { MasterContactsBinding::dependencies(); });

    registerPage(
        QStringLiteral("MasterCompaniesScreenDesktop"),
        [](const QString&, QWidget* parent) { return createMasterCompaniesScreenDesktop(parent); },
        [] { MasterCompanyBinding::dependencies(); });

    // Opening the companies page makes sure its controllers exist, each
    // held by the page, so closing the last page that holds it drops it and
    // the next opening builds a new one. Its lists are asked for before the
    // page is built, the one it opens on first, so that their answers come
    // while the page is made; before the first opening, once the home is
    // built, they are asked for ahead, so that the click finds them held.
    registerPage(
        QStringLiteral("CompanyScreenDesktop"),
        [](const QString&, QWidget* parent) { return createCompanyScreenDesktop(parent); },
        [] {
            withThePage<CompaniesController>();
            withThePage<MyCompaniesController>();
            withThePage<CompanyListController>();
            core::find<CompaniesController>();
            core::find<MyCompaniesController>();
            core::find<CompanyListController>();
        },
        /* ahead */ true);

    // "id=<company>&master=<0|1>"; the profiles share the one companies controller.
    registerPage(
        QStringLiteral("CompanyProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            const QUrlQuery query(argument);
            return new CompanyProfileScreenDesktop(core::find<CompaniesController>(),
                query.queryItemValue(QStringLiteral("id")).toLongLong(),
                query.queryItemValue(QStringLiteral("master")) == u"1", parent);
        },
        [] { withThePage<CompaniesController>(); });

    // The list id.
    registerPage(
        QStringLiteral("CompanyListDetailScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new CompanyListDetailScreenDesktop(
                core::find<CompanyListDetailController>(pageTag()), argument.toLongLong(), parent);
        },
        [] { core::put<CompanyListDetailController>(pageTag()); });

    registerPage(
        QStringLiteral("AddNewCompanyScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new AddNewCompanyScreenDesktop(
                core::find<AddCompanyController>(), core::find<AddContactController>(pageTag()), parent);
        },
        [] { AddCompanyBinding::dependencies(pageTag()); });

    registerPage(
        QStringLiteral("CampaignsScreenDesktop"),
        [](const QString&, QWidget* parent) { return createCampaignsScreenDesktop(parent); },
        [] { CampaignBinding::dependencies(); });
    registerPage(
        QStringLiteral("AddCampaignScreenDesktop"),
        [](const QString&, QWidget* parent) { return createAddCampaignScreenDesktop(parent); },
        [] { CampaignBinding::dependencies(); });
    // The campaign type: "email" or "whatsapp".
    registerPage(
        QStringLiteral("CampaignSetupScreenDesktop"),
        [](const QString& argument, QWidget* parent) { return createCampaignSetupScreenDesktop(argument, parent); },
        [] { CampaignBinding::dependencies(); });
    // The campaign id.
    registerPage(QStringLiteral("CampaignProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) { return createCampaignProfileScreenDesktop(argument, parent); });

    registerPage(
        QStringLiteral("TemplatesScreenDesktop"),
        [](const QString&, QWidget* parent) { return createTemplatesScreenDesktop(parent); },
        [] { TemplateBinding::dependencies(); });
    registerPage(
        QStringLiteral("CreateTemplateScreenDesktop"),
        [](const QString&, QWidget* parent) { return createCreateTemplateScreenDesktop(parent); },
        [] { TemplateBinding::dependencies(); });

    // The contact the new deal is made for, or nothing.
    registerPage(
        QStringLiteral("AddDealScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            bool ok = false;
            const qint64 contact = argument.toLongLong(&ok);
            return new AddDealScreenDesktop(ok && contact > 0 ? std::optional<qint64>(contact) : std::nullopt, parent);
        },
        [] { withThePage<DealsController>(); });

    // "id=<deal>", with "&edit=about" to open its About editor.
    registerPage(
        QStringLiteral("DealProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            const QUrlQuery query(argument);
            return new DealProfileScreenDesktop(core::find<DealsController>(),
                query.queryItemValue(QStringLiteral("id")).toLongLong(),
                query.queryItemValue(QStringLiteral("edit")) == u"about", parent);
        },
        [] { withThePage<DealsController>(); });

    // The saved deal list's id; a fresh controller for every opening.
    registerPage(
        QStringLiteral("DealListDetailScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new DealListDetailScreenDesktop(
                core::find<DealListDetailController>(pageTag()), argument.toLongLong(), parent);
        },
        [] { core::put<DealListDetailController>(pageTag()); });

    registerPage(QStringLiteral("FormsScreenDesktop"),
        [](const QString&, QWidget* parent) { return createFormsScreenDesktop(parent); });

    // The account pages work on the one account controller.
    registerPage(QStringLiteral("AccountScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* { return new AccountScreenDesktop(parent); });
    registerPage(QStringLiteral("EditPasswordScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* { return new EditPasswordScreenDesktop(parent); });
    // Only administrators customise the option lists, whoever opens the page.
    registerPage(QStringLiteral("CustomizationScreenDesktop"), [](const QString&, QWidget* parent) -> QWidget* {
        const auto* access = core::find<AccessController>();
        if (!access || !access->canManageTeams())
            return customizationRefusedPage();
        return new CustomizationScreenDesktop(parent);
    });

    // The meeting pages share the one meeting controller: the first page
    // that needs it registers it.
    registerPage(QStringLiteral("MeetingsScreenDesktop"),
        [](const QString&, QWidget* parent) { return createMeetingsScreenDesktop(parent); });
    registerPage(QStringLiteral("AddMeetingScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* { return new AddMeetingScreenDesktop(parent); });
    // The meeting's id.
    registerPage(QStringLiteral("MeetingEditScreenDesktop"), [](const QString& argument, QWidget* parent) -> QWidget* {
        return new MeetingEditScreenDesktop(argument.toLongLong(), parent);
    });
    // A new task (the dashboard's New Task); a task's own edit page is opened
    // from the tasks list with the task it edits.
    registerPage(QStringLiteral("TaskEditScreenDesktop"),
        [](const QString&, QWidget* parent) { return createTaskEditScreenDesktop(std::nullopt, parent); });
    // The workflow id. Each opening is a new page with an analysis
    // controller of its own, which goes with it and its answers.
    registerPage(
        QStringLiteral("WorkflowAnalysisScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new WorkflowAnalysisScreenDesktop(
                argument, core::find<WorkflowAnalysisController>(pageTag()), parent);
        },
        [] { core::put<WorkflowAnalysisController>(pageTag()); });
    // The workflow list, its template gallery and the workflow chat: each
    // controller goes with its page. The list's template previews use a
    // template controller of the list page, the gallery on top shares it.
    registerPage(
        QStringLiteral("WorkflowListScreenDesktop"),
        [](const QString&, QWidget* parent) { return createWorkflowListScreenDesktop(parent); },
        [] {
            withThePage<WorkflowListController>();
            withThePage<WorkflowTemplateController>();
            workflow_open::templateController();
        });
    registerPage(
        QStringLiteral("WorkflowTemplateScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* { return new WorkflowTemplateScreenDesktop(parent); },
        [] { withThePage<WorkflowTemplateController>(); });
    registerPage(
        QStringLiteral("ChatWorkflowScreenDesktop"),
        [](const QString&, QWidget* parent) { return createChatWorkflowScreenDesktop(parent); },
        [] { withThePage<ChatWorkflowController>(); });
    registerPage(
        QStringLiteral("BrainScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new BrainScreenDesktop(core::find<BrainController>(), parent);
        },
        [] { BrainBinding::dependencies(); });
    registerPage(
        QStringLiteral("LinkedinStatScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new LinkedinStatScreenDesktop(core::find<LinkedinDashboardController>(), parent);
        },
        [] { LinkedinBinding::desktopHome(); });

    // The partners and partner lists controllers go with the page.
    registerPage(
        QStringLiteral("PartnersScreenDesktop"),
        [](const QString&, QWidget* parent) { return createPartnersScreenDesktop(parent); },
        [] {
            withThePage<PartnersController>();
            withThePage<PartnerListController>();
        });

    // The business and business lists controllers go with the list page; the
    // record pages on top share them. Each page checks the role.
    registerPage(
        QStringLiteral("BusinessScreenDesktop"),
        [](const QString&, QWidget* parent) { return createBusinessScreenDesktop(parent); },
        [] {
            withThePage<BusinessController>();
            withThePage<BusinessListController>();
        });
    registerPage(
        QStringLiteral("AddBusinessScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            if (!BusinessController::roleAllowed())
                return businessRefusedPage();
            return new AddBusinessScreenDesktop(core::find<BusinessController>(), parent);
        },
        [] { core::findOrPut<BusinessController>(); });
    // The business record's id.
    registerPage(
        QStringLiteral("BusinessProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            if (!BusinessController::roleAllowed())
                return businessRefusedPage();
            return new BusinessProfileScreenDesktop(core::find<BusinessController>(), argument.toLongLong(), parent);
        },
        [] { core::findOrPut<BusinessController>(); });

    // The invitation pages share the one InvitesController, which goes with
    // the list page.
    registerPage(
        QStringLiteral("InvitesScreenDesktop"),
        [](const QString&, QWidget* parent) { return createInvitesScreenDesktop(parent); },
        [] { withThePage<InvitesController>(); });
    registerPage(QStringLiteral("SendInviteScreenDesktop"),
        [](const QString&, QWidget* parent) { return createSendInviteScreenDesktop(parent); });
    // The import landings share the one BulkImportController, kept for the run; the company and
    // lead landings aim it at their entity while they are open.
    registerPage(QStringLiteral("ImportContactLandingDesktop"),
        [](const QString&, QWidget* parent) { return createImportContactLandingDesktop(parent); });
    registerPage(QStringLiteral("ImportCompanyLandingDesktop"),
        [](const QString&, QWidget* parent) { return createImportCompanyLandingDesktop(parent); });
    registerPage(QStringLiteral("ImportLeadLandingDesktop"),
        [](const QString&, QWidget* parent) { return createImportLeadLandingDesktop(parent); });
    // The page itself checks the role (the sidebar is not the only way in);
    // its controller goes with it.
    registerPage(
        QStringLiteral("UnsubscribeListScreenDesktop"),
        [](const QString&, QWidget* parent) { return createUnsubscribeListScreenDesktop(parent); },
        [] { withThePage<UnsubscribeListController>(); });
    // The saved partner list's id.
    registerPage(
        QStringLiteral("PartnerListDetailScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new PartnerListDetailScreenDesktop(
                core::find<PartnerListDetailController>(pageTag()), argument.toLongLong(), parent);
        },
        [] { core::put<PartnerListDetailController>(pageTag()); });
    registerPage(
        QStringLiteral("AddPartnerScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new AddPartnerScreenDesktop(core::find<PartnersController>(), parent);
        },
        [] { core::findOrPut<PartnersController>(); });
    // The partner id.
    registerPage(
        QStringLiteral("PartnerProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new PartnerProfileScreenDesktop(core::find<PartnersController>(), argument.toLongLong(), parent);
        },
        [] { core::findOrPut<PartnersController>(); });
    // The teams and roles controllers go with the page; the member and role
    // pages on top share them.
    registerPage(
        QStringLiteral("TeamsScreenDesktop"),
        [](const QString&, QWidget* parent) { return createTeamsScreenDesktop(parent); },
        [] {
            withThePage<TeamsController>();
            withThePage<RolesController>();
        });
    // The dashboard's "View All": the team's figures under the dashboard's filter.
    registerPage(QStringLiteral("TeamPerformanceScreenDesktop"),
        [](const QString&, QWidget* parent) { return createTeamPerformanceScreenDesktop(parent); });
    // The dashboard's "Daily Analytics": the analytics controller is the
    // page's own, registered with it (its registration starts both loads)
    // and deleted with it; a role that may not see the dashboard gets none.
    registerPage(
        QStringLiteral("DashboardAnalyticsScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new DashboardAnalyticsScreenDesktop(core::isRegistered<DashboardAnalyticsController>(pageTag())
                    ? core::find<DashboardAnalyticsController>(pageTag())
                    : nullptr,
                parent);
        },
        [] {
            const auto* access = core::find<AccessController>();
            if (access && access->canViewDashboard())
                core::put<DashboardAnalyticsController>(pageTag());
        });
    registerPage(
        QStringLiteral("AddTeamMemberScreenDesktop"),
        [](const QString&, QWidget* parent) -> QWidget* {
            return new AddTeamMemberScreenDesktop(core::find<TeamsController>(), parent);
        },
        [] { core::findOrPut<TeamsController>(); });
    // The member id.
    registerPage(
        QStringLiteral("TeamProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            return new TeamProfileScreenDesktop(core::find<TeamsController>(), argument.toLongLong(), parent);
        },
        [] { core::findOrPut<TeamsController>(); });
    // "id=<role>&edit=<0|1>"
    registerPage(
        QStringLiteral("RoleProfileScreenDesktop"),
        [](const QString& argument, QWidget* parent) -> QWidget* {
            const QUrlQuery query(argument);
            return new RoleProfileScreenDesktop(core::find<RolesController>(),
                query.queryItemValue(QStringLiteral("id")).toLongLong(),
                query.queryItemValue(QStringLiteral("edit")) == u"1", parent);
        },
        [] { core::findOrPut<RolesController>(); });
    // The page registers the academy's controller itself, for the shell's
    // route, so that it outlives the page.
    registerPage(QStringLiteral("AcademyScreenDesktop"),
        [](const QString&, QWidget* parent) { return new AcademyScreenDesktop(parent); });
    // The integration controller goes with the page (a meeting page's own
    // stays with that page); its LinkedIn tab, the one it opens on, connects
    // accounts through the LinkedIn area's screens and controller, which
    // goes with the page too unless the LinkedIn area has one.
    registerPage(
        QStringLiteral("IntegrationScreenDesktop"),
        [](const QString&, QWidget* parent) { return new IntegrationScreenDesktop(parent); },
        [] {
            LinkedinBinding::installUi();
            withThePage<IntegrationController>();
            // The LinkedIn area's is another name of its dashboard controller,
            // which closes with that area's page whoever holds the name: the
            // tab follows the one registered after it, never claims it.
            if (!core::isRegistered<LinkedinMainController>())
                withThePage<LinkedinMainController>();
            core::find<LinkedinMainController>();
        });
    return true;
}();

} // namespace
