#pragma once

// The activity log of a compact record detail (lead, deal): an entry as a
// chat bubble, and the send of the custom-log box under the log.

#include <QColor>
#include <QPointer>
#include <QRgb>
#include <QString>

#include <functional>

class QLabel;
class QMargins;
class QWidget;

namespace compact_record_logs {

// How a record's bubbles look; their parts are named after `prefix`
// ("deal": "dealLogEntry", "dealLogAvatar", "dealLogPerformer",
// "dealLogTime", "dealLogBubble", "dealLogDescription", "dealLogTag").
struct BubbleLook {
    QString prefix;
    QRgb otherAvatar = 0; // the avatar of someone else's entry
    double otherTint = 0.30; // how much grey someone else's bubble takes
    // The tag above the description at the left; else under it, on the
    // writer's side.
    bool tagFirst = false;
};

struct LogEntry {
    QString performer;
    QString time; // as shown
    QString action;
    QString descriptionHtml;
};

// The action's tag: its title in its colours, on a rounded box.
QLabel* actionTag(const QString& action, int pixelSize, const QMargins& padding, QWidget* parent);

// Someone else's entry on the left with their initial, the user's own
// ("You") on the right with theirs.
QWidget* bubble(const BubbleLook& look, const LogEntry& entry, QWidget* parent = nullptr);

struct CustomLogSend {
    QPointer<QWidget> input; // a QLineEdit or a QPlainTextEdit
    std::function<void(bool busy)> setBusy;
    // Whether the record can still take an entry (its controller is there).
    std::function<bool()> ready;
    // Sends `text`, then calls `done` with whether it was added.
    std::function<void(const QString& text, std::function<void(bool ok)> done)> add;
    // A moment after an entry was added.
    std::function<void()> added;
};

// One send at a time; an empty box says "Please enter a message". Once the
// entry is added the box is emptied and loses the focus, "Custom log added
// successfully" shows and, a moment later, `added` runs.
std::function<void()> customLogSubmit(CustomLogSend send);

} // namespace compact_record_logs
