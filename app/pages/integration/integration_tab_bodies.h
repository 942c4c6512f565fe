#pragma once

// The bodies of the integrations page's tabs, each built into `parent` and
// kept up to date with its controller for as long as it lives.

class IntegrationController;
class LinkedinMainController;
class QWidget;

#include <functional>

namespace integration_tabs {

// `linkedin` hands over the LinkedIn area's controller: asked again when the
// one shown goes (it may belong to the LinkedIn page that just closed).
QWidget* linkedinBody(std::function<LinkedinMainController*()> linkedin, QWidget* parent);
QWidget* gmailBody(IntegrationController* ctrl, QWidget* parent);
QWidget* whatsappBody(IntegrationController* ctrl, QWidget* parent);
QWidget* metaAdsBody(IntegrationController* ctrl, QWidget* parent);

} // namespace integration_tabs
