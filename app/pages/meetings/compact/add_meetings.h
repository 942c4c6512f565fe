#pragma once

// The compact meeting creation ("/add-new-meeting") over the one
// MeetingController. "Schedule Via Link" keeps the working hours (their
// sheet) and the event types behind the booking link; "Create Manually"
// books a free slot of the chosen day, with Save in the bar on that tab only.
// Leaving the route in any way resets the creation form and lets go of the
// record a Meet action attached.

#include <QWidget>

#include <memory>

class MeetingController;
class QAbstractButton;

class AddMeetings : public QWidget {
    Q_OBJECT
public:
    explicit AddMeetings(MeetingController* controller, QWidget* parent = nullptr);
    ~AddMeetings() override;

    QAbstractButton* saveButton() const;
    QWidget* eventTypeList() const;

    // The working-hours sheet (the availability field opens it).
    static void showAvailabilitySheet(MeetingController* controller);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The event types as cards (colour edge, name, duration, copy link, edit,
// delete), a spinner while they load and "No Event" without any.
class CompactEventTypeList : public QWidget {
    Q_OBJECT
public:
    explicit CompactEventTypeList(MeetingController* controller, QWidget* parent = nullptr);
    ~CompactEventTypeList() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The rows of the working-hours sheet: a switch, the day and its two time
// boxes (or "Unavailable"); every change is saved at once.
class AvailabilitySheetBody : public QWidget {
    Q_OBJECT
public:
    explicit AvailabilitySheetBody(MeetingController* controller, QWidget* parent = nullptr);
    ~AvailabilitySheetBody() override;
    QSize sizeHint() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
