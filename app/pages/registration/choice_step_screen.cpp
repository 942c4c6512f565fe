// The industry and role steps: one design over two fixed lists.

#include "pages/registration/registration_screens.h"
#include "utils/shown_text.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_step_column.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/scroll_bars/white_scroll_area.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/static_data.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What sets one step apart from the other. The pointers to members name a field or method of
// RegistrationController without holding a controller, so the same code serves both steps through
// `(*c).*step.member`. The callbacks below capture the struct by value, because they run after the
// caller's temporary is gone.
struct ChoiceStep {
    QString objectName;
    QString picture;
    QString title;
    QString searchHint;
    QString nextRoute;
    // This member is itself a pointer, so applying it yields a TextEditingController*, while
    // `shown` and `choice` yield the reactive objects themselves.
    TextEditingController* RegistrationController::*search;
    core::RxList<QString> RegistrationController::*shown;
    core::Rx<QString> RegistrationController::*choice;
    void (RegistrationController::*filter)(const QString&);
    const QStringList& (*all)();
};

// One name of the list. It is as wide as its name needs, at most as wide as
// the line it sits on; a longer name takes a second line and is cut there
// with an ellipsis.
class ChoiceChip : public QAbstractButton {
public:
    // The defaults are the desktop look; the compact layout overrides all three values.
    struct Look {
        double fontSize = 13;
        QMargins padding { 12, 8, 12, 8 };
        QRgb text = tokens::kTextOnSurface;
    };

    // `chosen` is fixed for the chip's life. A new choice is shown by building new chips, not by
    // changing this one.
    ChoiceChip(const QString& name, bool chosen, Look look, QWidget* parent)
        : QAbstractButton(parent)
        , m_chosen(chosen)
        , m_look(look)
    {
        setObjectName(QStringLiteral("choiceChip"));
        setText(name);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setProperty("chosen", chosen);
        setFont(TextStyle { look.fontSize, chosen ? 500 : 400, {}, {} }.font());
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Without this flag a layout would not ask for heightForWidth(), and a long name would get
        // no room for its second line.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // With the default padding a name 70 px wide asks for 70 + 12 + 12 + 4 = 98 px.
        return { fm.horizontalAdvance(text()) + horizontalRoom(), oneLine() };
    }
    QSize minimumSizeHint() const override { return { horizontalRoom() + 24, oneLine() }; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // A chip whose hint is 98 px stays on one line at 98 px or more; at 90 px it grows by one
        // line spacing. It never grows further, which is why shownLines() returns at most two
        // lines.
        return width >= sizeHint().width() ? oneLine() : oneLine() + QFontMetrics(font()).lineSpacing();
    }
    // The lines shown at the chip's width: one, or two with the rest cut.
    QStringList shownLines() const
    {
        const QFontMetrics fm(font());
        // Kept at 1 or more, so a chip narrower than its padding does not measure against a
        // negative width.
        const int room = std::max(1, width() - horizontalRoom());
        if (fm.horizontalAdvance(text()) <= room)
            return { text() };
        // Break after the last word that fits; a single long word is cut.
        const QStringList words = text().split(u' ');
        QString first;
        int used = 0;
        // Adds words while the line still fits. If "Health care services" has room for "Health
        // care", the loop stops with `used` at 2 and "services" becomes the second line.
        for (; used < words.size(); ++used) {
            const QString next = first.isEmpty() ? words[used] : first + u' ' + words[used];
            if (fm.horizontalAdvance(next) > room)
                break;
            first = next;
        }
        // Not even the first word fits, so there is no place to break and the whole name is cut on
        // a single line.
        if (first.isEmpty())
            return { shown_text::elided(fm, text(), Qt::ElideRight, room) };
        const QString rest = words.mid(used).join(u' ');
        return { first, shown_text::elided(fm, rest, Qt::ElideRight, room) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = m_chosen ? 2 : 1;
        // A pen is centred on its path, so the box is drawn in by half the pen's width to keep the
        // outline from being clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPainterPath path;
        // Capped at half of a one-line chip, so a two-line chip keeps the same corners. With
        // oneLine() at 36, an unchosen one-line box is 35 high and gets 17.5; a box 51 high gets
        // 18.
        const double radius = std::min(box.height(), double(oneLine())) / 2;
        path.addRoundedRect(box, radius, radius);
        QColor blue = tokens::color(tokens::kBrandBlue);
        if (m_chosen) {
            QColor fill = blue;
            fill.setAlphaF(0.10);
            p.fillPath(path, fill);
            p.setPen(QPen(blue, 2));
        } else {
            p.fillPath(path, Qt::white);
            p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
        }
        p.drawPath(path);
        p.setPen(m_chosen ? blue : tokens::color(m_look.text));
        // The extra 2 px a side are the 4 px that horizontalRoom() and oneLine() add. Change them
        // together, or the text is measured for a different width than it is drawn in.
        const QRect inner = rect().marginsRemoved(m_look.padding + QMargins(2, 2, 2, 2));
        p.drawText(inner, Qt::AlignCenter, shownLines().join(u'\n'));
    }

private:
    int horizontalRoom() const { return m_look.padding.left() + m_look.padding.right() + 4; }
    int oneLine() const { return QFontMetrics(font()).height() + m_look.padding.top() + m_look.padding.bottom() + 4; }

    bool m_chosen;
    Look m_look;
};

// Taps on a chip: the chosen one again clears the choice and the search, any
// other becomes the choice and its name is written into the search field.
void tapChoiceChip(const QPointer<RegistrationController>& c, const ChoiceStep& step, const QString& name)
{
    // The tap arrives through the event queue, so the controller is tested again here.
    if (!c)
        return;
    TextEditingController* search = (*c).*step.search;
    if (((*c).*step.choice).peek() == name) {
        ((*c).*step.choice) = QString();
        // The choice is emptied first, then the field, and the filter is run with an empty query
        // to bring the whole list back.
        search->clear();
        ((*c).*step.filter)(QString());
    } else {
        ((*c).*step.choice) = name;
        // Not a user edit: the list stays as it was.
        search->setText(name);
    }
}

// The chips of the shown list, rebuilt whenever the list or the choice changes.
QScrollArea* choiceChipArea(
    const QPointer<RegistrationController>& c, const ChoiceStep& step, ChoiceChip::Look look, QWidget* parent)
{
    // White like the card and the compact page it sits on.
    QScrollArea* scroll = whiteScrollArea(QStringLiteral("choiceChipArea"), parent);
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("choiceChips"));
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(chips);
    // Must follow setWidget(), which turns the background fill on for the widget it is given.
    chips->setAutoFillBackground(false);
    // Reads both the list and the choice on each run, and is bound to the life of `chips`, which
    // it captures as a bare pointer.
    core::watch(core::lifetimeOf(chips), [c, step, chips, flow, look] {
        if (!c)
            return;
        const QList<QString>& names = ((*c).*step.shown).value();
        const QString chosen = ((*c).*step.choice).value();
        // takeAt() gives up the layout item but not its widget, so both are deleted here. The
        // chips go at once rather than later, so this must not run inside a chip's own click
        // handler.
        while (QLayoutItem* item = flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& name : names) {
            auto* chip = new ChoiceChip(name, name == chosen, look, chips);
            // The queued call has the controller as its context, not the chip: it still runs after
            // the chip is deleted, and is dropped if the controller goes first. It carries its own
            // copies of the step and the name.
            QObject::connect(chip, &QAbstractButton::clicked, chip, [c, step, name] {
                // Deferred: the tap rebuilds the chips, this one included.
                if (c)
                    QMetaObject::invokeMethod(
                        c.data(), [c, step, name] { tapChoiceChip(c, step, name); }, Qt::QueuedConnection);
            });
            flow->addWidget(chip);
        }
        flow->invalidate();
    });
    return scroll;
}

// The close button at the end of the search field: empties it, clears the choice, shows the whole list.
ViewBuilder choiceClearButton(const QPointer<RegistrationController>& c, const ChoiceStep& step, QRgb iconColor)
{
    // Returns a builder, not a button: the text field calls it later with the parent to use, so
    // everything is captured by value.
    return [c, step, iconColor](QWidget* parent) -> QWidget* {
        QToolButton* clear
            = iconToolButton(QStringLiteral("close"), 18, tokens::color(iconColor), QSize(28, 28), parent);
        clear->setObjectName(QStringLiteral("searchClearButton"));
        // Clicking the button leaves the keyboard focus where it was, so the user can go on typing
        // in the search field.
        clear->setFocusPolicy(Qt::NoFocus);
        QObject::connect(clear, &QToolButton::clicked, clear, [c, step] {
            if (!c)
                return;
            ((*c).*step.search)->clear();
            ((*c).*step.choice) = QString();
            ((*c).*step.filter)(QString());
        });
        return clear;
    };
}

// The step's picture over its title.
void addHeading(const ChoiceStep& step, QVBoxLayout* column, QWidget* content, bool compact)
{
    AuthStepColumn heading(column, content, compact);
    heading.picture(step.picture);
    heading.gap(20, 16);
    heading.title(step.title);
    heading.gap(22, 16);
}

// The controller must exist when this is called, since its search field is read without a test;
// the callbacks, which run later, do test it.
QWidget* choiceStepDesktop(const QPointer<RegistrationController>& c, const ChoiceStep& step)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    addHeading(step, column, content, false);

    AuthTextField::Options o;
    o.controller = (*c).*step.search;
    o.hint = step.searchHint;
    o.prefixIcon = QStringLiteral("search");
    o.onChanged = [c, step](const QString& query) {
        if (c)
            ((*c).*step.filter)(query);
    };
    o.suffix = choiceClearButton(c, step, tokens::kSecondaryGrey);
    auto* field = new AuthTextField(std::move(o), content);
    field->setObjectName(QStringLiteral("choiceSearchField"));
    column->addWidget(field);
    column->addSpacing(16);

    QScrollArea* scroll = choiceChipArea(c, step, ChoiceChip::Look {}, content);
    // A long list scrolls inside 280 px instead of pushing Next down the card.
    scroll->setMaximumHeight(280);
    column->addWidget(scroll);
    column->addSpacing(20);

    QWidget* next = registration_step::addDesktopNext(
        column, content, [step] { core::Navigator::instance().to(step.nextRoute); }, nullptr);
    // Next is visible only while a choice is set, so the step cannot be left through it without
    // one. Clearing the search or tapping the chosen chip hides it again.
    core::watch(core::lifetimeOf(next), [c, step, next] {
        if (c)
            next->setVisible(!((*c).*step.choice).value().isEmpty());
    });
    return content;
}

// Same parts and rules as the desktop layout, with sizes scaled through ScreenUtil and a "Back"
// button added at the end.
QWidget* choiceStepCompact(const QPointer<RegistrationController>& c, const ChoiceStep& step)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    addHeading(step, column, content, true);

    AppTextField::Options o;
    o.controller = (*c).*step.search;
    o.hintText = step.searchHint;
    o.prefixIcon = QStringLiteral("search");
    o.onChanged = [c, step](const QString& query) {
        if (c)
            ((*c).*step.filter)(query);
    };
    o.suffixIcon = choiceClearButton(c, step, tokens::kTextStandard);
    auto* field = new AppTextField(std::move(o), content);
    field->setObjectName(QStringLiteral("choiceSearchField"));
    column->addWidget(field);
    column->addSpacing(qRound(ScreenUtil::h(16)));

    ChoiceChip::Look look;
    look.fontSize = 14;
    // Narrower sides than on desktop: a chip adds 8 + 8 + 4 = 20 px to its name instead of 28.
    look.padding = QMargins(8, 8, 8, 8);
    look.text = tokens::kTextStandard;
    // The chips take the height left and scroll in it, with the compact screens' thin bar.
    QScrollArea* chips = choiceChipArea(c, step, look, content);
    useThinScrollBars(chips);
    // The stretch of 1 gives the chips the spare height, which keeps Next and "Back" at the
    // bottom.
    column->addWidget(chips, 1);
    column->addSpacing(qRound(ScreenUtil::h(12)));

    QWidget* next = registration_step::addCompactNext(
        column, content, [step] { core::Navigator::instance().to(step.nextRoute); }, &c->isLoading);
    core::watch(core::lifetimeOf(next), [c, step, next] {
        if (c)
            next->setVisible(!((*c).*step.choice).value().isEmpty());
    });
    auto* back = mobileTextButton(
        QStringLiteral("Back"), [] { core::Navigator::instance().back(); }, content);
    back->setObjectName(QStringLiteral("stepBackButton"));
    back->setProperty("secondWayBack", true);
    column->addWidget(back, 0, Qt::AlignHCenter);
    return content;
}

QWidget* buildChoiceStep(const ChoiceStep& step)
{
    QPointer<RegistrationController> c = registration_step::chainController();
    // Opening the step with an empty search shows the whole list.
    if (((*c).*step.search)->text().isEmpty())
        ((*c).*step.shown).assign(step.all());
    // The choice, search text and list live in the controller, not in the widgets, so either
    // layout can be built from the same state.
    return registration_step::stepPage(
        step.objectName,
        [c, step](bool compact) { return compact ? choiceStepCompact(c, step) : choiceStepDesktop(c, step); },
        [] {
            registration_step::CompactFrame frame;
            // The chip area scrolls by itself and takes the height left over; a scrolling frame
            // around it would leave it no fixed height to fill.
            frame.scrolls = false;
            return frame;
        });
}

} // namespace

QWidget* createCreateIndustryScreen()
{
    // The values are matched to ChoiceStep by position. The first five are all strings, so
    // swapping two of them still compiles.
    return buildChoiceStep({ QStringLiteral("createIndustryScreen"), QStringLiteral("assets/svg/industry.svg"),
        QStringLiteral("Which industry do you\n work in?"), QStringLiteral("Search your industry"),
        QStringLiteral("/create-role"), &RegistrationController::industrySearchController,
        &RegistrationController::filteredIndustries, &RegistrationController::selectedIndustry,
        &RegistrationController::filterIndustries, &StaticData::industries });
}

QWidget* createCreateRoleScreen()
{
    // The search, list, choice and filter must all be the role ones: the industry members have the
    // same types, so a mix-up would compile and change the other step's state.
    return buildChoiceStep({ QStringLiteral("createRoleScreen"), QStringLiteral("assets/svg/role.svg"),
        QStringLiteral("Describes Your Role"), QStringLiteral("Search your role"),
        QStringLiteral("/create-company-info"), &RegistrationController::roleSearchController,
        &RegistrationController::filteredRoles, &RegistrationController::selectedRole,
        &RegistrationController::filterRoles, &StaticData::roles });
}
