#pragma once

// What the probes (workspace_probe, walk_probe) share: a click delivered as
// a real one is, the first visible widget of a kind, and the process's
// memory as /proc/self/status tells it.

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

namespace probe_input {

// A press and a release at the widget's centre (or `at`), delivered to the
// child under that point, as a real click is.
inline void click(QWidget* w, QPoint at = {})
{
    const QPoint point = at.isNull() ? w->rect().center() : at;
    QWidget* target = w->childAt(point);
    if (!target)
        target = w;
    const QPointF local = target->mapFrom(w, point);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

template <class T> T* firstVisible()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A figure of /proc/self/status in KiB ("VmHWM", the peak resident size;
// "VmRSS", the resident size now); 0 where it cannot be read.
inline long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace probe_input
