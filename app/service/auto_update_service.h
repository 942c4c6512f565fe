#pragma once

#include <QCoroTask>

// Hands the update feed to the self-update facility once per run, so the
// application checks for new versions every six hours.
class AutoUpdateService {
public:
    static constexpr int kCheckIntervalSeconds = 21600;

    static QCoro::Task<> initialize();
    static bool isInitialized();
    static void resetForTests();
};
