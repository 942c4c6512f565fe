/*
 * Builds the menu of the e-mail agent's settings and the three screens it leads to, which edit one
 * OutreachSettingsController. The controller's fields are the shared state: a widget writes an
 * edit straight into its field, and subscriptions held by the page carry changes back to the
 * widgets. The run, save and reset buttons therefore pass no data and just call a controller
 * method. The fields are captured by reference, so the controller has to outlive the page. A page
 * is stacked in a fixed order: app bar, scroll area, then the bottom bar where there is one.
 */
#include "pages/email/compact/email_settings_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/email/outreach_settings_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/shared/email_ui.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace email_settings {

// A screen's root: it paints the page ground and owns the subscriptions.
class SettingsPage : public QWidget {
public:
    // Takes no parent, so the finished page belongs to whoever receives it from the create
    // functions below.
    explicit SettingsPage(const QString& name)
    {
        setObjectName(name);
        // With no margins and no spacing, the app bar, scroll area and bottom bar added later meet
        // each other and the page's edges without gaps.
        box::column(this, { 0, 0, 0, 0 }, 0);
    }
    core::Lifetime& lifetime() { return m_lifetime; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), tokens::color(tokens::kEmailBackground));
    }

private:
    // As a member it is destroyed before QWidget's own destructor deletes the child widgets. The
    // callbacks registered on it hold raw pointers to those children, so a callback tied to the
    // page itself should use this lifetime and not a longer one.
    core::Lifetime m_lifetime { this };
};

// Shared by screen() and unboundPage(), so a page has the same flat bar with a back button whether
// or not it has a controller.
CustomAppBar* appBar(const QString& title, QWidget* parent)
{
    CustomAppBar::Options o;
    o.title = title;
    o.showBackButton = true;
    o.elevation = 0;
    return new CustomAppBar(o, parent);
}

// The screen `name`: its app bar over the scrolling column `bodyName`.
struct Screen {
    // The createXxx functions unpack these fields by position as [page, area, column, content], so
    // adding or reordering a field means changing those bindings too.
    SettingsPage* page = nullptr;
    QScrollArea* area = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};

// Prepares an empty page. The caller fills `column`, giving its widgets `content` as parent, and
// then adds `area` to the page's layout itself, after the app bar and before any bottom bar.
Screen screen(const QString& title, const QString& name, const QString& bodyName)
{
    Screen s;
    s.page = new SettingsPage(name);
    s.page->layout()->addWidget(appBar(title, s.page));
    s.column = email_ui::scrollColumn(s.page, &s.area, bodyName);
    // The column is the layout of the widget inside the scroll area, so its parent widget is the
    // one that scrolls. Rows are created as children of it, not of the page.
    s.content = s.column->parentWidget();
    return s;
}

// A grey outline of `radius`.
DtCardLook outline(double radius)
{
    // Sets border and radius and leaves the fill at DtCardLook's default; timeBox() adds a white
    // fill on top of this look.
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = radius;
    return look;
}

// `icon` centred in the square `tile` of `side`.
void centreIcon(QWidget* tile, int side, const QString& icon, int px, const QColor& color)
{
    // Installs a row layout on `tile`, and a widget can hold just one layout, so pass a tile that
    // has none yet. The callers hand over a newly made widget for this reason.
    tile->setFixedSize(side, side);
    auto* l = box::row(tile, QMargins(0, 0, 0, 0));
    l->addWidget(new MaterialIcon(icon, px, color, tile), 0, Qt::AlignCenter);
}

// A switch painted as a pill with a knob; a click flips it.
class Switch : public QAbstractButton {
public:
    explicit Switch(QWidget* parent)
        : QAbstractButton(parent)
    {
        // Being checkable is what makes QAbstractButton flip the state on a click and emit
        // toggled(), which boundSwitch() listens to. The class itself just draws the state.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isChecked() ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kSlateBorder));
        // The radius of 12 is half the fixed height of 24, which makes the ends full half circles.
        // Changing the size set in the constructor means changing this radius and the knob's
        // numbers as well.
        p.drawRoundedRect(rect(), 12, 12);
        p.setBrush(Qt::white);
        // The knob is 20 wide with a gap of 2 on either side. Off, it starts at x = 2; on, it
        // starts at 44 - 22 = 22 and ends at 42, two short of the right edge.
        p.drawEllipse(QRectF(isChecked() ? width() - 22 : 2, 2, 20, 20));
    }
};

// A row bound both ways to a flag.
Switch* boundSwitch(core::Rx<bool>& flag, SettingsPage* page, QWidget* parent, const QString& name)
{
    auto* s = new Switch(parent);
    s->setObjectName(name);
    // The direction from flag to switch. setChecked() emits toggled() when the state really
    // changes, so this can call the handler below.
    flag.subscribe(page->lifetime(), [s](bool on) { s->setChecked(on); });
    // The direction from switch to flag. The comparison ends the round trip: when the flag turns
    // true, the switch is checked and emits toggled(true), peek() is already true, and nothing is
    // written. After a user's click the two differ and the flag is set.
    QObject::connect(s, &QAbstractButton::toggled, s, [&flag](bool on) {
        if (flag.peek() != on)
            flag = on;
    });
    return s;
}

// A row's title over its subtitle, both wrapping where the row is narrow (a
// phone's), so the control at the row's end stays in view.
QVBoxLayout* rowTexts(const QString& title, const QString& subtitle, QWidget* row)
{
    // The layout is created without a parent, so the caller must add it to a layout of `row`. The
    // labels are children of `row` from the start.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (QLabel* text : { email_ui::text(title, 14, 600, tokens::kTextOnSurface, row),
             email_ui::text(subtitle, 12, 400, tokens::kSecondaryGrey, row) }) {
        text->setWordWrap(true);
        texts->addWidget(text);
    }
    return texts;
}

// Moves `toggle` into the new row, whatever parent it was created with. The texts take the
// stretch, which keeps the control at the right edge.
QWidget* toggleCard(const QString& title, const QString& subtitle, QWidget* toggle, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(16, 12, 16, 12));
    h->addLayout(rowTexts(title, subtitle, row), 1);
    toggle->setParent(row);
    h->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

// A toggle card whose switch is bound to `flag`.
QWidget* boundToggle(const QString& title, const QString& subtitle, core::Rx<bool>& flag, SettingsPage* page,
    QWidget* parent, const QString& name)
{
    return toggleCard(title, subtitle, boundSwitch(flag, page, parent, name), parent);
}

// A card in `parent` (returned through `card`) and its column.
QVBoxLayout* cardColumn(DtPaintedCard*& card, QWidget* parent, const QMargins& margins = {}, int spacing = 0)
{
    // The card is handed back through the reference because callers need both: the card as parent
    // of their rows and to add to the page, the column to stack the rows in.
    card = email_ui::card(parent);
    auto* column = box::column(card, margins, spacing);
    return column;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    dtFillBackground(line, tokens::color(tokens::kDividerLight));
    return line;
}

// Opens the time picker on the current time and writes the picked time into
// `field` in a fixed English "h:mm AM", whatever the system's short form.
std::function<void()> timePicker(core::Rx<QString>& field, QWidget* context)
{
    // The returned callback may run long after this call, and the picker may still be open when
    // the page goes away, so the widget is held through a QPointer that turns null when it is
    // deleted.
    QPointer<QWidget> guard(context);
    return [&field, guard] {
        // Checked on the click, before a dialog opens. The enabled test matters on the discovery
        // screen, where the time box is disabled while daily discovery is off.
        if (!guard || !guard->isEnabled())
            return;
        // Opening the picker does not block: the lambda runs when the picker's task finishes.
        // `guard` is also the context object, which ties the callback to the life of the widget.
        QCoro::connect(
            showAppTimePicker(app_clock::now().time()), guard.data(), [&field, guard](std::optional<QTime> t) {
                // No value came back means the field keeps its old time. A picked 14:05 is stored
                // as "2:05 PM" and 00:30 as "12:30 AM".
                if (t && guard)
                    field = locale_format::english().toString(*t, QStringLiteral("h:mm AP"));
            });
    };
}

// A bordered box with a clock icon, the time and a chevron.
email_ui::Clickable* timeBox(core::Rx<QString>& field, SettingsPage* page, QWidget* parent, const QString& name)
{
    // Created with an empty click handler, since the picker's callback needs a pointer to the box
    // itself. The real handler is set at the end, once the box exists.
    auto* box = new email_ui::Clickable({}, parent);
    box->setObjectName(name);
    DtCardLook look = outline(8);
    look.fill = Qt::white;
    box->setLook(look);
    auto* h = box::row(box, QMargins(10, 6, 10, 6), 6);
    h->addWidget(new MaterialIcon(QStringLiteral("schedule"), 16, tokens::color(tokens::kSecondaryGrey), box));
    auto* value = email_ui::text(QString(), 13, 600, tokens::kTextOnSurface, box);
    value->setObjectName(name + QStringLiteral("Value"));
    h->addWidget(value);
    h->addWidget(new MaterialIcon(QStringLiteral("expand_more"), 16, tokens::color(tokens::kSecondaryGrey), box));
    // The label is created empty and takes its text from this subscription alone, so a time
    // written by the picker shows up here without the picker knowing the label.
    field.subscribe(page->lifetime(), [value](const QString& t) { value->setText(t); });
    box->setOnClick(timePicker(field, box));
    return box;
}

// A titled row whose whole width opens the time picker.
QWidget* timeRow(const QString& title, const QString& subtitle, core::Rx<QString>& field, SettingsPage* page,
    QWidget* parent, const QString& name)
{
    // The object names derive from `name`: "windowStartBox" gives the row "windowStartBoxRow", the
    // inner box "windowStartBox" and its label "windowStartBoxValue". Code that looks widgets up
    // by name depends on these suffixes.
    auto* row = new email_ui::Clickable({}, parent);
    row->setObjectName(name + QStringLiteral("Row"));
    auto* h = box::row(row, QMargins(16, 12, 16, 12));
    h->addLayout(rowTexts(title, subtitle, row), 1);
    auto* box = timeBox(field, page, row, name);
    h->addWidget(box, 0, Qt::AlignVCenter);
    // The inner box has its own handler from timeBox(), guarded by the box. This one covers the
    // rest of the row and is guarded by the row, but both write the same field.
    row->setOnClick(timePicker(field, row));
    return row;
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    return email_ui::text(text, 12, 600, tokens::kSecondaryGrey, parent);
}

// Shows the controller's saving state on the bar's primary button. Because the state comes from
// isSaving and not from the click, the button follows a save wherever it was started.
void bindSaving(email_ui::BottomBar& bar, OutreachSettingsController* c, SettingsPage* page)
{
    c->isSaving.subscribe(page->lifetime(), [p = bar.primary](bool saving) { p->setLoading(saving); });
}

// "Run Now" (a run starts at once) and "Save Changes" with `save`, bound to
// the controller's saving, at the foot of `page`.
void addRunAndSaveBar(
    OutreachSettingsController* c, QCoro::Task<> (OutreachSettingsController::*save)(), SettingsPage* page)
{
    // The two buttons check this pointer before they call, so a click after the controller's
    // deletion does nothing. It is also the context of the started tasks.
    QPointer<OutreachSettingsController> guard(c);
    auto bar = email_ui::bottomBar(
        QStringLiteral("Run Now"),
        [guard] {
            if (guard)
                QCoro::connect(guard->runNow(), guard.data(), [] {});
        },
        QStringLiteral("Save Changes"),
        [guard, save] {
            // `save` is a pointer to a member function, so the screens can share this bar with
            // different saves, such as saveOutreachSchedule. The brackets around ->* are needed
            // because a call binds tighter. The empty callback means nothing happens here when the
            // task ends; progress is seen through isSaving.
            if (guard)
                QCoro::connect((guard.data()->*save)(), guard.data(), [] {});
        },
        page);
    bindSaving(bar, c, page);
    page->layout()->addWidget(bar.bar);
}

} // namespace email_settings

using email_settings::SettingsPage;

namespace email_settings {

// A settings route opened without the agent's binding: its title, nothing to edit.
QWidget* unboundPage(const QString& title, const QString& name)
{
    auto* page = new SettingsPage(name);
    page->layout()->addWidget(appBar(title, page));
    // The cast relies on the constructor of SettingsPage having installed a vertical layout. The
    // stretch takes the free height, which keeps the app bar at the top.
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    return page;
}

// A settings screen of `c`: `fill` fills its column, then the bar of Run
// Now and Save, which runs `save`; without a controller, its title alone.
QWidget* runAndSaveScreen(OutreachSettingsController* c, const QString& title, const QString& name,
    const QString& bodyName, QCoro::Task<> (OutreachSettingsController::*save)(),
    const std::function<void(const Screen&)>& fill)
{
    // Returning here lets `fill` and the bar use `c` without testing it again, as the fill lambdas
    // of both callers do.
    if (!c)
        return unboundPage(title, name);
    const Screen s = screen(title, name, bodyName);
    // Runs at once, while `s` is still alive, so the lambda may take the Screen by reference.
    // Anything it registers for later must capture the widget pointers themselves.
    fill(s);
    // Added after the filled rows, so spare height gathers below them and they stay packed at the
    // top.
    s.column->addStretch(1);
    s.page->layout()->addWidget(s.area);
    addRunAndSaveBar(c, save, s.page);
    return s.page;
}

} // namespace email_settings

// Needs no controller, as the menu only navigates. The screens it opens are reached by route
// through the Navigator.
QWidget* createEmailSettingsScreen()
{
    const auto [page, area, column, content] = email_settings::screen(QStringLiteral("Automation Settings"),
        QStringLiteral("emailSettingsScreen"), QStringLiteral("emailSettingsList"));
    struct Item {
        const char* icon;
        const char* title;
        const char* subtitle;
        const char* route;
    };
    // An entry's title is used twice, as the visible text and as the source of the row's object
    // name, so rewording a title also renames its row.
    const Item items[] = {
        { "send", "Outreach Schedule", "Manage email timing and outreach flow", "/email-outreach-schedule" },
        { "search", "Discovery Frequency", "Control automated company discovery", "/email-discovery-frequency" },
        { "tune", "Search Filters", "Manage advanced company search filters", "/email-search-filters" },
    };
    for (const Item& item : items) {
        // Copied into a QString that the click handler captures by value, because the handler runs
        // after this loop and the array are gone.
        const QString route = QString::fromLatin1(item.route);
        auto* row = new email_ui::Clickable([route] { core::Navigator::instance().to(route); }, content);
        // Spaces are removed from the title: "Outreach Schedule" becomes
        // "settingItemOutreachSchedule".
        row->setObjectName(QStringLiteral("settingItem") + QString::fromLatin1(item.title).remove(QLatin1Char(' ')));
        row->setLook(email_settings::outline(12));
        auto* h = box::row(row, QMargins(14, 12, 14, 12), 12);
        auto* tile = email_ui::card(row, 8);
        email_settings::centreIcon(tile, 40, QString::fromLatin1(item.icon), 20, tokens::color(tokens::kBrandBlue));
        h->addWidget(tile);
        h->addLayout(
            email_settings::rowTexts(QString::fromLatin1(item.title), QString::fromLatin1(item.subtitle), row), 1);
        h->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 20, tokens::color(tokens::kSecondaryGrey), row));
        column->addWidget(row);
    }
    column->addStretch(1);
    page->layout()->addWidget(area);
    return page;
}

// The lambda fills the page with three blocks: the LinkedIn status, the outreach switches, and the
// daily limit with the sending window. Null handling, the page frame and the bottom bar come from
// runAndSaveScreen().
QWidget* createOutreachScheduleScreen(OutreachSettingsController* c)
{
    return email_settings::runAndSaveScreen(c, QStringLiteral("Outreach Schedule"),
        QStringLiteral("outreachScheduleScreen"), QStringLiteral("outreachScheduleBody"),
        &OutreachSettingsController::saveOutreachSchedule, [c](const email_settings::Screen& screen) {
            const auto& [page, area, column, content] = screen;
            // LinkedIn status.
            auto* status = new DtPaintedCard(DtCardLook {}, content);
            status->setObjectName(QStringLiteral("linkedinStatusCard"));
            auto* statusRow = box::row(status, QMargins(14, 12, 14, 12), 12);
            // Draws the whole status card again for the present connection state instead of
            // updating single widgets, since the two states differ in colours, icon, texts and the
            // extra badge. Just the card and its row layout survive a rebuild, so the callback may
            // hold on to those two and to nothing inside them.
            auto rebuildStatus = [c, status, statusRow] {
                // Has to come first: the widgets of the last run are still in the row, and without
                // this a second run would append a second icon and text beside them.
                email_ui::clear(statusRow);
                const bool connected = c->linkedinConnected.value();
                DtCardLook look;
                look.radius = 12;
                if (connected) {
                    look.border = dt::withAlpha(tokens::kSuccessGreen, 0.4);
                    look.fill = dt::withAlpha(tokens::kSuccessGreen, 0.06);
                } else {
                    look.border = dt::withAlpha(tokens::kNoticeGold, 0.5);
                    look.fill = tokens::color(tokens::kNoticeTint);
                }
                status->setLook(look);
                c->linkedinAvatarUrl.value();
                auto* icon = email_ui::card(status, 20);
                DtCardLook iconLook;
                iconLook.fill = connected ? tokens::color(tokens::kAvatarFill) : tokens::color(tokens::kNoticeIconFill);
                // The tile is 40 wide, so a radius of 20 makes it a circle for the connected
                // person icon, while 8 leaves a rounded square for the broken link.
                iconLook.radius = connected ? 20 : 8;
                icon->setLook(iconLook);
                email_settings::centreIcon(icon, 40, connected ? QStringLiteral("person") : QStringLiteral("link_off"),
                    20, connected ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kPremiumGold));
                statusRow->addWidget(icon);
                statusRow->addLayout(
                    email_settings::rowTexts(
                        connected ? QStringLiteral("LinkedIn connected") : QStringLiteral("LinkedIn not connected"),
                        connected ? QStringLiteral("LinkedIn outreach is active and available")
                                  : QStringLiteral("LinkedIn outreach will be skipped until connected"),
                        status),
                    1);
                // The badge exists in the connected state alone. When the connection drops, the
                // clearing at the top of the next rebuild removes it, so no separate hiding is
                // needed.
                if (connected) {
                    DtCardLook badge;
                    badge.fill = dt::withAlpha(tokens::kSuccessGreen, 0.12);
                    badge.border = dt::withAlpha(tokens::kSuccessGreen, 0.4);
                    badge.radius = 11;
                    auto* active
                        = new DtPaintedLabel(QStringLiteral("\u25CF Active"), badge, QMargins(8, 2, 8, 2), status);
                    active->setTextFormat(Qt::PlainText);
                    dt::setLabelStyle(active, 12, 600, tokens::color(tokens::kSuccessGreen));
                    statusRow->addWidget(active, 0, Qt::AlignVCenter);
                }
            };
            // This is the one place that runs rebuildStatus, for the first drawing as well as for
            // later changes. The values it reads through value() are the ones the card follows.
            core::watch(page->lifetime(), rebuildStatus);
            column->addWidget(status);

            column->addWidget(email_settings::sectionLabel(QStringLiteral("Outreach Preferences"), content));
            DtPaintedCard* prefs = nullptr;
            auto* prefsColumn = email_settings::cardColumn(prefs, content);
            prefsColumn->addWidget(email_settings::boundToggle(QStringLiteral("Enable daily email outreach"),
                QStringLiteral("Send automated emails to new leads daily"), c->outreachEnabled, page, prefs,
                QStringLiteral("outreachEnabledSwitch")));
            // Groups the divider and the switch in one widget, so that hiding it removes both and
            // leaves no stray line under the first switch.
            auto* linkedinPart = new QWidget(prefs);
            auto* linkedinColumn = box::column(linkedinPart, QMargins(0, 0, 0, 0), 0);
            linkedinColumn->addWidget(email_settings::divider(linkedinPart));
            linkedinColumn->addWidget(email_settings::boundToggle(QStringLiteral("Add lead to LinkedIn"),
                QStringLiteral("Send connection request via LinkedIn"), c->sendLinkedin, page, linkedinPart,
                QStringLiteral("sendLinkedinSwitch")));
            // Hides the switch while LinkedIn is not connected but does not touch sendLinkedin, so
            // the flag keeps its value and the switch shows it again after a reconnect.
            c->linkedinConnected.subscribe(page->lifetime(), [linkedinPart](bool on) { linkedinPart->setVisible(on); });
            prefsColumn->addWidget(linkedinPart);
            column->addWidget(prefs);

            column->addWidget(email_settings::sectionLabel(QStringLiteral("Outreach Limits"), content));
            DtPaintedCard* limits = nullptr;
            auto* limitsColumn = email_settings::cardColumn(limits, content);
            auto* counterRow = new QWidget(limits);
            auto* counterLayout = box::row(counterRow, QMargins(16, 12, 16, 12));
            counterLayout->addLayout(email_settings::rowTexts(QStringLiteral("Max companies to email"),
                                         QStringLiteral("Per-day outreach limits"), counterRow),
                1);
            // Makes one of the two round-trip buttons: a click calls the controller, the
            // controller changes maxEmailsPerDay, and the label between the buttons follows
            // through its subscription. The buttons never write the label themselves.
            auto counterButton = [counterRow](const QString& icon, const QString& name, std::function<void()> action) {
                auto* b = new email_ui::Clickable(std::move(action), counterRow);
                b->setObjectName(name);
                b->setLook(email_settings::outline(8));
                email_settings::centreIcon(b, 44, icon, 20, tokens::color(tokens::kTextStandard));
                return b;
            };
            counterLayout->addWidget(
                counterButton(QStringLiteral("remove"), QStringLiteral("counterMinus"), [c] { c->decrement(); }));
            auto* count = email_ui::text(QString(), 16, 700, tokens::kTextOnSurface, counterRow);
            count->setObjectName(QStringLiteral("maxEmailsValue"));
            count->setAlignment(Qt::AlignCenter);
            // The minimum width and the centring keep the plus and minus buttons from moving when
            // the number gains a digit, as from 9 to 10.
            count->setMinimumWidth(48);
            c->maxEmailsPerDay.subscribe(page->lifetime(), [count](qint64 n) { count->setText(QString::number(n)); });
            counterLayout->addWidget(count);
            counterLayout->addWidget(
                counterButton(QStringLiteral("add"), QStringLiteral("counterPlus"), [c] { c->increment(); }));
            limitsColumn->addWidget(counterRow);
            limitsColumn->addWidget(email_settings::divider(limits));
            limitsColumn->addWidget(
                email_settings::timeRow(QStringLiteral("Email window start"), QStringLiteral("Start sending from"),
                    c->emailWindowStart, page, limits, QStringLiteral("windowStartBox")));
            limitsColumn->addWidget(email_settings::divider(limits));
            limitsColumn->addWidget(email_settings::timeRow(QStringLiteral("Email window end"),
                QStringLiteral("Stop sending at"), c->emailWindowEnd, page, limits, QStringLiteral("windowEndBox")));
            column->addWidget(limits);
        });
}

QWidget* createDiscoveryFrequencyScreen(OutreachSettingsController* c)
{
    // Run Now starts a run here too, as on the outreach schedule.
    return email_settings::runAndSaveScreen(c, QStringLiteral("Discovery Frequency"),
        QStringLiteral("discoveryFrequencyScreen"), QStringLiteral("discoveryFrequencyBody"),
        &OutreachSettingsController::saveDiscoveryFrequency, [c](const email_settings::Screen& screen) {
            const auto& [page, area, column, content] = screen;
            DtPaintedCard* main = nullptr;
            // The card has no side margins, so the divider can run its full width. The other
            // children bring their own 16 pixels to line up with the text of the switch row, and
            // the bottom margin of 12 closes the card.
            auto* mainColumn = email_settings::cardColumn(main, content, QMargins(0, 0, 0, 12), 8);
            mainColumn->addWidget(email_settings::boundToggle(QStringLiteral("Enable Daily Company Discovery"),
                QStringLiteral("Automatically discover new companies daily"), c->discoveryEnabled, page, main,
                QStringLiteral("discoveryEnabledSwitch")));
            auto* statusLine = new QLabel(main);
            statusLine->setObjectName(QStringLiteral("discoveryStatusLine"));
            statusLine->setTextFormat(Qt::RichText);
            // Its time at the end goes to a second line on a phone, never past the card.
            statusLine->setWordWrap(true);
            statusLine->setContentsMargins(16, 0, 16, 0);
            dt::setLabelStyle(statusLine, 13, 400, tokens::color(tokens::kSecondaryGrey));
            mainColumn->addWidget(statusLine);
            mainColumn->addWidget(email_settings::divider(main));
            auto* caption = email_ui::text(QStringLiteral("Discovery Time"), 13, 600, tokens::kTextOnSurface, main);
            caption->setContentsMargins(16, 0, 16, 0);
            mainColumn->addWidget(caption);
            // The holder supplies the side margins, and the stretch after the box keeps it at its
            // natural width on the left instead of filling the card.
            auto* boxHolder = new QWidget(main);
            auto* boxRow = box::row(boxHolder, QMargins(16, 0, 16, 0));
            auto* box = email_settings::timeBox(c->discoveryTime, page, boxHolder, QStringLiteral("discoveryTimeBox"));
            boxRow->addWidget(box);
            boxRow->addStretch(1);
            mainColumn->addWidget(boxHolder);
            // Keeps the status line, the time box and both opacities in step with the two fields
            // read here. Reading them in one callback means the sentence and the enabled state
            // cannot show different settings.
            core::watch(page->lifetime(), [c, statusLine, box, caption] {
                const bool on = c->discoveryEnabled.value();
                // Read in both states, although just the active sentence shows it. With "8:00 AM"
                // the line ends in "running daily at 8:00 AM". The time is appended after arg()
                // has run, so a percent sign in it is not taken for a placeholder.
                const QString time = c->discoveryTime.value();
                // Only the dot and fixed words are markup; the time is escaped.
                statusLine->setText(on
                        ? QStringLiteral("<span style=\"color:%1\">\u25CF</span> Discovery is "
                                         "<b style=\"color:%2\">active</b> \u2014 running daily at ")
                                .arg(tokens::css(tokens::kSuccessGreen), tokens::css(tokens::kTextOnSurface))
                            + time.toHtmlEscaped()
                        : QStringLiteral("<span style=\"color:%1\">\u25CF</span> Daily discovery is turned off")
                              .arg(tokens::css(tokens::kSecondaryGrey)));
                // Blocks the picker while discovery is off; timePicker() tests the same state. The
                // stored time is left as it is and is there again when discovery is switched on.
                box->setEnabled(on);
                // A graphics effect belongs to a single widget, so the box and the caption each
                // need their own. setGraphicsEffect() takes ownership and deletes the widget's
                // earlier effect, so repeated runs do not pile them up.
                auto* fade = new QGraphicsOpacityEffect;
                fade->setOpacity(on ? 1.0 : 0.4);
                box->setGraphicsEffect(fade);
                auto* fadeCaption = new QGraphicsOpacityEffect;
                fadeCaption->setOpacity(on ? 1.0 : 0.4);
                caption->setGraphicsEffect(fadeCaption);
            });
            column->addWidget(main);

            DtCardLook infoLook;
            infoLook.fill = tokens::color(tokens::kAvatarFill);
            infoLook.radius = 12;
            auto* info = new DtPaintedCard(infoLook, content);
            auto* infoRow = box::row(info, QMargins(14, 12, 14, 12));
            // Aligned to the top so that the icon stays beside the first line when the text wraps
            // over several.
            infoRow->addWidget(
                new MaterialIcon(QStringLiteral("info"), 18, tokens::color(tokens::kBrandBlue), info), 0, Qt::AlignTop);
            auto* infoText
                = email_ui::text(QStringLiteral("When enabled, the agent will automatically search for new companies "
                                                "matching your target criteria every day and add them to your "
                                                "outreach queue."),
                    13, 400, tokens::kTextStandard, info);
            infoText->setWordWrap(true);
            infoRow->addWidget(infoText, 1);
            column->addWidget(info);
        });
}

namespace email_filters {

using email_settings::SettingsPage;

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return email_ui::text(text, 13, 500, tokens::kTextOnSurface, parent);
}

QLabel* hint(const QString& text, QWidget* parent)
{
    return email_ui::text(text, 10, 400, tokens::kSecondaryGrey, parent);
}

// Joins a chip field to a list of the controller. The list is the source of truth: the field
// reports an add or a remove, the list changes, and the field is given the new items.
ChipInputField* chips(core::RxList<QString>& list, const QString& addLabel, const QString& hintText, SettingsPage* page,
    QWidget* parent, const QString& name)
{
    ChipInputField::Options o;
    o.addLabel = addLabel;
    o.hintText = hintText;
    // A snapshot for the first display. Later changes arrive through the changes() subscription,
    // which is why this needs peek() and no tracked read.
    o.items = list.peek();
    // Adding goes through the controller's addToList() and not a plain append, so what is accepted
    // is decided there and the same way for the lists shown with this helper.
    o.onAdd = [&list](const QString& text) { OutreachSettingsController::addToList(list, text); };
    // Removes by text, not by position. In the list "acme.com", "b.io", removing "b.io" finds
    // index 1 and drops it. A text that is not in the list gives -1 and changes nothing, and of
    // equal entries the first one goes.
    o.onRemove = [&list](const QString& text) {
        const qsizetype at = list.peek().indexOf(text);
        if (at >= 0)
            list.removeAt(at);
    };
    auto* field = new ChipInputField(o, parent);
    field->setObjectName(name);
    list.changes(page->lifetime(), [field](const QList<QString>& items) { field->setItems(items); });
    return field;
}

// A bordered tile showing the value or a grey placeholder, with an arrow.
email_ui::Clickable* tile(core::Rx<QString>& value, const QString& placeholder, const QString& icon,
    std::function<void()> onTap, SettingsPage* page, QWidget* parent, const QString& name)
{
    // The callers pass an empty `onTap` and set the click handler afterwards, because their picker
    // callbacks are guarded by the tile that is being created here.
    auto* t = new email_ui::Clickable(std::move(onTap), parent);
    t->setObjectName(name);
    t->setLook(email_settings::outline(8));
    auto* h = box::row(t, QMargins(12, 8, 12, 8));
    auto* text = email_ui::text(QString(), 13, 400, tokens::kTextOnSurface, t);
    text->setObjectName(name + QStringLiteral("Text"));
    h->addWidget(text, 1);
    h->addWidget(new MaterialIcon(icon, 18, tokens::color(tokens::kSecondaryGrey), t));
    // An empty value means nothing is chosen. Text and colour change together, since the
    // placeholder is grey and a value dark; setting one alone would make a placeholder look like a
    // choice, or the reverse.
    value.subscribe(page->lifetime(), [text, placeholder](const QString& v) {
        text->setText(v.isEmpty() ? placeholder : v);
        dt::setLabelStyle(
            text, 13, 400, v.isEmpty() ? tokens::color(tokens::kNeutralGrey) : tokens::color(tokens::kTextOnSurface));
    });
    return t;
}

// Returns a click handler that offers `options` and writes the chosen one into `target`. Options
// and title are copied into the handler, since it outlives the caller's lists, while `target`
// stays a reference to the controller's field.
std::function<void()> optionsSheet(core::Rx<QString>& target, QStringList options, QString title, QWidget* context)
{
    QPointer<QWidget> guard(context);
    return [&target, options, title, guard] {
        SingleSheetOptions<QString> o;
        // Marks the current choice by exact comparison with the stored text, so a stored value
        // that differs from the options in any character gets no check mark. A null widget means
        // the row has no leading icon.
        o.leadingBuilder = [&target](const QString& option, QWidget* parent) -> QWidget* {
            return option == target.peek()
                ? new MaterialIcon(QStringLiteral("check"), 18, tokens::color(tokens::kBrandBlue), parent)
                : nullptr;
        };
        // The label function returns the option unchanged, as the options are already display
        // texts. The result arrives later; without a choice, or with the tile gone, the field
        // keeps its value.
        QCoro::connect(CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; }, options, title, o),
            guard.data(), [&target, guard](std::optional<QString> chosen) {
                if (chosen && guard)
                    target = *chosen;
            });
    };
}

// The same pattern as optionsSheet(), for a date: the handler holds the field by reference and the
// tile through a QPointer, and writes when a day was picked.
std::function<void()> datePicker(core::Rx<QString>& target, QWidget* context)
{
    QPointer<QWidget> guard(context);
    return [&target, guard] {
        const QDate first(2018, 1, 1);
        const QDate last(2030, 1, 1);
        // The start day must lie inside the selectable range. A clock at 10 May 2031 would give 1
        // January 2030, the last selectable day; a day inside the range stays as it is.
        const QDate today = std::clamp(app_clock::today(), first, last);
        QCoro::connect(showAppDatePicker(first, today, last), guard.data(), [&target, guard](std::optional<QDate> d) {
            // The date is stored as text with leading zeros, day first: 5 March 2024 becomes
            // "05/03/2024". Whatever reads the field has to parse this same pattern.
            if (d && guard)
                target = d->toString(QStringLiteral("dd/MM/yyyy"));
        });
    };
}

// Takes both widgets into a new row, replacing the parent they were made with. Equal stretch
// shares the width: 310 pixels less the gap of 10 leave 150 for each side, as long as their
// minimum widths allow it.
QWidget* pair(QWidget* left, QWidget* right, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 10);
    left->setParent(row);
    right->setParent(row);
    h->addWidget(left, 1);
    h->addWidget(right, 1);
    return row;
}

// Two tiles over the same options, one for each end of a range. A `name` of "revenue" gives the
// tiles "revenueMin" and "revenueMax", and their labels "revenueMinText" and "revenueMaxText".
QWidget* minMax(core::Rx<QString>& min, core::Rx<QString>& max, const QStringList& options, const QString& minTitle,
    const QString& maxTitle, SettingsPage* page, QWidget* parent, const QString& name)
{
    auto* l = tile(
        min, QStringLiteral("Min"), QStringLiteral("expand_more"), {}, page, parent, name + QStringLiteral("Min"));
    // Set after the tile exists, because the sheet's callback is guarded by that tile. The same
    // order is needed for the other tiles on this screen.
    l->setOnClick(optionsSheet(min, options, minTitle, l));
    auto* r = tile(
        max, QStringLiteral("Max"), QStringLiteral("expand_more"), {}, page, parent, name + QStringLiteral("Max"));
    r->setOnClick(optionsSheet(max, options, maxTitle, r));
    return pair(l, r, parent);
}

// The date counterpart of minMax(), with the name suffixes "From" and "To" and a calendar behind
// each tile.
QWidget* dateRange(
    core::Rx<QString>& from, core::Rx<QString>& to, SettingsPage* page, QWidget* parent, const QString& name)
{
    auto* l = tile(from, QStringLiteral("From"), QStringLiteral("calendar_today"), {}, page, parent,
        name + QStringLiteral("From"));
    l->setOnClick(datePicker(from, l));
    auto* r = tile(
        to, QStringLiteral("To"), QStringLiteral("calendar_today"), {}, page, parent, name + QStringLiteral("To"));
    r->setOnClick(datePicker(to, r));
    return pair(l, r, parent);
}

// A collapsible card: header (icon tile, title, count line, arrow) and content.
QWidget* section(const QString& icon, const QString& title, std::function<int()> count, core::Rx<bool>& expanded,
    QWidget* content, SettingsPage* page, QWidget* parent, const QString& name)
{
    // `content` arrives already filled and becomes part of the card. `count` must read the fields
    // it counts through value(), because it is called inside the watch below and the header line
    // follows those reads.
    DtPaintedCard* card = nullptr;
    auto* column = email_settings::cardColumn(card, parent);
    card->setObjectName(name);
    // Flips the flag in the controller and changes no widget. The watch below reacts to the flag,
    // so a change from elsewhere opens or closes the card just the same.
    auto* header = new email_ui::Clickable([&expanded] { expanded = !expanded.peek(); }, card);
    header->setObjectName(name + QStringLiteral("Header"));
    auto* h = box::row(header, QMargins(14, 12, 14, 12), 12);
    DtCardLook tileLook;
    tileLook.fill = tokens::color(tokens::kQuietFill);
    tileLook.radius = 8;
    auto* iconTile = new DtPaintedCard(tileLook, header);
    email_settings::centreIcon(iconTile, 36, icon, 18, tokens::color(tokens::kTextStandard));
    h->addWidget(iconTile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(email_ui::text(title, 14, 600, tokens::kTextOnSurface, header));
    auto* countLine = email_ui::text(QString(), 12, 500, tokens::kSecondaryGrey, header);
    countLine->setObjectName(name + QStringLiteral("Count"));
    texts->addWidget(countLine);
    h->addLayout(texts, 1);
    auto* arrow = new MaterialIcon(QStringLiteral("expand_less"), 20, tokens::color(tokens::kSecondaryGrey), header);
    h->addWidget(arrow);
    column->addWidget(header);
    auto* line = email_settings::divider(card);
    column->addWidget(line);
    // The content was made without a parent by contentColumn(); from here on the card owns it and
    // deletes it.
    content->setParent(card);
    column->addWidget(content);
    // Copies the widget pointers and the `count` function, which has to outlive this call, but
    // takes `expanded` by reference, as it is a field of the controller.
    core::watch(page->lifetime(), [=, &expanded] {
        const int n = count();
        // Three filters give "3 filters applied" in blue; zero gives the grey sentence instead of
        // a number. The line sits in the header, so it stays readable while the card is closed.
        countLine->setText(
            n == 0 ? QStringLiteral("No filters applied") : QString::number(n) + QStringLiteral(" filters applied"));
        dt::setLabelStyle(
            countLine, 12, 500, n == 0 ? tokens::color(tokens::kSecondaryGrey) : tokens::color(tokens::kBrandBlue));
        const bool open = expanded.value();
        arrow->setIcon(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        line->setVisible(open);
        // Closing only hides the content and the divider. The fields stay alive and bound, so
        // filters in a closed section still count and keep their values.
        content->setVisible(open);
    });
    return card;
}

// The holder has no parent yet, because the card it goes into is made later by section(). Each
// holder made here must be passed to section(), or nothing would own it.
QVBoxLayout* contentColumn(QWidget** holder)
{
    *holder = new QWidget;
    auto* column = box::column(*holder, QMargins(14, 12, 14, 14), 6);
    return column;
}

} // namespace email_filters

QWidget* createSearchFiltersScreen(OutreachSettingsController* c)
{
    // Tested here and not in runAndSaveScreen(), since this screen has its own bar with Reset and
    // Save in place of Run Now.
    if (!c)
        return email_settings::unboundPage(QStringLiteral("Search Filters"), QStringLiteral("searchFiltersScreen"));
    using namespace email_filters;
    const auto [page, area, column, content] = email_settings::screen(
        QStringLiteral("Search Filters"), QStringLiteral("searchFiltersScreen"), QStringLiteral("searchFiltersBody"));

    // Each of the three blocks below goes the same way: make a holder, fill its column with
    // labelled fields, then hand it to section() with a counting function and the flag that opens
    // it.
    QWidget* advanced = nullptr;
    QVBoxLayout* a = contentColumn(&advanced);
    a->addWidget(fieldLabel(QStringLiteral("Company Domains"), advanced));
    a->addWidget(chips(c->companyDomains, QStringLiteral("Add domain"), QStringLiteral("e.g. acme.com"), page, advanced,
        QStringLiteral("companyDomainsInput")));
    a->addWidget(hint(QStringLiteral("Domains only. No www or @. Max 1000 domains."), advanced));
    a->addWidget(fieldLabel(QStringLiteral("Company Name"), advanced));
    AppTextField::Options nameOptions;
    nameOptions.controller = &c->companyNameController;
    // The field works directly on the controller's text object through this pointer, unlike the
    // chips and tiles, which are bound by subscriptions. Typed text is therefore in the controller
    // before Save is pressed.
    nameOptions.hintText = QStringLiteral("e.g. Acme Corporation");
    auto* name = new AppTextField(nameOptions, advanced);
    name->setObjectName(QStringLiteral("companyNameField"));
    a->addWidget(name);
    a->addWidget(hint(QStringLiteral("Partial matches are allowed"), advanced));
    a->addWidget(fieldLabel(QStringLiteral("Keyword Tags"), advanced));
    a->addWidget(chips(c->keywordTags, QStringLiteral("Add tag"), QStringLiteral("e.g. Mining"), page, advanced,
        QStringLiteral("keywordTagsInput")));
    a->addWidget(fieldLabel(QStringLiteral("Employee Ranges"), advanced));
    auto* employees = tile(c->employeeRange, QStringLiteral("Select ranges"), QStringLiteral("expand_more"), {}, page,
        advanced, QStringLiteral("employeeRangeTile"));
    employees->setOnClick(
        optionsSheet(c->employeeRange, { "1-10", "11-50", "51-200", "201-500", "501-1000", "1001-5000", "5000+" },
            QStringLiteral("Employee Ranges"), employees));
    a->addWidget(employees);
    a->addWidget(fieldLabel(QStringLiteral("HQ Locations"), advanced));
    a->addWidget(chips(c->hqLocations, QStringLiteral("Add location"), QStringLiteral("e.g. San Francisco"), page,
        advanced, QStringLiteral("hqLocationsInput")));
    a->addWidget(hint(QStringLiteral("HQ-only matches"), advanced));
    a->addWidget(fieldLabel(QStringLiteral("Exclude HQ Locations"), advanced));
    a->addWidget(chips(c->excludeHqLocations, QStringLiteral("Add location"), QStringLiteral("e.g. New York"), page,
        advanced, QStringLiteral("excludeHqLocationsInput")));
    a->addWidget(hint(QStringLiteral("Location Excluded from results"), advanced));
    a->addWidget(fieldLabel(QStringLiteral("Revenue Range"), advanced));
    // The chosen label is itself the stored value: picking "$5M" writes "$5M" into the field.
    // Changing a label here changes what the controller holds, and an older stored text would no
    // longer match for the check mark.
    const QStringList revenue { "$1M", "$5M", "$10M", "$25M", "$50M", "$100M", "$500M", "$1B+" };
    a->addWidget(minMax(c->revenueMin, c->revenueMax, revenue, QStringLiteral("Min Revenue"),
        QStringLiteral("Max Revenue"), page, advanced, QStringLiteral("revenue")));
    a->addWidget(fieldLabel(QStringLiteral("Technologies"), advanced));
    auto* tech = tile(c->technologies, QStringLiteral("Select technologies"), QStringLiteral("expand_more"), {}, page,
        advanced, QStringLiteral("technologiesTile"));
    tech->setOnClick(optionsSheet(c->technologies,
        { "React", "Vue.js", "Angular", "Node.js", "Python", "Java", "PHP", "Salesforce", "HubSpot", "iOS", "Android" },
        QStringLiteral("Technologies"), tech));
    a->addWidget(tech);
    column->addWidget(section(
        QStringLiteral("business_center"), QStringLiteral("Advanced Company Search"),
        [c] {
            // The results are dropped on purpose: reading the fields inside the watch of section()
            // is what makes the count line follow them. A new filter needs a read here as well as
            // its part in advancedFilterCount(), or the line could stay at an old number.
            c->companyDomains.value();
            c->companyName.value();
            c->keywordTags.value();
            c->employeeRange.value();
            c->hqLocations.value();
            c->excludeHqLocations.value();
            c->revenueMin.value();
            c->revenueMax.value();
            c->technologies.value();
            return c->advancedFilterCount();
        },
        c->advancedExpanded, advanced, page, content, QStringLiteral("advancedSection")));

    QWidget* funding = nullptr;
    QVBoxLayout* f = contentColumn(&funding);
    // One list serves both funding ranges. It starts lower than the revenue list, at "$100K", so
    // the two cannot be merged without changing the choices.
    const QStringList money { "$100K", "$500K", "$1M", "$5M", "$10M", "$50M", "$100M", "$500M", "$1B+" };
    f->addWidget(fieldLabel(QStringLiteral("Latest Funding"), funding));
    f->addWidget(minMax(
        c->latestFundingMin, c->latestFundingMax, money, {}, {}, page, funding, QStringLiteral("latestFunding")));
    f->addWidget(fieldLabel(QStringLiteral("Total Funding"), funding));
    f->addWidget(
        minMax(c->totalFundingMin, c->totalFundingMax, money, {}, {}, page, funding, QStringLiteral("totalFunding")));
    f->addWidget(fieldLabel(QStringLiteral("Latest Funding Date Range"), funding));
    f->addWidget(dateRange(c->fundingDateFrom, c->fundingDateTo, page, funding, QStringLiteral("fundingDate")));
    column->addWidget(section(
        QStringLiteral("trending_up"), QStringLiteral("Funding Signals"),
        [c] {
            // Tracked reads again, one for each field of this section, before the controller does
            // the counting.
            c->latestFundingMin.value();
            c->latestFundingMax.value();
            c->totalFundingMin.value();
            c->totalFundingMax.value();
            c->fundingDateFrom.value();
            c->fundingDateTo.value();
            return c->fundingFilterCount();
        },
        c->fundingExpanded, funding, page, content, QStringLiteral("fundingSection")));

    QWidget* jobs = nullptr;
    QVBoxLayout* j = contentColumn(&jobs);
    j->addWidget(fieldLabel(QStringLiteral("Job Titles"), jobs));
    j->addWidget(chips(c->jobTitles, QStringLiteral("Add job title"), QStringLiteral("e.g. Sales Manager"), page, jobs,
        QStringLiteral("jobTitlesInput")));
    j->addWidget(fieldLabel(QStringLiteral("Job location"), jobs));
    j->addWidget(chips(c->jobLocations, QStringLiteral("Add job location"), QStringLiteral("e.g. San Francisco"), page,
        jobs, QStringLiteral("jobLocationsInput")));
    j->addWidget(fieldLabel(QStringLiteral("Job count range"), jobs));
    j->addWidget(minMax(c->jobCountMin, c->jobCountMax, { "1", "5", "10", "25", "50", "100", "200", "500" }, {}, {},
        page, jobs, QStringLiteral("jobCount")));
    j->addWidget(fieldLabel(QStringLiteral("Job posted date range"), jobs));
    j->addWidget(dateRange(c->jobDateFrom, c->jobDateTo, page, jobs, QStringLiteral("jobDate")));
    column->addWidget(section(
        QStringLiteral("work"), QStringLiteral("Job Signals"),
        [c] {
            // The same rule as for the other sections; the two chip lists are read as lists, so
            // adding or removing a chip updates the count too.
            c->jobTitles.value();
            c->jobLocations.value();
            c->jobCountMin.value();
            c->jobCountMax.value();
            c->jobDateFrom.value();
            c->jobDateTo.value();
            return c->jobFilterCount();
        },
        c->jobExpanded, jobs, page, content, QStringLiteral("jobSection")));
    column->addStretch(1);
    // Added after the three sections are in place and before the bottom bar, because the page's
    // layout stacks its widgets in the order they are added.
    page->layout()->addWidget(area);

    QPointer<OutreachSettingsController> guard(c);
    auto bar = email_ui::bottomBar(
        QStringLiteral("Reset"),
        [guard] {
            // A plain call, not a started task like the save beside it. No widget is reset here:
            // the tiles, chips and count lines follow the controller's fields through their
            // bindings.
            if (guard)
                guard->resetFilters();
        },
        QStringLiteral("Save Filters"),
        [guard] {
            // Starts the save and returns at once. No arguments are needed, as the filters already
            // live in the controller, and the busy state comes back through isSaving.
            if (guard)
                QCoro::connect(guard->saveFilters(), guard.data(), [] {});
        },
        page);
    email_settings::bindSaving(bar, c, page);
    page->layout()->addWidget(bar.bar);
    return page;
}
