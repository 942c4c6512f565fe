/*
 * Builds the tab where leads are searched for or imported: a form above a results area, in one
 * scrolling column. The controller holds the choices and the typed texts, while the widgets show
 * them and write edits back. A change to a watched choice queues a rebuild that makes the whole
 * form afresh, so pills and toggles simply take their chosen state when they are built. Search
 * Leads turns the controller's state into arguments, registers a new results controller made with
 * them and rebuilds the results area.
 */
#include "pages/linkedin/tabs/linkedin_add_lead_tab.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/helper/linkedin_agent_filter.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/tabs/linkedin_add_lead_tab_private.h"
#include "pages/linkedin/tabs/linkedin_dashboard_tab.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

// ---- the segmented toggle ----

LinkedinSegmentedToggle::LinkedinSegmentedToggle(QList<Option> options, QString selected,
    std::function<void(const QString&)> onChanged, int height, bool fillWidth, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_selected(std::move(selected))
    , m_onChanged(std::move(onChanged))
    , m_fill(fillWidth)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    // A filling toggle stretches with its layout; the others are held at the width from sizeHint,
    // which adds up the natural segment widths.
    setSizePolicy(fillWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Moves the mark without calling m_onChanged, so an owner can set it with no echo. A value that
// matches no option leaves every segment unmarked.
void LinkedinSegmentedToggle::setSelected(const QString& value)
{
    m_selected = value;
    update();
}

// The room one segment wants: 12 px of padding on either side, 20 px for a 16 px icon and its gap
// when there is one, and the label. A 40 px label with an icon gives 84. The font has to match the
// one in paintEvent, or the measured label and the drawn one differ.
int LinkedinSegmentedToggle::naturalWidth(int i) const
{
    const Option& o = m_options[i];
    return 24 + (o.icon.isEmpty() ? 0 : 20) + QFontMetrics(dt::font(13, 500)).horizontalAdvance(o.label);
}

// The 8 covers the 4 px inset at both ends. Each segment adds a gap, the last one too, so segments
// of 84 and 78 give 8 + 88 + 82 = 178.
QSize LinkedinSegmentedToggle::sizeHint() const
{
    int w = 8;
    for (int i = 0; i < m_options.size(); ++i)
        w += naturalWidth(i) + 4;
    return { w, height() };
}

// The single source of the geometry: paintEvent draws in these rectangles and mouseReleaseEvent
// tests against them, so a click always lands on the segment that is seen there.
QRect LinkedinSegmentedToggle::segmentRect(int i) const
{
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    if (m_fill) {
        const int n = int(m_options.size());
        // Between n segments lie n - 1 gaps of 4 px. At 200 px with three options the inner width
        // is 192, so each gets (192 - 8) / 3 = 61 and they start at 4, 69 and 134; what the
        // division drops stays empty on the right. std::max keeps an empty list from dividing by
        // zero.
        const int w = (inner.width() - 4 * (n - 1)) / std::max(1, n);
        return QRect(inner.left() + i * (w + 4), inner.top(), w, inner.height());
    }
    // Natural widths differ, so the left edge is found by walking over the segments before this
    // one.
    int x = inner.left();
    for (int k = 0; k < i; ++k)
        x += naturalWidth(k) + 4;
    return QRect(x, inner.top(), naturalWidth(i), inner.height());
}

void LinkedinSegmentedToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), 8, Qt::white, dt::c(tokens::kBorderGrey));
    for (int i = 0; i < m_options.size(); ++i) {
        const Option& o = m_options[i];
        const QRect r = segmentRect(i);
        const bool on = o.value == m_selected;
        const QColor fg = dt::c(on ? tokens::kBrandBlue : tokens::kSecondaryGrey);
        if (on)
            dt::paintBox(p, r, 6, dt::withAlpha(tokens::kBrandBlue, 0.1), dt::withAlpha(tokens::kBrandBlue, 0.4));
        const QFont f = dt::font(13, 500);
        const int textWidth = QFontMetrics(f).horizontalAdvance(o.label);
        const int content = textWidth + (o.icon.isEmpty() ? 0 : 20);
        // Icon and label are centred as one block: a 40 px label with an icon takes 60, so in a
        // 100 px segment it starts 20 px in. A block wider than its segment starts at the left
        // edge, and the label is elided to what remains.
        int x = r.left() + std::max(0, (r.width() - content) / 2);
        if (!o.icon.isEmpty()) {
            // QRect::center rounds down, hence 7 rather than half of 16. In a 28 px segment that
            // starts at y 4 the centre comes out as 17, so the icon covers 10 to 26, even about
            // the true middle of 18.
            icons::paint(p, QRectF(x, r.center().y() - 7, 16, 16), o.icon, fg);
            x += 20;
        }
        p.setFont(f);
        p.setPen(fg);
        p.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(QFontMetrics(f), o.label, Qt::ElideRight, r.right() - x));
    }
}

// Reports the option's value, not its label, and leaves m_selected alone: the mark moves once the
// owner calls setSelected or builds a new toggle. A release on a gap or on the border hits no
// segment and does nothing, while one on the chosen segment reports it again.
void LinkedinSegmentedToggle::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_options.size(); ++i)
        if (segmentRect(i).contains(event->position().toPoint()) && m_onChanged) {
            m_onChanged(m_options[i].value);
            return;
        }
}

// ---- small painted parts ----

// Where an icon and its text begin when centred across `width`, `lead` px of
// icon and gap before the text, never nearer the left than `minLeft`.
int iconTextLeft(const QString& text, const QFont& font, int lead, int width, int minLeft)
{
    // With a lead of 20 and a 60 px text, a width of 200 gives (200 - 80) / 2 = 60. A width of 80
    // gives 0, and minLeft takes over.
    return std::max(minLeft, (width - (lead + QFontMetrics(font).horizontalAdvance(text))) / 2);
}

// An icon `iconPx` square and its text, centred across `size` (see
// iconTextLeft), the text cut `rightPad` short of the right edge; without
// `withIcon` the icon's place stays empty.
void paintIconText(QPainter& p, const QSize& size, int minLeft, const QString& icon, int iconPx, int lead,
    const QString& text, const QFont& font, const QColor& fg, int rightPad, bool withIcon)
{
    // Wider than the room (a narrow grid cell's button): the icon and the
    // whole label are drawn smaller, centred, rather than cut.
    const QString shown = shown_text::prefix(text, 1);
    const qreal needed = lead + QFontMetricsF(font).horizontalAdvance(shown);
    // At 100 px wide with 8 px kept free on both sides the room is 84. A lead of 20 and an 85 px
    // label need 105, so the scale below becomes 84 / 105 = 0.8.
    const qreal room = size.width() - minLeft - rightPad;
    if (needed > room && room > 0) {
        // Below 0.6 the text stops shrinking and is elided as well. A need of 168 would ask for
        // 0.5; at 0.6 the label gets 84 / 0.6 - 20 = 120 of its 148 px.
        const qreal scale = std::max(0.6, room / needed);
        p.save();
        // Scales about the middle of the room: the origin moves there, the painter shrinks, and
        // the second translate goes back by half the unscaled block. The drawing that follows can
        // then use plain full-size coordinates, with the icon at 0 and the text at `lead`.
        p.translate(minLeft + room / 2.0, size.height() / 2.0);
        p.scale(scale, scale);
        p.translate(-needed / 2.0, -size.height() / 2.0);
        if (withIcon)
            icons::paint(p, QRectF(0, (size.height() - iconPx) / 2.0, iconPx, iconPx), icon, fg);
        p.setFont(font);
        p.setPen(fg);
        p.drawText(QRectF(lead, 0, needed - lead + 1, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(QFontMetrics(font), shown, Qt::ElideRight, room / scale - lead));
        // Drops the scaling again, so that whatever the caller paints next with this painter is
        // not shrunk too.
        p.restore();
        return;
    }
    // Reached when the block fits, and also when the padding leaves no room at all, as there is
    // then nothing to scale into.
    int x = iconTextLeft(text, font, lead, size.width(), minLeft);
    if (withIcon)
        icons::paint(p, QRectF(x, (size.height() - iconPx) / 2.0, iconPx, iconPx), icon, fg);
    x += lead;
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRect(x, 0, size.width() - x - rightPad, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
        shown_text::elided(QFontMetrics(font), text, Qt::ElideRight, size.width() - x - rightPad));
}

QLabel* addLeadText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    // A QLabel guesses the format by default and would render text that looks like markup. As
    // plain text, every character is shown as it stands.
    l->setTextFormat(Qt::PlainText);
    return l;
}

namespace {

// A 40 px pill with an icon and a label, blue-bordered while chosen.
class AddLeadPill : public QAbstractButton {
public:
    // The chosen state is fixed for the life of the pill. A click just runs onTap; when that
    // changes a watched controller value, the rebuilt form brings new pills with the blue border
    // moved.
    AddLeadPill(const QString& icon, const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
        , m_selected(selected)
    {
        setText(label);
        setObjectName(QStringLiteral("pill:") + label);
        setFixedHeight(40);
        setCursor(Qt::PointingHandCursor);
        // Ignored drops the width hint, so two pills with equal stretch share their row evenly
        // whatever their labels. paintIconText then shrinks a label that is too long for its
        // share.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    }
    bool isSelectedPill() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fg = dt::c(m_selected ? tokens::kBrandBlue : tokens::kTextBody);
        QPen pen(m_selected ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kBorderGrey), m_selected ? 1.4 : 1);
        p.setPen(pen);
        p.setBrush(Qt::white);
        // The 0.7 inset is half of the wider 1.4 px pen, which keeps the stroke from being clipped
        // at the widget's edge. A radius of 20, half the height of 40, rounds the ends fully.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 20, 20);
        paintIconText(p, size(), 8, m_icon, 16, 20, text(), dt::font(13, 500), fg, 8);
    }

private:
    QString m_icon;
    bool m_selected;
};

// A mode pill of the mode bar.
class AddLeadModePill : public QAbstractButton {
public:
    AddLeadModePill(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent)
        , m_selected(selected)
    {
        setText(label);
        setFixedHeight(36);
        setCursor(Qt::PointingHandCursor);
        // Leaves 16 px on either side of the label, measured in the font that paintEvent uses. The
        // text is drawn there without eliding, so this minimum is what keeps it whole.
        setMinimumWidth(QFontMetrics(dt::font(13, 600)).horizontalAdvance(label) + 32);
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            // A faint copy of the shape, 1 px lower, goes down first, and the white one, 1 px
            // shorter, covers all but its lower edge, which reads as a thin shadow. In the other
            // order the faint colour would tint the white.
            p.setBrush(dt::withAlpha(tokens::kTextStandard, 0.06));
            p.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, 1), 8, 8);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -1), 8, 8);
        }
        p.setFont(dt::font(13, 600));
        p.setPen(dt::c(m_selected ? tokens::kTextOnSurface : tokens::kSecondaryGrey));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected;
};

// The drop zone: a dashed outline (4 on, 3 off) round its content.
class AddLeadDropZone : public QAbstractButton {
public:
    explicit AddLeadDropZone(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("addLeadImportZone"));
        setMinimumHeight(56);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        // Half a pixel inwards, the 1 px line falls on whole pixels and stays inside the widget.
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QPen pen(dt::c(tokens::kSlateBorder), 1);
        // Dash lengths count in pen widths, so they equal pixels only while the pen is 1 px wide;
        // a thicker pen would stretch the pattern.
        pen.setDashPattern({ 4, 3 });
        p.setPen(pen);
        p.drawPath(outline);
    }
};

// Makes one input in the form's common style. The text is bound to an object inside the tab's
// controller, so what was typed is kept there when a rebuild throws the field away.
QLineEdit* addLeadField(TextEditingController* controller, const QString& hint, int height, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(height);
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px;"
                                       " background: white; font-size: 13px; color: %2; }"
                                       "QLineEdit:focus { border-color: %3; }")
                            .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface),
                                tokens::css(tokens::kBrandBlue)));
    dt::bindText(edit, controller);
    return edit;
}

// A titled card with the short blue bar and an optional "Optional" chip.
DtPaintedCard* addLeadSection(const QString& title, bool optional, QWidget* parent, QVBoxLayout** body)
{
    // The caller gets two things back: the card, as the parent for its widgets, and through `body`
    // the column to add them to, with the header already in place. `body` is written
    // unconditionally and must point at a real pointer.
    auto [card, column] = dtCardBox(linkedinCardLook(), parent, { 18, 16, 18, 18 }, 12);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* bar = new DtPaintedCard({ dt::c(tokens::kBrandBlue), Qt::transparent, 2, 0 }, card);
    bar->setFixedSize(4, 16);
    header->addWidget(bar);
    QLabel* heading = addLeadText(title.toUpper(), 12, 700, tokens::kTextOnSurface, card);
    QFont f = heading->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // font() hands out a copy, so the letter spacing takes effect only once the font is set again.
    heading->setFont(f);
    header->addWidget(heading);
    if (optional) {
        auto* chip = new DtPaintedLabel(QStringLiteral("Optional"),
            { dt::withAlpha(tokens::kAccentViolet, 0.1), Qt::transparent, 8, 0 }, QMargins(8, 2, 8, 2), card);
        chip->setObjectName(QStringLiteral("optionalChip"));
        dt::setLabelStyle(chip, 11, 600, dt::c(tokens::kAccentViolet));
        header->addWidget(chip);
    }
    header->addStretch(1);
    column->addLayout(header);
    *body = column;
    return card;
}

} // namespace

LinkedinAddLeadTab::LinkedinAddLeadTab(QWidget* parent)
    : QScrollArea(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("linkedinAddLeadTab"));
    // A controller that is already registered is reused with whatever it holds, so choices made
    // before this tab existed carry over.
    if (!core::isRegistered<LinkedinAddLeadController>())
        core::put<LinkedinAddLeadController>();
    d->c = core::find<LinkedinAddLeadController>();
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    d->column = box::column(content, QMargins(20, 20, 20, 20), 16);
    // An empty widget holds the form's place in the column, because rebuildForm takes its parent
    // from d->form and swaps the new form in for it.
    d->form = new QWidget(content);
    d->column->addWidget(d->form);
    d->results = new QWidget(content);
    d->column->addWidget(d->results);
    // Takes up the spare height, so a short form and its results stay at the top.
    d->column->addStretch(1);
    setWidget(content);
    rebuildForm();
    rebuildResults();
    // The form's shape follows the mode, the kind of search, the agents and
    // the choices shown as pills; the texts are bound to the controller.
    const auto again = [this](const auto&) {
        // Queued, so the click or handler that changed the value finishes before its widgets are
        // replaced. With `this` as the context, a call still waiting when the tab is destroyed is
        // dropped. Two changes in a row rebuild twice, the second time from the same final values.
        QMetaObject::invokeMethod(
            this, [this] { rebuildForm(); }, Qt::QueuedConnection);
    };
    // The typed texts and resultLimit are not in this list: a rebuild replaces the input fields,
    // so the one being typed in would lose the focus at a key press. Another value that alters the
    // form's look has to be added here to show up.
    core::onAnyChange(d->lifetime, again, d->c->inputMode, d->c->searchType, d->c->agents, d->c->selectedAgent,
        d->c->networkDegree, d->c->selectedTone, d->c->autopilotEnabled, d->c->afterSearchMode, d->c->isImporting);
    // Max Results follows a limit set elsewhere (the prefill).
    d->c->resultLimit.changes(d->lifetime, [this](int limit) {
        // d->maxResults is the field of the latest form. When it already reads the same it is left
        // alone, so typing 50 does not disturb the cursor; typing 05 sets the limit to 5, and the
        // field is then rewritten as 5.
        if (d->maxResults && d->maxResults->text() != QString::number(limit))
            d->maxResults->setText(QString::number(limit));
    });
}

// Defaulted here, where Private is a complete type, which unique_ptr needs in order to delete it.
LinkedinAddLeadTab::~LinkedinAddLeadTab() = default;

LinkedinAddLeadController* LinkedinAddLeadTab::controller() const
{
    return d->c;
}

// Goes up by one each time the Search Leads button starts a search.
int LinkedinAddLeadTab::searchCount() const
{
    return d->searchCount;
}

// Reads the controller's values once and builds a complete new form from them, while the old one
// stays in the column until the swap at the end. The handlers made here write to the controller
// and leave the widgets as they are; the change then leads back here through the constructor's
// watcher.
void LinkedinAddLeadTab::rebuildForm()
{
    LinkedinAddLeadController* c = d->c;
    // The handlers below capture this pointer rather than `c`: it turns null if the controller is
    // destroyed, and a late click then does nothing.
    QPointer<LinkedinAddLeadController> guard(c);
    auto* form = new QWidget(d->form->parentWidget());
    form->setObjectName(QStringLiteral("addLeadForm"));
    auto* column = box::column(form, QMargins(0, 0, 0, 0), 16);
    const bool urlMode = c->inputMode.peek() == 1;
    // URL mode wins over the kind of search: with inputMode 1 there is no refine card even while
    // searchType is People. In build mode anything but "Post" counts as a people search.
    const bool people = !urlMode && c->searchType.peek() != u"Post";

    // Mode bar.
    auto* bar = new QHBoxLayout;
    auto [group, pills]
        = dtCardBox<QHBoxLayout>({ dt::c(tokens::kQuietFill), Qt::transparent, 10, 0 }, form, { 4, 4, 4, 4 }, 4);
    auto* build = new AddLeadModePill(
        QStringLiteral("Build Search"), !urlMode,
        [guard] {
            if (guard)
                guard->inputMode = 0;
        },
        group);
    build->setObjectName(QStringLiteral("addLeadModeBuild"));
    auto* viaUrl = new AddLeadModePill(
        QStringLiteral("Build via URL"), urlMode,
        [guard] {
            if (guard)
                guard->inputMode = 1;
        },
        group);
    viaUrl->setObjectName(QStringLiteral("addLeadModeUrl"));
    pills->addWidget(build);
    pills->addWidget(viaUrl);
    bar->addWidget(group);
    bar->addStretch(1);
    LinkedinAgentSelectorDesktop* agents = linkedin_agent_filter::selector(c, form);
    agents->setObjectName(QStringLiteral("addLeadAgentSelector"));
    bar->addWidget(agents);
    column->addLayout(bar);

    // Search criteria beside the import card.
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    QVBoxLayout* criteria = nullptr;
    DtPaintedCard* criteriaCard = addLeadSection(QStringLiteral("Search Criteria"), false, form, &criteria);
    criteriaCard->setObjectName(QStringLiteral("addLeadCriteria"));
    if (urlMode) {
        criteria->addWidget(
            addLeadText(QStringLiteral("LinkedIn search URL"), 13, 600, tokens::kTextOnSurface, criteriaCard));
        QLineEdit* url
            = addLeadField(&c->urlController, QStringLiteral("Paste a LinkedIn people search URL"), 46, criteriaCard);
        url->setObjectName(QStringLiteral("addLeadUrl"));
        // With the style's 10 px padding this starts the text past 34 px, clear of the link icon,
        // which covers 12 to 28. The icon sits in no layout and is centred by hand at (46 - 16) /
        // 2 = 15, so the 46 there must follow the field's height.
        url->setTextMargins(24, 0, 0, 0);
        auto* link = new MaterialIcon(QStringLiteral("link"), 16, dt::c(tokens::kSecondaryGrey), url);
        link->move(12, (46 - 16) / 2);
        link->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The clear mark follows the text; the field keeps its focus.
        auto* clear = url->addAction(QIcon(), QLineEdit::TrailingPosition);
        clear->setObjectName(QStringLiteral("addLeadUrlClear"));
        clear->setText(QStringLiteral("✕"));
        clear->setToolTip(QStringLiteral("Clear"));
        clear->setVisible(c->hasUrlText.peek());
        // The action is the connection's context, so the link to the longer-lived controller ends
        // when the form is deleted and the action with it.
        connect(&c->urlController, &TextEditingController::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
        connect(clear, &QAction::triggered, url, [guard] {
            if (!guard)
                return;
            // Emptying the text hides the mark through the connection above. hasUrlText is reset
            // too, since the next rebuild reads it to decide whether the mark starts out visible.
            guard->urlController.setText(QString());
            guard->hasUrlText = false;
        });
        criteria->addWidget(url);
    } else {
        auto* label = new QHBoxLayout;
        label->setSpacing(2);
        label->addWidget(addLeadText(QStringLiteral("Keywords"), 13, 600, tokens::kTextOnSurface, criteriaCard));
        label->addWidget(addLeadText(QStringLiteral("*"), 13, 600, tokens::kDangerRed, criteriaCard));
        label->addStretch(1);
        criteria->addLayout(label);
        QLineEdit* keywords
            = addLeadField(&c->keywordController, QStringLiteral("Enter keywords..."), 52, criteriaCard);
        keywords->setObjectName(QStringLiteral("addLeadKeywords"));
        // The toggle lies on top of the field's right end, and this margin keeps typed text from
        // running under it. Longer labels or a third option would need a wider one.
        keywords->setTextMargins(0, 0, 190, 0);
        // An option is given as icon, label and value. The second segment reads "Posts" but
        // reports "Post", the string that the `people` test compares with.
        auto* toggle = new LinkedinSegmentedToggle(
            { { QStringLiteral("person"), QStringLiteral("People"), QStringLiteral("People") },
                { QStringLiteral("article"), QStringLiteral("Posts"), QStringLiteral("Post") } },
            c->searchType.peek(),
            [guard](const QString& v) {
                if (guard)
                    guard->searchType = v;
            },
            36, false, keywords);
        toggle->setObjectName(QStringLiteral("addLeadSearchType"));
        auto* inside = box::row(keywords, QMargins(0, 0, 8, 0));
        inside->addStretch(1);
        inside->addWidget(toggle, 0, Qt::AlignVCenter);
        criteria->addWidget(keywords);
    }
    criteria->addStretch(1);
    row->addWidget(criteriaCard, 1);

    DtCardLook importLook;
    importLook.border = dt::c(tokens::kBorderGrey);
    importLook.radius = 12;
    auto [import, importColumn] = dtCardBox(importLook, form, { 16, 14, 16, 14 }, 10);
    import->setObjectName(QStringLiteral("addLeadImportCard"));
    import->setFixedWidth(260);
    auto* importHead = new QHBoxLayout;
    importHead->addWidget(new MaterialIcon(QStringLiteral("folder_open"), 18, dt::c(tokens::kBrandBlue), import));
    importHead->addWidget(addLeadText(QStringLiteral("Import CSV"), 14, 600, tokens::kTextOnSurface, import), 1);
    importColumn->addLayout(importHead);
    auto* zone = new AddLeadDropZone(import);
    const bool importing = c->isImporting.peek();
    zone->setEnabled(!importing);
    connect(zone, &QAbstractButton::clicked, zone, [guard] {
        // The zone is disabled during an import, but by a rebuild that is queued, so a second
        // click could come in before it. Hence the flag is read again at the click.
        if (guard && !guard->isImporting.peek())
            QCoro::connect(guard->pickAndParseLinkedInCSV(), guard.data(), [] {});
    });
    auto* zoneColumn = box::column(zone, QMargins(8, 8, 8, 8), 2);
    auto* zoneRow = new QHBoxLayout;
    zoneRow->addStretch(1);
    if (importing)
        zoneRow->addWidget(new CircularProgress(14, dt::c(tokens::kBrandBlue), zone));
    else
        zoneRow->addWidget(new MaterialIcon(QStringLiteral("upload_file"), 18, dt::c(tokens::kSecondaryGrey), zone));
    QLabel* zoneText = addLeadText(importing ? QStringLiteral("Importing…") : QStringLiteral("Drop CSV or click"), 13,
        500, tokens::kTextOnSurface, zone);
    zoneText->setObjectName(QStringLiteral("addLeadImportText"));
    zoneRow->addWidget(zoneText);
    zoneRow->addStretch(1);
    zoneColumn->addLayout(zoneRow);
    zoneColumn->addWidget(
        addLeadText(QStringLiteral(".csv, .txt, .xls"), 11, 400, tokens::kSecondaryGrey, zone), 0, Qt::AlignHCenter);
    // Lets the mouse events over the icon and the texts go straight to the zone, so the whole area
    // acts as one button. The loop reaches only widgets that exist by now and has to stay after
    // the last one is added.
    for (QWidget* child : zone->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    importColumn->addWidget(zone, 1);
    QLabel* delay = addLeadText(
        QStringLiteral("90 sec safety delay between each person"), 11, 400, tokens::kSecondaryGrey, import);
    delay->setWordWrap(true);
    importColumn->addWidget(delay);
    row->addWidget(import);
    column->addLayout(row);

    // Refine, for a people search only.
    if (people) {
        QVBoxLayout* refine = nullptr;
        DtPaintedCard* refineCard = addLeadSection(QStringLiteral("Refine Your Search"), true, form, &refine);
        refineCard->setObjectName(QStringLiteral("addLeadRefineCard"));
        auto* grid = new QHBoxLayout;
        grid->setSpacing(12);
        const struct {
            const char* icon;
            const char* label;
            TextEditingController* field;
            const char* hint;
        } fields[] = {
            { "work", "Job Title", &c->jobTitleController, "CEO, VP, Director..." },
            { "business", "Company", &c->companyController, "Siemens, Maersk, Unilever..." },
            { "location_on", "Location", &c->locationController, "San Francisco, NYC..." },
            { "layers", "Industry", &c->industryController, "Technology, Finance..." },
        };
        for (const auto& f : fields) {
            auto* cell = new QVBoxLayout;
            cell->setSpacing(6);
            auto* head = new QHBoxLayout;
            head->setSpacing(4);
            head->addWidget(
                new MaterialIcon(QString::fromLatin1(f.icon), 14, dt::c(tokens::kSecondaryGrey), refineCard));
            head->addWidget(addLeadText(QString::fromLatin1(f.label), 12, 600, tokens::kTextBody, refineCard), 1);
            cell->addLayout(head);
            QLineEdit* edit = addLeadField(f.field, QString::fromLatin1(f.hint), 38, refineCard);
            // The name follows the visible label, as in "refine:Job Title", so rewording a label
            // also changes the name the field can be found by.
            edit->setObjectName(QStringLiteral("refine:") + QString::fromLatin1(f.label));
            // Without a width hint from the field, the stretch of 1 on each cell decides the
            // widths, not the length of the content.
            edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            cell->addWidget(edit);
            grid->addLayout(cell, 1);
        }
        auto* degreeCell = new QVBoxLayout;
        degreeCell->setSpacing(6);
        degreeCell->addWidget(addLeadText(QStringLiteral("Network Degree"), 12, 600, tokens::kTextBody, refineCard));
        auto* degree = new LinkedinSegmentedToggle(
            { { {}, QStringLiteral("1st"), QStringLiteral("1st") },
                { {}, QStringLiteral("2nd"), QStringLiteral("2nd") },
                { {}, QStringLiteral("3rd"), QStringLiteral("3rd") } },
            c->networkDegree.peek(),
            [guard](const QString& v) {
                if (guard)
                    guard->networkDegree = v;
            },
            38, true, refineCard);
        degree->setObjectName(QStringLiteral("addLeadDegree"));
        // Replaces the Expanding policy set by the constructor, so this cell shares the row like
        // the text fields. The segments still divide the full width, since that depends on
        // fillWidth.
        degree->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        degreeCell->addWidget(degree);
        grid->addLayout(degreeCell, 1);
        refine->addLayout(grid);
        column->addWidget(refineCard);
    }

    // Automation.
    auto* panel = new DtPaintedCard({ dt::c(tokens::kAvatarFill), Qt::transparent, 12, 0 }, form);
    panel->setObjectName(QStringLiteral("addLeadAutomation"));
    auto* fieldsRow = box::row(panel, QMargins(18, 14, 18, 16), 16);
    // Sets a label above an input. The star is just a mark and checks nothing. The returned layout
    // has no parent until fieldsRow->addLayout takes it over.
    const auto shell = [panel](const QString& label, bool required, QWidget* input) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(2);
        head->addWidget(addLeadText(label, 12, 600, tokens::kTextBody, panel));
        if (required)
            head->addWidget(addLeadText(QStringLiteral("*"), 12, 600, tokens::kDangerRed, panel));
        head->addStretch(1);
        cell->addLayout(head);
        cell->addWidget(input);
        return cell;
    };
    auto* maxBox = new DtPaintedCard({ Qt::white, dt::c(tokens::kBorderGrey), 8, 1 }, panel);
    maxBox->setFixedHeight(40);
    maxBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* maxRow = box::row(maxBox, QMargins(10, 0, 10, 0));
    d->maxResults = new QLineEdit(QString::number(c->resultLimit.peek()), maxBox);
    d->maxResults->setObjectName(QStringLiteral("addLeadMaxResults"));
    // The box around it draws the border, so the number and the word "leads" look like one field.
    d->maxResults->setFrame(false);
    d->maxResults->setInputMethodHints(Qt::ImhDigitsOnly);
    d->maxResults->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; font-size: 13px; }"));
    // textEdited fires for the user's typing but not for setText, so a limit that the
    // constructor's listener writes into the field does not come round again.
    connect(d->maxResults, &QLineEdit::textEdited, d->maxResults, [guard](const QString& text) {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        // Empty text, letters, 0 and negative numbers leave the last good limit in place.
        // 9999999999 fits a qlonglong and is held to 2147483647, as a bare cast to int would give
        // some other number. Digits beyond qlonglong fail to parse and are ignored.
        if (guard && ok && n > 0)
            guard->resultLimit = int(std::min<qlonglong>(n, std::numeric_limits<int>::max()));
    });
    maxRow->addWidget(d->maxResults, 1);
    maxRow->addWidget(addLeadText(QStringLiteral("leads"), 13, 400, tokens::kSecondaryGrey, maxBox));
    fieldsRow->addLayout(shell(QStringLiteral("Max Results"), true, maxBox), 1);
    auto* tone = new LinkedinDashboardDropdown(
        c->selectedTone.peek(), LinkedinAddLeadController::tones(),
        [guard](const QString& t) {
            if (guard)
                guard->selectedTone = t;
        },
        panel);
    tone->setObjectName(QStringLiteral("addLeadTone"));
    // Lifts any width limits of the dropdown; with the Ignored policy below, the row's stretch
    // then sets its width.
    tone->setMinimumWidth(0);
    tone->setMaximumWidth(QWIDGETSIZE_MAX);
    tone->setFixedHeight(40);
    tone->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fieldsRow->addLayout(shell(QStringLiteral("Comment Tone"), true, tone), 1);
    // The pills arrive without a parent, so the box adopts both and they are deleted along with
    // the form.
    const auto pair = [panel](QWidget* a, QWidget* b) {
        auto* box = new QWidget(panel);
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* r = box::row(box, QMargins(0, 0, 0, 0), 8);
        a->setParent(box);
        b->setParent(box);
        r->addWidget(a, 1);
        r->addWidget(b, 1);
        return box;
    };
    // One flag decides both pills, so exactly one of them is blue. The pills know nothing of each
    // other.
    const bool autopilot = c->autopilotEnabled.peek();
    fieldsRow->addLayout(shell(QStringLiteral("Lead Autopilot"), false,
                             pair(new AddLeadPill(
                                      QStringLiteral("bolt"), QStringLiteral("On"), autopilot,
                                      [guard] {
                                          if (guard)
                                              guard->autopilotEnabled = true;
                                      },
                                      nullptr),
                                 new AddLeadPill(
                                     QStringLiteral("close"), QStringLiteral("Off"), !autopilot,
                                     [guard] {
                                         if (guard)
                                             guard->autopilotEnabled = false;
                                     },
                                     nullptr))),
        1);
    // A string rather than a flag: a value other than "Auto" or "Review" leaves both pills
    // unmarked.
    const QString after = c->afterSearchMode.peek();
    fieldsRow->addLayout(shell(QStringLiteral("After Search"), false,
                             pair(new AddLeadPill(
                                      QStringLiteral("bolt"), QStringLiteral("Auto"), after == u"Auto",
                                      [guard] {
                                          if (guard)
                                              guard->afterSearchMode = QStringLiteral("Auto");
                                      },
                                      nullptr),
                                 new AddLeadPill(
                                     QStringLiteral("check_circle"), QStringLiteral("Review"), after == u"Review",
                                     [guard] {
                                         if (guard)
                                             guard->afterSearchMode = QStringLiteral("Review");
                                     },
                                     nullptr))),
        1);
    column->addWidget(panel);

    // Search Leads: a new runner in place of the last one, by force.
    auto* search = new DtPrimaryButton(QStringLiteral("search"), QStringLiteral("Search Leads"), nullptr, 46, form);
    search->setObjectName(QStringLiteral("addLeadSearchButton"));
    search->setFixedWidth(240);
    QPointer<LinkedinAddLeadTab> self(this);
    // During an import the button gets an empty action. isImporting is among the watched values,
    // so the rebuild when it turns false gives the real one back.
    search->setAction(importing ? std::function<void()>() : std::function<void()>([self, guard] {
        if (!self || !guard)
            return;
        // The arguments are taken at the click, not when the form was built, so they include what
        // was typed since. The order after that matters: the old results controller leaves the
        // locator before the new one goes in, and rebuildResults runs once the new one is
        // registered.
        const QVariantMap args = guard->buildSearchArgs();
        if (core::isRegistered<LinkedinLeadsResultController>())
            core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();
        core::ServiceLocator::instance().put(std::make_unique<LinkedinLeadsResultController>(args));
        ++self->d->searchCount;
        self->rebuildResults();
    }));
    column->addWidget(search, 0, Qt::AlignHCenter);

    // replaceWidget looks the old form up in the column, so d->form may be reassigned only
    // afterwards. Swapping in place keeps the form above the results.
    d->column->replaceWidget(d->form, form);
    d->form->hide();
    // Deletion waits for the event loop, so a control of the old form that is still handling an
    // event is not destroyed under it. Hiding the form first keeps it from showing along with the
    // new one until then.
    d->form->deleteLater();
    d->form = form;
    // A widget created under a parent that is already visible starts out hidden.
    form->show();
}
