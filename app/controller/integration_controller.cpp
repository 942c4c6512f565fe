/*
 * Loads, clears and changes the states of three linked accounts through coroutines that check
 * after their awaits whether the result is still wanted. Each status fetch takes a ticket from its
 * account's LoadSlot, raises a loading flag and writes its observables only while that ticket
 * holds. Start-up, a return to the foreground and an answered disconnect all run these same
 * fetches. Connecting and disconnecting hold no ticket and compare m_session instead. Sign-out
 * moves both on, so a coroutine that wakes later leaves without writing.
 */
#include "controller/integration_controller.h"

#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/json.h"
#include "utils/link_launcher.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QGuiApplication>
#include <QUrl>

namespace {

// Used where a refusal brings no better text and where a sign-in answer cannot be used.
const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again later");

// Why a state could not be shown: the server was not reached, refused, or
// answered what cannot be read.
QString failureText(const QString& service, const EndpointReply& verdict)
{
    // The cases run from the most specific text to the least: the reply's own error, then the
    // server's reason or a general refusal, and last an answer that arrived but could not be read.
    const QString failed = QStringLiteral("The %1 status could not be loaded: ").arg(service);
    if (verdict.unanswered() || verdict.hasProgramText())
        return failed + verdict.error;
    if (verdict.refused())
        return failed + verdict.reason().value_or(failure_text::refused());
    return failed + failure_text::unreadable();
}

// The object under "data" of a Meta Ads answer, when there is one.
const json::Object* dataObject(const std::optional<json::Value>& body)
{
    // The returned pointer leads into `body`, so the caller must keep the parsed value alive while
    // using it.
    if (!body || !body->is_object())
        return nullptr;
    const json::Value* data = body->get_object().if_contains("data");
    return data && data->is_object() ? &data->get_object() : nullptr;
}

// What a Google sign-in answer leads to: the page to open, or the text to tell.
struct SignInPage {
    std::optional<QUrl> url;
    QString failure;
};

// Demands a good reply, "success" as a true boolean and a non-blank "auth_url". A missing, null or
// blank address has its own text, while one of another type, such as a number, counts as a broken
// answer. The scheme is checked by connectGmail.
SignInPage signInPage(const EndpointReply& r)
{
    const std::optional<json::Value> body = json::parse(r.body);
    if (!body || !body->is_object() || !r.ok())
        return { std::nullopt, kSomethingWrong };
    const json::Object& o = body->get_object();
    const json::Value* success = o.if_contains("success");
    if (!success || !success->is_bool() || !success->get_bool())
        return { std::nullopt, kSomethingWrong };
    const json::Value* address = o.if_contains("auth_url");
    if (address && !address->is_null() && !address->is_string())
        return { std::nullopt, kSomethingWrong };
    const QString text = address && address->is_string() ? json::toQString(address->get_string()).trimmed() : QString();
    if (text.isEmpty())
        return { std::nullopt, QStringLiteral("No auth URL received") };
    // StrictMode turns a malformed address into an empty QUrl. It still counts as a page here, and
    // connectGmail then turns it down for having no https scheme.
    return { QUrl(text, QUrl::StrictMode), {} };
}

} // namespace

void IntegrationController::onInit()
{
    // Connected before the first fetch, so a session that ends while the requests are out still
    // clears the states.
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] { clearForSignOut(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(
            app, &QGuiApplication::applicationStateChanged, this, &IntegrationController::didChangeAppLifecycleState);
    fetchAll();
}

void IntegrationController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        fetchAll();
}

// Moves the session and the tickets on before emptying the observables, so an answer still on its
// way cannot refill them with the old account's data.
void IntegrationController::clearForSignOut()
{
    ++m_session;
    for (LoadSlot* load : { &m_gmailLoad, &m_whatsappLoad, &m_metaLoad })
        load->invalidate();
    gmailStatus = std::nullopt;
    whatsappStatus = std::nullopt;
    metaStatus = std::nullopt;
    metaAccount = std::nullopt;
    for (core::Rx<QString>* error : { &gmailError, &whatsappError, &metaError })
        *error = QString();
    // The dropped coroutines return before they lower their flags, so the flags are lowered here;
    // otherwise a spinner would stay up after sign-out.
    for (core::Rx<bool>* flag : { &isLoading, &isDisconnecting, &isConnecting, &isWhatsappLoading,
             &isWhatsappDisconnecting, &isMetaLoading, &isMetaDisconnecting })
        *flag = false;
}

void IntegrationController::fetchAll()
{
    // The three tasks are started without waiting for each other, so a slow or failed service does
    // not hold up the other two.
    lifetime().start(fetchStatus());
    lifetime().start(fetchWhatsappStatus());
    lifetime().start(fetchMetaStatus());
}

QCoro::Task<> IntegrationController::fetchStatus()
{
    auto alive = lifetime().guard();
    m_gmailLoad.invalidate(); // a newer fetch supersedes the one on its way
    const quint64 ticket = *m_gmailLoad.begin();
    isLoading = true;
    const EndpointReply r = co_await m_service.gmailStatus();
    // A superseded fetch leaves without touching isLoading, because the flag now belongs to the
    // newer fetch, which lowers it itself.
    if (!alive || !m_gmailLoad.finish(ticket))
        co_return;
    const std::optional<json::Object> body = json::parseObject(r.body);
    // A good reply that cannot be read ends as none too, and is told apart below by r.ok().
    // gmailStatus is not cleared on failure.
    const std::optional<GmailStatus> status = body && r.ok() ? GmailStatus::fromJson(*body) : std::nullopt;
    if (status) {
        gmailStatus = *status;
        gmailError = QString();
    } else {
        gmailError = failureText(QStringLiteral("Gmail"), r);
        customSnackBar(
            r.ok() ? failure_text::unreadable() : failure_text::orRefusal(r, kSomethingWrong), ToastType::failed);
    }
    isLoading = false;
}

QCoro::Task<> IntegrationController::fetchWhatsappStatus()
{
    auto alive = lifetime().guard();
    m_whatsappLoad.invalidate(); // a newer fetch supersedes the one on its way
    const quint64 ticket = *m_whatsappLoad.begin();
    isWhatsappLoading = true;
    const EndpointReply r = co_await m_service.whatsappStatus();
    if (!alive || !m_whatsappLoad.finish(ticket))
        co_return;
    const std::optional<json::Value> body = json::parse(r.body);
    if (body && r.ok()) {
        // Takes the whole parsed value, whereas the Gmail reader needs an object. Both failure
        // branches write whatsappError and leave whatsappStatus as it was.
        if (std::optional<WhatsappStatus> status = WhatsappStatus::fromJson(*body)) {
            whatsappStatus = std::move(*status);
            whatsappError = QString();
        } else {
            qCDebug(lcApp) << "WhatsApp status: unreadable answer";
            whatsappError = failureText(QStringLiteral("WhatsApp Business"), r);
        }
    } else {
        qCDebug(lcApp) << "WhatsApp status failed:" << r.status << r.error;
        whatsappError = failureText(QStringLiteral("WhatsApp Business"), r);
    }
    isWhatsappLoading = false;
}

// Works in two steps under one ticket: the status, then the account when the status says
// connected. The flag and the ticket are held until both are done.
QCoro::Task<> IntegrationController::fetchMetaStatus()
{
    auto alive = lifetime().guard();
    m_metaLoad.invalidate(); // a newer fetch supersedes the one on its way
    const quint64 ticket = *m_metaLoad.begin();
    isMetaLoading = true;
    const EndpointReply r = co_await m_service.metaAdsStatus();
    // Checks the ticket without finishing it, unlike the other two fetches, since the account step
    // still needs it to be current.
    if (!alive || !m_metaLoad.isCurrent(ticket))
        co_return;
    const std::optional<json::Value> body = json::parse(r.body);
    if (!body || !r.ok()) {
        qCDebug(lcApp) << "Meta Ads status failed:" << r.status << r.error;
        metaError = failureText(QStringLiteral("Meta Ads"), r);
    } else if (const json::Object* data = dataObject(body); !data) {
        // No "data" is a readable answer and not a failure, so the error is emptied along with the
        // state.
        metaStatus = std::nullopt;
        metaAccount = std::nullopt;
        metaError = QString();
    } else if (std::optional<MetaAdsStatus> status = MetaAdsStatus::fromJson(*data); !status) {
        qCDebug(lcApp) << "Meta Ads status: unreadable answer";
        metaError = failureText(QStringLiteral("Meta Ads"), r);
    } else {
        metaError = QString();
        // Read before the move below, after which *status should no longer be relied on.
        const bool connected = status->isConnected;
        metaStatus = std::move(*status);
        if (connected) {
            co_await fetchMetaAccount(ticket);
            // A newer fetch or a sign-out may have come during the account request; isMetaLoading
            // is then no longer this call's to lower.
            if (!alive || !m_metaLoad.isCurrent(ticket))
                co_return;
        } else {
            metaAccount = std::nullopt;
        }
    }
    m_metaLoad.finish(ticket);
    isMetaLoading = false;
}

QCoro::Task<> IntegrationController::fetchMetaAccount(quint64 ticket)
{
    auto alive = lifetime().guard();
    const EndpointReply r = co_await m_service.metaAdsAccount();
    if (!alive || !m_metaLoad.isCurrent(ticket))
        co_return;
    const std::optional<json::Value> body = json::parse(r.body);
    // `data` points into `body`, so both stay in this scope until the account is read.
    const json::Object* data = body && r.ok() ? dataObject(body) : nullptr;
    std::optional<MetaAdsAccount> account = data ? MetaAdsAccount::fromJson(*data) : std::nullopt;
    // A failed account read is logged and leaves metaAccount and metaError alone; the status
    // already shown stays valid.
    if (account)
        metaAccount = std::move(*account);
    else
        qCDebug(lcApp) << "Meta Ads account failed:" << r.status << r.error;
}

QCoro::Task<> IntegrationController::connectGmail()
{
    auto alive = lifetime().guard();
    // Remembered before the request: clearForSignOut raises m_session, and an answer to the old
    // session must neither open a browser nor lower a flag raised since.
    const int session = m_session;
    isConnecting = true;
    const EndpointReply r = co_await m_service.gmailLogin();
    if (!alive || session != m_session)
        co_return;
    const SignInPage page = signInPage(r);
    if (!page.url) {
        customSnackBar(page.failure, ToastType::failed);
    } else if (page.url->scheme() != u"https" || page.url->host().isEmpty()
        || !LinkLauncher::launch(*page.url, LaunchMode::externalApplication)) {
        // Only a secure sign-in page goes to the browser.
        customSnackBar(QStringLiteral("Could not open browser"), ToastType::failed);
    }
    isConnecting = false;
}

QCoro::Task<> IntegrationController::disconnectGmail()
{
    co_await disconnect(isDisconnecting, &IntegrationService::gmailDisconnect, &IntegrationController::fetchStatus);
}

QCoro::Task<> IntegrationController::disconnectWhatsapp()
{
    co_await disconnect(
        isWhatsappDisconnecting, &IntegrationService::whatsappDisconnect, &IntegrationController::fetchWhatsappStatus);
}

QCoro::Task<> IntegrationController::disconnectMeta()
{
    co_await disconnect(
        isMetaDisconnecting, &IntegrationService::metaAdsDisconnect, &IntegrationController::fetchMetaStatus);
}

// Shared by the three accounts through member pointers: `call` is the service request and `reload`
// the matching status fetch. The flag stays up until the reload is over, so the page does not look
// idle while it still shows the old state.
QCoro::Task<> IntegrationController::disconnect(core::Rx<bool>& flag, Call call, Reload reload)
{
    auto alive = lifetime().guard();
    const int session = m_session;
    flag = true;
    const EndpointReply r = co_await (m_service.*call)();
    if (!alive || session != m_session)
        co_return;
    // Without an answer there is nothing new to load, so the flag is lowered here and the reload
    // skipped.
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
        flag = false;
        co_return;
    }
    if (r.ok())
        customSnackBar(QStringLiteral("Done"), ToastType::success);
    else
        customSnackBar(failure_text::orRefusal(r, kSomethingWrong), ToastType::failed);
    // Runs after a refusal as well, so the page shows what the server now holds.
    co_await (this->*reload)();
    // Checked again because the session can also end during the reload.
    if (!alive || session != m_session)
        co_return;
    flag = false;
}
