#pragma once

// HTML texts from the server (notes, descriptions, log entries, message
// templates) on a read-only QTextBrowser: no scripts, no links followed and
// no resource fetched, neither remote nor local. Two modes:
//  - HTML: the markup rendered under one uniform style (Inter 14 px);
//  - variables: the text shown as written (markup is not interpreted, only
//    "<br>" and "<br/>" break lines), each {{name}} drawn as a rounded chip,
//    as written or replaced by its sample value; with `renderMarkup` the
//    markup is rendered as in the HTML mode and the chips drawn over it (an
//    e-mail body, as its recipient sees it).
// The view is as tall as its text (or its line limit) and never scrolls.

#include "common_widgets/base_extenstions/app_text.h"

#include <QColor>
#include <QMap>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextCharFormat>

#include <array>
#include <optional>

struct AppHtmlViewOptions {
    std::optional<int> maxLines;
    std::optional<TextOverflow> overflow;
    std::optional<QColor> textColor;
    bool highlightVariables = false;
    bool renderMarkup = false;
    std::optional<QMap<QString, QString>> variables;
};

class AppHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit AppHtmlView(const QString& html, AppHtmlViewOptions options = {}, QWidget* parent = nullptr);
    ~AppHtmlView() override;

    const QString& html() const { return m_html; }

    // What the view shows, piece by piece (a chip, or a run of plain text
    // with U+2028 for line breaks), for checks.
    struct Run {
        bool chip = false;
        QString text;
        QColor background; // chips only
    };
    QList<Run> runs() const;
    bool didExceedMaxLines() const { return m_exceeded; }

    QVariant loadResource(int type, const QUrl& name) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildHtml();
    void buildHighlighted();
    // Each {{name}} of the rendered document becomes a chip.
    void chipVariables();
    static const QRegularExpression& variablePattern();
    // A chip for the variable `m` matched, over `base` (the text's own format).
    QTextCharFormat chipFormat(QTextCharFormat base, const QRegularExpressionMatch& m) const;
    // Leaves the first `characters` of the document, then "…".
    void cutTo(qsizetype characters);
    // Height of the shown text at `width`; sets m_exceeded and the last
    // shown line's place.
    int measure(int width) const;
    // The document laid out at `width`, if it is not already.
    void layOut(int width) const;

    struct Measured {
        int width = -1;
        int height = 0;
        bool exceeded = false;
        int lastLineRight = 0;
        int lastLineTop = 0;
        int lastLineHeight = 0;
    };
    // A layout pass asks the height at a few widths, each several times, and
    // laying a document out again costs its whole text; the text never
    // changes once built, so the last widths' answers are kept.
    mutable std::array<Measured, 4> m_measured;
    mutable std::size_t m_nextMeasured = 0;

    QString m_html;
    AppHtmlViewOptions m_options;
    mutable bool m_exceeded = false;
    mutable int m_lastLineRight = 0;
    mutable int m_lastLineTop = 0;
    mutable int m_lastLineHeight = 0;
    QObject* m_chipHandler = nullptr;
};
