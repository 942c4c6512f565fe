#pragma once

// The navigation row of the paging footer: first, previous, the page list
// with gap marks, next and last. Painted as one widget and scaled down (never
// up) to fit its width, so a narrow window shrinks it instead of letting it
// overflow; held to a maximum width, it asks for all of it. It keeps no
// paging state: the footer sets the clamped current page and the page
// count, and the row reports requested pages.

#include <QWidget>

#include <functional>
#include <optional>

class DtFooterPagination : public QWidget {
    Q_OBJECT
public:
    enum class Kind { First, Previous, Page, Gap, Next, Last };
    struct Entry {
        Kind kind;
        int page = 0; // the page it requests (Page: its number)
        bool enabled = true; // buttons: whether they react
        QRectF rect; // at natural size, from the row's left
    };

    explicit DtFooterPagination(std::function<void(int)> onPageChanged, QWidget* parent = nullptr);

    void setPages(int currentPage, int pageCount);
    int currentPage() const { return m_current; }
    int pageCount() const { return m_count; }

    const QList<Entry>& entries() const { return m_entries; }
    // The entry's rectangle in widget coordinates, as drawn now.
    QRect entryRect(int i) const;
    // The first entry of that kind (and page, for Page), or -1.
    int indexOf(Kind kind, int page = 0) const;
    double naturalWidth() const { return m_naturalWidth; }
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    void rebuild();
    QPointF origin() const;
    int entryAt(const QPoint& pos) const;

    std::function<void(int)> m_onPageChanged;
    int m_current = 1;
    int m_count = 1;
    QList<Entry> m_entries;
    double m_naturalWidth = 0;
    int m_hover = -1;
    int m_pressed = -1;
};
