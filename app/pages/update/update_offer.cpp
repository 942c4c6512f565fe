/*
 * Shows a card with two buttons as a layer over the main window. Either button closes the layer,
 * and the second first asks the url_launcher plugin to open the release's page and reports a
 * failed reply. The buttons are connected after the card is pushed, because the layer they close
 * exists only from then on.
 */
#include "pages/update/update_offer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/styled_box/styled_box.h"
#include "core/plugin_registry.h"
#include "models/update/appcast_release.h"
#include "utils/app_text_style.h"
#include "utils/link_launcher.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void offerRelease(const AppcastRelease& release, const QString& currentVersion)
{
    // Returning before a widget is built means that nothing is left without an owner.
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    auto* card = styledBox(
        QStringLiteral("updateOffer"), QStringLiteral("#updateOffer { background: white; border-radius: 12px; }"));
    card->setFixedWidth(420);
    auto* column = box::column(card, QMargins(24, 24, 24, 20), 12);
    auto* title = new QLabel(QStringLiteral("A new version is available"), card);
    AppTextStyle::text18StyleW600().applyTo(title);
    // Both versions go into one arg() call, which replaces in a single pass: a "%2" inside the
    // feed's version stays plain text.
    auto* text = new QLabel(
        QStringLiteral("Kestrum %1 is ready. You are using %2.").arg(release.displayVersion, currentVersion), card);
    text->setTextFormat(Qt::PlainText); // the version comes from the feed
    text->setWordWrap(true);
    AppTextStyle::text14StyleW400().applyTo(text);
    column->addWidget(title);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* later = new QPushButton(QStringLiteral("Later"), card);
    later->setProperty("kind", QStringLiteral("text"));
    auto* open = new QPushButton(QStringLiteral("Get the update"), card);
    open->setProperty("kind", QStringLiteral("filled"));
    buttons->addWidget(later);
    buttons->addWidget(open);
    column->addLayout(buttons);
    OverlayLayer* layer = host->push(card);
    QObject::connect(later, &QPushButton::clicked, layer, &OverlayLayer::close);
    // The download link stands in when the feed gives no valid page. The address is copied, since
    // the click comes after this function has returned and the release may be gone.
    const QUrl page = release.pageUrl.isValid() ? release.pageUrl : release.downloadUrl;
    QObject::connect(open, &QPushButton::clicked, layer, [layer, page] {
        // The release page opens in the browser; nothing is run from here.
        // A page nothing opened is told, with its link to copy.
        QCoro::connect(PluginRegistry::instance().invoke(QStringLiteral("url_launcher"), QStringLiteral("launch"),
                           { { QStringLiteral("url"), page.toString() } }),
            QCoreApplication::instance(), [page](const ChannelReply& reply) {
                // The application is the context of this reply because the layer closes at once;
                // tied to the layer, a late failure would go untold.
                if (!reply.ok)
                    LinkLauncher::tellUnopened(LinkType::website, page.toString(QUrl::FullyEncoded));
            });
        layer->close();
    });
}
