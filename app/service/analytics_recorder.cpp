#include "service/analytics_recorder.h"

namespace {
class NoopAnalyticsRecorder final : public AnalyticsRecorder {
public:
    bool start(const QString& projectId, bool) override
    {
        m_recording = !projectId.isEmpty();
        return m_recording;
    }
    bool isRecording() const override { return m_recording; }

private:
    bool m_recording = false;
};
} // namespace

std::unique_ptr<AnalyticsRecorder> makeNoopAnalyticsRecorder()
{
    return std::make_unique<NoopAnalyticsRecorder>();
}
