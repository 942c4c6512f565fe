/*
 * Builds the page for a note and keeps it in step with the controller, which holds the text, the
 * associated ids and names, and the saving state. Typing is copied into the controller and then
 * refreshes the save button; picking goes through a chooser of kinds and then a paged picker,
 * whose confirmed ids go to the controller. The page does not edit its chips itself: a change of
 * the id lists makes it rebuild them. Callbacks that can outlive a step carry a lifetime guard and
 * test it before they touch the controller.
 */
#include "pages/contacts/compact/add_note_page.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/add_page_note_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One row for each kind of record a note can be linked to. The strings are literals, so copying a
// spec copies pointers that stay valid for the whole run.
struct NoteKindSpec {
    NoteKind kind;
    const char* entry; // the chooser's row
    const char* key; // its result
    const char* title;
    const char* hint;
    const char* group; // the chip's label
};

// The order here is the order of the chooser's rows and of the chip rows. The chooser addresses
// this table by index, so a new entry also needs its index in the list inside choose().
constexpr NoteKindSpec kNoteKinds[] = {
    { NoteKind::contacts, "Contacts", "contacts", "Associate Contacts", "Search contacts...", "Contact" },
    { NoteKind::leads, "Leads", "leads", "Associate Leads", "Search leads...", "Leads" },
    { NoteKind::deals, "Deals", "deals", "Associate Deals", "Search deals...", "Deals" },
    { NoteKind::teams, "Teams", "teams", "Associate Teams", "Search teams...", "Teams" },
    { NoteKind::partners, "Partners", "partners", "Associate Partners", "Search partners...", "Partners" },
};

QPushButton* noteChip(const QString& text, QWidget* parent)
{
    auto* chip = styledButton(text + QStringLiteral("  ✕"), QStringLiteral("noteChip"),
        QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;"
                       "border-radius:14px;padding:4px 10px;font-size:12px;}")
            .arg(tokens::css(tokens::kSelectedRow), tokens::css(tokens::kProfileNavy),
                tokens::css(tokens::kSelectionBandBorder)),
        parent);
    // Keeps the label without the cross, so it can be read back without cutting the button's text.
    chip->setProperty("chipText", text);
    return chip;
}

// Free coroutines: a lambda coroutine would keep its captures in the lambda,
// which the picker may drop while a page loads.
QCoro::Task<PickerPage<json::Object>> pickerRows(
    AddNoteController* c, core::Lifetime::Guard alive, NoteKind kind, qint64 page, QString search)
{
    // The guard is tested before the controller is used, because the pointer is raw. With the
    // controller gone the picker gets a default-made page instead.
    PickerPage<json::Object> out;
    if (!alive)
        co_return out;
    co_return PickerPage<json::Object>::of(co_await c->loadOptions(kind, page, std::move(search)));
}

// The picker expects a task from its confirm callback, though the confirmation here needs no
// waiting. This gives it one that holds no value.
QCoro::Task<PickerOutcome> noPickerError()
{
    co_return std::nullopt;
}

} // namespace

struct AddNotePage::Private {
    AddNotePage* q = nullptr;
    QPointer<AddNoteController> controller;
    qint64 contactId = 0;
    QPushButton* save = nullptr;
    CustomPickerField* associate = nullptr;
    QLabel* badge = nullptr;
    QScrollArea* chipsArea = nullptr;
    QWidget* chips = nullptr;
    // Declared last and so destroyed first, while the other fields still exist. The page's
    // subscriptions and the tasks it starts are tied to it.
    core::Lifetime lifetime;

    // Derives the button's text, enabled state and colour together from two facts: whether a save
    // is running and whether there is text. It must run after either one changes. While saving,
    // the button shows an ellipsis and is disabled even if there is text, which also prevents a
    // second save by click.
    void syncSave()
    {
        const bool saving = controller->isSaving.peek();
        const bool ready = controller->isTextNotEmpty();
        save->setText(saving ? QStringLiteral("…") : QStringLiteral("SAVE"));
        save->setEnabled(!saving && ready);
        save->setStyleSheet(
            QStringLiteral("QPushButton{border:none;background:transparent;font-weight:700;"
                           "font-size:14px;padding:6px 12px;color:%1;}")
                .arg(ready && !saving ? tokens::css(tokens::kBrandBlue) : tokens::css(tokens::kSecondaryGrey)));
    }

    // Redraws the whole association card from the controller: field label, badge, chips and the
    // height of the chip area. It keeps no state of its own between calls, so it can be run at any
    // time after the constructor has made these widgets.
    void syncAssociations()
    {
        const int count = controller->associationCount();
        associate->setValue(controller->associatedButtonLabel());
        badge->setVisible(count > 0);
        badge->setText(QString::number(count));
        // The chips are built again from the lists: a removal renumbers them.
        if (QLayout* old = chips->layout()) {
            while (QLayoutItem* item = old->takeAt(0)) {
                // Deleted later and not at once, because a rebuild may be the result of a click on
                // one of these very chips, whose signal is then still being handled.
                if (item->widget())
                    item->widget()->deleteLater();
                if (item->layout())
                    while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                        if (inner->widget())
                            inner->widget()->deleteLater();
                        delete inner;
                    }
                delete item;
            }
            // A widget takes a new layout only when it has none, so the emptied one must go before
            // the next column is made.
            delete old;
        }
        auto* v = box::column(chips, QMargins(0, 0, 0, 0), 6);
        AddNoteController* c = controller;
        const core::Lifetime::Guard alive = c->lifetime().guard();
        for (const NoteKindSpec& spec : kNoteKinds) {
            const QList<QString> names = controller->namesOf(spec.kind).peek();
            if (names.isEmpty())
                continue;
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            // The chip remembers its position in the name list, and removeAt takes that position.
            // It holds only until the list changes: after the first of three names is removed, the
            // former index 2 is index 1.
            for (qsizetype i = 0; i < names.size(); ++i) {
                QPushButton* chip = noteChip(chipText(QString::fromLatin1(spec.group), names.at(i)), chips);
                const NoteKind kind = spec.kind;
                QObject::connect(chip, &QPushButton::clicked, chips, [c, alive, kind, i] {
                    if (alive)
                        c->removeAt(kind, i);
                });
                row->addWidget(chip);
            }
            row->addStretch(1);
            v->addLayout(row);
        }
        chipsArea->setVisible(count > 0);
        const int windowHeight = q->window() ? q->window()->height() : 800;
        // The chips may take up to 45 percent of the window's height and scroll beyond that. In a
        // window 800 high the limit is 360: chips that need 100 get a minimum of 100, chips that
        // need 500 get 360.
        chipsArea->setMaximumHeight(int(windowHeight * 0.45));
        chipsArea->setMinimumHeight(std::min(chips->sizeHint().height(), int(windowHeight * 0.45)));
    }

    // Opens the paged picker for one kind, with the ids already associated preselected. The spec
    // is taken by value, so it lives in the coroutine's own frame across the wait. The callbacks
    // capture the controller, its guard and the kind, but not the page.
    QCoro::Task<> pick(NoteKindSpec spec)
    {
        AddNoteController* c = controller;
        const core::Lifetime::Guard alive = c->lifetime().guard();
        UnifiedPickerOptions<json::Object> o;
        o.initialSelectedIds = controller->idsOf(spec.kind).peek();
        o.searchHint = QString::fromLatin1(spec.hint);
        const NoteKind kind = spec.kind;
        // The callbacks are named and the task made before it is awaited: a
        // temporary inside a co_await expression is destroyed twice by the
        // compiler this is built with.
        std::function<QString(const json::Object&)> labelOf
            = [kind](const json::Object& row) { return AddNoteController::rowLabel(kind, row); };
        std::function<QCoro::Task<PickerPage<json::Object>>(qint64, QString)> fetchPage
            = [c, alive, kind](
                  qint64 page, QString search) { return pickerRows(c, alive, kind, page, std::move(search)); };
        // A row without a usable id falls back to -1.
        std::function<qint64(const json::Object&)> idOf
            = [](const json::Object& row) { return json::Reader(row, json::Rule::Convert).integer("id", -1); };
        std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onConfirm = [c, alive, kind](QList<qint64> ids) {
            // The picker may be confirmed after the controller has gone; the ids are then dropped
            // and the picker still gets its outcome.
            if (alive)
                c->confirm(kind, ids);
            return noPickerError();
        };
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<json::Object>(std::move(labelOf), std::move(fetchPage),
            std::move(idOf), true, std::move(onConfirm), QString::fromLatin1(spec.title), o);
        co_await std::move(shown);
    }

    QCoro::Task<> choose()
    {
        QPointer<AddNotePage> self(q);
        // These are indexes into kNoteKinds, and the chosen one is used as such below. Each must
        // stay within that table.
        QList<int> rows { 0, 1, 2, 3, 4 };
        std::function<QString(const int&)> labelOf
            = [](const int& i) { return QString::fromLatin1(kNoteKinds[i].entry); };
        QCoro::Task<std::optional<int>> sheet
            = CustomBottomSheet::showSingle<int>(std::move(labelOf), rows, QStringLiteral("Associated With"));
        const std::optional<int> chosen = co_await std::move(sheet);
        // The page can be closed while the sheet is open, so self is tested before pick() reads
        // the members. A sheet dismissed without a choice ends here too.
        if (!self || !chosen)
            co_return;
        co_await pick(kNoteKinds[*chosen]);
    }
};

AddNotePage::AddNotePage(AddNoteController* controller, qint64 contactId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->controller = controller;
    d->contactId = contactId;
    setObjectName(QStringLiteral("addNotePage"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->save = new QPushButton(QStringLiteral("SAVE"));
    d->save->setObjectName(QStringLiteral("noteSave"));
    d->save->setCursor(Qt::PointingHandCursor);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Add Note");
    bar.showBackButton = true;
    bar.actions = { d->save };
    bar.onBackPressed = [] { core::Navigator::instance().back(); };
    v->addWidget(new CustomAppBar(bar, this));

    auto* body = new QWidget(this);
    auto* bv = box::column(body, QMargins(16, 16, 16, 16), 12);
    DtCardLook look;
    look.fill = Qt::white;
    look.border = QColor::fromRgba(tokens::kBorderGrey);
    look.radius = 10;
    auto* noteCard = new DtPaintedCard(look, body);
    auto* nv = box::column(noteCard, QMargins(12, 8, 12, 8));
    auto* text = new QPlainTextEdit(noteCard);
    text->setObjectName(QStringLiteral("noteText"));
    text->setPlaceholderText(QStringLiteral("Start typing to leave a note..."));
    text->setFrameShape(QFrame::NoFrame);
    text->setFixedHeight(110);
    // Shows text the controller already holds. It is set before textChanged is connected, so
    // filling the field does not write back into the controller.
    text->setPlainText(controller->noteTextController.text());
    nv->addWidget(text);
    bv->addWidget(noteCard);

    auto* assocCard = new DtPaintedCard(look, body);
    assocCard->setObjectName(QStringLiteral("associationCard"));
    auto* av = box::column(assocCard, QMargins(12, 12, 12, 12), 10);
    av->addWidget(profile::label(QStringLiteral("Associated With"), 14, 600, tokens::kTextOnSurface));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    // The form's picker: what it is associated with, and the kit's chevron.
    d->associate = new CustomPickerField(
        std::nullopt, QStringLiteral("Associated with"), std::nullopt, [this] { d->lifetime.start(d->choose()); },
        assocCard);
    d->associate->setObjectName(QStringLiteral("associateButton"));
    d->associate->setBorderRadius(8);
    d->associate->setCursor(Qt::PointingHandCursor);
    buttonRow->addWidget(d->associate, 1);
    d->badge = profile::label(QString(), 12, 700, tokens::kWhite);
    d->badge->setObjectName(QStringLiteral("associationBadge"));
    d->badge->setAlignment(Qt::AlignCenter);
    d->badge->setMinimumSize(22, 22);
    dtFillBackground(d->badge, QColor::fromRgba(tokens::kBrandBlue));
    buttonRow->addWidget(d->badge);
    av->addLayout(buttonRow);
    d->chipsArea = clearScroll(assocCard, QStringLiteral("associationChips"), ScrollSideways::AsNeeded);
    d->chips = new QWidget;
    d->chipsArea->setWidget(d->chips);
    av->addWidget(d->chipsArea);
    bv->addWidget(assocCard);
    bv->addStretch(1);
    v->addWidget(body, 1);

    AddNoteController* c = controller;
    const core::Lifetime::Guard alive = c->lifetime().guard();
    connect(text, &QPlainTextEdit::textChanged, this, [this, text, c, alive] {
        if (!alive)
            return;
        // The controller must have the new text before syncSave runs, since the button's state is
        // read from the controller and not from the field.
        c->noteTextController.setText(text->toPlainText(), true);
        d->syncSave();
    });
    connect(d->save, &QPushButton::clicked, this, [this, c, alive] {
        // The contact id goes along with the call. The button is disabled while a save runs or the
        // text is empty, so a click gets here only in between.
        if (alive)
            d->lifetime.start(c->saveNote(d->contactId));
    });
    controller->isSaving.changes(d->lifetime, [this](bool) { d->syncSave(); });
    // Only the id lists are watched, while the chips are built from the name lists. A change to
    // the names therefore has to be in place when the ids report theirs.
    for (const NoteKindSpec& spec : kNoteKinds)
        controller->idsOf(spec.kind).changes(d->lifetime, [this](const auto&) { d->syncAssociations(); });
    // Both run once here, so a controller that already holds text or associations is shown
    // correctly from the start.
    d->syncSave();
    d->syncAssociations();
}

AddNotePage::~AddNotePage() = default;

// Uses an AddNoteController that is already registered and registers one only if there is none, so
// the page can open on a controller that already has content.
AddNotePage* AddNotePage::fromRoute()
{
    const QVariantMap args = core::Navigator::instance().argumentMap();
    auto* controller = core::find<AddNoteController>();
    if (!controller)
        controller = core::put<AddNoteController>();
    return new AddNotePage(controller, args.value(QStringLiteral("contactId")).toLongLong());
}

qint64 AddNotePage::contactId() const
{
    return d->contactId;
}

// A name of exactly ten characters is kept whole. "Christopher" has eleven, so with the group
// "Contact" it gives "Contact : Christophe...".
QString AddNotePage::chipText(const QString& group, const QString& name)
{
    const QString shown = name.size() > 10 ? name.left(10) + QStringLiteral("...") : name;
    return group + QStringLiteral(" : ") + shown;
}

void AddNotePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
