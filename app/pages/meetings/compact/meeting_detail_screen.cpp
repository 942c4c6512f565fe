/*
 * Shows the controller's selected meeting read-only, as a scrolled column of bordered cards. The
 * constructor sets up the bar and the scroll area once; rebuild() then makes the whole body from
 * the meeting and swaps it in, and later changes of selectedMeeting queue another rebuild instead
 * of patching single rows. Edit hands over to the edit route in place of this one.
 */
#include "pages/meetings/compact/meeting_detail_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kMeetDetailNotAvailable = QStringLiteral("Not Available");

// Returns a titled card and passes the layout for its rows back through `rows`, which must not be
// null. rebuild() reuses one pointer for all its sections, so a section's rows have to be added
// before the next one is made.
QWidget* meetDetailSection(const QString& title, const char* name, QWidget* parent, QVBoxLayout** rows)
{
    // arg() fills the lowest-numbered marker first, so the colour goes to %1 and the name to %2
    // although %2 stands earlier in the text. The #name selector keeps the border off the labels
    // inside the card.
    auto* card = styledBox(QString::fromLatin1(name),
        QStringLiteral("#%2 { background: white; border: 1px solid %1; border-radius: 10px; }")
            .arg(tokens::css(tokens::kBorderGrey))
            .arg(QString::fromLatin1(name)),
        parent);
    // The 1 px margins keep the heading's fill from covering the card's border.
    auto* v = box::column(card, QMargins(1, 1, 1, 12), 0);
    QLabel* head = profile::label(title, 16, 600, tokens::kTextOnSurface, card);
    head->setObjectName(QStringLiteral("sectionTitle"));
    dtFillBackground(head, QColor::fromRgba(tokens::kSurfaceMuted));
    head->setContentsMargins(14, 10, 14, 10);
    v->addWidget(head);
    v->addWidget(profile::rule(tokens::kBorderGrey));
    // Created without a widget; addLayout() below makes it part of the card's layout, so rows
    // added later become children of the card.
    auto* body = box::column(nullptr, QMargins(14, 10, 14, 0), 10);
    v->addLayout(body);
    *rows = body;
    return card;
}

} // namespace

// Empty text gives "-", and text that parses in neither ISO form is returned unchanged. With
// app_clock::local two hours ahead of UTC, "2024-03-05T09:07:02Z" becomes "2024-03-05 11:07:02".
QString MeetingDetailScreen::formatDateTime(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("-");
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return text;
    return app_clock::local(at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct MeetingDetailScreen::Private {
    MeetingDetailScreen* q = nullptr;
    QPointer<MeetingController> c;
    QPushButton* edit = nullptr;
    QScrollArea* scroll = nullptr;
    // Passed to queueOnce as its mark that a rebuild is already waiting; it sits here because it
    // must outlast the call that queues it.
    bool queued = false;
    core::Lifetime lifetime;

    void rebuild()
    {
        if (!c)
            return;
        // A copy, so all the sections are built from the same state of the meeting.
        const MeetingModel m = c->selectedMeeting.peek();
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("meetingDetailBody"));
        content->setAutoFillBackground(false);
        auto* v = box::column(content, QMargins(16, 16, 16, 16), 14);
        const auto row = [](QVBoxLayout* rows, const QString& caption, const QString& value, const char* name) {
            auto* pair = new LabeledValue(caption, value);
            pair->setObjectName(QString::fromLatin1(name));
            rows->addWidget(pair);
        };
        QVBoxLayout* rows = nullptr;
        v->addWidget(meetDetailSection(QStringLiteral("About"), "aboutSection", content, &rows));
        row(rows, QStringLiteral("Internal Name"), m.internalName.isEmpty() ? QStringLiteral("-") : m.internalName,
            "internalNameRow");
        row(rows, QStringLiteral("Event Title"), m.eventTitle, "eventTitleRow");
        row(rows, QStringLiteral("Organizer "), m.organizerName.isEmpty() ? QStringLiteral("-") : m.organizerName,
            "organizerRow");

        v->addWidget(meetDetailSection(QStringLiteral("Schedule"), "scheduleSection", content, &rows));
        row(rows, QStringLiteral("Date"), m.date.isEmpty() ? kMeetDetailNotAvailable : m.date, "dateRow");
        row(rows, QStringLiteral("Time Slot"), m.slot.isEmpty() ? kMeetDetailNotAvailable : m.slot, "slotRow");
        // The row needs both parts and is left out if either is empty, unlike the date and slot,
        // which fall back to a notice.
        if (!m.timezone.isEmpty() && !m.gmt.isEmpty()) {
            // The offset is stored as the zone label's first word, "(GMT+5:30)", brackets and all.
            QString offset = m.gmt.trimmed();
            // The row adds its own brackets, so a stored pair is removed first: "(GMT+5:30)" has
            // 10 characters, mid(1, 8) leaves "GMT+5:30", and the zone "Asia/Kolkata" then reads
            // "Asia/Kolkata (GMT+5:30)". An offset without brackets is used as it is.
            if (offset.startsWith(u'(') && offset.endsWith(u')'))
                offset = offset.mid(1, offset.size() - 2);
            row(rows, QStringLiteral("Timezone"), m.timezone + QStringLiteral(" (") + offset + u')', "timezoneRow");
        }
        // Only the exact status "Scheduled" reads No; every other value, an empty one included,
        // reads Yes.
        row(rows, QStringLiteral("Cancel/Reschedule"),
            m.status == u"Scheduled" ? QStringLiteral("No ") : QStringLiteral("Yes "), "cancelRescheduleRow");

        if (!m.desc.isEmpty()) {
            v->addWidget(meetDetailSection(QStringLiteral("Description"), "descriptionSection", content, &rows));
            auto* html = new AppHtmlView(m.desc);
            html->setObjectName(QStringLiteral("descriptionView"));
            rows->addWidget(html);
        }
        v->addWidget(meetDetailSection(QStringLiteral("Data Highlights"), "highlightsSection", content, &rows));
        row(rows, QStringLiteral("Created On"), formatDateTime(m.createdAt), "createdOnRow");
        v->addStretch(1);

        // takeWidget() gives up ownership of the old body, so it must be deleted here; on the
        // first build it returns null. deleteLater() lets events already running in the old
        // widgets finish, whereas setWidget() alone would delete them at once.
        if (QWidget* old = scroll->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
        scroll->setWidget(content);
    }
};

MeetingDetailScreen::MeetingDetailScreen(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    QVBoxLayout* outer = compact_meeting::screenOuter(this, QStringLiteral("meetingDetailScreen"));
    d->edit = compact_meeting::barTextButton(QStringLiteral("Edit"), QStringLiteral("meetingDetailEdit"));
    // In place of this page, so back from the edit returns to the list.
    connect(
        d->edit, &QPushButton::clicked, this, [] { core::Navigator::instance().off(QStringLiteral("/edit-meeting")); });
    outer->addWidget(compact_meeting::screenBar(
        QStringLiteral("Meeting Details"), d->edit, [] { core::Navigator::instance().back(); },
        QStringLiteral("meetingDetailBar"), this));
    d->scroll = clearScroll(this);
    outer->addWidget(d->scroll, 1);
    // The subscription is tied to d->lifetime because its lambda uses d and must not outlast it.
    controller->selectedMeeting.changes(
        d->lifetime, [this](const MeetingModel&) { queueOnce(d->queued, this, [this] { d->rebuild(); }); });
    // Fills the page directly, without the queue. It has to follow the creation of d->scroll,
    // which rebuild() dereferences.
    d->rebuild();
}

// Defaulted here, where Private is a complete type, as the unique_ptr needs to delete it.
MeetingDetailScreen::~MeetingDetailScreen() = default;

QAbstractButton* MeetingDetailScreen::editButton() const
{
    return d->edit;
}

void MeetingDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
