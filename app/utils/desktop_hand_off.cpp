#include "utils/desktop_hand_off.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <QCoroSignal>

#include <chrono>

namespace desktop_hand_off {

namespace {

// How long a helper has to answer. One that is still running by then has
// started what it opens (a viewer or a composer may stay in the foreground
// of its helper until it is closed) and is left to run.
constexpr std::chrono::seconds kHelperAnswer { 10 };

Opener& handOffOpener()
{
    static Opener o;
    return o;
}

Composer& handOffComposer()
{
    static Composer c;
    return c;
}

// The answer of one helper, given once: its exit, its failure to start, or
// the end of the time it has to answer, whichever comes first.
class HelperAnswer final : public QObject {
    Q_OBJECT
public:
    explicit HelperAnswer(QProcess* process)
    {
        connect(process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            end(status == QProcess::NormalExit && code == 0 ? Outcome::opened : Outcome::failed, code);
        });
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                end(Outcome::unavailable, -1);
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            running = true;
            end(Outcome::opened, 0);
        });
        m_timer.start(kHelperAnswer);
    }

    Outcome outcome = Outcome::unavailable;
    int exitCode = 0;
    bool running = false; // still running when the time was up
    bool ended = false;

Q_SIGNALS:
    void done();

private:
    void end(Outcome o, int code)
    {
        if (ended)
            return;
        ended = true;
        outcome = o;
        exitCode = code;
        m_timer.stop();
        Q_EMIT done();
    }

    QTimer m_timer;
};

// Runs a desktop helper (xdg-open, xdg-email) and reads its answer. Its
// output goes nowhere: a helper left running must not depend on this
// program's pipes, and it is never killed, even when the program quits.
QCoro::Task<Outcome> runHelper(QString program, QStringList args)
{
    const QString name = QFileInfo(program).fileName();
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto answer = std::make_unique<HelperAnswer>(process);
    process->start();
    if (!answer->ended)
        co_await qCoro(answer.get(), &HelperAnswer::done);
    if (answer->running)
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    else
        process->deleteLater();
    if (answer->outcome == Outcome::unavailable)
        qCWarning(lcApp).noquote() << name << "could not be started";
    else if (answer->outcome == Outcome::failed)
        qCWarning(lcApp).noquote() << name << "opened nothing: exit status" << answer->exitCode;
    co_return answer->outcome;
}

} // namespace

QStringList composerCommand(const MailDraft& draft)
{
    QStringList args { QStringLiteral("xdg-email"), QStringLiteral("--utf8"), QStringLiteral("--subject"),
        draft.subject, QStringLiteral("--body"), draft.body, QStringLiteral("--attach"), draft.attachment };
    // The recipient as a mailto: link, so no address is ever read as an option.
    if (!draft.to.trimmed().isEmpty())
        args << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(draft.to.trimmed(), "@"));
    return args;
}

QCoro::Task<bool> openLocal(QString path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        qCWarning(lcApp) << "Refused to open a local path that does not exist";
        co_return false;
    }
    const QString absolute = info.absoluteFilePath();
    if (const Opener& o = handOffOpener())
        co_return o(absolute);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open says whether anything opened the file; QDesktopServices only
    // whether it could start xdg-open.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        co_return co_await runHelper(opener, { absolute }) == Outcome::opened;
#endif
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

bool openLinkThen(const QUrl& url, std::function<void()> unopened)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QCoro::connect(runHelper(opener, { url.toString(QUrl::FullyEncoded) }), QCoreApplication::instance(),
        [unopened = std::move(unopened)](Outcome outcome) {
            if (outcome != Outcome::opened && unopened)
                unopened();
        });
    return true;
#else
    Q_UNUSED(url);
    Q_UNUSED(unopened);
    return false;
#endif
}

QCoro::Task<Outcome> composeWithAttachment(MailDraft draft)
{
    if (!QFileInfo::exists(draft.attachment))
        co_return Outcome::unavailable;
    if (const Composer& c = handOffComposer())
        co_return c(draft) ? Outcome::opened : Outcome::unavailable;
    QStringList args = composerCommand(draft);
    const QString program = QStandardPaths::findExecutable(args.takeFirst());
    if (program.isEmpty())
        co_return Outcome::unavailable;
    co_return co_await runHelper(program, args);
}

Opener setOpener(Opener opener)
{
    return std::exchange(handOffOpener(), std::move(opener));
}

Composer setComposer(Composer composer)
{
    return std::exchange(handOffComposer(), std::move(composer));
}

} // namespace desktop_hand_off

#include "desktop_hand_off.moc"
