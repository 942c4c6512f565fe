/*
 * Walks an import through a list of steps that is worked out afresh from the controller whenever
 * it is needed, with m_step as the index into it. showStep() is the one place that changes the
 * index, and it updates the indicator, the buttons and the scrolled content together. Next goes
 * through onStepContinue(), which checks the step being left and then either advances or starts
 * finishImport(). That coroutine can outlive the screen, so it holds its own guards, and
 * m_finishing keeps Next and Back from acting while it runs.
 */
#include "pages/bulk_import/compact/import_contact_from_source_screen.h"

#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/import_preview/import_step_indicator.h"
#include "common_widgets/import_preview/import_wizard_parts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/bulk_import/compact/import_steps.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

enum class Step { upload, mapping, assign, review };

// The same index can mean different steps: index 2 is Assign when lead assignment is shown and
// Review when it is not. Callers therefore look the step up in this list instead of comparing
// numbers. A null controller gives the three-step list.
QList<Step> stepsFor(const BulkImportController* c)
{
    if (c && c->showLeadAssignment())
        return { Step::upload, Step::mapping, Step::assign, Step::review };
    return { Step::upload, Step::mapping, Step::review };
}

} // namespace

QWidget* ImportContactFromSourceScreen::fromRoute()
{
    const QVariant argument = core::Navigator::instance().arguments();
    std::optional<ImportContactType> type;
    // canConvert() alone would also accept values that merely convert to the enum, such as an
    // integer, so the exact type is required too. Any other argument leaves the type empty, and
    // the constructor then shows its error text.
    if (argument.canConvert<ImportContactType>() && argument.metaType() == QMetaType::fromType<ImportContactType>())
        type = argument.value<ImportContactType>();
    return new ImportContactFromSourceScreen(type);
}

ImportContactFromSourceScreen::ImportContactFromSourceScreen(std::optional<ImportContactType> type, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_c(core::isRegistered<BulkImportController>() ? core::find<BulkImportController>() : nullptr)
{
    QVBoxLayout* layout = import_wizard::screenColumn(
        this, QStringLiteral("importContactFromSourceScreen"), QStringLiteral("Import Contacts"));
    // Past this check m_type holds a value, which the later dereferences of it rely on. On the
    // error path the indicator, scroll area and buttons stay null, so showStep() must not be
    // called on such a screen.
    if (!m_type || !m_c) {
        auto* error = new QLabel(QStringLiteral("Error: No import type specified"), this);
        error->setObjectName(QStringLiteral("importTypeError"));
        error->setAlignment(Qt::AlignCenter);
        layout->addWidget(error, 1);
        return;
    }
    m_indicator = new ImportStepIndicator(
        stepTitles(), [this](int done) { showStep(done); }, this);
    layout->addWidget(m_indicator);
    useThinScrollBars(this);
    m_scroll = import_wizard::stepScroll(QStringLiteral("importStepScroll"), this);
    layout->addWidget(m_scroll, 1);

    PrimaryButton::Options primary;
    primary.onPressed = [this] { onStepContinue(); };
    const import_wizard::ButtonBar bar
        = import_wizard::buttonBar(tokens::kAccentBlue, tokens::kAccentBlue, QStringLiteral("8px"), primary, this);
    m_back = bar.back;
    m_next = bar.primary;
    m_next->setObjectName(QStringLiteral("importNext"));
    connect(m_back, &QPushButton::clicked, this, [this] { onStepCancel(); });
    layout->addWidget(bar.bar);
    // Comes last because showStep() uses the indicator, both buttons and the scroll area.
    showStep(0);
}

QStringList ImportContactFromSourceScreen::stepTitles() const
{
    QStringList titles;
    for (Step s : stepsFor(m_c)) {
        switch (s) {
        case Step::upload:
            titles << QStringLiteral("Upload");
            break;
        case Step::mapping:
            titles << QStringLiteral("Mapping");
            break;
        case Step::assign:
            titles << QStringLiteral("Assign");
            break;
        case Step::review:
            titles << QStringLiteral("Review");
            break;
        }
    }
    return titles;
}

void ImportContactFromSourceScreen::showStep(int step)
{
    const QList<Step> steps = stepsFor(m_c);
    // The index is clamped to the current list, so showStep(3) ends on index 2, Review, when only
    // three steps apply.
    m_step = std::clamp(step, 0, int(steps.size()) - 1);
    m_indicator->setTitles(stepTitles());
    m_indicator->setStep(m_step);
    m_back->setVisible(m_step > 0);
    m_next->setLabel(m_step == steps.size() - 1 ? QStringLiteral("Finish") : QStringLiteral("Next"));
    QWidget* content = nullptr;
    // A step's widget is built anew on each visit and gets only the import type, so whatever must
    // survive moving between steps has to be kept outside it.
    switch (steps.at(m_step)) {
    case Step::upload:
        content = new ImportUpload(*m_type);
        break;
    case Step::mapping:
        content = new ImportColumnMapping(*m_type);
        break;
    case Step::assign:
        content = new ImportLeadAssignment(*m_type);
        break;
    case Step::review:
        content = new ImportDataPreview(*m_type);
        break;
    }
    // setWidget() would delete the previous widget at once. Taking it out first passes ownership
    // here, and deleteLater() keeps it alive until a handler still running inside it has returned.
    // On the first call there is nothing to take.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_content = content;
    m_scroll->setWidget(content);
}

void ImportContactFromSourceScreen::onStepContinue()
{
    if (!m_c || m_finishing)
        return;
    const QList<Step> steps = stepsFor(m_c);
    const Step current = steps.at(std::clamp(m_step, 0, int(steps.size()) - 1));
    // Only a file import needs parsed rows here; other types pass this step without them.
    if (current == Step::upload && *m_type == ImportContactType::file && m_c->parsedRows.peek().isEmpty()) {
        customSnackBar(QStringLiteral("Please upload a file first"), ToastType::failed);
        return;
    }
    if (current == Step::mapping && !m_c->triggerMappingValidation()) {
        customSnackBar(
            QStringLiteral("Action Required! Please map the First Name column to continue."), ToastType::warning);
        return;
    }
    // An empty assignee list blocks only while automatic assignment is on. With it off, the step
    // can be left without choosing anyone.
    if (current == Step::assign && m_c->autoAssignEnabled.peek() && m_c->assignees.peek().isEmpty()) {
        customSnackBar(QStringLiteral("Please select at least one team member to continue."), ToastType::warning);
        return;
    }
    if (m_step < steps.size() - 1)
        showStep(m_step + 1);
    else
        m_lifetime.start(finishImport());
}

void ImportContactFromSourceScreen::onStepCancel()
{
    if (m_step > 0 && !m_finishing)
        showStep(m_step - 1);
}

QCoro::Task<> ImportContactFromSourceScreen::finishImport()
{
    // The guard, the weak controller pointer and the copied type are taken before the first
    // suspension, because the screen may be destroyed while the upload is awaited.
    const auto alive = m_lifetime.guard();
    QPointer<BulkImportController> c = m_c;
    const ImportContactType type = *m_type;
    if (!c)
        co_return;
    m_finishing = true;
    // A spinner over the screen that neither a tap outside nor Escape closes.
    QPointer<OverlayLayer> busy;
    // Without an overlay host the import still runs, just with no spinner; m_finishing alone then
    // blocks a second start.
    if (OverlayHost* host = OverlayHost::instance()) {
        auto* spinner = new CircularProgress(44, QColor::fromRgba(tokens::kAccentBlue));
        spinner->setObjectName(QStringLiteral("importSubmitSpinner"));
        OverlayOptions options;
        options.dismissOnBarrier = false;
        options.dismissOnEscape = false;
        busy = host->push(spinner, options);
    }
    const bool ok = co_await c->submitImport(type);
    // The spinner was pushed onto the overlay host, so it is closed before the check for the
    // screen. Returning first would leave up a layer that the user cannot dismiss.
    if (busy)
        busy->close();
    // No member may be touched before this check, since the screen may be gone by now.
    if (!alive || !c)
        co_return;
    m_finishing = false;
    if (ok) {
        customSnackBar(QStringLiteral("Contacts imported successfully!"), ToastType::success);
        // The controller is reset before navigating, and nothing of the screen is used after
        // back(), which may take the screen down.
        c->resetImport();
        core::Navigator::instance().back();
        co_return;
    }
    // After a failure the screen stays on its last step with the controller not reset, so Finish
    // can be pressed again. The controller's own message is preferred over the general one.
    const QString error = c->submitError.peek();
    customSnackBar(
        error.isEmpty() ? QStringLiteral("Failed to import contacts. Please try again.") : error, ToastType::failed);
}
