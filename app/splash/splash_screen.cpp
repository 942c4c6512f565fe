#include "splash/splash_screen.h"

#include "controller/auth_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/jwt.h"
#include "utils/shared_pref.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void restoreSession()
{
    using namespace prefkeys;
    auto read = [](const char* key) { return SharedPref::readString(QString::fromLatin1(key)); };
    Session::accessToken = read(userAccessTokenKey);
    Session::refreshToken = read(refreshTokenKey);
    Session::userName = read(userNameKey);
    Session::userEmail = read(userEmailKey);
    Session::formId = read(userFormIdKey);
    Session::firstName = read(userFirstNameKey);
    Session::lastName = read(userLastNameKey);
    Session::phoneNumber = read(userContactKey);
    Session::businessName = read(businessNameKey);
    Session::businessId = read(userBusinessIdKey);
}

QCoro::Task<> decide(QPointer<QWidget> page)
{
    restoreSession();
    bool valid = false;
    if (!Session::accessToken.isEmpty()) {
        valid = !jwt::isExpired(Session::accessToken);
        if (!valid)
            if (auto* auth = core::find<AuthController>())
                valid = co_await auth->refreshToken();
    }
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!page || core::Navigator::instance().currentPage() != page)
        co_return;
    core::Navigator::instance().off(valid ? QStringLiteral("/home") : QStringLiteral("/login"));
}

} // namespace

QWidget* createSplashScreen()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("splashScreen"));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Kestrum"), page);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSizeF(28);
    f.setWeight(QFont::Bold);
    title->setFont(f);
    layout->addWidget(title);
    QCoro::connect(decide(page), page, [] {});
    return page;
}
