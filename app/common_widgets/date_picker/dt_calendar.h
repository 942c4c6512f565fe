#pragma once

// The kit's one month calendar, used by every date picker: the month and
// year over the week days (Sunday first), the previous and next months as
// chevrons, and six weeks of day cells painted in the kit's look (the
// chosen day filled blue, today ringed, the neighbouring months' days and
// the days outside the allowed range greyed; those cannot be chosen).
// The arrow keys move the chosen day, Page Up and Page Down the month.
// Its interface follows QCalendarWidget's where they meet.

#include <QDate>
#include <QWidget>

class QToolButton;

class DtCalendar : public QWidget {
    Q_OBJECT
public:
    explicit DtCalendar(QWidget* parent = nullptr);

    QDate selectedDate() const { return m_selected; }
    // Kept inside the range; the calendar turns to the day's month.
    void setSelectedDate(QDate date);
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }
    void setMinimumDate(QDate date);
    void setMaximumDate(QDate date);
    void setDateRange(QDate min, QDate max);

    int yearShown() const { return m_month.year(); }
    int monthShown() const { return m_month.month(); }
    void setCurrentPage(int year, int month);
    void showNextMonth();
    void showPreviousMonth();

    // Where a day of the shown six weeks lies (empty when it is not shown).
    QRect dayRect(QDate day) const;
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    bool isPickable(QDate day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void selectionChanged();
    void clicked(QDate date);
    void currentPageChanged(int year, int month);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    QDate firstShown() const;
    QRect gridRect() const;
    QDate dayAt(QPoint at) const;
    void choose(QDate day);
    void placeButtons();
    void updateButtons();

    QDate m_selected;
    QDate m_min;
    QDate m_max;
    QDate m_month; // its first day
    QDate m_hovered;
    QDate m_pressed;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
};
