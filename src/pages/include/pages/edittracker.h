// Tells whether the user changed any record of a page since the model was last read.
#pragma once

#include <array>
#include <map>

namespace vn2::pages {

// Remembers each record as its first showing put it into the controls. A record differs from that
// only by the user's doing: typing, arrows, "Max", pick lists, the check box. A value typed back
// is no edit, nor is the page's own correction of a stored value out of range.
template <class Record> class EditTracker {
public:
    // Record i is in the controls now, as `asShown`; later showings keep the first.
    void shown(int i, const Record& asShown) { m_first.try_emplace(i, asShown); }
    void reset() { m_first.clear(); }

    // `shownIndex` is the record in the controls (-1 for none) and `inControls` what a commit
    // would store for it; every other record is compared as the model holds it.
    template <std::size_t N>
    bool hasEdits(const std::array<Record, N>& records, int shownIndex,
                  const Record& inControls) const {
        for (const auto& [i, first] : m_first) {
            const Record& now = i == shownIndex ? inControls : records[static_cast<std::size_t>(i)];
            if (!(now == first))
                return true;
        }
        return false;
    }

private:
    std::map<int, Record> m_first;
};

} // namespace vn2::pages
