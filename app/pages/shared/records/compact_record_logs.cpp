/*
 * Draws a log entry as a chat bubble and drives the sending of a custom log message. A bubble is
 * assembled from a head line, a card with description and tag, and an avatar, with ownership
 * deciding the side, the colours and the order. Sending goes through callbacks supplied by the
 * screen, and a flag shared between the submit function and its completion callback blocks a
 * second send while one is running.
 */
#include "pages/shared/records/compact_record_logs.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/activity_log.h"
#include "utils/design_tokens.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace compact_record_logs {

QLabel* actionTag(const QString& action, int pixelSize, const QMargins& padding, QWidget* parent)
{
    const LogTagColors colors = getLogTagColors(action);
    DtCardLook look;
    look.fill = colors.bg;
    look.radius = 6;
    return profile::boxedLabel(
        getLogTitleByAction(action), pixelSize, 600, tokens::Colour { colors.text.rgba() }, look, padding, parent);
}

QWidget* bubble(const BubbleLook& look, const LogEntry& entry, QWidget* parent)
{
    const QString& prefix = look.prefix;
    const bool own = compact_record::isOwnEntry(entry.performer);
    auto* w = new QWidget(parent);
    w->setObjectName(prefix + QStringLiteral("LogEntry"));
    w->setProperty("own", own);
    auto* row = box::row(w, QMargins(0, 0, 0, 0), 8);
    const QString avatarName = prefix + QStringLiteral("LogAvatar");
    // The user's own avatar takes its letter from the session name, the other from the entry; a
    // performer with a blank name gets "U".
    QWidget* avatar = own
        ? compact_record::letterAvatar(
            compact_record::firstLetter(Session::userName, QStringLiteral("Y")), tokens::kBrandBlue, 18, avatarName)
        : compact_record::letterAvatar(
            compact_record::firstLetter(entry.performer, QStringLiteral("U")), look.otherAvatar, 18, avatarName);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    QLabel* who = profile::label(own ? QStringLiteral("You") : entry.performer, 13, 600, tokens::kTextOnSurface);
    who->setObjectName(prefix + QStringLiteral("LogPerformer"));
    QLabel* when = profile::label(entry.time, 11, 400, tokens::kSecondaryGrey);
    when->setObjectName(prefix + QStringLiteral("LogTime"));
    // A stretch in front pushes the name and time to the right for the user's own entry; the one
    // added after them below keeps another person's at the left.
    if (own)
        head->addStretch(1);
    head->addWidget(who);
    head->addWidget(when);
    if (!own)
        head->addStretch(1);
    column->addLayout(head);
    DtCardLook fill;
    fill.fill = own ? profile::tint(tokens::kBrandBlue, 0.10) : profile::tint(tokens::kBorderGrey, look.otherTint);
    fill.radius = 10;
    auto* card = new DtPaintedCard(fill);
    card->setObjectName(prefix + QStringLiteral("LogBubble"));
    auto* bv = compact_record::column(card, 6, 10);
    // Kept as a lambda because `tagFirst` decides whether the description goes in before or after
    // the tag. Exactly one of the two calls below runs, so the card gets one description.
    const auto description = [&] {
        auto* view = new AppHtmlView(entry.descriptionHtml, {}, card);
        view->setObjectName(prefix + QStringLiteral("LogDescription"));
        bv->addWidget(view);
    };
    if (!look.tagFirst)
        description();
    QLabel* tag = actionTag(entry.action, 11, QMargins(8, 4, 8, 4), card);
    tag->setObjectName(prefix + QStringLiteral("LogTag"));
    auto* tagRow = new QHBoxLayout;
    // The tag moves right only for an own entry with the tag underneath. With `tagFirst` set it
    // stays left even for an own entry, because the stretch then goes after it.
    if (own && !look.tagFirst)
        tagRow->addStretch(1);
    tagRow->addWidget(tag);
    if (!own || look.tagFirst)
        tagRow->addStretch(1);
    bv->addLayout(tagRow);
    if (look.tagFirst)
        description();
    column->addWidget(card);
    if (own) {
        row->addLayout(column, 1);
        row->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        row->addWidget(avatar, 0, Qt::AlignTop);
        row->addLayout(column, 1);
    }
    return w;
}

namespace {

// Any other kind of widget, or null, yields an empty string, which the submit function treats as
// an empty message.
QString boxText(QWidget* input)
{
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(input))
        return box->toPlainText();
    return {};
}

void clearBox(QWidget* input)
{
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->clear();
    else if (auto* box = qobject_cast<QPlainTextEdit*>(input))
        box->clear();
}

} // namespace

std::function<void()> customLogSubmit(CustomLogSend send)
{
    // Held by shared pointer because std::function copies its captures: every copy of the submit
    // function and the completion callback must see the same flag. A plain captured bool would be
    // separate in each copy.
    auto submitting = std::make_shared<bool>(false);
    return [s = std::move(send), submitting] {
        // A send already running, a record that is not ready and a destroyed input box all end the
        // attempt without a message.
        if (*submitting || !s.ready() || !s.input)
            return;
        const QString text = boxText(s.input).trimmed();
        if (text.isEmpty()) {
            customSnackBar(QStringLiteral("Please enter a message"), ToastType::failed);
            return;
        }
        *submitting = true;
        // The flag and the busy state are set before `add` runs, so an `add` that completes at
        // once still clears them afterwards, not before.
        s.setBusy(true);
        // The callback holds its own copies, so it doesn't depend on the submit function still
        // existing when the answer arrives. `add` must call it on failure as well: until then the
        // flag stays set and further sends are ignored.
        s.add(text, [submitting, input = s.input, setBusy = s.setBusy, added = s.added](bool ok) {
            *submitting = false;
            setBusy(false);
            // A failed send leaves the text in the box so it can be sent again. If the box has
            // gone meanwhile, neither the toast nor `added` follows.
            if (!ok || !input)
                return;
            clearBox(input);
            customSnackBar(QStringLiteral("Custom log added successfully"), ToastType::success);
            input->clearFocus();
            // The box is the timer's context object, so destroying it within the 100 ms cancels
            // the call to `added`.
            QTimer::singleShot(100, input, added);
        });
    };
}

} // namespace compact_record_logs
