#pragma once

// A list model over a fixed set of rows of which it shows those matching a
// query (the country and time-zone pickers). The subclass gives its cells
// (`data`, through `shownAt`) and its match or rank; the rows, their count,
// their order and the reset on a new query are here.

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

template <class T> class FilteredListModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }

    // The rows the last query kept, in their order.
    const QList<T>& rows() const { return m_shown; }

protected:
    explicit FilteredListModel(QList<T> all, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_all(std::move(all))
        , m_shown(m_all)
    {
    }

    // The shown row an index names; null for an invalid index or one past the rows.
    const T* shownAt(const QModelIndex& index) const
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_shown.size())
            return nullptr;
        return &m_shown.at(index.row());
    }

    // Every row for an empty query, else the rows `matches` accepts.
    template <class Matches> void showMatching(const QString& query, Matches matches)
    {
        beginResetModel();
        if (query.isEmpty()) {
            m_shown = m_all;
        } else {
            m_shown.clear();
            for (const T& row : std::as_const(m_all))
                if (matches(row))
                    m_shown.append(row);
        }
        endResetModel();
    }

    // Every row for an empty query, else the rows `rankOf` gives a rank
    // (search_rank: a lower one first; kNone leaves the row out), ties in
    // their order.
    template <class RankOf> void showRanked(const QString& query, RankOf rankOf)
    {
        beginResetModel();
        if (query.isEmpty()) {
            m_shown = m_all;
        } else {
            QList<std::pair<int, qsizetype>> found;
            for (qsizetype i = 0; i < m_all.size(); ++i)
                if (const int rank = rankOf(m_all.at(i)); rank >= 0)
                    found.append({ rank, i });
            std::stable_sort(
                found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            m_shown.clear();
            for (const auto& f : std::as_const(found))
                m_shown.append(m_all.at(f.second));
        }
        endResetModel();
    }

private:
    QList<T> m_all;
    QList<T> m_shown;
};
