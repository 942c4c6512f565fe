#include "utils/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <QCoroSignal>

#include <memory>
#include <utility>

namespace file_dialog {
namespace {

// Fires once, when the dialog has finished or is gone, whichever is first.
class Outcome final : public QObject {
    Q_OBJECT
public:
    explicit Outcome(QFileDialog* dialog)
    {
        connect(dialog, &QFileDialog::finished, this, [this, dialog](int result) {
            if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
                path = dialog->selectedFiles().constFirst();
            end();
        });
        connect(dialog, &QObject::destroyed, this, [this] { end(); });
    }

    QString path;
    bool ended = false;

Q_SIGNALS:
    void done();

private:
    void end()
    {
        if (ended)
            return;
        ended = true;
        Q_EMIT done();
    }
};

// The window the dialog stands over: the active one, unless that is a
// dialog on its way out (a file dialog just answered, deleted soon, would
// take the next one with it).
QWidget* dialogParent()
{
    QWidget* window = QApplication::activeWindow();
    while (window && (!window->isVisible() || qobject_cast<QFileDialog*>(window)))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

OverwriteQuestion& overwriteQuestion()
{
    static OverwriteQuestion question;
    return question;
}

// One showing of the platform's dialog; its answer, or an empty path.
QCoro::Task<QString> askOnce(Request request, bool confirmsOverwrite)
{
    QPointer<QFileDialog> dialog = new QFileDialog(dialogParent(), request.title, QString(), request.filter);
    if (request.mode == Mode::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        const QFileInfo suggested(request.start);
        dialog->setDirectory(suggested.dir().exists() ? suggested.absolutePath() : QDir::homePath());
        dialog->selectFile(suggested.fileName());
        // The question comes from the program, in its own look.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !confirmsOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // A folder that is not there (no Pictures folder yet) would leave the
        // dialog at the file system's root: the home folder instead.
        dialog->setDirectory(
            !request.start.isEmpty() && QDir(request.start).exists() ? request.start : QDir::homePath());
    }
    auto outcome = std::make_unique<Outcome>(dialog.data());
    dialog->open();
    if (!outcome->ended)
        co_await qCoro(outcome.get(), &Outcome::done);
    if (dialog)
        dialog->deleteLater();
    co_return outcome->path;
}

} // namespace

OverwriteQuestion setOverwriteQuestion(OverwriteQuestion question)
{
    return std::exchange(overwriteQuestion(), std::move(question));
}

QCoro::Task<QString> ask(Request request)
{
    // A copy: the question may be replaced while one is asked.
    const OverwriteQuestion question = request.mode == Mode::Save ? overwriteQuestion() : OverwriteQuestion();
    for (;;) {
        const QString path = co_await askOnce(request, !question);
        if (path.isEmpty() || !question || !QFileInfo::exists(path))
            co_return path;
        if (co_await question(path))
            co_return path;
        // Not to be replaced: the dialog again, at that file, for another name.
        request.start = path;
    }
}

} // namespace file_dialog

QCoro::Task<QString> askOpenPath(QString title, QString folder, QString filter)
{
    return file_dialog::ask({ file_dialog::Mode::Open, std::move(title), std::move(folder), std::move(filter) });
}

QCoro::Task<QString> askSavePath(QString title, QString suggestedName, QString filter)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return file_dialog::ask(
        { file_dialog::Mode::Save, std::move(title), QDir(downloads).filePath(suggestedName), std::move(filter) });
}

#include "file_dialog.moc"
