#pragma once

#include <QWidget>

#include <memory>

// The brand splash: a night sky with star dust, a breathing glow, expanding
// orbital rings, the lens mark settling into place, the wordmark, the
// tagline, pulsing loader dots and the version footer. Purely visual.
class KestrumSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit KestrumSplashScreen(QWidget* parent = nullptr);
    ~KestrumSplashScreen() override;

    void setVersion(const QString& version);
    QString version() const;
    // Animation clocks, for a still frame (tests): loop phase 0..1 and
    // entrance progress 0..1. Negative values return to the running clocks.
    void freezeAt(double loopT, double entrance);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
