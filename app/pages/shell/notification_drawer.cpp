/*
 * Shows the notification drawer and keeps its list in step with the controller. Opening it starts
 * a fetch and slides in a body whose content is rebuilt from the controller's values when they
 * change. A rebuild picks one of three contents: a spinner, the entries, or a message for an empty
 * or failed list. The cards' buttons call the controller and do not touch the list themselves; the
 * change comes back as another rebuild. Callbacks hold the controller through a QPointer, since a
 * card can outlive it.
 */
#include "pages/shell/notification_drawer.h"
#include "common_widgets/styled_box/styled_box.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/dt_disc.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/dt_hover_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/notification_controller.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "common_widgets/elided_label/elided_label.h"
#include "utils/locale_format.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr tokens::Colour kPanelBackground = tokens::kSurfaceMuted;
constexpr int kCardRadius = 8;
// Also part of both cards' left margin, so a wider strip moves their text along with it.
constexpr int kStripWidth = 4;
// A notice card's room inside its edges, the same on both sides: the text
// of a long notice stops as far from the right edge as it starts from the left.
constexpr int kCardInset = kStripWidth + 12;

// The unit is passed in the singular: 1 and "minute" give "1 minute ago", 5 gives "5 minutes ago".
QString plural(qint64 n, const char* unit)
{
    return QString::number(n) + u' ' + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" ago");
}

// Text cut to at most `maxLines` lines, the last one with an ellipsis.
// How long ago a notice came, `gap` under what is above it; nothing for a notice without its time.
void addWhen(QVBoxLayout* column, const QString& createdAt, int gap, const QString& name, QWidget* parent)
{
    if (createdAt.isEmpty())
        return;
    // The gap is added together with the label, so a card without a time has no empty space at its
    // end.
    column->addSpacing(gap);
    auto* when = dt::label(notificationRelativeTime(createdAt), 11, 400, tokens::kSecondaryGrey, parent);
    when->setObjectName(name);
    column->addWidget(when);
}

// Wraps and paints its own text so that the number of lines can be limited; a limit of 0 shows
// them all. Height follows width: the same lines are counted for the layout and drawn by the
// paint, so the two cannot disagree.
class ClampedText : public QWidget {
public:
    ClampedText(QString text, double pixelSize, QRgb color, int maxLines, double lineHeight, Qt::Alignment align,
        QWidget* parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_font(dt::font(pixelSize, 400))
        , m_color(dt::c(color))
        , m_maxLines(maxLines)
        , m_lineHeight(lineHeight)
        , m_align(align)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    // Only the total is rounded up. With a font height of 16 and a factor of 1.4 a line takes
    // 22.4, so 3 lines take 67.2 and the widget asks for 68. Empty text has no lines and asks for
    // 0.
    int heightForWidth(int width) const override { return int(std::ceil(lines(width).size() * lineStep())); }
    // The 200 is only a nominal width for the hint; the real height comes from heightForWidth once
    // the layout knows the width.
    QSize sizeHint() const override { return { 200, heightForWidth(200) }; }
    // A minimum width of 0 lets the layout make the text as narrow as the card needs, instead of a
    // long notice widening the drawer.
    QSize minimumSizeHint() const override { return { 0, int(std::ceil(lineStep())) }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(m_font);
        p.setPen(m_color);
        const QStringList shown = lines(width());
        for (int i = 0; i < shown.size(); ++i) {
            // Each line is centred vertically in its own step, so the extra line height is shared
            // above and below the glyphs.
            const QRectF r(0, i * lineStep(), width(), lineStep());
            p.drawText(r, int(m_align | Qt::AlignVCenter), shown[i]);
        }
    }

private:
    double lineStep() const { return QFontMetricsF(m_font).height() * m_lineHeight; }
    // The lines at a width, kept for the last few widths asked: a layout
    // asks the same widths several times a pass (the size hint's, the
    // card's, the body's with and without its scroll bar, a first pass at
    // the card's unbounded width), and paints ask again; a notice of
    // unlimited lines lays out thousands of characters for each. Keeping
    // fewer widths than a pass asks for lays every one out again each time.
    QStringList lines(int width) const
    {
        for (const auto& [at, kept] : std::as_const(m_lines))
            if (at == width)
                return kept;
        // The width kept longest is dropped first, whether or not it was asked for again since.
        if (m_lines.size() == kKeptWidths)
            m_lines.removeFirst();
        // Entries never go stale: the text, font and line limit do not change after construction.
        // A setter for any of them would have to clear this list.
        m_lines.append({ width, layOut(width) });
        return m_lines.constLast().second;
    }
    QStringList layOut(int width) const
    {
        QStringList out;
        if (m_text.isEmpty() || width <= 0)
            return out;
        // What the lines can show, not the whole text: a notice of megabytes
        // would be shaped whole on every measure.
        const QString text = shown_text::forLabel(m_text, m_maxLines, width);
        QTextLayout layout(text, m_font);
        // A word longer than the line breaks at its edge rather than run past it.
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            // With a limit of 2, the second line is reached when one line is already in the list;
            // everything from its start on is then joined and elided to the width. With a limit of
            // 0 the test never holds and the loop runs until the text ends.
            if (m_maxLines > 0 && out.size() == m_maxLines - 1) {
                // The rest goes on the last line, cut.
                const QString rest = text.mid(line.textStart()).simplified();
                out << shown_text::elided(QFontMetrics(m_font), rest, Qt::ElideRight, width);
                break;
            }
            // Trimming drops the space the line was broken at, which would otherwise shift centred
            // text.
            out << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return out;
    }

    QString m_text;
    QFont m_font;
    QColor m_color;
    // 0 means no limit.
    int m_maxLines;
    // A multiple of the font's own height, not a size in pixels.
    double m_lineHeight;
    Qt::Alignment m_align;
    static constexpr qsizetype kKeptWidths = 6;
    // Filled from const methods, since size hints and painting both measure; the newest entry is
    // last.
    mutable QList<std::pair<int, QStringList>> m_lines;
};

// A small icon button with a round hover and a tooltip.
class IconAction : public DtHoverButton {
public:
    // The tooltip text doubles as the accessible name, as the button shows only an icon.
    IconAction(QString icon, QRgb color, const QString& tooltip, std::function<void()> action, QWidget* parent)
        : DtHoverButton(parent)
        , m_icon(std::move(icon))
        , m_color(color)
    {
        setFixedSize(26, 26);
        setToolTip(plainToolTip(tooltip));
        setAccessibleName(tooltip);
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tint is the icon's own colour, at 0.08 under the mouse and 0.16 while pressed.
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(dt::withAlpha(m_color, isDown() ? 0.16 : 0.08));
            p.drawEllipse(rect());
        }
        // An 18 pixel icon with 4 pixels on each side fills the fixed size of 26.
        icons::paint(p, QRectF(4, 4, 18, 18), m_icon, dt::c(m_color));
    }

private:
    QString m_icon;
    QRgb m_color;
};

// The look both kinds of card share: a rounded white box, a blue strip along its left edge and a
// grey outline. Only the connection card, which is itself a button, ever passes `pressed`.
void paintCard(QPainter& p, const QRect& rect, bool pressed)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the outline, one pixel wide and centred on the path, covers
    // whole pixels and stays inside the widget.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, kCardRadius, kCardRadius);
    p.fillPath(shape, pressed ? dt::c(tokens::kSelectedRow) : QColor(Qt::white));
    // The clip rounds the strip's corners to the card's shape. It has to be gone before the
    // outline is drawn, or the outer half of that line would be cut off.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(r.left(), r.top(), kStripWidth, r.height()), dt::c(tokens::kBrandBlue));
    p.restore();
    p.setPen(QPen(dt::c(tokens::kBorderGrey), 1));
    p.drawPath(shape);
}

// A system notice: a title on one line beside its two actions, then the whole message and the time
// where there are any. The card itself does not react to clicks; its buttons run the callbacks it
// is given.
class SystemNotificationCard : public QWidget {
public:
    SystemNotificationCard(
        const NotificationItem& item, std::function<void()> markAsRead, std::function<void()> dismiss, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("systemNotificationCard"));
        setProperty("notificationId", item.id);
        auto* column = box::column(this, QMargins(kCardInset, 12, kCardInset, 12), 0);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* title = new ElidedLabel(
            item.title.isEmpty() ? QStringLiteral("Notification") : item.title, 14, 700, tokens::kShellTitleText, this);
        title->setObjectName(QStringLiteral("notificationTitle"));
        // The stretch gives the title whatever width the two buttons leave, so a long title is
        // elided and the buttons stay at the right edge.
        row->addWidget(title, 1, Qt::AlignTop);
        row->addSpacing(6);
        auto* mark = new IconAction(QStringLiteral("check_circle_outline"), tokens::kBrandBlue,
            QStringLiteral("Mark as read"), std::move(markAsRead), this);
        mark->setObjectName(QStringLiteral("markAsReadAction"));
        row->addWidget(mark, 0, Qt::AlignTop);
        row->addSpacing(4);
        auto* close = new IconAction(
            QStringLiteral("close"), tokens::kDestructiveRed, QStringLiteral("Dismiss"), std::move(dismiss), this);
        close->setObjectName(QStringLiteral("dismissAction"));
        row->addWidget(close, 0, Qt::AlignTop);
        column->addLayout(row);
        if (!item.message.isEmpty()) {
            column->addSpacing(6);
            // The 0 is the line limit: the message is shown in full and the card grows with it.
            auto* message = new ClampedText(item.message, 13, tokens::kSecondaryGrey, 0, 1.4, Qt::AlignLeft, this);
            message->setObjectName(QStringLiteral("notificationMessage"));
            column->addWidget(message);
        }
        addWhen(column, item.createdAt, 10, QStringLiteral("notificationTime"), this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintCard(p, rect(), false);
    }
};

// Shows the initials at once and swaps in the picture when it arrives. A missing address, a failed
// load or a null image all leave the initials in place.
class LinkedInAvatar : public QWidget {
public:
    LinkedInAvatar(const QString& url, const QString& name, QWidget* parent)
        : QWidget(parent)
        , m_initials(connectionInitials(name))
    {
        setObjectName(QStringLiteral("linkedInAvatar"));
        setFixedSize(38, 38);
        if (!url.isEmpty()) {
            // The load may finish after a rebuild has deleted this card, so the callback checks
            // that the avatar still exists before it writes to it.
            QPointer<LinkedInAvatar> self(this);
            NetworkImageCache::instance().load(QUrl(url), this, [self](const QImage& image) {
                if (self && !image.isNull()) {
                    self->m_image = image;
                    self->update();
                }
            });
        }
    }
    bool showsImage() const { return !m_image.isNull(); }
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        if (!m_image.isNull()) {
            // Scaled to cover the circle.
            const QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            // Centres the scaled picture; what hangs over is cut by the clip. A 100 by 50 image
            // becomes 76 by 38 in the 38 pixel circle and starts at x = -19, losing 19 pixels on
            // each side.
            const QRectF target(
                (width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
            p.drawImage(target, m_image);
            return;
        }
        p.fillPath(circle, dt::c(tokens::kConnectionAvatarFill));
        // An empty name, or one of spaces only, has no initials: an icon stands in, 18 pixels wide
        // with 10 on each side.
        if (m_initials.isEmpty()) {
            icons::paint(p, QRectF(10, 10, 18, 18), QStringLiteral("work_outline"), dt::c(tokens::kLinkedinBlue));
            return;
        }
        p.setFont(dt::font(13, 700));
        p.setPen(dt::c(tokens::kLinkedinBlue));
        p.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
    QImage m_image;
};

// A connection notice that is one large button: avatar, name, up to two lines of message, the time
// and a green dot. Its size comes from its layout, so the wrapped message decides the height, and
// a click anywhere on the button runs the callback.
class ConnectionCard : public QAbstractButton {
public:
    ConnectionCard(const ConnectionNotification& notice, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("connectionCard"));
        setProperty("notificationId", notice.id);
        setCursor(Qt::PointingHandCursor);
        // A button's width never goes under its hint, and the hint of a long
        // name is its whole line: the card takes the drawer's width instead,
        // down to what its layout needs, and its name is elided to it.
        QSizePolicy policy = sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        setSizePolicy(policy);
        const QString name = notice.name.isEmpty() ? QStringLiteral("New connection") : notice.name;
        setAccessibleName(name);
        auto* row = box::row(this, QMargins(kStripWidth + 12, 12, 12, 12), 0);
        row->addWidget(new LinkedInAvatar(notice.avatar, notice.name, this), 0, Qt::AlignTop);
        row->addSpacing(12);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* nameLabel = new ElidedLabel(name, 14, 700, tokens::kShellTitleText, this);
        nameLabel->setObjectName(QStringLiteral("connectionName"));
        column->addWidget(nameLabel);
        column->addSpacing(2);
        auto* message = new ClampedText(notice.message, 12, tokens::kSecondaryGrey, 2, 1.4, Qt::AlignLeft, this);
        message->setObjectName(QStringLiteral("connectionMessage"));
        column->addWidget(message);
        addWhen(column, notice.createdAt, 6, QStringLiteral("connectionTime"), this);
        row->addLayout(column, 1);
        row->addSpacing(6);
        // The 6 pixels on top lower the dot towards the name's line, and the stretch below keeps
        // it there however tall the card grows.
        auto* dotColumn = box::column(nullptr, QMargins(0, 6, 0, 0));
        dotColumn->addWidget(new DtDisc(dt::c(tokens::kPositiveGreen), 8, this));
        dotColumn->addStretch(1);
        row->addLayout(dotColumn);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    bool hasHeightForWidth() const override { return layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintCard(p, rect(), isDown());
    }
};

// "CLEAR ALL": a red outline, a delete icon and the label; pale while disabled.
class NotificationDrawerClearAllButton : public DtHoverButton {
public:
    explicit NotificationDrawerClearAllButton(QWidget* parent)
        : DtHoverButton(parent)
    {
        setObjectName(QStringLiteral("notificationsClearAll"));
        setText(QStringLiteral("CLEAR ALL"));
        setAccessibleName(text());
        setFont(dt::font(12, 700, 0.4));
        // The label's width plus the icon (16), the gap after it (6) and 14 at each end. The font
        // must be set before this measure, and paintEvent places the icon and the label by the
        // same numbers, so they change together.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(text()) + 16 + 6 + 28, 34);
    }
    // Disabling alone would leave the pointing hand, so the cursor is switched with it.
    void setUsable(bool usable)
    {
        setEnabled(usable);
        setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor red = dt::c(tokens::kDestructiveRed);
        // The tint needs the button enabled as well: the mouse may still rest on it while a clear
        // is running.
        const QColor fill = isEnabled() && (isDown() || underMouse()) ? dt::withAlpha(tokens::kDestructiveRed, 0.06)
                                                                      : QColor(Qt::transparent);
        dt::paintBox(p, rect(), 8, fill, red);
        // Only the icon and the label turn pale; the outline above stays red in both states.
        const QColor ink = isEnabled() ? red : dt::c(tokens::kBorderGrey);
        icons::paint(p, QRectF(14, (height() - 16) / 2.0, 16, 16), QStringLiteral("delete_outline"), ink);
        p.setFont(font());
        p.setPen(ink);
        p.drawText(rect().adjusted(14 + 16 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Only creates and names the content widget; the centring comes from the stretches rebuildList
// adds around what it shows. The name given here remains for the spinner, while the other two
// contents set their own.
QWidget* centred(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("notificationsState"));
    return box;
}

} // namespace

// Text for a notice's age, counted in whole units rounded down: 90 seconds give "1 minute ago" and
// 3599 give "59 minutes ago". From 7 days on it is the date instead.
QString notificationRelativeTime(const QString& timestamp, const QDateTime& now)
{
    // A timestamp that cannot be parsed is shown as it came.
    const auto parsed = locale_format::parseIso8601(timestamp);
    if (!parsed)
        return timestamp;
    const QDateTime local = app_clock::local(*parsed);
    const qint64 seconds = local.msecsTo(now) / 1000; // truncated
    // Also catches a time later than `now`, where the difference is negative, such as when the
    // server's clock runs ahead.
    if (seconds < 60)
        return QStringLiteral("Just now");
    if (const qint64 minutes = seconds / 60; minutes < 60)
        return plural(minutes, "minute");
    if (const qint64 hours = seconds / 3600; hours < 24)
        return plural(hours, "hour");
    if (const qint64 days = seconds / 86400; days < 7)
        return plural(days, "day");
    // Day, month, year without leading zeros, as in 5/3/2024, taken from the converted time so the
    // day matches the user's.
    const QDate d = local.date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// "ana maria lopez" gives "AM" and "ana" gives "A"; leading and repeated spaces are skipped. The
// result is empty for a blank name, which the avatar takes as its cue to draw an icon.
QString connectionInitials(const QString& name)
{
    // The first letter of each of the first two words, read up to the
    // second: never a list of every word of a name of megabytes.
    QString out;
    bool inWord = false;
    for (const QChar c : name) {
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            out += c;
            if (out.size() == 2)
                break;
        }
    }
    return out.toUpper();
}

// Builds the parts that stay, the header and the scroll area; the list inside is left to
// rebuildList. A null controller is allowed: the clear button is then disabled and the list stays
// empty.
NotificationDrawerBody::NotificationDrawerBody(NotificationController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("notificationDrawerBody"));
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

    // The selector names the header, so the white background and the border do not spread to the
    // label and the button in it.
    auto* header = styledBox(QStringLiteral("notificationsHeader"),
        QStringLiteral("#notificationsHeader { background: white; border-bottom: 1px solid %1; }")
            .arg(dt::c(tokens::kBorderGrey).name()),
        this);
    auto* headerRow = box::row(header, QMargins(20, 18, 16, 18));
    headerRow->addWidget(dt::label(QStringLiteral("Notifications"), 22, 700, tokens::kShellTitleText, header));
    headerRow->addStretch(1);
    auto* clear = new NotificationDrawerClearAllButton(header);
    QPointer<NotificationController> owner(controller);
    connect(clear, &QAbstractButton::clicked, this, [owner] {
        // Started without waiting for it: the button's own state follows isClearing through the
        // watch below, which also keeps a second click from starting another clear.
        if (owner)
            QCoro::connect(owner->clearAll(), owner.data(), [] {});
    });
    headerRow->addWidget(clear);
    m_clearAll = clear;
    // Looks at the system notifications only, so with nothing but connection notices the button
    // stays disabled.
    core::watch(core::lifetimeOf(clear),
        [clear, owner] { clear->setUsable(owner && !owner->isClearing.value() && !owner->notifications.isEmpty()); });
    column->addWidget(header);

    m_scroll = clearScroll(this, QStringLiteral("notificationsList"));
    dt::styleScrollBars(m_scroll);
    column->addWidget(m_scroll, 1);

    // Set up last, as rebuildList needs m_scroll. Bound to the scroll area's lifetime, so it ends
    // with the widget it fills.
    core::watch(core::lifetimeOf(m_scroll), [this] { rebuildList(); });
}

// The content of the moment: each rebuild replaces it, so a caller should ask again rather than
// keep the pointer. Null when there is no controller.
QWidget* NotificationDrawerBody::listContent() const
{
    return m_scroll->widget();
}

// The one background behind the list; the content above it is made transparent so that this shows
// through.
void NotificationDrawerBody::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(kPanelBackground));
}

// Replaces the whole content with one built from the controller's current values. What the user
// would notice is carried over: the scroll offset and the place of the lazily built cards are read
// before the old content is taken out and applied to the new one.
void NotificationDrawerBody::rebuildList()
{
    if (!m_controller)
        return;
    const QList<NotificationItem> notes = m_controller->notifications.value();
    const QList<ConnectionNotification> notices = m_controller->connections.value();
    const bool loading = m_controller->isLoading.value();
    const QString error = m_controller->error.value();
    const qint64 unreadable = m_controller->unreadable.value();

    // Read first, because taking the content out of the scroll area shrinks the bar's range and
    // loses the value.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The cards of the content replaced: as many are built again, and the
    // view stays where it was (a card marked read rebuilds the list).
    LazyColumn* before = m_scroll->widget() ? m_scroll->widget()->findChild<LazyColumn*>() : nullptr;
    // The first build has no content to ask, and the empty, failed and spinner contents hold no
    // cards; these start from a default place.
    const LazyColumn::Place kept = before ? before->place() : LazyColumn::Place {};
    // The old content may hold the button being clicked: it goes later.
    if (QWidget* old = m_scroll->takeWidget()) {
        // takeWidget hands the widget over to the caller, so nothing else would delete it.
        old->hide();
        old->deleteLater();
    }

    auto* content = centred(nullptr);
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    QPointer<NotificationController> owner(m_controller);
    // Shared by the band above kept entries and by the button of the failed state. The finished
    // fetch needs no handling here, since its results arrive through the watch.
    const auto retry = [owner] {
        if (owner)
            QCoro::connect(owner->fetchAll(), owner.data(), [] {});
    };

    // The spinner is only for a list with nothing in it: a reload over existing entries leaves
    // them on view.
    if (loading && notes.isEmpty() && notices.isEmpty()) {
        column->addStretch(1);
        auto* spinner = new CircularProgress(24, dt::c(tokens::kBrandBlue), content);
        spinner->setObjectName(QStringLiteral("notificationsSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else if (!notes.isEmpty() || !notices.isEmpty()) {
        content->setObjectName(QStringLiteral("notificationsEntries"));
        column->setContentsMargins(16, 8, 16, 16);
        column->setSpacing(0);
        // A reload that failed keeps the entries it had, under its reason.
        if (!error.isEmpty() && !loading) {
            const DtLoadFailure band = DtLoadFailure::make(content, DtLoadFailure::Kind::Band, retry);
            band.setText(error);
            band.refresh->setObjectName(QStringLiteral("notificationsRetry"));
            band.box->layout()->setContentsMargins(0, 0, 0, 0);
            column->addWidget(band.box);
            column->addSpacing(8);
        }
        // The label comes back null when there is nothing to report, and then no gap is added
        // either.
        if (QLabel* notice = dt::unreadableNotice(unreadable, QStringLiteral("notificationsUnreadable"), content)) {
            column->addWidget(notice);
            column->addSpacing(8);
        }
        // The cards are built as they come near the view: a drawer of
        // thousands opens as fast as one of a screenful.
        auto* cards = new LazyColumn(content);
        cards->setObjectName(QStringLiteral("notificationsCards"));
        column->addWidget(cards);
        column->addStretch(1);
        // The system notifications, then the heading and the connection notices.
        const qsizetype headed = notices.isEmpty() ? 0 : 1;
        // One running index covers both lists with the heading between them. With 3 notes and 2
        // notices, 0 to 2 are notes, 3 is the heading and 4 and 5 are notices[0] and notices[1], 6
        // entries in all; without notices there are 3 and the heading is never asked for. The
        // lists are captured by value because cards are built later, while scrolling, when the
        // controller's own lists may have changed.
        const auto build = [notes, notices, owner, cards](int i, QVBoxLayout* into) {
            if (i < notes.size()) {
                // Only the id is kept for the click.
                const qint64 id = notes[i].id;
                const auto mark = [owner, id] {
                    if (owner)
                        QCoro::connect(owner->markAsRead(id), owner.data(), [] {});
                };
                // Both actions get the same callback, so dismissing a system notice marks it as
                // read.
                into->addWidget(new SystemNotificationCard(notes[i], mark, mark, cards));
                into->addSpacing(10);
                return;
            }
            if (i == notes.size()) {
                into->addSpacing(8);
                auto* heading = dt::label(QStringLiteral("New Connections"), 15, 700, tokens::kBrandBlue, cards);
                heading->setObjectName(QStringLiteral("newConnectionsHeading"));
                into->addWidget(heading);
                into->addSpacing(10);
                return;
            }
            // The extra 1 steps over the heading's index.
            const ConnectionNotification& notice = notices[i - notes.size() - 1];
            const qint64 id = notice.id;
            into->addWidget(new ConnectionCard(
                notice,
                [owner, id] {
                    if (owner)
                        QCoro::connect(owner->dismissConnection(id), owner.data(), [] {});
                },
                cards));
            into->addSpacing(10);
        };
        // Built before the content is shown, so the first cards show with it.
        cards->reset(int(notes.size() + headed + notices.size()), build, kept);
    } else {
        // Reached when there are no entries and no load is running. The text goes by rank: an
        // error first, then a count of unreadable notices, and "all caught up" only when there is
        // neither.
        content->setObjectName(QStringLiteral("notificationsEmpty"));
        column->setContentsMargins(32, 0, 32, 0);
        column->setSpacing(0);
        column->addStretch(1);
        column->addWidget(
            new MaterialIcon(QStringLiteral("notifications_none"), 36, dt::c(tokens::kSlateBorder), content), 0,
            Qt::AlignHCenter);
        column->addSpacing(10);
        // Notices that could not be read are no sign of being caught up.
        const QString state = !error.isEmpty() ? QStringLiteral("Failed to load notifications")
            : unreadable > 0                   ? core::ListStateBase::unreadableText(unreadable)
                                               : QStringLiteral("You're all caught up.");
        auto* text = dt::label(state, 14, 400, tokens::kSecondaryGrey, content);
        text->setObjectName(QStringLiteral("notificationsStateText"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        if (!error.isEmpty()) {
            column->addSpacing(4);
            // The reason is held to three lines, so a long error text cannot push the Retry button
            // out of view.
            auto* detail = new ClampedText(error, 11, tokens::kDisabledText, 3, 1.2, Qt::AlignHCenter, content);
            detail->setObjectName(QStringLiteral("notificationsError"));
            column->addWidget(detail);
            column->addSpacing(12);
            auto* again = new DtSecondaryButton(QStringLiteral("refresh"), QStringLiteral("Retry"), retry, 32, content);
            // The same name as the band's button above; the two belong to different branches, so
            // the content never holds both.
            again->setObjectName(QStringLiteral("notificationsRetry"));
            column->addWidget(again, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
    }
    // Given to the scroll area once complete, with its layout and entries in place; the scroll
    // area owns it from here until the next rebuild takes it out.
    m_scroll->setWidget(content);
    // Comes after setWidget, which turns on the content's background fill. The rule uses the
    // object name, which each branch has settled by now, so the cards inside are not affected.
    content->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(content->objectName()));
    // The bar clamps the value to its range, so a list that became shorter ends at its last entry
    // instead of beyond it.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Opens the drawer and finishes when its route gives a result, so a caller that awaits this knows
// the drawer is done with.
QCoro::Task<> showNotificationsDrawer()
{
    NotificationController* controller = NotificationController::ensure();
    // Not awaited, so the drawer slides in at once and shows the spinner, or the entries already
    // held, while the fetch runs. It starts before the body is built.
    QCoro::connect(controller->fetchAll(), controller, [] {});
    auto* body = new NotificationDrawerBody(controller);
    DtSlideInPanel::Options options;
    options.width = tokens::kNotificationDrawerWidth;
    options.slide = DtSlideInPanel::Slide::PanelWidth;
    options.barrierLabel = QStringLiteral("Notifications");
    DtOverlayRoute* route = DtSlideInPanel::open(body, options);
    // Without a route there is nothing to wait for; the fetch started above goes on regardless.
    if (!route)
        co_return;
    co_await route->result();
}
