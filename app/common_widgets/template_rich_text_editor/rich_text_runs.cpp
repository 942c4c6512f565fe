#include "common_widgets/template_rich_text_editor/rich_text_runs.h"

#include <algorithm>

void RichTextRuns::load(QList<RichTextRun> runs)
{
    m_segments = std::move(runs);
    m_text.clear();
    for (const RichTextRun& r : std::as_const(m_segments))
        m_text += r.text;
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
    if (run.looksLike(modes)) {
        run.text.insert(local, inserted);
        return;
    }
    QList<RichTextRun> parts;
    if (local > 0) {
        RichTextRun left = run;
        left.text = run.text.left(local);
        parts.append(std::move(left));
    }
    parts.append(RichTextRun::styled(inserted, modes));
    if (local < run.text.size()) {
        RichTextRun right = run;
        right.text = run.text.mid(local);
        parts.append(std::move(right));
    }
    m_segments.remove(i);
    for (qsizetype k = 0; k < parts.size(); ++k)
        m_segments.insert(i + k, parts[k]);
}

void RichTextRuns::removeFromRuns(qsizetype start, qsizetype end)
{
    qsizetype offset = 0;
    for (RichTextRun& run : m_segments) {
        const qsizetype s = offset, e = offset + run.text.size();
        offset = e;
        if (!(s < end && start < e))
            continue;
        const qsizetype from = std::clamp<qsizetype>(start - s, 0, run.text.size());
        const qsizetype to = std::clamp<qsizetype>(end - s, 0, run.text.size());
        run.text.remove(from, to - from);
    }
    m_segments.removeIf([](const RichTextRun& r) { return r.text.isEmpty(); });
}

void RichTextRuns::edit(qsizetype position, qsizetype removed, const QString& added)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    removed = std::clamp<qsizetype>(removed, 0, m_text.size() - position);
    if (removed > 0) {
        if (position < m_committed) {
            const qsizetype end = std::min(position + removed, m_committed);
            removeFromRuns(position, end);
            m_committed -= end - position;
        }
        m_text.remove(position, removed);
    }
    if (!added.isEmpty()) {
        if (position < m_committed) {
            insertIntoRuns(position, added);
            m_committed += added.size();
        }
        m_text.insert(position, added);
    }
}

void RichTextRuns::commitTo(qsizetype position)
{
    position = std::clamp<qsizetype>(position, m_committed, m_text.size());
    if (position > m_committed)
        m_segments.append(RichTextRun::styled(m_text.mid(m_committed, position - m_committed), modes));
    m_committed = position;
}

void RichTextRuns::insertToken(qsizetype position, const QString& token)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const RichTextRun plain { token };
    if (position < m_committed) {
        qsizetype start = 0;
        const int i = runAt(position, &start);
        if (i >= 0) {
            const RichTextRun run = m_segments[i];
            const qsizetype local = position - start;
            QList<RichTextRun> parts;
            if (local > 0) {
                RichTextRun left = run;
                left.text = run.text.left(local);
                parts.append(std::move(left));
            }
            parts.append(plain);
            if (local < run.text.size()) {
                RichTextRun right = run;
                right.text = run.text.mid(local);
                parts.append(std::move(right));
            }
            m_segments.remove(i);
            for (qsizetype k = 0; k < parts.size(); ++k)
                m_segments.insert(i + k, parts[k]);
        }
        m_committed += token.size();
    } else {
        commitTo(position);
        m_segments.append(plain);
        m_committed = position + token.size();
    }
    m_text.insert(position, token);
}

void RichTextRuns::append(const QString& suffix)
{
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
