#include "pages/shell/unopened_link_offer.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QClipboard>
#include <QGuiApplication>

namespace unopened_link_offer {

namespace {

void offer(LinkType kind, const QString& value)
{
    const bool phone = kind == LinkType::phone;
    const QString nothing = phone ? QStringLiteral("No app on this computer places calls.")
                                  : QStringLiteral("No e-mail program is set up on this computer.");
    if (value.trimmed().isEmpty()) {
        customSnackBar(nothing, ToastType::failed);
        return;
    }
    DtConfirmDialog::Options o;
    o.title = phone ? QStringLiteral("Nothing opened the number") : QStringLiteral("Nothing opened the address");
    o.message = nothing
        + (phone ? QStringLiteral(" Copy %1 to call it from your phone?")
                 : QStringLiteral(" Copy %1 to write from your own mail?"))
              .arg(value);
    o.confirmLabel = phone ? QStringLiteral("Copy number") : QStringLiteral("Copy address");
    o.confirmColor = tokens::kBrandBlue;
    QCoro::connect(DtConfirmDialog::ask(o), QGuiApplication::instance(), [value, phone](bool copy) {
        if (!copy)
            return;
        QGuiApplication::clipboard()->setText(value);
        customSnackBar(phone ? QStringLiteral("Number copied") : QStringLiteral("Address copied"), ToastType::success);
    });
}

} // namespace

void install()
{
    LinkLauncher::setUnopened(offer);
}

void uninstall()
{
    LinkLauncher::setUnopened({});
}

} // namespace unopened_link_offer
