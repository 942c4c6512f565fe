/*
 * Shows one web page under a title bar and builds the route that leads to it. The constructor
 * checks the address first, then asks the lazily loaded web engine for a view, and puts a spinner
 * over it. The view's load callback drives `isLoading`, which in turn drives the spinner. When no
 * load can start, the constructor clears the flag itself.
 */
#include "pages/shared/webview_screen.h"

#include "common_widgets/app_bar/arrow_back_button.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/lazy_module.h"
#include "common_widgets/lazy_module/web_engine_module.h"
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
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

class WebViewScreen : public QWidget {
public:
    WebViewScreen(const QString& address, const QString& title)
    {
        setObjectName(QStringLiteral("webViewScreen"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#webViewScreen { background: white; }"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("webViewAppBar"));
        bar->setFixedHeight(56);
        auto* barLayout = new QGridLayout(bar);
        barLayout->setContentsMargins(8, 0, 8, 0);
        QToolButton* back = arrowBackButton(QStringLiteral("webViewBack"), bar);
        connect(back, &QToolButton::clicked, this, [] { core::Navigator::instance().back(); });
        auto* heading = new QLabel(title, bar);
        heading->setTextFormat(Qt::PlainText);
        heading->setObjectName(QStringLiteral("webViewTitle"));
        heading->setAlignment(Qt::AlignCenter);
        AppTextStyle::text18StyleW600().applyTo(heading);
        // The title spans all three columns and shares its row with the arrow, so it is centred on
        // the whole bar and not on the space the arrow leaves.
        barLayout->addWidget(heading, 0, 0, 1, 3, Qt::AlignCenter);
        barLayout->addWidget(back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(bar);

        auto* body = new QWidget(this);
        auto* stack = new QGridLayout(body);
        stack->setContentsMargins(32, 0, 32, 0);
        const QUrl url(address);
        const bool secure = url.scheme().toLower() == u"https" && !url.host().isEmpty();
        // The web engine is loaded with the first web page.
        auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine);
        if (web) {
            // The callback can outlive the screen, so it holds a guarded pointer and does nothing
            // once the screen is gone.
            QPointer<WebViewScreen> self(this);
            auto* view = web->createView(
                secure ? url : QUrl(),
                [self](WebEngineModule::Load load, const QString& error) {
                    if (!self)
                        return;
                    // Only `started` turns the spinner on; any other state, a failure included,
                    // ends it.
                    self->isLoading = load == WebEngineModule::Load::started;
                    if (load == WebEngineModule::Load::failed)
                        customSnackBar(QStringLiteral("Failed to load the page: ") + error, ToastType::failed);
                },
                body);
            stack->addWidget(view, 0, 0);
        } else if (secure) {
            stack->addWidget(module_unavailable::webPages(body), 0, 0, Qt::AlignCenter);
        }
        // Created after the view and put in the same grid cell, so the spinner is stacked above
        // the page.
        m_spinner = new CircularProgress(36, QColor::fromRgba(tokens::kBrandBlue), body);
        m_spinner->setObjectName(QStringLiteral("webViewSpinner"));
        stack->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
        column->addWidget(body, 1);

        core::watch(core::lifetimeOf(m_spinner), [this] { m_spinner->setVisible(isLoading.value()); });

        // `isLoading` starts out true, and a refused address brings no load whose end would clear
        // it.
        if (!secure) {
            isLoading = false;
            customSnackBar(
                QStringLiteral("Failed to load the page: only secure web addresses can be opened"), ToastType::failed);
        } else if (!web) {
            // Without the engine there is no callback either, so the spinner would turn for good;
            // the notice in the body already tells the user, hence no toast.
            isLoading = false;
        }
    }

    core::Rx<bool> isLoading { true };

private:
    CircularProgress* m_spinner = nullptr;
};

} // namespace

QWidget* createWebViewScreen(const QString& url, const QString& title)
{
    return new WebViewScreen(url, title);
}

QString webViewRoute(const QString& title, const QString& url)
{
    // A title "50%" becomes "50%25" and then "50%2525"; the two decodings undo that step by step.
    // The address is decoded only with the query, so it is encoded once, which also keeps its own
    // "&" and "=" from splitting the route's query.
    return QStringLiteral("/web-view?title=") + query::encodeComponent(query::encodeComponent(title))
        + QStringLiteral("&url=") + query::encodeComponent(url);
}
