/*
 * Measures a program start from inside the process, as environment variables ask. One event filter
 * on the application waits for the first painted widget and then times the gaps between timer
 * ticks; another waits for a named widget's paint and ends the process. Both hang on qApp, so
 * installFromEnvironment() has to run after the application is made. The stall report is written
 * on aboutToQuit or, because _exit() skips that signal, by the exit timer itself.
 */
#include "first_paint_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace first_paint_probe {

void copyMemoryMap()
{
    const QByteArray path = qgetenv("KESTRUM_MEMORY_REPORT");
    if (path.isEmpty())
        return;
    // The size of this file is not known beforehand, so it is read in chunks until nothing more
    // comes. If the report cannot be opened, the loop is skipped and the input still closed.
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = in ? std::fopen(path.constData(), "w") : nullptr;
    char buffer[65536];
    for (size_t n; out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

namespace {

// Ticks every 5 ms from the first painted widget on and keeps the longest
// gaps between two ticks: how long the GUI thread was kept from its events.
class StallWatch final : public QObject {
public:
    StallWatch(QString report, QObject* parent)
        : QObject(parent)
        , m_report(std::move(report))
    {
        m_clock.start();
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(5);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            // The first tick has no predecessor and only sets `m_last`. Ticks at 100 and 130 ms
            // keep a gap of 30 at 130.
            if (m_last >= 0)
                keep(double(now - m_last) / 1e6, double(now) / 1e6);
            m_last = now;
        });
        qApp->installEventFilter(this);
    }

    // "longest <ms> <at ms>" and the next few, the longest first.
    void write() const
    {
        std::FILE* out = std::fopen(m_report.toLocal8Bit().constData(), "w");
        if (!out)
            return;
        std::fprintf(out, "ticks %lld\n", m_ticks);
        // When the clock started (the monotonic clock, ms), to lay the gaps
        // beside a profile of the same run.
        std::fprintf(out, "since %lld\n", m_clock.msecsSinceReference());
        for (const auto& [gap, at] : m_longest)
            std::fprintf(out, "gap %.2f %.1f\n", gap, at);
        std::fclose(out);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_tick.isActive() && watched->isWidgetType()) {
            m_tick.start();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    void keep(double gap, double at)
    {
        ++m_ticks;
        m_longest.emplace_back(gap, at);
        // Sorting through reverse iterators puts the longest first, so pop_back() drops the
        // shortest and five remain.
        std::sort(m_longest.rbegin(), m_longest.rend());
        if (m_longest.size() > 5)
            m_longest.pop_back();
    }

    QString m_report;
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = -1;
    long long m_ticks = 0;
    std::vector<std::pair<double, double>> m_longest;
};

StallWatch* g_stalls = nullptr;

class ExitAfterPaint final : public QObject {
public:
    ExitAfterPaint(QString name, int delayMs, QObject* parent)
        : QObject(parent)
        , m_name(std::move(name))
        , m_delayMs(delayMs)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_armed && watched->isWidgetType() && watched->objectName() == m_name) {
            m_armed = true;
            // The paint itself and the flush to the window run first.
            QTimer::singleShot(m_delayMs, [] {
                copyMemoryMap();
                writeStallReport();
                // _exit() flushes no stdio buffers, so this must come before it.
                std::fflush(nullptr);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    QString m_name;
    int m_delayMs = 0;
    bool m_armed = false;
};

} // namespace

void writeStallReport()
{
    if (g_stalls)
        g_stalls->write();
}

void installFromEnvironment()
{
    const QString stalls = qEnvironmentVariable("KESTRUM_PROBE_STALLS");
    if (!stalls.isEmpty() && qApp && !g_stalls) {
        g_stalls = new StallWatch(stalls, qApp);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { writeStallReport(); });
    }

    const QString name = qEnvironmentVariable("KESTRUM_EXIT_AFTER_PAINT");
    if (name.isEmpty() || !qApp)
        return;
    // An unset delay reads as 0, which ends the program on a following turn of the event loop.
    qApp->installEventFilter(new ExitAfterPaint(name, qEnvironmentVariableIntValue("KESTRUM_EXIT_DELAY_MS"), qApp));
}

} // namespace first_paint_probe
