// The profile's Meeting tab.

#include "pages/shared/profile/contact_profile_columns.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace profile {

// Wraps the meeting scheduler for one contact in a body widget that `parent` owns. The id, as
// decimal text, and the email go to the scheduler and are also set as properties on the body,
// where they can be read without reaching into the scheduler.
QWidget* buildMeetingBody(qint64 contactId, const QString& email, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("meetingBody"));
    w->setProperty("recordId", QString::number(contactId));
    w->setProperty("recordEmail", email);
    auto* v = column(w, 0, 0);
    // The only item in the column, with stretch 1, so the scheduler takes all the height there is.
    v->addWidget(new DesktopMeetingScheduler(QStringLiteral("contact"), QString::number(contactId), email, w), 1);
    return w;
}

} // namespace profile
