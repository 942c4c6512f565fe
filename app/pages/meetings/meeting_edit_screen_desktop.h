#pragma once

// The desktop page that reschedules and edits one meeting: another day and
// free slot, names, attendees and length, sent as an update.

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

class MeetingController;
class QLabel;
class QPushButton;

class MeetingEditScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit MeetingEditScreenDesktop(qint64 meetingId, QWidget* parent = nullptr);
    ~MeetingEditScreenDesktop() override;

    qint64 meetingId() const { return m_id; }

private:
    void updateHeader();

    QPointer<MeetingController> m_c;
    qint64 m_id = 0;
    QLabel* m_summary = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_update = nullptr;
    core::Lifetime m_lifetime { this };
};
