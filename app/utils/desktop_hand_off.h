#pragma once

// Handing a file the program wrote to the desktop: opening it with its
// default application (the desktop's stand-in for a share sheet), and the
// e-mail composer with a file attached where the desktop offers one
// (`xdg-email --attach`). Only existing local files are handed over, by
// their path (never a link built from outside text); arguments go to the
// helper as a list, never through a shell. A helper that answers with a
// failing exit status (xdg-open with no viewer, xdg-email with "no method
// available") has not opened anything, and the caller says so; one still
// running after a few seconds has started its program. Tests replace both
// hand-offs, or put helpers of their own first on PATH.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <functional>

namespace desktop_hand_off {

struct MailDraft {
    QString to; // may be empty
    QString subject;
    QString body; // plain text
    QString attachment; // a local file
};

// What a hand-off came to.
enum class Outcome {
    opened,
    failed, // the helper ran and answered that it opened nothing
    unavailable, // no helper for it on this desktop
};

// Opens an existing local file or folder with the desktop's default
// application; false when there is none or nothing opened it.
QCoro::Task<bool> openLocal(QString path);
// Hands a mail or phone link (`mailto:`, `tel:`, built by the link
// launcher) to the desktop's helper and calls `unopened` when it answers
// that nothing took it. False where there is no such helper: the caller
// then uses Qt's opener, which says only whether a helper started.
bool openLinkThen(const QUrl& url, std::function<void()> unopened);
// Starts the composer with the file attached. `unavailable` where the
// desktop has no composer that takes one (the caller then falls back to a
// mailto: link); `failed` when the composer said it could not.
QCoro::Task<Outcome> composeWithAttachment(MailDraft draft);

// The command line `composeWithAttachment` runs ("xdg-email" first).
QStringList composerCommand(const MailDraft& draft);

using Opener = std::function<bool(const QString& path)>;
// True: the composer opened; false: there is none.
using Composer = std::function<bool(const MailDraft& draft)>;
// Replace the system's hand-offs (tests); an empty function restores it.
// Each returns the previous one.
Opener setOpener(Opener opener);
Composer setComposer(Composer composer);

} // namespace desktop_hand_off
