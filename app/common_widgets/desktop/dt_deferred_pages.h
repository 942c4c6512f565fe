#pragma once

// Pages of which only the current one exists until another is selected:
// each page is built by its factory the first time it is shown, inside its
// final parent, and kept afterwards. A tabbed screen builds its first tab's
// body at once and the others on first selection, so opening the screen
// costs one body, not all of them. `reset` drops the built pages (the record
// they show was replaced).

#include <QWidget>

#include <functional>
#include <vector>

class QStackedLayout;

class DtDeferredPages : public QWidget {
    Q_OBJECT
public:
    // The factory builds its page as a child of `parent`.
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit DtDeferredPages(QWidget* parent = nullptr);
    // Returns the page's index; nothing is built yet.
    int addPage(Factory factory);
    // Builds the page on first use, then shows it.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    // The page at `index` if it has been built.
    QWidget* builtPage(int index) const;
    void reset();

private:
    QStackedLayout* m_stack;
    std::vector<Factory> m_factories;
    std::vector<QWidget*> m_pages;
    int m_current = -1;
};
