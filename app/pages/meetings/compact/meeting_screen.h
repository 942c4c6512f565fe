#pragma once

// The compact meeting list ("/meetings") over the one MeetingController:
// the cards under a pull-to-refresh (its own refresh state, new with each
// screen), the search row and "+" while the calendar is connected, the
// connect card while it is not (or not known), a selection mode with its
// delete, and the platform back (Escape, the Back key or mouse button),
// which in selection mode clears the selection instead of leaving.

#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/lists/long_press_tile.h"

#include <QWidget>

#include <memory>

class MeetingController;
class QAbstractButton;
struct MeetingModel;

class MeetingScreen : public QWidget {
    Q_OBJECT
public:
    explicit MeetingScreen(MeetingController* controller, QWidget* parent = nullptr);
    ~MeetingScreen() override;

    QAbstractButton* selectModeButton() const;
    QAbstractButton* deleteButton() const;
    QAbstractButton* addButton() const;

    // "Are you sure you want to delete 3 meeting(s)?"
    static QString deleteQuestion(qsizetype count);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One meeting's card: avatar (a check in selection mode), title, organizer,
// day and zone, slot and how it was booked, guests and "Edit". A tap and a
// long press are reported; the list decides what they do.
class CommonMeetingsTile : public LongPressTile {
    Q_OBJECT
public:
    struct Data {
        QString title;
        QString organizer;
        QString date;
        QString slot;
        QString guestCount;
        QString avatarName;
        bool selectionMode = false;
        bool selected = false;
        bool byLink = false;
        QString zoneText;
    };
    explicit CommonMeetingsTile(Data data, QWidget* parent = nullptr);
    ~CommonMeetingsTile() override;

    const Data& data() const { return m_data; }
    QAbstractButton* editButton() const { return m_edit; }
    static Data dataFor(const MeetingModel& meeting, bool selectionMode, bool selected);

Q_SIGNALS:
    void editRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Data m_data;
    QAbstractButton* m_edit = nullptr;
};
