#include "pages/vendaro_v2/vendaro_v2_pipeline_tab.h"

#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "utils/app_clock.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_lead_screens.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vendaro_pipeline {

const QColor kGreen = QColor::fromRgba(tokens::kPositiveGreen);
const QColor kBlue = QColor::fromRgba(tokens::kBrandBlue);
const QColor kAmber = QColor::fromRgba(tokens::kAccentAmber);
const QColor kRed = QColor::fromRgba(tokens::kDangerRed);
const QColor kGrey = QColor::fromRgba(tokens::kSecondaryGrey);

} // namespace vendaro_pipeline

QList<QPair<QString, QString>> vendaroPipelineStatuses(const QString& type)
{
    using P = QPair<QString, QString>;
    // Contacts and companies share the steps of the run; those whose mail
    // failed have a bucket of their own.
    if (type == u"contact" || type == u"company") {
        QList<P> statuses { P(QStringLiteral("all"), QStringLiteral("All")),
            P(QStringLiteral("discovered"), QStringLiteral("Discovered")),
            P(QStringLiteral("enriched"), QStringLiteral("Enriched")),
            P(QStringLiteral("drafted"), QStringLiteral("Drafted")),
            P(QStringLiteral("scheduled"), QStringLiteral("Scheduled")),
            P(QStringLiteral("sent"), QStringLiteral("Sent")), P(QStringLiteral("failed"), QStringLiteral("Failed")) };
        statuses << (type == u"contact" ? P(QStringLiteral("email_not_found"), QStringLiteral("Email not found"))
                                        : P(QStringLiteral("no_contact"), QStringLiteral("No contact")));
        return statuses;
    }
    return { P(QStringLiteral("all"), QStringLiteral("All")), P(QStringLiteral("pending"), QStringLiteral("Pending")),
        P(QStringLiteral("scheduled"), QStringLiteral("Scheduled")), P(QStringLiteral("sent"), QStringLiteral("Sent")),
        P(QStringLiteral("failed"), QStringLiteral("Failed")) };
}

namespace vendaro_pipeline {

std::optional<VendaroPill> sharedPill(const QString& bucket)
{
    if (bucket == u"sent")
        return VendaroPill { QStringLiteral("Sent"), kGreen };
    if (bucket == u"scheduled")
        return VendaroPill { QStringLiteral("Scheduled"), kBlue };
    if (bucket == u"drafted")
        return VendaroPill { QStringLiteral("Drafted"), kAmber };
    if (bucket == u"enriched")
        return VendaroPill { QStringLiteral("Enriched"), kBlue };
    if (bucket == u"failed")
        return VendaroPill { QStringLiteral("Failed"), kRed };
    if (bucket == u"discovered")
        return VendaroPill { QStringLiteral("Discovered"), kGrey };
    return std::nullopt;
}

} // namespace vendaro_pipeline

VendaroPill vendaroContactPill(const QString& bucket)
{
    if (auto p = vendaro_pipeline::sharedPill(bucket))
        return *p;
    if (bucket == u"email_not_found")
        return { QStringLiteral("Email not found"), vendaro_pipeline::kRed };
    return { QStringLiteral("Discovered"), vendaro_pipeline::kGrey };
}

VendaroPill vendaroCompanyPill(const QString& bucket)
{
    if (auto p = vendaro_pipeline::sharedPill(bucket))
        return *p;
    if (bucket == u"no_contact")
        return { QStringLiteral("No contact"), vendaro_pipeline::kRed };
    if (bucket.isEmpty())
        return { QStringLiteral("Unknown"), vendaro_pipeline::kGrey };
    return { bucket.left(1).toUpper() + bucket.mid(1), vendaro_pipeline::kGrey };
}

VendaroPill vendaroEmailPill(const QString& status)
{
    if (status == u"sent")
        return { QStringLiteral("Sent"), vendaro_pipeline::kGreen };
    if (status == u"scheduled")
        return { QStringLiteral("Scheduled"), vendaro_pipeline::kBlue };
    if (status == u"failed")
        return { QStringLiteral("Failed"), vendaro_pipeline::kRed };
    if (status == u"pending")
        return { QStringLiteral("Pending"), vendaro_pipeline::kAmber };
    return { status, vendaro_pipeline::kAmber };
}

QString vendaroInitials(const QString& name)
{
    QString out;
    for (const QString& piece : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out += piece.left(1).toUpper();
        if (out.size() == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

namespace vendaro_pipeline {

email_ui::Clickable* cardFrame(const QString& name, std::function<void()> onTap, QWidget* parent)
{
    return vendaro_ui::tapCard(name, std::move(onTap), parent, false);
}

QWidget* emailCard(const VendaroV2Email& m, std::function<void()> onTap, QWidget* parent)
{
    auto* card = cardFrame(QStringLiteral("vendaroPipelineEmail:") + QString::number(m.id), std::move(onTap), parent);
    auto* col = box::column(card, QMargins(14, 12, 14, 12), 4);
    auto* top = new QHBoxLayout;
    // Two lines at most, the second ending in "…".
    auto* subject = new AppText(m.subject, TextStyle { 15, 700, tokens::color(tokens::kTextOnSurface) }, card);
    subject->setObjectName(QStringLiteral("vendaroPipelineSubject"));
    subject->setMaxLines(2);
    subject->setOverflow(TextOverflow::ellipsis);
    subject->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subject->setAttribute(Qt::WA_TransparentForMouseEvents); // the card takes the tap
    top->addWidget(subject, 1);
    const VendaroPill pill = vendaroEmailPill(m.status);
    top->addWidget(email_ui::pill(pill.label, pill.color, card), 0, Qt::AlignTop);
    col->addLayout(top);
    col->addWidget(
        new ElidedLabel(m.personName + QStringLiteral(" · ") + m.companyName, 13, 500, tokens::kSecondaryGrey, card));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(new MaterialIcon(QStringLiteral("schedule"), 15, tokens::color(tokens::kSecondaryGrey), card));
    const QDateTime at = app_clock::local(m.activeDate());
    QLabel* time = email_ui::text(at.toString(QStringLiteral("HH:mm")), 13, 500, tokens::kSecondaryGrey, card);
    time->setObjectName(QStringLiteral("vendaroPipelineTime"));
    bottom->addWidget(time);
    bottom->addStretch(1);
    if (m.openCount > 0)
        bottom->addWidget(email_ui::pill(
            QStringLiteral("\u25C9 ") + QString::number(m.openCount), tokens::color(tokens::kTeal), card));
    col->addLayout(bottom);
    return card;
}

QWidget* contactCard(const VendaroV2People& p, const QString& bucket, std::function<void()> onTap, QWidget* parent)
{
    auto* card = cardFrame(QStringLiteral("vendaroPipelineContact:") + QString::number(p.id), std::move(onTap), parent);
    const auto [col, top]
        = vendaro_ui::cardTexts(card, vendaro_ui::avatar(vendaroInitials(p.name), 20, 14, card), p.name, 3);
    const VendaroPill pill = vendaroContactPill(bucket);
    auto* pillLabel = email_ui::pill(pill.label, pill.color, card);
    pillLabel->setObjectName(QStringLiteral("vendaroBucketPill"));
    top->addWidget(pillLabel);
    QStringList line;
    for (const QString& s : { p.role, p.companyName })
        if (!s.isEmpty())
            line << s;
    // A long role, company or address ends in "…" inside the card.
    col->addWidget(new ElidedLabel(line.join(QStringLiteral(" · ")), 13, 500, tokens::kSecondaryGrey, card));
    if (!p.email.isEmpty())
        col->addWidget(new ElidedLabel(p.email, 13, 500, tokens::kSecondaryGrey, card));
    return card;
}

QWidget* companyCard(const VendaroV2Company& c, const QString& bucket, std::function<void()> onTap, QWidget* parent)
{
    auto* card = cardFrame(QStringLiteral("vendaroPipelineCompany:") + QString::number(c.id), std::move(onTap), parent);
    const auto [col, top] = vendaro_ui::cardTexts(
        card, vendaro_ui::avatar(vendaro_ui::initialOf(c.companyName), 8, 14, card), c.companyName, 3);
    const VendaroPill pill = vendaroCompanyPill(bucket);
    auto* pillLabel = email_ui::pill(pill.label, pill.color, card);
    pillLabel->setObjectName(QStringLiteral("vendaroBucketPill"));
    top->addWidget(pillLabel);
    auto* row = new QHBoxLayout;
    if (!c.website.isEmpty())
        row->addWidget(new ElidedLabel(c.website, 13, 500, tokens::kSecondaryGrey, card), 1);
    else
        row->addStretch(1);
    if (c.contactCount > 0)
        row->addWidget(
            email_ui::text(vendaro_ui::counted(c.contactCount, QStringLiteral("contact"), QStringLiteral("contacts")),
                13, 500, tokens::kSecondaryGrey, card));
    col->addLayout(row);
    return card;
}

class PipelineTab : public QWidget {
public:
    PipelineTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroPipelineTab"));
        auto* column = box::column(this, QMargins(20, 16, 20, 0), 12);
        column->addWidget(vendaro_ui::filterSearchBar(
            &c->pipelineSearchController, QStringLiteral("Search by subject, name, company…"),
            [c](const QString& text) { c->onPipelineSearchChanged(text); },
            [c] { vendaro_ui::showFilterSheet(c, false); }, QStringLiteral("vendaroPipelineSearch"), this));
        TabSwitcherOptions types;
        types.selectedIndex = &m_typeIndex;
        types.onChanged = [c](int position, const QString&) {
            static const char* const kTypes[] = { "email", "contact", "company" };
            c->changePipelineType(QString::fromLatin1(kTypes[std::clamp(position, 0, 2)]));
        };
        auto* switcher = new TabSwitcher(
            { QStringLiteral("Email"), QStringLiteral("Contact"), QStringLiteral("Company") }, types, this);
        switcher->setObjectName(QStringLiteral("vendaroPipelineType"));
        column->addWidget(switcher);
        m_chipsHolder = vendaro_ui::chipStrip(QStringLiteral("vendaroPipelineStatusChips"), this);
        column->addWidget(m_chipsHolder);
        m_dateFilter = new QWidget(this);
        m_dateRow = box::row(m_dateFilter, QMargins(0, 0, 0, 0));
        column->addWidget(m_dateFilter);

        m_list = new vendaro_ui::CardList(QStringLiteral("vendaroPipelineScroll"), false,
            vendaro_ui::pagedRefresh(c, &c->pipelineRefreshController, &VendaroV2Controller::onPipelineRefresh,
                &VendaroV2Controller::onPipelineLoadMore),
            this);
        column->addWidget(m_list, 1);

        core::watch(m_lifetime, [this] {
            const QString type = m_c->pipelineType.value();
            m_typeIndex = type == u"contact" ? 1 : type == u"company" ? 2 : 0;
            rebuildChips(type, m_c->pipelineStatus.value());
        });
        core::watch(m_lifetime, [this] {
            const VendaroDateFilter f = m_c->dateFilter.value();
            const QString label = m_c->filterLabel();
            while (QLayoutItem* item = m_dateRow->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            m_dateFilter->setVisible(f != VendaroDateFilter::allTime);
            if (f != VendaroDateFilter::allTime)
                m_dateRow->addWidget(vendaro_ui::dateFilterChip(m_c, label, m_dateFilter));
            m_dateRow->addStretch(1);
        });
        core::watch(m_lifetime, [this] { rebuildList(); });
    }

private:
    // The chips are built again only for another type; a status change only
    // moves the selection (a chip must not be deleted inside its own click).
    void rebuildChips(const QString& type, const QString& status)
    {
        if (type != m_chipsType || m_statusChips.isEmpty()) {
            m_chipsType = type;
            m_statusChips.clear();
            auto* row = new QWidget;
            row->setAutoFillBackground(false);
            auto* h = box::row(row, QMargins(0, 4, 0, 4), 8);
            QPointer<VendaroV2Controller> c = m_c;
            for (const auto& [value, label] : vendaroPipelineStatuses(type)) {
                auto* chip = new vendaro_ui::FilterChip(
                    label, false,
                    [c, value = value] {
                        if (!c)
                            return;
                        c->setPipelineStatus(value);
                        c->pipelineRefreshController.resetNoData();
                    },
                    row);
                m_statusChips.append({ value, chip });
                h->addWidget(chip);
            }
            h->addStretch(1);
            m_chipsHolder->setWidget(row);
        }
        for (const auto& [value, chip] : m_statusChips)
            chip->setSelected(value == status);
    }

    void rebuildList()
    {
        const bool loading = m_c->isLoading.value();
        const QString type = m_c->pipelineType.value();
        QWidget* content = m_list->clear();
        const int total = m_c->totalPipelineCount();
        QString countText;
        QString emptyText;
        if (type == u"contact") {
            countText = vendaro_ui::counted(total, QStringLiteral("contact"), QStringLiteral("contacts"));
            emptyText = QStringLiteral("No contacts found");
        } else if (type == u"company") {
            countText = vendaro_ui::counted(total, QStringLiteral("company"), QStringLiteral("companies"));
            emptyText = QStringLiteral("No companies found");
        } else {
            countText = vendaro_ui::counted(total, QStringLiteral("email"), QStringLiteral("emails"));
            emptyText = QStringLiteral("No emails found");
        }
        DtCardLook band;
        band.fill = tokens::color(tokens::kQuietFill);
        band.radius = 8;
        auto* count = new DtPaintedLabel(countText, band, QMargins(10, 6, 10, 6), content);
        count->setObjectName(QStringLiteral("vendaroPipelineCount"));
        dt::setLabelStyle(count, 13, 600, tokens::color(tokens::kSecondaryGrey));
        m_list->add(count);
        int shown = 0;
        VendaroV2Controller* c = m_c;
        if (type == u"contact") {
            for (const VendaroV2People& p : m_c->pipelineContacts()) {
                m_list->add(contactCard(
                    p, m_c->contactBucket(p), [c, p] { openVendaroV2LeadEmail(p, c->emailForPerson(p)); }, content));
                ++shown;
            }
        } else if (type == u"company") {
            for (const VendaroV2Company& co : m_c->pipelineCompanies()) {
                m_list->add(companyCard(
                    co, VendaroV2Controller::companyBucket(co),
                    [c, co] {
                        openVendaroV2CompanyContacts(co, c->peopleForCompany(co),
                            [c](VendaroV2People p) { openVendaroV2LeadEmail(p, c->emailForPerson(p)); });
                    },
                    content));
                ++shown;
            }
        } else {
            for (const VendaroV2Email& m : m_c->pipelineEmails()) {
                m_list->add(emailCard(
                    m,
                    [c, m] {
                        if (const auto person = c->personForEmail(m))
                            openVendaroV2LeadEmail(*person, m);
                    },
                    content));
                ++shown;
            }
        }
        m_list->refresh()->setEnablePullUp(m_c->pipelineHasMore());
        const qint64 unreadable = type == u"contact" ? m_c->unreadablePeoples.value()
            : type == u"company"                     ? m_c->unreadableCompanies.value()
                                                     : m_c->unreadableEmails.value();
        m_list->finish(shown, loading, emptyText, { unreadable, m_c->loadError.value(), [c] { c->loadAllData(); } });
    }

    VendaroV2Controller* m_c;
    core::Rx<int> m_typeIndex { 0 };
    QString m_chipsType;
    QList<QPair<QString, vendaro_ui::FilterChip*>> m_statusChips;
    QScrollArea* m_chipsHolder;
    QWidget* m_dateFilter;
    QHBoxLayout* m_dateRow;
    vendaro_ui::CardList* m_list;
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_pipeline

QWidget* createVendaroV2PipelineTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_pipeline::PipelineTab(controller, parent);
}
