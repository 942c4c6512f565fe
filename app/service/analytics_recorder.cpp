/*
 * Supplies a recorder that reports a successful start, logs that nothing is recorded and keeps no
 * state.
 */
#include "service/analytics_recorder.h"

#include "utils/log.h"

namespace {
class NoopAnalyticsRecorder final : public AnalyticsRecorder {
public:
    // The project id changes only the log text: an empty one adds a second phrase.
    bool start(const QString& projectId, bool) override
    {
        qCInfo(lcApp).noquote() << "Session analytics: not recording (this build has no recording service)"
                                << (projectId.isEmpty() ? QStringLiteral("and no project is set") : QString());
        return true;
    }
    bool isRecording() const override { return false; }
};
} // namespace

std::unique_ptr<AnalyticsRecorder> makeNoopAnalyticsRecorder()
{
    return std::make_unique<NoopAnalyticsRecorder>();
}
