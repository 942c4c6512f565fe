#pragma once

// The columns and tab bodies of the desktop contact profile, one file each
// (profile_left_column.cpp, profile_right_column.cpp, profile_*_tab.cpp).
// Each is built from the record as last loaded and rebuilt by the page after
// a reload; `onRefresh` is the page's refresh, run after any change is saved.
// A tab body is made inside `parent`, its final place, so that it is placed
// and styled once.

#include <QString>

#include <functional>

class ContactDetailController;
class QScrollArea;
class QWidget;
struct ContactDetails;

// The note being written survives switching tabs: the page owns it.
struct ProfileNoteState {
    QString text;
    bool isSaving = false;
};

using ProfileRefresh = std::function<void()>;

namespace profile {

// The profile's vertical scrolling, with the kit's thin scroll bars; `width`
// fixes the column's width when positive. Made inside `parent` when given:
// the area is then never moved into place with its content measured again.
QScrollArea* profileScrollArea(QWidget* content, int width = 0, QWidget* parent = nullptr);
// The side columns' cards, unscrolled: the page decides where they go.
QWidget* buildLeftSidebar(const ContactDetails& d);
QWidget* buildRightSidebar(
    ContactDetailController* controller, const ContactDetails& d, QWidget* context, ProfileRefresh onRefresh);
QWidget* buildOverviewBody(ContactDetailController* controller, const ContactDetails& d, QWidget* context,
    ProfileRefresh onRefresh, QWidget* parent = nullptr);
QWidget* buildAllocationBody(ContactDetailController* controller, const ContactDetails& d, QWidget* context,
    ProfileRefresh onRefresh, QWidget* parent = nullptr);
QWidget* buildNotesBody(ContactDetailController* controller, qint64 contactId, ProfileNoteState* note, QWidget* page,
    ProfileRefresh onRefresh, QWidget* parent = nullptr);
QWidget* buildMeetingBody(qint64 contactId, const QString& email, QWidget* parent = nullptr);

} // namespace profile
