/*
 * Text helpers return an empty string for a missing value, so callers test isEmpty before adding a
 * row. Widget builders return unparented widgets that the caller must place, while column installs
 * its layout on the widget it is given.
 */
#pragma once

// Pieces the contact profile's columns and tab bodies share.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
struct ContactDetails;

namespace profile {

QVBoxLayout* column(QWidget* w, int spacing = 14, int margin = 0);
QString textContactProfileColumns(const std::optional<QString>& v);
QString stringOf(const json::Object& o, std::string_view key);
QList<json::Object> partnerEntries(const ContactDetails& d);
QString shortDate(const QString& iso);
QWidget* sectionHeader(const QString& iconName, const QString& title, QWidget* trailing = nullptr);
QPushButton* smallButton(const QString& objectName, const QString& textLabel, std::function<void()> onClick);
QWidget* partnerEntry(const json::Object& e);

} // namespace profile
