// The profile's Notes tab: the notes and the note editor.

#include "pages/shared/profile/contact_profile_columns.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "utils/activity_log.h"
#include "utils/app_clock.h"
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

// Builds a scrolling tab with the contact's activity timeline above an editor for a new note. The
// timeline is filled through fillFromContactLogs and filled again at each change of the activity.
// The editor copies its text into `note` at each change, so a draft and the saving flag outlast a
// rebuild of the widgets. Saving sends the trimmed draft, and on success empties it and calls
// `onRefresh`. The handlers hold `note` as a plain pointer, so it must outlive both these widgets
// and a reply still on its way to `page`.
QWidget* buildNotesBody(ContactDetailController* controller, qint64 contactId, ProfileNoteState* note, QWidget* page,
    ProfileRefresh onRefresh, QWidget* parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("notesBody"));
    auto* v = column(content, 14, 20);
    QScrollArea* area = profileScrollArea(content, 0, parent);

    auto* timeline = new QWidget;
    auto* tv = column(timeline, 8);
    fillFromContactLogs(controller, timeline, tv, [tv](const QList<ContactLog>& logs) {
        // Local to one fill, so a refilled timeline starts with no day seen and its first dated
        // entry gets a header again.
        QString lastLabel;
        const QDate today = app_clock::today();
        for (const ContactLog& log : logs) {
            // A timestamp that cannot be parsed gives an invalid value: the entry still gets its
            // card, but no day header and no time.
            QDateTime dt = QDateTime::fromString(log.timestamp, Qt::ISODateWithMs);
            QString day;
            if (dt.isValid()) {
                // Converted before the date is taken, or an entry near midnight would land under
                // the wrong day: 20:00 UTC is already 01:30 of the next day at UTC+5:30.
                dt = app_clock::local(dt);
                const qint64 n = dt.date().daysTo(today);
                // With today the 10th, the 10th is "Today", the 9th "Yesterday" and the 5th a
                // weekday name. From the 3rd back (n = 7) the full date is used, since a weekday
                // name would then repeat today's or a later day's.
                day = n == 0 ? QStringLiteral("Today")
                    : n == 1 ? QStringLiteral("Yesterday")
                    : n >= 7 ? QLocale(QLocale::English).toString(dt.date(), QStringLiteral("dd MMM yyyy"))
                             : QLocale(QLocale::English).toString(dt.date(), QStringLiteral("dddd"));
            }
            // Compared with the last header only, so the entries of one day must stand together in
            // `logs`; otherwise the same header appears twice. An undated entry leaves `lastLabel`
            // as it is and does not break its neighbours' group.
            if (!day.isEmpty() && day != lastLabel) {
                lastLabel = day;
                QLabel* header = profile::label(day.toUpper(), 10, 700, tokens::kTextCaptionSlate);
                header->setObjectName(QStringLiteral("dayHeader"));
                header->setAlignment(Qt::AlignCenter);
                tv->addWidget(header);
            }
            const QString action = activityLabel(log.action);
            // The look for any action not listed below. The tests use the raw key, not the label,
            // so a change of wording cannot change a colour.
            tokens::Colour actionColor = tokens::kTextCaptionSlate;
            QString actionIcon = QStringLiteral("bolt");
            if (log.action == QLatin1String("contact_created")) {
                actionColor = tokens::kPositiveGreen;
                actionIcon = QStringLiteral("add_circle");
            } else if (log.action == QLatin1String("contact_updated")) {
                actionColor = tokens::kLinkedinBlue;
                actionIcon = QStringLiteral("edit");
            } else if (log.action == QLatin1String("note_added")) {
                actionColor = tokens::kAccentViolet;
                actionIcon = QStringLiteral("sticky_note_2");
            } else if (log.action == QLatin1String("contact_deleted")) {
                actionColor = tokens::kDangerRed;
                actionIcon = QStringLiteral("delete");
            }
            auto* card = new DtPaintedCard(profile::mutedLook(tokens::kBorderGrey, 8));
            card->setObjectName(QStringLiteral("activityLogCard"));
            auto* h = new QHBoxLayout(card);
            DtCardLook circleLook;
            circleLook.fill = QColor::fromRgba(tokens::kProfileNavy);
            h->addWidget(logAuthorBadge(log.performedBy.name, 34, circleLook, card), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            auto* top = new QHBoxLayout;
            // An entry with a blank author is shown as the system's own.
            const QString who
                = log.performedBy.name.trimmed().isEmpty() ? QStringLiteral("System") : log.performedBy.name;
            top->addWidget(profile::label(who, 13, 700));
            if (dt.isValid()) {
                // Uses the converted time, with the day-half marker in small letters: 15:05
                // becomes "03:05 pm".
                QLabel* time = profile::label(
                    QLocale(QLocale::English).toString(dt.time(), QStringLiteral("hh:mm AP")).toLower(), 11, 400,
                    tokens::kDisabledText);
                // The timeline writes its times in twelve hours beside the
                // profile's dates in twenty-four: each as its section gives it.
                time->setProperty("ownTimeFormat", true);
                top->addWidget(time);
            }
            top->addStretch(1);
            texts->addLayout(top);
            texts->addWidget(profile::statusChip(action, actionColor, actionIcon));
            // The note's own words, as written: the label says only that it was added.
            if (const QString written = writtenLogText(log.action, &log.extraInfo); !written.isEmpty()) {
                QLabel* note = profile::label(written, 13, 400, tokens::kTextPrimarySlate);
                note->setObjectName(QStringLiteral("activityNoteText"));
                // A label guesses the format by default, so a note containing tags would be shown
                // as rich text; this keeps each character as typed.
                note->setTextFormat(Qt::PlainText);
                note->setWordWrap(true);
                texts->addWidget(note);
            }
            h->addLayout(texts, 1);
            tv->addWidget(card);
        }
    });
    v->addWidget(profile::overviewSection(QStringLiteral("history"), QStringLiteral("Activity Timeline"), timeline));

    auto* editor = new QWidget;
    auto* ev = column(editor, 12);
    auto* box = new QPlainTextEdit;
    box->setObjectName(QStringLiteral("noteEditor"));
    box->setPlaceholderText(QStringLiteral("Capture context, next steps, or anything worth remembering…"));
    // Restores the draft before textChanged is connected, so filling the box does not write back
    // into `note`.
    box->setPlainText(note->text);
    box->setMinimumHeight(5 * 20);
    box->setMaximumHeight(10 * 20);
    box->setStyleSheet(
        QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:8px;font-size:13px;padding:6px;}")
            .arg(tokens::css(tokens::kBorderGrey)));
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, note] { note->text = box->toPlainText(); });
    ev->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* clear = new DtSecondaryButton(QStringLiteral("close"), QStringLiteral("Clear"), {}, 30);
    clear->setObjectName(QStringLiteral("clearNoteButton"));
    auto* save = new QPushButton(QStringLiteral("Save Note"));
    save->setObjectName(QStringLiteral("saveNoteButton"));
    save->setStyleSheet(QStringLiteral("QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
                                       "stop:0 %1,stop:1 %2);border-radius:8px;padding:7px 14px;font-weight:600;}"
                                       "QPushButton:disabled{background:%3;}")
                            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                                tokens::css(profile::tint(tokens::kBrandBlue, 0.4).rgba())));
    // A body built while a save is still running starts with the button disabled, since the flag
    // lives in `note`.
    save->setEnabled(!note->isSaving);
    buttons->addWidget(clear);
    buttons->addWidget(save);
    ev->addLayout(buttons);
    QPointer<QPlainTextEdit> cleared(box);
    // Clearing the box fires textChanged, which empties the draft in `note` as well.
    clear->setAction([cleared] {
        if (cleared)
            cleared->clear();
    });
    // The reply can come after the tab was rebuilt, so the button and the box are checked before
    // use. The page is the reply's context: once it is gone, the handler does not run.
    QPointer<QWidget> pageGuard(page);
    QPointer<QPushButton> saveGuard(save);
    QPointer<QPlainTextEdit> boxGuard(box);
    QObject::connect(save, &QPushButton::clicked, save, [=] {
        const QString text = note->text.trimmed();
        if (text.isEmpty() || note->isSaving)
            return;
        // Set before the request goes out, so a further click returns at the test above, even from
        // a rebuilt tab with a new button.
        note->isSaving = true;
        save->setEnabled(false);
        // The note goes to the contact's notes, which also logs it.
        QCoro::connect(contact_profile_writes::addNote(contactId, text), pageGuard.data(), [=](const EndpointReply& r) {
            // Reset before the reply is judged, so a failed save can be tried again.
            note->isSaving = false;
            if (saveGuard)
                saveGuard->setEnabled(true);
            if (!r.ok()) {
                customSnackBar(r.unanswered()
                        ? QStringLiteral("Could not save the note. Check your connection.")
                        : contact_drawers::refusalText(r.body, QStringLiteral("Failed to save note")),
                    ToastType::failed);
                // The draft and the box are left untouched, so nothing typed is lost.
                return;
            }
            // Emptied directly as well as through the box, which may no longer exist. The refresh
            // comes last because it may replace these widgets.
            note->text.clear();
            if (boxGuard)
                boxGuard->clear();
            onRefresh();
        });
    });
    v->addWidget(profile::overviewSection(QStringLiteral("edit_note"), QStringLiteral("Add Note"), editor));
    v->addStretch(1);
    return area;
}

} // namespace profile
