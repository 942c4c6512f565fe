#include "splash/splash_screen.h"

#include "controller/access/access_controller.h"
#include "controller/auth_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "core/navigator.h"
#include "core/one_shot.h"
#include "core/service_locator.h"
#include "splash/kestrum_splash_screen.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/jwt.h"
#include "utils/shared_pref.h"

#include <QCoroTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace splash {
namespace {
std::chrono::milliseconds g_wait { 3000 };
QPointer<KestrumSplashScreen> g_kept;
}

void setWait(std::chrono::milliseconds w)
{
    g_wait = w;
}

std::chrono::milliseconds wait()
{
    return g_wait;
}

void prepareHomeData()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<AccessController>())
        locator.putPermanent(std::make_unique<AccessController>());
    if (!locator.isRegistered<DashboardController>())
        locator.putPermanent(std::make_unique<DashboardController>());
    auto* templates = locator.putPermanent(std::make_unique<WhatsAppTemplateController>());
    if (templates)
        QCoro::connect(templates->loadTemplates(), templates, [] {});
}

void keepShown(QMainWindow* window)
{
    if (qobject_cast<KestrumSplashScreen*>(window->centralWidget()))
        g_kept = static_cast<KestrumSplashScreen*>(window->takeCentralWidget());
}

void dropKept()
{
    delete g_kept.data();
}

} // namespace splash

namespace {

void restoreSession()
{
    using namespace prefkeys;
    auto read = [](const char* key) { return SharedPref::readString(QString::fromLatin1(key)); };
    Session::userName = read(userNameKey);
    Session::userEmail = read(userEmailKey);
    Session::formId = read(userFormIdKey);
    Session::firstName = read(userFirstNameKey);
    Session::lastName = read(userLastNameKey);
    Session::phoneNumber = read(userContactKey);
    Session::businessName = read(businessNameKey);
    Session::businessId = read(userBusinessIdKey);
}

// The pauses before the splash asks for the renewal again on its own, as
// the shell asks for the profile: doubled after each failure, up to the longest.
constexpr std::chrono::milliseconds kRenewalRetryFirstWait { 1000 };
constexpr std::chrono::milliseconds kRenewalRetryLongestWait { 30000 };

// Renews an expired session. While the server cannot be reached (or fails
// to answer), the splash says which with its Retry; the refresh is asked
// again on each click and on its own after a pause that grows; the tokens
// stay. A renewal that succeeds meanwhile (another request of the program
// asked for it) goes on without the click. Only a refusal (which signs out)
// ends without a session. Refused too when the page goes meanwhile.
QCoro::Task<RefreshOutcome> renewSession(AuthController* auth, QPointer<KestrumSplashScreen> page)
{
    enum class Next { Gone, Retry, Again, Renewed };
    QPointer<AuthController> controller(auth);
    std::chrono::milliseconds wait = kRenewalRetryFirstWait;
    for (;;) {
        const RefreshOutcome outcome = co_await controller->refreshTokenOutcome();
        const bool transient = outcome == RefreshOutcome::Failed || outcome == RefreshOutcome::Unreachable;
        if (!transient || !page || !controller)
            co_return outcome;
        if (!jwt::isExpired(Session::accessToken()))
            co_return RefreshOutcome::Refreshed;
        auto next = std::make_shared<core::OneShot<Next>>();
        page->showFailure(AuthController::renewalFailureText(outcome), [next] { next->complete(Next::Retry); });
        const QMetaObject::Connection gone
            = QObject::connect(page, &QObject::destroyed, [next] { next->complete(Next::Gone); });
        const QMetaObject::Connection renewed = QObject::connect(
            controller, &AuthController::sessionRenewed, page, [next] { next->complete(Next::Renewed); });
        auto* again = new QTimer(page);
        again->setSingleShot(true);
        QObject::connect(again, &QTimer::timeout, page, [next] { next->complete(Next::Again); });
        again->start(wait);
        const Next chosen = co_await next->wait();
        QObject::disconnect(gone);
        QObject::disconnect(renewed);
        if (chosen == Next::Gone || !page || !controller)
            co_return RefreshOutcome::Failed;
        delete again;
        // A try of its own keeps the failure shown until it is answered.
        if (chosen == Next::Again)
            wait = std::min(wait * 2, kRenewalRetryLongestWait);
        else
            page->clearFailure();
        if (chosen == Next::Renewed)
            co_return RefreshOutcome::Refreshed;
    }
}

QCoro::Task<> decide(QPointer<KestrumSplashScreen> page)
{
    page->setVersion(QStringLiteral(KESTRUM_VERSION));
    const bool firstLaunch = SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch));
    restoreSession();

    bool expired = false;
    bool refreshed = false;
    if (!Session::accessToken().isEmpty()) {
        expired = jwt::isExpired(Session::accessToken());
        if (expired) {
            if (auto* auth = core::find<AuthController>())
                refreshed = co_await renewSession(auth, page) == RefreshOutcome::Refreshed;
            if (refreshed)
                splash::prepareHomeData();
        } else {
            splash::prepareHomeData();
        }
    }

    // Halfway through the wait, while the splash only animates, the home's
    // first paint is drawn ahead (icons into the caches, fonts loaded).
    if (!firstLaunch && !Session::accessToken().isEmpty() && (!expired || refreshed))
        QTimer::singleShot(
            splash::wait() / 2, page.data(), [] { core::Navigator::instance().prepare(QStringLiteral("/home")); });
    co_await QCoro::sleepFor(splash::wait());
    // A refused refresh has already logged out and replaced the splash.
    if (!page)
        co_return;

    auto& nav = core::Navigator::instance();
    if (firstLaunch) {
        SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
        nav.off(QStringLiteral("/onboarding"));
    } else if (!Session::accessToken().isEmpty()) {
        if (!expired || refreshed)
            nav.off(QStringLiteral("/home"));
        else if (nav.currentRoute() != QStringLiteral("/login"))
            nav.off(QStringLiteral("/login"));
    } else {
        nav.off(QStringLiteral("/login"));
    }
}

} // namespace

QWidget* createSplashScreen()
{
    KestrumSplashScreen* page = splash::g_kept ? splash::g_kept.data() : new KestrumSplashScreen;
    splash::g_kept = nullptr;
    // The year of the program's clock, which the sign-in page writes too.
    page->setYear(app_clock::today().year());
    page->setFailureBandMaker([](QWidget* parent, std::function<void()> retry) {
        const DtLoadFailure band = DtLoadFailure::make(parent, DtLoadFailure::Kind::Band, std::move(retry));
        QPalette pal = band.text->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(tokens::kWhite));
        band.text->setPalette(pal);
        return KestrumSplashScreen::FailureBand { band.box, [band](const QString& reason) { band.setText(reason); } };
    });
    QCoro::connect(decide(page), page, [] {});
    return page;
}
