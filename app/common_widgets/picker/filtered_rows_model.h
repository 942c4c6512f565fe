#pragma once

// A list model of fixed rows narrowed by a query as the user types: every
// row while the query is empty, else the rows `matches` keeps, in their
// order. A subclass says what a row shows for each role.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

template <class Row> class FilteredRowsModel : public QAbstractListModel {
public:
    explicit FilteredRowsModel(QList<Row> all, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_all(std::move(all))
        , m_filtered(m_all)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_filtered.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_filtered.size())
            return {};
        return rowData(m_filtered.at(index.row()), role);
    }

    // The rows `matches` keeps for `query`; empty: every row.
    void setQuery(const QString& query)
    {
        beginResetModel();
        if (query.isEmpty()) {
            m_filtered = m_all;
        } else {
            m_filtered.clear();
            for (const Row& row : std::as_const(m_all))
                if (matches(row, query))
                    m_filtered.append(row);
        }
        endResetModel();
    }
    const QList<Row>& rows() const { return m_filtered; }

protected:
    virtual QVariant rowData(const Row& row, int role) const = 0;
    virtual bool matches(const Row& row, const QString& query) const = 0;

private:
    QList<Row> m_all;
    QList<Row> m_filtered;
};
