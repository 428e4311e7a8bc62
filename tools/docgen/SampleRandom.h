#pragma once

#include <QStringView>
#include <QtGlobal>
#include <cmath>

namespace vardelto::docgen {

// A small generator with a fixed algorithm (SplitMix64): the standard library's distributions
// differ between implementations, and generated test data must be the same everywhere.
class SampleRandom {
public:
    explicit SampleRandom(quint64 seed)
        : m_state(seed) {}

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number in [0, count).
    int below(int count) { return count <= 0 ? 0 : int(next() % quint64(count)); }
    // A whole number in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    // A real number in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double probability) { return unit() < probability; }

    // Standard normal value (Box-Muller; the second value of each pair is kept for the next call).
    double gaussian() {
        if (m_hasSpare) {
            m_hasSpare = false;
            return m_spare;
        }
        double u = 0;
        while (u <= 1e-300)
            u = unit();
        const double v = unit();
        const double radius = std::sqrt(-2.0 * std::log(u));
        m_spare = radius * std::sin(2.0 * M_PI * v);
        m_hasSpare = true;
        return radius * std::cos(2.0 * M_PI * v);
    }

    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[below(int(N))];
    }

private:
    quint64 m_state;
    double m_spare = 0;
    bool m_hasSpare = false;
};

// FNV-1a over UTF-16 units: a hash that, unlike qHash, is the same in every process.
inline quint64 stableHash(QStringView text) {
    quint64 hash = 0xCBF29CE484222325ULL;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// Number patterns: "#" a digit, "@" a letter, "*" a letter or digit, anything else itself.
// The letters leave out those easily confused with digits (I, O) and L and P, which would
// form other document kinds' reference texts next to a filler.
inline constexpr char16_t kPatternLetters[] = u"CFGHJKMNRTVWXYZ";
inline constexpr char16_t kPatternDigits[] = u"0123456789";

inline QString fillNumberPattern(QStringView pattern, SampleRandom& random) {
    const QStringView letters(kPatternLetters);
    const QStringView digits(kPatternDigits);
    QString result;
    for (const QChar c : pattern) {
        if (c == u'#')
            result += digits[random.below(int(digits.size()))];
        else if (c == u'@')
            result += letters[random.below(int(letters.size()))];
        else if (c == u'*')
            result += random.chance(0.5) ? letters[random.below(int(letters.size()))]
                                         : digits[random.below(int(digits.size()))];
        else
            result += c;
    }
    return result;
}

inline bool matchesNumberPattern(QStringView number, QStringView pattern) {
    if (number.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar p = pattern[i];
        const QChar c = number[i];
        const bool letter = QStringView(kPatternLetters).contains(c);
        const bool digit = c >= u'0' && c <= u'9';
        const bool ok = p == u'#'   ? digit
                        : p == u'@' ? letter
                        : p == u'*' ? (letter || digit)
                                    : c == p;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vardelto::docgen
