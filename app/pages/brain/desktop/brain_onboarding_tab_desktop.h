#pragma once

// The Onboarding tab and the chat dialog with Orrin: the dialog creates its
// own chat controller, registers it while it is open and removes it when it
// closes (which ends a reply still streaming).

#include <QString>

#include <functional>
#include <optional>

class DtOverlayRoute;
class QLabel;
class QVBoxLayout;
class QWidget;
struct LinkedinAccountModel;

namespace brain_onboarding {
// The company domain: the knowledge base's `company_domain` when it is text,
// else the website without its first scheme and a www. right after it.
QString companyDomain(const LinkedinAccountModel* agent);
// The website as the sentence shows it: its first "https://", "http://" and
// "www." removed.
QString shownWebsite(const QString& website);
// Orrin's round navy avatar with the white chat face.
QWidget* avatar(int diameter, QWidget* parent);

// The reply a chat shows as it streams in, just before the last item of the
// list's `layout` (its stretch): `row` is the typing dots, named
// `typingName`, while the reply is empty, then the bubble `bubble` makes
// (pointing `text` at its label), named `bubbleName`, whose text follows the
// reply (its width too, up to `followWidth`, when that is set); nothing once
// the reply is over.
struct StreamingReply {
    QWidget*& row;
    QLabel*& text;
    QString typingName;
    QString bubbleName;
    int followWidth = 0;
};
void showStreamingReply(const StreamingReply& shown, const std::optional<QString>& reply, QWidget* list,
    QVBoxLayout* layout, const std::function<QWidget*(const QString&)>& bubble);
} // namespace brain_onboarding

DtOverlayRoute* showBrainOnboardChatDialog(
    qint64 agentId, const QString& agentName, const QString& companyDomain, const QString& companyName);
