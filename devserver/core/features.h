#pragma once

#include "core/context.h"

#include <string_view>
#include <vector>

namespace devserver {

// Every built-in area of the API, in seed order.
const std::vector<Feature>& builtInFeatures();

// Defined in routes/*.cpp.
Feature authFeature();
Feature userFeature();
Feature contactFeature();
Feature listFeature();
Feature companyFeature();
Feature leadFeature();
Feature partnerFeature();
Feature businessFeature();
Feature teamFeature();
Feature dealFeature();
Feature aiFeature();
Feature outreachFeature();
Feature countryFeature();
Feature registrationFeature();
Feature notificationFeature();
Feature homeFeature();
Feature dashboardFeature();
Feature contactProfileFeature();
Feature templateFeature();
Feature whatsappFeature();
Feature academyFeature();
Feature metaAdsFeature();
Feature integrationFeature();
Feature campaignFeature();
Feature emailAgentFeature();
Feature meetingFeature();
Feature taskFeature();
Feature linkedinAgentFeature();
Feature linkedinLeadFeature();
Feature linkedinSearchFeature();
Feature brainFeature();
Feature workflowFeature();
Feature optionListFeature();
Feature findLeadsFeature();
Feature inviteFeature();
Feature invoiceFeature();
Feature bulkImportFeature();
Feature accessFeature();
// Whether the access table decides who may use a route (its pattern as
// registered), rather than leaving it to the route's handler.
bool hasAccessRule(std::string_view method, std::string_view route);
Feature devControlFeature();

} // namespace devserver
