#pragma once

// The compact meeting edit ("/edit-meeting") of the controller's selected
// meeting: prefilled once when it opens, field checks as the user types,
// Save in the bar; a saved meeting returns to the meeting list. Leaving the
// route in any way resets the shared creation form.

#include <QWidget>

#include <memory>

class MeetingController;
class QAbstractButton;
class QCheckBox;

class EditMeeting : public QWidget {
    Q_OBJECT
public:
    explicit EditMeeting(MeetingController* controller, QWidget* parent = nullptr);
    ~EditMeeting() override;

    QAbstractButton* saveButton() const;
    QCheckBox* cancelRescheduleBox() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace compact_meeting_routes {
// Back to "/meetings" when it is on the stack, else in place of the current route.
void backToMeetingList();
} // namespace compact_meeting_routes
