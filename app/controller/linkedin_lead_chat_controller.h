#pragma once

// The compact chat with one LinkedIn lead: the route hands over the lead
// record itself; the history loads with the spinner at start-up and again
// every 10 s (quietly; a failed poll changes nothing) until the route
// closes. A message shows at once and is sent; several may be on their
// way together, and one the server refused leaves the list with a toast.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/linkedin/linkedin_chat_message_model.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

class LinkedInLeadChatController : public core::Controller {
    Q_OBJECT
public:
    // `argument` stands in for the route's (tests); none reads the route.
    explicit LinkedInLeadChatController(std::optional<QVariant> argument = std::nullopt);
    ~LinkedInLeadChatController() override;

    static constexpr int kPollMs = 10000;

    std::optional<LinkedinLeadModel> lead;
    core::RxList<LinkedInChatMessage> messages;
    core::Rx<bool> isLoading { true };
    TextEditingController input;
    // Asked to show the newest message (after the first load and a send).
    core::RxNotifier scrollToBottom;

    qint64 leadId() const;
    QString leadName() const;
    QString headline() const;
    QString profilePictureUrl() const;
    // The profile address; "" when the lead has none.
    QString linkedInUrl() const;

    QCoro::Task<> loadMessages(bool showLoading = false);
    QCoro::Task<> sendMessage();
    // Opens the profile in the browser ("https://" put in front of an
    // address without a scheme); anything but a web address is ignored.
    void openLinkedInProfile();

    // The poll's period (tests shorten it).
    static int& pollIntervalMs();

protected:
    void onInit() override;
    void onClose() override;

private:
    std::optional<QVariant> m_argument;
    QTimer m_poll;
};
