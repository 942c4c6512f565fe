/*
 * Supplies the shared building blocks of the find-leads pages: plain-text labels, cards and tiles,
 * scrolling columns, the page head, lead and company cards, and the progress view of a run. Larger
 * pieces are put together from the smaller ones, so a change to text(), styleTile() or card()
 * shows in many places. The cards copy their data once when built and do not follow later changes;
 * RunProgressView is the exception and is refreshed through setStatus(). Many helpers return
 * widgets without a parent, which the caller has to place in a layout.
 */
#include "pages/find_leads/widgets/find_leads_widgets.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "core/navigator.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/empty_text.h"
#include "utils/link_launcher.h"
#include "utils/plain_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace find_leads_ui {

// Without a line count the field keeps its single-line defaults. With one, minimum and maximum are
// set alike, so 4 gives a box that stays four lines high. The editor gets the given name and the
// frame around it the same name plus "Field", so "prompt" yields "prompt" and "promptField".
AppTextField* textBox(const QString& editorName, const QString& hint, const QString& initial,
    std::function<void(const QString&)> onChanged, std::optional<int> lines, bool password)
{
    AppTextField::Options o;
    o.initialValue = initial;
    o.hintText = hint;
    o.borderRadius = 8;
    o.isPassword = password;
    o.onChanged = std::move(onChanged);
    if (lines) {
        o.keyboardType = TextInputType::multiline;
        o.textInputAction = TextInputAction::newline;
        o.minLines = lines;
        o.maxLines = *lines;
    }
    auto* field = new AppTextField(o);
    field->setObjectName(editorName + QStringLiteral("Field"));
    field->editor()->setObjectName(editorName);
    return field;
}

QLabel* text(const QString& t, double size, int weight, tokens::Colour colour)
{
    QLabel* l = dt::label(t, size, weight, colour);
    // By default a QLabel guesses whether its text is rich text. Names and titles that come in as
    // data must show as they are, so a value containing tags appears with the tags as characters.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* wrapped(const QString& t, double size, tokens::Colour colour)
{
    QLabel* l = text(t, size, 400, colour);
    l->setWordWrap(true);
    return l;
}

// Empties a layout but keeps the layout itself, so it can be filled again straight away. Nested
// layouts are emptied first, then deleted as items of the outer one.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the widget is dealt with
        // separately. deleteLater() lets a widget ask for its own removal from inside one of its
        // signals, as the size chips do.
        if (QWidget* w = item->widget())
            w->deleteLater();
        else if (QLayout* inner = item->layout())
            clear(inner);
        // takeAt() passes ownership to the caller. For a nested layout the item is the layout
        // object itself, so this frees it too; spacers need nothing more.
        delete item;
    }
}

// Puts a scroll area into the given layout, taking its spare height, and returns the column inside
// it. Content goes into the returned column; widgets added to the outer layout would stay outside
// the scrolling part.
QVBoxLayout* scrollingColumn(QWidget* parent, QVBoxLayout* into, int spacing)
{
    auto* body = new QWidget;
    QScrollArea* scroll = clearScrollOf(body, parent, ScrollSideways::AsNeeded);
    auto* column = box::column(body, QMargins(0, 0, 8, 0), spacing);
    dt::styleScrollBars(scroll);
    into->addWidget(scroll, 1);
    return column;
}

LazyColumn* scrollingRows(QWidget* parent, QVBoxLayout* into, int spacing)
{
    QVBoxLayout* column = scrollingColumn(parent, into, spacing);
    // The column's parent widget is the scrolled body, so the rows belong to it and are deleted
    // along with it.
    auto* rows = new LazyColumn(column->parentWidget());
    rows->column()->setSpacing(spacing);
    column->addWidget(rows);
    // Takes up the height left over when there are few rows, so they stay at the top instead of
    // spreading out.
    column->addStretch(1);
    return rows;
}

namespace {

// The least room a long title is cut to.
constexpr int kTitleRoom = 140;

// Room that asks for `width` and gives all of it up when the row is short.
class Balance : public QWidget {
public:
    explicit Balance(int width)
        : m_width(width)
    {
        // With the Maximum policy the size hint is the upper limit and the layout may shrink the
        // widget down to its minimum hint, here 0. A balance of 90 pixels can thus end anywhere
        // from 90 to 0.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    }
    QSize sizeHint() const override { return { m_width, 0 }; }
    QSize minimumSizeHint() const override { return { 0, 0 }; }

private:
    int m_width;
};

} // namespace

// Gives a page its background, a head row with back button and title, and returns the root column
// for the content below. The two output pointers may be null; the head row lets a caller add its
// own buttons after what is already there.
QVBoxLayout* pageFrame(QWidget* page, tokens::Colour background, const QString& title, bool centred, QHBoxLayout** bar,
    QLabel** titleLabel)
{
    dtFillBackground(page, tokens::color(background));
    auto* root = box::column(page, QMargins(16, 16, 16, 16), 12);
    auto* head = new QHBoxLayout;
    auto* back = new DtSecondaryButton(
        QStringLiteral("arrow_back"), QStringLiteral("Back"), [] { core::Navigator::instance().back(); });
    back->setObjectName(QStringLiteral("findLeadsBack"));
    // The screen's own way back: where a shell shows its own, it gives way.
    back->setProperty(CustomAppBar::kOwnBackButton, true);
    head->addWidget(back);
    // The title ends in "…" where the row is too narrow for it (a run's
    // title is its search); it never widens the page.
    QLabel* t = new ElidedLabel(title, 20, 600, tokens::kTextOnSurface);
    // The minimum is the smaller of the title's natural width and kTitleRoom: a title 90 wide may
    // not go below 90, while one 600 wide may be cut down to 140.
    if (centred) {
        // A short title keeps all its words; the balance below gives way first.
        t->setMinimumWidth(std::min(t->sizeHint().width(), kTitleRoom));
        t->setAlignment(Qt::AlignCenter);
    }
    head->addWidget(t, 1);
    if (centred) {
        // As wide as the back button where there is room, so the title sits
        // in the middle; it gives its width up first. It goes with the button.
        auto* balance = new Balance(back->sizeHint().width());
        balance->setProperty(CustomAppBar::kOwnBackButton, true);
        head->addWidget(balance);
    }
    root->addLayout(head);
    if (bar)
        *bar = head;
    if (titleLabel)
        *titleLabel = t;
    return root;
}

// Lays out the five figures of a run as they stand at the time of the call. Each tile has stretch
// 1, so they share the width, and the separators keep their fixed size.
QHBoxLayout* runFigures(const FindLeadsRunModel& r)
{
    auto* row = new QHBoxLayout;
    const struct {
        const char* icon;
        const char* label;
        qint64 value;
    } figs[] = { { "business", "Companies", r.companiesFound }, { "people", "People", r.peopleFound },
        { "person_add", "Leads", r.leadsCount }, { "mail", "Emails", r.emailsEnriched },
        { "toll", "Credits", r.creditsUsed } };
    bool first = true;
    for (const auto& f : figs) {
        // A separator goes before each tile but the first, so five tiles get four separators and
        // none at the ends.
        if (!first)
            row->addWidget(vSep());
        first = false;
        row->addWidget(
            figureTile(QString::fromLatin1(f.icon), QString::number(f.value), QString::fromLatin1(f.label)), 1);
    }
    return row;
}

RouteTile::RouteTile(const QString& name, QString route, QVariant argument)
    : m_route(std::move(route))
    , m_argument(std::move(argument))
{
    // The name comes first because styleTile() below reads it for its selector.
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    styleTile(this);
    m_column = box::column(this, QMargins(16, 12, 16, 12));
}

void RouteTile::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt sends the release to the widget that was pressed even if the pointer has left it. Testing
    // the position lets the user cancel by dragging off the tile.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        core::Navigator::instance().to(m_route, m_argument);
}

// The rule is tied to the tile's object name so that its border and background do not spread to
// the widgets inside. The tile therefore needs a name before this call, and renaming it afterwards
// leaves the rule matching nothing.
void styleTile(QWidget* tile)
{
    tile->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
            .arg(tile->objectName(), tokens::color(tokens::kWhite).name(), tokens::color(tokens::kBorderGrey).name()));
}

// Holds a filled and an outlined button with the same face and shows one at a time, instead of
// restyling a single one. Each gets its own copy of the callback. A tap only runs that callback;
// the look changes when the owner calls setSelected().
ChoiceButton::ChoiceButton(const QString& name, const QString& icon, const QString& label, std::function<void()> tap)
{
    auto* h = box::row(this, QMargins(0, 0, 0, 0));
    auto* on = new DtPrimaryButton(icon, label, tap);
    auto* off = new DtSecondaryButton(icon, label, tap);
    // Both carry the same name, so a search by name finds two buttons, and visibility tells which
    // one is in use.
    on->setObjectName(name);
    off->setObjectName(name);
    // Equal size policies keep the button from changing its width when the two are swapped.
    on->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    off->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    h->addWidget(on);
    h->addWidget(off);
    m_on = on;
    m_off = off;
    m_on->setVisible(false);
}

void ChoiceButton::setSelected(bool selected)
{
    m_selected = selected;
    m_on->setVisible(selected);
    m_off->setVisible(!selected);
}

// Pressing the button only runs the callback; nothing in this function takes the view away again,
// so the caller has to swap it for the new state.
QWidget* loadFailedView(const QString& title, const QString& description, std::function<void()> retry)
{
    EmptyStateWidget::Options failed;
    failed.description = description;
    failed.buttonText = QStringLiteral("Retry");
    failed.onButtonPressed = std::move(retry);
    return new EmptyStateWidget(title, failed);
}

QWidget* loadingView(const QString& what)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("findLeadsLoading"));
    auto* col = new QVBoxLayout(w);
    // This stretch and the equal one at the end hold the ring and its caption in the middle of
    // whatever height the view gets.
    col->addStretch(1);
    col->addWidget(new CircularProgress(36), 0, Qt::AlignHCenter);
    QLabel* l = text(what, 13, 400, tokens::kTextMuted);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    col->addStretch(1);
    return w;
}

// One colour serves both parts: full strength for the text and, at 31 out of 255 (about 12%), for
// the fill behind it.
QLabel* badge(const QString& t, tokens::Colour colour)
{
    QLabel* l = text(t, 11, 600, colour);
    l->setObjectName(QStringLiteral("findLeadsBadge"));
    const QColor c = tokens::color(colour);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,31); border-radius: 9px; padding: 2px 8px; }")
                         .arg(c.red())
                         .arg(c.green())
                         .arg(c.blue()));
    return l;
}

QWidget* figureTile(const QString& icon, const QString& value, const QString& label)
{
    auto* w = new QWidget;
    auto* col = box::column(w, QMargins(0, 0, 0, 0), 2);
    col->addWidget(new MaterialIcon(icon, 16, tokens::color(tokens::kTextMuted)), 0, Qt::AlignHCenter);
    QLabel* v = text(value, 14, 700, tokens::kTextOnSurface);
    v->setAlignment(Qt::AlignHCenter);
    col->addWidget(v);
    QLabel* l = text(label, 11, 400, tokens::kTextMuted);
    l->setAlignment(Qt::AlignHCenter);
    // A row of five shares a phone's width: the caption ends in "…" before it widens the row.
    profile::elide(l);
    col->addWidget(l);
    return w;
}

// The bare background rule has no selector, which is fine for a frame that holds no other widgets.
// The fixed size keeps it from taking part in the sharing of the row's width.
QFrame* vSep()
{
    auto* f = new QFrame;
    f->setFixedSize(1, 36);
    f->setStyleSheet(QStringLiteral("background: %1;").arg(tokens::color(tokens::kBorderGrey).name()));
    return f;
}

// Makes a styled frame and hands its column out through the first argument, which may be null. An
// empty name is replaced by a default, because styleTile() cannot build its selector without one.
QFrame* card(QVBoxLayout** column, const QString& objectName)
{
    auto* f = new QFrame;
    f->setObjectName(objectName.isEmpty() ? QStringLiteral("findLeadsCard") : objectName);
    styleTile(f);
    auto* col = box::column(f, QMargins(16, 12, 16, 12), 8);
    if (column)
        *column = col;
    return f;
}

// A switch with its title and an optional description. The callback may be empty. Through the last
// argument, which may be null, the caller gets the switch itself.
QWidget* switchRow(
    const QString& title, const QString& description, bool on, std::function<void(bool)> changed, QAbstractButton** sw)
{
    auto* row = new QWidget;
    auto* h = box::row(row, QMargins(0, 4, 0, 4));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The title wraps as its description does: beside the switch a phone leaves it little room.
    QLabel* heading = text(title, 13, 500, tokens::kTextOnSurface);
    heading->setWordWrap(true);
    texts->addWidget(heading);
    if (!description.isEmpty())
        texts->addWidget(wrapped(description, 12, tokens::kTextMuted));
    h->addLayout(texts, 1);
    auto* s = new LinkedinSwitch;
    s->setObjectName(QStringLiteral("findLeadsSwitch"));
    s->setAccessibleName(title);
    // The starting state is set before the connection is made, so building the row does not report
    // a change. Later setChecked() calls from code do emit toggled and reach the callback whenever
    // they alter the state.
    s->setChecked(on);
    QObject::connect(s, &QAbstractButton::toggled, s, [changed](bool v) {
        if (changed)
            changed(v);
    });
    h->addWidget(s, 0, Qt::AlignVCenter);
    if (sw)
        *sw = s;
    return row;
}

// Shows one lead as it is now. The buttons capture the card as a raw pointer, which holds because
// they are its children and cannot outlive it.
QWidget* leadCard(const FindLeadsRunLeadModel& l, bool inContacts)
{
    QVBoxLayout* col = nullptr;
    QFrame* f = card(&col, QStringLiteral("findLeadsLeadCard"));
    // Every line ends in "…" where a phone is too narrow for it.
    const auto oneLine = [](QLabel* label) {
        profile::elide(label);
        return label;
    };
    auto* head = new QHBoxLayout;
    head->addWidget(oneLine(text(orDashIfBlank(l.name), 14, 600, tokens::kTextOnSurface)), 1);
    // The source name is compared without regard to case; one source gets orange and all others
    // blue. An empty source gets no badge.
    if (!l.source.isEmpty())
        head->addWidget(badge(l.source,
            l.source.compare(u"apollo", Qt::CaseInsensitive) == 0 ? tokens::kPendingOrange : tokens::kBrandBlue));
    if (inContacts)
        head->addWidget(badge(QStringLiteral("In contacts"), tokens::kPositiveGreen));
    col->addLayout(head);
    col->addWidget(
        oneLine(text(joinNonEmpty({ l.jobTitle, l.companyName }, QStringLiteral(" · ")), 12, 400, tokens::kTextMuted)));
    // This line appears when at least one of its three parts is present. City and country are
    // joined first, then set beside the industry: "Retail", "Lyon" and "France" give "Retail ·
    // Lyon, France".
    if (!l.companyIndustry.isEmpty() || !l.companyCity.isEmpty() || !l.companyCountry.isEmpty())
        col->addWidget(oneLine(text(
            joinNonEmpty({ l.companyIndustry, joinNonEmpty({ l.companyCity, l.companyCountry }, QStringLiteral(", ")) },
                QStringLiteral(" · ")),
            12, 400, tokens::kTextMuted)));
    // The address on a line of its own (cut with "…" when long), the
    // profile links under it.
    auto* mail = new QHBoxLayout;
    // Copied because the lead is only a reference here, while the click handler runs long after
    // this function has returned. The two links below do the same.
    const QString email = l.email;
    if (!email.isEmpty()) {
        auto* button
            = new DtSecondaryButton(QStringLiteral("mail"), email, [email, f] { LinkLauncher::email(email, f); });
        // The Preferred policy lets the button become narrower than its text asks for, so a long
        // address does not widen the card; the tooltip carries the address in full.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setToolTip(plainToolTip(email));
        mail->addWidget(button);
    } else {
        mail->addWidget(text(QStringLiteral("No e-mail yet"), 12, 400, tokens::kTextMuted));
    }
    mail->addStretch(1);
    col->addLayout(mail);
    auto* links = new QHBoxLayout;
    links->setSpacing(8);
    const QString linkedin = l.linkedinUrl;
    if (!linkedin.isEmpty())
        links->addWidget(new DtSecondaryButton(QStringLiteral("open_in_new"), QStringLiteral("LinkedIn"),
            [linkedin, f] { LinkLauncher::linkedin(linkedin, f); }));
    const QString site = l.website;
    if (!site.isEmpty())
        links->addWidget(new DtSecondaryButton(
            QStringLiteral("language"), QStringLiteral("Website"), [site, f] { LinkLauncher::website(site, f); }));
    links->addStretch(1);
    col->addLayout(links);
    return f;
}

// Built like leadCard(), but from a group of leads: the green badge counts the group, giving "1
// lead" or "4 leads". Industry, place and website are each left out when empty.
QWidget* companyCard(const LeadsCompanyGroup& g)
{
    QVBoxLayout* col = nullptr;
    QFrame* f = card(&col, QStringLiteral("findLeadsCompanyCard"));
    auto* head = new QHBoxLayout;
    head->addWidget(text(g.companyName, 14, 600, tokens::kTextOnSurface), 1);
    if (!g.industry.isEmpty())
        head->addWidget(badge(g.industry, tokens::kBrandBlue));
    head->addWidget(badge(
        QStringLiteral("%1 lead%2").arg(g.leads.size()).arg(g.leads.size() == 1 ? "" : "s"), tokens::kPositiveGreen));
    col->addLayout(head);
    const QString place = joinNonEmpty({ g.city, g.country }, QStringLiteral(", "));
    if (!place.isEmpty())
        col->addWidget(text(place, 12, 400, tokens::kTextMuted));
    const QString site = g.website;
    if (!site.isEmpty())
        col->addWidget(
            new DtSecondaryButton(QStringLiteral("language"), site, [site, f] { LinkLauncher::website(site, f); }), 0,
            Qt::AlignLeft);
    return f;
}

} // namespace find_leads_ui

namespace {

// An 8-pixel accent dot whose opacity runs 0.25 → 1 → 0.25, 800 ms each way,
// while it is shown; it repaints only itself.
class PulsingDot : public QWidget {
public:
    explicit PulsingDot(QWidget* parent)
        : QWidget(parent)
        , m_pulse(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("findLeadsPulsingDot"));
        setFixedSize(8, 8);
        m_pulse->setStartValue(0.0);
        // The value runs from 0 to 2 so that one loop covers the way up and the way down. Both
        // ends give the same opacity, so the endless loop restarts without a jump.
        m_pulse->setEndValue(2.0);
        m_pulse->setDuration(1600);
        m_pulse->setLoopCount(-1);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            const double phase = v.toDouble();
            // Past 1 the phase is mirrored: 1.5 becomes 0.5, the same as on the way up. Easing 0.5
            // gives 0.5, so the opacity is 0.25 + 0.75 × 0.5 = 0.625.
            const double eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(phase <= 1 ? phase : 2 - phase);
            m_opacity = 0.25 + 0.75 * eased;
            update();
        });
    }

protected:
    // The animation runs only between show and hide, so a hidden dot causes no timer work or
    // repaints. A new start begins again at the faint end.
    void showEvent(QShowEvent*) override { m_pulse->start(); }
    void hideEvent(QHideEvent*) override { m_pulse->stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kBrandBlue));
        p.drawEllipse(rect());
    }

private:
    QVariantAnimation* m_pulse;
    double m_opacity = 0.25;
};

} // namespace

namespace find_leads_ui {

// The step's text: a new one fades in over the old one within 350 ms.
class StepText : public QWidget {
public:
    explicit StepText(QWidget* parent)
        : QWidget(parent)
        , m_fade(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("findLeadsStep"));
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::Medium);
        setFont(f);
        // Measured after setFont(), so the height fits the 14-pixel font and not the inherited
        // one.
        setFixedHeight(fontMetrics().height() + 4);
        setMinimumWidth(160);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->setDuration(350);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_shown = v.toDouble();
            update();
        });
    }
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        // The same step may be set many times over while a run goes on. Leaving early keeps an
        // unchanged text from fading again.
        if (text == m_text)
            return;
        // The current text has to be saved before it is overwritten, or there would be nothing to
        // fade out.
        m_old = m_text;
        m_text = text;
        setToolTip(QString());
        // The first text has no predecessor and appears at full strength at once; later ones start
        // invisible and are brought in by the animation.
        m_shown = m_old.isEmpty() ? 1.0 : 0.0;
        if (!m_old.isEmpty())
            m_fade->start();
        // The size hint depends on the text, so the layout has to be told to ask for it again.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        // The width follows the text up to 520: a text 300 wide asks for 304, one 700 wide asks
        // for 520 and is cut when painted.
        return { std::min(520, fontMetrics().horizontalAdvance(m_text) + 4), fontMetrics().height() + 4 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(tokens::color(tokens::kTextOnSurface));
        const auto draw = [&](const QString& t, double opacity) {
            p.setOpacity(opacity);
            p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                shown_text::elided(fontMetrics(), t, Qt::ElideRight, width()));
        };
        // The two opacities add up to 1: with m_shown at 0.25 the old text is drawn at 0.75 and
        // the new one at 0.25. Once the fade is over the old text is skipped.
        if (m_shown < 1.0 && !m_old.isEmpty())
            draw(m_old, 1.0 - m_shown);
        draw(m_text, m_shown);
    }

private:
    QVariantAnimation* m_fade;
    QString m_text;
    QString m_old;
    double m_shown = 1.0;
};

// Builds the view once and keeps pointers to just the parts that change, the step text and three
// number labels, which setStatus() then fills.
RunProgressView::RunProgressView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("findLeadsProgress"));
    auto* col = box::column(this, QMargins(24, 32, 24, 32), 18);
    col->addStretch(1);
    auto* ring = new CircularProgress(64, tokens::color(tokens::kBrandBlue), this);
    ring->setStrokeWidth(5);
    col->addWidget(ring, 0, Qt::AlignHCenter);
    auto* heading = text(QStringLiteral("Finding Leads"), 20, 700, tokens::kTextOnSurface);
    heading->setObjectName(QStringLiteral("findLeadsProgressHeading"));
    col->addWidget(heading, 0, Qt::AlignHCenter);
    auto [stepBox, stepRow] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = tokens::color(tokens::kBrandBlueWash), .radius = 10 }, this, { 16, 10, 16, 10 }, 10);
    stepRow->addWidget(new PulsingDot(stepBox), 0, Qt::AlignVCenter);
    m_step = new StepText(stepBox);
    stepRow->addWidget(m_step, 1);
    // Maximum keeps the box no wider than its content asks for, so it hugs the step text and grows
    // or shrinks with it.
    stepBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    col->addWidget(stepBox, 0, Qt::AlignHCenter);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(12);
    pills->addStretch(1);
    // Builds one figure box and returns its number label for later updates. The number labels
    // share one name; the box's name carries the caption, as in "findLeadsStat:People", and tells
    // them apart.
    const auto pill = [this, pills](const QString& label) {
        DtCardLook look;
        look.fill = tokens::color(tokens::kBrandBlueWash);
        look.border = tokens::color(tokens::kBrandBlueTint);
        look.radius = 12;
        auto [box, c] = dtCardBox(look, this, { 18, 8, 18, 8 }, 2);
        box->setObjectName(QStringLiteral("findLeadsStat:") + label);
        QLabel* value = text(QStringLiteral("0"), 17, 600, tokens::kBrandBlue);
        value->setObjectName(QStringLiteral("findLeadsStatValue"));
        c->addWidget(value, 0, Qt::AlignHCenter);
        c->addWidget(text(label, 12, 400, tokens::kTextMuted), 0, Qt::AlignHCenter);
        pills->addWidget(box);
        return value;
    };
    m_companies = pill(QStringLiteral("Companies"));
    m_people = pill(QStringLiteral("People"));
    m_leads = pill(QStringLiteral("Leads"));
    pills->addStretch(1);
    col->addLayout(pills);
    // Twice the stretch used at the top, so spare height is split one to two: of 300 spare pixels,
    // 100 lie above the content and 200 below.
    col->addStretch(2);
    // Has to come last, because it writes to the step text and number labels created above.
    setStatus(std::nullopt);
}

// Replaces everything shown with the given status, adding nothing to earlier figures. No status
// means the run has not reported yet: the step reads "Queued" and the figures go to 0. A status
// with a blank step goes through orDashIfBlank() instead, so the two cases differ.
void RunProgressView::setStatus(const std::optional<FindRunStatusModel>& status)
{
    m_step->setText(status ? orDashIfBlank(status->currentStep) : QStringLiteral("Queued"));
    m_companies->setText(QString::number(status ? status->companiesFound : 0));
    m_people->setText(QString::number(status ? status->peopleFound : 0));
    m_leads->setText(QString::number(status ? status->leadsCount : 0));
}

// Gives the current text in full, even while it is still fading in or is cut on screen.
QString RunProgressView::step() const
{
    return m_step->text();
}

// Returns the number as displayed. Any label other than "Companies" and "People" falls through to
// the leads figure, so a misspelt one gives that instead of an error.
QString RunProgressView::figure(const QString& label) const
{
    if (label == u"Companies")
        return m_companies->text();
    if (label == u"People")
        return m_people->text();
    return m_leads->text();
}

} // namespace find_leads_ui
