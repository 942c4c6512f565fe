/*
 * install() hands offer() to the link launcher as its callback for links that opened nothing.
 * offer() picks the wording by the kind of link, then shows a plain toast if there is no value to
 * copy, or else a dialog whose confirmation puts the value on the clipboard.
 */
#include "pages/shell/unopened_link_offer.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QClipboard>
#include <QGuiApplication>

namespace unopened_link_offer {

namespace {

struct OfferTexts {
    // Used alone as the toast and as the start of the dialog's message, which is why each question
    // begins with a space.
    QString nothing;
    QString title;
    QString question; // %1: the value
    QString copy;
    QString copied;
};

OfferTexts textsFor(LinkType kind)
{
    switch (kind) {
    case LinkType::phone:
        return { QStringLiteral("No app on this computer places calls."), QStringLiteral("Nothing opened the number"),
            QStringLiteral(" Copy %1 to call it from your phone?"), QStringLiteral("Copy number"),
            QStringLiteral("Number copied") };
    case LinkType::email:
        return { QStringLiteral("No e-mail program is set up on this computer."),
            QStringLiteral("Nothing opened the address"), QStringLiteral(" Copy %1 to write from your own mail?"),
            QStringLiteral("Copy address"), QStringLiteral("Address copied") };
    // Both web kinds take the texts after the switch, which also serve any value without a case.
    case LinkType::website:
    case LinkType::linkedin:
        break;
    }
    return { QStringLiteral("No web browser is set up on this computer."), QStringLiteral("Nothing opened the link"),
        QStringLiteral(" Copy %1 to open it in your own browser?"), QStringLiteral("Copy link"),
        QStringLiteral("Link copied") };
}

void offer(LinkType kind, const QString& value)
{
    const OfferTexts texts = textsFor(kind);
    // Trimming is for this test only; the value is shown and copied as it came.
    if (value.trimmed().isEmpty()) {
        customSnackBar(texts.nothing, ToastType::failed);
        return;
    }
    DtConfirmDialog::Options o;
    o.title = texts.title;
    o.message = texts.nothing + texts.question.arg(value);
    o.confirmLabel = texts.copy;
    o.confirmColor = tokens::kBrandBlue;
    // The answer arrives after offer() has returned, so the lambda holds its own copies; the
    // application object is its context, as no widget is at hand.
    QCoro::connect(DtConfirmDialog::ask(o), QGuiApplication::instance(), [value, copied = texts.copied](bool copy) {
        if (!copy)
            return;
        QGuiApplication::clipboard()->setText(value);
        customSnackBar(copied, ToastType::success);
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
