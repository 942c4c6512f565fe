#pragma once

// The naive build the table benchmarks measure beside the program: a list
// answer read by QJsonDocument into a QTableWidget of one item a cell (the
// first `columns` string values of each row).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>

namespace bench {

inline void fillNaiveTable(QTableWidget& table, const QByteArray& body, int columns)
{
    const QJsonArray rows = QJsonDocument::fromJson(body).object().value(QLatin1String("results")).toArray();
    table.clear();
    table.setColumnCount(columns);
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject row = rows.at(r).toObject();
        int c = 0;
        for (auto it = row.begin(); it != row.end() && c < columns; ++it)
            if (it.value().isString() || it.value().isNull())
                table.setItem(r, c++, new QTableWidgetItem(it.value().toString()));
    }
}

} // namespace bench
