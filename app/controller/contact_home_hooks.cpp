/*
 * Routes contact changes to a single registered home handler, with a direct server call as the
 * fallback for status updates. One process-wide record holds the owner and both callbacks, and the
 * owner is checked to be alive before either callback is used.
 */
#include "controller/contact_home_hooks.h"

#include "service/contact_service.h"
#include "utils/log.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>

namespace {

struct Installed {
    // Becomes null when the owner is destroyed, while the two callbacks below stay stored. They
    // may refer to the dead owner, so this must be checked before either is called.
    QPointer<QObject> owner;
    ContactHomeHooks::Refresh refresh;
    ContactHomeHooks::UpdateStatus updateStatus;
};

Installed& installed()
{
    static Installed s;
    return s;
}

} // namespace

void ContactHomeHooks::install(QObject* owner, Refresh refresh, UpdateStatus updateStatus)
{
    installed() = Installed { owner, std::move(refresh), std::move(updateStatus) };
}

bool ContactHomeHooks::isInstalled()
{
    return !installed().owner.isNull();
}

bool ContactHomeHooks::refreshContacts()
{
    if (!isInstalled() || !installed().refresh)
        return false;
    installed().refresh();
    return true;
}

QCoro::Task<bool> ContactHomeHooks::updateContactStatus(qint64 contactId, QString value, bool isCallStatus)
{
    if (isInstalled() && installed().updateStatus) {
        // Copied because a coroutine lambda keeps its captures in the closure, and `install` could
        // replace the stored one during the await.
        auto handler = installed().updateStatus;
        co_return co_await handler(contactId, std::move(value), isCallStatus);
    }
    co_return co_await sendContactStatus(contactId, std::move(value), isCallStatus);
}

QCoro::Task<bool> ContactHomeHooks::sendContactStatus(qint64 contactId, QString value, bool isCallStatus)
{
    const QString label = isCallStatus ? QStringLiteral("Call Status") : QStringLiteral("Call Remark");
    std::optional<QString> status;
    std::optional<QString> remark;
    (isCallStatus ? status : remark) = std::move(value);
    const EndpointReply r = co_await ContactService().updateCallStatus(contactId, status, remark);
    // Comes before the `ok()` test so that a request without an answer gets the "Error updating"
    // text and isn't reported as a refusal.
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Error updating" << label << ":" << r.error;
        customSnackBar(QStringLiteral("Error updating ") + label, ToastType::failed);
        co_return false;
    }
    if (!r.ok()) {
        customSnackBar(QStringLiteral("Failed to update ") + label, ToastType::failed);
        co_return false;
    }
    customSnackBar(label + QStringLiteral(" updated!"), ToastType::success);
    co_return true;
}
