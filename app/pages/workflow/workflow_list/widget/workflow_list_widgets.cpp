/*
 * Builds the parts of the desktop workflow list from painted widgets and plain layouts, and
 * reports taps through the std::function callbacks given at construction. A WorkflowCard is built
 * from one row and keeps its own copy, so a changed workflow is shown by building a new card. A
 * tap on the toggle slides the switch at once and then runs the callback; setBusy(false) later
 * puts the switch back to the status the card was built with. ResponsiveGrid and FlowStrip work
 * out their children's or parts' places themselves, so their size hints and their placing have to
 * follow the same arithmetic.
 */
#include "pages/workflow/workflow_list/widget/workflow_list_widgets.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/layout_slot.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "utils/design_tokens.h"
#include "pages/workflow/workflow_template/template_emoji.h"
#include "utils/plain_text.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace workflow_list {

namespace {

// The label takes all the width the icon leaves, so the items on a card's facts line can be given
// equal shares whatever their text.
QWidget* metaItem(const QString& icon, const QString& text, QWidget* parent)
{
    auto* item = new QWidget(parent);
    auto* row = box::row(item, QMargins(0, 0, 0, 0), 4);
    row->addWidget(new MaterialIcon(icon, 14, tokens::color(tokens::kSecondaryGrey), item));
    auto* label = dt::label(text, 12, 400, tokens::kSecondaryGrey, item);
    row->addWidget(label, 1);
    return item;
}

QWidget* squareButton(
    const QString& icon, tokens::Colour colour, const QString& tip, std::function<void()> tap, QWidget* parent)
{
    auto* b = new DtIconButton(icon, 16, tokens::color(colour), std::move(tap), parent);
    b->setToolTip(plainToolTip(tip));
    return b;
}

// Opens a painter on `w` itself, so it may run only inside that widget's paintEvent.
void paintWhiteCard(QWidget* w)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the 1-pixel border on pixel centres; on the bare
    // rectangle half of the line would fall outside the widget and be clipped.
    dt::paintCard(p, QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5),
        DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 10, 1 });
}

} // namespace

QWidget* statusBadge(const QString& status, QWidget* parent)
{
    const Badge b = badgeOf(status);
    // The dot is a character of the label's text, so the one WindowText colour set below paints
    // both dot and word.
    auto* pill = new DtPaintedLabel(QStringLiteral("●  ") + b.label,
        DtCardLook { tokens::color(b.background), Qt::transparent, 10, 0 }, { 8, 2, 8, 2 }, parent);
    pill->setFont(dt::font(11, 600));
    QPalette pal = pill->palette();
    pal.setColor(QPalette::WindowText, tokens::color(b.text));
    pill->setPalette(pal);
    // Fixed both ways, the pill stays at its size hint and a layout with room to spare does not
    // stretch it.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setObjectName(QStringLiteral("statusBadge"));
    return pill;
}

QWidget* leadingIcon(const QString& name, const QString& description, QWidget* parent)
{
    const Tile t = tileOf(name, description);
    auto [tile, row]
        = dtCardBox<QHBoxLayout>(DtCardLook { tokens::color(t.tile), Qt::transparent, 8, 0 }, parent, { 8, 8, 8, 8 });
    // The side is the 18-pixel icon plus the 8-pixel margin on both sides: 18 + 8 + 8 = 34. A
    // change to one of the three needs the others changed too.
    tile->setFixedSize(34, 34);
    auto* icon = new MaterialIcon(t.icon, 18, tokens::color(t.iconColour), tile);
    icon->setObjectName(QStringLiteral("leadingIcon"));
    row->addWidget(icon);
    return tile;
}

// The position starts at its final value, so a new switch is drawn settled and only a later
// setOn() slides.
MiniSwitch::MiniSwitch(bool on, QWidget* parent)
    : QWidget(parent)
    , m_on(on)
    , m_position(on ? 1 : 0)
{
    setFixedSize(30, 16);
}

// isOn() gives the new state as soon as this returns, while m_position, which the painting uses,
// catches up over the slide. The animation is made at the first change, so switches that are never
// flipped carry none.
void MiniSwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (!m_slide) {
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(160);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_position = v.toDouble();
            update();
        });
    }
    // The slide starts from where the knob is now, not from the opposite end. Turned off again at
    // position 0.4, it runs from 0.4 to 0 with no jump. Both ends are doubles because the
    // animation interpolates between values of one type.
    m_slide->stop();
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(on ? 1.0 : 0.0);
    m_slide->start();
}

void MiniSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor off = tokens::color(tokens::kWfSwitchOff);
    const QColor on = tokens::color(tokens::kBrandBlue);
    // Each colour channel is blended by the knob's position: a channel of 200 when off and 100
    // when on is 175 at position 0.25.
    QColor track(int(off.red() + (on.red() - off.red()) * m_position),
        int(off.green() + (on.green() - off.green()) * m_position),
        int(off.blue() + (on.blue() - off.blue()) * m_position));
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    p.setBrush(Qt::white);
    // The knob keeps 2 pixels from every edge. At 30 by 16 it is 12 across and its left side
    // travels from 2 to 2 + (30 - 12 - 4) = 16, which puts its right side at 28 when on.
    const double knob = height() - 4;
    p.drawEllipse(QRectF(2 + (width() - knob - 4) * m_position, 2, knob, knob));
}

// m_on is set here and nowhere else: it is what the status says, while the switch's own isOn() is
// what is being shown. The two differ between a tap and the setBusy(false) that follows it.
StatusToggle::StatusToggle(const QString& status, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent)
    , m_onToggle(std::move(onToggle))
{
    const Toggle t = toggleOf(status);
    m_tappable = t.tappable;
    m_on = t.on;
    auto* row = box::row(this, QMargins(0, 0, 0, 0), 6);
    m_switch = new MiniSwitch(t.on, this);
    row->addWidget(m_switch);
    auto* text = dt::label(t.text, 12, 600, t.color, this);
    text->setObjectName(QStringLiteral("toggleText"));
    row->addWidget(text);
    if (m_tappable)
        setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("statusToggle"));
}

void StatusToggle::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    // The switch moved at the tap; once the server has answered it shows the
    // status held again (a refused change leaves it as it was; an accepted
    // one brings a card of the new status).
    if (!busy && m_switch->isOn() != m_on)
        m_switch->setOn(m_on);
}

// QWidget's own handler ignores a press, which would pass it on to the card behind. Accepting it
// makes this widget the one that gets the release.
void StatusToggle::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

// The release is accepted before any test, so a tap on a toggle that does not react still does not
// open the card. Letting go outside the toggle cancels the tap.
void StatusToggle::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_tappable || m_busy || !rect().contains(event->position().toPoint()) || !m_onToggle)
        return;
    // The switch flips before the callback runs. If the callback led straight to setBusy(false),
    // that call would find the flipped switch and put it back; in the other order the flip would
    // come last and stay.
    m_switch->setOn(!m_switch->isOn());
    m_onToggle();
}

ResponsiveGrid::ResponsiveGrid(int minItem, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_minItem(minItem)
    , m_spacing(spacing)
{
    // The grid takes whatever width it is offered, and its height follows from that width through
    // heightForWidth().
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The grid becomes the item's parent and so its owner. The explicit show() is needed because a
// child added to a parent already on screen stays hidden otherwise.
void ResponsiveGrid::addItem(QWidget* item)
{
    item->setParent(this);
    item->show();
    m_items.append(item);
    updateGeometry();
    arrange();
}

// The items are deleted at once, not later from the event loop: pointers taken earlier from
// items() are dead afterwards, and an item's own handler must not lead here.
void ResponsiveGrid::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    updateGeometry();
}

int ResponsiveGrid::columns() const
{
    return gridColumns(width(), m_minItem, m_spacing);
}

// Adds up the rows as arrange() would place them at the given width, which need not be the present
// one. Five items in three columns with row heights 100 and 120 and a spacing of 14 give 100 + 14
// + 120 = 234. The loop steps by the column count, so it relies on gridColumns() giving at least
// 1.
int ResponsiveGrid::heightForWidth(int width) const
{
    if (m_items.isEmpty())
        return 0;
    const int cols = gridColumns(width, m_minItem, m_spacing);
    int total = 0;
    for (int start = 0; start < m_items.size(); start += cols) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + cols, m_items.size()); ++i)
            rowHeight = std::max(rowHeight, m_items[i]->sizeHint().height());
        total += rowHeight + (start > 0 ? m_spacing : 0);
    }
    return total;
}

// The height is worked out for no less than one item's least width, so a grid that is still
// narrower than that does not ask for the height of squeezed items.
QSize ResponsiveGrid::sizeHint() const
{
    return { m_minItem, heightForWidth(std::max(width(), m_minItem)) };
}

void ResponsiveGrid::resizeEvent(QResizeEvent*)
{
    arrange();
}

// Places the items row by row, each row as high as its tallest item's size hint so that cards side
// by side end level. It runs after an item is added and after each resize.
void ResponsiveGrid::arrange()
{
    const int cols = columns();
    const double itemWidth = gridItemWidth(width(), cols, m_spacing);
    int y = 0;
    for (int start = 0; start < m_items.size(); start += cols) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + cols, m_items.size()); ++i)
            rowHeight = std::max(rowHeight, m_items[i]->sizeHint().height());
        for (int i = start; i < std::min<int>(start + cols, m_items.size()); ++i) {
            // The position is cut to whole pixels only after multiplying, so rounding does not add
            // up along the row. With items 290.67 wide and a spacing of 14 the columns start at 0,
            // 304 and 609.
            const int x = int((i - start) * (itemWidth + m_spacing));
            m_items[i]->setGeometry(x, y, int(itemWidth), rowHeight);
        }
        y += rowHeight + m_spacing;
    }
    // The minimum height keeps room for all rows even where the parent's layout would squeeze the
    // grid. Setting it can resize the grid and bring resizeEvent() back here; at the same width
    // that second pass finds the height already set and stops.
    if (const int h = heightForWidth(width()); h != minimumHeight())
        setMinimumHeight(h);
}

namespace {

constexpr int kChipDot = 6; // the dot's side
constexpr int kChipGap = 4; // from the dot to the word
constexpr int kStripGap = 6; // between a chip and a connector
constexpr int kDashHeight = 10; // a connector's room
constexpr int kDashLeast = 6; // a connector's least width

} // namespace

QList<FlowStrip::Chip> FlowStrip::steps()
{
    return { { QStringLiteral("Trigger"), tokens::kWfFlowTrigger },
        { QStringLiteral("Condition"), tokens::kWfFlowCondition }, { QStringLiteral("Action"), tokens::kWfFlowAction },
        { QStringLiteral("End"), tokens::kWfFlowEnd } };
}

// The font, margins and spacing are set first because measure() lays the row out from them.
FlowStrip::FlowStrip(QList<Chip> chips, QWidget* parent)
    : QWidget(parent)
    , m_chips(std::move(chips))
{
    setFont(dt::font(11, 500));
    m_row.setContentsMargins(0, 0, 0, 0);
    m_row.setSpacing(kStripGap);
    measure();
}

FlowStrip::~FlowStrip() = default;

// Rebuilds the row as chip, connector, chip and so on, so even places hold chips and odd places
// connectors: four chips make seven parts. paintEvent() tells the parts apart by this order alone.
// The old parts are removed first, so it can run again whenever the font changes.
void FlowStrip::measure()
{
    // takeAt() hands the item over to the caller, so it has to be deleted here.
    while (QLayoutItem* item = m_row.takeAt(0))
        delete item;
    const QFontMetrics metrics(font());
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        if (i > 0) {
            m_row.addItem(
                new box::Slot(QSize(kDashLeast, kDashHeight), QSize(QWIDGETSIZE_MAX, kDashHeight), Qt::Horizontal));
            // Only connectors get a stretch factor, so they share the spare width equally while
            // the chips keep to their words.
            m_row.setStretch(m_row.count() - 1, 1);
        }
        const QSize word = box::textRoom(metrics, m_chips[i].text, Qt::AlignLeft | Qt::TextExpandTabs);
        // The room for a chip is the dot, the gap and the word: a word 40 wide needs 6 + 4 + 40 =
        // 50. paintEvent() splits the room by the same constants.
        m_row.addItem(new box::Slot(QSize(kChipDot + kChipGap + word.width(), std::max(kChipDot, word.height()))));
    }
    // No widget has this layout installed, so nothing else activates it. A box layout given an
    // unchanged rectangle places its items again only when marked as out of date, hence the
    // invalidate() first.
    m_row.invalidate();
    m_row.setGeometry(rect());
}

QSize FlowStrip::sizeHint() const
{
    return m_row.sizeHint();
}

// Below this width the parts no longer fit. For four chips it is the chips' own widths plus 54:
// three connectors of 6 and six gaps of 6.
QSize FlowStrip::minimumSizeHint() const
{
    return m_row.minimumSize();
}

// The rooms were measured with the old font, so they are measured anew, the parent's layout is
// told that the size hints changed, and the strip is repainted.
void FlowStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        measure();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void FlowStrip::resizeEvent(QResizeEvent*)
{
    m_row.setGeometry(rect());
}

void FlowStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor dash = tokens::color(tokens::kWfSwitchOff);
    const QColor word = tokens::color(tokens::kSecondaryGrey);
    for (int i = 0; i < m_row.count(); ++i) {
        // Each part placed as a child widget of its least size is in its room.
        const QRect room = m_row.itemAt(i)->geometry();
        if (i % 2 == 1) {
            // A connector: dashes 3 long every 6 along its middle.
            const QRect line(room.x(), room.y() + (room.height() - kDashHeight) / 2, room.width(), kDashHeight);
            p.save();
            p.setClipRect(line);
            p.translate(line.topLeft());
            p.setPen(QPen(dash, 1));
            const int y = kDashHeight / 2;
            // The last dash is cut at the connector's end: at a width of 20 the dashes run 0 to 3,
            // 6 to 9, 12 to 15 and 18 to 20.
            for (int x = 0; x < line.width(); x += 6)
                p.drawLine(x, y, std::min(x + 3, line.width()), y);
            p.restore();
            continue;
        }
        // A chip: the dot centred on its height, 4 from it the word.
        const Chip& chip = m_chips[i / 2];
        // Even places map to chips by halving, so place 4 is chip 2. In a room 14 high the dot
        // starts (14 - 6) / 2 = 4 below the top.
        const QRectF dot(room.x(), room.y() + (room.height() - kChipDot) / 2, kChipDot, kChipDot);
        // A corner radius of 3 on a square of 6 makes a full circle; it has to stay half of
        // kChipDot.
        dt::paintCard(p, dot, DtCardLook { tokens::color(chip.dot), Qt::transparent, 3, 0 });
        const QRect text(room.x() + kChipDot + kChipGap, room.y(), room.width() - kChipDot - kChipGap, room.height());
        // Cut at its room as a label is, the T's bar over its left edge too.
        p.save();
        p.setClipRect(text);
        p.setPen(QPen(word, 1));
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight, chip.text);
        p.restore();
    }
}

// Everything shown is read from `row` once, here; no method refreshes the texts or the pill
// afterwards.
WorkflowCard::WorkflowCard(const WorkflowListModel& row, CardActions actions, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("workflowCard"));
    setCursor(Qt::PointingHandCursor);
    auto* column = box::column(this, QMargins(16, 14, 16, 12), 10);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(leadingIcon(row.name, row.description, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name
        = dt::label(row.name.isEmpty() ? QStringLiteral("Untitled") : row.name, 14, 700, tokens::kTextOnSurface, this);
    name->setObjectName(QStringLiteral("cardName"));
    profile::elide(name);
    // An explicit minimum takes the place of the label's own, which could be as wide as the whole
    // name, so a long name cannot hold the card wider than its grid column.
    name->setMinimumWidth(40);
    texts->addWidget(name);
    // Two lines show, never wider than the screen: what they can hold goes
    // to layout, not all of a description of megabytes.
    auto* description
        = dt::label(row.description.isEmpty() ? QStringLiteral("No description")
                                              : shown_text::forLabel(row.description, 2, shown_text::widestOnScreen()),
            12, 400, tokens::kSecondaryGrey, this);
    description->setObjectName(QStringLiteral("cardDescription"));
    description->setWordWrap(true);
    // Two lines are reserved even for a short description, so the strips and facts below stay
    // level between neighbouring cards.
    description->setFixedHeight(2 * description->fontMetrics().lineSpacing());
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the width policy Ignored the text's length has no say in the card's width; the label
    // wraps in whatever the tile and the pill leave.
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(description);
    head->addLayout(texts, 1);
    head->addWidget(statusBadge(row.status, this), 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(new FlowStrip(FlowStrip::steps(), this));

    auto* facts = new QHBoxLayout;
    facts->setSpacing(8);
    // The three facts have equal stretch and so equal shares; the success rate, when present, is
    // added without stretch and keeps its own width at the end.
    facts->addWidget(metaItem(QStringLiteral("bar_chart"),
                         WorkflowListModel::countText(row.nodeCount) + QStringLiteral(" nodes"), this),
        1);
    facts->addWidget(metaItem(QStringLiteral("play_arrow"),
                         WorkflowListModel::countText(row.runCount) + QStringLiteral(" runs"), this),
        1);
    facts->addWidget(metaItem(QStringLiteral("schedule"), timeAgo(row.updatedAt), this), 1);
    // The real share of successful runs, only when the server reported it.
    if (const QString rate = row.rateText(); !rate.isEmpty()) {
        auto* label = dt::label(rate, 12, 700, tokens::kWfActiveText, this);
        label->setObjectName(QStringLiteral("successRate"));
        label->setToolTip(QStringLiteral("Runs that succeeded"));
        facts->addWidget(label);
    }
    column->addLayout(facts);
    column->addWidget(dt::horizontalDivider(this));

    auto* actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(6);
    // The callback is looked up in m_actions at the tap, and an empty one is skipped. Capturing
    // `this` holds because the toggle and the buttons are the card's children and go with it.
    m_toggle = new StatusToggle(
        row.status,
        [this] {
            if (m_actions.toggle)
                m_actions.toggle();
        },
        this);
    actionsRow->addWidget(m_toggle);
    actionsRow->addStretch(1);
    m_duplicate = squareButton(
        QStringLiteral("content_copy"), tokens::kWfDuplicate, QStringLiteral("Duplicate"),
        [this] {
            if (m_actions.duplicate)
                m_actions.duplicate();
        },
        this);
    m_duplicate->setObjectName(QStringLiteral("duplicateButton"));
    actionsRow->addWidget(m_duplicate);
    m_delete = squareButton(
        QStringLiteral("delete_outline"), tokens::kWfDelete, QStringLiteral("Delete"),
        [this] {
            if (m_actions.remove)
                m_actions.remove();
        },
        this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    actionsRow->addWidget(m_delete);
    column->addLayout(actionsRow);
}

// Meant to be called in pairs around a request: true holds back the toggle and both buttons, false
// frees them and lets the toggle return to the card's status. The card's own `open` action is not
// held back here.
void WorkflowCard::setBusy(bool busy)
{
    m_toggle->setBusy(busy);
    m_duplicate->setEnabled(!busy);
    m_delete->setEnabled(!busy);
}

void WorkflowCard::paintEvent(QPaintEvent*)
{
    paintWhiteCard(this);
}

// Accepting the press makes the card the receiver of the release that opens it.
void WorkflowCard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

// Only a left click that also ends inside the card opens it. Taps that the toggle accepts for
// itself do not reach this handler.
void WorkflowCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.open)
        m_actions.open();
}

TemplateStripCard::TemplateStripCard(const WorkflowTemplateModel& t, std::function<void()> preview, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("templateStripCard"));
    auto* column = box::column(this, QMargins(14, 14, 14, 12), 8);
    auto* top = new QHBoxLayout;
    top->addWidget(templateEmoji(t, 36, 17, this));
    top->addStretch(1);
    if (t.popular) {
        auto* flag = new DtPaintedLabel(QStringLiteral("Popular"),
            DtCardLook { tokens::color(tokens::kWfPopular), Qt::transparent, 4, 0 }, { 6, 2, 6, 2 }, this);
        flag->setFont(dt::font(10, 700));
        QPalette pal = flag->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        flag->setPalette(pal);
        flag->setObjectName(QStringLiteral("popularFlag"));
        top->addWidget(flag, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    auto* name = dt::label(t.name, 13, 700, tokens::kTextOnSurface, this);
    name->setWordWrap(true);
    // Two whole lines of the name's own font: a long name is never cut at its foot.
    name->setFixedHeight(2 * name->fontMetrics().lineSpacing());
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The name's label is fixed at two lines, so the tooltip is where a longer name can be read in
    // full.
    name->setToolTip(plainToolTip(t.name));
    column->addWidget(name);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // `preview` is passed on without std::move because the second button below needs it as well.
    auto* use = new DtSecondaryButton(QString(), QStringLiteral("Use template"), preview, 32, this);
    use->setObjectName(QStringLiteral("useTemplateButton"));
    buttons->addWidget(use);
    CustomTextButton::Style link;
    link.color = tokens::color(tokens::kWfLinkGreen);
    link.height = 32;
    auto* show = new CustomTextButton(QStringLiteral("Preview"), preview, link, this);
    show->setObjectName(QStringLiteral("previewButton"));
    buttons->addWidget(show);
    buttons->addStretch(1);
    column->addLayout(buttons);
}

void TemplateStripCard::paintEvent(QPaintEvent*)
{
    paintWhiteCard(this);
}

QWidget* templatesSection(const QList<WorkflowTemplateModel>& templates,
    std::function<void(const WorkflowTemplateModel&)> preview, std::function<void()> seeAll, QWidget* parent)
{
    auto [panel, column] = dtCardBox(
        DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12, 1 }, parent, { 18, 16, 18, 18 }, 12);
    panel->setObjectName(QStringLiteral("templatesSection"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        dt::label(QStringLiteral("Get started with workflow templates"), 15, 700, tokens::kTextOnSurface, panel));
    heading->addStretch(1);
    CustomTextButton::Style link;
    link.color = tokens::color(tokens::kWfLinkGreen);
    auto* all = new CustomTextButton(QStringLiteral("See all templates"), std::move(seeAll), link, panel);
    // font() gives a read-only reference, so the underline is set on a copy that is then handed
    // back.
    QFont underlined = all->font();
    underlined.setUnderline(true);
    all->setFont(underlined);
    all->setObjectName(QStringLiteral("seeAllTemplates"));
    heading->addWidget(all);
    column->addLayout(heading);
    // Items are at least 280 wide and 14 apart: a grid 1000 wide holds three columns, since three
    // need 868 and four would need 1162.
    auto* grid = new ResponsiveGrid(280, 14, panel);
    // Each card's callback captures its own copy of the template and of `preview`. The list is
    // only borrowed for this call, so a captured reference could be dangling by the time of a tap.
    for (const WorkflowTemplateModel& t : templates)
        grid->addItem(new TemplateStripCard(
            t, [preview, t] { preview(t); }, grid));
    column->addWidget(grid);
    return panel;
}

} // namespace workflow_list
