#pragma once

// A new Google Sheet import: the sheet link (its errors under it), the
// sharing note, SUBMIT (once a tab is chosen and a name column mapped), the
// tab choice and LOAD DATA to Map & Preview. It opens clean.

#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class FilterDropdown;

class SheetImportDesktop : public QWidget {
    Q_OBJECT
public:
    explicit SheetImportDesktop(QWidget* parent = nullptr);
    ~SheetImportDesktop() override;

    QLineEdit* linkField() const;
    QLabel* linkError() const;
    FilterDropdown* tabPicker() const;
    QAbstractButton* submitButton() const;
    QAbstractButton* loadDataButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void rebuildTabs();
    QCoro::Task<> submit();

    struct Private;
    std::unique_ptr<Private> d;
};
