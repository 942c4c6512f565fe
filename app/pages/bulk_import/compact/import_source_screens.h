#pragma once

// The compact ways into an import: the entry screen of /bulk-import-contact
// (import from a file, upload from a sheet, sync with Google) and the saved
// sheet imports of /import-google-sheet, one card per saved configuration
// (open its sheet, sync it, delete it) with pull-to-refresh and load-more,
// and a round add button that starts a new sheet import. Both read the
// registered BulkImportController.

#include "core/lifetime.h"
#include "models/bulk_import/google_sheet_config_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class AppSmartRefresh;
class BulkImportController;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class BulkImportContactScreen : public QWidget {
    Q_OBJECT
public:
    explicit BulkImportContactScreen(QWidget* parent = nullptr);
    // The three cards, top to bottom.
    QList<QWidget*> cards() const { return m_cards; }

private:
    QList<QWidget*> m_cards;
};

class GoogleSheetConfigCard : public QWidget {
    Q_OBJECT
public:
    GoogleSheetConfigCard(GoogleSheetConfigModel config, QWidget* parent = nullptr);
    QPushButton* syncButton() const { return m_sync; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> sync();
    QCoro::Task<> remove();

    GoogleSheetConfigModel m_config;
    bool m_pressed = false; // the left press began on the card itself
    QPushButton* m_sync = nullptr;
    QPushButton* m_delete = nullptr;
};

class ImportGoogleSheetScreen : public QWidget {
    Q_OBJECT
public:
    explicit ImportGoogleSheetScreen(QWidget* parent = nullptr);
    QPushButton* addButton() const { return m_add; }
    AppSmartRefresh* refresher() const { return m_refresh; }
    QList<GoogleSheetConfigCard*> shownCards() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placeAddButton();

    QPointer<BulkImportController> m_c;
    QWidget* m_stateArea = nullptr;
    QVBoxLayout* m_stateLayout = nullptr;
    QScrollArea* m_scroll = nullptr;
    AppSmartRefresh* m_refresh = nullptr;
    QWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    core::Lifetime m_lifetime { this };
};
