#pragma once

#include "core/navigator.h"

#include <QList>

// The named-route table of the application.
class AppPages {
public:
    static const QList<core::RouteDefinition>& routes();
};
