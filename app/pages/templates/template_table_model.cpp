/*
 * Turns templates into the text, colours and icons of the desktop table's cells, and orders them
 * for the page. When rows arrive, rowsSet works out the derived strings and the status pill once
 * per row into m_shown; display and styled later read that cache by row number next to m_rows. The
 * two lists therefore have to keep the same length and order. Sorting is a separate static step on
 * a list passed in by value and does not touch the cached cells.
 */
#include "pages/templates/template_table_model.h"

#include "common_widgets/desktop/dt_cell_looks.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/template_rich_text_editor/template_html.h"

#include "utils/cell_text.h"
#include "utils/shown_text.h"
#include "utils/plain_text.h"

namespace {

// Frozen: 16 + 44, 15 + 240 + 16; scrolling: 15 before each column, 12 after the last.
constexpr DtColumnSpec kTemplateTableColumns[TemplateTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Template Name", "name", 271 },
    { "Type", "type", 145 },
    { "Status", "status", 145 },
    { "Content", "content", 295 },
    { "Active", "active", 125 },
    { "Created On", "created", 155 },
    { "Updated At", "", 155 },
    { "Actions", "", 117 },
};

// Returns a three-way result for one sort key, using the keys from the column table above. Text is
// lowered on both sides, so case does not affect the order. An unknown key gives 0, which leaves
// the rows equal; Updated At has no key and no branch here.
int compareTemplatesBy(const QString& key, const Template& a, const Template& b)
{
    const auto text = &DtRecordTableModel::compareText;
    if (key == u"name")
        return text(a.templateName.toLower(), b.templateName.toLower());
    if (key == u"type")
        return text(a.templateType.toLower(), b.templateType.toLower());
    if (key == u"status")
        return text(a.templateStatus.toLower(), b.templateStatus.toLower());
    if (key == u"content")
        return text(TemplateTableModel::content(a).toLower(), TemplateTableModel::content(b).toLower());
    // False becomes 0 and true 1, so inactive compares below active: 0 - 1 = -1.
    if (key == u"active")
        return int(a.isActive) - int(b.isActive);
    // Dates are compared as the strings received, not as parsed times, so the order is
    // chronological only while they share one format and offset. An absent date counts as empty
    // text.
    if (key == u"created")
        return text(a.createdOn.value_or(QString()), b.createdOn.value_or(QString()));
    return 0;
}

QString humaniseTemplateStatus(const QString& status)
{
    const QString words = capitalisedWords(status);
    return words.isEmpty() ? status.trimmed() : words;
}

} // namespace

// The column table has to follow the Column enum, and its widths the header's constants: 60 + 271
// = 331 for the two frozen columns, while the other seven add up to 1137.
TemplateTableModel::TemplateTableModel(QObject* parent)
    : DtPageRowsTableModel(kTemplateTableColumns, parent)
{
}

QList<Template> TemplateTableModel::sorted(QList<Template> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareTemplatesBy);
}

// Emptiness is tested without trimming, so a subject of spaces still wins over the body. The
// result can be empty: rowsSet puts a dash in its place, while the sort compares the empty text.
QString TemplateTableModel::content(const Template& t)
{
    if (t.templateSubject && !t.templateSubject->isEmpty())
        return *t.templateSubject;
    // The body is the editor's HTML: a cell shows its words, on one line, as
    // the recipient reads them, never the tags.
    return template_html::toPlainText(t.templateBody.value_or(QString())).simplified();
}

QString TemplateTableModel::shownDate(const std::optional<QString>& iso)
{
    return shortLocalDate(iso.value_or(QString()));
}

TemplateTableModel::Chip TemplateTableModel::statusChip(const QString& sent)
{
    // A status is a word or two; of a longer one, what a pill can show.
    const QString status = shown_text::prefix(sent, 1);
    const QString s = status.trimmed().toLower();
    if (s.isEmpty())
        return { QStringLiteral("—"), tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kTextBody };
    const QString label = humaniseTemplateStatus(status);
    // The first match wins. Active and success are matched whole, so "inactive" is not taken for
    // active and ends in the grey default. "PENDING_APPROVAL" contains "approval", not "approve",
    // so it passes on to the amber test.
    if (s.contains(u"approve") || s == u"active" || s == u"success")
        return { label, tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    if (s.contains(u"pending") || s.contains(u"review"))
        return { label, tokens::kChipAmberFill, tokens::kChipAmberBorder, tokens::kChipAmberText };
    if (s.contains(u"reject") || s.contains(u"fail") || s.contains(u"disable"))
        return { label, tokens::kChipRedFill, tokens::kChipRedBorder, tokens::kChipRedText };
    if (s.contains(u"draft"))
        return { label, tokens::kEditorToolbarFill, tokens::kSlateBorder, tokens::kChipSlateText };
    return { label, tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kTextBody };
}

TemplateTableModel::Chip TemplateTableModel::activeChip(bool active)
{
    if (active)
        return { QStringLiteral("Active"), tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    return { QStringLiteral("Inactive"), tokens::kEditorToolbarFill, tokens::kSlateBorder, tokens::kChipSlateText };
}

void TemplateTableModel::rowsSet()
{
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (const Template& t : std::as_const(m_rows)) {
        QString c = content(t);
        const QString type = shown_text::prefix(t.templateType, 1);
        const QString lower = type.toLower();
        const Kind kind = lower.contains(u"whatsapp") ? Kind::whatsapp
            : lower.contains(u"email")                ? Kind::email
                                                      : Kind::other;
        // The values follow the field order of Shown. Only the type's first letter is raised:
        // "email" becomes "Email", while "EMAIL" stays as it is.
        m_shown.append({ shownDate(t.createdOn), shownDate(t.updatedOn), c.isEmpty() ? QStringLiteral("—") : c,
            type.isEmpty() ? QStringLiteral("—") : type.left(1).toUpper() + type.mid(1), kind,
            statusChip(t.templateStatus) });
    }
}

QVariant TemplateTableModel::display(int row, int column) const
{
    const Template& t = m_rows.at(row);
    switch (column) {
    case Name:
        return t.templateName.isEmpty() ? QStringLiteral("—") : t.templateName;
    case Type:
        return m_shown.at(row).type;
    case Status:
        return m_shown.at(row).status.label;
    case Content:
        return m_shown.at(row).content;
    case Active:
        return activeChip(t.isActive).label;
    case CreatedOn:
        return m_shown.at(row).created;
    case UpdatedAt:
        return m_shown.at(row).updated;
    default:
        return {};
    }
}

QVariant TemplateTableModel::styled(int row, int column, int role) const
{
    const Template& t = m_rows.at(row);
    // The two pill columns are answered here for every role and do not reach the switch, so the
    // cases below concern the other columns only.
    if (column == Status || column == Active)
        return dt::pillLook(column == Status ? m_shown.at(row).status : activeChip(t.isActive), role, ChipFillRole);
    switch (role) {
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return column == Name ? dt::nameLook(role) : QVariant();
    case Qt::ToolTipRole:
        return column == Content || column == Name ? QVariant(plainToolTip(display(row, column).toString()))
                                                   : QVariant();
    case IconRole:
    case IconColorRole:
        if (column != Type)
            return {};
        {
            const Kind kind = m_shown.at(row).kind;
            const bool whatsapp = kind == Kind::whatsapp;
            const bool email = kind == Kind::email;
            if (role == IconRole)
                return whatsapp ? QStringLiteral("chat_bubble_outline")
                                : (email ? QStringLiteral("mail_outline") : QStringLiteral("description"));
            // Wrapped as a QRgb because the Type cell's delegate reads it back with value<QRgb>().
            return QVariant::fromValue(
                QRgb(whatsapp ? tokens::kTemplateWhatsappGreen : (email ? tokens::kGmailRed : tokens::kNeutralGrey)));
        }
    default:
        return {};
    }
}
