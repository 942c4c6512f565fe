#pragma once

// The compact read-only page of the controller's selected meeting
// ("/meeting-detail"): About, Schedule, Description and Data Highlights;
// empty rows are dropped. "Edit" replaces this page with "/edit-meeting",
// so back from the edit returns to the list.

#include <QString>
#include <QWidget>

#include <memory>

class MeetingController;
class QAbstractButton;

class MeetingDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit MeetingDetailScreen(MeetingController* controller, QWidget* parent = nullptr);
    ~MeetingDetailScreen() override;

    QAbstractButton* editButton() const;

    // "Created On": "-" when empty, an ISO-8601 instant as local
    // "yyyy-MM-dd HH:mm:ss", anything else as it stands.
    static QString formatDateTime(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
