#pragma once

// The small pieces every compact record detail (lead, deal) is built from:
// columns, clearing, the letter avatar, the blue text button, spinners and
// the undismissable busy layer, and who wrote a log entry.

#include "utils/json.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class DtOverlayRoute;
class LabeledValue;
class QObject;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A loader's answer (the rows, or why there are none); the controllers' type.
template <class T> struct Result;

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
// A section header of a record's overview, named `objectName` (its title in
// the "sectionTitle" property): the title at the left, `button` (if any) at
// the right, a thin line along its top; 56 high at the least, or exactly
// with `fixedHeight`.
QWidget* sectionHeader(const QString& objectName, const QString& title, QPushButton* button, bool fixedHeight);
// A labelled value added to `into` (its label in the "fieldLabel"
// property); one that reads "Not Available" is not drawn.
LabeledValue* fieldRow(
    QVBoxLayout* into, const QString& label, const QString& value, std::optional<QColor> color = std::nullopt);
// A centred 28 px spinner named `objectName`, 16 px of room above and below.
QWidget* spinnerRow(const QString& objectName);
// A centred spinner over everything that cannot be dismissed; `closeBusy` takes it away.
DtOverlayRoute* busyDialog(const QString& spinnerName);
void closeBusy(QPointer<DtOverlayRoute>& busy);
// "Recent Activities" over its bordered box: a spinner while `loading`,
// the picture of no activity (200 high) without bubbles, else the bubbles
// (taken over) in a 300 high scrolling box. `bubbles` is asked for only
// when it will be shown; the box is drawn again on every `refill`.
QWidget* recentActivities(const QString& objectName, std::function<bool()> loading,
    std::function<QList<QWidget*>()> bubbles, std::function<void(std::function<void()> refill, QWidget* host)> watch);
// The "Associate Company" and "Associate Contact" pickers of a record: one
// choice, handed to `confirm` (its answer is the picker's error text, none
// when it may close); the picker goes when `context` does.
using AssociateChoice = std::function<QCoro::Task<std::optional<QString>>(QList<qint64> ids)>;
void pickCompany(AssociateChoice confirm, QObject* context);
void pickContact(AssociateChoice confirm, QObject* context);
// The partners picker of a record ("Allocate Lead To Partners"): pages of
// partners from `fetch` ("Name (Business)"), several chosen, handed to
// `assign` with "Assign"; a page that could not be loaded shows its
// reason with a Retry.
using PartnerRows = std::function<QCoro::Task<Result<QList<json::Object>>>(int page, QString search)>;
void pickPartners(const QString& title, PartnerRows fetch, AssociateChoice assign, QObject* context);
// Whether a log entry's performer is the signed-in user (trimmed, ignoring case).
bool isOwnEntry(const QString& performer);

} // namespace compact_record
