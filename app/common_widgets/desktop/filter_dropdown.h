#pragma once

// The dropdown of the single-choice filter rows: a filter box showing the
// chosen entry (or nothing) that opens a menu of all entries under itself.
// It offers no entry for "no choice".

#include <QWidget>

#include <functional>

class DtMenu;
class FilterBox;

class FilterDropdown : public QWidget {
    Q_OBJECT
public:
    FilterDropdown(QStringList entries, std::function<void(int index)> onChosen, QWidget* parent = nullptr);

    // -1 shows no choice.
    void setCurrent(int index);
    // The menu opens beside the box (at its left) rather than under it, and
    // below the row the dropdown stands in (its parent): in a column of
    // dropdowns next to their labels it then lies over the labels of the
    // rows below only, never over the next dropdown (a click aimed at that
    // one does not pick an entry of this one) nor over this row's labels,
    // which say what is being chosen for. Where there is no room below the
    // row it opens above it.
    void setOpensBeside(bool beside) { m_beside = beside; }
    int current() const { return m_current; }
    const QStringList& entries() const { return m_entries; }
    FilterBox* box() const { return m_box; }
    // The menu while it is open.
    DtMenu* openMenu();
    DtMenu* menu() const { return m_menu; }

private:
    QStringList m_entries;
    std::function<void(int)> m_onChosen;
    int m_current = -1;
    bool m_beside = false;
    FilterBox* m_box = nullptr;
    DtMenu* m_menu = nullptr;
};
