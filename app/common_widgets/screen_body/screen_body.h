#pragma once

// The body of a compact record screen: one of its states at a time (the
// loading skeleton, "not found", the record) in the screen's layout. A
// change asks for a rebuild with `queue`; the rebuild runs once the events
// in hand are handled, however many changes asked for it, and with `force`
// when any of them did.

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

// `content` under an app bar with `title`, `actions` and, when `back`, the
// back arrow (to the previous route), as one page under `parent`.
QWidget* underAppBar(QWidget* parent, QWidget* content, const QString& title, bool back, QList<QWidget*> actions = {});

class ScreenBody {
public:
    // Shows the bodies in `layout` of `screen`; `rebuild` builds what is due.
    void attach(QWidget* screen, QVBoxLayout* layout, std::function<void(bool force)> rebuild);

    void queue(bool force);
    // Shows `body` in place of the one shown, which goes.
    void show(QWidget* body);
    QWidget* shown() const { return m_body; }

    // `content` under an app bar with the back arrow (to the previous route),
    // `title` and `actions`: the screen's states other than the record.
    QWidget* underBackBar(QWidget* content, const QString& title = {}, QList<QWidget*> actions = {}) const;

private:
    QPointer<QWidget> m_screen;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    std::function<void(bool)> m_rebuild;
    bool m_queued = false;
    bool m_force = false;
};
