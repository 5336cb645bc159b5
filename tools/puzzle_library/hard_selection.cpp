// The choice works on kinds of candidates: candidates that fall into the same
// bin of every figure are alike. Starting from any choice, it swaps one
// candidate of one kind for one of another that brings the figures no further
// from their targets (now and then a little further, to get out of dead ends),
// until they all meet.

#include "tools/puzzle_library/hard_selection.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>

namespace puzzle {
namespace {

// The figures a candidate is chosen by, each cut into bins.
enum Figure { kGivens, kRemovable, kSingles, kEmptyUnit, kEightDigits, kFullestAtLimit, kFigures };

using Bins = std::array<int, kFigures>;

constexpr int kMaxSwaps = 200000;

class Binning {
  public:
    explicit Binning(const LevelTargets& targets) : m_targets(targets) {
        for (const auto& [givens, records] : targets.givensHistogram)
            m_givensBin[givens] = static_cast<int>(m_givensBin.size());
        for (const auto& [removable, records] : targets.removableHistogram)
            m_removableBin[removable] = static_cast<int>(m_removableBin.size());
    }

    // The candidate's bins, or nothing when it cannot be part of the table.
    std::optional<Bins> BinsOf(const CandidateFigures& figures) const {
        auto givens = m_givensBin.find(figures.givens);
        auto removable = m_removableBin.find(figures.removable);
        if (givens == m_givensBin.end() || removable == m_removableBin.end() ||
            figures.fullestUnit > m_targets.fullestUnit)
            return std::nullopt;
        return Bins{givens->second,
                    removable->second,
                    static_cast<int>(figures.singles),
                    figures.emptyUnit ? 1 : 0,
                    figures.eightDigits ? 1 : 0,
                    figures.fullestUnit == m_targets.fullestUnit ? 1 : 0};
    }

    // Records wanted in each bin of each figure; the last figure only asks
    // for at least one record at the limit.
    std::array<std::vector<int>, kFigures> Wanted() const {
        std::array<std::vector<int>, kFigures> wanted;
        for (const auto& [givens, records] : m_targets.givensHistogram)
            wanted[kGivens].push_back(records);
        for (const auto& [removable, records] : m_targets.removableHistogram)
            wanted[kRemovable].push_back(records);
        wanted[kSingles] = {m_targets.nakedSinglesAlone, m_targets.needsHiddenSingles,
                            m_targets.notBySingles};
        wanted[kEmptyUnit] = {kPuzzleCount - m_targets.withEmptyUnit, m_targets.withEmptyUnit};
        wanted[kEightDigits] = {kPuzzleCount - m_targets.withEightDigits,
                                m_targets.withEightDigits};
        wanted[kFullestAtLimit] = {0, 1};
        return wanted;
    }

  private:
    const LevelTargets& m_targets;
    std::map<int, int> m_givensBin;
    std::map<int, int> m_removableBin;
};

class Chooser {
  public:
    explicit Chooser(std::array<std::vector<int>, kFigures> wanted) : m_wanted(std::move(wanted)) {
        for (int figure = 0; figure < kFigures; ++figure)
            m_have[figure].assign(m_wanted[figure].size(), 0);
    }

    int AddKind(const Bins& bins) {
        m_kinds.push_back({bins, 0, 0});
        return static_cast<int>(m_kinds.size()) - 1;
    }
    void AddAvailable(int kind) { ++m_kinds[kind].available; }
    // A record that is in the table whatever is chosen.
    void AddFixed(const Bins& bins) {
        for (int figure = 0; figure < kFigures; ++figure)
            ++m_have[figure][bins[figure]];
    }
    void Take(int kind, int change) {
        m_kinds[kind].chosen += change;
        for (int figure = 0; figure < kFigures; ++figure)
            m_have[figure][m_kinds[kind].bins[figure]] += change;
    }
    int Chosen(int kind) const { return m_kinds[kind].chosen; }

    bool Balance(RandomSource& random) {
        for (int swap = 0; swap < kMaxSwaps; ++swap) {
            std::vector<std::pair<int, int>> shortBins = ShortBins();
            if (shortBins.empty())
                return true;
            auto [figure, bin] = shortBins[random.Below(static_cast<int>(shortBins.size()))];
            std::vector<int> incoming;
            for (int kind = 0; kind < static_cast<int>(m_kinds.size()); ++kind) {
                const Kind& k = m_kinds[kind];
                if (k.bins[figure] == bin && k.chosen < k.available)
                    incoming.push_back(kind);
            }
            if (incoming.empty())
                return false;
            int in = incoming[random.Below(static_cast<int>(incoming.size()))];
            auto [out, change] = BestOutgoing(in, random);
            if (out >= 0 && Accepts(change, random)) {
                Take(out, -1);
                Take(in, 1);
            }
        }
        return false;
    }

  private:
    struct Kind {
        Bins bins;
        int available;
        int chosen;
    };

    int Distance(int figure, int bin, int have) const {
        int wanted = m_wanted[figure][bin];
        if (figure == kFullestAtLimit)
            return bin == 1 ? std::max(0, wanted - have) : 0;
        return std::abs(have - wanted);
    }

    std::vector<std::pair<int, int>> ShortBins() const {
        std::vector<std::pair<int, int>> bins;
        for (int figure = 0; figure < kFigures; ++figure) {
            for (int bin = 0; bin < static_cast<int>(m_have[figure].size()); ++bin) {
                if (Distance(figure, bin, m_have[figure][bin]) > 0 &&
                    m_have[figure][bin] < m_wanted[figure][bin])
                    bins.emplace_back(figure, bin);
            }
        }
        return bins;
    }

    int SwapChange(int out, int in) const {
        int change = 0;
        for (int figure = 0; figure < kFigures; ++figure) {
            int from = m_kinds[out].bins[figure];
            int to = m_kinds[in].bins[figure];
            if (from == to)
                continue;
            const auto& have = m_have[figure];
            change += Distance(figure, from, have[from] - 1) - Distance(figure, from, have[from]);
            change += Distance(figure, to, have[to] + 1) - Distance(figure, to, have[to]);
        }
        return change;
    }

    // Swaps that bring the figures no further from their targets are always
    // made; now and then a slightly worse one is, which gets the choice out of
    // places where no single swap helps.
    static bool Accepts(int change, RandomSource& random) {
        return change <= 0 || (change <= 2 && random.Below(1 << (4 * change)) == 0);
    }

    // The chosen kind whose swap for `in` helps most, a random one of the
    // best, and the change of the distance to the targets; -1 when no kind
    // but `in` is chosen.
    std::pair<int, int> BestOutgoing(int in, RandomSource& random) const {
        int best = INT_MAX;
        std::vector<int> ties;
        for (int kind = 0; kind < static_cast<int>(m_kinds.size()); ++kind) {
            if (m_kinds[kind].chosen == 0 || kind == in)
                continue;
            int change = SwapChange(kind, in);
            if (change < best) {
                best = change;
                ties.clear();
            }
            if (change == best)
                ties.push_back(kind);
        }
        if (ties.empty())
            return {-1, 0};
        return {ties[random.Below(static_cast<int>(ties.size()))], best};
    }

    std::array<std::vector<int>, kFigures> m_wanted;
    std::array<std::vector<int>, kFigures> m_have;
    std::vector<Kind> m_kinds;
};

} // namespace

std::optional<std::vector<int>> ChooseCandidates(const std::vector<CandidateFigures>& pool,
                                                 const std::vector<CandidateFigures>& fixed,
                                                 const LevelTargets& targets, int count,
                                                 RandomSource& random) {
    Binning binning(targets);
    Chooser chooser(binning.Wanted());
    std::map<Bins, int> kindOf;
    auto kindFor = [&](const Bins& bins) {
        auto [entry, added] = kindOf.try_emplace(bins, 0);
        if (added)
            entry->second = chooser.AddKind(bins);
        return entry->second;
    };
    for (const auto& figures : fixed) {
        std::optional<Bins> bins = binning.BinsOf(figures);
        if (!bins)
            return std::nullopt;
        chooser.AddFixed(*bins);
    }
    std::vector<int> kindOfCandidate(pool.size(), -1);
    int taken = 0;
    for (std::size_t index = 0; index < pool.size(); ++index) {
        std::optional<Bins> bins = binning.BinsOf(pool[index]);
        if (!bins)
            continue;
        int kind = kindFor(*bins);
        kindOfCandidate[index] = kind;
        chooser.AddAvailable(kind);
        if (taken < count) {
            chooser.Take(kind, 1);
            ++taken;
        }
    }
    if (taken < count || !chooser.Balance(random))
        return std::nullopt;

    // The first candidates of each kind, as many as were chosen of it.
    std::map<int, int> left;
    for (const auto& [bins, kind] : kindOf)
        left[kind] = chooser.Chosen(kind);
    std::vector<int> chosen;
    for (std::size_t index = 0; index < pool.size(); ++index) {
        int kind = kindOfCandidate[index];
        if (kind >= 0 && left[kind] > 0) {
            --left[kind];
            chosen.push_back(static_cast<int>(index));
        }
    }
    return chosen;
}

} // namespace puzzle
