#pragma once

// The step views of the compact import stepper, each a view of the one
// registered BulkImportController (they keep no import state of their own):
// the upload step (a file card, or a sheet link with its tab picker, and the
// preview of the rows), the column mapping step with its product tags card,
// the lead assignment step and the review step with its assignment estimate.
// Each is created afresh when its step becomes current.

#include "common_widgets/import_preview/import_wizard_parts.h"
#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"

#include <QPair>
#include <QPointer>
#include <QWidget>

class AppTextField;
class DealsController;
class QLineEdit;
class QVBoxLayout;

namespace import_compact {

// The registered import controller; null when none is.
BulkImportController* importer();

// A part of a step that is built anew from the controller: the earlier
// content goes when the new one is set.
class RebuiltArea : public QWidget {
public:
    explicit RebuiltArea(const QString& name, QWidget* parent = nullptr);
    void set(QWidget* content);
    QWidget* content() const { return m_content; }

private:
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

// The preview of the upload step: every header cell as a column, the rows after the header.
QWidget* uploadPreview(const spreadsheet::Rows& rows, const QString& source, QWidget* parent);

} // namespace import_compact

class ImportUpload : public QWidget {
    Q_OBJECT
public:
    explicit ImportUpload(ImportContactType type, QWidget* parent = nullptr);
    AppTextField* linkField() const { return m_link; }

private:
    void buildFile();
    void buildSheet();
    QPointer<BulkImportController> m_c;
    AppTextField* m_link = nullptr;
    core::Lifetime m_lifetime { this };
};

class ProductTagsCard : public QWidget {
    Q_OBJECT
public:
    explicit ProductTagsCard(QWidget* parent = nullptr);
    ~ProductTagsCard() override;

    QLineEdit* searchField() const { return m_search; }
    bool isOpen() const { return m_open; }
    // Whether "Create \"text\"" is offered for `text` over the shown tags.
    static bool offersCreate(const QString& text, const QList<json::Object>& shownTags);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpen(bool open);
    void rebuildChips();
    void rebuildSuggestions();
    void chooseTag(const QString& name);
    void createTag();
    void settle();

    QPointer<BulkImportController> m_c;
    QPointer<DealsController> m_deals;
    QLineEdit* m_search = nullptr;
    class QPushButton* m_arrow = nullptr;
    import_compact::RebuiltArea* m_chips = nullptr;
    import_compact::RebuiltArea* m_suggestions = nullptr;
    bool m_open = false;
    core::Lifetime m_lifetime { this };
};

class ImportColumnMapping : public QWidget {
    Q_OBJECT
public:
    explicit ImportColumnMapping(ImportContactType type, QWidget* parent = nullptr);

private:
    void buildColumns();
    void rebuild();

    QPointer<BulkImportController> m_c;
    QList<import_wizard::SampleColumn> m_columns;
    import_compact::RebuiltArea* m_progress = nullptr;
    import_compact::RebuiltArea* m_warning = nullptr;
    import_compact::RebuiltArea* m_cards = nullptr;
    core::Lifetime m_lifetime { this };
};

class ImportLeadAssignment : public QWidget {
    Q_OBJECT
public:
    explicit ImportLeadAssignment(ImportContactType type, QWidget* parent = nullptr);
    QString method() const { return m_method; }

private:
    void rebuild();
    void openPicker();

    QPointer<BulkImportController> m_c;
    import_compact::RebuiltArea* m_body = nullptr;
    QString m_method = QStringLiteral("Round Robin");
    core::Lifetime m_lifetime { this };
};

class ImportDataPreview : public QWidget {
    Q_OBJECT
public:
    explicit ImportDataPreview(ImportContactType type, QWidget* parent = nullptr);

    // Each distinct name and its estimated count, in order of first appearance: the first
    // total mod n positions take one more; a repeated name holds its later position's count.
    static QList<QPair<QString, int>> calculateDistribution(int total, const QStringList& names);
    // The review's columns: the mapped ones under their attribute, else every header cell.
    static QList<QPair<int, QString>> previewColumns(const spreadsheet::Rows& rows, const ColumnMapping& mapping);

private:
    void rebuild();

    QPointer<BulkImportController> m_c;
    import_compact::RebuiltArea* m_body = nullptr;
    core::Lifetime m_lifetime { this };
};
