/*
 * Shows one campaign in three scrolling columns and edits it through two drawers. The constructor
 * registers a new controller, subscribes to its values and starts the fetch. A change of the
 * campaign or of its loading flag picks the page of the stack and rebuilds the columns whole,
 * while a change of the recipients refills just their table. A drawer sends its patch through the
 * same controller and on success fetches everything again, so saved values come back to the page
 * along the same path as the first load.
 */
#include "pages/campaigns/campaign_profile_screen_desktop.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/save_drawer_form.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/campaigns/campaign_icon_link.h"
#include "pages/campaigns/campaign_time_span.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/shown_text.h"
#include "utils/toast.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Underscores become spaces and each word gets one capital: "BULK_EMAIL" gives "Bulk Email". Empty
// parts are skipped but joined again, so a doubled underscore leaves two spaces.
QString campaign_profile::humanise(const QString& text)
{
    if (text.isEmpty())
        return text;
    QStringList parts = QString(text).replace(u'_', u' ').split(u' ');
    for (QString& p : parts)
        if (!p.isEmpty())
            p = p.left(1).toUpper() + p.mid(1).toLower();
    return parts.join(u' ');
}

// Missing or empty input gives an empty string, which callers turn into their own placeholder, and
// text that does not parse is shown as it came. The English locale fixes the month names whatever
// the system's language. The ending ", HH:mm" is what linesOf looks for when it breaks a date, so
// the two have to change together.
QString campaign_profile::formatDateTime(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return {};
    const QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return *iso;
    return QLocale(QLocale::English).toString(app_clock::local(at), QStringLiteral("MMM d, yyyy, HH:mm"));
}

// Looks for parts of words, ignoring letter case, so "COMPLETED" matches "complete" and turns
// green, "Paused" turns amber. The groups are asked from top to bottom and the first match wins;
// an empty or unknown status ends up blue.
QRgb campaign_profile::statusAccent(const QString& status)
{
    const QString s = status.toLower();
    // The parts have to be written in lower case, since they are compared with the lowered status.
    auto has = [&s](std::initializer_list<const char16_t*> parts) {
        for (const char16_t* p : parts)
            if (s.contains(QStringView(p)))
                return true;
        return false;
    };
    if (has({ u"active", u"running", u"complete" }))
        return tokens::kPositiveGreen;
    if (has({ u"pause", u"pending", u"draft" }))
        return tokens::kAccentAmber;
    if (has({ u"fail", u"stop", u"cancel" }))
        return tokens::kDangerRed;
    return tokens::kLinkedinBlue;
}

// The first letters of the first two words: "spring sale mail" gives "SS", a single word gives one
// letter, and a blank name gives "?".
QString campaign_profile::initials(const QString& name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        out += words[i].left(1);
    return out.toUpper();
}

// Builds the update from what the form holds. The name goes out in every case, so the caller has
// to refuse a blank one first; a start or end that is not set is left out altogether.
json::Object campaign_profile::basicDetailsPatch(const Campaign& c, const QString& name, const QString& description,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    json::Object body;
    body["campaign_name"] = json::toJsonString(name.trimmed());
    // A description the record never had stays unsent unless one was typed.
    if (c.description || !description.trimmed().isEmpty())
        body["description"] = json::toJsonString(description.trimmed());
    // Writes one instant under two keys: as local wall time without an offset, and in UTC. With a
    // clock two hours ahead of UTC, 09:00 goes out beside 07:00. Both come from the same value, so
    // they cannot drift apart.
    auto put = [&body](const char* key, const char* gmtKey, const std::optional<QDateTime>& at) {
        if (!at)
            return;
        body[key] = json::toJsonString(app_clock::local(*at).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        body[gmtKey] = json::toJsonString(app_clock::isoUtc(*at));
    };
    put("start_datetime", "start_datetime_gmt", start);
    put("end_datetime", "end_datetime_gmt", end);
    return body;
}

namespace {

// The widths of the profile's side columns and the inset of their cards.
constexpr int kSideColumnWidth = 280;
// Has to equal the default margin of profileCardLayout, because the width of the campaign's name
// is worked out from it.
constexpr int kCardPadding = 16;

// The texts come from records, so they are kept plain: a name with "<b>" in it is shown as typed
// and not read as markup.
QLabel* profileText(const QString& text, double size, int weight, tokens::Colour color, QWidget* parent)
{
    QLabel* l = dt::label(text, size, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

class ProfileCard : public QWidget {
public:
    explicit ProfileCard(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 12, Qt::white, dt::c(tokens::kBorderGrey), 1);
    }
};

QVBoxLayout* profileCardLayout(ProfileCard* card, int margin = 16)
{
    auto* col = box::column(card, QMargins(margin, margin, margin, margin), 8);
    return col;
}

// The pill of a status: the accent at 12 % behind, 30 % around.
class ProfileChip : public QWidget {
public:
    ProfileChip(const QString& text, QRgb accent, QWidget* parent)
        : QWidget(parent)
        , m_text(text)
        , m_accent(accent)
    {
        // The text starts at 30 px (10 inset, 16 icon, 4 gap) and stops 8 px before the edge, so
        // 40 leaves 2 px for rounding. The font has to be the one paintEvent uses.
        setFixedSize(int(QFontMetricsF(dt::font(12, 700)).horizontalAdvance(text)) + 40, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on every side, so the 1 px outline falls on whole pixels and is not cut
        // off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(dt::withAlpha(m_accent, 0.30), 1));
        p.setBrush(dt::withAlpha(m_accent, 0.12));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        icons::paint(p, QRectF(10, 5, 16, 16), QStringLiteral("flag"), QColor::fromRgba(m_accent));
        p.setFont(dt::font(12, 700));
        p.setPen(QColor::fromRgba(m_accent));
        p.drawText(rect().adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    QString m_text;
    QRgb m_accent;
};

class ProfileAvatar : public QWidget {
public:
    ProfileAvatar(const QString& name, QWidget* parent)
        : QWidget(parent)
        , m_text(campaign_profile::initials(name))
    {
        static const tokens::Colour colors[] = { tokens::kFlatBlue, tokens::kFlatPurple, tokens::kFlatGreen,
            tokens::kFlatOrange, tokens::kFlatRed, tokens::kFlatTurquoise };
        // The colour hangs on the name, so a rebuild of the columns does not change it, but
        // renaming the campaign may. The 6 is the length of the table above and has to follow it.
        m_color = colors[qHash(name) % 6];
        setFixedSize(84, 84);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(QColor::fromRgba(m_color));
        // The white ring is 4 px wide and drawn half outside the ellipse's edge; 2 px of inset
        // keeps it whole inside the 84 px square.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setFont(dt::font(24, 700));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QRgb m_color;
};

// "Edit" with its pencil, a link.
class ProfileEditLink : public CampaignIconLink {
public:
    explicit ProfileEditLink(QWidget* parent)
        : CampaignIconLink(QStringLiteral("edit"), 16, QStringLiteral("Edit"), parent)
    {
        // Fixed and not measured: after the icon and its gap (16 + 4) there are 32 px for the
        // word, so a longer text needs a wider link.
        setFixedSize(52, 22);
    }
};

// A label line above its value ("—" in light grey when there is none).
// A name is one line, cut with "…" and whole in its tooltip; other values wrap.
enum class FieldText { Wraps, OneLine };

// With a `view` the field shows that widget and ignores `value`. A null `view` falls back to the
// value, which is how a campaign without a status gets "—" where its chip would be.
QWidget* profileField(const QString& label, const QString& value, QWidget* parent, QWidget* view = nullptr,
    FieldText fit = FieldText::Wraps)
{
    auto* w = new QWidget(parent);
    auto* col = box::column(w, QMargins(0, 4, 0, 4), 3);
    col->addWidget(profileText(label, 12, 500, tokens::kSecondaryGrey, w));
    if (view) {
        // The field takes the widget over; callers build their chips without a parent and count on
        // this.
        view->setParent(w);
        col->addWidget(view);
    } else {
        const QString v = value.trimmed();
        auto* l = profileText(v.isEmpty() ? QStringLiteral("—") : v, 13, 600,
            v.isEmpty() ? tokens::kBorderGrey : tokens::kTextOnSurface, w);
        if (fit == FieldText::OneLine)
            profile::elide(l);
        else
            l->setWordWrap(true);
        col->addWidget(l);
    }
    return w;
}

// The edit link is made elsewhere, with the column as its parent, and moves into the header here.
// Null leaves the header without a link.
QWidget* profileSectionHeader(const QString& icon, const QString& title, QAbstractButton* edit, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* row = box::row(w, QMargins(0, 0, 0, 4), 8);
    row->addWidget(new MaterialIcon(icon, 18, dt::c(tokens::kBrandBlue), w));
    row->addWidget(profileText(title, 14, 700, tokens::kTextOnSurface, w), 1);
    if (edit) {
        edit->setParent(w);
        row->addWidget(edit);
    }
    return w;
}

// A column's content in `parent`: its cards under each other, 12 px apart.
QVBoxLayout* profileColumnLayout(QWidget* content, int left, int right)
{
    auto* col = box::column(content, QMargins(left, 0, right, 0), 12);
    return col;
}

// A card of a column, headed by its section's icon, title and edit link.
struct TitledCard {
    ProfileCard* card;
    QVBoxLayout* col;
};

// The header is already the first item of the returned layout, so callers just append below it.
// The card itself is not placed yet: the caller adds it to the column once it is filled.
TitledCard titledCard(QWidget* content, const QString& icon, const QString& title, QAbstractButton* edit = nullptr)
{
    auto* card = new ProfileCard(content);
    auto* col = profileCardLayout(card);
    col->addWidget(profileSectionHeader(icon, title, edit, card));
    return { card, col };
}

struct RecipientColours {
    QRgb text;
    QRgb background;
};

// Works like statusAccent, by parts of words with the first match winning, but gives a pair:
// "DELIVERED" gets the green text on its green fill, "Queued" the amber pair, and anything unknown
// the slate text on the quiet fill.
RecipientColours recipientColours(const QString& status)
{
    const QString s = status.toLower();
    if (s.contains(u"deliver"))
        return { tokens::kLiveGreen, tokens::kChipGreenFill };
    if (s.contains(u"fail"))
        return { tokens::kDangerRed, tokens::kErrorTint };
    if (s.contains(u"pending") || s.contains(u"queue"))
        return { tokens::kChipAmberText, tokens::kChipAmberFill };
    return { tokens::kTextSecondarySlate, tokens::kQuietFill };
}

// The recipients as the controller holds them: at most the first page, in
// columns that share the card's width 3:3:2:2:3:3. A header or a date that
// does not fit its column takes more lines (a date breaks first between its
// day and its time); a word wider than its column, a name, a contact, a type
// and the status end in "…" with the whole in the tooltip.
class ProfileRecipients : public QWidget {
public:
    explicit ProfileRecipients(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("campaignRecipientsTable"));
        // The card's width, whatever the texts ask for; as tall as its rows.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // One row's height to start with; place() sets the real one as soon as there is content.
        setFixedHeight(kRowHeight);
    }
    int rows() const { return m_rows; }
    // Throws every label away and builds the table anew from the list. While loading, or with an
    // empty list, it holds a single note in place of headers and rows, and rows() stays 0. place()
    // then gives the cells their positions.
    void fill(const QList<CampaignRecipient>& recipients, bool loading)
    {
        for (const QList<Cell>& row : std::as_const(m_cells))
            for (const Cell& cell : row) {
                // deleteLater waits for the event loop, so the old labels are hidden at once;
                // otherwise they would show through the new ones until then.
                cell.label->hide();
                cell.label->deleteLater();
            }
        m_cells.clear();
        m_rows = 0;
        if (loading || recipients.isEmpty()) {
            QLabel* note = profileText(loading ? QStringLiteral("Loading…") : QStringLiteral("No recipients yet"), 13,
                500, tokens::kSecondaryGrey, this);
            // A row of exactly one cell is what place() takes for the note and stretches over the
            // full width.
            m_cells.append({ { note, Fit::Elided, note->text() } });
            profile::elide(note);
            showAll();
            return;
        }
        QList<Cell> heads;
        for (const QString& text :
            { QStringLiteral("Recipient Name"), QStringLiteral("Contact"), QStringLiteral("Type"),
                QStringLiteral("Status"), QStringLiteral("Scheduled Date"), QStringLiteral("Sent At") })
            heads.append({ profileText(text, 12, 700, tokens::kSecondaryGrey, this), Fit::Wrapped, text });
        m_cells.append(heads);
        for (const CampaignRecipient& rec : recipients) {
            // The e-mail address goes before the phone number, and an empty string counts as
            // missing, so a recipient with an empty address still shows the phone.
            const QString contact = rec.recipientEmail && !rec.recipientEmail->isEmpty() ? *rec.recipientEmail
                : rec.recipientPhone && !rec.recipientPhone->isEmpty()                   ? *rec.recipientPhone
                                                                                         : QStringLiteral("—");
            // `whole` keeps the full text beside the label, because place() overwrites the label's
            // own text with a broken or cut version and has to start from the full one at the next
            // width.
            auto cell = [this](const QString& text, tokens::Colour color, Fit fit) {
                const QString shown = text.isEmpty() ? QStringLiteral("—") : text;
                QLabel* l = profileText(shown, 12, 500, color, this);
                if (fit == Fit::Elided)
                    profile::elide(l);
                return Cell { l, fit, shown };
            };
            QList<Cell> row;
            row.append(cell(rec.recipientName, tokens::kTextOnSurface, Fit::Elided));
            row.append(cell(contact, tokens::kBrandBlue, Fit::Elided));
            row.append(cell(campaign_profile::humanise(rec.modelName), tokens::kTextOnSurface, Fit::Elided));
            const QString status = rec.messageStatus.value_or(QString());
            // Without a status there is a plain dash; a tag would be an empty coloured box.
            if (status.isEmpty()) {
                row.append(cell(QString(), tokens::kSecondaryGrey, Fit::Elided));
            } else {
                const RecipientColours colours = recipientColours(status);
                Cell tag = cell(campaign_profile::humanise(status), tokens::Colour { colours.text }, Fit::Chip);
                // The inset is the label's own margin, so its text is cut to the room inside.
                tag.label->setContentsMargins(kChipInset, 0, kChipInset, 0);
                // The mask drops the alpha byte and the padding keeps six digits: 0xFF00A0B0
                // becomes "#00a0b0". Without the zeros the leading ones would be lost and the
                // colour would not be valid.
                tag.label->setStyleSheet(QStringLiteral("QLabel { background: #%1; border-radius: 6px; }")
                                             .arg(colours.background & 0xFFFFFF, 6, 16, QLatin1Char('0')));
                tag.label->setToolTip(plainToolTip(tag.whole));
                row.append(tag);
            }
            row.append(cell(campaign_profile::formatDateTime(rec.scheduledTime), tokens::kTextOnSurface, Fit::Wrapped));
            row.append(cell(campaign_profile::formatDateTime(rec.sentAt), tokens::kTextOnSurface, Fit::Wrapped));
            m_cells.append(row);
            ++m_rows;
        }
        showAll();
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    static constexpr int kHeadHeight = 28;
    static constexpr int kRowHeight = 36;
    static constexpr int kChipHeight = 24;
    static constexpr int kChipInset = 6;
    static constexpr int kGap = 8;
    static constexpr int kLinePadding = 8;
    // These add up to 16, the number place() divides by; a changed share needs that divisor
    // changed too.
    static constexpr int kStretch[] = { 3, 3, 2, 2, 3, 3 };

    // Wrapped: as many lines as it takes; Elided: one line ending in "…";
    // Chip: the status tag, as wide as its text up to its column's width.
    enum class Fit { Wrapped, Elided, Chip };
    // The label is a child of the table, so a cell may be copied or dropped without freeing
    // anything; fill() does the deleting.
    struct Cell {
        QLabel* label = nullptr;
        Fit fit = Fit::Elided;
        QString whole;
    };

    // A label added to a parent that is already visible stays hidden until it is shown, so a
    // refill would otherwise leave the table blank.
    void showAll()
    {
        for (const QList<Cell>& row : std::as_const(m_cells))
            for (const Cell& cell : row)
                cell.label->show();
        place();
    }

    // `text` in lines no wider than `width`: whole on one when it fits, else
    // between words, a date's time always on a line of its own; a word wider
    // than `width` ends its line in "…".
    static QStringList linesOf(const QString& text, const QFontMetrics& fm, int width)
    {
        // A pixel or two spare: a label's own measure of bold text runs a little wider.
        const auto fits = [&](const QString& line) { return fm.horizontalAdvance(line) + 2 <= width; };
        if (fits(text))
            return { text };
        QString words = text;
        QString time;
        // Matches the comma and space before a time at the very end. The lookahead keeps the time
        // out of the match, so "MMM d, yyyy, HH:mm" splits into "MMM d, yyyy," and "HH:mm", with
        // the comma staying on the first part.
        static const QRegularExpression beforeTime(QStringLiteral(", (?=\\d{1,2}:\\d{2}$)"));
        if (const auto m = beforeTime.match(text); m.hasMatch()) {
            words = text.left(m.capturedStart() + 1);
            time = text.mid(m.capturedEnd());
        }
        QStringList lines;
        QString line;
        for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is taken even when it is too wide. That keeps empty lines
            // out of the result and leaves the word for the last loop to cut.
            if (line.isEmpty() || fits(longer)) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        lines << line;
        if (!time.isEmpty())
            lines << time;
        // What is still too wide here is a single word or the time, since lines of several words
        // were measured as they grew.
        for (QString& l : lines)
            if (!fits(l))
                l = shown_text::elided(fm, l, Qt::ElideRight, width);
        return lines;
    }

    // Works out the columns, then goes through the rows from top to bottom. Each row is passed
    // twice: the first pass breaks the wrapped texts to learn the row's height, the second places
    // all its cells with that height. It runs after every fill and every resize.
    void place()
    {
        if (m_cells.isEmpty())
            return;
        // Six columns have five gaps between them.
        const int room = std::max(0, width() - kGap * 5);
        int left[6];
        int span[6];
        int before = 0;
        for (int c = 0; c < 6; ++c) {
            // Both edges come from the running sum of shares, so rounding never adds up and the
            // last column ends at the widget's edge. At a width of 680, room is 640: the first
            // column is 0 to 120, the second starts at 128, the last starts at 560 and is 120
            // wide.
            left[c] = room * before / 16 + kGap * c;
            before += kStretch[c];
            span[c] = room * before / 16 + kGap * c - left[c];
        }
        int y = 0;
        m_bands.clear();
        for (int r = 0; r < m_cells.size(); ++r) {
            const QList<Cell>& row = m_cells[r];
            if (row.size() == 1) { // the note
                row.front().label->setGeometry(0, y, width(), kRowHeight);
                y += kRowHeight;
                continue;
            }
            // The least height: 28 px for the headers in row 0, 36 px for a recipient.
            int height = r == 0 ? kHeadHeight : kRowHeight;
            for (int c = 0; c < row.size(); ++c) {
                const Cell& cell = row[c];
                if (cell.fit != Fit::Wrapped)
                    continue;
                const QFontMetrics fm = cell.label->fontMetrics();
                const QStringList lines = linesOf(cell.whole, fm, span[c]);
                const QString shown = lines.join(QLatin1Char('\n'));
                // Set only when it differs, so a resize that breaks nothing anew does not make
                // every label lay itself out again.
                if (cell.label->text() != shown)
                    cell.label->setText(shown);
                // Lines that were merely broken join back to the full text with spaces, the date's
                // time included. A difference means a word lost its end, and the tooltip then
                // carries the whole.
                const bool cut = lines.join(QLatin1Char(' ')) != cell.whole;
                cell.label->setToolTip(cut ? plainToolTip(cell.whole) : QString());
                // With a line spacing of 15 px, one line needs 23 px and the row stays at 36,
                // while two lines need 38 and the row grows to that.
                height = std::max(height, int(lines.size()) * fm.lineSpacing() + kLinePadding);
            }
            for (int c = 0; c < row.size(); ++c) {
                const Cell& cell = row[c];
                if (cell.fit != Fit::Chip) {
                    cell.label->setGeometry(left[c], y, span[c], height);
                    continue;
                }
                const QFontMetrics fm = cell.label->fontMetrics();
                // The label's own margins take 6 px on either side, so the text is cut to what is
                // left and the "…" stays inside the tag.
                const int inside = std::max(0, span[c] - 2 * kChipInset);
                const QString shown = shown_text::elided(fm, cell.whole, Qt::ElideRight, inside);
                if (cell.label->text() != shown)
                    cell.label->setText(shown);
                // A text of 50 px gives a tag of 50 + 12 + 1 = 63 px, but never more than its
                // column. In a row of 36 px the tag sits 6 px down.
                const int wide = std::min(span[c], fm.horizontalAdvance(shown) + 2 * kChipInset + 1);
                cell.label->setGeometry(left[c], y + (height - kChipHeight) / 2, wide, kChipHeight);
            }
            // Row 0 holds the headers and gets no band, so the first band belongs to the first
            // recipient.
            if (r > 0)
                m_bands.append(QRect(0, y, width(), height));
            y += height;
        }
        // Setting the height causes another resize and so another call of place(). The heights
        // depend on the width alone, so that second call finds them equal and the recursion ends.
        if (y != this->height())
            setFixedHeight(y);
        update();
    }

    // Recipient rows alternate white and a light grey, the first white.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (qsizetype i = 1; i < m_bands.size(); i += 2)
            p.fillRect(m_bands[i], tokens::color(tokens::kOddRowTint));
    }

    QList<QList<Cell>> m_cells; // the headers first, then a row a recipient
    QList<QRect> m_bands; // each recipient row's place, in order
    int m_rows = 0;
};

// What a drawer holds while it is open, shared by both forms: `first` and `second` are name and
// description in one, the two ends of the range in the other. As a child of the form it lives
// exactly as long as the fields that point into it.
class CampaignProfileFormState : public QObject {
public:
    explicit CampaignProfileFormState(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("campaignProfileFormState"));
    }
    TextEditingController first;
    TextEditingController second;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    QString unit;
};

// Missing, blank and unreadable text all give no value. The date field then starts empty, and the
// date is left out of the update unless one is picked.
std::optional<QDateTime> profileParsed(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

// Sends the form's body; an answer that comes after the drawer closed shows nothing.
QCoro::Task<> profileSave(QPointer<EditDrawerForm> form, QPointer<CampaignDetailController> c, json::Object body,
    std::function<void()> onSaved)
{
    if (!form || !c)
        co_return;
    form->setSaving(true);
    const CampaignDetailController::SaveResult result = co_await c->patchCampaign(std::move(body));
    // The form can be destroyed while the answer is awaited, and the pointer is null then. In that
    // case `onSaved` is not run either, so a drawer closed early does not reload the profile.
    if (!form)
        co_return;
    form->setSaving(false);
    // The saving state is already off and the form untouched, so the input can be corrected and
    // sent again.
    if (!result.ok) {
        customSnackBar(result.message, ToastType::failed);
        co_return;
    }
    // Closes first and reloads last. `onSaved` is this coroutine's own copy, so it can still be
    // called after the form that started the save has gone.
    closeDesktopEditDrawer(form);
    customSnackBar(QStringLiteral("Campaign updated successfully"), ToastType::success);
    if (onSaved)
        onSaved();
}

// The class has no meta-object of its own, so the state is found by object name and cast. That
// name must be given to no other direct child of the form. Null comes back when there is no state,
// and the save callbacks check for it.
CampaignProfileFormState* profileStateOf(QObject* form)
{
    return static_cast<CampaignProfileFormState*>(
        form->findChild<QObject*>(QStringLiteral("campaignProfileFormState"), Qt::FindDirectChildrenOnly));
}

} // namespace

QWidget* campaignBasicDetailsEditForm(
    const Campaign& campaign, CampaignDetailController* ctrl, std::function<void()> onSaved);
QWidget* campaignTimeSpanEditForm(
    const Campaign& campaign, CampaignDetailController* ctrl, std::function<void()> onSaved);

namespace {

// Opens the drawer `make` builds for the campaign shown; its save loads the profile again.
QCoro::Task<> editShownCampaign(QWidget* context, QPointer<CampaignDetailController> c,
    QWidget* (*make)(const Campaign&, CampaignDetailController*, std::function<void()>))
{
    // Until a campaign has loaded there is nothing to edit, and no drawer opens.
    if (!c || !c->campaign.peek())
        co_return;
    // Runs when the save is done, by which time the page and its controller may have been closed,
    // hence the check.
    auto reload = [c] {
        if (c)
            QCoro::connect(c->fetchAll(), c.data(), [] {});
    };
    co_await showDesktopEditDrawerValue(context, make(*c->campaign.peek(), c, reload));
}

} // namespace

// The save callback is handed over before the state exists, so it looks the state up when it runs.
// It holds its own copy of the campaign, because the patch depends on whether the record had a
// description when the drawer opened.
QWidget* campaignBasicDetailsEditForm(
    const Campaign& campaign, CampaignDetailController* ctrl, std::function<void()> onSaved)
{
    QPointer<CampaignDetailController> c(ctrl);
    EditDrawerForm* form
        = saveDrawerForm(QStringLiteral("Edit Basic Details"), [campaign, c, onSaved](EditDrawerForm* f) {
              CampaignProfileFormState* st = profileStateOf(f);
              // A blank name sends nothing and leaves the drawer open.
              if (!st || st->first.text().trimmed().isEmpty())
                  return;
              QCoro::connect(profileSave(f, c,
                                 campaign_profile::basicDetailsPatch(
                                     campaign, st->first.text(), st->second.text(), st->start, st->end),
                                 onSaved),
                  f, [] {});
          });
    form->setObjectName(QStringLiteral("campaignBasicDetailsEditForm"));
    auto* state = new CampaignProfileFormState(form);
    state->first.setText(campaign.campaignName);
    state->second.setText(campaign.description.value_or(QString()));
    state->start = profileParsed(campaign.startDatetime);
    state->end = profileParsed(campaign.endDatetime);
    auto* name = new DrawerTextField({ &state->first, QStringLiteral("Campaign name") }, form);
    name->setObjectName(QStringLiteral("campaignEditNameField"));
    form->addField(QStringLiteral("Campaign Name"), true, name);
    DrawerTextField::Options descOptions { &state->second, QStringLiteral("What is this campaign for?") };
    descOptions.maxLines = 3;
    auto* desc = new DrawerTextField(descOptions, form);
    desc->setObjectName(QStringLiteral("campaignEditDescriptionField"));
    form->addField(QStringLiteral("Description"), false, desc);
    for (const bool isStart : { true, false }) {
        // A reference into the state, used for the field's first text only; later changes go
        // through onPicked.
        const std::optional<QDateTime>& value = isStart ? state->start : state->end;
        // The callback has to reach a field that is built from the very options holding the
        // callback. The shared pointer is captured empty and filled once the field exists.
        auto holder = std::make_shared<QPointer<DrawerDateField>>();
        DrawerDateField::Options o;
        // Taken in local time, since an instant late in the evening can already belong to the next
        // day in UTC, and the field would show the wrong day.
        o.valueText = value ? app_clock::local(*value).date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
        o.hint = isStart ? QStringLiteral("Pick start date") : QStringLiteral("Pick end date");
        o.initialDate = value ? app_clock::local(*value).date() : app_clock::today();
        o.firstDate = QDate(2000, 1, 1);
        o.lastDate = QDate(2100, 1, 1);
        o.onPicked = [state, isStart, holder](const QDate& day) {
            std::optional<QDateTime>& v = isStart ? state->start : state->end;
            // The day changes; a time of day already set stays.
            const QTime time = v ? app_clock::local(*v).time() : QTime(0, 0);
            // A value of 14:30 moved to another day stays at 14:30; with no value before, the day
            // starts at midnight. This is what the save reads, while the calls below only refresh
            // the field.
            v = QDateTime(day, time);
            if (*holder) {
                (*holder)->setValueText(day.toString(QStringLiteral("yyyy-MM-dd")));
                (*holder)->setInitialDate(day);
            }
        };
        auto* field = new DrawerDateField(o, form);
        field->setObjectName(
            isStart ? QStringLiteral("campaignEditStartField") : QStringLiteral("campaignEditEndField"));
        *holder = field;
        form->addField(isStart ? QStringLiteral("Start Date") : QStringLiteral("End Date"), true, field);
    }
    return form;
}

// Edits unit, start and end of the range, which go out together in one update even if just one was
// changed.
QWidget* campaignTimeSpanEditForm(
    const Campaign& campaign, CampaignDetailController* ctrl, std::function<void()> onSaved)
{
    QPointer<CampaignDetailController> c(ctrl);
    EditDrawerForm* form = saveDrawerForm(QStringLiteral("Edit Time Span"), [c, onSaved](EditDrawerForm* f) {
        CampaignProfileFormState* st = profileStateOf(f);
        if (!st)
            return;
        const auto range = campaign_time_span::readRange(st->first.text(), st->second.text());
        // No usable range in the two texts means nothing is sent and the drawer stays open.
        if (!range)
            return;
        const auto [start, end] = *range;
        json::Object body { { "time_span_type", json::toJsonString(st->unit) }, { "time_span_start_range", start },
            { "time_span_end_range", end } };
        QCoro::connect(profileSave(f, c, std::move(body), onSaved), f, [] {});
    });
    form->setObjectName(QStringLiteral("campaignTimeSpanEditForm"));
    auto* state = new CampaignProfileFormState(form);
    // A record without a time span opens with SECONDS, 1 and 2, and saving without a change stores
    // these.
    state->unit = campaign.timeSpanType.value_or(QStringLiteral("SECONDS"));
    state->first.setText(QString::number(campaign.timeSpanStartRange.value_or(1)));
    state->second.setText(QString::number(campaign.timeSpanEndRange.value_or(2)));
    // The fields are bound to the state by pointer, so a chosen unit is in the state without any
    // callback here.
    campaign_time_span::addDrawerFields(form, &state->unit, &state->first, &state->second,
        { QString(), QStringLiteral("campaignEditStartRange"), QStringLiteral("campaignEditEndRange") });
    return form;
}

struct CampaignProfileScreenDesktop::Private {
    CampaignProfileScreenDesktop* q = nullptr;
    // Another profile opened over this one replaces the registered controller.
    QPointer<CampaignDetailController> ctrl;
    qint64 id = 0;
    // Its pages are found by number: 0 loading, 1 not found, 2 the columns.
    QStackedWidget* stack = nullptr;
    // Null until a campaign is first shown. The edit links and the table below point into it and
    // are set again at each rebuild, so none of them may be kept across one.
    QWidget* columns = nullptr;
    ProfileEditLink* basicEdit = nullptr;
    ProfileEditLink* spanEdit = nullptr;
    ProfileRecipients* recipients = nullptr;

    void updateFrame()
    {
        if (!ctrl)
            return;
        const auto& campaign = ctrl->campaign.peek();
        // "Not found" appears only once loading has ended without a campaign. While a shown
        // campaign is fetched again its columns stay in view, as this branch is not taken.
        if (!campaign) {
            stack->setCurrentIndex(ctrl->isLoadingDetail.peek() ? 0 : 1);
            return;
        }
        rebuildColumns(*campaign);
        stack->setCurrentIndex(2);
    }

    void updateRecipients()
    {
        // Recipients can arrive before the campaign, when there is no table yet. Nothing is lost:
        // middleColumn calls this again as soon as it has built one.
        if (!recipients || !ctrl)
            return;
        // The loading note is for an empty list; on a reload the rows already shown stay until new
        // ones come.
        recipients->fill(
            ctrl->recipients.peek(), ctrl->isLoadingRecipients.peek() && ctrl->recipients.peek().isEmpty());
    }

    // A section's edit link: it runs the page's `edit`.
    ProfileEditLink* editLink(const char* name, QCoro::Task<> (CampaignProfileScreenDesktop::*edit)(), QWidget* parent)
    {
        // Takes a pointer to a member function, so both links share this wiring. A click starts
        // that coroutine with the page as its context.
        auto* link = new ProfileEditLink(parent);
        link->setObjectName(QString::fromLatin1(name));
        QPointer<CampaignProfileScreenDesktop> guard(q);
        QObject::connect(link, &QAbstractButton::clicked, q, [guard, edit] {
            if (guard)
                QCoro::connect((guard.data()->*edit)(), guard.data(), [] {});
        });
        return link;
    }

    QWidget* leftColumn(const Campaign& c, QWidget* parent)
    {
        auto* content = new QWidget(parent);
        auto* col = profileColumnLayout(content, 0, 4);
        auto* identity = new ProfileCard(content);
        auto* idCol = profileCardLayout(identity);
        // Each piece is centred on its own: the name has the card's whole width.
        idCol->addWidget(new ProfileAvatar(c.campaignName, identity), 0, Qt::AlignHCenter);
        auto* name = profileText(
            c.campaignName.isEmpty() ? QStringLiteral("—") : c.campaignName, 16, 700, tokens::kTextOnSurface, identity);
        name->setObjectName(QStringLiteral("campaignProfileName"));
        name->setAlignment(Qt::AlignHCenter);
        // 280 less two paddings of 16 and another 8 leaves 240 px. It is worked out from the
        // constants because the label has not been laid out yet and has no width to ask for.
        profile::wrapOrElide(name, kSideColumnWidth - 2 * kCardPadding - 8);
        idCol->addWidget(name);
        const QString type = campaign_profile::humanise(c.campaignType);
        // Without a type the line is dropped here, while the field in the card below shows "—".
        if (!type.isEmpty())
            idCol->addWidget(profileText(type, 13, 500, tokens::kSecondaryGrey, identity), 0, Qt::AlignHCenter);
        idCol->addWidget(new ProfileChip(c.campaignStatus.isEmpty() ? QStringLiteral("—") : c.campaignStatus.toUpper(),
                             campaign_profile::statusAccent(c.campaignStatus), identity),
            0, Qt::AlignHCenter);
        col->addWidget(identity);

        basicEdit = editLink("campaignBasicDetailsEdit", &CampaignProfileScreenDesktop::editBasicDetails, content);
        const auto [basic, bCol]
            = titledCard(content, QStringLiteral("info_outline"), QStringLiteral("Basic Details"), basicEdit);
        bCol->addWidget(
            profileField(QStringLiteral("Campaign Name"), c.campaignName, basic, nullptr, FieldText::OneLine));
        bCol->addWidget(profileField(QStringLiteral("Campaign Type"), type, basic));
        bCol->addWidget(profileField(QStringLiteral("Status"), QString(), basic,
            c.campaignStatus.isEmpty() ? nullptr
                                       : new ProfileChip(c.campaignStatus.toUpper(),
                                           campaign_profile::statusAccent(c.campaignStatus), nullptr)));
        bCol->addWidget(profileField(QStringLiteral("Description"), c.description.value_or(QString()), basic));
        bCol->addWidget(
            profileField(QStringLiteral("Start Date"), campaign_profile::formatDateTime(c.startDatetime), basic));
        bCol->addWidget(
            profileField(QStringLiteral("End Date"), campaign_profile::formatDateTime(c.endDatetime), basic));
        col->addWidget(basic);

        spanEdit = editLink("campaignTimeSpanEdit", &CampaignProfileScreenDesktop::editTimeSpan, content);
        const auto [span, sCol]
            = titledCard(content, QStringLiteral("schedule"), QStringLiteral("Time Span"), spanEdit);
        sCol->addWidget(profileField(QStringLiteral("Unit"), c.timeSpanType.value_or(QString()).toUpper(), span));
        // A missing number becomes "—" in the field, whereas a stored 0 is shown as "0".
        auto number = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
        sCol->addWidget(profileField(QStringLiteral("Start Range"), number(c.timeSpanStartRange), span));
        sCol->addWidget(profileField(QStringLiteral("End Range"), number(c.timeSpanEndRange), span));
        col->addWidget(span);
        col->addStretch(1);
        return content;
    }

    QWidget* middleColumn(const Campaign& c, QWidget* parent)
    {
        auto* content = new QWidget(parent);
        auto* col = profileColumnLayout(content, 4, 4);
        auto* stats = new QGridLayout;
        stats->setSpacing(10);
        // A campaign without statistics still gets all its cards, filled from a default
        // RecipientStats.
        const RecipientStats s = c.recipientStats.value_or(RecipientStats());
        const struct {
            qint64 count;
            const char* label;
            tokens::Colour color;
        } cards[] = { { c.totalRecipients.value_or(0), "Total Recipients", tokens::kTextOnSurface },
            { s.delivered, "Delivered", tokens::kPositiveGreen }, { s.pending, "Pending", tokens::kAccentAmber },
            { s.failed, "Failed", tokens::kDangerRed } };
        // The card's place in the grid: 0 to 3 become row and column (0,0), (0,1), (1,0) and
        // (1,1).
        int at = 0;
        for (const auto& k : cards) {
            auto* card = new ProfileCard(content);
            auto* kc = profileCardLayout(card, 14);
            auto* n = profileText(QString::number(k.count), 22, 700, k.color, card);
            // The name is the label without its spaces, as in "campaignStatTotalRecipients", so
            // rewording a label renames the widget.
            n->setObjectName(QStringLiteral("campaignStat") + QString::fromLatin1(k.label).remove(u' '));
            kc->addWidget(n);
            kc->addWidget(profileText(QString::fromLatin1(k.label), 12, 500, tokens::kSecondaryGrey, card));
            // Two by two: the middle column is narrow at the smallest window.
            stats->addWidget(card, at / 2, at % 2);
            ++at;
        }
        col->addLayout(stats);

        const auto [overview, oCol]
            = titledCard(content, QStringLiteral("info_outline"), QStringLiteral("Campaign Overview"));
        auto* grid = new QGridLayout;
        grid->addWidget(profileField(QStringLiteral("Campaign Status"), QString(), overview,
                            c.campaignStatus.isEmpty() ? nullptr
                                                       : new ProfileChip(c.campaignStatus.toUpper(),
                                                           campaign_profile::statusAccent(c.campaignStatus), nullptr)),
            0, 0);
        grid->addWidget(
            profileField(QStringLiteral("Created On"), campaign_profile::formatDateTime(c.createdOn), overview), 0, 1);
        grid->addWidget(
            profileField(QStringLiteral("Updated At"), campaign_profile::formatDateTime(c.updatedAt), overview), 1, 0);
        grid->addWidget(profileField(QStringLiteral("List Name"), c.listName.value_or(QString()), overview), 1, 1);
        oCol->addLayout(grid);
        col->addWidget(overview);

        const auto [list, lCol] = titledCard(content, QStringLiteral("groups"), QStringLiteral("Recipients List"));
        recipients = new ProfileRecipients(list);
        lCol->addWidget(recipients);
        col->addWidget(list);
        col->addStretch(1);
        // The new table is empty, and a change of the campaign alone brings no notice about
        // recipients, so it is filled from what the controller already has.
        updateRecipients();
        return content;
    }

    QWidget* rightColumn(const Campaign& c, QWidget* parent)
    {
        auto* content = new QWidget(parent);
        auto* col = profileColumnLayout(content, 4, 0);
        const auto [info, iCol] = titledCard(content, QStringLiteral("fingerprint"), QStringLiteral("Record Info"));
        const std::pair<const char*, std::optional<QString>> rows[] = { { "Created On", c.createdOn },
            { "Updated At", c.updatedAt }, { "Start Date", c.startDatetime }, { "End Date", c.endDatetime } };
        for (const auto& [label, value] : rows) {
            // The wording has to be chosen here, because profileField would turn an empty date
            // into "—".
            const QString shown = campaign_profile::formatDateTime(value);
            iCol->addWidget(profileField(
                QString::fromLatin1(label), shown.isEmpty() ? QStringLiteral("Not Available") : shown, info));
        }
        col->addWidget(info);

        const auto [preview, pCol]
            = titledCard(content, QStringLiteral("description"), QStringLiteral("Template Preview"));
        const auto& t = c.messageTemplateInfo;
        if (t && t->templateSubject && !t->templateSubject->isEmpty()) {
            auto* subject = profileText(*t->templateSubject, 13, 600, tokens::kTextOnSurface, preview);
            subject->setWordWrap(true);
            pCol->addWidget(subject);
        }
        // Trimmed, so a body of nothing but white space counts as no template.
        const QString body = t ? t->templateBody.value_or(QString()).trimmed() : QString();
        if (body.isEmpty()) {
            pCol->addWidget(
                profileText(QStringLiteral("No template attached"), 13, 500, tokens::kSecondaryGrey, preview));
        } else {
            // The body is the editor's HTML: through the one safe view, nothing
            // fetched, as tall as its text on a painted box (a padding of a
            // style sheet would cut its first and last lines), so the column
            // scrolls through all of it.
            auto [box, boxCol] = dtCardBox(
                DtCardLook { .fill = tokens::color(tokens::kSelectedRow), .radius = 8 }, preview, { 8, 8, 8, 8 });
            box->setObjectName(QStringLiteral("campaignTemplateBox"));
            auto* html = new AppHtmlView(body, {}, box);
            html->setObjectName(QStringLiteral("campaignTemplateBody"));
            // The view's own background would cover the tinted box painted behind it.
            html->viewport()->setAutoFillBackground(false);
            html->setFrameShape(QFrame::NoFrame);
            boxCol->addWidget(html);
            pCol->addWidget(box);
        }
        col->addWidget(preview);
        col->addStretch(1);
        return content;
    }

    // Builds the new columns completely before the old ones go. The caller has to select page 2
    // afterwards, since taking the old page out makes the stack show another.
    void rebuildColumns(const Campaign& c)
    {
        auto* fresh = new QWidget(stack);
        auto* row = box::row(fresh, QMargins(0, 0, 0, 0), 12);
        auto* left = clearScrollOf(leftColumn(c, fresh), fresh);
        left->setFixedWidth(kSideColumnWidth);
        row->addWidget(left);
        auto* middle = clearScrollOf(middleColumn(c, fresh), fresh);
        row->addWidget(middle, 1);
        auto* right = clearScrollOf(rightColumn(c, fresh), fresh);
        right->setFixedWidth(kSideColumnWidth);
        row->addWidget(right);
        for (QScrollArea* column : { left, middle, right })
            dt::styleScrollBars(column);
        if (columns) {
            // Taken out before the new one goes in, so the new columns land on index 2, where
            // updateFrame looks for them. The old ones are deleted later, as one of their widgets
            // may still be handling an event.
            stack->removeWidget(columns);
            columns->deleteLater();
        }
        columns = fresh;
        stack->insertWidget(2, fresh);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

// The order matters: the controller is registered first, then the stack's pages are made, then the
// subscriptions, and the fetch comes last.
CampaignProfileScreenDesktop::CampaignProfileScreenDesktop(qint64 campaignId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->id = campaignId;
    setObjectName(QStringLiteral("campaignProfileScreenDesktop"));
    auto& locator = core::ServiceLocator::instance();
    // A controller left by another profile goes first, so the one registered next is the one a
    // lookup finds. The locator owns it; this page keeps just a guarded pointer.
    locator.remove<CampaignDetailController>({}, true);
    d->ctrl = locator.put(std::make_unique<CampaignDetailController>());
    // Has to be set before fetchAll below.
    d->ctrl->campaignId = campaignId;

    auto* outer = box::column(this, QMargins(20, 16, 20, 16));
    d->stack = new QStackedWidget(this);
    auto* loading = profileText(QStringLiteral("Loading…"), 14, 500, tokens::kSecondaryGrey, d->stack);
    loading->setAlignment(Qt::AlignCenter);
    // The order of adding gives the pages their numbers: this is 0 and the next is 1.
    d->stack->addWidget(loading);
    auto* missing = new QWidget(d->stack);
    auto* mCol = new QVBoxLayout(missing);
    mCol->addStretch(1);
    mCol->addWidget(
        new MaterialIcon(QStringLiteral("campaign"), 48, dt::c(tokens::kBorderGrey), missing), 0, Qt::AlignHCenter);
    mCol->addWidget(profileText(QStringLiteral("Campaign not found"), 15, 600, tokens::kSecondaryGrey, missing), 0,
        Qt::AlignHCenter);
    mCol->addStretch(1);
    d->stack->addWidget(missing);
    outer->addWidget(d->stack);

    auto frame = [this] { d->updateFrame(); };
    // Both values decide which page is shown, and they change at different moments, so each one
    // runs the same update.
    core::onChange(d->ctrl->campaign.notifier(), d->lifetime, frame);
    core::onChange(d->ctrl->isLoadingDetail.notifier(), d->lifetime, frame);
    auto recipients = [this] { d->updateRecipients(); };
    core::onChange(d->ctrl->recipients.notifier(), d->lifetime, recipients);
    core::onChange(d->ctrl->isLoadingRecipients.notifier(), d->lifetime, recipients);
    // Started after the subscriptions, so a value that changes right at the start is not missed.
    QCoro::connect(d->ctrl->fetchAll(), d->ctrl.data(), [] {});
    // Subscriptions report changes only; this call sets the page for the state as it is now.
    d->updateFrame();
}

CampaignProfileScreenDesktop::~CampaignProfileScreenDesktop()
{
    // The subscriptions go before the controller they watch.
    CampaignDetailController* ctrl = d->ctrl.data();
    d.reset();
    // A second profile opened over this one has put its own controller in the locator, and that
    // one must stay. If ours has already been replaced and deleted, the pointer is null and
    // nothing is removed.
    if (ctrl && core::ServiceLocator::instance().find<CampaignDetailController>() == ctrl)
        core::ServiceLocator::instance().remove<CampaignDetailController>({}, true);
}

CampaignDetailController* CampaignProfileScreenDesktop::controller() const
{
    return d->ctrl;
}

// 0 while loading, 1 when no campaign was found, 2 when the columns are shown.
int CampaignProfileScreenDesktop::shownState() const
{
    return d->stack->currentIndex();
}

// Null until a campaign has been shown, and a different widget after every rebuild, so ask again
// instead of keeping it. The same goes for the two getters below.
QWidget* CampaignProfileScreenDesktop::basicDetailsEditLink() const
{
    return d->basicEdit;
}

QWidget* CampaignProfileScreenDesktop::timeSpanEditLink() const
{
    return d->spanEdit;
}

QWidget* CampaignProfileScreenDesktop::recipientsTable() const
{
    return d->recipients;
}

void CampaignProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

QCoro::Task<> CampaignProfileScreenDesktop::editBasicDetails()
{
    return editShownCampaign(this, d->ctrl, &campaignBasicDetailsEditForm);
}

QCoro::Task<> CampaignProfileScreenDesktop::editTimeSpan()
{
    return editShownCampaign(this, d->ctrl, &campaignTimeSpanEditForm);
}

QWidget* createCampaignProfileScreenDesktop(const QString& argument, QWidget* parent)
{
    // An argument that is not a number becomes id 0.
    return new CampaignProfileScreenDesktop(argument.toLongLong(), parent);
}
