// The column mapping step of the compact import stepper and its product
// tags card.

#include "pages/bulk_import/compact/import_steps.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/import_preview/mapping_cards.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "pages/bulk_import/compact/import_step_parts.h"
#include "utils/design_tokens.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using import_compact::column;
using import_compact::importer;
using import_compact::labelStyle;
using import_compact::RebuiltArea;
using import_compact::stepHeading;
using import_compact::stepText;

// ---- Product tags card

namespace {
// The colour follows a tag's position among the suggestions, not the tag itself: with five
// colours, the sixth row (index 5) takes the first colour again, and a tag may change colour as
// the search narrows.
const QList<QRgb> kTagSquareColours { tokens::kMaterialDeepPurple, tokens::kMaterialGreen, tokens::kBrandBlue,
    tokens::kMaterialOrange, tokens::kMaterialTeal };
}

// The import controller holds the chosen tags and the deals controller the known ones with their
// search filter; either may be absent, and its part of the card then stays inactive. The card
// keeps only the open flag and the typed text. Chips and suggestions are redrawn from the
// controllers' lists whenever those change.
ProductTagsCard::ProductTagsCard(QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
    , m_deals(core::isRegistered<DealsController>() ? core::find<DealsController>() : nullptr)
{
    setObjectName(QStringLiteral("productTagsCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#productTagsCard{background:white;border:1px solid %1;border-radius:10px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    QVBoxLayout* layout = column(this, 14, 10);
    layout->addWidget(stepText(QStringLiteral("Product Tags"), labelStyle() + u"border:none;", this));
    m_chips = new RebuiltArea(QStringLiteral("productTagChips"), this);
    layout->addWidget(m_chips);

    auto* fieldRow = styledBox(QStringLiteral("tagSearchRow"),
        QStringLiteral("#tagSearchRow{background:white;border:1px solid %1;border-radius:8px;}")
            .arg(tokens::css(tokens::kSlateBorder)),
        this);
    auto* row = box::row(fieldRow, { 10, 2, 4, 2 });
    m_search = new QLineEdit(fieldRow);
    m_search->setObjectName(QStringLiteral("tagSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search or create tags"));
    m_search->setFrame(false);
    m_search->setMinimumHeight(36);
    m_search->installEventFilter(this);
    row->addWidget(m_search, 1);
    m_arrow = new QPushButton(fieldRow);
    m_arrow->setObjectName(QStringLiteral("tagListArrow"));
    m_arrow->setFlat(true);
    m_arrow->setCursor(Qt::PointingHandCursor);
    m_arrow->setFixedSize(32, 32);
    m_arrow->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    // This empty layout has to exist before the first setOpen(), which puts the arrow icon into
    // it.
    box::row(m_arrow, { 0, 0, 0, 0 });
    row->addWidget(m_arrow);
    layout->addWidget(fieldRow);
    m_suggestions = new RebuiltArea(QStringLiteral("tagSuggestions"), this);
    layout->addWidget(m_suggestions);

    // textEdited fires for the user's typing but not for clear(), so emptying the field in
    // settle() does not reopen the list. textChanged would.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_c)
            m_c->searchTags(text);
        setOpen(true);
        rebuildSuggestions();
    });
    // Return only creates. If the text names a tag already shown, nothing happens, and that tag
    // has to be clicked.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (offersCreate(m_search->text(), m_deals ? m_deals->filteredTags.peek() : QList<json::Object> {}))
            createTag();
    });
    connect(m_arrow, &QPushButton::clicked, this, [this] {
        setOpen(!m_open);
        if (m_open)
            m_search->setFocus();
        else
            m_search->clearFocus();
    });

    if (m_deals) {
        // The tags are fetched only when none are loaded yet. The fetch runs on the deals
        // controller's lifetime rather than the card's, so closing this step does not tie its end
        // to the card.
        if (m_deals->allTags.peek().isEmpty())
            m_deals->lifetime().start(m_deals->fetchAllTags());
        m_deals->filteredTags.changes(m_lifetime, [this](const QList<json::Object>&) { rebuildSuggestions(); });
    }
    // The suggestions are redrawn along with the chips because their check marks depend on the
    // chosen tags.
    if (m_c)
        m_c->productTags.changes(m_lifetime, [this](const QList<QString>&) {
            rebuildChips();
            rebuildSuggestions();
        });
    rebuildChips();
    // Starting closed also gives the arrow its first icon. It must follow the creation of the
    // suggestions area, which setOpen() rebuilds.
    setOpen(false);
}

ProductTagsCard::~ProductTagsCard()
{
    // A search typed here leaves no filter behind in other screens.
    if (m_deals)
        m_deals->searchTags(QString());
}

// Blank text is never offered. The comparison ignores case and outer spaces: with "VIP" shown, "
// vip " gives false and "vi" gives true. Only the tags passed in are compared, so callers pass the
// filtered list that is on screen.
bool ProductTagsCard::offersCreate(const QString& text, const QList<json::Object>& shownTags)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return false;
    for (const json::Object& tag : shownTags)
        if (json::Reader(tag).string("tag_name").compare(wanted, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// A press in the field opens the list but never closes it. The event is passed on, so the field
// still takes focus and places its cursor.
bool ProductTagsCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::MouseButtonPress && !m_open)
        setOpen(true);
    return QWidget::eventFilter(watched, event);
}

void ProductTagsCard::setOpen(bool open)
{
    m_open = open;
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. Otherwise each toggle would leave another icon behind in the button.
    if (QLayoutItem* old = m_arrow->layout()->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    m_arrow->layout()->addWidget(
        new MaterialIcon(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), 22,
            QColor::fromRgba(tokens::kTextCaptionSlate), m_arrow));
    rebuildSuggestions();
}

// Replaces all the chips at once; with no tags or no controller the area is emptied.
void ProductTagsCard::rebuildChips()
{
    if (!m_c || m_c->productTags.peek().isEmpty()) {
        m_chips->set(nullptr);
        return;
    }
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    QPointer<BulkImportController> c = m_c;
    for (const QString& name : m_c->productTags.peek()) {
        // The name is captured by value because removing a tag changes the list this loop reads
        // from. The controller is held weakly, so a click after it has gone does nothing.
        auto* chip = new AppFilterChip(name, [c, name] {
            if (c)
                c->removeTag(name);
        });
        chip->setObjectName(QStringLiteral("productTagChip"));
        flow->addWidget(chip);
    }
    m_chips->set(chips);
}

// Builds the whole list again from the current filter and text. The area is emptied when the list
// is closed, or when there is neither a tag to show nor one to create. With "vip" typed and no
// matching tag, the list holds just the create row; with the field blank and no tags, nothing is
// shown.
void ProductTagsCard::rebuildSuggestions()
{
    const QList<json::Object> shown = m_deals ? m_deals->filteredTags.peek() : QList<json::Object> {};
    const QString text = m_search->text().trimmed();
    const bool create = offersCreate(text, shown);
    if (!m_open || (shown.isEmpty() && !create)) {
        m_suggestions->set(nullptr);
        return;
    }
    auto* list = styledBox(QStringLiteral("tagSuggestionList"),
        QStringLiteral("#tagSuggestionList{background:white;border:1px solid %1;border-radius:8px;}")
            .arg(tokens::css(tokens::kBorderGrey)));
    QVBoxLayout* col = column(list, 4, 0);
    const QList<QString> chosen = m_c ? m_c->productTags.peek() : QList<QString> {};
    // Tag rows and the create row share this frame: a flat button with a row layout inside. The
    // caller fills the layout and adds the button to the column.
    const auto rowButton = [list](const QString& name) {
        auto* b = new QPushButton(list);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        b->setMinimumHeight(36);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;}"
                                        "QPushButton:hover{background:%1;}")
                             .arg(tokens::css(tokens::kSurfaceMuted)));
        auto* row = box::row(b, { 8, 4, 8, 4 }, 8);
        return std::pair { b, row };
    };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString name = json::Reader(shown.at(i)).string("tag_name");
        auto [b, row] = rowButton(QStringLiteral("tagSuggestion"));
        b->setProperty("tagName", name);
        auto* square = new QLabel(QStringLiteral("#"), b);
        square->setFixedSize(20, 20);
        square->setAlignment(Qt::AlignCenter);
        square->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:4px;font-weight:700;")
                                  .arg(tokens::css(kTagSquareColours.at(i % kTagSquareColours.size()))));
        row->addWidget(square);
        row->addWidget(stepText(name, QStringLiteral("color:%1;").arg(tokens::css(tokens::kTextPrimarySlate)), b), 1);
        // The check mark needs an exact, case-sensitive match with a chosen name, unlike the
        // looser comparison in offersCreate().
        if (chosen.contains(name))
            row->addWidget(new MaterialIcon(QStringLiteral("check"), 18, QColor::fromRgba(tokens::kAccentBlue), b));
        connect(b, &QPushButton::clicked, this, [this, name] { chooseTag(name); });
        col->addWidget(b);
    }
    if (create) {
        auto [b, row] = rowButton(QStringLiteral("tagCreateRow"));
        row->addWidget(new MaterialIcon(QStringLiteral("add"), 18, QColor::fromRgba(tokens::kAccentBlue), b));
        row->addWidget(stepText(QStringLiteral("Create \"") + text + u'"',
                           QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kAccentBlue)), b),
            1);
        connect(b, &QPushButton::clicked, this, [this] { createTag(); });
        col->addWidget(b);
    }
    m_suggestions->set(list);
}

// The field is cleared and the list closed after each pick, so choosing several tags means opening
// the list again.
void ProductTagsCard::chooseTag(const QString& name)
{
    if (m_c)
        m_c->addTag(name);
    settle();
}

void ProductTagsCard::createTag()
{
    if (!m_c)
        return;
    // The card may be gone by the time the tag is created, so the continuation goes through a weak
    // pointer. The typed text stays in the field until then, because settle() runs only in the
    // continuation.
    QPointer<ProductTagsCard> self(this);
    m_lifetime.then(m_c->createAndAddTag(m_search->text()), [self] {
        if (self)
            self->settle();
    });
}

// Brings the card back to its resting state after a pick or a creation. clear() does not emit
// textEdited, so the shared tag filter has to be reset explicitly, or the next opening would show
// the old search's results under an empty field.
void ProductTagsCard::settle()
{
    m_search->clear();
    if (m_deals)
        m_deals->searchTags(QString());
    m_search->clearFocus();
    // Closing comes last: a filter change just above may redraw the list while it is still open,
    // and this call empties it.
    setOpen(false);
}

// ---- Column mapping step

ImportColumnMapping::ImportColumnMapping(ImportContactType, QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
{
    // Lays out fixed areas once and refills them from the controller afterwards. The progress
    // card, the warning and the column cards are replaced as a whole by rebuild(), while the
    // heading and the tags card stay, so text typed in the tag search survives a mapping change.
    setObjectName(QStringLiteral("importMappingStep"));
    QVBoxLayout* layout = column(this, 16);
    stepHeading(layout, QStringLiteral("Map Your Data"),
        QStringLiteral("Match each file column to a contact attribute. Create new fields or skip if needed."), this);
    m_progress = new RebuiltArea(QStringLiteral("mappingProgress"), this);
    layout->addWidget(m_progress);
    layout->addWidget(new ProductTagsCard(this));
    m_warning = new RebuiltArea(QStringLiteral("mappingWarningArea"), this);
    layout->addWidget(m_warning);
    m_cards = new RebuiltArea(QStringLiteral("mappingCards"), this);
    layout->addWidget(m_cards);
    layout->addStretch(1);
    // buildColumns() and rebuild() dereference the controller without a check, so neither may be
    // reached without one. The step then shows its heading and tags card, with the other areas
    // left empty.
    if (!m_c)
        return;
    buildColumns();
    // New rows change the columns themselves, so the cached samples are refreshed before the cards
    // are drawn. The three listeners below leave the columns alone and only redraw.
    m_c->parsedRows.changes(m_lifetime, [this](const spreadsheet::Rows&) {
        buildColumns();
        rebuild();
    });
    m_c->columnMapping.changes(m_lifetime, [this](const ColumnMapping&) { rebuild(); });
    m_c->mappingAttributes.changes(m_lifetime, [this](const QList<DropdownOptionModel>&) { rebuild(); });
    m_c->showMappingValidation.changes(m_lifetime, [this](const bool&) { rebuild(); });
    rebuild();
}

// The samples depend on the parsed rows alone, so they are cached here instead of being worked out
// again on every mapping change.
void ImportColumnMapping::buildColumns()
{
    m_columns = import_wizard::sampleColumns(m_c->parsedRows.peek());
}

void ImportColumnMapping::rebuild()
{
    const ColumnMapping& mapping = m_c->columnMapping.peek();
    m_progress->set(new MappingProgressCard(m_c->mappedCount(), int(m_columns.size())));
    // The warning needs both conditions: validation has been asked to show, and no name column is
    // mapped. Mapping one removes it at the next rebuild, even while the flag stays set.
    if (m_c->showMappingValidation.peek() && !m_c->isNameMapped()) {
        m_warning->set(import_wizard::nameMappingWarning(
            QStringLiteral("Action Required: Please map at least one column to a Name field."), nullptr));
    } else {
        m_warning->set(nullptr);
    }
    // The cards are assembled in a widget without a parent and handed over in one call at the end,
    // so the area does not show a half-built list.
    auto* cards = new QWidget;
    QVBoxLayout* col = column(cards);
    const QStringList options = m_c->attributeOptions();
    QPointer<BulkImportController> c = m_c;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        ColumnMappingCard::Options o;
        o.columnName = m_columns.at(i).columnName;
        o.samples = m_columns.at(i).samples;
        // The mapping is keyed by the column's zero-based position and may have gaps. With three
        // columns and entries for 0 and 2, the card at 1 keeps the default options. constFind()
        // looks the entry up without inserting one.
        const auto it = mapping.constFind(int(i));
        if (it != mapping.constEnd()) {
            o.selectedAttribute = it->attribute;
            o.countryCode = it->countryCode;
            // Having an entry is not enough to count as mapped; the controller's own test on the
            // attribute decides.
            o.isMapped = BulkImportController::isMappedAttribute(it->attribute);
        }
        o.options = options;
        // The callbacks keep the position by value, since the loop variable is gone when they run.
        // It is the same key the mapping uses, so a card edits exactly the column it shows.
        const int at = int(i);
        o.onAttributeChanged = [c, at](const QString& label) {
            if (c)
                c->setColumnAttribute(at, label);
        };
        o.onCountryCodeChanged = [c, at](const QString& code) {
            if (c)
                c->setColumnCountryCode(at, code);
        };
        auto* card = new ColumnMappingCard(o, cards);
        card->setObjectName(QStringLiteral("columnMappingCard"));
        col->addWidget(card);
    }
    m_cards->set(cards);
}
