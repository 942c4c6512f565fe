#include "pages/bulk_import/desktop/uploaded_sheets_list_desktop.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_icon_button.h"
#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/sheet_import_desktop.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kIdWidth = 80;
constexpr int kActionWidth = 100;

QLabel* headerCell(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 11, 600, tokens::kSecondaryGrey, parent);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    l->setFont(f);
    return l;
}

// The link cell: a green document icon and the link, blue and underlined, cut on one line.
class SheetLinkCell : public QWidget {
public:
    SheetLinkCell(const QString& link, QWidget* parent)
        : QWidget(parent)
        , m_link(link)
    {
        setObjectName(QStringLiteral("sheetLinkCell"));
        setMinimumWidth(60);
        if (!m_link.isEmpty()) {
            setCursor(Qt::PointingHandCursor);
            setToolTip(m_link);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int mid = height() / 2;
        if (m_link.isEmpty()) {
            p.setPen(tokens::color(tokens::kSecondaryGrey));
            p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("—"));
            return;
        }
        icons::paint(
            p, QRectF(0, mid - 8, 16, 16), QStringLiteral("description"), tokens::color(tokens::kSuccessGreen));
        QFont f = font();
        f.setPixelSize(12);
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(tokens::color(tokens::kBrandBlue));
        const QRect text = rect().adjusted(22, 0, 0, 0);
        p.drawText(
            text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(m_link, Qt::ElideRight, text.width()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && !m_link.isEmpty())
            import_desktop::openSheetLink(m_link);
    }

private:
    QString m_link;
};

class SheetRow : public QWidget {
public:
    SheetRow(const GoogleSheetConfigModel& config, QPointer<BulkImportController> c, QWidget* parent)
        : QWidget(parent)
        , m_config(config)
        , m_c(std::move(c))
    {
        setObjectName(QStringLiteral("sheetRow"));
        setFixedHeight(56);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(12);
        auto* id = dt::label(
            config.id ? QString::number(*config.id) : QStringLiteral("—"), 12, 500, tokens::kTextOnSurface, this);
        id->setFixedWidth(kIdWidth);
        row->addWidget(id);
        row->addWidget(new SheetLinkCell(config.sheetUrl.value_or(QString()), this), 4);
        for (const std::optional<QString>& date : { config.createdOn, config.updatedAt, config.lastSyncAt }) {
            auto* cell
                = dt::label(import_desktop::dateTimeText(date.value_or(QString())), 12, 400, tokens::kCellText, this);
            cell->setMinimumWidth(40);
            row->addWidget(cell, 3);
        }
        auto* actions = new QWidget(this);
        actions->setFixedWidth(kActionWidth);
        auto* buttons = new QHBoxLayout(actions);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(4);
        auto* sync = new DtIconButton(
            QStringLiteral("sync"), 18, tokens::color(tokens::kBrandBlue),
            [this] { QCoro::connect(syncNow(), this, [] {}); }, actions);
        sync->setObjectName(QStringLiteral("syncSheetButton"));
        sync->setToolTip(QStringLiteral("Sync now"));
        auto* remove = new DtIconButton(
            QStringLiteral("delete"), 18, tokens::color(tokens::kDangerRed),
            [this] { QCoro::connect(askDelete(), this, [] {}); }, actions);
        remove->setObjectName(QStringLiteral("deleteSheetButton"));
        remove->setToolTip(QStringLiteral("Delete"));
        buttons->addWidget(sync);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        row->addWidget(actions);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), tokens::color(tokens::kDividerLight));
    }

private:
    QCoro::Task<> syncNow()
    {
        if (!m_config.id || !m_c)
            co_return;
        QPointer<SheetRow> self(this);
        const bool ok = co_await m_c->syncGoogleSheetConfig(*m_config.id);
        if (!self)
            co_return;
        customSnackBar(ok ? QStringLiteral("Sync triggered") : QStringLiteral("Sync failed"),
            ok ? ToastType::success : ToastType::failed);
    }
    QCoro::Task<> askDelete()
    {
        if (!m_config.id || !m_c)
            co_return;
        QPointer<SheetRow> self(this);
        QPointer<BulkImportController> c = m_c;
        const qint64 id = *m_config.id;
        const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete import?"),
            QStringLiteral("This will remove the saved sheet configuration. Already-imported contacts will not be "
                           "deleted."),
            QStringLiteral("Delete") });
        if (!yes || !c)
            co_return;
        const bool ok = co_await c->deleteGoogleSheetConfig(id);
        if (!self)
            co_return;
        customSnackBar(ok ? QStringLiteral("Deleted") : QStringLiteral("Failed to delete"),
            ok ? ToastType::success : ToastType::failed);
    }

    GoogleSheetConfigModel m_config;
    QPointer<BulkImportController> m_c;
};

} // namespace

struct UploadedSheetsListDesktop::Private {
    QPointer<BulkImportController> c;
    TextEditingController search;
    DtSearchBar* bar = nullptr;
    DtPrimaryButton* newImport = nullptr;
    QWidget* table = nullptr;
    QVBoxLayout* tableRows = nullptr;
    QLabel* empty = nullptr;
    QProgressBar* busy = nullptr;
    QList<QWidget*> rows;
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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(12);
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

    d->table = new DtPaintedCard({ Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    d->table->setObjectName(QStringLiteral("uploadedSheetsTable"));
    auto* tableColumn = new QVBoxLayout(d->table);
    tableColumn->setContentsMargins(1, 1, 1, 1);
    tableColumn->setSpacing(0);
    auto* header = new DtPaintedCard({ tokens::color(tokens::kTableHeaderFill), Qt::transparent, 0 }, d->table);
    header->setFixedHeight(42);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 16, 0);
    headerRow->setSpacing(12);
    auto* idHead = headerCell(QStringLiteral("ID"), header);
    idHead->setFixedWidth(kIdWidth);
    headerRow->addWidget(idHead);
    headerRow->addWidget(headerCell(QStringLiteral("Sheet URL"), header), 4);
    headerRow->addWidget(headerCell(QStringLiteral("Created On"), header), 3);
    headerRow->addWidget(headerCell(QStringLiteral("Updated On"), header), 3);
    headerRow->addWidget(headerCell(QStringLiteral("Last sync"), header), 3);
    auto* actionHead = headerCell(QStringLiteral("Action"), header);
    actionHead->setFixedWidth(kActionWidth);
    headerRow->addWidget(actionHead);
    tableColumn->addWidget(header);
    auto* scroll = new QScrollArea(d->table);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    d->tableRows = new QVBoxLayout(body);
    d->tableRows->setContentsMargins(0, 0, 0, 0);
    d->tableRows->setSpacing(0);
    d->tableRows->addStretch(1);
    scroll->setWidget(body);
    // The scroll area fills what it is given; the rows sit on the card's white.
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    tableColumn->addWidget(scroll, 1);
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

    if (d->c) {
        d->c->configs.state.rows.changes(d->lifetime, [this](const auto&) { rebuild(); });
        d->c->configs.state.isLoading.changes(d->lifetime, [this](bool) { rebuild(); });
        d->lifetime.then(d->c->refreshGoogleSheetConfigs(), [] {});
    }
    rebuild();
}

UploadedSheetsListDesktop::~UploadedSheetsListDesktop() = default;

QList<GoogleSheetConfigModel> UploadedSheetsListDesktop::filterRows(
    const QList<GoogleSheetConfigModel>& rows, const QString& query)
{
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

QList<QWidget*> UploadedSheetsListDesktop::rows() const
{
    return d->rows;
}

void UploadedSheetsListDesktop::rebuild()
{
    for (QWidget* row : std::as_const(d->rows))
        row->deleteLater();
    d->rows.clear();
    const bool loading = d->c && d->c->configs.state.isLoading.peek();
    const QList<GoogleSheetConfigModel> all = d->c ? d->c->configs.state.rows.peek() : QList<GoogleSheetConfigModel>();
    const QList<GoogleSheetConfigModel> shown = filterRows(all, d->search.text());
    const bool spinner = loading && all.isEmpty();
    d->busy->setVisible(spinner);
    d->empty->setVisible(!spinner && shown.isEmpty());
    d->table->setVisible(!spinner && !shown.isEmpty());
    QWidget* body = d->tableRows->parentWidget();
    for (const GoogleSheetConfigModel& config : shown) {
        auto* row = new SheetRow(config, d->c, body);
        d->tableRows->insertWidget(d->tableRows->count() - 1, row);
        d->rows.append(row);
    }
}

void UploadedSheetsListDesktop::openNewImport()
{
    BulkImportController* c = import_desktop::ctrl();
    c->resetImport();
    // A new import starts clean: no earlier link, tabs or rows.
    c->resetSheet();
    if (!import_desktop::nav())
        return;
    import_desktop::push(new SheetImportDesktop, QStringLiteral("New Import"));
}

void UploadedSheetsListDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}
