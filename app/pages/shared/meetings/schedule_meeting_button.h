#pragma once

// A record's "Meet": checks that the user's Google calendar is connected,
// lists the record's e-mail as an attendee, attaches the record (its kind and
// id) to the next meeting and opens "/add-new-meeting". `MeetingButtonUpdate`
// is the self-contained action a compact record screen places with one line;
// `ScheduleMeetingButton` holds the action itself (and its own outlined look).

#include <QCoroTask>
#include <QWidget>

#include <optional>

class ContactActionButton;
class QStackedLayout;

class ScheduleMeetingButton : public QWidget {
    Q_OBJECT
public:
    ScheduleMeetingButton(std::optional<QString> email, QString modelName, QString modelId, QWidget* parent = nullptr);

    // Completes when "/add-new-meeting" is open or the user was told why not.
    // An empty address or one already listed is not added again.
    static QCoro::Task<> scheduleMeeting(std::optional<QString> email, QString modelName, QString modelId);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QString> m_email;
    QString m_modelName;
    QString m_modelId;
};

// "Meet" (the secondary record action), or a small spinner while the check
// runs; a tap while busy does nothing. `modelName` is the record kind the
// server keeps ("Contacts", "leads", "deals").
class MeetingButtonUpdate : public QWidget {
    Q_OBJECT
public:
    MeetingButtonUpdate(std::optional<QString> email, QString modelName, QString modelId, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    ContactActionButton* button() const { return m_button; }

private:
    void tap();

    std::optional<QString> m_email;
    QString m_modelName;
    QString m_modelId;
    bool m_busy = false;
    ContactActionButton* m_button = nullptr;
    QStackedLayout* m_stack = nullptr;
};
