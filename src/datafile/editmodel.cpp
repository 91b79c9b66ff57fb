// Conversions shared by everything that stores a value into the model.
#include "datafile/editmodel.h"

#include <cmath>

namespace vn2 {

int StoreNumber(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace vn2
