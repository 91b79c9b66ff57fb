// Whether a header arrangement kept in the settings file fits the table it is for.
#pragma once

#include <QByteArrayView>

class QHeaderView;

namespace vn2::tables {

// Whether `state`, as QHeaderView::saveState() wrote it, fits a horizontal header of `sections`
// sections: read without building anything from it, every count, index and size in range, the
// visual order a permutation of the sections. Qt restores states that place a section outside
// the header, which later reads outside it; the settings file is any text a user or a crash left.
bool HeaderStateFits(QByteArrayView state, int sections);

// Whether the header's visual order is a permutation of its `sections` sections, as every read
// of a section needs.
bool HeaderConsistent(const QHeaderView& header, int sections);

} // namespace vn2::tables
