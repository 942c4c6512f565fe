/*
 * Hands the brain controller its file picker, installs the LinkedIn screens and registers the
 * controller last, so both are in place before it can be looked up.
 */
#include "bindings/brain_binding.h"

#include "bindings/linkedin_binding.h"
#include "controller/brain/brain_controller.h"
#include "utils/file_dialog.h"

#include <QFile>
#include <QFileInfo>

namespace brain_binding {

// One .pdf or .txt file, read into memory.
QCoro::Task<std::optional<PickedDocument>> pickDocument()
{
    const QString chosen
        = co_await askOpenPath(QStringLiteral("Choose a file"), QString(), QStringLiteral("Documents (*.pdf *.txt)"));
    if (chosen.isEmpty())
        co_return std::nullopt;
    QFile file(chosen);
    PickedDocument picked;
    picked.name = QFileInfo(file).fileName();
    // A file that fails to open is still returned, with its name and hasData false, which keeps it
    // distinct from the nullopt of an empty path.
    picked.hasData = file.open(QIODevice::ReadOnly);
    if (picked.hasData)
        picked.bytes = file.readAll();
    co_return picked;
}

} // namespace brain_binding

void BrainBinding::dependencies()
{
    // A function-local static is initialised once per process, so later calls leave the hook as it
    // is.
    static const bool installed = [] {
        BrainController::platform().pickDocument = brain_binding::pickDocument;
        return true;
    }();
    Q_UNUSED(installed);
    LinkedinBinding::installUi();
    brain_bindings::registerBrainController();
}
