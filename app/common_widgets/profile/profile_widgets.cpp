/*
 * Builds the small pieces profile pages are made of: labels, icons, cards, field rows, grids,
 * chips, links and action tiles. Text gets its plain format, font and colour from setTextLook, and
 * boxes get theirs from a DtCardLook. Field rows and section bands paint their icon and caption
 * themselves, at rectangles their layout hands to items that are not widgets. Builders given no
 * parent, layout or grid to build into return a widget without a parent, which the caller must
 * place. The "open" builders create the container inside its final parent and return the part
 * still to be filled.
 */
#include "common_widgets/profile/profile_widgets.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_measured_label.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_selectable_label.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/layout_slot.h"
#include "utils/colour_hash.h"
#include "utils/link_launcher.h"
#include "utils/methods.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace profile {
namespace {

// An icon of a fixed square size. It is a QLabel only by type: painting is replaced, so a text set
// on it would not show. The icon's name doubles as the accessible name.
class IconLabel : public QLabel {
public:
    IconLabel(QString name, int px, QRgb color, QWidget* parent)
        : QLabel(parent)
        , m_name(std::move(name))
        , m_color(color)
    {
        setFixedSize(px, px);
        setAccessibleName(m_name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        icons::paint(p, rect(), m_name, QColor::fromRgba(m_color));
    }

private:
    QString m_name;
    QRgb m_color;
};

// A label's type in the profile's look: `base` at `px` pixels of `weight`.
QFont lookFont(QFont base, int px, int weight)
{
    base.setPixelSize(px);
    base.setWeight(QFont::Weight(weight));
    return base;
}

// The caption of a field row as its layout sees it: sized as a plain label of
// the same text and look (a twin label measures it, the hints kept by text),
// and painted by the row where that label would sit. A record's pages show
// dozens of captions, each otherwise a widget built, styled, measured and
// shown.
class CaptionItem : public QLayoutItem {
public:
    CaptionItem(QString text, const QFont& font)
        : m_text(std::move(text))
        , m_font(font)
    {
        // One hidden label measures for all items and is never deleted. Each item sets both font
        // and text, since the twin still holds those of the item before. As a widget, it ties the
        // making of items to the GUI thread.
        static DtMeasuredLabel* twin = [] {
            auto* l = new DtMeasuredLabel;
            l->setTextFormat(Qt::PlainText);
            return l;
        }();
        twin->setFont(m_font);
        twin->setText(m_text);
        // As a label's layout item: its hint at least its least size.
        m_least = twin->minimumSizeHint();
        m_hint = twin->sizeHint().expandedTo(m_least);
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSize() const override { return m_least; }
    QSize maximumSize() const override { return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
    Qt::Orientations expandingDirections() const override { return {}; }
    QSizePolicy::ControlTypes controlTypes() const override { return QSizePolicy::Label; }
    bool isEmpty() const override { return false; }
    // The layout's rectangle is only stored; nothing repaints from here. The owning widget reads
    // it in its next paintEvent.
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }

    // As a plain label draws its text: the style's item text, left and
    // centred across the height, in the label's font and colour.
    void paint(QPainter& p, const QWidget* row, QRgb color) const
    {
        // A copy of the row's palette, so the caption's colour does not spread to the row or its
        // children.
        QPalette pal = row->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(color));
        p.save();
        p.setClipRect(m_rect); // a label paints inside itself only
        p.setFont(m_font);
        row->style()->drawItemText(&p, m_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, pal,
            row->isEnabled(), m_text, QPalette::WindowText);
        p.restore();
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QFont m_font;
    QSize m_hint;
    QSize m_least;
    QRect m_rect;
};

// A widget that paints the icon of its row itself, at the left end of `line`
// (a row layout on it whose left margin keeps the icon's room and the gap
// after it), centred across the row's height: where a fixed-size icon widget
// first in the row would sit. A page shows dozens of these rows, and a
// widget of its own is built, styled, measured and shown for each icon.
class LeadingIconRow : public QWidget {
public:
    LeadingIconRow(QString name, int px, QRgb color, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_px(px)
        , m_color(color)
    {
    }
    // The row on this widget that the icon leads; its left margin is set here.
    void lead(QBoxLayout* line, int gap)
    {
        // The icon takes no layout item; its room is bought with the left margin. In a field row
        // the icon is 12 and the gap 4, so a margin of 0 becomes 16. Each call adds to the margin
        // again, so call it once for a line.
        m_line = line;
        QMargins margins = line->contentsMargins();
        margins.setLeft(margins.left() + m_px + gap);
        line->setContentsMargins(margins);
    }
    // Appends to the led row a caption this widget paints: `text` in
    // `px`-pixel type of `weight`, in `color`, where a label would be.
    void addCaption(const QString& text, int px, int weight, QRgb color)
    {
        // Needs lead() first, since the item goes into m_line, which then owns it. The font is
        // taken from this widget now, so a later font change does not reach the caption or its
        // measured size.
        m_caption = new CaptionItem(shown_text::forLabel(text), lookFont(font(), px, weight));
        m_captionColor = color;
        m_line->addItem(m_caption);
        // The caption just added is the last item; its stretch of 1 lets it take the width the
        // other items leave.
        m_line->setStretch(m_line->count() - 1, 1);
        setAccessibleName(m_caption->text());
    }
    QString caption() const { return m_caption ? m_caption->text() : QString(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_line)
            return;
        // The line's geometry includes its margins, so row.x() is the left end of the room lead()
        // reserved, and the caption starts after it.
        const QRect row = m_line->geometry();
        QPainter p(this);
        icons::paint(
            p, QRect(row.x(), row.y() + (row.height() - m_px) / 2, m_px, m_px), m_name, QColor::fromRgba(m_color));
        if (m_caption)
            m_caption->paint(p, this, m_captionColor);
    }

private:
    QString m_name;
    int m_px;
    QRgb m_color;
    QBoxLayout* m_line = nullptr;
    CaptionItem* m_caption = nullptr; // owned by m_line
    QRgb m_captionColor = 0;
};

// A painted square box with one icon at its middle, painted by the box:
// where an icon widget in a row with margins of half the room left around
// it would sit, inside the border (which counts as contents margin).
class IconTile : public DtPaintedCard {
public:
    IconTile(const DtCardLook& look, QString name, int size, int iconPx, QRgb color, QWidget* parent = nullptr)
        : DtPaintedCard(look, parent)
        , m_name(std::move(name))
        , m_iconPx(iconPx)
        , m_color(color)
    {
        setFixedSize(size, size);
    }

    // The icon of a tile `width` across whose room inside its border is `contents`.
    static void paintIcon(QPainter& p, const QRect& contents, int width, const QString& name, int iconPx, QRgb color)
    {
        // The margin comes from the full width but is taken off the room inside the border. A 40
        // tile with an 18 icon has m = 11: without a border the room is 18 and the icon starts at
        // 11. With a border of 1 the contents are 38 from 1, so the room is 16 from 12. std::min
        // then makes the offset 0 instead of negative, and the icon starts at 12.
        const int m = (width - iconPx) / 2;
        const QRect room = contents.adjusted(m, m, -m, -m);
        const auto start = [iconPx](int from, int length) { return from + (length - std::min(length, iconPx)) / 2; };
        icons::paint(p, QRect(start(room.x(), room.width()), start(room.y(), room.height()), iconPx, iconPx), name,
            QColor::fromRgba(color));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The card's box goes first; the icon is painted over it.
        DtPaintedCard::paintEvent(event);
        QPainter p(this);
        paintIcon(p, contentsRect(), width(), m_name, m_iconPx, m_color);
    }

private:
    QString m_name;
    int m_iconPx;
    QRgb m_color;
};

// The band atop an overview section. Its icon tile and title are painted by
// the band, where a tile widget and a title label would sit: a layout item
// of the tile's fixed size and a caption item of the title's look.
class SectionBand : public QWidget {
public:
    // Sets up a row of tile slot, gap and title, which line() lets the section extend with its
    // edit link. The title's stretch pushes whatever is added later to the right end. The band
    // paints no background: the card holding it is told to do so through setHeaderBand.
    SectionBand(const QString& iconName, const QString& title, QWidget* parent)
        : QWidget(parent)
        , m_icon(iconName)
    {
        m_tileLook.fill = tint(tokens::kBrandBlue, 0.10);
        m_tileLook.radius = 6;
        m_line = box::row(this, { 14, 10, 14, 11 }); // the band's rule is its last line
        // The slot reserves 26 by 26 and paints nothing; paintEvent reads its geometry back to
        // draw the tile there. With the 10 above and 11 below, the band needs at least 47 of
        // height.
        m_tile = new box::Slot(QSize(kTile, kTile), QSize(kTile, kTile));
        m_line->addItem(m_tile);
        m_line->addSpacing(8);
        m_title = new CaptionItem(shown_text::forLabel(title), lookFont(font(), 13, QFont::Bold));
        m_line->addItem(m_title);
        m_line->setStretch(m_line->count() - 1, 1);
        setAccessibleName(m_title->text());
    }
    QHBoxLayout* line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Where a fixed tile widget would sit: centred in the room it is given.
        const QRect room = m_tile->geometry();
        // Never larger than 26, but smaller when the layout gives less room, so the tile does not
        // spill out of its slot.
        const QSize size = room.size().boundedTo(QSize(kTile, kTile));
        const QRect tile(room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2,
            size.width(), size.height());
        p.save();
        // The card is painted from its own origin. The restore after it matters, because paintIcon
        // and the title use the band's coordinates.
        p.translate(tile.topLeft());
        dt::paintCard(p, QRectF(0, 0, tile.width(), tile.height()), m_tileLook);
        p.restore();
        IconTile::paintIcon(p, tile, tile.width(), m_icon, 14, tokens::kBrandBlue);
        m_title->paint(p, this, tokens::kTextPrimarySlate);
    }

private:
    static constexpr int kTile = 26;

    QString m_icon;
    DtCardLook m_tileLook;
    QHBoxLayout* m_line = nullptr;
    box::Slot* m_tile = nullptr; // owned by m_line
    CaptionItem* m_title = nullptr; // owned by m_line
};

// A label that runs a function on a left click. The release must fall inside the label, so
// dragging off it before letting go cancels the click.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onClick) {
            const auto run = m_onClick; // the handler may rebuild the card holding this label
            run();
        }
    }

private:
    std::function<void()> m_onClick;
};

// Keeps a label's text cut to its width. It works from the "fullText" property that elide()
// stores, not from the shown text, so a label that grows again gets its lost letters back.
class ElideOnResize : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* l = static_cast<QLabel*>(watched);
            // The width is what the text can really use: the contents without the label's margin
            // on both sides. With 100 of contents and a margin of 2, the text is cut to 96.
            const QString shown = shown_text::elided(l->fontMetrics(), l->property("fullText").toString(),
                Qt::ElideRight, l->contentsRect().width() - 2 * l->margin());
            if (shown != l->text())
                l->setText(shown);
        }
        // False lets the label handle the resize itself as well.
        return false;
    }
};

} // namespace

// Cuts the label to one line ending in "…" and puts the full text in the tool tip, unless one is
// set already. The text must be set before the call: a later setText leaves "fullText" as it was,
// and the next resize brings the old text back. Until the first resize the label holds the whole
// text.
void elide(QLabel* label)
{
    label->setProperty("fullText", label->text());
    if (label->toolTip().isEmpty())
        label->setToolTip(plainToolTip(label->text()));
    label->setWordWrap(false);
    label->setMinimumWidth(0);
    // With Ignored, a layout may make the label narrower than its text; otherwise the text's own
    // width would hold the column open and nothing would be cut.
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    // The filter is the label's child, so it goes when the label does.
    label->installEventFilter(new ElideOnResize(label));
}

// Turns a key into words: "phone_call" gives "Phone Call". Letters after the first are lowered, so
// "AI_sync" gives "Ai Sync". Underscores or spaces in a row count as one, and an empty key gives
// an empty text.
QString humanize(const QString& key)
{
    QString spaced = key;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words;
    for (const QString& part : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(part.left(1).toUpper() + part.mid(1).toLower());
    return words.join(QLatin1Char(' '));
}

QString initials(const QString& name)
{
    // One rule for every avatar of the kit.
    return DtAvatar::initials(name);
}

// Starts from the label's present font, so only size and weight change and the family stays. The
// colour goes through the palette, with no style sheet involved.
void setTextLook(QLabel* l, int px, int weight, tokens::Colour color)
{
    l->setTextFormat(Qt::PlainText); // names and values come from records
    l->setFont(lookFont(l->font(), px, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(color));
    l->setPalette(pal);
}

QLabel* label(const QString& text, int px, int weight, tokens::Colour color, QWidget* parent)
{
    auto* l = new DtMeasuredLabel(shown_text::forLabel(text), parent);
    setTextLook(l, px, weight, color);
    return l;
}

// The box and the text are one widget here, where a card holding a label would take two.
QLabel* boxedLabel(const QString& text, int px, int weight, tokens::Colour color, const DtCardLook& look,
    const QMargins& padding, QWidget* parent)
{
    auto* l = new DtPaintedLabel(shown_text::forLabel(text), look, padding, parent);
    setTextLook(l, px, weight, color);
    return l;
}

// Replaces the colour's own alpha and does not multiply it: 0.10 gives a tenth of full opacity
// even for a colour that was already see-through. `alpha` runs from 0 to 1.
QColor tint(QRgb color, double alpha)
{
    QColor c = QColor::fromRgba(color);
    c.setAlphaF(float(alpha));
    return c;
}

QWidget* tile(
    const QString& iconName, int size, int iconPx, tokens::Colour iconColor, const QColor& fill, double radius)
{
    DtCardLook look;
    look.fill = fill;
    look.radius = radius;
    return new IconTile(look, iconName, size, iconPx, iconColor);
}

// Measures with the label's current font and text, so set both first. `room` is the caller's
// estimate of the width to come, not the label's real width: a field value of 180 stays on one
// line for a room of 200, one of 250 goes on to wrapOrElide.
void wrapWhenLong(QLabel* label, int room)
{
    if (label->fontMetrics().horizontalAdvance(label->text()) > room)
        wrapOrElide(label, room);
    else
        label->setWordWrap(false);
}

// Wrapping breaks between words, so it cannot help a single word wider than `room`, such as a long
// e-mail address; one such word sends the whole text to elide(), on one line. Otherwise the label
// wraps, with a minimum width of 1, because 0 would count as unset and leave the layout using the
// label's own minimum hint.
void wrapOrElide(QLabel* label, int room)
{
    const QFontMetrics metrics = label->fontMetrics();
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room) {
            elide(label);
            return;
        }
    label->setWordWrap(true);
    // Wrapped, it may be as narrow as its longest word.
    label->setMinimumWidth(1);
}

// A line one pixel high, as wide as the layout makes it.
QWidget* rule(tokens::Colour color)
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    dtFillBackground(line, QColor::fromRgba(color));
    return line;
}

QLabel* icon(const QString& materialName, int px, tokens::Colour color, QWidget* parent)
{
    return new IconLabel(materialName, px, color, parent);
}

DtCardLook cardLook()
{
    DtCardLook look;
    look.border = QColor::fromRgba(kCardBorder);
    return look;
}

DtCardLook mutedLook(tokens::Colour border, double radius)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(tokens::kSurfaceMuted);
    look.border = QColor::fromRgba(border);
    look.radius = radius;
    return look;
}

// The card takes over `content` through its layout and deletes it along with itself.
QWidget* sidebarCard(QWidget* content, int padding)
{
    auto* card = new DtPaintedCard(cardLook());
    card->setObjectName(QStringLiteral("profileCard"));
    auto* l = box::column(card, { padding, padding, padding, padding });
    l->addWidget(content);
    return card;
}

namespace {

// The section's card (in `parent`, when given) and its empty body.
std::pair<QWidget*, QWidget*> sectionCard(
    const QString& iconName, const QString& title, std::function<void()> onEdit, QWidget* parent)
{
    // The title is also kept as a property, because the band paints it and no label holds it.
    auto* card = new DtPaintedCard(cardLook(), parent);
    card->setObjectName(QStringLiteral("overviewSection"));
    card->setProperty("sectionTitle", title);
    // The margin of 1 keeps the band and the body off the card's outer edge, where its border is.
    auto* column = box::column(card, { 1, 1, 1, 1 }, 0);
    auto* header = new SectionBand(iconName, title, card);
    header->setObjectName(QStringLiteral("sectionHeader"));
    card->setHeaderBand(header, QColor::fromRgba(tokens::kSurfaceMuted), QColor::fromRgba(kCardBorder));
    QHBoxLayout* h = header->line();
    // Without an edit function there is no link at all, rather than one that does nothing.
    if (onEdit) {
        auto* edit = new ClickLabel(QStringLiteral("✎ Edit"), std::move(onEdit), header);
        edit->setObjectName(QStringLiteral("sectionEdit"));
        setTextLook(edit, 12, 600, tokens::kBrandBlue);
        h->addWidget(edit);
    }
    column->addWidget(header);
    auto* body = new QWidget(card);
    // Gives the body its layout now; both callers reach it through body->layout() or hand the body
    // out to be filled.
    box::column(body, { 14, 14, 14, 14 });
    column->addWidget(body);
    return { card, body };
}

} // namespace

QWidget* overviewSection(const QString& iconName, const QString& title, QWidget* content, std::function<void()> onEdit)
{
    const auto [card, body] = sectionCard(iconName, title, std::move(onEdit), nullptr);
    body->layout()->addWidget(content);
    return card;
}

// Creates the card in the widget `into` belongs to, so nothing is moved to another parent later.
// It returns the body, not the card: the caller adds the content to the body's layout.
QWidget* openOverviewSection(
    QVBoxLayout* into, const QString& iconName, const QString& title, std::function<void()> onEdit)
{
    const auto [card, body] = sectionCard(iconName, title, std::move(onEdit), into->parentWidget());
    into->addWidget(card);
    return body;
}

// A given `view` wins and `value` is then ignored. Otherwise the value is trimmed, and a missing
// or blank one shows as "—" in a paler, lighter type, so "  " and no value look the same.
QWidget* fieldRow(const QString& iconName, const QString& labelText, const std::optional<QString>& value, QWidget* view,
    QWidget* parent)
{
    auto* w = new LeadingIconRow(iconName, 12, tokens::kDisabledText, parent);
    w->setProperty("fieldLabel", labelText);
    auto* v = box::column(w, { 0, 0, 0, 0 }, 5);
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    // The order counts: lead() sets the line that addCaption() adds to.
    w->lead(top, 4);
    w->addCaption(labelText, 11, 400, tokens::kTextCaptionSlate);
    if (view) {
        v->addWidget(view);
    } else {
        const QString text = value.value_or(QString()).trimmed();
        // Selectable: its text control is made when the pointer first comes.
        auto* valueLabel = new DtSelectableLabel(shown_text::forLabel(text.isEmpty() ? QStringLiteral("—") : text), w);
        if (text.isEmpty())
            setTextLook(valueLabel, 13, 400, tokens::kSlateBorder);
        else
            setTextLook(valueLabel, 13, 500, tokens::kTextPrimarySlate);
        valueLabel->setObjectName(QStringLiteral("fieldValue"));
        // Comes after setTextLook, because the choice between one line, wrapping and cutting is
        // measured in the label's final font.
        wrapWhenLong(valueLabel, 200);
        v->addWidget(valueLabel);
    }
    return w;
}

namespace {

QWidget* emptyGrid(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(20);
    g->setVerticalSpacing(14);
    // Equal stretches give both columns the same share of the width that is left over.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return w;
}

// Fills the grid row by row from the number of items already there: the fifth item has i = 4 and
// goes to row 2, column 0. The place follows from the count, so items must be added only this way
// and not taken out in between. `grid` must come from emptyGrid, as the cast is unchecked.
void addGridItem(QWidget* grid, QWidget* item)
{
    auto* g = static_cast<QGridLayout*>(grid->layout());
    const int i = g->count();
    g->addWidget(item, i / 2, i % 2, Qt::AlignTop);
}

} // namespace

QWidget* twoColGrid(const QList<QWidget*>& items)
{
    QWidget* w = emptyGrid(nullptr);
    for (QWidget* item : items)
        addGridItem(w, item);
    return w;
}

// `body` must already have a layout, as the body from openOverviewSection does.
QWidget* openTwoColGrid(QWidget* body)
{
    QWidget* w = emptyGrid(body);
    body->layout()->addWidget(w);
    return w;
}

// The row is created inside the grid's widget, then placed in the next free cell. It is returned
// so that the caller can adjust it.
QWidget* addGridField(QWidget* grid, const QString& iconName, const QString& labelText,
    const std::optional<QString>& value, QWidget* view)
{
    QWidget* row = fieldRow(iconName, labelText, value, view, grid);
    addGridItem(grid, row);
    return row;
}

QWidget* emptyHint(const QString& iconName, const QString& text)
{
    auto* box = new DtPaintedCard(mutedLook(tokens::kBorderGrey, 8));
    box->setObjectName(QStringLiteral("emptyHint"));
    auto* l = box::column(box, { 12, 14, 12, 14 });
    l->addWidget(icon(iconName, 20, tokens::kSlateBorder), 0, Qt::AlignHCenter);
    QLabel* t = label(text, 11, 400, tokens::kDisabledText);
    // Measured against 180 before it is added; the label then takes the card's width, and its text
    // centres itself.
    wrapWhenLong(t, 180);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return box;
}

// The fill and the border are the text's colour at 12% and 30%, so one colour sets the whole chip.
// The returned widget is a plain wrapper: the chip itself is its child named "statusChip".
QWidget* statusChip(const QString& text, tokens::Colour color, const QString& iconName)
{
    DtCardLook look;
    look.fill = tint(color, 0.12);
    look.border = tint(color, 0.30);
    auto* chip = new DtPaintedCard(look);
    chip->setObjectName(QStringLiteral("statusChip"));
    auto* l = box::row(chip, { 8, 3, 8, 3 }, 4);
    if (!iconName.isEmpty())
        l->addWidget(icon(iconName, 12, color));
    l->addWidget(label(text, 11, 700, color));
    auto* wrap = new QWidget;
    auto* wl = box::row(wrap, { 0, 0, 0, 0 });
    wl->addWidget(chip);
    // The stretch takes the spare width, so the chip stays as wide as its text and at the left.
    wl->addStretch(1);
    return wrap;
}

// Compares parts of the lower-cased text. "Import AI" counts through its " ai"; a bare "AI" has no
// space before it and needs the test on the ending.
bool isAiSource(const QString& source)
{
    const QString s = source.toLower();
    return s.contains(QLatin1String("brevik")) || s.contains(QLatin1String(" ai")) || s.endsWith(QLatin1String("ai"));
}

QWidget* sourcePill(const QString& source)
{
    // Trimmed before the test, since a trailing space would hide an ending of "ai".
    const QString text = source.trimmed();
    return isAiSource(text) ? statusChip(text, tokens::kAccentIndigo, QStringLiteral("auto_awesome"))
                            : statusChip(text, tokens::kTextSecondarySlate, QStringLiteral("input"));
}

QWidget* statusDot(bool on, const QString& text)
{
    auto* w = new QWidget;
    auto* l = box::row(w, { 0, 0, 0, 0 }, 6);
    DtCardLook look;
    look.fill = QColor::fromRgba(on ? tokens::kPositiveGreen : tokens::kSlateBorder);
    // Half of the dot's 6, which makes the square a circle.
    look.radius = 3;
    auto* dot = new DtPaintedCard(look);
    dot->setFixedSize(6, 6);
    l->addWidget(dot);
    l->addWidget(label(text, 11, 600, on ? tokens::kLiveGreen : tokens::kDisabledText));
    l->addStretch(1);
    return w;
}

QVBoxLayout* column(QWidget* w, int spacing, int margin)
{
    auto* v = box::column(w, { margin, margin, margin, margin }, spacing);
    return v;
}

// A missing key and a JSON null both give an empty string; other values go through
// json::displayText.
QString stringOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

// Blank or unreadable input gives an empty string, never the raw text. The date is taken after
// app_clock::local, so near midnight the day can differ from the one written in `iso`. The English
// locale keeps the month names the same on every system.
QString shortDate(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return {};
    return QLocale(QLocale::English).toString(app_clock::local(dt).date(), QStringLiteral("d MMM yyyy"));
}

QWidget* sectionHeader(const QString& iconName, const QString& title, QWidget* trailing)
{
    auto* w = new LeadingIconRow(iconName, 16, tokens::kBrandBlue);
    auto* h = box::row(w, { 0, 0, 0, 0 }, 6);
    // The icon of 16 and the gap of 6 move the heading 22 to the right.
    w->lead(h, 6);
    QLabel* heading = profile::label(title, 13, 600);
    // In a narrow column the title gives way to what trails it, ending in "…".
    elide(heading);
    h->addWidget(heading, 1);
    if (trailing)
        h->addWidget(trailing);
    return w;
}

// `onClick` must be set: unlike the click labels and action tiles, the button calls it without a
// test, and an empty std::function throws.
QPushButton* smallButton(const QString& objectName, const QString& textLabel, std::function<void()> onClick)
{
    auto* b = new QPushButton(textLabel);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:6px;"
                                    "padding:3px 8px;font-size:11px;font-weight:600;}")
                         .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kSelectionBand)));
    QObject::connect(b, &QPushButton::clicked, b, [onClick = std::move(onClick)] {
        // Runs a copy, because the call may delete this button and with it the connection that
        // holds `onClick`.
        const auto run = onClick;
        run();
    });
    return b;
}

namespace {

// A round icon button over a caption. Enabled, it is a filled circle with a white icon; otherwise
// it is an outline in grey. The state is the tile's own flag, also readable as the "actionEnabled"
// property; QWidget's enabled state is not touched.
class ProfileActionTile : public QWidget {
public:
    ProfileActionTile(const QString& iconName, const QString& labelText, QRgb color, bool enabled, bool live,
        std::function<void()> action)
        : m_action(std::move(action))
        , m_enabled(enabled)
    {
        setObjectName(QStringLiteral("actionTile_") + labelText);
        setProperty("actionEnabled", enabled);
        setToolTip(plainToolTip(enabled ? labelText : labelText + QStringLiteral(" unavailable")));
        auto* v = column(this, 7);
        DtCardLook look;
        // Half of the circle's 40, so the square box is drawn round.
        look.radius = 20;
        if (enabled)
            look.fill = QColor::fromRgba(color);
        else
            look.border = QColor::fromRgba(tokens::kBorderGrey);
        auto* circle = new IconTile(look, iconName, 40, 18, enabled ? tokens::kWhite : tokens::kBorderGrey, this);
        if (enabled && live) {
            DtCardLook dotLook;
            dotLook.fill = QColor::fromRgba(tokens::kLiveGreen);
            dotLook.border = Qt::white;
            dotLook.borderWidth = 2;
            dotLook.radius = 6;
            auto* dot = new DtPaintedCard(dotLook, circle);
            dot->setObjectName(QStringLiteral("liveDot"));
            // Placed by hand over the circle, which has no layout: 28 + 12 = 40 puts the dot flush
            // with the top right corner.
            dot->setGeometry(28, 0, 12, 12);
        }
        v->addWidget(circle, 0, Qt::AlignHCenter);
        v->addWidget(profile::label(labelText, 10, 600, enabled ? tokens::kTextPrimarySlate : tokens::kBorderGrey), 0,
            Qt::AlignHCenter);
        if (enabled)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A tile that is not enabled, has no action, or sees the button let go outside it does
        // nothing.
        if (m_enabled && m_action && rect().contains(e->position().toPoint())) {
            const auto run = m_action; // the action may rebuild the card holding this tile
            run();
        }
    }

private:
    std::function<void()> m_action;
    bool m_enabled;
};

// Lays its tiles out on one line when they fit and on two when they do not, without a QLayout. For
// five tiles 60 wide, one line needs 5 * 60 + 4 * 8 = 332; at a width of 300 the lines hold three
// and two. The tiles' size hints are read afresh for each question and each placing.
class ActionTileRow : public QWidget {
public:
    explicit ActionTileRow(const QList<QWidget*>& tiles)
        : m_tiles(tiles)
    {
        setObjectName(QStringLiteral("actionTileRow"));
        // The row becomes the tiles' owner, yet m_tiles keeps plain pointers to them, so no tile
        // may be deleted while the row lives.
        for (QWidget* t : tiles)
            t->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Tells the layout around the row that its height depends on its width, so that it asks
        // heightForWidth and makes room for a second line.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override { return { lineWidth(0, int(m_tiles.size())), tileHeight() }; }
    QSize minimumSizeHint() const override
    {
        // No line of real tiles fits in a width of 0, so this gives the split in two. The wider of
        // the two lines is the least width: three tiles of 60 need 3 * 60 + 2 * 8 = 196.
        const int split = firstLine(0);
        return { std::max(lineWidth(0, split), lineWidth(split, int(m_tiles.size()))), tileHeight() };
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Fewer tiles on the first line than there are means a second line: tiles 60 high then
        // need 2 * 60 + 8 = 128.
        return firstLine(width) < m_tiles.size() ? 2 * tileHeight() + kGap : tileHeight();
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    // Placed again on showing, which also covers hints that changed while the row was hidden and
    // its size stayed the same.
    void showEvent(QShowEvent*) override { place(); }

private:
    static constexpr int kGap = 8;

    // The tallest tile sets the height for all, so both lines are equally high; it is 0 without
    // tiles.
    int tileHeight() const
    {
        int h = 0;
        for (QWidget* t : m_tiles)
            h = std::max(h, t->sizeHint().height());
        return h;
    }
    // The tiles from `from` to `to` at their own widths, a gap apart.
    int lineWidth(int from, int to) const
    {
        int w = 0;
        for (int i = from; i < to; ++i)
            w += m_tiles.at(i)->sizeHint().width() + (i > from ? kGap : 0);
        return w;
    }
    // How many tiles the first line holds at `width`: all when they fit,
    // else the first half (rounded up).
    int firstLine(int width) const
    {
        // Sizes, height and placing all take the split from here, so they cannot disagree. For
        // five tiles the half is (5 + 1) / 2 = 3; with no tiles the width needed is 0 and the
        // answer is 0.
        const int all = int(m_tiles.size());
        return lineWidth(0, all) <= width ? all : (all + 1) / 2;
    }
    // One line's tiles share its width out evenly over their own.
    void placeLine(int from, int to, int y)
    {
        // An empty line ends here, before the division by its number of tiles. That is the case of
        // the second line when all tiles fit on the first.
        if (from >= to)
            return;
        // Three tiles of 60 in a width of 300 need 196, leaving 104: each gets 34 more and is 94
        // wide. They use 298 in all, and the 2 lost in the division are split by starting at x =
        // 1. In a width that is too small, the extra and the start are 0 and the line runs over
        // the right edge.
        const int extra = std::max(0, width() - lineWidth(from, to)) / (to - from);
        const int used = lineWidth(from, to) + extra * (to - from);
        int x = std::max(0, (width() - used) / 2);
        for (int i = from; i < to; ++i) {
            QWidget* t = m_tiles.at(i);
            const int w = t->sizeHint().width() + extra;
            t->setGeometry(x, y, w, tileHeight());
            x += w + kGap;
        }
    }
    void place()
    {
        const int split = firstLine(width());
        placeLine(0, split, 0);
        placeLine(split, int(m_tiles.size()), tileHeight() + kGap);
    }

    QList<QWidget*> m_tiles;
};

} // namespace

QWidget* actionTileRow(const QList<QWidget*>& tiles)
{
    return new ActionTileRow(tiles);
}

QWidget* actionTile(const QString& iconName, const QString& labelText, tokens::Colour color, bool enabled,
    std::function<void()> action, bool live)
{
    return new ProfileActionTile(iconName, labelText, color, enabled, live, std::move(action));
}

// Picks from six colours by the name's hash. The list's length goes into the choice and its order
// decides the result, so adding or moving a colour changes the colour of names already seen.
tokens::Colour nameColour(const QString& name)
{
    static constexpr tokens::Colour palette[] = { tokens::kFlatBlue, tokens::kFlatPurple, tokens::kFlatGreen,
        tokens::kFlatOrange, tokens::kFlatRed, tokens::kFlatTurquoise };
    return palette[colour_hash::paletteIndex(name, int(std::size(palette)))];
}

// Shortens an address for showing. The scheme goes first, since the second pattern is tied to the
// start of the text. Then "linkedin.com/in/abc/" loses its site part and the cut at the slash
// leaves "abc"; any other site keeps its host and loses the path. Only the scheme is matched in
// any letter case, so a site written with capitals is treated as any other.
QString linkLabel(const QString& value)
{
    QString t = value.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    t.remove(scheme);
    static const QRegularExpression social(QStringLiteral(
        "^(www\\.)?(linkedin\\.com/in/|linkedin\\.com/company/|facebook\\.com/|twitter\\.com/|x\\.com/)"));
    t.remove(social);
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    return slash >= 0 ? t.left(slash) : t;
}

// Underlines a font taken after setTextLook, so the line is added to the final size and weight.
QLabel* clickableText(const QString& text, std::function<void()> open, int px, int weight)
{
    auto* l = new ClickLabel(text, std::move(open), nullptr);
    setTextLook(l, px, weight, tokens::kBrandBlue);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

// The label shows the short form, but the click opens the full trimmed value and the tool tip
// shows it. A blank value gives a plain "—" that cannot be clicked.
QWidget* linkValue(const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder);
    // The value is captured by copy, because the label outlives this call.
    QLabel* l = clickableText(
        linkLabel(v), [v] { LinkLauncher::open(v); }, 13, 600);
    l->setObjectName(QStringLiteral("linkValue"));
    l->setToolTip(plainToolTip(v));
    return l;
}

QWidget* initialsCircle(const QString& text, int size, tokens::Colour from, tokens::Colour to)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(from);
    look.fillEnd = QColor::fromRgba(to);
    look.radius = size / 2.0;
    auto* circle = new DtPaintedCard(look);
    circle->setObjectName(QStringLiteral("initialsCircle"));
    circle->setFixedSize(size, size);
    auto* l = box::row(circle, { 0, 0, 0, 0 });
    // The type is 36% of the circle, cut to whole pixels and at least 9: a circle of 30 gives 10,
    // one of 24 would give 8 and gets 9.
    QLabel* t = label(text, std::max(9, int(size * 0.36)), 700, tokens::kWhite, circle);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return circle;
}

QWidget* activityRow(
    const QString& actor, const QString& action, const QString& timestamp, tokens::Colour from, tokens::Colour to)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("activityRow"));
    auto* h = box::row(w, { 0, 0, 0, 0 }, 10);
    h->addWidget(initialsCircle(initials(actor), 30, from, to), 0, Qt::AlignTop);
    // This column and the rows inside it start without a widget; h->addLayout(v) at the end hands
    // their labels to `w`.
    auto* v = new QVBoxLayout;
    v->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    QLabel* who = label(actor, 13, 700);
    who->setObjectName(QStringLiteral("activityActor"));
    // A long name is cut so that the time beside it keeps its full width.
    elide(who);
    top->addWidget(who, 1);
    QLabel* when = label(formatDateTimeReadable(timestamp), 11, 400, tokens::kTextCaptionSlate);
    when->setObjectName(QStringLiteral("activityTime"));
    top->addWidget(when);
    v->addLayout(top);
    DtCardLook tagLook;
    tagLook.fill = QColor::fromRgba(tokens::kChipGreenFill);
    tagLook.radius = 6;
    auto* tagRow = new QHBoxLayout;
    QLabel* tag = boxedLabel(humanize(action), 11, 700, tokens::kChipGreenText, tagLook, QMargins(8, 3, 8, 3));
    tag->setObjectName(QStringLiteral("activityTag"));
    tagRow->addWidget(tag);
    // Keeps the tag as wide as its text instead of stretching it across the row.
    tagRow->addStretch(1);
    v->addLayout(tagRow);
    h->addLayout(v, 1);
    return w;
}

QWidget* placeholderTab(const QString& iconName, const QString& message)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("placeholderTab"));
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    v->addWidget(icon(iconName, 48, tokens::kDisabledText), 0, Qt::AlignHCenter);
    QLabel* l = label(message, 14, 500, tokens::kTextSecondarySlate);
    l->setObjectName(QStringLiteral("placeholderMessage"));
    // The label spans the tab's width, so its text has to centre itself to sit under the icon.
    l->setAlignment(Qt::AlignHCenter);
    v->addWidget(l);
    v->addStretch(1);
    return w;
}

QWidget* timelineRow(const QString& caption, const QString& value)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("timelineRow"));
    // Uses the same "fieldLabel" property and "fieldValue" name as fieldRow, so a search by either
    // finds both kinds of row.
    w->setProperty("fieldLabel", caption);
    auto* h = box::row(w, { 0, 0, 0, 0 }, 10);
    DtCardLook dotLook;
    dotLook.fill = QColor::fromRgba(tokens::kBrandBlue);
    dotLook.radius = 4;
    auto* dot = new DtPaintedCard(dotLook);
    dot->setFixedSize(8, 8);
    h->addWidget(dot, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    v->addWidget(label(caption, 11, 400, tokens::kTextCaptionSlate));
    QLabel* val = label(value, 13, 600);
    val->setObjectName(QStringLiteral("fieldValue"));
    v->addWidget(val);
    h->addLayout(v, 1);
    return w;
}

} // namespace profile
