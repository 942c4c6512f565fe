#pragma once

// The placeholders of message templates ("{{name}}"), filled from a record
// just before a text leaves the program. Letter case is ignored and blanks
// are allowed between the braces and the name; values go in literally.

#include <QDate>
#include <QMap>
#include <QString>

// name, full_name and customer_name -> `name`; sender_company_name,
// senders_company, receiver_company_name and receivers_company -> "";
// date -> today as "MMMM d, y"; email -> `email`; phone -> `phone`. The
// steps run in that order on the growing text.
QString applyTemplateVariables(
    const QString& text, const QString& email, const QString& name, const QString& phone = {});
// The same on a given day.
QString applyTemplateVariablesOn(
    const QDate& today, const QString& text, const QString& email, const QString& name, const QString& phone = {});

// Only name and customer_name, by the trimmed name.
QString replaceTemplateContactName(const QString& text, const QString& name);

// The one table of sample values the template previews show in place of
// placeholders, by variable name (names as the chips write them, and the
// singular company keys some stored templates use).
const QMap<QString, QString>& templateSampleValues();
// Each {{word}} of `html` (no blanks, letter case kept) with a sample value
// replaced by that value, escaped for HTML; other placeholders stay as written.
QString fillTemplateSamples(const QString& html);
