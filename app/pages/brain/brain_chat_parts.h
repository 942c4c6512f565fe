#pragma once

// The parts of the chat with Orrin that the desktop dialog and the compact
// onboarding chat share: Orrin's avatar and the reply that streams in.

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace brain_onboarding {

// Orrin's round navy avatar with the white chat face.
QWidget* avatar(int diameter, QWidget* parent);

// The reply a chat shows as it streams in, just before the last item of the
// list's `layout` (its stretch): `row` is the typing dots, named
// `typingName`, while the reply is empty, then the bubble `bubble` makes
// (pointing `text` at its label), named `bubbleName`, whose text follows the
// reply (its width too, up to `followWidth`, when that is set); nothing once
// the reply is over.
struct StreamingReply {
    QWidget*& row;
    QLabel*& text;
    QString typingName;
    QString bubbleName;
    int followWidth = 0;
};
void showStreamingReply(const StreamingReply& shown, const std::optional<QString>& reply, QWidget* list,
    QVBoxLayout* layout, const std::function<QWidget*(const QString&)>& bubble);

} // namespace brain_onboarding
