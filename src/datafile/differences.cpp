// The list of differences between two models, and the verdict on taking one side over.
#include "datafile/differences.h"

namespace vn2 {

bool Difference::stays() const {
    if (wholeRecord())
        return true;
    switch (verdict.reason) {
    case Refusal::ReadOnly:
    case Refusal::Derived:
    case Refusal::Locked:
    case Refusal::NoField:
    case Refusal::NoRecord:
        return true;
    default:
        break;
    }
    // A set flag that a write never clears, or a derived value equal to what its source gives.
    return !verdict.refused() && !verdict.changes();
}

std::vector<Difference> Differences(const EditModel& first, const EditModel& second) {
    std::vector<Difference> out;
    const DataFileKind file = first.DataFileKind;
    for (const RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.presentIn(file))
            continue;
        const int a = s.recordCount(first);
        const int b = s.recordCount(second);
        for (int r = 0; r < std::max(a, b); ++r) {
            // The reader stops at the first empty country name: the records after it were
            // never read and hold nothing to compare.
            if (r >= a || r >= b) {
                out.push_back({{kind, r, WholeRecord}, {}, {}, {}, r >= b});
                continue;
            }
            const auto differ = [&](int field) {
                const FieldRef ref{kind, r, field};
                const FieldValue va = ValueOf(first, ref);
                FieldValue vb = ValueOf(second, ref);
                if (va != vb)
                    out.push_back({ref, va, std::move(vb)});
            };
            if (s.name)
                differ(NameField);
            for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
                if (s.fields[static_cast<std::size_t>(f)].presentIn(file))
                    differ(f);
        }
    }
    return out;
}

std::vector<Difference> JudgedDifferences(const EditModel& now, const EditModel& file,
                                          const EditModel& second) {
    std::vector<Difference> out = Differences(now, second);
    std::vector<FieldChange> plan;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].wholeRecord())
            continue;
        plan.push_back({out[i].ref, out[i].to});
        at.push_back(i);
    }
    const PlanVerdict judged = JudgePlan(now, file, plan);
    for (std::size_t k = 0; k < at.size(); ++k)
        out[at[k]].verdict = judged.verdicts[k];
    return out;
}

std::vector<FieldChange> TakingOver(const std::vector<Difference>& differences) {
    std::vector<FieldChange> out;
    for (const Difference& d : differences)
        if (d.takes())
            out.push_back({d.ref, d.to});
    return out;
}

} // namespace vn2
