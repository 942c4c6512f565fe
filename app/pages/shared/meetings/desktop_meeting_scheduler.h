#pragma once

// The scheduler panel of a record's Meeting tab: books a meeting with the
// record (its kind and id go with the meeting, its e-mail is the first
// attendee). Self-contained: a profile places it with one line.

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

class MeetingController;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TextEditingController;

class DesktopMeetingScheduler : public QWidget {
    Q_OBJECT
public:
    // `modelName` "contact", "company", "lead" or "deal"; `email` may be empty.
    DesktopMeetingScheduler(QString modelName, QString modelId, QString email, QWidget* parent = nullptr);
    ~DesktopMeetingScheduler() override;

    MeetingController* controller() const;
    void reset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attachRecord();
    void updateSummary();

    QPointer<MeetingController> m_c;
    QString m_modelName;
    QString m_modelId;
    QString m_email;
    QLabel* m_summary = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_create = nullptr;
    core::Lifetime m_lifetime { this };
};

namespace meeting_pages {
// The registered meeting controller, registered first when there is none.
MeetingController* meetingController();
// Binds a line edit or a plain-text edit to a text input of the controller, both ways.
void bindText(QLineEdit* edit, TextEditingController* text);
void bindText(QPlainTextEdit* edit, TextEditingController* text);
} // namespace meeting_pages
