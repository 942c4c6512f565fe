#include "utils/desktop_hand_off.h"

#include "utils/log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktop_hand_off {

namespace {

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

bool openLocal(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        qCWarning(lcApp) << "Refused to open a local path that does not exist";
        return false;
    }
    const QString absolute = info.absoluteFilePath();
    if (const Opener& o = handOffOpener())
        return o(absolute);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

bool composeWithAttachment(const MailDraft& draft)
{
    if (!QFileInfo::exists(draft.attachment))
        return false;
    if (const Composer& c = handOffComposer())
        return c(draft);
    QStringList args = composerCommand(draft);
    const QString program = QStandardPaths::findExecutable(args.takeFirst());
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, args);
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
