#pragma once

// The connection status of the user's Google account (mail and calendar).
// Registered by whichever screen needs it first. The status is nothing until
// a first answer arrives; a failed check keeps the last one.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

#include <optional>

struct GmailStatus {
    bool connected = false;
    QString email;
    bool operator==(const GmailStatus&) const = default;
};

class IntegrationController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<GmailStatus>> gmailStatus;
    core::Rx<bool> isCheckingStatus { false };

    QCoro::Task<> fetchStatus();
};
