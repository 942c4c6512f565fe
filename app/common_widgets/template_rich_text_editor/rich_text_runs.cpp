/*
 * Edits a text held in two forms: the whole string, and styled runs that cover its first
 * m_committed characters. The runs' texts joined must equal that prefix, so a change inside it is
 * made in both forms and m_committed moves along. Typing behind the prefix touches only the
 * string, until commitTo() makes a run of it under the modes of that moment; a caller must
 * therefore commit before it changes the modes. Readers get the tail as a temporary run after the
 * committed ones.
 */
#include "common_widgets/template_rich_text_editor/rich_text_runs.h"

#include <algorithm>

namespace {

// Run `i` of `runs` cut at `local`, with `middle` between its halves; a half
// that would be empty is left out.
void splitRunAround(QList<RichTextRun>& runs, qsizetype i, qsizetype local, RichTextRun middle)
{
    // A copy, because the original is removed from the list below. "hello" cut at 2 around "X"
    // becomes "he", "X", "llo"; cut at 0 it becomes "X", "hello".
    const RichTextRun run = runs[i];
    QList<RichTextRun> parts;
    if (local > 0) {
        RichTextRun left = run;
        left.text = run.text.left(local);
        parts.append(std::move(left));
    }
    parts.append(std::move(middle));
    if (local < run.text.size()) {
        RichTextRun right = run;
        right.text = run.text.mid(local);
        parts.append(std::move(right));
    }
    runs.remove(i);
    for (qsizetype k = 0; k < parts.size(); ++k)
        runs.insert(i + k, parts[k]);
}

} // namespace

void RichTextRuns::load(QList<RichTextRun> runs)
{
    m_segments = std::move(runs);
    m_text.clear();
    for (const RichTextRun& r : std::as_const(m_segments))
        m_text += r.text;
    // With everything committed, text typed at the end starts a new tail instead of growing the
    // last run.
    m_committed = m_text.size();
    modes = {};
}

void RichTextRuns::loadPlain(const QString& text)
{
    m_segments.clear();
    m_text = text;
    m_committed = 0;
    modes = {};
}

int RichTextRuns::runAt(qsizetype position, qsizetype* start) const
{
    qsizetype offset = 0;
    for (int i = 0; i < m_segments.size(); ++i) {
        const qsizetype end = offset + m_segments[i].text.size();
        // With runs "abc" and "de", position 3 gives the first run with start 0, so an insertion
        // there lands at the end of "abc".
        if (end >= position) {
            *start = offset;
            return i;
        }
        offset = end;
    }
    return -1;
}

void RichTextRuns::insertIntoRuns(qsizetype position, const QString& inserted)
{
    qsizetype start = 0;
    const int i = runAt(position, &start);
    if (i < 0)
        return;
    RichTextRun& run = m_segments[i];
    const qsizetype local = position - start;
    // The link is not part of this comparison, so text typed inside a linked run with the same
    // look joins the link.
    if (run.looksLike(modes)) {
        run.text.insert(local, inserted);
        return;
    }
    splitRunAround(m_segments, i, local, RichTextRun::styled(inserted, modes));
}

void RichTextRuns::removeFromRuns(qsizetype start, qsizetype end)
{
    qsizetype offset = 0;
    for (RichTextRun& run : m_segments) {
        const qsizetype s = offset, e = offset + run.text.size();
        // The offset advances by the length before the cut, so later runs are still measured in
        // the old positions. Removing [2, 6) from "abcd" and "efgh" leaves "ab" and "gh".
        offset = e;
        if (!(s < end && start < e))
            continue;
        const qsizetype from = std::clamp<qsizetype>(start - s, 0, run.text.size());
        const qsizetype to = std::clamp<qsizetype>(end - s, 0, run.text.size());
        run.text.remove(from, to - from);
    }
    // Emptied runs are dropped only after the loop, since removing them inside it would upset the
    // iteration.
    m_segments.removeIf([](const RichTextRun& r) { return r.text.isEmpty(); });
}

void RichTextRuns::edit(qsizetype position, qsizetype removed, const QString& added)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    removed = std::clamp<qsizetype>(removed, 0, m_text.size() - position);
    if (removed > 0) {
        if (position < m_committed) {
            // Only the part before m_committed lies in runs. With 5 characters committed, removing
            // 4 at position 3 cuts [3, 5) from the runs and lowers m_committed to 3; the other 2
            // come from the tail.
            const qsizetype end = std::min(position + removed, m_committed);
            removeFromRuns(position, end);
            m_committed -= end - position;
        }
        m_text.remove(position, removed);
    }
    if (!added.isEmpty()) {
        // Tested again after the removal, which may have lowered m_committed to the position; the
        // added text then joins the tail.
        if (position < m_committed) {
            insertIntoRuns(position, added);
            m_committed += added.size();
        }
        m_text.insert(position, added);
    }
}

void RichTextRuns::commitTo(qsizetype position)
{
    // A position inside the committed part is raised to m_committed, so the call commits nothing
    // and never takes a run back.
    position = std::clamp<qsizetype>(position, m_committed, m_text.size());
    if (position > m_committed)
        m_segments.append(RichTextRun::styled(m_text.mid(m_committed, position - m_committed), modes));
    m_committed = position;
}

void RichTextRuns::insertToken(qsizetype position, const QString& token)
{
    insertRun(position, RichTextRun { token });
}

void RichTextRuns::insertRun(qsizetype position, const RichTextRun& inserted)
{
    const QString& token = inserted.text;
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    if (position < m_committed) {
        qsizetype start = 0;
        const int i = runAt(position, &start);
        if (i >= 0)
            splitRunAround(m_segments, i, position - start, inserted);
        m_committed += token.size();
    } else {
        // With "abcdef", 2 characters committed and "##" put at 4, "cd" becomes a run, "##"
        // follows it, and m_committed is 6. The string then reads "abcd##ef" with "ef" as tail.
        commitTo(position);
        m_segments.append(inserted);
        m_committed = position + token.size();
    }
    m_text.insert(position, token);
}

void RichTextRuns::setLinkOver(qsizetype from, qsizetype to, const QString& link)
{
    // Only runs can carry a link, so the tail has to become one first.
    commitTo(m_text.size());
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    QList<RichTextRun> out;
    qsizetype offset = 0;
    for (const RichTextRun& run : std::as_const(m_segments)) {
        const qsizetype s = offset, e = offset + run.text.size();
        offset = e;
        const qsizetype a = std::clamp(from, s, e), b = std::clamp(to, s, e);
        // The cuts bound the parts before, inside and after the range. "hello" with [2, 4) gives
        // "he", "ll", "o", and only the middle takes the link; a run outside the range has an
        // empty middle and stays whole.
        const qsizetype cuts[] = { s, a, b, e };
        for (int k = 0; k < 3; ++k) {
            if (cuts[k + 1] <= cuts[k])
                continue;
            RichTextRun part = run;
            part.text = run.text.mid(cuts[k] - s, cuts[k + 1] - cuts[k]);
            if (k == 1)
                part.link = link;
            out.append(std::move(part));
        }
    }
    m_segments = std::move(out);
}

std::pair<qsizetype, qsizetype> RichTextRuns::linkedRunAt(qsizetype position) const
{
    std::pair<qsizetype, qsizetype> found { position, position };
    forEachSpan([&](qsizetype start, qsizetype length, const RichTextRun& run) {
        // The end is exclusive, so a position just behind a link does not count. A link spread
        // over several runs yields only the span of the run hit.
        if (!run.link.isEmpty() && start <= position && position < start + length)
            found = { start, start + length };
    });
    return found;
}

void RichTextRuns::append(const QString& suffix)
{
    // m_committed stays put, which is what makes the suffix part of the tail.
    m_text += suffix;
}

QList<RichTextRun> RichTextRuns::runsWithTail() const
{
    QList<RichTextRun> all = m_segments;
    if (m_committed < m_text.size())
        all.append(tailRun());
    return all;
}

void RichTextRuns::forEachSpan(
    const std::function<void(qsizetype start, qsizetype length, const RichTextRun& run)>& fn) const
{
    qsizetype offset = 0;
    for (const RichTextRun& run : m_segments) {
        if (!run.text.isEmpty())
            fn(offset, run.text.size(), run);
        offset += run.text.size();
    }
    if (m_committed < m_text.size())
        fn(m_committed, m_text.size() - m_committed, tailRun());
}
