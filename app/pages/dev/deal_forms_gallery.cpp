/*
 * Builds a page with a status label and four buttons that open the deal editors on one deal. The
 * deal's id sits in a shared integer that starts at 0: loadFirst fills it from the first listed
 * row, and the buttons read it when clicked, doing nothing while it is 0. The page does not
 * request the deal list itself but watches the controller's rows.
 */
#include "pages/dev/deal_forms_gallery.h"

#include "common_widgets/layout/box_layouts.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "pages/deals/compact/deal_editors.h"
#include "utils/design_tokens.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* createDealFormsGallery(QWidget* parent)
{
    // A controller that is already registered is used as it is, so the page shares its rows with
    // the rest of the application.
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DealsController>())
        locator.put(std::make_unique<DealsController>());
    QPointer<DealsController> deals = core::find<DealsController>();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("dealFormsGallery"));
    auto* v = box::column(page, QMargins(24, 24, 24, 24), 12);
    auto* title = new QLabel(QStringLiteral("Deal forms"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    v->addWidget(title);
    auto* shown = new QLabel(QStringLiteral("Loading a deal…"));
    shown->setWordWrap(true);
    shown->setObjectName(QStringLiteral("galleryDeal"));
    shown->setTextFormat(Qt::PlainText);
    v->addWidget(shown);
    // Two a row, so the page fits the compact width too.
    auto* row = new QGridLayout;
    v->addLayout(row);
    v->addStretch(1);
    // The first listed deal, loaded as a profile loads it.
    auto dealId = std::make_shared<qint64>(0);
    // Runs on every change of the rows but acts once. The id is stored before the detail is
    // fetched, so a further change during the fetch returns at the first test.
    const auto loadFirst = [deals, shown, dealId] {
        if (!deals || *dealId != 0 || deals->all.state.rows.peek().isEmpty())
            return;
        *dealId = deals->all.state.rows.peek().first().id;
        // The fetch is tied to the controller's lifetime, not the page's, so the label may be gone
        // when the answer arrives.
        QPointer<QLabel> label(shown);
        deals->lifetime().then(deals->fetchDealDetail(*dealId), [label](const std::optional<DealDetailModel>& d) {
            if (label && d)
                label->setText(QStringLiteral("Deal %1: %2").arg(d->id).arg(d->dealName));
        });
    };
    // The direct call covers rows that were listed before this page subscribed.
    if (deals) {
        deals->all.state.rows.changes(deals->lifetime(), [loadFirst](const auto&) { loadFirst(); });
        loadFirst();
    }
    // Shared because `button` is a const closure holding copies. Counting from 0, the third button
    // has count 2 and lands in row 1, column 0.
    auto count = std::make_shared<int>(0);
    const auto button = [page, row, count](const QString& name, const QString& text, std::function<void()> open) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, page, std::move(open));
        row->addWidget(b, *count / 2, *count % 2);
        ++*count;
    };
    // The drawers return a task, which is connected with the page as its context; the sheets
    // further down are plain calls.
    button(QStringLiteral("openAboutDrawer"), QStringLiteral("About (drawer)"), [page, dealId] {
        if (*dealId)
            QCoro::connect(showDealAboutEditDrawer(page, *dealId, {}), page, [] {});
    });
    button(QStringLiteral("openRecordDrawer"), QStringLiteral("Business record (drawer)"), [page, dealId] {
        if (*dealId)
            QCoro::connect(showDealBusinessRecordEditDrawer(page, *dealId, {}), page, [] {});
    });
    button(QStringLiteral("openAboutSheet"), QStringLiteral("About (sheet)"), [page, dealId] {
        if (*dealId)
            showDealAboutBottomSheet(page, *dealId, {});
    });
    button(QStringLiteral("openRecordSheet"), QStringLiteral("Business record (sheet)"), [page, dealId] {
        if (*dealId)
            showDealBusinessRecordBottomSheet(page, *dealId, {});
    });
    return page;
}
