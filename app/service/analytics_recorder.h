#pragma once

// The session-analytics recorder. Configured by its project identifier
// setting; this build records nothing.

#include <QString>

#include <memory>

class AnalyticsRecorder {
public:
    virtual ~AnalyticsRecorder() = default;
    // Returns false when the recorder could not be set up.
    virtual bool start(const QString& projectId, bool errorsOnly) = 0;
    virtual bool isRecording() const = 0;
};

std::unique_ptr<AnalyticsRecorder> makeNoopAnalyticsRecorder();
