#include "pages/linkedin/linkedin_connect_page.h"

#include "common_widgets/app_bar/arrow_back_button.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/web_engine_module.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/navigator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/lazy_module.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

class LinkedinConnectBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(tokens::kBorderGrey));
    }
};

} // namespace

LinkedinConnectPage::LinkedinConnectPage(const QString& address, QWidget* parent)
    : QWidget(parent)
    , m_page(address)
    , m_ai(env::aiBaseUrl())
{
    QVBoxLayout* column = compact_screen::screenColumn(this, QStringLiteral("linkedinConnectPage"));
    auto* bar = new LinkedinConnectBar(this);
    bar->setFixedHeight(56);
    auto* row = box::row(bar, QMargins(8, 0, 16, 0));
    QToolButton* back = arrowBackButton(QStringLiteral("linkedinConnectBack"), bar);
    connect(back, &QToolButton::clicked, this, [this] {
        m_done = true;
        DtOverlayRoute::closeOf(this);
    });
    row->addWidget(back);
    auto* title = dt::label(QStringLiteral("Connect LinkedIn"), 18, 600, tokens::kTextOnSurface, bar);
    title->setTextFormat(Qt::PlainText);
    row->addWidget(title, 1);
    column->addWidget(bar);

    auto* body = new QWidget(this);
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    const bool allowed = linkedin_connect::mayNavigate(m_page, m_page, m_ai);
    auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine);
    if (web) {
        QPointer<LinkedinConnectPage> self(this);
        WebEngineModule::Watch watch;
        const QUrl page = m_page;
        const QUrl ai = m_ai;
        watch.mayNavigate = [page, ai](const QUrl& url) { return linkedin_connect::mayNavigate(url, page, ai); };
        watch.addressChanged = [self](const QUrl& url) {
            if (self)
                self->handleUrlChange(url);
        };
        watch.pageNotFound = [self] {
            if (self)
                self->closeExpired();
        };
        auto view = std::make_shared<QPointer<QWidget>>();
        *view = web->createWatchedView(
            allowed ? m_page : QUrl(),
            [self, view](WebEngineModule::Load load, const QString&) {
                if (!self)
                    return;
                self->setLoading(load == WebEngineModule::Load::started);
                if (load == WebEngineModule::Load::finished && *view)
                    self->checkForExpiry(*view);
            },
            std::move(watch), body);
        (*view)->setObjectName(QStringLiteral("linkedinConnectWebView"));
        stack->addWidget(*view, 0, 0);
    } else {
        stack->addWidget(module_unavailable::webPages(body), 0, 0, Qt::AlignCenter);
    }
    m_spinner = new CircularProgress(36, QColor::fromRgba(tokens::kBrandBlue), body);
    m_spinner->setObjectName(QStringLiteral("linkedinConnectSpinner"));
    stack->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    column->addWidget(body, 1);
    if (!allowed || !web)
        setLoading(false);
}

void LinkedinConnectPage::setLoading(bool loading)
{
    m_loading = loading;
    m_spinner->setVisible(loading);
}

void LinkedinConnectPage::closeExpired()
{
    if (m_done)
        return;
    m_done = true;
    QVariantMap value;
    value.insert(QStringLiteral("success"), false);
    value.insert(QStringLiteral("expired"), true);
    DtOverlayRoute::closeOf(this, QVariant(value));
}

void LinkedinConnectPage::checkForExpiry(QWidget* view)
{
    auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine);
    if (!web || m_done)
        return;
    QPointer<LinkedinConnectPage> self(this);
    web->runScript(view, QStringLiteral("document.body ? document.body.innerText : ''"), [self](const QVariant& text) {
        if (self && text.toString().contains(QLatin1String("This sign-in link has expired.")))
            self->closeExpired();
    });
}

void LinkedinConnectPage::handleUrlChange(const QUrl& address)
{
    if (m_done || address.isEmpty())
        return;
    // A page elsewhere cannot end the flow, whatever its address says.
    if (!linkedin_connect::mayEndFlow(address, m_page, m_ai))
        return;
    const auto result = linkedin_connect::resultOf(address);
    if (!result)
        return;
    m_done = true;
    QVariantMap value;
    value.insert(QStringLiteral("success"), result->success);
    if (result->accountId)
        value.insert(QStringLiteral("account_id"), *result->accountId);
    DtOverlayRoute::closeOf(this, QVariant(value));
}

QCoro::Task<std::optional<linkedin_connect::Result>> LinkedinConnectPage::open(QString address)
{
    OverlayOptions options;
    options.barrierOpacity = 0;
    options.dismissOnBarrier = false;
    options.dismissOnEscape = false;
    options.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute* route = DtOverlayRoute::push(new LinkedinConnectPage(address), options);
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> closed = co_await route->result();
    if (!closed)
        co_return std::nullopt;
    const QVariantMap map = closed->toMap();
    linkedin_connect::Result r;
    r.success = map.value(QStringLiteral("success")).toBool();
    r.expired = map.value(QStringLiteral("expired")).toBool();
    if (map.contains(QStringLiteral("account_id")))
        r.accountId = map.value(QStringLiteral("account_id")).toString();
    co_return r;
}

namespace {

QCoro::Task<bool> askWith(QString title, QString message, QString action, QRgb colour)
{
    DtConfirmDialog::Options o;
    o.title = title;
    o.message = message;
    o.confirmLabel = action;
    o.confirmColor = colour;
    co_return co_await DtConfirmDialog::ask(o);
}

} // namespace

QCoro::Task<bool> LinkedinConnectPage::confirmRemoval(QString title, QString message, QString action)
{
    return askWith(std::move(title), std::move(message), std::move(action), tokens::kDangerRed);
}

QCoro::Task<bool> LinkedinConnectPage::askToProceed(QString title, QString message, QString action)
{
    return askWith(std::move(title), std::move(message), std::move(action), tokens::kBrandBlue);
}

void LinkedinConnectPage::installControllerScreens()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto& ui = LinkedinMainController::ui();
    ui.confirm = &LinkedinConnectPage::confirmRemoval;
    ui.ask = &LinkedinConnectPage::askToProceed;
    ui.openConnectPage = [](QString address) { return LinkedinConnectPage::open(std::move(address)); };
}
