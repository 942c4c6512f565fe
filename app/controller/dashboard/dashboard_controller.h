#pragma once

// The home dashboard's figures. Each section loads on its own, without
// waiting for the others; nothing is sent without a stored access token.
// The sections keep the server's answers as they came until the dashboard
// screens read them into their own records.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

#include <boost/json/value.hpp>

#include <optional>

class DashboardController : public core::Controller {
    Q_OBJECT
public:
    struct Section {
        core::Rx<bool> isLoading { true };
        core::Rx<std::optional<boost::json::value>> data;
        core::Rx<QString> error;
    };

    Section contactSources;
    Section dealPipeline;
    Section statistics;
    Section recentTasks;
    Section teamPerformance;
    core::Rx<QString> dateFilter { QStringLiteral("Default") };

    // Starts every section's load without waiting.
    void fetchAll();

protected:
    void onInit() override;

private:
    QCoro::Task<> load(Section& section, QString url);
};
