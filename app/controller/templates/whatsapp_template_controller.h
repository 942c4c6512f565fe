#pragma once

// The WhatsApp templates, loaded once per run (again when forced).

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

#include <boost/json/object.hpp>

class WhatsAppTemplateController : public core::Controller {
    Q_OBJECT
public:
    core::RxList<boost::json::object> templates;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoaded { false };

    QCoro::Task<> loadTemplates(bool force = false);
};
