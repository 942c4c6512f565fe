/*
 * Shows the parsed rows of the shared import controller as three cards, for column mapping, lead
 * assignment and a data preview, and submits the import. The controller holds the state: pickers,
 * chips and the switch write to it, and its change notifications bring the result back to the
 * widgets. New rows or a new user list rebuild the whole body through `rebuild()`, while mapping,
 * assignee and busy changes only update the widgets that exist. `submit()` validates the mapping,
 * waits for the controller and then leaves the page or shows the error.
 */
#include "pages/bulk_import/desktop/map_assign_preview_desktop.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "core/lifetime.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A selectable member chip: a blue border, pale blue fill and check mark when chosen.
class MemberChip : public DtButtonBase {
public:
    MemberChip(const QString& label, std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
        , m_label(label)
    {
        setObjectName(QStringLiteral("assigneeChip"));
        setText(label);
        // A click does not check the chip by itself. It runs the action, which changes the
        // controller's assignees, and `refreshAssignment()` then calls `setSelected()`.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
    }
    // Only repaints. The selected chip is also wider, so the caller has to follow with
    // `updateGeometry()` for the layout to take the new size.
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool selected() const { return m_selected; }
    // Must match `paintEvent`: 12 px on each side, plus 18 for the check mark (14 wide and a gap
    // of 4) when selected. A label 50 px wide gives 74, or 92 when selected, and both leave
    // exactly 50 for the text. The font size of 12 has to be the same in both places too.
    QSize sizeHint() const override
    {
        QFont f = font();
        f.setPixelSize(12);
        return { QFontMetrics(f).horizontalAdvance(m_label) + 24 + (m_selected ? 18 : 0), 30 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        DtCardLook look;
        look.radius = 15;
        look.fill = m_selected ? tokens::color(tokens::kSelectionBand) : Qt::white;
        look.border = tokens::color(m_selected ? tokens::kBrandBlue : tokens::kBorderGrey);
        dt::paintCard(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look);
        int x = 12;
        const QColor text = tokens::color(m_selected ? tokens::kBrandBlue : tokens::kTextOnSurface);
        if (m_selected) {
            icons::paint(p, QRectF(x, height() / 2.0 - 7, 14, 14), QStringLiteral("check"), text);
            x += 18;
        }
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(text);
        p.drawText(QRect(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
    bool m_selected = false;
};

} // namespace

struct MapAssignPreviewDesktop::Private {
    // Goes null if the controller is destroyed first, which is why callbacks test it before use.
    QPointer<BulkImportController> c;
    QWidget* content = nullptr;
    QVBoxLayout* outer = nullptr;
    QWidget* body = nullptr; // everything rebuilt with the rows
    QVBoxLayout* column = nullptr;
    // One picker per header column, in file order, so the index in this list is the column number
    // used by the mapping.
    QList<FilterDropdown*> pickers;
    // The member id beside its chip, so that a chip's state can be looked up in the controller's
    // assignees.
    QList<std::pair<qint64, MemberChip*>> chips;
    LinkedinSwitch* autoAssign = nullptr;
    DtPrimaryButton* submit = nullptr;
    QLabel* previewDescription = nullptr;
    QWidget* assignBody = nullptr;
    // Declared last, so it is destroyed before the pointers and lists above that the subscriptions
    // use.
    core::Lifetime lifetime;
    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }
};

MapAssignPreviewDesktop::MapAssignPreviewDesktop(ImportContactType source, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("mapAssignPreviewDesktop"));
    d->c = import_desktop::ctrl();
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    auto* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    scroll->setAutoFillBackground(false);
    d->content = new QWidget(scroll);
    d->outer = box::column(d->content, { 32, 20, 32, 24 });
    scroll->setWidget(d->content);
    d->content->setAutoFillBackground(false); // the page's own background shows through
    outer->addWidget(scroll);
    if (d->c) {
        // The handlers are registered before the first `rebuild()` below, which runs even without
        // a controller and then shows the "No data parsed" text.
        d->c->parsedRows.changes(d->lifetime, [this](const auto&) { rebuild(); });
        d->c->columnMapping.changes(d->lifetime, [this](const auto&) {
            // The pickers follow the mapping without being rebuilt.
            const QStringList options = d->c->attributeOptions();
            for (int column = 0; column < d->pickers.size(); ++column) {
                const ColumnMappingEntry entry = d->c->columnMapping.peek().value(column);
                // A column with no mapping, or an attribute that is not among the options, gives
                // -1 and selects the first option; an attribute found at 3 selects 3.
                const int at = options.indexOf(entry.attribute);
                d->pickers.at(column)->setCurrent(at > 0 ? at : 0);
            }
        });
        d->c->assignees.changes(d->lifetime, [this](const auto&) { refreshAssignment(); });
        d->c->autoAssignEnabled.changes(d->lifetime, [this](bool) { refreshAssignment(); });
        // The chips are made from the user list, so a new list needs a rebuild and not just a
        // refresh.
        d->c->assignableUsers.changes(d->lifetime, [this](const auto&) { rebuild(); });
        d->c->isSubmitting.changes(d->lifetime, [this](bool) { refreshAssignment(); });
    }
    rebuild();
}

// Defined here because destroying `d` needs the complete `Private`.
MapAssignPreviewDesktop::~MapAssignPreviewDesktop() = default;

// Names the total only when the table cuts rows off. If `kShownRows` were 10, 8 rows would give
// "First 8 rows from your file." and 25 would give "First 10 of 25 rows from your file."
QString MapAssignPreviewDesktop::previewDescription(int dataRows)
{
    const QString count = dataRows <= SharedPreviewTable::kShownRows
        ? QString::number(dataRows)
        : QStringLiteral("%1 of %2").arg(SharedPreviewTable::kShownRows).arg(dataRows);
    return QStringLiteral("First %1 rows from your file.").arg(count);
}

void MapAssignPreviewDesktop::rebuild()
{
    // The lists and pointers are emptied before the old body goes, so `refreshAssignment()` and
    // the accessors never reach its widgets. With no rows they stay empty or null, and the code
    // that reads them has to allow for that.
    d->pickers.clear();
    d->chips.clear();
    d->autoAssign = nullptr;
    d->submit = nullptr;
    d->previewDescription = nullptr;
    // Deletion waits for the event loop, since a rebuild can be set off by a signal while a widget
    // of the old body is still handling an event. Hiding it at once keeps it from taking room in
    // the layout beside the new body.
    if (d->body) {
        d->body->hide();
        d->body->deleteLater();
    }
    d->body = new QWidget(d->content);
    d->column = box::column(d->body, { 0, 0, 0, 0 }, 16);
    d->outer->addWidget(d->body);
    // Without a controller the rows are empty and the function returns below, so the code after
    // that check can use `d->c` directly. `header` refers into this local copy, which lives until
    // the function ends.
    const spreadsheet::Rows rows = d->c ? d->c->parsedRows.peek() : spreadsheet::Rows();
    if (rows.isEmpty()) {
        auto* none = dt::label(QStringLiteral("No data parsed. Go back and pick a file or sheet."), 14, 500,
            tokens::kSecondaryGrey, d->body);
        none->setObjectName(QStringLiteral("mapPreviewNoData"));
        none->setAlignment(Qt::AlignCenter);
        d->column->addWidget(none, 1);
        return;
    }
    const QStringList& header = rows.front();
    // The first row is the header: four rows give three data rows, and a file with a header alone
    // still gets its pickers but an empty preview.
    const QList<QStringList> data = rows.size() >= 2 ? rows.mid(1) : QList<QStringList>();
    const QStringList options = d->c->attributeOptions();

    auto* mapCard = new import_desktop::TitledCard(QStringLiteral("Map your columns"),
        QStringLiteral(
            "Pick a CRM attribute for each column from the file. Columns marked “Do not import” are skipped."),
        d->body);
    mapCard->setObjectName(QStringLiteral("mapColumnsCard"));
    for (int column = 0; column < header.size(); ++column) {
        auto* line = new QWidget(mapCard);
        auto* row = box::row(line, { 0, 0, 0, 0 }, 16);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        auto* name = dt::label(header.at(column), 13, 600, tokens::kTextOnSurface, line);
        // The text comes from the user's file, so markup in it is shown as typed and not rendered.
        name->setTextFormat(Qt::PlainText);
        left->addWidget(name);
        // A data row can be shorter than the header. With five columns and a first row of three
        // cells, columns 3 and 4 get no sample line.
        const QString sample = !data.isEmpty() && column < data.first().size() ? data.first().at(column) : QString();
        if (!sample.isEmpty()) {
            auto* eg = dt::label(QStringLiteral("eg: ") + sample, 12, 400, tokens::kSecondaryGrey, line);
            eg->setTextFormat(Qt::PlainText);
            // Measured with the label's own font, and cut to 360 px so that one long cell does not
            // widen the page.
            eg->setText(shown_text::elided(eg->fontMetrics(), eg->text(), Qt::ElideRight, 360));
            left->addWidget(eg);
        }
        row->addLayout(left, 3);
        // The callback keeps its own copy of the options, so the index it receives refers to the
        // list this picker shows even if the controller's options change later.
        auto* picker = new FilterDropdown(
            options,
            [this, column, options](int index) {
                if (d->c && index >= 0)
                    d->c->chooseColumnAttribute(column, options.at(index));
            },
            line);
        picker->setObjectName(QStringLiteral("attributePicker"));
        // The list lies over the column names, not over the next pickers.
        picker->setOpensBeside(true);
        // The same fallback as in the mapping handler of the constructor: no match selects the
        // first option.
        const int at = options.indexOf(d->c->columnMapping.peek().value(column).attribute);
        picker->setCurrent(at > 0 ? at : 0);
        row->addWidget(picker, 4);
        d->pickers.append(picker);
        mapCard->body()->addWidget(line);
    }
    d->column->addWidget(mapCard);

    auto* assignCard = new import_desktop::TitledCard(QStringLiteral("Lead Assignment"),
        QStringLiteral("Auto-assign newly imported leads in round-robin to the selected team members."), d->body);
    assignCard->setObjectName(QStringLiteral("leadAssignmentCard"));
    auto* switchRow = new QHBoxLayout;
    d->autoAssign = new LinkedinSwitch(assignCard);
    d->autoAssign->setObjectName(QStringLiteral("autoAssignSwitch"));
    // Set before `toggled` is connected, so showing the current value does not write it back to
    // the controller.
    d->autoAssign->setChecked(d->c->autoAssignEnabled.peek());
    connect(d->autoAssign, &QAbstractButton::toggled, this, [this](bool on) {
        if (d->c)
            d->c->autoAssignEnabled = on;
    });
    switchRow->addWidget(d->autoAssign);
    switchRow->addWidget(
        dt::label(QStringLiteral("Auto-assign (Round-robin)"), 13, 500, tokens::kTextOnSurface, assignCard));
    switchRow->addStretch(1);
    assignCard->body()->addLayout(switchRow);
    const QList<AssignableUser> users = d->c->assignableUsers.peek();
    if (users.isEmpty()) {
        assignCard->body()->addWidget(dt::label(QStringLiteral("No assignable users — auto-assignment is unavailable."),
            12, 400, tokens::kSecondaryGrey, assignCard));
    } else {
        auto* chips = new QWidget(assignCard);
        auto* flow = new FlowLayout(chips, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const AssignableUser& u : users) {
            // Copied out of the loop variable, because the chip's action runs long after the loop
            // has ended.
            const qint64 id = u.numericId();
            auto* chip = new MemberChip(
                !u.name.isEmpty() ? u.name : u.email,
                [this, id] {
                    if (d->c)
                        d->c->toggleMember(id);
                },
                chips);
            flow->addWidget(chip);
            d->chips.append({ id, chip });
        }
        assignCard->body()->addWidget(chips);
    }
    d->column->addWidget(assignCard);

    auto* previewCard
        = new import_desktop::TitledCard(QStringLiteral("Data preview"), previewDescription(int(data.size())), d->body);
    previewCard->setObjectName(QStringLiteral("dataPreviewCard"));
    d->previewDescription = previewCard->descriptionLabel();
    // Shown for file imports only, and only if the picked file has something to say about its
    // encoding.
    if (const QString encoding = d->c->pickedFile ? d->c->pickedFile->encodingNotice() : QString();
        m_source == ImportContactType::file && !encoding.isEmpty()) {
        auto* notice = dt::label(encoding, 12, 500, tokens::kSecondaryGrey, previewCard);
        notice->setObjectName(QStringLiteral("previewEncodingNotice"));
        notice->setWordWrap(true);
        previewCard->body()->addWidget(notice);
    }
    // Pairs each column's position in the data rows with its title, so columns with equal titles
    // stay apart.
    QList<QPair<int, QString>> columns;
    for (int column = 0; column < header.size(); ++column)
        columns.append({ column, header.at(column) });
    auto* table = new SharedPreviewTable(columns, data, {}, false, previewCard);
    table->setFixedHeight(240);
    previewCard->body()->addWidget(table);
    d->column->addWidget(previewCard);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // Created without an action; the `refreshAssignment()` call at the end of this function gives
    // it one, so that call must come after the button exists.
    d->submit = new DtPrimaryButton({}, QStringLiteral("Submit import"), {}, 42, d->body);
    d->submit->setObjectName(QStringLiteral("submitImportButton"));
    d->submit->setMinimumWidth(160);
    bottom->addWidget(d->submit);
    d->column->addLayout(bottom);
    d->column->addStretch(1);
    refreshAssignment();
}

// Copies assignees, switch and busy state from the controller to the widgets. It runs on each of
// those changes and at the end of `rebuild()`, and it may be called when the body has no chips,
// switch or button.
void MapAssignPreviewDesktop::refreshAssignment()
{
    if (!d->c)
        return;
    for (const auto& [id, chip] : std::as_const(d->chips)) {
        chip->setSelected(d->c->assignees.peek().contains(id));
        // Selecting changes the chip's size hint by 18 px, so the flow layout has to place the
        // chips again.
        chip->updateGeometry();
    }
    if (d->autoAssign) {
        // Blocks `toggled` while the switch follows the controller, otherwise the update would be
        // written back as if the user had made it.
        const QSignalBlocker quiet(d->autoAssign);
        d->autoAssign->setChecked(d->c->autoAssignEnabled.peek());
    }
    if (d->submit) {
        const bool busy = d->c->isSubmitting.peek();
        d->submit->setBusy(busy);
        d->submit->setText(busy ? QString() : QStringLiteral("Submit import"));
        // While a submission runs the button has no action, so a second click cannot start another
        // one. The callback after the task is empty because `submit()` reports its own outcome.
        d->submit->setAction(
            busy ? std::function<void()>() : std::function<void()>([this] { QCoro::connect(submit(), this, [] {}); }));
    }
}

QCoro::Task<> MapAssignPreviewDesktop::submit()
{
    if (!d->c)
        co_return;
    // Validated before anything is sent; on failure the page stays open with the mapping as it
    // was, so the user can correct it and submit again.
    if (!d->c->triggerMappingValidation()) {
        customSnackBar(QStringLiteral("Map at least the Name column before submitting."), ToastType::failed);
        co_return;
    }
    // The page or the controller can be destroyed while the import is awaited. Both are held in
    // local guarded pointers, because `d` is gone once the page is, and both are tested before any
    // member is used again.
    QPointer<MapAssignPreviewDesktop> self(this);
    QPointer<BulkImportController> c = d->c;
    const bool ok = co_await c->submitImport(m_source);
    if (!self || !c)
        co_return;
    if (ok) {
        customSnackBar(QStringLiteral("Import submitted successfully"), ToastType::success);
        // The first pop takes this page off the stack, the second the page under it. This page may
        // be on its way out from here on, so only the return follows.
        import_desktop::pop();
        import_desktop::pop();
        co_return;
    }
    // The controller's own message is preferred; the general text is used when it left none.
    const QString why = c->submitError.peek();
    customSnackBar(why.isEmpty() ? QStringLiteral("Import failed") : why, ToastType::failed);
}

// In column order, and empty while there are no rows. The pointers hold only until the next
// `rebuild()`, as do those of the accessors below.
QList<FilterDropdown*> MapAssignPreviewDesktop::attributePickers() const
{
    return d->pickers;
}

QList<QAbstractButton*> MapAssignPreviewDesktop::memberChips() const
{
    QList<QAbstractButton*> out;
    for (const auto& [id, chip] : d->chips)
        out.append(chip);
    return out;
}

// Null while there are no rows, like the submit button and the preview description.
QAbstractButton* MapAssignPreviewDesktop::autoAssignSwitch() const
{
    return d->autoAssign;
}

QAbstractButton* MapAssignPreviewDesktop::submitButton() const
{
    return d->submit;
}

QLabel* MapAssignPreviewDesktop::previewDescriptionLabel() const
{
    return d->previewDescription;
}

void MapAssignPreviewDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}
