/*
 * Builds the table that ties each route path to a function creating its screen and, where needed,
 * a binding that registers the controllers the screen works on. The home route also carries a
 * preparation step. The entries hold functions, so screens, controllers and route arguments are
 * touched when an entry is used, not when the table is made. Feature routes are appended, and the
 * combined list is built once and shared.
 */
#include "routes/app_pages.h"

#include "bindings/home_binding.h"
#include "controller/forgot_password_controller.h"
#include "controller/login_controller.h"
#include "controller/login_otp_controller.h"
#include "controller/new_password_controller.h"
#include "controller/otp_verification_controller.h"
#include "controller/registration_controller.h"
#include "core/service_locator.h"
#include "pages/forgotpassword/forgot_password_screens.h"
#include "pages/shell/desktop_home_screen.h"
#include "pages/shell/home_screen.h"
#include "pages/login/login_screen.h"
#include "pages/login/otp_login_screen.h"
#include "pages/onboarding/onboarding_screen.h"
#include "pages/registration/registration_screens.h"
#include "pages/success/success_screen.h"
#include "pages/shared/webview_screen.h"
#include "routes/feature_routes.h"
#include "pages/shell/pending_screens.h"
#include "splash/splash_screen.h"
#include "utils/query_encoder.h"

#include <QWidget>

namespace {

// Reads the navigator's arguments at the moment of the call, so it belongs inside a binding or
// builder. A missing key or a null value gives the fallback, while an empty string that is present
// is returned as it is.
QString routeArgument(const char* key, const QString& fallback)
{
    const QVariantMap args = core::Navigator::instance().argumentMap();
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

// "put X": the registered X stays; otherwise a new one, owned by the route.
template <class T> std::function<void()> put()
{
    // T needs a default constructor. The argument is built before put is entered, so T's
    // constructor runs each time the binding does, even when a registered X stays.
    return [] { core::ServiceLocator::instance().put(std::make_unique<T>()); };
}

} // namespace

const QList<core::RouteDefinition>& AppPages::routes()
{
    // Several registration steps name the same controller: as a registered one stays, a later step
    // works on the one an earlier step put there, for as long as it remains registered.
    static const QList<core::RouteDefinition> table {
        { QStringLiteral("/splash"), [] { return createSplashScreen(); }, {} },
        { QStringLiteral("/login"), [] { return createLoginScreen(); }, put<LoginController>() },
        { QStringLiteral("/home"), [] { return createHomeScreen(); }, [] { HomeBinding::dependencies(); },
            [] { prepareDesktopHomeScreen(); } },
        { QStringLiteral("/onboarding"), [] { return createOnboardingScreen(); }, {} },
        { QStringLiteral("/web-view"),
            [] {
                // A title therefore has to be encoded twice and the url once: "Q%2526A" leaves the
                // route as "Q%26A" and becomes "Q&A" here.
                const auto params = core::Navigator::instance().parameters();
                // The query is decoded once by the route; the title once more.
                return createWebViewScreen(
                    params.value(QStringLiteral("url")), query::decode(params.value(QStringLiteral("title"))));
            },
            {} },
        { QStringLiteral("/forgot-password"), [] { return createForgotPasswordScreen(); },
            put<ForgotPasswordController>() },
        { QStringLiteral("/otp-forgot-password"), [] { return createOtpForgotPasswordScreen(); },
            [] {
                // This controller takes the e-mail in its constructor, so the put template above
                // does not fit. Without an "email" argument it receives an empty string.
                core::ServiceLocator::instance().put(
                    std::make_unique<OtpVerificationController>(routeArgument("email", QString())));
            } },
        { QStringLiteral("/new-password"), [] { return createNewPasswordScreen(); }, put<NewPasswordController>() },
        { QStringLiteral("/success"), [] { return createSuccessScreen(SuccessScreenArguments::fromRoute()); }, {} },
        { QStringLiteral("/registration"), [] { return createRegistrationScreen(); }, put<RegistrationController>() },
        { QStringLiteral("/otp-registration"), [] { return createOtpRegistrationScreen(); },
            put<RegistrationController>() },
        { QStringLiteral("/otp-login"), [] { return createOtpLoginScreen(); }, put<LoginOtpController>() },
        { QStringLiteral("/create-password"), [] { return createCreatePasswordScreen(); },
            put<RegistrationController>() },
        { QStringLiteral("/create-fl-name"), [] { return createCreateFLNameScreen(); }, {} },
        { QStringLiteral("/create-role"), [] { return createCreateRoleScreen(); }, put<RegistrationController>() },
        { QStringLiteral("/create-industry"), [] { return createCreateIndustryScreen(); },
            put<RegistrationController>() },
        { QStringLiteral("/create-company-info"), [] { return createCreateCompanyInfoScreen(); },
            put<RegistrationController>() },
    };
    // Then the feature routes, in their order.
    static const QList<core::RouteDefinition> all = table + featureRoutes();
    // The reference stays valid for the rest of the run. featureRoutes() is asked once, on the
    // first call, so routes it might return later would not appear here.
    return all;
}
