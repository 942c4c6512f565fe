#pragma once

// Server and record text shown as written. Labels take it with
// `Qt::PlainText`; a tooltip has no such switch (Qt renders any tooltip that
// looks like markup as rich text), so it goes through `plainToolTip`.

#include <QString>

// `text` unchanged when Qt would show it as plain text, else escaped into a
// paragraph that shows exactly it.
QString plainToolTip(const QString& text);
