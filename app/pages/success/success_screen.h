#pragma once

// The full-window page of route `/success` that closes a flow with a
// confirmation and one button that replaces the whole route stack with the
// next route.

#include <QString>

class QWidget;

struct SuccessScreenArguments {
    QString title = QStringLiteral("Success");
    QString message = QStringLiteral("Operation completed successfully");
    QString buttonText = QStringLiteral("Continue");
    QString nextRoute = QStringLiteral("/login");

    // From the route's argument map; absent keys keep their defaults.
    static SuccessScreenArguments fromRoute();
};

QWidget* createSuccessScreen(const SuccessScreenArguments& arguments);
