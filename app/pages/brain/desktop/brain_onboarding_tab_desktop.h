#pragma once

// The Onboarding tab and the chat dialog with Orrin: the dialog creates its
// own chat controller, registers it while it is open and removes it when it
// closes (which ends a reply still streaming).

#include <QString>

#include <functional>
#include <optional>

class DtOverlayRoute;
class QWidget;
struct LinkedinAccountModel;

namespace brain_onboarding {
// The company domain: the knowledge base's `company_domain` when it is text,
// else the website without its first scheme and a www. right after it.
QString companyDomain(const LinkedinAccountModel* agent);
// The website as the sentence shows it: its first "https://", "http://" and
// "www." removed.
QString shownWebsite(const QString& website);
} // namespace brain_onboarding

DtOverlayRoute* showBrainOnboardChatDialog(
    qint64 agentId, const QString& agentName, const QString& companyDomain, const QString& companyName);
