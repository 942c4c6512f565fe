#pragma once

#include <QWidget>

#include <functional>
#include <memory>

// The brand splash: a night sky with star dust, a breathing glow, expanding
// orbital rings, the lens mark settling into place, the wordmark, the
// tagline, pulsing loader dots and the version footer. Apart from a failure
// shown in place of the dots, purely visual.
class KestrumSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit KestrumSplashScreen(QWidget* parent = nullptr);
    ~KestrumSplashScreen() override;

    void setVersion(const QString& version);
    QString version() const;
    // The footer's "© <year> KESTRUM": the year is given by who shows the
    // splash (this library has no clock of the program's); none, no notice.
    void setYear(int year);
    QString copyright() const;
    // Animation clocks, for a still frame (tests): loop phase 0..1 and
    // entrance progress 0..1. Negative values return to the running clocks.
    void freezeAt(double loopT, double entrance);
    // The band that tells a failure in place of the loader dots: its box (a
    // child of the splash) and how its text is set. The splash's library
    // paints and knows no kit, so who shows failures gives the maker.
    struct FailureBand {
        QWidget* box = nullptr;
        std::function<void(const QString&)> setText;
    };
    using FailureBandMaker = std::function<FailureBand(QWidget* parent, std::function<void()> retry)>;
    void setFailureBandMaker(FailureBandMaker make);

    // Why the start cannot go on (the server cannot be reached), with the
    // failure band's button under it in place of the loader dots; `retry`
    // runs on its click. Again with another reason replaces the text.
    void showFailure(const QString& reason, std::function<void()> retry);
    void clearFailure();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void placeFailure();
    struct Private;
    std::unique_ptr<Private> d;
};
