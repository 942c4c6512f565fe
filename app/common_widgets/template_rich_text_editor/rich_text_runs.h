#pragma once

// The content of a small rich-text field as styled runs: the committed runs
// cover the first `committedLength` characters of `text`; the rest is the
// tail, which carries the current modes. Styles are modes, not selection
// commands: a mode change commits the tail typed so far under the old modes.
//
// Positions and lengths are UTF-16 code units; a line break is one "\n".
// The model knows nothing of widgets or HTML: the template editor and the
// contact note card keep their text here, each with its own HTML rules.

#include <QList>
#include <QString>

#include <functional>
#include <utility>

struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool numbered = false;
    QString link; // empty: no link

    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool numbered = false; // each line starts with its marker ("1. ") as ordinary text
    QString link; // empty: no link

    static RichTextRun styled(QString text, const RichTextStyle& style)
    {
        return { std::move(text), style.bold, style.italic, style.underline, style.numbered, style.link };
    }
    RichTextStyle style() const { return { bold, italic, underline, numbered, link }; }
    // Bold, italic and underline as in `style` (the list flag and link are not compared).
    bool looksLike(const RichTextStyle& style) const
    {
        return bold == style.bold && italic == style.italic && underline == style.underline;
    }

    bool operator==(const RichTextRun&) const = default;
};

class RichTextRuns {
public:
    // The runs become the committed content; the modes are reset.
    void load(QList<RichTextRun> runs);
    // All of `text` as tail, modes off.
    void loadPlain(const QString& text);

    const QString& text() const { return m_text; }
    const QList<RichTextRun>& segments() const { return m_segments; }
    qsizetype committedLength() const { return m_committed; }
    QString tail() const { return m_text.mid(m_committed); }

    RichTextStyle modes;

    // One change of the text: `removed` characters at `position` taken out,
    // then `added` put in there. Inside the committed runs an insertion goes
    // into the run it touches (split when its look differs from the modes);
    // at or after `committedLength` it only lengthens the tail.
    void edit(qsizetype position, qsizetype removed, const QString& added);
    // Commits the tail up to `position` (clamped to [committedLength, length])
    // as a run with the current modes.
    void commitTo(qsizetype position);
    // Puts `token` at `position` (clamped) as a run without any style; a
    // token inside a run splits it. The tail before the position is
    // committed first; the tail after it stays tail.
    void insertToken(qsizetype position, const QString& token);
    // Puts `run` at `position` (clamped) as a run of its own, as insertToken does.
    void insertRun(qsizetype position, const RichTextRun& run);
    // Gives the characters of [from, to) the link `link` (empty: none),
    // splitting the runs at both ends; the tail is committed first.
    void setLinkOver(qsizetype from, qsizetype to, const QString& link);
    // The span [start, end) of the run holding the character at `position`
    // that has a link, or an empty span when it has none.
    std::pair<qsizetype, qsizetype> linkedRunAt(qsizetype position) const;
    // Adds `suffix` at the end of the text (a list marker): it joins the tail.
    void append(const QString& suffix);

    // The tail as a run with the current modes.
    RichTextRun tailRun() const { return RichTextRun::styled(tail(), modes); }
    // The committed runs and, when not empty, the tail run.
    QList<RichTextRun> runsWithTail() const;

    // The non-empty spans in text order with their look: (start, length, run).
    void forEachSpan(const std::function<void(qsizetype start, qsizetype length, const RichTextRun& run)>& fn) const;

private:
    // The first run whose end is at or after `position` (the left one at a
    // boundary), with its start; -1 when there is none.
    int runAt(qsizetype position, qsizetype* start) const;
    void insertIntoRuns(qsizetype position, const QString& inserted);
    void removeFromRuns(qsizetype start, qsizetype end);

    QString m_text;
    QList<RichTextRun> m_segments;
    qsizetype m_committed = 0;
};
