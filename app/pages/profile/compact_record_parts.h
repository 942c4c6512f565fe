#pragma once

// The small pieces every compact record detail (lead, deal) is built from:
// columns, clearing, the letter avatar, the blue text button, spinners and
// the undismissable busy layer, and who wrote a log entry.

#include <QPointer>
#include <QRgb>
#include <QString>

class DtOverlayRoute;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace compact_record {

QVBoxLayout* column(QWidget* w, int spacing, int margin = 0);
// Takes every item out of `layout`, inner layouts too; their widgets are
// hidden at once and deleted later.
void clear(QLayout* layout);
// A filled circle of `radius` with the white `letter`, named `objectName`.
QWidget* letterAvatar(const QString& letter, QRgb fill, int radius, const QString& objectName);
// The trimmed name's first letter upper-cased, else `fallback`.
QString firstLetter(const QString& name, const QString& fallback);
// A flat blue text button, with a "+" icon in front when `plus`.
QPushButton* textButton(const QString& text, const QString& objectName, bool plus = false);
// A centred 28 px spinner named `objectName`, 16 px of room above and below.
QWidget* spinnerRow(const QString& objectName);
// A centred spinner over everything that cannot be dismissed; `closeBusy` takes it away.
DtOverlayRoute* busyDialog(const QString& spinnerName);
void closeBusy(QPointer<DtOverlayRoute>& busy);
// Whether a log entry's performer is the signed-in user (trimmed, ignoring case).
bool isOwnEntry(const QString& performer);

} // namespace compact_record
