#pragma once

// A column of many entries that are widgets (a log, a feed), built a
// screenful at a time: the first entries when it is filled, the next ones
// whenever its end comes within a screen of the visible part of the scroll
// area around it. So a log of a thousand entries costs, to show, what the
// first screen of it costs; scrolling on builds the rest as it comes near.
//
// Outside a scroll area every entry is built at once. `build` runs on the
// window's thread, in order, once for each index.
//
// A column whose whole height counts from the start (a table under the
// first screen of a page: the scroll bar's length is the page's) builds
// every entry, a batch per turn of the event loop once shown, with
// `Fill::All`: the page opens without them and has them all a few turns on.

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>

class QAbstractScrollArea;
class QVBoxLayout;

class LazyColumn : public QWidget {
    Q_OBJECT
public:
    // Adds entry `index` (and what stands before it: a separator, a gap) to `column`.
    using Build = std::function<void(int index, QVBoxLayout* column)>;
    // Entries built before the column is first measured against its scroll area.
    static constexpr int kFirstBatch = 20;
    static constexpr int kBatch = 12;

    // When the entries are built.
    enum class Fill {
        // The first batch at once, then as the column's end comes near the view.
        NearView,
        // None at once, then every one, a batch per turn once shown.
        All,
    };

    explicit LazyColumn(QWidget* parent = nullptr);
    explicit LazyColumn(Fill fill, QWidget* parent = nullptr);

    // Where the user is in the column: the entries built and how far its
    // scroll area is scrolled.
    struct Place {
        int built = 0;
        int scrolled = 0;
    };
    Place place();

    // Drops what the column holds, then shows `count` entries made by `build`.
    void reset(int count, Build build);
    // The same, keeping `kept` (of this column or of the one it replaces):
    // as many entries are built as were, and the scroll area is put back
    // where it was once they are laid out. For a list rebuilt because its
    // rows changed (one more came, one was renamed), not for a new search.
    void reset(int count, Build build, Place kept);
    // Drops what the column holds; `widget` (a spinner, an empty state) alone.
    void showOnly(QWidget* widget);

    // Entries built at once by `reset` and then a turn at a time as the end
    // comes near (kFirstBatch and kBatch by default): fewer for entries so
    // tall that a screen holds a few.
    void setBatches(int first, int next)
    {
        m_firstBatch = std::max(1, first);
        m_batch = std::max(1, next);
    }

    int count() const { return m_count; }
    int builtCount() const { return m_built; }
    QVBoxLayout* column() const { return m_column; }

protected:
    bool event(QEvent* event) override;

private:
    void clear();
    void buildMore(int batch);
    // Builds on while the column's end is within a screen of what shows.
    void fillView();
    void scheduleFill();
    void restoreScroll();
    QAbstractScrollArea* scrollArea();

    Fill m_fill = Fill::NearView;
    QVBoxLayout* m_column = nullptr;
    Build m_build;
    int m_firstBatch = kFirstBatch;
    int m_batch = kBatch;
    int m_count = 0;
    int m_built = 0;
    bool m_fillQueued = false;
    int m_restoreTo = -1; // a scroll value to put back once the range holds it
    bool m_restoreQueued = false;
    QPointer<QAbstractScrollArea> m_area;
    quint64 m_generation = 0;
};
