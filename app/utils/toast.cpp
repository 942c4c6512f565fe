/*
 * Hands each message to the installed presenter, or writes it to the log while there is none.
 */
#include "utils/toast.h"

#include "utils/log.h"

namespace {
ToastPresenter& presenter()
{
    static ToastPresenter p;
    return p;
}
} // namespace

QString toastTitle(ToastType type)
{
    switch (type) {
    case ToastType::success:
        return QStringLiteral("Success");
    case ToastType::failed:
        return QStringLiteral("Error");
    case ToastType::warning:
        return QStringLiteral("Notice");
    }
    return {};
}

void customSnackBar(const QString& message, ToastType type)
{
    if (presenter()) {
        presenter()(message, type);
        return;
    }
    qCInfo(lcApp).noquote() << toastTitle(type) << ":" << applog::redactText(message);
}

ToastPresenter setToastPresenter(ToastPresenter next)
{
    // The previous presenter is handed back so that a caller can restore it; setting an empty
    // function sends messages to the log again.
    return std::exchange(presenter(), std::move(next));
}
