/*
 * Takes the link of a Google Sheet, lets the user choose one of its tabs and sends the loaded
 * rows, with the import controller holding the state and the page showing it. Typing in the link
 * field writes to the controller. Changes come back through the subscriptions made in the
 * constructor: rebuildTabs replaces the tab picker, and refresh sets the error line and both
 * buttons. rebuildTabs ends in refresh, so either path brings the buttons up to date. LOAD DATA
 * opens the mapping page once rows are held, and SUBMIT runs the submit coroutine, which leaves
 * the page on success.
 */
#include "pages/bulk_import/desktop/sheet_import_desktop.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/map_assign_preview_desktop.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

// The widget pointers own nothing, as Qt deletes the widgets with their parents. The controller is
// not owned either: its QPointer reads as null once the controller is gone, so the handlers test
// it before use.
struct SheetImportDesktop::Private {
    QPointer<BulkImportController> c;
    TextEditingController link;
    DrawerTextField* field = nullptr;
    QLabel* error = nullptr;
    QLabel* sharingHint = nullptr;
    DtPrimaryButton* submit = nullptr;
    QWidget* tabHolder = nullptr;
    QVBoxLayout* tabLayout = nullptr;
    // Null while the tabs load or when there is no controller, and replaced on each rebuild.
    FilterDropdown* tabs = nullptr;
    QProgressBar* tabsBusy = nullptr;
    DtSecondaryButton* load = nullptr;
    core::Lifetime lifetime;
    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }
};

SheetImportDesktop::SheetImportDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("sheetImportDesktop"));
    d->c = import_desktop::ctrl();
    auto* outer = box::column(this, { 32, 24, 32, 24 });
    auto* card = new DtPaintedCard({ Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    card->setMaximumWidth(760);
    auto* column = box::column(card, { 24, 20, 24, 24 }, 8);
    column->addWidget(dt::label(QStringLiteral("Sheet link"), 13, 600, tokens::kTextOnSurface, card));
    DrawerTextField::Options o;
    o.controller = &d->link;
    o.hint = QStringLiteral("https://docs.google.com/spreadsheets/d/1A2b3C4d5E6f7G8h9I0jKlMnOpQrStUvWxYz/edit");
    d->field = new DrawerTextField(o, card);
    d->field->lineEdit()->setObjectName(QStringLiteral("sheetLinkField"));
    column->addWidget(d->field);
    d->error = dt::label({}, 12, 400, tokens::kDangerRed, card);
    d->error->setObjectName(QStringLiteral("sheetLinkError"));
    // Shows the message letter for letter; left to guess, QLabel would render text that looks like
    // HTML as rich text.
    d->error->setTextFormat(Qt::PlainText);
    d->error->setWordWrap(true);
    column->addWidget(d->error);
    auto* warning
        = new DtPaintedLabel(QStringLiteral("Make sure your document is shared as “Anyone with the link → Viewer”."),
            { tokens::color(tokens::kErrorTint), Qt::transparent, 8 }, QMargins(12, 10, 12, 10), card);
    warning->setObjectName(QStringLiteral("sheetSharingHint"));
    dt::setLabelStyle(warning, 12, 500, tokens::color(tokens::kDangerRed));
    column->addWidget(warning);
    d->sharingHint = warning;
    column->addSpacing(6);
    d->submit = new DtPrimaryButton({}, QStringLiteral("SUBMIT"), {}, 44, card);
    d->submit->setObjectName(QStringLiteral("sheetSubmitButton"));
    d->submit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(d->submit);
    column->addSpacing(6);
    column->addWidget(dt::label(QStringLiteral("Select tab"), 13, 600, tokens::kTextOnSurface, card));
    d->tabHolder = new QWidget(card);
    // Keeps room for a full control while only the 6 px bar is inside, so that LOAD DATA below
    // does not jump up during a load.
    d->tabHolder->setMinimumHeight(44);
    d->tabLayout = box::column(d->tabHolder, { 0, 0, 0, 0 });
    d->tabsBusy = new QProgressBar(d->tabHolder);
    // A range of 0 to 0 makes Qt draw a moving busy bar instead of a percentage.
    d->tabsBusy->setRange(0, 0);
    d->tabsBusy->setTextVisible(false);
    d->tabsBusy->setFixedSize(120, 6);
    d->tabLayout->addWidget(d->tabsBusy, 0, Qt::AlignCenter);
    column->addWidget(d->tabHolder);
    column->addSpacing(6);
    d->load = new DtSecondaryButton({}, QStringLiteral("LOAD DATA"), {}, 44, card);
    d->load->setObjectName(QStringLiteral("loadSheetDataButton"));
    d->load->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(d->load);
    outer->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    outer->addStretch(1);

    connect(&d->link, &TextEditingController::textChanged, this, [this] {
        if (!d->c)
            return;
        const QString text = d->link.text();
        d->c->sheetUrl = text;
        d->c->extractGSheetId(text);
    });
    // refresh and rebuildTabs read values with peek only when they run, so every controller value
    // they use needs a subscription here. Without the one on columnMapping, for example, SUBMIT
    // would not get its action when a name column is mapped on the next page. The three values
    // that shape the picker go to rebuildTabs, which calls refresh itself.
    if (d->c) {
        d->c->sheetUrlError.changes(d->lifetime, [this](const auto&) { refresh(); });
        d->c->sheetTabs.changes(d->lifetime, [this](const auto&) { rebuildTabs(); });
        d->c->selectedTab.changes(d->lifetime, [this](const auto&) { rebuildTabs(); });
        d->c->isLoadingTabs.changes(d->lifetime, [this](bool) { rebuildTabs(); });
        d->c->parsedRows.changes(d->lifetime, [this](const auto&) { refresh(); });
        d->c->columnMapping.changes(d->lifetime, [this](const auto&) { refresh(); });
        d->c->isSubmitting.changes(d->lifetime, [this](bool) { refresh(); });
        d->c->isLoadingSheetData.changes(d->lifetime, [this](bool) { refresh(); });
        d->c->sheetId.changes(d->lifetime, [this](const auto&) { refresh(); });
    }
    rebuildTabs();
}

SheetImportDesktop::~SheetImportDesktop() = default;

void SheetImportDesktop::rebuildTabs()
{
    // deleteLater rather than delete, because choosing a tab can change selectedTab and lead back
    // here while the old picker's callback is still on the stack.
    if (d->tabs) {
        d->tabs->deleteLater();
        d->tabs = nullptr;
    }
    const bool loading = d->c && d->c->isLoadingTabs.peek();
    d->tabsBusy->setVisible(loading);
    if (!loading && d->c) {
        const QList<json::Object> tabs = d->c->sheetTabs.peek();
        QStringList titles;
        // Stays -1 when no tab is chosen. With tabs A, B and C and B selected, the loop leaves 1;
        // the whole tab object is compared, not just its title.
        int current = -1;
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            titles.append(json::Reader(tabs.at(i)).string("title"));
            if (d->c->selectedTab.peek() && *d->c->selectedTab.peek() == tabs.at(i))
                current = int(i);
        }
        // The callback keeps its own copy of the list, so an index from this picker still means
        // the tab it showed, even if sheetTabs has changed since.
        d->tabs = new FilterDropdown(
            titles,
            [this, tabs](int index) {
                if (d->c && index >= 0 && index < tabs.size())
                    d->c->selectTab(tabs.at(index));
            },
            d->tabHolder);
        d->tabs->setObjectName(QStringLiteral("sheetTabPicker"));
        d->tabs->box()->setPlaceholder(titles.isEmpty() ? QStringLiteral("Paste a URL first") : QString());
        d->tabs->setCurrent(current);
        d->tabs->setEnabled(!titles.isEmpty());
        d->tabLayout->addWidget(d->tabs);
    }
    refresh();
}

void SheetImportDesktop::refresh()
{
    if (!d->c)
        return;
    const std::optional<QString> error = d->c->sheetUrlError.peek();
    d->error->setText(error.value_or(QString()));
    d->error->setVisible(error.has_value());
    // A refusal's line already asks to check the sharing.
    d->sharingHint->setVisible(error != BulkImportController::kSheetNotShared);
    const bool busy = d->c->isSubmitting.peek();
    // Nothing is sent without a name column mapped (on Map & Preview).
    const bool ready = !d->c->sheetTabs.peek().isEmpty() && d->c->selectedTab.peek().has_value() && !busy
        && !d->c->parsedRows.peek().isEmpty() && d->c->isNameMapped();
    d->submit->setBusy(busy);
    d->submit->setText(busy ? QString() : QStringLiteral("SUBMIT"));
    d->submit->setToolTip(ready || busy ? QString() : QStringLiteral("Load the data and map a name column first"));
    // An empty function takes away the action of an earlier refresh, so a stale submit cannot be
    // started once a condition no longer holds.
    d->submit->setAction(
        ready ? std::function<void()>([this] { QCoro::connect(submit(), this, [] {}); }) : std::function<void()>());
    // With the rows held it opens Map & Preview; after a failed load of a
    // well-formed link it asks again, so the link need not be typed anew.
    const bool held = !d->c->parsedRows.peek().isEmpty();
    // With an id found in the link, an error set, no rows and neither load running, this is true
    // and LOAD DATA asks again. As soon as either load starts it turns false, so a second click
    // cannot start a second request.
    const bool retry = !held && error && !d->c->sheetId.peek().isEmpty() && !d->c->isLoadingTabs.peek()
        && !d->c->isLoadingSheetData.peek();
    if (held)
        d->load->setAction([] {
            import_desktop::push(
                new MapAssignPreviewDesktop(ImportContactType::sheet), QStringLiteral("Map & Preview"));
        });
    else if (retry)
        d->load->setAction([c = d->c] {
            // The retry is started on the controller's lifetime, not the page's, and the captured
            // QPointer covers a controller that went away before the click.
            if (c)
                c->lifetime().start(c->retrySheet());
        });
    else
        d->load->setAction({});
    d->load->setToolTip(retry ? QStringLiteral("Load the sheet again") : QString());
}

QCoro::Task<> SheetImportDesktop::submit()
{
    QPointer<SheetImportDesktop> self(this);
    QPointer<BulkImportController> c = d->c;
    if (!c)
        co_return;
    const bool ok = co_await c->submitImport(ImportContactType::sheet);
    // The user may have left the page during the upload, so no member may be touched until self is
    // tested. In that case no message is shown and nothing is popped, which would otherwise remove
    // some other page.
    if (!self || !c)
        co_return;
    if (ok) {
        customSnackBar(QStringLiteral("Sheet imported successfully"), ToastType::success);
        if (DesktopNavController* nav = import_desktop::nav(); nav && nav->canPop())
            nav->pop();
        co_return;
    }
    // The page stays open after a failure, with link and rows as they were. The controller's
    // reason is preferred to the general text.
    const QString why = c->submitError.peek();
    customSnackBar(why.isEmpty() ? QStringLiteral("Sheet import failed") : why, ToastType::failed);
}

QLineEdit* SheetImportDesktop::linkField() const
{
    return d->field->lineEdit();
}

QLabel* SheetImportDesktop::linkError() const
{
    return d->error;
}

// Do not keep the result across controller changes: it can be null, and a rebuild schedules the
// old picker for deletion.
FilterDropdown* SheetImportDesktop::tabPicker() const
{
    return d->tabs;
}

QAbstractButton* SheetImportDesktop::submitButton() const
{
    return d->submit;
}

QAbstractButton* SheetImportDesktop::loadDataButton() const
{
    return d->load;
}

void SheetImportDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}
