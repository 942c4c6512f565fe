#pragma once

// The small read-only table that previews parsed rows in the import steps:
// a status bar ("Parsing complete" or "Data Preview", "Showing k of n
// rows"), then a sideways-scrolling table of the first five rows. Columns
// are 170 px wide, except that one or two columns share the width. With
// assignee names an "Assigned To" column follows the first, round-robin.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;

class SharedPreviewTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 5;
    static constexpr int kColumnWidth = 170;

    // `columns`: (source column index, header text) in display order; `rows`: the data rows.
    SharedPreviewTable(QList<QPair<int, QString>> columns, QList<QStringList> rows, QStringList assigneeNames,
        bool parsingComplete, QWidget* parent = nullptr);

    // The width each column gets when the table is offered `width`.
    static int columnWidthFor(int columnCount, int width);
    // The text a cell shows: "—" when the row is too short or the text empty.
    static QString cellText(const QStringList& row, int sourceIndex);

    QLabel* statusLabel() const { return m_status; }
    QLabel* countLabel() const { return m_count; }
    // The shown cell at (shown row, shown column); row -1 is the header.
    QLabel* cellAt(int row, int column) const;
    int shownColumnCount() const { return m_columnCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidths();

    int m_columnCount = 0;
    QList<QList<QLabel*>> m_cells; // header first
    QLabel* m_status = nullptr;
    QLabel* m_count = nullptr;
    QScrollArea* m_scroll = nullptr;
};
