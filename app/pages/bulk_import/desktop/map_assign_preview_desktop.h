#pragma once

// Map & Preview, the last page of a desktop import: an attribute for every
// column of the loaded rows, the round-robin assignment, the first five data
// rows, and "Submit import" (a name column first). After an accepted upload
// it returns two pages.

#include "controller/bulk_import_controller.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class FilterDropdown;

class MapAssignPreviewDesktop : public QWidget {
    Q_OBJECT
public:
    explicit MapAssignPreviewDesktop(ImportContactType source, QWidget* parent = nullptr);
    ~MapAssignPreviewDesktop() override;

    // "First 3 rows from your file.", "First 5 of 120 rows from your file."
    static QString previewDescription(int dataRows);

    ImportContactType source() const { return m_source; }
    QList<FilterDropdown*> attributePickers() const;
    QList<QAbstractButton*> memberChips() const;
    QAbstractButton* autoAssignSwitch() const;
    QAbstractButton* submitButton() const;
    QLabel* previewDescriptionLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void refreshAssignment();
    QCoro::Task<> submit();

    ImportContactType m_source;
    struct Private;
    std::unique_ptr<Private> d;
};
