#include "utils/plain_text.h"

#include "utils/shown_text.h"

#include <QTextDocument>

QString plainToolTip(const QString& whole)
{
    // A tooltip shows as many lines as its text has: at most what a label of
    // unlimited lines shows.
    const QString text = shown_text::forLabel(whole);
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
