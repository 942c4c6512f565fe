#pragma once

// The content of the right-hand picker drawers (countries, time zones): a
// header with the title and a close button 52 px below the top, a line, a
// search box focused on opening that reports every edit at once, and a list
// of fixed-height rows painted by the caller's delegate. A click on a row
// reports its row number.

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QAbstractItemDelegate;
class QLineEdit;
class QListView;

class PickerDrawerPanel : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString searchHint;
        QAbstractItemModel* model = nullptr; // taken over
        QAbstractItemDelegate* delegate = nullptr; // taken over
        int rowHeight = 52;
        std::function<void(const QString&)> onQuery;
        std::function<void(int row)> onRowClicked;
    };

    explicit PickerDrawerPanel(Options options, QWidget* parent = nullptr);

    QLineEdit* search() const { return m_search; }
    QListView* list() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Options m_options;
    QLineEdit* m_search;
    QListView* m_list;
};
