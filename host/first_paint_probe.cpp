#include "first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace first_paint_probe {

void copyMemoryMap()
{
    const QByteArray path = qgetenv("KESTRUM_MEMORY_REPORT");
    if (path.isEmpty())
        return;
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

class ExitAfterPaint final : public QObject {
public:
    ExitAfterPaint(QString name, QObject* parent)
        : QObject(parent)
        , m_name(std::move(name))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_armed && watched->isWidgetType() && watched->objectName() == m_name) {
            m_armed = true;
            // The paint itself and the flush to the window run first.
            QTimer::singleShot(0, [] {
                copyMemoryMap();
                std::fflush(nullptr);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    QString m_name;
    bool m_armed = false;
};

} // namespace

void installFromEnvironment()
{
    const QString name = qEnvironmentVariable("KESTRUM_EXIT_AFTER_PAINT");
    if (name.isEmpty() || !qApp)
        return;
    qApp->installEventFilter(new ExitAfterPaint(name, qApp));
}

} // namespace first_paint_probe
