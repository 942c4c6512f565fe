#pragma once

// The onboarding card's texts for an agent, on the phone and the desktop:
// the website shown and the domain the chat researches.

#include <QString>

namespace brain_onboard_card {
// The website as the sentence shows it: its first "https://", "http://" and
// "www." removed.
QString shownWebsite(const QString& website);
// The knowledge base's domain when there is one, else the website without
// its first scheme and a www. right after it.
QString companyDomain(const QString& knowledgeDomain, const QString& website);
} // namespace brain_onboard_card
