#include "pages/business/compact/business_list_detail_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/business_list_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/refresh_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One member: name, e-mail and where it is; a tap opens the profile.
class BusinessMemberRow : public QWidget {
public:
    explicit BusinessMemberRow(const BusinessRecord& r)
        : m_id(r.objectId)
    {
        setObjectName(QStringLiteral("businessMemberRow"));
        setProperty("businessId", r.objectId);
        setCursor(Qt::PointingHandCursor);
        const BusinessListRecordData& data = *r.recordData;
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(16, 12, 12, 12);
        auto* v = new QVBoxLayout;
        v->setSpacing(3);
        QLabel* name = profile::label(
            StringCasingExtension::capitalizeWords(data.businessName.value_or(QStringLiteral("Unknown"))), 15, 600);
        name->setObjectName(QStringLiteral("memberName"));
        profile::elide(name);
        v->addWidget(name);
        if (const QString email = data.email.value_or(QString()); !email.isEmpty()) {
            QLabel* e = profile::label(email, 13, 400, tokens::kTextSecondarySlate);
            profile::elide(e);
            v->addWidget(e);
        }
        const QString place = joinNonEmpty(
            { data.address.value_or(QString()), data.city.value_or(QString()), data.state.value_or(QString()) }, u", ");
        if (!place.isEmpty()) {
            QLabel* p = profile::label(place, 12, 400, tokens::kSecondaryGrey);
            p->setObjectName(QStringLiteral("memberPlace"));
            profile::elide(p);
            v->addWidget(p);
        }
        h->addLayout(v, 1);
        h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kNeutralGrey));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
            return;
        const qint64 id = m_id;
        QTimer::singleShot(0, qApp, [id] {
            QVariantMap args;
            args.insert(QStringLiteral("id"), id);
            args.insert(QStringLiteral("source"), QStringLiteral("business"));
            core::Navigator::instance().to(QStringLiteral("/business-profile"), args);
        });
    }

private:
    qint64 m_id;
};

} // namespace

struct BusinessListDetailScreen::Private {
    BusinessListDetailScreen* q = nullptr;
    QString tag;
    QPointer<BusinessListDetailController> c;
    std::optional<qint64> listId;
    CustomAppBar* bar = nullptr;
    TextEditingController* search = nullptr;
    QLabel* description = nullptr;
    QScrollArea* scroll = nullptr;
    RefreshController refresh;
    bool queued = false;
    core::Lifetime lifetime { q };

    QWidget* emptyState(const QString& title, const QString& button, std::function<void()> onButton, const char* name)
    {
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/company_border.svg");
        eo.isPrimaryBtnShow = !button.isEmpty();
        eo.buttonText = button;
        eo.onButtonPressed = std::move(onButton);
        eo.isSecondaryBtnShow = false;
        auto* w = new EmptyStateWidget(title, eo);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    void rebuild()
    {
        queued = false;
        if (!c)
            return;
        const std::optional<BusinessListDetail>& detail = c->listDetail.peek();
        bar->titleLabel()->setText(detail ? detail->name : QStringLiteral("Business Lists"));
        const QString about = detail ? detail->description.value_or(QString()).trimmed() : QString();
        description->setText(about);
        description->setVisible(!about.isEmpty());
        QPointer<BusinessListDetailController> guard(c);
        const std::optional<qint64> id = listId;
        QWidget* body = nullptr;
        if (c->isLoading.peek() && !detail) {
            body = new TeamListShimmer(10);
        } else if (!c->errorMessage.peek().isEmpty()) {
            body = emptyState(
                c->errorMessage.peek(), QStringLiteral("Retry"),
                [this, guard, id] {
                    if (guard && id)
                        lifetime.start(guard->fetchBusinessListDetail(*id));
                },
                "listDetailFailed");
        } else if (!detail) {
            body = emptyState(QStringLiteral("No business lists found"), QString(), {}, "listDetailMissing");
        } else if (!c->members.state.rows.peek().isEmpty()) {
            body = new QWidget;
            body->setObjectName(QStringLiteral("listMembers"));
            auto* v = new QVBoxLayout(body);
            v->setContentsMargins(0, 0, 0, 8);
            v->setSpacing(0);
            for (const BusinessRecord& r : c->members.state.rows.peek()) {
                if (!r.recordData)
                    continue;
                v->addWidget(new BusinessMemberRow(r));
                v->addWidget(profile::rule(tokens::kBorderGrey));
            }
            v->addStretch(1);
        } else {
            body = emptyState(
                QStringLiteral("No business found"), QStringLiteral("Refresh"),
                [this, guard] {
                    if (guard)
                        lifetime.start(guard->refreshBusinessListDetail());
                },
                "listDetailEmpty");
        }
        scroll->setWidget(body);
    }

    void queue()
    {
        if (queued)
            return;
        queued = true;
        QTimer::singleShot(0, q, [this] { rebuild(); });
    }
};

BusinessListDetailScreen::BusinessListDetailScreen(std::optional<qint64> listId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->listId = listId;
    setObjectName(QStringLiteral("businessListDetailScreen"));
    d->tag = QStringLiteral("compactBusinessList#") + QString::number(quintptr(this));
    d->c = core::ServiceLocator::instance().put(
        std::make_unique<BusinessListDetailController>(), core::PutOptions { d->tag, false });
    d->search = new TextEditingController(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<BusinessListDetailController> c(d->c);
    d->bar = CustomAppBar::secondary(
        QStringLiteral("Business Lists"), {},
        [c] {
            if (c)
                c->clearSearch();
            core::Navigator::instance().back();
        },
        true, this);
    v->addWidget(d->bar);
    InlineSearchBar::Options so;
    so.controller = d->search;
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    auto* search = new InlineSearchBar(so, this);
    search->setObjectName(QStringLiteral("listDetailSearch"));
    search->setContentsMargins(16, 12, 16, 8);
    v->addWidget(search);
    d->description = profile::label(QString(), 13, 400, tokens::kTextSecondarySlate);
    d->description->setObjectName(QStringLiteral("listDescription"));
    d->description->setWordWrap(true);
    d->description->setContentsMargins(16, 8, 16, 8);
    d->description->setStyleSheet(QStringLiteral("QLabel{background:%1;}").arg(tokens::css(tokens::kSelectedRow)));
    d->description->hide();
    v->addWidget(d->description);
    d->scroll = new QScrollArea;
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setWidgetResizable(true);
    d->scroll->viewport()->setAutoFillBackground(false);
    useThinScrollBars(d->scroll);
    // A pull past the top loads the list again.
    auto* smart = new AppSmartRefresh(
        d->scroll, &d->refresh, false,
        [this, c] {
            if (c)
                QCoro::connect(c->refreshBusinessListDetail(), this, [this] { d->refresh.refreshCompleted(); });
        },
        {}, nullptr, this);
    smart->setObjectName(QStringLiteral("listDetailRefresh"));
    v->addWidget(smart, 1);

    const auto onChange = [this](const auto&) { d->queue(); };
    d->c->listDetail.changes(d->lifetime, onChange);
    d->c->isLoading.changes(d->lifetime, onChange);
    d->c->errorMessage.changes(d->lifetime, onChange);
    d->c->members.state.rows.changes(d->lifetime, onChange);
    if (listId)
        d->lifetime.start(d->c->fetchBusinessListDetail(*listId));
    d->rebuild();
}

BusinessListDetailScreen::~BusinessListDetailScreen()
{
    core::ServiceLocator::instance().remove<BusinessListDetailController>(d->tag, true);
}

BusinessListDetailController* BusinessListDetailScreen::controller() const
{
    return d->c;
}

void BusinessListDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
