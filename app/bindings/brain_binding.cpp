#include "bindings/brain_binding.h"

#include "bindings/linkedin_binding.h"
#include "controller/brain/brain_controller.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

namespace brain_binding {

// One .pdf or .txt file, read into memory.
QCoro::Task<std::optional<PickedDocument>> pickDocument()
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), QStringLiteral("Choose a file"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Documents (*.pdf *.txt)"));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    QFile file(dialog->selectedFiles().constFirst());
    PickedDocument picked;
    picked.name = QFileInfo(file).fileName();
    picked.hasData = file.open(QIODevice::ReadOnly);
    if (picked.hasData)
        picked.bytes = file.readAll();
    co_return picked;
}

} // namespace brain_binding

void BrainBinding::dependencies()
{
    static const bool installed = [] {
        BrainController::platform().pickDocument = brain_binding::pickDocument;
        return true;
    }();
    Q_UNUSED(installed);
    LinkedinBinding::installUi();
    brain_bindings::registerBrainController();
}
