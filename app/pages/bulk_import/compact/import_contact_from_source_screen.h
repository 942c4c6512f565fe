#pragma once

// The screen of /import-contact-from-source: one import walked through its
// steps (Upload, Mapping, Assign unless the user is a partner, Review) over
// the registered BulkImportController, with the numbered step row on top and
// Back / Next (Finish on the last step) at the bottom. Next checks the step
// it leaves; Finish uploads behind a modal spinner, and a successful import
// resets the controller and closes the screen. The import's source is the
// route's argument, fixed for the screen's life.

#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ImportStepIndicator;
class PrimaryButton;
class QPushButton;
class QScrollArea;

class ImportContactFromSourceScreen : public QWidget {
    Q_OBJECT
public:
    explicit ImportContactFromSourceScreen(std::optional<ImportContactType> type, QWidget* parent = nullptr);
    // The screen of the route, its source read from the route's argument.
    static QWidget* fromRoute();

    // The step titles for the signed-in role.
    QStringList stepTitles() const;
    int currentStep() const { return m_step; }
    ImportStepIndicator* indicator() const { return m_indicator; }
    PrimaryButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }
    QWidget* stepContent() const { return m_content; }

private:
    void showStep(int step);
    void onStepContinue();
    void onStepCancel();
    QCoro::Task<> finishImport();

    std::optional<ImportContactType> m_type;
    QPointer<BulkImportController> m_c;
    ImportStepIndicator* m_indicator = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    PrimaryButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
    int m_step = 0;
    bool m_finishing = false;
    core::Lifetime m_lifetime { this };
};
