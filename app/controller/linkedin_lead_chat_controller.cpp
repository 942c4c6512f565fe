/*
 * Keeps one lead's chat on screen by replacing the message list with the server's history on a
 * timer, while sent messages are added locally before the server confirms them. The two meet in
 * the same list: a history load overwrites local entries, so undoing a failed send has to search
 * for its message. Without a lead, loading and sending return at once.
 */
#include "controller/linkedin_lead_chat_controller.h"

#include "controller/linkedin/linkedin_lead_requests.h"
#include "core/navigator.h"
#include "utils/app_clock.h"
#include "utils/link_launcher.h"
#include "utils/log.h"
#include "utils/markup_text.h"
#include "utils/toast.h"

#include <QUrl>

LinkedInLeadChatController::LinkedInLeadChatController(std::optional<QVariant> argument)
    : m_argument(std::move(argument))
{
    // The period is read here once, so a change to pollIntervalMs affects only controllers made
    // afterwards. The timer starts in onInit.
    m_poll.setInterval(pollIntervalMs());
    connect(&m_poll, &QTimer::timeout, this, [this] { QCoro::connect(loadMessages(), this, [] {}); });
}

LinkedInLeadChatController::~LinkedInLeadChatController() = default;

int& LinkedInLeadChatController::pollIntervalMs()
{
    static int ms = kPollMs;
    return ms;
}

void LinkedInLeadChatController::onInit()
{
    const QVariant arg = m_argument ? *m_argument : core::Navigator::instance().arguments();
    // An argument of another type leaves the lead empty instead of a default record with a made-up
    // id.
    if (arg.metaType() == QMetaType::fromType<LinkedinLeadModel>())
        lead = arg.value<LinkedinLeadModel>();
    QCoro::connect(loadMessages(true), this, [] {});
    m_poll.start();
}

void LinkedInLeadChatController::onClose()
{
    m_poll.stop();
}

qint64 LinkedInLeadChatController::leadId() const
{
    return lead ? lead->id : 0;
}

QString LinkedInLeadChatController::leadName() const
{
    return lead ? lead->fullName.value_or(QString()) : QString();
}

QString LinkedInLeadChatController::headline() const
{
    // A search's headline marks what matched with tags: its words are shown.
    return lead ? markup_text::plain(lead->rawUnipileData.headline.value_or(QString())) : QString();
}

QString LinkedInLeadChatController::profilePictureUrl() const
{
    return lead ? lead->rawUnipileData.profilePictureUrl.value_or(QString()) : QString();
}

QString LinkedInLeadChatController::linkedInUrl() const
{
    if (!lead)
        return {};
    // Trimmed before the test, so an address of blanks only falls back to the public profile's.
    const QString own = lead->personLinkedinUrl.value_or(QString()).trimmed();
    if (!own.isEmpty())
        return own;
    return lead->rawUnipileData.publicProfileUrl.value_or(QString());
}

QCoro::Task<> LinkedInLeadChatController::loadMessages(bool showLoading)
{
    if (!lead)
        co_return;
    auto guard = lifetime().guard();
    if (showLoading)
        isLoading = true;
    std::optional<QList<LinkedInChatMessage>> history = co_await linkedin_lead_requests::chatHistory(leadId());
    if (!guard)
        co_return;
    if (history) {
        messages.assign(std::move(*history));
        // Only the visible load scrolls; a poll leaves the reader's position alone.
        if (showLoading)
            scrollToBottom.notify();
    }
    if (showLoading)
        isLoading = false;
}

QCoro::Task<> LinkedInLeadChatController::sendMessage()
{
    const QString text = input.text().trimmed();
    if (text.isEmpty() || !lead)
        co_return;
    auto guard = lifetime().guard();
    // Kept whole, since its text and time are what identify it if the send fails; it has no id
    // yet.
    const LinkedInChatMessage mine = LinkedInChatMessage::optimistic(text, app_clock::now());
    messages.append(mine);
    input.clear();
    scrollToBottom.notify();
    const bool sent = co_await linkedin_lead_requests::sendChat(leadId(), text);
    if (!guard || sent)
        co_return;
    // Only this message leaves; a poll may already have replaced it.
    const QList<LinkedInChatMessage>& shown = messages.peek();
    // Searched from the newest back. The time tells apart two sends of the same text, such as "Hi"
    // twice, and the missing id spares messages that came from the server.
    for (qsizetype i = shown.size() - 1; i >= 0; --i)
        if (!shown[i].id && shown[i].isMe && shown[i].text == mine.text && shown[i].createdAt == mine.createdAt) {
            messages.removeAt(i);
            break;
        }
    customSnackBar(QStringLiteral("Failed to send message. Please try again."), ToastType::failed);
}

void LinkedInLeadChatController::openLinkedInProfile()
{
    QString address = linkedInUrl().trimmed();
    if (address.isEmpty())
        return;
    if (!address.startsWith(QStringLiteral("http")))
        address.prepend(QStringLiteral("https://"));
    const QUrl url(address);
    if (url.scheme() != u"http" && url.scheme() != u"https") {
        qCDebug(lcApp).noquote() << "Refused to open a profile link of scheme" << url.scheme();
        return;
    }
    if (!LinkLauncher::launch(url))
        qCDebug(lcApp) << "The profile link was not opened";
}
