/*
 * Lists the saved sheet imports held by the import controller and lets the user search, open, sync
 * and delete them or start a new one. The constructor builds the widgets, subscribes to the
 * controller's rows, loading flag and error, and asks for a first load. Each change, like each
 * edit of the search text, runs rebuild, which filters the rows, decides which of table, spinner,
 * empty note and failure notices to show, and hands the result to the table model. The model
 * answers the view by role, while delegates draw the link and action cells. Sync and delete run as
 * coroutines that may outlive the page, so they test it before touching it.
 */
#include "pages/bulk_import/desktop/uploaded_sheets_list_desktop.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/sheet_import_desktop.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/toast.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>
#include <numeric>

namespace {

// The two fixed widths are used both in the column table and in fitColumns, which takes them off
// the viewport before sharing out the rest.
constexpr int kIdWidth = 80;
constexpr int kActionWidth = 100;
// The flexible columns share what is left: link 4, each time 3.
constexpr std::array<int, 4> kWeights { 4, 3, 3, 3 };

// The entries follow the order of UploadedSheetsTableModel::Column, and its ColumnCount sets the
// array's size. The widths of the four flexible columns are only starting values, since fitColumns
// replaces them.
constexpr std::array<DtColumnSpec, UploadedSheetsTableModel::ColumnCount> kColumns { {
    { "ID", "", kIdWidth },
    { "Sheet URL", "", 320 },
    { "Created On", "", 180 },
    { "Updated On", "", 180 },
    { "Last sync", "", 180 },
    { "Action", "", kActionWidth },
} };

// The link cell: a green document icon and the link, blue and underlined, cut on one line.
class SheetLinkDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Read from UserRole, where a missing link is an empty string. DisplayRole gives a dash
        // for it, which could not be told from a real link here.
        const QString link = index.data(Qt::UserRole).toString();
        const QRect content = contentRect(option);
        p->save();
        if (link.isEmpty()) {
            p->setPen(tokens::color(tokens::kSecondaryGrey));
            p->drawText(content, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("—"));
            // The early return needs its own restore, or the grey pen and an unmatched save would
            // carry over to the cells painted next.
            p->restore();
            return;
        }
        // The icon is 16 px high, so it starts 8 px above the middle; the text then starts at 22,
        // which leaves 6 px between them.
        const int mid = content.center().y();
        icons::paint(*p, QRectF(content.left(), mid - 8, 16, 16), QStringLiteral("description"),
            tokens::color(tokens::kSuccessGreen));
        QFont f = option.font;
        f.setPixelSize(12);
        f.setUnderline(true);
        p->setFont(f);
        p->setPen(tokens::color(tokens::kBrandBlue));
        // The text is cut with the metrics of the very font it is drawn in. Measured with the
        // option's own font, it could end too early or run out of the cell.
        const QRect text = content.adjusted(22, 0, 0, 0);
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
            shown_text::elided(QFontMetrics(f), link, Qt::ElideRight, text.width()));
        p->restore();
    }
};

} // namespace

UploadedSheetsTableModel::UploadedSheetsTableModel(QObject* parent)
    : DtRecordTableModel(kColumns, parent, false)
{
}

void UploadedSheetsTableModel::setRows(QList<GoogleSheetConfigModel> rows)
{
    // The reset tells the view that every row may have changed and makes its persistent indexes
    // invalid. The action handler in the page relies on that to drop a click on a row that is
    // gone.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int UploadedSheetsTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows, so a cell asked for its children answers 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant UploadedSheetsTableModel::data(const QModelIndex& index, int role) const
{
    // Also rejects a row or column out of range, so the at() below cannot be reached with a bad
    // row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GoogleSheetConfigModel& r = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == Qt::UserRole && index.column() == SheetUrl)
        return r.sheetUrl.value_or(QString());
    if (role == Qt::ToolTipRole && index.column() == SheetUrl)
        return r.sheetUrl ? QVariant(plainToolTip(*r.sheetUrl)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Id:
        return r.id ? QString::number(*r.id) : QStringLiteral("—");
    case SheetUrl:
        return r.sheetUrl.value_or(QStringLiteral("—"));
    case CreatedOn:
        return import_desktop::dateTimeText(r.createdOn.value_or(QString()));
    case UpdatedOn:
        return import_desktop::dateTimeText(r.updatedAt.value_or(QString()));
    case LastSync:
        return import_desktop::dateTimeText(r.lastSyncAt.value_or(QString()));
    // The Action column has no text, as its delegate draws the buttons.
    default:
        return {};
    }
}

struct UploadedSheetsListDesktop::Private {
    QPointer<BulkImportController> c;
    TextEditingController search;
    DtSearchBar* bar = nullptr;
    DtPrimaryButton* newImport = nullptr;
    QWidget* table = nullptr;
    UploadedSheetsTableModel* model = nullptr;
    DtTableView* view = nullptr;
    QLabel* empty = nullptr;
    QProgressBar* busy = nullptr;
    // A failed load: over the rows kept, or in their place.
    DtLoadFailure failedBand;
    DtLoadFailure failedPage;
    core::Lifetime lifetime;
    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }
};

UploadedSheetsListDesktop::UploadedSheetsListDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("uploadedSheetsListDesktop"));
    d->c = import_desktop::ctrl();
    auto* column = box::column(this, { 32, 24, 32, 24 }, 12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("Uploaded Sheets"), 20, 700, tokens::kTextOnSurface, this));
    titles->addWidget(dt::label(QStringLiteral("Manage your bulk imports"), 13, 400, tokens::kSecondaryGrey, this));
    head->addLayout(titles, 1);
    d->newImport = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("New Import"), [this] { openNewImport(); }, 40, this);
    d->newImport->setObjectName(QStringLiteral("newSheetImportButton"));
    head->addWidget(d->newImport, 0, Qt::AlignVCenter);
    column->addLayout(head);
    DtSearchBar::Options search;
    search.controller = &d->search;
    search.hint = QStringLiteral("Search by name, email, phone, designation");
    search.onChanged = [this](const QString&) { rebuild(); };
    d->bar = new DtSearchBar(search, this);
    column->addWidget(d->bar);

    // Shared by both failure notices. The empty continuation is enough, because the outcome
    // arrives through the subscriptions on rows, loading flag and error.
    const auto retry = [this] {
        if (d->c)
            d->lifetime.then(d->c->refreshGoogleSheetConfigs(), [] {});
    };
    d->failedBand = DtLoadFailure::make(this, DtLoadFailure::Kind::Band, retry);
    column->addWidget(d->failedBand.box);
    d->failedPage = DtLoadFailure::make(this, DtLoadFailure::Kind::Page, retry);
    column->addWidget(d->failedPage.box, 1);

    d->table = new DtPaintedCard({ Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    d->table->setObjectName(QStringLiteral("uploadedSheetsTable"));
    auto* tableColumn = box::column(d->table, { 1, 1, 1, 1 }, 0);
    d->model = new UploadedSheetsTableModel(this);
    d->view = new DtTableView(d->table);
    d->view->setObjectName(QStringLiteral("uploadedSheetsView"));
    d->view->setModel(d->model);
    d->view->setRowHeight(56);
    d->view->setItemDelegateForColumn(UploadedSheetsTableModel::SheetUrl, new SheetLinkDelegate(d->view));
    auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("sync"), QStringLiteral("sync"),
                                                     QStringLiteral("Sync now"), tokens::color(tokens::kBrandBlue) },
                                                   { QStringLiteral("delete"), QStringLiteral("delete"),
                                                       QStringLiteral("Delete"), tokens::color(tokens::kDangerRed) } },
        d->view);
    actions->setAlwaysShown(true);
    d->view->setItemDelegateForColumn(UploadedSheetsTableModel::Action, actions);
    // The columns fill the width (see fitColumns): nothing scrolls sideways.
    d->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A vertical scroll bar that comes or goes changes the viewport's width without resizing the
    // page, so resizeEvent alone would leave the columns too wide or too narrow.
    connect(d->view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitColumns(); });
    connect(actions, &DtHoverActionsDelegate::triggered, this,
        [this](const QString& key, const QPersistentModelIndex& index) {
            // The rows may have been reset between the press and this call, and an invalid index
            // has no row to act on.
            if (!index.isValid())
                return;
            // A copy, not a reference into the model: the next setRows replaces the list while the
            // sync or the delete dialog may still be waiting.
            const GoogleSheetConfigModel config = d->model->row(index.row());
            if (key == QLatin1String("sync"))
                QCoro::connect(syncNow(config), this, [] {});
            else
                QCoro::connect(askDelete(config), this, [] {});
        });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != UploadedSheetsTableModel::SheetUrl)
            return;
        const QString link = d->model->row(index.row()).sheetUrl.value_or(QString());
        if (!link.isEmpty() && !import_desktop::openSheetLink(link))
            customSnackBar(QStringLiteral("Could not launch URL"), ToastType::failed);
    });
    tableColumn->addWidget(d->view, 1);
    column->addWidget(d->table, 1);

    d->empty = dt::label(
        QStringLiteral("No imports yet — tap “New Import” to upload a sheet."), 13, 400, tokens::kSecondaryGrey, this);
    d->empty->setObjectName(QStringLiteral("uploadedSheetsEmpty"));
    d->empty->setAlignment(Qt::AlignCenter);
    column->addWidget(d->empty, 1);
    d->busy = new QProgressBar(this);
    d->busy->setRange(0, 0);
    d->busy->setFixedWidth(160);
    d->busy->setTextVisible(false);
    column->addWidget(d->busy, 1, Qt::AlignCenter);

    // Subscribed before the first load is asked for, so that its loading flag and result are not
    // missed. The rebuild after this block shows the state as it stands, and also covers a page
    // without a controller.
    if (d->c) {
        d->c->configs.state.rows.changes(d->lifetime, [this](const auto&) { rebuild(); });
        d->c->configs.state.isLoading.changes(d->lifetime, [this](bool) { rebuild(); });
        d->c->configs.state.error.changes(d->lifetime, [this](const QString&) { rebuild(); });
        d->lifetime.then(d->c->refreshGoogleSheetConfigs(), [] {});
    }
    rebuild();
}

UploadedSheetsListDesktop::~UploadedSheetsListDesktop() = default;

void UploadedSheetsListDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The loading test keeps the first show from sending a second request while the one from the
    // constructor is still running.
    if (d->c && d->c->configs.state.isStale() && !d->c->configs.state.isLoading.peek())
        d->lifetime.then(d->c->refreshGoogleSheetConfigs(), [] {});
}

QList<GoogleSheetConfigModel> UploadedSheetsListDesktop::filterRows(
    const QList<GoogleSheetConfigModel>& rows, const QString& query)
{
    // Both sides are put in lower case, so " Jan " becomes "jan" and finds a file named "January".
    // A missing field counts as empty text and cannot match, since the query is not empty past
    // this point.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return rows;
    QList<GoogleSheetConfigModel> out;
    for (const GoogleSheetConfigModel& r : rows)
        if (r.sheetUrl.value_or(QString()).toLower().contains(q) || r.fileName.value_or(QString()).toLower().contains(q)
            || r.sheetTabName.value_or(QString()).toLower().contains(q))
            out.append(r);
    return out;
}

QLineEdit* UploadedSheetsListDesktop::searchField() const
{
    return d->bar->lineEdit();
}

QWidget* UploadedSheetsListDesktop::newImportButton() const
{
    return d->newImport;
}

UploadedSheetsTableModel* UploadedSheetsListDesktop::model() const
{
    return d->model;
}

DtTableView* UploadedSheetsListDesktop::view() const
{
    return d->view;
}

// Two lists decide what is shown: all tells whether anything is held, shown what is left after the
// search. With 12 rows held, a reload keeps the table in place and a failed one adds the band
// above it. With none held, the same two cases give the spinner and the full failure page.
void UploadedSheetsListDesktop::rebuild()
{
    const bool loading = d->c && d->c->configs.state.isLoading.peek();
    const QList<GoogleSheetConfigModel> all = d->c ? d->c->configs.state.rows.peek() : QList<GoogleSheetConfigModel>();
    QList<GoogleSheetConfigModel> shown = filterRows(all, d->search.text());
    // Only a load with nothing to show gets the spinner, so a reload does not blank the rows the
    // user is looking at.
    const bool spinner = loading && all.isEmpty();
    // A failure is never "No imports yet": its reason, with Refresh.
    const QString error = d->c && !loading ? d->c->configs.state.error.peek() : QString();
    const bool failed = !error.isEmpty();
    d->failedBand.setText(error);
    d->failedPage.setText(error);
    d->failedBand.box->setVisible(failed && !all.isEmpty());
    d->failedPage.box->setVisible(failed && all.isEmpty());
    d->busy->setVisible(spinner);
    d->empty->setVisible(!spinner && !(failed && all.isEmpty()) && shown.isEmpty());
    d->table->setVisible(!spinner && !shown.isEmpty());
    // The list is moved away here, so the visibility tests on shown must stay above this line.
    d->model->setRows(std::move(shown));
    fitColumns();
}

void UploadedSheetsListDesktop::fitColumns()
{
    // With a viewport of 1000, 820 is left for 13 parts: the link gets 820 * 4 / 13 = 252 and each
    // time column 189. Rounding down leaves 1 px unused rather than one too many, which matters as
    // there is no horizontal scroll bar. Below 180 the share is held at 0 instead of going
    // negative.
    const int free = std::max(0, d->view->viewport()->width() - kIdWidth - kActionWidth);
    const int parts = std::accumulate(kWeights.begin(), kWeights.end(), 0);
    d->view->setColumnWidth(UploadedSheetsTableModel::Id, kIdWidth);
    d->view->setColumnWidth(UploadedSheetsTableModel::Action, kActionWidth);
    for (int i = 0; i < int(kWeights.size()); ++i)
        d->view->setColumnWidth(UploadedSheetsTableModel::SheetUrl + i, free * kWeights[std::size_t(i)] / parts);
}

void UploadedSheetsListDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

QCoro::Task<> UploadedSheetsListDesktop::syncNow(GoogleSheetConfigModel config)
{
    // An import without an id cannot be named to the server, so the click does nothing.
    if (!config.id || !d->c)
        co_return;
    QPointer<UploadedSheetsListDesktop> self(this);
    const bool ok = co_await d->c->syncGoogleSheetConfig(*config.id);
    // The page may have been closed during the request; the result is then dropped without a
    // message.
    if (!self)
        co_return;
    customSnackBar(ok ? QStringLiteral("Sync triggered") : QStringLiteral("Sync failed"),
        ok ? ToastType::success : ToastType::failed);
}

QCoro::Task<> UploadedSheetsListDesktop::askDelete(GoogleSheetConfigModel config)
{
    if (!config.id || !d->c)
        co_return;
    QPointer<UploadedSheetsListDesktop> self(this);
    // Kept apart from d, because the page and its d may be gone when the dialog is answered.
    QPointer<BulkImportController> c = d->c;
    const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete import?"),
        QStringLiteral("This will remove the saved sheet configuration. Already-imported contacts will not be "
                       "deleted."),
        QStringLiteral("Delete") });
    // Only the controller is tested here, not the page: a delete the user has confirmed goes ahead
    // even if the page was closed meanwhile, with the id from the coroutine's own copy of config.
    // The page matters only for the message afterwards.
    if (!yes || !c)
        co_return;
    const bool ok = co_await c->deleteGoogleSheetConfig(*config.id);
    if (!self)
        co_return;
    customSnackBar(ok ? QStringLiteral("Deleted") : QStringLiteral("Failed to delete"),
        ok ? ToastType::success : ToastType::failed);
}

void UploadedSheetsListDesktop::openNewImport()
{
    BulkImportController* c = import_desktop::ctrl();
    c->resetImport();
    // A new import starts clean: no earlier link, tabs or rows.
    c->resetSheet();
    if (!import_desktop::nav())
        return;
    // Created after both resets, because the page's constructor already reads tabs, rows and
    // errors from the controller and would show those of the last import.
    import_desktop::push(new SheetImportDesktop, QStringLiteral("New Import"));
}

void UploadedSheetsListDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}
