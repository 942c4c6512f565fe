/*
 * Builds the page behind the web-view route: a title bar over a web engine view, with a spinner on
 * top while something loads. The constructor sets everything up, checks the address and only then
 * starts the load. From there the page's loading signal drives isLoading, and a watch on that
 * value shows or hides the spinner. The page class filters navigations by scheme. webViewRoute
 * builds the route text that carries a title and an address.
 */
#include "pages/webview/webview_screen.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/navigator.h"
#include "core/observable.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Web pages may follow links on the web, never into local files or other schemes.
class SafePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Returning false drops the navigation. The type and the main-frame flag are ignored, so
    // frames and top-level pages meet the same rule: a "file" or "ftp" address is refused.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        const QString scheme = url.scheme().toLower();
        return scheme == u"https" || scheme == u"http" || scheme == u"about" || scheme == u"data";
    }
};

class WebViewScreen : public QWidget {
public:
    WebViewScreen(const QString& address, const QString& title)
    {
        setObjectName(QStringLiteral("webViewScreen"));
        // A plain QWidget subclass paints its style sheet background only with this attribute.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#webViewScreen { background: white; }"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("webViewAppBar"));
        bar->setFixedHeight(56);
        auto* barLayout = new QGridLayout(bar);
        barLayout->setContentsMargins(8, 0, 8, 0);
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("webViewBack"));
        back->setAccessibleName(QStringLiteral("Back"));
        back->setAutoRaise(true);
        back->setFixedSize(40, 40);
        // The icon is a child laid on the button, centred by hand: (40 - 24) / 2 = 8. It lets
        // mouse events through, or clicks on the arrow would miss the button.
        auto* arrow = new MaterialIcon(QStringLiteral("arrow_back"), 24, Qt::black, back);
        arrow->move(8, 8);
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        // This steps back in the app's navigation, not in the web view's own history.
        connect(back, &QToolButton::clicked, this, [] { core::Navigator::instance().back(); });
        auto* heading = new QLabel(title, bar);
        // Plain text shows markup in the title as typed instead of rendering it.
        heading->setTextFormat(Qt::PlainText);
        heading->setObjectName(QStringLiteral("webViewTitle"));
        heading->setAlignment(Qt::AlignCenter);
        AppTextStyle::text18StyleW600().applyTo(heading);
        // Title and button start in the same grid cell, so the title centres on the whole bar and
        // not on the room beside the button.
        barLayout->addWidget(heading, 0, 0, 1, 3, Qt::AlignCenter);
        barLayout->addWidget(back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(bar);

        auto* body = new QWidget(this);
        auto* stack = new QGridLayout(body);
        stack->setContentsMargins(32, 0, 32, 0);
        // An off-the-record profile of this page's own: nothing is kept on disk.
        auto* profile = new QWebEngineProfile(this);
        m_view = new QWebEngineView(body);
        // The page belongs to the view inside body, which became a child of the screen before the
        // profile did. Qt deletes children in that order, so the page goes before its profile, as
        // the web engine requires.
        m_page = new SafePage(profile, m_view);
        m_view->setPage(m_page);
        auto* settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        stack->addWidget(m_view, 0, 0);
        m_spinner = new CircularProgress(36, QColor::fromRgba(tokens::kBrandBlue), body);
        m_spinner->setObjectName(QStringLiteral("webViewSpinner"));
        stack->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
        column->addWidget(body, 1);

        // Tied to the spinner's lifetime, since the lambda uses the spinner.
        core::watch(core::lifetimeOf(m_spinner), [this] { m_spinner->setVisible(isLoading.value()); });
        connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                isLoading = true;
                break;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                isLoading = false;
                customSnackBar(QStringLiteral("Failed to load the page: ") + info.errorString(), ToastType::failed);
                break;
            // Success and a stopped load both end here, so stopping a page raises no failure
            // toast.
            default:
                isLoading = false;
                break;
            }
        });

        const QUrl url(address);
        // A bare host name parses with an empty scheme and is refused too. The screen still opens
        // then, blank and without its spinner.
        if (url.scheme().toLower() != u"https" || url.host().isEmpty()) {
            isLoading = false;
            customSnackBar(
                QStringLiteral("Failed to load the page: only secure web addresses can be opened"), ToastType::failed);
            return;
        }
        m_page->load(url);
    }

    // Starts true, so the spinner shows before the engine's first signal.
    core::Rx<bool> isLoading { true };

private:
    QWebEngineView* m_view = nullptr;
    QWebEnginePage* m_page = nullptr;
    CircularProgress* m_spinner = nullptr;
};

} // namespace

QWidget* createWebViewScreen(const QString& url, const QString& title)
{
    // The widget has no parent yet; the caller must give it one or delete it.
    return new WebViewScreen(url, title);
}

QString webViewRoute(const QString& title, const QString& url)
{
    // The title is encoded twice and the address once: "&" in a title becomes "%26", then "%2526".
    // A reader of the route has to decode the title once more than the address.
    return QStringLiteral("/web-view?title=") + query::encodeComponent(query::encodeComponent(title))
        + QStringLiteral("&url=") + query::encodeComponent(url);
}
