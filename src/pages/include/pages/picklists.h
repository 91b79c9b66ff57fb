// The six pick lists built from the code tables: ranks, states, classes and countries.
#pragma once

#include "datafile/editmodel.h"
#include "platform/picklist.h"

namespace vn2 {

// Each fill empties the list, appends one item per code in ascending order with the code as the
// item's data word, and selects nothing.
void FillChiiList(platform::PickList& list);        // codes 0 to 17, the rank name
void FillStatusList(platform::PickList& list);      // codes 0 to 8, the state name
void FillClassList(platform::PickList& list);       // codes 0 to 61, the class name
void FillPlayCountryList(platform::PickList& list); // codes 0 to 8, the country name alone
void FillSyozokuList(platform::PickList& list); // codes 0 to 9, "00:ディナール王国" to "09:不明"
void FillCitySyozokuList(
    platform::PickList& list); // codes 0 to 8, "00:ディナール王国" to "08:メトーペ"

// The knight list's filter: "すべての国" (data word -1), selected, then the knight's countries as
// the 所属国 list of `model` names them (the file's own names where it has them).
void FillCountryFilterList(platform::PickList& list, const EditModel& model = {});

} // namespace vn2
