#pragma once

// The header row of a kit table: every section drawn as a DtColHeader on the
// header fill, with the model's SortableRole deciding which sections react.
// The sort state is the view's sort indicator, set by the table shell; a
// click on a sortable section emits `sortClicked`, nothing else.

#include <QHeaderView>

class DtHeaderView : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kPadding = 12;

    explicit DtHeaderView(QWidget* parent = nullptr);

    bool isSortable(int section) const;
    // -1 for none.
    void setSortState(int section, bool ascending);
    int activeSection() const { return m_active; }
    bool ascending() const { return m_ascending; }

Q_SIGNALS:
    void sortClicked(int section);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    int m_active = -1;
    bool m_ascending = true;
};
