/*
 * Turns the scored candidates of a zone's cells into one character per cell, then tests and
 * corrects that choice with the zone's check digits. The constructor makes the first choice from
 * span type, score and a second reader's letters; choose() then looks among close alternatives
 * wherever a check fails, and result() makes texts, confidences and vouched marks of the final
 * cells. These steps share m_cells, where an empty line stands for one that is absent or of the
 * wrong length, so a check must be found evaluable before its characters are looked up. Span
 * checks come before the composite, which therefore sees their repairs.
 */
#include "ocr/mrz/ZoneCorrector.h"

#include "ocr/mrz/StateCodes.h"
#include "ocr/mrz/ZoneConfidence.h"

#include <algorithm>
#include <limits>

namespace vardelto::mrz {

namespace {

constexpr QChar kFiller = u'<';
// Applied once per failing check that touches a line: two failures bring a confidence of 0.8 down
// to 0.2.
constexpr double kFailedCheckFactor = 0.5;
// Caps the single changes and also the pairs tried for one check. Four alternatives make 6 pairs
// and may still be paired; five make 10, so they are tried singly.
constexpr size_t kMostTries = 6;

bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// Whether the two best candidates a cell's span admits are letters too close to tell apart.
bool inDoubt(const std::vector<Candidate>& allowed) {
    // The list is best first, so the difference is not negative. A letter followed by a filler or
    // a digit is not in doubt, however close the scores.
    return allowed.size() >= 2 && isLetter(allowed[0].character) &&
           isLetter(allowed[1].character) && allowed[0].score - allowed[1].score < kDoubtfulLead;
}

// Keeps the candidates' order, because callers take the front as the best and the second as its
// rival.
std::vector<Candidate> allowedCandidates(FieldType type, const CellCandidates& candidates) {
    std::vector<Candidate> allowed;
    for (const Candidate& c : candidates)
        if (allowedIn(type, c.character))
            allowed.push_back(c);
    return allowed;
}

struct Position {
    int line = 0; // 0-based
    // 0-based too: position p of a span is index p - 1.
    int index = 0;
};

// One printed check digit and the cells it covers, listed in the order in which the weights apply
// to them.
struct Check {
    std::vector<Position> covered;
    Position digit;
    bool composite = false;
};

struct Cell {
    std::vector<Candidate> allowed; // the candidates the span's type admits, best first
    // Not found in `allowed` when the type admits none of the cell's candidates.
    Candidate chosen;
    // Set once a repair has settled the cell, so that a repair for a later check does not swap it
    // again.
    bool changed = false;
};

struct Change {
    Position position;
    Candidate candidate;
    // Score given up against the cell's best allowed candidate, not against the chosen one: going
    // back from a second reader's letter to the best costs 0.
    double loss = 0;
};

// Holds one zone while its characters are chosen. It serves a single choose(), since repairs alter
// the cells for good, and it refers to the format without copying it, so the format must outlive
// it.
class Chooser {
public:
    Chooser(const ZoneFormat& format, const std::vector<LineCandidates>& lines,
            const std::vector<QString>& secondReadings)
        : m_format(format) {
        m_cells.resize(format.lineCount);
        for (int l = 0; l < format.lineCount && l < int(lines.size()); ++l) {
            // Skipping leaves the line without cells, which evaluable() takes as absent. A line is
            // thus either empty or of full length.
            if (int(lines[l].size()) != format.lineLength)
                continue;
            const QString second =
                l < int(secondReadings.size()) && secondReadings[l].size() == format.lineLength
                    ? secondReadings[l]
                    : QString();
            for (int i = 0; i < format.lineLength; ++i) {
                Cell cell = cellFor(chosenType(format.spanAt(l + 1, i + 1), lines[l]), lines[l][i]);
                // With G at 0.800 and Q at 0.795 a second reader's Q is taken; any other letter it
                // names here changes nothing.
                if (!second.isEmpty() && inDoubt(cell.allowed) &&
                    second[i] == cell.allowed[1].character)
                    cell.chosen = cell.allowed[1];
                m_cells[l].push_back(std::move(cell));
            }
        }
        buildChecks();
    }

    ChosenZone choose() {
        // Counted before the loop below alters a cell; letters taken from a second reader are
        // already in.
        int passedAsRead = 0;
        for (const Check& check : m_checks)
            passedAsRead += evaluable(check) && passes(check);
        // Tested anew at each check's turn, as a repair made for an earlier check may have changed
        // the outcome.
        for (const Check& check : m_checks)
            if (evaluable(check) && !passes(check))
                repair(check);
        ChosenZone zone = result();
        zone.checksPassedAsRead = passedAsRead;
        return zone;
    }

private:
    // An empty `allowed` bars the cell from repairs. A cell with no candidates at all becomes a
    // filler of score 0, which pulls the line's confidence down.
    static Cell cellFor(FieldType type, const CellCandidates& candidates) {
        Cell cell;
        cell.allowed = allowedCandidates(type, candidates);
        // A cell whose candidates the type admits none of keeps what was read.
        if (!cell.allowed.empty())
            cell.chosen = cell.allowed.front();
        else if (!candidates.empty())
            cell.chosen = candidates.front();
        else
            cell.chosen = {kFiller, 0};
        return cell;
    }

    void buildChecks() {
        for (const FieldSpan& span : m_format.spans) {
            if (span.checkDigitAt == 0)
                continue;
            Check check;
            for (int p = span.first; p <= span.last; ++p)
                check.covered.push_back({span.line - 1, p - 1});
            check.digit = {span.line - 1, span.checkDigitAt - 1};
            m_checks.push_back(std::move(check));
        }
        if (m_format.compositeLine > 0) {
            Check composite;
            // Ranges are joined in table order. The weights run on across them, so another order
            // would give another digit.
            for (const LineRange& range : m_format.compositeRanges)
                for (int p = range.first; p <= range.last; ++p)
                    composite.covered.push_back({range.line - 1, p - 1});
            composite.digit = {m_format.compositeLine - 1, m_format.compositePosition - 1};
            composite.composite = true;
            m_checks.push_back(std::move(composite));
        }
    }

    // Does not test the line: callers must know from evaluable() that its cells exist.
    Cell& at(Position p) { return m_cells[p.line][p.index]; }
    const Cell& at(Position p) const { return m_cells[p.line][p.index]; }

    bool evaluable(const Check& check) const {
        const auto present = [this](Position p) { return !m_cells[p.line].empty(); };
        return present(check.digit) &&
               std::all_of(check.covered.begin(), check.covered.end(), present);
    }

    bool passes(const Check& check) const {
        QString covered;
        for (Position p : check.covered)
            covered += at(p).chosen.character;
        const QChar digit = at(check.digit).chosen.character;
        // A blank digit goes with a blank span and nothing else. Compared as a number, '<' less
        // '0' would be 12, which no check digit equals, and an unused optional field would fail.
        if (digit == kFiller)
            return std::all_of(covered.begin(), covered.end(),
                               [](QChar c) { return c == kFiller; });
        const int expected = checkDigitOf(covered);
        // A letter left in the digit's cell cannot match, as 'A' less '0' is already 17. A
        // negative result means a covered character has no value, and the check fails.
        return expected >= 0 && digit.unicode() - u'0' == expected;
    }

    // In the order of m_checks, which keepsPassing() relies on; a check over an absent line counts
    // as not passing.
    std::vector<bool> passingChecks() const {
        std::vector<bool> passing;
        for (const Check& check : m_checks)
            passing.push_back(evaluable(check) && passes(check));
        return passing;
    }

    // A repaired span check need not keep the composite passing: a composite that held over a
    // misread span held by chance. The composite's repair keeps every span check.
    bool keepsPassing(const std::vector<bool>& before, const Check& repaired) const {
        if (!passes(repaired))
            return false;
        // `before[i]` has to be tested first: it is false for checks that cannot be evaluated,
        // which keeps passes() from looking into an empty line.
        for (size_t i = 0; i < m_checks.size(); ++i)
            if (before[i] && (repaired.composite || !m_checks[i].composite) && !passes(m_checks[i]))
                return false;
        return true;
    }

    // Lists the single replacements open to one check, its own digit included, since the digit may
    // be what was misread.
    std::vector<Change> alternatives(const Check& check) const {
        std::vector<Position> positions = check.covered;
        positions.push_back(check.digit);
        std::vector<Change> changes;
        for (Position p : positions) {
            const Cell& cell = at(p);
            if (cell.changed || cell.allowed.empty())
                continue;
            // With a best of 0.90, a candidate at 0.84 is offered at a loss of 0.06, while one at
            // 0.80 lies too far behind.
            const double best = cell.allowed.front().score;
            for (const Candidate& c : cell.allowed) {
                if (c.character != cell.chosen.character && best - c.score <= kCloseScore)
                    changes.push_back({p, c, best - c.score});
            }
        }
        return changes;
    }

    // Tries a change or takes it back. The replaced characters form a stack, so two changes must
    // be taken back in reverse order, or the cells would receive each other's characters.
    void apply(const Change& change, bool on) {
        Cell& cell = at(change.position);
        if (on) {
            m_saved.push_back(cell.chosen);
            cell.chosen = change.candidate;
        } else {
            cell.chosen = m_saved.back();
            m_saved.pop_back();
        }
    }

    void repair(const Check& check) {
        // Taken before the first trial: this is the state a change has to preserve.
        const std::vector<bool> before = passingChecks();
        const std::vector<Change> changes = alternatives(check);
        // A check digit takes one value in ten: among many tries one passes by chance, and
        // proves nothing.
        if (changes.size() > kMostTries)
            return;
        double bestLoss = std::numeric_limits<double>::max();
        // Points into `changes`, which must not be altered while these pointers are in use.
        std::vector<const Change*> best;
        for (const Change& change : changes) {
            apply(change, true);
            if (change.loss < bestLoss && keepsPassing(before, check)) {
                bestLoss = change.loss;
                best = {&change};
            }
            apply(change, false);
        }
        // Two changes only when no single one will do.
        const bool fewPairs = changes.size() * (changes.size() - 1) / 2 <= kMostTries;
        for (size_t i = 0; best.empty() && fewPairs && i < changes.size(); ++i) {
            for (size_t j = i + 1; j < changes.size(); ++j) {
                const double loss = changes[i].loss + changes[j].loss;
                // One cell cannot take two characters at once, so two alternatives of the same
                // cell make no pair.
                if (samePosition(changes[i], changes[j]) || loss >= bestLoss)
                    continue;
                apply(changes[i], true);
                apply(changes[j], true);
                if (keepsPassing(before, check)) {
                    bestLoss = loss;
                    best = {&changes[i], &changes[j]};
                }
                apply(changes[j], false);
                apply(changes[i], false);
            }
        }
        // Written directly and not through apply(), as nothing is to be taken back. When no change
        // was found the cells stay as they were and the check goes on failing.
        for (const Change* change : best) {
            at(change->position).chosen = change->candidate;
            at(change->position).changed = true;
        }
    }

    static bool samePosition(const Change& a, const Change& b) {
        return a.position.line == b.position.line && a.position.index == b.position.index;
    }

    bool touchesLine(const Check& check, int line) const {
        return check.digit.line == line ||
               std::any_of(check.covered.begin(), check.covered.end(),
                           [line](Position p) { return p.line == line; });
    }

    // Per line, the characters a check digit that holds covers, the digit included.
    std::vector<std::vector<bool>> vouched() const {
        std::vector<std::vector<bool>> vouched;
        for (const std::vector<Cell>& line : m_cells)
            vouched.emplace_back(line.size(), false);
        // One check that holds is enough: a birth date whose own digit holds stays vouched even
        // when the composite fails.
        for (const Check& check : m_checks) {
            if (!evaluable(check) || !passes(check))
                continue;
            for (Position p : check.covered)
                vouched[p.line][p.index] = true;
            vouched[check.digit.line][check.digit.index] = true;
        }
        return vouched;
    }

    ChosenZone result() const {
        ChosenZone zone;
        for (const Check& check : m_checks) {
            if (!evaluable(check))
                continue;
            (passes(check) ? zone.checksPassed : zone.checksFailed) += 1;
        }
        std::vector<std::vector<bool>> vouchedCells = vouched();
        for (int l = 0; l < int(m_cells.size()); ++l) {
            ChosenLine line;
            line.vouched = std::move(vouchedCells[l]);
            double total = 0;
            for (const Cell& cell : m_cells[l]) {
                line.text += cell.chosen.character;
                // A correlation can be negative; clamped, it cannot push the mean below 0.
                total += std::clamp(cell.chosen.score, 0.0, 1.0);
            }
            // Avoids dividing by 0; an absent line keeps confidence 0 and an empty text.
            if (!m_cells[l].empty())
                line.confidence = total / double(m_cells[l].size());
            for (const Check& check : m_checks)
                if (evaluable(check) && touchesLine(check, l) && !passes(check))
                    line.confidence *= kFailedCheckFactor;
            zone.lines.push_back(std::move(line));
        }
        return zone;
    }

    const ZoneFormat& m_format;
    std::vector<std::vector<Cell>> m_cells;
    std::vector<Check> m_checks;
    // Characters replaced during a trial; empty again once the trial is taken back.
    std::vector<Candidate> m_saved;
};

// What a cell's best candidate of the type is; what was read when the type admits none.
QChar bestOfType(FieldType type, const CellCandidates& cell) {
    for (const Candidate& c : cell)
        if (allowedIn(type, c.character))
            return c.character;
    return cell.empty() ? kFiller : cell.front().character;
}

} // namespace

FieldType chosenType(const FieldSpan& span, const LineCandidates& line) {
    if (span.type != FieldType::State || int(line.size()) < span.last)
        return span.type;
    // The field as it would read if letters were forced on it.
    QString forced;
    bool overruled = false;
    for (int p = span.first; p <= span.last; ++p) {
        const CellCandidates& cell = line[p - 1];
        forced += bestOfType(span.type, cell);
        if (cell.empty() || forced.back() == cell.front().character)
            continue;
        // A cell whose letter stands close to what it reads is for the type to decide.
        if (!readClearlyOutside(span.type, cell))
            return span.type;
        overruled = true;
    }
    // Where no cell was overruled the letters are what was read, so an unknown code alone does not
    // change the type.
    return overruled && !isStateCode(forced) ? FieldType::Alphanumeric : span.type;
}

// Applies the same type and the same test as the Chooser's constructor, so a line reported clear
// here would not be altered by a second reading. Absent lines and lines of the wrong length are
// reported clear.
std::vector<bool> linesInDoubt(const ZoneFormat& format, const std::vector<LineCandidates>& lines) {
    std::vector<bool> doubtful(format.lineCount, false);
    for (int l = 0; l < format.lineCount && l < int(lines.size()); ++l) {
        if (int(lines[l].size()) != format.lineLength)
            continue;
        for (int i = 0; i < format.lineLength && !doubtful[l]; ++i)
            doubtful[l] = inDoubt(
                allowedCandidates(chosenType(format.spanAt(l + 1, i + 1), lines[l]), lines[l][i]));
    }
    return doubtful;
}

ChosenZone chooseCharacters(const ZoneFormat& format, const std::vector<LineCandidates>& lines,
                            const std::vector<QString>& secondReadings) {
    return Chooser(format, lines, secondReadings).choose();
}

} // namespace vardelto::mrz
