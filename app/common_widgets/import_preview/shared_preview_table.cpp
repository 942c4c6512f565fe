#include "common_widgets/import_preview/shared_preview_table.h"
#include "utils/shown_text.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* previewTableLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(shown_text::forLabel(text), parent);
    label->setTextFormat(Qt::PlainText);
    // The visible text gets shortened later, so the full one is kept here; without it a widened
    // column could not show its text again.
    label->setProperty("fullText", text);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

SharedPreviewTable::SharedPreviewTable(QList<QPair<int, QString>> columns, QList<QStringList> rows,
    QStringList assigneeNames, bool parsingComplete, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sharedPreviewTable"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#sharedPreviewTable{border:1px solid %1;border-radius:8px;background:white;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    // The margin of 1 keeps the children off the border. columnWidthFor subtracts the same 2 px
    // from the width, so change them together.
    auto* outer = box::column(this, { 1, 1, 1, 1 }, 0);

    // The count label gives this number beside the full number of rows, so a shortened preview can
    // be told from a complete one.
    const qsizetype shown = std::min<qsizetype>(kShownRows, rows.size());
    auto* bar = new QWidget(this);
    auto* barLayout = box::row(bar, { 12, 10, 12, 10 });
    auto* dot = new QLabel(bar);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(tokens::css(tokens::kEmerald)));
    m_status = previewTableLabel(parsingComplete ? QStringLiteral("Parsing complete") : QStringLiteral("Data Preview"),
        QStringLiteral("color:%1;font-size:12px;").arg(tokens::css(tokens::kTextCaptionSlate)), bar);
    m_status->setObjectName(QStringLiteral("previewStatus"));
    m_count = previewTableLabel(QStringLiteral("Showing %1 of %2 rows").arg(shown).arg(rows.size()),
        QStringLiteral("color:%1;font-size:12px;").arg(tokens::css(tokens::kTextCaptionSlate)), bar);
    m_count->setObjectName(QStringLiteral("previewCount"));
    barLayout->addWidget(dot);
    barLayout->addWidget(m_status);
    barLayout->addStretch(1);
    barLayout->addWidget(m_count);
    outer->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // No vertical bar is needed, as applyWidths fixes the height to that of the grid.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid keeps its own width, so many columns scroll sideways instead of being squeezed.
    m_scroll->setWidgetResizable(false);
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Display order: the first column, "Assigned To", then the others.
    struct Shown {
        // Index of the cell within a source row, which can differ from the display position; -1
        // for the assignee column, which has no source.
        int source;
        QString header;
        bool assignee;
    };
    // With columns Name (source 0) and Phone (source 2) and some assignees, the order is Name,
    // Assigned To, Phone. Without assignees the extra column is left out; without columns it
    // stands alone.
    QList<Shown> order;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        order.append({ columns.at(i).first, columns.at(i).second, false });
        if (i == 0 && !assigneeNames.isEmpty())
            order.append({ -1, QStringLiteral("Assigned To"), true });
    }
    if (columns.isEmpty() && !assigneeNames.isEmpty())
        order.append({ -1, QStringLiteral("Assigned To"), true });
    m_columnCount = int(order.size());

    QList<QLabel*> header;
    for (int c = 0; c < m_columnCount; ++c) {
        auto* cell = previewTableLabel(order.at(c).header.toUpper(),
            QStringLiteral("background:%1;color:%2;font-size:12px;font-weight:600;padding:10px 12px;"
                           "border-right:1px solid %3;")
                .arg(tokens::css(tokens::kPreviewHeaderFill), tokens::css(tokens::kTextCaptionSlate),
                    tokens::css(tokens::kPreviewHeaderRule)),
            grid);
        layout->addWidget(cell, 0, c);
        header.append(cell);
    }
    m_cells.append(header);
    for (qsizetype r = 0; r < shown; ++r) {
        QList<QLabel*> line;
        for (int c = 0; c < m_columnCount; ++c) {
            const Shown& col = order.at(c);
            QString text;
            QString style = QStringLiteral("background:white;min-height:50px;padding:0 12px;border-right:1px solid "
                                           "%1;border-top:1px solid %1;")
                                .arg(tokens::css(tokens::kBorderGrey));
            if (col.assignee) {
                // Assignees take turns down the rows: two names give first, second, first, and so
                // on. The modulo cannot be by zero, since an assignee column exists only when
                // there are names.
                text = assigneeNames.at(int(r % assigneeNames.size()));
                style += QStringLiteral("color:%1;").arg(tokens::css(tokens::kSuccessGreen));
            } else {
                text = cellText(rows.at(r), col.source);
                style += c == 0 ? QStringLiteral("color:%1;font-weight:700;").arg(tokens::css(tokens::kAccentBlue))
                                : QStringLiteral("color:%1;").arg(tokens::css(tokens::kTextCaptionSlate));
            }
            auto* cell = previewTableLabel(text, style, grid);
            cell->setMinimumHeight(50);
            // Grid row 0 is the header, so data row r goes to r + 1, the same offset as in
            // `m_cells`.
            layout->addWidget(cell, int(r) + 1, c);
            line.append(cell);
        }
        m_cells.append(line);
    }
    // Hands the grid, created without a parent, to the scroll area, which owns it from here. This
    // must come before applyWidths, which measures the grid through the scroll area.
    m_scroll->setWidget(grid);
    outer->addWidget(m_scroll);
    applyWidths();
}

// One or two columns share the width: 402 px gives 400 for one and 200 each for two. More columns,
// none, or a width of 2 or less get the fixed width. The division rounds down, so an odd width
// leaves a pixel over.
int SharedPreviewTable::columnWidthFor(int columnCount, int width)
{
    if (columnCount != 1 && columnCount != 2)
        return kColumnWidth;
    const int available = width - 2;
    return available > 0 ? available / columnCount : kColumnWidth;
}

// A short row is normal input: a missing cell and an empty one both show as a dash.
QString SharedPreviewTable::cellText(const QStringList& row, int sourceIndex)
{
    if (sourceIndex < 0 || sourceIndex >= row.size() || row.at(sourceIndex).isEmpty())
        return QStringLiteral("—");
    return row.at(sourceIndex);
}

// `row` counts data rows from 0, and -1 gives the header. `column` is the display position, with
// "Assigned To" counted. Out of range gives null.
QLabel* SharedPreviewTable::cellAt(int row, int column) const
{
    const int line = row + 1;
    if (line < 0 || line >= m_cells.size() || column < 0 || column >= m_cells.at(line).size())
        return nullptr;
    return m_cells.at(line).at(column);
}

void SharedPreviewTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

void SharedPreviewTable::applyWidths()
{
    const int w = columnWidthFor(m_columnCount, width());
    // A cell's text longer than its column ends in "…", the whole text its
    // tooltip (the cells' side padding is 12 px, their rule 1 px).
    const int room = std::max(0, w - 2 * 12 - 1);
    for (const QList<QLabel*>& line : m_cells)
        for (QLabel* cell : line) {
            cell->setFixedWidth(w);
            // Applies the style sheet's font before measuring; otherwise the text could be
            // shortened by the metrics of another font size or weight.
            cell->ensurePolished();
            const QString full = cell->property("fullText").toString();
            const QString shown = cell->fontMetrics().elidedText(full, Qt::ElideRight, room);
            cell->setText(shown);
            // Clears the tooltip again once a wider column shows the whole text.
            cell->setToolTip(shown == full ? QString() : plainToolTip(full));
        }
    if (QWidget* grid = m_scroll->widget()) {
        // Comes after the loop because the grid's size depends on the widths just set. The height
        // of the horizontal bar is added only when the grid is wider than the viewport, so that
        // the bar does not cover the last row.
        grid->adjustSize();
        m_scroll->setFixedHeight(grid->sizeHint().height()
            + (grid->sizeHint().width() > m_scroll->viewport()->width()
                    ? m_scroll->horizontalScrollBar()->sizeHint().height()
                    : 0));
    }
}
