/*
 * Turns activity-log data into the widgets and texts a record's detail page shows: a card for one
 * entry, the label of its day, a placeholder for an empty log and the text of a blank field. The
 * functions work independently and keep no state between calls. An entry card reads the session's
 * user name while it is being built, so a card made before that name changes keeps its old avatar
 * and "You".
 */
#include "pages/shared/records/compact_log_rows.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "models/contact/contact_logs_response.h"
#include "pages/shared/records/compact_record_logs.h"
#include "utils/activity_log.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <optional>

namespace compact_profile {

namespace {

constexpr tokens::Colour kLogDivider = tokens::kBorderGrey;
constexpr tokens::Colour kLogMuted = tokens::kSecondaryGrey;

} // namespace

QString displayValue(const QString& value)
{
    // Only the blank test trims: "   " becomes nullopt and is handled as a missing value, while "
    // Acme " is passed on with its spaces.
    return getDisplayValue(value.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(value));
}

QString dayLabel(const QString& timestamp, const QDate& today)
{
    const auto parsed = locale_format::parseIso8601(timestamp);
    if (!parsed)
        return QString();
    // The entry's day as the user lives it: a moment with a zone falls on
    // its local day, a time without one on the day written.
    const QDate day = app_clock::localDate(*parsed);
    // Whole dates are compared, not elapsed hours: with today at March 6, an entry from 23:50 on
    // March 5 is "YESTERDAY" even at five past midnight.
    if (day == today)
        return QStringLiteral("TODAY");
    if (day == today.addDays(-1))
        return QStringLiteral("YESTERDAY");
    // The English locale is fixed so that month names don't follow the system language. "Mar 05,
    // 2025" becomes "MAR 05, 2025". Days after today come through here too and show their date.
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM dd, yyyy")).toUpper();
}

QWidget* logItem(const ContactLog& log, bool bordered, int padding, QWidget* parent)
{
    DtCardLook look;
    look.radius = 4;
    if (bordered)
        look.border = QColor::fromRgba(kLogDivider);
    auto* card = new DtPaintedCard(look, parent);
    card->setObjectName(QStringLiteral("contactLogItem"));
    auto* h = box::row(card, QMargins(padding, padding, padding, padding), 8);
    const QString me = Session::userName.trimmed().toLower();
    // Ownership is decided by name, ignoring case and outer spaces, so " Ana" matches "ana". The
    // empty check stops a session without a name from claiming entries whose performer is blank.
    const bool own = !me.isEmpty() && me == log.performedBy.name.trimmed().toLower();
    h->addWidget(new DtAvatar(own ? Session::userName : log.performedBy.name, std::nullopt, 18), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    auto* top = new QHBoxLayout;
    QLabel* who = profile::label(own ? QStringLiteral("You") : log.performedBy.name, 13, 600, tokens::kTextOnSurface);
    who->setObjectName(QStringLiteral("logPerformer"));
    profile::elide(who); // a long name ends in "…" before the time, never widens the row
    top->addWidget(who, 1);
    QLabel* when = profile::label(formatDateTimeReadable(log.timestamp), 12, 500, kLogMuted);
    when->setObjectName(QStringLiteral("logTime"));
    top->addWidget(when);
    right->addLayout(top);
    auto* description = new AppHtmlView(
        buildLogDescriptionHtml(log.action, log.contactName, &log.extraInfo, log.performedBy.name), {}, card);
    description->setObjectName(QStringLiteral("logDescription"));
    right->addWidget(description);
    // A saved note's own words, which its sentence ("note added") leaves out.
    if (const QString written = writtenLogText(log.action, &log.extraInfo);
        !written.isEmpty() && !logSentenceIsWritten(log.action, &log.extraInfo)) {
        // Reached only when the sentence above is not itself the written text, so the same words
        // never appear twice on one card.
        QLabel* note = profile::label(written, 13, 400, tokens::kTextOnSurface);
        note->setObjectName(QStringLiteral("logNoteText"));
        // Without a fixed format QLabel guesses, and a note containing tags could be rendered as
        // markup instead of shown as typed.
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        right->addWidget(note);
    }
    QLabel* tag = compact_record_logs::actionTag(log.action, 12, QMargins(10, 6, 10, 6), card);
    tag->setObjectName(QStringLiteral("logTag"));
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(tag);
    // The stretch takes the spare width, so the tag keeps its own size at the left.
    tagRow->addStretch(1);
    right->addLayout(tagRow);
    h->addLayout(right, 1);
    return card;
}

QWidget* noActivity(QWidget* parent)
{
    EmptyStateWidget::Options o;
    o.imagePath = QStringLiteral(":/assets/svg/sort_last_contacted.svg");
    o.description = QStringLiteral("Updates and actions will appear here");
    o.size = 80;
    o.titleFontSize = 16;
    o.descFontSize = 13;
    o.isPrimaryBtnShow = false;
    o.isSecondaryBtnShow = false;
    auto* w = new EmptyStateWidget(QStringLiteral("No activity yet"), o, parent);
    w->setObjectName(QStringLiteral("noActivity"));
    return w;
}

} // namespace compact_profile
