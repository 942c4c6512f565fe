#pragma once

// The session-analytics recorder. Configured by its project identifier
// setting. This build has no recording service: its recorder sets up (so the
// start-up goes on as with a real one) and says that it is not recording.

#include <QString>

#include <memory>

class AnalyticsRecorder {
public:
    virtual ~AnalyticsRecorder() = default;
    // Returns false when the recorder could not be set up.
    virtual bool start(const QString& projectId, bool errorsOnly) = 0;
    // Whether sessions are really being recorded somewhere.
    virtual bool isRecording() const = 0;
};

std::unique_ptr<AnalyticsRecorder> makeNoopAnalyticsRecorder();
