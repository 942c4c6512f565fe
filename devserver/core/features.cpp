#include "core/features.h"

namespace devserver {

// A new area adds its routes/<area>_routes.cpp defining a Feature, one line
// here and the file in CMakeLists.txt. The list is explicit on purpose:
// self-registering objects in a static library are dropped by the linker.
const std::vector<Feature>& builtInFeatures()
{
    static const std::vector<Feature> all = {
        userFeature(), // users, groups and businesses: the others refer to them
        authFeature(),
        contactFeature(), // contacts with their companies, tags, partners, logs, lists, deals
        listFeature(),
        companyFeature(), // companies, their logs and lists, the master pool, businesses
        leadFeature(), // leads, their logs, options and saved lead lists
        partnerFeature(),
        businessFeature(), // client business accounts
        teamFeature(), // team members on the partners resource, roles and the permission catalogue
        dealFeature(),
        aiFeature(),
        outreachFeature(),
        countryFeature(),
        registrationFeature(),
        notificationFeature(),
        homeFeature(), // call-field options, sources, the address-book upload
        dashboardFeature(), // the home dashboard's counters, funnel, sources and team figures
        contactProfileFeature(), // option lists of the contact forms, the company drawer
        templateFeature(), // message templates
        whatsappFeature(), // WhatsApp conversations of the contacts
        campaignFeature(), // bulk campaigns over saved lists and templates
        emailAgentFeature(), // the first-version e-mail outreach agent
        meetingFeature(), // meetings, free slots, event types, working hours
        taskFeature(), // tasks with their option lists and tags
        optionListFeature(), // the option lists' bulk sync and the import mappings
        linkedinAgentFeature(), // the LinkedIn agents' settings and the connection on the AI side
        linkedinLeadFeature(), // the agents' leads, their worker queues and conversations
        linkedinSearchFeature(), // lead searches as jobs, the pipeline of found leads, the profile import
        brainFeature(), // the user ICPs and the brain's AI calls
        workflowFeature(), // server-run workflows, their analytics, runs and e-mail logs
        findLeadsFeature(), // lead finding runs over the ICPs, their schedules and settings
        inviteFeature(), // invitations and the unsubscribe list
        invoiceFeature(), // invoices, their figures and PDFs, currencies and the product catalogue
        bulkImportFeature(), // the bulk-upload forms, the Google Sheets read for imports, the saved sheet imports
        academyFeature(), // the academy videos and the stand-in of the video platform's player page
        metaAdsFeature(), // the Meta Ads analytics of the ad account
        integrationFeature(), // the Gmail, WhatsApp Business and Meta Ads connections
        accessFeature(), // the permission and the short texts every record area asks for
        devControlFeature(),
    };
    return all;
}

} // namespace devserver
