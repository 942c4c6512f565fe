#pragma once

// Handing a file the program wrote to the desktop: opening it with its
// default application (the desktop's stand-in for a share sheet), and the
// e-mail composer with a file attached where the desktop offers one
// (`xdg-email --attach`). Only existing local files are handed over, by
// their path (never a link built from outside text); arguments go to the
// composer as a list, never through a shell. Tests replace both hand-offs.

#include <QString>

#include <functional>

namespace desktop_hand_off {

struct MailDraft {
    QString to; // may be empty
    QString subject;
    QString body; // plain text
    QString attachment; // a local file
};

// Opens an existing local file or folder with the desktop's default
// application; false when there is none or nothing opened it.
bool openLocal(const QString& path);
// Starts the composer with the file attached; false where the desktop has
// no composer that takes one (the caller then falls back to a mailto: link).
bool composeWithAttachment(const MailDraft& draft);

// The command line `composeWithAttachment` runs ("xdg-email" first).
QStringList composerCommand(const MailDraft& draft);

using Opener = std::function<bool(const QString& path)>;
using Composer = std::function<bool(const MailDraft& draft)>;
// Replace the system's hand-offs (tests); an empty function restores it.
// Each returns the previous one.
Opener setOpener(Opener opener);
Composer setComposer(Composer composer);

} // namespace desktop_hand_off
