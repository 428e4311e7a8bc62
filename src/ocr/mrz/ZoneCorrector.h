#pragma once

#include "ocr/mrz/ZoneFormats.h"

#include <QChar>
#include <QString>
#include <vector>

namespace vardelto::mrz {

// What a cell may be, with the match score (correlation, at most 1).
struct Candidate {
    QChar character;
    double score = 0;
};
using CellCandidates = std::vector<Candidate>;      // best first
using LineCandidates = std::vector<CellCandidates>; // one per cell; empty when the line is missing

struct ChosenLine {
    QString text;              // empty for a missing line
    double confidence = 0;     // 0–1
    std::vector<bool> vouched; // per character: a check digit that holds covers it
};

struct ChosenZone {
    std::vector<ChosenLine> lines;
    int checksPassedAsRead = 0; // check digits that held before any repair
    int checksPassed = 0;       // check digits that hold after the choice
    int checksFailed = 0; // check digits that still fail; checks over missing lines count neither
};

// Candidates whose score lies this close to a cell's best are alternatives a check digit may
// choose instead.
inline constexpr double kCloseScore = 0.08;

// A cell whose two best candidates of its span's type are letters this close is in doubt: the
// templates alone cannot tell them apart on blurred print (G and Q, E and F).
inline constexpr double kDoubtfulLead = 0.01;

// Per line of the format, whether it holds a cell in doubt between two letters.
std::vector<bool> linesInDoubt(const ZoneFormat& format, const std::vector<LineCandidates>& lines);

// The type a span's cells are chosen in: the span's own, but a state field takes letters only
// where they give a code (a "0" read in "R0U" is the "O" of "ROU") or where a cell is in doubt.
// A state field whose cells read clearly as digits that no letters make a code of keeps them
// as printed (alphanumeric): some cards print a number there, and letters would invent a state.
FieldType chosenType(const FieldSpan& span, const LineCandidates& line);

// Chooses the characters of a zone read cell by cell. Each span takes its cell's best
// candidate of the span's chosen type (a digit span the best digit, so an "O" read there
// becomes "0"). A failing check digit is repaired by the smallest change among close alternatives
// within the checked span and its digit (one change before two, then the least score given
// up) that keeps every passing check passing; without such a change, or when there are so
// many alternatives that one would pass by chance, the characters stay.
// `secondReadings` (per line of the format; an empty or missing one reads nothing) come from
// another reader of the same lines: a cell in doubt takes its second-best letter where that
// reader names it at the cell's place; a reading of another length than the line is ignored.
ChosenZone chooseCharacters(const ZoneFormat& format, const std::vector<LineCandidates>& lines,
                            const std::vector<QString>& secondReadings = {});

} // namespace vardelto::mrz
