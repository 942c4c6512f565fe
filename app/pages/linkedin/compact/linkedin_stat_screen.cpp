/*
 * Picks one of four bodies from the LinkedIn controller's values: a spinner, a failure with its
 * retry, the invitation to connect, or the home page. The constructor subscribes to the loading
 * flag, the agents and the error; a change in one of them runs rebuild(), which reads all the
 * current values again. `state` names the body on show, so the first three are built once on
 * entry, while the home page is built anew on each run. Button and row callbacks hold the
 * controller by QPointer, so a tap after it is gone does nothing.
 */
#include "pages/linkedin/compact/linkedin_stat_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/avatar_stack/avatar_stack.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_common_list.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/linkedin/linkedin_not_connect_screen.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace linkedin_stat_view {

constexpr tokens::Colour kStatCardFill = tokens::kStatCardFill;

// "Manage Accounts →": a link-like text button.
class ManageLink : public QAbstractButton {
public:
    explicit ManageLink(QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Manage Accounts"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFont(dt::font(12, 600));
    }
    // The extra 24 is room for the arrow: paintEvent() gives it a box 18 wide that starts 4 after
    // the text. A text 100 wide asks for 124 and has its arrow at 104 to 122. Change both places
    // together.
    QSize sizeHint() const override { return { QFontMetrics(font()).horizontalAdvance(text()) + 24, 32 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor::fromRgba(tokens::kAccentBlue));
        p.setFont(font());
        const int tw = QFontMetrics(font()).horizontalAdvance(text());
        p.drawText(QRect(0, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The icon font draws the word "arrow_forward" as a single glyph through a ligature.
        // Without that font loaded, the word itself would be painted, cut to the small box.
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(16);
        p.setFont(icons);
        p.drawText(QRect(tw + 4, 0, 18, height()), Qt::AlignCenter, QStringLiteral("arrow_forward"));
    }
};

} // namespace linkedin_stat_view

// ---- LinkedinAccountsCard ----

LinkedinAccountsCard::LinkedinAccountsCard(const QString& title, const QStringList& avatarUrls,
    std::function<void()> onAdd, std::function<void()> onManage, QWidget* parent)
    : LinkedinTapCard(parent)
    , m_onManage(std::move(onManage))
{
    setObjectName(QStringLiteral("linkedinAccountsCard"));
    setCursor(Qt::PointingHandCursor);
    auto* column = box::column(this, QMargins(14, 16, 14, 16), 16);
    // Tight: the title, five avatars and the chevron share a phone's width.
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = dt::label(title, 16, 600, tokens::kTextOnSurface, this);
    heading->setObjectName(QStringLiteral("linkedinAccountsTitle"));
    texts->addWidget(heading);
    // Counts list entries, not pictures: home() adds one for each agent, even where the url is
    // empty. Three agents of whom one has a picture still read "3  Connected".
    auto* count = dt::label(
        QString::number(avatarUrls.size()) + QStringLiteral("  Connected"), 13, 400, tokens::kSecondaryGrey, this);
    count->setObjectName(QStringLiteral("linkedinAccountsCount"));
    texts->addWidget(count);
    top->addLayout(texts, 1);
    m_avatars = new AvatarStack(avatarUrls, {}, 5, this);
    m_avatars->setObjectName(QStringLiteral("linkedinAccountsAvatars"));
    // The pictures, like the chevron below, let mouse events through, so a press on them lands on
    // the card and counts as a tap on it.
    m_avatars->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(m_avatars, 0, Qt::AlignVCenter);
    auto* chevron
        = new MaterialIcon(QStringLiteral("chevron_right"), 22, QColor::fromRgba(tokens::kSecondaryGrey), this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addLayout(top);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    PrimaryButton::Options add;
    add.label = QStringLiteral("Add Account");
    add.onPressed = std::move(onAdd);
    add.backgroundColor = QColor::fromRgba(tokens::kAccentBlue);
    add.height = 36;
    add.labelStyle = TextStyle { 14, 600, Qt::white };
    add.padding = QMargins(10, 6, 10, 6);
    // A function and not a finished icon, because the icon's parent is the button, which does not
    // exist yet while its options are being filled.
    add.leading
        = [](QWidget* parent) -> QWidget* { return new MaterialIcon(QStringLiteral("add"), 18, Qt::white, parent); };
    auto* addButton = new PrimaryButton(add, this);
    addButton->setObjectName(QStringLiteral("linkedinAccountsAdd"));
    addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addButton->setFixedWidth(148);
    actions->addWidget(addButton);
    actions->addStretch(1);
    // A button takes its own mouse presses, so the card does not see a click on this link. It
    // therefore needs its own connection to the same callback that tapped() uses.
    auto* manage = new linkedin_stat_view::ManageLink(this);
    manage->setObjectName(QStringLiteral("linkedinAccountsManage"));
    connect(manage, &QAbstractButton::clicked, this, [this] {
        if (m_onManage)
            m_onManage();
    });
    actions->addWidget(manage);
    column->addLayout(actions);
}

// Reached by a tap on the card outside its two buttons. The callback may be empty, in which case
// the tap does nothing.
void LinkedinAccountsCard::tapped()
{
    if (m_onManage)
        m_onManage();
}

void LinkedinAccountsCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = QColor::fromRgba(tokens::kAccentBlue);
    border.setAlphaF(0.4f);
    dt::paintBox(p, QRectF(rect()), 12, QColor::fromRgba(linkedin_stat_view::kStatCardFill), border, 1);
}

// ---- LinkedinStatScreen ----

struct LinkedinStatScreen::Private {
    explicit Private(LinkedinStatScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinStatScreen* q;
    QPointer<LinkedinMainController> controller;
    QVBoxLayout* column = nullptr;
    QWidget* body = nullptr;
    QString state;
    compact_list::FailureLine failure;
    // Declared last and so destroyed first, before the members that rebuild() works on. Keep new
    // members above it.
    core::Lifetime lifetime;

    // `name` must be the same string that rebuild() compares with. With another one its check
    // would never match, and the body would be replaced on every change.
    void setBody(QWidget* w, const QString& name)
    {
        state = name;
        compact_screen::replaceBody(body, column, w);
    }

    // The order of the checks decides. Loading comes first, so a reload shows the spinner even
    // with agents present. The error counts only while the list is empty: with two agents loaded
    // and a reload that failed, the home page is shown.
    void rebuild()
    {
        LinkedinMainController* c = controller;
        if (!c)
            return;
        if (c->isLoading.peek()) {
            if (state != u"spinner") {
                auto* box = new QWidget;
                box->setObjectName(QStringLiteral("linkedinStatSpinner"));
                auto* v = new QVBoxLayout(box);
                v->addWidget(new CircularProgress(32, QColor::fromRgba(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
                setBody(box, QStringLiteral("spinner"));
            }
            return;
        }
        if (c->agents.peek().isEmpty() && !c->agentsError.peek().isEmpty()) {
            // A failed load is never "not connected": the reason with its Retry.
            if (state != u"failed")
                setBody(failed(), QStringLiteral("failed"));
            // Outside the check above, so that a second failure with another reason updates the
            // page already on show.
            failure.show(c->agentsError.peek(), false);
            return;
        }
        if (c->agents.peek().isEmpty()) {
            if (state != u"notConnected") {
                // The invitation gets a function that looks the controller up on each call, and so
                // receives null once the controller is gone instead of an old pointer.
                QPointer<LinkedinMainController> guard(c);
                setBody(new LinkedinNotConnectScreen([guard] { return guard.data(); }), QStringLiteral("notConnected"));
            }
            return;
        }
        // No check of `state` here: the card's count and pictures are fixed when it is built, so a
        // changed list of agents needs a new page. The scroll position starts over with it.
        setBody(home(), QStringLiteral("home"));
    }

    QWidget* failed()
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("linkedinStatFailed"));
        auto* v = box::column(page, QMargins(0, 0, 0, 0));
        v->addWidget(compact_screen::backBar(QStringLiteral("LinkedIn Automation"), page));
        v->addStretch(1);
        // `failure` is filled while the page is being built, which lets rebuild() call show() on
        // it straight after setBody().
        failure = compact_list::FailureLine::make(page, [c = controller] {
            // The callback is empty because the outcome arrives through the controller's values,
            // whose changes run rebuild().
            if (c)
                QCoro::connect(c->fetchAgents(), c.data(), [] {});
        });
        v->addWidget(failure.box);
        v->addStretch(2);
        return page;
    }

    QWidget* home()
    {
        LinkedinMainController* c = controller;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("linkedinStatHome"));
        auto* v = box::column(page, QMargins(0, 0, 0, 0), 0);

        auto* settings = compact_screen::roundGlyphButton(QStringLiteral("settings"), 20, 36, tokens::kTextOnSurface,
            QStringLiteral("linkedinStatSettings"), QStringLiteral("Select Agent"));
        QObject::connect(settings, &QToolButton::clicked, q, [this] { pickAgent(); });
        v->addWidget(compact_screen::backBar(QStringLiteral("LinkedIn Automation"), page, { settings }));

        const auto [scroll, inner, col] = scrollColumn(
            QString(), QStringLiteral("linkedinStatInner"), QStringLiteral("white"), QMargins(16, 12, 16, 16), 8, page);
        QStringList urls;
        for (const LinkedinAccountModel& a : c->agents.peek())
            urls << a.agentAvatarUrl;
        QPointer<LinkedinMainController> guard(c);
        col->addWidget(new LinkedinAccountsCard(
            QStringLiteral("Linkedin accounts"), urls,
            [guard] {
                if (guard)
                    QCoro::connect(guard->handleLinkedinConnect(), guard.data(), [] {});
            },
            [] { core::Navigator::instance().to(QStringLiteral("/manage-linkedin-accounts")); }, inner));
        auto* heading = dt::label(QStringLiteral("Automation Tools"), 16, 600, tokens::kTextOnSurface, inner);
        heading->setObjectName(QStringLiteral("linkedinStatToolsHeading"));
        col->addSpacing(8);
        col->addWidget(heading);
        const auto& cards = LinkedinMainController::featureCards();
        for (int i = 0; i < cards.size(); ++i) {
            LinkedinCommonList::Options o;
            o.image = cards[i].image;
            o.title = cards[i].title;
            o.subtitle = cards[i].subtitle;
            // The row passes on only its position, so the order of featureCards() is also the
            // meaning of the number that onCardTap() receives.
            o.onTap = [guard, i] {
                if (guard)
                    guard->onCardTap(i);
            };
            auto* row = new LinkedinCommonList(o, inner);
            row->setObjectName(QStringLiteral("linkedinFeatureCard"));
            row->setAccessibleName(cards[i].title);
            col->addWidget(row);
        }
        col->addStretch(1);
        scroll->setWidget(inner);
        v->addWidget(scroll, 1);
        return page;
    }

    // The bar's shortcut: an active agent's compact configuration.
    void pickAgent()
    {
        LinkedinMainController* c = controller;
        if (!c)
            return;
        // The sheet opens with the agents that are active at this moment; the search below reads
        // the controller's list afresh on each call.
        QList<LinkedinAccountModel> active;
        for (const LinkedinAccountModel& a : c->agents.peek())
            if (a.isActive)
                active << a;
        // With no active agent the button does nothing: no sheet opens and no message appears.
        if (active.isEmpty())
            return;
        QPointer<LinkedinMainController> guard(c);
        SingleSheetOptions<LinkedinAccountModel> o;
        o.heightFactor = 0.8;
        o.leadingBuilder = [](const LinkedinAccountModel& a, QWidget* parent) -> QWidget* {
            CircularCommonWidget::Options avatar;
            avatar.radius = 18;
            avatar.name = a.agentName;
            avatar.profilePictureUrl = a.agentAvatarUrl;
            return new CircularCommonWidget(avatar, parent);
        };
        // The search looks through every loaded agent, paused ones too.
        o.onSearch = [guard](QString text) -> QCoro::Task<std::optional<QList<LinkedinAccountModel>>> {
            // There is no co_await in this body, so it runs to its end within the call and the
            // captured guard is not needed afterwards. Code added after a suspension would need
            // its own copy of the guard, as captures live in the lambda and not in the coroutine.
            QList<LinkedinAccountModel> found;
            if (guard) {
                // Both sides are lowered, so "AN" finds "Anna" and "Dana". An empty text matches
                // every agent.
                const QString needle = text.toLower();
                for (const LinkedinAccountModel& a : guard->agents.peek())
                    if (a.agentName.toLower().contains(needle))
                        found << a;
            }
            co_return found;
        };
        QPointer<LinkedinStatScreen> self(q);
        auto task = CustomBottomSheet::showSingle<LinkedinAccountModel>(
            [](const LinkedinAccountModel& a) { return a.agentName; }, active, QStringLiteral("Select Agent"), o);
        QCoro::connect(std::move(task), q, [self](const std::optional<LinkedinAccountModel>& chosen) {
            if (!self || !chosen)
                return;
            // The whole agent travels as a value under the key "agent", so the opened page gets
            // the agent as it was in the sheet, not a live view of the controller's list.
            core::Navigator::instance().to(QStringLiteral("/linkedin-agent-configuration"),
                QVariantMap { { QStringLiteral("agent"), QVariant::fromValue(*chosen) } });
        });
    }
};

LinkedinStatScreen::LinkedinStatScreen(LinkedinMainController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->controller = controller;
    d->column = compact_screen::screenColumn(this, QStringLiteral("linkedinStatScreen"));
    // Without a controller the screen keeps an empty column, and bodyState() returns an empty
    // string.
    if (!controller)
        return;
    // One handler serves all three values and ignores what it is passed, since the choice of body
    // depends on their combination.
    const auto rebuild = [this](const auto&) { d->rebuild(); };
    core::onAnyChange(d->lifetime, rebuild, controller->isLoading, controller->agents, controller->agentsError);
    d->rebuild();
}

// Defined here, where Private is a complete type; the unique_ptr could not delete it from the
// header.
LinkedinStatScreen::~LinkedinStatScreen() = default;

// Besides the names listed in the header this can be "failed", after a load that ended with an
// error and no agents.
QString LinkedinStatScreen::bodyState() const
{
    return d->state;
}

void LinkedinStatBinding::dependencies()
{
    // A fresh controller for the route; one already registered is kept.
    core::put<LinkedinMainController>();
}
