/*
 * Turns the tasks of one group into table rows and the short texts their cells show. The free
 * functions describe the columns and format single values; the model stores the rows, makes their
 * texts on first use through rowAt() and answers the views' questions. Cells with richer drawing
 * take the whole row from rowAt(), so data() covers only plain values. The title column's width is
 * passed in from outside, while the other widths are fixed in the table below.
 */
#include "pages/task/widget/task_group_model.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "models/task/task_texts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/json.h"

#include <QDateTime>
#include <QLocale>
#include <QSize>

namespace task_table {

namespace {
// The columns in order; a sort key marks the ones whose header shows the
// sort arrows. The title's width is the controller's, not the table's.
constexpr DtColumnSpec kTaskColumns[ColumnCount]
    = { { "Task Title", "title", 0 }, { "Status", "status", 130 }, { "Assigned To", "assigned_to", 150 },
          { "Tags", "", 200 }, { "Associated With", "associate_with", 140 }, { "Due Date", "due_date", 150 },
          { "Reminder", "", 140 }, { "Priority", "priority", 130 }, { "Notes", "notes", 180 }, { "Actions", "", 70 } };
} // namespace

int fixedWidth(int column)
{
    // The column is not checked and must lie between 0 and ColumnCount - 1. For the title this
    // gives 0, so callers take its width from elsewhere.
    return kTaskColumns[column].width;
}

QString header(int column)
{
    return QString::fromLatin1(kTaskColumns[column].label);
}

bool sortMark(int column)
{
    // Reads the key's first character, so a column without a key needs an empty string here, not a
    // null pointer.
    return *kTaskColumns[column].key != '\0';
}

std::span<const DtColumnSpec> columns()
{
    return kTaskColumns;
}

int tableWidth(double titleWidth)
{
    // The fraction is dropped as in the other width casts: 260.7 gives 260 + 1466 = 1726.
    return int(titleWidth) + 1466;
}

QString associatedText(const AssociateWith& links)
{
    // The row's fixed order differs from the form's: partners before teams.
    static const std::pair<AssociateWith::Kind, const char*> order[]
        = { { AssociateWith::Contact, "Contacts" }, { AssociateWith::Lead, "Leads" }, { AssociateWith::Deal, "Deals" },
              { AssociateWith::Partner, "Partners" }, { AssociateWith::Team, "Teams" } };
    // Names the kinds that have at least one link, not the links: two contacts and one team give
    // "Contacts, Teams". No links give an empty text.
    QStringList parts;
    for (const auto& [kind, word] : order)
        if (!links.list(kind).empty())
            parts.append(QString::fromLatin1(word));
    return parts.join(QStringLiteral(", "));
}

QStringList dueDateLines(const std::optional<QString>& due)
{
    // The number of lines tells the painter the case: none for no date, one for text that can't be
    // read, two for day and time.
    if (!due || due->isEmpty())
        return {};
    const QDateTime at = QDateTime::fromString(*due, Qt::ISODateWithMs);
    if (!at.isValid())
        return { *due };
    const QDateTime local = app_clock::local(at);
    // A fixed locale keeps month names and AM/PM English on every system; 13:05 local time becomes
    // "01:05 PM".
    const QLocale en(QLocale::English);
    return { en.toString(local, QStringLiteral("dd-MMM-yyyy")), en.toString(local, QStringLiteral("hh:mm AP")) };
}

QString notesShort(const QString& notes)
{
    const QString plain = task_text::notesPlainText(notes);
    // 40 characters stay whole; 41 become the first 40 and the ellipsis.
    return plain.size() > 40 ? plain.left(40) + QStringLiteral("\u2026") : plain;
}

bool notesExpandable(const QString& notes)
{
    // The limit must match notesShort(). Short notes with markup count as well, since "<b>Hi</b>"
    // loses its formatting in the cell.
    return task_text::notesPlainText(notes).size() > 40 || notes.contains(u'<');
}

QString tagName(const json::Object& tag)
{
    // A null value passes on to the next key: a null "tag_name" with "name" set to "VIP" gives
    // "VIP".
    for (const char* key : { "tag_name", "name", "label" })
        if (const json::Value* v = tag.if_contains(key); v && !v->is_null())
            return json::displayText(*v);
    return {};
}

namespace {
std::optional<QColor> taskTagColor(const json::Object& tag)
{
    // The first key with a value decides. If its text is empty or gives no colour, the later keys
    // are not tried.
    for (const char* key : { "color", "tag_color", "color_hex" })
        if (const json::Value* v = tag.if_contains(key); v && !v->is_null()) {
            const QString text = json::displayText(*v);
            return text.isEmpty() ? std::nullopt : task_text::colorFromHex(text);
        }
    return std::nullopt;
}
} // namespace

QColor tagForeground(const json::Object& tag)
{
    return taskTagColor(tag).value_or(QColor::fromRgba(tokens::kAccentIndigo));
}

QColor tagBackground(const json::Object& tag)
{
    if (auto c = taskTagColor(tag)) {
        QColor fill = *c;
        // The tag's own colour at 15 % keeps the name, drawn in the full colour, readable on it.
        fill.setAlphaF(0.15);
        return fill;
    }
    return QColor::fromRgba(tokens::kIndigoTint);
}

} // namespace task_table

TaskGroupModel::TaskGroupModel(QObject* parent)
    : DtRecordTableModel(task_table::columns(), parent, false)
{
}

void TaskGroupModel::setRows(QList<Row> rows)
{
    // The reset makes views drop their index widgets, and references from rowAt() end here, so the
    // caller must set up the composer's row again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const TaskGroupModel::Row& TaskGroupModel::rowAt(int row) const
{
    // The row must exist. The texts are made once and kept, so a task changed later needs
    // setRows() to show. The composer's row has no task to describe and is only marked as done.
    Row& r = m_rows[row];
    if (!r.textsMade && r.kind != ComposerRow) {
        r.due = task_table::dueDateLines(r.task.dueDate);
        r.associated = task_table::associatedText(r.task.associateWith);
        r.notes = task_table::notesShort(r.task.notes);
        r.reminder = task_text::reminderDisplayLabel(r.task.reminder);
    }
    r.textsMade = true;
    return r;
}

int TaskGroupModel::composerRow() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).kind == ComposerRow)
            return i;
    return -1;
}

void TaskGroupModel::setTitleWidth(double width)
{
    m_titleWidth = width;
    // Tells the views to ask again for section 0, whose width headerData() takes from
    // m_titleWidth.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

int TaskGroupModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

qint64 TaskGroupModel::recordId(int row) const
{
    // 0 stands for no record: a row out of range or the composer's.
    return row >= 0 && row < m_rows.size() && m_rows.at(row).kind != ComposerRow ? m_rows.at(row).task.id : 0;
}

QVariant TaskGroupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = rowAt(index.row());
    // The composer's row holds an empty task, whose values must not show as a record.
    if (r.kind == ComposerRow)
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case task_table::Title:
            return r.task.title;
        case task_table::Status:
            return r.task.status;
        case task_table::Priority:
            return r.task.priority;
        case task_table::Assignee:
            return r.task.assignedToDetail ? r.task.assignedToDetail->name : QString();
        case task_table::Reminder:
            return r.reminder;
        case task_table::Notes:
            return r.notes;
        default:
            // Tags, links, due date and actions end here; their delegate paints them from the row
            // itself.
            return {};
        }
    }
    if (role == Qt::UserRole)
        return r.task.id;
    return {};
}

QVariant TaskGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Both width roles below share this value, so the header and the columns can't disagree.
    const int width = section == task_table::Title ? int(m_titleWidth) : task_table::fixedWidth(section);
    if (role == Qt::SizeHintRole)
        return QSize(width, 44);
    if (role == dt::ColumnWidthRole)
        return width;
    return DtRecordTableModel::headerData(section, orientation, role);
}
